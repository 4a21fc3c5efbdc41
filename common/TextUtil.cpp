/*
 * Parses and formats numbers, edits and searches text, and splits it into tokens and lines.
 * ParseInt and ParseDouble work on a trimmed, upper-cased copy: they check how it opens, have a
 * scanner confirm that the whole text is a number, then test the range. A failure is recorded as
 * an error in the UI state and reported by returning false. NextToken keeps its split in one
 * shared state between calls, while GetToken and GetNextLine take all they need from their
 * arguments.
 */
#include "common/TextUtil.h"

#include <locale.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/CAUIState.h"
#include "platform/core/Cp1252.h"

namespace {

constexpr int kIllegalNumber = 21;
constexpr int kNumberRange = 22;
constexpr int kNumberPositive = 23;

// The C locale, so that printf and strtod read and write "2.5" whatever the
// user's locale says.
locale_t CLocale() {
    // Created on first use and kept until the process ends, so that reading a number does not
    // build a locale each time.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
bool IsSign(char c) { return c == '-' || c == '+'; }

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The trimmed, upper-cased copy the parsers work on.
std::string ParseCopy(const std::string& text) {
    std::string copy = text;
    TrimBoth(copy);
    UpperCase(copy);
    return copy;
}

// The constant false lets a parser record the error and return in one statement.
bool Fail(int id) {
    GetUIState().SetError(id);
    return false;
}

// The bounds arrive as doubles from both parsers, so one format text serves them. With
// positiveOnly the message carries no bounds.
bool FailRange(double min, double max, bool positiveOnly) {
    if (positiveOnly) return Fail(kNumberPositive);
    std::string text;
    FormatResString(text, kNumberRange, min, max);
    GetUIState().SetError(kNumberRange, text.c_str());
    return false;
}

// Takes the value unsigned, so no minus sign can appear. to_chars writes lower-case digits without
// a terminator, hence the loop up to result.ptr.
std::string& ToHex(std::string& out, std::uint32_t value) {
    char buf[16];
    auto result = std::to_chars(buf, buf + sizeof buf, value, 16);
    out = "0x";
    for (char* p = buf; p != result.ptr; ++p) out += UpperCaseChar(*p);
    return out;
}

std::string& ToDecimal(std::string& out, std::int32_t value) {
    char buf[16];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.assign(buf, result.ptr);
    return out;
}

// The token is stored here because NextToken returns a pointer into it; changing it ends the life
// of the characters handed out before.
struct TokenizerState {
    std::string text;  // our own copy of the text being split
    std::size_t cursor = 0;
    bool active = false;  // false: the split is exhausted (a null cursor)
    std::string token;
};

TokenizerState& Tokenizer() {
    static TokenizerState state;
    return state;
}

}  // namespace

// --- The number grammar ---

std::size_t ScanInteger(std::string_view s, int base, std::int64_t& value, bool& overflow) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && IsSign(s[i])) negative = s[i++] == '-';
    // The prefix counts only when a hexadecimal digit follows. In "0XG" the scan reads just the
    // "0" and returns length 1.
    if (base == 16 && i + 2 < s.size() && s[i] == '0' && (s[i + 1] == 'X' || s[i + 1] == 'x') &&
        HexValue(s[i + 2]) >= 0)
        i += 2;
    const std::size_t first = i;
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t kCap = 0x1'0000'0000ULL;  // anything above 32 bits
    for (; i < s.size(); ++i) {
        const int d = base == 16 ? HexValue(s[i]) : (IsDigit(s[i]) ? s[i] - '0' : -1);
        if (d < 0) break;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        // Capping after each digit keeps the next multiplication far inside 64 bits, however long
        // the text is. The cap, 4294967296, lies beyond the 32-bit range with either sign, so a
        // capped number still sets overflow.
        if (magnitude > kCap) magnitude = kCap;
    }
    // Without a digit, value and overflow are left untouched, so a caller must look at the length
    // first.
    if (i == first) return 0;
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    // Tested after the sign is applied: "-2147483648" fits, "2147483648" does not.
    overflow = value > INT32_MAX || value < INT32_MIN;
    return i;
}

