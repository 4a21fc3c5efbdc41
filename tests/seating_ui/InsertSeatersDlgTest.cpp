// The Insert Seaters dialog: the chosen sheet and type, deleting the
// current seaters first, the count typed and stepped, one undo step per
// run that the open windows follow, and the progress of each run.

#include "tests/seating_ui/SeatingDlgFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tools/ui/CAInsertSeatersDlg.h"

namespace seatingui {
namespace {

using seating::EventPlan;
using seating::Snapshot;

// Drives the insert dialog on small built events and checks what a press of its button "1" does to
// the seaters, the undo steps, the change notices and the progress display. The tests that insert
// pick their options with keys first and install the notice recorder just before the click, so it
// holds the notices of that run alone. Snapshots from Whole and Now, taken before the click, are
// what the result and a later Undo are compared with. The other tests check that refused counts
// and missing sheets or types change nothing or leave the button disabled.
class InsertSeatersDialog : public SeatingDialogTest {
protected:
    // Backspace on the full selection empties the field even when text is "", since keyClicks then
    // sends no key at all. Real key events also let the field refuse characters, which setText
    // would bypass.
    static void TypeCount(QWidget& dlg, const char* text) {
        QLineEdit* edit = Control<QLineEdit>(dlg, "1118");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
};

TEST_F(InsertSeatersDialog, InsertsAtTheEndOfTheChosenSheet) {
    Build({{4}, {1}});
    Build({{4, 6}, {2}, {{2, 1}}}, 1);
    Build({{4}, {1}}, 2);
    const char* names[] = {"Family", "Bride", "Friends"};
    for (int i = 0; i < 3; ++i) event.m_seaterSheets[i].m_name = names[i];

    CAInsertSeatersDlg dlg(event, 0);
    dlg.show();
    // The status texts are collected from paint events, which need an exposed window; without this
    // wait ExpectPaintedSteps could find nothing painted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), "Insert Seaters");
    EXPECT_EQ(Items(dlg, "1122"), QStringList({"Family", "Bride", "Friends"}));
    EXPECT_EQ(Control<QComboBox>(dlg, "1002")->currentText(), "Leave As Is");
    EXPECT_EQ(Control<QLineEdit>(dlg, "1118")->text(), "1");
    Choose(dlg, "1122", 1);
    // One of the 10 seats (4 + 6) is taken, which leaves 9 available and an occupancy of 1 / 10 =
    // 10.00.
    EXPECT_EQ(Figures(dlg), "2 1 10 9 2 10.00");
    Choose(dlg, "1120", 1);
    TypeCount(dlg, "3");
    const Snapshot before = Whole();
    const Places from = Now();
    NoticeLog notices;
    ProgressWatch watch(dlg.StatusLine(), dlg.ProgressBar());
    Click(dlg, "1");

    EXPECT_EQ(Seating(1), "Unassigned1[3] T11[2] T12[] Seater[] Seater1[] Seater2[]");
    // The sheet held three seaters with its unassigned one, at positions 0 to 2, so the new ones
    // take 3 to 5. Entry 1 of the type list matches index 2 of m_seaterTypes, because the type at
    // index 0 is not offered.
    for (int pos = 3; pos <= 5; ++pos) EXPECT_EQ(event.GetSeaterAt(1, pos)->m_typeId, event.m_seaterTypes[2].GetId());
    EXPECT_EQ(event.GetSeaterSheetCount(0), 2) << "the other sheets are left alone";
    EXPECT_EQ(event.GetSeaterSheetCount(2), 2);
    ExpectPaintedSteps(watch, {"Creating Seater 0", "Creating Seater 1", "Creating Seater 2"});
    EXPECT_EQ(dlg.ProgressBar()->maximum(), 2 + 3 - 1);
    EXPECT_EQ(Status(dlg), "Done");
    // Three new seaters of 4 seats raise 10 seats to 22, and the one seated guest gives 1 / 22 =
    // 4.55.
    EXPECT_EQ(Figures(dlg), "2 1 22 21 5 4.55");
    EXPECT_EQ(waitCursor, (std::vector<bool>{true, false}));
    ExpectAnnounced(notices, from, Now());
    SaveScreenshot(dlg, "insert-seaters");

    // A second run starts its bar at 0 and is a step of its own.
    watch.values.clear();
    // The dialog stays open with its choices, so the same click adds three more: 6 seaters in the
    // sheet become 9.
    Click(dlg, "1");
    ASSERT_FALSE(watch.values.empty());
    EXPECT_EQ(watch.values.front(), 0);
    EXPECT_EQ(event.GetSeaterSheetCount(1), 9);
    EXPECT_EQ(manager.GetUndoStepCount(), 2u);
    ASSERT_TRUE(manager.Undo());
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Whole(), before);
}

TEST_F(InsertSeatersDialog, DeletingTheCurrentSeatersAsksAndUndoesAsOneStep) {
    // Each answer gets a freshly built event and a new dialog; the Yes pass ends by undoing its
    // single step.
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        Build({{4, 4, 4, 4}, {2, 2}, {{1, 1}, {2, 1}, {3, 3}}});
        const Snapshot before = Whole();
        const Places from = Now();
        CAInsertSeatersDlg dlg(event, 0);
        dlg.show();
        Choose(dlg, "1002", 0);
        TypeCount(dlg, "2");
        ScopedMessageBoxRecorder boxes({answer});
        NoticeLog notices;
        Click(dlg, "1");
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, "This will delete current seaters. Continue?");
        if (answer == IDNO) {
            EXPECT_EQ(Whole(), before);
            EXPECT_TRUE(notices.notices.empty());
            EXPECT_FALSE(manager.CanUndo());
            EXPECT_EQ(Status(dlg), "Ready");
            continue;
        }
        // Guest 4 was unassigned from the start and stays first; 1 and 2 from the first seater and
        // 3 from the third are appended after it.
        EXPECT_EQ(Seating(), "Unassigned[4 1 2 3] Seater[] Seater1[]") << "their guests wait unassigned";
        ExpectAnnounced(notices, from, Now());
        EXPECT_EQ(manager.GetUndoStepCount(), 1u);
        // Cleared so that the second check sees the notices of Undo alone, with the places
        // compared in the other direction.
        notices.notices.clear();
        const Places to = Now();
        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(Whole(), before) << "the four seaters with their guests, the new ones gone";
        ExpectAnnounced(notices, to, from);
    }
}

