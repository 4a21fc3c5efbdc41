// How the report window lays a page out: the nested guest tables of the
// two-level reports under their item's row, and headers that are never cut
// inside a word.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <vector>

#include "../reports/ReportsFixture.h"
#include "tools/CAReportGenerator.h"
#include "tools/ui/CAReportView.h"

namespace {

using namespace reports_fixture;

QString Artefact(const QString& name) {
    QDir dir(QCoreApplication::applicationDirPath() + "/../test-artefacts");
    dir.mkpath(".");
    return dir.absoluteFilePath(name);
}

struct PlacedTable {
    QTextTable* table;
    int depth;     // 1 for a table of the page itself
    QRectF rect;   // in the document
};

void CollectTables(QTextDocument& doc, QTextFrame* frame, QPointF origin, int depth, std::vector<PlacedTable>& out) {
    for (QTextFrame* child : frame->childFrames()) {
        const QRectF rect = doc.documentLayout()->frameBoundingRect(child).translated(origin);
        if (auto* table = qobject_cast<QTextTable*>(child)) out.push_back({table, depth, rect});
        CollectTables(doc, child, rect.topLeft(), depth + 1, out);
    }
}

// The lines the text of each cell of a table's first row takes.
std::vector<int> HeaderLines(QTextTable* table) {
    std::vector<int> lines;
    for (int c = 0; c < table->columns(); ++c)
        lines.push_back(table->cellAt(0, c).firstCursorPosition().block().layout()->lineCount());
    return lines;
}

class ReportViewTest : public ReportsFixture {
protected:
    std::string Page(int kind, int fontSize) {
        CAReport report = event.m_reports[1];  // the Smiths
        report.m_view = kind;
        report.m_fontSize = fontSize;
        CAReportGenerator generator;
        CAReportPage page;
        EXPECT_TRUE(generator.Generate(report, {"", "now"}, page));
        return CAReportGenerator::ComposeDocument(page);
    }
};

TEST_F(ReportViewTest, NestedGuestTablesTakeTheWidthUnderTheirRowWithWholeHeaders) {
    // Groups list one column, seaters two of unequal widths; the narrow
    // window at the largest font leaves less room than the headers need.
    const struct {
        int kind;
        int outerColumns;
        int width;
        int fontSize;
    } cases[] = {
        {kReportGroupsAndGuests, 1, 900, kReportFontMedium},
        {kReportSeatersAndGuests, 2, 900, kReportFontMedium},
        {kReportGroupsAndGuests, 1, 260, kReportFontLargest},
        {kReportSeatersAndGuests, 2, 260, kReportFontLargest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " width " << c.width);
        CAReportView view(nullptr);
        view.resize(c.width, 500);
        view.show();
        view.ShowPage(Page(c.kind, c.fontSize));
        QApplication::processEvents();
        if (c.kind == kReportGroupsAndGuests)
            view.grab().save(Artefact(c.width < 500 ? "report-window-narrow.png" : "report-window-groups.png"));
        QTextDocument& doc = *view.document();
        std::vector<PlacedTable> tables;
        CollectTables(doc, doc.rootFrame(), {}, 1, tables);

        // The outer table of each sheet, and in it per item one row with a
        // single cell across all columns for the item's guests.
        std::vector<const PlacedTable*> outer, guests;
        for (const PlacedTable& t : tables) {
            const bool listing = t.table->cellAt(0, 0).firstCursorPosition().block().text() == "Name";
            if (t.depth == 1 && listing) outer.push_back(&t);
            if (t.depth == 3) guests.push_back(&t);
        }
        ASSERT_EQ(outer.size(), 2u);   // Family and Friends
        ASSERT_EQ(guests.size(), 3u);  // after each group or seater
        const QTextTable* first = outer[0]->table;
        EXPECT_EQ(first->columns(), c.outerColumns);
        ASSERT_EQ(first->rows(), 1 + 2 * 2);  // header, two items with their guests
        const QTextTableCell nest = first->cellAt(2, 0);
        EXPECT_EQ(nest.columnSpan(), c.outerColumns);

        for (const PlacedTable* g : guests) {
            EXPECT_EQ(g->table->columns(), 7);
            EXPECT_EQ(HeaderLines(g->table), std::vector<int>(7, 1));
            if (c.width < 500) continue;  // the headers' words set the widths
            const QRectF& o = outer[g == guests.back() ? 1 : 0]->rect;
            // Indented by a tenth, and to the outer table's right edge.
            EXPECT_NEAR(g->rect.left() - o.left(), o.width() / 10, o.width() / 40);
            EXPECT_NEAR(g->rect.right(), o.right(), o.width() / 20);
        }
        for (const PlacedTable* o : outer) EXPECT_EQ(HeaderLines(o->table), std::vector<int>(c.outerColumns, 1));
    }
}

}  // namespace
