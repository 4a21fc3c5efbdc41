#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/CAContainers.h"

namespace bq {
class Archive;
}

// One sheet (tab) of one item kind: a named, contiguous range of the kind's
// display order. Sheets of the three kinds are linked by name and by index.
class CASheet {
public:
    // A text and two ints.
    static constexpr std::size_t kMinRecordBytes = 9;

    CASheet() = default;
    CASheet(std::string name, std::int32_t firstIndex, std::int32_t defaultId)
        : m_name(std::move(name)), m_firstIndex(firstIndex), m_defaultId(defaultId) {}
    // Copies every member, the cached count included.
    CASheet(const CASheet&) = default;
    CASheet& operator=(const CASheet&) = default;
    virtual ~CASheet() = default;

    // A new heap copy; the caller owns it.
    CASheet* Clone() const { return new CASheet(*this); }

    // Name, first index, default id. The cached count is not stored.
    void Serialize(bq::Archive& ar);

    // The tab's title.
    std::string m_name;
    // Index of the sheet's first item in the kind's display order.
    std::int32_t m_firstIndex = -1;
    // The sheet's own unassigned group (group sheets) or seater (seater
    // sheets); -1 when none.
    std::int32_t m_defaultId = -1;
    // Cached number of items of the sheet; -1 when not counted.
    std::int32_t m_count = -1;
};

// The sheets of one item kind in tab order.
using CASheetArray = CAArray<CASheet, CASheet&>;
