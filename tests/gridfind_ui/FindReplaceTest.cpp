// The Find and Replace dialog and the repeat commands on the real lists.

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "GridCommandsFixture.h"
#include "tests/support/MessageBoxRecorder.h"

using namespace gridfindui;
using gridsui::Key;

namespace {

using FindReplaceTest = GridCommandsTest;

// Drives the Find and Replace dialog with typed keys and mouse clicks on real lists, then checks
// the current cell, the status text, the beeps and the event's values. A test fills the event
// while Open builds it, opens the dialog by shortcut or command and presses its buttons. The
// search goes on from the current cell, so each press depends on where the one before it left the
// view. Expected cells are looked up by item id once the list is open. SetText needs the id of an
// existing guest, as it dereferences what Find returns.
void SetText(CAEvent& e, int guest, int field, const char* text) { e.m_guests.Find(guest)->m_values.SetText(field, text); }

TEST_F(FindReplaceTest, FindGoesOnFromTheCurrentCellAndStopsAtTheEndOfTheList) {
    Open([](CAEvent& e, gridsui::WeddingIds& ids) {
        SetText(e, ids.g[1], kFieldGuestLastName, "Lee");
        SetText(e, ids.g[3], kFieldGuestLastName, "Leeds");
        SetText(e, ids.g[3], kFieldGuestComments, "see Lee");
    });
    ASSERT_TRUE(Run(2021));
    CAGridView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetViewKind(), CAKind::kGuest);
    const int last = Col(*view, kFieldGuestLastName);
    const int comments = Col(*view, kFieldGuestComments);
    const bq::GridCell lee{Row(*view, ids.g[1]), last};
    const bq::GridCell leeds{Row(*view, ids.g[3]), last};
    const bq::GridCell seeLee{Row(*view, ids.g[3]), comments};

    // Ctrl+F in the list.
    view->GetGridWidget()->setFocus();
    Key(Qt::Key_F, Qt::ControlModifier);
    CAFindDlg* dialog = CAFindDlg::Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Find");
    EXPECT_FALSE(dialog->findChild<QLineEdit*>("replaceWith")->isVisible());
    // Nothing has been typed yet. Press insists on an enabled button, so the search text has to be
    // entered before the first Find Next.
    EXPECT_FALSE(dialog->findChild<QPushButton*>("findNext")->isEnabled());
    // With Match case off, "lee" matches "Lee", and a match may be any part of a cell: "Leeds" and
    // "see Lee" are found by the repeats below.
    Type(dialog, "findWhat", "lee");
    Press(dialog, "findNext");
    EXPECT_EQ(Current(*view), lee);
    apptest::SaveScreenshot(dialog, "find-dialog");

    // F3 and Shift+F3 repeat it from the current cell, either way.
    ASSERT_TRUE(Run(2010));
    EXPECT_EQ(Current(*view), leeds);
    ASSERT_TRUE(Run(2010));
    EXPECT_EQ(Current(*view), seeLee);
    ASSERT_TRUE(Run(2011));
    EXPECT_EQ(Current(*view), leeds);
    ASSERT_TRUE(Run(2010));
    // Nothing after the last one: the search does not start again at the
    // top; the guests list says so and beeps.
    EXPECT_EQ(beeps, 0);
    ASSERT_TRUE(Run(2010));
    EXPECT_EQ(Current(*view), seeLee);
    EXPECT_EQ(StatusText(), "'lee' not found");
    EXPECT_EQ(beeps, 1);
    // The next match clears the message.
    ASSERT_TRUE(Run(2011));
    EXPECT_EQ(Current(*view), leeds);
    // Only the old message has to be gone; what the pane shows instead is left open.
    EXPECT_NE(StatusText(), "'lee' not found");

