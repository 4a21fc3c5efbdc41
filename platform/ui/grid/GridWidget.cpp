/*
 * Shows a GridCore on screen and turns keyboard, mouse and input-method events into calls on it.
 * The core holds cells, sizes, selection and edit state; it answers through the observer methods,
 * which ask for repaints or a layout and open or close the editor. Size changes only mark a layout
 * as pending; doLayout then sets the scroll bars, the nested grids and the editor, in that order,
 * as the later steps use scroll positions. Painting goes through the visible rows and columns and
 * hands the cells to GridPainter. In a two-level grid, companion rows carry nested GridWidgets.
 */
#include "platform/ui/grid/GridWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

namespace bq {

namespace {

// Room above and below a row's text.
constexpr int kRowPadding = 8;
// How close to a column border in the header the pointer must be to drag it.
constexpr int kResizeMargin = 3;
// Redraw requests kept while a layout is pending; more repaint everything.
constexpr std::size_t kMaxPendingRedraws = 32;

// Both kinds are edited in a QComboBox; openEditor makes it editable only for DropListOrType.
bool IsDropList(GridControl control) {
    return control == GridControl::DropList || control == GridControl::DropListOrType;
}

}  // namespace

GridWidget::GridWidget(GridCore* core, QWidget* parent)
    : QAbstractScrollArea(parent), m_core(core), m_painter(this) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Without tracking, mouseMoveEvent would come only while a button is held, and the cursor
    // could not change over a column border.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // This promises Qt that paintEvent covers the whole area it is given, which is why paintEvent
    // starts by filling it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_core) m_core->SetObserver(this);
    // The metrics set the core's default row height and character width. They come first because
    // the scroll ranges in doLayout depend on those sizes.
    updateMetrics();
    doLayout();
}

GridWidget::~GridWidget() {
    // The editor uses this object as event filter and signal receiver. Deleting it here, and not
    // later along with the viewport, means that it goes while the GridWidget part still exists.
    if (m_editor) delete m_editor.data();
    // Another observer may have been set since the constructor ran; that one must stay registered.
    if (m_core && m_core->GetObserver() == this) m_core->SetObserver(nullptr);
}

void GridWidget::setStretchLastColumn(bool on) {
    // The extra width is not stored in the core. colWidth works it out when asked, so only a new
    // layout is needed.
    m_stretchLastColumn = on;
    scheduleLayout();
}

// --- Geometry ---

int GridWidget::frozenHeight() const {
    if (!m_core) return 0;
    // Rows are numbered from 0 to GetRowCount() inclusive, header rows first. The top of the first
    // scrolled row equals the height of the frozen ones; the min() keeps the index at most one
    // past the last row when more rows are frozen than exist.
    return m_core->GetRowTop(std::min(m_core->GetFrozenRows(), m_core->GetRowCount() + 1));
}

int GridWidget::frozenWidth() const {
    if (!m_core) return 0;
    // The same for columns: the left edge of the first scrolled column is the width of the frozen
    // ones.
    return m_core->GetColLeft(std::min(m_core->GetFrozenCols(), m_core->GetColCount() + 1));
}

// Turns a row into a y position in the viewport. Frozen rows ignore the scroll bar; a scrolled row
// with top 120 appears at 70 when the bar stands at 50. The result can be negative or lie behind
// the frozen pane, so callers clip it. The core must not be null.
int GridWidget::rowY(int row) const {
    const int top = m_core->GetRowTop(row);
    return row < m_core->GetFrozenRows() ? top : top - verticalScrollBar()->value();
}

// Works as rowY does, with the horizontal scroll bar and the frozen columns.
int GridWidget::colX(int col) const {
    const int left = m_core->GetColLeft(col);
    return col < m_core->GetFrozenCols() ? left : left - horizontalScrollBar()->value();
}

int GridWidget::lastColLeft() const { return colX(m_core->GetColCount()); }

int GridWidget::colWidth(int col) const {
    const int width = m_core->GetColWidth(col);
    // With stretching on, a last column of width 80 that starts at x = 300 in a viewport of 500
    // becomes 200 wide. The max() keeps its own width when the columns already reach past the
    // edge. A frozen last column is not stretched.
    if (m_stretchLastColumn && col == m_core->GetColCount() && col >= m_core->GetFrozenCols())
        return std::max(width, viewport()->width() - lastColLeft());
    return width;
}

// Gives the part of the viewport that has to be redrawn for a range. Unlike cellRect it does not
// cut at the frozen panes, so the area may be larger than what is seen of the cells.
QRect GridWidget::rangeRect(const GridRange& range) const {
    if (!m_core) return {};
    const QRect view = viewport()->rect();
    if (range.IsTable()) return view;
    const GridRange cells = range.Concrete(m_core->GetRowCount(), m_core->GetColCount());
    // Concrete fits open-ended row and column ranges to the present table size. A range that ends
    // up with no cells gives an empty rectangle, and the caller then asks for no repaint.
    if (cells.top > cells.bottom || cells.left > cells.right) return {};
    // Rows and columns may lie in the frozen panes or in the scrolled part;
    // the block on screen spans from the first to the last one.
    int top = rowY(cells.top);
    int bottom = rowY(cells.bottom) + m_core->GetRowHeight(cells.bottom);
    // Whole columns take the full height, and whole rows the full width, so the headers and the
    // space past the last cell are redrawn too.
    if (range.IsCols()) {
        top = 0;
        bottom = view.height();
    }
    int left = colX(cells.left);
    int right = colX(cells.right) + colWidth(cells.right);
    if (range.IsRows()) {
        left = 0;
        right = view.width();
    }
    // QRect counts its second corner as inside, so the area reaches one pixel past the cells on
    // the right and at the bottom.
    return QRect(QPoint(left, top), QPoint(right, bottom)).intersected(view);
}

// Gives the visible part of a cell in viewport coordinates, or of the whole block when the cell
// belongs to a covered one. The result is empty for a cell outside the table, scrolled out of
// sight or hidden; callers test isEmpty() for that.
QRect GridWidget::cellRect(int row, int col) const {
    if (!m_core || row < 0 || col < 0 || row > m_core->GetRowCount() || col > m_core->GetColCount()) return {};
    GridRange block = GridRange::Cell(row, col);
    GridRange covered;
    if (m_core->GetCoveredCells(row, col, covered)) block = covered;
    const int top = rowY(block.top);
    const int bottom = rowY(block.bottom) + m_core->GetRowHeight(block.bottom);
    const int left = colX(block.left);
    const int right = colX(block.right) + colWidth(block.right);
    QRect rect(left, top, right - left, bottom - top);
    // A scrolled cell is out of sight where the frozen panes cover it.
    QRect pane = viewport()->rect();
    // With frozen rows 40 high, a scrolled cell that reaches from y = 30 to 49 keeps only 40 to
    // 49. A block that begins in the frozen part is not cut.
    if (block.top >= m_core->GetFrozenRows()) pane.setTop(frozenHeight());
    if (block.left >= m_core->GetFrozenCols()) pane.setLeft(frozenWidth());
    rect = rect.intersected(pane);
    return rect.isEmpty() ? QRect() : rect;
}

// The reverse of rowY and colX: finds the cell under a viewport point. An invalid cell comes back
// for a point outside the viewport or past the last row or column.
GridCell GridWidget::cellAt(const QPoint& pos) const {
    if (!m_core || !viewport()->rect().contains(pos)) return {};
    const int fh = frozenHeight();
    const int fw = frozenWidth();
    // A point in the frozen pane is looked up as it is, others with the scroll position added.
    // With 40 pixels frozen and the bar at 100, y = 30 looks up 30, and y = 50 looks up 150.
    int row = pos.y() < fh ? m_core->GetRowAt(pos.y()) : m_core->GetRowAt(pos.y() + verticalScrollBar()->value());
    if (pos.y() >= fh && row < m_core->GetFrozenRows()) row = m_core->GetFrozenRows();
    int col = pos.x() < fw ? m_core->GetColAt(pos.x()) : m_core->GetColAt(pos.x() + horizontalScrollBar()->value());
    if (pos.x() >= fw && col < m_core->GetFrozenCols()) col = m_core->GetFrozenCols();
    // The core knows only the column's own width, so a point in the stretched part comes back as
    // past the end. It still belongs to the last column.
    if (col > m_core->GetColCount() && m_stretchLastColumn && pos.x() >= lastColLeft()) col = m_core->GetColCount();
    if (row > m_core->GetRowCount() || col > m_core->GetColCount()) return {};
    GridRange covered;
    // A hit anywhere in a covered block answers with its top left cell, so that the whole block
    // acts as one cell for clicks and tool tips.
    if (m_core->GetCoveredCells(row, col, covered)) return {covered.top, covered.left};
    return {row, col};
}

