/*
 * Captures the state of a guest, group, seater or sheet in a constructor and puts it back in Do
 * through the operations of the current event. The base constructor fixes the item's class, id and
 * field and picks the kind of view to return to; the derived constructors add what their own
 * reversal needs. Do then looks the item up again by class and id, calls the matching event
 * operation and, for item units, asks the installed view hooks to show the item. Those hooks are
 * one shared set for the whole program. Constructors must run at the right moment around the
 * change, because Do has only what they saved.
 */
#include "model/CAUndoUnit.h"

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "model/CAGroup.h"
#include "model/CAGuest.h"
#include "model/CAIdObject.h"
#include "model/CASeater.h"
#include "model/CASheet.h"
#include "platform/core/InvalidArgument.h"

namespace
{
CAUndoViewHooks& Hooks()
{
    // Built on the first call, so the hooks can be installed or read even while other static
    // objects are still being set up.
    static CAUndoViewHooks hooks;
    return hooks;
}

CAItemClass ClassOf(const CAIdObject* item)
{
    // A null item, as sheet units pass, is switched on as 0 and is meant to end in None.
    switch (item ? item->GetItemKind() : 0)
    {
    case CAKind::kGuest:
        return CAItemClass::Guest;
    case CAKind::kGroup:
        return CAItemClass::Group;
    case CAKind::kSeater:
        return CAItemClass::Seater;
    default:
        return CAItemClass::None;
    }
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
    // This is the one shared object, so a reference kept by a caller shows later installs and
    // clears too.
    return Hooks();
}

void CAItemCopyDeleter::operator()(CAIdObject* item) const
{
    delete item;
}

void CASheetCopyDeleter::operator()(CASheet* sheet) const
{
    delete sheet;
}

// --- CAUndoUnit ----------------------------------------------------------------

CAUndoUnit::CAUndoUnit(CAIdObject* item, int fieldId)
    : m_itemClass(ClassOf(item)), m_itemId(item ? item->GetId() : -1), m_fieldId(fieldId)
{
    const CAUndoViewHooks& hooks = GetUndoViewHooks();
    CAViewHandle view = hooks.getActiveView ? hooks.getActiveView() : nullptr;
    if (view != nullptr)
    {
        m_viewWindow = view;
        m_viewKind = hooks.getViewKind ? hooks.getViewKind(view) : 0;
    }
    else
    {
        // Without an active view there is no window to remember, and the guest view serves as the
        // starting kind.
        m_viewKind = CAKind::kGuest;
    }
    // The item decides the kind for groups and seaters, whatever view is active. A guest can
    // appear in several views, so the active one counts: a guest edited in a group view gets
    // kGroupGuests, while one edited in the floor plan keeps that view's kind.
    switch (m_itemClass)
    {
    case CAItemClass::Group:
        m_viewKind = CAKind::kGroup;
        break;
    case CAItemClass::Seater:
        m_viewKind = CAKind::kSeater;
        break;
    case CAItemClass::Guest:
        if (m_viewKind == CAKind::kGroup)
            m_viewKind = CAKind::kGroupGuests;
        else if (m_viewKind == CAKind::kSeater)
            m_viewKind = CAKind::kSeaterGuests;
        break;
    case CAItemClass::None:
        break;
    }
}

CAUndoUnit::~CAUndoUnit() = default;

bool CAUndoUnit::Do()
{
    // False counts as a failed reversal, so a derived unit has to override this to be of use in
    // the history.
    return false;
}

CAIdObject* CAUndoUnit::FindItem() const
{
    // The event is fetched on each call, so a unit never holds on to an event or item that has
    // since been replaced.
    CAEvent* event = GetCurrentEvent();
    if (event == nullptr)
        return nullptr;
    switch (m_itemClass)
    {
    case CAItemClass::Guest:
        return event->m_guests.Find(m_itemId);
    case CAItemClass::Group:
        return event->m_groups.Find(m_itemId);
    case CAItemClass::Seater:
        return event->m_seaters.Find(m_itemId);
    case CAItemClass::None:
        break;
    }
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
    // The item may be null here; the hook is expected to cope with that. The remembered window
    // changes only on success, so a failed attempt keeps the earlier preference for next time.
    CAViewHandle window = hooks.goToItem(m_viewKind, item, m_fieldId, m_viewWindow);
    if (window != nullptr)
        m_viewWindow = window;
    return window != nullptr;
}

// --- CAChangeFieldValueUndoUnit ------------------------------------------------

namespace
{
// The stored texts of an item of the three classes; null for others.
CAIntStringMap* ValuesOf(CAIdObject* item)
{
    // Casting a null pointer yields null, so a null item falls through all three tests and returns
    // null.
    if (auto* guest = dynamic_cast<CAGuest*>(item))
        return &guest->m_values;
    if (auto* group = dynamic_cast<CAGroup*>(item))
        return &group->m_values;
    if (auto* seater = dynamic_cast<CASeater*>(item))
        return &seater->m_values;
    return nullptr;
}

bool IsMealField(int fieldId)
{
    // Either field can change the guest's m_mealId, so both need the id saved along with the text.
    return fieldId == kFieldGuestMealID || fieldId == kFieldGuestMeal;
}

bool IsTypeField(int fieldId)
{
    return fieldId == kFieldSeaterTypeId || fieldId == kFieldSeaterTypeName;
}
} // namespace

CAChangeFieldValueUndoUnit::CAChangeFieldValueUndoUnit(CAIdObject* item, int fieldId)
    : CAUndoUnit(item, fieldId), m_previousText(item ? item->GetFieldText(fieldId) : std::string())
{
    // Without a value map m_storedKey stays -1, which tells Do to leave the stored form alone.
    const CAIntStringMap* values = ValuesOf(item);
    if (values == nullptr)
        return;
    // A seater's type name is stored under its type id field.
    m_storedKey = GetItemClass() == CAItemClass::Seater && fieldId == kFieldSeaterTypeName ? kFieldSeaterTypeId : fieldId;
    // Find tells a missing entry from an empty text, which the text read through GetFieldText
    // cannot do. m_hadStored keeps that difference.
    if (const std::string* text = values->Find(m_storedKey))
    {
        m_hadStored = true;
        m_storedText = *text;
    }
    if (const auto* guest = dynamic_cast<const CAGuest*>(item); guest && IsMealField(fieldId))
        m_previousLinkId = guest->m_mealId;
    if (const auto* seater = dynamic_cast<const CASeater*>(item); seater && IsTypeField(fieldId))
        m_previousLinkId = seater->m_typeId;
}

bool CAChangeFieldValueUndoUnit::Do()
{
    CAIdObject* item = FindItem();
    if (item == nullptr)
        return false;
    // Written back like any edit (so that the opposite unit is recorded),
    // with the stored form put back before the change is announced: the text
    // read back is not always the stored form (an absent text reads as
    // empty, and a meal or type name may not lead back to the same id), and
    // views must hear of the value as it ends up.
    item->WriteFieldText(GetFieldId(), m_previousText, [&] {
        // This runs inside WriteFieldText and captures the local item by reference, so it must be
        // called before Do returns and not be kept for later.
        CAIntStringMap* values = ValuesOf(item);
        if (values == nullptr || m_storedKey < 0)
            return;
        // A field that had no entry is read as empty text, and writing that back could leave an
        // empty entry behind. Removing the key makes the field absent again.
        if (m_hadStored)
            values->SetAt(m_storedKey, m_storedText);
        else
            values->RemoveKey(m_storedKey);
        // The id is set directly, overriding whatever the text write chose. If m_mealId was 4
        // before the edit, it is 4 again here, even if the meal's name now leads to another id.
        if (auto* guest = dynamic_cast<CAGuest*>(item); guest && IsMealField(GetFieldId()))
            guest->m_mealId = m_previousLinkId;
        if (auto* seater = dynamic_cast<CASeater*>(item); seater && IsTypeField(GetFieldId()))
            seater->m_typeId = m_previousLinkId;
    });
    ShowItem(item);
    return true;
}

// --- CAInsertUndoUnit ----------------------------------------------------------

CAInsertUndoUnit::CAInsertUndoUnit(CAIdObject* item) : CAUndoUnit(item) {}

bool CAInsertUndoUnit::Do()
{
    CAEvent* event = GetCurrentEvent();
    CAIdObject* item = FindItem();
    if (event == nullptr || item == nullptr)
        return false;
    // Shown while it is still there, so the view lands where it was; whether
    // a view could show it has no say in the reversal.
    ShowItem(item);
    // The item is about to be destroyed, so the pointer must not be used from here on; the calls
    // below go by id.
    switch (GetItemClass())
    {
    case CAItemClass::Guest:
        // FindItem has already shown that the guest exists, so success is reported once the call
        // returns.
        event->DeleteGuest(GetItemId());
        return true;
    case CAItemClass::Group:
        return event->DeleteGroup(GetItemId());
    case CAItemClass::Seater:
        return event->DeleteSeater(GetItemId());
    case CAItemClass::None:
        break;
    }
    return false;
}

// --- CADeleteUndoUnit ----------------------------------------------------------

CADeleteUndoUnit::CADeleteUndoUnit(CAIdObject* item) : CAUndoUnit(item)
{
    // A null item leaves m_copy empty, and Do then refuses to run.
    if (item == nullptr)
        return;
    // The unit owns this clone, since the item itself will be gone by the time of the reversal.
    // The places are read now, while the item still stands in its lists.
    m_copy.reset(item->Clone());
    m_sheetIndex = item->GetSheetIndex();
    m_sheetPosition = item->GetSheetPosition();
    const CAEvent* event = GetCurrentEvent();
    switch (GetItemClass())
    {
    case CAItemClass::Guest:
        if (const auto* guest = dynamic_cast<const CAGuest*>(item))
        {
            m_groupPosition = guest->GetGroupPosition();
            m_seatIndex = guest->GetSeatIndex();
        }
        break;
    case CAItemClass::Group:
        // The range tests come first because the index is -1 or out of range for an item that is
        // on no sheet, and the sheet list must not be read there.
        m_wasSheetDefault = event && m_sheetIndex >= 0 && m_sheetIndex < event->m_groupSheets.GetSize() &&
                            event->m_groupSheets[m_sheetIndex].m_defaultId == GetItemId();
        break;
    case CAItemClass::Seater:
        m_wasSheetDefault = event && m_sheetIndex >= 0 &&
                            m_sheetIndex < event->m_seaterSheets.GetSize() &&
                            event->m_seaterSheets[m_sheetIndex].m_defaultId == GetItemId();
        break;
    case CAItemClass::None:
        break;
    }
}

CADeleteUndoUnit::~CADeleteUndoUnit() = default;

bool CADeleteUndoUnit::Do()
{
    // The saved places are used unchanged, unlike in a move, because the item is absent from the
    // lists. If X stood at 2 in A B X C, the list is now A B C, and index 2 is again the gap
    // between B and C.
    CAEvent* event = GetCurrentEvent();
    if (event == nullptr || !m_copy)
        return false;
    CAIdObject* restored = nullptr;
    switch (GetItemClass())
    {
    case CAItemClass::Guest:
        // The cast holds because the class was taken from the same item that was cloned.
        restored = event->InsertGuest(m_sheetIndex, m_sheetPosition, m_groupPosition, m_seatIndex,
                                      static_cast<const CAGuest&>(*m_copy), false);
        break;
    case CAItemClass::Group:
        restored = event->InsertGroup(m_sheetIndex, m_sheetPosition, static_cast<const CAGroup&>(*m_copy), false);
        // The sheet's link to its unassigned group went with the group.
        if (m_wasSheetDefault)
            event->m_groupSheets.ElementAt(m_sheetIndex).m_defaultId = GetItemId();
        break;
    case CAItemClass::Seater:
        restored = event->InsertSeater(m_sheetIndex, m_sheetPosition, static_cast<const CASeater&>(*m_copy), false);
        if (m_wasSheetDefault)
            event->m_seaterSheets.ElementAt(m_sheetIndex).m_defaultId = GetItemId();
        break;
    case CAItemClass::None:
        return false;
    }
    // A failed insertion passes null on to the view, and only the return value reports the
    // failure.
    ShowItem(restored);
    return restored != nullptr;
}

// --- CAMoveUndoUnit ------------------------------------------------------------

CAMoveUndoUnit::CAMoveUndoUnit(CAIdObject* item) : CAUndoUnit(item)
{
    if (item == nullptr)
        return;
    m_sheetIndex = item->GetSheetIndex();
    m_sheetPosition = item->GetSheetPosition();
    // Only guests have a group and a seat; for groups and seaters these four fields stay -1.
    if (const auto* guest = dynamic_cast<const CAGuest*>(item))
    {
        m_groupId = guest->m_groupId;
        m_groupPosition = guest->GetGroupPosition();
        m_seaterId = guest->m_seaterId;
        m_seatIndex = guest->GetSeatIndex();
    }
}

CAMoveUndoUnit::CAMoveUndoUnit(CAIdObject* guest, const GuestPlaces& places)
    : CAUndoUnit(guest),
      m_sheetIndex(places.sheetIndex),
      m_sheetPosition(places.sheetPosition),
      m_groupId(places.groupId),
      m_groupPosition(places.groupPosition),
      m_seaterId(places.seaterId),
      m_seatIndex(places.seatIndex)
{
}

bool CAMoveUndoUnit::Do()
{
    CAEvent* event = GetCurrentEvent();
    CAIdObject* item = FindItem();
    if (event == nullptr || item == nullptr)
        return false;

    // The moves count target places as if the item were still where it is
    // now; turn the remembered places into that form.
    int position = m_sheetPosition;
    // Say the item stood at 5 and is now at 2 on the same sheet. Counted with the item still at 2,
    // the target is 6, and taking the item out brings it back to 5. If it is now at 7, nothing
    // before the target shifts and 5 is used as it is.
    if (item->GetSheetIndex() == m_sheetIndex && item->GetSheetPosition() < position)
        ++position;

    switch (GetItemClass())
    {
    case CAItemClass::Guest:
    {
        const auto& guest = static_cast<const CAGuest&>(*item);
        int groupPosition = m_groupPosition;
        // Sheet, group and seater are separate lists, so each position is corrected on its own: a
        // guest may have changed group while staying on its sheet.
        if (guest.m_groupId == m_groupId && guest.GetGroupPosition() < groupPosition)
            ++groupPosition;
        int seatIndex = m_seatIndex;
        // The same correction for seats: from seat 1 back to seat 3 of the same seater, the target
        // is 4.
        if (guest.m_seaterId == m_seaterId && guest.GetSeatIndex() < seatIndex)
            ++seatIndex;
        event->MoveGuest(GetItemId(), m_sheetIndex, position, m_groupId, groupPosition, m_seaterId, seatIndex);
        break;
    }
    case CAItemClass::Group:
        event->MoveGroup(GetItemId(), m_sheetIndex, position);
        break;
    case CAItemClass::Seater:
        event->MoveSeater(GetItemId(), m_sheetIndex, position);
        break;
    case CAItemClass::None:
        return false;
    }
    // Shown after the move, so that the view goes to the restored place.
    ShowItem(item);
    return true;
}

// --- CASheetUndoUnit -----------------------------------------------------------

CASheetUndoUnit::CASheetUndoUnit(int viewKind, int sheetIndex, int operation, int otherIndex)
    : CAUndoUnit(nullptr, -1), m_sheetIndex(sheetIndex), m_operation(operation), m_otherIndex(otherIndex)
{
    // The base took the view from the active view; the kind is the sheet
    // list's.
    SetViewKind(viewKind);
    const CAEvent* event = GetCurrentEvent();
    if (event == nullptr)
        return;
    // The mask drops bits 4 to 7, so extra flags there do not hide the operation. Do must use the
    // same mask.
    switch (operation & 0xF0F)
    {
    case kRename:
        m_previousName = event->GetSheet(viewKind, sheetIndex).m_name;
        break;
    case kDelete:
        // The deletion will take the sheet away, so the unit keeps its own copy.
        m_sheetCopy.reset(event->GetSheet(viewKind, sheetIndex).Clone());
        break;
    case kMove:
        break;
    default:
        // An insertion needs only its index to be reversed, so a second index passed in is
        // dropped.
        m_otherIndex = -1;
        break;
    }
}

CASheetUndoUnit::~CASheetUndoUnit() = default;

bool CASheetUndoUnit::Do()
{
    CAEvent* event = GetCurrentEvent();
    if (event == nullptr)
        return false;
    const int kind = GetViewKind();
    switch (m_operation & 0xF0F)
    {
    case kRename:
        event->RenameSheet(kind, m_sheetIndex, m_previousName);
        return true;
    case kInsert:
        return event->DeleteSheet(kind, m_sheetIndex);
    case kDelete:
        if (!m_sheetCopy)
            return false;
        // The copy is released once it has been inserted, so this unit can restore the sheet only
        // once; another Do returns false.
        event->InsertSheetAt(kind, m_sheetIndex, *m_sheetCopy);
        m_sheetCopy.reset();
        return true;
    case kMove:
        // Both indexes are passed on as given, without the correction that item moves make, so
        // whoever builds the unit must supply them in the order the reverse move needs.
        event->MoveSheet(kind, m_sheetIndex, m_otherIndex);
        return true;
    default:
        return false;
    }
}
