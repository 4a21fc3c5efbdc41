/*
 * Holds a grid's rows, columns, styles, current cell, edit and selection, and reports changes to
 * an observer. Row data sits in slots that stay null while nothing differs from the defaults,
 * beside extent tables for heights and widths that must change in step with them. A cell's style
 * and value are composed from layers, with the hooks having the last word. Changes end in layout
 * and redraw notices, which a lock holds back. In the two-level form a companion row can hold a
 * nested grid, whose height changes travel up to its parent.
 */
#include "platform/core/grid/GridCore.h"

#include <algorithm>
#include <utility>

#include "platform/core/UIState.h"

namespace bq {

// --- Defaults of the hooks and the observer ---

void GridHooks::QueryCellStyle(const GridCore&, int, int, GridStyle&) {}

GridStoreResult GridHooks::StoreCellStyle(GridCore&, int, int, const GridStyle&, int) {
    // Leaves the value to the grid: StoreStyle keeps a style in its own row data for this result
    // and no other.
    return GridStoreResult::Default;
}

std::unique_ptr<GridCore> GridHooks::CreateChildGrid(GridCore&, int) { return nullptr; }

void GridHooks::OnChildGridCreated(GridCore&, int, GridCore&) {}
void GridHooks::OnSelectRange(GridCore&, GridRange&) {}
int GridHooks::AdjustColumnHit(const GridCore&, int) { return -1; }
bool GridHooks::CanStartRowDrag(const GridCore&, int) { return false; }
bool GridHooks::CanDropRows(const GridCore&, int, int, int) { return true; }
int GridHooks::AdjustDropRow(const GridCore&, int dest) { return dest; }
void GridHooks::MoveRows(GridCore&, int, int, int) {}
bool GridHooks::CanStartColumnDrag(const GridCore&, int) { return false; }
bool GridHooks::CanDropColumns(const GridCore&, int, int, int) { return true; }
void GridHooks::MoveColumns(GridCore&, int, int, int) {}

void GridObserver::OnGridRedraw(const GridCore&, const GridRange&) {}
void GridObserver::OnGridLayout(const GridCore&) {}
void GridObserver::OnGridCurrentCell(const GridCore&, GridCell, unsigned) {}
void GridObserver::OnGridEditState(const GridCore&) {}
// True with the text untouched lets EndEdit go on with what it passed in; false would keep the
// edit open.
bool GridObserver::FetchEditText(const GridCore&, std::string&, bool&) { return true; }
void GridObserver::OnGridDestroyed(const GridCore&) {}

// --- The grid ---

GridCore::GridCore() {
    // Row 0 and column 0 exist from the start. The insert and remove methods clamp to 1 and up, so
    // both stay, and slots and extents can be indexed by row or column number directly.
    m_rowData.resize(1);
    m_rows.Insert(0, 1, m_defaultRowHeight);
    m_cols.Insert(0, 1, m_defaultColWidth);
    m_colStyles.resize(1);
    m_header.SetControl(GridControl::Header).SetReadOnly(true);
}

GridCore::~GridCore() {
    if (m_observer) m_observer->OnGridDestroyed(*this);
}

GridCore::RowData* GridCore::FindRow(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rowData.size())) return nullptr;
    return m_rowData[static_cast<std::size_t>(row)].get();
}

GridCore::RowData& GridCore::TouchRow(int row) {
    // No range check, unlike FindRow: callers make sure the row exists. The returned data is gone
    // once DropRowIfEmpty frees the slot.
    auto& slot = m_rowData[static_cast<std::size_t>(row)];
    if (!slot) slot = std::make_unique<RowData>();
    return *slot;
}

void GridCore::DropRowIfEmpty(int row) {
    auto& slot = m_rowData[static_cast<std::size_t>(row)];
    // A negative height stands for the default. A field added to RowData must be tested here too,
    // or its value would be lost with the slot.
    if (slot && slot->height < 0 && !slot->hidden && !slot->expanded && slot->cells.empty() &&
        slot->covers.empty() && !slot->child)
        slot.reset();
}

// --- Rows and columns ---

void GridCore::SetRowCount(int count) {
    count = std::max(count, 0);
    if (count > GetRowCount())
        InsertRows(GetRowCount() + 1, count - GetRowCount());
    else if (count < GetRowCount())
        RemoveRows(count + 1, GetRowCount());
}

void GridCore::SetColCount(int count) {
    count = std::max(count, 0);
    if (count > GetColCount())
        InsertCols(GetColCount() + 1, count - GetColCount());
    else if (count < GetColCount())
        RemoveCols(count + 1, GetColCount());
}

