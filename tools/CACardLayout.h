#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "model/CACardPrint.h"
#include "model/CACardType.h"
#include "tools/CACardSurface.h"

// What the cards are printed for: the guests, groups or seaters of the
// chosen range, in printed order.
class CACardItems {
public:
    virtual ~CACardItems() = default;

    // The id of the item printed as card `n` (counted from 1). Items that get
    // no card of their own (the unassigned group or seater at the head of
    // each sheet) are stepped over, each advancing `n`; the card numbers
    // still count them. Returns -1 when `n` passes `last` that way or no item
    // stands at the position.
    virtual std::int32_t ItemIdForCard(std::int32_t& n, std::int32_t last) const = 0;

    // The text an item shows for a field.
    virtual std::string FieldText(std::int32_t itemId, std::int32_t fieldId) const = 0;
};

// The per-line and per-side measures of one card print on one stock, in
// hundredths of an inch.
struct CACardMetrics {
    std::array<bool, kCardLineCount> used{};           // the line exists and has items
    std::array<std::int32_t, kCardLineCount> height{};  // twips x 100 / 1440
    // Index 0 the front side (lines 0 to 4), 1 the back side (5 to 9).
    std::array<std::int32_t, 2> lineCount{};
    std::array<std::int32_t, 2> heightSum{};
    // The vertical space before, between and after a side's lines, so that
    // they spread evenly over the label's height; 0 when they fill it.
    std::array<std::int32_t, 2> gap{};
};

CACardMetrics ComputeCardMetrics(const CACardPrint& print, const CACardType& type);

// The horizontal alignment a run (the items of one alignment) is drawn
// with. The back side is turned upside down, so a run meant to stand at the
// reader's right is placed at the page's left, and the other way round.
unsigned CardRunFormat(bool backSide, int run);

// Where card `n` of a page goes: row-major, across first.
struct CACardSlot {
    std::int32_t column = 0;
    std::int32_t row = 0;
};

// Lays out and draws cards first to last on the surface: opens the job,
// makes one font per line with items, then fills page after page with both
// sides of every label, and closes the job. `status` (when given) receives
// the progress texts. The stock must be usable (CACardType::IsUsable).
// Returns 0, or 906 when the device refused the job, a page or a font; the
// job is then dropped.
int DrawCardPages(const CACardPrint& print, const CACardType& type, std::int32_t firstCard,
                  std::int32_t lastCard, const CACardItems& items, CACardSurface& surface,
                  const std::function<void(const std::string&)>& status = {});
