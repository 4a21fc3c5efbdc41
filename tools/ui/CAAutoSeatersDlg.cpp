/*
 * Puts widgets around a CAAutoSeaterPage: the constructor builds the controls and fills them from
 * the page, and ReadControls carries the user's choices back before figures are read or a run
 * starts. The dialog itself is the host passed to the run. Work on the event goes through
 * CatchAndReport in the handlers, and the figures are then shown from the page.
 */
#include "tools/ui/CAAutoSeatersDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/CatchAndReport.h"
#include "platform/core/Document.h"
#include "tools/ui/CAInsertSeatersDlg.h"
#include "tools/ui/SeatingDlgLayout.h"

using namespace seatingdlg;

CAAutoSeatersDlg::CAAutoSeatersDlg(CAEvent& event, int activeSheet, QWidget* parent, std::function<void(int)> help)
    : CASeatingDlgBase(event, kResourceId, std::move(help), parent), m_activeSheet(activeSheet) {
    setWindowTitle("Auto Seater");
    auto* grid = new QGridLayout(this);
    m_sheet = AddList(grid, 0, "&Make Changes For : ", "1122", this);
    m_currentSeaters = AddList(grid, 1, "C&urrent Seaters : ", "1002", this);
    // The entry's position is the value stored in choices.currentSeaters, so the order of these
    // texts carries meaning; the same holds for the new seaters and splitting lists.
    m_currentSeaters->addItems({"Delete Exiting Seaters", "Re-assaign Seaters", "Leave Seated Guests, Add If Possible",
                                "Leave Exiting Seaters As Is"});
    m_newSeaters = AddList(grid, 2, "&New Seaters : ", "1102", this);
    m_newSeaters->addItems({"Create New Seaters When Required", "Do Not Create New Seaters"});
    m_type = AddList(grid, 3, "New Seaters &Type : ", "1120", this);
    m_splitting = AddList(grid, 4, "&Groups Splitting : ", "1105", this);
    m_splitting->addItems({"Do Not Split", "Split Only If Groups greater than Seaters", "Split When Required"});
    grid->setColumnStretch(1, 1);

    auto* buttons = new QVBoxLayout;
    QPushButton* start = AddButton(buttons, "Start", "1", this);
    start->setDefault(true);
    QPushButton* close = AddButton(buttons, "&Close", "2", this);
    QPushButton* seaters = AddButton(buttons, "&Seaters...", "1124", this);
    QPushButton* helpButton = AddButton(buttons, "&Help", "9", this);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 5, 1);

    AddFiguresAndStatus(grid, 5);

    // Open has to run before the lists are filled and the entries selected, as both come from the
    // page.
    m_page.Open(m_event, activeSheet);
    Fill(m_sheet, m_page.sheetItems);
    Fill(m_type, m_page.typeItems);
    m_sheet->setCurrentIndex(m_page.choices.sheetSelection);
    m_currentSeaters->setCurrentIndex(m_page.choices.currentSeaters);
    m_newSeaters->setCurrentIndex(m_page.choices.newSeaters);
    m_type->setCurrentIndex(m_page.choices.typeSelection);
    m_splitting->setCurrentIndex(m_page.choices.splitting);
    ShowFigures(m_page.stats);

    // The activated signal comes only from a choice by the user, so selecting entries in code does
    // not recompute the figures.
    connect(m_sheet, &QComboBox::activated, this, &CAAutoSeatersDlg::OnSheetChosen);
    connect(start, &QPushButton::clicked, this, &CAAutoSeatersDlg::OnStart);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(seaters, &QPushButton::clicked, this, &CAAutoSeatersDlg::OnSeaters);
    connect(helpButton, &QPushButton::clicked, this, &CAAutoSeatersDlg::OnHelp);
}

// An empty list gives index -1, the same value the page uses for no seater type.
void CAAutoSeatersDlg::ReadControls() {
    CAAutoSeaterChoices& c = m_page.choices;
    c.sheetSelection = m_sheet->currentIndex();
    c.currentSeaters = m_currentSeaters->currentIndex();
    c.newSeaters = m_newSeaters->currentIndex();
    c.typeSelection = m_type->currentIndex();
    c.splitting = m_splitting->currentIndex();
}

void CAAutoSeatersDlg::OnSheetChosen() {
    bq::CatchAndReport(kSeatingRunFailed, [this] {
        ReadControls();
        m_page.Recompute(m_event);
        ShowFigures(m_page.stats);
    });
}

void CAAutoSeatersDlg::OnStart() {
    // Taken before the run moves the progress display, so that a run that ends without being done
    // can put it back.
    const ProgressState before = SaveProgress();
    const bool finished = bq::CatchAndReport(kSeatingRunFailed, [&] {
        bq::WaitCursor wait;
        ReadControls();
        const CAAutoSeaterOutcome outcome = m_page.Start(m_event, this);
        ShowFigures(m_page.stats);
        if (!outcome.done)
            RestoreProgress(before);
        else
            FinishProgress(outcome.newSeatersRefused ? kSeatingDoneNoNewSeaters : kSeatingDoneText);
    });
    // The page's figures are set only when a run returns, so after a failure they are still the
    // old ones and must be read again from the event. That reading can fail too, hence its own
    // guard.
    if (!finished) {
        // What the run did before it stopped is one undo step; show it.
        bq::CatchAndReport(kSeatingRunFailed, [this] {
            m_page.Recompute(m_event);
            ShowFigures(m_page.stats);
        });
    }
}

void CAAutoSeatersDlg::OnSeaters() {
    bq::CatchAndReport(kSeatingRunFailed, [this] {
        // exec blocks until the inner dialog closes, so the refresh below sees the seaters it
        // inserted.
        CAInsertSeatersDlg insert(m_event, m_activeSheet, this, m_help);
        insert.exec();
    });
    // The next run decides on the event as it is now; show it so.
    OnSheetChosen();
}
