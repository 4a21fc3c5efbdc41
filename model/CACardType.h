#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bq {
class Archive;
}

// A rectangle on the printed page in hundredths of an inch, with the origin
// at the paper's top-left corner, x to the right and y upwards: points on the
// page have negative y, so top > bottom.
struct CACardRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const CACardRect&) const = default;
};

// One kind of label or tent-card stock. Lengths are inches.
class CACardType {
public:
    CACardType() = default;
    CACardType(std::string name, std::string description, float topMargin, float sideMargin,
               float verticalPitch, float horizontalPitch, float labelHeight, float labelWidth,
               std::int32_t numberAcross, std::int32_t numberDown, std::int32_t landscape,
               float pageWidth, float pageHeight);
    CACardType(const CACardType&) = default;
    CACardType& operator=(const CACardType&) = default;

    // Both texts case-sensitively and all eleven numbers.
    bool operator==(const CACardType& other) const;
    bool operator!=(const CACardType& other) const { return !(*this == other); }

    // The record of the event file: name, description, six floats, across,
    // down, landscape, page width and height.
    void Serialize(bq::Archive& ar);

    // The rectangle of one side of the label in `column`, `row`. The lower
    // half is the label proper below the top margin (a tent card's front);
    // the upper half is the label height above it (the back). Every step
    // truncates toward zero, as the stock tables were measured that way.
    CACardRect GetLabelRect(std::int32_t column, std::int32_t row, bool lowerHalf) const;

    // Whether the stock can be laid out at all: finite sizes that are not
    // negative, a label with some height and width, and at least one label
    // across and down. A stock that fails would print nothing or never move
    // on to the next card; only a damaged file can hold one, since the Card
    // Details dialog refuses such values.
    bool IsUsable() const;

    std::string m_name;
    std::string m_description;
    float m_topMargin = 0.0f;
    float m_sideMargin = 0.0f;
    float m_verticalPitch = 0.0f;
    float m_horizontalPitch = 0.0f;
    float m_labelHeight = 0.0f;
    float m_labelWidth = 0.0f;
    std::int32_t m_numberAcross = 0;
    std::int32_t m_numberDown = 0;
    std::int32_t m_landscape = 0;
    float m_pageWidth = 0.0f;
    float m_pageHeight = 0.0f;
};

using CACardTypeArray = std::vector<CACardType>;

// Every event has exactly this many card types: three built-in stocks
// (read-only in the dialogs) followed by three the user may change.
constexpr int kCardTypeCount = 6;
constexpr int kBuiltInCardTypeCount = 3;

// The stock at `index` (0 to 5) as every new event has it; names and
// descriptions come from the string table. An index outside 0 to 5 gives an
// empty type.
CACardType GetBuiltInCardType(int index);

// The array encoding of the event file: a count, then each record. Reading
// refuses a count that the bytes left cannot hold.
void SerializeCardTypes(bq::Archive& ar, CACardTypeArray& types);
