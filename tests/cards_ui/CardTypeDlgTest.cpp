// Card Details, opened from the Placement Cards dialog, and what it keeps.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DialogFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tools/ui/CACardPrintDlg.h"
#include "tools/ui/CACardTypeDlg.h"

namespace {

using TypeDlgTest = CardDialogTest;

// Selecting everything first makes the first key replace the old value: "12" typed over "1.5"
// gives "12", not "1.512". Key events also make the edit emit textEdited, which setText would not.
void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

TEST_F(TypeDlgTest, BuiltInStockIsShownButCannotBeChanged) {
    CACardTypeDlg dlg(Event(), 0);
    ShowActive(&dlg);
    EXPECT_EQ(dlg.windowTitle(), "Card Details");
    EXPECT_EQ(Control<QLineEdit>(&dlg, 1009)->text(), "Avery 5305");
    EXPECT_EQ(Control<QLineEdit>(&dlg, 1012)->text(), "Medium Tent Card, 2.5\"x8.5\", 2 Cards per sheet, Laser");
    EXPECT_EQ(Control<QComboBox>(&dlg, 1175)->currentIndex(), 0);
    // Listed in id order and indexed by id - 1167, so 1167 takes "3.25" and 1174 takes the eighth
    // entry, "2". A change to the id range needs the same change here.
    const char* values[] = {"3.25", "0.5", "5", "7.5", "2.5", "7.5", "1", "2"};
    for (int id = 1167; id <= 1174; ++id) {
        auto* edit = Control<QLineEdit>(&dlg, id);
        EXPECT_EQ(edit->text(), values[id - 1167]) << id;
        EXPECT_FALSE(edit->isEnabled()) << id;
    }
    for (int id : {1009, 1012}) EXPECT_FALSE(Control<QLineEdit>(&dlg, id)->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(&dlg, 1175)->isEnabled());
    // Button 1 accepts the dialog and button 2 rejects it; both stay usable although the fields
    // are locked.
    for (int id : {1, 2}) EXPECT_TRUE(Control<QPushButton>(&dlg, id)->isEnabled());
    dlg.grab().save(ArtefactPath("card-details-avery5305.png"));
    QTest::mouseClick(Control<QPushButton>(&dlg, 1), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Event().m_cardTypes[0], GetBuiltInCardType(0));
    // SetUp ends with a save that leaves the flag clear, so this shows that OK on a locked stock
    // does not count as an edit.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(TypeDlgTest, CustomStockIsBoundedByThePageAndWarnedAboutAndKept) {
    // From the Placement Cards dialog: Custom1, Details...
    CACardPrintDlg cards(Event());
    ShowActive(&cards);
    // Entry 3 of the list is the stock kept in m_cardTypes[3], which is compared at the end.
    ChooseEntry(Control<QComboBox>(&cards, 1165), 3);
    // The answers are used up in order: OK for the range message, No for the page edge warning,
    // Yes for the overlap warning.
    ScopedMessageBoxRecorder boxes({IDOK, IDNO, IDYES});
    bool ran = false;
    // Queued before the click on 1163, because that click does not return until the details dialog
    // has closed. The zero timer fires inside the dialog's own event loop, so the locals captured
    // by reference are still alive.
    OnNextModal([&](QWidget* dlg) {
        ran = true;
        EXPECT_EQ(dlg->windowTitle(), "Card Details");
        auto* name = Control<QLineEdit>(dlg, 1009);
        auto* side = Control<QLineEdit>(dlg, 1168);
        auto* ok = Control<QPushButton>(dlg, 1);
        EXPECT_TRUE(name->isEnabled());
        Retype(name, "Round tables");
        // The page is chosen before the margin is typed because the limit follows the page:
        // landscape makes it 11 wide.
        ChooseEntry(Control<QComboBox>(dlg, 1175), 1);  // Letter Landscape

        // Beyond the landscape page's 11 inches: the range message, on
        // the field.
        Retype(side, "12");
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->focusWidget(), side);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, "Number should be between 0 and 11 ");

        // Within the page, but the second column would end at 17 inches:
        // shown at once, and asked about on OK. No keeps the dialog open.
        Retype(side, "10");
        auto* warning = dlg->findChild<QLabel*>("warning");
        ASSERT_NE(warning, nullptr);
        EXPECT_TRUE(warning->isVisible());
        EXPECT_TRUE(warning->text().contains("17 inches")) << warning->text().toStdString();
        dlg->grab().save(ArtefactPath("card-details-warning.png"));
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_EQ(boxes.Count(), 2u);
        EXPECT_EQ(boxes.Last().text,
                  "Card Details warning.\r\nThe labels run past the right edge of the page: the last column "
                  "ends at 17 inches, the page is 11 inches wide.\r\nDo you want to keep these values?");
        // The mask drops icon and default button bits, leaving just the set of buttons to compare.
        EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, MB_YESNO);

        // A margin that fits clears the warning.
        Retype(side, "1.5");
        EXPECT_FALSE(warning->isVisible());
        // Overlapping labels are warned about too; Yes keeps them.
        Retype(Control<QLineEdit>(dlg, 1170), "3");
        EXPECT_TRUE(warning->isVisible());
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(dlg->isVisible());
    });
    QTest::mouseClick(Control<QPushButton>(&cards, 1163), Qt::LeftButton);
    ASSERT_TRUE(ran);
    // A failed ASSERT inside the step leaves only the lambda, so the count is checked again out
    // here.
    ASSERT_EQ(boxes.Count(), 3u);
    EXPECT_EQ(boxes.Last().text,
              "Card Details warning.\r\nThe horizontal pitch is smaller than the label width, so labels side "
              "by side overlap.\r\nDo you want to keep these values?");

    // Written at once, whatever the Placement Cards dialog does next.
    QTest::keyClick(&cards, Qt::Key_Escape);
    // Starts from the built-in stock and changes just what was typed or chosen, so the comparison
    // also catches a field altered by accident. The single page choice accounts for three of
    // these: width, height and the landscape flag.
    CACardType expected = GetBuiltInCardType(3);
    expected.m_name = "Round tables";
    expected.m_pageWidth = 11.0f;
    expected.m_pageHeight = 8.5f;
    expected.m_landscape = 1;
    expected.m_sideMargin = 1.5f;
    expected.m_horizontalPitch = 3.0f;
    EXPECT_EQ(Event().m_cardTypes[3], expected);
    EXPECT_TRUE(doc->IsModified());
    Save();
    // Reopen closes the document and loads the file again, so this compares what was stored on
    // disk, not what was still in memory.
    EXPECT_EQ(Reopen().m_cardTypes[3], expected);
}

TEST_F(TypeDlgTest, CancelKeepsTheStockAsItWas) {
    CACardTypeDlg dlg(Event(), 5);
    ShowActive(&dlg);
    // Typed values stay in the fields until OK. Cancel must leave both the stock and the modified
    // flag alone.
    Retype(Control<QLineEdit>(&dlg, 1174), "7");
    Retype(Control<QLineEdit>(&dlg, 1171), "0.7");
    QTest::mouseClick(Control<QPushButton>(&dlg, 2), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(Event().m_cardTypes[5], GetBuiltInCardType(5));
    EXPECT_FALSE(doc->IsModified());
}

}  // namespace
