#pragma once

// The grid the program's lists are built on, without any drawing: rows and
// columns (row 0 and column 0 are the header cells), cell styles composed
// from layers, widths and heights, frozen rows and columns, covered cells,
// the current cell and its edit, selections, locked updates and redraw
// requests, and a two-level form in which each item row has a companion row
// below it that can hold a nested grid.
//
// A widget paints a core and turns the user's input into calls on it; the
// core tells the widget what to redraw through GridObserver. The owner of
// the data (a binding to the model) takes part through GridHooks: it
// supplies the values of the cells it keeps elsewhere and receives every
// value stored, so that the grid itself need not hold a copy.
//
// Two-level form: logical row L is shown on physical rows 2L+1 (the item)
// and 2L+2 (its companion). A companion row is hidden while its item is
// collapsed; an expanded one holds a nested grid, made on demand through
// GridHooks::CreateChildGrid, and is as tall as that grid. Nested grids that
// are not shown are data only; a widget shows the visible ones.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/grid/GridExtents.h"
#include "platform/core/grid/GridRange.h"
#include "platform/core/grid/GridStyle.h"

namespace bq {

class GridCore;

// What the grid does with a value handed to it for a cell.
enum class GridStoreResult {
    Default,  // the grid stores the style itself
    Handled,  // the owner took it (or dropped it); nothing more is stored
    Refused,  // the owner refused the value; a pending error says why
};

// How StoreStyle combines a style with what is stored.
enum class GridStoreMode {
    Merge,    // the attributes the style sets replace those stored
    Replace,  // the style replaces what is stored
};

// Flags of SetCurrentCell.
enum GridCurrentCellFlags : unsigned {
    kGridScrollInView = 0x1,  // the view scrolls the cell into sight
    // An editor open on the cell is made again, so that it takes the cell's
    // present style (a changed control or choice list); what was typed stays.
    kGridRefreshEditor = 0x2,
};

// The owner's part in a grid. Every member has a default that leaves the
// grid to itself.
class GridHooks {
public:
    virtual ~GridHooks() = default;

    // Adds to a cell's style after the standard, column and stored styles:
    // values the owner keeps elsewhere.
    virtual void QueryCellStyle(const GridCore& grid, int row, int col, GridStyle& style);
    // Called before the grid stores a style for a cell. `type` is the
    // caller's store type; a negative type asks that nothing be stored.
    virtual GridStoreResult StoreCellStyle(GridCore& grid, int row, int col, const GridStyle& style, int type);
    // Makes the nested grid of a logical row of a two-level grid; null when
    // the row has none. The grid links it to its place, then calls
    // OnChildGridCreated, where it can be filled.
    virtual std::unique_ptr<GridCore> CreateChildGrid(GridCore& grid, int logicalRow);
    virtual void OnChildGridCreated(GridCore& grid, int logicalRow, GridCore& child);

    // A range is about to join the selection (SelectRange, ExtendSelection):
    // the owner may widen it, and may clear the selections of grids that
    // must not keep one beside it.
    virtual void OnSelectRange(GridCore& grid, GridRange& range);
    // The user presses on the left border of column `col` in the header to
    // drag it. The column to widen: by default (-1) the shown column before
    // `col`; the owner may name one before it that is narrowed to nothing,
    // so that the drag opens it again.
    virtual int AdjustColumnHit(const GridCore& grid, int col);

    // Rows and columns the user drags by their headers to a new place.
    // Nothing can be picked up unless the owner allows it, and the grid
    // never moves them itself: the owner moves what they show, and the grid
    // follows. `dest` is the row (column) they are dropped before.
    virtual bool CanStartRowDrag(const GridCore& grid, int row);
    virtual bool CanDropRows(const GridCore& grid, int from, int to, int dest);
    // Where rows dropped before `dest` go: the owner may move the place to
    // the nearest it allows (by default they go where they are dropped).
    virtual int AdjustDropRow(const GridCore& grid, int dest);
    virtual void MoveRows(GridCore& grid, int from, int to, int dest);
    virtual bool CanStartColumnDrag(const GridCore& grid, int col);
    virtual bool CanDropColumns(const GridCore& grid, int from, int to, int dest);
    virtual void MoveColumns(GridCore& grid, int from, int to, int dest);
};

// What a grid tells the widget that shows it. Every member has an empty
// default.
class GridObserver {
public:
    virtual ~GridObserver() = default;

