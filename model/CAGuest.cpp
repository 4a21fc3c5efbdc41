/*
 * Holds one guest's group, seater and meal ids plus its texts, and turns those ids into field
 * answers by looking them up in the current event on each read. The looked-up items are not cached
 * here, so a renamed group or a changed seat shows at the next GetFieldText. Without a current
 * event the lookups give null, and the fields that need them fall back to empty text or 0. Writes
 * reach StoreFieldText through CAIdObject.
 */
#include "model/CAGuest.h"

#include <string>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "model/CAGroup.h"
#include "model/CAMeal.h"
#include "model/CAModelChange.h"
#include "model/CASeater.h"
#include "model/CASeaterType.h"
#include "model/CAUndoUnit.h"
#include "platform/core/Archive.h"

CAGuest::CAGuest(const CAGuest& other)
    : CAIdObject(other), m_groupId(other.m_groupId), m_seaterId(other.m_seaterId), m_mealId(other.m_mealId),
      m_values(other.m_values)
{
}

CAGuest& CAGuest::operator=(const CAGuest& other)
{
    if (&other != this)
    {
        m_id = other.m_id;
        m_groupId = other.m_groupId;
        m_seaterId = other.m_seaterId;
        m_mealId = other.m_mealId;
        m_values = other.m_values;
    }
    return *this;
}

CAGuest::~CAGuest()
{
    m_id = kDestroyedId;
}

const char* CAGuest::GetClassName() const
{
    return "CAGuest";
}

void CAGuest::Serialize(bq::Archive& ar)
{
    ar.Exchange(m_id);
    ar.Exchange(m_groupId);
    ar.Exchange(m_seaterId);
    ar.Exchange(m_mealId);
    m_values.Serialize(ar);
}

bool CAGuest::operator==(const CAGuest& other) const
{
    return m_id == other.m_id && m_groupId == other.m_groupId && m_seaterId == other.m_seaterId &&
           m_mealId == other.m_mealId && m_values.SameTexts(other.m_values);
}

CAIdObject* CAGuest::Clone() const
{
    return new CAGuest(*this);
}

int CAGuest::GetSheetIndex() const
{
    const CAEvent* event = GetCurrentEvent();
    return event ? event->GetGuestSheetIndex(m_id) : -1;
}

int CAGuest::GetItemKind() const
{
    return CAKind::kGuest;
}

CAGroup* CAGuest::GetGroup() const
{
    CAEvent* event = GetCurrentEvent();
    return event ? event->m_groups.Find(m_groupId) : nullptr;
}

CASeater* CAGuest::GetSeater() const
{
    CAEvent* event = GetCurrentEvent();
    return event ? event->m_seaters.Find(m_seaterId) : nullptr;
}

CAMeal* CAGuest::GetMeal() const
{
    CAEvent* event = GetCurrentEvent();
    return event ? event->m_meals.FindById(m_mealId) : nullptr;
}

CASeaterType* CAGuest::GetSeaterType() const
{
    CAEvent* event = GetCurrentEvent();
    const CASeater* seater = GetSeater();
    // A type id of 0 or below counts as no type and is not looked up, even if a type in the event
    // should carry such an id.
    if (!event || !seater || seater->m_typeId <= 0)
        return nullptr;
    return event->m_seaterTypes.FindById(seater->m_typeId);
}

int CAGuest::GetGroupPosition() const
{
    const CAGroup* group = GetGroup();
    return group ? group->m_members.Find(m_id) : -1;
}

int CAGuest::GetSeatIndex() const
{
    const CASeater* seater = GetSeater();
    return seater ? seater->m_seated.Find(m_id) : -1;
}

bool CAGuest::HasSeat() const
{
    const CASeater* seater = GetSeater();
    if (!seater)
        return false;
    const int index = seater->m_seated.Find(m_id);
    // Being listed is not enough to have a seat: with 8 seats, index 7 has one while index 8 does
    // not. The lower bound rejects the -1 of a guest who is not listed.
    return index >= 0 && index < seater->GetSeats();
}