namespace {

// Inserts empty slots; the slots after them move along.
template <class T>
void InsertEmpty(std::vector<std::unique_ptr<T>>& slots, int at, int count) {
    // New null slots go on at the end and are rotated into place: a b c with 2 inserted at 1
    // becomes a b c - - and then a - - b c.
    slots.resize(slots.size() + static_cast<std::size_t>(count));
    std::rotate(slots.begin() + at, slots.end() - count, slots.end());
}

// Moves a row or column bound past an insertion of `count` at `at`.
int ShiftForInsert(int index, int at, int count) { return index >= at ? index + count : index; }

// A bound after removing from..to; an index inside the removed block goes to
// `from`, the index that now holds what followed.
int ShiftForRemove(int index, int from, int to) {
    // Removing 3..5 takes 7 to 4 and 4 to 3, and leaves 2 alone.
    if (index > to) return index - (to - from + 1);
    if (index >= from) return from;
    return index;
}

}  // namespace

void GridCore::InsertRows(int row, int count) {
    if (count <= 0) return;
    row = std::clamp(row, 1, GetRowCount() + 1);
    InsertEmpty(m_rowData, row, count);
    m_rows.Insert(row, count, m_defaultRowHeight);
    // New companion rows have no nested grid and must start at height 0, not at the default just
    // inserted.
    if (m_twoLevel)
        for (int r = row; r < row + count; ++r) UpdateRowExtent(r);

    if (m_current.row >= row) m_current.row += count;
    // A range that spans the insertion grows: rows 2..5 with 2 inserted at 4 become 2..7. Column
    // and whole-table ranges need no change of rows.
    for (GridRange& range : m_selection) {
        if (range.kind != GridRange::Cells && range.kind != GridRange::Rows) continue;
        range.top = ShiftForInsert(range.top, row, count);
        range.bottom = ShiftForInsert(range.bottom, row, count);
    }
    RenumberChildren(row);
    NotifyLayout();
    RedrawRows(row, GetRowCount());
}

void GridCore::RemoveRows(int from, int to) {
    from = std::max(from, 1);
    to = std::min(to, GetRowCount());
    if (from > to) return;
    const int count = to - from + 1;
    if (m_editing && m_current.row >= from && m_current.row <= to) {
        // The edited row is gone; what was typed goes with it.
        m_editing = false;
        m_editModified = false;
        m_editText.clear();
        if (m_observer) m_observer->OnGridEditState(*this);
    }
    // Nested grids of the removed rows go with them; move them out first so
    // that the grid is consistent while they tell their views.
    std::vector<std::unique_ptr<RowData>> removed(std::make_move_iterator(m_rowData.begin() + from),
                                                  std::make_move_iterator(m_rowData.begin() + to + 1));
    m_rowData.erase(m_rowData.begin() + from, m_rowData.begin() + to + 1);
    m_rows.Erase(from, count);

    // Removing the last rows can leave the current row one past the end, so BeginEdit, EndEdit and
    // GetSelectedRows compare it with GetRowCount() before using it.
    if (m_current.IsValid()) m_current.row = ShiftForRemove(m_current.row, from, to);
    std::vector<GridRange> kept;
    for (GridRange range : m_selection) {
        if (range.kind == GridRange::Cells || range.kind == GridRange::Rows) {
            if (range.top >= from && range.bottom <= to) continue;
            // Ranges partly hit are cut, not dropped: rows 4..8 less 6..10 become 4..5, and rows
            // 4..8 less 2..5 become 2..4.
            range.top = ShiftForRemove(range.top, from, to);
            range.bottom = range.bottom > to ? range.bottom - count : std::min(range.bottom, from - 1);
            if (range.bottom < range.top) continue;
        }
        kept.push_back(range);
    }
    m_selection.swap(kept);
    RenumberChildren(from);
    removed.clear();
    NotifyLayout();
    // Reaches to the old row count, so that the strip left empty at the bottom is redrawn too.
    RedrawRows(from, GetRowCount() + count);
}

void GridCore::InsertCols(int col, int count) {
    if (count <= 0) return;
    col = std::clamp(col, 1, GetColCount() + 1);
    m_cols.Insert(col, count, m_defaultColWidth);
    InsertEmpty(m_colStyles, col, count);
    // Cells and covers carry their column numbers, so each row with data has to be renumbered;
    // moving the column slots is not enough.
    for (auto& data : m_rowData) {
        if (!data) continue;
        for (StoredCell& cell : data->cells) cell.col = ShiftForInsert(cell.col, col, count);
        for (Cover& cover : data->covers) {
            cover.left = ShiftForInsert(cover.left, col, count);
            cover.right = ShiftForInsert(cover.right, col, count);
        }
    }
    if (m_current.col >= col) m_current.col += count;
    for (GridRange& range : m_selection) {
        if (range.kind != GridRange::Cells && range.kind != GridRange::Cols) continue;
        range.left = ShiftForInsert(range.left, col, count);
        range.right = ShiftForInsert(range.right, col, count);
    }
    NotifyLayout();
    RedrawRange(GridRange::ColRange(col, GetColCount()));
}

