/*
 * Checks card stocks, the text lines on cards and whole print definitions, from default values to
 * stored bytes. The stock tests turn margins, pitches and label sizes from the built-in table into
 * rectangles. The line tests work on a raw 60-byte character format and get fonts and line heights
 * from it. The print tests put such lines into a record, with SamplePrint supplying non-default
 * values for the equality and archive tests. Serializing works in both directions, so a round trip
 * writes one archive and reads a second one built on its buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "model/CACardPrint.h"
#include "model/CACardType.h"
#include "platform/core/Archive.h"

namespace {

// The table is spelled out again here, so an accidental change to a built-in stock fails the test.
// Print records refer to a stock by number, so the order of the rows matters as well as their
// values.
TEST(CardTypeTest, BuiltInStocksHoldTheirTableValues) {
    struct Expected {
        const char* name;
        const char* description;
        float top, side, vpitch, hpitch, height, width;
        int across, down, landscape;
        float pageWidth, pageHeight;
    };
    const Expected rows[] = {
        {"Avery 5305", "Medium Tent Card, 2.5\"x8.5\", 2 Cards per sheet, Laser", 3.25f, 0.5f, 5.0f,
         7.5f, 2.5f, 7.5f, 1, 2, 0, 8.5f, 11.0f},
        {"Avery 5309", "Large Tent Card, 3.5\"x11\", 1 Card per sheet, Laser", 4.5f, 0.75f, 4.5f, 9.5f,
         3.5f, 9.5f, 1, 1, 1, 11.0f, 8.5f},
        {"Avery 8309", "Large Tent Card, 3.5\"x11\", 1 Card per sheet, Inkjet", 4.5f, 0.75f, 4.5f,
         9.5f, 3.5f, 9.5f, 1, 1, 1, 11.0f, 8.5f},
        {"Custom1", "8 Tent Cards per page, example", 1.75f, 0.75f, 2.5f, 3.75f, 1.0f, 3.25f, 2, 3, 0,
         8.5f, 11.0f},
        {"Custom2", "6 Tent Cards per page, example", 2.0f, 0.5f, 3.5f, 4.0f, 1.5f, 3.5f, 2, 3, 0, 8.5f,
         11.0f},
        {"Custom3", "10 Labels per page, example", 0.5f, 0.5f, 2.0f, 4.0f, 1.75f, 3.5f, 2, 5, 0, 8.5f,
         11.0f},
    };
    // The loop is bounded by kCardTypeCount but indexes rows, so a stock added to the built-in
    // table needs a row here too.
    for (int i = 0; i < kCardTypeCount; ++i) {
        SCOPED_TRACE(i);
        const Expected& e = rows[i];
        const CACardType expected(e.name, e.description, e.top, e.side, e.vpitch, e.hpitch, e.height,
                                  e.width, e.across, e.down, e.landscape, e.pageWidth, e.pageHeight);
        EXPECT_EQ(GetBuiltInCardType(i), expected);
        EXPECT_TRUE(GetBuiltInCardType(i).IsUsable());
    }
    // The valid indexes are 0 to 5. The first one past the end and a negative one both give a
    // default-constructed stock.
    EXPECT_EQ(GetBuiltInCardType(6), CACardType());
    EXPECT_EQ(GetBuiltInCardType(-1), CACardType());
}

TEST(CardTypeTest, LabelRectanglesTruncateInHundredthsWithYUpwards) {
    struct Case {
        int type, column, row;
        bool lower;
        CACardRect expected;
    };
    const Case cases[] = {
        {0, 0, 0, true, {50, -325, 800, -575}},
        {0, 0, 0, false, {50, -75, 800, -325}},
        {0, 0, 1, true, {50, -825, 800, -1075}},
        {1, 0, 0, true, {75, -450, 1025, -800}},
        {1, 0, 0, false, {75, -100, 1025, -450}},
        {3, 1, 2, true, {450, -675, 775, -775}},
        {3, 1, 2, false, {450, -575, 775, -675}},
        {5, 1, 4, true, {450, -850, 800, -1025}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " c" << c.column << " r" << c.row << " " << c.lower);
        EXPECT_EQ(GetBuiltInCardType(c.type).GetLabelRect(c.column, c.row, c.lower), c.expected);
    }
}

TEST(CardTypeTest, TruncationFollowsSinglePrecision) {
    // The products are rounded to single precision before they are
    // truncated: 0.29f x 100 and 0.7f x 100 come out as exactly 29 and 70,
    // where double arithmetic would give 28.99... and 69.99... and so 28 and
    // 69 hundredths.
    CACardType type = GetBuiltInCardType(3);
    type.m_labelHeight = 0.7f;
    type.m_topMargin = 0.29f;
    const CACardRect r = type.GetLabelRect(0, 0, true);
    EXPECT_EQ(r.top, -29);
    EXPECT_EQ(r.bottom, -99);
    // The upper top is the truncated margin plus the truncated height, 41 here. It is positive
    // because the label is taller than the margin, and it is not clamped to the page edge.
    EXPECT_EQ(type.GetLabelRect(0, 0, false).top, -29 + 70);
    // A value that is not exact in single precision either still truncates.
    type.m_sideMargin = 0.015f;  // 1.49999... hundredths
    EXPECT_EQ(type.GetLabelRect(0, 0, true).left, 1);
}

// Each entry spoils one member of a fresh copy of a good stock, so a failure points to the one
// check that is absent. Zero and negative counts, zero sizes, a negative pitch, NaN and infinity
// must each be enough to make the stock unusable.
TEST(CardTypeTest, DamagedStockIsNotUsableAndStillGivesDefinedRectangles) {
    const std::vector<std::function<void(CACardType&)>> damage = {
        [](CACardType& t) { t.m_numberAcross = 0; },
        [](CACardType& t) { t.m_numberDown = 0; },
        [](CACardType& t) { t.m_numberDown = -3; },
        [](CACardType& t) { t.m_labelHeight = 0.0f; },
        [](CACardType& t) { t.m_labelWidth = 0.0f; },
        [](CACardType& t) { t.m_verticalPitch = -1.0f; },
        [](CACardType& t) { t.m_topMargin = std::numeric_limits<float>::quiet_NaN(); },
        [](CACardType& t) { t.m_horizontalPitch = std::numeric_limits<float>::infinity(); },
    };
    for (std::size_t i = 0; i < damage.size(); ++i) {
        SCOPED_TRACE(i);
        CACardType type = GetBuiltInCardType(5);
        damage[i](type);
        EXPECT_FALSE(type.IsUsable());
    }
    // Values no real stock has must not reach an undefined conversion.
    CACardType huge = GetBuiltInCardType(5);
    // Row 1000 times this pitch is beyond the range of a float. Converting such a value to an
    // integer is undefined in C++, so the rectangle code has to limit it first, and the test
    // expects the lowest 32-bit value.
    huge.m_verticalPitch = 3.0e38f;
    huge.m_labelHeight = std::numeric_limits<float>::quiet_NaN();
    const CACardRect r = huge.GetLabelRect(1000, 1000, false);
    EXPECT_EQ(r.top, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(r.bottom, 0);  // NaN counts as 0
}

// Each change alters one member and nothing else, so a member left out of the comparison shows up
// by its index. The new values have to differ from stock 3, which is portrait, 8.5 by 11.0, and
// named with a capital C; the first entry also shows that names compare case-sensitively.
TEST(CardTypeTest, EqualityCoversEveryMember) {
    const std::vector<std::function<void(CACardType&)>> changes = {
        [](CACardType& t) { t.m_name = "custom1"; },
        [](CACardType& t) { t.m_description += "."; },
        [](CACardType& t) { t.m_topMargin += 0.25f; },
        [](CACardType& t) { t.m_sideMargin += 0.25f; },
        [](CACardType& t) { t.m_verticalPitch += 0.25f; },
        [](CACardType& t) { t.m_horizontalPitch += 0.25f; },
        [](CACardType& t) { t.m_labelHeight += 0.25f; },
        [](CACardType& t) { t.m_labelWidth += 0.25f; },
        [](CACardType& t) { t.m_numberAcross += 1; },
        [](CACardType& t) { t.m_numberDown += 1; },
        [](CACardType& t) { t.m_landscape = 1; },
        [](CACardType& t) { t.m_pageWidth = 11.0f; },
        [](CACardType& t) { t.m_pageHeight = 8.5f; },
    };
    const CACardType base = GetBuiltInCardType(3);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        CACardType copy(base);
        EXPECT_EQ(copy, base);
        changes[i](copy);
        EXPECT_NE(copy, base);
        // Assigning over the changed copy must restore every member. One forgotten by the
        // assignment operator would keep its changed value and fail the next comparison.
        copy = base;
        EXPECT_EQ(copy, base);
    }
}

TEST(CardTypeTest, RecordRoundTripsInFileOrder) {
    CACardTypeArray types;
    for (int i = 0; i < kCardTypeCount; ++i) types.push_back(GetBuiltInCardType(i));
    bq::Archive out;
    SerializeCardTypes(out, types);
    const auto& bytes = out.Buffer();
    // Count word 6, then "Avery 5305" as a one-byte length and its characters.
    ASSERT_GT(bytes.size(), 13u);
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 10);
    EXPECT_EQ(std::string(bytes.begin() + 3, bytes.begin() + 13), "Avery 5305");

    bq::Archive in(out.Buffer());
    CACardTypeArray read;
    SerializeCardTypes(in, read);
    EXPECT_EQ(read, types);
    // Equal arrays alone would not show unread bytes. Being at the end proves that the reader took
    // exactly what the writer put out.
    EXPECT_TRUE(in.AtEnd());

    // A count the bytes cannot hold is refused before anything is reserved.
    std::vector<std::uint8_t> hostile = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 1, 2, 3};
    bq::Archive bad(hostile);
    EXPECT_THROW(SerializeCardTypes(bad, read), bq::ArchiveException);
}

// A new line starts with a filled-in format but no items. The whole 60-byte block is compared,
// because it is written to files as it stands and a stray byte would change the stored record.
TEST(CardLineTest, NewLineFormatBytes) {
    const CACardLine line;
    const auto& b = line.m_charFormat.Bytes();
    // The braces zero the array, so bytes not set below are expected to be zero. That includes the
    // terminator after the face name, which is copied without one.
    std::array<std::uint8_t, 60> expected{};
    const std::uint8_t head[] = {0x3C, 0, 0, 0, 0x0F, 0, 0, 0xE8, 0, 0, 0, 0, 0xD0, 0x02, 0, 0};
    std::memcpy(expected.data(), head, sizeof head);
    std::memcpy(expected.data() + 26, "Times New Roman", 15);
    EXPECT_EQ(b, expected);
    EXPECT_FALSE(line.HasItems());
    EXPECT_EQ(line.m_charFormat.GetFaceName(), "Times New Roman");
    EXPECT_EQ(line.GetLineHeight(), 50);
}

// The font height is the twips divided by 20 and negated, and the line height is twips x 100 /
// 1440, both truncated. So 960 twips give -48 and 66, 730 give the same as 720, and 19 give a font
// height of 0 but a line height of 1. Effect bits 1, 2, 4 and 8 select bold, italic, underline and
// strikeout. A line that is not upright is turned by 1800 tenths of a degree.
TEST(CardLineTest, FontFollowsTheCharacterFormat) {
    struct Case {
        std::int32_t twips;
        std::uint32_t effects;
        bool upright;
        std::int32_t height, escapement, weight;
        bool italic, underline, strikeOut;
        std::int32_t lineHeight;
    };
    const Case cases[] = {
        {720, 0, true, -36, 0, 400, false, false, false, 50},
        {730, 0, true, -36, 0, 400, false, false, false, 50},
        {960, 1, false, -48, 1800, 700, false, false, false, 66},
        {400, 2 | 8, true, -20, 0, 400, true, false, true, 27},
        {240, 1 | 4, false, -12, 1800, 700, false, true, false, 16},
        {19, 0, true, 0, 0, 400, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twips);
        CACardLine line;
        line.m_charFormat.SetHeight(c.twips);
        line.m_charFormat.SetEffects(c.effects);
        line.m_charFormat.SetFaceName("DejaVu Sans");
        // The character set and the pitch and family are given non-zero values here only to show
        // that the font does not take them over; both are expected as 0 below.
        line.m_charFormat.SetCharSet(2);
        line.m_charFormat.SetPitchAndFamily(0x22);
        CACardFont font;
        ASSERT_TRUE(line.CreateLineFont(font, c.upright));
        EXPECT_EQ(font.height, c.height);
        EXPECT_EQ(font.width, 0);
        EXPECT_EQ(font.escapement, c.escapement);
        EXPECT_EQ(font.orientation, c.escapement);
        EXPECT_EQ(font.weight, c.weight);
        EXPECT_EQ(font.italic, c.italic);
        EXPECT_EQ(font.underline, c.underline);
        EXPECT_EQ(font.strikeOut, c.strikeOut);
        EXPECT_EQ(font.charSet, 0);
        EXPECT_EQ(font.pitchAndFamily, 0);
        EXPECT_EQ(font.faceName, "DejaVu Sans");
        EXPECT_EQ(line.GetLineHeight(), c.lineHeight);
    }
}

TEST(CardLineTest, FaceNameIsBoundedBothWays) {
    CACardLine line;
    // A face name filling all 32 bytes with no terminator, as a damaged file
    // may hold it; the bytes after it are non-zero too.
    auto& bytes = line.m_charFormat.Bytes();
    // This fills bytes 26 to 59, the 32 bytes of the face and the two after it. A read that looked
    // for a terminator without a limit would run out of the block.
    std::memset(bytes.data() + 26, 'A', 34);
    EXPECT_EQ(line.m_charFormat.GetFaceName(), std::string(32, 'A'));
    CACardFont font;
    line.CreateLineFont(font, true);
    EXPECT_EQ(font.faceName.size(), 32u);

    // Setting a name keeps at most 31 characters so that the last byte can hold the terminator.
    // Reading still accepts 32, since a file may hold an unterminated name.
    line.m_charFormat.SetFaceName(std::string(40, 'B'));
    EXPECT_EQ(line.m_charFormat.GetFaceName(), std::string(31, 'B'));
    EXPECT_EQ(bytes[26 + 31], 0);
    EXPECT_EQ(bytes[58], 'A');  // padding bytes are not the face's to clear
    line.m_charFormat.SetFaceName("Arial");
    EXPECT_EQ(line.m_charFormat.GetFaceName(), "Arial");
    EXPECT_EQ(bytes[26 + 5], 0);
    // This byte held a B from the longer name. It is zero now because setting a name clears the
    // rest of the face field, which keeps old characters out of the stored bytes and out of
    // byte-wise comparisons.
    EXPECT_EQ(bytes[26 + 30], 0);
}

CACardPrint SamplePrint() {
    CACardPrint print = GetDefaultCardPrint();
    print.m_border = 1;
    // The default print has three lines. Growing to seven adds four empty ones, and index 6 lies
    // among the back lines, so the sample covers both sides of a card.
    print.m_lines.resize(7);
    print.m_lines[6].m_items.emplace_back(0, "Table ", kCardAlignLeft);
    print.m_lines[6].m_items.emplace_back(402, "", kCardAlignRight);
    print.m_lines[6].m_charFormat.SetEffects(CACardCharFormat::kBold | CACardCharFormat::kItalic);
    print.m_lines[6].m_charFormat.SetColour(0x00123456);
    print.m_lines[6].m_charFormat.SetFaceName("DejaVu Sans Mono");
    return print;
}

// Only the third line carries an item, a centred field 401 at 960 twips. The two lines before it
// are plain new lines, and with no items from index 5 up the print has no back.
TEST(CardPrintTest, DefaultPrint) {
    const CACardPrint print = GetDefaultCardPrint();
    EXPECT_EQ(print.m_name, "Tables Cards");
    EXPECT_EQ(print.m_secondText, "");
    EXPECT_EQ(print.m_printKind, 3);
    EXPECT_EQ(print.m_sheet, -1);
    EXPECT_EQ(print.m_cardType, 1);
    EXPECT_EQ(print.m_border, 0);
    ASSERT_EQ(print.m_lines.size(), 3u);
    EXPECT_EQ(print.m_lines[0], CACardLine());
    EXPECT_EQ(print.m_lines[1], CACardLine());
    CACardLine third;
    third.m_charFormat.SetHeight(960);
    third.m_items = {CACardField(401, "", kCardAlignCenter)};
    EXPECT_EQ(print.m_lines[2], third);
    EXPECT_TRUE(print.HasFrontLines());
    EXPECT_FALSE(print.HasBackLines());
}

TEST(CardPrintTest, FrontAndBackLines) {
    CACardPrint print;
    EXPECT_FALSE(print.HasFrontLines());
    EXPECT_FALSE(print.HasBackLines());
    print.m_lines.resize(10);
    EXPECT_FALSE(print.HasFrontLines());
    EXPECT_FALSE(print.HasBackLines());
    print.m_lines[5].m_items.emplace_back(0, "x", 0);
    EXPECT_FALSE(print.HasFrontLines());
    EXPECT_TRUE(print.HasBackLines());
    print.m_lines[5].m_items.clear();
    print.m_lines[4].m_items.emplace_back(0, "x", 0);
    EXPECT_TRUE(print.HasFrontLines());
    EXPECT_FALSE(print.HasBackLines());
}

TEST(CardPrintTest, EqualityCoversEveryMember) {
    // The changes reach into nested items and formats as well as the print's own members. Byte 59
    // is the last of the format block and lies beyond the face name, yet it must count, because
    // comparison covers the raw block.
    const std::vector<std::function<void(CACardPrint&)>> changes = {
        [](CACardPrint& p) { p.m_name = "tables cards"; },
        [](CACardPrint& p) { p.m_secondText = "x"; },
        [](CACardPrint& p) { p.m_printKind = 1; },
        [](CACardPrint& p) { p.m_sheet = 0; },
        [](CACardPrint& p) { p.m_cardType = 0; },
        [](CACardPrint& p) { p.m_border = 0; },
        [](CACardPrint& p) { p.m_lines.pop_back(); },
        [](CACardPrint& p) { p.m_lines[6].m_items[0].m_text = "table "; },
        [](CACardPrint& p) { p.m_lines[6].m_items[1].m_fieldId = 401; },
        [](CACardPrint& p) { p.m_lines[6].m_items[1].m_alignment = 0; },
        [](CACardPrint& p) { p.m_lines[6].m_items.pop_back(); },
        [](CACardPrint& p) { p.m_lines[0].m_charFormat.Bytes()[59] = 1; },
        [](CACardPrint& p) { p.m_lines[2].m_charFormat.SetColour(1); },
    };
    const CACardPrint base = SamplePrint();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        CACardPrint copy(base);
        EXPECT_EQ(copy, base);
        changes[i](copy);
        EXPECT_NE(copy, base);
        copy = base;
        EXPECT_EQ(copy, base);
    }
}

TEST(CardPrintTest, RecordRoundTripsWithItsRawFormat) {
    CACardPrintArray prints = {SamplePrint(), GetDefaultCardPrint()};
    bq::Archive out;
    SerializeCardPrints(out, prints);
    const std::string bytes = out.BufferAsString();
    // The line's format is stored as its 60 bytes, face and colour in place.
    const auto& raw = prints[0].m_lines[6].m_charFormat.Bytes();
    EXPECT_NE(bytes.find(std::string(raw.begin(), raw.end())), std::string::npos);

    bq::Archive in(out.Buffer());
    // The file version decides whether a border word is expected, so it has to be set before
    // reading. With version 8 the word is read; with 5 to 7 it is not.
    in.SetFileVersion(8);
    CACardPrintArray read;
    SerializeCardPrints(in, read);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(read, prints);
}

// A print record as an older file holds it: no border word.
std::vector<std::uint8_t> PrintRecordWithoutBorder(int lines) {
    // The fields have to be written in exactly the order the reader takes them. The third number
    // is the card type, read back as 3 by the test below, and the line count follows it directly
    // where newer records have the border.
    bq::Archive out;
    out.WriteText("Old");
    out.WriteText("");
    out.WriteInt32(1);
    out.WriteInt32(0);
    out.WriteInt32(3);
    out.WriteCount(static_cast<std::uint32_t>(lines));
    for (int k = 0; k < lines; ++k) {
        CACardLine line;
        line.m_items.emplace_back(0, "L" + std::to_string(k), kCardAlignCenter);
        line.Serialize(out);
    }
    return out.Buffer();
}

TEST(CardPrintTest, OlderFilesHaveNoBorderWord) {
    for (std::uint16_t version : {5, 6, 7}) {
        SCOPED_TRACE(version);
        bq::Archive in(PrintRecordWithoutBorder(2));
        in.SetFileVersion(version);
        CACardPrint print;
        // The border is set beforehand to show that reading an older record resets it to 0 and
        // does not leave the old value standing.
        print.m_border = 1;
        print.Serialize(in);
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(print.m_name, "Old");
        EXPECT_EQ(print.m_cardType, 3);
        EXPECT_EQ(print.m_border, 0);
        ASSERT_EQ(print.m_lines.size(), 2u);
        EXPECT_EQ(print.m_lines[1].m_items[0].m_text, "L1");
    }
}

TEST(CardPrintTest, ReadingKeepsTenLinesAndStaysInStep) {
    bq::Archive out;
    out.WriteText("Many");
    out.WriteText("");
    out.WriteInt32(1);
    out.WriteInt32(-1);
    out.WriteInt32(0);
    // This is the border word. No file version is set on the reading archive in this test, and the
    // record is then expected to contain one.
    out.WriteInt32(1);
    out.WriteCount(12);
    for (int k = 0; k < 12; ++k) {
        CACardLine line;
        line.m_items.emplace_back(0, "L" + std::to_string(k), kCardAlignCenter);
        line.Serialize(out);
    }
    out.WriteInt32(0x5A5A5A5A);  // whatever follows the record
    bq::Archive in(out.Buffer());
    CACardPrint print;
    print.Serialize(in);
    ASSERT_EQ(print.m_lines.size(), 10u);
    EXPECT_EQ(print.m_lines[9].m_items[0].m_text, "L9");
    EXPECT_EQ(in.ReadInt32(), 0x5A5A5A5A);
}

TEST(CardPrintTest, TruncatedRecordsThrow) {
    bq::Archive out;
    CACardPrint print = SamplePrint();
    print.Serialize(out);
    const auto& full = out.Buffer();
    // The cuts fall inside the name, halfway through the record and one byte before its end. Even
    // the smallest loss must throw, so that a partly read print is not taken for a complete one.
    for (std::size_t cut : {std::size_t{3}, full.size() / 2, full.size() - 1}) {
        SCOPED_TRACE(cut);
        bq::Archive in(std::vector<std::uint8_t>(full.begin(), full.begin() + cut));
        CACardPrint read;
        EXPECT_THROW(read.Serialize(in), bq::ArchiveException);
    }
}

}  // namespace
