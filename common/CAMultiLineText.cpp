/*
 * Works out where each line of a text goes in a rectangle, and draws texts as offset copies that
 * look embossed or etched. LayoutText cuts the text into pieces, kept as offsets into the original
 * bytes, and turns them into positioned lines; ShownText takes the prefix marks out only for
 * measuring. DrawMultiLineText does no line layout itself: it picks a look, places a block of
 * lines vertically and calls the surface's DrawText once for each copy.
 */
#include "common/CAMultiLineText.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "common/CAUIState.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Splits one paragraph [start, end) into lines no wider than `avail`,
// breaking after whole words.
void WrapParagraph(std::string_view text, std::size_t start, std::size_t end, int avail,
                   const std::function<int(std::size_t, std::size_t)>& width,
                   std::vector<std::pair<std::size_t, std::size_t>>& lines) {
    std::size_t lineStart = start;
    for (;;) {
        std::size_t lineEnd = lineStart;
        bool anyWord = false;
        // Takes words while the line, measured from its start with the blanks between words, still
        // fits. With room for 5 characters of equal width, "aa bb cc" gives "aa bb" at offset 0
        // and "cc" at 6.
        for (std::size_t p = lineStart; p < end;) {
            std::size_t wordStart = p;
            while (wordStart < end && IsBlank(text[wordStart])) ++wordStart;
            std::size_t wordEnd = wordStart;
            while (wordEnd < end && !IsBlank(text[wordEnd])) ++wordEnd;
            if (wordEnd == wordStart) break;  // only blanks are left
            // The first word of a line stays on it however wide it is.
            if (anyWord && width(lineStart, wordEnd - lineStart) > avail) break;
            lineEnd = wordEnd;
            anyWord = true;
            p = wordEnd;
        }
        // Only the first pass can end without a word, since later lines start on a non-blank. The
        // piece is kept even when empty, so a blank paragraph still takes a line's height.
        if (!anyWord) {
            // An empty paragraph, or one of blanks only.
            lines.emplace_back(lineStart, end - lineStart);
            return;
        }
        lines.emplace_back(lineStart, lineEnd - lineStart);
        std::size_t next = lineEnd;
        while (next < end && IsBlank(text[next])) ++next;
        if (next >= end) return;
        lineStart = next;
    }
}

// The copies a look is drawn with, in order, and the room it takes.
enum Colour { kText, kHighlight, kGray };
struct Copy {
    Colour colour;
    int dx;
    int dy;
};
struct Look {
    Copy copies[3];
    int count;
    // The largest offset among the copies.
    int room;
};
// Indexed by CATextEffect, so the order must follow that enum. Later copies paint over earlier
// ones, and kText comes last in each look.
constexpr Look kLooks[] = {
    {{{kText, 0, 0}}, 1, 0},                                    // plain
    {{{kHighlight, 0, 0}, {kText, 1, 1}}, 2, 1},                // sunken, light above
    {{{kHighlight, 0, 0}, {kGray, 2, 2}, {kText, 1, 1}}, 3, 2}, // deep sunken
    {{{kHighlight, 1, 1}, {kText, 0, 0}}, 2, 1},                // raised, light below
    {{{kHighlight, 2, 2}, {kGray, 0, 0}, {kText, 1, 1}}, 3, 2}, // deep raised
};
constexpr Look kEtched = {{{kHighlight, 1, 1}, {kGray, 0, 0}}, 2, 1};

}  // namespace

std::string ShownText(std::string_view text, unsigned format) {
    if (format & DT_NOPREFIX) return std::string(text);
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            shown += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            shown += '&';
            // Steps over the second mark so that it does not start a new prefix: "a&&&b" shows as
            // "a&b". A single '&' at the very end is just dropped.
            ++i;
        }
    }
    return shown;
}

