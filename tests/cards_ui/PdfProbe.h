/*
 * Reads a PDF back by running command line tools and parsing the text they print. RunTool starts a
 * tool and collects its output; ReadPdfWords and ReadPdfFonts turn that into pages of words or a
 * list of names. Both hand on the ok flag without acting on it, so a caller must check it before
 * relying on the result, which may be empty or partial.
 */
#pragma once
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

// What poppler's pdftotext and pdffonts read back from a PDF: the pages with
// their words and boxes (points, y downwards from the page top) and the
// fonts.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
    double xMid() const { return (xMin + xMax) / 2; }
    double height() const { return yMax - yMin; }
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

// A tool that cannot start, crashes, exits with a non-zero code or runs past 30 seconds sets ok to
// false.
inline QString RunTool(const QString& tool, const QStringList& args, bool* ok) {
    QProcess p;
    p.start(tool, args);
    *ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline std::vector<PdfPage> ReadPdfWords(const QString& file, bool* ok) {
    const QString html = RunTool("pdftotext", {"-bbox", file, "-"}, ok);
    std::vector<PdfPage> pages;
    static const QRegularExpression tag(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re");
    auto it = tag.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        // Group 1 is filled only by a page tag, so an empty capture means a word, which belongs to
        // the latest page.
        if (!m.captured(1).isEmpty()) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            pages.back().words.push_back({m.captured(7), m.captured(3).toDouble(), m.captured(4).toDouble(),
                                          m.captured(5).toDouble(), m.captured(6).toDouble()});
        }
    }
    return pages;
}

// The base font names pdffonts lists (without the subset prefix).
inline QStringList ReadPdfFonts(const QString& file, bool* ok) {
    const QString out = RunTool("pdffonts", {file}, ok);
    QStringList fonts;
    const QStringList lines = out.split('\n');
    // The first two lines are the table's heading and its rule.
    for (int i = 2; i < lines.size(); ++i) {
        QString name = lines[i].section(' ', 0, 0, QString::SectionSkipEmpty);
        if (name.isEmpty()) continue;
        const int plus = name.indexOf('+');
        // A subset prefix is six letters and a plus: "ABCDEF+Arial" becomes "Arial". A plus
        // elsewhere stays in the name.
        if (plus == 6) name = name.mid(plus + 1);
        fonts << name;
    }
    return fonts;
}
