/*
 * Builds ranges with ordered bounds and tests or clips them by kind. The factories write -1 for an
 * open end bound, so code that reads bounds must look at kind first or call Concrete, which turns
 * a range of any kind into a plain block.
 */
#include "platform/core/grid/GridRange.h"

#include <algorithm>
#include <utility>

namespace bq {

GridRange GridRange::CellRange(int top, int left, int bottom, int right) {
    if (top > bottom) std::swap(top, bottom);
    if (left > right) std::swap(left, right);
    return {Cells, top, left, bottom, right};
}

GridRange GridRange::RowRange(int top, int bottom) {
    if (top > bottom) std::swap(top, bottom);
    return {Rows, top, 0, bottom, -1};
}

GridRange GridRange::ColRange(int left, int right) {
    if (left > right) std::swap(left, right);
    return {Cols, 0, left, -1, right};
}

GridRange GridRange::WholeTable() { return {Table, 0, 0, -1, -1}; }

bool GridRange::Contains(int row, int col) const {
    switch (kind) {
        case Table:
            return true;
        case Rows:
            return row >= top && row <= bottom;
        case Cols:
            return col >= left && col <= right;
        case Cells:
        default:
            return row >= top && row <= bottom && col >= left && col <= right;
    }
}

bool GridRange::IntersectsRows(int from, int to) const {
    if (kind == Table || kind == Cols) return true;
    // Any overlap counts: rows 2 to 5 meet 5 to 9, since 2 <= 9 and 5 >= 5.
    return top <= to && bottom >= from;
}

GridRange GridRange::Concrete(int lastRow, int lastCol) const {
    GridRange r = *this;
    if (kind == Table || kind == Cols) {
        r.top = 0;
        r.bottom = lastRow;
    }
    if (kind == Table || kind == Rows) {
        r.left = 0;
        r.right = lastCol;
    }
    r.kind = Cells;
    r.top = std::max(r.top, 0);
    r.left = std::max(r.left, 0);
    // Clipping can leave bottom below top: rows 8 to 9 with lastRow 5 become 8 to 5, a block that
    // contains no cell.
    r.bottom = std::min(r.bottom, lastRow);
    r.right = std::min(r.right, lastCol);
    return r;
}

}  // namespace bq
