#pragma once
#include <cstdint>

namespace bq {

// The broken-down form of a date and time.
struct DateParts {
    int year = 1899, month = 12, day = 30;  // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 0;                       // 0 Sunday .. 6 Saturday (output only)
    int dayOfYear = 1;                       // 1..366 (output only)
};

// A date and time as the event file stores it: a status and a day count
// since 30 December 1899 00:00, whose fraction is the time of day. Before
// that day the count is negative and the fraction still counts forward
// from midnight (-1.25 is 29 December 1899 06:00).
struct DateTime {
    enum Status : std::int32_t { Valid = 0, Invalid = 1, Null = 2 };
    Status status = Valid;
    double days = 0.0;

    static DateTime NullDate() { return DateTime{Null, 0.0}; }
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    bool IsValid() const { return status == Valid; }
    // Broken-down form, rounded to the second; false when the status is not
    // valid or the day count is out of the range the calendar supports
    // (years 100 to 9999).
    bool ToParts(DateParts& out) const;

    bool operator==(const DateTime& o) const { return status == o.status && days == o.days; }
    bool operator!=(const DateTime& o) const { return !(*this == o); }
    bool operator<(const DateTime& o) const { return days < o.days; }
};

// A time span: a status and a count of days.
struct DateTimeSpan {
    DateTime::Status status = DateTime::Valid;
    double days = 0.0;

    bool operator==(const DateTimeSpan& o) const { return status == o.status && days == o.days; }
    bool operator!=(const DateTimeSpan& o) const { return !(*this == o); }
};

}  // namespace bq
