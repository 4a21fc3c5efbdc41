// Printing the lists to PDF, read back with poppler; the preview and the
// page setup.

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <set>

#include "GridCommandsFixture.h"
#include "floorplan/CAFloorplanModel.h"
#include "grids/ui/CAGridCommands.h"
#include "grids/ui/CAGridPrinter.h"
#include "tests/cards_ui/PdfProbe.h"
#include "tests/support/MessageBoxRecorder.h"

using namespace gridfindui;

namespace {

// Prints lists to PDF files in a temporary folder and reads the words back with their positions,
// so the tests judge the finished pages and not the drawing calls. SetUpPdf points a printer at a
// file, PrintTo or a menu command prints, Read returns the pages, and Words and EdgeLine pick out
// what is compared. A file can be read only after its print has returned. Some tests use a printer
// of their own, others the application's, whose settings the menu commands work on; dialogs are
// answered by a handler registered before the command runs.
class GridPrintTest : public GridCommandsTest {
protected:
    void SetUp() override {
        GridCommandsTest::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test prints
        // into a folder that could not be created.
        ASSERT_TRUE(dir.isValid());
    }
    // A printer that writes a PDF file of A4 pages.
    QString SetUpPdf(QPrinter& printer, const char* name) {
        const QString file = dir.filePath(QLatin1String(name));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        return file;
    }
    static std::vector<PdfPage> Read(const QString& file) {
        bool ok = false;
        std::vector<PdfPage> pages = ReadPdfWords(file, &ok);
        // An ASSERT cannot be used in a function that returns a value. The pages are returned even
        // after a failure, so callers check their number before they index them.
        EXPECT_TRUE(ok) << "pdftotext failed on " << file.toStdString();
        return pages;
    }
    static QStringList Words(const PdfPage& page) {
        QStringList words;
        for (const PdfWord& w : page.words) words << w.text;
        return words;
    }
    // The line of words nearest the top (bottom) of a page.
    static QString EdgeLine(const PdfPage& page, bool top) {
        // The first pass finds the outermost edge, the second collects the words less than 2 units
        // from it. With tops at 30, 30.5 and 60, the top line is made of the first two words. A
        // page without words gives an empty string.
        double edge = top ? 1e9 : -1e9;
        for (const PdfWord& w : page.words) edge = top ? std::min(edge, w.yMin) : std::max(edge, w.yMax);
        QStringList line;
        for (const PdfWord& w : page.words)
            if (std::abs((top ? w.yMin : w.yMax) - edge) < 2) line << w.text;
        return line.join(' ');
    }

    // Deletes the folder with its PDF files when the fixture object of the test is destroyed.
    QTemporaryDir dir;
};

TEST_F(GridPrintTest, EveryGuestOfTheSheetIsPrintedUnderHeadersOnEachPage) {
    Open([](CAEvent& e, gridsui::WeddingIds&) {
        // Enough guests for three pages.
        for (int i = 0; i < 120; ++i) {
            CAGuest* guest = e.NewGuest(0, -1);
            char name[8];
            // The names run from "P000" to "P119". Their fixed length of four lets the loop over
            // the printed words tell them from the other text.
            std::snprintf(name, sizeof name, "P%03d", i);
            guest->m_values.SetText(kFieldGuestFirstName, name);
        }
    });
    ASSERT_TRUE(Run(2021));
    CAGridView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    CAGridCommands* commands = CAGridCommands::Of(*view);
    ASSERT_NE(commands, nullptr);

    QPrinter printer(QPrinter::HighResolution);
    const QString file = SetUpPdf(printer, "guests.pdf");
    const QPageLayout before = printer.pageLayout();
    ASSERT_TRUE(commands->PrintTo(printer));
    // What the printer was set to for the next print stays.
    EXPECT_TRUE(printer.pageLayout().isEquivalentTo(before));

    const std::vector<PdfPage> pages = Read(file);
    // With fewer pages the headers and footers of a middle page would go unchecked.
    ASSERT_GE(pages.size(), 3u);
    // A multiset, so that a guest printed on both sides of a page break is counted twice and fails
    // the checks below.
    std::multiset<QString> printed;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const QStringList words = Words(pages[p]);
        for (const QString& w : words)
            if (w.size() == 4 && w.startsWith('P')) printed.insert(w);
        EXPECT_EQ(EdgeLine(pages[p], true), "wedding.event - Guests: A") << p;
        // Pages count from 1 in the footer: the first of three reads "1 / 3".
        EXPECT_EQ(EdgeLine(pages[p], false), QStringLiteral("%1 / %2").arg(p + 1).arg(pages.size())) << p;
        for (const char* header : {"Title", "First", "Last", "Comments"}) EXPECT_TRUE(words.contains(header)) << p;
    }
    EXPECT_EQ(printed.size(), 120u);
    for (int i = 0; i < 120; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "P%03d", i);
        EXPECT_EQ(printed.count(QString::fromLatin1(name)), 1u) << name;
    }
    // PrintTo left the printer with its earlier layout, so the list's print properties are applied
    // again before CountPages divides the rows. With other margins it could arrive at another
    // number of pages than the file has.
    const CAGridPrinter::PageSetupScope setup(printer, commands->GetPrintProperties());
    EXPECT_EQ(static_cast<int>(pages.size()),
              CAGridPrinter(*view, commands->GetPrintProperties(), commands->GetPageFields(),
                            view->GetGridWidget()->font())
                  .CountPages(printer));
}

