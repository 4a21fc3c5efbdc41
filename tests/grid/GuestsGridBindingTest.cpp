// Grids bound to a real event: where each item and field goes, what the
// loaded grid holds, the styles the cells are drawn with, and edited values
// going back through the items' field interface.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CAUIState.h"
#include "tests/grid/GridFixture.h"
#include "tests/support/MessageBoxRecorder.h"

using bq::GridCell;
using bq::GridControl;
using bq::GridRange;
using bq::GridStyle;

namespace
{

using GuestsGridBindingTest = GridFixture;

// Checks the row and column arithmetic without looking at cell contents. A table of expected
// numbers runs over a guests, a groups, a seaters and a nested grid, so a changed constant for one
// kind shows up under that kind's number.
TEST_F(GuestsGridBindingTest, RowsAndColumnsByKind)
{
    CANestedGuestGrid unplaced(CAKind::kGroupGuests);
    struct Case
    {
        const CAGuestsGridImpl* impl;
        // The grid row of an item is firstRow plus its zero-based index times step. Groups: the
        // second group is at 3 + 1 * 2 = 5, and the row after it still belongs to it.
        int firstRow, idCol, movable, step;
        int rowOfItem2;
        // Item indexes count from 0, and rows above the first data row give -1. A companion row
        // gives its item's index: in the groups grid rows 3 and 4 both give 0.
        std::vector<std::pair<int, int>> itemOfRow; // row, item index
        int rows;                                   // the model's row count
    } cases[] = {
        {&guests.impl, 1, 1, 1, 1, 2, {{0, -1}, {1, 0}, {5, 4}}, 5},
        // Three groups: the unassigned one, A1 and A2.
        {&groups.impl, 3, 2, 5, 2, 5, {{2, -1}, {3, 0}, {4, 0}, {5, 1}, {8, 2}}, 8},
        {&seaters.impl, 3, 2, 5, 2, 5, {{3, 0}, {6, 1}}, 6},
        // A nested grid with no parent row has two rows and no items.
        {&unplaced.GetImpl(), 3, 2, 3, 2, 5, {{3, 0}}, 2},
    };
    for (const Case& c : cases)
    {
        const int kind = c.impl->GetViewKind();
        EXPECT_EQ(c.impl->GetFirstDataRow(), c.firstRow) << kind;
        EXPECT_EQ(c.impl->GetIdCol(), c.idCol) << kind;
        EXPECT_EQ(c.impl->GetFirstMovableRow(), c.movable) << kind;
        EXPECT_EQ(c.impl->GetRowStep(), c.step) << kind;
        // GetGridRow counts items from 1 and keeps 0 for the header, while GetItemIndex counts
        // from 0. So position 2 in the groups grid is row 5, and row 5 gives index 1.
        EXPECT_EQ(c.impl->GetGridRow(2), c.rowOfItem2) << kind;
        EXPECT_EQ(c.impl->GetGridRow(0), c.impl->GetHeaderRow()) << kind;
        for (auto [row, index] : c.itemOfRow)
            EXPECT_EQ(c.impl->GetItemIndex(row), index) << kind << " row " << row;
        // In the two-row kinds the count covers one header row, one row above it that is not
        // counted as row 0, and two rows per item: three groups make 2 + 3 * 2 = 8.
        EXPECT_EQ(c.impl->GetRowCount(), c.rows) << kind;
        // Outside the guests grid there are two columns more than fields: the expander column in
        // front of the id and the filler at the end.
        EXPECT_EQ(c.impl->GetColCount(), event.GetColumns(kind).GetSize() + (kind == 1 ? 0 : 2)) << kind;
        // Column and field index must undo each other, whatever the offset of the kind's first
        // field column.
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(c.impl->GetFieldIndex(c.impl->GetGridCol(j)), j) << kind;
    }
    // The two kinds answer differently: the groups grid counts its sheet's three groups, the
    // unassigned one included, while the guests grid gives 0 although it has five rows.
    EXPECT_EQ(groups.impl.GetSheetItemCount(), 3);
    EXPECT_EQ(guests.impl.GetSheetItemCount(), 0);
    EXPECT_EQ(groups.impl.GetColFieldId(2), kFieldGroupID);
    EXPECT_EQ(groups.impl.GetColFieldId(groups.impl.GetColCount()), -1); // the filler
}

// Looks at the cells, sizes and styles right after loading, before any edit or notice, first in a
// guests grid and then in a groups grid, where rows come in pairs.
TEST_F(GuestsGridBindingTest, LoadedGridsHoldIdsHeadersAndWidths)
{
    for (const CAGuestsGridImpl* impl : {&guests.impl, &guestsB.impl, &groups.impl, &seaters.impl})
        ExpectMatchesModel(*impl);
    const bq::GridCore& grid = guests.grid;
    const int id = g[2];
    // The id cell holds the item's id as text. Row 3 is the third guest, g[2], because data rows
    // start at 1 here.
    EXPECT_EQ(grid.GetValue(3, 1), std::to_string(id));
    EXPECT_EQ(guests.impl.GetRowGuest(3), event.m_guests.Find(id));
    EXPECT_FALSE(guests.grid.IsLockUpdate());

    // Headers carry the field names, columns their widths in characters.
    const CAIdList& columns = event.GetColumns(CAKind::kGuest);
    for (int j = 0; j < columns.GetSize(); ++j)
    {
        const CAField& field = *event.m_fields.Find(columns[j]);
        const int col = guests.impl.GetGridCol(j);
        EXPECT_EQ(grid.GetValue(0, col), field.m_name);
        EXPECT_EQ(grid.GetStyle(0, col).GetControl(), GridControl::Header);
        // GetWidthIn has to give 0 for a field that is hidden in this kind, since this loop takes
        // in the hidden id column too.
        EXPECT_EQ(grid.GetColWidth(col), field.GetWidthIn(CAKind::kGuest) * grid.GetAverageCharWidth());
    }
    EXPECT_EQ(grid.GetColWidth(Col(guests.impl, kFieldGuestID)), 0); // hidden in this event's kind
    EXPECT_EQ(grid.GetRowHeight(0), 2 * grid.GetRowHeight(1));
    EXPECT_EQ(grid.GetValue(4, 0), "4");
    EXPECT_TRUE(grid.GetStyle(4, 0).GetReadOnly());
    // The current cell starts on the first guest, in the first shown column.
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{1, Col(guests.impl, kFieldGuestTitle)}));

    // A groups grid: the header in row 1, each group on an odd row with its
    // hidden companion row, the expander column, the unassigned group grey.
    const bq::GridCore& gg = groups.grid;
    // Row 0 has no height in a groups grid; the field names stand in row 1 instead.
    EXPECT_EQ(gg.GetRowHeight(0), 0);
    EXPECT_EQ(gg.GetValue(1, Col(groups.impl, kFieldGroupName)), "Name");
    // Either row of a pair leads to the same group, so a lookup need not know which of the two it
    // was given. Row 2 lies above the data and has no item.
    EXPECT_EQ(groups.impl.GetRowItemId(5), a1);
    EXPECT_EQ(groups.impl.GetRowItemId(6), a1);
    EXPECT_EQ(groups.impl.GetRowItemId(2), -1);
    EXPECT_EQ(gg.GetRowHeight(6), 0);
    EXPECT_EQ(gg.GetColWidth(1), CAGuestsGridImpl::kExpanderWidth);
    EXPECT_EQ(gg.GetStyle(5, 1).GetControl(), GridControl::PlusMinus);
    // The row header counts groups, not grid rows: row 5 is (5 - 3) / 2 + 1 = 2, with the
    // unassigned group as number 1.
    EXPECT_EQ(gg.GetValue(5, 0), "2");
    const GridStyle unassigned = gg.GetStyle(3, Col(groups.impl, kFieldGroupName));
    EXPECT_TRUE(unassigned.GetReadOnly());
    EXPECT_EQ(unassigned.GetTextColour(), CAGuestsGridImpl::kUnassignedTextColour);
    EXPECT_FALSE(gg.GetStyle(5, Col(groups.impl, kFieldGroupName)).GetReadOnly());
    EXPECT_EQ(gg.GetStyle(3, gg.GetColCount()).GetControl(), GridControl::Static);
    // The starting cell is on the first data row even though that is the read-only unassigned
    // group.
    EXPECT_EQ(gg.GetCurrentCell(), (GridCell{3, Col(groups.impl, kFieldGroupName)}));
}

