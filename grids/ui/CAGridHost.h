#pragma once

// What the list windows ask of the rest of the program for their find,
// print and context-menu commands: the status bar, the beep, the printer
// and its setup, the command layer and the workbook's active view. The
// application fills it in at start-up; until then the status bar and the
// print setup do nothing, and the printer is one of the windows' own.

#include <functional>
#include <string>

class QPrinter;

namespace bq {
class CommandManager;
class ViewBase;
}  // namespace bq

struct CAGridHost {
    // Writes the status bar's message pane; an empty text brings back its
    // idle prompt. Windows-1252.
    std::function<void(const std::string& text)> setStatusText;
    // The desktop's default beep.
    std::function<void()> beep;
    // The printer the program's Print Setup chooses; null while there is
    // none.
    std::function<QPrinter*()> printer;
    // The program's Print Setup; when the user confirms it, the floor plan's
    // pages follow the printer.
    std::function<void()> printSetup;
    // The command layer that context menus send their commands through.
    std::function<bq::CommandManager*()> commands;
    // The active view of the active workbook window; null when none.
    std::function<bq::ViewBase*()> activeView;
    // The program's Undo (true) or Redo (false).
    std::function<void(bool undo)> reverse;
};

// The one host of the program (filled with the defaults above).
CAGridHost& GetGridHost();
