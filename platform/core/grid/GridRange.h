#pragma once

// Cells, ranges of cells and selections of a grid. Rows and columns count
// from 0, which is the header row and the header column.

#include <vector>

namespace bq {

struct GridCell {
    int row = -1;
    int col = -1;

    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const GridCell&) const = default;
};

// A block of cells, whole rows, whole columns or the whole table. Bounds are
// inclusive; whole rows ignore the column bounds, whole columns the row
// bounds.
struct GridRange {
    enum Kind { Cells, Rows, Cols, Table };

    Kind kind = Cells;
    int top = 0;
    int left = 0;
    int bottom = -1;
    int right = -1;

    static GridRange CellRange(int top, int left, int bottom, int right);
    static GridRange Cell(int row, int col) { return CellRange(row, col, row, col); }
    static GridRange RowRange(int top, int bottom);
    static GridRange ColRange(int left, int right);
    static GridRange WholeTable();

    bool IsCells() const { return kind == Cells; }
    bool IsRows() const { return kind == Rows; }
    bool IsCols() const { return kind == Cols; }
    bool IsTable() const { return kind == Table; }
    bool Contains(int row, int col) const;
    bool IntersectsRows(int from, int to) const;
    // The same cells as a block within a grid whose last row and column are
    // given (whole rows become columns 0 to lastCol, and so on), clipped to
    // the grid.
    GridRange Concrete(int lastRow, int lastCol) const;

    bool operator==(const GridRange&) const = default;
};

using GridRangeList = std::vector<GridRange>;

}  // namespace bq