    // Match case; the direction up.
    dialog->findChild<QCheckBox*>("matchCase")->setChecked(true);
    QTest::mouseClick(dialog->findChild<QRadioButton*>("up"), Qt::LeftButton);
    // The view stands on "Leeds" here, so the upward search leads to "Lee" in the row of g[1].
    // Type clears the edit first, so the earlier "lee" is replaced, not extended.
    Type(dialog, "findWhat", "Lee");
    Press(dialog, "findNext");
    EXPECT_EQ(Current(*view), lee);
    EXPECT_TRUE(GetLastFind().matchCase);
    EXPECT_FALSE(GetLastFind().forward);

    // From the list's own keys.
    dialog->close();
    Main()->activateWindow();
    // The dialog had the keyboard. The list has to get the focus back, and the events be
    // processed, before F3 can reach it as a key of its own.
    view->GetGridWidget()->setFocus();
    QApplication::processEvents();
    // F3 goes forward although the dialog's last search went up: the key sets the direction, and
    // only the text and the case option carry over.
    Key(Qt::Key_F3);
    EXPECT_EQ(Current(*view), leeds);
    Key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(Current(*view), lee);
}

TEST_F(FindReplaceTest, AGuestFoundInACollapsedGroupIsShownInItsOpenedGroup) {
    Open([](CAEvent& e, gridsui::WeddingIds& ids) { SetText(e, ids.g[2], kFieldGuestLastName, "Zed"); });
    CAGuestsRegularView* view = Regular(Frames(CAKind::kGroup).at(0), 0);
    ASSERT_NE(view, nullptr);
    // Row gives a grid row, while IsExpanded and GetNestedWnd count logical rows, one for each
    // group together with its companion row. Passing one for the other would address a different
    // group.
    const int a1 = bq::GridCore::LogicalRowOf(Row(*view, ids.a1));
    ASSERT_FALSE(view->GetCore().IsExpanded(a1));

    CAFindDlg* dialog = OpenFind(57636);
    ASSERT_NE(dialog, nullptr);
    Type(dialog, "findWhat", "zed");
    Press(dialog, "findNext");
    EXPECT_TRUE(view->GetCore().IsExpanded(a1));
    // Two grids have a current cell now: the groups list stands on the companion row that holds
    // the nested grid, and the nested grid stands on the guest's own cell.
    EXPECT_EQ(Current(*view).row, bq::GridCore::CompanionRowOf(a1));
    EXPECT_EQ(view->GetActiveKind(), CAKind::kGroupGuests);
    CAGuestsGridImpl* members = Nested(view, ids.a1);
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(Current(*members), (bq::GridCell{Row(*members, ids.g[2]), Col(*members, kFieldGuestLastName)}));
    EXPECT_NE(view->GetNestedWnd(a1), nullptr);

    // A groups list only beeps when it finds nothing.
    const QString status = StatusText();
    Type(dialog, "findWhat", "nobody");
    Press(dialog, "findNext");
    // The count also covers the successful search above, which must not have beeped.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(StatusText(), status);
    EXPECT_EQ(Current(*members).row, Row(*members, ids.g[2]));
}