// A nested grid is asked for by its parent's row. It takes its kind, parent id and sheet from the
// owner and lists only that parent's guests, in rows of its own that start at 3 again.
TEST_F(GuestsGridBindingTest, NestedGridsListTheirParentsGuests)
{
    CAGuestsGridImpl* members = groups.impl.GetChildImpl(5);
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(members->GetViewKind(), CAKind::kGroupGuests);
    EXPECT_EQ(members->GetParentId(), a1);
    EXPECT_EQ(members->GetParentRow(), 5);
    EXPECT_EQ(members->GetSheetIndex(), 0);
    EXPECT_EQ(members->GetOwnerImpl(), &groups.impl);
    ExpectMatchesModel(*members);
    EXPECT_EQ(RowIds(*members), (std::vector<int>{g[1], g[2]}));
    // Names count from 1 and the array from 0, so g[1], the first member, is called g2.
    EXPECT_EQ(members->GetGrid()->GetValue(3, Col(*members, kFieldGuestFirstName)), "g2");
    EXPECT_EQ(groups.impl.GetChildImpl(5), members); // made once
    EXPECT_EQ(groups.impl.GetChildImpl(6), members); // the companion row asks for the same

    CAGuestsGridImpl* seated = seaters.impl.GetChildImpl(5);
    ASSERT_NE(seated, nullptr);
    EXPECT_EQ(seated->GetViewKind(), CAKind::kSeaterGuests);
    ExpectMatchesModel(*seated);
    // The seat number comes second in this event's seater guest columns.
    EXPECT_EQ(seated->GetGrid()->GetValue(5, Col(*seated, kFieldGuestSeatNumber)), "2");
    // The expander column exists in a nested grid but has no width, so the id stays in column 2 as
    // in the other grids with paired rows.
    EXPECT_EQ(seated->GetGrid()->GetColWidth(1), 0); // no expander in a nested grid
    EXPECT_EQ(groups.impl.GetChildImpl(2), nullptr);
}

