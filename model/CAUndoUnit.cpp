#include "model/CAUndoUnit.h"

// The reversals of the item and sheet units follow as the item classes and
// the event's operations land; until then the units only remember where they
// were made and every reversal reports failure (the manager then drops the
// history and keeps the document modified).

namespace
{
CAUndoViewHooks& Hooks()
{
    static CAUndoViewHooks hooks;
    return hooks;
}
} // namespace

void SetUndoViewHooks(CAUndoViewHooks hooks)
{
    Hooks() = std::move(hooks);
}

void ClearUndoViewHooks()
{
    Hooks() = CAUndoViewHooks{};
}

const CAUndoViewHooks& GetUndoViewHooks()
{
    return Hooks();
}

// No copy is taken yet (see above), so there is none to delete.
void CAItemCopyDeleter::operator()(CAIdObject*) const {}
void CASheetCopyDeleter::operator()(CASheet*) const {}

CAUndoUnit::CAUndoUnit(CAIdObject* /*item*/, int fieldId) : m_fieldId(fieldId)
{
    const CAUndoViewHooks& hooks = GetUndoViewHooks();
    CAViewHandle view = hooks.getActiveView ? hooks.getActiveView() : nullptr;
    if (view != nullptr)
    {
        m_viewWindow = view;
        m_viewKind = hooks.getViewKind ? hooks.getViewKind(view) : 0;
    }
}

CAUndoUnit::~CAUndoUnit() = default;

bool CAUndoUnit::Do()
{
    return false;
}

CAIdObject* CAUndoUnit::FindItem() const
{
    return nullptr;
}

void CAUndoUnit::ShowItem()
{
    ShowItem(FindItem());
}

bool CAUndoUnit::ShowItem(CAIdObject* item)
{
    const CAUndoViewHooks& hooks = GetUndoViewHooks();
    if (!hooks.goToItem)
        return false;
    CAViewHandle window = hooks.goToItem(m_viewKind, item, m_fieldId, m_viewWindow);
    if (window != nullptr)
        m_viewWindow = window;
    return window != nullptr;
}

CAChangeFieldValueUndoUnit::CAChangeFieldValueUndoUnit(CAIdObject* item, int fieldId) : CAUndoUnit(item, fieldId) {}

bool CAChangeFieldValueUndoUnit::Do()
{
    return false;
}

CAInsertUndoUnit::CAInsertUndoUnit(CAIdObject* item) : CAUndoUnit(item) {}

bool CAInsertUndoUnit::Do()
{
    return false;
}

CADeleteUndoUnit::CADeleteUndoUnit(CAIdObject* item) : CAUndoUnit(item) {}

CADeleteUndoUnit::~CADeleteUndoUnit() = default;

bool CADeleteUndoUnit::Do()
{
    return false;
}

CAMoveUndoUnit::CAMoveUndoUnit(CAIdObject* item) : CAUndoUnit(item) {}

bool CAMoveUndoUnit::Do()
{
    return false;
}

CASheetUndoUnit::CASheetUndoUnit(int viewKind, int sheetIndex, int operation, int otherIndex)
    : CAUndoUnit(nullptr, -1), m_sheetIndex(sheetIndex), m_operation(operation), m_otherIndex(otherIndex)
{
    SetViewKind(viewKind);
}

CASheetUndoUnit::~CASheetUndoUnit() = default;

bool CASheetUndoUnit::Do()
{
    return false;
}
