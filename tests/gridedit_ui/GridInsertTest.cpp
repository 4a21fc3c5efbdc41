// Inserting guests, groups, seaters and sheets from the lists, and undo
// from a list, each checked against the stored event and after its undo and
// redo.

#include "GridEditFixture.h"
#include "tests/support/MessageBoxRecorder.h"

using namespace grideditui;
using gridsui::Click;
using bq::GridCore;

namespace {

using GridInsertTest = GridEditTest;

// Three starting points are tried: a cell in the middle, no current cell, and the last row. Each
// round ends with an undo, so the next one again starts from the guests that Open() set up.
TEST_F(GridInsertTest, InsertGuestInTheGuestsViewComesRightAfterTheCurrentGuest) {
    Open();
    CAGridView* view = OpenList(CAKind::kGuest);
    ASSERT_NE(view, nullptr);
    const int first = Col(*view, kFieldGuestFirstName);
    EXPECT_TRUE(Enabled(Cmd::kInsertGuest));
    EXPECT_FALSE(Enabled(Cmd::kInsertGroup));
    EXPECT_FALSE(Enabled(Cmd::kInsertSeater));

    struct Case {
        int row;  // the current cell's; 0 for none
        int position;
    };
    // Guest rows start at 1 and positions at 0, so a guest on row 3 has position 2 and the new one
    // goes to position 3, shown on row 4. With no current cell it goes to position 0, on row 1.
    // Row 5 is the last guest, so the new one is appended.
    for (const Case c : {Case{3, 3}, Case{0, 0}, Case{5, 5}}) {
        if (c.row > 0) {
            Click(view->GetGridWidget(), c.row, first);
        } else {
            view->GetCore().ResetCurrentCell();
        }
        // Taken after the click or reset, so that the comparison covers the command alone.
        const Before before = Note();
        ASSERT_TRUE(Run(Cmd::kInsertGuest));
        ASSERT_EQ(Event().GetGuestSheetCount(0), static_cast<int>(ids.g.size()) + 1);
        const int added = Event().GetSheetItemId(CAKind::kGuest, 0, c.position);
        // The ID at the expected position must be none of the original guests', which shows that
        // the new guest landed there and not a shifted old one.
        EXPECT_EQ(std::count(ids.g.begin(), ids.g.end(), added), 0) << c.row;
        EXPECT_EQ(RowIds(*view), ModelIds(*view)) << c.row;
        EXPECT_EQ(view->GetCore().GetCurrentCell().row, c.position + 1) << c.row;
        if (c.row > 0) {
            EXPECT_EQ(view->GetCore().GetCurrentCell().col, first);
        }
        ExpectOneUndoStep(before, "insert guest");
        // The insertion is still in place after the undo and redo check, so it has to be taken
        // back here or the count in the next round would be one too high.
        ASSERT_TRUE(Run(Cmd::kEditUndo));
    }
}

// Inserts three guests into the unassigned group, from its own row, from its nested grid and from
// the table headers. The steps build on each other without an undo between them, so each size is
// compared with the one before.
TEST_F(GridInsertTest, InsertGuestOnAGroupRowAddsItsFirstMemberAndGoesIntoTheNestedGrid) {
    Open();
    CAGridView* view = OpenList(CAKind::kGroup);
    auto* groups = qobject_cast<CAGuestsRegularView*>(view);
    ASSERT_NE(groups, nullptr);
    const int unassigned = Event().GetSheet(CAKind::kGroup, 0).m_defaultId;
    const auto members = [&](int group) {
        const CAGroup* g = Event().m_groups.Find(group);
        return std::vector<int>(g->m_members.begin(), g->m_members.end());
    };
    const std::vector<int> before = members(unassigned);

    // On the unassigned group's row: its first member, the row expanded.
    Click(view->GetGridWidget(), 3, Col(*view, kFieldGroupName));
    // The row must start collapsed, otherwise the later check could not tell that the insert
    // opened it. IsExpanded takes a logical row: 1 is the item on grid row 3, whose nested grid
    // sits on row 4.
    ASSERT_FALSE(view->GetCore().IsExpanded(1));
    const Before first = Note();
    ASSERT_TRUE(Run(Cmd::kInsertGuest));
    const std::vector<int> now = members(unassigned);
    ASSERT_EQ(now.size(), before.size() + 1);
    // Dropping the first entry must give back the old list, so the new guest is at the front and
    // the others kept their order.
    EXPECT_EQ(std::vector<int>(now.begin() + 1, now.end()), before);
    EXPECT_TRUE(view->GetCore().IsExpanded(1));
    CAGuestsGridImpl* nested = Nested(groups, unassigned);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(RowIds(*nested), now);
    EXPECT_EQ(view->GetActiveKind(), CAKind::kGroupGuests);
    EXPECT_EQ(nested->GetGrid()->GetCurrentCell(), (bq::GridCell{3, nested->GetFirstEditableCol()}));
    EXPECT_EQ(QApplication::focusWidget(), groups->GetNestedWnd(1));
    ExpectOneUndoStep(first, "first member");

    // Again, from the nested grid: right after the guest just added.
    const Before second = Note();
    ASSERT_TRUE(Run(Cmd::kInsertGuest));
    const std::vector<int> then = members(unassigned);
    ASSERT_EQ(then.size(), now.size() + 1);
    EXPECT_EQ(then[0], now[0]);
    // Members of the nested grid stand on rows 3, 5 and so on, so the guest at index 1 is on row
    // 5. The nested grid is looked up again instead of going through the earlier pointer.
    EXPECT_EQ(Nested(groups, unassigned)->GetGrid()->GetCurrentCell().row, 5);
    ExpectOneUndoStep(second, "second member");

    // With the whole table selected the current cell is on the headers: the
    // guest still goes to the unassigned group.
    ASSERT_TRUE(Run(Cmd::kEditSelectAll));
    ASSERT_EQ(view->GetCore().GetCurrentCell().row, 1);
    const Before third = Note();
    ASSERT_TRUE(Run(Cmd::kInsertGuest));
    // Just the group's size is checked here, not where among the members the guest went.
    EXPECT_EQ(members(unassigned).size(), then.size() + 1);
    ExpectOneUndoStep(third, "from the headers");
}

TEST_F(GridInsertTest, InsertGroupComesAfterTheCurrentOneAndNeverBeforeTheUnassignedOne) {
    Open();
    CAGridView* view = OpenList(CAKind::kGroup);
    ASSERT_NE(view, nullptr);
    const int unassigned = Event().GetSheet(CAKind::kGroup, 0).m_defaultId;
    EXPECT_TRUE(Enabled(Cmd::kInsertGroup));
    EXPECT_FALSE(Enabled(Cmd::kInsertSeater));
    struct Case {
        int row;  // the current cell's; 0 for none, 1 for the headers
        int position;
    };
    // The list starts as unassigned, A1, A2 on rows 3, 5 and 7. From A1 on row 5 the new group
    // gets position 2; with no current cell it goes to the end, position 3. From the headers or
    // the unassigned group it gets position 1, since position 0 belongs to the unassigned group.
    for (const Case c : {Case{5, 2}, Case{0, 3}, Case{1, 1}, Case{3, 1}}) {
        if (c.row == 0) {
            view->GetCore().ResetCurrentCell();
        } else if (c.row == 1) {
            ASSERT_TRUE(Run(Cmd::kEditSelectAll));
        } else {
            Click(view->GetGridWidget(), c.row, Col(*view, kFieldGroupName));
        }
        const Before before = Note();
        ASSERT_TRUE(Run(Cmd::kInsertGroup));
        const std::vector<int> order = ModelIds(*view);
        // Has to stop the test on a mismatch, because the list is indexed with positions up to 3
        // below.
        ASSERT_EQ(order.size(), 4u) << c.row;
        EXPECT_EQ(order[0], unassigned) << c.row;
        const int added = order[c.position];
        EXPECT_TRUE(added != ids.a1 && added != ids.a2 && added != unassigned) << c.row;
        EXPECT_EQ(RowIds(*view), order) << c.row;
        // A group takes two rows, its own and the one for its nested grid, below two header rows:
        // position 2 is on row 2 * 2 + 3 = 7.
        EXPECT_EQ(view->GetCore().GetCurrentCell().row, 2 * c.position + 3) << c.row;
        ExpectOneUndoStep(before, "insert group");
        ASSERT_TRUE(Run(Cmd::kEditUndo));
        // The unassigned group's row is still the grey one.
        EXPECT_TRUE(view->GetCore().GetStyle(3, Col(*view, kFieldGroupName)).GetReadOnly());
    }
}

TEST_F(GridInsertTest, InsertSeaterAndInsertSheetFromTheSeatersView) {
    Open();
    CAGridView* view = OpenList(CAKind::kSeater);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Enabled(Cmd::kInsertGroup));
    ASSERT_TRUE(Enabled(Cmd::kInsertSeater));
    Click(view->GetGridWidget(), Row(*view, ids.ta1), Col(*view, kFieldSeaterName));
    // Insert Guest on a seater's row seats the new guest first at it.
    const Before seated = Note();
    ASSERT_TRUE(Run(Cmd::kInsertGuest));
    const CASeater* table = Event().m_seaters.Find(ids.ta1);
    ASSERT_EQ(table->m_seated.GetSize(), 3);
    // The table's former first guest is now second, so the new guest took the first seat.
    EXPECT_EQ(table->m_seated[1], ids.g[1]);
    EXPECT_EQ(view->GetActiveKind(), CAKind::kSeaterGuests);
    ExpectOneUndoStep(seated, "guest seated");
    ASSERT_TRUE(Run(Cmd::kEditUndo));
    // Inserting the guest moved into the nested grid; the click makes the table's own row current
    // again for the next command.
    Click(view->GetGridWidget(), Row(*view, ids.ta1), Col(*view, kFieldSeaterName));
    const Before before = Note();
    ASSERT_TRUE(Run(Cmd::kInsertSeater));
    const std::vector<int> order = ModelIds(*view);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[1], ids.ta1);
    EXPECT_EQ(RowIds(*view), order);
    // The new seater follows the table at position 1, so it has position 2 and row 7.
    EXPECT_EQ(view->GetCore().GetCurrentCell().row, 7);
    ExpectOneUndoStep(before, "insert seater");

    // A new sheet right after the view's own, shown at once.
    CAGuestsChildFrame* frame = ActiveFrame();
    ASSERT_NE(frame, nullptr);
    const Before sheet = Note();
    ASSERT_TRUE(Run(Cmd::kInsertSheet));
    ASSERT_EQ(Event().GetSheets(CAKind::kSeater).GetSize(), 3);
    EXPECT_EQ(Tabs(frame).size(), 3);
    EXPECT_EQ(frame->GetTabWnd()->currentIndex(), 1);
    EXPECT_EQ(frame->GetTabWnd()->tabText(1), QString::fromStdString(Event().GetSheet(CAKind::kSeater, 1).m_name));
    EXPECT_EQ(ActiveView()->GetSheetIndex(), 1);
    ExpectOneUndoStep(sheet, "insert sheet");
    ASSERT_TRUE(Run(Cmd::kEditUndo));
    EXPECT_EQ(Tabs(frame).size(), 2);
}