void GridCore::RemoveCols(int from, int to) {
    from = std::max(from, 1);
    to = std::min(to, GetColCount());
    if (from > to) return;
    const int count = to - from + 1;
    m_cols.Erase(from, count);
    m_colStyles.erase(m_colStyles.begin() + from, m_colStyles.begin() + to + 1);
    for (std::size_t r = 0; r < m_rowData.size(); ++r) {
        auto& data = m_rowData[r];
        if (!data) continue;
        auto& cells = data->cells;
        cells.erase(std::remove_if(cells.begin(), cells.end(),
                                   [&](const StoredCell& c) { return c.col >= from && c.col <= to; }),
                    cells.end());
        for (StoredCell& cell : cells)
            if (cell.col > to) cell.col -= count;
        auto& covers = data->covers;
        covers.erase(std::remove_if(covers.begin(), covers.end(),
                                    [&](const Cover& c) { return c.left >= from && c.right <= to; }),
                     covers.end());
        for (Cover& cover : covers) {
            cover.left = ShiftForRemove(cover.left, from, to);
            cover.right = cover.right > to ? cover.right - count : std::min(cover.right, from - 1);
        }
        // The row may have held nothing but cells or covers in the removed columns.
        DropRowIfEmpty(static_cast<int>(r));
    }
    if (m_current.IsValid()) {
        if (m_editing && m_current.col >= from && m_current.col <= to) {
            m_editing = false;
            m_editModified = false;
            m_editText.clear();
            if (m_observer) m_observer->OnGridEditState(*this);
        }
        // Held to the last column, so losing the rightmost columns moves the current cell left.
        m_current.col = std::min(ShiftForRemove(m_current.col, from, to), GetColCount());
    }
    std::vector<GridRange> kept;
    for (GridRange range : m_selection) {
        if (range.kind == GridRange::Cells || range.kind == GridRange::Cols) {
            if (range.left >= from && range.right <= to) continue;
            range.left = ShiftForRemove(range.left, from, to);
            range.right = range.right > to ? range.right - count : std::min(range.right, from - 1);
            if (range.right < range.left) continue;
        }
        kept.push_back(range);
    }
    m_selection.swap(kept);
    NotifyLayout();
    RedrawRange(GridRange::ColRange(from, GetColCount() + count));
}

// --- Sizes ---

void GridCore::SetDefaultRowHeight(int height) {
    height = std::max(height, 1);
    if (height == m_defaultRowHeight) return;
    m_defaultRowHeight = height;
    for (int r = 0; r <= GetRowCount(); ++r) UpdateRowExtent(r);
    NotifyLayout();
    RedrawAll();
}

int GridCore::EffectiveRowHeight(int row) const {
    const RowData* data = FindRow(row);
    if (m_twoLevel && IsCompanionRow(row)) {
        // A companion row takes its height from its nested grid; a height given through
        // SetRowHeight has no effect on it.
        if (!data || !data->expanded || !data->child || data->hidden) return 0;
        bool ownScrolling = false;
        return CompanionHeight(LogicalRowOf(row), ownScrolling);
    }
    if (!data) return m_defaultRowHeight;
    if (data->hidden) return 0;
    return data->height >= 0 ? data->height : m_defaultRowHeight;
}

void GridCore::UpdateRowExtent(int row) { m_rows.Set(row, EffectiveRowHeight(row)); }

int GridCore::GetRowHeight(int row) const {
    if (row < 0 || row > GetRowCount()) return 0;
    return m_rows.Get(row);
}

void GridCore::SetRowHeight(int row, int height) {
    if (row < 0 || row > GetRowCount()) return;
    // Negative values mean the default height again. TouchRow may create a slot just for that, and
    // DropRowIfEmpty frees it if it holds nothing else.
    TouchRow(row).height = std::max(height, -1);
    DropRowIfEmpty(row);
    UpdateRowExtent(row);
    NotifyLayout();
    RedrawRows(row, GetRowCount());
}

void GridCore::HideRows(int from, int to, bool hide) {
    from = std::max(from, 0);
    to = std::min(to, GetRowCount());
    if (from > to) return;
    for (int r = from; r <= to; ++r) {
        // The row's own height stays stored beside the flag, so showing the row again brings that
        // height back.
        TouchRow(r).hidden = hide;
        DropRowIfEmpty(r);
        UpdateRowExtent(r);
    }
    NotifyLayout();
    RedrawRows(from, GetRowCount());
}

