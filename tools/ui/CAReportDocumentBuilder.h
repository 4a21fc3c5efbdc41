#pragma once

// Lays out a generated report page in a QTextDocument faster than Qt's HTML
// reader does for long lists, with the same result.
//
// Reading a page costs Qt's reader most of its time in the rows of the big
// tables: every cell is parsed and matched against the style sheet anew,
// though all cells of a column come out alike. Here the reader gets the page
// with each of those tables cut to its first row and two sample rows (one
// with every cell filled, one with every cell empty); the formats it gives
// the samples are then handed to all the other rows, which are filled in
// directly. A page that is not of the form the report generator writes is
// left to the reader whole.

#include <QString>
#include <QTextOption>

class QFont;
class QPalette;
class QTextDocument;

class CAReportDocumentBuilder {
public:
    // Pages with fewer rows in their big tables are read whole: Qt's reader
    // is quick enough there.
    static constexpr int kMinRowsForBuilding = 50;

    // Readies an empty document to show a page in: no undo, the view's
    // font, and lines broken between words only. A column narrower than a
    // word in it (a header such as "Menu" at a large font size) grows to
    // fit the word, as in a web browser, instead of showing it cut in two.
    static void PrepareDocument(QTextDocument& doc, const QFont& font);
    // A text view applies its own wrap mode to the documents it shows: a
    // report view uses this one.
    static constexpr QTextOption::WrapMode kWrapMode = QTextOption::WordWrap;

    // The page as shown: the style sheet's system colour for the header
    // cells, which Qt does not know (it would paint them black), becomes the
    // palette's tool-tip base colour. What is saved keeps the page's own.
    static QString DisplayCopy(const QString& page, const QPalette& palette);

    // Builds `doc` from the page's display copy. False when the page is not
    // of the generator's form or has fewer rows than `minRows`; `doc` may
    // then hold part of it and is the caller's to fill.
    static bool Build(const QString& page, QTextDocument& doc, const QPalette& palette,
                      int minRows = kMinRowsForBuilding);
};