// Undo changes the rows under a current cell that stands in a nested grid. The cell must end on a
// group's own row, not on whatever nested row now has the old number.
TEST_F(GridInsertTest, UndoOfAGroupChangeTakesTheCurrentCellOutOfTheRebuiltNestedGrid) {
    Open();
    CAGridView* view = OpenList(CAKind::kGroup);
    auto* groups = qobject_cast<CAGuestsRegularView*>(view);
    ASSERT_NE(groups, nullptr);
    const int a1Row = Row(*groups, ids.a1);
    ASSERT_TRUE(groups->ExpandRow(a1Row, true));
    QApplication::processEvents();
    // The groups' order changes: one step on a group.
    ASSERT_TRUE(view->GetCore().DropRows(Row(*groups, ids.a2), Row(*groups, ids.a2) + 1, a1Row));
    QApplication::processEvents();
    // A2 was dropped above A1, so A1 moved from row 5 to row 7 and its row must be looked up
    // again.
    const int a1Now = Row(*groups, ids.a1);
    ASSERT_TRUE(groups->ShowNestedRow(GridCore::LogicalRowOf(a1Now), 3, 1));
    // The current cell is now on row 8, A1's nested row. After the undo row 8 belongs to A2, so a
    // cell left there would stand in another group's guests.
    ASSERT_EQ(view->GetCore().GetCurrentCell().row, a1Now + 1);

    ASSERT_TRUE(Run(Cmd::kEditUndo));
    EXPECT_EQ(ModelIds(*groups), (std::vector<int>{Event().GetSheet(CAKind::kGroup, 0).m_defaultId, ids.a1, ids.a2}));
    const bq::GridCell cell = view->GetCore().GetCurrentCell();
    EXPECT_FALSE(GridCore::IsCompanionRow(cell.row)) << cell.row << "," << cell.col;
    // The undone step shows the group it moved.
    EXPECT_EQ(cell.row, Row(*groups, ids.a2));
    EXPECT_EQ(view->GetActiveKind(), CAKind::kGroup);
}

