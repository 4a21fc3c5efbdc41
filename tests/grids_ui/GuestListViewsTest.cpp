// The groups and seaters views with their nested guest grids, driven as a
// user drives them: nested grids that follow seating done through the model,
// the keyboard moving between items and their guests, the frame's keys that
// expand and collapse, one level holding the selection at a time, the header
// corner, Select All, and a tall nested grid capped to the view.

#include <QMouseEvent>
#include <QScrollBar>

#include "GuestListFixture.h"
#include "common/MessageBox.h"
#include "tests/support/MessageBoxRecorder.h"

using namespace gridsui;
using bq::GridCore;
using bq::GridRange;

namespace {

class GuestListViewsTest : public GuestListTest {
protected:
    void OpenGroups(const std::function<void(CAEvent&, WeddingIds&)>& more = {}) {
        Open(more);
        ASSERT_EQ(Frames(CAKind::kGroup).size(), 1u);
        view = Regular(Frames(CAKind::kGroup)[0], 0);
        ASSERT_NE(view, nullptr);
        a1Row = Row(*view, ids.a1);
        a2Row = Row(*view, ids.a2);
    }
    // The current cell on an item's row, the focus in the view.
    void StandOn(int row) {
        ASSERT_TRUE(view->GetCore().SetCurrentCell(row, Col(*view, kFieldGroupName)));
        view->GetGridWidget()->setFocus();
        QApplication::processEvents();
    }
    bool Expanded(int row) const { return view->GetCore().IsExpanded(GridCore::LogicalRowOf(row)); }

    CAGuestsRegularView* view = nullptr;
    int a1Row = -1;
    int a2Row = -1;
};

TEST_F(GuestListViewsTest, NestedGridsFollowSeatingDoneThroughTheModel) {
    OpenGroups();
    ASSERT_TRUE(view->ExpandRow(a1Row, true));
    ASSERT_TRUE(view->ExpandRow(a2Row, true));
    ASSERT_TRUE(Run(2023));
    CAGuestsRegularView* seaters = Regular(Frames(CAKind::kSeater)[0], 0);
    ASSERT_TRUE(seaters->ExpandRow(Row(*seaters, ids.ta1), true));
    QApplication::processEvents();
    auto expectInStep = [&](const char* step) {
        for (auto [owner, item] : {std::pair{view, ids.a1}, std::pair{view, ids.a2}, std::pair{seaters, ids.ta1}}) {
            const CAGuestsGridImpl* nested = Nested(owner, item);
            ASSERT_NE(nested, nullptr) << step;
            EXPECT_EQ(RowIds(*nested), ModelIds(*nested)) << step << " item " << item;
            // The companion row is as tall as the grid it holds.
            EXPECT_EQ(owner->GetCore().GetRowHeight(Row(*owner, item) + 1),
                      nested->GetGrid()->GetTotalHeight() + GridCore::kCompanionRowExtra)
                << step << " item " << item;
        }
    };
    expectInStep("loaded");
    EXPECT_EQ(RowIds(*Nested(view, ids.a1)), (std::vector<int>{ids.g[1], ids.g[2]}));

    Event().MoveGuest(ids.g[0], -1, -1, ids.a1, -2, ids.ta1, -2);
    QApplication::processEvents();
    expectInStep("seated");
    EXPECT_EQ(RowIds(*Nested(seaters, ids.ta1)), (std::vector<int>{ids.g[1], ids.g[2], ids.g[0]}));

    const int unassignedSeater = Event().GetSheet(CAKind::kSeater, 0).m_defaultId;
    Event().MoveGuest(ids.g[1], -1, -1, -1, -1, unassignedSeater, -2);
    Event().MoveGuest(ids.g[2], -1, -1, ids.a2, 0, -1, -1);
    QApplication::processEvents();
    expectInStep("unseated and moved");
    EXPECT_EQ(RowIds(*Nested(seaters, ids.ta1)), (std::vector<int>{ids.g[2], ids.g[0]}));
    EXPECT_EQ(RowIds(*Nested(view, ids.a2)), (std::vector<int>{ids.g[2], ids.g[3]}));

    // What the user sees: the nested grid's window in its row, as tall as
    // its grid.
    ASSERT_TRUE(Run(2022));
    CAGuestsGridWnd* wnd = view->GetNestedWnd(GridCore::LogicalRowOf(a2Row));
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->isVisible());
    EXPECT_EQ(wnd->height(), Nested(view, ids.a2)->GetGrid()->GetTotalHeight());
}

