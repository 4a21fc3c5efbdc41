// The grid core without any drawing: sizes and where rows start, stored
// cells that move with their rows, the layers of a cell's style, the
// current cell's edit, selections, locked updates, and the two-level form
// with nested grids in companion rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/CAUIState.h"
#include "platform/core/grid/GridCore.h"
#include "tests/support/MessageBoxRecorder.h"

using bq::GridCell;
using bq::GridControl;
using bq::GridCore;
using bq::GridExtents;
using bq::GridRange;
using bq::GridStoreResult;
using bq::GridStyle;

namespace {

// Everything a grid tells its view.
class RecordingObserver : public bq::GridObserver {
public:
    void OnGridRedraw(const GridCore&, const GridRange& range) override { redraws.push_back(range); }
    void OnGridLayout(const GridCore&) override { ++layouts; }
    void OnGridCurrentCell(const GridCore&, GridCell, unsigned flags) override { currentFlags.push_back(flags); }
    void OnGridEditState(const GridCore&) override { ++editStates; }
    void OnGridDestroyed(const GridCore& grid) override { destroyed.push_back(&grid); }
    // Gives one of three answers: false when refuseText is set, the text in typed marked as
    // modified, or, with typed empty, success with the grid's own text and flag left as they were
    // passed in.
    bool FetchEditText(const GridCore&, std::string& text, bool& modified) override {
        if (refuseText) return false;
        if (!typed.empty()) {
            text = typed;
            modified = true;
        }
        return true;
    }

    // Forgets the notices of the setup before the part under test. The destroyed list, refuseText
    // and typed are kept.
    void Clear() {
        redraws.clear();
        layouts = 0;
        currentFlags.clear();
        editStates = 0;
    }
    bool RedrewAll() const {
        for (const GridRange& r : redraws)
            if (r.IsTable()) return true;
        return false;
    }

    std::vector<GridRange> redraws;
    int layouts = 0;
    std::vector<unsigned> currentFlags;
    int editStates = 0;
    std::vector<const GridCore*> destroyed;
    bool refuseText = false;
    std::string typed;
};

// Hooks that keep column 2's values elsewhere, refuse "bad" there, and make
// a small nested grid for every logical row.
class TestHooks : public bq::GridHooks {
public:
    // Overwrites the value in column 2 even when the kept string is empty. Row 0 is left out, so
    // the column's header keeps the value of the lower layers.
    void QueryCellStyle(const GridCore&, int row, int col, GridStyle& style) override {
        if (col == 2 && row >= 1) style.SetValue(values[row]);
    }
    // Default leaves the cell for the grid to keep, Handled means that the value was taken here,
    // and Refused leaves the old value in place. The error is set before refusing, and the edit
    // test then expects a message box.
    GridStoreResult StoreCellStyle(GridCore&, int row, int col, const GridStyle& style, int) override {
        if (col != 2) return GridStoreResult::Default;
        if (style.GetValue() == "bad") {
            GetUIState().SetError(21);
            return GridStoreResult::Refused;
        }
        values[row] = style.GetValue();
        ++stores;
        return GridStoreResult::Handled;
    }
    // Reads childRows at the moment of the call, so a test sets it before expanding a row.
    // Ownership of the nested grid passes to the caller.
    std::unique_ptr<GridCore> CreateChildGrid(GridCore&, int logicalRow) override {
        ++made;
        auto child = std::make_unique<GridCore>();
        child->SetRowCount(childRows);
        madeFor.push_back(logicalRow);
        return child;
    }