TEST_F(GridInsertTest, AnEditTheFieldRefusesStopsEveryEditingCommand) {
    Open();
    CAGridView* view = OpenList(CAKind::kGroup);
    ASSERT_NE(view, nullptr);
    const int gift = Col(*view, kFieldGroupGiftValue);
    ASSERT_GT(gift, 0);
    // A word typed into the gift value of A1 (a currency) and not yet
    // stored.
    Click(view->GetGridWidget(), Row(*view, ids.a1), gift);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("lots"));
    QApplication::processEvents();
    ASSERT_TRUE(view->GetCore().IsEditing());
    // Selects A1's rows while the edit is open, so that Clear would have a group to delete if it
    // did not stop at the refused value.
    view->GetCore().SelectRange(bq::GridRange::RowRange(5, 6));
    const Before before = Note();
    // A refused command leaves the edit open, so the next one in the list meets the same state and
    // a single snapshot serves them all.
    for (int command : {Cmd::kInsertGuest, Cmd::kInsertGroup, Cmd::kInsertSheet, Cmd::kEditClear}) {
        // A new recorder for each command, so the expected count of one box does not include
        // earlier ones.
        ScopedMessageBoxRecorder boxes;
        Run(command);
        // The field said why; nothing else happened and the edit stays open.
        EXPECT_EQ(boxes.Count(), 1u) << command;
        EXPECT_EQ(Dump(), before.dump) << command;
        EXPECT_EQ(UndoSteps(), before.steps) << command;
        EXPECT_TRUE(view->GetCore().IsEditing()) << command;
    }
    // The typed word stayed in the editor and never reached the stored group.
    EXPECT_EQ(Event().m_groups.Find(ids.a1)->GetFieldText(kFieldGroupGiftValue), "");
}

}  // namespace
