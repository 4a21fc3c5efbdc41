/*
 * Checks the parsers that turn text into numbers and the formatters that turn numbers back into
 * text, mostly through tables with one input and its expected outcome per row. The parsers report
 * a failure through the shared state behind GetUIState(), so the tests that read an error id or
 * text set it to 0 first; otherwise the result of an earlier parse would show through. The
 * formatters write into a string of the caller and also return the text. The closing test repeats
 * both directions under a German locale, where the decimal sign of the C library is a comma.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "TestLocale.h"

namespace {

// Equal to DBL_MAX. The rows with the range 0 to this limit expect error 23 without a text, where
// other ranges expect error 22 and a text naming both limits.
constexpr double kMaxDouble = 1.7976931348623157e308;

// One call of ParseInt and its outcome. The loop reads value and hex for accepted rows, error and
// message for refused ones, so the unused columns just hold 0 or an empty text.
struct IntCase {
    const char* text;
    std::int32_t min, max, blank;
    bool ok;
    std::int32_t value;   // when ok
    int hex;              // when ok (-1: left alone)
    int error;            // when not ok
    const char* message;  // pending text when not ok
};

class NumberTest : public ::testing::Test {
protected:
    // Runs once per test, not once per row, so the table loops below clear the error again for
    // themselves.
    void SetUp() override { GetUIState().SetError(0); }
};

// Separates bad syntax (21) from a bad range (22 or 23). "0x123456789" is refused as syntax for
// its length, while "0xFFFFFFFF" is read as 4294967295 and then fails the range 0 to INT32_MAX
// with 23. The limits in the text of error 22 have six significant digits, so 2147483647 appears
// as 2.14748e+09.
TEST_F(NumberTest, ParseInt) {
    const IntCase cases[] = {
        {" 0x1f ", INT32_MIN, INT32_MAX, kBlankInt, true, 31, 1, 0, ""},
        {"-0x10", INT32_MIN, INT32_MAX, kBlankInt, true, -16, 1, 0, ""},
        {"+0X7FFFFFFF", INT32_MIN, INT32_MAX, kBlankInt, true, INT32_MAX, 1, 0, ""},
        {"-0x80000000", INT32_MIN, INT32_MAX, kBlankInt, true, INT32_MIN, 1, 0, ""},
        {"+12", INT32_MIN, INT32_MAX, kBlankInt, true, 12, 0, 0, ""},
        {"\t-2147483648\r\n", INT32_MIN, INT32_MAX, kBlankInt, true, INT32_MIN, 0, 0, ""},
        {"", 0, 10, 5, true, 5, -1, 0, ""},  // the blank: the was-hex flag stays
        {"  ", 0, 10, 5, true, 5, -1, 0, ""},
        {"", 0, 10, kBlankInt, false, 0, 0, 21, ""},
        {"0x", INT32_MIN, INT32_MAX, kBlankInt, false, 0, 0, 21, ""},
        {"0x123456789", INT32_MIN, INT32_MAX, kBlankInt, false, 0, 0, 21, ""},  // 11 characters
        {"0xG", INT32_MIN, INT32_MAX, kBlankInt, false, 0, 0, 21, ""},
        {"12abc", INT32_MIN, INT32_MAX, kBlankInt, false, 0, 0, 21, ""},
        {"1 2", INT32_MIN, INT32_MAX, kBlankInt, false, 0, 0, 21, ""},
        {"- 5", INT32_MIN, INT32_MAX, kBlankInt, false, 0, 0, 21, ""},
        {"1.5", INT32_MIN, INT32_MAX, kBlankInt, false, 0, 0, 21, ""},
        {"abc", INT32_MIN, INT32_MAX, kBlankInt, false, 0, 0, 21, ""},
        {"0", 1, 100, kBlankInt, false, 0, 0, 22, "Number should be between 1 and 100 "},
        {"101", 1, 100, kBlankInt, false, 0, 0, 22, "Number should be between 1 and 100 "},
        {"-1", 0, INT32_MAX, kBlankInt, false, 0, 0, 23, ""},
        {"99999999999", 1, INT32_MAX, kBlankInt, false, 0, 0, 22, "Number should be between 1 and 2.14748e+09 "},
        {"99999999999", 0, INT32_MAX, kBlankInt, false, 0, 0, 23, ""},
        // 32 bits, whatever the width of long.
        {"2147483648", INT32_MIN, INT32_MAX, kBlankInt, false, 0, 0, 22,
         "Number should be between -2.14748e+09 and 2.14748e+09 "},
        {"-2147483649", INT32_MIN, INT32_MAX, kBlankInt, false, 0, 0, 22,
         "Number should be between -2.14748e+09 and 2.14748e+09 "},
        {"0xFFFFFFFF", 0, INT32_MAX, kBlankInt, false, 0, 0, 23, ""},
        {"184467440737095516160", 0, INT32_MAX, kBlankInt, false, 0, 0, 23, ""},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        GetUIState().SetError(0);
        // A value that no row expects, so an output that was never written can be told from a
        // parsed one.
        std::int32_t out = 777;
        // Starts at -1 because ParseInt sets the flag only after reading a number: 1 for hex, 0
        // for decimal. A blank or a failure must leave it as it was.
        int hex = -1;
        EXPECT_EQ(ParseInt(c.text, out, c.min, c.max, c.blank, &hex), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.value);
            EXPECT_EQ(hex, c.hex);
            EXPECT_EQ(GetUIState().GetErrorId(), 0);
        } else {
            // The refused rows all pass kBlankInt, which means there is no blank value, so 777 has
            // to survive. A real blank replaces the output, as the next test shows.
            EXPECT_EQ(out, c.blank != kBlankInt ? c.blank : 777);
            EXPECT_EQ(hex, -1);
            EXPECT_EQ(GetUIState().GetErrorId(), c.error);
            EXPECT_EQ(GetUIState().GetErrorText(), c.message);
        }
    }
}

// The start value 3 differs from both blanks, so finding 5 and 2.5 proves that the failed calls
// wrote them. This also covers calls without the hex pointer.
TEST_F(NumberTest, FailedParseLeavesTheBlankInTheOutput) {
    std::int32_t i = 3;
    EXPECT_FALSE(ParseInt("x", i, 0, 10, 5));
    EXPECT_EQ(i, 5);
    double d = 3;
    EXPECT_FALSE(ParseDouble("x", d, 0, 10, 2.5));
    EXPECT_EQ(d, 2.5);
}

// Has no blank column, unlike IntCase: the loop passes kBlankDouble for each row, which makes the
// empty text a syntax error.
struct DoubleCase {
    const char* text;
    double min, max;
    bool ok;
    double value;
    int hex;
    int error;
    const char* message;
};

// The syntax is narrower than that of strtod: inf, nan and hex floats such as "0x1p3" give 21. A
// minus before a hex number is refused too, though ParseInt reads "-0x10" as -16. Underflow and
// overflow differ: "1e-400" becomes 0, but "1e999" is a range error even when the limits are those
// of the type.
TEST_F(NumberTest, ParseDouble) {
    const DoubleCase cases[] = {
        {".5", -DBL_MAX, DBL_MAX, true, 0.5, 0, 0, ""},
        {"-.5", -DBL_MAX, DBL_MAX, true, -0.5, 0, 0, ""},
        {"+.5", -DBL_MAX, DBL_MAX, true, 0.5, 0, 0, ""},
        {"2.5", -DBL_MAX, DBL_MAX, true, 2.5, 0, 0, ""},
        {"1.", -DBL_MAX, DBL_MAX, true, 1.0, 0, 0, ""},
        {" 1.5e3 ", -DBL_MAX, DBL_MAX, true, 1500.0, 0, 0, ""},
        {"2E-2", -DBL_MAX, DBL_MAX, true, 0.02, 0, 0, ""},
        {"1e-400", -DBL_MAX, DBL_MAX, true, 0.0, 0, 0, ""},  // too small: zero, accepted
        {"+0x10", -DBL_MAX, DBL_MAX, true, 16.0, 1, 0, ""},
        {"0x1a", -DBL_MAX, DBL_MAX, true, 26.0, 1, 0, ""},
        {"-0x10", -DBL_MAX, DBL_MAX, false, 0, 0, 21, ""},
        {"1e", -DBL_MAX, DBL_MAX, false, 0, 0, 21, ""},
        {"1e+", -DBL_MAX, DBL_MAX, false, 0, 0, 21, ""},
        {".", -DBL_MAX, DBL_MAX, false, 0, 0, 21, ""},
        {"-.", -DBL_MAX, DBL_MAX, false, 0, 0, 21, ""},
        {"2,5", -DBL_MAX, DBL_MAX, false, 0, 0, 21, ""},
        {"inf", -DBL_MAX, DBL_MAX, false, 0, 0, 21, ""},
        {"nan", -DBL_MAX, DBL_MAX, false, 0, 0, 21, ""},
        {"1nan", -DBL_MAX, DBL_MAX, false, 0, 0, 21, ""},
        {"0x1p3", -DBL_MAX, DBL_MAX, false, 0, 0, 21, ""},
        {"1.2.3", -DBL_MAX, DBL_MAX, false, 0, 0, 21, ""},
        {"", -DBL_MAX, DBL_MAX, false, 0, 0, 21, ""},
        {"12.5", 0, 10, false, 0, 0, 22, "Number should be between 0 and 10 "},
        {"0.1", 0.25, 0.75, false, 0, 0, 22, "Number should be between 0.25 and 0.75 "},
        {"1e999", -DBL_MAX, DBL_MAX, false, 0, 0, 22, "Number should be between -1.79769e+308 and 1.79769e+308 "},
        {"-3", 0, kMaxDouble, false, 0, 0, 23, ""},
        {"1e999", 0, kMaxDouble, false, 0, 0, 23, ""},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.text);
        GetUIState().SetError(0);
        double out = 777;
        int hex = -1;
        EXPECT_EQ(ParseDouble(c.text, out, c.min, c.max, kBlankDouble, &hex), c.ok);
        if (c.ok) {
            // Allows a difference of 4 units in the last place, so the check doesn't hang on the
            // last bit of values such as 0.02.
            EXPECT_DOUBLE_EQ(out, c.value);
            EXPECT_EQ(hex, c.hex);
        } else {
            EXPECT_EQ(out, 777);
            EXPECT_EQ(GetUIState().GetErrorId(), c.error);
            EXPECT_EQ(GetUIState().GetErrorText(), c.message);
        }
    }
}

// A value equal to its blank gives an empty text, in hex as well. Hex shows the 32-bit pattern, so
// -1 becomes 0xFFFFFFFF rather than a signed number.
TEST(FormatNumberTest, Integers) {
    struct Case {
        std::int32_t value, blank;
        bool hex;
        const char* text;
    } cases[] = {
        {-11300, kBlankInt, false, "-11300"},  // the sentinel means no blank value
        {7, 7, false, ""},
        {7, 7, true, ""},
        {255, kBlankInt, true, "0xFF"},
        {-1, kBlankInt, true, "0xFFFFFFFF"},
        {INT32_MIN, kBlankInt, false, "-2147483648"},
        {0, kBlankInt, false, "0"},
    };
    for (const Case& c : cases) {
        // The old contents must be replaced, also when the result is empty.
        std::string out = "junk", outLong = "junk";
        EXPECT_EQ(FormatInt(out, c.value, c.blank, c.hex), c.text);
        EXPECT_EQ(FormatLong(outLong, c.value, c.blank, c.hex), c.text);
        EXPECT_EQ(out, c.text);
    }
}

// Precision 0 acts as 15 significant digits: 123456789012345 is written out, and 1e15, with one
// digit more, changes to an exponent. Hex drops the fraction, so 26.7 gives 0x1A, and -1 and
// 2147483648 fall back to decimal. With 40 digits the binary value stored for 0.1 becomes visible.
TEST(FormatNumberTest, Doubles) {
    struct Case {
        double value, blank;
        bool hex;
        int precision;
        const char* text;
    } cases[] = {
        {3.0, kBlankDouble, false, 0, "3"},
        {0.1, kBlankDouble, false, 0, "0.1"},
        {26.7, kBlankDouble, true, 0, "0x1A"},
        {-1.0, kBlankDouble, true, 0, "-1"},
        {2147483648.0, kBlankDouble, true, 0, "2147483648"},
        {2.5, kBlankDouble, false, 2, "2.5"},
        {2.25, kBlankDouble, false, 2, "2.2"},  // %.2g rounds half to even
        {1234567.0, kBlankDouble, false, 3, "1.23e+06"},
        {0.0001, kBlankDouble, false, 0, "0.0001"},
        {0.00001, kBlankDouble, false, 0, "1e-05"},
        {1e15, kBlankDouble, false, 0, "1e+15"},
        {123456789012345.0, kBlankDouble, false, 0, "123456789012345"},
        {0.0, 0.0, false, 0, ""},
        {-11302.0, kBlankDouble, false, 0, "-11302"},
        {0.1, kBlankDouble, false, 40, "0.1000000000000000055511151231257827021182"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(FormatDouble(out, c.value, c.blank, c.hex, c.precision), c.text) << c.value;
    }
    // 1e308 has 309 digits before the decimal point, and %g drops the trailing zeros after it. The
    // size therefore shows that neither the large precision nor the long result cuts the text
    // short.
    std::string huge;
    FormatDouble(huge, 1e308, kBlankDouble, false, 100000);
    EXPECT_EQ(huge.size(), 309u);
}

TEST(FormatNumberTest, MessagesFormatLikeCsPercentG) {
    std::string out;
    EXPECT_EQ(FormatResString(out, 22, 1.0, 2147483647.0), "Number should be between 1 and 2.14748e+09 ");
    EXPECT_EQ(FormatResString(out, 22, -0.5, 1e-5), "Number should be between -0.5 and 1e-05 ");
    EXPECT_EQ(FormatString(out, "%i|%s|%.3g|%5.1f", 42, "x", 3.14159, 2.25), "42|x|3.14|  2.2");
    EXPECT_EQ(FormatResString(out, 987654, 1), "");  // no string: empty format
    // The result has 1002 characters, which guards against a fixed buffer that would shorten long
    // texts.
    std::string longText(1000, 'a');
    EXPECT_EQ(FormatString(out, "<%s>", longText.c_str()), "<" + longText + ">");
}

// The format comes from the string table at run time, so every argument is
// checked against its conversion: a mismatch or a missing argument gives a
// defined text, never a read of something that was not passed.
TEST(FormatNumberTest, ArgumentsAreCheckedAgainstTheirConversions) {
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    std::string o;
    // Every call formats into the same string o, but the lambda returns by value, so each row
    // keeps its own text when the next call overwrites o.
    auto f = [&o](const char* format, const auto&... args) { return FormatString(o, format, args...); };
    // Ends in a byte above 0x7F, to check that %s passes such bytes through unchanged.
    const std::string name = "Zo\xEB";
    // The length prefix decides how many bits are kept: %hd turns 70000 into 70000 - 65536 = 4464,
    // and %hhu turns 300 into 300 - 256 = 44. A plain or l conversion keeps 32 bits, ll and I64
    // keep 64. A text given to a number conversion counts as 0, and a null text as empty. The
    // requested width of 1 << 30 stops at 1000, which bounds the memory a format can ask for.
    const Case cases[] = {
        {"integers are 32 bits wide", f("%X %x %u", -1, 255u, -1), "FFFFFFFF ff 4294967295"},
        {"as long is", f("0x%lX %li", -1, 7), "0xFFFFFFFF 7"},
        {"unless 64-bit", f("%llX %I64d", -1, 1LL << 40), "FFFFFFFFFFFFFFFF 1099511627776"},
        {"short widths", f("%hd %hhu", 70000, 300), "4464 44"},
        {"a number for %s", f("<%s|%s>", 42, 2.5), "<42|2.5>"},
        {"a text for a number", f("%i %g", "seven", name), "0 0"},
        {"a double for %i, an integer for %g", f("%i %g", 2.9, 3), "2 3"},
        {"texts of every form", f("%s %s %s", name, std::string_view("v"), static_cast<const char*>(nullptr)),
         "Zo\xEB v "},
        {"missing arguments write nothing", f("[%i][%s][%5.2f]", 1), "[1][][]"},
        {"%% and flags", f("%% %-4d| %+d %05.1f %#x", 7, 3, 2.25, 255), "% 7   | +3 002.2 0xff"},
        {"widths and precisions from arguments", f("[%*d] [%.*f]", 4, 9, 2, 3.14159), "[   9] [3.14]"},
        {"widths are capped", std::to_string(f("%*d", 1 << 30, 1).size()), "1000"},
        {"pointers and counts are not written", f("a%pb%nc", 5, 6), "abc"},
        {"an unknown conversion stands", f("%y %i", 5), "%y 5"},
        {"a character", f("%c%c", 'o', 'k'), "ok"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
    EXPECT_EQ(FormatResString(o, 22, 1, 100), "Number should be between 1 and 100 ") << "integers for %g";
}

// Uses TEST and not the NumberTest fixture, so no SetUp clears the error; the body does it itself.
TEST(FormatNumberTest, NumbersIgnoreACommaDecimalLocale) {
    GermanLocale german;
    if (!german.Available()) GTEST_SKIP() << "no German locale available";
    GetUIState().SetError(0);
    double d = 0;
    EXPECT_TRUE(ParseDouble("2.5", d, -DBL_MAX, DBL_MAX));
    EXPECT_EQ(d, 2.5);
    // The comma must stay a syntax error here, or the same input would be valid on one machine and
    // refused on another.
    EXPECT_FALSE(ParseDouble("2,5", d, -DBL_MAX, DBL_MAX));
    std::string out;
    EXPECT_EQ(FormatDouble(out, 2.5), "2.5");
    EXPECT_EQ(FormatDouble(out, 1234.5, kBlankDouble, false, 3), "1.23e+03");
    EXPECT_EQ(FormatResString(out, 22, 0.5, 1.5), "Number should be between 0.5 and 1.5 ");
    std::int32_t i = 0;
    EXPECT_FALSE(ParseInt("1000", i, 0, 10));
    EXPECT_EQ(GetUIState().GetErrorText(), "Number should be between 0 and 10 ");
    // Clears the error left by ParseInt, so the text read next can only come from ParseDouble.
    GetUIState().SetError(0);
    EXPECT_FALSE(ParseDouble("20.5", d, 0.5, 10.5));
    EXPECT_EQ(GetUIState().GetErrorText(), "Number should be between 0.5 and 10.5 ");
}

}  // namespace
