#pragma once

// The one place where model texts (Windows-1252 bytes, "\r\n" line ends)
// cross into Qt (QString, "\n") and back. Widgets never see model bytes and
// the model never sees a QString.

#include <QString>

#include <string>
#include <string_view>

namespace bq {

// Windows-1252 bytes as a QString; every byte maps to one character.
QString ToQString(std::string_view cp1252);
// The same, with each "\r\n" turned into "\n" for multi-line widgets.
QString ToQStringMultiline(std::string_view cp1252);

// A QString as Windows-1252 bytes. Returns false, and leaves `out` as it
// was, when the text holds a character the code page cannot store; `bad`
// (when given) receives the first such character. Nothing is ever turned
// silently into '?'.
bool FromQString(const QString& text, std::string& out, QString* bad = nullptr);
// The same for multi-line widgets: each "\n" (not already preceded by
// "\r") becomes "\r\n".
bool FromQStringMultiline(const QString& text, std::string& out, QString* bad = nullptr);

// FromQString that reports a refusal to the user (message 9000, naming the
// character) through the message-box hook and returns false.
bool FromQStringOrReport(const QString& text, std::string& out, bool multiline = false);

// For texts that are only shown (titles, labels made from model data) and
// never stored: characters the code page lacks become '?'.
std::string FromQStringLossy(const QString& text);

}  // namespace bq