// Adds one guest column per field type and reads the style a data cell ends up with. The last step
// changes the type of an existing column, to show that the style is built anew from the field.
TEST_F(GuestsGridBindingTest, ColumnStylesFollowTheFieldType)
{
    struct Case
    {
        std::int32_t type;
        std::uint32_t extraFlags;
        GridControl control;
        bool allowEnter;
        bool readOnly;
        bool choices;
        bq::GridHAlign align;
    } cases[] = {
        {CAFieldType::kString, 0, GridControl::Edit, false, false, false, bq::GridHAlign::Left},
        {CAFieldType::kInteger, 0, GridControl::NumericEdit, false, false, false, bq::GridHAlign::Left},
        {CAFieldType::kCheckBox, 0, GridControl::CheckBox, true, false, false, bq::GridHAlign::Center},
        {CAFieldType::kDropList, 0, GridControl::DropList, false, false, true, bq::GridHAlign::Left},
        {CAFieldType::kDropListOrType, CAField::kFlagMerge, GridControl::DropListOrType, false, false, true,
         bq::GridHAlign::Left},
        {CAFieldType::kCurrency, CAField::kFlagReadOnly, GridControl::Edit, true, true, false,
         bq::GridHAlign::Left},
    };
    // Each case needs an id of its own, because the columns of earlier rounds stay in the event.
    // The ids follow the order of the table.
    int id = CAEvent::kFirstUserFieldId;
    for (const Case& c : cases)
    {
        CAField field;
        field.SetId(id++);
        field.m_name = "F" + std::to_string(c.type);
        field.m_width = 9;
        field.m_type = CAFieldType(c.type, 0);
        // Types without a list get the same parameter, so the empty choices expected of them show
        // that the type decides, not the text.
        field.m_type.m_param = "one\r\ntwo";
        field.m_flags = 0x1119 | c.extraFlags;
        // Index 2 in the field list is grid column 3, as the guests grid's fields start in column
        // 1. Each round pushes the earlier columns one to the right, so the new one is at 3 every
        // time.
        event.AddColumn(CAKind::kGuest, field, 2);

        const int col = Col(guests.impl, field.GetId());
        ASSERT_EQ(col, 3);
        const GridStyle s = guests.grid.GetStyle(2, col);
        EXPECT_EQ(s.GetControl(), c.control) << c.type;
        // The grid's standard style allows Enter; the type may switch it off.
        EXPECT_EQ(s.GetAllowEnter(), c.allowEnter) << c.type;
        EXPECT_EQ(s.GetReadOnly(), c.readOnly) << c.type;
        // The line breaks in the parameter separate the choices: "one\r\ntwo" gives two entries.
        const std::vector<std::string> choices =
            c.choices ? std::vector<std::string>{"one", "two"} : std::vector<std::string>{};
        EXPECT_EQ(s.GetChoices(), choices) << c.type;
        EXPECT_EQ(s.GetHAlign(), c.align) << c.type;
        EXPECT_EQ(s.GetMergeCell(), c.extraFlags & CAField::kFlagMerge ? 6 : 0) << c.type;
        EXPECT_FALSE(s.GetWrapText());
        EXPECT_EQ(guests.grid.GetValue(0, col), field.m_name);
        EXPECT_EQ(guests.grid.GetColWidth(col), 9 * guests.grid.GetAverageCharWidth());
    }
    ExpectMatchesModel(guests.impl);
    // A field whose type changes to currency keeps nothing of its drop list.
    CAField& field = *event.m_fields.Find(CAEvent::kFirstUserFieldId + 3);
    field.m_type = CAFieldType(CAFieldType::kCurrency, 0);
    // The type was assigned straight to the member, so the test sends the notice itself; the grid
    // restyles the column in answer to it.
    NotifyModelChange(ModelChange::kField, {.field = &field});
    EXPECT_EQ(guests.grid.GetStyle(1, Col(guests.impl, field.GetId())).GetControl(), GridControl::Edit);
}

