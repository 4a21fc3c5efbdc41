// The Insert Seaters run: appending seaters, deleting the current ones
// first, the question, the count's range and one undo step per run.

#include <gtest/gtest.h>

#include "platform/core/InvalidArgument.h"
#include "tests/seating/SeatingFixture.h"
#include "tools/CAInsertSeatersRun.h"

namespace seating
{
namespace
{

using C = CAInsertSeatersChoices;

// The sheet keeps the struct's default, so a test of another sheet sets it on the result.
// typeSelection counts from index 1 of m_seaterTypes: selection 1 means index 2.
CAInsertSeatersChoices Insert(int currentSeaters, int typeSelection, int howMany)
{
    CAInsertSeatersChoices choices;
    choices.currentSeaters = currentSeaters;
    choices.typeSelection = typeSelection;
    choices.howMany = howMany;
    return choices;
}

TEST_F(SeatingTest, InsertRunAppendsSeatersOfTheChosenType)
{
    // Build puts the 8-seat type at index 1, then adds the tables' types of 4 and 6 seats at
    // indexes 2 and 3, so selection 1 below makes seaters of 4 seats.
    Build({{4, 6}, {2}, {{1, 1}}});
    RecordingHost host;
    const CAInsertSeatersOutcome outcome = RunInsertSeaters(event, Insert(C::kLeaveAsIs, 1, 3), &host);
    EXPECT_EQ(outcome.result, CAInsertSeatersOutcome::kInserted);
    EXPECT_EQ(Seating(), "Unassigned[2] T1[1] T2[] Seater[] Seater1[] Seater2[]");
    for (int pos = 3; pos <= 5; ++pos)
        EXPECT_EQ(event.GetSeaterAt(0, pos)->m_typeId, event.m_seaterTypes[2].GetId());
    EXPECT_EQ(host.Notices(), "683:0 683:1 683:2");
    // The two seaters already there count towards the range although they stay: 2 + 3 - 1 = 4.
    EXPECT_EQ(host.ranges, std::vector<int>{2 + 3 - 1});
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(outcome.stats.seaters, 5);
    EXPECT_EQ(outcome.stats.seats, 4 + 6 + 3 * 4);
    EXPECT_EQ(manager.GetUndoStepCount(), 1u);
}

TEST_F(SeatingTest, InsertRunDeletesTheCurrentSeatersFirstAsOneStep)
{
    // Guest 4 is the one without a table, so he stands first at the unassigned seater; 1, 2 and 3
    // join behind him as T1 and T3 are deleted.
    Build({{4, 4, 4, 4}, {2, 2}, {{1, 1}, {2, 1}, {3, 3}}});
    const Snapshot before = Whole();
    RecordingHost host;
    const CAInsertSeatersOutcome outcome = RunInsertSeaters(event, Insert(C::kDeleteExistingSeaters, 0, 2), &host);
    EXPECT_EQ(outcome.result, CAInsertSeatersOutcome::kInserted);
    EXPECT_EQ(host.questions, std::vector<int>{681});
    EXPECT_EQ(Seating(), "Unassigned[4 1 2 3] Seater[] Seater1[]");
    // Deletions are numbered from 1 and insertions from 0, and the deletions come first.
    EXPECT_EQ(host.Notices(), "684:1 684:2 684:3 684:4 683:0 683:1");
    EXPECT_EQ(outcome.progressRange, 4 + 2 - 1);
    // Deleting and inserting must share one step, or a single Undo would bring back an event
    // without its old seaters.
    EXPECT_EQ(manager.GetUndoStepCount(), 1u);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Whole(), before);
}

TEST_F(SeatingTest, InsertRunThatChangesNothingLeavesNoStep)
{
    struct Case
    {
        const char* what;
        CAInsertSeatersChoices choices;
        bool answer;
        CAInsertSeatersOutcome::Result result;
        std::vector<int> ranges;
    };
    // A refused count never reaches BeginProgress, hence the empty ranges. Answering No still
    // leaves a range of 3 + 1 - 1 = 3.
    const Case cases[] = {
        {"No to the question", Insert(C::kDeleteExistingSeaters, 0, 1), false, CAInsertSeatersOutcome::kDeclined,
         {3}},
        {"none to insert", Insert(C::kLeaveAsIs, 0, 0), true, CAInsertSeatersOutcome::kCountOutOfRange, {}},
        {"too many to insert", Insert(C::kLeaveAsIs, 0, 5000), true, CAInsertSeatersOutcome::kCountOutOfRange, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Build({{4, 4, 4}, {2}, {{1, 2}}});
        const Snapshot before = Whole();
        RecordingHost host;
        host.answer = c.answer;
        const CAInsertSeatersOutcome outcome = RunInsertSeaters(event, c.choices, &host);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(host.ranges, c.ranges);
        EXPECT_EQ(Whole(), before);
        EXPECT_FALSE(manager.CanUndo());
        // The figures are filled in even when the run inserts nothing.
        EXPECT_EQ(outcome.stats.seaters, 3);
    }
}

TEST_F(SeatingTest, InsertRunKeepsASingleSeaterAndRefusesWhatNamesNothing)
{
    // With a single real seater the delete choice has no effect: no question is asked and T1 keeps
    // guest 1.
    Build({{4}, {2}, {{1, 1}}});
    RecordingHost host;
    RunInsertSeaters(event, Insert(C::kDeleteExistingSeaters, 0, 1), &host);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(Seating(), "Unassigned[2] T1[1] Seater[]");

    const Snapshot before = Whole();
    CAInsertSeatersChoices badSheet = Insert(C::kLeaveAsIs, 0, 1);
    badSheet.sheet = 1;
    EXPECT_THROW(RunInsertSeaters(event, badSheet, &host), bq::InvalidArgument);
    // The event has three types, indexes 0 to 2; selection 2 would need index 3.
    EXPECT_THROW(RunInsertSeaters(event, Insert(C::kLeaveAsIs, 2, 1), &host), bq::InvalidArgument);
    EXPECT_EQ(Whole(), before);
}

TEST_F(SeatingTest, InsertRunIntoTheChosenSheetOfSeveral)
{
    Build({{4}, {1}});
    Build({{4}, {1}}, 1);
    Build({{4}, {1}}, 2);
    CAInsertSeatersChoices second = Insert(C::kLeaveAsIs, 0, 1);
    second.sheet = 1;
    // A run without a host is allowed.
    RunInsertSeaters(event, second, nullptr);
    EXPECT_EQ(event.GetSeaterSheetCount(0), 2);
    // Sheet 1 gets the new seater; the counts of 2 around it are the unassigned seater and one
    // table.
    EXPECT_EQ(Seating(1), "Unassigned1[2] T11[] Seater[]");
    EXPECT_EQ(event.GetSeaterSheetCount(2), 2);
}

} // namespace
} // namespace seating
