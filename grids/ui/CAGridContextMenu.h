#pragma once

// The menu a right click (or the menu key) opens on a list or on a guest
// grid nested in one: Cut, Copy, Paste and Delete, then Insert Guest, and
// Insert Group in a groups list or Insert Seater in a seaters list. Its
// commands go through the command layer to the view the menu was opened
// on, which becomes the active view first; a command nothing answers yet is
// shown disabled.

#include <vector>

class CAGuestsGridImpl;
class QContextMenuEvent;
class QMenu;

namespace bq {
class CommandManager;
class GridWidget;
}  // namespace bq

namespace CAGridContextMenu {

// The command ids of the menu of a view kind (1-5) and their string ids;
// -1 stands for a separator.
void GetEntries(int viewKind, std::vector<int>& ids, std::vector<int>& textIds);

// Fills a menu from two parallel lists: a command id of -1 makes a
// separator; a negative string id makes a submenu labelled with the string
// of the positive id, which holds the entries after it up to the next
// separator; any other entry is the command, labelled with its string.
void BuildPopupMenu(QMenu& menu, const std::vector<int>& ids, const std::vector<int>& textIds,
                    bq::CommandManager& commands);

// Makes the view that shows the grid the active view of its window, and
// that window the active one of the workbook.
void ActivateOwnerView(CAGuestsGridImpl& grid);

// Opens the menu for the event on the widget of a grid. A click on a cell
// outside the selection makes that cell current first.
void Show(CAGuestsGridImpl& grid, bq::GridWidget& widget, const QContextMenuEvent& event);

}  // namespace CAGridContextMenu