void GridWidget::scrollToCell(int row, int col) {
    if (!m_core || row < 0 || col < 0) return;
    // The scroll bars' ranges may be out of date while a layout is pending, and the clamp below
    // would then stop too early.
    if (m_layoutPending) doLayout();
    if (row >= m_core->GetFrozenRows() && row <= m_core->GetRowCount()) {
        const int top = m_core->GetRowTop(row);
        const int bottom = top + m_core->GetRowHeight(row);
        const int fh = frozenHeight();
        QScrollBar* bar = verticalScrollBar();
        int value = bar->value();
        // With a viewport 200 high and 40 frozen, a row from 300 to 320 moves the bar from 0 to
        // 120. The test for the top comes second so that it wins: a row taller than the room shows
        // its beginning.
        if (bottom > value + viewport()->height()) value = bottom - viewport()->height();
        if (top < value + fh) value = top - fh;
        bar->setValue(std::clamp(value, 0, bar->maximum()));
    }
    // The same steps for columns. Frozen ones are passed over, since they are in place at any
    // scroll position.
    if (col >= m_core->GetFrozenCols() && col <= m_core->GetColCount()) {
        const int left = m_core->GetColLeft(col);
        const int right = left + m_core->GetColWidth(col);
        const int fw = frozenWidth();
        QScrollBar* bar = horizontalScrollBar();
        int value = bar->value();
        if (right > value + viewport()->width()) value = right - viewport()->width();
        if (left < value + fw) value = left - fw;
        bar->setValue(std::clamp(value, 0, bar->maximum()));
    }
}

void GridWidget::updateMetrics() {
    if (!m_core) return;
    const QFontMetrics metrics(font());
    m_core->SetDefaultRowHeight(metrics.height() + kRowPadding);
    // Column widths are given in characters; a character here is the mean
    // of the letters plus a pixel, which leaves names of that many letters
    // room beside the cell's margins.
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The division rounds up before the extra pixel is added. For 52 letters, a total of 364
    // pixels gives 7 + 1 = 8, and 365 gives 8 + 1 = 9.
    const int charWidth = (metrics.horizontalAdvance(letters) + letters.size() - 1) / letters.size() + 1;
    m_core->SetAverageCharWidth(std::max(charWidth, metrics.averageCharWidth()));
    verticalScrollBar()->setSingleStep(m_core->GetDefaultRowHeight());
    horizontalScrollBar()->setSingleStep(charWidth * 4);
}

// --- Layout ---

void GridWidget::scheduleLayout() {
    // Many size changes in a row end in one layout: the first queues it, and the later ones find
    // the flag set.
    if (m_layoutPending) return;
    m_layoutPending = true;
    // The call has this widget as its context, so Qt drops it if the widget is destroyed before
    // the event loop gets to it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A resize, scrollToCell or updateLayout may have done the layout in the meantime and
            // cleared the flag; there is then nothing left to do.
            if (m_layoutPending) doLayout();
        },
        Qt::QueuedConnection);
}

void GridWidget::doLayout() {
    // Cleared before the work starts, so that a change reported during the layout can schedule
    // another one.
    m_layoutPending = false;
    // New ranges can move the scroll positions, and both the nested grids and the editor are
    // placed by those positions.
    updateScrollBars();
    layoutChildren();
    placeEditor();
    // Rows may have moved: what is on screen is drawn again (never more).
    viewport()->update();
    m_fullRepaintPending = false;
}

void GridWidget::updateScrollBars() {
    if (!m_core) return;
    const QSize view = viewport()->size();
    // The core learns the view height before its total height is read, so that any row height that
    // depends on the view is settled by then.
    if (m_core->IsTwoLevel()) m_core->SetViewHeight(view.height());
    QScrollBar* v = verticalScrollBar();
    // A table 1000 high in a view of 300 scrolls from 0 to 700. One that fits gets the range 0 to
    // 0.
    v->setRange(0, std::max(0, m_core->GetTotalHeight() - view.height()));
    // A page leaves out the frozen rows, because rows hidden behind them would otherwise be
    // skipped when paging. The step is at least 1, even when the frozen rows fill the view.
    v->setPageStep(std::max(1, view.height() - frozenHeight()));
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, m_core->GetTotalWidth() - view.width()));
    h->setPageStep(std::max(1, view.width() - frozenWidth()));
}

void GridWidget::updateLayout() {
    // For callers that need positions now and cannot wait for the queued layout; without a pending
    // one it does nothing.
    if (m_layoutPending) doLayout();
}

GridWidget* GridWidget::childWidget(const GridCore* child) const {
    // Only nested grids in sight, or with an edit open, are in the map. For others the result is
    // null even though the core has the child.
    const auto it = m_children.find(child);
    return it == m_children.end() ? nullptr : it->second.widget;
}

void GridWidget::layoutChildren() {
    // The new set of nested widgets is collected here. Widgets that stay are taken out of
    // m_children, so what is left there afterwards is out of sight or gone.
    std::unordered_map<const GridCore*, Child> shown;
    if (m_core && m_core->IsTwoLevel() && m_core->GetRowCount() > 0) {
        const int fh = frozenHeight();
        const int fw = frozenWidth();
        const QRect view = viewport()->rect();
        const int v = verticalScrollBar()->value();
        // The search starts at the first row below the frozen pane and ends at the row on the
        // viewport's last pixel.
        const int first = m_core->GetRowAt(fh + v);
        const int last = std::min(m_core->GetRowAt(v + view.height() - 1), m_core->GetRowCount());
        const int childCol = std::min(m_core->GetChildCol(), m_core->GetColCount());
        // Companion rows are looked for on even numbers from 2 up, so an odd start moves on by
        // one: 5 starts at 6, and 0 starts at 2. IsCompanionRow still has the last word.
        for (int row = std::max(first % 2 == 0 ? first : first + 1, 2); row <= last; row += 2) {
            // A row no higher than the extra space has no room for a nested grid; hidden rows are
            // passed over in the same way.
            if (!GridCore::IsCompanionRow(row) || m_core->GetRowHeight(row) <= GridCore::kCompanionRowExtra)
                continue;
            GridCore* child = m_core->GetChildGrid(GridCore::LogicalRowOf(row), false);
            if (!child) continue;
            // The nested grid moves with the scrolled columns and is cut off
            // where the frozen columns begin.
            const int left = m_core->GetColLeft(childCol) - horizontalScrollBar()->value();
            const int right = lastColLeft() + colWidth(m_core->GetColCount());
            const QRect rect(left, rowY(row) + 1, std::max(0, right - left),
                             m_core->GetRowHeight(row) - GridCore::kCompanionRowExtra);
            QRect clip = view;
            clip.setTop(fh);
            // If the nested grid's column is itself frozen, the cut is at that column's own left
            // edge; otherwise it is where the frozen columns end.
            clip.setLeft(childCol < m_core->GetFrozenCols() ? m_core->GetColLeft(childCol) : fw);
            clip = clip.intersected(rect);
            if (clip.isEmpty()) continue;

            Child entry{};
            // The map is keyed by address, and a new core may get the address of a destroyed one,
            // whose widget has let go of its core. Comparing the widget's own core keeps such a
            // stale widget from being used again.
            if (auto it = m_children.find(child); it != m_children.end() && it->second.widget->core() == child) {
                entry = it->second;
                m_children.erase(it);
            } else {
                // Two widgets are used for clipping: the holder covers just the visible part, and
                // the grid inside keeps its full size.
                entry.holder = new QWidget(viewport());
                // The factory is optional and may also answer null; a plain GridWidget is used in
                // both cases.
                entry.widget = m_childFactory ? m_childFactory(child, entry.holder) : nullptr;
                if (!entry.widget) entry.widget = new GridWidget(child, entry.holder);
                entry.widget->setFrameShape(QFrame::NoFrame);
                entry.widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                entry.widget->setStretchLastColumn(m_stretchLastColumn);
            }
            // Set on reused widgets as well, since the child's need to scroll can change between
            // layouts.
            entry.widget->setVerticalScrollBarPolicy(child->NeedsOwnScrolling() ? Qt::ScrollBarAsNeeded
                                                                                 : Qt::ScrollBarAlwaysOff);
            entry.holder->setGeometry(clip);
            // The grid is placed relative to its holder. If it starts at y = 30 and the holder is
            // cut at 40, it sits at -10, and its first ten pixels stay hidden behind the frozen
            // rows.
            entry.widget->setGeometry(rect.translated(-clip.topLeft()));
            entry.holder->show();
            shown.emplace(child, entry);
        }
    }
    // Nested grids out of sight (or gone) give up their widgets; their data
    // stays with the core. One with an open edit keeps its widget, out of
    // sight, so that what was typed is still there to store.
    for (auto& [core, entry] : m_children) {
        // Hidden at once, because deleteLater removes the widget only after control has returned
        // to the event loop.
        entry.holder->hide();
        if (entry.widget->core() == core && entry.widget->editor())
            shown.emplace(core, entry);
        else
            entry.holder->deleteLater();
    }
    m_children.swap(shown);
}

