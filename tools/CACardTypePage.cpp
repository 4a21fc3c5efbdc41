#include "tools/CACardTypePage.h"

#include <cmath>

#include "common/TextUtil.h"
#include "model/CAEvent.h"

namespace {

// Inches for a message: as few digits as the value needs.
std::string Inches(double v) {
    std::string text;
    return FormatDouble(text, v, kBlankDouble, false, 6);
}

}  // namespace

const std::array<const char*, 2> CACardTypePage::kPageSizeNames = {
    "Letter, 8.5\" Width, 11\" Height",
    "Letter Landscape, 11\" Width, 8.5\" Height",
};

const std::array<CACardTypePage::Length, 6> CACardTypePage::kLengths = {{
    {1167, &CACardType::m_topMargin, 0.0, true},
    {1168, &CACardType::m_sideMargin, 0.0, false},
    {1169, &CACardType::m_verticalPitch, 0.0, true},
    {1170, &CACardType::m_horizontalPitch, 0.0, false},
    {1171, &CACardType::m_labelHeight, 0.01, true},
    {1172, &CACardType::m_labelWidth, 0.01, false},
}};

const std::array<CACardTypePage::Count, 2> CACardTypePage::kCounts = {{
    {1173, &CACardType::m_numberAcross},
    {1174, &CACardType::m_numberDown},
}};

CACardTypePage::CACardTypePage(CAEvent& event, int index)
    : m_type(event.m_cardTypes.at(static_cast<std::size_t>(index))), m_index(index), m_event(event) {}

int CACardTypePage::GetPageSize() const { return m_type.m_pageHeight == 11.0f ? 0 : 1; }

void CACardTypePage::SetPageSize(int entry) {
    const bool landscape = entry == 1;
    m_type.m_pageWidth = landscape ? 11.0f : 8.5f;
    m_type.m_pageHeight = landscape ? 8.5f : 11.0f;
    m_type.m_landscape = landscape ? 1 : 0;
}

double CACardTypePage::GetMax(const Length& length) const {
    return length.vertical ? m_type.m_pageHeight : m_type.m_pageWidth;
}

std::vector<std::string> CACardTypePage::GetLayoutWarnings() const {
    return GetCardTypeLayoutWarnings(m_type);
}

bool CACardTypePage::Apply() const {
    // The built-in stocks are reset whenever an event is loaded; a change
    // to them could never be kept.
    if (IsReadOnly()) return false;
    return m_event.SetCardType(m_index, m_type);
}

std::vector<std::string> GetCardTypeLayoutWarnings(const CACardType& type) {
    std::vector<std::string> warnings;
    if (!type.IsUsable()) return warnings;
    std::string text;
    // The last label as printing places it, against the paper's edges.
    const CACardRect last = type.GetLabelRect(type.m_numberAcross - 1, type.m_numberDown - 1, true);
    const double right = last.right / 100.0;
    const double bottom = -last.bottom / 100.0;
    // A hundredth of an inch of slack for values that do not add up exactly
    // in single precision.
    if (right > type.m_pageWidth + 0.005)
        warnings.push_back(FormatResString(text, 9501, Inches(right).c_str(),
                                           Inches(type.m_pageWidth).c_str()));
    if (bottom > type.m_pageHeight + 0.005)
        warnings.push_back(FormatResString(text, 9502, Inches(bottom).c_str(),
                                           Inches(type.m_pageHeight).c_str()));
    if (type.m_numberAcross > 1 && type.m_horizontalPitch < type.m_labelWidth)
        warnings.push_back(LoadResString(9503));
    if (type.m_verticalPitch < type.m_labelHeight) warnings.push_back(LoadResString(9504));
    return warnings;
}
