// Where the lines of a text go in a rectangle, and the copies that draw the
// embossed and etched looks, on a font whose every character is 6 wide and
// whose lines are 10 high.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CAMultiLineText.h"
#include "common/CAUIState.h"

namespace {

class FixedMetrics : public CATextMetrics {
public:
    // Counts bytes, so line ends kept inside a single line take room too: "a\r\nb" is 4 bytes and
    // 24 wide.
    int TextWidth(std::string_view text) const override { return 6 * static_cast<int>(text.size()); }
    int LineHeight() const override { return 10; }
};

// "x,y:text|x,y:text" with each line's bytes as laid out (prefixes in).
std::string Lines(const CATextLayout& layout, std::string_view text) {
    // A line's start and length index the original text, so the result shows prefix marks that the
    // measured width leaves out.
    std::string out;
    for (const CATextLine& line : layout.lines) {
        if (!out.empty()) out += '|';
        out += std::to_string(line.x) + "," + std::to_string(line.y) + ":" +
               std::string(text.substr(line.start, line.length));
    }
    return out;
}

TEST(TextLayout, PlacesLinesByTheFlags) {
    const CATextRect box{10, 20, 70, 60};  // ten characters wide, four lines high
    struct Case {
        const char* what;
        const char* text;
        unsigned format;
        const char* lines;
        int right;   // of the bounds
        int height;  // from the box's top to the last line's bottom
    };
    // The box is 60 wide and 40 high. "abc" is 18 wide, so centred it starts at 10 + (60 - 18) / 2
    // = 31 and right-aligned at 70 - 18 = 52. The right bound stays 10 + 18 = 28 in both cases: it
    // is the box's left plus the widest line, whatever the alignment. For word breaks, "aaa bbb
    // ccc" has 11 characters and does not fit into ten, so the line ends after "bbb". "&File a&&b"
    // measures as the 8 characters shown, 48 wide, and starts at 70 - 48 = 22.
    const Case cases[] = {
        {"left", "abc", DT_SINGLELINE, "10,20:abc", 28, 10},
        {"centred", "abc", DT_SINGLELINE | DT_CENTER, "31,20:abc", 28, 10},
        {"right", "abc", DT_SINGLELINE | DT_RIGHT, "52,20:abc", 28, 10},
        {"one line centred vertically", "abc", DT_SINGLELINE | DT_VCENTER, "10,35:abc", 28, 25},
        {"one line at the bottom", "abc", DT_SINGLELINE | DT_BOTTOM, "10,50:abc", 28, 40},
        {"several lines ignore the vertical flags", "ab\r\ncd", DT_VCENTER | DT_BOTTOM, "10,20:ab|10,30:cd", 22, 20},
        {"every kind of line end; a blank line counts, a final line end does not", "a\r\n\nb\rc\r\n", 0,
         "10,20:a|10,30:|10,40:b|10,50:c", 16, 40},
        {"one line keeps its line ends", "a\r\nb", DT_SINGLELINE, "10,20:a\r\nb", 34, 10},
        {"breaks after the last word that fits", "aaa bbb ccc dd", DT_WORDBREAK, "10,20:aaa bbb|10,30:ccc dd", 52,
         20},
        {"the blanks at a break are dropped", "aaaa   bbbbbbb", DT_WORDBREAK, "10,20:aaaa|10,30:bbbbbbb", 52, 20},
        {"a word wider than the box stays whole and widens the bounds", "abcdefghijkl xy", DT_WORDBREAK,
         "10,20:abcdefghijkl|10,30:xy", 82, 20},
        {"blanks that start a paragraph are kept", "  ab", DT_WORDBREAK, "10,20:  ab", 34, 10},
        {"without word breaks a long line stays one", "aaa bbb ccc dd", 0, "10,20:aaa bbb ccc dd", 94, 10},
        {"each wrapped line centred on its own", "aaa bbb ccc", DT_WORDBREAK | DT_CENTER, "19,20:aaa bbb|31,30:ccc",
         52, 20},
        {"wrapping within each paragraph", "aa bb cc dd ee\nf", DT_WORDBREAK, "10,20:aa bb cc|10,30:dd ee|10,40:f",
         58, 30},
        {"prefix marks take no room", "&File a&&b", DT_SINGLELINE | DT_RIGHT, "22,20:&File a&&b", 58, 10},
        {"no prefix: the marks show", "&File", DT_SINGLELINE | DT_NOPREFIX, "10,20:&File", 40, 10},
        {"an empty text has no line", "", DT_WORDBREAK, "", 10, 0},
    };
    const FixedMetrics metrics;
    for (const Case& c : cases) {
        const CATextLayout layout = LayoutText(c.text, box, c.format, metrics);
        EXPECT_EQ(Lines(layout, c.text), c.lines) << c.what;
        // The bounds count lines from the box's top and ignore vertical placement, while height
        // includes it. One line centred vertically has bounds ending at 30, but a height of 25: 15
        // of offset plus 10 of line.
        EXPECT_EQ(layout.bounds, (CATextRect{10, 20, c.right, 20 + 10 * static_cast<int>(layout.lines.size())}))
            << c.what;
        EXPECT_EQ(layout.height, c.height) << c.what;
    }
}

TEST(TextLayout, ShownTextDropsPrefixMarks) {
    // A doubled mark leaves one "&"; a single mark disappears, even at the very end where no
    // character follows it.
    EXPECT_EQ(ShownText("&Save && Close&", 0), "Save & Close");
    EXPECT_EQ(ShownText("&Save && Close&", DT_NOPREFIX), "&Save && Close&");
}

// Records every DrawText: the colour and rectangle it drew with. Returns 11
// for the first call, 12 for the second, ...; measuring makes the text 40
// wide and 20 high.
class RecordingSurface : public CATextSurface {
public:
    struct Call {
        std::uint32_t colour;
        CATextRect rect;
        unsigned format;
    };
    int DrawText(std::string_view, CATextRect& rect, unsigned format) override {
        // Stored before a measure overwrites rect, so Copies shows the rectangle as the caller
        // passed it.
        calls.push_back({colour, rect, format});
        if (format & DT_CALCRECT) {
            rect.right = rect.left + 40;
            rect.bottom = rect.top + 20;
            return 20;
        }
        // The call is already in the list, so the first draw returns 10 + 1 = 11. The distinct
        // numbers show which copy's height a caller handed back.
        return 10 + static_cast<int>(calls.size());
    }
    std::uint32_t GetTextColour() const override { return colour; }
    void SetTextColour(std::uint32_t c) override { colour = c; }

