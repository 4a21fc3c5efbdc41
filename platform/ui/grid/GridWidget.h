#pragma once

// The widget that shows a grid core and lets the user work in it the way a
// spreadsheet does: headers, grid lines and frozen panes; a current cell
// moved by the keys and the mouse; selections of cells, rows, columns and
// the table; in-place editors for text, numbers, drop lists and check
// boxes; wheel and scroll bars; tool tips for cut-off cells; and nested
// grids shown in the companion rows of a two-level grid.
//
// It paints the way virtualised item views do: the first row a scroll
// offset shows comes from the core's prefix sums, painting stops at the
// viewport's edge, and nothing is done for rows out of sight. Nested grids
// get a widget only while their row is on screen.

#include <QAbstractScrollArea>
#include <QPointer>

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/core/grid/GridCore.h"
#include "platform/ui/grid/GridPainter.h"

class QComboBox;
class QLineEdit;

namespace bq {

class GridWidget : public QAbstractScrollArea, public GridObserver {
    Q_OBJECT

public:
    // Shows `core` (not owned) and hands it the font's metrics: the default
    // row height and the average character width.
    explicit GridWidget(GridCore* core, QWidget* parent = nullptr);
    ~GridWidget() override;

    GridCore* core() const { return m_core; }

    // The last column grows to the view's right edge.
    void setStretchLastColumn(bool on);

    // Where a cell is drawn, in viewport coordinates (a covered cell gives
    // its whole block); empty when out of sight.
    QRect cellRect(int row, int col) const;
    // The cell under a viewport point; invalid outside every cell.
    GridCell cellAt(const QPoint& pos) const;
    void scrollToCell(int row, int col);

    // The editor of the current cell; null while none is open.
    QWidget* editor() const { return m_editor; }
    // Stores the open edit; false when it was refused and stays open.
    bool commitEdit();

    // What the Delete key does; without one it clears the selected cells
    // that can be edited.
    void setDeleteHandler(std::function<void()> handler) { m_deleteHandler = std::move(handler); }

    // A line marking where dragged rows would land: above `row` (past the
    // last row: below it); -1 hides it. The same for columns, left of `col`.
    void setDropLine(int row);
    void setDropColumn(int col);
    int dropLine() const { return m_dropRow; }
    int dropColumn() const { return m_dropCol; }
    // Where rows (columns) dropped at a viewport point would go: the row
    // (column) they would stand before, by the nearer border.
    int dropRowAt(const QPoint& pos) const;
    int dropColAt(const QPoint& pos) const;

    // The widget of a nested grid while its row is on screen; null
    // otherwise.
    GridWidget* childWidget(const GridCore* child) const;
    // Makes the widgets of nested grids (each in `holder`, its parent);
    // without one, plain grid widgets show them.
    using ChildFactory = std::function<GridWidget*(GridCore* child, QWidget* holder)>;
    void setChildWidgetFactory(ChildFactory factory) { m_childFactory = std::move(factory); }
    // Lays out now what changed since the last layout (scroll ranges, the
    // nested grids' widgets), rather than when the event loop comes round.
    void updateLayout();

    // For measuring: cells drawn by the last paint.
    int lastPaintedCells() const { return m_paintedCells; }

signals:
    void currentCellChanged(int row, int col);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // GridObserver
    void OnGridRedraw(const GridCore& grid, const GridRange& range) override;
    void OnGridLayout(const GridCore& grid) override;
    void OnGridCurrentCell(const GridCore& grid, GridCell previous, unsigned flags) override;
    void OnGridEditState(const GridCore& grid) override;
    bool FetchEditText(const GridCore& grid, std::string& text, bool& modified) override;
    void OnGridDestroyed(const GridCore& grid) override;

    // Geometry: the frozen panes and where scrolled rows and columns land.
    int frozenHeight() const;
    int frozenWidth() const;
    int rowY(int row) const;
    int colX(int col) const;
    int colWidth(int col) const;
    int lastColLeft() const;
    QRect rangeRect(const GridRange& range) const;
    void updateMetrics();
    void scheduleLayout();
    void doLayout();
    void updateScrollBars();
    void layoutChildren();

    void paintDropLines(QPainter& painter);
    // The header rows go on as empty headers past the last column.
    void paintHeaderBand(QPainter& painter, const QRect& dirty);
    void headerClick(const GridCell& cell, bool shift, bool ctrl);
    void paintBlock(QPainter& painter, const QRect& dirty, int firstRow, int lastRow, int firstCol, int lastCol);

    // Moving and selecting.
    bool moveTo(int row, int col, bool extend);
    void moveBy(int rows, int cols, bool extend);
    int nextVisibleRow(int row, int step) const;
    int nextVisibleCol(int col, int step) const;
    int firstDataRow() const;
    int firstDataCol() const;
    int pageRows(int from, int step) const;
    void clearSelectedCells();

    // Editing.
    void beginEdit(const QString* typed, bool showPopup);
    void openEditor();
    void closeEditor();
    void placeEditor();
    QString editorText() const;
    void toggleCheckBox(int row, int col);
    bool handleEditorKey(QKeyEvent* event);

    GridCore* m_core;
    GridPainter m_painter;
    bool m_stretchLastColumn = false;
    bool m_layoutPending = false;
    bool m_fullRepaintPending = false;
    int m_paintedCells = 0;

    // The selection being made with the mouse or Shift.
    GridCell m_anchor;
    enum class Drag { None, Cells, Rows, Cols, ColWidth, PendingRowMove, RowMove, PendingColMove, ColMove };
    Drag m_drag = Drag::None;
    // Rows or columns picked up by their headers.
    QPoint m_movePress;
    GridCell m_movePressCell;
    int m_moveFrom = -1;
    int m_moveTo = -1;
    int m_dropRow = -1;
    int m_dropCol = -1;
    int m_resizeCol = -1;
    int m_resizeStart = 0;
    int m_resizeWidth = 0;

    QPointer<QWidget> m_editor;
    QLineEdit* m_lineEdit = nullptr;
    QComboBox* m_combo = nullptr;
    bool m_editorModified = false;
    bool m_showPopup = false;

    std::function<void()> m_deleteHandler;
    ChildFactory m_childFactory;

    struct Child {
        QWidget* holder;
        GridWidget* widget;
    };
    std::unordered_map<const GridCore*, Child> m_children;
};

}  // namespace bq
