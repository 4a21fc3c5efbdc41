#pragma once

// Rules of the application that need no window: the titles, the labels of
// the Tasks bar, the texts of the status bar and its counters, the mapping
// between view kinds and their commands, and which commands need an open
// event. Plain C++; the windows call these.

#include <string>

namespace CAAppRules {

// String ids.
constexpr int kTitleNoDocument = 630;    // "Banquora"
constexpr int kTitleWithDocument = 631;  // "%s - Banquora"
constexpr int kIdlePrompt = 57345;       // "For Help, press F1"

// The main window's title: the program's name, or the document's title
// (Windows-1252) followed by it.
std::string MainFrameTitle(const std::string* documentTitle);

// The label of Tasks item `index` (from 0) for a command: the number, ". ",
// then the tool-tip half of the command's string.
std::string TaskItemLabel(int index, int commandId);

// The view command of a view kind: 2022 for kinds 2 and 4, 2023 for 3 and 5,
// 2030 for 6, 2021 for any other.
int CommandFromViewKind(int viewKind);
// The view kind a view reports as the application counts it: 1, 2, 3 and 6
// stand; anything else is 0.
int ViewKindOf(int reportedKind);
// The kind the Columns and Sheets dialogs open with for the active view's
// kind (0: no active view) and whether its current cell lies in a nested
// guest grid.
int ColumnsDialogKind(int activeViewKind, bool currentCellInNestedGrid);

// True for the commands that are available only while an event is open.
bool NeedsDocument(int commandId);

// The text a status pane shows for `text`: each CR LF becomes one blank;
// an empty text in the message pane (0) is the idle prompt.
std::string StatusPaneText(int paneId, const std::string& text);

// One counter of the status bar (3200 guests, 3201 groups, 3202 seaters):
// its text is rewritten only when the count changes.
class CountPane {
public:
    explicit CountPane(int paneId) : m_paneId(paneId) {}

    int GetPaneId() const { return m_paneId; }
    int GetLastCount() const { return m_last; }
    // When `count` differs from the count last shown: the pane's new text in
    // `text`, `first` true the first time (the pane then fits its text), and
    // true. Otherwise false and nothing changes.
    bool Update(int count, std::string& text, bool& first);

private:
    int m_paneId;
    int m_last = -1;
};

}  // namespace CAAppRules
