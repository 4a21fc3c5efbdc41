#pragma once
#include <string>
#include <string_view>

namespace bq {

// Model texts are Windows-1252 bytes, as the event file stores them. These
// convert at the boundaries (Qt, HTML, the wide text form of the file).

// Windows-1252 bytes to UTF-8. The five bytes that code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same value, so every byte survives a round trip.
std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252. Characters the code page cannot hold, and
// malformed UTF-8 sequences, become '?'.
std::string Utf8ToCp1252(std::string_view text);

// UTF-16 code units to Windows-1252 (unmappable characters become '?').
std::string Utf16ToCp1252(std::u16string_view text);

// One Windows-1252 byte as a Unicode code point.
char32_t Cp1252ToCodePoint(unsigned char byte);

// A Unicode code point as a Windows-1252 byte; returns false when the code
// page has no such character.
bool CodePointToCp1252(char32_t cp, unsigned char& byte);

// Letter case in Windows-1252: ASCII, the accented Latin-1 letters (\xE0-\xFE
// but \xF7) and the four of the 0x80 row (\x9A \x9C \x9E \xFF and their
// capitals). The German sharp s has no single capital and stays.
char UpperCaseChar(char c);
char LowerCaseChar(char c);
std::string ToUpperCase(std::string_view text);
std::string ToLowerCase(std::string_view text);
// Whether two texts are equal without regard to letter case. Names (sheets,
// seaters, columns) are compared this way everywhere; a set of names kept
// for such comparisons holds them as ToUpperCase gives them.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace bq
