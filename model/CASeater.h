#pragma once

// A seater (a table, a chair, a row of chairs): its type, its field texts and
// the ids of the guests seated there, in seat order.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/CAContainers.h"
#include "model/CAIdObject.h"

class CASeaterType;

class CASeater : public CAIdObject
{
public:
    // Two ints, an empty text map and an empty id list.
    static constexpr std::size_t kMinRecordBytes = 8 + 2 + 2;

    // The id (-1 by default), the type id from InitTypeId, no values, nobody
    // seated, not fixed.
    CASeater();
    explicit CASeater(std::int32_t id);
    // Id, type id, values and seated list; a copy is never fixed.
    CASeater(const CASeater& other);
    CASeater(CASeater&& other) noexcept;
    // Copies the same members; the target keeps its own fixed word.
    CASeater& operator=(const CASeater& other);
    CASeater& operator=(CASeater&& other) noexcept;
    ~CASeater() override;

    const char* GetClassName() const override;
    // Id, type id, the values, the seated ids.
    void Serialize(bq::Archive& ar) override;

    CAIdObject* Clone() const override;
    int GetSheetIndex() const override;
    int GetItemKind() const override;
    // Stored texts and the computed 400 id, 402 type id, 403 type name, 404
    // shape name, 405 seats, 406 seats used, 407 seats available.
    std::string GetFieldText(int fieldId) const override;

    // Type id 1 with no event open, -1 when the event has fewer than two
    // seater types, else the id of its second type (the first is
    // "Unknown").
    void InitTypeId();

    // The event's type with the seater's positive type id; otherwise, with
    // the fallback, the event's first type, else null.
    CASeaterType* GetSeaterType(bool fallback) const;
    // Seat count of the type (no fallback); 0 when none.
    std::int32_t GetSeats() const;

    // Announces 0x110 with the field id for every seated guest the current
    // event holds, in seat order.
    void NotifySeated(int fieldId) const;

    // The floor plan's label: 1 the id ("?" for -1), 2 the name, 3 "name
    // (id)"; empty for any other mode.
    std::string GetLabel(int mode) const;

    bool operator==(const CASeater& other) const;
    bool operator!=(const CASeater& other) const { return !(*this == other); }

    std::int32_t m_typeId = -1;
    CAIntStringMap m_values;
    CAArray<int, int> m_seated;
    // Non-zero while the Auto Seater must leave this seater alone; never
    // copied or stored.
    std::int32_t m_fixed = 0;

protected:
    // 404 to 407 are ignored. 402 sets the type id to the text's leading
    // integer; 403 to the id of the first type with exactly that name (-1
    // when none) and stores the text under 402.
    bool StoreFieldText(int& fieldId, const std::string& text) override;
    // 0x130 with the field stored; after the name (401) every seated guest
    // gets 0x110 with 470; after the type (402) the seater gets 0x130 and
    // every seated guest 0x110, each with field 0.
    void AnnounceFieldChange(int fieldId) override;
};
