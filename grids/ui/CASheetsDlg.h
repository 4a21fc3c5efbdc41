#pragma once

// The Sheets dialog: inserts, renames, deletes and reorders the sheets of
// one kind, and with "Make Changes For All Sheets Views" the same-named
// sheets of the other two kinds with them. Each button changes the event at
// once as one undo step; there is nothing to cancel, so the dialog has Close.

#include <QDialog>

#include <functional>

#include "grids/CASheetsPage.h"

class CAEvent;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CASheetsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResourceId = 104;

    // `viewKind` 1 to 5; the guests of a group or of a seater show the group
    // or seater sheets. `help` opens the help topic of a context id (the
    // dialog's resource id); without it Help is greyed.
    CASheetsDlg(CAEvent& event, int viewKind, QWidget* parent = nullptr, std::function<void(int)> help = {});

    const CASheetsPage& Page() const { return m_page; }

private:
    void FillSheets();
    void ShowName();
    void UpdateControlStates();
    // Reads the Name box into the page (false, after the message, when it
    // holds what the event cannot store), runs the action and shows what it
    // left.
    void Run(bool (CASheetsPage::*action)());

    CASheetsPage m_page;
    std::function<void(int)> m_help;

    QComboBox* m_kind;
    QListWidget* m_sheets;
    QLineEdit* m_name;
    QPushButton *m_insert, *m_update, *m_delete, *m_up, *m_down;
    QCheckBox* m_allViews;
    QPushButton *m_close, *m_helpButton;
};
