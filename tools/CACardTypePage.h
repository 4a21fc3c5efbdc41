#pragma once
#include <array>
#include <string>
#include <vector>

#include "model/CACardType.h"

class CAEvent;

// What the Card Details dialog edits, apart from its widgets: a working copy
// of one card type, the page size choice, the bounds of its numbers, the
// layout warnings and the write back to the event.
class CACardTypePage {
public:
    // The entries of the Page Size list.
    static const std::array<const char*, 2> kPageSizeNames;

    // One length of the Dimension box: the control, the member and its
    // bounds, in inches. The upper bound is the page's height (vertical
    // lengths) or width (horizontal ones) as the page size is chosen.
    struct Length {
        int controlId;
        float CACardType::*member;
        double min;
        bool vertical;
    };
    static const std::array<Length, 6> kLengths;
    // The two counts: labels across and down, each 1 to 100.
    struct Count {
        int controlId;
        std::int32_t CACardType::*member;
    };
    static const std::array<Count, 2> kCounts;
    static constexpr std::int32_t kMaxCount = 100;

    // Copies the event's card type at `index` (0 to 5).
    CACardTypePage(CAEvent& event, int index);

    // The built-in stocks are shown but never changed.
    bool IsReadOnly() const { return m_index < kBuiltInCardTypeCount; }

    // 0 (Letter portrait) when the page is 11 inches high, else 1.
    int GetPageSize() const;
    // Entry 0: 8.5 x 11 inches portrait; entry 1: 11 x 8.5 landscape.
    void SetPageSize(int entry);
    double GetMax(const Length& length) const;

    // Why cards laid out on the working type would not come out as meant:
    // labels beyond the page's right or bottom edge, or pitches smaller than
    // the label, so that neighbours overlap. One text per fault, empty when
    // the layout is sound.
    std::vector<std::string> GetLayoutWarnings() const;

    // OK: writes the working type into the event when it differs (which
    // marks the document modified). Returns whether it wrote.
    bool Apply() const;

    CACardType m_type;
    int m_index;

private:
    CAEvent& m_event;
};

// The layout faults of a stock, as CACardTypePage::GetLayoutWarnings.
std::vector<std::string> GetCardTypeLayoutWarnings(const CACardType& type);
