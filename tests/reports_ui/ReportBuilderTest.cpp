// The report builder gives the page exactly as Qt's HTML reader does: the
// same text, the same size and the same pixels.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTextDocument>

#include "../reports/ReportsFixture.h"
#include "tools/CAReportGenerator.h"
#include "tools/ui/CAReportDocumentBuilder.h"

namespace {

using namespace reports_fixture;

// Both documents are laid out at the same fixed width, so their lines have the same room. The cast
// cuts off a fraction of the height, and the added pixel makes up for it: 812.4 gives an image of
// 813 rows.
QImage Render(QTextDocument& doc) {
    doc.setTextWidth(700);
    const QSizeF size = doc.documentLayout()->documentSize();
    QImage image(700, static_cast<int>(size.height()) + 1, QImage::Format_RGB32);
    // A new QImage has undefined pixels; without the fill two equal pages could differ.
    image.fill(Qt::white);
    QPainter painter(&image);
    doc.drawContents(&painter);
    return image;
}

class ReportBuilderTest : public ReportsFixture {
protected:
    // Works on a copy of the guest list report, which has no filter, so the guests a test adds are
    // on the page as well.
    QString Page(int kind, int fontSize = kReportFontMedium) {
        CAReport report = event.m_reports[0];
        report.m_view = kind;
        report.m_fontSize = fontSize;
        CAReportGenerator generator;
        CAReportPage page;
        EXPECT_TRUE(generator.Generate(report, {"/home/u/party.event", "now"}, page));
        return QString::fromStdString(CAReportGenerator::ComposeDocument(page));
    }
};

TEST_F(ReportBuilderTest, BuildsThePageAsTheHtmlReaderShowsIt) {
    // Texts the reader treats specially: white space runs and line breaks,
    // character references, characters beyond ASCII, empty cells.
    const char* odd[] = {"  Dee  ", "Ann\r\nMarie", "A<B & \"C\"", "Zo\xEB \x80", "\t"};
    for (const char* text : odd) {
        CAGuest* guest = event.NewGuest(0, -1);
        guest->SetFieldText(kFirst, text);
        guest->SetFieldText(kLast, "Lee");
    }
    const QPalette palette = QApplication::palette();
    for (int kind : {kReportGuests, kReportGroups, kReportSeaters}) {
        for (int fontSize : {kReportFontLargest, kReportFontSmallest}) {
            SCOPED_TRACE(kind * 10 + fontSize);
            const QString page = Page(kind, fontSize);
            QTextDocument read, built;
            // As the report window readies them.
            CAReportDocumentBuilder::PrepareDocument(read, QApplication::font());
            CAReportDocumentBuilder::PrepareDocument(built, QApplication::font());
            read.setHtml(CAReportDocumentBuilder::DisplayCopy(page, palette));
            // The 0 lifts the limit below which Build leaves short lists to the reader. With the
            // default limit a small page like this could be turned down, as the next test shows.
            ASSERT_TRUE(CAReportDocumentBuilder::Build(page, built, palette, 0));
            EXPECT_EQ(built.toPlainText().toStdString(), read.toPlainText().toStdString());
            EXPECT_EQ(built.blockCount(), read.blockCount());
            // The text and block checks above narrow down what differs when a page is wrong;
            // comparing the images also catches spacing, fonts and colours.
            const QImage a = Render(read), b = Render(built);
            EXPECT_EQ(a.size(), b.size());
            EXPECT_TRUE(a == b);
        }
    }
    EXPECT_FALSE(CAReportDocumentBuilder::DisplayCopy(Page(1), palette).contains("infobackground"));
}

TEST_F(ReportBuilderTest, LeavesOtherPagesToTheReader) {
    const QPalette palette = QApplication::palette();
    QTextDocument doc;
    // Nested guest tables, short lists, and pages of another hand.
    EXPECT_FALSE(CAReportDocumentBuilder::Build(Page(kReportSeatersAndGuests), doc, palette, 0));
    // No limit is passed here, so the default applies and this short list is declined.
    EXPECT_FALSE(CAReportDocumentBuilder::Build(Page(kReportGuests), doc, palette));
    EXPECT_FALSE(CAReportDocumentBuilder::Build("<html><body><p>Hello</p></body></html>", doc, palette, 0));
    // The generated page is altered inside a cell, first with a tag and then with a character
    // reference that Build does not take. It has to return false, so that the caller knows to use
    // the reader.
    QString edited = Page(kReportGuests);
    edited.replace("Smith", "<b>Smith</b>");
    EXPECT_FALSE(CAReportDocumentBuilder::Build(edited, doc, palette, 0));
    edited = Page(kReportGuests);
    edited.replace("Smith", "&nbsp;Smith");
    EXPECT_FALSE(CAReportDocumentBuilder::Build(edited, doc, palette, 0));
}

}  // namespace
