// The Reports and sort dialogs' rules without their widgets: the list of
// definitions, the working copy and its questions, the filter edited token
// by token, and the sort keys of one level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportsFixture.h"
#include "common/CAUIState.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tools/CAReportGenerator.h"
#include "tools/CAReportsPage.h"
#include "tools/CAReportsSortPage.h"

namespace {

using namespace reports_fixture;
using ReportsPageTest = ReportsFixture;

// Reads the stored reports in their order, not the page's working copy, so a comparison shows what
// has been saved.
std::vector<std::string> Names(const CAEvent& event) {
    std::vector<std::string> names;
    for (int i = 0; i < event.m_reports.GetSize(); ++i) names.push_back(event.m_reports[i].m_name);
    return names;
}

TEST_F(ReportsPageTest, NewReportsTakeTheFirstFreeUntitledNumber) {
    event.m_reports.RemoveAll();
    CAReportsPage page;
    // The list is empty, so index 0 selects nothing and the first new report goes to place 0.
    page.SelectReport(0);
    EXPECT_EQ(page.GetCurrentReport(), -1);

    ScopedMessageBoxRecorder boxes;
    EXPECT_EQ(page.NewReport(), 0);
    EXPECT_EQ(page.NewReport(), 1);  // after the current one
    EXPECT_EQ(Names(event), (std::vector<std::string>{"Untitled1", "Untitled2"}));
    EXPECT_EQ(modified, 2);

    // Rename Untitled1: its number is free again; a new report goes after
    // the current one.
    page.SelectReport(0);
    page.GetWorkingReport().m_name = "untitled2";
    page.StoreReport(0);
    // Place 0 is current, so the new report goes to place 1 and pushes Untitled2 to place 2.
    // Number 1 is free since the rename.
    EXPECT_EQ(page.NewReport(), 1);
    EXPECT_EQ(Names(event), (std::vector<std::string>{"untitled2", "Untitled1", "Untitled2"}));
    EXPECT_EQ(page.GetWorkingReport().m_view, kReportSeatersAndGuests);
    EXPECT_EQ(boxes.Count(), 0u);

    // Every number taken: plain "Untitled".
    event.m_reports.RemoveAll();
    CAReport report;
    for (int n = 1; n <= CAReportsPage::kLastUntitledNumber; ++n) {
        report.m_name = "Untitled" + std::to_string(n);
        event.m_reports.Add(report);
    }
    EXPECT_EQ(CAReportsPage::MakeNewReportName(), "Untitled");
}

TEST_F(ReportsPageTest, AnEditedReportIsOfferedForSavingUnderItsOwnName) {
    CAReportsPage page;
    page.SelectReport(0);
    // The recorder answers the boxes in this order: No to the first question, Yes to the second.
    // The unchanged report below must not use one up.
    ScopedMessageBoxRecorder boxes({IDNO, IDYES});

    // Unchanged: nothing to ask.
    page.OfferToSaveReport();
    EXPECT_EQ(boxes.Count(), 0u);

    // No drops the edit.
    page.GetWorkingReport().m_name = "Everyone";
    page.OfferToSaveReport();
    page.SelectReport(1);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Report Changed. Save Changes?"});
    // The mask keeps the button bits of the type, so an icon flag would not disturb the
    // comparison.
    EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(event.m_reports[0].m_name, "Guest List");
    EXPECT_EQ(modified, 0);

    // Yes stores it, and only into its own place.
    page.GetWorkingReport().m_fontSize = kReportFontLargest;
    page.GetWorkingReport().m_name = "All Tables";
    page.OfferToSaveReport();
    EXPECT_EQ(Names(event), (std::vector<std::string>{"Guest List", "All Tables"}));
    EXPECT_EQ(event.m_reports[1].m_fontSize, kReportFontLargest);
    EXPECT_EQ(modified, 1);
    EXPECT_FALSE(page.IsWorkingReportChanged());
}

TEST_F(ReportsPageTest, DeleteAsksAndSelectsTheReportNowInItsPlace) {
    CAReportsPage page;
    page.SelectReport(0);
    // Three of the four answers are used: No keeps the report, and Yes deletes one twice. The
    // fourth is left over because a delete with nothing current asks no question.
    ScopedMessageBoxRecorder boxes({IDNO, IDYES, IDYES, IDYES});
    EXPECT_FALSE(page.DeleteReport());
    EXPECT_EQ(event.m_reports.GetSize(), 2);
    EXPECT_EQ(boxes.Last().text, "Delete this report?");

    // Deleting place 0 moves Tables there, and the working copy is loaded from it. After the
    // second delete the list is empty and the current index falls to -1.
    EXPECT_TRUE(page.DeleteReport());
    EXPECT_EQ(Names(event), std::vector<std::string>{"Tables"});
    EXPECT_EQ(page.GetCurrentReport(), 0);
    EXPECT_EQ(page.GetWorkingReport().m_name, "Tables");
    EXPECT_TRUE(page.DeleteReport());
    EXPECT_EQ(page.GetCurrentReport(), -1);
    EXPECT_FALSE(page.DeleteReport());  // nothing current: not even asked
    EXPECT_EQ(boxes.Count(), 3u);
    EXPECT_EQ(modified, 2);
}

TEST_F(ReportsPageTest, MovesActOnTheStoredReportsAndKeepTheWorkingCopy) {
    CAReportsPage page;
    page.SelectReport(0);
    EXPECT_FALSE(page.CanMoveReportUp());
    EXPECT_FALSE(page.MoveReportUp());
    // This edit is not stored. The move swaps the stored reports, so their names stay Guest List
    // and Tables, while the current index follows the report from 0 to 1 and the working copy
    // still differs from it.
    page.GetWorkingReport().m_name = "Edited";
    EXPECT_TRUE(page.MoveReportDown());
    EXPECT_EQ(page.GetCurrentReport(), 1);
    EXPECT_EQ(Names(event), (std::vector<std::string>{"Tables", "Guest List"}));
    EXPECT_EQ(page.GetWorkingReport().m_name, "Edited");
    EXPECT_TRUE(page.IsWorkingReportChanged());
    EXPECT_FALSE(page.CanMoveReportDown());
    EXPECT_FALSE(page.MoveReportDown());
    EXPECT_TRUE(page.MoveReportUp());
    EXPECT_EQ(page.GetCurrentReport(), 0);
    EXPECT_EQ(modified, 2);
}

TEST_F(ReportsPageTest, ConditionChecksByFieldType) {
    // The error is 0 for a condition that passes. Otherwise it tells what is wrong: 800 no token,
    // 801 no such field, 802 no integer, 803 no currency amount, 804 no check box value, 805 an
    // entry the drop list lacks. A string field passes even with an empty value, and a drop list
    // that also takes typed text passes with a value that is not among its entries.
    struct Case {
        int token;
        int fieldId;
        const char* value;
        int error;
    } cases[] = {
        {kTokenNone, -1, "", 800},
        {kTokenAnd, kAge, "x", 0},  // a logical token drops field and value
        {kTokenEqual, -1, "x", 801},
        {kTokenEqual, 4711, "x", 801},
        {kTokenEqual, kAge, "12", 0},
        {kTokenEqual, kAge, "0x1F", 0},
        {kTokenLess, kAge, "12a", 802},
        {kTokenLess, kAge, "", 802},
        {kTokenGreater, kGift, "12.50", 0},
        {kTokenGreater, kGift, "abc", 803},
        {kTokenEqual, kVip, "checked", 0},
        {kTokenEqual, kVip, "Unchecked", 0},
        {kTokenEqual, kVip, "maybe", 804},
        {kTokenEqual, kMenu, "MEAT", 0},
        {kTokenEqual, kMenu, "Soup", 805},
        {kTokenEqual, kNote, "anything", 0},
        {kTokenEqual, kFirst, "", 0},
    };
    CAReportsPage page;
    page.SelectReport(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fieldId) + " " + c.value);
        page.GetEditedCondition() = CACondition(c.token, c.fieldId, c.value);
        // Assigning the condition leaves field and value as given; SetEditedToken then applies the
        // token's rule to them. That is how kTokenAnd passes with the value x on an integer field.
        page.SetEditedToken(c.token);
        EXPECT_EQ(page.CheckEditedCondition(), c.error);
        EXPECT_EQ(GetUIState().GetErrorId(), 0);
    }

    // A refused condition shows its message and does not enter the filter.
    ScopedMessageBoxRecorder boxes;
    page.GetEditedCondition() = CACondition(kTokenEqual, kAge, "12a");
    EXPECT_FALSE(page.InsertCondition());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Invalid integer value number for the selected field."});
    EXPECT_TRUE(page.GetWorkingReport().m_filter.IsEmpty());
}