std::size_t ScanDecimalNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && IsSign(s[i])) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" are numbers and "."
    // is not.
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        // The exponent is tried with a second index and accepted only if it has a digit. For "2E+"
        // the result stays 1, leaving "E+" unread.
        std::size_t j = i + 1;
        if (j < s.size() && IsSign(s[j])) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) ++j;
            i = j;
        }
    }
    return i;
}

double DecimalToDouble(std::string_view number) {
    // Too small a number comes back as zero or a denormal; too large a one
    // as infinity.
    const std::string copy(number);
    // strtod_l needs a terminated text, which a string_view does not promise, so it reads the
    // copy.
    return strtod_l(copy.c_str(), nullptr, CLocale());
}

// --- Strings by id ---

std::string& BstrToString(std::string& out, const char16_t* wide) {
    out = wide ? bq::Utf16ToCp1252(std::u16string_view(wide)) : std::string();
    return out;
}

// --- Small text tools ---

std::string& UpperCase(std::string& text) {
    for (char& c : text) c = UpperCaseChar(c);
    return text;
}

std::string& LowerCase(std::string& text) {
    for (char& c : text) c = LowerCaseChar(c);
    return text;
}

std::string& TrimRight(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && IsSpace(text[end - 1])) --end;
    text.erase(end);
    return text;
}

std::string& TrimLeft(std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && IsSpace(text[start])) ++start;
    text.erase(0, start);
    return text;
}

// Trimming the end first leaves fewer bytes for TrimLeft to move.
std::string& TrimBoth(std::string& text) { return TrimLeft(TrimRight(text)); }

int FindNoCase(const std::string& text, const char* what) {
    if (!what || !*what) return 0;
    const std::size_t n = std::strlen(what);
    if (n > text.size()) return -1;
    // The sum is compared with the size so that text[pos + i] stays in range for every i below n.
    for (std::size_t pos = 0; pos + n <= text.size(); ++pos) {
        std::size_t i = 0;
        while (i < n && UpperCaseChar(text[pos + i]) == UpperCaseChar(what[i])) ++i;
        if (i == n) return static_cast<int>(pos);
    }
    return -1;
}

std::string RemoveChars(const std::string& text, const char* set) {
    if (!set || !*set) return text;
    std::string out;
    out.reserve(text.size());
    // strchr also finds the terminator of the set, so a null byte in the text is tested first and
    // kept.
    for (char c : text)
        if (c == '\0' || !std::strchr(set, c)) out += c;
    return out;
}

// --- Numbers ---

bool ParseInt(const std::string& text, std::int32_t& out, std::int32_t min, std::int32_t max,
              std::int32_t blank, int* wasHex) {
    // Stored before anything can fail, so that out holds the blank on failure. Without a blank,
    // out keeps its old value until the parse succeeds.
    if (blank != kBlankInt) out = blank;
    const std::string s = ParseCopy(text);
    if (s.empty()) return blank != kBlankInt ? true : Fail(kIllegalNumber);

    const std::size_t len = s.size();
    bool hex = false;
    // The lengths allow one to eight hexadecimal digits after the prefix, plus a sign in the next
    // test. A longer text falls through to the decimal scan, which stops at the X and makes it
    // illegal.
    if (len >= 3 && len <= 10 && StartsWith(s, "0X"))
        hex = true;
    else if (len >= 4 && len <= 11 && (StartsWith(s, "-0X") || StartsWith(s, "+0X")))
        hex = true;
    else if (!(IsDigit(s[0]) || (len >= 2 && IsSign(s[0]) && IsDigit(s[1])))) return Fail(kIllegalNumber);

    std::int64_t value = 0;
    bool overflow = false;
    // A scan shorter than the text means that something follows the number: "12A" stops at 2 of 3
    // characters.
    if (ScanInteger(s, hex ? 16 : 10, value, overflow) != s.size()) return Fail(kIllegalNumber);
    // Hexadecimal text is read as a magnitude, not a bit pattern: "0xFFFFFFFF" is 4294967295 and
    // so out of range, not -1.
    if (overflow || value < min || value > max)
        return FailRange(min, max, min == 0 && max == INT32_MAX);

    out = static_cast<std::int32_t>(value);
    if (wasHex) *wasHex = hex ? 1 : 0;
    return true;
}

