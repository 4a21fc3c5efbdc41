/*
 * Lays cards out on pages and sends them to a drawing surface as text boxes. DrawCardPages drives
 * the job: ComputeCardMetrics settles which lines take part and how they are spaced, one font is
 * made for each of those lines, and then the item source is asked for card after card. DrawSide
 * places the back on the upper label and the front on the lower one, working outward from the fold
 * between them. Metrics and fonts are shared by all cards, so both must be complete before the
 * first page opens.
 */
#include "tools/CACardLayout.h"

#include <algorithm>
#include <cmath>

#include "common/TextUtil.h"
#include "platform/core/Saturate.h"

namespace {

constexpr int kFront = 0;
constexpr int kBack = 1;

constexpr unsigned kRunOptions = kCardTextSingleLine | kCardTextNoClip | kCardTextNoPrefix;

// Adds in 64 bits and clamps, so that a damaged line height cannot wrap.
std::int32_t Offset(std::int32_t a, std::int64_t b) {
    return bq::TruncToInt32(static_cast<double>(static_cast<std::int64_t>(a) + b));
}

// The text of one run of a line: its items of that alignment, in order.
std::string RunText(const CACardLine& line, int run, std::int32_t itemId, const CACardItems& items) {
    std::string text;
    for (const CACardField& item : line.m_items) {
        // Items need not be neighbours to share a run: left, centre, left gives a left run made of
        // the first and third texts, joined without a blank.
        if (item.m_alignment != run) continue;
        if (item.m_fieldId == 0) text += item.m_text;
        else text += items.FieldText(itemId, item.m_fieldId);
    }
    return text;
}

// Here y is the distance from the fold to a line's near edge, and page coordinates grow upwards.
// With the fold at 0, a gap of 20 and a height of 30, the first front line gets top -20 and bottom
// -50 and the next starts at -70; the first back line gets bottom 20 and top 50.
void DrawSide(const CACardPrint& print, const CACardMetrics& metrics,
              const std::array<int, kCardLineCount>& fonts, const CACardRect& rect, int side,
              std::int32_t itemId, const CACardItems& items, CACardSurface& surface) {
    const int firstLine = side == kBack ? kCardFrontLineCount : 0;
    const int endLine = side == kBack ? kCardLineCount : kCardFrontLineCount;
    std::int64_t y = metrics.gap[side];
    for (int k = firstLine; k < endLine; ++k) {
        // A line without items takes neither height nor gap, so the lines around it close up; it
        // has no font to select either.
        if (!metrics.used[k]) continue;
        const CACardLine& line = print.m_lines[k];
        const std::int32_t h = metrics.height[k];
        surface.SelectFont(fonts[k]);
        surface.SetTextColour(line.m_charFormat.GetColour());
        // An item whose alignment is outside 0 to 2 matches no run and is not drawn.
        for (int run = 0; run < 3; ++run) {
            const std::string text = RunText(line, run, itemId, items);
            if (text.empty()) continue;
            CACardRect box;
            box.left = rect.left;
            box.right = rect.right;
            if (side == kFront) {
                // Upright below the fold: the first line hangs from it.
                box.top = Offset(rect.top, -y);
                box.bottom = Offset(rect.top, -y - h);
                surface.SetTextAlign(kCardAlignLeftTop);
            } else {
                // Upside down above the fold: the first line stands on it.
                box.top = Offset(rect.bottom, y + h);
                box.bottom = Offset(rect.bottom, y);
                surface.SetTextAlign(kCardAlignRightBottom);
            }
            surface.DrawText(text, box, CardRunFormat(side == kBack, run));
        }
        // Advances even when all three runs were empty for this item, so a line keeps the same
        // position on every card.
        y += static_cast<std::int64_t>(h) + metrics.gap[side];
    }
}

}  // namespace

