#pragma once

// Images of the commands for toolbars, menus and the Tasks bar. Commands
// that every desktop program has use the freedesktop icon theme; the
// program's own commands (guests, groups, seaters, the floor plan, the
// seating tools) have pictures of our own. Every command gets a picture
// drawn in code where the theme has none, so no button is ever blank.

#include <QIcon>

namespace bq {

// Makes the freedesktop icon theme reachable when the platform named none
// (a bare X session, the offscreen platform): the system's icon folders are
// searched and Breeze, installed with the program, stands in.
void SetUpIconTheme();

// The icon of a command; a null icon for ids that have no picture (the
// counters, the recent files).
QIcon CommandIcon(int commandId);

// The icon of our own drawing, without the theme (for tests and for
// commands the theme shows badly).
QIcon DrawnCommandIcon(int commandId);

// The program's own icon.
QIcon ProgramIcon();

}  // namespace bq
