#pragma once

// The Columns dialog: which fields are columns of a view kind, in which
// order and which of them are shown, and the properties of each field.
// Every button changes the event at once, and the open grids follow through
// the field notices; there is nothing to cancel, so the dialog has Close.

#include <QDialog>

#include <functional>

#include "grids/CAColumnsPage.h"

class CACountSpinBox;
class CAEvent;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class CAColumnsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 103;

    // `viewKind` 1 to 5 (guests, groups, seaters, the guests of a group, the
    // guests of a seater). `help` opens the help topic of a context id (the
    // dialog's resource id); without it Help is greyed.
    CAColumnsDlg(CAEvent& event, int viewKind, QWidget* parent = nullptr, std::function<void(int)> help = {});

    const CAColumnsPage& Page() const { return m_page; }

private:
    void BuildControls();
    void FillAvailable();
    void FillCurrent();
    // The property controls into the page; false (after the message, with
    // the focus on the control) when one holds what the event cannot store.
    bool ReadProperties();
    void ShowProperties();
    // Shows the properties when the page loaded others since they were last
    // shown; otherwise only the Visible box, keeping what the user typed.
    void RefreshProperties();
    void UpdateControlStates();
    // Runs an action of the page and shows what it left. An action that
    // returns false changed nothing, and what the user typed stays.
    void Run(const std::function<bool()>& action);

    void OnViewKindChosen(int index);
    void OnAvailableSelected(int row);
    void OnCurrentSelected(int row);
    void OnCurrentItemChanged(QListWidgetItem* item);

    CAColumnsPage m_page;
    std::function<void(int)> m_help;
    int m_shownRevision = -1;

    QComboBox* m_viewKind;
    QListWidget* m_available;
    QPushButton *m_add, *m_remove, *m_up, *m_down;
    QCheckBox *m_visible, *m_system;
    QListWidget* m_current;
    QLineEdit* m_name;
    QComboBox* m_type;
    QCheckBox* m_readOnly;
    QLineEdit* m_param;
    CACountSpinBox* m_width;
    QLineEdit* m_description;
    QPushButton *m_update, *m_addNew, *m_close, *m_helpButton;
};