// --- Painting ---

void GridWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    // This fill also covers the space beyond the last row and column, which no cell paints.
    painter.fillRect(dirty, palette().color(QPalette::Base));
    m_paintedCells = 0;
    m_fullRepaintPending = false;
    if (!m_core) return;
    if (m_layoutPending) {
        // Sizes changed since the scroll bars were set: set them first.
        updateScrollBars();
    }
    const QRect view = viewport()->rect();
    const int fh = frozenHeight();
    const int fw = frozenWidth();
    const int v = verticalScrollBar()->value();
    const int h = horizontalScrollBar()->value();
    const int lastRow = m_core->GetRowCount();
    const int lastCol = m_core->GetColCount();
    const int frozenRows = std::min(m_core->GetFrozenRows(), lastRow + 1);
    const int frozenCols = std::min(m_core->GetFrozenCols(), lastCol + 1);
    // The scrolled rows and columns on screen: found through the prefix
    // sums, never by walking.
    const int firstRow = std::max(m_core->GetRowAt(fh + v), frozenRows);
    const int endRow = std::min(m_core->GetRowAt(v + view.height() - 1), lastRow);
    const int firstCol = std::max(m_core->GetColAt(fw + h), frozenCols);
    const int endCol = std::min(m_core->GetColAt(h + view.width() - 1), lastCol);

    // The view is drawn in separate areas: the header band, then the scrolled cells, the frozen
    // columns, the frozen rows and the corner where both are frozen. Each block is clipped to its
    // own area, which keeps a half-scrolled cell from painting over a frozen one.
    paintHeaderBand(painter, dirty);
    const QRect scrolled(fw, fh, view.width() - fw, view.height() - fh);
    paintBlock(painter, dirty & scrolled, firstRow, endRow, firstCol, endCol);
    // Without frozen columns the last column here is -1, and paintBlock returns at once. The
    // frozen rows below work the same way.
    paintBlock(painter, dirty & QRect(0, fh, fw, view.height() - fh), firstRow, endRow, 0, frozenCols - 1);
    paintBlock(painter, dirty & QRect(fw, 0, view.width() - fw, fh), 0, frozenRows - 1, firstCol, endCol);
    paintBlock(painter, dirty & QRect(0, 0, fw, fh), 0, frozenRows - 1, 0, frozenCols - 1);

    // The current cell's frame, around its editor too.
    const GridCell current = m_core->GetCurrentCell();
    if (current.IsValid() && current.row >= m_core->GetHeaderRows() &&
        current.col >= m_core->GetHeaderCols()) {
        const QRect rect = cellRect(current.row, current.col);
        if (!rect.isEmpty()) {
            // paintBlock has restored the painter, so the clip has to be set again for the frame.
            painter.setClipRect(dirty);
            // Moved out by one pixel at the left and top, the frame covers the grid lines of the
            // neighbouring cells there.
            m_painter.PaintCurrentFrame(painter, rect.adjusted(-1, -1, 0, 0));
        }
    }
    paintDropLines(painter);
}

// Continues the header rows with empty header cells from the last column to the right edge of the
// viewport. When the last column already reaches the edge, as a stretched one does, the band is
// empty and nothing is drawn.
void GridWidget::paintHeaderBand(QPainter& painter, const QRect& dirty) {
    const int lastCol = m_core->GetColCount();
    const int right = colX(lastCol) + colWidth(lastCol);
    const QRect band(right, 0, viewport()->width() - right, frozenHeight());
    if (band.isEmpty() || !band.intersects(dirty)) return;
    GridStyle style = m_core->StandardStyle();
    style.Merge(m_core->HeaderStyle());
    painter.save();
    painter.setClipRect(dirty & band);
    for (int row = 0; row < std::min(m_core->GetHeaderRows(), m_core->GetRowCount() + 1); ++row) {
        const int height = m_core->GetRowHeight(row);
        if (height <= 0) continue;
        GridCellPaint cell;
        cell.rect = QRect(right, rowY(row), band.width(), height);
        m_painter.Paint(painter, style, cell);
    }
    painter.restore();
}

void GridWidget::paintDropLines(QPainter& painter) {
    if (m_dropRow < 0 && m_dropCol < 0) return;
    // The clip for the current cell's frame may still be set, and the line runs across the whole
    // view.
    painter.setClipping(false);
    const QColor colour = palette().color(QPalette::Highlight);
    const QRect view = viewport()->rect();
    if (m_dropRow >= 0) {
        const int last = m_core->GetRowCount();
        // One past the last row stands for the end of the table, where the line goes under the
        // last row.
        const int y = m_dropRow <= last ? rowY(m_dropRow) : rowY(last) + m_core->GetRowHeight(last);
        // The line is three pixels thick around the border: y = 100 covers 99 to 101. It is left
        // out where the border is scrolled behind the frozen rows or out of view.
        if (y >= frozenHeight() - 1 && y <= view.bottom() + 1) painter.fillRect(QRect(0, y - 1, view.width(), 3), colour);
    }
    if (m_dropCol >= 0) {
        const int last = m_core->GetColCount();
        const int x = m_dropCol <= last ? colX(m_dropCol) : colX(last) + colWidth(last);
        if (x >= frozenWidth() - 1 && x <= view.right() + 1) painter.fillRect(QRect(x - 1, 0, 3, view.height()), colour);
    }
}

// -1 takes the line away. An unchanged row asks for no repaint, which matters because this is
// called for each mouse move of a drag.
void GridWidget::setDropLine(int row) {
    if (row == m_dropRow) return;
    m_dropRow = row;
    viewport()->update();
}

void GridWidget::setDropColumn(int col) {
    if (col == m_dropCol) return;
    m_dropCol = col;
    viewport()->update();
}

// Gives the row before which dropped rows would land, or one past the last row for the end of the
// table. Without a core it gives -1. Whether the rows may land there is left to the core.
int GridWidget::dropRowAt(const QPoint& pos) const {
    if (!m_core) return -1;
    const int last = m_core->GetRowCount();
    const int first = m_core->GetHeaderRows();
    // Over the frozen rows the first data row is taken, so nothing can be dropped among the
    // headers.
    int row = pos.y() < frozenHeight() ? first : m_core->GetRowAt(pos.y() + verticalScrollBar()->value());
    if (row > last) return last + 1;
    row = std::max(row, first);
    // The middle of the row decides between before and after: for row 4 at y = 100 with height 20,
    // y = 105 gives 4 and y = 115 gives 5.
    const int half = rowY(row) + m_core->GetRowHeight(row) / 2;
    if (m_core->IsTwoLevel()) {
        // Between item rows: a companion row belongs to the item above it.
        if (GridCore::IsCompanionRow(row)) return row + 1;
        // Two rows on, because the item's companion row lies between: the lower half of row 3
        // gives 5.
        return pos.y() > half ? row + 2 : row;
    }
    return pos.y() > half ? row + 1 : row;
}

// The counterpart of dropRowAt for columns. The middle is taken from colWidth, so a stretched last
// column is split where the user sees its middle.
int GridWidget::dropColAt(const QPoint& pos) const {
    if (!m_core) return -1;
    const int last = m_core->GetColCount();
    const int first = m_core->GetHeaderCols();
    int col = pos.x() < frozenWidth() ? first : m_core->GetColAt(pos.x() + horizontalScrollBar()->value());
    if (col > last) return last + 1;
    col = std::max(col, first);
    return pos.x() > colX(col) + colWidth(col) / 2 ? col + 1 : col;
}

