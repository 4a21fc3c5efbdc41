#include "model/CAGroup.h"

#include <string>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "model/CAGuest.h"
#include "model/CAModelChange.h"
#include "model/CAUndoUnit.h"
#include "platform/core/Archive.h"

CAGroup::CAGroup(const CAGroup& other) : CAIdObject(other), m_values(other.m_values), m_members(other.m_members) {}

CAGroup& CAGroup::operator=(const CAGroup& other)
{
    if (&other != this)
    {
        m_id = other.m_id;
        m_values = other.m_values;
        m_members.Copy(other.m_members);
    }
    return *this;
}

CAGroup::~CAGroup()
{
    m_id = kDestroyedId;
}

const char* CAGroup::GetClassName() const
{
    return "CAGroup";
}

void CAGroup::Serialize(bq::Archive& ar)
{
    ar.Exchange(m_id);
    m_values.Serialize(ar);
    m_members.Serialize(ar);
}

bool CAGroup::operator==(const CAGroup& other) const
{
    return m_id == other.m_id && m_members == other.m_members && m_values.SameTexts(other.m_values);
}

CAIdObject* CAGroup::Clone() const
{
    return new CAGroup(*this);
}

int CAGroup::GetSheetIndex() const
{
    const CAEvent* event = GetCurrentEvent();
    return event ? event->GetGroupSheetIndex(m_id) : -1;
}

int CAGroup::GetSheetPosition() const
{
    const CAEvent* event = GetCurrentEvent();
    const int sheet = GetSheetIndex();
    if (!event || sheet < 0)
        return -1;
    return event->GetGroupPosInSheet(sheet, m_id);
}

int CAGroup::GetUnseatedCount() const
{
    const CAEvent* event = GetCurrentEvent();
    return event ? event->CountUnseatedMembers(m_id) : 0;
}

std::string CAGroup::GetFieldText(int fieldId) const
{
    switch (fieldId)
    {
    case kFieldGroupID:
        return std::to_string(m_id);
    case kFieldGroupGuests: {
        // The event's group under this id counts; a group outside the event
        // (a copy on the clipboard or in an undo unit) counts its own.
        const CAEvent* event = GetCurrentEvent();
        const CAGroup* group = event ? event->m_groups.Find(m_id) : nullptr;
        return std::to_string((group ? group : this)->m_members.GetSize());
    }
    default:
        return m_values.GetText(fieldId);
    }
}

void CAGroup::SetFieldInt(int fieldId, std::int32_t value)
{
    SetFieldText(fieldId, std::to_string(value));
}

void CAGroup::SetFieldText(int fieldId, const std::string& text)
{
    if (IsUndoRecording())
        RecordUndoUnit(new CAChangeFieldValueUndoUnit(this, fieldId));
    if (fieldId == kFieldGroupID || fieldId == kFieldGroupGuests)
        return;

    m_values.SetText(fieldId, text);

    if (IsUndoRecording())
    {
        NotifyModelChange(ModelChange::kGroup, {.item = this, .fieldId = fieldId});
        if (fieldId == kFieldGroupName)
            NotifyMembers(kFieldGuestGroupName);
    }
}

void CAGroup::NotifyMembers(int fieldId) const
{
    CAEvent* event = GetCurrentEvent();
    if (!event)
        return;
    // A copy of the ids: a listener must not change the model, but the
    // notices must not depend on that.
    const CAArray<int, int> members = m_members;
    for (int guestId : members)
        if (CAGuest* guest = event->m_guests.Find(guestId))
            NotifyModelChange(ModelChange::kGuest, {.item = guest, .fieldId = fieldId});
}
