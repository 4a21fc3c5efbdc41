/*
 * Turns a broken-down time into text by walking a strftime-style format once, copying ordinary
 * characters and expanding each conversion through small append helpers. FormatDateTime maps the
 * parts of a date onto a std::tm and hands it to FormatTm, which runs Format over an empty string.
 * Composite conversions such as %c call Format again with a fixed format and append to the same
 * output. No state is kept between calls.
 */
#include "common/DateFormat.h"

#include <cstdio>

namespace {

const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// An index outside 0-6 gives "?" instead of a read past the table.
const char* DayName(int wday) { return (wday >= 0 && wday < 7) ? kDays[wday] : "?"; }
const char* MonthName(int mon) { return (mon >= 0 && mon < 12) ? kMonths[mon] : "?"; }

// The width is a minimum and counts digits only, because the sign is written before the padding:
// with width 2, 7 gives "07", -7 gives "-07" and 123 stays "123".
void AppendNumber(std::string& out, long long value, int width, bool noPad, char pad = '0') {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", value < 0 ? -value : value);
    std::string digits = buf;
    if (value < 0) out += '-';
    if (!noPad)
        for (int i = static_cast<int>(digits.size()); i < width; ++i) out += pad;
    out += digits;
}

void AppendAbbrev(std::string& out, const char* name) {
    for (int i = 0; i < 3 && name[i]; ++i) out += name[i];
}

void Format(std::string& out, const std::tm& t, const char* format) {
    const long long year = static_cast<long long>(t.tm_year) + 1900;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        const char* start = p;
        bool alt = false;
        if (p[1] == '#') {
            alt = true;
            ++p;
        }
        const char c = *++p;
        if (!c) {  // a lone '%' at the end stays as written
            // start still points at the '%', so a trailing "%#" is copied whole. Leaving the loop
            // here also keeps p from stepping past the terminator.
            out.append(start);
            break;
        }
        // Hours 0 and 12 both become 12; 13 becomes 1.
        const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
        switch (c) {
            case 'a': AppendAbbrev(out, DayName(t.tm_wday)); break;
            case 'A': out += DayName(t.tm_wday); break;
            case 'b':
            case 'h': AppendAbbrev(out, MonthName(t.tm_mon)); break;
            case 'B': out += MonthName(t.tm_mon); break;
            case 'd': AppendNumber(out, t.tm_mday, 2, alt); break;
            case 'e': AppendNumber(out, t.tm_mday, 2, alt, ' '); break;
            case 'm': AppendNumber(out, t.tm_mon + 1, 2, alt); break;
            // The remainder takes the sign of the year, so the extra step brings it into 0-99:
            // year -5 gives -5, then 95.
            case 'y': AppendNumber(out, ((year % 100) + 100) % 100, 2, alt); break;
            case 'Y': AppendNumber(out, year, 0, alt); break;
            case 'H': AppendNumber(out, t.tm_hour, 2, alt); break;
            case 'I': AppendNumber(out, hour12, 2, alt); break;
            case 'M': AppendNumber(out, t.tm_min, 2, alt); break;
            case 'S': AppendNumber(out, t.tm_sec, 2, alt); break;
            case 'p': out += t.tm_hour < 12 ? "AM" : "PM"; break;
            case 'j': AppendNumber(out, t.tm_yday + 1, 3, alt); break;
            case 'w': AppendNumber(out, t.tm_wday, 1, alt); break;
            case 'u': AppendNumber(out, t.tm_wday == 0 ? 7 : t.tm_wday, 1, alt); break;
            // Days before the first Sunday fall in week 0. If January 1 is a Wednesday, (0 + 7 -
            // 3) / 7 is 0; the Sunday at tm_yday 4 gives 11 / 7, week 1.
            case 'U': AppendNumber(out, (t.tm_yday + 7 - t.tm_wday) / 7, 2, alt); break;
            // The same sum with the weekday renumbered from Monday 0 to Sunday 6.
            case 'W': AppendNumber(out, (t.tm_yday + 7 - (t.tm_wday + 6) % 7) / 7, 2, alt); break;
            case 'c': Format(out, t, alt ? "%A, %B %#d, %Y %H:%M:%S" : "%m/%d/%y %H:%M:%S"); break;
            case 'x': Format(out, t, alt ? "%A, %B %#d, %Y" : "%m/%d/%y"); break;
            case 'X':
            case 'T': Format(out, t, "%H:%M:%S"); break;
            case 'D': Format(out, t, "%m/%d/%y"); break;
            case 'F': Format(out, t, "%Y-%m-%d"); break;
            case 'R': Format(out, t, "%H:%M"); break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '%': out += '%'; break;
            default: out.append(start, static_cast<std::size_t>(p - start + 1)); break;
        }
    }
}

}  // namespace

std::string FormatTm(const std::tm& time, const char* format) {
    std::string out;
    if (format) Format(out, time, format);
    return out;
}

std::string FormatDateTime(const bq::DateTime& date, const char* format) {
    bq::DateParts parts;
    if (!date.ToParts(parts)) return std::string();
    // Zeroed because tm_isdst is not set below; the year, month and day of year are shifted to the
    // C library's bases.
    std::tm t{};
    t.tm_year = parts.year - 1900;
    t.tm_mon = parts.month - 1;
    t.tm_mday = parts.day;
    t.tm_hour = parts.hour;
    t.tm_min = parts.minute;
    t.tm_sec = parts.second;
    t.tm_wday = parts.dayOfWeek;
    t.tm_yday = parts.dayOfYear - 1;
    return FormatTm(t, format);
}
