/*
 * Handles the keys, presses and context menu of a guest grid nested in a groups or seaters view.
 * The owning view is asked first, so that it can move the current cell between the two levels or
 * hold back a press; the base widget gets what is left over. Calls into the view run under
 * CAGridView::Guarded, which keeps an exception from escaping into Qt's event handling.
 */
#include "grids/ui/CAGuestsGridWnd.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "grids/ui/CAGridContextMenu.h"
#include "grids/ui/CAGridDragDrop.h"
#include "grids/ui/CAGuestsRegularView.h"
#include "resources/MenuResources.h"

CAGuestsGridWnd::CAGuestsGridWnd(bq::GridCore* grid, QWidget* holder, CAGuestsRegularView& view)
    : bq::GridWidget(grid, holder), m_view(view) {
    setObjectName(QStringLiteral("nestedGrid"));
    // The view deletes in the nested grid its current cell stands in.
    setDeleteHandler([this] { CAGridView::Guarded([this] { m_view.RunCommand(MenuResources::Cmd::kEditClear); }); });
    CAGridDragDrop::Attach(*this);
}

void CAGuestsGridWnd::keyPressEvent(QKeyEvent* event) {
    bq::GridCore* grid = core();
    const int key = event->key();
    if (grid && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
        (key == Qt::Key_Up || key == Qt::Key_Down)) {
        // Up from the first guest goes to the item's row, down from the last
        // to the next item's.
        const int row = grid->GetCurrentCell().row;
        // A guest takes a pair of rows, so two guests fill rows 3 to 6: Up leaves at row 3, and
        // Down leaves at row 5, the last guest's own row, which is the row count less one.
        const bool leaves = key == Qt::Key_Up ? row <= 3 : row >= grid->GetRowCount() - 1;
        bool left = false;
        if (leaves)
            CAGridView::Guarded(
                [&] { left = m_view.LeaveNestedGrid(grid->GetParentLogicalRow(), key == Qt::Key_Down); });
        if (left) return;
    }
    bq::GridWidget::keyPressEvent(event);
}

void CAGuestsGridWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !core()) {
        bq::GridWidget::mousePressEvent(event);
        return;
    }
    bool handled = false;
    const bool ok = CAGridView::Guarded([&] {
        if (!m_view.OnNestedPress(*this)) {
            handled = true;
            return;
        }
        CAGuestsGridImpl* impl = GetImpl();
        const bq::GridCell cell = cellAt(event->position().toPoint());
        if (impl && cell.IsValid() && impl->IsHeaderCorner(cell.row, cell.col)) {
            setFocus(Qt::MouseFocusReason);
            impl->ClickHeaderCorner();
            handled = true;
        }
    });
    // A press the view refused, or one whose handling threw, stops here, so the current cell does
    // not move away from an edit that could not be stored.
    if (!ok || handled) return;
    bq::GridWidget::mousePressEvent(event);
}

void CAGuestsGridWnd::contextMenuEvent(QContextMenuEvent* event) {
    CAGridView::Guarded([&] {
        CAGuestsGridImpl* impl = GetImpl();
        if (impl && m_view.OnNestedPress(*this)) CAGridContextMenu::Show(*impl, *this, *event);
    });
    // Accepted even when no menu was shown; otherwise Qt would pass the event on to the parent
    // widget.
    event->accept();
}
