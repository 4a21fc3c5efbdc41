/*
 * Lets the user pick a sheet, a seater type and a count, and runs the insertion through m_page,
 * which holds the choices, the list items and the figures. Control values are copied into
 * m_page.choices before the page is asked to recompute or insert, and its results are then shown.
 * Handlers that compute run inside CatchAndReport, so an exception is reported instead of escaping
 * into Qt's event loop.
 */
#include "tools/ui/CAInsertSeatersDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/CatchAndReport.h"
#include "platform/core/Document.h"
#include "platform/ui/CACountSpinBox.h"
#include "platform/ui/DialogExchange.h"
#include "tools/ui/SeatingDlgLayout.h"

using namespace seatingdlg;

// Builds the controls, then opens the page for the active sheet and fills them from it. The
// signals are connected after that.
CAInsertSeatersDlg::CAInsertSeatersDlg(CAEvent& event, int activeSheet, QWidget* parent,
                                       std::function<void(int)> help)
    : CASeatingDlgBase(event, kResourceId, std::move(help), parent) {
    setWindowTitle("Insert Seaters");
    auto* grid = new QGridLayout(this);
    m_sheet = AddList(grid, 0, "&Sheet : ", "1122", this);
    m_currentSeaters = AddList(grid, 1, "C&urrent Seaters : ", "1002", this);
    // The position is stored as choices.currentSeaters, so the order of these two texts carries
    // meaning: 0 deletes, 1 leaves.
    m_currentSeaters->addItems({"Delete Existing Seaters", "Leave As Is"});
    m_type = AddList(grid, 2, "New Seaters &Type : ", "1120", this);

    m_howMany = new CACountSpinBox(CAInsertSeatersChoices::kMinCount, CAInsertSeatersChoices::kMaxCount, this);
    m_howMany->setObjectName("1104");
    m_howMany->Edit()->setObjectName("1118");
    auto* howManyLabel = new QLabel("How &Many : ", this);
    howManyLabel->setBuddy(m_howMany);
    auto* howManyRow = new QHBoxLayout;
    howManyRow->addWidget(m_howMany);
    howManyRow->addStretch();
    grid->addWidget(howManyLabel, 3, 0);
    grid->addLayout(howManyRow, 3, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QVBoxLayout;
    m_insert = AddButton(buttons, "&Insert", "1", this);
    m_insert->setDefault(true);
    QPushButton* close = AddButton(buttons, "&Close", "2", this);
    QPushButton* helpButton = AddButton(buttons, "&Help", "9", this);
    buttons->addStretch();
    // The buttons span rows 0 to 3 beside the inputs; the figures and the status begin at row 4.
    grid->addLayout(buttons, 0, 2, 4, 1);

    AddFiguresAndStatus(grid, 4);

    // Must come before the fills below, which take their items, selections and figures from the
    // opened page.
    m_page.Open(m_event, activeSheet);
    Fill(m_sheet, m_page.sheetItems);
    Fill(m_type, m_page.typeItems);
    m_sheet->setCurrentIndex(m_page.choices.sheet);
    m_currentSeaters->setCurrentIndex(m_page.choices.currentSeaters);
    m_type->setCurrentIndex(m_page.choices.typeSelection);
    std::int32_t howMany = m_page.choices.howMany;
    bq::DDX_TextInt(DDXDirection::Load, m_howMany->Edit(), howMany, CAInsertSeatersChoices::kMinCount,
                    CAInsertSeatersChoices::kMaxCount);
    ShowFigures(m_page.stats);
    m_insert->setEnabled(m_page.CanInsert());

    connect(m_sheet, &QComboBox::activated, this, &CAInsertSeatersDlg::OnSheetChosen);
    // A new type can change whether inserting is possible, but the figures are left as they are,
    // so nothing is recomputed.
    connect(m_type, &QComboBox::activated, this, [this] {
        ReadLists();
        m_insert->setEnabled(m_page.CanInsert());
    });
    connect(m_insert, &QPushButton::clicked, this, &CAInsertSeatersDlg::OnInsert);
    // Closing by reject takes back nothing: runs already made stay in the event.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, &CAInsertSeatersDlg::OnHelp);
}

// Copies the three list positions only. The count is left out because reading it can refuse the
// value with a message, which belongs to Insert and not to a change of list.
void CAInsertSeatersDlg::ReadLists() {
    m_page.choices.sheet = m_sheet->currentIndex();
    m_page.choices.currentSeaters = m_currentSeaters->currentIndex();
    m_page.choices.typeSelection = m_type->currentIndex();
}

// The lists are read first so that the figures are computed for the sheet just chosen.
void CAInsertSeatersDlg::OnSheetChosen() {
    bq::CatchAndReport(kSeatingRunFailed, [this] {
        ReadLists();
        m_page.Recompute(m_event);
        ShowFigures(m_page.stats);
        m_insert->setEnabled(m_page.CanInsert());
    });
}

void CAInsertSeatersDlg::OnInsert() {
    // Taken before the run touches the progress display, so that a run that inserts nothing can
    // put back what was shown.
    const ProgressState before = SaveProgress();
    const bool finished = bq::CatchAndReport(kSeatingRunFailed, [&] {
        ReadLists();
        // A refused count gets its message with the pointer, before the run
        // shows the wait cursor.
        std::int32_t howMany = 0;
        if (!bq::DDX_TextInt(DDXDirection::Save, m_howMany->Edit(), howMany, CAInsertSeatersChoices::kMinCount,
                             CAInsertSeatersChoices::kMaxCount))
            return;
        m_page.choices.howMany = howMany;
        // Tested again on the choices just read, because the button's state dates from the last
        // change of sheet or type.
        if (!m_page.CanInsert()) return;
        bq::WaitCursor wait;
        const CAInsertSeatersOutcome outcome = m_page.Insert(m_event, this);
        // Shown for either outcome, as the page's figures after the run are the current ones.
        ShowFigures(m_page.stats);
        if (outcome.result == CAInsertSeatersOutcome::kInserted)
            FinishProgress(kSeatingDoneText);
        else
            RestoreProgress(before);
    });
    // An exception may have left the figures out of step with the event, so they are computed
    // anew. This has its own guard because the recomputation can fail as well.
    if (!finished) {
        bq::CatchAndReport(kSeatingRunFailed, [this] {
            m_page.Recompute(m_event);
            ShowFigures(m_page.stats);
        });
    }
}
