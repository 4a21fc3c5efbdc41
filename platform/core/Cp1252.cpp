/*
 * Converts text between Windows-1252 and Unicode, and changes and compares letter case within
 * Windows-1252. Conversion works one code point at a time: the UTF-8 and UTF-16 readers assemble a
 * code point and look up its byte, while the UTF-8 writer turns a byte into a code point and
 * encodes that. One small table serves both ways, by index from byte to code point and by search
 * back. A character the page lacks yields '?' and the conversion goes on.
 */
#include "platform/core/Cp1252.h"

namespace bq {
namespace {

// Code points of bytes 0x80-0x9F; the rest of the page equals Latin-1.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendCp1252(std::string& out, char32_t cp) {
    unsigned char b;
    // b is set only when the lookup succeeds, so it is read only on that branch.
    out += CodePointToCp1252(cp, b) ? static_cast<char>(b) : '?';
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
    return byte;
}

bool CodePointToCp1252(char32_t cp, unsigned char& byte) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<unsigned char>(cp);
        return true;
    }
    // What is left can match only a table entry, the C1 controls of the undefined bytes among
    // them: 0x0081 is found at index 1 and gives 0x81. A value such as 0x0080 is not in the table
    // and has no byte.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == cp) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t cp;
        if (c < 0x80) { out += static_cast<char>(c); ++i; continue; }
        // The lead byte tells how many continuation bytes follow and holds the top bits. For the
        // euro sign, E2 82 AC, cp goes 0x2, 0x82, 0x20AC, and the output is the byte 0x80.
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
        else { out += '?'; ++i; continue; }
        // When the text ends inside a sequence only the lead is skipped; each continuation byte
        // left over then fails as a lead and gives a '?' of its own.
        if (i + extra >= n) { out += '?'; ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Skip the lead alone, because the byte that broke the sequence may be a character itself:
        // E2 41 42 gives "?AB".
        if (!ok) { out += '?'; ++i; continue; }
        i += extra + 1;
        AppendCp1252(out, cp);
    }
    return out;
}

std::string Utf16ToCp1252(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate joins the low one after it, so D83D DE00 becomes 0x1F600 and gives one
        // '?', not two. A lone surrogate matches no byte and gives its own '?'.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() &&
            text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendCp1252(out, cp);
    }
    return out;
}

char UpperCaseChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    // 0xF7 is the division sign, and 0xD7 is the multiplication sign, not its capital. 0xFF stays
    // out of the range because subtracting 32 would give 0xDF, the sharp s.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
    switch (b) {
        case 0x9A: return '\x8A';  // s caron
        case 0x9C: return '\x8C';  // oe
        case 0x9E: return '\x8E';  // z caron
        case 0xFF: return '\x9F';  // y diaeresis
        default: return c;
    }
}

char LowerCaseChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    // The range ends before 0xDF for the matching reason: adding 32 would turn the sharp s into
    // 0xFF, y diaeresis.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    switch (b) {
        case 0x8A: return '\x9A';
        case 0x8C: return '\x9C';
        case 0x8E: return '\x9E';
        case 0x9F: return '\xFF';
        default: return c;
    }
}

std::string ToUpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperCaseChar(c);
    return out;
}

std::string ToLowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerCaseChar(c);
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // A case change keeps one byte per character, so texts of different length cannot be equal.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperCaseChar(a[i]) != UpperCaseChar(b[i])) return false;
    return true;
}

}  // namespace bq
