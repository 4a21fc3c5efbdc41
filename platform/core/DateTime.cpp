/*
 * Turns calendar dates into the event file's day counts and back. Both directions pass through a
 * count of days since 1 January 1970, which the two helpers compute with integer arithmetic in
 * 400-year blocks, and shift it by a constant to the base date of 30 December 1899. The time of
 * day is handled apart, as a fraction of 86400 seconds.
 */
#include "platform/core/DateTime.h"

#include <cmath>

namespace bq {
namespace {

// Days from 1 January of year 0 (proleptic Gregorian) to the given date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years start in March here, which puts the leap day at the end of the year; January and
    // February count with the year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0, so 30 December gives (153 * 9 + 2) / 5 + 30 - 1 = 304.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;  // days since 1970-01-01
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    // Subtracting 146096 first makes the division round down for negative counts, which keeps doe
    // within 0 to 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Back from March-based months: 9 is December, and 10 is January, which belongs to the next
    // calendar year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Works out to -25569, so 1 January 1970 is stored as day 25569.
const long long kEpoch = DaysFromCivil(1899, 12, 30);

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    const long long whole = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpoch;
    const double frac = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    DateTime dt;
    dt.status = Valid;
    // Negative day counts carry the time of day as a positive fraction
    // subtracted from the whole part (the OLE date convention).
    dt.days = whole >= 0 ? static_cast<double>(whole) + frac : static_cast<double>(whole) - frac;
    return dt;
}

bool DateTime::ToParts(DateParts& out) const {
    if (status != Valid || !std::isfinite(days)) return false;
    // 1 January 100 and 31 December 9999, the calendar range of the original.
    if (days < -657434.0 || days >= 2958466.0) return false;
    double whole = std::trunc(days);
    double frac = std::fabs(days - whole);
    // Most times of day have no exact binary fraction, so truncating could show a second too few.
    long long secs = std::llround(frac * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        whole += days >= 0 ? 1 : -1;
    }
    const long long civil = static_cast<long long>(whole) + kEpoch;
    CivilFromDays(civil, out.year, out.month, out.day);
    out.hour = static_cast<int>(secs / 3600);
    out.minute = static_cast<int>((secs / 60) % 60);
    out.second = static_cast<int>(secs % 60);
    // 1970-01-01 was a Thursday.
    out.dayOfWeek = static_cast<int>(((civil % 7) + 7 + 4) % 7);
    out.dayOfYear = static_cast<int>(civil - DaysFromCivil(out.year, 1, 1) + 1);
    return true;
}

}  // namespace bq