TEST_F(InsertSeatersDialog, ACountOutOfRangeGetsItsMessageAndInsertsNothing) {
    Build({{4}, {2}});
    const Snapshot before = Whole();
    CAInsertSeatersDlg dlg(event, 0);
    dlg.show();
    // The field accepts 0 and 5000 as typed; the range is checked on the click. An empty field is
    // a separate case with its own message.
    for (const char* typed : {"0", "5000", ""}) {
        SCOPED_TRACE(typed);
        TypeCount(dlg, typed);
        ScopedMessageBoxRecorder boxes;
        Click(dlg, "1");
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, *typed ? "Number should be between 1 and 1000 " : "Illegal number value");
        EXPECT_EQ(dlg.focusWidget(), Control<QWidget>(dlg, "1104")) << "back on the count";
        EXPECT_EQ(Whole(), before);
        EXPECT_FALSE(manager.CanUndo());
        EXPECT_EQ(Status(dlg), "Ready");
    }
    // Checked after the loop, so it covers all three refused clicks: none of them got as far as
    // showing the wait cursor.
    EXPECT_TRUE(waitCursor.empty());
}

TEST_F(InsertSeatersDialog, TheCountTakesDigitsAndStepsWithinItsRange) {
    Build({{4}, {2}});
    CAInsertSeatersDlg dlg(event, 0);
    dlg.show();
    QLineEdit* edit = Control<QLineEdit>(dlg, "1118");
    TypeCount(dlg, "1x2,5");
    EXPECT_EQ(edit->text(), "125") << "no letters, no separators";
    struct Step {
        const char* typed;
        Qt::Key key;
        const char* after;
    };
    // A step from an out-of-range number ends inside the range: 5000 with Down gives 999, one
    // below the limit, not 4999. At 1 and 1000 a further step changes nothing.
    for (const Step& s : {Step{"999", Qt::Key_Up, "1000"}, Step{"1000", Qt::Key_Up, "1000"},
                          Step{"1", Qt::Key_Down, "1"}, Step{"5000", Qt::Key_Down, "999"}, Step{"", Qt::Key_Up, "1"}}) {
        TypeCount(dlg, s.typed);
        QTest::keyClick(edit, s.key);
        EXPECT_EQ(edit->text(), s.after) << s.typed;
    }
}

TEST_F(InsertSeatersDialog, InsertNeedsASheetAndAType) {
    struct Case {
        const char* what;
        bool dropTypes;
        bool dropSheets;
    };
    for (const Case& c : {Case{"no seater type to give", true, false}, Case{"no seater sheet", false, true}}) {
        SCOPED_TRACE(c.what);
        Build({{4}, {2}});
        // Removing index 1 until one entry is left keeps just the type at index 0, which the
        // dialog does not offer for inserting.
        if (c.dropTypes)
            while (event.m_seaterTypes.GetSize() > 1) event.m_seaterTypes.RemoveAt(1);
        CAEvent bare;
        if (c.dropSheets) SetCurrentEvent(&bare);
        CAInsertSeatersDlg dlg(c.dropSheets ? bare : event, 0);
        dlg.show();
        EXPECT_FALSE(Control<QPushButton>(dlg, "1")->isEnabled());
        // With its type gone the one seater still counts but has no seats, and an event without
        // seats shows an occupancy of 100.00 instead of dividing by zero.
        EXPECT_EQ(Figures(dlg), c.dropSheets ? "0 0 0 0 0 100.00" : "2 2 0 0 1 100.00");
        // The bare event dies at the end of this pass, so the current event must not go on
        // pointing at it.
        SetCurrentEvent(nullptr);
    }
}

}  // namespace
}  // namespace seatingui
