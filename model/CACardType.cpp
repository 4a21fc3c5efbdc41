/*
 * Describes label stock and works out where each label falls on a printed page. Sizes are held as
 * float inches, and GetLabelRect turns them into whole hundredths of an inch with y growing
 * upwards. The same Serialize carries a record in both directions, and SerializeCardTypes wraps it
 * with a count to store a whole array. GetBuiltInCardType fills a type from a fixed table and the
 * string resources. Values read from a file are not checked while reading, so IsUsable has to be
 * asked before a layout relies on them.
 */
#include "model/CACardType.h"

#include <cmath>
#include <cstdint>

#include "common/TextUtil.h"
#include "platform/core/Archive.h"
#include "platform/core/Saturate.h"

namespace {

// The sum is formed in double, which holds the sum of two 32-bit integers exactly, so nothing
// overflows before the conversion back.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return bq::TruncToInt32(static_cast<double>(a) + static_cast<double>(b));
}

// NaN and infinity fail here, while zero passes: a margin or pitch may be 0.
bool UsableLength(float v) { return std::isfinite(v) && v >= 0.0f; }

}  // namespace

CACardType::CACardType(std::string name, std::string description, float topMargin,
                       float sideMargin, float verticalPitch, float horizontalPitch,
                       float labelHeight, float labelWidth, std::int32_t numberAcross,
                       std::int32_t numberDown, std::int32_t landscape, float pageWidth,
                       float pageHeight)
    : m_name(std::move(name)),
      m_description(std::move(description)),
      m_topMargin(topMargin),
      m_sideMargin(sideMargin),
      m_verticalPitch(verticalPitch),
      m_horizontalPitch(horizontalPitch),
      m_labelHeight(labelHeight),
      m_labelWidth(labelWidth),
      m_numberAcross(numberAcross),
      m_numberDown(numberDown),
      m_landscape(landscape),
      m_pageWidth(pageWidth),
      m_pageHeight(pageHeight) {}

// Floats are compared exactly, without a tolerance, so a type holding a NaN is unequal even to
// itself.
bool CACardType::operator==(const CACardType& o) const {
    return m_name == o.m_name && m_description == o.m_description &&
           m_topMargin == o.m_topMargin && m_sideMargin == o.m_sideMargin &&
           m_verticalPitch == o.m_verticalPitch && m_horizontalPitch == o.m_horizontalPitch &&
           m_labelHeight == o.m_labelHeight && m_labelWidth == o.m_labelWidth &&
           m_numberAcross == o.m_numberAcross && m_numberDown == o.m_numberDown &&
           m_landscape == o.m_landscape && m_pageWidth == o.m_pageWidth &&
           m_pageHeight == o.m_pageHeight;
}

// The order of these calls is the record layout for reading and writing alike. Adding or resizing
// a field also changes the minimum record size that SerializeCardTypes passes to ReadCount.
void CACardType::Serialize(bq::Archive& ar) {
    ar.Exchange(m_name);
    ar.Exchange(m_description);
    ar.Exchange(m_topMargin);
    ar.Exchange(m_sideMargin);
    ar.Exchange(m_verticalPitch);
    ar.Exchange(m_horizontalPitch);
    ar.Exchange(m_labelHeight);
    ar.Exchange(m_labelWidth);
    ar.Exchange(m_numberAcross);
    ar.Exchange(m_numberDown);
    ar.Exchange(m_landscape);
    ar.Exchange(m_pageWidth);
    ar.Exchange(m_pageHeight);
}

// Columns and rows count from 0 and are not checked against the numbers across and down. With the
// first built-in stock, column 0, row 0, the lower half gives top -325, left 50, bottom -575,
// right 800.
CACardRect CACardType::GetLabelRect(std::int32_t column, std::int32_t row, bool lowerHalf) const {
    // The arithmetic stays in single precision, as the stored values are, so
    // that custom values truncate the same way on every machine.
    const float r = static_cast<float>(row);
    const float c = static_cast<float>(column);
    CACardRect rect;
    rect.top = bq::TruncToInt32((r * m_verticalPitch + m_topMargin) * -100.0f);
    rect.left = bq::TruncToInt32((c * m_horizontalPitch + m_sideMargin) * 100.0f);
    rect.bottom = bq::TruncToInt32(static_cast<float>(rect.top) - m_labelHeight * 100.0f);
    rect.right = bq::TruncToInt32(m_labelWidth * 100.0f + static_cast<float>(rect.left));
    // Both edges move up by the same whole number, so the upper half ends where the lower one
    // starts: -325 and -575 become -75 and -325.
    if (!lowerHalf) {
        const std::int32_t up = bq::TruncToInt32(m_labelHeight * 100.0f);
        rect.top = SaturatingAdd(rect.top, up);
        rect.bottom = SaturatingAdd(rect.bottom, up);
    }
    return rect;
}

bool CACardType::IsUsable() const {
    for (float v : {m_topMargin, m_sideMargin, m_verticalPitch, m_horizontalPitch, m_labelHeight,
                    m_labelWidth, m_pageWidth, m_pageHeight}) {
        if (!UsableLength(v)) return false;
    }
    // The label's own sizes need this stricter test because the loop lets zero through.
    return m_labelHeight > 0.0f && m_labelWidth > 0.0f && m_numberAcross >= 1 &&
           m_numberDown >= 1;
}

CACardType GetBuiltInCardType(int index) {
    struct Row {
        int nameId;
        const char* suffix;
        int descriptionId;
        float top, side, vpitch, hpitch, height, width;
        std::int32_t across, down, landscape;
        float pageWidth, pageHeight;
    };
    // The last three rows share one name id and are told apart by the suffix.
    static const Row kRows[kCardTypeCount] = {
        {840, "", 850, 3.25f, 0.5f, 5.0f, 7.5f, 2.5f, 7.5f, 1, 2, 0, 8.5f, 11.0f},
        {841, "", 851, 4.5f, 0.75f, 4.5f, 9.5f, 3.5f, 9.5f, 1, 1, 1, 11.0f, 8.5f},
        {842, "", 852, 4.5f, 0.75f, 4.5f, 9.5f, 3.5f, 9.5f, 1, 1, 1, 11.0f, 8.5f},
        {843, "1", 853, 1.75f, 0.75f, 2.5f, 3.75f, 1.0f, 3.25f, 2, 3, 0, 8.5f, 11.0f},
        {843, "2", 854, 2.0f, 0.5f, 3.5f, 4.0f, 1.5f, 3.5f, 2, 3, 0, 8.5f, 11.0f},
        {843, "3", 855, 0.5f, 0.5f, 2.0f, 4.0f, 1.75f, 3.5f, 2, 5, 0, 8.5f, 11.0f},
    };
    if (index < 0 || index >= kCardTypeCount) return CACardType();
    const Row& row = kRows[index];
    return CACardType(LoadResString(row.nameId) + row.suffix, LoadResString(row.descriptionId),
                      row.top, row.side, row.vpitch, row.hpitch, row.height, row.width,
                      row.across, row.down, row.landscape, row.pageWidth, row.pageHeight);
}

void SerializeCardTypes(bq::Archive& ar, CACardTypeArray& types) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(types.size()));
        for (auto& type : types) type.Serialize(ar);
        return;
    }
    // Two one-byte texts, nine four-byte numbers and two more: 46 bytes at least.
    const std::uint32_t count = ar.ReadCount(46);
    // Earlier contents are replaced, not appended to.
    types.clear();
    types.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        CACardType type;
        type.Serialize(ar);
        types.push_back(std::move(type));
    }
}
