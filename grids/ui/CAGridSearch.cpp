/*
 * Runs the dialogs' searches by handing the work to CAGridFinder and turning its result into a
 * current cell, a status text or a beep. Each operation first commits an open edit and gives up if
 * that fails. The view's current cell is the only memory between calls: ShowMatch moves it, and
 * the next search starts there.
 */
#include "grids/ui/CAGridSearch.h"

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "grids/ui/CAGridHost.h"
#include "grids/ui/CAGridView.h"
#include "grids/ui/CAGuestsRegularView.h"
#include "model/CAKind.h"
#include "platform/core/Document.h"
#include "platform/core/grid/GridCore.h"

namespace CAGridSearch {

bool FindNext(CAGridView& view, const CAFindOptions& options, bool forward) {
    if (!view.CommitEdit()) return false;
    CAFindCell match;
    {
        // The block ends the wait cursor before the result is shown or reported.
        bq::WaitCursor wait;
        CAGridFinder finder(view);
        match = finder.Find(options, finder.GetStartCell(), forward);
    }
    if (!match.IsValid()) {
        ReportNotFound(view, options.text);
        return false;
    }
    ShowMatch(view, match);
    // Clears what an earlier search left in the status bar.
    GetGridHost().setStatusText(std::string());
    return true;
}

// The result is that of the search that follows, so it can be false although the current cell was
// replaced.
bool Replace(CAGridView& view, const CAFindOptions& options) {
    if (!view.CommitEdit()) return false;
    CAGridFinder finder(view);
    const CAFindCell current = finder.GetStartCell();
    // Only a refusal stops here, which keeps the cell current; a cell without the text simply
    // moves on to the search.
    switch (CAGridFinder::ReplaceInCell(current, options)) {
        case CAReplaceResult::Refused:
            GetUIState().ReportError(CAUIState::kShowPending);
            return false;
        case CAReplaceResult::NotEditable:
            // The text stays where it cannot be changed; the search goes on.
            GetGridHost().beep();
            break;
        default:
            break;
    }
    return FindNext(view, options, true);
}

// True means something matched, even if nothing was replaced. With 3 replaced and 2 refused, the
// status bar tells 3 and the message box 2 with the reason.
bool ReplaceAll(CAGridView& view, const CAFindOptions& options) {
    if (!view.CommitEdit()) return false;
    const CAReplaceAllResult result = CAGridFinder(view).ReplaceAll(options);
    if (result.matches == 0) {
        ReportNotFound(view, options.text);
        return false;
    }
    std::string text;
    FormatResString(text, kReplacedCountId, result.replaced);
    GetGridHost().setStatusText(text);
    if (result.refused > 0) {
        const std::string reason = result.errorText.empty() ? LoadResString(result.errorId) : result.errorText;
        std::string message;
        FormatResString(message, kReplaceRefusedId, result.refused, reason.c_str());
        GetUIState().ReportError(kReplaceRefusedId, message.c_str(), bq::MB_OK | bq::MB_ICONWARNING);
    }
    return true;
}

// Match columns are grid columns, so each is turned into a field index by the list that owns the
// grid.
void ShowMatch(CAGridView& view, const CAFindCell& cell) {
    if (cell.grid == view.GetGrid()) {
        view.ShowRow(cell.row, view.GetFieldIndex(cell.col));
        return;
    }
    // A guest of a group or seater: its item opens and the view stands in
    // its guests.
    auto* regular = qobject_cast<CAGuestsRegularView*>(&view);
    const CAGuestsGridImpl* nested = CAGuestsGridImpl::GetImpl(cell.grid);
    // The parent row picks the item, cell.row the guest inside it.
    if (regular && nested)
        regular->ShowNestedRow(cell.grid->GetParentLogicalRow(), cell.row, nested->GetFieldIndex(cell.col));
}

void ReportNotFound(CAGridView& view, const std::string& text) {
    if (view.GetViewKind() == CAKind::kGuest) {
        std::string message;
        FormatResString(message, kNotFoundId, text.c_str());
        GetGridHost().setStatusText(message);
    }
    GetGridHost().beep();
}

}  // namespace CAGridSearch