// For a label 2 inches high and three lines of 20, the sum is 60 and 140 is left; shared among the
// four spaces around the lines, that makes a gap of 35. The division drops any remainder, which
// stays at the edge away from the fold.
CACardMetrics ComputeCardMetrics(const CACardPrint& print, const CACardType& type) {
    CACardMetrics m;
    const int lines = static_cast<int>(std::min<std::size_t>(print.m_lines.size(), kCardLineCount));
    // Summed in 64 bits, since several large line heights could overflow 32.
    std::array<std::int64_t, 2> sums{};
    for (int k = 0; k < lines; ++k) {
        const CACardLine& line = print.m_lines[k];
        if (!line.HasItems()) continue;
        const int side = k < kCardFrontLineCount ? kFront : kBack;
        m.used[k] = true;
        m.height[k] = line.GetLineHeight();
        ++m.lineCount[side];
        sums[side] += m.height[k];
    }
    const float labelHeight = type.m_labelHeight * 100.0f;
    for (int side = 0; side < 2; ++side) {
        m.heightSum[side] = bq::TruncToInt32(static_cast<double>(sums[side]));
        // Lines that fill or exceed the label keep a gap of 0 and follow each other directly.
        if (labelHeight > static_cast<float>(sums[side])) {
            const std::int32_t free =
                bq::TruncToInt32(static_cast<double>(labelHeight - static_cast<float>(sums[side])));
            m.gap[side] = free / (m.lineCount[side] + 1);
        }
    }
    return m;
}

unsigned CardRunFormat(bool backSide, int run) {
    unsigned align = kCardTextCenter;
    if (run == kCardAlignRight) align = backSide ? kCardTextLeft : kCardTextRight;
    else if (run == kCardAlignLeft) align = backSide ? kCardTextRight : kCardTextLeft;
    return align | kRunOptions;
}

int DrawCardPages(const CACardPrint& print, const CACardType& type, std::int32_t firstCard,
                  std::int32_t lastCard, const CACardItems& items, CACardSurface& surface,
                  const std::function<void(const std::string&)>& status) {
    if (!surface.StartDoc(LoadResString(864))) return 906;

    const CACardMetrics metrics = ComputeCardMetrics(print, type);
    std::array<int, kCardLineCount> fonts;
    fonts.fill(-1);
    // Only lines the print really has are marked as used, which keeps the index into m_lines in
    // range for short prints.
    for (int k = 0; k < kCardLineCount; ++k) {
        if (!metrics.used[k]) continue;
        CACardFont font;
        // All fonts are made before a page is opened, so a font failure drops the job without a
        // started page.
        if (!print.m_lines[k].CreateLineFont(font, k < kCardFrontLineCount) ||
            (fonts[k] = surface.CreateFont(font)) < 0) {
            surface.AbortDoc();
            return 906;
        }
    }

    const bool front = print.HasFrontLines();
    const bool back = print.HasBackLines();
    std::int32_t n = firstCard;
    std::int32_t page = 0;
    // The item of the next card, fetched before its page is opened so that
    // a range that runs out of items never leaves an empty page.
    std::int32_t id = n <= lastCard ? items.ItemIdForCard(n, lastCard) : -1;
    // An id of -1 ends this loop and both loops inside it. The stock needs at least one row and
    // one column, or no card would ever be taken and n would not advance. With 2 across and 3
    // down, 8 cards give a page of 6 and a page of 2.
    while (id != -1 && n <= lastCard) {
        if (!surface.StartPage()) {
            surface.AbortDoc();
            return 906;
        }
        ++page;
        for (std::int32_t row = 0; row < type.m_numberDown && id != -1; ++row) {
            for (std::int32_t col = 0; col < type.m_numberAcross && id != -1; ++col) {
                if (status) {
                    std::string text;
                    status(FormatResString(text, 866, static_cast<int>(n), static_cast<int>(page)));
                }
                const CACardRect upper = type.GetLabelRect(col, row, false);
                if (back) surface.DrawOutline(upper);
                DrawSide(print, metrics, fonts, upper, kBack, id, items, surface);
                const CACardRect lower = type.GetLabelRect(col, row, true);
                if (print.m_border && front) surface.DrawOutline(lower);
                DrawSide(print, metrics, fonts, lower, kFront, id, items, surface);
                // The last card may be INT32_MAX: stop rather than wrap.
                if (n >= lastCard) {
                    id = -1;
                    break;
                }
                ++n;
                // The call may move n further on: if card 3 is stepped over, n becomes 4 and card
                // 4 takes the label right after card 2, leaving no empty label.
                id = items.ItemIdForCard(n, lastCard);
            }
        }
        surface.EndPage();
    }
    surface.EndDoc();
    return 0;
}