TEST_F(ReportsPageTest, ValueChoicesOfEachFieldType) {
    using V = std::vector<std::string>;
    // A check box has two fixed choices, while the drop lists take theirs from the field's
    // parameter. A field without choices and an unknown id both give an empty list.
    EXPECT_EQ(CAReportsPage::GetValueChoices(kVip), (V{"Unchecked", "Checked"}));
    EXPECT_EQ(CAReportsPage::GetValueChoices(kMenu), (V{"Fish", "Meat"}));
    EXPECT_EQ(CAReportsPage::GetValueChoices(kNote), (V{"Early", "Late"}));
    EXPECT_EQ(CAReportsPage::GetValueChoices(kAge), V{});
    EXPECT_EQ(CAReportsPage::GetValueChoices(4711), V{});

    // The Field list: guest columns, then group, then seater columns.
    const auto fields = CAReportsPage::GetFilterFields();
    // Seven guest columns, one group column and two seater columns make ten, which puts the group
    // at index 7 and the seaters at 8 and 9.
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[0].name, "Guest.First");
    EXPECT_EQ(fields[7].name, "Group.Name");
    EXPECT_EQ(fields[8].id, kSeaterName);
    EXPECT_EQ(CAReportsPage::GetSheetNames(), (V{"Family", "Friends"}));
}

