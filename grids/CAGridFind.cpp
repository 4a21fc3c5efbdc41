/*
 * Walks a list's cells row by row, tests the text of each and, when replacing, stores the new text
 * through the grid. A RowPos is a grid and a row in it; FirstRow, LastRow, NextRow and PrevRow set
 * or move it, so Find and ReplaceAll need not know when the walk enters or leaves a nested guest
 * grid. Matches decides for both of them which cells count, and FindInText is the one text
 * comparison behind matching and replacing. In two-level lists an item's row is paired with a
 * companion row, which is why guest rows are stepped by two.
 */
#include "grids/CAGridFind.h"

#include <algorithm>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "grids/CAGuestsGridImpl.h"
#include "model/CAKind.h"
#include "model/CAUndoManager.h"
#include "platform/core/Document.h"
#include "platform/core/grid/GridCore.h"

using bq::GridCore;

namespace {

bool IsWordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_') return true;
    // The code page's letters: those with a case, and the sharp s.
    return u >= 0x80 && (UpperCaseChar(c) != LowerCaseChar(c) || u == 0xDF);
}

// Does not check bounds: the caller must ensure that pos plus the length of `what` stays within
// `value`, as the loop in FindInText does.
bool SameAt(const std::string& value, std::size_t pos, const std::string& what, bool matchCase) {
    for (std::size_t i = 0; i < what.size(); ++i) {
        const char a = value[pos + i];
        const char b = what[i];
        if (matchCase ? a != b : UpperCaseChar(a) != UpperCaseChar(b)) return false;
    }
    return true;
}

}  // namespace

CAFindOptions& GetLastFind() {
    static CAFindOptions last;
    return last;
}

int FindInText(const std::string& value, const CAFindOptions& options, std::size_t from) {
    const std::string& what = options.text;
    if (what.empty() || what.size() > value.size()) return -1;
    for (std::size_t pos = from; pos + what.size() <= value.size(); ++pos) {
        if (!SameAt(value, pos, what, options.matchCase)) continue;
        if (options.wholeWord) {
            const std::size_t end = pos + what.size();
            // A failed word test moves on by one byte and does not end the search. Looking for the
            // word "cat" in "concat cat" rejects position 3, after the "n", and returns 7.
            if ((pos > 0 && IsWordChar(value[pos - 1])) || (end < value.size() && IsWordChar(value[end]))) continue;
        }
        return static_cast<int>(pos);
    }
    return -1;
}

// The search goes on in the original value, past each match, so inserted text is never searched
// again. Replacing "a" with "aa" in "aba" gives "aabaa" and a count of 2. An empty search text
// gives the value back unchanged with a count of 0.
std::string ReplaceInText(const std::string& value, const CAFindOptions& options, int& count) {
    count = 0;
    std::string out;
    std::size_t start = 0;
    for (int pos; (pos = FindInText(value, options, start)) >= 0;) {
        out.append(value, start, static_cast<std::size_t>(pos) - start);
        out += options.replaceWith;
        start = static_cast<std::size_t>(pos) + options.text.size();
        ++count;
    }
    out.append(value, start, std::string::npos);
    return out;
}

// --- The order of the cells ---

bool CAGridFinder::IsTwoLevel() const {
    const int kind = m_list.GetViewKind();
    return kind == CAKind::kGroup || kind == CAKind::kSeater;
}

// When the nested grid has no usable current cell, the column returned is one past the last. With
// 6 columns that is 7: a forward Find starts at 8, has nothing left to scan and enters the guests,
// while a backward one starts at 6, in the item's own row.
CAFindCell CAGridFinder::GetStartCell() const {
    GridCore* grid = m_list.GetGrid();
    if (!grid || !grid->HasCurrentCell()) return {};
    const bq::GridCell current = grid->GetCurrentCell();
    if (current.row < m_list.GetFirstDataRow() || current.row > grid->GetRowCount()) return {};
    if (!IsTwoLevel() || !GridCore::IsCompanionRow(current.row)) return {grid, current.row, current.col};
    // The current cell stands in the guests nested in this row.
    const int logicalRow = GridCore::LogicalRowOf(current.row);
    if (GridCore* nested = grid->GetChildGrid(logicalRow, false); nested && nested->HasCurrentCell()) {
        const CAGuestsGridImpl* impl = CAGuestsGridImpl::GetImpl(nested);
        bq::GridCell cell = nested->GetCurrentCell();
        // A guest's companion row lies just below its item row, so one step up reaches the row the
        // search visits.
        if (GridCore::IsCompanionRow(cell.row)) --cell.row;
        if (impl && cell.row >= impl->GetFirstDataRow() && cell.row <= nested->GetRowCount())
            return {nested, cell.row, cell.col};
    }
    // Before the first of them: just after the item's own row.
    return {grid, GridCore::ParentRowOf(logicalRow), grid->GetColCount() + 1};
}