    // Indexed by row without a check, so grids using these hooks must stay below 64 rows when
    // column 2 is read or stored.
    std::string values[64];
    int stores = 0;
    int made = 0;
    int childRows = 3;
    std::vector<int> madeFor;
};

TEST(GridExtentsTest, FindsRowsByPositionThroughChanges) {
    GridExtents e;
    e.Resize(6, 10);  // 0-10-20-30-40-50-60
    e.Set(2, 0);      // a hidden row is never found
    e.Set(4, 25);
    struct Case {
        std::int64_t pos;
        int index;
    } cases[] = {{-5, 0}, {0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 3}, {29, 3}, {30, 4}, {54, 4}, {55, 5},
                 {64, 5}, {65, 6}, {1000, 6}};
    // The starts are now 0, 10, 20, 20, 30, 55 with a total of 65. Row 2 has no height, so
    // position 20 belongs to row 3. Positions before the start give row 0, and those from 65 on
    // give the count, 6.
    for (const Case& c : cases) EXPECT_EQ(e.IndexAt(c.pos), c.index) << c.pos;
    EXPECT_EQ(e.Start(4), 30);
    EXPECT_EQ(e.Start(6), 65);

    // A size change while the sums are current keeps them current.
    e.Set(0, 15);
    EXPECT_FALSE(e.IsStale());
    // The first row grew from 10 to 15, so every later start moves by 5: 55 becomes 60 and the
    // total 70.
    EXPECT_EQ(e.Start(5), 60);
    EXPECT_EQ(e.Total(), 70);

    // Inserting and removing shift what follows.
    e.Insert(1, 2, 5);
    // Two rows of 5 now stand before the old row 1, with sizes 15, 5, 5, 10, 0, 10, 25, 10. They
    // start at 15 and 20, and the old row 1 at 25.
    EXPECT_EQ(e.Total(), 80);
    EXPECT_EQ(e.IndexAt(15), 1);
    EXPECT_EQ(e.IndexAt(25), 3);
    // The arguments are a first index and a count: 15, 5 and 5 go, leaving 10, 0, 10, 25, 10.
    e.Erase(0, 3);
    EXPECT_EQ(e.Count(), 5);
    EXPECT_EQ(e.Start(2), 10);
    EXPECT_EQ(e.Total(), 55);
}

TEST(GridCoreTest, StoredCellsCurrentCellAndSelectionMoveWithTheirRows) {
    GridCore grid;
    grid.SetColCount(3);
    grid.SetRowCount(10);
    // Each value names the row it began in, so later checks can tell which row has moved where.
    for (int r = 1; r <= 10; ++r) grid.StoreStyle(r, 1, GridStyle().SetValue("r" + std::to_string(r)));
    grid.SetCurrentCell(6, 2);
    grid.SelectRange(GridRange::RowRange(7, 8));
    grid.SetRowHeight(9, 40);

    // Takes a first row and a count. The new rows are 3 and 4, so r3 moves to 5, the current cell
    // from 6 to 8, the selection from 7-8 to 9-10 and the tall row from 9 to 11.
    grid.InsertRows(3, 2);
    EXPECT_EQ(grid.GetRowCount(), 12);
    EXPECT_EQ(grid.GetValue(2, 1), "r2");
    EXPECT_EQ(grid.GetValue(3, 1), "");
    EXPECT_EQ(grid.GetValue(5, 1), "r3");
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{8, 2}));
    EXPECT_EQ(grid.GetSelection().front(), GridRange::RowRange(9, 10));
    EXPECT_EQ(grid.GetRowHeight(11), 40);

    // Takes a first and a last row, unlike InsertRows. The first call undoes the insertion, and
    // the second drops r1 and r2, so that r3 becomes row 1 and r6, the current row, becomes row 4.
    grid.RemoveRows(3, 4);
    grid.RemoveRows(1, 2);
    EXPECT_EQ(grid.GetValue(1, 1), "r3");
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{4, 2}));
    EXPECT_EQ(grid.GetSelection().front(), GridRange::RowRange(5, 6));

    // The current row itself removed: the row that takes its place.
    grid.RemoveRows(4, 4);
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{4, 2}));
    EXPECT_EQ(grid.GetValue(4, 1), "r7");
    // A selection inside the removed rows goes.
    grid.RemoveRows(4, 5);
    EXPECT_TRUE(grid.GetSelection().empty());
    // What is left is r3, r4, r5, r9 and r10. The height of 40 has followed r9, which is now the
    // last row but one.
    EXPECT_EQ(grid.GetRowHeight(grid.GetRowCount() - 1), 40);

    // Column 1 moves to 2 with its stored cells, so removing column 2 takes them away.
    grid.InsertCols(1, 1);
    EXPECT_EQ(grid.GetValue(1, 2), "r3");
    grid.RemoveCols(2, 2);
    EXPECT_EQ(grid.GetValue(1, 2), "");
    // A cell with nothing stored gives a null pointer, not an empty style.
    EXPECT_EQ(grid.GetStoredStyle(1, 1), nullptr);
}

