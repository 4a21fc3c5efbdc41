#pragma once

// The document's undo history: two stacks of undo units and the scoped guard
// that binds several units into one step.
//
// A step is a run of units on a stack whose top unit has its step end set; the
// units below it, down to (not including) the next unit with step end set,
// belong to the same step. Undo reverses one step of the undo stack; the
// opposite units that the reversals record form one step on the redo stack,
// and Redo works the same way the other way round.
//
// The manager also knows whether the event still matches what was last saved:
// it remembers the place in the history where the document was saved and
// whether anything changed that the history does not hold (a change recorded
// outside undo, or a history that was thrown away). The document shows that
// answer as its modified flag.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "model/CAUndoUnit.h"

// A list of owned pointers used as a stack: the head is the top. Whatever
// removes an element without handing it on deletes it.
template <class T>
class CAStackList
{
public:
    CAStackList() = default;
    CAStackList(const CAStackList&) = delete;
    CAStackList& operator=(const CAStackList&) = delete;

    bool IsEmpty() const { return m_items.empty(); }
    std::size_t GetCount() const { return m_items.size(); }

    // The top element, null when empty.
    T* GetHead() const { return m_items.empty() ? nullptr : m_items.front().get(); }
    // The element `index` places below the top (0 is the top), null past the end.
    T* GetAt(std::size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }

    void Push(std::unique_ptr<T> item) { m_items.push_front(std::move(item)); }
    // Hands the top element on; null when empty.
    std::unique_ptr<T> Pop()
    {
        if (m_items.empty())
            return nullptr;
        std::unique_ptr<T> top = std::move(m_items.front());
        m_items.pop_front();
        return top;
    }
    void RemoveAll() { m_items.clear(); }

private:
    std::deque<std::unique_ptr<T>> m_items;
};

class CAUndoManager
{
public:
    enum State
    {
        kIdle = 0,
        kUndoing = 1,
        kRedoing = 2,
        kSuspended = 3,
    };

    CAUndoManager();
    ~CAUndoManager();
    CAUndoManager(const CAUndoManager&) = delete;
    CAUndoManager& operator=(const CAUndoManager&) = delete;

    // Takes the unit over. While a group is open the unit joins the open step
    // whatever `stepEnd` says. Idle: the redo stack is emptied and the unit
    // pushed on the undo stack; undoing: pushed on the redo stack; redoing: on
    // the undo stack. Suspended: refused (the unit is deleted, false).
    bool AddUnit(CAUndoUnit* unit, int stepEnd);
    bool AddUnit(std::unique_ptr<CAUndoUnit> unit, int stepEnd);

    // True empties both stacks and starts a fresh history, which stays
    // modified when the event was (only a save point makes it clean); false
    // suspends recording and keeps the stacks. Returns true.
    bool Enable(bool enable);
    bool IsEnabled() const { return m_state != kSuspended; }
    int GetState() const { return m_state; }

    bool CanUndo() const { return m_state == kIdle && !m_undo.IsEmpty(); }
    bool CanRedo() const { return m_state == kIdle && !m_redo.IsEmpty(); }
    // The top unit when idle, null otherwise or when the stack is empty.
    CAUndoUnit* GetUndoHead() const { return m_state == kIdle ? m_undo.GetHead() : nullptr; }
    CAUndoUnit* GetRedoHead() const { return m_state == kIdle ? m_redo.GetHead() : nullptr; }

    // When idle, sets the step end of the top unit of each stack.
    void SetGroupBoundary(bool stepEnd);

    // Reverse one step; return the result of the last reversal, false when
    // there was nothing to do. A reversal that fails or throws throws the
    // whole history away (the document stays modified); an exception is
    // passed on after the manager has been made usable again.
    bool Undo();
    bool Redo();
    // Throws the redo steps away, as when a step that was undone must not
    // come again (a paste taken back because it failed).
    void DiscardRedo();

    bool IsGrouping() const { return m_grouping != 0; }
    // Used by CAUndoGroup; returns the previous value.
    int SetGrouping(int grouping);

    // Whether the event differs from what was last saved (or from the start
    // of the history when it never was).
    bool IsModified() const;
    // The document was saved or loaded: the current place in the history
    // matches the file.
    void SetSavePoint();
    // A change that the history does not hold: only a save clears it.
    void MarkChangedOutsideUndo();
    // Called with the new answer of IsModified whenever it may have changed.
    void SetModifiedListener(std::function<void(bool modified)> listener);

    // Number of steps that can be undone / redone (while idle).
    std::size_t GetUndoStepCount() const;
    std::size_t GetRedoStepCount() const;
    const CAStackList<CAUndoUnit>& GetUndoStack() const { return m_undo; }
    const CAStackList<CAUndoUnit>& GetRedoStack() const { return m_redo; }

private:
    bool Reverse(bool undo);
    void ClearHistory();
    void Changed();

    CAStackList<CAUndoUnit> m_undo;
    CAStackList<CAUndoUnit> m_redo;
    int m_state = kIdle;
    int m_grouping = 0;

    // Steps on the undo stack, counted as they are made and reversed.
    long m_position = 0;
    // m_position at the last save; -1 when that place is no longer reachable.
    long m_savePoint = 0;
    bool m_changedOutside = false;
    std::function<void(bool)> m_modifiedListener;
};

// Binds every unit recorded while it lives into one undo step. Nested guards
// form one step: only the outermost closes it.
class CAUndoGroup
{
public:
    CAUndoGroup();
    ~CAUndoGroup();
    CAUndoGroup(const CAUndoGroup&) = delete;
    CAUndoGroup& operator=(const CAUndoGroup&) = delete;

private:
    CAUndoManager* m_manager = nullptr;
    int m_previous = 1;
};