bool GridCore::IsRowHidden(int row) const {
    const RowData* data = FindRow(row);
    return data && data->hidden;
}

int GridCore::GetColWidth(int col) const {
    if (col < 0 || col > GetColCount()) return 0;
    return m_cols.Get(col);
}

void GridCore::SetColWidth(int col, int width) { SetColWidths(col, col, width); }

void GridCore::SetColWidths(int from, int to, int width) {
    from = std::max(from, 0);
    to = std::min(to, GetColCount());
    if (from > to) return;
    for (int c = from; c <= to; ++c) m_cols.Set(c, width);
    NotifyLayout();
    RedrawRange(GridRange::ColRange(from, GetColCount()));
}

int GridCore::GetRowTop(int row) const { return static_cast<int>(m_rows.Start(row)); }
int GridCore::GetColLeft(int col) const { return static_cast<int>(m_cols.Start(col)); }
int GridCore::GetTotalHeight() const { return static_cast<int>(m_rows.Total()); }
int GridCore::GetTotalWidth() const { return static_cast<int>(m_cols.Total()); }
int GridCore::GetRowAt(int y) const { return m_rows.IndexAt(y); }
int GridCore::GetColAt(int x) const { return m_cols.IndexAt(x); }

void GridCore::SetFrozenRows(int rows, int headerRows) {
    m_frozenRows = std::max(rows, 0);
    // Header rows are the first of the frozen rows, so 3 header rows with 1 frozen become 1.
    m_headerRows = std::clamp(headerRows, 0, m_frozenRows);
    NotifyLayout();
    RedrawAll();
}

void GridCore::SetFrozenCols(int cols, int headerCols) {
    m_frozenCols = std::max(cols, 0);
    m_headerCols = std::clamp(headerCols, 0, m_frozenCols);
    NotifyLayout();
    RedrawAll();
}

// --- Styles ---

void GridCore::SetColStyle(int col, const GridStyle* style) {
    if (col < 0 || col > GetColCount()) return;
    auto& slot = m_colStyles[static_cast<std::size_t>(col)];
    if (style)
        slot = std::make_unique<GridStyle>(*style);
    else
        slot.reset();
    RedrawRange(GridRange::ColRange(col, col));
}

const GridStyle* GridCore::GetColStyle(int col) const {
    if (col < 0 || col > GetColCount()) return nullptr;
    return m_colStyles[static_cast<std::size_t>(col)].get();
}

const GridStyle* GridCore::GetStoredStyle(int row, int col) const {
    // The pointer returned goes into the row's cell list and is good until that row's cells
    // change.
    const RowData* data = FindRow(row);
    if (!data) return nullptr;
    for (const StoredCell& cell : data->cells)
        if (cell.col == col) return &cell.style;
    return nullptr;
}

void GridCore::ComposeStyle(int row, int col, GridStyle& out) const {
    // Later layers win: standard, header, column, stored cell, then the hook, which gets the
    // merged result and can override it. A header cell therefore stays read-only unless a later
    // layer changes that.
    out = m_standard;
    if (row < m_headerRows || col < m_headerCols) out.Merge(m_header);
    if (const GridStyle* colStyle = GetColStyle(col)) out.Merge(*colStyle);
    if (const GridStyle* stored = GetStoredStyle(row, col)) out.Merge(*stored);
    if (m_hooks) m_hooks->QueryCellStyle(*this, row, col, out);
}

GridStyle GridCore::GetStyle(int row, int col) const {
    GridStyle style;
    ComposeStyle(row, col, style);
    return style;
}

std::string GridCore::GetValue(int row, int col) const { return GetStyle(row, col).GetValue(); }

GridStoreResult GridCore::StoreStyle(int row, int col, const GridStyle& style, GridStoreMode mode, int type) {
    // Outside the grid there is nothing to store, and Handled keeps callers from treating it as a
    // refusal.
    if (row < 0 || row > GetRowCount() || col < 0 || col > GetColCount()) return GridStoreResult::Handled;
    GridStoreResult result = GridStoreResult::Default;
    if (m_hooks) result = m_hooks->StoreCellStyle(*this, row, col, style, type);
    if (result == GridStoreResult::Default) {
        auto& cells = TouchRow(row).cells;
        // Cells stay sorted by column. With 1 and 4 stored, column 3 finds 4 and is inserted
        // before it.
        auto it = std::find_if(cells.begin(), cells.end(), [col](const StoredCell& c) { return c.col >= col; });
        if (it == cells.end() || it->col != col) it = cells.insert(it, StoredCell{col, GridStyle()});
        if (mode == GridStoreMode::Replace)
            it->style = style;
        else
            it->style.Merge(style);
    }
    // The hooks' store may have changed the grid (a model notice removing
    // the row): redraw only what still exists.
    if (row <= GetRowCount() && col <= GetColCount()) RedrawRange(GridRange::Cell(row, col));
    return result;
}

