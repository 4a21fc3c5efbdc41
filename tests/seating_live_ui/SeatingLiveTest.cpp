// The Auto Seater from the Tools menu and Insert Seaters from the Insert
// menu, run in the real program with the groups, seaters and floor-plan
// windows open: the event after the run is what the run gives on its own,
// one Undo gives the stored event back, Redo the run again, and the windows
// show each state; the progress paints while the run goes, under the wait
// cursor, and nothing the user does reaches the windows before it ends.

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "SeatingLiveFixture.h"
#include "tools/CAAutoSeaterRun.h"
#include "tools/CAInsertSeatersRun.h"
#include "tools/ui/CAAutoSeatersDlg.h"
#include "tools/ui/CAInsertSeatersDlg.h"

namespace seatinglive {
namespace {

namespace Cmd = MenuResources::Cmd;
using seatingui::Choose;
using seatingui::Click;
using seatingui::Status;

// One Auto Seater run: the lists' indexes as the user picks them.
struct AutoSeaterCase {
    const char* name;
    int sheet;           // 1122: 0 all sheets, 1 sheet A, 2 sheet B
    int currentSeaters;  // 1002
    int newSeaters;      // 1102
    int type;            // 1120: 0 circle of 10, 2 "Small" of 4
    int splitting;       // 1105
    int question;        // asked and answered Yes, or 0
};

void PrintTo(const AutoSeaterCase& c, std::ostream* out) { *out << c.name; }

class AutoSeaterLiveTest : public SeatingLiveTest, public ::testing::WithParamInterface<AutoSeaterCase> {};

TEST_P(AutoSeaterLiveTest, TheWindowsFollowTheRunItsUndoAndItsRedo) {
    const AutoSeaterCase& c = GetParam();
    OpenWithWindows();
    ASSERT_FALSE(HasFatalFailure());
    ExpectWindowsShowTheEvent("as opened");

    CAAutoSeaterChoices choices;
    choices.sheetSelection = c.sheet;
    choices.currentSeaters = c.currentSeaters;
    choices.newSeaters = c.newSeaters;
    choices.typeSelection = c.type;
    choices.splitting = c.splitting;
    const std::string expected =
        ExpectedAfter([&](CAEvent& copy) { RunAutoSeater(copy, choices, nullptr); });
    const std::string stored = StoredBesidesIdCounters();
    ASSERT_NE(DumpEvent(Event()), expected) << "the run has something to do";

    ScopedMessageBoxRecorder boxes({IDYES});
    ASSERT_TRUE(RunDialog<CAAutoSeatersDlg>(Cmd::kAutoSeater,
                                            [&](CAAutoSeatersDlg& dlg) {
        Choose(dlg, "1122", c.sheet);
        Choose(dlg, "1002", c.currentSeaters);
        Choose(dlg, "1102", c.newSeaters);
        Choose(dlg, "1120", c.type);
        Choose(dlg, "1105", c.splitting);
        RunAndClose(dlg, std::string("auto-seater-live-") + c.name);
    }));

    EXPECT_EQ(DumpEvent(Event()), expected);
    EXPECT_EQ(boxes.Count(), c.question ? 1u : 0u);
    if (c.question && boxes.Count()) {
        EXPECT_EQ(boxes.Last().text, LoadResString(c.question));
    }
    EXPECT_TRUE(GetCurrentDoc()->IsModified());
    ExpectOneStepUndoneAndRedone(stored);
    apptest::SaveScreenshot(Main(), std::string("auto-seater-live-redone-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    EachMode, AutoSeaterLiveTest,
    ::testing::Values(
        AutoSeaterCase{"DeleteTheSeaters", 1, 0, 0, 2, 1, 681},
        AutoSeaterCase{"ReassignTheSeatersSplittingWhenRequired", 1, 1, 0, 2, 2, 682},
        AutoSeaterCase{"LeaveSeatedGuestsAndAddOnAllSheetsWithoutNewSeaters", 0, 2, 1, 2, 0, 0},
        AutoSeaterCase{"LeaveTheSeatersAsTheyAre", 1, 3, 0, 2, 1, 0},
        AutoSeaterCase{"AddWithoutSplittingAtLargeTables", 1, 2, 0, 0, 0, 0},
        AutoSeaterCase{"AddSplittingWhenRequired", 1, 2, 0, 2, 2, 0}),
    [](const ::testing::TestParamInfo<AutoSeaterCase>& info) { return std::string(info.param.name); });

// One Insert Seaters run.
struct InsertCase {
    const char* name;
    int currentSeaters;  // 1002: 0 delete existing seaters, 1 leave as is
    int type;            // 1120
    const char* howMany;
    int question;
};

void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }

class InsertSeatersLiveTest : public SeatingLiveTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertSeatersLiveTest, TheWindowsFollowTheRunItsUndoAndItsRedo) {
    const InsertCase& c = GetParam();
    OpenWithWindows();
    ASSERT_FALSE(HasFatalFailure());

