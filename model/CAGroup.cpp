/*
 * Holds a group's texts and member ids and answers field reads and writes for it. The id and the
 * guest count are computed on reading and refused on writing; other fields go to m_values. The
 * sheet index and the unseated count are asked of the current event by id. A field write comes in
 * through CAIdObject, which calls StoreFieldText first and AnnounceFieldChange after it.
 */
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

int CAGroup::GetItemKind() const
{
    return CAKind::kGroup;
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
        // A clipboard copy listing 3 members, while the event's group of that id now lists 5,
        // answers "5"; its own 3 counts when there is no event or Find gives null.
        const CAGroup* group = event ? event->m_groups.Find(m_id) : nullptr;
        return std::to_string((group ? group : this)->m_members.GetSize());
    }
    default:
        return m_values.GetText(fieldId);
    }
}

bool CAGroup::StoreFieldText(int& fieldId, const std::string& text)
{
    // Returning false makes WriteFieldText stop before it announces anything.
    if (fieldId == kFieldGroupID || fieldId == kFieldGroupGuests)
        return false;
    m_values.SetText(fieldId, text);
    return true;
}

void CAGroup::AnnounceFieldChange(int fieldId)
{
    NotifyModelChange(ModelChange::kGroup, {.item = this, .fieldId = fieldId});
    // Guests read the group name through the group, so a rename changes what members show without
    // any write to them.
    if (fieldId == kFieldGroupName)
        NotifyMembers(kFieldGuestGroupName);
}

void CAGroup::NotifyMembers(int fieldId) const
{
    NotifyGuestsChanged(m_members, fieldId);
}