TEST(GridCoreTest, StyleIsComposedFromItsLayersInOrder) {
    TestHooks hooks;
    GridCore grid;
    grid.SetHooks(&hooks);
    grid.SetColCount(3);
    grid.SetRowCount(3);
    // Wrapping is set in this layer only, so finding it in each case below shows that attributes a
    // higher layer leaves unset come through.
    grid.StandardStyle().SetWrapText(true).SetTextColour(1).SetValue("std");
    GridStyle column;
    column.SetTextColour(2).SetControl(GridControl::NumericEdit);
    grid.SetColStyle(2, &column);
    grid.SetColStyle(3, &column);
    grid.StoreStyle(1, 3, GridStyle().SetTextColour(3).SetValue("stored"));
    hooks.values[1] = "hook";

    struct Case {
        int row, col;
        std::uint32_t colour;
        GridControl control;
        const char* value;
    } cases[] = {
        {1, 1, 1, GridControl::Edit, "std"},            // standard only
        {0, 1, 1, GridControl::Header, "std"},          // header row
        {1, 0, 1, GridControl::Header, "std"},          // header column
        {2, 3, 2, GridControl::NumericEdit, "std"},     // column over standard
        {1, 3, 3, GridControl::NumericEdit, "stored"},  // stored over column
        {1, 2, 2, GridControl::NumericEdit, "hook"},    // the hooks last
    };
    for (const Case& c : cases) {
        const GridStyle s = grid.GetStyle(c.row, c.col);
        EXPECT_EQ(s.GetTextColour(), c.colour) << c.row << "," << c.col;
        EXPECT_EQ(s.GetControl(), c.control) << c.row << "," << c.col;
        EXPECT_EQ(s.GetValue(), c.value) << c.row << "," << c.col;
        EXPECT_TRUE(s.GetWrapText());
    }
    // Column 2's own style does not set read-only; it comes from the cell being in the header row.
    EXPECT_TRUE(grid.GetStyle(0, 2).GetReadOnly());

    // A store the hooks take is not kept in the grid.
    grid.StoreStyle(2, 2, GridStyle().SetValue("x"));
    EXPECT_EQ(hooks.values[2], "x");
    EXPECT_EQ(grid.GetStoredStyle(2, 2), nullptr);

    GridStyle a, b;
    a.SetValue("a").SetReadOnly(true);
    b.SetValue("b").SetBold(true).SetReadOnly(false);
    // Merging is done on a copy, so a still has its own values for the check below. An attribute
    // set in b wins even when it is false, as with read-only here.
    const GridStyle merged = GridStyle(a).Merge(b);
    EXPECT_EQ(merged.GetValue(), "b");
    EXPECT_FALSE(merged.GetReadOnly());
    EXPECT_TRUE(merged.GetBold());
    // Read-only is unset in the merged style, not false, so the value from a remains.
    EXPECT_TRUE(GridStyle(a).Merge(GridStyle().SetBold(true)).GetReadOnly());
    // Both line endings separate choices, and the newline at the end adds no empty choice.
    EXPECT_EQ(GridStyle().SetChoiceList("one\r\ntwo\nthree\n").GetChoices(),
              (std::vector<std::string>{"one", "two", "three"}));
}

