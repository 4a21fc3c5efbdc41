/*
 * Checks how stored paths are split, how a missing resource loads, and how times and dates become
 * English text. The time tests depend on two settings of the whole process, the time zone and the
 * locale, so they change them through objects whose scope limits the change. Expected texts are
 * fixed, which works only because the zone is pinned wherever a time stamp is converted to local
 * time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "common/CATime.h"
#include "common/DateFormat.h"
#include "common/PathUtil.h"
#include "resources/ResourceText.h"
#include "TestLocale.h"

namespace {

// Both kinds of slash and a drive colon end the directory, which keeps that separator; a dot
// inside the directory starts no extension. Only the extension is put in lower case, so
// "Party.EVENT" gives the file name "Party.event". The last row expects this for a single-byte
// accented letter too.
TEST(PathTest, SplitsStoredPaths) {
    struct Case {
        const char* path;
        const char* title;
        const char* extension;
        const char* fileName;
        const char* directory;
    } cases[] = {
        {"C:\\x\\Party.EVENT", "Party", "event", "Party.event", "C:\\x\\"},
        {"/home/u/My Party.Event", "My Party", "event", "My Party.event", "/home/u/"},
        {"C:\\Users\\Ann/Events\\b.c.Event", "b.c", "event", "b.c.event", "C:\\Users\\Ann/Events\\"},
        {"C:\\dir.v\\file", "file", "", "file", "C:\\dir.v\\"},
        {"/srv/dir.v/file", "file", "", "file", "/srv/dir.v/"},
        {"file.event", "file", "event", "file.event", ""},
        {".event", "", "event", ".event", ""},
        {"noext", "noext", "", "noext", ""},
        {"trailing.", "trailing", "", "trailing.", ""},
        {"C:Party.event", "Party", "event", "Party.event", "C:"},
        {"/home/u/", "", "", "", "/home/u/"},
        {"", "", "", "", ""},
        {"\\\\server\\share\\Caf\xC9.\xC9VENT", "Caf\xC9", "\xE9vent", "Caf\xC9.\xE9vent", "\\\\server\\share\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PathTitle(c.path), c.title);
        EXPECT_EQ(PathExtension(c.path), c.extension);
        EXPECT_EQ(PathFileName(c.path), c.fileName);
        EXPECT_EQ(PathDirectory(c.path), c.directory);
    }
}

// An empty path stays empty, since adding a separator would turn it into the root directory. A
// path that already ends in either slash is unchanged.
TEST(PathTest, AddBackslash) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"", ""}, {"/home/u", "/home/u/"}, {"/home/u/", "/home/u/"}, {"C:\\Events\\", "C:\\Events\\"}};
    for (const Case& c : cases) {
        std::string path = c.in;
        EXPECT_EQ(AddBackslash(path), c.out);
    }
}

// The old text must go, so a caller never shows the previous resource in place of a missing one.
TEST(ResourceTextTest, MissingResourceIsEmpty) {
    std::string out = "old";
    EXPECT_EQ(LoadResourceText(out, 65535, kResourceTypeHtml), "");
    EXPECT_EQ(out, "");
}

// Runs the test in a given time zone, restoring the previous one after.
class ScopedTimeZone {
public:
    // The old value is copied into a string because setenv may invalidate the pointer from getenv.
    // The C library takes up the new zone at tzset.
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) m_old = old, m_had = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    // A variable that did not exist is removed again, as an empty TZ is not the same as none.
    // Nested objects unwind in reverse order, so the inner one gives back the zone of the outer.
    ~ScopedTimeZone() {
        if (m_had) setenv("TZ", m_old.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string m_old;
    bool m_had = false;
};

TEST(CATimeTest, FormatsLocalTimeInEnglish) {
    ScopedTimeZone utc("UTC");
    CATime time(1091541909);
    EXPECT_EQ(time.Format(), "Tue Aug 03 04 14:05:09");
    time = 0;
    EXPECT_EQ(time.Format(), "Thu Jan 01 70 00:00:00");
    // One second before the epoch is an ordinary time here, not an error mark.
    time = -1;
    EXPECT_EQ(time.Format(), "Wed Dec 31 69 23:59:59");
    {
        // The rule sets UTC+1, and UTC+2 from the last Sunday of March to the last Sunday of
        // October. The August time therefore moves from 14:05:09 to 16:05:09.
        ScopedTimeZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_EQ(CATime(1091541909).Format(), "Tue Aug 03 04 16:05:09");
    }
    // Too far out for the calendar: empty.
    std::string out = "junk";
    CATime(INT64_MAX).Format(out);
    EXPECT_EQ(out, "");

    GermanLocale german;
    if (!german.Available()) GTEST_SKIP() << "no German locale available";
    EXPECT_EQ(CATime(1091541909).Format(), "Tue Aug 03 04 14:05:09");
}

// In the leap year 2004, August 3 is day 213 + 3 = 216. The # flag drops leading zeros from %d and
// %m and selects the long form of %c and %x. An unknown conversion and a lone % at the end stay as
// written.
TEST(DateFormatTest, Conversions) {
    const bq::DateTime date = bq::DateTime::FromParts(2004, 8, 3, 14, 5, 9);  // a Tuesday
    struct Case {
        const char* format;
        const char* text;
    } cases[] = {
        {"%a %A %b %B %h", "Tue Tuesday Aug August Aug"},
        {"%d %e %m %y %Y", "03  3 08 04 2004"},
        {"%#d.%#m.%Y", "3.8.2004"},
        {"%H %I %M %S %p", "14 02 05 09 PM"},
        {"%j %w %u %U %W", "216 2 2 31 31"},
        {"%c", "08/03/04 14:05:09"},
        {"%x | %X | %D | %F | %T | %R", "08/03/04 | 14:05:09 | 08/03/04 | 2004-08-03 | 14:05:09 | 14:05"},
        {"%#c", "Tuesday, August 3, 2004 14:05:09"},
        {"%#x", "Tuesday, August 3, 2004"},
        {"100%% %q %", "100% %q %"},
        {"a%nb%tc", "a\nb\tc"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateTime(date, c.format), c.text) << c.format;

    // Hours 0 and 12 both show as 12, the two places where hour modulo 12 alone would give 0.
    struct HourCase {
        int hour;
        const char* text;
    } hours[] = {{0, "12 AM"}, {11, "11 AM"}, {12, "12 PM"}, {23, "11 PM"}};
    for (const HourCase& h : hours)
        EXPECT_EQ(FormatDateTime(bq::DateTime::FromParts(2024, 1, 1, h.hour), "%I %p"), h.text);

    // First days of the year: the week numbers start at 0 before the first
    // Sunday / Monday.
    const bq::DateTime newYear = bq::DateTime::FromParts(2023, 1, 1);  // a Sunday
    // This Sunday already opens week 1 for %U, but comes before the first Monday, so %W is still
    // 0.
    EXPECT_EQ(FormatDateTime(newYear, "%a %j %U %W"), "Sun 001 01 00");
    EXPECT_EQ(FormatDateTime(bq::DateTime::FromParts(2024, 12, 31), "%j"), "366");

    // A null date, an invalid date and a null format each give an empty text.
    EXPECT_EQ(FormatDateTime(bq::DateTime::NullDate(), "%Y"), "");
    EXPECT_EQ(FormatDateTime(bq::DateTime{bq::DateTime::Invalid, 0}, "%Y"), "");
    EXPECT_EQ(FormatDateTime(date, nullptr), "");

    // A broken-down time out of its ranges still formats, without names.
    std::tm odd{};
    odd.tm_mon = 12;
    odd.tm_wday = -1;
    odd.tm_year = -1901;  // year -1
    EXPECT_EQ(FormatTm(odd, "%a %B %b %y %Y"), "? ? ? 99 -1");
}

TEST(DateFormatTest, EnglishUnderAGermanLocale) {
    GermanLocale german;
    if (!german.Available()) GTEST_SKIP() << "no German locale available";
    const bq::DateTime date = bq::DateTime::FromParts(2024, 3, 5, 18, 30);
    EXPECT_EQ(FormatDateTime(date, "%A %d %B %Y %I:%M %p"), "Tuesday 05 March 2024 06:30 PM");
}

}  // namespace
