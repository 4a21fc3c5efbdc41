/*
 * Gathers the strings of all areas into one constant array and looks them up by id. The area files
 * may list ids in any order, so a sorted index of pointers is built on first use and then shared
 * by the look-up and the duplicate check.
 */
#include "resources/StringTable.h"

#include <algorithm>
#include <cstddef>

namespace {

struct StringEntry {
    int id;
    const char* text;
};

const StringEntry kStrings[] = {
#include "resources/strings/common.inc"
#include "resources/strings/model.inc"
#include "resources/strings/event.inc"
#include "resources/strings/sheets.inc"
#include "resources/strings/undo.inc"
#include "resources/strings/seating.inc"
#include "resources/strings/fileformat.inc"
#include "resources/strings/document.inc"
#include "resources/strings/reports.inc"
#include "resources/strings/cards.inc"
#include "resources/strings/floorplan.inc"
#include "resources/strings/clipboard.inc"
#include "resources/strings/ui.inc"
#include "resources/strings/app.inc"
#include "resources/strings/grids.inc"
#include "resources/strings/wizard.inc"
#include "resources/strings/floorplan_ui.inc"
#include "resources/strings/floorplan_edit.inc"
#include "resources/strings/reports_ui.inc"
#include "resources/strings/cards_ui.inc"
#include "resources/strings/seating_ui.inc"
#include "resources/strings/options.inc"
    {0, nullptr},  // end marker; lets every area file stay empty
};

// Leaves out the end marker, whose null text must not be found under id 0; it has to stay the
// single last entry.
constexpr std::size_t kCount = sizeof(kStrings) / sizeof(kStrings[0]) - 1;

// Entries sorted by id, stable so that the first of equal ids wins.
struct Index {
    std::vector<const StringEntry*> sorted;
    Index() {
        sorted.reserve(kCount);
        for (std::size_t i = 0; i < kCount; ++i) sorted.push_back(&kStrings[i]);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const StringEntry* a, const StringEntry* b) { return a->id < b->id; });
    }
};

const Index& GetIndex() {
    // Built by the first call, once even with several threads, and constant afterwards.
    static const Index index;
    return index;
}

}  // namespace

const char* FindResString(int id) {
    const auto& sorted = GetIndex().sorted;
    auto it = std::lower_bound(sorted.begin(), sorted.end(), id,
                               [](const StringEntry* e, int value) { return e->id < value; });
    // lower_bound stops at the first id not below the wanted one: with 5, 7, 9, looking up 8 lands
    // on 9, hence the second test.
    if (it == sorted.end() || (*it)->id != id) return nullptr;
    return (*it)->text;
}

std::vector<int> DuplicateResStringIds() {
    std::vector<int> result;
    const auto& sorted = GetIndex().sorted;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        // Equal ids are neighbours after sorting. Three entries with id 7 match twice, and the
        // check of the last result reports 7 only once.
        if (sorted[i]->id == sorted[i - 1]->id && (result.empty() || result.back() != sorted[i]->id))
            result.push_back(sorted[i]->id);
    }
    return result;
}