CATextLayout LayoutText(std::string_view text, const CATextRect& rect, unsigned format,
                        const CATextMetrics& metrics) {
    CATextLayout layout;
    layout.bounds = {rect.left, rect.top, rect.left, rect.top};
    if (text.empty()) return layout;

    const std::function<int(std::size_t, std::size_t)> width = [&](std::size_t start, std::size_t length) {
        return metrics.TextWidth(ShownText(text.substr(start, length), format));
    };
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    if (format & DT_SINGLELINE) {
        pieces.emplace_back(0, text.size());
    } else {
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = pos;
            while (end < text.size() && !IsLineEnd(text[end])) ++end;
            if (format & DT_WORDBREAK)
                WrapParagraph(text, pos, end, rect.Width(), width, pieces);
            else
                pieces.emplace_back(pos, end - pos);
            if (end >= text.size()) break;
            // CR LF is one line end. "a", CR LF, CR LF, "b" gives three pieces, the middle one
            // empty.
            pos = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        }
    }

    const int lineHeight = metrics.LineHeight();
    const int count = static_cast<int>(pieces.size());
    int top = rect.top;
    if (format & DT_SINGLELINE) {
        // In a rectangle from 0 to 40 with a line height of 16, DT_BOTTOM gives top 24 and
        // DT_VCENTER 12. With both flags DT_BOTTOM wins.
        if (format & DT_BOTTOM)
            top = rect.bottom - lineHeight;
        else if (format & DT_VCENTER)
            top = (rect.top + rect.bottom - lineHeight) / 2;
    }
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        CATextLine line;
        line.start = pieces[i].first;
        line.length = pieces[i].second;
        line.width = width(line.start, line.length);
        if (format & DT_CENTER)
            line.x = (rect.left + rect.right - line.width) / 2;
        else if (format & DT_RIGHT)
            line.x = rect.right - line.width;
        else
            line.x = rect.left;
        line.y = top + i * lineHeight;
        widest = std::max(widest, line.width);
        layout.lines.push_back(line);
    }
    layout.bounds.right = rect.left + widest;
    layout.bounds.bottom = rect.top + count * lineHeight;
    // Counts the gap above a lowered line, which bounds leaves out: in the DT_BOTTOM case above,
    // height is 40 but bounds is 16 tall.
    layout.height = top + count * lineHeight - rect.top;
    return layout;
}

int DrawMultiLineText(CATextSurface& dc, std::string_view text, CATextRect& rect, unsigned format, int effect,
                      bool enabled) {
    // Must come before the lookup, as effect indexes kLooks.
    if (effect < kTextPlain || effect > kTextDeepRaised) effect = kTextPlain;
    const Look& look = enabled ? kLooks[effect] : kEtched;
    CATextRect work = rect;
    const std::uint32_t textColour = dc.GetTextColour();

    if (format & DT_CALCRECT) {
        const int height = dc.DrawText(text, work, format) + look.room;
        work.right += look.room;
        work.bottom += look.room;
        rect = work;
        return height;
    }

    // The surface lays a block of several lines out from the top; place
    // the block as a whole.
    if (!(format & DT_SINGLELINE) && (format & (DT_BOTTOM | DT_VCENTER))) {
        // The added DT_CALCRECT makes the inner call return from the branch above, so it goes one
        // level deep. Measuring into a copy keeps the caller's rectangle as it was.
        CATextRect measured = rect;
        const int height = DrawMultiLineText(dc, text, measured, format | DT_CALCRECT, effect, enabled);
        if (format & DT_BOTTOM) {
            work.top = rect.bottom - height;
        } else {
            // A height of 32 in a rectangle from 0 to 100 gives top 34 and bottom 66.
            work.top = (rect.top + rect.bottom) / 2 - height / 2;
            work.bottom = work.top + height;
        }
    }

    // Leaves space for the shifted copies: with a right edge of 100, deep sunken works to 98, and
    // its gray copy, moved by 2, ends at 100.
    work.right -= look.room;
    work.bottom -= look.room;
    const CAUIState& ui = GetUIState();
    int first = 0;
    int last = 0;
    for (int i = 0; i < look.count; ++i) {
        const Copy& copy = look.copies[i];
        dc.SetTextColour(copy.colour == kText        ? textColour
                         : copy.colour == kHighlight ? ui.GetButtonHighlightColour()
                                                     : ui.GetGrayTextColour());
        CATextRect at{work.left + copy.dx, work.top + copy.dy, work.right + copy.dx, work.bottom + copy.dy};
        last = dc.DrawText(text, at, format);
        if (i == 0) first = last;
    }
    // The etched look ends on gray, so the caller's colour has to be put back; the enabled looks
    // end on kText, which has already done so.
    if (!enabled) {
        dc.SetTextColour(textColour);
        return first + 1;
    }
    return last + look.room;
}
