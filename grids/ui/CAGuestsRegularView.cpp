/*
 * Keeps the outer grid, with a pair of rows per item, in step with the guest grids nested in the
 * companion rows. While a nested grid holds the current cell, the outer grid's own current cell
 * stands in that companion row, and the code here relies on this to tell which level is in use.
 * Keys and presses on the outer grid arrive through the base class's event filter, those on a
 * nested grid through CAGuestsGridWnd. A move between the levels stops when an open edit refuses
 * to be stored.
 */
#include "grids/ui/CAGuestsRegularView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "grids/ui/CAGuestsGridWnd.h"
#include "model/CAEvent.h"
#include "platform/ui/grid/GridWidget.h"
#include "resources/MenuResources.h"

namespace Cmd = MenuResources::Cmd;
using bq::GridCore;

CAGuestsRegularView::CAGuestsRegularView(CAGuestsChildFrame& frame, int viewKind) : CAGridView(frame, viewKind) {
    bq::GridWidget* widget = GetGridWidget();
    // The filler column takes the room the fields leave.
    widget->setStretchLastColumn(true);
    // Nested grids get this window class so that their keys and presses come back to the view;
    // GetNestedWnd counts on the type in its cast.
    widget->setChildWidgetFactory([this](GridCore* child, QWidget* holder) -> bq::GridWidget* {
        return new CAGuestsGridWnd(child, holder, *this);
    });
    connect(widget, &bq::GridWidget::currentCellChanged, this, [this](int row, int) { OnCurrentCellChanged(row); });

    OnCommand(Cmd::kGridExpand, [this] { ExpandCurrent(true); });
    OnCommand(Cmd::kGridCollapse, [this] { ExpandCurrent(false); });
    OnCommand(Cmd::kGridExpandAll, [this] { ExpandEvery(true); });
    OnCommand(Cmd::kGridCollapseAll, [this] { ExpandEvery(false); });
    // Expand and Collapse are offered for the current item when they would
    // change it.
    auto itemState = [this](bool expand) {
        return [this, expand](bq::CommandState& s) {
            const GridCore& core = GetCore();
            const bool onItem = core.HasCurrentCell() && core.GetCurrentCell().row >= GetFirstDataRow() &&
                                core.GetCurrentCell().row <= core.GetRowCount();
            s.Enable(onItem && core.IsExpanded(GridCore::LogicalRowOf(core.GetCurrentCell().row)) != expand);
        };
    };
    // The class name is spelled out because the OnUpdate that CAGridView overrides for document
    // notices hides this one.
    bq::CommandTarget::OnUpdate(Cmd::kGridExpand, itemState(true));
    bq::CommandTarget::OnUpdate(Cmd::kGridCollapse, itemState(false));
    // Expand All and Collapse All likewise, when some item would change.
    auto everyState = [this](bool expand) {
        return [this, expand](bq::CommandState& s) {
            const GridCore& core = GetCore();
            bool changes = false;
            // The search ends at the first item that would change. A list with no items leaves
            // both commands disabled.
            for (int logicalRow = 1, count = core.GetLogicalRowCount(); logicalRow <= count && !changes; ++logicalRow)
                changes = core.IsExpanded(logicalRow) != expand;
            s.Enable(changes);
        };
    };
    bq::CommandTarget::OnUpdate(Cmd::kGridExpandAll, everyState(true));
    bq::CommandTarget::OnUpdate(Cmd::kGridCollapseAll, everyState(false));
}

// Null when the item has no nested grid, or when that grid has no window because its row is not on
// screen.
CAGuestsGridWnd* CAGuestsRegularView::GetNestedWnd(int logicalRow) const {
    GridCore* child = const_cast<GridCore&>(GetCore()).GetChildGrid(logicalRow, false);
    return child ? qobject_cast<CAGuestsGridWnd*>(GetGridWidget()->childWidget(child)) : nullptr;
}

GridCore* CAGuestsRegularView::OpenNestedGrid(int logicalRow) const {
    const GridCore& core = GetCore();
    // Row 0 is a normal input: OnGridKey passes it when Up is pressed on the first item.
    if (logicalRow < 1 || !core.IsExpanded(logicalRow)) return nullptr;
    GridCore* child = const_cast<GridCore&>(core).GetChildGrid(logicalRow, false);
    // Rows 0 to 2 are its headers; guests start at row 3.
    return child && child->GetRowCount() >= 3 ? child : nullptr;
}