    // "T@0,0,100,50 H@1,1,..." with T the entry colour, H highlight, G gray.
    std::string Copies() const {
        std::string out;
        for (const Call& call : calls) {
            if (!out.empty()) out += ' ';
            // A colour other than the three known ones becomes "?", which no expected string
            // contains, so a wrong colour fails the comparison.
            out += call.colour == kText ? 'T' : call.colour == kHighlight ? 'H' : call.colour == kGray ? 'G' : '?';
            out += "@" + std::to_string(call.rect.left) + "," + std::to_string(call.rect.top) + "," +
                   std::to_string(call.rect.right) + "," + std::to_string(call.rect.bottom);
        }
        return out;
    }

    static constexpr std::uint32_t kText = 0x112233;
    static constexpr std::uint32_t kHighlight = 0xEEEEEE;
    static constexpr std::uint32_t kGray = 0x777777;
    std::uint32_t colour = kText;
    std::vector<Call> calls;
};

class MultiLineText : public ::testing::Test {
protected:
    void SetUp() override {
        // The system colours are shared state outside the test, so TearDown sets them again for
        // whatever runs next in the same program.
        GetUIState().SetSystemColours(RecordingSurface::kHighlight, RecordingSurface::kGray);
    }
    void TearDown() override { GetUIState().SetSystemColours(0xFFFFFF, 0x808080); }
};

TEST_F(MultiLineText, DrawsEachLookAsItsCopiesInOrder) {
    struct Case {
        int effect;
        bool enabled;
        const char* copies;
        int height;
    };
    // The height is the return value of one copy plus the room of the look. Sunken draws twice and
    // takes the second copy's 12 + 1 = 13; deep sunken takes the third copy's 13 + 2 = 15;
    // disabled takes the first copy's 11 + 1 = 12. Each copy's rectangle is smaller than the
    // caller's by that room and shifted within it, so all copies stay inside 100 by 50. The order
    // matters because later copies paint over earlier ones.
    const Case cases[] = {
        {kTextPlain, true, "T@0,0,100,50", 11},
        {kTextSunken, true, "H@0,0,99,49 T@1,1,100,50", 13},
        {kTextDeepSunken, true, "H@0,0,98,48 G@2,2,100,50 T@1,1,99,49", 15},
        {kTextRaised, true, "H@1,1,100,50 T@0,0,99,49", 13},
        {kTextDeepRaised, true, "H@2,2,100,50 G@0,0,98,48 T@1,1,99,49", 15},
        {7, true, "T@0,0,100,50", 11},  // an unknown look is plain
        // Disabled is etched whatever the look; its height is the first copy's.
        {kTextDeepRaised, false, "H@1,1,100,50 G@0,0,99,49", 12},
        {kTextPlain, false, "H@1,1,100,50 G@0,0,99,49", 12},
    };
    for (const Case& c : cases) {
        // A new surface for each case restarts the call count that the expected heights depend on.
        RecordingSurface dc;
        CATextRect rect{0, 0, 100, 50};
        EXPECT_EQ(DrawMultiLineText(dc, "text", rect, DT_WORDBREAK, c.effect, c.enabled), c.height)
            << c.effect << c.enabled;
        EXPECT_EQ(dc.Copies(), c.copies) << c.effect << c.enabled;
        EXPECT_EQ(dc.colour, RecordingSurface::kText) << "the colour comes back";
        EXPECT_EQ(rect, (CATextRect{0, 0, 100, 50})) << "drawing leaves the caller's rectangle";
    }
}

TEST_F(MultiLineText, MeasuringGrowsByTheRoomOfTheLook) {
    struct Case {
        int effect;
        bool enabled;
        int room;
    };
    // Disabled text has a room of 1 whatever its look, so a deep look that needs 2 when enabled
    // shrinks to 1.
    for (const Case& c : {Case{kTextPlain, true, 0}, Case{kTextSunken, true, 1}, Case{kTextDeepSunken, true, 2},
                          Case{kTextRaised, true, 1}, Case{kTextDeepRaised, true, 2}, Case{kTextPlain, false, 1},
                          Case{kTextDeepSunken, false, 1}}) {
        RecordingSurface dc;
        CATextRect rect{5, 5, 300, 300};
        EXPECT_EQ(DrawMultiLineText(dc, "text", rect, DT_CALCRECT | DT_WORDBREAK, c.effect, c.enabled), 20 + c.room);
        // The surface measures 40 by 20 from 5,5, and the room is added to the right and bottom
        // alone. A deep look gives 5,5,47,27 and returns 22.
        EXPECT_EQ(rect, (CATextRect{5, 5, 45 + c.room, 25 + c.room}));
        EXPECT_EQ(dc.Copies(), "T@5,5,300,300") << "one measure, in no other colour";
    }
}

// Draws through the real layout and keeps the lines it drew.
class LayoutSurface : public CATextSurface {
public:
    int DrawText(std::string_view text, CATextRect& rect, unsigned format) override {
        const CATextLayout layout = LayoutText(text, rect, format, metrics);
        // A measuring call replaces the rectangle with the bounds and records nothing, so drawn
        // holds one entry for each copy really painted.
        if (format & DT_CALCRECT)
            rect = layout.bounds;
        else
            drawn.push_back(Lines(layout, text));
        return layout.height;
    }
    std::uint32_t GetTextColour() const override { return 0; }
    void SetTextColour(std::uint32_t) override {}