    CAInsertSeatersChoices choices;
    choices.sheet = 0;
    choices.currentSeaters = c.currentSeaters;
    choices.typeSelection = c.type;
    choices.howMany = std::stoi(c.howMany);
    const std::string expected =
        ExpectedAfter([&](CAEvent& copy) { RunInsertSeaters(copy, choices, nullptr); });
    const std::string stored = StoredBesidesIdCounters();

    // From the seaters window, where the new seaters show.
    ASSERT_TRUE(Run(Cmd::kViewSeaters));
    ASSERT_EQ(ActiveFrame(), Frames(CAKind::kSeater).front());

    ScopedMessageBoxRecorder boxes({IDYES});
    ASSERT_TRUE(RunDialog<CAInsertSeatersDlg>(Cmd::kInsertSeaters,
                                              [&](CAInsertSeatersDlg& dlg) {
        Choose(dlg, "1122", 0);
        Choose(dlg, "1002", c.currentSeaters);
        Choose(dlg, "1120", c.type);
        QLineEdit* howMany = seatingui::Control<QLineEdit>(dlg, "1118");
        howMany->setFocus();
        howMany->selectAll();
        QTest::keyClicks(howMany, c.howMany);
        RunAndClose(dlg, std::string("insert-seaters-live-") + c.name);
    }));

    EXPECT_EQ(DumpEvent(Event()), expected);
    EXPECT_EQ(boxes.Count(), c.question ? 1u : 0u);
    ExpectOneStepUndoneAndRedone(stored);
}

INSTANTIATE_TEST_SUITE_P(EachMode, InsertSeatersLiveTest,
                         ::testing::Values(InsertCase{"LeaveAsIs", 1, 2, "3", 0},
                                           InsertCase{"DeleteExistingSeaters", 0, 0, "2", 681}),
                         [](const ::testing::TestParamInfo<InsertCase>& info) {
                             return std::string(info.param.name);
                         });

// Counts the events posted to it.
class PostBox : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++received;
        return true;
    }
    int received = 0;
};

// What the user sees at each step of a run (each step moves the bar): the
// status line, the bar's position, the cursor, and whether the event loop
// has run since the run began (an event posted at the first step has come).
struct Step {
    std::string status;
    int bar;
    bool waitCursor;
    int posted;
};

class StepWatch : public QObject {
public:
    StepWatch(QLabel* status, QProgressBar* bar, std::function<void(int)> onStep)
        : m_status(status), m_onStep(std::move(onStep)) {
        connect(bar, &QProgressBar::valueChanged, this, [this](int value) {
            if (!running) return;
            const QCursor* cursor = QGuiApplication::overrideCursor();
            steps.push_back({m_status->text().toStdString(), value, cursor && cursor->shape() == Qt::WaitCursor,
                             box.received});
            m_onStep(static_cast<int>(steps.size()) - 1);
        });
        // It sees every event of the program, those of the dialog's own
        // controls among them.
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!running || grabbing) return false;
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::Wheel:
            case QEvent::ShortcutOverride:
                // From the first step on: the click on Start came before.
                if (!steps.empty())
                    input.push_back(watched->objectName().toStdString() + " " + watched->metaObject()->className());
                break;
            case QEvent::Paint:
                if (watched == m_status) painted.push_back(m_status->text().toStdString());
                break;
            default:
                break;
        }
        return false;
    }
    bool running = false;
    // A screenshot paints too; that is no step.
    bool grabbing = false;
    std::vector<Step> steps;
    std::vector<std::string> painted;
    std::vector<std::string> input;
    PostBox box;

private:
    QLabel* m_status;
    std::function<void(int)> m_onStep;
};