    // The cells of the range must be drawn again (the whole table for a
    // Table range).
    virtual void OnGridRedraw(const GridCore& grid, const GridRange& range);
    // Counts, sizes or frozen panes changed: scroll ranges and nested grids
    // must be laid out again.
    virtual void OnGridLayout(const GridCore& grid);
    // The current cell moved (or was set again) with the flags given.
    virtual void OnGridCurrentCell(const GridCore& grid, GridCell previous, unsigned flags);
    // An edit began, ended, or must be made again for a changed style.
    virtual void OnGridEditState(const GridCore& grid);
    // The editor's text, before the grid stores it: false refuses the text
    // (the observer has told the user why) and the edit stays open.
    // `modified` says whether the user changed it. The default leaves what
    // SetEditText gave.
    virtual bool FetchEditText(const GridCore& grid, std::string& text, bool& modified);
    // The grid is going away.
    virtual void OnGridDestroyed(const GridCore& grid);
};

class GridCore {
public:
    static constexpr int kDefaultRowHeight = 20;
    static constexpr int kDefaultColWidth = 64;
    static constexpr int kDefaultAverageCharWidth = 7;
    // Height a nested grid's companion row adds to the nested grid's own.
    static constexpr int kCompanionRowExtra = 3;
    // A nested grid is capped, and scrolls inside itself, once its row
    // would reach this height and take more of the view than the share
    // below.
    static constexpr int kCapFromHeight = 150;
    static constexpr double kCapShareOfView = 0.7;

    GridCore();
    virtual ~GridCore();
    GridCore(const GridCore&) = delete;
    GridCore& operator=(const GridCore&) = delete;

    void SetHooks(GridHooks* hooks) { m_hooks = hooks; }
    GridHooks* GetHooks() const { return m_hooks; }
    void SetObserver(GridObserver* observer) { m_observer = observer; }
    GridObserver* GetObserver() const { return m_observer; }

    // --- Rows and columns ---

    // The last row and column: rows 0 to GetRowCount(), columns 0 to
    // GetColCount().
    int GetRowCount() const { return m_rows.Count() - 1; }
    int GetColCount() const { return m_cols.Count() - 1; }
    void SetRowCount(int count);
    void SetColCount(int count);
    // Rows are inserted before `row`; stored cells, heights, the current
    // cell and the selection move with their rows. A current cell in removed
    // rows stays at its index, now the row that followed them, which may lie
    // past the last row until its owner moves it (the owner knows how far
    // one item reaches); an edit in them is dropped.
    void InsertRows(int row, int count);
    void RemoveRows(int from, int to);
    void InsertCols(int col, int count);
    void RemoveCols(int from, int to);

    // --- Sizes (pixels) ---

    void SetDefaultRowHeight(int height);
    int GetDefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultColWidth(int width) { m_defaultColWidth = width; }
    int GetDefaultColWidth() const { return m_defaultColWidth; }
    // The width of an average character of the grid's font; the drawing
    // side sets it.
    void SetAverageCharWidth(int width) { m_averageCharWidth = width > 0 ? width : 1; }
    int GetAverageCharWidth() const { return m_averageCharWidth; }

    // The height a row takes: 0 while hidden.
    int GetRowHeight(int row) const;
    // -1 goes back to the default height.
    void SetRowHeight(int row, int height);
    void HideRows(int from, int to, bool hide = true);
    bool IsRowHidden(int row) const;
    // A width of 0 hides the column.
    int GetColWidth(int col) const;
    void SetColWidth(int col, int width);
    void SetColWidths(int from, int to, int width);

    // Top of a row / left of a column from the top-left of the grid, every
    // row and column counted; the totals cover the whole grid.
    int GetRowTop(int row) const;
    int GetColLeft(int col) const;
    int GetTotalHeight() const;
    int GetTotalWidth() const;
    // The row (column) that holds the y (x) position; GetRowCount() + 1 past
    // the end.
    int GetRowAt(int y) const;
    int GetColAt(int x) const;

    // Rows 0 to rows - 1 stay at the top and columns 0 to cols - 1 at the
    // left while the rest scrolls; the first headerRows / headerCols of them
    // are drawn as headers.
    void SetFrozenRows(int rows, int headerRows);
    void SetFrozenCols(int cols, int headerCols);
    int GetFrozenRows() const { return m_frozenRows; }
    int GetFrozenCols() const { return m_frozenCols; }
    int GetHeaderRows() const { return m_headerRows; }
    int GetHeaderCols() const { return m_headerCols; }

    // --- Styles ---

