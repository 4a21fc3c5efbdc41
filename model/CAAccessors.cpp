/*
 * Holds the parts of the open document and the list of listeners, one of each for the whole
 * program. The parts are replaced as one struct, so nothing of the previous document stays behind,
 * and the pointers in it are not owned. The list is separate: closing a document leaves the
 * listeners registered.
 */
#include "model/CAAccessors.h"

#include <algorithm>

#include "floorplan/CAFloorplanModel.h"
#include "model/CAUndoManager.h"
#include "model/CAUndoUnit.h"

namespace
{
CACurrentDocParts& Current()
{
    static CACurrentDocParts parts;
    return parts;
}

std::vector<CAModelChangeListener*>& Listeners()
{
    // Made on first use, so a listener may register while other static objects are still being
    // constructed.
    static std::vector<CAModelChangeListener*> listeners;
    return listeners;
}
} // namespace

void SetCurrentDocParts(CACurrentDocParts parts)
{
    Current() = std::move(parts);
}

void ClearCurrentDoc()
{
    Current() = CACurrentDocParts{};
}

void SetCurrentEvent(CAEvent* event)
{
    CACurrentDocParts parts;
    parts.event = event;
    Current() = std::move(parts);
}

CAEventDoc* GetCurrentDoc()
{
    return Current().doc;
}

bool HasCurrentDoc()
{
    return Current().doc != nullptr || Current().event != nullptr;
}

CAEvent* GetCurrentEvent()
{
    return Current().event;
}

CAUndoManager* GetUndoManager()
{
    return Current().undoManager;
}

CAFloorplanModel* GetFloorplanModel()
{
    return Current().floorplanModel;
}

bool IsUndoRecording()
{
    CAUndoManager* manager = Current().undoManager;
    return HasCurrentDoc() && manager != nullptr && manager->IsEnabled();
}

bool RecordUndoUnit(CAUndoUnit* unit)
{
    if (CAUndoManager* manager = Current().undoManager)
        return manager->AddUnit(unit, 1);
    delete unit;
    return false;
}

void MarkCurrentDocModified()
{
    // The history must know too, or undoing back to the save point would
    // report the document clean while this change is still unsaved.
    if (CAUndoManager* manager = Current().undoManager)
        manager->MarkChangedOutsideUndo();
    // Empty after SetCurrentEvent or ClearCurrentDoc, and calling an empty std::function throws.
    if (Current().markModified)
        Current().markModified();
}

void SettleFloorplanSeaters()
{
    if (CAFloorplanModel* plan = Current().floorplanModel)
        plan->ApplyPendingSeaterNotices();
}

void AddModelChangeListener(CAModelChangeListener* listener)
{
    auto& listeners = Listeners();
    // With null and repeats kept out, NotifyModelChange can call each entry without a null check
    // and once per notice.
    if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void RemoveModelChangeListener(CAModelChangeListener* listener)
{
    auto& listeners = Listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void NotifyModelChange(int code, const CAModelChange& args)
{
    // Work on a copy so that a listener may remove itself; a listener removed
    // by an earlier one in this round is skipped.
    const std::vector<CAModelChangeListener*> round = Listeners();
    for (CAModelChangeListener* listener : round)
    {
        const auto& live = Listeners();
        // Only the pointer is compared, so a listener destroyed after its removal is not touched.
        // One added during the round is not in the copy and waits for the next notice.
        if (std::find(live.begin(), live.end(), listener) != live.end())
            listener->OnModelChange(code, args);
    }
}