bool ParseDouble(const std::string& text, double& out, double min, double max, double blank, int* wasHex) {
    if (blank != kBlankDouble) out = blank;
    const std::string s = ParseCopy(text);
    if (s.empty()) return blank != kBlankDouble ? true : Fail(kIllegalNumber);

    const std::size_t len = s.size();
    bool hex = false;
    // Unlike in ParseInt, a minus sign before the prefix is not taken as hexadecimal; "-0X1" goes
    // to the decimal scan, which stops at the X.
    if (len >= 3 && len <= 10 && StartsWith(s, "0X"))
        hex = true;
    else if (len >= 4 && len <= 11 && StartsWith(s, "+0X"))
        hex = true;
    else if (!(IsDigit(s[0]) || (len >= 2 && (IsSign(s[0]) || s[0] == '.') && IsDigit(s[1])) ||
               (len >= 3 && IsSign(s[0]) && s[1] == '.' && IsDigit(s[2]))))
        return Fail(kIllegalNumber);

    double value = 0.0;
    bool overflow = false;
    if (hex) {
        std::int64_t integer = 0;
        // The scan's overflow flag also counts in the range test below, so hexadecimal text above
        // 0x7FFFFFFF is refused whatever max is.
        if (ScanInteger(s, 16, integer, overflow) != s.size()) return Fail(kIllegalNumber);
        value = static_cast<double>(integer);
    } else {
        // Hexadecimal floats, "INF" and "NAN" are not numbers here.
        if (ScanDecimalNumber(s) != s.size()) return Fail(kIllegalNumber);
        // Too small a number is taken; too large a one is out of range.
        value = DecimalToDouble(s);
        overflow = std::isinf(value);
    }
    if (overflow || value < min || value > max) return FailRange(min, max, min == 0 && max == DBL_MAX);

    out = value;
    if (wasHex) *wasHex = hex ? 1 : 0;
    return true;
}

std::string& FormatInt(std::string& out, std::int32_t value, std::int32_t blank, bool hex) {
    // A value equal to the sentinel itself is written as a number, because the sentinel means that
    // there is no blank.
    if (blank != kBlankInt && value == blank) {
        out.clear();
        return out;
    }
    // The cast keeps the bits, so -1 in hexadecimal is "0xFFFFFFFF".
    return hex ? ToHex(out, static_cast<std::uint32_t>(value)) : ToDecimal(out, value);
}

std::string& FormatLong(std::string& out, std::int32_t value, std::int32_t blank, bool hex) {
    return FormatInt(out, value, blank, hex);
}