void GridCore::SetStyleRange(const GridRange& range, const GridStyle& style, GridStoreMode mode, int type) {
    const GridRange cells = range.Concrete(GetRowCount(), GetColCount());
    // One redraw for the block rather than one per cell.
    ++m_redrawHeld;
    // The loops compare with the live counts again on each step, since a store hook may remove
    // rows or columns meanwhile.
    for (int r = cells.top; r <= cells.bottom && r <= GetRowCount(); ++r)
        for (int c = cells.left; c <= cells.right && c <= GetColCount(); ++c) StoreStyle(r, c, style, mode, type);
    --m_redrawHeld;
    RedrawRange(cells);
}

bool GridCore::StoreUserValue(int row, int col, const std::string& text) {
    if (!GetStyle(row, col).IsEditable()) return false;
    GridStyle value;
    value.SetValue(text);
    const GridStoreResult result = StoreStyle(row, col, value);
    if (result == GridStoreResult::Refused) {
        // Reports only when an error is pending, so a refusal without one stays silent.
        if (GetUIState().GetErrorId() != 0) GetUIState().ReportError(CAUIState::kShowPending);
        return false;
    }
    return true;
}

// --- Covered cells ---

void GridCore::SetCoveredCells(const GridRange& cells) {
    if (!cells.IsCells() || cells.top < 0 || cells.top > GetRowCount()) return;
    // A cover lives in its top row, is found by its left column, and counts the rows below: rows
    // 3..5 store span 2 in row 3. Setting one with the same top left replaces the old one.
    RemoveCoveredCells(cells.top, cells.left);
    const int span = cells.bottom - cells.top;
    TouchRow(cells.top).covers.push_back({cells.left, cells.right, span});
    m_maxCoverSpan = std::max(m_maxCoverSpan, span);
    RedrawRange(cells);
}

void GridCore::RemoveCoveredCells(int row, int col) {
    RowData* data = FindRow(row);
    if (!data) return;
    auto& covers = data->covers;
    covers.erase(std::remove_if(covers.begin(), covers.end(), [col](const Cover& c) { return c.left == col; }),
                 covers.end());
    DropRowIfEmpty(row);
    // The spans of the removed covers are no longer at hand, so the redraw takes the largest span
    // set so far.
    RedrawRows(row, row + m_maxCoverSpan);
}

bool GridCore::GetCoveredCells(int row, int col, GridRange& out) const {
    if (row < 0 || row > GetRowCount()) return false;
    // On a companion row everything from the child column to the last acts as one cell, the place
    // of the nested grid.
    if (m_twoLevel && IsCompanionRow(row) && col >= m_childCol) {
        out = GridRange::CellRange(row, m_childCol, row, GetColCount());
        return true;
    }
    // A cover may begin in a row above, at most m_maxCoverSpan up: with span 2 stored in row 3,
    // row 5 tries 5, 4 and 3, and 3 + 2 >= 5 matches.
    for (int r = row; r >= 0 && r >= row - m_maxCoverSpan; --r) {
        const RowData* data = FindRow(r);
        if (!data) continue;
        for (const Cover& c : data->covers)
            if (r + c.rowSpan >= row && col >= c.left && col <= c.right) {
                out = GridRange::CellRange(r, c.left, r + c.rowSpan, c.right);
                return true;
            }
    }
    return false;
}

// --- Current cell and its edit ---

bool GridCore::SetCurrentCell(int row, int col, unsigned flags) {
    if (row < 0 || row > GetRowCount() || col < 0 || col > GetColCount()) return false;
    GridRange covered;
    // A cell under a cover stands for the cover's top left cell.
    if (GetCoveredCells(row, col, covered)) {
        row = covered.top;
        col = covered.left;
    }
    const GridCell previous = m_current;
    // A move to another cell first saves the open edit, and a failed save cancels the move.
    // Staying on the same cell keeps the edit going.
    if (m_editing) {
        if (previous == GridCell{row, col}) {
            if ((flags & kGridRefreshEditor) && m_observer) m_observer->OnGridEditState(*this);
        } else if (!EndEdit(true)) {
            return false;
        }
    }
    m_current = {row, col};
    if (m_observer && !m_locked) m_observer->OnGridCurrentCell(*this, previous, flags);
    return true;
}