    // Applies to every cell first.
    GridStyle& StandardStyle() { return m_standard; }
    const GridStyle& StandardStyle() const { return m_standard; }
    // Applies to header cells after the standard style.
    GridStyle& HeaderStyle() { return m_header; }
    const GridStyle& HeaderStyle() const { return m_header; }
    // A style for every cell of a column; null when none.
    void SetColStyle(int col, const GridStyle* style);
    const GridStyle* GetColStyle(int col) const;

    // The cell's style as it is drawn: standard, header, column, stored,
    // then what the hooks add.
    void ComposeStyle(int row, int col, GridStyle& out) const;
    GridStyle GetStyle(int row, int col) const;
    // The composed value.
    std::string GetValue(int row, int col) const;
    // What is stored for the cell; null when nothing is.
    const GridStyle* GetStoredStyle(int row, int col) const;

    // Offers the style to the hooks, then stores it unless they took it.
    // The cell is redrawn.
    GridStoreResult StoreStyle(int row, int col, const GridStyle& style, GridStoreMode mode = GridStoreMode::Merge,
                               int type = 0);
    // StoreStyle for every cell of the range (made concrete within the grid).
    void SetStyleRange(const GridRange& range, const GridStyle& style, GridStoreMode mode = GridStoreMode::Merge,
                       int type = 0);
    // A value typed, picked or pasted by the user, stored through
    // StoreStyle: a read-only or disabled cell keeps its value. False when
    // the value was refused (the pending error is shown) or not stored.
    bool StoreUserValue(int row, int col, const std::string& text);

    // --- Covered cells ---

    // The range shows as one cell, drawn and edited at its top-left.
    void SetCoveredCells(const GridRange& cells);
    void RemoveCoveredCells(int row, int col);
    // The covered range that holds the cell; false when none does. In a
    // two-level grid every shown companion row is covered from the child
    // column to the last column.
    bool GetCoveredCells(int row, int col, GridRange& out) const;

    // --- Current cell and its edit ---

    bool HasCurrentCell() const { return m_current.IsValid(); }
    GridCell GetCurrentCell() const { return m_current; }
    // Moves the current cell (after storing an open edit of another cell;
    // false when that edit is refused and stays open). A covered cell is
    // entered at its top-left. The selection is left as it is.
    bool SetCurrentCell(int row, int col, unsigned flags = kGridScrollInView);
    // No current cell; an open edit is dropped.
    void ResetCurrentCell();

    bool IsEditing() const { return m_editing; }
    // Opens an edit on the current cell when it is editable; `text` (when
    // given) replaces the value, as when the user starts typing.
    bool BeginEdit(const std::string* text = nullptr);
    // The text of the open edit; `modified` marks it for storing.
    void SetEditText(const std::string& text, bool modified = true);
    const std::string& GetEditText() const { return m_editText; }
    // Ends the edit. With save, a modified text is stored through
    // StoreStyle; when the hooks refuse it the pending error is shown and
    // the edit stays open (false). Without an open edit: true.
    bool EndEdit(bool save);

    // --- Selection ---

    const GridRangeList& GetSelection() const { return m_selection; }
    // Replaces the selection by the range, or adds it.
    void SelectRange(const GridRange& range, bool add = false);
    // Replaces the last range of the selection (while the user extends it).
    void ExtendSelection(const GridRange& range);
    void ClearSelection();
    void SelectAll() { SelectRange(GridRange::WholeTable()); }
    bool IsCellSelected(int row, int col) const;
    bool IsTableSelected() const;
    // Row blocks of the selection: with wholeRowsOnly only whole-row (and
    // whole-table) ranges count; with useCurrentCell the current cell's row
    // is taken when no range qualifies.
    std::vector<std::pair<int, int>> GetSelectedRows(bool wholeRowsOnly, bool useCurrentCell) const;

    // --- Moving rows and columns by their headers (see GridHooks) ---

    bool CanStartRowDrag(int row) const { return m_hooks && m_hooks->CanStartRowDrag(*this, row); }
    bool CanStartColumnDrag(int col) const { return m_hooks && m_hooks->CanStartColumnDrag(*this, col); }
    // Where rows (columns) from..to dropped before `dest` would go; -1
    // when they cannot be dropped there, or would stay where they are.
    int GetRowDropTarget(int from, int to, int dest) const;
    int GetColumnDropTarget(int from, int to, int dest) const;
    // Hands the move to the hooks when they take the drop; false when not.
    bool DropRows(int from, int to, int dest);
    bool DropColumns(int from, int to, int dest);

    // --- Updates ---

    // While locked nothing is redrawn; unlocking redraws the whole grid
    // once. Returns the previous state.
    bool LockUpdate(bool lock);
    bool IsLockUpdate() const { return m_locked; }
    void RedrawRows(int from, int to);
    void RedrawRange(const GridRange& range);
    void RedrawAll();