bool CAGuestsRegularView::EnterNestedGrid(int logicalRow, int row, int col) {
    GridCore& core = GetCore();
    bq::GridWidget* widget = GetGridWidget();
    CAGuestsGridImpl* child = GetImpl(core.GetChildGrid(logicalRow, true));
    if (!child) return false;
    // The view stands in the companion row while its nested grid holds the
    // current cell; the row comes into sight whole.
    const int companion = GridCore::CompanionRowOf(logicalRow);
    // The outer cell moves first, so a refusal ends the attempt before the nested grid is touched.
    if (!core.SetCurrentCell(companion, GetIdCol(), 0)) return false;
    core.ClearSelection();
    widget->updateLayout();
    widget->scrollToCell(companion, 0);
    // Scrolling can bring the companion row on screen and its nested window with it, so the layout
    // is brought up to date again before childWidget is asked for that window.
    widget->updateLayout();
    if (!SelectRowIn(*child, row, col)) return false;
    if (bq::GridWidget* nested = widget->childWidget(child->GetGrid())) {
        nested->scrollToCell(row, col > 0 ? col : 0);
        nested->setFocus(Qt::OtherFocusReason);
    } else {
        // With no nested window to take the focus, the outer widget takes it, and keys still reach
        // this view.
        widget->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

bool CAGuestsRegularView::ShowNestedRow(int logicalRow, int row, int column) {
    GridCore& core = GetCore();
    if (logicalRow < 1 || logicalRow > core.GetLogicalRowCount()) return false;
    // The item is opened first, since its companion row has to be visible before a guest in it can
    // be shown.
    if (!core.IsExpanded(logicalRow)) core.SetExpanded(logicalRow, true);
    CAGuestsGridImpl* child = GetImpl(core.GetChildGrid(logicalRow, true));
    if (!child) return false;
    // The column index is translated by the nested grid's binding, not the view's, because the two
    // lists have columns of their own. A negative index selects the guest's whole row.
    return EnterNestedGrid(logicalRow, row, column >= 0 ? child->GetGridCol(column) : -1);
}

// True means the key is used up, which includes a move that a refused edit prevented. False comes
// only when there is no next item: Down from item 3 of 3 asks for item 4, whose row lies past the
// last, and the nested grid then handles the key itself.
bool CAGuestsRegularView::LeaveNestedGrid(int logicalRow, bool down) {
    GridCore& core = GetCore();
    const int row = GridCore::ParentRowOf(down ? logicalRow + 1 : logicalRow);
    if (row > core.GetRowCount()) return false;
    if (CAGuestsGridImpl* child = GetImpl(core.GetChildGrid(logicalRow, false)); child && !child->CommitEdit())
        return true;
    if (!core.SetCurrentCell(row, GetFirstVisibleCol(), bq::kGridScrollInView)) return true;
    core.ClearSelection();
    GetGridWidget()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool CAGuestsRegularView::OnNestedPress(CAGuestsGridWnd& nested) {
    GridCore& core = GetCore();
    GridCore* grid = nested.core();
    if (!grid || grid->GetParentGrid() != &core) return false;
    // If the view stands in this companion row already, the current cell stays within the same
    // nested grid and nothing has to be stored.
    const int companion = GridCore::CompanionRowOf(grid->GetParentLogicalRow());
    // Whatever is open elsewhere is stored before this grid takes over.
    if (core.GetCurrentCell().row != companion) {
        if (!CommitEdit()) return false;
        if (!core.SetCurrentCell(companion, GetIdCol(), 0)) return false;
    }
    core.ClearSelection();
    // The pressed grid keeps its selection only if it has the focus. A right click on selected
    // guests, which also comes through here, thus leaves them selected for the menu.
    for (const auto& [logicalRow, child] : core.GetChildGrids())
        if (child != grid || !nested.hasFocus()) child->ClearSelection();
    return true;
}

void CAGuestsRegularView::OnCurrentCellChanged(int row) {
    // On an item's own row there is no grid to keep, so the nested grids all qualify for the reset
    // below.
    const GridCore* keep =
        GridCore::IsCompanionRow(row) ? GetCore().GetChildGrid(GridCore::LogicalRowOf(row), false) : nullptr;
    for (const auto& [logicalRow, child] : GetCore().GetChildGrids()) {
        // A grid with an open edit is passed over, because resetting its current cell would pull
        // the cell from under the editor.
        if (child == keep || !child->HasCurrentCell() || child->IsEditing()) continue;
        child->ResetCurrentCell();
        child->ClearSelection();
    }
}

bool CAGuestsRegularView::OnGridKey(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
    const GridCore& core = GetCore();
    const bq::GridCell current = core.GetCurrentCell();
    if (!current.IsValid() || current.row < GetFirstDataRow() || GridCore::IsCompanionRow(current.row)) return false;
    // Down from an item goes into its guests, up from the next item into
    // the last of them.
    const int logicalRow = GridCore::LogicalRowOf(current.row) - (key == Qt::Key_Up ? 1 : 0);
    GridCore* child = OpenNestedGrid(logicalRow);
    if (!child) return false;
    // The last guest's own row is one before the end, since the last row of the grid is that
    // guest's companion.
    const int row = key == Qt::Key_Down ? GetFirstDataRow() : child->GetRowCount() - 1;
    const CAGuestsGridImpl* impl = GetImpl(child);
    int col = child->HasCurrentCell() ? child->GetCurrentCell().col : -1;
    // The column used last in that grid is taken up again. With no current cell col is -1, which
    // falls below the id column and gives way to the first visible one, as does a header column.
    if (col < impl->GetIdCol()) col = impl->GetFirstVisibleCol();
    EnterNestedGrid(logicalRow, row, col);
    // The key counts as taken even when the move was refused; otherwise the grid would carry out
    // its own move after the refusal.
    return true;
}

bool CAGuestsRegularView::OnGridMousePress(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    GridCore& core = GetCore();
    // The press takes the current cell from a nested grid: its edit is
    // stored first, and a refused one keeps it there.
    if (GridCore::IsCompanionRow(core.GetCurrentCell().row))
        if (CAGuestsGridImpl* child = FindChildImpl(core.GetCurrentCell().row); child && !child->CommitEdit())
            return true;
    // This comes before the cell is looked up, so a press on empty space clears the nested
    // selections too.
    for (const auto& [logicalRow, child] : core.GetChildGrids()) child->ClearSelection();
    const bq::GridCell cell = GetGridWidget()->cellAt(event->position().toPoint());
    if (!cell.IsValid()) return false;
    if (IsHeaderCorner(cell.row, cell.col)) {
        ClickHeaderCorner();
        GetGridWidget()->setFocus(Qt::MouseFocusReason);
        return true;
    }
    if (core.GetStyle(cell.row, cell.col).GetControl() == bq::GridControl::PlusMinus) {
        const bool expand = !core.IsExpanded(GridCore::LogicalRowOf(cell.row));
        if (ExpandRow(cell.row, expand)) LeaveCollapsedRows();
        GetGridWidget()->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return false;
}

void CAGuestsRegularView::ExpandCurrent(bool expand) {
    const GridCore& core = GetCore();
    if (!core.HasCurrentCell()) return;
    if (ExpandRow(core.GetCurrentCell().row, expand)) LeaveCollapsedRows();
}

void CAGuestsRegularView::ExpandEvery(bool expand) {
    // When no item changed, the current cell and the scroll position stay as they are.
    if (!ExpandAll(expand)) return;
    LeaveCollapsedRows();
    // The current item stays in sight while the rows above it open or
    // close.
    const GridCore& core = GetCore();
    if (core.HasCurrentCell() && core.GetCurrentCell().row >= GetFirstDataRow()) {
        GetGridWidget()->updateLayout();
        GetGridWidget()->scrollToCell(core.GetCurrentCell().row, 0);
    }
}

// Collapsing hides the companion row, and a current cell left there would stand out of sight. It
// moves one row up, to the item's own row, and the change of cell lets OnCurrentCellChanged reset
// the nested grid. A cell elsewhere, or in a row still expanded, stays put.
void CAGuestsRegularView::LeaveCollapsedRows() {
    GridCore& core = GetCore();
    const bq::GridCell current = core.GetCurrentCell();
    if (!GridCore::IsCompanionRow(current.row) || current.row > core.GetRowCount() ||
        core.IsExpanded(GridCore::LogicalRowOf(current.row)))
        return;
    // The focus is read before the cell moves, and the ancestor test also covers a nested grid
    // that has it. A collapse made while the focus is outside the view does not draw it in.
    const bool hadFocus = GetGridWidget()->hasFocus() || isAncestorOf(QApplication::focusWidget());
    core.SetCurrentCell(current.row - 1, GetFirstVisibleCol(), bq::kGridScrollInView);
    if (hadFocus) GetGridWidget()->setFocus(Qt::OtherFocusReason);
}

CAGuestsGroupsView::CAGuestsGroupsView(CAGuestsChildFrame& frame) : CAGuestsRegularView(frame, CAKind::kGroup) {
    setObjectName(QStringLiteral("groupsView"));
}

CAGuestsSeatersView::CAGuestsSeatersView(CAGuestsChildFrame& frame) : CAGuestsRegularView(frame, CAKind::kSeater) {
    setObjectName(QStringLiteral("seatersView"));
}
