#pragma once

// The New command (57600) and the start-up File New, and the Event
// Properties command (2031): what the application calls. Everything they
// need from the application comes in through CAFileNewEnvironment.
//
// New shows the File New dialog. A file chosen on the Recent or Examples page
// is opened through the event template. A kind or a template file chosen on
// the New page makes a new event document without a window, runs the Event
// Wizard on it with undo recording suspended, and then opens its first view;
// a cancelled wizard leaves no event behind and asks nothing.

#include <functional>
#include <string>

class CAEventDocTemplate;
class QWidget;

struct CAFileNewEnvironment {
    // The event document template (required).
    CAEventDocTemplate* eventTemplate = nullptr;
    // Set from the program's start until its command line was processed:
    // the dialog is then the start-up one (see OnFileNew).
    bool startupInProgress = false;
    // The folder of the program, ending with a folder separator; the
    // Examples and Templates folders are found beside it (or under
    // ../share/banquora when installed).
    std::string programFolder;
    // The parent of the dialogs (the main window).
    QWidget* parent = nullptr;
    // Opens a new view of the current event by its command: 2021 the
    // guests, 2022 the groups; never reuses a frame.
    std::function<void(int viewCommand)> openView;
    // File Close of the current event (used after a cancelled wizard, when
    // the event is not modified, so nothing is asked). Without it the event
    // is closed through the template.
    std::function<void()> closeDocument;
    // Opens recent file `mruCommand` - 57616 through the recent-file
    // command, which may also drop an entry that fails. Without it the path
    // of the entry is opened through the template.
    std::function<void(int mruCommand)> openRecentFile;
    // The Event Wizard's Help button; without it there is none.
    std::function<void()> help;
};

namespace CAFileNewCommand {

// View commands the wizard ends with.
constexpr int kGuestsViewCommand = 2021;
constexpr int kGroupsViewCommand = 2022;

// "The event could not be made or changed: %s".
constexpr int kFailedMessage = 9250;

// The command of the most recent entry that names an event file, 0 none.
int FindLastEventMru();
// With the option "ReLoadLastEvent" set, reopens that entry (whether or not the file is
// still there: the open then says why it failed).
void ReloadLastEvent(const CAFileNewEnvironment& env);

// The New command. At start-up without the option "ShowFileNewDlgAtStartup"
// (CAOptions) no dialog
// is shown and the last event is reloaded (by its option); a start-up dialog
// that is cancelled reloads it too. Never throws.
void OnFileNew(const CAFileNewEnvironment& env);

// The Event Properties command on the current event; nothing while no event
// is open. Never throws.
void OnEventProperties(QWidget* parent, std::function<void()> help = {});

}  // namespace CAFileNewCommand
