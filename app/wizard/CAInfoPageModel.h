#pragma once

// The Information page behind its widgets: the event's name, start, length,
// estimated guests, location and notes as the page holds them, the rules of
// the duration text, the default name, and Apply.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

class CAEvent;
class CAGohPageModel;

// What a date picker and a time picker show: each part may be unreadable
// (an event whose start is not a valid date).
struct CAPickedDateTime {
    bool hasDate = false;
    int year = 2000, month = 1, day = 1;
    bool hasTime = false;
    int hour = 0, minute = 0;
};

class CAInfoPageModel {
public:
    // Presets of the duration combo (hours and minutes, see ParseDuration).
    static const std::vector<std::string>& DurationItems();

    explicit CAInfoPageModel(const CAEvent& event);

    std::string m_name;
    bq::DateTime m_date;
    bq::DateTimeSpan m_duration;
    std::int32_t m_estimatedGuests = 0;
    std::string m_location;
    std::string m_notes;

    // A length as whole hours, a point and two digits of minutes ("3.00",
    // "26.00"); empty for a length that is not valid.
    static std::string FormatDuration(const bq::DateTimeSpan& duration);
    // The duration text read back: the number must be at least 0.1 (else
    // false with the number message pending, as ParseDouble leaves it). The
    // whole part counts hours and the first two digits after the point, as
    // typed, minutes, a single digit counting as tens: "2.5" is 2 hours 50
    // minutes, "2.75" 3 hours 15 minutes.
    static bool ParseDuration(const std::string& text, bq::DateTimeSpan& out);

    // The pickers' parts of a start; both unreadable for one that is not a
    // valid date.
    static CAPickedDateTime SplitDateTime(const bq::DateTime& date);
    // The start the pickers show, seconds 0; not valid when a part is
    // unreadable. A start the user left alone (the same parts down to the
    // minute, or no date as before) keeps `original` exactly.
    static bq::DateTime CombineDateTime(const CAPickedDateTime& picked, const bq::DateTime& original);

    // Run each time the page is shown: while the name is the kind's default
    // (its format filled with nothing, or as this page last filled it), it
    // becomes the format filled with the first names of guests of honour 1
    // and 2 as the Guests of Honor page holds them. Returns whether the name
    // changed.
    bool UpdateDefaultName(const CAGohPageModel& goh);

    bool Apply(CAEvent& event, bool store) const;

private:
    int m_eventType;
    // The name as UpdateDefaultName last set it.
    std::string m_filledName;
};