TEST_F(GridPrintTest, GroupsPrintTheGuestsOfOpenGroupsInThePreviewToo) {
    Open();
    CAGuestsRegularView* view = Regular(Frames(CAKind::kGroup).at(0), 0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->ExpandRow(Row(*view, ids.a1), true));
    CAGridCommands* commands = CAGridCommands::Of(*view);
    ASSERT_NE(commands, nullptr);

    QPrinter printer(QPrinter::HighResolution);
    const QString file = SetUpPdf(printer, "groups.pdf");
    ASSERT_TRUE(commands->PrintTo(printer));
    const std::vector<PdfPage> pages = Read(file);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList words = Words(pages[0]);
    // A1 with its guests g2 and g3; A2 is closed, so g4 is not there.
    for (const char* word : {"Unassigned", "A1", "A2", "g2", "g3", "Name", "Guests"}) EXPECT_TRUE(words.contains(word)) << word;
    EXPECT_FALSE(words.contains("g4"));
    EXPECT_EQ(EdgeLine(pages[0], true), "wedding.event - Groups: A");

    // The preview shows the same pages, from the application's printer.
    SetUpPdf(app->GetPrinter(), "unused.pdf");
    bool shown = false;
    // Run does not return while the preview is open, so the handler is registered first and has to
    // close the dialog itself. The wait gives the preview time to draw its pages before the
    // screenshot.
    apptest::WhenDialogShows([&](QWidget* dialog) {
        shown = qobject_cast<QPrintPreviewDialog*>(dialog) != nullptr;
        dialog->resize(900, 700);
        QTest::qWait(50);
        apptest::SaveScreenshot(dialog, "grid-print-preview");
        dialog->close();
    });
    ASSERT_TRUE(Run(57609));
    EXPECT_TRUE(shown);
}

TEST_F(GridPrintTest, PrintAndPrintSetupGoThroughTheApplicationsPrinter) {
    Open();
    QPrinter& printer = app->GetPrinter();
    SetUpPdf(printer, "setup.pdf");
    // Has to follow SetUpPdf, which sets portrait.
    printer.setPageOrientation(QPageLayout::Landscape);
    // Print Setup of a list: the floor plan's pages follow the printer.
    apptest::WhenDialogShows([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    ASSERT_TRUE(Run(57606));
    // The long side of A4 is the width in landscape: 297 mm / 25.4 * 1000 = 11693. Portrait would
    // give 8268.
    EXPECT_EQ(GetFloorplanModel()->GetPageSettings().paperWidth, 11693);  // A4 across, in 1/1000 inch
    const QString file = dir.filePath("printed.pdf");
    printer.setOutputFileName(file);

    // Print: the print dialog, then the list on the printer it leaves.
    apptest::WhenDialogShows([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    ASSERT_TRUE(Run(57607));
    const std::vector<PdfPage> pages = Read(file);
    ASSERT_EQ(pages.size(), 1u);
    // The landscape setting made before Print Setup has lasted through both dialogs into the
    // printed page.
    EXPECT_GT(pages[0].width, pages[0].height);
    EXPECT_EQ(EdgeLine(pages[0], true), "wedding.event - Groups: A");

    // A file that cannot be written is said so, not taken for printed.
    ScopedMessageBoxRecorder boxes;
    // The folder in this path is not created, so the printer cannot open its file.
    printer.setOutputFileName(dir.filePath("no such folder/printed.pdf"));
    CAGridView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(CAGridCommands::Of(*view)->PrintTo(printer));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, LoadResString(9192));
}

TEST_F(GridPrintTest, PageSetupSetsTheHeaderFooterAndMargins) {
    Open();
    CAGuestsRegularView* view = Regular(Frames(CAKind::kGroup).at(0), 0);
    ASSERT_NE(view, nullptr);
    CAGridCommands* commands = CAGridCommands::Of(*view);
    ASSERT_NE(commands, nullptr);
    ScopedMessageBoxRecorder boxes;

    bool refusedStaysOpen = false;
    apptest::WhenDialogShows([&](QWidget* dialog) {
        Type(dialog, "header", "Seating of &[Sheet]");
        Type(dialog, "footer", "");
        Type(dialog, "marginLeft", "wide");
        apptest::SaveScreenshot(dialog, "grid-page-setup");
        QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
        // Read between the two clicks: the first is refused because "wide" is no number, the
        // second accepts 30 and ends the dialog.
        refusedStaysOpen = dialog->isVisible() && dialog->focusWidget() == dialog->findChild<QLineEdit*>("marginLeft");
        Type(dialog, "marginLeft", "30");
        QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    ASSERT_TRUE(Run(57605));
    EXPECT_TRUE(refusedStaysOpen);
    // One box in all, so the corrected margin was taken without a message.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "Illegal number value");
    const CAGridPrintProperties& set = commands->GetPrintProperties();
    // The header is kept with its field code; the sheet's name is filled in when a page is
    // printed, which gives "Seating of A" below.
    EXPECT_EQ(set.header, "Seating of &[Sheet]");
    EXPECT_EQ(set.footer, "");
    EXPECT_EQ(set.marginLeft, 30.0);

    QPrinter printer(QPrinter::HighResolution);
    const QString file = SetUpPdf(printer, "setup.pdf");
    ASSERT_TRUE(commands->PrintTo(printer));
    const std::vector<PdfPage> pages = Read(file);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(EdgeLine(pages[0], true), "Seating of A");
    // No footer; the rows start 30 mm from the left edge.
    EXPECT_FALSE(Words(pages[0]).contains("/"));
    double left = 1e9;
    for (const PdfWord& w : pages[0].words) left = std::min(left, w.xMin);
    // Word positions are in points, 72 to the inch: 30 mm is about 85 and 36 mm about 102. The
    // leftmost word of the page has to start between the two, which leaves 6 mm for the space
    // between the margin and the text.
    EXPECT_GT(left, 30 / 25.4 * 72);
    EXPECT_LT(left, 36 / 25.4 * 72);
}

}  // namespace
