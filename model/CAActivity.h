#pragma once
#include <cstddef>
#include <string>

#include "model/CAContainers.h"
#include "platform/core/DateTime.h"

namespace bq {
class Archive;
}

// One entry of the event's timeline.
class CAActivity {
public:
    // A date and two texts.
    static constexpr std::size_t kMinRecordBytes = 14;

    // Starts at the current event's date and time; with no event open, at a
    // null date.
    CAActivity();
    CAActivity(const bq::DateTime& start, std::string what, std::string notes = {})
        : m_start(start), m_what(std::move(what)), m_notes(std::move(notes)) {}
    CAActivity(const CAActivity&) = default;
    CAActivity& operator=(const CAActivity&) = default;

    // Same start status and, for a valid start, the same moment (an invalid
    // start equals nothing, not even itself), and the same what text, exact.
    // Notes are not compared.
    bool operator==(const CAActivity& other) const;
    bool operator!=(const CAActivity& other) const { return !(*this == other); }

    // Start, what, notes.
    void Serialize(bq::Archive& ar);

    // Whether `a` starts earlier than `b`; false unless both starts are
    // valid. Before 30 December 1899 the day count runs backwards while its
    // fraction runs forwards, so such values are mirrored within their day
    // to make earlier moments compare smaller.
    static bool StartsBefore(const bq::DateTime& a, const bq::DateTime& b);

    bq::DateTime m_start;
    std::string m_what;
    std::string m_notes;
};

// The event's timeline, kept in start order. Copy assigns every element in
// order; Serialize writes a count, then each activity's record.
class CAActivityArray : public CAArray<CAActivity, CAActivity&> {
public:
    // Inserts before the first activity that starts later than this one, so
    // that activities of the same moment keep the order they were added in
    // and one without a valid start goes to the end. Returns the index.
    int InsertSorted(const CAActivity& activity);
};
