/*
 * Runs a piece of work inside an undo group and, if it fails, undoes that group and drops its
 * redo.
 */
#include "grids/CAGridTransfer.h"

#include <string>

#include "common/CAUIState.h"
#include "model/CAAccessors.h"
#include "model/CAUndoManager.h"

namespace
{

void RollBack(CAUndoManager& manager, std::size_t stepsBefore)
{
    // No step was added, so an undo here would take back the user's earlier work.
    if (manager.GetUndoStepCount() <= stepsBefore)
        return;
    // Undoing may record errors of its own; the one that stopped the work
    // is what the user is to see.
    const int errorId = GetUIState().GetErrorId();
    const std::string errorText = GetUIState().GetErrorText();
    manager.Undo();
    manager.DiscardRedo();
    if (errorId != 0)
        GetUIState().SetError(errorId, errorText.empty() ? nullptr : errorText.c_str());
}

} // namespace

bool RunAsOneStep(const std::function<bool()>& work)
{
    CAUndoManager* manager = IsUndoRecording() ? GetUndoManager() : nullptr;
    // A nested call must not undo, as the outer step is still open.
    if (manager && manager->IsGrouping())
        manager = nullptr;
    const std::size_t stepsBefore = manager ? manager->GetUndoStepCount() : 0;
    bool done = false;
    try
    {
        // The group closes when this block is left, also by an exception, so its step is complete
        // before RollBack counts it.
        CAUndoGroup step;
        done = work();
    }
    catch (...)
    {
        if (manager)
            RollBack(*manager, stepsBefore);
        throw;
    }
    if (!done && manager)
        RollBack(*manager, stepsBefore);
    return done;
}