void GridCore::ResetCurrentCell() {
    if (m_editing) {
        // The typed text is dropped, not stored; a caller that wants it kept calls EndEdit(true)
        // first.
        m_editing = false;
        m_editModified = false;
        m_editText.clear();
        if (m_observer) m_observer->OnGridEditState(*this);
    }
    const GridCell previous = m_current;
    m_current = {};
    if (m_observer && !m_locked && previous.IsValid()) m_observer->OnGridCurrentCell(*this, previous, 0);
}

bool GridCore::BeginEdit(const std::string* text) {
    if (!HasCurrentCell() || m_current.row > GetRowCount() || m_current.col > GetColCount()) return false;
    if (m_editing) return true;
    const GridStyle style = GetStyle(m_current.row, m_current.col);
    // A check box changes at a click; it has no text to edit.
    if (!style.IsEditable() || style.GetControl() == GridControl::CheckBox) return false;
    m_editing = true;
    m_editText = text ? *text : style.GetValue();
    // Text handed in counts as a change, so EndEdit stores it even if nothing more is typed.
    m_editModified = text != nullptr;
    if (m_observer) m_observer->OnGridEditState(*this);
    return true;
}

void GridCore::SetEditText(const std::string& text, bool modified) {
    m_editText = text;
    m_editModified = modified;
}

bool GridCore::EndEdit(bool save) {
    // False means the edit is still open, because the observer withheld its text or the store
    // refused it. Text not marked modified is not written.
    if (!m_editing) return true;
    if (save) {
        std::string text = m_editText;
        bool modified = m_editModified;
        if (m_observer && !m_observer->FetchEditText(*this, text, modified)) return false;
        // Kept before storing, so that a refused edit still holds what was typed.
        m_editText = text;
        m_editModified = modified;
        if (modified) {
            GridStyle value;
            value.SetValue(text);
            const GridCell cell = m_current;
            if (StoreStyle(cell.row, cell.col, value) == GridStoreResult::Refused) {
                if (GetUIState().GetErrorId() != 0) GetUIState().ReportError(CAUIState::kShowPending);
                return false;
            }
            // Storing may have removed the row (and the edit with it).
            if (!m_editing) return true;
        }
    }
    m_editing = false;
    m_editModified = false;
    m_editText.clear();
    if (m_observer) m_observer->OnGridEditState(*this);
    if (m_current.row <= GetRowCount() && m_current.col <= GetColCount())
        RedrawRange(GridRange::Cell(m_current.row, m_current.col));
    return true;
}

// --- Selection ---

void GridCore::SelectRange(const GridRange& range, bool add) {
    GridRange adjusted = range;
    if (m_hooks) m_hooks->OnSelectRange(*this, adjusted);
    if (!add) ClearSelection();
    m_selection.push_back(adjusted);
    RedrawRange(adjusted);
}

void GridCore::ExtendSelection(const GridRange& range) {
    if (m_selection.empty()) {
        SelectRange(range);
        return;
    }
    GridRange adjusted = range;
    if (m_hooks) m_hooks->OnSelectRange(*this, adjusted);
    // Only the newest range is replaced; both its old and its new extent are redrawn, as it may
    // have shrunk.
    RedrawRange(m_selection.back());
    m_selection.back() = adjusted;
    RedrawRange(adjusted);
}

void GridCore::ClearSelection() {
    if (m_selection.empty()) return;
    // Emptied before the redraws, so that an observer painting at once no longer finds the cells
    // selected.
    GridRangeList old;
    old.swap(m_selection);
    for (const GridRange& range : old) RedrawRange(range);
}

bool GridCore::IsCellSelected(int row, int col) const {
    for (const GridRange& range : m_selection)
        if (range.Contains(row, col)) return true;
    return false;
}

bool GridCore::IsTableSelected() const {
    for (const GridRange& range : m_selection)
        if (range.IsTable()) return true;
    return false;
}

std::vector<std::pair<int, int>> GridCore::GetSelectedRows(bool wholeRowsOnly, bool useCurrentCell) const {
    // Ranges come in selection order and are not merged: 2..4 and 3..6 give both pairs, so a
    // caller counting rows has to handle the overlap. A whole table starts at 1, leaving out row
    // 0.
    std::vector<std::pair<int, int>> rows;
    for (const GridRange& range : m_selection) {
        if (range.IsTable() || (range.IsCols() && !wholeRowsOnly)) {
            if (GetRowCount() >= 1) rows.emplace_back(1, GetRowCount());
        } else if (range.IsRows() || (range.IsCells() && !wholeRowsOnly)) {
            const int top = std::max(range.top, 0);
            const int bottom = std::min(range.bottom, GetRowCount());
            if (top <= bottom) rows.emplace_back(top, bottom);
        }
    }
    if (rows.empty() && useCurrentCell && HasCurrentCell() && m_current.row <= GetRowCount())
        rows.emplace_back(m_current.row, m_current.row);
    return rows;
}

