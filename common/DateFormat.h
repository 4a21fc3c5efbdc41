#pragma once
#include <ctime>
#include <string>

#include "platform/core/DateTime.h"

// strftime-style formatting with English day and month names, whatever the
// process locale. Conversions:
//   %a %A  weekday, abbreviated / full      %b %B (%h)  month, abbreviated / full
//   %d     day of month 01-31               %e  day of month, space-padded
//   %m     month 01-12                      %y %Y  year, two digits / full
//   %H %I  hour 00-23 / 01-12               %M %S  minute / second
//   %p     AM or PM                         %j  day of year 001-366
//   %w     weekday 0-6 (Sunday 0)           %u  weekday 1-7 (Monday 1)
//   %U %W  week of the year, weeks from Sunday / Monday
//   %c     "%m/%d/%y %H:%M:%S"   %x  "%m/%d/%y"   %X  "%H:%M:%S"
//   %D     "%m/%d/%y"   %F "%Y-%m-%d"       %T  "%H:%M:%S"   %R  "%H:%M"
//   %n %t  new line / tab                   %%  a per cent sign
// A '#' after the '%' drops leading zeros of numbers ("%#d" gives "3"); "%#c"
// and "%#x" are the long forms, "Tuesday, August 3, 2004 14:05:09" and
// "Tuesday, August 3, 2004".
// Unknown conversions are copied as they stand.

// Formats a broken-down time (tm_year from 1900, tm_mon 0-11, tm_wday,
// tm_yday as the C library fills them).
std::string FormatTm(const std::tm& time, const char* format);

// Formats a date of the event file; empty when it is not valid (null or
// invalid status, or outside the years 100 to 9999).
std::string FormatDateTime(const bq::DateTime& date, const char* format);
