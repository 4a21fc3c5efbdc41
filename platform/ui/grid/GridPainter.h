#pragma once

// Draws one grid cell from its composed style, in the desktop's look: header
// cells as the style draws item-view headers, check boxes and drop-list
// arrows as the style draws them, selection and text in the palette's
// colours. Shared by the grid widget and anything that prints a grid.

#include <QColor>
#include <QRect>

#include <cstdint>

#include "platform/core/grid/GridStyle.h"

class QPainter;
class QWidget;

namespace bq {

struct GridCellPaint {
    QRect rect;
    bool selected = false;   // in the selection (headers: a selected row or column)
    bool current = false;    // the current cell
    bool showArrow = false;  // a drop list shows its arrow (on the current cell)
    bool focused = false;    // the grid has the keyboard focus
};

class GridPainter {
public:
    // Horizontal room between a cell's border and its text.
    static constexpr int kTextMargin = 4;

    explicit GridPainter(const QWidget* widget);

    // Background, content and the right and bottom grid lines of a cell.
    void Paint(QPainter& painter, const GridStyle& style, const GridCellPaint& cell) const;
    // The frame that marks the current cell.
    void PaintCurrentFrame(QPainter& painter, const QRect& rect) const;
    // Whether the cell's text is wider than the room it has.
    bool IsTextCutOff(const GridStyle& style, const QRect& rect) const;

    QColor GridLineColour() const { return m_gridLine; }

private:
    void PaintHeader(QPainter& painter, const GridStyle& style, const GridCellPaint& cell) const;
    void PaintCheckBox(QPainter& painter, const GridStyle& style, const GridCellPaint& cell) const;
    void PaintPlusMinus(QPainter& painter, const GridStyle& style, const GridCellPaint& cell) const;
    void PaintText(QPainter& painter, const GridStyle& style, const GridCellPaint& cell, QRect textRect) const;

    const QWidget* m_widget;
    QColor m_gridLine;
};

// A model colour (0x00BBGGRR) as a QColor.
QColor GridColour(std::uint32_t bgr);

}  // namespace bq
