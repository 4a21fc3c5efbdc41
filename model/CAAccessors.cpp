#include "model/CAAccessors.h"

#include <algorithm>
#include <type_traits>

// The undo manager's class arrives with its own header; until then no manager
// can be registered and recording stays off.
#if __has_include("model/CAUndoManager.h")
#include "model/CAUndoManager.h"
#define BANQUORA_HAVE_UNDO_MANAGER 1
#else
#define BANQUORA_HAVE_UNDO_MANAGER 0
#endif
#if __has_include("model/CAUndoUnit.h")
#include "model/CAUndoUnit.h"
#define BANQUORA_HAVE_UNDO_UNIT 1
#else
#define BANQUORA_HAVE_UNDO_UNIT 0
#endif

namespace
{
CACurrentDocParts& Current()
{
    static CACurrentDocParts parts;
    return parts;
}

std::vector<CAModelChangeListener*>& Listeners()
{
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
#if BANQUORA_HAVE_UNDO_MANAGER
    CAUndoManager* manager = Current().undoManager;
    return HasCurrentDoc() && manager != nullptr && manager->IsEnabled();
#else
    return false;
#endif
}

bool RecordUndoUnit(CAUndoUnit* unit)
{
#if BANQUORA_HAVE_UNDO_MANAGER
    if (CAUndoManager* manager = Current().undoManager)
    {
        if constexpr (std::is_void_v<decltype(manager->AddUnit(unit, 1))>)
        {
            manager->AddUnit(unit, 1);
            return true;
        }
        else
        {
            return static_cast<bool>(manager->AddUnit(unit, 1));
        }
    }
#endif
#if BANQUORA_HAVE_UNDO_UNIT
    delete unit;
#else
    (void)unit;
#endif
    return false;
}

void MarkCurrentDocModified()
{
    if (Current().markModified)
        Current().markModified();
}

void AddModelChangeListener(CAModelChangeListener* listener)
{
    auto& listeners = Listeners();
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
        if (std::find(live.begin(), live.end(), listener) != live.end())
            listener->OnModelChange(code, args);
    }
}
