#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Cp1252.h"
#include "platform/core/Format.h"

// Texts are Windows-1252 bytes; positions and lengths count bytes. Numbers are
// parsed and formatted the same way whatever the process locale.

// Blank sentinels: passed as the blank value they mean "no blank value". Any
// other blank value stands for an empty text, both ways.
constexpr std::int32_t kBlankInt = -11300;
constexpr double kBlankDouble = -11302.0;

// --- Strings by id ---

// LoadResString(id): the text of a string-table id, empty when the table has
// none. FormatResString(out, id, args...): formats with the text of `id` as
// the printf format (an empty format when the id has none) and returns
// `out`. FormatString(out, format, args...): the same with a format of its
// own. The arguments' types are checked against the conversions (see
// platform/core/Format.h, where they live so that every layer has them).
using bq::FormatResString;
using bq::FormatString;
using bq::LoadResString;

// A wide (UTF-16) string as Windows-1252; empty for null. Characters the code
// page lacks become '?'.
std::string& BstrToString(std::string& out, const char16_t* wide);

// --- Small text tools ---

// Case of Windows-1252 letters (platform/core/Cp1252.h): ASCII, the accented
// Latin-1 letters and the four of the 0x80 row; the German sharp s stays.
// EqualsNoCase compares two texts without regard to it.
using bq::EqualsNoCase;
using bq::LowerCaseChar;
using bq::UpperCaseChar;
// Upper- / lower-cases in place; returns the string.
std::string& UpperCase(std::string& text);
std::string& LowerCase(std::string& text);
// Removes white space at both ends in place; returns the string.
std::string& TrimBoth(std::string& text);
// Removes white space at the end / at the start in place.
std::string& TrimRight(std::string& text);
std::string& TrimLeft(std::string& text);
// Position of the first case-insensitive occurrence of `what` (letters folded
// as UpperCaseChar); -1 when none, 0 when `what` is empty (or null).
int FindNoCase(const std::string& text, const char* what);
// The text without the characters of `set`. Each run of characters outside
// the set is kept and the single character that ends the run is dropped.
std::string RemoveChars(const std::string& text, const char* set);

// --- Numbers ---

// Parse a number typed by the user, checking it against [min, max]. On
// failure returns false with the pending error recorded (21 illegal, 22 out
// of range with the range in the text, 23 must be positive) and `out` holds
// the blank value when there is one. `wasHex`, when given, tells whether the
// text was hexadecimal ("0x1F").
bool ParseInt(const std::string& text, std::int32_t& out, std::int32_t min, std::int32_t max,
              std::int32_t blank = kBlankInt, int* wasHex = nullptr);
bool ParseDouble(const std::string& text, double& out, double min, double max,
                 double blank = kBlankDouble, int* wasHex = nullptr);

// Number to text; empty when the value equals a blank other than the
// sentinel. Hex gives "0xFF".
std::string& FormatInt(std::string& out, std::int32_t value, std::int32_t blank = kBlankInt,
                       bool hex = false);
std::string& FormatLong(std::string& out, std::int32_t value, std::int32_t blank = kBlankInt,
                        bool hex = false);
// As %.15g, or %.*g with a non-zero precision; hex applies to values from 0
// to 2147483647 (truncated).
std::string& FormatDouble(std::string& out, double value, double blank = kBlankDouble,
                          bool hex = false, int precision = 0);

// --- The number grammar (shared by the parsers above and the field reads) ---

// The integer at the start of `s`: an optional sign, in base 16 an optional
// "0X", then digits. Returns its length (0 when there is no digit); `value`
// is exact when it fits 32 bits, else capped beyond them, and `overflow`
// tells which.
std::size_t ScanInteger(std::string_view s, int base, std::int64_t& value, bool& overflow);
// The length of the plain decimal number at the start of `s` (an optional
// sign, digits with an optional point, at least one digit, an optional
// exponent); 0 when there is none.
std::size_t ScanDecimalNumber(std::string_view s);
// A number ScanDecimalNumber accepted, read in the C locale: infinity when
// it is too large, zero or a denormal when too small.
double DecimalToDouble(std::string_view number);

// --- Tokens and lines ---

// Default separators of FirstToken.
constexpr const char* kDefaultTokenSeparators = " ,\t\r\n";

// Splits a text token by token. The split keeps its own copy of the text, so
// the caller's buffer may change or go away between calls. There is one split
// for the whole program: one must end before another begins. The returned
// characters stay valid until the next call.
const char* FirstToken(const char* text, const char* separators = nullptr);
const char* FirstToken(const std::string& text, const char* separators = nullptr);
// With start true begins a split of `text`; with start false goes on with the
// current one and ignores `text`. Null when there is no further token.
const char* NextToken(const char* text, const char* separators, bool start = false);
const char* NextToken(const std::string& text, const char* separators, bool start = false);

// The n-th (0-based) token, trimmed; a token counts only when a separator
// follows it. Empty when there is none.
std::string GetToken(const std::string& text, int n, const char* separators);

// Reads the line starting at `start` into `line` (when given) with its line
// end (CR LF, CR or LF); with trim, white space before the line end is
// removed. Returns the position after the line, -1 when there is none.
int GetNextLine(const std::string& text, int start, std::string* line, bool trim = false);