TEST_F(ReportsPageTest, ConditionsAreInsertedUpdatedMovedAndDeletedAtTheCurrentOne) {
    CAReportsPage page;
    page.SelectReport(0);
    ASSERT_EQ(page.GetCurrentCondition(), -1);
    auto insert = [&](int token, int field = -1, const char* value = "") {
        page.GetEditedCondition() = CACondition(token, field, value);
        return page.InsertCondition();
    };
    auto text = [&] { return page.GetWorkingReport().GetFilterText(); };

    // With none current a condition goes first; then after the current one.
    EXPECT_TRUE(insert(kTokenEqual, kLast, "Smith"));
    EXPECT_EQ(page.GetCurrentCondition(), 0);
    EXPECT_TRUE(insert(kTokenOr));
    EXPECT_TRUE(insert(kTokenLess, kAge, "18"));
    // Each token is written with a space on both sides, so two spaces stand where tokens meet.
    EXPECT_EQ(text(), " $Guest.Last$ = Smith  OR  $Guest.Age$ < 18 ");
    page.SelectCondition(-1);
    EXPECT_TRUE(insert(kTokenOpen));
    EXPECT_EQ(page.GetCurrentCondition(), 0);

    // Update replaces the current token; a move carries it along.
    page.SelectCondition(2);
    // The bracket put in front has shifted the others: the bracket is 0, the name 1, OR 2 and the
    // age 3. The update turns 2 into AND, and the move swaps it with the age.
    EXPECT_EQ(page.GetEditedCondition().m_token, kTokenOr);
    page.SetEditedToken(kTokenAnd);
    EXPECT_TRUE(page.UpdateCondition());
    EXPECT_TRUE(page.MoveConditionDown());
    EXPECT_EQ(page.GetCurrentCondition(), 3);
    EXPECT_EQ(text(), " (  $Guest.Last$ = Smith  $Guest.Age$ < 18  AND ");
    EXPECT_FALSE(page.CanMoveConditionDown());
    EXPECT_FALSE(page.MoveConditionDown());
    EXPECT_TRUE(page.MoveConditionUp());
    EXPECT_EQ(page.GetCurrentCondition(), 2);

    // Delete selects the token now in its place (the last one at the end)
    // and puts it into the editor.
    page.SelectCondition(3);
    // The move up put AND back at 2 and the age at 3. Deleting 3 leaves no token there, so the
    // selection falls back to 2.
    EXPECT_TRUE(page.DeleteCondition());
    EXPECT_EQ(page.GetCurrentCondition(), 2);
    EXPECT_EQ(page.GetEditedCondition().m_token, kTokenAnd);
    page.SelectCondition(0);
    EXPECT_FALSE(page.MoveConditionUp());
    // With 0 current each delete brings the next token to 0; the loop ends when DeleteCondition
    // finds none and returns false.
    while (page.DeleteCondition()) {}
    EXPECT_EQ(page.GetCurrentCondition(), -1);
    EXPECT_EQ(text(), "-");
    EXPECT_FALSE(page.CanUpdateCondition());

    // The stored report changes only when the working one is saved.
    EXPECT_TRUE(event.m_reports[0].m_filter.IsEmpty());
    EXPECT_EQ(modified, 0);
}