// Writes `pos` only on success. NextRow, PrevRow and LastRow rely on this when they fall back to
// an item's own row.
bool CAGridFinder::NestedRow(int logicalRow, bool last, RowPos& pos) {
    GridCore* nested = m_list.GetChildGrid(GridCore::ParentRowOf(logicalRow));
    const CAGuestsGridImpl* impl = CAGuestsGridImpl::GetImpl(nested);
    // Item rows 3, 5, ... up to the one before the last (its companion).
    if (!impl || impl->GetFirstDataRow() > nested->GetRowCount() - 1) return false;
    // With 6 rows in the nested grid and data starting at row 3, the guests are at 3 and 5, so the
    // last is 6 - 1 = 5.
    pos = {nested, last ? nested->GetRowCount() - 1 : impl->GetFirstDataRow()};
    return true;
}

bool CAGridFinder::FirstRow(RowPos& pos) {
    GridCore* grid = m_list.GetGrid();
    if (!grid) return false;
    if (!IsTwoLevel()) {
        if (grid->GetRowCount() < m_list.GetFirstDataRow()) return false;
        pos = {grid, m_list.GetFirstDataRow()};
        return true;
    }
    // Counts items, not grid rows. An item without guests still has a row of its own to search.
    if (grid->GetLogicalRowCount() < 1) return false;
    pos = {grid, GridCore::ParentRowOf(1)};
    return true;
}

bool CAGridFinder::LastRow(RowPos& pos) {
    GridCore* grid = m_list.GetGrid();
    if (!grid) return false;
    if (!IsTwoLevel()) {
        if (grid->GetRowCount() < m_list.GetFirstDataRow()) return false;
        pos = {grid, grid->GetRowCount()};
        return true;
    }
    const int last = grid->GetLogicalRowCount();
    if (last < 1) return false;
    // The last guest of the last item comes last in reading order; an item that lists nobody ends
    // with its own row.
    if (!NestedRow(last, true, pos)) pos = {grid, GridCore::ParentRowOf(last)};
    return true;
}

bool CAGridFinder::NextRow(RowPos& pos) {
    GridCore* grid = m_list.GetGrid();
    if (!IsTwoLevel()) {
        if (pos.row + 1 > grid->GetRowCount()) return false;
        ++pos.row;
        return true;
    }
    int logicalRow;
    if (pos.grid == grid) {
        // From an item's row into its guests.
        logicalRow = GridCore::LogicalRowOf(pos.row);
        if (NestedRow(logicalRow, false, pos)) return true;
    } else {
        // With 6 nested rows, row 3 goes on to 5, but 5 would go to 7, past the last item row, so
        // the walk returns to the outer grid.
        if (pos.row + 2 <= pos.grid->GetRowCount() - 1) {
            pos.row += 2;
            return true;
        }
        // Read before `pos` is overwritten, as the nested grid is the only link back to the item
        // it belongs to.
        logicalRow = pos.grid->GetParentLogicalRow();
    }
    if (logicalRow + 1 > grid->GetLogicalRowCount()) return false;
    pos = {grid, GridCore::ParentRowOf(logicalRow + 1)};
    return true;
}

// Visits the rows of NextRow in exact reverse: guests from last to first, then their item's row,
// then the last guest of the item before.
bool CAGridFinder::PrevRow(RowPos& pos) {
    GridCore* grid = m_list.GetGrid();
    if (!IsTwoLevel()) {
        if (pos.row - 1 < m_list.GetFirstDataRow()) return false;
        --pos.row;
        return true;
    }
    if (pos.grid != grid) {
        const CAGuestsGridImpl* impl = CAGuestsGridImpl::GetImpl(pos.grid);
        if (impl && pos.row - 2 >= impl->GetFirstDataRow()) {
            pos.row -= 2;
            return true;
        }
        // From the first guest back to the item's own row.
        pos = {grid, GridCore::ParentRowOf(pos.grid->GetParentLogicalRow())};
        return true;
    }
    // From an item's row to the last guest of the item before it.
    const int logicalRow = GridCore::LogicalRowOf(pos.row) - 1;
    if (logicalRow < 1) return false;
    if (!NestedRow(logicalRow, true, pos)) pos = {grid, GridCore::ParentRowOf(logicalRow)};
    return true;
}

// --- Searching ---

