#pragma once

// The tips of the day come from a tip file: UTF-8 text, one tip per line;
// blank lines and lines that start with '#' are skipped. The file is read
// with care, as anyone may have edited it: a file that is missing, empty,
// larger than kMaxTipFileBytes, not UTF-8 or holding control characters
// gives no tips at all (and no message), so that start-up goes on as if
// there were none.

#include <QString>
#include <QStringList>

inline constexpr qint64 kMaxTipFileBytes = 256 * 1024;

// The program's own tips, compiled into it.
QString DefaultTipFilePath();

QStringList ReadTipFile(const QString& path);

// The tip to show for a stored index: any index wraps into the tips, so a
// file that has become shorter still shows one. 0 without tips.
int WrapTipIndex(long long index, int count);
