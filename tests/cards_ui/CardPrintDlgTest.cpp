// The Placement Cards dialog driven as a user drives it, and what it keeps in
// the event.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "DialogFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tools/ui/CACardFontDlg.h"
#include "tools/ui/CACardPrintDlg.h"
#include "tools/ui/CACardTypeDlg.h"

namespace {

using PrintDlgTest = CardDialogTest;

// Changing the print kind or the sheet recomputes the card range, and the range can be edited only
// while a single sheet is chosen. The checks follow one dialog through several choices, so their
// order matters.
TEST_F(PrintDlgTest, NewEventOpensOnSeaterNamesAndFollowsThePrintKindAndSheet) {
    CACardPrintDlg dlg(Event());
    ShowActive(&dlg);
    EXPECT_EQ(dlg.windowTitle(), "Placement Cards");

    auto* kind = Control<QComboBox>(&dlg, 1000);
    auto* sheet = Control<QComboBox>(&dlg, 1122);
    auto* first = Control<QLineEdit>(&dlg, 1064);
    auto* last = Control<QLineEdit>(&dlg, 1067);
    auto* items = Control<QListWidget>(&dlg, 1003);
    EXPECT_EQ(kind->currentText(), "Seaters");
    // "All" takes index 0, so the sheets start at 1: Bride is 1 and Groom is 2.
    EXPECT_EQ(Entries(sheet), (QStringList{"All", "Bride", "Groom"}));
    EXPECT_EQ(sheet->currentText(), "All");
    EXPECT_EQ(Control<QComboBox>(&dlg, 1165)->currentText(), "Avery 5309");
    EXPECT_EQ(Control<QComboBox>(&dlg, 1177)->currentText(), "Front Side, Third (Center) Line");
    // The empty last row stands for the end of the line, where a new item can be inserted.
    EXPECT_EQ(Entries(items), (QStringList{"Seater.Name, Center", ""}));
    EXPECT_EQ(items->currentRow(), 0);
    EXPECT_EQ(Control<QComboBox>(&dlg, 1178)->currentText(), "Seater.Name");
    EXPECT_EQ(Control<QComboBox>(&dlg, 1166)->currentText(), "Center");
    // The Text edit belongs to literal items and is disabled while a field such as Seater.Name is
    // chosen.
    EXPECT_FALSE(Control<QLineEdit>(&dlg, 1162)->isEnabled());
    // Two unassigned seaters and three tables; card 1 is an unassigned one.
    EXPECT_EQ(first->text(), "2");
    EXPECT_EQ(last->text(), "5");
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(last->isEnabled());
    dlg.grab().save(ArtefactPath("card-print-dialog.png"));

    // Groups over all sheets happen to give the same 2 to 5 as seaters, so the kind shows in the
    // numbers only once a single sheet is chosen below.
    ChooseEntry(kind, 1);  // Groups
    EXPECT_EQ(first->text(), "2");
    EXPECT_EQ(last->text(), "5");
    EXPECT_EQ(sheet->currentText(), "All");
    ChooseEntry(sheet, 2);  // Groom: its unassigned group, Jones, Brown
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(last->isEnabled());
    EXPECT_EQ(first->text(), "2");
    EXPECT_EQ(last->text(), "3");
    ChooseEntry(kind, 0);  // Guests keep the sheet: the sheet's first guest and Carl
    EXPECT_EQ(sheet->currentText(), "Groom");
    // No card is skipped for guests, so their range starts at 1 and not at 2.
    EXPECT_EQ(first->text(), "1");
    EXPECT_EQ(last->text(), "2");
    // The Field list offers the guest columns now; the seater's name item
    // stays as it was on its line.
    EXPECT_EQ(Control<QComboBox>(&dlg, 1178)->itemText(0), "Text");
    // findText gives -1 for a missing entry and 0 is taken by "Text", so a result above 0 means
    // the column is really there.
    EXPECT_TRUE(Control<QComboBox>(&dlg, 1178)->findText("Guest.First") > 0);
}


// Types a value over what an edit holds.
void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

TEST_F(PrintDlgTest, EditedLinesAreKeptOnCloseAndSurviveSaving) {
    CACardPrintDlg dlg(Event());
    ShowActive(&dlg);
    auto* location = Control<QComboBox>(&dlg, 1177);
    auto* items = Control<QListWidget>(&dlg, 1003);
    auto* field = Control<QComboBox>(&dlg, 1178);
    auto* text = Control<QLineEdit>(&dlg, 1162);
    auto* alignment = Control<QComboBox>(&dlg, 1166);
    auto* update = Control<QPushButton>(&dlg, 1022);
    auto* del = Control<QPushButton>(&dlg, 1020);

    // The back's last line does not exist yet: nothing to select or edit.
    ChooseEntry(location, 9);
    // Just the end row is listed and it is not selected, so the line's font button, Update and
    // Delete have nothing to act on. Insert still works and creates the line.
    EXPECT_EQ(Entries(items), QStringList{""});
    EXPECT_TRUE(items->selectedItems().isEmpty());
    EXPECT_FALSE(Control<QPushButton>(&dlg, 1164)->isEnabled());
    EXPECT_FALSE(update->isEnabled());
    EXPECT_FALSE(del->isEnabled());

    ChooseEntry(field, 0);  // Text
    EXPECT_TRUE(text->isEnabled());
    Retype(text, "Table");
    ChooseEntry(alignment, 2);  // Left
    QTest::mouseClick(Control<QPushButton>(&dlg, 1063), Qt::LeftButton);
    // Inserting at location 9 extends the print to ten lines, filling in those before it.
    EXPECT_EQ(dlg.GetPage().m_print.m_lines.size(), 10u);
    // A field after a literal of the same run gets no blank of its own.
    ChooseEntry(field, field->findText("Seater.Name"));
    EXPECT_FALSE(text->isEnabled());
    QTest::mouseClick(Control<QPushButton>(&dlg, 1063), Qt::LeftButton);
    // An insert goes in front of the end row and leaves that row current, so the next item lands
    // after the one before: two inserts, current row 2.
    EXPECT_EQ(Entries(items), (QStringList{"Text \"Table\", Left", "Seater.Name, Left", ""}));
    EXPECT_EQ(items->currentRow(), 2);

    // So the literal gets its blank by hand.
    ClickRow(items, 0);
    EXPECT_EQ(field->currentText(), "Text");
    EXPECT_EQ(text->text(), "Table");
    EXPECT_TRUE(update->isEnabled());
    Retype(text, "Table ");
    // Update rewrites the selected item in place; the order of the items does not change.
    QTest::mouseClick(update, Qt::LeftButton);
    EXPECT_EQ(items->item(0)->text(), "Text \"Table \", Left");
    // A second name, centred, in the same line; then taken out again.
    ClickRow(items, 2);
    ChooseEntry(alignment, 0);
    QTest::mouseClick(Control<QPushButton>(&dlg, 1063), Qt::LeftButton);
    ASSERT_EQ(items->count(), 4);
    // The insert pushed the end row to 3, so row 2 is now the centred name. Once it is deleted,
    // the end row is back at 2 and current.
    ClickRow(items, 2);
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_EQ(Entries(items), (QStringList{"Text \"Table \", Left", "Seater.Name, Left", ""}));
    EXPECT_EQ(items->currentRow(), 2);
    // The edits so far went to the dialog's own print; the event receives them when button 1
    // closes the dialog.
    EXPECT_FALSE(doc->IsModified());

    QTest::mouseClick(Control<QPushButton>(&dlg, 1), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    // A copy, so it can still be compared after the event has been saved and read back.
    const CACardPrint kept = dlg.GetPage().m_print;
    EXPECT_EQ(Event().m_cardPrints.front(), kept);
    EXPECT_TRUE(doc->IsModified());
    Save();
    CAEvent& reopened = Reopen();
    ASSERT_EQ(reopened.m_cardPrints.size(), 1u);
    EXPECT_EQ(reopened.m_cardPrints.front(), kept);
    // A field item keeps whatever the disabled Text edit held; printing
    // never reads it.
    EXPECT_EQ(reopened.m_cardPrints.front().m_lines[9].m_items,
              (std::vector<CACardField>{{0, "Table ", kCardAlignLeft}, {401, "Table", kCardAlignLeft}}));
}

TEST_F(PrintDlgTest, CloseUnchangedAndEscapeLeaveTheEventAlone) {
    // Copied rather than referenced, otherwise the comparison at the end would set the print
    // against itself.
    const CACardPrint before = Event().m_cardPrints.front();
    {
        CACardPrintDlg dlg(Event());
        ShowActive(&dlg);
        // Accepting without a change must not mark the document as modified.
        QTest::mouseClick(Control<QPushButton>(&dlg, 1), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(doc->IsModified());
    {
        CACardPrintDlg dlg(Event());
        ShowActive(&dlg);
        QTest::mouseClick(Control<QCheckBox>(&dlg, 1179), Qt::LeftButton);
        ChooseEntry(Control<QComboBox>(&dlg, 1165), 0);
        // Two settings have been changed by now, and Escape has to discard both.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    EXPECT_EQ(Event().m_cardPrints.front(), before);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(PrintDlgTest, NonNumberInTheRangeKeepsTheDialogOpen) {
    CACardPrintDlg dlg(Event());
    ShowActive(&dlg);
    // With "All" chosen the range edits are disabled, so a sheet has to be picked before anything
    // can be typed.
    ChooseEntry(Control<QComboBox>(&dlg, 1122), 1);
    auto* first = Control<QLineEdit>(&dlg, 1064);
    Retype(first, "two");
    ScopedMessageBoxRecorder boxes;
    QTest::mouseClick(Control<QPushButton>(&dlg, 1), Qt::LeftButton);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Illegal number value"});
    EXPECT_TRUE(dlg.isVisible());
    // The focus returns to the faulty edit, so the user can correct it at once.
    EXPECT_TRUE(first->hasFocus());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(PrintDlgTest, FontOfTheLineTakesTheChoiceAndKeepsAMissingFace) {
    CACardPrintDlg dlg(Event());
    ShowActive(&dlg);
    ScopedMessageBoxRecorder boxes;
    // Registered before the button is clicked, because that click does not return until the modal
    // font dialog has closed. The steps in here run while the click is still in progress.
    OnNextModal([&](QWidget* font) {
        EXPECT_EQ(font->windowTitle(), "Font");
        // The stored face is not installed here; it stays unless chosen.
        EXPECT_EQ(font->findChild<QComboBox*>("face")->currentText(), "Times New Roman");
        auto* size = font->findChild<QComboBox*>("size");
        EXPECT_EQ(size->currentText(), "48");
        size->setFocus();
        size->lineEdit()->selectAll();
        // 0 lies below the lowest size of 1, so Return brings up the range message and leaves the
        // dialog open.
        QTest::keyClicks(size, "0");
        QTest::keyClick(font, Qt::Key_Return);  // refused: stays open
        EXPECT_TRUE(font->isVisible());
        size->lineEdit()->selectAll();
        QTest::keyClicks(size, "20.5");
        QTest::mouseClick(font->findChild<QCheckBox*>("bold"), Qt::LeftButton);
        QTest::mouseClick(font->findChild<QCheckBox*>("underline"), Qt::LeftButton);
        static_cast<CACardFontDlg*>(font)->SetColour(0x00336699);
        font->grab().save(ArtefactPath("card-font-dialog.png"));
        QTest::keyClick(font, Qt::Key_Return);
    });
    QTest::mouseClick(Control<QPushButton>(&dlg, 1164), Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "Number should be between 1 and 1638 ");

    // Index 2 is the centre line of the front, the location selected when the dialog opens.
    const CACardCharFormat& format = dlg.GetPage().m_print.m_lines[2].m_charFormat;
    EXPECT_EQ(format.GetFaceName(), "Times New Roman");
    // The size is stored in twentieths of a point: 20.5 * 20 = 410, so half points are kept.
    EXPECT_EQ(format.GetHeight(), 410);
    EXPECT_EQ(format.GetEffects(), CACardCharFormat::kBold | CACardCharFormat::kUnderline);
    EXPECT_EQ(format.GetColour(), 0x00336699u);
    // Nothing else of the stored format moves.
    CACardCharFormat expected = CACardCharFormat();
    expected.SetHeight(410);
    expected.SetEffects(CACardCharFormat::kBold | CACardCharFormat::kUnderline);
    expected.SetColour(0x00336699);
    EXPECT_EQ(format, expected);
}

TEST_F(PrintDlgTest, HelpOpensTheDialogsTopic) {
    std::vector<unsigned> topics;
    CACardDialogHost host;
    host.showHelp = [&](unsigned context) { topics.push_back(context); };
    CACardPrintDlg dlg(Event(), host);
    ShowActive(&dlg);
    QTest::mouseClick(Control<QPushButton>(&dlg, 9), Qt::LeftButton);
    // Comparing the whole list shows that help was asked for exactly once, with this dialog's
    // context.
    EXPECT_EQ(topics, std::vector<unsigned>{0x20072});
    // A host without a showHelp callback leaves the Help button disabled.
    CACardPrintDlg without(Event());
    EXPECT_FALSE(Control<QPushButton>(&without, 9)->isEnabled());
}

}  // namespace