// Draws the cells of one pane, both limits included. The rows given are either frozen or scrolled,
// and so are the columns; the early exits rely on positions growing steadily within a block.
// Hidden rows and columns are passed over.
void GridWidget::paintBlock(QPainter& painter, const QRect& dirty, int firstRow, int lastRow, int firstCol,
                            int lastCol) {
    if (dirty.isEmpty() || firstRow > lastRow || firstCol > lastCol) return;
    painter.save();
    painter.setClipRect(dirty);
    const GridCell current = m_core->GetCurrentCell();
    const int headerRows = m_core->GetHeaderRows();
    const int headerCols = m_core->GetHeaderCols();
    const GridRangeList& selection = m_core->GetSelection();
    // An open editor holds the focus in place of the grid, and the grid still counts as focused
    // then.
    const bool focused = hasFocus() || (m_editor && m_editor->hasFocus());
    // Tells whether a row header is drawn as selected: for the current row and for rows touched by
    // a selection. Whole-column ranges are left out, as they would mark the header of each row.
    auto rowMarked = [&](int row) {
        if (row == current.row) return true;
        for (const GridRange& r : selection)
            if (r.IntersectsRows(row, row) && !r.IsCols()) return true;
        return false;
    };
    // The counterpart for column headers. Whole-row ranges match neither branch, so they do not
    // mark the column headers.
    auto colMarked = [&](int col) {
        if (col == current.col) return true;
        for (const GridRange& r : selection)
            if (r.IsCols() ? col >= r.left && col <= r.right : r.IsCells() && col >= r.left && col <= r.right)
                return true;
        return false;
    };

    GridStyle style;
    for (int row = firstRow; row <= lastRow; ++row) {
        const int height = m_core->GetRowHeight(row);
        if (height <= 0) continue;
        const int y = rowY(row);
        // Rows further on lie lower still, so the loop can end here; rows above the dirty area are
        // only skipped.
        if (y > dirty.bottom()) break;
        if (y + height <= dirty.top()) continue;
        const bool companionWithChild = m_core->IsTwoLevel() && GridCore::IsCompanionRow(row);
        for (int col = firstCol; col <= lastCol; ++col) {
            const int width = colWidth(col);
            if (width <= 0) continue;
            const int x = colX(col);
            if (x > dirty.right()) break;
            if (x + width <= dirty.left()) continue;

            GridCellPaint cell;
            GridRange covered;
            int styleRow = row;
            int styleCol = col;
            if (m_core->GetCoveredCells(row, col, covered)) {
                // A block is drawn once, from its first cell on screen.
                const int startRow = std::max(covered.top, firstRow);
                const int startCol = std::max(covered.left, firstCol);
                if (row != startRow || col != startCol) continue;
                const int bottom = rowY(covered.bottom) + m_core->GetRowHeight(covered.bottom);
                const int right = colX(covered.right) + colWidth(covered.right);
                // The rectangle spans the whole block, also the part out of sight, so that its
                // text is aligned to the full block; the clip trims the rest. The -1 is there
                // because QRect includes its second corner.
                cell.rect = QRect(QPoint(colX(covered.left), rowY(covered.top)), QPoint(right - 1, bottom - 1));
                // Style, value and selection come from the block's top left cell, whichever cell
                // the drawing started from.
                styleRow = covered.top;
                styleCol = covered.left;
                if (companionWithChild) {
                    // A nested grid's widget draws over this; the row keeps
                    // its bottom line.
                    painter.fillRect(cell.rect, palette().color(QPalette::Base));
                    painter.setPen(m_painter.GridLineColour());
                    painter.drawLine(cell.rect.bottomLeft(), cell.rect.bottomRight());
                    ++m_paintedCells;
                    continue;
                }
            } else {
                cell.rect = QRect(x, y, width, height);
            }
            m_core->ComposeStyle(styleRow, styleCol, style);
            const bool header = style.GetControl() == GridControl::Header;
            if (header) {
                // The corner shows as selected only for a selection of the whole table. Other
                // column headers follow the marked columns, and row headers the marked rows.
                if (styleRow < headerRows && styleCol < headerCols)
                    cell.selected = m_core->IsTableSelected();
                else if (styleRow < headerRows)
                    cell.selected = colMarked(styleCol);
                else
                    cell.selected = rowMarked(styleRow);
            } else {
                cell.selected = m_core->IsCellSelected(styleRow, styleCol);
            }
            cell.current = current.row == styleRow && current.col == styleCol;
            // The arrow shows where a click would open a list: on the current cell, if it can be
            // edited and no editor covers it.
            cell.showArrow = cell.current && !m_editor && IsDropList(style.GetControl()) && style.IsEditable();
            cell.focused = focused;
            m_painter.Paint(painter, style, cell);
            ++m_paintedCells;
        }
    }
    painter.restore();
}

// --- What the core tells ---

void GridWidget::OnGridRedraw(const GridCore&, const GridRange& range) {
    // In both cases the whole viewport is going to be drawn anyway. While a layout is pending,
    // positions worked out now could also be wrong.
    if (m_layoutPending || m_fullRepaintPending) return;
    if (range.IsTable()) {
        // Until that paint, no smaller request adds anything.
        m_fullRepaintPending = true;
        viewport()->update();
        return;
    }
    const QRect rect = rangeRect(range);
    if (!rect.isEmpty()) viewport()->update(rect);
}

// Only scheduled, so that a run of size changes does not cost a layout for each.
void GridWidget::OnGridLayout(const GridCore&) { scheduleLayout(); }

void GridWidget::OnGridCurrentCell(const GridCore&, GridCell previous, unsigned flags) {
    if (!m_core) return;
    const GridCell current = m_core->GetCurrentCell();
    if (!m_layoutPending && !m_fullRepaintPending) {
        // The cells and the header marks of the rows and columns they are in.
        for (const GridCell& cell : {previous, current}) {
            // The previous cell may no longer exist, for example after rows were removed.
            if (!cell.IsValid() || cell.row > m_core->GetRowCount() || cell.col > m_core->GetColCount()) continue;
            // Two pixels more on each side, because the frame reaches over the edge of the cell.
            viewport()->update(cellRect(cell.row, cell.col).adjusted(-2, -2, 2, 2));
            viewport()->update(QRect(0, rowY(cell.row), frozenWidth(), m_core->GetRowHeight(cell.row)));
            viewport()->update(QRect(colX(cell.col), 0, colWidth(cell.col), frozenHeight()));
        }
    }
    // Scrolling comes before placing the editor, whose position depends on it. The signal goes out
    // last, when the view has settled.
    if ((flags & kGridScrollInView) && current.IsValid()) scrollToCell(current.row, current.col);
    placeEditor();
    emit currentCellChanged(current.row, current.col);
}

// Opening and closing the editor is driven from here: the input handlers ask the core to begin or
// end an edit, and the core's report brings the widget into line with it.
void GridWidget::OnGridEditState(const GridCore&) {
    if (!m_core) return;
    if (m_core->IsEditing()) {
        if (m_editor) {
            // Made again for a changed style; what was typed stays.
            const QString text = editorText();
            const bool modified = m_editorModified || (m_lineEdit && m_lineEdit->isModified());
            closeEditor();
            openEditor();
            if (m_lineEdit) m_lineEdit->setText(text);
            if (m_combo && m_combo->isEditable()) m_combo->setEditText(text);
            if (m_combo && !m_combo->isEditable()) m_combo->setCurrentIndex(m_combo->findText(text));
            // Restored last: setText clears the line edit's own flag, and choosing an index in a
            // list sets m_editorModified through its signal.
            m_editorModified = modified;
        } else {
            openEditor();
        }
    } else {
        closeEditor();
    }
}

// Hands the typed text to the core when it asks for it. False means that the text holds a
// character that cannot be stored; the user has been told, and the editor has the focus again.
// Without an editor, `text` and `modified` keep what the core passed in.
bool GridWidget::FetchEditText(const GridCore&, std::string& text, bool& modified) {
    if (!m_editor) return true;
    std::string converted;
    if (!FromQStringOrReport(editorText(), converted)) {
        FocusRefusedControl(m_lineEdit ? static_cast<QWidget*>(m_lineEdit) : m_editor.data());
        return false;
    }
    text = converted;
    // The flag is only ever raised here, so a change the core already knows of is not lost.
    modified = modified || m_editorModified || (m_lineEdit && m_lineEdit->isModified());
    return true;
}

