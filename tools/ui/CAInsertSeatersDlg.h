#pragma once

// Insert Seaters: appends a chosen number of seaters of one type to a
// seater sheet, optionally after deleting the sheet's seaters, as one undo
// step, with the sheet's figures, a status line and a progress bar. The
// dialog stays open after a run.

#include "tools/CASeatingPages.h"
#include "tools/ui/CASeatingDlgBase.h"

class CACountSpinBox;
class QComboBox;
class QPushButton;

class CAInsertSeatersDlg : public CASeatingDlgBase {
    Q_OBJECT
public:
    static constexpr int kResourceId = 105;

    // `activeSheet`: the sheet (tab) index of the active grid view, 0 when
    // the active view is no grid.
    CAInsertSeatersDlg(CAEvent& event, int activeSheet, QWidget* parent = nullptr,
                       std::function<void(int)> help = {});

    const CAInsertSeatersPage& Page() const { return m_page; }

private:
    void ReadLists();
    void OnSheetChosen();
    void OnInsert();

    CAInsertSeatersPage m_page;
    QComboBox* m_sheet;
    QComboBox* m_currentSeaters;
    QComboBox* m_type;
    CACountSpinBox* m_howMany;
    QPushButton* m_insert;
};
