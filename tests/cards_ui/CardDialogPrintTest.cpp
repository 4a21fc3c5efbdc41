// Cards designed in the Placement Cards dialog and printed from it to PDF,
// read back with poppler.

#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>

#include "DialogFixture.h"
#include "PdfProbe.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tools/ui/CACardPrintDlg.h"

namespace {

constexpr double kPt = 0.72;  // points per hundredth of an inch

class DialogPrintTest : public CardDialogTest {
protected:
    void SetUp() override {
        CardDialogTest::SetUp();
        file = dir.filePath("cards.pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        host.printer = &printer;
        host.confirmPrint = [this](QPrinter& p, bool landscape) {
            confirmed.push_back(landscape);
            return &p == &printer;
        };
        host.setStatusText = [this](int pane, const QString& text) {
            EXPECT_EQ(pane, 0);
            status << text;
        };
    }

    // Chooses a field, text and alignment in the editor and inserts them.
    static void InsertItem(QWidget* dlg, const QString& field, const QString& text, int alignment) {
        auto* fields = Control<QComboBox>(dlg, 1178);
        ChooseEntry(fields, fields->findText(field));
        if (!text.isEmpty()) {
            auto* edit = Control<QLineEdit>(dlg, 1162);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
        ChooseEntry(Control<QComboBox>(dlg, 1166), alignment);
        QTest::mouseClick(Control<QPushButton>(dlg, 1063), Qt::LeftButton);
    }

    std::vector<PdfPage> Pages() {
        bool ok = false;
        std::vector<PdfPage> pages = ReadPdfWords(file, &ok);
        EXPECT_TRUE(ok) << "pdftotext (poppler-utils) must be installed";
        return pages;
    }

    // The first page as a picture, for a person to look at.
    void SavePageImage(const QString& name) {
        bool ok = false;
        RunTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", file,
                             ArtefactPath(name)}, &ok);
        EXPECT_TRUE(ok);
    }

    static std::vector<PdfWord> Words(const PdfPage& page, const QString& text) {
        std::vector<PdfWord> found;
        for (const PdfWord& w : page.words)
            if (w.text == text) found.push_back(w);
        return found;
    }

    QString file;
    QPrinter printer{QPrinter::HighResolution};
    CACardDialogHost host;
    std::vector<bool> confirmed;
    QStringList status;
};

TEST_F(DialogPrintTest, TentCardsOfOneSheetPrintBothSides) {
    CACardPrintDlg dlg(Event(), host);
    ShowActive(&dlg);
    ChooseEntry(Control<QComboBox>(&dlg, 1122), 1);  // Bride: Rose and Lily
    EXPECT_EQ(Control<QLineEdit>(&dlg, 1064)->text(), "2");
    EXPECT_EQ(Control<QLineEdit>(&dlg, 1067)->text(), "3");
    ChooseEntry(Control<QComboBox>(&dlg, 1165), 0);  // Avery 5305: 1 across, 2 down
    QTest::mouseClick(Control<QCheckBox>(&dlg, 1179), Qt::LeftButton);
    // The back's centre line: the table's name again, and "Table" at the
    // reader's left.
    ChooseEntry(Control<QComboBox>(&dlg, 1177), 7);
    InsertItem(&dlg, "Seater.Name", "", 0);
    InsertItem(&dlg, "Text", "Table", 2);
    dlg.grab().save(ArtefactPath("card-print-dialog-tent.png"));

    ScopedMessageBoxRecorder boxes;
    QTest::mouseClick(Control<QPushButton>(&dlg, 1160), Qt::LeftButton);
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().text;
    EXPECT_EQ(confirmed, std::vector<bool>{false});
    EXPECT_TRUE(dlg.isVisible());
    // Printing uses the working print; the event keeps its own until Close.
    EXPECT_FALSE(doc->IsModified());

    const std::vector<PdfPage> pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 612.0, 0.5);
    EXPECT_NEAR(pages[0].height, 792.0, 0.5);
    SavePageImage("cards-tent-page1");
    const QString names[] = {"Rose", "Lily"};
    for (int card = 0; card < 2; ++card) {
        SCOPED_TRACE(card);
        const double dy = card * 500 * kPt;  // the second row, 5 inches lower
        const std::vector<PdfWord> words = Words(pages[0], names[card]);
        ASSERT_EQ(words.size(), 2u);
        const PdfWord& back = words[0].yMin < words[1].yMin ? words[0] : words[1];
        const PdfWord& front = words[0].yMin < words[1].yMin ? words[1] : words[0];
        // Front: 48 points, centred between 0.5 and 8 inches; one line of 66
        // on a 2.5 inch side leaves gaps of 92: its box starts 0.92 inch
        // below the fold at 3.25 inches.
        EXPECT_NEAR(front.xMid(), 425 * kPt, 1.0);
        EXPECT_NEAR(front.yMin, 417 * kPt + dy, 3.0);
        // Back, upside down: a line of 50 with gaps of 100 ends 1 inch above
        // the fold and fills its box from the side away from it.
        EXPECT_NEAR(back.yMin, 175 * kPt + dy, 3.0);
        EXPECT_LT(back.yMax, 225 * kPt + dy);
        EXPECT_GT(front.height() / back.height(), 1.2);
        // The reader's left is the page's right.
        const std::vector<PdfWord> table = Words(pages[0], "Table");
        ASSERT_EQ(table.size(), 2u);
        EXPECT_NEAR(std::max(table[0].xMax, table[1].xMax), 800 * kPt, 1.0);
    }
    EXPECT_EQ(pages[0].words.size(), 6u);

