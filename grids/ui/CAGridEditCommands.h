#pragma once

// The editing commands of a list view: Insert Guest, Insert Group (groups
// view), Insert Seater (seaters view), Insert Sheet, Delete (the menu's and
// the Delete key, in the view and in its nested guest grids), and Undo and
// Redo from the list. Each runs the binding's operation of the same name.

class CAGridView;

namespace CAGridEditCommands {

// Gives a view these commands.
void Attach(CAGridView& view);

}  // namespace CAGridEditCommands