bool CAGridFinder::Matches(const CAFindCell& cell, const CAFindOptions& options) {
    const GridCore* grid = cell.grid;
    // Row 0 passes this test, while columns are counted from 1.
    if (!grid || cell.row < 0 || cell.row > grid->GetRowCount() || cell.col < 1 || cell.col > grid->GetColCount())
        return false;
    // A column narrowed to nothing shows nothing.
    if (grid->GetColWidth(cell.col) <= 0) return false;
    const bq::GridStyle style = grid->GetStyle(cell.row, cell.col);
    if (!style.GetEnabled()) return false;
    switch (style.GetControl()) {
        case bq::GridControl::Header:
        case bq::GridControl::PlusMinus:
        case bq::GridControl::CheckBox:
            // Their values are not shown as text.
            return false;
        default:
            return FindInText(style.GetValue(), options) >= 0;
    }
}

CAFindCell CAGridFinder::Find(const CAFindOptions& options, const CAFindCell& from, bool forward) {
    if (options.text.empty()) return {};
    RowPos pos{nullptr, -1};
    int col;
    if (!from.IsValid()) {
        if (!(forward ? FirstRow(pos) : LastRow(pos))) return {};
        col = forward ? 1 : pos.grid->GetColCount();
    } else {
        pos = {from.grid, from.row};
        // May fall outside the row, at 0 or past the last column. The scans below clamp it or run
        // no steps, and the walk moves on to the neighbouring row.
        col = forward ? from.col + 1 : from.col - 1;
    }
    for (;;) {
        const int last = pos.grid->GetColCount();
        if (forward) {
            for (int c = std::max(col, 1); c <= last; ++c)
                if (Matches({pos.grid, pos.row, c}, options)) return {pos.grid, pos.row, c};
        } else {
            for (int c = std::min(col, last); c >= 1; --c)
                if (Matches({pos.grid, pos.row, c}, options)) return {pos.grid, pos.row, c};
        }
        if (!(forward ? NextRow(pos) : PrevRow(pos))) return {};
        // The column count is read again because the new row may belong to another grid, with a
        // different number of columns.
        col = forward ? 1 : pos.grid->GetColCount();
    }
}

// --- Replacing ---

CAReplaceResult CAGridFinder::ReplaceInCell(const CAFindCell& cell, const CAFindOptions& options) {
    if (!Matches(cell, options)) return CAReplaceResult::NoMatch;
    GridCore& grid = *cell.grid;
    // Holds the value from before the store, which the read-back at the end is compared with.
    // Replacing a text by itself therefore reports Unchanged.
    const bq::GridStyle style = grid.GetStyle(cell.row, cell.col);
    if (!style.IsEditable()) return CAReplaceResult::NotEditable;
    int count = 0;
    // A fresh style with only the value set, so that none of the cell's other attributes are
    // handed to the store.
    bq::GridStyle value;
    value.SetValue(ReplaceInText(style.GetValue(), options, count));
    if (grid.StoreStyle(cell.row, cell.col, value) == bq::GridStoreResult::Refused) return CAReplaceResult::Refused;
    // The model may keep a value of its own (an id is never overwritten).
    return grid.GetValue(cell.row, cell.col) != style.GetValue() ? CAReplaceResult::Replaced
                                                                 : CAReplaceResult::Unchanged;
}

CAReplaceAllResult CAGridFinder::ReplaceAll(const CAFindOptions& options) {
    CAReplaceAllResult result;
    RowPos pos{nullptr, -1};
    // Returns before the undo group is opened when there is nothing to look for or no row to
    // search.
    if (options.text.empty() || !FirstRow(pos)) return result;
    bq::WaitCursor wait;
    // Lives until the function returns, so every store made in the loop falls within it.
    CAUndoGroup step;
    do {
        for (int col = 1; col <= pos.grid->GetColCount(); ++col) {
            const CAFindCell cell{pos.grid, pos.row, col};
            // Tested here as well as in ReplaceInCell so that cells that show the text but cannot
            // be edited are still counted as matches.
            if (!Matches(cell, options)) continue;
            ++result.matches;
            switch (ReplaceInCell(cell, options)) {
                case CAReplaceResult::Replaced:
                    ++result.replaced;
                    break;
                case CAReplaceResult::Refused:
                    // Only the first refusal's error is kept, and it must be read before the
                    // ReportError(0) below. Three refusals give a count of 3 and the reason of the
                    // first.
                    if (result.refused++ == 0) {
                        result.errorId = GetUIState().GetErrorId();
                        result.errorText = GetUIState().GetErrorText();
                    }
                    // Shown once for all of them, by the caller.
                    GetUIState().ReportError(0);
                    break;
                // NotEditable and Unchanged cells count only as matches, so `matches` can exceed
                // `replaced` and `refused` together.
                default:
                    break;
            }
        }
    } while (NextRow(pos));
    return result;
}
