#pragma once

// The Auto Seater: the user chooses the seater sheet (or all of them), what
// happens to the current seaters, whether new seaters may be made and of
// which type, and how groups may be split; Start seats the guests group by
// group as one undo step, with the status line and progress bar following
// each step. The dialog stays open after a run and shows the new figures.

#include "tools/CASeatingPages.h"
#include "tools/ui/CASeatingDlgBase.h"

class QComboBox;
class QPushButton;

class CAAutoSeatersDlg : public CASeatingDlgBase {
    Q_OBJECT
public:
    static constexpr int kResourceId = 106;

    // `activeSheet`: the sheet (tab) index of the active grid view, 0 when
    // the active view is no grid. The event is the current one (for undo
    // and notices).
    CAAutoSeatersDlg(CAEvent& event, int activeSheet, QWidget* parent = nullptr,
                     std::function<void(int)> help = {});

    const CAAutoSeaterPage& Page() const { return m_page; }

private:
    void ReadControls();
    void OnSheetChosen();
    void OnStart();
    void OnSeaters();

    CAAutoSeaterPage m_page;
    int m_activeSheet;
    QComboBox* m_sheet;
    QComboBox* m_currentSeaters;
    QComboBox* m_newSeaters;
    QComboBox* m_type;
    QComboBox* m_splitting;
};