TEST_F(FindReplaceTest, ReplaceOneByOneOrAllAtOnceAsOneUndoStep) {
    Open([](CAEvent& e, gridsui::WeddingIds& ids) {
        SetText(e, ids.g[0], kFieldGuestLastName, "Smith");
        SetText(e, ids.g[2], kFieldGuestLastName, "Smith");
        SetText(e, ids.g[4], kFieldGuestComments, "Smithson's");
    });
    ASSERT_TRUE(Run(2021));
    CAGridView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    auto last = [this](int guest) { return Event().m_guests.Find(guest)->GetFieldText(kFieldGuestLastName); };

    CAFindDlg* dialog = OpenFind(57641);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Replace");
    EXPECT_FALSE(dialog->findChild<QGroupBox*>()->isVisible());
    Type(dialog, "findWhat", "smith");
    Type(dialog, "replaceWith", "Jones");
    apptest::SaveScreenshot(dialog, "replace-dialog");
    // The first press finds the text, the next replaces it there and finds
    // the next one.
    Press(dialog, "replace");
    EXPECT_EQ(last(ids.g[0]), "Smith");
    EXPECT_EQ(Current(*view), (bq::GridCell{Row(*view, ids.g[0]), Col(*view, kFieldGuestLastName)}));
    Press(dialog, "replace");
    EXPECT_EQ(last(ids.g[0]), "Jones");
    EXPECT_EQ(Current(*view), (bq::GridCell{Row(*view, ids.g[2]), Col(*view, kFieldGuestLastName)}));

    // The view stands on the last name of g[2], its second match. Two cells still hold the text,
    // that one and the comments of g[4]; g[0] is "Jones" already and does not count.
    Press(dialog, "replaceAll");
    EXPECT_EQ(last(ids.g[2]), "Jones");
    // Only the matched part is exchanged: "Smith" becomes "Jones" and "son's" stays.
    EXPECT_EQ(Event().m_guests.Find(ids.g[4])->GetFieldText(kFieldGuestComments), "Jonesson's");
    EXPECT_EQ(StatusText(), "Cells changed: 2");
    EXPECT_EQ(view->GetGrid()->GetValue(Row(*view, ids.g[2]), Col(*view, kFieldGuestLastName)), "Jones");
    // One Undo takes all of Replace All back, and only that.
    ASSERT_TRUE(Run(57643));
    EXPECT_EQ(last(ids.g[2]), "Smith");
    EXPECT_EQ(Event().m_guests.Find(ids.g[4])->GetFieldText(kFieldGuestComments), "Smithson's");
    EXPECT_EQ(last(ids.g[0]), "Jones");
}

TEST_F(FindReplaceTest, AReplacementAFieldRefusesIsReportedAndTheCellKeepsItsValue) {
    Open([](CAEvent& e, gridsui::WeddingIds& ids) {
        e.m_groups.Find(ids.a1)->m_values.SetText(kFieldGroupGiftValue, "17");  // currency
        e.m_groups.Find(ids.a2)->m_values.SetText(kFieldGroupComments, "room 7");
    });
    CAGuestsRegularView* view = Regular(Frames(CAKind::kGroup).at(0), 0);
    ASSERT_NE(view, nullptr);
    auto group = [this](int id, int field) { return Event().m_groups.Find(id)->GetFieldText(field); };
    // The recorder has to be in place before the first press, as the counts below include every
    // box since then.
    ScopedMessageBoxRecorder boxes;

    CAFindDlg* dialog = OpenFind(57641);
    ASSERT_NE(dialog, nullptr);
    Type(dialog, "findWhat", "7");
    Type(dialog, "replaceWith", "x");
    Press(dialog, "replaceAll");
    // The replacement would make "1x" of "17", which the currency field refuses. That does not
    // hold back the other match: "room 7" still becomes "room x", and only this one counts as
    // changed.
    EXPECT_EQ(group(ids.a1, kFieldGroupGiftValue), "17");
    EXPECT_EQ(group(ids.a2, kFieldGroupComments), "room x");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("(1 in all)"), std::string::npos) << boxes.Last().text;
    EXPECT_NE(boxes.Last().text.find("Illegal number value"), std::string::npos) << boxes.Last().text;
    EXPECT_EQ(StatusText(), "Cells changed: 1");

    // Replace on the cell itself: the same reason, and the cell stays
    // current with its value.
    const bq::GridCell gift{Row(*view, ids.a1), Col(*view, kFieldGroupGiftValue)};
    // The cell made current holds the text already, so a single press tries the replacement at
    // once, unlike the first press in the test above, which only finds.
    ASSERT_TRUE(view->GetCore().SetCurrentCell(gift.row, gift.col));
    Press(dialog, "replace");
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Last().text, "Illegal number value");
    EXPECT_EQ(group(ids.a1, kFieldGroupGiftValue), "17");
    EXPECT_EQ(Current(*view), gift);
}

}  // namespace
