// The Auto Seater dialog: the sheet it opens on and the figures it shows,
// each choice of its lists run with Start as one undo step that the open
// windows follow, the progress painted while the run goes, the questions,
// and the Seaters... button.

#include <QApplication>
#include <QTimer>

#include "tests/common/TestLocale.h"
#include "tests/seating_ui/SeatingDlgFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tools/ui/CAAutoSeatersDlg.h"
#include "tools/ui/CAInsertSeatersDlg.h"

namespace seatingui {
namespace {

using seating::EventPlan;
using seating::Snapshot;

// 20 seats, 18 guests of which 3 wait at the unassigned seater.
const EventPlan kEighteenAtTwenty{
    {10, 10}, {18}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 2},
    {12, 2}, {13, 2}, {14, 2}, {15, 2}}};

TEST_F(SeatingDialogTest, OpensOnTheActiveSheetWithItsFigures) {
    Build(kEighteenAtTwenty);
    Build({{4}, {3}}, 1);
    struct Case {
        int activeSheet;
        int selected;
    };
    // The active grid's tab, or the first sheet when that is no seater sheet.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 1}}) {
        CAAutoSeatersDlg dlg(event, c.activeSheet);
        EXPECT_EQ(Control<QComboBox>(dlg, "1122")->currentIndex(), c.selected) << c.activeSheet;
    }

    CAAutoSeatersDlg dlg(event, 0);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Auto Seater");
    EXPECT_EQ(Items(dlg, "1122"), QStringList({"All Sheets", "S", "S1"}));
    EXPECT_EQ(Items(dlg, "1120").size(), event.m_seaterTypes.GetSize() - 1) << "every type from index 1";
    EXPECT_EQ(Items(dlg, "1120").first(), "New (Circle, seats 8)");
    EXPECT_EQ(Control<QComboBox>(dlg, "1002")->currentText(), "Leave Seated Guests, Add If Possible");
    EXPECT_EQ(Control<QComboBox>(dlg, "1102")->currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>(dlg, "1105")->currentText(), "Split Only If Groups greater than Seaters");
    // The figures are values to read: none to type in, each drawn on the
    // dialog's own colour rather than an entry field's; the guest count is
    // shown disabled.
    const QColor panel = dlg.palette().color(QPalette::Window);
    for (const char* id : {"1010", "1121", "1012", "1001", "1119", "1115"}) {
        auto* figure = Control<QLineEdit>(dlg, id);
        EXPECT_EQ(figure->isEnabled(), std::string(id) != "1010") << id;
        EXPECT_TRUE(figure->isReadOnly()) << id;
        EXPECT_EQ(figure->focusPolicy(), Qt::NoFocus) << id;
        const QImage shot = figure->grab().toImage();
        EXPECT_EQ(shot.pixelColor(4, shot.height() / 2), panel) << id;
    }
    // Other desktop colours: the figures follow them.
    const QPalette before = dlg.palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(40, 44, 52));
    dlg.setPalette(dark);
    const QImage shot = Control<QLineEdit>(dlg, "1012")->grab().toImage();
    EXPECT_EQ(shot.pixelColor(4, shot.height() / 2), QColor(40, 44, 52));
    dlg.setPalette(before);
    EXPECT_EQ(Figures(dlg), "18 3 20 5 2 75.00");
    EXPECT_EQ(Status(dlg), "Ready");

    // Another sheet, then all of them: the sums.
    Choose(dlg, "1122", 2);
    EXPECT_EQ(Figures(dlg), "3 3 4 4 1 0.00");
    Choose(dlg, "1122", 0);
    EXPECT_EQ(Figures(dlg), "21 6 24 9 3 62.50");

    // The figures do not follow the user's decimal comma.
    GermanLocale german;
    if (german.Available()) {
        CAAutoSeatersDlg again(event, 0);
        EXPECT_EQ(Figures(again), "18 3 20 5 2 75.00");
    }
}