std::string CAGuest::GetFieldText(int fieldId) const
{
    switch (fieldId)
    {
    case kFieldGuestID:
        return std::to_string(m_id);
    case kFieldGuestGroupID:
        return std::to_string(m_groupId);
    case kFieldGuestGroupName: {
        const CAGroup* group = GetGroup();
        return group ? group->m_values.GetText(kFieldGroupName) : std::string();
    }
    case kFieldGuestMealID:
        return std::to_string(m_mealId);
    case kFieldGuestMeal: {
        const CAMeal* meal = GetMeal();
        return meal ? meal->m_name : std::string();
    }
    case kFieldGuestSeaterID:
        return std::to_string(m_seaterId);
    case kFieldGuestSeaterName: {
        const CASeater* seater = GetSeater();
        return seater ? seater->m_values.GetText(kFieldSeaterName) : std::string();
    }
    case kFieldGuestSeatNumber: {
        const CASeater* seater = GetSeater();
        // Seat numbers start at 1: index 0 gives "1", and an unlisted guest's -1 gives "0", the
        // same answer as having no seater.
        return std::to_string(seater ? seater->m_seated.Find(m_id) + 1 : 0);
    }
    case kFieldGuestSeats: {
        const CASeaterType* type = GetSeaterType();
        return std::to_string(type ? type->m_seats : 0);
    }
    case kFieldGuestSeatsUsed:
    case kFieldGuestSeatsAvailable: {
        // A non-null type means GetSeater() found a seater, which is why its result is used below
        // without a null test.
        if (!GetSeaterType())
            return "0";
        const int seaterField = fieldId == kFieldGuestSeatsUsed ? kFieldSeaterSeatsUsed : kFieldSeaterSeatsAvail;
        return GetSeater()->GetFieldText(seaterField);
    }
    case kFieldGuestSeaterTypeID: {
        const CASeaterType* type = GetSeaterType();
        return type ? std::to_string(type->GetId()) : std::string();
    }
    case kFieldGuestSeaterTypeName: {
        const CASeaterType* type = GetSeaterType();
        return type ? type->m_name : std::string();
    }
    case kFieldGuestSeaterType: {
        const CASeaterType* type = GetSeaterType();
        return type ? type->GetShapeName() : std::string();
    }
    default:
        return m_values.GetText(fieldId);
    }
}

namespace
{
bool IsComputedGuestField(int fieldId)
{
    // The range covers ids 469 to 477, so it depends on the seater fields staying consecutive in
    // the enum. The meal fields 466 and 467 are left out because StoreFieldText accepts them.
    return fieldId == kFieldGuestID || fieldId == kFieldGuestGroupID || fieldId == kFieldGuestGroupName ||
           (fieldId >= kFieldGuestSeaterID && fieldId <= kFieldGuestSeaterType);
}
} // namespace

bool CAGuest::StoreFieldText(int& fieldId, const std::string& text)
{
    if (IsComputedGuestField(fieldId))
        return false;
    // "12 veg" gives meal id 12, and text without a leading number gives 0; the id is not checked
    // against the event's meals.
    if (fieldId == kFieldGuestMealID)
        m_mealId = ParseLeadingInt(text);
    else if (fieldId == kFieldGuestMeal)
    {
        // Cleared first, so an unknown name or the lack of an event leaves no previous meal
        // behind.
        m_mealId = -1;
        if (const CAEvent* event = GetCurrentEvent())
            for (const CAMeal& meal : event->m_meals)
                if (meal.m_name == text)
                {
                    m_mealId = meal.GetId();
                    break;
                }
    }
    // GetFieldText answers 466 and 467 from m_mealId, so for these two the text kept here is not
    // what a later read returns.
    m_values.SetText(fieldId, text);
    return true;
}

void CAGuest::AnnounceFieldChange(int fieldId)
{
    NotifyModelChange(ModelChange::kGuest, {.item = this, .fieldId = fieldId});
    // The meal name is looked up from the id, so changing 466 also changes what 467 reads.
    if (fieldId == kFieldGuestMealID)
        NotifyModelChange(ModelChange::kGuest, {.item = this, .fieldId = kFieldGuestMeal});
}

void NotifyGuestsChanged(const CAArray<int, int>& guestIds, int fieldId)
{
    CAEvent* event = GetCurrentEvent();
    if (!event)
        return;
    // A copy of the ids: a listener must not change the model, but the
    // notices must not depend on that.
    const CAArray<int, int> guests = guestIds;
    // Each id is looked up just before its own notice, so a guest gone by then is skipped.
    for (int guestId : guests)
        if (CAGuest* guest = event->m_guests.Find(guestId))
            NotifyModelChange(ModelChange::kGuest, {.item = guest, .fieldId = fieldId});
}
