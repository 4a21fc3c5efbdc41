/*
 * Pins the archive's byte format and its refusals. Most tests write through a default-constructed
 * Archive, compare its buffer with bytes spelled out by hand, and read them back through a second
 * Archive built from that string. The first kind only writes and the second only reads; using
 * either the wrong way round throws. The code page conversion and the date numbers are checked
 * here too.
 */
#include <gtest/gtest.h>

#include "platform/core/Archive.h"
#include "platform/core/Cp1252.h"

using bq::Archive;
using bq::ArchiveException;

namespace {

// Takes ints because 0xFF in a braced list of signed chars would be a narrowing error. Appending
// one by one also keeps zero bytes.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += static_cast<char>(v);
    return s;
}

}  // namespace

TEST(Archive, TextLengthForms) {
    struct Case { size_t len; std::string prefix; };
    // The lengths sit on both sides of each change of form. Up to 254 takes one byte; 0xFF
    // announces a 16-bit length, low byte first; 0xFF 0xFFFF announces a 32-bit one, so 70000
    // (0x11170) ends in 70 11 01 00. 65534 already needs the long form, since 0xFF 0xFFFE marks
    // wide text.
    const Case cases[] = {
        {0, Bytes({0})},
        {254, Bytes({254})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {65533, Bytes({0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        Archive out;
        const std::string text(c.len, 'x');
        out.WriteText(text);
        const std::string bytes = out.BufferAsString();
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.len) << c.len;
        EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.len;
        Archive in(bytes);
        EXPECT_EQ(in.ReadText(), text);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(Archive, CountForms) {
    Archive out;
    out.WriteCount(3);
    out.WriteCount(0xFFFE);
    out.WriteCount(70000);
    EXPECT_EQ(out.BufferAsString(),
              Bytes({3, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}));
    Archive in(out.BufferAsString());
    // The argument is the size of one element. With 0 the count is not held against the bytes
    // left, so 70000 passes below with nothing after it.
    EXPECT_EQ(in.ReadCount(0), 3u);
    EXPECT_EQ(in.ReadCount(0), 0xFFFEu);
    EXPECT_EQ(in.ReadCount(0), 70000u);
}

TEST(Archive, CountBeyondDataIsRefused) {
    // Claims 70000 four-byte elements with 8 bytes left.
    Archive in(Bytes({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}));
    try {
        in.ReadCount(4);
        FAIL();
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.cause(), ArchiveException::BadCount);
    }
}

TEST(Archive, IntegersFloatsDatesLittleEndian) {
    Archive out;
    out << std::int32_t(-1) << std::uint16_t(0x0102) << 1.5f;
    out << bq::DateTime{bq::DateTime::Null, 2.0};
    const std::string b = out.BufferAsString();
    EXPECT_EQ(b.substr(0, 10), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x01, 0, 0, 0xC0, 0x3F}));
    EXPECT_EQ(b.substr(10, 4), Bytes({2, 0, 0, 0}));
    // 4 + 2 + 4 bytes for the numbers, then 12 for the date: a 4-byte status and an 8-byte day
    // count, which is kept even when the status is Null.
    EXPECT_EQ(b.size(), 22u);
    Archive in(b);
    std::int32_t i; std::uint16_t w; float f; bq::DateTime d;
    in >> i >> w >> f >> d;
    EXPECT_EQ(i, -1);
    EXPECT_EQ(w, 0x0102);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d.status, bq::DateTime::Null);
    EXPECT_EQ(d.days, 2.0);
}

TEST(Archive, EveryTruncationFailsCleanly) {
    Archive out;
    out << std::string(300, 'a') << std::int32_t(7) << bq::DateTime{} << std::string("xyz");
    const std::string full = out.BufferAsString();
    // Stops one short of the full size, because the whole string must read without throwing.
    for (size_t n = 0; n < full.size(); ++n) {
        Archive in(full.substr(0, n));
        EXPECT_THROW({
            std::string s; std::int32_t i; bq::DateTime d; std::string t;
            in >> s >> i >> d >> t;
        }, ArchiveException) << n;
    }
}

TEST(Archive, WideTextIsConvertedToCp1252) {
    // 0xFF 0xFFFE, length 3, then UTF-16 "é€A".
    Archive in(Bytes({0xFF, 0xFE, 0xFF, 3, 0xE9, 0x00, 0xAC, 0x20, 0x41, 0x00}));
    EXPECT_EQ(in.ReadText(), Bytes({0xE9, 0x80, 0x41}));
}

TEST(Archive, DirectionIsChecked) {
    Archive out;
    EXPECT_THROW(out.ReadInt32(), ArchiveException);
    Archive in(std::string("abcd"));
    EXPECT_THROW(in.WriteInt32(1), ArchiveException);
}

TEST(Cp1252, RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(bq::Utf8ToCp1252(bq::Cp1252ToUtf8(all)), all);
    EXPECT_EQ(bq::Cp1252ToUtf8(Bytes({0x80, 0xE9, 0xDF})), "\u20AC\u00E9\u00DF");
    EXPECT_EQ(bq::Utf8ToCp1252("\u4E2D x"), "? x");
    EXPECT_EQ(bq::Utf8ToCp1252(Bytes({0xC3})), "?");
}

TEST(DateTime, PartsRoundTrip) {
    const auto d = bq::DateTime::FromParts(2004, 8, 3, 14, 5, 9);
    bq::DateParts p;
    ASSERT_TRUE(d.ToParts(p));
    EXPECT_EQ(p.year, 2004); EXPECT_EQ(p.month, 8); EXPECT_EQ(p.day, 3);
    EXPECT_EQ(p.hour, 14); EXPECT_EQ(p.minute, 5); EXPECT_EQ(p.second, 9);
    EXPECT_EQ(p.dayOfWeek, 2);  // a Tuesday
    EXPECT_EQ(bq::DateTime::FromParts(1899, 12, 30).days, 0.0);
    // Before day 0 the whole part counts days back while the fraction still runs forward from
    // midnight: 29 December at 06:00 is -1 and a quarter, written -1.25, not -0.75.
    EXPECT_EQ(bq::DateTime::FromParts(1899, 12, 29, 6).days, -1.25);
    ASSERT_TRUE((bq::DateTime{bq::DateTime::Valid, -1.25}).ToParts(p));
    EXPECT_EQ(p.day, 29); EXPECT_EQ(p.hour, 6);
    EXPECT_FALSE((bq::DateTime{bq::DateTime::Null, 0}).ToParts(p));
    EXPECT_FALSE((bq::DateTime{bq::DateTime::Valid, 1e300}).ToParts(p));
}
