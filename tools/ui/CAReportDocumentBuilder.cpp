#include "tools/ui/CAReportDocumentBuilder.h"

#include <QFont>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <vector>

namespace {

// The pieces of a row of an outer table, exactly as the generator writes
// them (see CAReportGenerator::BuildTableHeader).
const QLatin1StringView kTableStart("<table class=\"Pri\">\r\n");
const QLatin1StringView kBodyStart("<tbody>\r\n");
const QLatin1StringView kBodyEnd("</tbody>\r\n</table>");
const QLatin1StringView kRowStart("<tr class=\"Pri\">\r\n");
const QLatin1StringView kCellStart("\t<td class=\"Pri\" width=");
const QLatin1StringView kCellWidthEnd("%>\r\n");
const QLatin1StringView kCellEnd("</td>\r\n");
const QLatin1StringView kRowEnd("</tr>\r\n");

bool Take(const QString& s, qsizetype& pos, QLatin1StringView what) {
    if (!QStringView(s).sliced(pos).startsWith(what)) return false;
    pos += what.size();
    return true;
}

bool IsHtmlSpace(QChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// A cell's text as the HTML reader shows it: the character references the
// generator writes decoded, runs of white space as one blank, none at the
// start. False for anything else that is markup.
bool CellText(QStringView raw, QString& out) {
    out.clear();
    out.reserve(raw.size());
    bool space = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QChar c = raw[i];
        if (IsHtmlSpace(c)) {
            space = true;
            continue;
        }
        if (c == '<' || c == '>') return false;
        if (c == '&') {
            const QStringView rest = raw.sliced(i);
            qsizetype length;
            if (rest.startsWith(u"&amp;")) c = '&', length = 5;
            else if (rest.startsWith(u"&lt;")) c = '<', length = 4;
            else if (rest.startsWith(u"&gt;")) c = '>', length = 4;
            else if (rest.startsWith(u"&quot;")) c = '"', length = 6;
            else return false;
            i += length - 1;
        }
        if (space && !out.isEmpty()) out += ' ';
        space = false;
        out += c;
    }
    if (space && !out.isEmpty()) out += ' ';
    return true;
}

struct OuterTable {
    qsizetype firstRow = 0;      // where the samples go in
    qsizetype lastRow = 0;       // the page goes on from here
    int tableIndex = 0;          // among all tables of the page, in order
    QStringList widths;          // of the columns, as written
    std::vector<QString> texts;  // the cells of the rows before the last
};

// Reads the rows of an outer table from its first row on; false when they
// are not of the generator's form.
bool ReadRows(const QString& page, qsizetype pos, OuterTable& table) {
    QString text;
    std::size_t lastRowTexts = 0;
    while (!QStringView(page).sliced(pos).startsWith(kBodyEnd)) {
        table.lastRow = pos;
        lastRowTexts = table.texts.size();
        if (!Take(page, pos, kRowStart)) return false;
        const bool first = table.widths.isEmpty();
        int column = 0;
        while (Take(page, pos, kCellStart)) {
            const qsizetype widthEnd = page.indexOf(kCellWidthEnd, pos);
            if (widthEnd < 0 || widthEnd - pos > 4) return false;
            const QString width = page.mid(pos, widthEnd - pos);
            pos = widthEnd + kCellWidthEnd.size();
            const qsizetype end = page.indexOf(kCellEnd, pos);
            if (end < 0 || !CellText(QStringView(page).sliced(pos, end - pos), text)) return false;
            pos = end + kCellEnd.size();
            if (first) table.widths << width;
            else if (column >= table.widths.size() || width != table.widths[column]) return false;
            table.texts.push_back(text);
            ++column;
        }
        if (column != table.widths.size() || column == 0 || !Take(page, pos, kRowEnd)) return false;
    }
    if (table.widths.isEmpty()) return false;  // a table without rows is left to the reader
    // The reader reads the last row itself.
    table.texts.resize(lastRowTexts);
    return true;
}

QString SampleRow(const OuterTable& table, const QString& text) {
    QString row = kRowStart;
    for (const QString& width : table.widths) row += kCellStart + width + kCellWidthEnd + text + kCellEnd;
    return row + kRowEnd;
}

// The formats the reader gave a cell of a sample row.
struct CellFormats {
    QTextCharFormat cell;  // alike in every cell of a row
    QTextBlockFormat block;
    QTextCharFormat blockChar;
    QTextCharFormat text;
};

CellFormats FormatsOf(const QTextTableCell& cell, bool filled) {
    CellFormats f;
    f.cell = cell.format();
    QTextCursor cursor = cell.firstCursorPosition();
    f.block = cursor.blockFormat();
    f.blockChar = cursor.blockCharFormat();
    if (filled) {
        cursor.movePosition(QTextCursor::NextCharacter);
        f.text = cursor.charFormat();
    }
    return f;
}

void CollectTables(QTextFrame* frame, std::vector<QTextTable*>& tables) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) tables.push_back(table);
        CollectTables(child, tables);
    }
}

}  // namespace

