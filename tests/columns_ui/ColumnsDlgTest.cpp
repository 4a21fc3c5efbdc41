// The Columns dialog offscreen, driven with clicks and keys; every step is
// checked in the event and in the notices the open grids would get.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

#include "grids/ui/CAColumnsDlg.h"
#include "tests/columns/ColumnsFixture.h"
#include "tests/columns_ui/DialogDriver.h"
#include "tests/options_ui/UiTestSupport.h"

using namespace columnsui;

namespace {

// The field notices as the grids get them: the field's id is read when the
// notice comes (a deleted definition is gone afterwards).
class FieldNotices : public CAModelChangeListener {
public:
    // The object registers its own address, so it has to unregister in the destructor; otherwise
    // the next model change would call into a dead listener.
    FieldNotices() { AddModelChangeListener(this); }
    ~FieldNotices() override { RemoveModelChangeListener(this); }
    void OnModelChange(int code, const CAModelChange& args) override {
        // Notices that carry no field are dropped, so the list holds field notices alone, in the
        // order they came.
        if (args.field) seen.emplace_back(code, args.field->GetId());
    }
    // Nothing empties this list during a test, so an entry may stem from any earlier step.
    std::vector<std::pair<int, int>> seen;
};

class ColumnsDlgTest : public columns::DialogPageTest {
protected:
    // Looks for the exact pair of code and field id. It tells that such a notice came at some time
    // since the fixture was built, not when or how often.
    bool HasNotice(int code, int fieldId) const {
        return std::find(fieldNotices.seen.begin(), fieldNotices.seen.end(), std::make_pair(code, fieldId)) !=
               fieldNotices.seen.end();
    }
    // As a member of the derived fixture it is built after the base part and destroyed before it,
    // so it listens for the whole test body.
    FieldNotices fieldNotices;
};

// The steps build on each other: each click acts on the selection and the box contents that the
// step before left behind.
TEST_F(ColumnsDlgTest, AddsHidesAndUpdatesColumnsAsTheUserClicks) {
    std::vector<int> helped;
    // The help callback keeps a reference to helped, so that vector is declared first and outlives
    // the dialog.
    CAColumnsDlg dlg(event, 2, nullptr, [&](int id) { helped.push_back(id); });
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), "Columns");
    EXPECT_EQ(Control<QComboBox>(dlg, "1000")->currentText(), "Group");
    EXPECT_EQ(Rows(dlg, "1002").back(), "- Last Item -");
    EXPECT_FALSE(ButtonTexts(dlg).contains("Cancel"));

    // Selecting a column fills the boxes from its definition, here name, type, width and the
    // visible tick.
    ClickRow(dlg, "1002", 1);
    EXPECT_EQ(Control<QLineEdit>(dlg, "1009")->text(), "Name");
    EXPECT_EQ(Control<QComboBox>(dlg, "1010")->currentText(), "String");
    EXPECT_EQ(Control<QLineEdit>(dlg, "1013")->text(), "15");
    EXPECT_TRUE(Control<QCheckBox>(dlg, "1017")->isChecked());
    ClickRow(dlg, "1001", RowOf(dlg, "1001", "Email"));
    EXPECT_EQ(Control<QLineEdit>(dlg, "1009")->text(), "Email");
    // The boxes now show Email while the selected column is still Name, and Update writes the
    // boxes into the selected column.
    EXPECT_FALSE(Control<QPushButton>(dlg, "1021")->isEnabled()) << "Update would write Email over Name";
    SaveScreenshot(dlg, "columns-dialog-groups");
    // Back to the selected column, and to Email again.
    ClickRow(dlg, "1002", 1);
    // Clicking the column that is already selected must refill the boxes too, although the
    // selection itself does not change.
    EXPECT_EQ(Control<QLineEdit>(dlg, "1009")->text(), "Name");
    EXPECT_TRUE(Control<QPushButton>(dlg, "1021")->isEnabled());
    ClickRow(dlg, "1001", RowOf(dlg, "1001", "Email"));
    EXPECT_EQ(Control<QLineEdit>(dlg, "1009")->text(), "Email");

    // Email goes in at the selected position: row 1 held Name, and afterwards row 1 of the list
    // and index 1 of the event's columns are both Email (358).
    Click(dlg, "1003");
    EXPECT_EQ(Columns(2)[1], 358);
    EXPECT_EQ(Rows(dlg, "1002")[1], "Email");
    auto* current = Control<QListWidget>(dlg, "1002");
    EXPECT_EQ(current->currentRow(), 1);
    EXPECT_EQ(current->item(1)->checkState(), Qt::Checked);
    EXPECT_TRUE(HasNotice(0x161, 358));

    // Space unticks the selected column: hidden in the groups grids at once.
    current->setFocus();
    QTest::keyClick(current, Qt::Key_Space);
    EXPECT_EQ(current->item(1)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(Field(358)->IsVisibleIn(2));
    // A hidden column keeps its place in the view; hiding clears its visibility and does not take
    // it out of the list.
    EXPECT_EQ(Columns(2)[1], 358);
    EXPECT_TRUE(HasNotice(0x164, 358));
    // The Visible box and the tick in the list show the same state, so a change through either
    // must appear in the other.
    EXPECT_FALSE(Control<QCheckBox>(dlg, "1017")->isChecked());
    // The Visible box ticks it again.
    Click(dlg, "1017");
    EXPECT_TRUE(Field(358)->IsVisibleIn(2));
    EXPECT_EQ(current->item(1)->checkState(), Qt::Checked);

    // The last column becomes a drop list; its parameter box opens as the
    // type is chosen.
    ClickRow(dlg, "1002", current->count() - 2);
    // The final row is the "- Last Item -" entry at count() - 1, which makes count() - 2 the last
    // real column.
    EXPECT_EQ(Control<QLineEdit>(dlg, "1009")->text(), "Comments");
    // A type without a parameter is chosen first, so that the box is seen closed before the drop
    // list opens it. Choose presses Down as often as the index says, so the entries must stand in
    // the order of the CAFieldType values.
    Choose(dlg, "1010", 1);
    EXPECT_FALSE(Control<QLineEdit>(dlg, "1011")->isEnabled());
    Choose(dlg, "1010", CAFieldType::kDropList);
    EXPECT_TRUE(Control<QLineEdit>(dlg, "1011")->isEnabled());
    Type(dlg, "1011", "Yes;No;Maybe");
    Type(dlg, "1009", "Remarks");
    Click(dlg, "1021");
    EXPECT_EQ(Field(364)->m_name, "Remarks");
    EXPECT_EQ(Field(364)->m_type.m_type, CAFieldType::kDropList);
    // The choices are typed with semicolons but stored one per line, so two semicolons become two
    // CR LF pairs.
    EXPECT_EQ(Field(364)->m_type.m_param, "Yes\r\nNo\r\nMaybe");
    EXPECT_TRUE(HasNotice(0x160, 364));
    EXPECT_EQ(Rows(dlg, "1002")[current->count() - 2], "Remarks");
    SaveScreenshot(dlg, "columns-dialog-updated");

    Click(dlg, "9");
    // Comparing the whole vector also fails if help was called twice or by an earlier click.
    EXPECT_EQ(helped, std::vector<int>{103});
    Click(dlg, "1");
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// Each refusal is followed by a corrected value in the same dialog, which shows that a refused Add
// New leaves the dialog usable and the typed text in place.
TEST_F(ColumnsDlgTest, RefusedValuesShowTheirMessageAndTakeTheFocusBack) {
    CAColumnsDlg dlg(event, 1);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_FALSE(Control<QPushButton>(dlg, "1019")->isEnabled()) << "Add New waits for a selected entry";
    EXPECT_FALSE(Control<QPushButton>(dlg, "9")->isEnabled()) << "no help to show";
    ClickRow(dlg, "1002", 1);
    // Taken before the first attempt and compared after both refusals, so neither may have added a
    // column.
    const std::vector<int> before = Columns(1);

    Type(dlg, "1009", "Table wish");
    Type(dlg, "1013", "500");
    Click(dlg, "1019");
    EXPECT_EQ(boxes.Last().text, "Number should be between 0 and 100 ");
    // The text is typed into control 1013, but the focus is expected on 1014, the id that the tab
    // order test lists as well.
    EXPECT_EQ(dlg.focusWidget()->objectName(), "1014") << "the width box";

    // The width is made valid first, so that only the name can be the reason for the next refusal.
    Type(dlg, "1013", "20");
    Type(dlg, "1009", QString("Table wish ") + QChar(0x2192));
    Click(dlg, "1019");
    EXPECT_EQ(boxes.Last().text.substr(0, 40), "This text holds a character that an even");
    EXPECT_EQ(dlg.focusWidget(), Control<QLineEdit>(dlg, "1009"));
    EXPECT_EQ(Columns(1), before);

    Type(dlg, "1009", "Table wish");
    Click(dlg, "1019");
    const int id = event.FindColumn(1, "Table wish");
    // FindColumn gives -1 for an unknown name, so this stops the test before Field(id) is asked
    // for a column that was not added.
    ASSERT_GE(id, CAEvent::kFirstUserFieldId);
    EXPECT_EQ(Field(id)->m_width, 20);
    EXPECT_EQ(Columns(1)[1], id);
    EXPECT_EQ(Rows(dlg, "1002")[1], "Table wish");
    EXPECT_TRUE(HasNotice(0x161, id));
    // Every guest view offers it.
    EXPECT_EQ(Columns(4).back(), id);
    // In the view being edited the new column takes the selected row, 1; in these other views it
    // is appended.
    EXPECT_EQ(Columns(5).back(), id);

    // Typed, then "- Last Item -" chosen: the typing stays, and the new
    // column goes at the end.
    Type(dlg, "1009", "Diet");
    Type(dlg, "1013", "");
    ClickRow(dlg, "1002", Control<QListWidget>(dlg, "1002")->count() - 1);
    EXPECT_EQ(Control<QLineEdit>(dlg, "1009")->text(), "Diet");
    Click(dlg, "1019");
    // An empty width is refused with another message than 500 was: it is no number at all, rather
    // than one out of range.
    EXPECT_EQ(boxes.Last().text, "Illegal number value") << "a column needs a width";
    EXPECT_EQ(event.FindColumn(1, "Diet"), -1);
    Type(dlg, "1013", "9");
    Click(dlg, "1019");
    const int diet = event.FindColumn(1, "Diet");
    EXPECT_EQ(Columns(1).back(), diet);
    EXPECT_EQ(Field(diet)->m_width, 9);
}

TEST_F(ColumnsDlgTest, RemovingAColumnWithValuesAsksAndNoKeepsIt) {
    CAColumnsDlg dlg(event, 1);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const int row = RowOf(dlg, "1002", "First");
    ClickRow(dlg, "1002", row);
    const std::string before = itemops::WholeEvent(event);

    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is being handled.
    boxes.QueueAnswer(IDNO);
    Click(dlg, "1005");
    EXPECT_EQ(boxes.Count(), 1u);
    // The dump of the whole event is compared, so answering No may not alter anything, guest
    // values included.
    EXPECT_EQ(itemops::WholeEvent(event), before);
    EXPECT_EQ(Rows(dlg, "1002")[row], "First");

    boxes.QueueAnswer(IDYES);
    Click(dlg, "1005");
    EXPECT_EQ(event.FindColumn(1, "First"), -1);
    EXPECT_FALSE(Rows(dlg, "1002").contains("First"));
    // The selection stays at the same row number, which now holds the entry that followed the
    // removed one.
    EXPECT_EQ(Control<QListWidget>(dlg, "1002")->currentRow(), row);
    // Removing the column also erases its value (field 452) from every guest, so no data is left
    // under an id without a definition.
    for (const auto& [id, guest] : event.m_guests) EXPECT_EQ(guest.m_values.Find(452), nullptr) << id;
    EXPECT_TRUE(HasNotice(0x162, 452));

    // The first column and the system columns cannot be removed.
    ClickRow(dlg, "1002", 0);
    EXPECT_FALSE(Control<QPushButton>(dlg, "1005")->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(dlg, "1125")->isChecked());
}

// The order is read from the focus chain and no key is pressed, so the dialog need not be shown
// and greyed controls count too.
TEST_F(ColumnsDlgTest, ControlsFollowTheTablesTabOrder) {
    CAColumnsDlg dlg(event, 1);
    const std::vector<std::string> ids = {"1000", "1001", "1003", "1005", "1007", "1008", "1017", "1125", "1002",
                                          "1009", "1010", "1015", "1011", "1014", "1012", "1021", "1019", "1", "9"};
    // TabOrder leaves out ids it does not meet, so a control that is absent fails here as a
    // shorter list.
    EXPECT_EQ(TabOrder(dlg, ids), ids);
}

}  // namespace
