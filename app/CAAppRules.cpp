/*
 * Turns view kinds, command ids, counts and raw text into the labels, ids and yes/no answers that
 * the windows use. The free functions keep nothing between calls and take their wording from
 * string resources. Only CountPane holds state, the count it last showed, so each counter needs an
 * object of its own.
 */
#include "app/CAAppRules.h"

#include "common/TextUtil.h"
#include "model/CAEvent.h"
#include "resources/MenuResources.h"

namespace CAAppRules {

std::string MainFrameTitle(const std::string* documentTitle) {
    if (!documentTitle) return LoadResString(kTitleNoDocument);
    std::string title;
    return FormatResString(title, kTitleWithDocument, documentTitle->c_str());
}

std::string TaskItemLabel(int index, int commandId) {
    std::string number;
    FormatInt(number, index + 1);
    const std::string text = LoadResString(commandId);
    const std::size_t lf = text.find('\n');
    // "Long text\nShort" at index 0 gives "1. Short"; without a line feed only "1. " is left. The
    // npos test matters because npos + 1 wraps to 0 and would return the whole string.
    return number + ". " + (lf == std::string::npos ? std::string() : text.substr(lf + 1));
}

int CommandFromViewKind(int viewKind) {
    namespace Cmd = MenuResources::Cmd;
    switch (viewKind) {
        case CAKind::kGroup:
        case CAKind::kGroupGuests:
            return Cmd::kViewGroups;
        case CAKind::kSeater:
        case CAKind::kSeaterGuests:
            return Cmd::kViewSeaters;
        case CAKind::kFloorPlan:
            return Cmd::kViewFloorplan;
        default:
            return Cmd::kViewGuests;
    }
}

int ViewKindOf(int reportedKind) {
    switch (reportedKind) {
        case CAKind::kGuest:
        case CAKind::kGroup:
        case CAKind::kSeater:
        case CAKind::kFloorPlan:
            return reportedKind;
        default:
            return 0;
    }
}

// The nested-grid flag counts only for group and seater views; the floor plan and the default
// ignore it.
int ColumnsDialogKind(int activeViewKind, bool currentCellInNestedGrid) {
    switch (activeViewKind) {
        case CAKind::kFloorPlan:
            return CAKind::kSeater;
        case CAKind::kGroup:
            return currentCellInNestedGrid ? CAKind::kGroupGuests : CAKind::kGroup;
        case CAKind::kSeater:
            return currentCellInNestedGrid ? CAKind::kSeaterGuests : CAKind::kSeater;
        default:
            return CAKind::kGuest;
    }
}

// The two range tests depend on the numeric order of the ids, so a command numbered inside either
// range needs an open event too.
bool NeedsDocument(int commandId) {
    namespace Cmd = MenuResources::Cmd;
    // Insert Seaters works on the current event's sheets: it is offered
    // only while one is open, like the other dialogs of the event.
    return commandId == Cmd::kFileClose || (commandId >= Cmd::kViewGuests && commandId <= Cmd::kEventProperties) ||
           (commandId >= Cmd::kAutoSeater && commandId <= Cmd::kPlacementCards) || commandId == Cmd::kInsertSeaters;
}

std::string StatusPaneText(int paneId, const std::string& text) {
    if (text.empty()) return paneId == 0 ? LoadResString(kIdlePrompt) : std::string();
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the pair is replaced: "A\r\nB" becomes "A B", while a lone CR or LF is copied as it
        // is.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            shown += ' ';
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

bool CountPane::Update(int count, std::string& text, bool& first) {
    if (count == m_last) return false;
    FormatResString(text, m_paneId, count);
    // Must be read before m_last is overwritten. As -1 means nothing shown yet, a first count of 0
    // still updates the pane.
    first = m_last == -1;
    m_last = count;
    return true;
}

}  // namespace CAAppRules
