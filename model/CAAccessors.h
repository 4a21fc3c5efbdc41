#pragma once

// Program-wide access to the open event document and the one entry through
// which the model announces its changes.
//
// At most one event document is open. The document registers its parts here
// when it becomes current (SetCurrentDocParts) and clears them when it goes
// (ClearCurrentDoc). Tests, and code that runs before the document exists,
// may set a current event on its own (SetCurrentEvent).
//
// Every getter returns null while nothing is open; callers check.

#include <functional>
#include <utility>
#include <vector>

#include "model/CAModelChange.h"

class CAEvent;
class CAEventDoc;
class CAUndoManager;
class CAUndoUnit;
class CAFloorplanModel;

// What an open document hands to the accessors.
struct CACurrentDocParts
{
    CAEventDoc* doc = nullptr;
    CAEvent* event = nullptr;
    CAUndoManager* undoManager = nullptr;
    CAFloorplanModel* floorplanModel = nullptr;
    // Sets the document's modified flag; called for changes that are not
    // recorded for undo but must still be offered for saving.
    std::function<void()> markModified;
};

void SetCurrentDocParts(CACurrentDocParts parts);
void ClearCurrentDoc();

// Makes `event` current with no document, undo manager or floor plan around
// it (nullptr closes it). Replaces whatever was registered before.
void SetCurrentEvent(CAEvent* event);

CAEventDoc* GetCurrentDoc();
// True while an event is open (also one set through SetCurrentEvent).
bool HasCurrentDoc();
CAEvent* GetCurrentEvent();
CAUndoManager* GetUndoManager();
CAFloorplanModel* GetFloorplanModel();

// True while an event is open and its undo manager records
// (CAUndoManager::IsEnabled); false with no undo manager.
bool IsUndoRecording();

// Hands the unit to the current undo manager, which takes it over, as the end
// of an undo step (or as part of the open undo group). Returns the manager's
// answer. With no undo manager the unit is deleted and false returned.
bool RecordUndoUnit(CAUndoUnit* unit);

// Marks the current document modified; does nothing while none is open.
void MarkCurrentDocModified();

// Lets the current floor plan settle the seater deletions it was told of:
// a component whose seater is gone is unbound at once. Called when a seater
// has been deleted; does nothing without a floor plan.
void SettleFloorplanSeaters();

// Receives every model-change notice. A listener must not change the model.
class CAModelChangeListener
{
public:
    virtual ~CAModelChangeListener() = default;
    virtual void OnModelChange(int code, const CAModelChange& args) = 0;
};

// Registering the same listener twice has no further effect. A listener may
// remove itself (or another) while a notice is being passed on.
void AddModelChangeListener(CAModelChangeListener* listener);
void RemoveModelChangeListener(CAModelChangeListener* listener);

// Passes the notice to every registered listener, in the order they were
// registered, and returns after the last one has run.
void NotifyModelChange(int code, const CAModelChange& args);

// A listener that records every notice while it lives; for tests and tools.
class CAModelChangeRecorder : public CAModelChangeListener
{
public:
    struct Notice
    {
        int code;
        CAModelChange args;
    };

    CAModelChangeRecorder() { AddModelChangeListener(this); }
    ~CAModelChangeRecorder() override { RemoveModelChangeListener(this); }
    CAModelChangeRecorder(const CAModelChangeRecorder&) = delete;
    CAModelChangeRecorder& operator=(const CAModelChangeRecorder&) = delete;

    void OnModelChange(int code, const CAModelChange& args) override { m_notices.push_back({code, args}); }

    const std::vector<Notice>& Notices() const { return m_notices; }
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const Notice& n : m_notices)
            codes.push_back(n.code);
        return codes;
    }
    void Clear() { m_notices.clear(); }

private:
    std::vector<Notice> m_notices;
};
