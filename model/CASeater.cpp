/*
 * Holds a seater's own data and looks its type up in the current event on each request, so seat
 * counts and type names follow edits to the type. With no event open, type lookups give null and
 * the sheet index is -1. Texts that depend on the type or on the seated list are computed, the
 * others come from the text map. StoreFieldText may redirect the field id it is given, and
 * AnnounceFieldChange tells the seater's and its guests' listeners.
 */
#include "model/CASeater.h"

#include <string>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "model/CAGuest.h"
#include "model/CAModelChange.h"
#include "model/CASeaterType.h"
#include "model/CAUndoUnit.h"
#include "platform/core/Archive.h"

CASeater::CASeater()
{
    InitTypeId();
}

CASeater::CASeater(std::int32_t id) : CAIdObject(id)
{
    InitTypeId();
}

// m_fixed is absent from the list, so its member initializer sets it to 0 in the copy.
CASeater::CASeater(const CASeater& other)
    : CAIdObject(other), m_typeId(other.m_typeId), m_values(other.m_values), m_seated(other.m_seated)
{
}

// Only the text map and the seated list are moved from; the source keeps its id and type id.
CASeater::CASeater(CASeater&& other) noexcept
    : CAIdObject(other), m_typeId(other.m_typeId), m_values(std::move(other.m_values)),
      m_seated(std::move(other.m_seated))
{
}

CASeater& CASeater::operator=(const CASeater& other)
{
    if (&other != this)
    {
        m_id = other.m_id;
        m_typeId = other.m_typeId;
        m_values = other.m_values;
        m_seated.Copy(other.m_seated);
    }
    return *this;
}

CASeater& CASeater::operator=(CASeater&& other) noexcept
{
    if (&other != this)
    {
        m_id = other.m_id;
        m_typeId = other.m_typeId;
        m_values = std::move(other.m_values);
        m_seated = std::move(other.m_seated);
    }
    return *this;
}

CASeater::~CASeater()
{
    m_id = kDestroyedId;
}

const char* CASeater::GetClassName() const
{
    return "CASeater";
}

void CASeater::Serialize(bq::Archive& ar)
{
    // This order is the record layout: two four-byte ids, then two containers of at least two
    // bytes each, which gives the 12 of kMinRecordBytes.
    ar.Exchange(m_id);
    ar.Exchange(m_typeId);
    m_values.Serialize(ar);
    m_seated.Serialize(ar);
}

bool CASeater::operator==(const CASeater& other) const
{
    // m_fixed takes no part, so seaters that differ only in that mark are equal.
    return m_id == other.m_id && m_typeId == other.m_typeId && m_seated == other.m_seated &&
           m_values.SameTexts(other.m_values);
}

void CASeater::InitTypeId()
{
    const CAEvent* event = GetCurrentEvent();
    if (!event)
        m_typeId = 1;
    else if (event->m_seaterTypes.GetSize() < 2)
        m_typeId = -1;
    else
        m_typeId = event->m_seaterTypes[1].GetId();
}

CAIdObject* CASeater::Clone() const
{
    return new CASeater(*this);
}

int CASeater::GetSheetIndex() const
{
    const CAEvent* event = GetCurrentEvent();
    return event ? event->GetSeaterSheetIndex(m_id) : -1;
}

int CASeater::GetItemKind() const
{
    return CAKind::kSeater;
}

CASeaterType* CASeater::GetSeaterType(bool fallback) const
{
    CAEvent* event = GetCurrentEvent();
    if (!event)
        return nullptr;
    // An id of 0 or less skips the search; a positive id whose type is gone from the event ends up
    // at the fallback too.
    if (m_typeId > 0)
        if (CASeaterType* type = event->m_seaterTypes.FindById(m_typeId))
            return type;
    if (fallback && !event->m_seaterTypes.IsEmpty())
        return &event->m_seaterTypes[0];
    return nullptr;
}

std::int32_t CASeater::GetSeats() const
{
    // Without the fallback, a seater of unknown type counts 0 seats instead of borrowing the first
    // type's number.
    const CASeaterType* type = GetSeaterType(false);
    return type ? type->m_seats : 0;
}

std::string CASeater::GetFieldText(int fieldId) const
{
    switch (fieldId)
    {
    case kFieldSeaterID:
        return std::to_string(m_id);
    case kFieldSeaterTypeId:
        return std::to_string(m_typeId);
    case kFieldSeaterTypeName: {
        const CASeaterType* type = GetSeaterType(false);
        return type ? type->m_name : std::string();
    }
    case kFieldSeaterType: {
        const CASeaterType* type = GetSeaterType(false);
        return type ? type->GetShapeName() : std::string();
    }
    case kFieldSeaterSeats:
        return std::to_string(GetSeats());
    case kFieldSeaterSeatsUsed:
        return std::to_string(m_seated.GetSize());
    case kFieldSeaterSeatsAvail: {
        // Negative when the seater is over-full.
        const std::int64_t seats = GetSeats();
        // Ten seats and twelve guests give -2. No type, or a type with 0 seats, gives 0 however
        // many guests are seated.
        return std::to_string(seats != 0 ? seats - m_seated.GetSize() : 0);
    }
    default:
        return m_values.GetText(fieldId);
    }
}

bool CASeater::StoreFieldText(int& fieldId, const std::string& text)
{
    // These texts are derived from the type and the seated list, so there is nothing to store.
    if (fieldId >= kFieldSeaterType && fieldId <= kFieldSeaterSeatsAvail)
        return false;
    if (fieldId == kFieldSeaterTypeId)
        m_typeId = ParseLeadingInt(text);
    else if (fieldId == kFieldSeaterTypeName)
    {
        // Stays -1 when no event is open or no name matches exactly; the break lets the first of
        // several equal names win.
        m_typeId = -1;
        if (const CAEvent* event = GetCurrentEvent())
            for (const CASeaterType& type : event->m_seaterTypes)
                if (type.m_name == text)
                {
                    m_typeId = type.GetId();
                    break;
                }
        // The type is read back through its id; the name is kept there.
        fieldId = kFieldSeaterTypeId;
    }
    // After a type name, fieldId is already 402 here, and the caller sees that too because it is
    // passed by reference.
    m_values.SetText(fieldId, text);
    return true;
}

void CASeater::AnnounceFieldChange(int fieldId)
{
    NotifyModelChange(ModelChange::kSeater, {.item = this, .fieldId = fieldId});
    if (fieldId == kFieldSeaterName)
        NotifySeated(kFieldGuestSeaterName);
    if (fieldId == kFieldSeaterTypeId)
    {
        // A new type also changes the texts 403 to 405 and 407, which the notice for 402 does not
        // name.
        NotifyModelChange(ModelChange::kSeater, {.item = this, .fieldId = 0});
        NotifySeated(0);
    }
}

void CASeater::NotifySeated(int fieldId) const
{
    NotifyGuestsChanged(m_seated, fieldId);
}

std::string CASeater::GetLabel(int mode) const
{
    switch (mode)
    {
    case 1:
        return m_id == -1 ? std::string("?") : std::to_string(m_id);
    case 2:
        return m_values.GetText(kFieldSeaterName);
    case 3:
        // The name "Head" with id 12 gives "Head (12)".
        return m_values.GetText(kFieldSeaterName) + " (" + std::to_string(m_id) + ")";
    default:
        return std::string();
    }
}