void CAReportDocumentBuilder::PrepareDocument(QTextDocument& doc, const QFont& font) {
    doc.setUndoRedoEnabled(false);
    doc.setDefaultFont(font);
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(kWrapMode);
    doc.setDefaultTextOption(option);
}

QString CAReportDocumentBuilder::DisplayCopy(const QString& page, const QPalette& palette) {
    QString copy = page;
    copy.replace(QLatin1StringView("infobackground"), palette.color(QPalette::ToolTipBase).name(),
                 Qt::CaseInsensitive);
    return copy;
}

bool CAReportDocumentBuilder::Build(const QString& page, QTextDocument& doc, const QPalette& palette,
                                    int minRows) {
    const QString display = DisplayCopy(page, palette);

    // Find the outer tables; a page with nested tables or rows of another
    // form is left to the reader.
    std::vector<OuterTable> outer;
    int tableIndex = 0;
    std::size_t rows = 0;
    for (qsizetype at = display.indexOf(QLatin1StringView("<table")); at >= 0;
         at = display.indexOf(QLatin1StringView("<table"), at + 1), ++tableIndex) {
        if (!QStringView(display).sliced(at).startsWith(kTableStart)) {
            if (QStringView(display).sliced(at).startsWith(u"<table class=")) return false;
            continue;  // the header and the totals
        }
        const qsizetype body = display.indexOf(kBodyStart, at);
        if (body < 0) return false;
        OuterTable table;
        table.tableIndex = tableIndex;
        table.firstRow = body + kBodyStart.size();
        if (!ReadRows(display, body + kBodyStart.size(), table)) return false;
        rows += 1 + table.texts.size() / static_cast<std::size_t>(table.widths.size());
        outer.push_back(std::move(table));
    }
    if (outer.empty() || rows < static_cast<std::size_t>(minRows)) return false;

    // The page with the rows of each outer table but the last replaced by
    // the samples. The other rows go in before the samples, which then
    // come out: new rows take the cell format of the row they are put
    // before, and taking rows off a table's end would change what follows
    // the table.
    QString reduced;
    qsizetype from = 0;
    for (const OuterTable& table : outer) {
        reduced += QStringView(display).sliced(from, table.firstRow - from);
        reduced += SampleRow(table, "x");
        reduced += SampleRow(table, QString());
        from = table.lastRow;
    }
    reduced += QStringView(display).sliced(from);

    doc.setHtml(reduced);
    std::vector<QTextTable*> tables;
    CollectTables(doc.rootFrame(), tables);
    if (tables.size() != static_cast<std::size_t>(tableIndex)) return false;

    for (const OuterTable& table : outer) {
        QTextTable* t = tables[static_cast<std::size_t>(table.tableIndex)];
        const int columns = static_cast<int>(table.widths.size());
        if (t->columns() != columns || t->rows() < 3) return false;
        const int firstNew = t->rows() - 3;
        std::vector<CellFormats> filled, empty;
        for (int c = 0; c < columns; ++c) {
            filled.push_back(FormatsOf(t->cellAt(firstNew, c), true));
            empty.push_back(FormatsOf(t->cellAt(firstNew + 1, c), false));
            if (filled.back().cell != filled.front().cell || empty.back().cell != filled.front().cell) return false;
        }
        const int more = static_cast<int>(table.texts.size()) / columns;
        t->insertRows(firstNew, more);
        t->removeRows(firstNew + more, 2);
        std::size_t next = 0;
        for (int r = firstNew; r < firstNew + more; ++r) {
            for (int c = 0; c < columns; ++c) {
                const QString& text = table.texts[next++];
                const CellFormats& f = text.isEmpty() ? empty[static_cast<std::size_t>(c)]
                                                      : filled[static_cast<std::size_t>(c)];
                QTextCursor cursor = t->cellAt(r, c).firstCursorPosition();
                cursor.setBlockFormat(f.block);
                cursor.setBlockCharFormat(f.blockChar);
                if (!text.isEmpty()) cursor.insertText(text, f.text);
            }
        }
    }
    return true;
}
