#include "model/CAUndoManager.h"

#include "model/CAAccessors.h"

CAUndoManager::CAUndoManager() = default;

CAUndoManager::~CAUndoManager() = default;

bool CAUndoManager::AddUnit(CAUndoUnit* unit, int stepEnd)
{
    return AddUnit(std::unique_ptr<CAUndoUnit>(unit), stepEnd);
}

bool CAUndoManager::AddUnit(std::unique_ptr<CAUndoUnit> unit, int stepEnd)
{
    if (!unit)
        return false;
    unit->SetStepEnd(m_grouping == 0 && stepEnd != 0);
    switch (m_state)
    {
    case kIdle:
    {
        const CAUndoUnit* top = m_undo.GetHead();
        const bool newStep = top == nullptr || top->IsStepEnd();
        m_redo.RemoveAll();
        if (newStep)
        {
            // A save point among the steps just thrown away can never be
            // reached again.
            if (m_savePoint > m_position)
                m_savePoint = -1;
            ++m_position;
        }
        else if (m_savePoint == m_position)
        {
            // The saved step grows: the event no longer matches the file at
            // any place of the history.
            m_savePoint = -1;
        }
        m_undo.Push(std::move(unit));
        Changed();
        return true;
    }
    case kUndoing:
        m_redo.Push(std::move(unit));
        return true;
    case kRedoing:
        m_undo.Push(std::move(unit));
        return true;
    default:
        return false;
    }
}

bool CAUndoManager::Enable(bool enable)
{
    if (enable)
    {
        // The history starts afresh, but an event that differed from its
        // file still does: what the thrown-away steps did, and anything
        // changed while recording was off (a new event's wizard), is only
        // kept by saving. A document that has just read its file says so
        // itself afterwards.
        const bool modified = IsModified();
        m_undo.RemoveAll();
        m_redo.RemoveAll();
        m_state = kIdle;
        m_grouping = 0;
        m_position = 0;
        m_savePoint = 0;
        m_changedOutside = modified;
        Changed();
    }
    else
    {
        m_state = kSuspended;
    }
    return true;
}

void CAUndoManager::DiscardRedo()
{
    if (m_state != kIdle || m_redo.IsEmpty())
        return;
    m_redo.RemoveAll();
    // A save made in the steps thrown away can no longer be reached.
    if (m_savePoint > m_position)
        m_savePoint = -1;
    Changed();
}

void CAUndoManager::SetGroupBoundary(bool stepEnd)
{
    if (m_state != kIdle)
        return;
    if (CAUndoUnit* top = m_undo.GetHead())
        top->SetStepEnd(stepEnd);
    if (CAUndoUnit* top = m_redo.GetHead())
        top->SetStepEnd(stepEnd);
}

int CAUndoManager::SetGrouping(int grouping)
{
    const int previous = m_grouping;
    m_grouping = grouping != 0 ? 1 : 0;
    return previous;
}

bool CAUndoManager::Undo()
{
    return Reverse(true);
}

bool CAUndoManager::Redo()
{
    return Reverse(false);
}

namespace
{
// Shows the wait cursor while it lives.
class WaitCursor
{
public:
    WaitCursor()
    {
        if (GetUndoViewHooks().waitCursor)
            GetUndoViewHooks().waitCursor(true);
    }
    ~WaitCursor()
    {
        if (GetUndoViewHooks().waitCursor)
            GetUndoViewHooks().waitCursor(false);
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
} // namespace

bool CAUndoManager::Reverse(bool undo)
{
    CAStackList<CAUndoUnit>& source = undo ? m_undo : m_redo;
    if (m_state != kIdle || source.IsEmpty())
        return false;

    WaitCursor wait;
    // The opposite units recorded by the reversals form one step.
    const int outerGrouping = SetGrouping(1);
    m_state = undo ? kUndoing : kRedoing;
    bool result = false;
    try
    {
        for (;;)
        {
            std::unique_ptr<CAUndoUnit> unit = source.Pop();
            result = unit->Do();
            if (!result)
            {
                // The model is as far as the units run so far made it; no
                // history describes that state any more.
                ClearHistory();
                break;
            }
            const CAUndoUnit* next = source.GetHead();
            if (next == nullptr || next->IsStepEnd())
                break;
        }
    }
    catch (...)
    {
        ClearHistory();
        m_state = kIdle;
        m_grouping = outerGrouping;
        Changed();
        throw;
    }

    if (result)
        m_position += undo ? -1 : 1;
    m_state = kIdle;
    m_grouping = outerGrouping;
    if (outerGrouping == 0)
        SetGroupBoundary(true);
    Changed();
    return result;
}

void CAUndoManager::ClearHistory()
{
    m_undo.RemoveAll();
    m_redo.RemoveAll();
    m_position = 0;
    m_savePoint = -1;
    m_changedOutside = true;
}

bool CAUndoManager::IsModified() const
{
    return m_changedOutside || m_savePoint != m_position;
}

void CAUndoManager::SetSavePoint()
{
    m_savePoint = m_position;
    m_changedOutside = false;
    Changed();
}

void CAUndoManager::MarkChangedOutsideUndo()
{
    m_changedOutside = true;
    Changed();
}

void CAUndoManager::SetModifiedListener(std::function<void(bool)> listener)
{
    m_modifiedListener = std::move(listener);
}

void CAUndoManager::Changed()
{
    if (m_modifiedListener)
        m_modifiedListener(IsModified());
}

namespace
{
std::size_t CountSteps(const CAStackList<CAUndoUnit>& stack)
{
    std::size_t steps = 0;
    for (std::size_t i = 0; i < stack.GetCount(); ++i)
        if (stack.GetAt(i)->IsStepEnd())
            ++steps;
    // A step still open (its top not yet marked) counts too.
    if (!stack.IsEmpty() && !stack.GetHead()->IsStepEnd())
        ++steps;
    return steps;
}
} // namespace

std::size_t CAUndoManager::GetUndoStepCount() const
{
    return CountSteps(m_undo);
}

std::size_t CAUndoManager::GetRedoStepCount() const
{
    return CountSteps(m_redo);
}

CAUndoGroup::CAUndoGroup()
{
    if (IsUndoRecording())
    {
        m_manager = GetUndoManager();
        m_previous = m_manager->SetGrouping(1);
    }
}

CAUndoGroup::~CAUndoGroup()
{
    // Only the outermost guard closes the step, and only on the manager it
    // opened it on (the document may have gone meanwhile).
    if (m_manager != nullptr && m_previous == 0 && GetUndoManager() == m_manager)
    {
        m_manager->SetGrouping(0);
        m_manager->SetGroupBoundary(true);
    }
}
