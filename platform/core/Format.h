#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Texts from the string table and printf-style formatting, with the types
// of the arguments checked: a format comes from the string table at run
// time, so a conversion that does not match its argument (a %s given a
// number, a %i given nothing) must still give a defined text. Numbers are
// written as in the C locale whatever the process locale says.
// common/TextUtil.h gives these names to the rest of the program.

namespace bq {

// One argument of a format, with the kind of value it was given as. Only
// integers, floating-point numbers and texts can be formatted; anything
// else does not compile.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Double, Text };

    template <std::integral T>
    FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            m_kind = Kind::Signed;
            m_signed = v;
        } else {
            m_kind = Kind::Unsigned;
            m_unsigned = v;
        }
    }
    template <std::floating_point T>
    FormatArg(T v) : m_kind(Kind::Double), m_double(static_cast<double>(v)) {}
    // A null text is formatted as the empty text.
    FormatArg(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") {}
    FormatArg(const std::string& text) : m_kind(Kind::Text), m_text(text) {}
    FormatArg(std::string_view text) : m_kind(Kind::Text), m_text(text) {}

    Kind GetKind() const { return m_kind; }
    // The value for a conversion of another kind: numbers convert among
    // themselves (saturating toward the integer range), a text is 0 as a
    // number, a number as a text is written in decimal.
    long long AsSigned() const;
    unsigned long long AsUnsigned() const;
    double AsDouble() const;
    std::string AsText() const;

private:
    Kind m_kind;
    long long m_signed = 0;
    unsigned long long m_unsigned = 0;
    double m_double = 0;
    std::string_view m_text;
};

// Formats as printf does with the conversions d i u o x X c e E f F g G a A
// s and %%, their flags, widths and precisions (also given by *), and the
// length modifiers hh h l ll L j z t q I I32 I64: integers are 32 bits
// wide (as long is on the platform the files come from) unless a 64-bit
// modifier says otherwise. A conversion without its argument, p and n write
// nothing; an unknown one is written as it stands. Returns `out`.
std::string& FormatArgs(std::string& out, std::string_view format, std::span<const FormatArg> args);

// The text of a string-table id; empty when the table has none.
std::string LoadResString(int id);

// Formats with the text of `id` as the format (an empty format when the id
// has none). Returns `out`.
template <class... Args>
std::string& FormatResString(std::string& out, int id, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(out, LoadResString(id), list);
}

// Formats with `format`; returns `out`.
template <class... Args>
std::string& FormatString(std::string& out, const char* format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(out, format ? std::string_view(format) : std::string_view(), list);
}

}  // namespace bq
