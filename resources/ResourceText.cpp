/*
 * Holds the text resources in one constant array built into the program and finds them by a linear
 * scan on id and type, the first match winning.
 */
#include "resources/ResourceText.h"

#include <string_view>

namespace {

struct TextEntry {
    int id;
    int type;
    std::string_view text;
};

const TextEntry kTexts[] = {
#include "resources/html/reports.inc"
    {-1, -1, {}},  // end marker; lets every area file stay empty
};

}  // namespace

std::string& LoadResourceText(std::string& out, std::uint16_t id, int type) {
    out.clear();
    for (const TextEntry& entry : kTexts) {
        if (entry.id == id && entry.type == type) {
            out.assign(entry.text.data(), entry.text.size());
            break;
        }
    }
    return out;
}