    FixedMetrics metrics;
    std::vector<std::string> drawn;
};

TEST_F(MultiLineText, PlacesABlockOfWrappedLinesVertically) {
    struct Case {
        unsigned format;
        int effect;
        std::vector<std::string> drawn;
    };
    // LayoutText ignores the vertical flags for several lines, so the block has to be moved before
    // it is drawn. Plain centring starts at (100 - 20) / 2 = 40 and the bottom at 100 - 20 = 80.
    // The deep look starts at (100 - 22) / 2 = 39, and its copies, offset by 0, 2 and 1, land at
    // 39, 41 and 40.
    const Case cases[] = {
        // Two lines, 20 high, in a box 100 high: the centre is 50.
        {DT_WORDBREAK | DT_VCENTER, kTextPlain, {"0,40:aaa bbb|0,50:ccc"}},
        {DT_WORDBREAK | DT_BOTTOM, kTextPlain, {"0,80:aaa bbb|0,90:ccc"}},
        {DT_WORDBREAK, kTextPlain, {"0,0:aaa bbb|0,10:ccc"}},
        // 22 high with the room of a deep look; copies at their offsets.
        {DT_WORDBREAK | DT_VCENTER, kTextDeepSunken,
         {"0,39:aaa bbb|0,49:ccc", "2,41:aaa bbb|2,51:ccc", "1,40:aaa bbb|1,50:ccc"}},
    };
    for (const Case& c : cases) {
        LayoutSurface dc;
        // Seven characters wide, and two more for the room of the looks.
        CATextRect rect{0, 0, 44, 100};
        // "aaa bbb" is 42 wide. A deep copy loses 2 of the 44 and still has exactly 42, so it
        // breaks the text where the plain look does; in a narrower box "bbb" would move to another
        // line.
        DrawMultiLineText(dc, "aaa bbb ccc", rect, c.format, c.effect, true);
        EXPECT_EQ(dc.drawn, c.drawn) << c.format << " " << c.effect;
    }
}

}  // namespace
