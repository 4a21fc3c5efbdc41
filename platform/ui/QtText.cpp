/*
 * Converts between Windows-1252 bytes and QString. The strict conversions to bytes share Convert,
 * which stops at the first character it cannot store; FromQStringOrReport adds a message naming
 * that character. FromQStringLossy works apart from them and puts '?' instead.
 */
#include "platform/ui/QtText.h"

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "platform/core/Cp1252.h"

namespace bq {
namespace {

// Message shown when a typed or pasted character has no Windows-1252 form.
constexpr int kUnstorableCharacterMessage = 9000;

bool Convert(const QString& text, std::string& out, QString* bad, bool multiline) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()) + 8);
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    char16_t previous = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char32_t cp = p[i];
        qsizetype width = 1;
        // A surrogate pair is joined so that it is looked up and reported as one character: D83D
        // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A lone surrogate goes on as it is, with
        // width 1.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (p[i + 1] - 0xDC00);
            width = 2;
        }
        // "a\nb" becomes "a\r\nb", while "a\r\nb" stays, since `previous` is then '\r'.
        if (multiline && cp == u'\n' && previous != u'\r') result += '\r';
        unsigned char byte = 0;
        if (!CodePointToCp1252(cp, byte)) {
            if (bad) *bad = text.mid(i, width);
            return false;
        }
        result += static_cast<char>(byte);
        previous = p[i + width - 1];
        i += width - 1;
    }
    // Swapping only here keeps `out` untouched when the loop returns early.
    out.swap(result);
    return true;
}

}  // namespace

QString ToQString(std::string_view cp1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    // The unsigned type keeps bytes from 0x80 up from turning negative before the lookup.
    for (unsigned char c : cp1252) out += QChar(static_cast<char16_t>(Cp1252ToCodePoint(c)));
    return out;
}

QString ToQStringMultiline(std::string_view cp1252) {
    QString out = ToQString(cp1252);
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

bool FromQString(const QString& text, std::string& out, QString* bad) {
    return Convert(text, out, bad, false);
}

bool FromQStringMultiline(const QString& text, std::string& out, QString* bad) {
    return Convert(text, out, bad, true);
}

bool FromQStringOrReport(const QString& text, std::string& out, bool multiline) {
    QString bad;
    if (Convert(text, out, &bad, multiline)) return true;
    // The character cannot be shown in the message itself (the message is
    // Windows-1252 too), so it is named by its code point.
    char32_t cp = bad.isEmpty() ? 0 : bad.at(0).unicode();
    // Joined again, so that the message names the whole character and not its first half.
    if (bad.size() == 2 && bad.at(0).isHighSurrogate()) cp = QChar::surrogateToUcs4(bad.at(0), bad.at(1));
    std::string message;
    FormatResString(message, kUnstorableCharacterMessage, static_cast<unsigned>(cp));
    GetUIState().ReportError(kUnstorableCharacterMessage, message.c_str(), MB_OK | MB_ICONWARNING);
    return false;
}

std::string FromQStringLossy(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // This goes by UTF-16 unit, so a surrogate pair counts as two characters and the result has
    // text.size() bytes.
    for (QChar c : text) {
        unsigned char byte = 0;
        out += CodePointToCp1252(c.unicode(), byte) ? static_cast<char>(byte) : '?';
    }
    return out;
}

}  // namespace bq
