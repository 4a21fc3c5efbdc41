/*
 * Runs the card drawing against a surface that records pages, texts, outlines and fonts, so layout
 * can be checked without a printer. FakeItems turns card positions into item ids and field texts,
 * while Line and TentPrint build small prints with known line heights. DrawCardPages takes these
 * with a stock and a range of positions, and the tests compare the recorded boxes with values
 * worked out by hand. Others check the spacing from ComputeCardMetrics, skipped or absent items,
 * and how a device failure ends the job.
 */
#include <gtest/gtest.h>

#include <set>

#include "RecordingSurface.h"
#include "tools/CACardLayout.h"

namespace {

// Every drawn text is expected to carry these three flags. The tests add only the flag for left,
// centre or right.
constexpr unsigned kOpts = kCardTextSingleLine | kCardTextNoClip | kCardTextNoPrefix;

// Items with ids 10 x position; positions in `skipped` get no card of their
// own; none stand past `count`.
class FakeItems : public CACardItems {
public:
    explicit FakeItems(std::int32_t count, std::set<std::int32_t> skipped = {})
        : m_count(count), m_skipped(std::move(skipped)) {}

    // The position is passed by reference, and skipping moves it on for the caller too, so a
    // skipped item takes no label. With 4, 6 and 7 skipped and 7 as the last position, asking for
    // 4 moves to 5 and returns 50, while asking for 6 runs past 7 and returns -1. A position
    // beyond the item count also returns -1.
    std::int32_t ItemIdForCard(std::int32_t& n, std::int32_t last) const override {
        while (m_skipped.count(n)) {
            if (++n > last) return -1;
        }
        return n <= m_count ? (n % 100000) * 10 : -1;  // no overflow near INT32_MAX
    }
    std::string FieldText(std::int32_t id, std::int32_t field) const override {
        if (field == 999) return "";  // a field the item leaves empty
        // The text names both the field and the item, so one comparison shows that the right field
        // of the right item reached the label.
        return "F" + std::to_string(field) + "#" + std::to_string(id);
    }

private:
    std::int32_t m_count;
    std::set<std::int32_t> m_skipped;
};

// The height in twips fixes the room the line takes: 720 twips make 50 hundredths and 960 make 66.
// The expected boxes in this file are built from these two numbers.
CACardLine Line(std::int32_t twips, std::vector<CACardField> items) {
    CACardLine line;
    line.m_charFormat.SetHeight(twips);
    line.m_items = std::move(items);
    return line;
}

// Two front lines of 720 twips and one back line of 960 twips.
CACardPrint TentPrint(bool front, bool back, bool border) {
    CACardPrint print;
    print.m_printKind = 3;
    print.m_border = border ? 1 : 0;
    print.m_lines.resize(back ? 6 : 2);
    if (front) {
        print.m_lines[0] = Line(720, {{401, "", kCardAlignCenter}});
        print.m_lines[1] = Line(720, {{0, "Seats ", kCardAlignLeft}, {402, "", kCardAlignLeft}});
    }
    if (back) print.m_lines[5] = Line(960, {{401, "", kCardAlignCenter}});
    return print;
}

TEST(CardLayoutTest, DefaultPrintOnLargeTentCard) {
    const CACardPrint print = GetDefaultCardPrint();
    const CACardType type = GetBuiltInCardType(1);
    RecordingSurface surface;
    std::vector<std::string> status;
    ASSERT_EQ(DrawCardPages(print, type, 1, 3, FakeItems(5), surface,
                            [&](const std::string& s) { status.push_back(s); }),
              0);
    EXPECT_EQ(surface.docName, "Banquora Cards");
    EXPECT_TRUE(surface.ended);
    EXPECT_FALSE(surface.aborted);
    // The default print has three lines but only one font is made, because the other two have no
    // items.
    ASSERT_EQ(surface.fonts.size(), 1u);
    EXPECT_EQ(surface.fonts[0].height, -48);
    EXPECT_EQ(surface.fonts[0].escapement, 0);
    EXPECT_EQ(surface.fonts[0].faceName, "Times New Roman");
    ASSERT_EQ(surface.pages.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const auto& page = surface.pages[p];
        EXPECT_TRUE(page.outlines.empty());
        ASSERT_EQ(page.texts.size(), 1u);
        const auto& t = page.texts[0];
        EXPECT_EQ(t.text, "F401#" + std::to_string(10 * (p + 1)));
        // (350 - 66) / 2 = 142 below the fold at -450.
        EXPECT_EQ(t.box, (CACardRect{75, -592, 1025, -658}));
        EXPECT_EQ(t.format, kCardTextCenter | kOpts);
        EXPECT_EQ(t.align, kCardAlignLeftTop);
    }
    EXPECT_EQ(status, (std::vector<std::string>{"Card printing...Printing card 1 of on page 1...",
                                                "Card printing...Printing card 2 of on page 2...",
                                                "Card printing...Printing card 3 of on page 3..."}));
}

// A tent card has its front below the fold and its back above it, upside down. The table shows
// when outlines appear: the upper one whenever there is a back, whatever the border setting, and
// the lower one only when there is a front and the border is on. Five cards at two per page also
// leave the last page half filled, where the unused label must get neither text nor outline.
TEST(CardLayoutTest, TentCardSidesBoxesAndOutlines) {
    struct Case {
        bool front, back, border;
        int texts;  // per label
        bool upperOutline, lowerOutline;
    };
    const Case cases[] = {
        {true, false, false, 2, false, false},
        {true, false, true, 2, false, true},
        {false, true, false, 1, true, false},
        {false, true, true, 1, true, false},  // no front: no lower outline
        {true, true, false, 3, true, false},
        {true, true, true, 3, true, true},
    };
    const CACardType type = GetBuiltInCardType(0);  // 1 across, 2 down, pitch 5.0
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.front << c.back << c.border);
        RecordingSurface surface;
        ASSERT_EQ(DrawCardPages(TentPrint(c.front, c.back, c.border), type, 1, 5, FakeItems(9),
                                surface),
                  0);
        ASSERT_EQ(surface.pages.size(), 3u);  // 2 + 2 + 1
        const int labels[] = {2, 2, 1};
        for (int p = 0; p < 3; ++p) {
            SCOPED_TRACE(p);
            const auto& page = surface.pages[p];
            ASSERT_EQ(page.texts.size(), static_cast<std::size_t>(labels[p] * c.texts));
            std::vector<CACardRect> outlines;
            // Outlines are expected label by label, the upper one before the lower. The comparison
            // covers their order as well as their position.
            for (int row = 0; row < labels[p]; ++row) {
                if (c.upperOutline) outlines.push_back(type.GetLabelRect(0, row, false));
                if (c.lowerOutline) outlines.push_back(type.GetLabelRect(0, row, true));
            }
            EXPECT_EQ(page.outlines, outlines);
            for (int row = 0; row < labels[p]; ++row) {
                // The vertical pitch of 5.0 moves each further row down by 500, so the boxes
                // worked out for row 0 serve for both rows.
                const std::int32_t dy = -500 * row;
                const std::string id = std::to_string(10 * (2 * p + row + 1));
                // All texts of one label are recorded together, so the label's first text is at
                // row times the texts per label. The back text comes first, and the pointer steps
                // over it before the front is checked.
                const RecordingSurface::Text* t = &page.texts[row * c.texts];
                if (c.back) {
                    // Upside down, standing on the fold at -325 (+dy):
                    // gap (250 - 66) / 2 = 92.
                    EXPECT_EQ(t->text, "F401#" + id);
                    EXPECT_EQ(t->box, (CACardRect{50, -167 + dy, 800, -233 + dy}));
                    // Turned text runs leftwards as seen on the page, so it is anchored at the
                    // right bottom corner of its box. Upright text uses the left top.
                    EXPECT_EQ(t->align, kCardAlignRightBottom);
                    EXPECT_EQ(t->format, kCardTextCenter | kOpts);
                    EXPECT_EQ(t->font.escapement, 1800);
                    EXPECT_EQ(t->font.height, -48);
                    ++t;
                }
                if (c.front) {
                    // Gap (250 - 100) / 3 = 50: lines 50 and 150 below the fold.
                    EXPECT_EQ(t[0].text, "F401#" + id);
                    EXPECT_EQ(t[0].box, (CACardRect{50, -375 + dy, 800, -425 + dy}));
                    EXPECT_EQ(t[0].format, kCardTextCenter | kOpts);
                    EXPECT_EQ(t[1].text, "Seats F402#" + id);
                    EXPECT_EQ(t[1].box, (CACardRect{50, -475 + dy, 800, -525 + dy}));
                    EXPECT_EQ(t[1].format, kCardTextLeft | kOpts);
                    for (int i = 0; i < 2; ++i) {
                        EXPECT_EQ(t[i].align, kCardAlignLeftTop);
                        EXPECT_EQ(t[i].font.escapement, 0);
                        EXPECT_EQ(t[i].font.height, -36);
                    }
                }
            }
        }
    }
}

