// The Sheets dialog offscreen, driven with clicks and keys; every step is
// checked in the event and its undo history.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "grids/ui/CASheetsDlg.h"
#include "tests/columns/ColumnsFixture.h"
#include "tests/columns_ui/DialogDriver.h"
#include "tests/options_ui/UiTestSupport.h"

using namespace columnsui;

namespace {

using Names = std::vector<std::string>;
using SheetsDlgTest = columns::DialogPageTest;

TEST_F(SheetsDlgTest, OpensOnTheSheetsOfTheActiveViewsKind) {
    // Only the seaters' first sheet gets its own name, so the rows below prove which kind's sheets
    // the dialog lists.
    event.m_seaterSheets[0].m_name = "Round tables";
    CASheetsDlg dlg(event, 5);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), "Sheets");
    EXPECT_EQ(Control<QComboBox>(dlg, "1000")->currentText(), "Seater");
    EXPECT_EQ(Rows(dlg, "1056"), (QStringList{"Round tables", "B"}));
    EXPECT_EQ(Control<QListWidget>(dlg, "1056")->currentRow(), 0);
    EXPECT_EQ(Control<QLineEdit>(dlg, "1009")->text(), "Round tables");
    EXPECT_TRUE(Control<QCheckBox>(dlg, "1097")->isChecked());
    EXPECT_FALSE(Control<QPushButton>(dlg, "1007")->isEnabled()) << "the first sheet cannot go up";
    EXPECT_TRUE(Control<QPushButton>(dlg, "1008")->isEnabled());
    EXPECT_FALSE(ButtonTexts(dlg).contains("Cancel"));
    SaveScreenshot(dlg, "sheets-dialog-seaters");

    // Changing the kind refills the list and the name box and selects the first sheet; the names
    // are the untouched A and B.
    Choose(dlg, "1000", 1);
    EXPECT_EQ(Rows(dlg, "1056"), (QStringList{"A", "B"}));
    EXPECT_EQ(Control<QLineEdit>(dlg, "1009")->text(), "A");
    ClickRow(dlg, "1056", 1);
    EXPECT_EQ(Control<QLineEdit>(dlg, "1009")->text(), "B");
    EXPECT_FALSE(Control<QPushButton>(dlg, "1008")->isEnabled()) << "the last sheet cannot go down";
}

// The check box 1097 decides whether an edit reaches all three kinds or just the one shown. The
// test switches it off and on again between edits.
TEST_F(SheetsDlgTest, EditsTheLinkedSheetsAsTheUserClicks) {
    CASheetsDlg dlg(event, 1);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));

    Type(dlg, "1009", "Family");
    Click(dlg, "1096");
    for (int kind = 1; kind <= 3; ++kind) EXPECT_EQ(SheetNames(kind), (Names{"Family", "B"})) << kind;
    EXPECT_EQ(Rows(dlg, "1056"), (QStringList{"Family", "B"}));
    // The rename changed three kinds, yet it must be undone as a single step.
    EXPECT_EQ(manager.GetUndoStepCount(), 1u);

    // Friends before Family, in the guests alone.
    Click(dlg, "1097");
    Type(dlg, "1009", "Friends");
    Click(dlg, "1063");
    // The new sheet goes in before the selected one and becomes the selection, so Family moves
    // from row 0 to row 1.
    EXPECT_EQ(SheetNames(1), (Names{"Friends", "Family", "B"}));
    EXPECT_EQ(SheetNames(2), (Names{"Family", "B"}));
    EXPECT_EQ(Control<QListWidget>(dlg, "1056")->currentRow(), 0);
    Click(dlg, "1008");
    EXPECT_EQ(SheetNames(1), (Names{"Family", "Friends", "B"}));
    // The selection follows the moved sheet, so a further click would move Friends again and not
    // Family.
    EXPECT_EQ(Control<QListWidget>(dlg, "1056")->currentRow(), 1);

    // With all views again B goes from every kind, and the groups and
    // seaters are down to one sheet.
    Click(dlg, "1097");
    // B is at row 2 among the guests but was at row 1 in the other kinds, since Friends was added
    // to the guests alone. Removing it everywhere therefore has to go by the name, not by the row
    // number.
    ClickRow(dlg, "1056", 2);
    Click(dlg, "1020");
    EXPECT_EQ(SheetNames(1), (Names{"Family", "Friends"}));
    EXPECT_EQ(SheetNames(3), (Names{"Family"}));
    // The removed sheet was the last row, so the selection falls back to the new last one, 2 to 1.
    EXPECT_EQ(Control<QListWidget>(dlg, "1056")->currentRow(), 1);
    Choose(dlg, "1000", 2);
    EXPECT_FALSE(Control<QPushButton>(dlg, "1020")->isEnabled()) << "the only seater sheet";
    SaveScreenshot(dlg, "sheets-dialog-after-edits");

    // One undo step per click: four steps back to the start.
    EXPECT_EQ(manager.GetUndoStepCount(), 4u);
}

// The character lies outside ASCII, so Type sends it as a key event with its own text instead of a
// mapped key.
TEST_F(SheetsDlgTest, ANameTheEventCannotStoreIsRefusedAtTheBox) {
    CASheetsDlg dlg(event, 2);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    Type(dlg, "1009", QString("Tables ") + QChar(0x263A));
    Click(dlg, "1063");
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(dlg.focusWidget(), Control<QLineEdit>(dlg, "1009"));
    EXPECT_EQ(SheetNames(2), (Names{"A", "B"}));
    // The refusal has to come before a step is recorded, or Undo would be offered for an edit that
    // never happened.
    EXPECT_FALSE(manager.CanUndo());
}

TEST_F(SheetsDlgTest, ControlsFollowTheTablesTabOrder) {
    CASheetsDlg dlg(event, 1);
    const std::vector<std::string> ids = {"1000", "1056", "1009", "1063", "1096", "1020",
                                          "1007", "1008", "1097", "1",    "9"};
    // Both the set of controls and their sequence must match; the walk starts at the first id,
    // 1000, and ends when the chain returns to it.
    EXPECT_EQ(TabOrder(dlg, ids), ids);
}

}  // namespace
