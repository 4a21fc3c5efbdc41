// Grids following the model's change notices: after each kind of change,
// every grid that shows the item holds the model's rows, the current cell
// stays on sensible ground, and only the rows concerned are redrawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/grid/GridFixture.h"

using bq::GridCell;
using bq::GridRange;

namespace
{

class RedrawRecorder : public bq::GridObserver
{
public:
    void OnGridRedraw(const bq::GridCore&, const GridRange& range) override { redraws.push_back(range); }
    void OnGridLayout(const bq::GridCore&) override { ++layouts; }
    void OnGridEditState(const bq::GridCore&) override { ++editStates; }
    bool RedrewAll() const
    {
        for (const GridRange& r : redraws)
            if (r.IsTable())
                return true;
        return false;
    }
    // The topmost row any redraw reached.
    int FirstRedrawnRow() const
    {
        int first = INT32_MAX;
        for (const GridRange& r : redraws)
            first = std::min(first, r.IsCols() || r.IsTable() ? 0 : r.top);
        return first;
    }
    std::vector<GridRange> redraws;
    int layouts = 0;
    int editStates = 0;
};

class GridNoticesTest : public GridFixture
{
protected:
    void ExpectAllMatchModel()
    {
        for (const CAGuestsGridImpl* impl : {&guests.impl, &guests2.impl, &guestsB.impl, &groups.impl, &seaters.impl})
            ExpectMatchesModel(*impl);
        for (auto [row, child] : groups.grid.GetChildGrids())
            ExpectMatchesModel(*CAGuestsGridImpl::GetImpl(child));
        for (auto [row, child] : seaters.grid.GetChildGrids())
            ExpectMatchesModel(*CAGuestsGridImpl::GetImpl(child));
    }
    CAGuestsGridImpl& Members(int groupId)
    {
        return *groups.impl.GetChildImpl(Row(groups.impl, groupId));
    }
};

TEST_F(GridNoticesTest, InsertedGuestShowsInEveryGridOfItsSheet)
{
    CAGuestsGridImpl& a1Members = Members(a1);
    CAGuest* added = event.NewGuestInGroup(0, a1, 1);
    ASSERT_NE(added, nullptr);
    ExpectAllMatchModel();
    EXPECT_EQ(guests.impl.GetRowItemId(Row(guests.impl, added->GetId())), added->GetId());
    EXPECT_EQ(RowIds(a1Members), (std::vector<int>{g[1], added->GetId(), g[2]}));
    EXPECT_EQ(guestsB.grid.GetRowCount(), 1);
    // The new row's header shows its position, and so do the rows below.
    const int row = Row(guests.impl, added->GetId());
    EXPECT_EQ(guests.grid.GetValue(row, 0), std::to_string(row));
    EXPECT_EQ(a1Members.GetGrid()->GetValue(7, 0), "3");

    event.NewGuest(0, -1); // at the end of the sheet
    event.NewGuest(1, 0);  // first in the other sheet
    ExpectAllMatchModel();
}

TEST_F(GridNoticesTest, SelectionAndCurrentCellStayOnTheirItems)
{
    const int col = Col(guests.impl, kFieldGuestLastName);
    guests.grid.SetCurrentCell(Row(guests.impl, g[3]), col);
    guests.grid.SelectRange(GridRange::RowRange(Row(guests.impl, g[2]), Row(guests.impl, g[3])));
    auto selectedIds = [this] {
        std::vector<int> ids;
        for (auto [top, bottom] : guests.grid.GetSelectedRows(true, false))
            for (int row = top; row <= bottom; ++row)
                ids.push_back(guests.impl.GetRowItemId(row));
        return ids;
    };

    event.NewGuest(0, 0); // above them
    EXPECT_EQ(selectedIds(), (std::vector<int>{g[2], g[3]}));
    EXPECT_EQ(guests.impl.GetRowItemId(guests.grid.GetCurrentCell().row), g[3]);
    event.DeleteGuest(g[0]);
    EXPECT_EQ(selectedIds(), (std::vector<int>{g[2], g[3]}));
    EXPECT_EQ(guests.impl.GetRowItemId(guests.grid.GetCurrentCell().row), g[3]);
    // One of them goes: the rest stays selected.
    event.DeleteGuest(g[2]);
    EXPECT_EQ(selectedIds(), (std::vector<int>{g[3]}));
    EXPECT_EQ(guests.grid.GetCurrentCell(), (GridCell{Row(guests.impl, g[3]), col}));
    // A changed value leaves both alone.
    event.m_guests.Find(g[3])->SetFieldText(kFieldGuestLastName, "Ray");
    EXPECT_EQ(selectedIds(), (std::vector<int>{g[3]}));
    EXPECT_EQ(guests.grid.GetCurrentCell(), (GridCell{Row(guests.impl, g[3]), col}));

    // In a groups grid, a group inserted above keeps the selected pair.
    groups.grid.SelectRange(GridRange::RowRange(Row(groups.impl, a2), Row(groups.impl, a2) + 1));
    event.NewGroup(0, 1, "A0");
    const int a2Row = Row(groups.impl, a2);
    EXPECT_EQ(groups.grid.GetSelection().front(), GridRange::RowRange(a2Row, a2Row + 1));
}

TEST_F(GridNoticesTest, MovedGuestLeavesOneGroupAndJoinsTheOther)
{
    CAGuestsGridImpl& a1Members = Members(a1);
    CAGuestsGridImpl& a2Members = Members(a2);
    event.MoveGuest(g[1], -1, -1, a2, 0, -1, -1);
    EXPECT_EQ(RowIds(a1Members), (std::vector<int>{g[2]}));
    EXPECT_EQ(RowIds(a2Members), (std::vector<int>{g[1], g[3]}));
    // A move within the sheet's order.
    event.MoveGuest(g[4], -1, 0, -1, -1, -1, -1);
    ExpectAllMatchModel();
    EXPECT_EQ(guests.impl.GetRowItemId(1), g[4]);
}

TEST_F(GridNoticesTest, NestedGridMadeAfterAnInsertionShowsTheGuestOnce)
{
    // Neither nested grid exists when the guest joins the group; the notice
    // makes none, and the one made later loads the model as it is.
    ASSERT_EQ(groups.impl.FindChildImpl(Row(groups.impl, a2)), nullptr);
    event.NewGuestInGroup(0, a2, 0);
    EXPECT_EQ(groups.impl.FindChildImpl(Row(groups.impl, a2)), nullptr);
    ExpectMatchesModel(Members(a2));

    CAField field;
    field.SetId(CAEvent::kFirstUserFieldId);
    field.m_name = "Allergies";
    field.m_width = 10;
    field.m_flags = 0x1119;
    event.AddColumn(CAKind::kGuest, field);
    CAGuestsGridImpl& a1Members = Members(a1);
    EXPECT_EQ(a1Members.GetGrid()->GetColCount(), a1Members.GetColCount());
    EXPECT_EQ(a1Members.GetGrid()->GetValue(1, Col(a1Members, field.GetId())), "Allergies");
}

TEST_F(GridNoticesTest, DeletingTheLastRowMovesTheCurrentCellUpOneItem)
{
    const int col = Col(guests.impl, kFieldGuestFirstName);
    guests.grid.SetCurrentCell(5, col);
    event.DeleteGuest(g[4]);
    EXPECT_EQ(guests.grid.GetCurrentCell(), (GridCell{4, col}));
    // A row above the current one goes: the current cell stays on its guest.
    event.DeleteGuest(g[0]);
    EXPECT_EQ(guests.grid.GetCurrentCell(), (GridCell{3, col}));
    EXPECT_EQ(guests.impl.GetRowItemId(3), g[3]);

    CAGuestsGridImpl& a1Members = Members(a1);
    a1Members.GetGrid()->SetCurrentCell(5, col + 1);
    event.DeleteGuest(g[2]);
    EXPECT_EQ(a1Members.GetGrid()->GetCurrentCell(), (GridCell{3, col + 1}));
    event.DeleteGuest(g[1]);
    EXPECT_FALSE(a1Members.GetGrid()->HasCurrentCell());
    ExpectAllMatchModel();
}

TEST_F(GridNoticesTest, GroupsAndSeatersComeAndGoWithTheirNestedGrids)
{
    groups.grid.SetExpanded(bq::GridCore::LogicalRowOf(Row(groups.impl, a1)), true);
    groups.grid.SetCurrentCell(7, 3);
    bool childGone = false;
    struct GoneWatcher : RedrawRecorder
    {
        bool* gone;
        void OnGridDestroyed(const bq::GridCore&) override { *gone = true; }
    } watcher;
    watcher.gone = &childGone;
    Members(a2).GetGrid()->SetObserver(&watcher);

    CAGroup* a3 = event.NewGroup(0, 1, "A3");
    ExpectAllMatchModel();
    EXPECT_EQ(groups.impl.GetRowItemId(5), a3->GetId());
    EXPECT_TRUE(groups.grid.IsExpanded(bq::GridCore::LogicalRowOf(Row(groups.impl, a1))));
    EXPECT_EQ(groups.grid.GetCurrentCell().row, 9); // stays on A2

    ASSERT_TRUE(event.DeleteGroup(a2));
    EXPECT_TRUE(childGone);
    ExpectAllMatchModel();
    // The last group's row went: the current cell moves up one group.
    EXPECT_EQ(groups.grid.GetCurrentCell(), (GridCell{7, 3}));
    // Its guest went to the unassigned group; the unassigned group's
    // nested grid, made now, lists it.
    ExpectMatchesModel(*groups.impl.GetChildImpl(3));

    CASeater* t2 = event.NewSeater(0, -1, "TA2");
    ExpectAllMatchModel();
    ASSERT_TRUE(event.DeleteSeater(ta1));
    ExpectAllMatchModel();
    EXPECT_EQ(seaters.impl.GetRowItemId(5), t2->GetId());
}

TEST_F(GridNoticesTest, ChangedValuesRedrawOnlyTheirCellOrRow)
{
    RedrawRecorder view;
    guests.grid.SetObserver(&view);
    const int row = Row(guests.impl, g[3]);
    event.m_guests.Find(g[3])->SetFieldText(kFieldGuestLastName, "Lee");
    ASSERT_EQ(view.redraws.size(), 1u);
    EXPECT_EQ(view.redraws[0], GridRange::Cell(row, Col(guests.impl, kFieldGuestLastName)));
    EXPECT_EQ(view.layouts, 0);

    // A group's name reaches its members' group-name cells; in this grid
    // that column is listed though hidden.
    view.redraws.clear();
    event.m_groups.Find(a1)->SetFieldText(kFieldGroupName, "Bride's family");
    for (const GridRange& r : view.redraws)
        EXPECT_TRUE(r.top == Row(guests.impl, g[1]) || r.top == Row(guests.impl, g[2])) << r.top;
    EXPECT_FALSE(view.RedrewAll());

    // An insertion redraws from its row down, never the whole grid.
    view.redraws.clear();
    event.NewGuest(0, 3);
    EXPECT_FALSE(view.RedrewAll());
    EXPECT_EQ(view.FirstRedrawnRow(), 4);
    EXPECT_GE(view.layouts, 1);

    // A guest of another sheet changes nothing here.
    view.redraws.clear();
    view.layouts = 0;
    event.m_guests.Find(GuestIds(1)[0])->SetFieldText(kFieldGuestFirstName, "Zed");
    event.NewGuest(1, -1);
    EXPECT_TRUE(view.redraws.empty());
    EXPECT_EQ(view.layouts, 0);
    guests.grid.SetObserver(nullptr);
}

TEST_F(GridNoticesTest, ColumnNoticesInsertMoveHideAndRestyle)
{
    CAField field;
    field.SetId(CAEvent::kFirstUserFieldId);
    field.m_name = "Table";
    field.m_width = 6;
    field.m_flags = 0x1119;
    CAGuestsGridImpl& a1Members = Members(a1);
    event.AddColumn(CAKind::kGuest, field, 2);
    ExpectAllMatchModel();
    EXPECT_EQ(guests.grid.GetValue(0, 3), "Table");
    // The nested grid that exists takes it too, at the end of its list.
    EXPECT_EQ(a1Members.GetGrid()->GetValue(1, Col(a1Members, field.GetId())), "Table");
    const int lastName = Col(guests.impl, kFieldGuestLastName);
    EXPECT_EQ(guests.grid.GetValue(0, lastName), "Last");

    // Moved to the front of the fields after the id.
    event.MoveColumn(CAKind::kGuest, *event.m_fields.Find(kFieldGuestLastName), 1);
    EXPECT_EQ(guests.grid.GetValue(0, 2), "Last");
    EXPECT_EQ(guests.grid.GetValue(2, 2), event.m_guests.Find(g[1])->GetFieldText(kFieldGuestLastName));
    EXPECT_EQ(guests.grid.GetValue(0, 4), "Table");
    // The same notice again, as when a grid was already brought up to date:
    // nothing moves.
    guests.impl.OnFieldChanged(ModelChange::kField | ModelChange::kMoved, event.m_fields.Find(kFieldGuestLastName),
                               lastName - 1);
    EXPECT_EQ(guests.grid.GetValue(0, 2), "Last");
    EXPECT_EQ(guests.grid.GetValue(0, 4), "Table");
    ExpectAllMatchModel();

    // Hidden: the column keeps its place with width 0.
    CAField& stored = *event.m_fields.Find(field.GetId());
    stored.SetVisibleIn(CAKind::kGuest, false);
    NotifyModelChange(ModelChange::kField | ModelChange::kColumnLayout, {.field = &stored});
    EXPECT_EQ(guests.grid.GetColWidth(Col(guests.impl, field.GetId())), 0);
    EXPECT_EQ(guests2.grid.GetColWidth(Col(guests2.impl, field.GetId())), 0);

    // A changed type reaches an open editor, which takes the new control.
    RedrawRecorder view;
    guests.grid.SetObserver(&view);
    const int first = Col(guests.impl, kFieldGuestFirstName);
    guests.grid.SetCurrentCell(1, first);
    const std::string typed = "Al";
    ASSERT_TRUE(guests.grid.BeginEdit(&typed));
    const int editStates = view.editStates;
    CAField& firstName = *event.m_fields.Find(kFieldGuestFirstName);
    firstName.m_type = CAFieldType(CAFieldType::kDropListOrType, 0);
    firstName.m_type.m_param = "Al\r\nBo";
    NotifyModelChange(ModelChange::kField, {.field = &firstName});
    EXPECT_GT(view.editStates, editStates);
    EXPECT_TRUE(guests.grid.IsEditing());
    EXPECT_EQ(guests.grid.GetEditText(), "Al");
    EXPECT_EQ(guests.grid.GetStyle(1, first).GetControl(), bq::GridControl::DropListOrType);
    guests.grid.SetObserver(nullptr);

    // Deleted: the column goes from every grid, nested ones included.
    event.DeleteField(stored, true);
    ExpectAllMatchModel();
    EXPECT_EQ(Col(a1Members, field.GetId()), -1);
}

} // namespace
