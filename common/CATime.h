#pragma once
#include <cstdint>
#include <string>

// A point in time: seconds since 1 January 1970 00:00 UTC.
class CATime {
public:
    CATime() = default;
    explicit CATime(std::int64_t seconds) : m_time(seconds) {}
    virtual ~CATime() = default;
    CATime(const CATime&) = default;
    CATime& operator=(const CATime&) = default;
    CATime& operator=(std::int64_t seconds) {
        m_time = seconds;
        return *this;
    }

    std::int64_t GetTime() const { return m_time; }

    // The time as local time, "Tue Aug 03 04 14:05:09" (weekday, month, day,
    // two-digit year, time), with English names whatever the locale. Empty
    // when the time cannot be converted.
    void Format(std::string& out) const;
    std::string Format() const;

private:
    std::int64_t m_time = 0;
};