// Items of one line are joined by alignment into at most three texts, so the brackets and field
// 402 come out as one string. On the back the left and right flags are swapped, because the card
// is read upside down there: the right run is drawn with the left flag. An alignment that is none
// of the three is not drawn, so seven items give three texts per side.
TEST(CardLayoutTest, RunsSplitByAlignmentAndMirrorOnTheBack) {
    CACardPrint print;
    const CACardLine line = Line(720, {{401, "", kCardAlignCenter},
                                       {0, "(", kCardAlignLeft},
                                       {402, "", kCardAlignLeft},
                                       {0, ")", kCardAlignLeft},
                                       {403, "", kCardAlignRight},
                                       {999, "", kCardAlignRight},  // empty run: not drawn
                                       {404, "", 7}});               // no run of its own
    print.m_lines.resize(6);
    print.m_lines[0] = line;
    print.m_lines[5] = line;
    // Only the back line gets a colour. The checks below show that each line is drawn in its own
    // colour and that the back's does not carry over to the front.
    print.m_lines[5].m_charFormat.SetColour(0x000000FF);
    RecordingSurface surface;
    ASSERT_EQ(DrawCardPages(print, GetBuiltInCardType(0), 1, 1, FakeItems(1), surface), 0);
    ASSERT_EQ(surface.pages.size(), 1u);
    const auto& texts = surface.pages[0].texts;
    ASSERT_EQ(texts.size(), 6u);
    // Back side first, runs in the order centre, right, left.
    EXPECT_EQ(texts[0].text, "F401#10");
    EXPECT_EQ(texts[0].format, kCardTextCenter | kOpts);
    EXPECT_EQ(texts[1].text, "F403#10");
    EXPECT_EQ(texts[1].format, kCardTextLeft | kOpts);
    EXPECT_EQ(texts[2].text, "(F402#10)");
    EXPECT_EQ(texts[2].format, kCardTextRight | kOpts);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(texts[i].colour, 0x000000FFu);
    EXPECT_EQ(texts[3].text, "F401#10");
    EXPECT_EQ(texts[3].format, kCardTextCenter | kOpts);
    EXPECT_EQ(texts[4].text, "F403#10");
    EXPECT_EQ(texts[4].format, kCardTextRight | kOpts);
    EXPECT_EQ(texts[5].text, "(F402#10)");
    EXPECT_EQ(texts[5].format, kCardTextLeft | kOpts);
    for (int i = 3; i < 6; ++i) EXPECT_EQ(texts[i].colour, 0u);
}