// --- Moving rows and columns ---

int GridCore::GetRowDropTarget(int from, int to, int dest) const {
    if (!m_hooks || dest < 0) return -1;
    // `dest` is the row the block goes in front of. For rows 3..5 the targets 3 to 6 change
    // nothing and give -1. The hook adjusts first, so its answer goes through the same tests.
    dest = m_hooks->AdjustDropRow(*this, dest);
    // Dropped onto themselves, they stay.
    if (dest < 0 || (dest >= from && dest <= to + 1) || !m_hooks->CanDropRows(*this, from, to, dest)) return -1;
    return dest;
}

int GridCore::GetColumnDropTarget(int from, int to, int dest) const {
    if (!m_hooks || dest < 0 || (dest >= from && dest <= to + 1) || !m_hooks->CanDropColumns(*this, from, to, dest))
        return -1;
    return dest;
}

bool GridCore::DropRows(int from, int to, int dest) {
    dest = GetRowDropTarget(from, to, dest);
    if (dest < 0) return false;
    // The hook does the move; the grid changes nothing here itself. A target of 0 or more also
    // proves that m_hooks is set.
    m_hooks->MoveRows(*this, from, to, dest);
    return true;
}

bool GridCore::DropColumns(int from, int to, int dest) {
    if (GetColumnDropTarget(from, to, dest) < 0) return false;
    m_hooks->MoveColumns(*this, from, to, dest);
    return true;
}

// --- Updates ---

bool GridCore::LockUpdate(bool lock) {
    // Returned so that a caller can restore it and locks can nest: an inner LockUpdate(previous)
    // with true keeps the outer lock. On release, one layout and one full redraw stand for all
    // that was held back.
    const bool previous = m_locked;
    m_locked = lock;
    if (previous && !lock && m_pendingWhileLocked) {
        m_pendingWhileLocked = false;
        NotifyLayout();
        RedrawAll();
    }
    return previous;
}

void GridCore::NotifyRedraw(const GridRange& range) {
    // Tested before the lock, so a held redraw is not noted as pending; SetStyleRange redraws the
    // whole block afterwards.
    if (m_redrawHeld > 0) return;
    if (m_locked) {
        m_pendingWhileLocked = true;
        return;
    }
    if (m_observer) m_observer->OnGridRedraw(*this, range);
}

void GridCore::NotifyLayout() {
    // The parent grid is not told of a new height while locked either; LockUpdate comes back here
    // on release.
    if (m_locked) {
        m_pendingWhileLocked = true;
        return;
    }
    if (m_observer) m_observer->OnGridLayout(*this);
    TellParentHeight();
}

void GridCore::RedrawRows(int from, int to) {
    if (from > to) return;
    NotifyRedraw(GridRange::RowRange(from, to));
}

void GridCore::RedrawRange(const GridRange& range) { NotifyRedraw(range); }

void GridCore::RedrawAll() { NotifyRedraw(GridRange::WholeTable()); }

// --- Two-level form ---

void GridCore::SetTwoLevel(bool on, int childCol) {
    m_twoLevel = on;
    m_childCol = std::max(childCol, 0);
    for (int r = 0; r <= GetRowCount(); ++r) UpdateRowExtent(r);
    NotifyLayout();
    RedrawAll();
}

// 10 rows make 4 logical rows, and 3 or fewer make none.
int GridCore::GetLogicalRowCount() const { return m_twoLevel ? std::max(0, (GetRowCount() - 2) / 2) : 0; }

void GridCore::InsertLogicalRows(int logicalRow, int count) {
    // Each logical row is a parent row with its companion directly below, hence two rows apiece.
    if (count > 0) InsertRows(ParentRowOf(logicalRow), 2 * count);
}

void GridCore::RemoveLogicalRows(int from, int to) {
    if (from <= to) RemoveRows(ParentRowOf(from), CompanionRowOf(to));
}

bool GridCore::IsExpanded(int logicalRow) const {
    const RowData* data = FindRow(CompanionRowOf(logicalRow));
    return data && data->expanded;
}

void GridCore::SetExpanded(int logicalRow, bool expanded) {
    const int row = CompanionRowOf(logicalRow);
    if (!m_twoLevel || logicalRow < 1 || row > GetRowCount() || IsExpanded(logicalRow) == expanded) return;
    // Created before the flag is set. If the hooks make none, the row is still marked expanded but
    // keeps height 0 until a nested grid exists.
    if (expanded) GetChildGrid(logicalRow, true);
    TouchRow(row).expanded = expanded;
    DropRowIfEmpty(row);
    UpdateCompanion(logicalRow);
    NotifyLayout();
    RedrawRows(row - 1, GetRowCount());
}