void GridWidget::OnGridDestroyed(const GridCore&) {
    // Cleared first, because closing the editor can move the focus and cause events, whose
    // handlers must not reach the dying core.
    m_core = nullptr;
    closeEditor();
    for (auto& [core, entry] : m_children) entry.holder->deleteLater();
    m_children.clear();
    viewport()->update();
}

// --- Moving and selecting ---

int GridWidget::firstDataRow() const { return nextVisibleRow(m_core->GetHeaderRows() - 1, 1); }

// Starting one before the first data column makes the search test that column too. If none is
// visible the start value comes back, which is a header column, or -1 without headers.
int GridWidget::firstDataCol() const { return nextVisibleCol(m_core->GetHeaderCols() - 1, 1); }

// Moves by |step| visible data rows and gives the row reached. It stops at the last visible row
// when there are too few, and gives `row` itself when there is none. With rows 1 to 5 and row 3
// hidden, 2 rows on from row 2 is row 5.
int GridWidget::nextVisibleRow(int row, int step) const {
    const int first = m_core->GetHeaderRows();
    const int last = m_core->GetRowCount();
    const int direction = step < 0 ? -1 : 1;
    int result = row;
    for (int n = std::abs(step), r = row; n > 0;) {
        r += direction;
        if (r < first || r > last) break;
        // A hidden row is passed over without using up a step.
        if (m_core->GetRowHeight(r) <= 0) continue;
        // Companion rows hold nested grids, which take their own keys.
        if (m_core->IsTwoLevel() && GridCore::IsCompanionRow(r)) continue;
        result = r;
        --n;
    }
    return result;
}

// The same walk for columns, which has no companion rows to pass over.
int GridWidget::nextVisibleCol(int col, int step) const {
    const int first = m_core->GetHeaderCols();
    const int last = m_core->GetColCount();
    const int direction = step < 0 ? -1 : 1;
    int result = col;
    for (int n = std::abs(step), c = col; n > 0;) {
        c += direction;
        if (c < first || c > last) break;
        // A last column of width 0 still counts as visible when stretching is on, since colWidth
        // then gives it the free space.
        if (m_core->GetColWidth(c) <= 0 && !(m_stretchLastColumn && c == last)) continue;
        result = c;
        --n;
    }
    return result;
}

// Counts the rows that fit in one page from `from`, with a step of 1 or -1. With 100 pixels of
// room and rows of 24, four fit (96) and the fifth (120) is not counted.
int GridWidget::pageRows(int from, int step) const {
    const int room = std::max(1, viewport()->height() - frozenHeight());
    int rows = 0;
    int used = 0;
    for (int r = from + step; r >= 0 && r <= m_core->GetRowCount() && used < room; r += step) {
        const int h = m_core->GetRowHeight(r);
        if (h <= 0) continue;
        used += h;
        if (used <= room) ++rows;
    }
    // At least one, so that the page keys still move on when the next row is taller than the view.
    return std::max(rows, 1);
}

// Makes a cell current and updates the selection and its anchor. With `extend` the selection spans
// from the anchor to the new cell; without it the selection is cleared and the anchor moves along.
// False means that the core refused the move, and selection and anchor are then unchanged here.
bool GridWidget::moveTo(int row, int col, bool extend) {
    if (!m_core || row < 0 || col < 0) return false;
    const GridCell before = m_core->GetCurrentCell();
    if (!m_core->SetCurrentCell(row, col, kGridScrollInView)) {
        // With an editor open, the focus goes back to it so that the user can correct the text.
        if (m_editor) FocusRefusedControl(m_lineEdit ? static_cast<QWidget*>(m_lineEdit) : m_editor.data());
        return false;
    }
    // Read back from the core and not taken from the arguments, as the cell it settled on is what
    // counts.
    const GridCell now = m_core->GetCurrentCell();
    if (extend) {
        // The first Shift move anchors at the cell it started from; later ones keep that anchor,
        // so the block can grow and shrink again.
        if (!m_anchor.IsValid()) m_anchor = before.IsValid() ? before : now;
        const GridRange block = GridRange::CellRange(m_anchor.row, m_anchor.col, now.row, now.col);
        if (m_core->GetSelection().empty())
            m_core->SelectRange(block);
        else
            m_core->ExtendSelection(block);
    } else {
        m_core->ClearSelection();
        m_anchor = now;
    }
    return true;
}

void GridWidget::moveBy(int rows, int cols, bool extend) {
    if (!m_core) return;
    GridCell cell = m_core->GetCurrentCell();
    // Without a usable current cell, as when the table has shrunk, a key press goes to the first
    // data cell instead of moving by a step.
    if (!cell.IsValid() || cell.row > m_core->GetRowCount() || cell.col > m_core->GetColCount()) {
        moveTo(firstDataRow(), firstDataCol(), false);
        return;
    }
    int row = cell.row;
    int col = cell.col;
    if (rows != 0) {
        // Past a covered block first.
        GridRange covered;
        // Going on from the block's last row leads out of it; a step from its top row would land
        // in the same block. For a block of rows 3 to 5, down starts at 5. Moving up needs no such
        // step.
        if (rows > 0 && m_core->GetCoveredCells(row, col, covered)) row = covered.bottom;
        row = nextVisibleRow(row, rows);
    }
    if (cols != 0) {
        GridRange covered;
        if (cols > 0 && m_core->GetCoveredCells(row, col, covered)) col = covered.right;
        col = nextVisibleCol(col, cols);
    }
    // If the current cell was a header and the move left it there, the move ends in the first data
    // row or column.
    if (row < m_core->GetHeaderRows()) row = firstDataRow();
    if (col < m_core->GetHeaderCols()) col = firstDataCol();
    moveTo(row, col, extend);
}

void GridWidget::clearSelectedCells() {
    // A copy, because storing values can change the core's selection while the loop is running.
    GridRangeList ranges = m_core->GetSelection();
    if (ranges.empty() && m_core->HasCurrentCell())
        ranges.push_back(GridRange::Cell(m_core->GetCurrentCell().row, m_core->GetCurrentCell().col));
    for (const GridRange& range : ranges) {
        const GridRange cells = range.Concrete(m_core->GetRowCount(), m_core->GetColCount());
        // The row count is asked for again on each turn, as storing a value may change it. Header
        // rows and columns are left out even when a range includes them.
        for (int r = std::max(cells.top, m_core->GetHeaderRows()); r <= cells.bottom && r <= m_core->GetRowCount();
             ++r)
            for (int c = std::max(cells.left, m_core->GetHeaderCols()); c <= cells.right; ++c) {
                // Hidden cells keep their values; the user cannot see that they are part of the
                // selection.
                if (m_core->GetColWidth(c) <= 0 || m_core->GetRowHeight(r) <= 0) continue;
                const GridStyle style = m_core->GetStyle(r, c);
                // Read-only and already empty cells are not stored. The first refusal ends the
                // whole run, and the cells emptied before it stay empty.
                if (style.IsEditable() && !style.GetValue().empty() && !m_core->StoreUserValue(r, c, std::string()))
                    return;
            }
    }
}

// --- Editing ---

bool GridWidget::commitEdit() {
    // No open edit counts as success, so callers can go on without checking first.
    if (!m_core || !m_core->IsEditing()) return true;
    const bool stored = m_core->EndEdit(true);
    // On a refusal the editor stays open and gets the focus back; a false result tells the caller
    // not to move on.
    if (!stored && m_editor) FocusRefusedControl(m_lineEdit ? static_cast<QWidget*>(m_lineEdit) : m_editor.data());
    return stored;
}

// Starts editing the current cell. Without `typed` the edit begins with the present value; with it
// the typed text takes that value's place. `showPopup` asks for a drop list to be opened at once.
void GridWidget::beginEdit(const QString* typed, bool showPopup) {
    if (!m_core || !m_core->HasCurrentCell()) return;
    // openEditor reads this flag while the core's BeginEdit is running, through OnGridEditState.
    // That is why it is set before the call and cleared after it.
    m_showPopup = showPopup;
    if (!typed) {
        m_core->BeginEdit();
    } else {
        std::string text;
        // A key whose character cannot be stored is reported, and no edit begins.
        if (!FromQStringOrReport(*typed, text)) return;
        const GridStyle style = m_core->GetStyle(m_core->GetCurrentCell().row, m_core->GetCurrentCell().col);
        if (style.GetControl() == GridControl::DropList) {
            // A drop list takes no typing of its own: the key picks a choice.
            if (m_core->BeginEdit() && m_combo) {
                // The event carries only text, with key code 0. The event filter lets it pass, and
                // the combo box looks for an item that starts with the text.
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, *typed);
                QApplication::sendEvent(m_combo, &key);
            }
        } else {
            m_core->BeginEdit(&text);
        }
    }
    m_showPopup = false;
}

