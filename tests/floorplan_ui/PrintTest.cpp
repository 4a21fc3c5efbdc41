// Printing the plan: at its scale, on its page settings, across pages.

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include "../cards_ui/PdfProbe.h"
#include "WindowFixture.h"
#include "floorplan/ui/CAFloorplanPrinting.h"
#include "platform/core/diagram/DgCommands.h"

namespace {

struct PrintTest : WindowFixture {
    QTemporaryDir dir;

    // `choose` stands for what the user changes in the print dialog.
    std::vector<PdfPage> PrintPdf(const std::function<void(QPrinter&)>& choose = {}) {
        const QString file = dir.filePath("plan.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        SetUpPrinter(printer, model());
        if (choose) choose(printer);
        EXPECT_TRUE(view().PrintTo(printer));
        bool ok = false;
        std::vector<PdfPage> pages = ReadPdfWords(file, &ok);
        EXPECT_TRUE(ok) << "pdftotext";
        return pages;
    }

    // The page and the centre of a seater's label ("Table 1 (2)" is three
    // words), -1 when no page holds it.
    struct Found {
        int page = -1;
        double x = 0, y = 0;
    };
    Found FindLabel(const std::vector<PdfPage>& pages, int seater) {
        const QStringList words = QString::fromStdString(Label(seater)).split(' ');
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const auto& w = pages[p].words;
            for (std::size_t i = 0; i + words.size() <= w.size(); ++i) {
                bool all = true;
                for (int k = 0; k < words.size(); ++k) all = all && w[i + k].text == words[k];
                if (all) {
                    const PdfWord& first = w[i];
                    const PdfWord& last = w[i + words.size() - 1];
                    return {static_cast<int>(p), (first.xMin + last.xMax) / 2, (first.yMin + first.yMax) / 2};
                }
            }
        }
        return {};
    }
};

TEST_F(PrintTest, ThePdfHoldsTheSeatersLabelsAtThePlansScale) {
    const std::vector<PdfPage> pages = PrintPdf();
    // Letter paper with half-inch margins takes 7.5 inches (720 units) of the
    // plan across: the stage that reaches to 744 needs a second page.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NEAR(pages[0].width, 612, 0.5);
    EXPECT_NEAR(pages[0].height, 792, 0.5);
    for (int seater = 1; seater <= 3; ++seater) {
        SCOPED_TRACE(seater);
        const Found f = FindLabel(pages, seater);
        ASSERT_EQ(f.page, 0);
        // One unit is 1/96 inch (3/4 point), from the half-inch margin.
        const dg::BoundsF b = placed[seater - 1]->GetBoundsF();
        EXPECT_NEAR(f.x, 36 + (b.left + b.right) / 2 * 0.75, 1.5);
        EXPECT_NEAR(f.y, 36 + (b.top + b.bottom) / 2 * 0.75, 3);
    }
}

TEST_F(PrintTest, ALongFloorGoesOnToPagesBelow) {
    model().SetSizeAndUnit(100, 200, 0, false);  // 1200 units long
    placed[2]->MoveTo(300, 1000);
    model().UpdateComponent(placed[2]);
    const std::vector<PdfPage> pages = PrintPdf();
    ASSERT_EQ(pages.size(), 4u);  // two across, two down
    EXPECT_EQ(FindLabel(pages, 1).page, 0);
    const Found low = FindLabel(pages, 3);
    EXPECT_EQ(low.page, 2);  // the first of the second row
    const dg::BoundsF b = placed[2]->GetBoundsF();
    EXPECT_NEAR(low.y, 36 + ((b.top + b.bottom) / 2 - 960) * 0.75, 3);
}

TEST_F(PrintTest, ThePaperChosenInThePrintDialogDecidesThePages) {
    // A4 across, as the print dialog may set it: 10.7 inches of plan fit.
    const std::vector<PdfPage> pages = PrintPdf([](QPrinter& printer) {
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0.5, 0.5, 0.5, 0.5),
                                          QPageLayout::Inch));
    });
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 842, 1);
    EXPECT_EQ(FindLabel(pages, 2).page, 0);
}

TEST_F(PrintTest, ThePreviewShowsEveryPage) {
    int shown = -1;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->updatePreview();
        QApplication::processEvents();
        shown = preview->pageCount();
        dialog->resize(900, 700);
        Shoot(*dialog, "print-preview");
        dialog->close();
    });
    EXPECT_TRUE(window.RunCommand(dg::cmd::kPrintPreview));
    EXPECT_EQ(shown, 2);
}

}  // namespace