TEST_F(GuestListViewsTest, UpAndDownMoveBetweenItemsAndTheirGuests) {
    OpenGroups();
    ASSERT_TRUE(view->ExpandRow(a1Row, true));
    ASSERT_TRUE(view->ExpandRow(a2Row, true));
    StandOn(a1Row);
    const int a1 = GridCore::LogicalRowOf(a1Row);
    GridCore* members = view->GetCore().GetChildGrid(a1, false);
    ASSERT_NE(members, nullptr);

    Key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), view->GetNestedWnd(a1));
    EXPECT_EQ(members->GetCurrentCell().row, 3);
    EXPECT_EQ(view->GetCore().GetCurrentCell().row, a1Row + 1);
    EXPECT_EQ(view->GetActiveKind(), CAKind::kGroupGuests);
    EXPECT_TRUE(view->IsCurrentCellInNestedGrid());
    Key(Qt::Key_Down);
    EXPECT_EQ(members->GetCurrentCell().row, 5);
    // Past the last guest: the next group's row, and the nested grid lets
    // go of its current cell.
    Key(Qt::Key_Down);
    EXPECT_EQ(view->GetCore().GetCurrentCell().row, a2Row);
    EXPECT_EQ(QApplication::focusWidget(), view->GetGridWidget());
    EXPECT_EQ(view->GetActiveKind(), CAKind::kGroup);
    EXPECT_FALSE(members->HasCurrentCell());
    // Up from there comes back to the last guest, then the group's row.
    Key(Qt::Key_Up);
    EXPECT_EQ(members->GetCurrentCell().row, 5);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ(view->GetCore().GetCurrentCell().row, a1Row);
    EXPECT_EQ(QApplication::focusWidget(), view->GetGridWidget());
    // A collapsed group is passed over.
    ASSERT_TRUE(view->ExpandRow(a1Row, false));
    Key(Qt::Key_Down);
    EXPECT_EQ(view->GetCore().GetCurrentCell().row, a2Row);
}

