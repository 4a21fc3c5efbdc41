/*
 * Builds and opens the context menu of a grid. Show settles which cell the menu is for, activates
 * the view that owns the grid, and then has GetEntries choose the commands by view kind and
 * BuildPopupMenu turn them into menu items. The activation has to come before the states are
 * updated and the menu runs, since the commands are routed to the active view.
 */
#include "grids/ui/CAGridContextMenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "common/TextUtil.h"
#include "grids/CAGuestsGridImpl.h"
#include "grids/ui/CAGridHost.h"
#include "grids/ui/CAGridView.h"
#include "model/CAKind.h"
#include "platform/ui/CommandManager.h"
#include "platform/ui/QtText.h"
#include "platform/ui/grid/GridWidget.h"
#include "resources/MenuResources.h"

namespace Cmd = MenuResources::Cmd;

namespace CAGridContextMenu {

// Both lists are replaced and must stay in step, so the separator has a 0 as its unused text id. A
// groups list gets a seventh entry, Insert Group with text 775; other kinds than groups and
// seaters keep six.
void GetEntries(int viewKind, std::vector<int>& ids, std::vector<int>& textIds) {
    ids = {Cmd::kEditCut, Cmd::kEditCopy, Cmd::kEditPaste, Cmd::kEditClear, -1, Cmd::kInsertGuest};
    textIds = {770, 771, 772, 773, 0, 774};
    if (viewKind == CAKind::kGroup || viewKind == CAKind::kGroupGuests) {
        ids.push_back(Cmd::kInsertGroup);
        textIds.push_back(775);
    } else if (viewKind == CAKind::kSeater || viewKind == CAKind::kSeaterGuests) {
        ids.push_back(Cmd::kInsertSeater);
        textIds.push_back(776);
    }
}

// Entries past the end of the shorter list are ignored. With text ids 770, -900, 771, 0, 772 and
// -1 as the fourth command id, string 900 labels a submenu holding 771, and 772 is back in the
// main menu. Submenus are added to the main menu, so they do not nest.
void BuildPopupMenu(QMenu& menu, const std::vector<int>& ids, const std::vector<int>& textIds,
                    bq::CommandManager& commands) {
    QMenu* into = &menu;
    for (std::size_t i = 0; i < ids.size() && i < textIds.size(); ++i) {
        if (ids[i] == -1) {
            into = &menu;
            menu.addSeparator();
        } else if (textIds[i] < 0) {
            into = menu.addMenu(bq::ToQString(LoadResString(-textIds[i])));
        } else {
            // The command's keys beside its label, as in the main menu.
            QString label = bq::ToQString(LoadResString(textIds[i]));
            const QKeySequence keys = commands.Action(ids[i])->shortcut();
            // Qt shows what follows a tab in a menu label in the shortcut column.
            if (!keys.isEmpty()) label += QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
            commands.AddMenuItem(into, ids[i], label);
        }
    }
}

void ActivateOwnerView(CAGuestsGridImpl& grid) {
    CAGridView* view = CAGridView::GetOwnerView(&grid);
    bq::ChildFrame* frame = view ? view->GetChildFrame() : nullptr;
    if (!frame) return;
    frame->SetActiveView(view, false);
    if (QMdiSubWindow* sub = frame->GetSubWindow())
        if (QMdiArea* area = sub->mdiArea(); area && area->activeSubWindow() != sub) area->setActiveSubWindow(sub);
}

void Show(CAGuestsGridImpl& grid, bq::GridWidget& widget, const QContextMenuEvent& event) {
    bq::GridCore* core = grid.GetGrid();
    bq::CommandManager* commands = GetGridHost().commands();
    if (!core || !commands) return;
    QPoint at = event.globalPos();
    if (event.reason() == QContextMenuEvent::Mouse) {
        // The menu is for what was clicked: a cell outside the selection
        // becomes the current one.
        const bq::GridCell cell = widget.cellAt(widget.viewport()->mapFromGlobal(event.globalPos()));
        // Clicks on headers, on empty space or inside the selection change nothing, so a command
        // can still act on all the selected cells.
        if (cell.IsValid() && cell.row >= core->GetHeaderRows() && cell.col >= core->GetHeaderCols() &&
            !core->IsCellSelected(cell.row, cell.col)) {
            // If the grid refuses the move, no menu opens, as its commands would act on the old
            // cell.
            if (!core->SetCurrentCell(cell.row, cell.col, bq::kGridScrollInView)) return;
            core->ClearSelection();
        }
    } else if (core->HasCurrentCell()) {
        // From the keyboard: at the current cell.
        const QRect rect = widget.cellRect(core->GetCurrentCell().row, core->GetCurrentCell().col);
        // An empty rectangle gives no place for the menu, so the event's own position stands.
        if (!rect.isEmpty()) at = widget.viewport()->mapToGlobal(rect.bottomLeft());
    }
    ActivateOwnerView(grid);
    widget.setFocus(Qt::PopupFocusReason);

    std::vector<int> ids;
    std::vector<int> textIds;
    GetEntries(grid.GetViewKind(), ids, textIds);
    QMenu menu(&widget);
    menu.setObjectName(QStringLiteral("gridContextMenu"));
    BuildPopupMenu(menu, ids, textIds, *commands);
    // States as the route to the view now has them.
    commands->UpdateAll();
    menu.exec(at);
}

}  // namespace CAGridContextMenu
