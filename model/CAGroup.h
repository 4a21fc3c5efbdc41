#pragma once

// A group of guests: its field texts and the ids of its members in group
// order.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/CAContainers.h"
#include "model/CAIdObject.h"

class CAGroup : public CAIdObject
{
public:
    // An int, an empty text map and an empty id list.
    static constexpr std::size_t kMinRecordBytes = 4 + 2 + 2;

    // Id -1, no values, no members.
    CAGroup() = default;
    // Id, values and members.
    CAGroup(const CAGroup& other);
    CAGroup(CAGroup&& other) noexcept = default;
    CAGroup& operator=(const CAGroup& other);
    CAGroup& operator=(CAGroup&& other) noexcept = default;
    ~CAGroup() override;

    const char* GetClassName() const override;
    // Id, the values, the member ids.
    void Serialize(bq::Archive& ar) override;

    CAIdObject* Clone() const override;
    int GetSheetIndex() const override;
    int GetItemKind() const override;
    // Stored texts; 350 the id and 354 the member count are computed.
    std::string GetFieldText(int fieldId) const override;

    // The members not seated in the current event (one whose seater does
    // not exist is not seated; a listed id without a guest is nobody and is
    // not counted); 0 without a current event or when it lacks the group.
    int GetUnseatedCount() const;

    // Announces 0x110 with the field id for every member the current event
    // holds, in group order.
    void NotifyMembers(int fieldId) const;

    bool operator==(const CAGroup& other) const;
    bool operator!=(const CAGroup& other) const { return !(*this == other); }

    CAIntStringMap m_values;
    CAArray<int, int> m_members;

protected:
    // 350 and 354 are ignored.
    bool StoreFieldText(int& fieldId, const std::string& text) override;
    // 0x120 with the field; after the name (351) every member gets 0x110
    // with its group name field (463).
    void AnnounceFieldChange(int fieldId) override;
};
