/*
 * Holds the Information page's copy of an event and converts it to and from what the widgets show.
 * The constructor copies the fields, the page edits the copies, and Apply compares them with the
 * event and can write them back. Lengths pass through FormatDuration and ParseDuration as hours, a
 * point and minutes; starts pass through SplitDateTime and CombineDateTime. UpdateDefaultName ties
 * the name to the Guests of Honor page and relies on the text it filled in last time to tell a
 * default from a name the user typed.
 */
#include "app/wizard/CAInfoPageModel.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "app/wizard/CAGohPageModel.h"
#include "common/TextUtil.h"
#include "model/CAEvent.h"

namespace {

// Fills the "%s" of a kind's name format in turn with `first` and `second`,
// and any further one with nothing. The names are arguments only: they never
// act as a format.
std::string FillNameFormat(const std::string& format, const std::string& first, const std::string& second) {
    std::string out;
    int filled = 0;
    // Only the format is scanned, so a "%s" inside a name is copied as it is. Other percent signs
    // are kept too: "%%" stays two characters.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            out += filled == 0 ? first : filled == 1 ? second : std::string();
            ++filled;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace

const std::vector<std::string>& CAInfoPageModel::DurationItems() {
    static const std::vector<std::string> items = {"0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0",
                                                   "4.5", "5.0", "5.5", "6.0", "7.0", "8.0", "9.0", "10.0"};
    return items;
}

CAInfoPageModel::CAInfoPageModel(const CAEvent& event)
    : m_name(event.m_name),
      m_date(event.m_date),
      m_duration(event.m_duration),
      m_estimatedGuests(event.m_estimatedGuests),
      m_location(event.m_location),
      m_notes(event.m_notes),
      m_eventType(event.m_eventType) {}

// Two and a half hours is 150 minutes in all: 2 whole hours, and 150 modulo 60 leaves 30, giving
// "2.30", which ParseDuration reads back as the same length.
std::string CAInfoPageModel::FormatDuration(const bq::DateTimeSpan& duration) {
    if (duration.status != bq::DateTime::Valid || !std::isfinite(duration.days)) return {};
    // Half a second away from zero, so that a length stored a hair short of
    // a minute shows that minute.
    const double days = duration.days + (duration.days < 0 ? -0.5 : 0.5) / 86400.0;
    // Lengths beyond what an int counts are shown as the largest.
    const double hours = std::trunc(std::fmax(std::fmin(days * 24.0, INT32_MAX), INT32_MIN));
    const double minutes = std::fmod(std::trunc(std::fmax(std::fmin(days * 1440.0, 1e15), -1e15)), 60.0);
    char text[32];
    // The sign normally comes with the hours, and the minutes are printed without one. When the
    // hours are 0 the minus would be lost, so it is added by hand: minus 30 minutes shows as
    // "-0.30".
    std::snprintf(text, sizeof text, "%s%i.%02i", days < 0 && hours == 0 ? "-" : "", static_cast<int>(hours),
                  static_cast<int>(std::fabs(minutes)));
    return text;
}

bool CAInfoPageModel::ParseDuration(const std::string& text, bq::DateTimeSpan& out) {
    double value = 0;
    // On refusal `out` keeps its old value.
    if (!ParseDouble(text, value, 0.1, DBL_MAX, kBlankDouble)) return false;
    const double hours = std::trunc(value);
    // Minutes as typed after the point when the text is a plain decimal
    // number; otherwise (an exponent, hexadecimal) from the value's fraction.
    std::string trimmed = text;
    TrimBoth(trimmed);
    int minutes = 0;
    const std::size_t point = trimmed.find('.');
    const bool plain = trimmed.find_first_not_of("+0123456789.") == std::string::npos;
    if (plain && point != std::string::npos) {
        std::string digits;
        for (std::size_t i = point + 1; i < trimmed.size() && digits.size() < 2; ++i) digits += trimmed[i];
        // "2.5" gives the digits "50" and "2.05" gives "05", so a lone digit must be padded on the
        // right. Nothing after the point, as in "3.", leaves 0 minutes; std::stoi would throw on
        // the empty text.
        if (digits.size() == 1) digits += '0';
        if (!digits.empty()) minutes = std::stoi(digits);
    } else if (!plain) {
        // "25e-1" has the value 2.5, so 0.5 times 100 gives 50 minutes, the same as typing "2.5".
        // The tiny addition keeps a fraction whose binary form falls just short from losing a
        // minute to the truncation.
        minutes = static_cast<int>(std::trunc((value - hours) * 100.0 + 1e-9));
    }
    out.status = bq::DateTime::Valid;
    out.days = hours / 24.0 + minutes / 1440.0;
    return true;
}

CAPickedDateTime CAInfoPageModel::SplitDateTime(const bq::DateTime& date) {
    CAPickedDateTime picked;
    bq::DateParts parts;
    if (!date.ToParts(parts)) return picked;
    picked.hasDate = picked.hasTime = true;
    picked.year = parts.year;
    picked.month = parts.month;
    picked.day = parts.day;
    picked.hour = parts.hour;
    picked.minute = parts.minute;
    return picked;
}

bq::DateTime CAInfoPageModel::CombineDateTime(const CAPickedDateTime& picked, const bq::DateTime& original) {
    const CAPickedDateTime before = SplitDateTime(original);
    // Without a date the start is not valid, whatever the time picker shows.
    if (!picked.hasDate) return before.hasDate ? bq::DateTime{bq::DateTime::Invalid, 0.0} : original;
    // The pickers carry no seconds, so rebuilding an unchanged start would drop them. A start of
    // 14:30:45 left alone stays exact; moved to 14:31 it becomes 14:31:00.
    const bool untouched = before.hasDate && before.year == picked.year && before.month == picked.month &&
                           before.day == picked.day && before.hasTime == picked.hasTime &&
                           (!picked.hasTime || (before.hour == picked.hour && before.minute == picked.minute));
    if (untouched) return original;
    if (!picked.hasTime) return bq::DateTime{bq::DateTime::Invalid, 0.0};
    return bq::DateTime::FromParts(picked.year, picked.month, picked.day, picked.hour, picked.minute, 0);
}

bool CAInfoPageModel::UpdateDefaultName(const CAGohPageModel& goh) {
    const std::string format = LoadResString(CAEvent::kFirstTitleFormatId + m_eventType);
    // The test for an empty m_filledName matters before the first fill: without it a name the user
    // cleared would equal it and be taken for the default.
    const bool isDefault = m_name == FillNameFormat(format, {}, {}) || (!m_filledName.empty() && m_name == m_filledName);
    if (!isDefault) return false;
    const std::string filled =
        FillNameFormat(format, goh.GetFirstName(CARole::kFirstHonoured), goh.GetFirstName(CARole::kFirstHonoured + 1));
    // Remembered even when the name does not change, since the next call recognises the default by
    // it after the first names have changed.
    m_filledName = filled;
    if (filled == m_name) return false;
    m_name = filled;
    return true;
}

bool CAInfoPageModel::Apply(CAEvent& event, bool store) const {
    const bool differs = m_name != event.m_name || m_date != event.m_date || m_duration != event.m_duration ||
                         m_estimatedGuests != event.m_estimatedGuests || m_location != event.m_location ||
                         m_notes != event.m_notes;
    if (differs && store) {
        event.m_name = m_name;
        event.m_date = m_date;
        event.m_duration = m_duration;
        event.m_estimatedGuests = m_estimatedGuests;
        event.m_location = m_location;
        event.m_notes = m_notes;
    }
    return differs;
}
