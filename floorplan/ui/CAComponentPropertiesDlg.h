#pragma once
#include <QDialog>
#include <QPushButton>

#include <functional>

#include "floorplan/CAComponentProperties.h"
#include "platform/core/diagram/DgDraw.h"

class CAEditRightsPageWidget;
class CALabelPageWidget;
class CAPositionPageWidget;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;

// A button that shows a colour and lets the user choose another.
class CAColourButton : public QPushButton {
    Q_OBJECT
public:
    explicit CAColourButton(QWidget* parent = nullptr);
    std::uint32_t GetColour() const { return m_colour; }  // 0x00BBGGRR
    void SetColour(std::uint32_t colour);

private:
    std::uint32_t m_colour = 0;
};

// The line, fill and font pages, shared by the properties sheet and the
// Default Properties dialog.
class CALinePageWidget : public QWidget {
    Q_OBJECT
public:
    explicit CALinePageWidget(QWidget* parent = nullptr);
    void Set(const CALinePage& page);
    CALinePage Get() const;

private:
    CAColourButton* m_colour;
    QSpinBox* m_width;
    QComboBox* m_style;
    QCheckBox* m_none;
};

class CAFillPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit CAFillPageWidget(QWidget* parent = nullptr);
    void Set(const CAFillPage& page);
    CAFillPage Get() const;

private:
    CAColourButton* m_colour;
    QCheckBox* m_none;
};

class CAFontPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit CAFontPageWidget(QWidget* parent = nullptr);
    void Set(const CAFontPage& page);
    CAFontPage Get() const;

private:
    QFontComboBox* m_face;
    QSpinBox* m_size;
    CAColourButton* m_colour;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
};

// The properties sheet of the selection: the Seater page (for a seater
// component) or the General page, then the Line, Fill and Font pages the
// selection has. OK, Cancel and Apply; each OK or Apply that changes
// something is one undoable step.
class CAComponentPropertiesDlg : public QDialog {
    Q_OBJECT
public:
    CAComponentPropertiesDlg(CAComponentPropertiesSheet& sheet, std::function<void()> apply,
                             QWidget* parent = nullptr);

    QTabWidget* GetPages() const { return m_pages; }
    void accept() override;

private:
    // Widgets to the sheet; false (with the message shown) for a text the
    // event cannot store.
    bool Store();
    void ShowSeaterPage();
    void OnApply();

    CAComponentPropertiesSheet& m_sheet;
    std::function<void()> m_apply;
    QTabWidget* m_pages;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QComboBox* m_seaters = nullptr;
    QListWidget* m_guests = nullptr;
    QComboBox* m_sheets = nullptr;
    QCheckBox* m_onlyUnplaced = nullptr;
    CALinePageWidget* m_line = nullptr;
    CAFillPageWidget* m_fill = nullptr;
    CAFontPageWidget* m_font = nullptr;
    CAPositionPageWidget* m_position = nullptr;
    CAEditRightsPageWidget* m_rights = nullptr;
    CALabelPageWidget* m_label = nullptr;
    bool m_filling = false;
};

// The line, fill and font the drawing tools give new shapes.
class CADefaultPropertiesDlg : public QDialog {
    Q_OBJECT
public:
    CADefaultPropertiesDlg(dg::DrawDefaults& defaults, QWidget* parent = nullptr);
    void accept() override;

private:
    dg::DrawDefaults& m_defaults;
    CALinePageWidget* m_line;
    CAFillPageWidget* m_fill;
    CAFontPageWidget* m_font;
};

class CAFloorplanController;

// The Components dialog: the plan's components, with Go To (select them
// and scroll to them), Properties and Delete. It stays open until OK.
class CAComponentsDlg : public QDialog {
    Q_OBJECT
public:
    CAComponentsDlg(CAComponentsList& list, CAFloorplanController& controller, QWidget* parent = nullptr);
    QListWidget* GetList() const { return m_list; }

private:
    std::vector<int> SelectedRows() const;
    void Fill();
    void UpdateButtons();

    CAComponentsList& m_components;
    CAFloorplanController& m_controller;
    QListWidget* m_list;
    QPushButton* m_goTo;
    QPushButton* m_properties;
    QPushButton* m_delete;
};