std::string& FormatDouble(std::string& out, double value, double blank, bool hex, int precision) {
    if (blank != kBlankDouble && value == blank) {
        out.clear();
        return out;
    }
    // The fraction is dropped: 2.9 gives "0x2". Negative values, larger ones and NaN fail this
    // test and are written in decimal.
    if (hex && value >= 0 && value <= 2147483647.0)
        return ToHex(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
    // Zero is the default argument and stands for 15 digits, so a true precision of 0 cannot be
    // asked for.
    if (precision == 0) precision = 15;
    if (precision < 0) precision = 6;  // as printf takes a negative precision
    // A double has at most 767 significant digits; beyond that %g adds
    // nothing, so the buffer stays bounded.
    if (precision > 800) precision = 800;
    char buf[1200];
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    out.assign(buf, result.ptr);
    return out;
}

// --- Tokens and lines ---

const char* NextToken(const char* text, const char* separators, bool start) {
    TokenizerState& st = Tokenizer();
    if (start) {
        // Copy before emptying the token: the text may be the last token.
        std::string copy = text ? text : "";
        st.token.clear();
        st.active = text != nullptr;
        st.text = std::move(copy);
        st.cursor = 0;
    } else {
        st.token.clear();
    }
    // Null separators give no token but leave the split active, so a later call can go on with it.
    if (!st.active || !separators) return nullptr;

    // Neighbouring separators give an empty token between them: "a,,b" split at "," yields "a", ""
    // and "b". Callers must therefore test for null, not for an empty text, to find the end.
    const std::size_t pos = st.text.find_first_of(separators, st.cursor);
    if (pos != std::string::npos) {
        st.token.assign(st.text, st.cursor, pos - st.cursor);
        st.cursor = pos + 1;
        // CR LF counts as one separator only if the set holds the two side by side in that order,
        // as the default set does. Otherwise an empty token appears between them.
        if (st.text[pos] == '\r' && pos + 1 < st.text.size() && st.text[pos + 1] == '\n' &&
            std::strstr(separators, "\r\n"))
            ++st.cursor;
    } else {
        // No separator is left, so the remainder is the last token. After a final separator the
        // remainder is empty and not reported: "a," yields only "a".
        st.active = false;
        if (st.cursor >= st.text.size()) return nullptr;
        st.token.assign(st.text, st.cursor, std::string::npos);
    }
    return st.token.c_str();
}

const char* NextToken(const std::string& text, const char* separators, bool start) {
    return NextToken(text.c_str(), separators, start);
}

const char* FirstToken(const char* text, const char* separators) {
    // The separators are not stored with the split; each later NextToken call has to pass its own.
    return NextToken(text, separators ? separators : kDefaultTokenSeparators, true);
}

const char* FirstToken(const std::string& text, const char* separators) {
    return FirstToken(text.c_str(), separators);
}

std::string GetToken(const std::string& text, int n, const char* separators) {
    std::string token;
    if (n < 0) return token;
    std::string rest = text;
    for (int i = 0; i <= n; ++i) {
        // This also swallows separators that are white space: with "\t", token 1 of "a\t\tb\t" is
        // "b", not an empty field.
        TrimLeft(rest);
        const std::size_t pos = separators ? rest.find_first_of(separators) : std::string::npos;
        if (pos == std::string::npos) {
            // Clears the token of the previous round, which would otherwise be returned for an n
            // past the end.
            token.clear();
            break;
        }
        token.assign(rest, 0, pos);
        TrimRight(token);
        rest.erase(0, pos + 1);
    }
    return token;
}

int GetNextLine(const std::string& text, int start, std::string* line, bool trim) {
    if (start < 0 || static_cast<std::size_t>(start) >= text.size()) return -1;
    const auto from = static_cast<std::size_t>(start);
    // A null byte at the start of a line ends the text, as in a C string; one further along is an
    // ordinary character of the line.
    if (text[from] == '\0') {
        if (line) line->clear();
        return -1;
    }
    // For "ab\r\ncd" from 0, end is 2 and the line end takes 2, so the result is 4. The next call
    // returns 6, the size, and the one after that -1.
    std::size_t end = text.find_first_of("\r\n", from);
    std::size_t endLength = 0;
    if (end == std::string::npos) {
        end = text.size();
    } else {
        endLength = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
    }
    if (line) {
        if (trim) {
            line->assign(text, from, end - from);
            // The line end is left out until after the trim, since TrimRight would remove CR and
            // LF too.
            TrimRight(*line);
            line->append(text, end, endLength);
        } else {
            line->assign(text, from, end + endLength - from);
        }
    }
    return static_cast<int>(end + endLength);
}