TEST(GridCoreTest, EditIsStoredThroughTheHooksOrStaysOpenWhenRefused) {
    ScopedMessageBoxRecorder boxes;
    TestHooks hooks;
    RecordingObserver view;
    GridCore grid;
    grid.SetHooks(&hooks);
    grid.SetObserver(&view);
    grid.SetColCount(3);
    grid.SetRowCount(3);
    // Column 1 gets Default from the hooks, so this style is kept by the grid itself.
    grid.StoreStyle(3, 1, GridStyle().SetReadOnly(true));

    // Neither a read-only cell nor a header takes an editor.
    grid.SetCurrentCell(3, 1);
    EXPECT_FALSE(grid.BeginEdit());
    grid.SetCurrentCell(0, 2);
    EXPECT_FALSE(grid.BeginEdit());

    grid.SetCurrentCell(1, 2);
    ASSERT_TRUE(grid.BeginEdit());
    // Leaving an unchanged edit stores nothing.
    EXPECT_TRUE(grid.SetCurrentCell(2, 2));
    EXPECT_EQ(hooks.stores, 0);
    EXPECT_FALSE(grid.IsEditing());

    const std::string typed = "bad";
    // Passing a text opens the editor with it as if typed, so the edit counts as changed although
    // the view reports no new text.
    ASSERT_TRUE(grid.BeginEdit(&typed));
    // Moving away first stores the open edit. The hooks refuse "bad", so the move fails, and the
    // cell and its editor stay as they were.
    EXPECT_FALSE(grid.SetCurrentCell(1, 1));
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{2, 2}));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "Illegal number value");
    EXPECT_EQ(hooks.values[2], "");

    // The view's editor text, when the view refuses it, keeps the edit too.
    view.refuseText = true;
    EXPECT_FALSE(grid.EndEdit(true));
    view.refuseText = false;
    view.typed = "good";
    // The view now supplies "good" in place of the "bad" the edit was opened with, and the hooks
    // accept it.
    EXPECT_TRUE(grid.EndEdit(true));
    EXPECT_EQ(hooks.values[2], "good");
    EXPECT_FALSE(grid.IsEditing());

    // Cancelling keeps the value.
    ASSERT_TRUE(grid.BeginEdit(&typed));
    EXPECT_TRUE(grid.EndEdit(false));
    EXPECT_EQ(hooks.values[2], "good");

    // A user value for a read-only cell is not stored.
    EXPECT_FALSE(grid.StoreUserValue(3, 1, "x"));
    EXPECT_EQ(grid.GetValue(3, 1), "");
    EXPECT_FALSE(grid.StoreUserValue(1, 2, "bad"));
    // Only the two "bad" values raised a box. The text refused by the view and the store to a
    // read-only cell stayed silent.
    EXPECT_EQ(boxes.Count(), 2u);
}

TEST(GridCoreTest, RemovingTheEditedRowDropsTheEdit) {
    GridCore grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    grid.SetCurrentCell(3, 1);
    const std::string typed = "lost";
    ASSERT_TRUE(grid.BeginEdit(&typed));
    grid.RemoveRows(3, 3);
    EXPECT_FALSE(grid.IsEditing());
    // The old row 4 is now row 3, and the dropped text must not land in it.
    EXPECT_EQ(grid.GetValue(3, 1), "");
}

TEST(GridCoreTest, SelectedRowsByKindOfRange) {
    GridCore grid;
    grid.SetColCount(4);
    grid.SetRowCount(9);
    grid.SetCurrentCell(5, 2);
    using Rows = std::vector<std::pair<int, int>>;
    // The second flag falls back on the current cell's row when no rows are found.
    EXPECT_EQ(grid.GetSelectedRows(true, true), (Rows{{5, 5}}));
    EXPECT_EQ(grid.GetSelectedRows(true, false), Rows{});

    grid.SelectRange(GridRange::CellRange(2, 1, 3, 2));
    EXPECT_EQ(grid.GetSelectedRows(false, false), (Rows{{2, 3}}));
    // The first flag leaves out ranges of cells: the selected cells in rows 2 and 3 do not count,
    // so the current row is given instead.
    EXPECT_EQ(grid.GetSelectedRows(true, true), (Rows{{5, 5}}));

    grid.SelectRange(GridRange::RowRange(7, 8), true);
    EXPECT_EQ(grid.GetSelectedRows(true, true), (Rows{{7, 8}}));
    EXPECT_TRUE(grid.IsCellSelected(8, 4));
    EXPECT_FALSE(grid.IsCellSelected(4, 1));

    grid.SelectAll();
    EXPECT_TRUE(grid.IsTableSelected());
    // The whole table gives rows 1 to 9, without header row 0.
    EXPECT_EQ(grid.GetSelectedRows(true, false), (Rows{{1, 9}}));
    grid.ClearSelection();
    EXPECT_TRUE(grid.GetSelection().empty());
}

