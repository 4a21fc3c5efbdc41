/*
 * Prints placement cards through a QPrinter into a temporary PDF, then reads words, positions and
 * fonts back from that file and compares them with the card layout. The layout counts in
 * hundredths of an inch from the page's top left and the PDF in points, so expected positions are
 * written in the first and multiplied by kPt. The drawing tests go either straight to
 * DrawCardPages with made-up items or through PrintCards with a whole event. Two tests read no PDF
 * text: one checks the font conversion, the other the print dialog's options.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include "PdfProbe.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tools/CACardLayout.h"
#include "tools/CACardPrinting.h"
#include "tools/ui/CACardPainterSurface.h"

namespace {

constexpr double kPt = 0.72;  // points per hundredth of an inch

class NumberedItems : public CACardItems {
public:
    explicit NumberedItems(std::int32_t count) : m_count(count) {}
    // The id is the card number itself, and a number past the count gives -1. The number is passed
    // by reference but stays unchanged here, so no card is skipped.
    std::int32_t ItemIdForCard(std::int32_t& n, std::int32_t) const override {
        return n <= m_count ? n : -1;
    }
    // Puts field and card into one word without blanks: field 401 on card 2 prints as F401n2,
    // which can be looked up as a single PDF word.
    std::string FieldText(std::int32_t id, std::int32_t field) const override {
        return "F" + std::to_string(field) + "n" + std::to_string(id);
    }

private:
    std::int32_t m_count;
};

CACardLine Line(std::int32_t twips, const char* face, std::uint32_t effects,
                std::vector<CACardField> items) {
    CACardLine line;
    line.m_charFormat.SetHeight(twips);
    line.m_charFormat.SetFaceName(face);
    line.m_charFormat.SetEffects(effects);
    line.m_items = std::move(items);
    return line;
}

// Front: a bold mono name centred, an italic serif line with a left and a
// right run; back: the type centred and "Back" at the reader's right.
CACardPrint TentPrint() {
    CACardPrint print;
    print.m_border = 1;
    print.m_lines.resize(6);
    // An item with field 0 prints its own text; the others are looked up through FieldText.
    print.m_lines[0] = Line(720, "DejaVu Sans Mono", CACardCharFormat::kBold, {{401, "", kCardAlignCenter}});
    print.m_lines[1] = Line(720, "DejaVu Serif", CACardCharFormat::kItalic,
                            {{0, "Seats", kCardAlignLeft}, {405, "", kCardAlignRight}});
    print.m_lines[5] = Line(960, "DejaVu Sans", 0, {{403, "", kCardAlignCenter}, {0, "Back", kCardAlignRight}});
    return print;
}

struct PdfFixture : testing::Test {
    // Declared before the printer, so the folder is removed only after the printer has been
    // destroyed.
    QTemporaryDir dir;
    QString file;
    QPrinter printer{QPrinter::HighResolution};

    void SetUp() override {
        // A fatal failure here keeps the test body from running.
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("cards.pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    }

    // Returns the first match only, as a pointer into page.words, so the page has to outlive it. A
    // miss is recorded as a failure and gives null, which callers must check before they use the
    // result.
    const PdfWord* Find(const PdfPage& page, const QString& text) {
        for (const PdfWord& w : page.words)
            if (w.text == text) return &w;
        ADD_FAILURE() << "no word " << text.toStdString();
        return nullptr;
    }
};

TEST_F(PdfFixture, TentCardsLandInTheirBoxesOnEveryPage) {
    CAQtCardPrinter cards(printer);
    const CACardType type = GetBuiltInCardType(0);  // 1 across, 2 down, portrait
    cards.SetPageSettings(type.m_landscape != 0);
    CACardSurface* surface = cards.OpenSurface();
    // Three cards at two to a page need two pages. The result is 0 on success and an error code
    // otherwise.
    ASSERT_EQ(DrawCardPages(TentPrint(), type, 1, 3, NumberedItems(3), *surface), 0);

    bool ok = false;
    const std::vector<PdfPage> pages = ReadPdfWords(file, &ok);
    ASSERT_TRUE(ok) << "pdftotext (poppler-utils) must be installed";
    ASSERT_EQ(pages.size(), 2u);
    for (const PdfPage& page : pages) {
        EXPECT_NEAR(page.width, 612.0, 0.5);  // Letter, portrait
        EXPECT_NEAR(page.height, 792.0, 0.5);
    }
    // Each card has three fields and two literals, five words in all. The exact counts also show
    // that the unused place below card 3 stays blank.
    EXPECT_EQ(pages[0].words.size(), 2u * 5u);
    EXPECT_EQ(pages[1].words.size(), 5u);

    for (int card = 1; card <= 3; ++card) {
        SCOPED_TRACE(card);
        // Cards 1 and 2 give index 0, card 3 gives 1. Card 2 is the only one in the second row,
        // 500 * 0.72 = 360 points lower.
        const PdfPage& page = pages[(card - 1) / 2];
        const double dy = ((card - 1) % 2) * 500 * kPt;  // second row: 5 inches lower
        const QString n = QString::number(card);
        // Front line 0: centred between 0.5 and 8 inches, hanging 0.5 inch
        // below the fold at 3.25 inches.
        const PdfWord* name = Find(page, "F401n" + n);
        ASSERT_TRUE(name);
        EXPECT_NEAR(name->xMid(), 425 * kPt, 1.0);
        // Two lines of 50 on a side of 250 leave three gaps of (250 - 100) / 3 = 50. The first box
        // therefore runs from 375 to 425 and the second starts at 475.
        EXPECT_NEAR(name->yMin, 375 * kPt + dy, 3.0);
        EXPECT_LT(name->yMax, 425 * kPt + dy);
        // Front line 1: one inch below the fold, runs at the label's edges.
        const PdfWord* seats = Find(page, "Seats");
        const PdfWord* count = Find(page, "F405n" + n);
        ASSERT_TRUE(seats && count);
        // Both cards of a page print the same "Seats", and Find returns the first one, so its
        // position is compared for the upper card only.
        if (card % 2 == 1) {
            EXPECT_NEAR(seats->xMin, 50 * kPt, 1.0);
            EXPECT_NEAR(seats->yMin, 475 * kPt + dy, 3.0);
        }
        EXPECT_NEAR(count->xMax, 800 * kPt, 1.0);
        EXPECT_NEAR(count->yMin, 475 * kPt + dy, 3.0);
        // Back line 5, upside down above the fold: its box runs from 1.67 to
        // 2.33 inches and the text fills it from the side away from the fold.
        const PdfWord* back = Find(page, "F403n" + n);
        const PdfWord* reader = Find(page, "Back");
        ASSERT_TRUE(back && reader);
        EXPECT_NEAR(back->xMid(), 425 * kPt, 1.0);
        // One line of 66 leaves gaps of (250 - 66) / 2 = 92: the box ends at 325 - 92 = 233 and
        // begins at 233 - 66 = 167.
        EXPECT_NEAR(back->yMin, 167 * kPt + dy, 3.0);
        EXPECT_LT(back->yMax, 233 * kPt + dy);
        // The reader's right is the page's left.
        if (card % 2 == 1) {
            EXPECT_NEAR(reader->xMin, 50 * kPt, 1.0);
        }
        // Sizes: 0.36 and 0.48 inch characters.
        EXPECT_NEAR(back->height() / name->height(), 48.0 / 36.0, 0.08);
        // A word's box is taller than its characters, so the height only has to lie between 1 and
        // 1.4 times the size, about 25.9 to 36.3 points.
        EXPECT_GT(name->height(), 36 * kPt);
        EXPECT_LT(name->height(), 36 * kPt * 1.4);
    }

    const QStringList fonts = ReadPdfFonts(file, &ok);
    ASSERT_TRUE(ok);
    // Needs the DejaVu fonts installed; a substituted font would be listed under its own name.
    EXPECT_TRUE(fonts.contains("DejaVuSansMono-Bold")) << fonts.join(",").toStdString();
    EXPECT_TRUE(fonts.contains("DejaVuSerif-Italic")) << fonts.join(",").toStdString();
    EXPECT_TRUE(fonts.contains("DejaVuSans")) << fonts.join(",").toStdString();
}

TEST_F(PdfFixture, LineFontBecomesTheQFont) {
    CAPainterCardSurface surface(printer);
    // A height of 730 is not a multiple of 20: 36.5 is cut to 36, not rounded up.
    CACardLine line = Line(730, "DejaVu Serif", CACardCharFormat::kBold | CACardCharFormat::kItalic |
                                                    CACardCharFormat::kUnderline | CACardCharFormat::kStrikeOut,
                           {});
    CACardFont cardFont;
    ASSERT_TRUE(line.CreateLineFont(cardFont, true));
    ASSERT_TRUE(surface.StartDoc("x"));
    const QFont font = surface.MakeQFont(cardFont);
    EXPECT_EQ(font.family(), "DejaVu Serif");
    // -36 hundredths of an inch at the printer's resolution.
    EXPECT_EQ(font.pixelSize(), 36 * printer.resolution() / 100);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    // The same cardFont is filled a second time, so a style flag left over from the first call
    // would show up below.
    line.m_charFormat.SetEffects(0);
    line.CreateLineFont(cardFont, false);
    const QFont plain = surface.MakeQFont(cardFont);
    EXPECT_FALSE(plain.bold() || plain.italic() || plain.underline() || plain.strikeOut());
    surface.EndDoc();
}

TEST_F(PdfFixture, LandscapeStockPrintsOnLandscapeLetter) {
    // Starting from A4 gives the Letter check below its meaning: SetPageSettings has to change the
    // paper size as well as the orientation.
    printer.setPageSize(QPageSize(QPageSize::A4));
    CAQtCardPrinter cards(printer);
    const CACardType type = GetBuiltInCardType(1);  // Avery 5309, 11 x 8.5
    cards.SetPageSettings(type.m_landscape != 0);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    ASSERT_EQ(DrawCardPages(GetDefaultCardPrint(), type, 1, 2, NumberedItems(2), *cards.OpenSurface()), 0);

    bool ok = false;
    const std::vector<PdfPage> pages = ReadPdfWords(file, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(pages.size(), 2u);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(pages[p].width, 792.0, 0.5);
        EXPECT_NEAR(pages[p].height, 612.0, 0.5);
        // This stock holds one card per page and the default print has a single item, hence one
        // word.
        ASSERT_EQ(pages[p].words.size(), 1u);
        const PdfWord& w = pages[p].words[0];
        EXPECT_EQ(w.text, "F401n" + QString::number(p + 1));
        // Centred between 0.75 and 10.25 inches, 1.42 inches below the fold
        // at 4.5 inches: box top 5.92 inches.
        EXPECT_NEAR(w.xMid(), 550 * kPt, 1.0);
        // One line of 66 on a 350 label leaves (350 - 66) / 2 = 142 above it, and 450 + 142 = 592.
        EXPECT_NEAR(w.yMin, 592 * kPt, 3.0);
    }
    cards.SetPageSettings(false);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

// The parent folder does not exist, so the output cannot be created. Drawing has to report that
// with a nonzero result, and no file may appear.
TEST_F(PdfFixture, UnwritableOutputIsRefused) {
    printer.setOutputFileName(dir.filePath("missing/folder/cards.pdf"));
    CAQtCardPrinter cards(printer);
    EXPECT_EQ(DrawCardPages(GetDefaultCardPrint(), GetBuiltInCardType(1), 1, 1, NumberedItems(1),
                            *cards.OpenSurface()),
              906);
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/folder/cards.pdf")));
}

TEST_F(PdfFixture, PrintCardsFromTheEvent) {
    // One seater sheet: its unassigned seater, then three tables.
    CAEvent event;
    for (int id : {401, 408}) event.m_fields.SetAt(id, GetBuiltInField(id));
    // The byte E9 is an accented e in Latin-1 and Windows-1252, and the PDF must give it back as
    // U+00E9. The escape has to end the literal, since a hex digit after it would be read as part
    // of it.
    const char* names[] = {"Unassigned", "Rose", "Caf\xE9", "Iris"};
    for (int i = 0; i < 4; ++i) {
        CASeater& seater = event.m_seaters[21 + i];
        seater.SetId(21 + i);
        seater.m_values.SetAt(401, names[i]);
        seater.m_values.SetAt(408, "Note" + std::to_string(i));
        event.m_seaterOrder.Add(21 + i);
    }
    // Drops the sheets a new event starts with, so that the card numbers count within this one
    // sheet.
    event.m_seaterSheets.SetSize(0);
    event.m_seaterSheets.Add(CASheet("Sheet 1", 0, 21));

    CACardPrint print = event.m_cardPrints[0];  // the seater's name, Avery 5309
    print.m_lines.resize(4);
    // Index 3 is the line below the centre line, which already holds the name.
    print.m_lines[3].m_items.emplace_back(408, "", kCardAlignLeft);

    // The confirm callback accepts only a landscape page, so starting in portrait shows that
    // PrintCards turns the page before it asks.
    printer.setPageOrientation(QPageLayout::Portrait);
    CAQtCardPrinter cards(printer);
    std::vector<bool> asked;
    cards.confirm = [&](QPrinter& p, bool landscape) {
        asked.push_back(landscape);
        return &p == &printer && p.pageLayout().orientation() == QPageLayout::Landscape;
    };
    std::vector<std::string> status;
    cards.status = [&](const std::string& s) { status.push_back(s); };
    ScopedMessageBoxRecorder boxes;
    // Card 1 is the unassigned seater, so cards 2 to 4 are the three tables, one to a page.
    ASSERT_TRUE(PrintCards(event, print, 2, 4, cards));
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(asked, std::vector<bool>{true});
    ASSERT_FALSE(status.empty());
    // The last message is empty, which clears the status line once printing is over.
    EXPECT_EQ(status.back(), "");

    bool ok = false;
    const std::vector<PdfPage> pages = ReadPdfWords(file, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(pages.size(), 3u);
    const QString expected[] = {"Rose", QString::fromUtf8("Caf\u00e9"), "Iris"};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(pages[p].width, 792.0, 0.5);
        EXPECT_NEAR(pages[p].height, 612.0, 0.5);
        ASSERT_EQ(pages[p].words.size(), 2u);
        // Taken by position: this relies on the upper line being listed first.
        const PdfWord& name = pages[p].words[0];
        const PdfWord& note = pages[p].words[1];
        EXPECT_EQ(name.text, expected[p]);
        EXPECT_EQ(note.text, "Note" + QString::number(p + 1));
        // Two lines of 66 and 50 on a 3.5 inch label: gap (350 - 116) / 3 =
        // 78, so the name's box starts 0.78 inch below the fold at 4.5 and
        // the note's 0.78 below the name's end.
        EXPECT_NEAR(name.xMid(), 550 * kPt, 1.0);
        EXPECT_NEAR(name.yMin, 528 * kPt, 3.0);
        EXPECT_NEAR(note.xMin, 75 * kPt, 1.0);
        // The name's box ends at 528 + 66 = 594, and another gap of 78 gives 672.
        EXPECT_NEAR(note.yMin, 672 * kPt, 3.0);
    }
}

TEST_F(PdfFixture, PageTurnedInTheDialogPrintsAsTheAnswerSays) {
    // Seaters on Avery 5309 (landscape); the user turns the page to portrait.
    CAEvent event;
    event.m_fields.SetAt(401, GetBuiltInField(401));
    for (int id : {21, 22}) {
        CASeater& seater = event.m_seaters[id];
        seater.SetId(id);
        seater.m_values.SetAt(401, "T" + std::to_string(id));
        event.m_seaterOrder.Add(id);
    }
    event.m_seaterSheets.SetSize(0);
    event.m_seaterSheets.Add(CASheet("Sheet 1", 0, 21));
    // Both passes share the printer and the file. The second begins with whatever orientation the
    // first left, so PrintCards has to set the page anew each time.
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        CAQtCardPrinter cards(printer);
        // Turns the page as a user could in the print dialog and then agrees to print, so the
        // printer no longer matches the stock.
        cards.confirm = [](QPrinter& p, bool) {
            p.setPageOrientation(QPageLayout::Portrait);
            return true;
        };
        ScopedMessageBoxRecorder boxes;
        // Has to be queued beforehand, because the question comes up inside PrintCards.
        boxes.QueueAnswer(answer);
        ASSERT_TRUE(PrintCards(event, event.m_cardPrints[0], 2, 2, cards));
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, MB_YESNO);
        bool ok = false;
        const std::vector<PdfPage> pages = ReadPdfWords(file, &ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(pages.size(), 1u);
        // Yes returns to the stock's landscape, 792 points wide; No keeps the user's portrait, 612
        // wide. IsLandscape must agree with the page that was printed.
        EXPECT_NEAR(pages[0].width, answer == IDYES ? 792.0 : 612.0, 0.5);
        EXPECT_EQ(cards.IsLandscape(), answer == IDYES);
    }
}

// The cards are chosen by first and last number before this dialog, so it offers the whole job
// only. The dialog is set up but not shown, which lets the test run without anyone to answer it.
TEST_F(PdfFixture, PrintDialogOffersNoSelectionOrPageRange) {
    QPrintDialog dialog(&printer);
    SetUpCardPrintDialog(dialog);
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintCurrentPage));
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintCollateCopies));
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintToFile));
    EXPECT_EQ(dialog.printRange(), QAbstractPrintDialog::AllPages);
}

}  // namespace