    EXPECT_EQ(status.first(), "Card printing...Preparing printer...");
    EXPECT_TRUE(status.contains("Card printing...Printing card 3 of on page 1..."));
    EXPECT_EQ(status.last(), "");
}

TEST_F(DialogPrintTest, GuestLabelsOverAllSheetsFillThePageAcrossThenDown) {
    CACardPrintDlg dlg(Event(), host);
    ShowActive(&dlg);
    ChooseEntry(Control<QComboBox>(&dlg, 1000), 0);  // Guests, all sheets: 1 to 5
    EXPECT_EQ(Control<QLineEdit>(&dlg, 1067)->text(), "5");
    ChooseEntry(Control<QComboBox>(&dlg, 1165), 5);  // Custom3: 10 labels, 2 across

    // The seater's name is no guest field: printing stops on it and shows
    // its line and item.
    ChooseEntry(Control<QComboBox>(&dlg, 1177), 0);
    ScopedMessageBoxRecorder boxes;
    QTest::mouseClick(Control<QPushButton>(&dlg, 1160), Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "Cards Error.\r\nField is undefined or not belog to the selected view.");
    EXPECT_EQ(Control<QComboBox>(&dlg, 1177)->currentIndex(), 2);
    EXPECT_EQ(Control<QListWidget>(&dlg, 1003)->currentRow(), 0);
    EXPECT_FALSE(QFile::exists(file));
    QTest::mouseClick(Control<QPushButton>(&dlg, 1020), Qt::LeftButton);
    EXPECT_TRUE(dlg.GetPage().m_print.m_lines.empty());

    ChooseEntry(Control<QComboBox>(&dlg, 1177), 0);
    InsertItem(&dlg, "Guest.First", "", 0);
    ChooseEntry(Control<QComboBox>(&dlg, 1177), 1);
    InsertItem(&dlg, "Text", "Welcome", 2);
    boxes.Clear();
    QTest::mouseClick(Control<QPushButton>(&dlg, 1160), Qt::LeftButton);
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().text;
    EXPECT_EQ(confirmed, std::vector<bool>{false});

    const std::vector<PdfPage> pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    SavePageImage("cards-labels-page1");
    // Two lines of 50 on a 1.75 inch label: gaps of 25.
    const QString names[] = {"Zoe", "Anna", "Ben", "Yves", "Carl"};
    const std::vector<PdfWord> welcome = Words(pages[0], "Welcome");
    ASSERT_EQ(welcome.size(), 5u);
    for (int card = 0; card < 5; ++card) {
        SCOPED_TRACE(card);
        const int col = card % 2;
        const int row = card / 2;
        const std::vector<PdfWord> name = Words(pages[0], names[card]);
        ASSERT_EQ(name.size(), 1u);
        EXPECT_NEAR(name[0].xMid(), (225 + 400 * col) * kPt, 1.0);
        EXPECT_NEAR(name[0].yMin, (75 + 200 * row) * kPt, 3.0);
        bool found = false;
        for (const PdfWord& w : welcome)
            found |= std::abs(w.xMin - (50 + 400 * col) * kPt) < 1.0 &&
                     std::abs(w.yMin - (150 + 200 * row) * kPt) < 3.0;
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(pages[0].words.size(), 10u);

    // Closing keeps what was printed.
    QTest::mouseClick(Control<QPushButton>(&dlg, 1), Qt::LeftButton);
    EXPECT_EQ(Event().m_cardPrints.front(), dlg.GetPage().m_print);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DialogPrintTest, RangeOutsideTheSheetIsRefusedBeforeThePrintDialog) {
    CACardPrintDlg dlg(Event(), host);
    ShowActive(&dlg);
    ChooseEntry(Control<QComboBox>(&dlg, 1122), 2);  // Groom: Oak, cards 2 to 2
    auto* first = Control<QLineEdit>(&dlg, 1064);
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, "1");
    ScopedMessageBoxRecorder boxes;
    QTest::mouseClick(Control<QPushButton>(&dlg, 1160), Qt::LeftButton);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                                 "Cards Error.\r\nCards range should be in the range of 2 and 2 and must not be empty."});
    EXPECT_TRUE(confirmed.empty());
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