TEST_F(SeatingDialogTest, EachChoiceRunsAsOneUndoStepThatTheWindowsFollow) {
    struct Case {
        const char* what;
        EventPlan plan;
        int currentSeaters;  // the lists' indexes
        int newSeaters;
        int splitting;
        std::string seating;
        std::vector<int> questions;
        std::string figures;
    };
    const Case cases[] = {
        {"delete the seaters", {{4, 4}, {2, 3}, {{1, 2}, {2, 2}}}, 0, 0, 1, "Unassigned[] Seater[3 4 5 1 2]", {681},
         "5 0 8 3 1 62.50"},
        {"re-assign the seaters", {{4, 4}, {2, 3}, {{1, 2}, {2, 2}}}, 1, 0, 1, "Unassigned[] T1[1 2] T2[3 4 5]", {682},
         "5 0 8 3 2 62.50"},
        {"leave seated guests and add", {{4, 4}, {1, 2}, {{1, 1}}}, 2, 0, 1, "Unassigned[] T1[1 2 3] T2[]", {},
         "3 0 8 5 2 37.50"},
        {"leave the seaters as they are", {{4, 4}, {1, 2}, {{1, 1}}}, 3, 0, 1, "Unassigned[] T1[1] T2[2 3]", {},
         "3 0 8 5 2 37.50"},
        {"do not create new seaters", {{4}, {6}}, 2, 1, 1, "Unassigned[5 6] T1[1 2 3 4]", {}, "6 2 4 0 1 100.00"},
        {"do not split", {{4, 5}, {6}}, 2, 0, 0, "Unassigned[] T1[] T2[] Seater[1 2 3 4 5 6]", {}, "6 0 17 11 3 35.29"},
        {"split when required", {{4, 6}, {1, 7}, {{1, 2}}}, 2, 0, 2, "Unassigned[] T1[7 8] T2[1 2 3 4 5 6]", {},
         "8 0 10 2 2 80.00"},
        {"30 guests at 20 seats make two seaters of 8 first", {{10, 10}, {10, 10, 10}}, 2, 0, 1, "", {},
         "30 0 36 6 4 83.33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.plan);
        const Snapshot before = Whole();
        const Places from = Now();
        CAAutoSeatersDlg dlg(event, 0);
        dlg.show();
        Choose(dlg, "1002", c.currentSeaters);
        Choose(dlg, "1102", c.newSeaters);
        Choose(dlg, "1105", c.splitting);
        ScopedMessageBoxRecorder boxes({IDYES});
        NoticeLog notices;
        Click(dlg, "1");

        if (!c.seating.empty()) {
            EXPECT_EQ(Seating(), c.seating);
        }
        EXPECT_EQ(boxes.Count(), c.questions.size());
        for (std::size_t i = 0; i < std::min(boxes.Count(), c.questions.size()); ++i)
            EXPECT_EQ(boxes.Entries()[i].text, LoadResString(c.questions[i]));
        EXPECT_EQ(Figures(dlg), c.figures);
        EXPECT_EQ(Status(dlg), "Done");
        EXPECT_EQ(dlg.ProgressBar()->value(), dlg.ProgressBar()->maximum());
        EXPECT_EQ(manager.GetUndoStepCount(), 1u);
        const Places to = Now();
        ExpectAnnounced(notices, from, to);

        // Undo gives the stored event back exactly, redo the run's result;
        // the windows hear of each.
        const Snapshot after = Whole();
        notices.notices.clear();
        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(Whole(), before);
        ExpectAnnounced(notices, to, from);
        notices.notices.clear();
        ASSERT_TRUE(manager.Redo());
        EXPECT_EQ(Whole(), after);
        ExpectAnnounced(notices, from, to);
    }
}

TEST_F(SeatingDialogTest, ProgressIsPaintedWhileTheRunGoes) {
    Build({{4, 4}, {2, 3}, {{1, 2}, {2, 2}}});
    CAAutoSeatersDlg dlg(event, 0);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    Choose(dlg, "1002", 0);
    ScopedMessageBoxRecorder boxes({IDYES, IDYES});
    ProgressWatch watch(dlg.StatusLine(), dlg.ProgressBar());
    Click(dlg, "1");

    // Deleting two seaters, then seating five guests: the bar moves a step
    // each time over its range of 2 + 5 - 1, and the status line is painted
    // at once with the first step, then as often as a screen shows it, each
    // time with the step of the moment.
    const std::vector<std::string> steps{"Deleting Seater 1", "Deleting Seater 2", "Moving Guest ID 3 to a Seater ",
                                         "Moving Guest ID 4 to a Seater ", "Moving Guest ID 5 to a Seater ",
                                         "Moving Guest ID 1 to a Seater ", "Moving Guest ID 2 to a Seater "};
    ExpectPaintedSteps(watch, steps);
    EXPECT_EQ(dlg.ProgressBar()->maximum(), 6);
    EXPECT_EQ(watch.values, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(waitCursor, (std::vector<bool>{true, false}));
    EXPECT_EQ(Status(dlg), "Done");
    SaveScreenshot(dlg, "auto-seater");

    // A second run (one seater now, so nothing to delete) starts at 0.
    watch.values.clear();
    Click(dlg, "1");
    EXPECT_EQ(watch.values, (std::vector<int>{0, 1 + 5 - 1}));
    EXPECT_EQ(boxes.Count(), 1u) << "asked the first time only";
}

TEST_F(SeatingDialogTest, AnsweringNoChangesNeitherTheEventNorTheDialog) {
    for (int mode : {0, 1}) {
        Build({{4, 4}, {2, 3}, {{1, 2}, {2, 2}}});
        const Snapshot before = Whole();
        CAAutoSeatersDlg dlg(event, 0);
        dlg.show();
        Choose(dlg, "1002", mode);
        const std::string figures = Figures(dlg);
        ScopedMessageBoxRecorder boxes({IDNO});
        NoticeLog notices;
        Click(dlg, "1");
        EXPECT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, MB_YESNO);
        EXPECT_EQ(Whole(), before);
        EXPECT_TRUE(notices.notices.empty());
        EXPECT_FALSE(manager.CanUndo());
        EXPECT_EQ(Status(dlg), "Ready");
        EXPECT_EQ(dlg.ProgressBar()->value(), 0);
        EXPECT_EQ(Figures(dlg), figures);
    }
}

TEST_F(SeatingDialogTest, ATypeWithoutSeatsMakesNoSeaters) {
    struct Case {
        const char* what;
        bool onlyUnknownType;  // else the first listed type has no seats
        std::string seating;
        std::string figures;
    };
    const Case cases[] = {
        {"no type listed: the built-in type without seats", true, "Unassigned[1 2 3 4 5 6] T1[]", "6 6 0 0 1 100.00"},
        {"a listed type without seats", false, "Unassigned[5 6] T1[1 2 3 4]", "6 2 4 0 1 100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventPlan plan{{4}, {6}};
        plan.newSeats = 0;
        Build(plan);
        if (c.onlyUnknownType)
            while (event.m_seaterTypes.GetSize() > 1) event.m_seaterTypes.RemoveAt(1);
        CAAutoSeatersDlg dlg(event, 0);
        dlg.show();
        EXPECT_EQ(Items(dlg, "1120").isEmpty(), c.onlyUnknownType);
        Click(dlg, "1");
        EXPECT_EQ(Seating(), c.seating) << "no seater made";
        EXPECT_EQ(Figures(dlg), c.figures);
        EXPECT_EQ(Status(dlg), LoadResString(kSeatingDoneNoNewSeaters));
    }
}

TEST_F(SeatingDialogTest, SeatersButtonInsertsSeatersAndTheFiguresFollow) {
    Build({{4}, {6}});
    CAAutoSeatersDlg dlg(event, 0);
    dlg.show();
    EXPECT_EQ(Figures(dlg), "6 6 4 4 1 0.00");
    bool inserted = false;
    QTimer::singleShot(0, [&] {
        auto* insert = qobject_cast<CAInsertSeatersDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(insert);
        QLineEdit* howMany = Control<QLineEdit>(*insert, "1118");
        howMany->selectAll();
        QTest::keyClicks(howMany, "3");
        Click(*insert, "1");
        inserted = Status(*insert) == "Done";
        Click(*insert, "2");
    });
    Click(dlg, "1124");
    EXPECT_TRUE(inserted);
    EXPECT_EQ(Figures(dlg), "6 6 28 28 4 0.00") << "read again from the event";
}

TEST_F(SeatingDialogTest, HelpOpensTheDialogsTopic) {
    Build({{4}, {2}});
    std::vector<int> topics;
    CAAutoSeatersDlg dlg(event, 0, nullptr, [&](int topic) { topics.push_back(topic); });
    dlg.show();
    Click(dlg, "9");
    EXPECT_EQ(topics, std::vector<int>{106});
    EXPECT_TRUE(dlg.isVisible());
    Click(dlg, "2");
    EXPECT_FALSE(dlg.isVisible());
}

}  // namespace
}  // namespace seatingui