TEST_F(GuestListViewsTest, TheFramesKeysExpandAndCollapseAndARefusedEditStopsThem) {
    OpenGroups();
    StandOn(a1Row);
    const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
    EXPECT_TRUE(Enabled(2024));
    EXPECT_FALSE(Enabled(2025));
    Key(Qt::Key_Plus, keypad);
    EXPECT_TRUE(Expanded(a1Row));
    EXPECT_FALSE(Expanded(a2Row));
    EXPECT_FALSE(Enabled(2024));
    EXPECT_TRUE(Enabled(2025));
    Key(Qt::Key_Minus, keypad);
    EXPECT_FALSE(Expanded(a1Row));
    // The main keyboard's plus is not the keypad's.
    Key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_FALSE(Expanded(a1Row));

    EXPECT_TRUE(Enabled(2026));
    EXPECT_FALSE(Enabled(2027)) << "nothing is expanded";
    Key(Qt::Key_Asterisk, keypad);
    for (int row = 3; row <= view->GetCore().GetRowCount(); row += 2) EXPECT_TRUE(Expanded(row)) << row;
    EXPECT_FALSE(Enabled(2026)) << "everything is expanded";
    EXPECT_TRUE(Enabled(2027));
    // Collapsing every item while the cursor is in a nested grid brings it
    // back to the item's row.
    ASSERT_TRUE(view->ShowNestedRow(GridCore::LogicalRowOf(a1Row), 3, -1));
    Key(Qt::Key_Slash, keypad);
    for (int row = 3; row <= view->GetCore().GetRowCount(); row += 2) EXPECT_FALSE(Expanded(row)) << row;
    EXPECT_EQ(view->GetCore().GetCurrentCell().row, a1Row);
    EXPECT_EQ(QApplication::focusWidget(), view->GetGridWidget());

    // An edit that cannot be stored keeps everything as it is.
    ASSERT_TRUE(view->GetCore().SetCurrentCell(a1Row, Col(*view, kFieldGroupGiftValue)));
    QTest::keyClicks(view->GetGridWidget(), "abc");
    ASSERT_TRUE(view->GetCore().IsEditing());
    {
        ScopedMessageBoxRecorder boxes;
        Key(Qt::Key_Asterisk, keypad);
        EXPECT_EQ(boxes.Count(), 1u);
    }
    EXPECT_FALSE(Expanded(a1Row));
    EXPECT_TRUE(view->GetCore().IsEditing());
    QTest::keyClick(view->GetGridWidget()->editor(), Qt::Key_Escape);

    // The guests list has nothing to expand.
    ASSERT_TRUE(Run(2021));
    for (int id = 2024; id <= 2027; ++id) EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(GuestListViewsTest, OneLevelHoldsTheSelectionAndAClickInANestedGridMakesItsGuestsCurrent) {
    OpenGroups();
    ASSERT_TRUE(view->ExpandRow(a1Row, true));
    ASSERT_TRUE(view->ExpandRow(a2Row, true));
    QApplication::processEvents();
    CAGuestsGridWnd* a1Guests = view->GetNestedWnd(GridCore::LogicalRowOf(a1Row));
    CAGuestsGridWnd* a2Guests = view->GetNestedWnd(GridCore::LogicalRowOf(a2Row));
    ASSERT_TRUE(a1Guests && a2Guests);
    const CAGuestsGridImpl& members = *a1Guests->GetImpl();

    // A click into the guests of A1 makes them current: the view stands on
    // A1's companion row and reports the guests of a group.
    Click(a1Guests, 3, Col(members, kFieldGuestFirstName));
    EXPECT_EQ(view->GetCore().GetCurrentCell().row, a1Row + 1);
    EXPECT_EQ(view->GetActiveKind(), CAKind::kGroupGuests);
    EXPECT_EQ(QApplication::focusWidget(), a1Guests);

    // Whole rows of a nested grid are selected with their companion rows,
    // and the view's selection goes.
    Click(view->GetGridWidget(), a2Row, 0);
    EXPECT_EQ(view->GetCore().GetSelection(), (bq::GridRangeList{GridRange::RowRange(a2Row, a2Row + 1)}));
    Click(a1Guests, 3, 0);
    Click(a1Guests, 5, 0, Qt::ShiftModifier);
    EXPECT_EQ(a1Guests->core()->GetSelection(), (bq::GridRangeList{GridRange::RowRange(3, 6)}));
    EXPECT_TRUE(view->GetCore().GetSelection().empty());
    // A selection in another nested grid, or in the view, clears it.
    Click(a2Guests, 3, 0);
    EXPECT_TRUE(a1Guests->core()->GetSelection().empty());
    EXPECT_FALSE(a1Guests->core()->HasCurrentCell());
    Click(view->GetGridWidget(), a1Row, Col(*view, kFieldGroupName));
    EXPECT_TRUE(a2Guests->core()->GetSelection().empty());
    EXPECT_EQ(view->GetActiveKind(), CAKind::kGroup);

    // The header corner selects the table, and a second click clears it.
    for (bq::GridWidget* grid : {static_cast<bq::GridWidget*>(a1Guests), view->GetGridWidget()}) {
        Click(grid, 1, 0);
        EXPECT_TRUE(grid->core()->IsTableSelected());
        EXPECT_EQ(grid->core()->GetCurrentCell(), (bq::GridCell{1, 0}));
        Click(grid, 1, 0);
        EXPECT_TRUE(grid->core()->GetSelection().empty());
    }
    // Select All takes the whole view from wherever the cursor is.
    Click(a2Guests, 3, 0);
    ASSERT_TRUE(Run(57642));
    EXPECT_TRUE(view->GetCore().IsTableSelected());
    EXPECT_EQ(view->GetCore().GetCurrentCell(), (bq::GridCell{1, 0}));
    EXPECT_TRUE(a2Guests->core()->GetSelection().empty());
}

// Presses at `from` in a grid's viewport, drags to `to` and lets go.
void Drag(bq::GridWidget* grid, QPoint from, QPoint to) {
    QWidget* viewport = grid->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, from, viewport->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, viewport->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    QApplication::processEvents();
}

TEST_F(GuestListViewsTest, AColumnNarrowedToNothingOpensAgainAtItsBorderButOneHiddenInTheListDoesNot) {
    OpenGroups();
    bq::GridWidget* grid = view->GetGridWidget();
    GridCore& core = view->GetCore();
    const int address = Col(*view, kFieldGroupAddress);
    const int phone = Col(*view, kFieldGroupPhone);
    ASSERT_EQ(phone, address + 1);
    const QRect addressHeader = grid->cellRect(1, address);
    Drag(grid, QPoint(addressHeader.right() - 1, addressHeader.center().y()),
         QPoint(addressHeader.left() - 10, addressHeader.center().y()));
    ASSERT_EQ(core.GetColWidth(address), 0);

    // Its border is Phone's left edge now: dragging there opens it.
    const QRect phoneHeader = grid->cellRect(1, phone);
    const int phoneWidth = core.GetColWidth(phone);
    Drag(grid, QPoint(phoneHeader.left() + 1, phoneHeader.center().y()),
         QPoint(phoneHeader.left() + 61, phoneHeader.center().y()));
    EXPECT_EQ(core.GetColWidth(address), 60);
    EXPECT_EQ(core.GetColWidth(phone), phoneWidth);

    // The id column is not shown in a groups list: the border before Name
    // opens nothing.
    const int id = view->GetIdCol();
    ASSERT_EQ(core.GetColWidth(id), 0);
    ASSERT_FALSE(Event().m_fields.Find(kFieldGroupID)->IsVisibleIn(CAKind::kGroup));
    const QRect nameHeader = grid->cellRect(1, Col(*view, kFieldGroupName));
    Drag(grid, QPoint(nameHeader.left() + 1, nameHeader.center().y()),
         QPoint(nameHeader.left() + 61, nameHeader.center().y()));
    EXPECT_EQ(core.GetColWidth(id), 0);
    EXPECT_EQ(core.GetColWidth(1), CAGuestsGridImpl::kExpanderWidth);
}

TEST_F(GuestListViewsTest, ATallNestedGridTakesSevenTenthsOfTheViewAndScrollsInside) {
    OpenGroups([](CAEvent& e, WeddingIds& ids) {
        for (int i = 0; i < 200; ++i) e.NewGuestInGroup(0, ids.a1, e.m_groups.Find(ids.a1)->m_members.GetSize());
    });
    ASSERT_TRUE(view->ExpandRow(a1Row, true));
    QApplication::processEvents();
    const int cap = static_cast<int>(0.7 * view->GetGridWidget()->viewport()->height());
    EXPECT_EQ(view->GetCore().GetRowHeight(a1Row + 1), cap);
    CAGuestsGridWnd* wnd = view->GetNestedWnd(GridCore::LogicalRowOf(a1Row));
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->verticalScrollBar()->isVisible());

    // Once the group fits, the bar goes.
    std::vector<int> members(Event().m_groups.Find(ids.a1)->m_members.begin(),
                             Event().m_groups.Find(ids.a1)->m_members.end());
    for (std::size_t i = 3; i < members.size(); ++i) Event().MoveGuest(members[i], -1, -1, ids.a2, -2, -1, -1);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_LT(view->GetCore().GetRowHeight(a1Row + 1), cap);
    wnd = view->GetNestedWnd(GridCore::LogicalRowOf(a1Row));
    ASSERT_NE(wnd, nullptr);
    EXPECT_FALSE(wnd->verticalScrollBar()->isVisible());
}

}  // namespace
