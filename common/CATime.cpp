/*
 * Turns the stored seconds into local-time text, clearing the output first so that a failed
 * localtime_r leaves it empty.
 */
#include "common/CATime.h"

#include <ctime>

#include "common/DateFormat.h"

void CATime::Format(std::string& out) const {
    out.clear();
    const auto seconds = static_cast<std::time_t>(m_time);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return;
    out = FormatTm(local, "%a %b %d %y %H:%M:%S");
}

std::string CATime::Format() const {
    std::string out;
    Format(out);
    return out;
}