// Follows a value from the editor to the model and back: the commit writes to the guest, the
// model's notice reaches the grids, and undo takes the same path in reverse.
TEST_F(GuestsGridBindingTest, EditedCellGoesToTheModelAsOneUndoStep)
{
    CAModelChangeRecorder notices;
    const int row = Row(guests.impl, g[3]);
    const int col = Col(guests.impl, kFieldGuestFirstName);
    guests.grid.SetCurrentCell(row, col);
    const std::string typed = "Ann";
    ASSERT_TRUE(guests.grid.BeginEdit(&typed));
    ASSERT_TRUE(guests.impl.CommitEdit());

    EXPECT_EQ(FirstName(g[3]), "Ann");
    // A single notice is expected: a second code in the list would mean that one edit was written
    // or announced twice.
    EXPECT_EQ(notices.Codes(), (std::vector<int>{ModelChange::kGuest}));
    EXPECT_EQ(static_cast<int>(undo.GetUndoStepCount()), 1);
    // Nothing of it is kept in the grid; every grid showing the guest shows
    // the model's value.
    EXPECT_EQ(guests.grid.GetStoredStyle(row, col), nullptr);
    EXPECT_EQ(guests2.grid.GetValue(row, col), "Ann");
    // Row 7 is the third group, (7 - 3) / 2 = 2 counted from 0. Its nested grid is first asked for
    // here, after the commit, so it reads the new name as it loads.
    const CAGuestsGridImpl* members = groups.impl.GetChildImpl(7);
    EXPECT_EQ(members->GetGrid()->GetValue(3, Col(*members, kFieldGuestFirstName)), "Ann");

    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(guests.grid.GetValue(row, col), "g4");
}

// Tries each way of writing to a protected cell in turn. The recorder lives through the whole
// test, so the checks at the end cover all the attempts together.
TEST_F(GuestsGridBindingTest, CellsThatMayNotChangeKeepTheirValues)
{
    CAModelChangeRecorder notices;
    const int row = Row(guests.impl, g[0]);
    // The ID cell never takes another id.
    guests.grid.StoreStyle(row, guests.impl.GetIdCol(), GridStyle().SetValue("999"));
    EXPECT_EQ(guests.impl.GetRowItemId(row), g[0]);
    // A read-only field, through the grid and through the edit.
    const int groupIdCol = Col(guests.impl, kFieldGuestGroupID);
    // StoreStyle reports nothing to the test, so its refusal shows only in the missing notice and
    // undo step below; StoreUserValue and BeginEdit say no by their result.
    guests.grid.StoreStyle(row, groupIdCol, GridStyle().SetValue("7"));
    EXPECT_FALSE(guests.grid.StoreUserValue(row, groupIdCol, "7"));
    guests.grid.SetCurrentCell(row, groupIdCol);
    EXPECT_FALSE(guests.grid.BeginEdit());
    // The unassigned group's row.
    groups.grid.StoreStyle(3, Col(groups.impl, kFieldGroupName), GridStyle().SetValue("Renamed"));
    EXPECT_EQ(event.m_groups.Find(event.GetSheet(CAKind::kGroup, 0).m_defaultId)->GetFieldText(kFieldGroupName),
              "Unassigned");
    // A store type below 0 stores nothing.
    guests.grid.StoreStyle(row, Col(guests.impl, kFieldGuestFirstName), GridStyle().SetValue("x"),
                           bq::GridStoreMode::Merge, -1);
    EXPECT_EQ(FirstName(g[0]), "g1");
    EXPECT_TRUE(notices.Notices().empty());
    EXPECT_EQ(static_cast<int>(undo.GetUndoStepCount()), 0);
}

