#pragma once

// A guest: a member of one group, seated at one seater, with a meal choice
// and the texts of its fields.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/CAContainers.h"
#include "model/CAIdObject.h"

class CAGroup;
class CASeater;
class CAMeal;
class CASeaterType;

class CAGuest : public CAIdObject
{
public:
    // Four ints and an empty text map.
    static constexpr std::size_t kMinRecordBytes = 16 + 2;

    // Every id -1, no values.
    CAGuest() = default;
    // Id, group, seater and meal ids and the values.
    CAGuest(const CAGuest& other);
    CAGuest(CAGuest&& other) noexcept = default;
    CAGuest& operator=(const CAGuest& other);
    CAGuest& operator=(CAGuest&& other) noexcept = default;
    ~CAGuest() override;

    const char* GetClassName() const override;
    // Id, group id, seater id, meal id, the values.
    void Serialize(bq::Archive& ar) override;

    CAIdObject* Clone() const override;
    int GetSheetIndex() const override;
    int GetItemKind() const override;
    // Stored texts, and the fields computed from the current event: 450 id,
    // 462/463 group, 466/467 meal, 469 to 477 seater, seat and seater type.
    std::string GetFieldText(int fieldId) const override;

    // --- Lookups in the current event; null when it holds no such item ---
    CAGroup* GetGroup() const;
    CASeater* GetSeater() const;
    // The first meal with the guest's meal id.
    CAMeal* GetMeal() const;
    // The type of the guest's seater when the seater exists and its positive
    // type id names a type of the event; no fallback.
    CASeaterType* GetSeaterType() const;

    // The guest's index in its group's member list; -1 when the event has no
    // such group or the group does not list the guest.
    int GetGroupPosition() const;
    // The guest's index in its seater's seated list; -1 likewise.
    int GetSeatIndex() const;
    // The seater lists the guest at an index below its type's seat count.
    bool HasSeat() const;

    bool operator==(const CAGuest& other) const;
    bool operator!=(const CAGuest& other) const { return !(*this == other); }

    std::int32_t m_groupId = -1;
    std::int32_t m_seaterId = -1;
    std::int32_t m_mealId = -1;
    CAIntStringMap m_values;

protected:
    // The computed fields (450, 462, 463, 469 to 477) are ignored. 466 sets
    // the meal id to the text's leading integer, 467 to the id of the first
    // meal with exactly that name (-1 when none); both keep the text too.
    bool StoreFieldText(int& fieldId, const std::string& text) override;
    // 0x110 with the field, and after 466 also with 467.
    void AnnounceFieldChange(int fieldId) override;
};

// Announces 0x110 with the field id for every guest of the list that the
// current event holds, in list order (a group's members, a seater's seated
// guests).
void NotifyGuestsChanged(const CAArray<int, int>& guestIds, int fieldId);
