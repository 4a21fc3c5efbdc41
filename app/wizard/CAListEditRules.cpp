/*
 * Implements the checks the list pages share: names compared in upper case, ids settled to a free
 * number, and the message for a refused name.
 */
#include "app/wizard/CAListEditRules.h"

#include <algorithm>

#include "common/CAUIState.h"
#include "common/TextUtil.h"

namespace CAListEditRules {

bool IsNameTaken(const std::string& name, const std::vector<std::string>& names) {
    std::string key = name;
    UpperCase(key);
    // Each name is taken by value because UpperCase changes its argument in place.
    for (std::string other : names)
        if (UpperCase(other) == key) return true;
    return false;
}

int ResolveId(int id, const std::vector<int>& taken, int minId) {
    auto isTaken = [&](int candidate) { return std::find(taken.begin(), taken.end(), candidate) != taken.end(); };
    // kMaxEntryId limits only the search below; a larger id that is free is kept. With 1, 2 and 4
    // taken and minId 1, an id of 2 becomes 3.
    if (id >= minId && !isTaken(id)) return id;
    for (int candidate = minId; candidate <= kMaxEntryId; ++candidate)
        if (!isTaken(candidate)) return candidate;
    return -1;
}

void ReportBadName() { GetUIState().ReportError(kBadNameMessage, nullptr, MB_OK | MB_ICONERROR); }

}  // namespace CAListEditRules