void GridWidget::openEditor() {
    // An editor that is already open is kept; OnGridEditState closes it first when it wants a new
    // one.
    if (!m_core || m_editor) return;
    const GridCell cell = m_core->GetCurrentCell();
    const GridStyle style = m_core->GetStyle(cell.row, cell.col);
    // The core supplies the starting text, which is the typed character when the edit began with
    // one.
    const QString text = ToQString(m_core->GetEditText());
    m_editorModified = false;
    if (IsDropList(style.GetControl())) {
        m_combo = new QComboBox(viewport());
        m_combo->setEditable(style.GetControl() == GridControl::DropListOrType);
        for (const std::string& choice : style.GetChoices()) m_combo->addItem(ToQString(choice));
        // The list opens wide enough for its choices, however narrow the
        // column.
        int listWidth = 0;
        for (int i = 0; i < m_combo->count(); ++i)
            listWidth = std::max(listWidth, m_combo->fontMetrics().horizontalAdvance(m_combo->itemText(i)));
        m_combo->view()->setMinimumWidth(listWidth + 4 * GridPainter::kTextMargin +
                                         m_combo->view()->verticalScrollBar()->sizeHint().width());
        if (m_combo->isEditable()) {
            m_combo->setInsertPolicy(QComboBox::NoInsert);
            m_combo->setEditText(text);
            // In an editable combo box the keys go to the inner line edit, so the filter has to be
            // on both widgets.
            m_combo->lineEdit()->installEventFilter(this);
            // textEdited is sent for the user's typing only, so the setEditText above does not
            // count as a change.
            connect(m_combo->lineEdit(), &QLineEdit::textEdited, this, [this] { m_editorModified = true; });
        } else {
            // A value that is not among the choices gives -1, which leaves the list without a
            // selection.
            m_combo->setCurrentIndex(m_combo->findText(text));
            // Connected after the starting index is set, so that setting it does not mark the edit
            // as changed.
            connect(m_combo, &QComboBox::currentIndexChanged, this, [this] { m_editorModified = true; });
        }
        // Picking a choice stores it at once, as the user expects of a list.
        connect(m_combo, &QComboBox::activated, this, [this](int) {
            m_editorModified = true;
            // Queued, because storing the value closes the editor and the combo box is still
            // sending its signal at this point.
            QMetaObject::invokeMethod(this, [this] { commitEdit(); }, Qt::QueuedConnection);
        });
        m_editor = m_combo;
    } else {
        m_lineEdit = new QLineEdit(viewport());
        m_lineEdit->setFrame(false);
        m_lineEdit->setText(text);
        m_lineEdit->setModified(false);
        // With the cursor at the end, the user goes on typing after the character that opened the
        // editor.
        m_lineEdit->setCursorPosition(text.size());
        if (style.GetHAlign() == GridHAlign::Right) m_lineEdit->setAlignment(Qt::AlignRight);
        m_lineEdit->setTextMargins(GridPainter::kTextMargin - 2, 0, GridPainter::kTextMargin - 2, 0);
        m_editor = m_lineEdit;
    }
    m_editor->setFont(font());
    m_editor->installEventFilter(this);
    placeEditor();
    m_editor->show();
    // The focus and the popup come after show(), once the editor is on screen.
    m_editor->setFocus(Qt::OtherFocusReason);
    if (m_combo && m_showPopup) m_combo->showPopup();
    // The drop arrow is not drawn while an editor is open, so the cell is painted again.
    viewport()->update(cellRect(cell.row, cell.col).adjusted(-2, -2, 2, 2));
}

void GridWidget::closeEditor() {
    if (!m_editor) return;
    QWidget* editor = m_editor.data();
    // Asked before hide(), which would take the focus away and lose the answer.
    const bool hadFocus = editor->hasFocus() || (m_combo && m_combo->lineEdit() && m_combo->lineEdit()->hasFocus());
    // The members are cleared before the widget is hidden. Hiding it can cause events that lead
    // back here, and the test at the top then finds no editor.
    m_editor = nullptr;
    m_lineEdit = nullptr;
    m_combo = nullptr;
    editor->removeEventFilter(this);
    editor->hide();
    // Not deleted directly, as this can run inside the editor's own key event.
    editor->deleteLater();
    // Keeps the keyboard with the grid, but only if the editor had it; a click into another
    // control is left alone.
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

void GridWidget::placeEditor() {
    if (!m_editor || !m_core) return;
    const GridCell cell = m_core->GetCurrentCell();
    const QRect rect = cellRect(cell.row, cell.col);
    // When its cell is scrolled out of sight the editor is only hidden. The edit stays open with
    // its text, and the editor comes back when the cell does.
    if (rect.isEmpty()) {
        m_editor->hide();
        return;
    }
    // Inside the current cell's frame.
    m_editor->setGeometry(rect.adjusted(1, 1, -2, -2));
    m_editor->show();
}

QString GridWidget::editorText() const {
    if (m_lineEdit) return m_lineEdit->text();
    if (m_combo) return m_combo->currentText();
    return {};
}

// Writes "0" for a checked box and "1" for an empty or "0" one. The test matches IsChecked in
// GridPainter.cpp; if they differed, a click could store the state already shown.
void GridWidget::toggleCheckBox(int row, int col) {
    const GridStyle style = m_core->GetStyle(row, col);
    if (style.GetControl() != GridControl::CheckBox || !style.IsEditable()) return;
    const std::string& value = style.GetValue();
    m_core->StoreUserValue(row, col, !value.empty() && value != "0" ? "0" : "1");
}

// Deals with the keys that end an edit. True means that the key is used up and the editor does not
// see it. Enter, Tab and the arrows move on only if the text could be stored; after a refusal the
// editor stays as it is.
bool GridWidget::handleEditorKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            // False drops the typed text, and the cell keeps its old value.
            m_core->EndEdit(false);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (commitEdit()) moveBy(1, 0, false);
            return true;
        case Qt::Key_Tab:
            if (commitEdit()) moveBy(0, 1, false);
            return true;
        case Qt::Key_Backtab:
            if (commitEdit()) moveBy(0, -1, false);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // A list moves through its choices; a text edit hands the keys
            // back to the grid.
            if (m_combo) return false;
            if (commitEdit()) moveBy(event->key() == Qt::Key_Up ? -1 : 1, 0, false);
            return true;
        default:
            return false;
    }
}

bool GridWidget::eventFilter(QObject* watched, QEvent* event) {
    const bool fromEditor =
        m_editor && (watched == m_editor.data() || (m_combo && watched == m_combo->lineEdit()));
    // The core is tested because handleEditorKey uses it without a check of its own.
    if (fromEditor && event->type() == QEvent::KeyPress && m_core)
        if (handleEditorKey(static_cast<QKeyEvent*>(event))) return true;
    return QAbstractScrollArea::eventFilter(watched, event);
}

// --- Input ---

bool GridWidget::focusNextPrevChild(bool next) {
    // Tab moves between cells; Ctrl+Tab leaves the grid.
    if (m_core && !(QApplication::keyboardModifiers() & Qt::ControlModifier)) return false;
    // When false is returned above, Qt passes Tab on to keyPressEvent, which moves by one column.
    return QAbstractScrollArea::focusNextPrevChild(next);
}