// Runs typed texts through the editor into an integer and a currency field. A refused text must
// give exactly one message and leave value, undo steps and notices as they were; a taken one must
// give no message and one undo step.
TEST_F(GuestsGridBindingTest, RefusedValuesKeepTheEditorOpenAndChangeNothing)
{
    CAField number;
    number.SetId(CAEvent::kFirstUserFieldId);
    number.m_name = "Table No";
    number.m_width = 5;
    number.m_type = CAFieldType(CAFieldType::kInteger, 0);
    number.m_flags = 0x1119;
    event.AddColumn(CAKind::kGuest, number);
    // The copy keeps the width and flags; id, name and type are then replaced, so the two columns
    // differ only in those.
    CAField money = number;
    money.SetId(CAEvent::kFirstUserFieldId + 1);
    money.m_name = "Paid";
    money.m_type = CAFieldType(CAFieldType::kCurrency, 0);
    event.AddColumn(CAKind::kGuest, money);

    struct Case
    {
        int fieldId;
        const char* text;
        // Compared in full, so even the space at the end of the range message counts.
        const char* message; // empty: taken
    } cases[] = {
        {number.GetId(), "12x", "Illegal number value"},
        {number.GetId(), "99999999999", "Number should be between -2.14748e+09 and 2.14748e+09 "},
        {number.GetId(), "0x10", "Illegal number value"},
        {number.GetId(), " 42 ", ""},
        {number.GetId(), "", ""},
        {money.GetId(), "12,50", "Illegal number value"},
        {money.GetId(), "$5", "Illegal number value"},
        {money.GetId(), "12.50", ""},
    };
    const int row = Row(guests.impl, g[0]);
    for (const Case& c : cases)
    {
        // Both recorders are made anew for each case, so boxes and notices from an earlier text
        // cannot count against this one.
        ScopedMessageBoxRecorder boxes;
        CAModelChangeRecorder notices;
        // Undo steps pile up from case to case, so the checks compare with the count at the start
        // of the round, not with a fixed number.
        const int before = static_cast<int>(undo.GetUndoStepCount());
        const std::string was = event.m_guests.Find(g[0])->GetFieldText(c.fieldId);
        guests.grid.SetCurrentCell(row, Col(guests.impl, c.fieldId));
        const std::string typed = c.text;
        ASSERT_TRUE(guests.grid.BeginEdit(&typed));
        const bool taken = guests.impl.CommitEdit();
        if (*c.message)
        {
            EXPECT_FALSE(taken) << c.text;
            EXPECT_TRUE(guests.grid.IsEditing()) << c.text;
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message}) << c.text;
            EXPECT_EQ(event.m_guests.Find(g[0])->GetFieldText(c.fieldId), was) << c.text;
            EXPECT_EQ(static_cast<int>(undo.GetUndoStepCount()), before) << c.text;
            EXPECT_TRUE(notices.Notices().empty()) << c.text;
            // The editor stays until the user mends or drops the value.
            EXPECT_FALSE(guests.grid.SetCurrentCell(row + 1, 1));
            // Drops the refused text. Without this the editor would stay open and hold the current
            // cell, and the next round could not move to its own column.
            guests.grid.EndEdit(false);
        }
        else
        {
            EXPECT_TRUE(taken) << c.text;
            EXPECT_TRUE(boxes.Texts().empty()) << c.text;
            // The text is stored as typed, not tidied: " 42 " keeps both spaces. The empty text
            // that follows it is taken as well and clears the value, which is a change and so an
            // undo step.
            EXPECT_EQ(event.m_guests.Find(g[0])->GetFieldText(c.fieldId), c.text);
            EXPECT_EQ(static_cast<int>(undo.GetUndoStepCount()), before + 1) << c.text;
        }
    }
}

} // namespace