GridCore* GridCore::GetChildGrid(int logicalRow, bool create) {
    const int row = CompanionRowOf(logicalRow);
    if (!m_twoLevel || logicalRow < 1 || row > GetRowCount()) return nullptr;
    if (RowData* data = FindRow(row); data && data->child) return data->child.get();
    if (!create || !m_hooks) return nullptr;
    std::unique_ptr<GridCore> child = m_hooks->CreateChildGrid(*this, logicalRow);
    if (!child) return nullptr;
    GridCore* made = child.get();
    // Linked and stored before the hook runs, because filling the nested grid changes its height,
    // which it reports through these links.
    made->m_parent = this;
    made->m_parentLogicalRow = logicalRow;
    TouchRow(row).child = std::move(child);
    m_hooks->OnChildGridCreated(*this, logicalRow, *made);
    // Filling the nested grid may have changed this grid; find it again.
    if (GetChildGrid(logicalRow, false) != made) return nullptr;
    UpdateCompanion(logicalRow);
    NotifyLayout();
    return made;
}

std::vector<std::pair<int, GridCore*>> GridCore::GetChildGrids() const {
    std::vector<std::pair<int, GridCore*>> children;
    if (!m_twoLevel) return children;
    for (int r = 2; r <= GetRowCount(); r += 2)
        if (const RowData* data = FindRow(r); data && data->child)
            children.emplace_back(LogicalRowOf(r), data->child.get());
    return children;
}

bool GridCore::RowHasChild(int row) const {
    const RowData* data = FindRow(row);
    return data && data->child;
}

void GridCore::RenumberChildren(int fromRow) {
    if (!m_twoLevel) return;
    // A nested grid names itself to its parent by logical row, so a stale number would resize the
    // wrong row.
    for (int r = std::max(fromRow, 0); r <= GetRowCount(); ++r)
        if (RowData* data = FindRow(r); data && data->child) data->child->m_parentLogicalRow = LogicalRowOf(r);
}

int GridCore::CompanionHeight(int logicalRow, bool& ownScrolling) const {
    ownScrolling = false;
    const RowData* data = FindRow(CompanionRowOf(logicalRow));
    if (!data || !data->child) return 0;
    int height = data->child->GetTotalHeight() + kCompanionRowExtra;
    // From the threshold on, the nested grid may take only a share of the view and scrolls by
    // itself. The cap is not applied until a view height is set.
    if (m_viewHeight > 0 && height >= kCapFromHeight) {
        const int cap = static_cast<int>(kCapShareOfView * m_viewHeight);
        if (height >= cap) {
            ownScrolling = true;
            height = cap;
        }
    }
    return height;
}

void GridCore::UpdateCompanion(int logicalRow) {
    const int row = CompanionRowOf(logicalRow);
    if (row > GetRowCount()) return;
    RowData* data = FindRow(row);
    bool ownScrolling = false;
    int height = 0;
    if (data && data->child) {
        height = CompanionHeight(logicalRow, ownScrolling);
        data->child->m_ownScrolling = ownScrolling;
        // Only the extent goes to 0 when the row is collapsed; the scrolling flag above is kept up
        // to date for the next expansion.
        if (!data->expanded || data->hidden) height = 0;
    }
    m_rows.Set(row, height);
}

void GridCore::ChildHeightChanged(int logicalRow) {
    const int row = CompanionRowOf(logicalRow);
    if (row > GetRowCount() || !RowHasChild(row)) return;
    const int before = m_rows.Get(row);
    UpdateCompanion(logicalRow);
    // Stops here for a collapsed row, which stays at 0, and for one that stays at its cap.
    // Otherwise NotifyLayout passes the change on to this grid's own parent.
    if (m_rows.Get(row) == before) return;
    NotifyLayout();
    RedrawRows(row, GetRowCount());
}

void GridCore::TellParentHeight() {
    if (!m_parent || m_parentLogicalRow < 0) return;
    const std::int64_t total = m_rows.Total();
    // Layout notices also come for changes that leave the height alone, such as a column width;
    // the parent hears only of a new total.
    if (total == m_lastTotalHeight) return;
    m_lastTotalHeight = total;
    m_parent->ChildHeightChanged(m_parentLogicalRow);
}

void GridCore::SetViewHeight(int height) {
    height = std::max(height, 0);
    if (height == m_viewHeight) return;
    // Kept even outside the two-level form, since SetTwoLevel works out companion heights from it
    // later.
    m_viewHeight = height;
    if (!m_twoLevel) return;
    for (const auto& [logicalRow, child] : GetChildGrids()) UpdateCompanion(logicalRow);
    NotifyLayout();
    RedrawAll();
}

}  // namespace bq