// Handles keys while the grid itself has the focus; with an editor open, they go through
// eventFilter instead. Keys that move the current cell go through moveBy or moveTo, which pass
// over hidden rows and columns. A key not used here either starts an edit with its text or goes to
// the base class.
void GridWidget::keyPressEvent(QKeyEvent* event) {
    if (!m_core) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const GridCell current = m_core->GetCurrentCell();
    // With m_drag back at None, the mouse release that follows drops nothing.
    if (event->key() == Qt::Key_Escape && (m_drag == Drag::RowMove || m_drag == Drag::ColMove)) {
        // Rows or columns being dragged go back: nothing moves.
        m_drag = Drag::None;
        setDropLine(-1);
        setDropColumn(-1);
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Up:
            // Alt+Up is not a move; it goes to the base class.
            if (alt) break;
            moveBy(-1, 0, shift);
            return;
        case Qt::Key_Down:
            if (alt) {
                beginEdit(nullptr, true);
                return;
            }
            moveBy(1, 0, shift);
            return;
        case Qt::Key_Left:
            moveBy(0, -1, shift);
            return;
        case Qt::Key_Right:
            moveBy(0, 1, shift);
            return;
        case Qt::Key_Tab:
            moveBy(0, 1, false);
            return;
        case Qt::Key_Backtab:
            moveBy(0, -1, false);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            moveBy(shift ? -1 : 1, 0, false);
            return;
        case Qt::Key_Home:
            if (ctrl)
                moveTo(firstDataRow(), firstDataCol(), shift);
            else if (current.IsValid())
                moveTo(current.row, firstDataCol(), shift);
            return;
        case Qt::Key_End:
            // Starting one past the end and stepping back by one finds the last visible row and
            // column.
            if (ctrl)
                moveTo(nextVisibleRow(m_core->GetRowCount() + 1, -1), nextVisibleCol(m_core->GetColCount() + 1, -1),
                       shift);
            else if (current.IsValid())
                moveTo(current.row, nextVisibleCol(m_core->GetColCount() + 1, -1), shift);
            return;
        case Qt::Key_PageDown:
            // The number of rows depends on where the page starts, because row heights differ.
            if (current.IsValid()) moveBy(pageRows(current.row, 1), 0, shift);
            return;
        case Qt::Key_PageUp:
            if (current.IsValid()) moveBy(-pageRows(current.row, -1), 0, shift);
            return;
        case Qt::Key_F2:
            beginEdit(nullptr, false);
            return;
        case Qt::Key_F4:
            beginEdit(nullptr, true);
            return;
        case Qt::Key_Delete:
            // An owner's handler replaces the emptying of cells altogether.
            if (m_deleteHandler)
                m_deleteHandler();
            else
                clearSelectedCells();
            return;
        case Qt::Key_Space:
            // In other cells a space falls through and starts an edit like any other typed
            // character.
            if (current.IsValid() && !ctrl &&
                m_core->GetStyle(current.row, current.col).GetControl() == GridControl::CheckBox) {
                toggleCheckBox(current.row, current.col);
                return;
            }
            break;
        case Qt::Key_A:
            if (ctrl) {
                m_core->SelectAll();
                return;
            }
            break;
        default:
            break;
    }
    const QString text = event->text();
    // Ctrl and Alt combinations are left for shortcuts, and text that starts with a control
    // character is not typing.
    if (!ctrl && !alt && !text.isEmpty() && text.at(0).isPrint()) {
        beginEdit(&text, false);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void GridWidget::inputMethodEvent(QInputMethodEvent* event) {
    // A character composed with a dead key or an input method starts an
    // edit as a typed one does.
    const QString text = event->commitString();
    // Composed text is taken only while no editor is open, since an open one receives its own
    // input.
    if (m_core && !text.isEmpty() && !m_editor) {
        beginEdit(&text, false);
        event->accept();
        return;
    }
    QAbstractScrollArea::inputMethodEvent(event);
}

// A left press is tried in a fixed order: the plus/minus sign, a column border, picking up
// selected rows or columns, a click on a header, and last a data cell. m_drag records what the
// following moves mean, until the release clears it.
void GridWidget::mousePressEvent(QMouseEvent* event) {
    if (!m_core || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    const GridCell cell = cellAt(pos);
    if (!cell.IsValid()) return;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int headerRows = m_core->GetHeaderRows();
    const int headerCols = m_core->GetHeaderCols();
    const GridStyle style = m_core->GetStyle(cell.row, cell.col);
    if (style.GetControl() == GridControl::PlusMinus && m_core->IsTwoLevel()) {
        // An open edit is stored first; if that is refused the row stays as it is.
        if (!m_core->EndEdit(true)) return;
        const int logicalRow = GridCore::LogicalRowOf(cell.row);
        m_core->SetExpanded(logicalRow, !m_core->IsExpanded(logicalRow));
        return;
    }

    if (cell.row < headerRows) {
        // A column border in the header: drag it to widen the column.
        const QRect rect = cellRect(cell.row, cell.col);
        int border = -1;
        // For a column from x = 100 to 199, a press from 196 on takes its right border, and one up
        // to 103 the left. The left test comes second and overrides in a column too narrow to tell
        // them apart.
        if (pos.x() >= rect.right() - kResizeMargin) border = cell.col;
        if (pos.x() <= rect.left() + kResizeMargin) {
            // The border on the left belongs to the shown column before it,
            // unless the owner opens a column narrowed to nothing there.
            const int before = nextVisibleCol(cell.col, -1);
            // nextVisibleCol gives back its own column when there is none before it, so there is
            // no border to drag.
            border = before == cell.col ? -1 : before;
            if (GridHooks* hooks = m_core->GetHooks())
                if (const int opened = hooks->AdjustColumnHit(*m_core, cell.col); opened >= headerCols) border = opened;
        }
        if (border >= 0 && cell.col >= headerCols) {
            m_drag = Drag::ColWidth;
            m_resizeCol = border;
            // The start position and width are kept so that each move works out the width from the
            // beginning, without adding up rounding or missed moves.
            m_resizeStart = pos.x();
            m_resizeWidth = m_core->GetColWidth(border);
            return;
        }
    }
    if (cell.row < headerRows || cell.col < headerCols) {
        if (!shift && !ctrl) {
            // A press on the header of selected rows (columns) may pick them
            // up to move them; until the pointer moves it is a click.
            for (const GridRange& range : m_core->GetSelection()) {
                const bool rows = cell.col < headerCols && cell.row >= headerRows && range.IsRows() &&
                                  cell.row >= range.top && cell.row <= range.bottom &&
                                  m_core->CanStartRowDrag(range.top);
                const bool cols = cell.row < headerRows && cell.col >= headerCols && range.IsCols() &&
                                  cell.col >= range.left && cell.col <= range.right &&
                                  m_core->CanStartColumnDrag(range.left);
                if (!rows && !cols) continue;
                // Pending: mouseMoveEvent turns it into a move, or mouseReleaseEvent into a plain
                // click.
                m_drag = rows ? Drag::PendingRowMove : Drag::PendingColMove;
                m_movePress = pos;
                m_movePressCell = cell;
                m_moveFrom = rows ? range.top : range.left;
                m_moveTo = rows ? range.bottom : range.right;
                return;
            }
        }
        headerClick(cell, shift, ctrl);
        return;
    }

    // Read before the move below makes the cell current, as a list opens only on a click in a cell
    // that was already current.
    const bool wasCurrent = m_core->GetCurrentCell() == cell;
    // Ctrl adds the cell to the selection, whereas moveTo would clear what was selected.
    if (ctrl && !shift) {
        if (!m_core->SetCurrentCell(cell.row, cell.col, kGridScrollInView)) return;
        m_core->SelectRange(GridRange::Cell(cell.row, cell.col), true);
        m_anchor = cell;
    } else if (!moveTo(cell.row, cell.col, shift)) {
        return;
    }
    m_drag = Drag::Cells;
    if (style.GetControl() == GridControl::CheckBox && !shift && !ctrl) {
        toggleCheckBox(cell.row, cell.col);
    } else if (wasCurrent && IsDropList(style.GetControl())) {
        // A second click on a list, or a click on its arrow, opens it.
        beginEdit(nullptr, true);
    }
}

// A click on a header: the corner selects the table, a column header the
// column, a row header the row; Shift extends from the anchor, Ctrl adds.
void GridWidget::headerClick(const GridCell& cell, bool shift, bool ctrl) {
    const int headerRows = m_core->GetHeaderRows();
    const int headerCols = m_core->GetHeaderCols();
    if (cell.row < headerRows && cell.col < headerCols) {
        // An edit that cannot be stored keeps the selection from changing.
        if (m_core->EndEdit(true)) m_core->SelectAll();
        return;
    }
    if (cell.row < headerRows) {
        // The current row is kept where possible, so that choosing a column does not make the view
        // jump to the top.
        const int row = m_core->HasCurrentCell() && m_core->GetCurrentCell().row >= headerRows
                            ? m_core->GetCurrentCell().row
                            : firstDataRow();
        // The anchor stays on a Shift click: anchored at 2, a click on 5 selects 2 to 5, and a
        // further one on 3 selects 2 to 3.
        const int anchorCol = shift && m_anchor.IsValid() ? m_anchor.col : cell.col;
        if (!m_core->SetCurrentCell(row, cell.col, kGridScrollInView)) return;
        m_core->SelectRange(GridRange::ColRange(anchorCol, cell.col), ctrl);
        if (!shift) m_anchor = {row, cell.col};
        // Moving on with the button held extends the selection by whole columns.
        m_drag = Drag::Cols;
        return;
    }
    // The same for rows, with the parts of row and column exchanged.
    const int col = m_core->HasCurrentCell() && m_core->GetCurrentCell().col >= headerCols
                        ? m_core->GetCurrentCell().col
                        : firstDataCol();
    const int anchorRow = shift && m_anchor.IsValid() ? m_anchor.row : cell.row;
    if (!m_core->SetCurrentCell(cell.row, col, kGridScrollInView)) return;
    m_core->SelectRange(GridRange::RowRange(anchorRow, cell.row), ctrl);
    if (!shift) m_anchor = {cell.row, col};
    m_drag = Drag::Rows;
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!m_core) return;
    const QPoint pos = event->position().toPoint();
    if (m_drag == Drag::ColWidth) {
        // Pressed at x = 200 on a column 80 wide, the pointer at 230 gives 110. A width of 0 hides
        // the column; the max() stops it from going below.
        m_core->SetColWidth(m_resizeCol, std::max(0, m_resizeWidth + pos.x() - m_resizeStart));
        return;
    }
    // The platform's drag distance keeps a slightly shaky click from turning into a move.
    if ((m_drag == Drag::PendingRowMove || m_drag == Drag::PendingColMove) &&
        (pos - m_movePress).manhattanLength() >= QApplication::startDragDistance())
        m_drag = m_drag == Drag::PendingRowMove ? Drag::RowMove : Drag::ColMove;
    if (m_drag == Drag::RowMove || m_drag == Drag::ColMove) {
        // Dragged past an edge, the grid scrolls on that way.
        const QRect port = viewport()->rect();
        // Each move event scrolls by one default row, so the pointer has to keep moving for the
        // grid to go on scrolling.
        if (m_drag == Drag::RowMove && (pos.y() > port.bottom() || (pos.y() < frozenHeight() && pos.y() >= 0)))
            verticalScrollBar()->setValue(verticalScrollBar()->value() +
                                          (pos.y() > port.bottom() ? 1 : -1) * m_core->GetDefaultRowHeight());
        if (m_drag == Drag::ColMove && (pos.x() > port.right() || (pos.x() < frozenWidth() && pos.x() >= 0)))
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                            (pos.x() > port.right() ? 1 : -1) * m_core->GetDefaultColWidth() / 2);
        // The line shows where they would land; nowhere where they cannot.
        int target;
        // The core may shift the target or refuse it. A negative answer removes the line and shows
        // the forbidden cursor.
        if (m_drag == Drag::RowMove) {
            target = m_core->GetRowDropTarget(m_moveFrom, m_moveTo, dropRowAt(pos));
            setDropLine(target);
        } else {
            target = m_core->GetColumnDropTarget(m_moveFrom, m_moveTo, dropColAt(pos));
            setDropColumn(target);
        }
        viewport()->setCursor(target < 0 ? Qt::ForbiddenCursor : Qt::ArrowCursor);
        return;
    }
    if (m_drag == Drag::PendingRowMove || m_drag == Drag::PendingColMove) return;
    if (!(event->buttons() & Qt::LeftButton)) {
        // Show where a column border can be dragged.
        const GridCell cell = cellAt(pos);
        bool onBorder = false;
        if (cell.IsValid() && cell.row < m_core->GetHeaderRows() && cell.col >= m_core->GetHeaderCols()) {
            const QRect rect = cellRect(cell.row, cell.col);
            // The left border of the first data column is left out, as there is no data column
            // before it to widen.
            onBorder = pos.x() >= rect.right() - kResizeMargin ||
                       (pos.x() <= rect.left() + kResizeMargin && cell.col > m_core->GetHeaderCols());
        }
        viewport()->setCursor(onBorder ? Qt::SplitHCursor : Qt::ArrowCursor);
        return;
    }
    const GridCell cell = cellAt(pos);
    if (!cell.IsValid() || !m_anchor.IsValid()) return;
    switch (m_drag) {
        case Drag::Cells:
            // Pointer moves within the pressed cell do not start a selection, and neither do moves
            // while a cell is being edited.
            if (cell.row >= m_core->GetHeaderRows() && cell.col >= m_core->GetHeaderCols() && !(cell == m_anchor) &&
                !m_core->IsEditing())
                m_core->ExtendSelection(GridRange::CellRange(m_anchor.row, m_anchor.col, cell.row, cell.col));
            break;
        case Drag::Rows:
            if (cell.row >= m_core->GetHeaderRows())
                m_core->ExtendSelection(GridRange::RowRange(m_anchor.row, cell.row));
            break;
        case Drag::Cols:
            if (cell.col >= m_core->GetHeaderCols())
                m_core->ExtendSelection(GridRange::ColRange(m_anchor.col, cell.col));
            break;
        default:
            break;
    }
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
    const Drag drag = m_drag;
    // Cleared before anything else, so that the drag is over whatever the calls below lead to.
    m_drag = Drag::None;
    if (m_core) {
        switch (drag) {
            case Drag::PendingRowMove:
            case Drag::PendingColMove:
                // Never moved: a plain click on the header.
                headerClick(m_movePressCell, false, false);
                // headerClick begins a row or column drag for a button that is held; here it is
                // already up.
                m_drag = Drag::None;
                break;
            case Drag::RowMove: {
                const int dest = dropRowAt(event->position().toPoint());
                // The line is taken away before the rows move, as its row number refers to the old
                // order.
                setDropLine(-1);
                viewport()->setCursor(Qt::ArrowCursor);
                m_core->DropRows(m_moveFrom, m_moveTo, dest);
                break;
            }
            case Drag::ColMove: {
                const int dest = dropColAt(event->position().toPoint());
                setDropColumn(-1);
                viewport()->setCursor(Qt::ArrowCursor);
                // Columns are dropped like rows, with the original range and the place under the
                // pointer.
                m_core->DropColumns(m_moveFrom, m_moveTo, dest);
                break;
            }
            default:
                break;
        }
    }
    event->accept();
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_core || event->button() != Qt::LeftButton) return;
    const GridCell cell = cellAt(event->position().toPoint());
    if (!cell.IsValid() || cell.row < m_core->GetHeaderRows() || cell.col < m_core->GetHeaderCols()) return;
    const GridStyle style = m_core->GetStyle(cell.row, cell.col);
    if (style.GetControl() == GridControl::CheckBox) {
        // The first click of the pair toggled it; the second toggles back.
        toggleCheckBox(cell.row, cell.col);
        return;
    }
    // The first click normally made this cell current. If the core refused that move, another cell
    // is still current, and no edit may start for it.
    if (m_core->GetCurrentCell() == cell) beginEdit(nullptr, IsDropList(style.GetControl()));
}

