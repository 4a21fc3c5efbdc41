#include "app/splash/CATipFile.h"

#include <QFile>
#include <QStringDecoder>

QString DefaultTipFilePath() {
    // The resource lives in a static library: register it before use.
    Q_INIT_RESOURCE(banquora_tips);
    return QStringLiteral(":/banquora/Banquora.tip");
}

QStringList ReadTipFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // A device or a pipe could hand out bytes without end; read one more
    // than the limit to know a file is too large.
    const QByteArray bytes = file.read(kMaxTipFileBytes + 1);
    if (bytes.size() > kMaxTipFileBytes) return {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return {};
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && c != '\n' && c != '\r' && c != '\t') return {};

    QStringList tips;
    for (const QString& line : text.split('\n')) {
        const QString tip = line.trimmed();
        if (!tip.isEmpty() && !tip.startsWith('#')) tips << tip;
    }
    return tips;
}

int WrapTipIndex(long long index, int count) {
    if (count <= 0) return 0;
    const long long wrapped = index % count;
    return static_cast<int>(wrapped < 0 ? wrapped + count : wrapped);
}