TEST(CardLayoutTest, LabelStockFillsRowsAcrossFirst) {
    // Custom3: 2 across, 5 down, labels 3.5 x 1.75 at pitches 4.0 and 2.0.
    const CACardType type = GetBuiltInCardType(5);
    CACardPrint print;
    print.m_lines.push_back(Line(720, {{401, "", kCardAlignRight}}));
    RecordingSurface surface;
    // Positions 3 to 14 are twelve cards. Ten fill the first page and two go on the second, which
    // starts again at the first label.
    ASSERT_EQ(DrawCardPages(print, type, 3, 14, FakeItems(20), surface), 0);
    ASSERT_EQ(surface.pages.size(), 2u);
    ASSERT_EQ(surface.pages[0].texts.size(), 10u);
    ASSERT_EQ(surface.pages[1].texts.size(), 2u);
    // Gap (175 - 50) / 2 = 62.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const auto& t = surface.pages[i / 10].texts[i % 10];
        // The column changes fastest. The fourth card, i = 3, is in column 1 of row 1: its left
        // edge is 50 + 400 = 450 and its top -50 - 200 - 62 = -312.
        const int col = (i % 10) % 2, row = (i % 10) / 2;
        EXPECT_EQ(t.text, "F401#" + std::to_string(10 * (i + 3)));
        const std::int32_t top = -50 - 200 * row - 62;
        EXPECT_EQ(t.box, (CACardRect{50 + 400 * col, top, 400 + 400 * col, top - 50}));
        EXPECT_EQ(t.format, kCardTextRight | kOpts);
    }
    EXPECT_TRUE(surface.pages[0].outlines.empty());
}

