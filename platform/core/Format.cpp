/*
 * Builds text from a printf-style format whose arguments carry their own kind. FormatArgs walks
 * the format once, takes arguments in order, and for each conversion rebuilds a small
 * specification that matches the value it really passes, so printf never sees a type that
 * disagrees with its argument. FormatArg's converters supply that value whatever kind was given,
 * and Append runs printf and adds the result to the output. The C locale stays in force for the
 * whole walk.
 */
#include "platform/core/Format.h"

#include <locale.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "resources/StringTable.h"

namespace bq {

namespace {

// The C locale for the duration of a formatting, so that printf writes
// "2.5" whatever the user's locale says.
class ScopedCLocale {
public:
    // uselocale switches only the calling thread and returns the locale it had. A null m_previous
    // means the switch did not happen, so the destructor has nothing to restore.
    ScopedCLocale() : m_previous(CLocale() ? uselocale(CLocale()) : static_cast<locale_t>(0)) {}
    ~ScopedCLocale() {
        if (m_previous) uselocale(m_previous);
    }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    static locale_t CLocale() {
        // Made once and never freed, since any thread may have it in use.
        static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return loc;
    }
    locale_t m_previous;
};

// Appends one conversion, `spec` being a complete printf conversion for
// exactly one argument of the type given.
template <class T>
void Append(std::string& out, const std::string& spec, T value) {
    char small[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The result counts the characters of the full text without the terminator, even when the
    // buffer is too short: 255 still fits, 256 does not.
    const int n = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (n < 0) return;
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::size_t>(n));
        return;
    }
    const std::size_t at = out.size();
    // One extra byte holds the terminator that snprintf writes, and the last resize cuts it off. A
    // result of 300 characters grows the text by 301, then trims it to 300.
    out.resize(at + static_cast<std::size_t>(n) + 1);
    std::snprintf(out.data() + at, static_cast<std::size_t>(n) + 1, spec.c_str(), value);
#pragma GCC diagnostic pop
    out.resize(at + static_cast<std::size_t>(n));
}

// Widths and precisions come from our own string table; capped all the
// same, so that no argument can ask for a huge text.
constexpr long kMaxWidth = 1000;

// Unlike isdigit, this ignores the locale and is defined for negative char values.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

long long FormatArg::AsSigned() const {
    switch (m_kind) {
        case Kind::Signed: return m_signed;
        case Kind::Unsigned: return static_cast<long long>(m_unsigned);
        case Kind::Double:
            if (std::isnan(m_double)) return 0;
            // The limit is 2 to the power 63, one more than the largest long long. Casting a
            // double outside the range is undefined, so both ends and NaN are handled before the
            // cast.
            if (m_double >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
            if (m_double <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
            return static_cast<long long>(m_double);
        case Kind::Text: break;
    }
    return 0;
}

unsigned long long FormatArg::AsUnsigned() const {
    // Doubles pass through AsSigned, so they stop at the signed maximum, and negative numbers wrap
    // around.
    return m_kind == Kind::Unsigned ? m_unsigned : static_cast<unsigned long long>(AsSigned());
}

double FormatArg::AsDouble() const {
    switch (m_kind) {
        case Kind::Signed: return static_cast<double>(m_signed);
        case Kind::Unsigned: return static_cast<double>(m_unsigned);
        case Kind::Double: return m_double;
        case Kind::Text: break;
    }
    return 0;
}

std::string FormatArg::AsText() const {
    switch (m_kind) {
        case Kind::Signed: return std::to_string(m_signed);
        case Kind::Unsigned: return std::to_string(m_unsigned);
        case Kind::Double: {
            std::string text;
            // FormatArgs already has the C locale set when it calls here for a number given to %s,
            // which keeps the decimal point a point.
            Append(text, "%g", m_double);
            return text;
        }
        case Kind::Text: break;
    }
    return std::string(m_text);
}

std::string& FormatArgs(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    // The format and text arguments are only views, so neither may point into `out`: this clears
    // it before they are read.
    out.clear();
    if (format.empty()) return out;
    ScopedCLocale cLocale;
    std::size_t next = 0;
    // Stars and conversions draw from the same sequence: "%*d" with 5 and 42 takes 5 as the width,
    // then prints 42 padded to five characters.
    auto take = [&]() -> const FormatArg* { return next < args.size() ? &args[next++] : nullptr; };
    // A width or precision: digits, or * for the next argument.
    auto number = [&](std::size_t& i, std::string& spec) {
        long value = 0;
        bool given = false;
        if (i < format.size() && format[i] == '*') {
            ++i;
            const FormatArg* arg = take();
            const long long v = arg ? arg->AsSigned() : 0;
            value = static_cast<long>(v < -kMaxWidth ? -kMaxWidth : v > kMaxWidth ? kMaxWidth : v);
            given = true;
        } else {
            for (; i < format.size() && IsDigit(format[i]); ++i) {
                // Capping at every digit, not at the end, keeps a long run of digits from
                // overflowing.
                value = std::min(value * 10 + (format[i] - '0'), kMaxWidth);
                given = true;
            }
        }
        // A negative width from a star comes out as, say, "-8", which printf reads as
        // left-justified in 8 columns.
        if (given) spec += std::to_string(value);
    };

    const std::size_t n = format.size();
    for (std::size_t i = 0; i < n;) {
        if (format[i] != '%') {
            const std::size_t run = format.find('%', i);
            const std::size_t end = run == std::string_view::npos ? n : run;
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        ++i;
        if (i < n && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::string spec = "%";
        while (i < n && (format[i] == '-' || format[i] == '+' || format[i] == ' ' || format[i] == '#' ||
                         format[i] == '0'))
            spec += format[i++];
        number(i, spec);
        if (i < n && format[i] == '.') {
            spec += format[i++];
            number(i, spec);
        }
        // Length modifiers are kept out of `spec` and only set the number of bits to keep. Longer
        // spellings are tested first, or "hh" would be taken for "h" and "I64" for "I".
        int bits = 32;
        if (format.substr(i, 2) == "hh") bits = 8, i += 2;
        else if (format.substr(i, 2) == "ll") bits = 64, i += 2;
        else if (format.substr(i, 3) == "I64") bits = 64, i += 3;
        else if (format.substr(i, 3) == "I32") i += 3;
        else if (i < n && format[i] == 'h') bits = 16, ++i;
        else if (i < n && (format[i] == 'j' || format[i] == 'z' || format[i] == 't' || format[i] == 'q' ||
                           format[i] == 'I'))
            bits = 64, ++i;
        else if (i < n && (format[i] == 'l' || format[i] == 'L')) ++i;
        // A format that ends inside a conversion drops the unfinished part: "100%" gives "100".
        if (i >= n) break;
        const char conversion = format[i++];
        switch (conversion) {
            case 'd':
            case 'i': {
                const FormatArg* arg = take();
                if (!arg) break;
                long long v = arg->AsSigned();
                // Keeps the low 32 bits, so 3000000000 prints as -1294967296.
                if (bits == 32) v = static_cast<std::int32_t>(v);
                else if (bits == 16) v = static_cast<std::int16_t>(v);
                else if (bits == 8) v = static_cast<std::int8_t>(v);
                // The value is a long long by now, so "ll" is right whatever modifier the format
                // had.
                Append(out, spec + "lld", v);
                break;
            }
            case 'u':
            case 'o':
            case 'x':
            case 'X': {
                const FormatArg* arg = take();
                if (!arg) break;
                unsigned long long v = arg->AsUnsigned();
                if (bits == 32) v = static_cast<std::uint32_t>(v);
                else if (bits == 16) v = static_cast<std::uint16_t>(v);
                else if (bits == 8) v = static_cast<std::uint8_t>(v);
                // With -1, "%X" gives FFFFFFFF and "%hhX" gives FF.
                Append(out, spec + "ll" + conversion, v);
                break;
            }
            case 'c': {
                const FormatArg* arg = take();
                if (!arg) break;
                Append(out, spec + "c", static_cast<int>(static_cast<unsigned char>(arg->AsSigned())));
                break;
            }
            case 'e':
            case 'E':
            case 'f':
            case 'F':
            case 'g':
            case 'G':
            case 'a':
            case 'A': {
                const FormatArg* arg = take();
                if (!arg) break;
                Append(out, spec + conversion, arg->AsDouble());
                break;
            }
            case 's': {
                const FormatArg* arg = take();
                if (!arg) break;
                // The copy supplies the terminator that %s needs and a view may lack.
                const std::string text = arg->AsText();
                Append(out, spec + "s", text.c_str());
                break;
            }
            case 'p':
            case 'n':
                // The argument is used up so that later conversions keep theirs; printf never gets
                // %n, which would store through a pointer.
                take();
                break;
            default:
                // Not a conversion: written as it stands.
                out += spec;
                out += conversion;
                break;
        }
    }
    return out;
}

std::string LoadResString(int id) {
    const char* text = FindResString(id);
    // A std::string must not be built from a null pointer, so an id without text becomes empty.
    return text ? std::string(text) : std::string();
}

}  // namespace bq
