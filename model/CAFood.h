#pragma once
#include <cstddef>
#include <string>

#include "model/CAContainers.h"

namespace bq {
class Archive;
}

// One course of the menu. No page edits courses; the event keeps, copies and
// stores them.
class CAFood {
public:
    // Three texts.
    static constexpr std::size_t kMinRecordBytes = 3;

    // The three texts, exact.
    bool operator==(const CAFood&) const = default;

    // What, type, selection.
    void Serialize(bq::Archive& ar);

    std::string m_what;       // the course, such as a main course
    std::string m_type;       // how it is served
    std::string m_selection;  // what is offered
};

// The event's courses, by value; Copy assigns every element in order and
// Serialize writes a count, then each course's record.
class CAFoodArray : public CAArray<CAFood, CAFood&> {};