// The gap is the free height divided by the number of lines plus one, truncated. Two lines of 50
// on a label of 250 leave 150, shared by three gaps of 50. When the lines fill the label or are
// too tall for it, the gap is 0 and never negative. A line of 0 twips that has an item still
// counts as a line.
TEST(CardLayoutTest, GapsSpreadLinesOrVanishWhenTheyDoNotFit) {
    struct Case {
        std::vector<std::int32_t> twips;  // front lines, in order
        float labelHeight;
        std::int32_t gap;
    };
    const Case cases[] = {
        {{720, 720}, 2.5f, 50},
        {{720}, 1.0f, 25},
        {{720, 0, 720}, 1.0f, 0},             // 0 twips: a line of no height
        {{1440, 1440, 1440}, 2.5f, 0},        // 300 > 250
        {{1440, 1440}, 2.0f, 0},              // exactly full
        {{720, 720, 720, 720, 720}, 3.5f, 16},  // (350 - 250) / 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labelHeight);
        CACardPrint print;
        for (std::int32_t t : c.twips) print.m_lines.push_back(Line(t, {{0, "x", 0}}));
        CACardType type = GetBuiltInCardType(0);
        type.m_labelHeight = c.labelHeight;
        const CACardMetrics m = ComputeCardMetrics(print, type);
        // Index 0 stands for the front and index 1 for the back. All lines here lie in the front
        // half, so the back count stays at 0.
        EXPECT_EQ(m.gap[0], c.gap);
        EXPECT_EQ(m.lineCount[0], static_cast<std::int32_t>(c.twips.size()));
        EXPECT_EQ(m.lineCount[1], 0);
    }
    // Lines without items take no room.
    CACardPrint print = TentPrint(true, false, false);
    // The empty line goes in front, moving the two filled ones to indexes 1 and 2. It must be
    // marked as unused and be left out of both the count and the height sum, 2 x 50 = 100.
    print.m_lines.insert(print.m_lines.begin(), CACardLine());
    const CACardMetrics m = ComputeCardMetrics(print, GetBuiltInCardType(0));
    EXPECT_FALSE(m.used[0]);
    EXPECT_EQ(m.lineCount[0], 2);
    EXPECT_EQ(m.heightSum[0], 100);
}

