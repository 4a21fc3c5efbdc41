/*
 * Checks the text helpers against tables of input and expected result: splitting into tokens,
 * stepping through lines, searching and changing case, trimming, converting wide text, and looking
 * up resource strings. A token split keeps its position between calls: one call starts it with a
 * text and true, and later calls pass null and false to go on. The order of those calls therefore
 * matters, and a new start replaces the split in progress. Text is taken as single bytes of a
 * Windows code page, so several cases use bytes above 0x7F.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/TextUtil.h"
#include "resources/StringTable.h"

namespace {

// The tokens of one split, until NextToken returns null (bounded, so a
// split that never ends fails the test instead of hanging it).
std::vector<std::string> Split(const std::string& text, const char* separators) {
    std::vector<std::string> tokens;
    // Null separators choose FirstToken, which brings its own default set; the calls that continue
    // the split must then name that same set themselves.
    const char* token = separators ? NextToken(text, separators, true) : FirstToken(text);
    while (token && tokens.size() < 100) {
        tokens.push_back(token);
        token = NextToken(nullptr, separators ? separators : kDefaultTokenSeparators, false);
    }
    return tokens;
}

using Tokens = std::vector<std::string>;

// One separator ends one token, so two tabs in a row give an empty token between them, but a
// separator at the very end adds none: "a," gives just "a".
TEST(TokenTest, SplitsLikeTheTokenRules) {
    struct Case {
        const char* text;
        const char* separators;  // null: FirstToken's defaults
        Tokens tokens;
    } cases[] = {
        {"a\t\tb", "\r\n\t", {"a", "", "b"}},
        {"x\r\ny", "\r\n\t", {"x", "y"}},
        {"x\r\ny", "\n\r", {"x", "", "y"}},  // CR LF counts as one only when the set holds "\r\n"
        {"a,", ",", {"a"}},
        {",a", ",", {"", "a"}},
        {"", ",", {}},
        {"one two,three\tfour\r\nfive", nullptr, {"one", "two", "three", "four", "five"}},
        {"a\r", "\r\n", {"a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(c.text, c.separators), c.tokens) << c.text;
}

TEST(TokenTest, NullSeparatorsOrTextEndTheSplit) {
    EXPECT_EQ(NextToken("a,b", nullptr, true), nullptr);
    EXPECT_EQ(NextToken(static_cast<const char*>(nullptr), ",", true), nullptr);
    EXPECT_EQ(NextToken(nullptr, ",", false), nullptr);
}

TEST(TokenTest, SplitOwnsItsText) {
    // The caller's buffer is changed and freed in the middle of the split.
    auto* text = new std::string("alpha;beta;gamma");
    EXPECT_STREQ(NextToken(*text, ";", true), "alpha");
    // Overwriting before freeing makes a split that still reads the caller's buffer return x
    // characters instead of "beta".
    std::memset(text->data(), 'x', text->size());
    delete text;
    EXPECT_STREQ(NextToken(nullptr, ";", false), "beta");
    EXPECT_STREQ(NextToken(nullptr, ";", false), "gamma");
    EXPECT_EQ(NextToken(nullptr, ";", false), nullptr);

    // Starting a split on the token just returned.
    const char* first = FirstToken("a-b c");
    // The default separators include the space but not the hyphen, so the token comes back whole
    // and can be split again.
    ASSERT_STREQ(first, "a-b");
    EXPECT_STREQ(NextToken(first, "-", true), "a");
    EXPECT_STREQ(NextToken(nullptr, "-", false), "b");
}

// Counts tokens from 0, trims white space around them and counts empty ones, so token 1 of ";x;"
// is "x". An empty result can mean an empty token, a missing one or a negative index.
TEST(TokenTest, GetToken) {
    struct Case {
        const char* text;
        int n;
        const char* separators;
        const char* token;
    } cases[] = {
        {"a;b;c;", 1, ";", "b"},
        {"a;b;c;", 2, ";", "c"},
        {"a;b;c", 2, ";", ""},  // a token counts only when a separator follows it
        {"a;b;c", 5, ";", ""},
        {"a;b;c;", -1, ";", ""},
        {"  first word ;  second\t;", 0, ";", "first word"},
        {"  first word ;  second\t;", 1, ";", "second"},
        {";x;", 0, ";", ""},
        {";x;", 1, ";", "x"},
        {"a,b|c;", 2, ",|;", "c"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetToken(c.text, c.n, c.separators), c.token) << c.text << " " << c.n;
}

TEST(LineTest, GetNextLine) {
    const std::string text = "a\r\n\r\nb";
    struct Step {
        int from, next;
        const char* line;
    } steps[] = {{0, 3, "a\r\n"}, {3, 5, "\r\n"}, {5, 6, "b"}};
    // The return value is the index where the next line starts: "a" with its CR LF fills 0 to 2,
    // so the first step gives 3. The line keeps its own line end.
    for (const Step& s : steps) {
        std::string line = "junk";
        EXPECT_EQ(GetNextLine(text, s.from, &line, false), s.next);
        EXPECT_EQ(line, s.line);
    }
    std::string line = "untouched";
    // Starting at the end of the text gives -1 and leaves the output string as it was.
    EXPECT_EQ(GetNextLine(text, 6, &line, false), -1);
    EXPECT_EQ(line, "untouched");
    EXPECT_EQ(GetNextLine("", 0, &line, false), -1);
    EXPECT_EQ(GetNextLine(text, -4, &line, false), -1);

    // Single CR and LF line ends; trim removes white space before the end.
    const std::string mixed = "one \t\rtwo  \nthree  ";
    // Trimming shortens the returned line but not the step: "one", a space, a tab and CR take six
    // characters, so the next line starts at 6.
    EXPECT_EQ(GetNextLine(mixed, 0, &line, true), 6);
    EXPECT_EQ(line, "one\r");
    EXPECT_EQ(GetNextLine(mixed, 6, &line, true), 12);
    EXPECT_EQ(line, "two\n");
    EXPECT_EQ(GetNextLine(mixed, 12, &line, true), 19);
    EXPECT_EQ(line, "three");
    // The output pointer may be null when just the next position is wanted.
    EXPECT_EQ(GetNextLine(mixed, 12, nullptr, true), 19);

    // A zero character ends the text.
    const std::string withZero("a\n\0b", 4);
    // Index 2 is the zero character itself, so no line is left. Unlike a start at the end of the
    // text, this empties the output string.
    EXPECT_EQ(GetNextLine(withZero, 2, &line, false), -1);
    EXPECT_EQ(line, "");
}

TEST(TextTest, FindNoCase) {
    struct Case {
        const char* text;
        const char* what;
        int pos;
    } cases[] = {
        {"Hello", "LL", 2},   {"ab", "", 0},      {"", "", 0},         {"ab", "abc", -1},
        {"abcABC", "cA", 2},  {"aaa", "aa", 0},   {"xyz", "q", -1},    {"Fran\xC7ois", "\xE7O", 4},
        {"Crème brûlée", "BRÛ", -1},  // UTF-8 bytes are not letters of the code page
    };
    for (const Case& c : cases) EXPECT_EQ(FindNoCase(c.text, c.what), c.pos) << c.text;
    // A null search text behaves like an empty one and is found at position 0.
    EXPECT_EQ(FindNoCase("abc", nullptr), 0);
}

TEST(TextTest, CaseFolding) {
    std::string text = "abc XYZ \xE9\xE0\xFE\xF7\xDF\x9A\x9C\x9E\xFF 123";
    // Letters above 0x7F follow the code page, not a fixed offset of 0x20: 0xFF becomes 0x9F, and
    // 0xF7, the division sign, stays.
    EXPECT_EQ(UpperCase(text), "ABC XYZ \xC9\xC0\xDE\xF7\xDF\x8A\x8C\x8E\x9F 123");
    EXPECT_EQ(LowerCase(text), "abc xyz \xE9\xE0\xFE\xF7\xDF\x9A\x9C\x9E\xFF 123");
    std::string times = "\xD7";
    // The multiplication sign is no letter; adding 0x20 would turn it into the division sign,
    // 0xF7.
    EXPECT_EQ(LowerCase(times), "\xD7");
}

TEST(TextTest, TrimAndRemove) {
    std::string text = " \t\r\n a b \v\f";
    EXPECT_EQ(TrimBoth(text), "a b");
    std::string keepsLineEndsInside = "line1\r\nline2";
    EXPECT_EQ(TrimBoth(keepsLineEndsInside), "line1\r\nline2");
    std::string blank = "   ";
    EXPECT_EQ(TrimBoth(blank), "");

    EXPECT_EQ(RemoveChars("a&&b&", "&"), "ab");
    // The second argument is a set of characters, not a word, so the ampersand and the three dots
    // all go.
    EXPECT_EQ(RemoveChars("&Save As...", "&."), "Save As");
    EXPECT_EQ(RemoveChars("abc", ""), "abc");
    EXPECT_EQ(RemoveChars("abc", nullptr), "abc");
}

TEST(TextTest, WideStrings) {
    std::string out = "junk";
    EXPECT_EQ(BstrToString(out, nullptr), "");
    EXPECT_EQ(BstrToString(out, u""), "");
    // The euro sign has its own byte, 0x80, in the code page, while a character without one
    // becomes a question mark.
    EXPECT_EQ(BstrToString(out, u"Caf\u00E9 \u20AC \u4E2D"), "Caf\xE9 \x80 ?");
}

TEST(StringTableTest, LooksUpAndKeepsIdsUnique) {
    EXPECT_EQ(LoadResString(20), "Unknown error ");
    EXPECT_EQ(LoadResString(21), "Illegal number value");
    EXPECT_EQ(LoadResString(22), "Number should be between %g and %g ");
    EXPECT_EQ(LoadResString(23), "Number must be positive");
    // An unknown id gives null here but an empty string from LoadResString, so this is the call
    // that can tell a missing entry from an empty text.
    EXPECT_EQ(FindResString(987654), nullptr);
    EXPECT_EQ(LoadResString(987654), "");
    // Two areas claiming one id would show the wrong text somewhere.
    EXPECT_EQ(DuplicateResStringIds(), std::vector<int>{});
}

}  // namespace