    // --- Two-level form ---

    // Makes the grid two-level (it should then hold an odd number of rows
    // past row 0); nested grids cover the companion rows from `childCol` to
    // the last column.
    void SetTwoLevel(bool on, int childCol);
    bool IsTwoLevel() const { return m_twoLevel; }
    int GetChildCol() const { return m_childCol; }
    static int ParentRowOf(int logicalRow) { return 2 * logicalRow + 1; }
    static int CompanionRowOf(int logicalRow) { return 2 * logicalRow + 2; }
    // The logical row of a physical row (both rows of a pair give the same).
    static int LogicalRowOf(int row) { return (row - 1) / 2; }
    static bool IsCompanionRow(int row) { return row > 0 && row % 2 == 0; }
    // Logical rows 1 to GetLogicalRowCount() are items; 0 is the header pair.
    int GetLogicalRowCount() const;
    void InsertLogicalRows(int logicalRow, int count);
    void RemoveLogicalRows(int from, int to);

    bool IsExpanded(int logicalRow) const;
    // Expanding makes the nested grid when there is none yet and shows the
    // companion row; collapsing hides it and keeps the nested grid.
    void SetExpanded(int logicalRow, bool expanded);
    // The nested grid of a logical row; with `create`, made when missing.
    GridCore* GetChildGrid(int logicalRow, bool create);
    // Every nested grid that exists, by logical row.
    std::vector<std::pair<int, GridCore*>> GetChildGrids() const;
    GridCore* GetParentGrid() const { return m_parent; }
    // The logical row in the parent that holds this grid; -1 for none.
    int GetParentLogicalRow() const { return m_parentLogicalRow; }

    // The height of the view the grid is shown in, for capping nested
    // grids; 0 (no view) caps nothing.
    void SetViewHeight(int height);
    int GetViewHeight() const { return m_viewHeight; }
    // For a nested grid: it was capped to fit the view and must scroll
    // vertically inside itself.
    bool NeedsOwnScrolling() const { return m_ownScrolling; }

private:
    struct StoredCell {
        int col;
        GridStyle style;
    };
    struct Cover {
        int left;
        int right;
        int rowSpan;  // rows below the top one
    };
    // Everything a row may hold beyond the default; rows without any of it
    // have none, so that tens of thousands of rows cost one pointer each.
    struct RowData {
        int height = -1;
        bool hidden = false;
        bool expanded = false;
        std::vector<StoredCell> cells;  // by column
        std::vector<Cover> covers;
        std::unique_ptr<GridCore> child;  // companion rows of two-level grids
    };

    RowData* FindRow(int row) const;
    RowData& TouchRow(int row);
    void DropRowIfEmpty(int row);
    int EffectiveRowHeight(int row) const;
    void UpdateRowExtent(int row);
    int CompanionHeight(int logicalRow, bool& ownScrolling) const;
    void UpdateCompanion(int logicalRow);
    void ChildHeightChanged(int logicalRow);
    void TellParentHeight();
    void RenumberChildren(int fromRow);
    bool RowHasChild(int row) const;

    void NotifyRedraw(const GridRange& range);
    void NotifyLayout();

    GridHooks* m_hooks = nullptr;
    GridObserver* m_observer = nullptr;

    std::vector<std::unique_ptr<RowData>> m_rowData;
    GridExtents m_rows;
    GridExtents m_cols;
    std::vector<std::unique_ptr<GridStyle>> m_colStyles;
    int m_defaultRowHeight = kDefaultRowHeight;
    int m_defaultColWidth = kDefaultColWidth;
    int m_averageCharWidth = kDefaultAverageCharWidth;
    int m_frozenRows = 1;
    int m_headerRows = 1;
    int m_frozenCols = 1;
    int m_headerCols = 1;
    int m_maxCoverSpan = 0;

    GridStyle m_standard;
    GridStyle m_header;

    GridCell m_current;
    bool m_editing = false;
    bool m_editModified = false;
    std::string m_editText;
    GridRangeList m_selection;

    bool m_locked = false;
    bool m_pendingWhileLocked = false;
    int m_redrawHeld = 0;
    std::int64_t m_lastTotalHeight = -1;

    bool m_twoLevel = false;
    int m_childCol = 1;
    GridCore* m_parent = nullptr;
    int m_parentLogicalRow = -1;
    int m_viewHeight = 0;
    bool m_ownScrolling = false;
};

}  // namespace bq