// Positions 2 and 3 fill the first page. Position 4 is skipped, so 5 takes the first label of the
// second page, and 6 and 7 lead past the end of the range. Three labels are printed from six
// positions, and the status message gives the position, 5, not the number of labels drawn so far.
TEST(CardLayoutTest, SkippedItemsStillCountAsCards) {
    const CACardType type = GetBuiltInCardType(0);  // 2 labels a page
    CACardPrint print = TentPrint(true, false, false);
    RecordingSurface surface;
    std::vector<std::string> status;
    ASSERT_EQ(DrawCardPages(print, type, 2, 7, FakeItems(9, {4, 6, 7}), surface,
                            [&](const std::string& s) { status.push_back(s); }),
              0);
    ASSERT_EQ(surface.pages.size(), 2u);
    ASSERT_EQ(surface.pages[0].texts.size(), 4u);
    EXPECT_EQ(surface.pages[0].texts[0].text, "F401#20");
    EXPECT_EQ(surface.pages[0].texts[2].text, "F401#30");
    // Two texts are the two front lines of a single label. The skipped positions at the end add no
    // label and open no page.
    ASSERT_EQ(surface.pages[1].texts.size(), 2u);
    EXPECT_EQ(surface.pages[1].texts[0].text, "F401#50");
    EXPECT_EQ(status.back(), "Card printing...Printing card 5 of on page 2...");
}

TEST(CardLayoutTest, RangePastTheItemsEndsWithoutEmptyPages) {
    // Only a stale range or a damaged order list gets here; printing stops
    // at the first position that holds no item instead of opening pages
    // without end.
    for (std::int32_t count : {0, 2, 3}) {
        SCOPED_TRACE(count);
        RecordingSurface surface;
        ASSERT_EQ(DrawCardPages(TentPrint(true, false, false), GetBuiltInCardType(0), 1, 100000,
                                FakeItems(count), surface),
                  0);
        // With two labels a page, 0, 2 and 3 items need 0, 1 and 2 pages. Even with no page at all
        // the document is ended normally and the result is 0.
        EXPECT_EQ(surface.pages.size(), static_cast<std::size_t>((count + 1) / 2));
        EXPECT_TRUE(surface.ended);
    }
    // The very last card number is reached without wrapping around.
    RecordingSurface surface;
    // The highest 32-bit number is the last card of the range. Counting past it would overflow, so
    // the loop has to stop without stepping beyond the last position. Two cards with two lines
    // each give the four texts expected below.
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    ASSERT_EQ(DrawCardPages(TentPrint(true, false, false), GetBuiltInCardType(0), max - 1, max,
                            FakeItems(max), surface),
              0);
    ASSERT_EQ(surface.pages.size(), 1u);
    EXPECT_EQ(surface.pages[0].texts.size(), 4u);
}

// A device failure at any stage returns 906, where success returns 0. Each case uses its own
// surface, so the recorded state comes from one failure only.
TEST(CardLayoutTest, DeviceFailuresDropTheJob) {
    const CACardType type = GetBuiltInCardType(0);
    const CACardPrint print = TentPrint(true, true, false);
    {
        RecordingSurface surface;
        surface.failStartDoc = true;
        EXPECT_EQ(DrawCardPages(print, type, 1, 3, FakeItems(3), surface), 906);
        EXPECT_TRUE(surface.pages.empty());
        EXPECT_FALSE(surface.ended);
    }
    {
        RecordingSurface surface;
        // The fonts are made after the document has started but before the first page. A failure
        // here must therefore abort the job, and no page may have been recorded.
        surface.failFonts = true;
        EXPECT_EQ(DrawCardPages(print, type, 1, 3, FakeItems(3), surface), 906);
        EXPECT_TRUE(surface.aborted);
        EXPECT_FALSE(surface.ended);
        EXPECT_TRUE(surface.pages.empty());
    }
    {
        RecordingSurface surface;
        // The first page is already recorded when the second fails. It stays in the record, but
        // the job is aborted and must not be ended as well.
        surface.failAtPage = 2;
        EXPECT_EQ(DrawCardPages(print, type, 1, 3, FakeItems(3), surface), 906);
        EXPECT_TRUE(surface.aborted);
        EXPECT_FALSE(surface.ended);
        EXPECT_EQ(surface.pages.size(), 1u);
    }
}

}  // namespace