TEST(GridCoreTest, LockedGridRedrawsOnceWhenUnlocked) {
    RecordingObserver view;
    GridCore grid;
    grid.SetObserver(&view);
    grid.SetColCount(3);
    grid.SetRowCount(100);
    // Setting the counts has already sent notices, which must not be counted below.
    view.Clear();

    grid.LockUpdate(true);
    // Three different kinds of change, to rows, to a cell and to a column width, so that the lock
    // is tried on each.
    grid.InsertRows(5, 10);
    grid.StoreStyle(2, 2, GridStyle().SetValue("x"));
    grid.SetColWidth(2, 0);
    EXPECT_TRUE(view.redraws.empty());
    EXPECT_EQ(view.layouts, 0);
    // Unlocking reports the held changes as one layout and one redraw of the whole table.
    EXPECT_TRUE(grid.LockUpdate(false));
    EXPECT_EQ(view.layouts, 1);
    ASSERT_EQ(view.redraws.size(), 1u);
    EXPECT_TRUE(view.redraws[0].IsTable());

    // Unlocked, a cell change redraws that cell and no more.
    view.Clear();
    grid.StoreStyle(7, 1, GridStyle().SetValue("y"));
    ASSERT_EQ(view.redraws.size(), 1u);
    EXPECT_EQ(view.redraws[0], GridRange::Cell(7, 1));
    EXPECT_EQ(view.layouts, 0);

    // A whole block set at once is one redraw.
    view.Clear();
    grid.SetStyleRange(GridRange::CellRange(1, 1, 50, 2), GridStyle().SetBold(true));
    ASSERT_EQ(view.redraws.size(), 1u);
    EXPECT_TRUE(grid.GetStyle(50, 2).GetBold());
}

TEST(GridCoreTest, CoveredCellsAreEnteredAtTheirTopLeft) {
    GridCore grid;
    grid.SetColCount(6);
    grid.SetRowCount(6);
    grid.SetCoveredCells(GridRange::CellRange(2, 2, 3, 4));
    GridRange covered;
    ASSERT_TRUE(grid.GetCoveredCells(3, 4, covered));
    EXPECT_EQ(covered, GridRange::CellRange(2, 2, 3, 4));
    EXPECT_FALSE(grid.GetCoveredCells(3, 5, covered));
    // Row 3, column 3 lies inside the covered block, so the current cell becomes the block's top
    // left, 2 and 2.
    grid.SetCurrentCell(3, 3);
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{2, 2}));
    grid.RemoveCoveredCells(2, 2);
    EXPECT_FALSE(grid.GetCoveredCells(3, 4, covered));
}

// A two-level grid with four collapsed items. Logical row n has its own row at 2n + 1 and its
// companion row, which holds the nested grid, at 2n + 2, so logical row 2 uses rows 5 and 6.
// Logical row 0 is the header pair in rows 1 and 2.
class TwoLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.SetHooks(&hooks);
        grid.SetObserver(&view);
        grid.SetColCount(5);
        // The 2 is the column from which a nested grid covers its companion row, as the covered
        // range from column 2 to 5 shows in the first test.
        grid.SetTwoLevel(true, 2);
        grid.SetRowCount(2 * 4 + 2);  // header pair and four items
    }

    // The hooks and the observer are declared before the grid, so they are destroyed after it and
    // its pointers to them hold until it is gone.
    TestHooks hooks;
    RecordingObserver view;
    GridCore grid;
};

TEST_F(TwoLevelTest, ExpandingMakesTheNestedGridOnceAndSizesItsRow) {
    EXPECT_EQ(grid.GetLogicalRowCount(), 4);
    // Companion rows are hidden while collapsed.
    for (int r = 2; r <= grid.GetRowCount(); r += 2) EXPECT_EQ(grid.GetRowHeight(r), 0) << r;
    const int collapsedHeight = grid.GetTotalHeight();

    grid.SetExpanded(2, true);
    ASSERT_EQ(hooks.made, 1);
    GridCore* child = grid.GetChildGrid(2, false);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParentGrid(), &grid);
    EXPECT_EQ(child->GetParentLogicalRow(), 2);
    // Three rows from the hooks plus the nested grid's own row 0.
    const int childHeight = 4 * GridCore::kDefaultRowHeight;
    EXPECT_EQ(grid.GetRowHeight(6), childHeight + GridCore::kCompanionRowExtra);
    EXPECT_EQ(grid.GetTotalHeight(), collapsedHeight + childHeight + GridCore::kCompanionRowExtra);
    GridRange covered;
    ASSERT_TRUE(grid.GetCoveredCells(6, 3, covered));
    EXPECT_EQ(covered, GridRange::CellRange(6, 2, 6, 5));

    // The nested grid growing makes its row taller.
    child->InsertRows(1, 2);
    // The change is made on the nested grid alone; the parent has to adjust row 6 without a
    // further call.
    EXPECT_EQ(grid.GetRowHeight(6), childHeight + 2 * GridCore::kDefaultRowHeight + GridCore::kCompanionRowExtra);

    // Collapsing keeps it as data; expanding again makes no second one.
    grid.SetExpanded(2, false);
    EXPECT_EQ(grid.GetRowHeight(6), 0);
    grid.SetExpanded(2, true);
    EXPECT_EQ(hooks.made, 1);
    EXPECT_EQ(grid.GetChildGrid(2, false), child);

    // The header pair never expands.
    grid.SetExpanded(0, true);
    EXPECT_FALSE(grid.IsExpanded(0));
}

