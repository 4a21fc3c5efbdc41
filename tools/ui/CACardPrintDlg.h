#pragma once
#include <QDialog>
#include <QString>

#include <functional>

#include "tools/CACardPrintPage.h"

class CAEvent;
class CACardPreview;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;

// What the card dialogs take from the application. Every member may be
// left empty.
struct CACardDialogHost {
    // Writes a pane of the main window's status bar at once (pane 0 is the
    // message pane; an empty text brings the idle prompt back). Card
    // printing reports its progress here.
    std::function<void(int pane, const QString& text)> setStatusText;
    // Opens the help of a dialog by its help context (0x20000 + the
    // dialog's resource id). Empty: the Help buttons are disabled.
    std::function<void(unsigned helpContext)> showHelp;
    // The printer cards go to; null: the printer card printing keeps for
    // the whole run of the program.
    QPrinter* printer = nullptr;
    // The user's last word before printing, on the printer set up for the
    // stock; false stops quietly. Empty: the print dialog.
    std::function<bool(QPrinter& printer, bool landscape)> confirmPrint;
};

// Placement Cards: what is printed (guests, groups or seaters, of a sheet
// or all sheets, which cards), on which stock, with or without a border,
// and the items and fonts of the ten card lines, with a preview of the
// first card. Works on a copy of the event's card print: Close keeps it,
// Escape drops it; Print prints the copy, kept or not. Card Details, opened
// from here, writes its stock into the event at once.
class CACardPrintDlg : public QDialog {
    Q_OBJECT
public:
    // The dialog's help context (0x20000 + its resource id).
    static constexpr unsigned kHelpContext = 0x20000 + 114;

    CACardPrintDlg(CAEvent& event, CACardDialogHost host = {}, QWidget* parent = nullptr);

    const CACardPrintPage& GetPage() const { return m_page; }

    // Shows the working state in the controls (false) or reads the controls
    // back (true). Reading stops at a refused value, with its message and
    // the focus on it, and returns false. `withRange` false leaves Cards and
    // To out, for the steps that reset them anyway.
    bool DoDataExchange(bool save, bool withRange = true);

    // Close: keeps the working print when it reads back.
    void accept() override;

    // The handlers, as the controls call them.
    void OnPrintKindChange();
    void OnSheetChange();
    void OnFieldChange();
    void OnLocationChange();
    void OnItemSelection();
    void OnInsert();
    void OnUpdate();
    void OnDelete();
    void OnFont();
    void OnDetails();
    void OnPrint();

private:
    void FillSheetList();
    void FillFieldList();
    void FillItemList();
    // Insert, Update and Delete: reads the controls, runs the step of the
    // page and shows the result.
    void EditLine(void (CACardPrintPage::*step)());
    // Location and the Items list as the working state has them.
    void ShowLineAndItem();
    // The enable rules of the exchange.
    void EnableControls();
    void ShowPreview();

    CACardPrintPage m_page;
    CACardDialogHost m_host;
    // Set while the controls are being filled, so that the change signals
    // Qt sends for the program's own changes do not run handlers.
    bool m_filling = false;

    QComboBox* m_printKind = nullptr;
    QComboBox* m_sheet = nullptr;
    QLineEdit* m_first = nullptr;
    QLineEdit* m_last = nullptr;
    QComboBox* m_stock = nullptr;
    QCheckBox* m_border = nullptr;
    QPushButton* m_details = nullptr;
    QComboBox* m_location = nullptr;
    QPushButton* m_font = nullptr;
    QListWidget* m_items = nullptr;
    QComboBox* m_field = nullptr;
    QLineEdit* m_text = nullptr;
    QComboBox* m_alignment = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_print = nullptr;
    CACardPreview* m_preview = nullptr;
};