TEST_F(SeatingLiveTest, ProgressPaintsUnderTheWaitCursorAndTheWindowsTakeNoInputUntilTheRunEnds) {
    OpenWithWindows();
    ASSERT_FALSE(HasFatalFailure());
    CAAutoSeaterChoices choices;
    choices.sheetSelection = 0;
    choices.currentSeaters = CAAutoSeaterChoices::kDeleteSeaters;
    choices.typeSelection = 2;
    const std::string expected = ExpectedAfter([&](CAEvent& copy) { RunAutoSeater(copy, choices, nullptr); });

    // The seaters window is the one the user would type into.
    CAGuestsChildFrame* seaters = Frames(CAKind::kSeater).front();
    QWindow* mainWindow = Main()->windowHandle();
    ASSERT_NE(mainWindow, nullptr);
    const QPoint inSeaters = seaters->mapTo(Main(), seaters->rect().center());

    ScopedMessageBoxRecorder boxes({IDYES});
    std::vector<Step> steps;
    std::vector<std::string> painted;
    std::vector<std::string> input;
    int postedAfterRun = -1;
    ASSERT_TRUE(RunDialog<CAAutoSeatersDlg>(Cmd::kAutoSeater,
                                            [&](CAAutoSeatersDlg& dlg) {
        Choose(dlg, "1122", choices.sheetSelection);
        Choose(dlg, "1002", choices.currentSeaters);
        Choose(dlg, "1120", choices.typeSelection);
        StepWatch* watchPtr = nullptr;
        StepWatch watch(dlg.StatusLine(), dlg.ProgressBar(), [&](int step) {
            if (step == 0) {
                // The user clicks into the seaters window and presses
                // Delete, and something is posted to the event loop.
                QCoreApplication::postEvent(&watchPtr->box, new QEvent(QEvent::User));
                // Queued for the main window as the window system queues
                // them.
                const QPointF local(inSeaters), global(Main()->mapToGlobal(inSeaters));
                QCoreApplication::postEvent(mainWindow, new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                                        Qt::LeftButton, Qt::LeftButton, {}));
                QCoreApplication::postEvent(mainWindow, new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                                        Qt::LeftButton, Qt::NoButton, {}));
                QCoreApplication::postEvent(mainWindow, new QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, {}));
                QCoreApplication::postEvent(mainWindow, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Delete, {}));
            }
            if (step == 5) {
                // Halfway, as the user sees it.
                watchPtr->grabbing = true;
                SaveScreen(Main(), &dlg, "auto-seater-live-running", true);
                watchPtr->grabbing = false;
            }
        });
        watchPtr = &watch;
        watch.running = true;
        Click(dlg, "1");
        watch.running = false;
        steps = watch.steps;
        input = watch.input;
        painted = watch.painted;
        EXPECT_EQ(Status(dlg), "Done");
        SaveScreen(Main(), &dlg, "auto-seater-live-done");
        // Back in the event loop, the posted event comes; the user's input
        // goes to the dialog's modal block, not to the windows.
        QApplication::processEvents();
        postedAfterRun = watch.box.received;
        Click(dlg, "2");
    }));

    // The seaters deleted (two on sheet A, one on sheet B), then the ten
    // guests of sheet A and the one of sheet B seated: the bar a step
    // further each time over its range of 3 seaters + 11 guests - 1 (the
    // last step finds it full), the status line showing the step.
    ASSERT_EQ(steps.size(), 13u);
    EXPECT_EQ(steps[0].status, "Deleting Seater 1");
    EXPECT_EQ(steps[1].status, "Deleting Seater 2");
    EXPECT_EQ(steps[2].status, "Deleting Seater 1");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].status);
        if (i >= 3) {
            EXPECT_EQ(steps[i].status.rfind("Moving Guest ID ", 0), 0u);
        }
        EXPECT_EQ(steps[i].bar, static_cast<int>(i) + 1);
        EXPECT_TRUE(steps[i].waitCursor);
        EXPECT_EQ(steps[i].posted, 0) << "the event loop ran during the run";
    }
    // Painted at once with the first step, then as often as a screen shows.
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.front(), "Deleting Seater 1");
    EXPECT_TRUE(input.empty()) << (input.empty() ? "" : input.front());
    EXPECT_EQ(postedAfterRun, 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor went with the run";
    // The click and the key changed nothing: the event is the run's.
    EXPECT_EQ(DumpEvent(Event()), expected);
    EXPECT_EQ(GetCurrentDoc()->GetUndoManager().GetUndoStepCount(), 1u);
}

}  // namespace
}  // namespace seatinglive