TEST_F(TwoLevelTest, NestedGridsFollowTheirRowsAndGoWithThem) {
    grid.SetExpanded(2, true);
    grid.SetExpanded(4, true);
    GridCore* second = grid.GetChildGrid(2, false);
    GridCore* fourth = grid.GetChildGrid(4, false);
    RecordingObserver childView;
    // This observer is local and goes before the fixture's grid does. That works because the
    // nested grid it watches is destroyed within the test, by the removal below.
    fourth->SetObserver(&childView);

    // One item is put in front, so logical rows 2 and 4 become 3 and 5, and their nested grids and
    // expanded state go with them.
    grid.InsertLogicalRows(1, 1);
    EXPECT_EQ(grid.GetChildGrid(3, false), second);
    EXPECT_EQ(second->GetParentLogicalRow(), 3);
    EXPECT_EQ(grid.GetChildGrid(5, false), fourth);
    EXPECT_TRUE(grid.IsExpanded(5));
    // The item now at 2 was at 1 and had not been expanded; the state must not stay behind at the
    // old number.
    EXPECT_FALSE(grid.IsExpanded(2));

    grid.RemoveLogicalRows(5, 5);
    // The nested grid goes with its row and tells its observer. After this the pointer in fourth
    // may be compared but not used.
    ASSERT_EQ(childView.destroyed.size(), 1u);
    EXPECT_EQ(childView.destroyed[0], fourth);
    EXPECT_EQ(grid.GetLogicalRowCount(), 4);
    const auto children = grid.GetChildGrids();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].first, 3);
    EXPECT_EQ(children[0].second, second);
}

TEST_F(TwoLevelTest, TallNestedGridsAreCappedToTheView) {
    grid.SetViewHeight(400);  // cap 280
    struct Case {
        int rows;  // rows after the nested grid's row 0
        int height;
        bool ownScrolling;
    } cases[] = {
        {3, 4 * 20 + 3, false},   // small: its own height
        {6, 7 * 20 + 3, false},   // 143, below the height where capping starts
        {12, 13 * 20 + 3, false},  // 263, below the cap
        {13, 280, true},           // 283 would pass the cap
        {200, 280, true},
    };
    for (const Case& c : cases) {
        hooks.childRows = c.rows;
        // A nested grid is made once and then kept, so the item is replaced to have the hooks make
        // a new one with the new row count.
        grid.RemoveLogicalRows(1, 1);
        grid.InsertLogicalRows(1, 1);
        grid.SetExpanded(1, true);
        const GridCore* child = grid.GetChildGrid(1, false);
        ASSERT_NE(child, nullptr);
        // Row 4 is the companion of logical row 1. With 13 rows the nested grid needs 14 * 20 + 3
        // = 283, which is over 280, so it is cut to the cap and has to scroll itself.
        EXPECT_EQ(grid.GetRowHeight(4), c.height) << c.rows;
        EXPECT_EQ(child->NeedsOwnScrolling(), c.ownScrolling) << c.rows;
    }
    // A capped grid that shrinks below the cap scrolls no more.
    GridCore* child = grid.GetChildGrid(1, false);
    // The last case left 200 rows at the cap. With 5 rows and row 0 the height is 6 * 20 + 3 =
    // 123, so both the row height and the scrolling flag must be worked out again.
    child->SetRowCount(5);
    EXPECT_EQ(grid.GetRowHeight(4), 6 * 20 + 3);
    EXPECT_FALSE(child->NeedsOwnScrolling());
}

}  // namespace