bool GridWidget::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && m_core) {
        auto* help = static_cast<QHelpEvent*>(event);
        const GridCell cell = cellAt(help->pos());
        if (cell.IsValid()) {
            const GridStyle style = m_core->GetStyle(cell.row, cell.col);
            const QRect rect = cellRect(cell.row, cell.col);
            // A tip appears only where the painter could not show the full text in the cell's
            // visible part.
            if (m_painter.IsTextCutOff(style, rect)) {
                // Given the cell's rectangle, Qt hides the tip by itself when the pointer leaves
                // the cell.
                QToolTip::showText(help->globalPos(), ToQStringMultiline(style.GetValue()), viewport(), rect);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void GridWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Done at once and not queued, so that scroll ranges, nested grids and editor fit the new size
    // before the next paint.
    doLayout();
}

void GridWidget::scrollContentsBy(int, int) {
    // The frozen panes stay; the rest moves: draw the view again rather than
    // shift it.
    viewport()->update();
    // Nested grids and the editor are real child widgets, which do not follow the painted cells by
    // themselves. Scrolling may also bring new nested grids into sight.
    layoutChildren();
    placeEditor();
}

void GridWidget::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    switch (event->type()) {
        case QEvent::FontChange:
            // The core's default sizes come from the font, so they are set again before the layout
            // uses them.
            updateMetrics();
            scheduleLayout();
            break;
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
            // The painter reads the grid line colour only when it is made, so a new one is needed
            // to pick up the change.
            m_painter = GridPainter(this);
            viewport()->update();
            break;
        default:
            break;
    }
}

void GridWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The focus state is passed to the painter with each cell, so gaining or losing it repaints
    // the view.
    viewport()->update();
}

void GridWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

}  // namespace bq
