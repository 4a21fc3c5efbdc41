/*
 * Stores a cell's optional attributes and lays one style over another. m_set records which
 * attributes a style has; yes/no values live in m_flags under the same bits, the rest in their own
 * fields. Merge goes by the other style's m_set, so layers must be applied from general to
 * specific for the last one to win.
 */
#include "platform/core/grid/GridStyle.h"

#include <utility>

namespace bq {

namespace {
// Merge copies these through m_flags in one step; a yes/no attribute left out of this mask would
// lose its value in a merge.
constexpr std::uint32_t kFlagAttributes = GridStyle::kAllowEnter | GridStyle::kWrapText | GridStyle::kReadOnly |
                                          GridStyle::kEnabled | GridStyle::kBold;
}

GridStyle& GridStyle::Reset(Attribute a) {
    m_set &= ~a;
    m_flags &= ~a;
    if (a == kValue) m_value.clear();
    if (a == kChoiceList) m_choices.clear();
    return *this;
}

GridStyle& GridStyle::SetValue(std::string text) {
    m_value = std::move(text);
    m_set |= kValue;
    return *this;
}

GridStyle& GridStyle::SetControl(GridControl control) {
    m_control = control;
    m_set |= kControl;
    return *this;
}

GridStyle& GridStyle::SetChoiceList(std::string choices) {
    m_choices = std::move(choices);
    m_set |= kChoiceList;
    return *this;
}

std::vector<std::string> GridStyle::GetChoices() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\n\nb" gives three lines, the middle one empty, while "a\n" gives one: start then equals
    // the size and the loop ends.
    while (start < m_choices.size()) {
        std::size_t end = m_choices.find('\n', start);
        if (end == std::string::npos) end = m_choices.size();
        std::size_t stop = end;
        // An empty line has no character of its own, so stop > start prevents looking at the one
        // before it.
        if (stop > start && m_choices[stop - 1] == '\r') --stop;
        lines.emplace_back(m_choices, start, stop - start);
        start = end + 1;
    }
    return lines;
}

GridStyle& GridStyle::SetHAlign(GridHAlign a) {
    m_hAlign = a;
    m_set |= kHAlign;
    return *this;
}

GridStyle& GridStyle::SetVAlign(GridVAlign a) {
    m_vAlign = a;
    m_set |= kVAlign;
    return *this;
}

GridStyle& GridStyle::SetTextColour(std::uint32_t colour) {
    m_textColour = colour;
    m_set |= kTextColour;
    return *this;
}

GridStyle& GridStyle::SetBackColour(std::uint32_t colour) {
    m_backColour = colour;
    m_set |= kBackColour;
    return *this;
}

GridStyle& GridStyle::SetMergeCell(int mode) {
    m_mergeCell = mode;
    m_set |= kMergeCell;
    return *this;
}

GridStyle& GridStyle::SetValueType(GridValueType type) {
    m_valueType = type;
    m_set |= kValueType;
    return *this;
}

GridStyle& GridStyle::SetFlag(Attribute a, bool on) {
    // The bit is set for false too: an explicit off differs from unset, so a layer can turn off
    // what a lower one turned on.
    m_set |= a;
    if (on)
        m_flags |= a;
    else
        m_flags &= ~a;
    return *this;
}

GridStyle& GridStyle::Merge(const GridStyle& other) {
    const std::uint32_t s = other.m_set;
    if (s == 0) return *this;
    if (s & kValue) m_value = other.m_value;
    if (s & kChoiceList) m_choices = other.m_choices;
    if (s & kControl) m_control = other.m_control;
    if (s & kHAlign) m_hAlign = other.m_hAlign;
    if (s & kVAlign) m_vAlign = other.m_vAlign;
    if (s & kTextColour) m_textColour = other.m_textColour;
    if (s & kBackColour) m_backColour = other.m_backColour;
    if (s & kMergeCell) m_mergeCell = other.m_mergeCell;
    if (s & kValueType) m_valueType = other.m_valueType;
    const std::uint32_t flags = s & kFlagAttributes;
    // Bits outside the mask keep this style's values: if the other style sets only bold, wrap
    // stays as it was here.
    m_flags = (m_flags & ~flags) | (other.m_flags & flags);
    m_set |= s;
    return *this;
}

bool GridStyle::IsEditable() const {
    // A style with nothing set passes, since read-only defaults to false, enabled to true and the
    // control to Edit.
    if (GetReadOnly() || !GetEnabled()) return false;
    switch (GetControl()) {
        case GridControl::Static:
        case GridControl::Header:
        case GridControl::PlusMinus:
            return false;
        default:
            return true;
    }
}

}  // namespace bq