TEST_F(ReportsPageTest, AFilterThatDoesNotCompileSelectsTheFaultyToken) {
    CAReportsPage page;
    page.SelectReport(0);
    // A reference into the working copy: tokens added through it skip the editor and its check and
    // do not move the current condition.
    CAReport& report = page.GetWorkingReport();
    report.m_filter.Add(CACondition(kTokenOpen, -1, ""));
    report.m_filter.Add(CACondition(kTokenEqual, kLast, "Smith"));
    // Starts on the token that is in order, so that the jump to 0, the bracket still open, can be
    // seen.
    page.SelectCondition(1);
    EXPECT_FALSE(page.CheckFilter());
    EXPECT_EQ(page.GetCurrentCondition(), 0);
    EXPECT_EQ(page.GetEditedCondition().m_token, kTokenOpen);
    ScopedMessageBoxRecorder boxes;
    page.ReportFilterError();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Report Error.\r\nUnexpected end of report filter found. "
                                                      "Missing matching operand or operator for item 0."});

    // Generation refuses it the same way and builds no page.
    CAReportPage built;
    page.SelectCondition(1);
    EXPECT_FALSE(page.Generate({}, built));
    EXPECT_EQ(page.GetCurrentCondition(), 0);
    EXPECT_TRUE(built.body.empty());

    report.m_filter.Add(CACondition(kTokenClose, -1, ""));
    EXPECT_TRUE(page.CheckFilter());
    EXPECT_TRUE(page.Generate({"", "now"}, built));
    EXPECT_NE(built.body.find("Ann"), std::string::npos);
    EXPECT_EQ(built.body.find("Jones"), std::string::npos);

    // Nothing current: no check, no page, no message.
    event.m_reports.RemoveAll();
    page.SelectReport(0);
    EXPECT_FALSE(page.CheckFilter());
    EXPECT_FALSE(page.Generate({}, built));
}

TEST_F(ReportsPageTest, SortPageEditsOneSlotAndWritesBackOnlyOnApply) {
    CAReport report = event.m_reports[1];  // Seaters and Guests
    // Gives the seater level a key of its own, to show at the end that applying the guest level
    // leaves it alone.
    report.SetSortKey(3, 0, kSeaterName, false);
    // Passing false asks for the level of the seaters, slot 3, and true for that of the guests
    // under them, slot 5.
    CAReportsSortPage outer(report, report.GetSortLevel(false));
    EXPECT_EQ(outer.GetWhatText(), "Seaters");
    const auto choices = outer.GetKeyChoices();
    // The entry for no key comes first, then the seater columns: 1 + 2. The guest level below has
    // 1 + 7.
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].name, "-");
    EXPECT_EQ(choices[1].name, "Seater.Name");

    CAReportsSortPage guests(report, report.GetSortLevel(true));
    EXPECT_EQ(guests.GetWhatText(), "Seater Guests");
    EXPECT_EQ(guests.GetKeyChoices().size(), 8u);
    EXPECT_TRUE(guests.IsKeyEnabled(0));
    // Keys open in order: one can be chosen once the key before it is set.
    EXPECT_FALSE(guests.IsKeyEnabled(1));
    guests.SetKey(0, kLast);
    EXPECT_TRUE(guests.IsKeyEnabled(1));
    EXPECT_FALSE(guests.IsKeyEnabled(2));
    guests.SetKey(1, kFirst);
    guests.SetDescending(1, true);
    EXPECT_TRUE(guests.IsKeyEnabled(2));
    EXPECT_EQ(report.GetSortKey(5, 0), 0);  // not yet written

    guests.Apply();
    EXPECT_EQ(report.GetSortKey(5, 0), kLast);
    EXPECT_EQ(report.GetSortKey(5, 1), kFirst);
    EXPECT_TRUE(report.IsSortDescending(5, 1));
    EXPECT_EQ(report.GetSortKey(3, 0), kSeaterName);  // the other slot kept

    // A slot that is no level of the report offers no key.
    CAReportsSortPage other(report, 2);
    EXPECT_EQ(other.GetWhatText(), "Groups");
    EXPECT_FALSE(other.IsKeyEnabled(0));
}

}  // namespace
