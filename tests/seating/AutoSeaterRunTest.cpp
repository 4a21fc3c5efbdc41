// The Auto Seater's run on small events: who sits where afterwards, the
// progress notices and questions, one undo step per run, and the runs that
// must end although they cannot seat everyone.

#include <gtest/gtest.h>

#include "platform/core/InvalidArgument.h"
#include "tests/seating/SeatingFixture.h"
#include "tools/CAAutoSeaterRun.h"

namespace seating
{
namespace
{

using C = CAAutoSeaterChoices;

// Takes the three settings the tests vary. The rest, such as the sheet and the type for new
// seaters, keep the defaults of CAAutoSeaterChoices, so a test that needs another sheet or type
// sets it on the result.
CAAutoSeaterChoices Choices(int currentSeaters, int newSeaters, int splitting)
{
    CAAutoSeaterChoices choices;
    choices.currentSeaters = currentSeaters;
    choices.newSeaters = newSeaters;
    choices.splitting = splitting;
    return choices;
}

// The cases below rely on what the defaults do: guests already seated stay and their seater is
// filled up, new seaters are made when required, and a group is split only into empty tables.
const CAAutoSeaterChoices kDefaults;
// The last argument is the splitting mode: 0 keeps a group whole, 1 splits it only into empty
// tables, 2 splits it into tables in use as well.
const CAAutoSeaterChoices kNoSplit = Choices(C::kLeaveSeatedAddIfPossible, C::kCreateWhenRequired, 0);
const CAAutoSeaterChoices kSplitAsNeeded = Choices(C::kLeaveSeatedAddIfPossible, C::kCreateWhenRequired, 2);
const CAAutoSeaterChoices kNoNewSeaters = Choices(C::kLeaveSeatedAddIfPossible, C::kDoNotCreate, 1);
const CAAutoSeaterChoices kSplitNoNewSeaters = Choices(C::kLeaveSeatedAddIfPossible, C::kDoNotCreate, 2);
const CAAutoSeaterChoices kAsIs = Choices(C::kLeaveSeatersAsIs, C::kCreateWhenRequired, 1);
const CAAutoSeaterChoices kDelete = Choices(C::kDeleteSeaters, C::kCreateWhenRequired, 1);
const CAAutoSeaterChoices kReassign = Choices(C::kReassignSeaters, C::kCreateWhenRequired, 1);

// Builds the notices expected for seating these guests, in the order given: {1, 2} becomes "686:1
// 686:2". The order matters, because the result is compared as one string with what the host
// recorded.
std::string Moves(std::initializer_list<int> guests)
{
    std::string text;
    for (int id : guests)
        text += (text.empty() ? "" : " ") + std::string("686:") + std::to_string(id);
    return text;
}

// Each row is a whole run on a fresh event. Beyond the final seating it pins down the order of the
// moves, the questions and the undo step, so a change to the order of the bands shows up here even
// when everyone still gets a seat.
TEST_F(SeatingTest, RunSeatsGroupsByTheBandsAndTheChosenModes)
{
    struct Case
    {
        const char* what;
        EventPlan plan;
        CAAutoSeaterChoices choices;
        // Guests stand in the order they were seated, not by id, and a seater the run made is
        // listed as "Seater" after the tables that were there.
        std::string seating;
        // Delete and re-assign runs give their 684 or 685 notices before the first 686, as the
        // seaters are cleared before anyone is seated.
        std::string notices;
        // The range is fixed up front and may exceed the moves made: with one table of four and a
        // group of six it is 6, though only four guests are seated.
        int range;
        // Stays empty unless the run would delete (681) or re-assign (682) seaters. With a single
        // real seater the delete mode does not ask either.
        std::vector<int> questions;
    };
    // A band compares a group's size with the free seats. In the 80 to 100 percent row, the group
    // of six takes 6 of 7 seats (86 percent), and the one seat left then fits the single guest at
    // 100 percent when the band repeats. In the 30 to 100 percent row, two guests are only 25 or
    // 29 percent of 8 or 7 seats, but once the group of four sits at T2 they are 2 of 3, or 67
    // percent. In the last-band row two groups of six leave two seats at each table, and the group
    // of four is divided between them.
    const Case cases[] = {
        {"exact fits are taken first", {{4, 6}, {6, 4}}, kDefaults,
         "Unassigned[] T1[7 8 9 10] T2[1 2 3 4 5 6]", Moves({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 10, {}},
        {"a tight fit of 80 percent", {{5, 6}, {4}}, kDefaults,
         "Unassigned[] T1[1 2 3 4] T2[]", Moves({1, 2, 3, 4}), 4, {}},
        {"a group larger than any table is split into an empty table first", {{4, 5}, {6}}, kDefaults,
         "Unassigned[] T1[6] T2[1 2 3 4 5]", Moves({1, 2, 3, 4, 5, 6}), 6, {}},
        {"not splitting gives the group a new seater in the second sweep", {{4, 5}, {6}}, kNoSplit,
         "Unassigned[] T1[] T2[] Seater[1 2 3 4 5 6]", Moves({1, 2, 3, 4, 5, 6}), 6, {}},
        {"splitting when required fills a table in use", {{4, 6}, {1, 7}, {{1, 2}}}, kSplitAsNeeded,
         "Unassigned[] T1[7 8] T2[1 2 3 4 5 6]", Moves({2, 3, 4, 5, 6, 7, 8}), 7, {}},
        {"splitting only into empty tables leaves a table in use alone", {{4, 6}, {1, 7}, {{1, 2}}}, kDefaults,
         "Unassigned[] T1[] T2[1] Seater[2 3 4 5 6 7 8]", Moves({2, 3, 4, 5, 6, 7, 8}), 7, {}},
        {"without new seaters one sweep only; the rest stay unassigned", {{4}, {6}}, kNoNewSeaters,
         "Unassigned[5 6] T1[1 2 3 4]", Moves({1, 2, 3, 4}), 6, {}},
        {"missing seats get new seaters before the passes", {{4}, {6}}, kDefaults,
         "Unassigned[] T1[1 2 3 4] Seater[5 6]", Moves({1, 2, 3, 4, 5, 6}), 6, {}},
        {"as is: a seater holding guests is not added to", {{4, 4}, {1, 2}, {{1, 1}}}, kAsIs,
         "Unassigned[] T1[1] T2[2 3]", Moves({2, 3}), 2, {}},
        {"leave seated guests: their seater is filled up", {{4, 4}, {1, 2}, {{1, 1}}}, kDefaults,
         "Unassigned[] T1[1 2 3] T2[]", Moves({2, 3}), 2, {}},
        {"deleting the seaters first", {{4, 4}, {2, 3}, {{1, 2}, {2, 2}}}, kDelete,
         "Unassigned[] Seater[3 4 5 1 2]", "684:1 684:2 " + Moves({3, 4, 5, 1, 2}), 6, {681}},
        {"re-assigning empties the seaters and fills them again", {{4, 4}, {2, 3}, {{1, 2}, {2, 2}}}, kReassign,
         "Unassigned[] T1[1 2] T2[3 4 5]", "685:1 685:2 " + Moves({1, 2, 3, 4, 5}), 6, {682}},
        // Only the repetition of a band keeps these groups together, fills
        // the table in use, or seats everyone.
        {"repeating 80 to 100 percent seats the small group where it fits whole", {{3}, {2, 1, 6}, {}, 0, 7},
         kSplitAsNeeded, "Unassigned[] T1[1 2] Seater[4 5 6 7 8 9 3]", Moves({4, 5, 6, 7, 8, 9, 3, 1, 2}), 9, {}},
        {"repeating 30 to 100 percent fills the table in use", {{8, 7}, {2, 4}}, kDefaults,
         "Unassigned[] T1[] T2[3 4 5 6 1 2]", Moves({3, 4, 5, 6, 1, 2}), 6, {}},
        {"repeating the last band seats everyone", {{8, 8}, {6, 6, 4}}, kSplitNoNewSeaters,
         "Unassigned[] T1[1 2 3 4 5 6 13 14] T2[7 8 9 10 11 12 15 16]",
         Moves({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), 16, {}},
        {"guests without a group are seated in the last band", {{4}, {2}, {}, 2}, kDefaults,
         "Unassigned[] T1[1 2 3 4]", Moves({1, 2, 3, 4}), 4, {}},
        {"one real seater is not deleted", {{4}, {2}, {{1, 1}}}, kDelete,
         "Unassigned[] T1[1 2]", Moves({2}), 2, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The undo count of 1 checked below holds for every row only because no step of the row
        // before survives the build.
        Build(c.plan);
        const Snapshot before = Whole();
        RecordingHost host;
        const CAAutoSeaterOutcome outcome = RunAutoSeater(event, c.choices, &host);

        EXPECT_TRUE(outcome.done);
        EXPECT_EQ(Seating(), c.seating);
        EXPECT_EQ(host.Notices(), c.notices);
        // Comparing the whole list also checks that the range is announced exactly once per run.
        EXPECT_EQ(host.ranges, std::vector<int>{c.range});
        EXPECT_EQ(outcome.progressRange, c.range);
        EXPECT_EQ(host.questions, c.questions);
        EXPECT_EQ(itemops::CheckInvariants(event), "");
        // The statistics are counted again from the event, so an outcome filled in before the last
        // move would not match.
        const CAEvent::SeatingStats stats = event.GetSeatingStats(0);
        EXPECT_EQ(outcome.stats.guests, stats.guests);
        EXPECT_EQ(outcome.stats.unassignedGuests, stats.unassignedGuests);

        // The whole run is one step, and undoing it gives the event back.
        const Snapshot after = Whole();
        EXPECT_EQ(manager.GetUndoStepCount(), 1u);
        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(Whole(), before);
        // Redo must restore the very same state, new seaters included, and not just an equivalent
        // seating.
        ASSERT_TRUE(manager.Redo());
        EXPECT_EQ(Whole(), after);
    }
}

// Covers the two modes that ask before they clear seaters. The question has to come before the
// first change, or a refusal would leave an undo step or a half-cleared sheet behind.
TEST_F(SeatingTest, AnsweringNoChangesNothing)
{
    for (const CAAutoSeaterChoices& choices : {kDelete, kReassign})
    {
        Build({{4, 4}, {2, 3}, {{1, 2}, {2, 2}}});
        const Snapshot before = Whole();
        RecordingHost host;
        host.answer = false;
        const CAAutoSeaterOutcome outcome = RunAutoSeater(event, choices, &host);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(Whole(), before);
        EXPECT_EQ(host.Notices(), "");
        EXPECT_EQ(host.questions.size(), 1u);
        EXPECT_FALSE(manager.CanUndo());
        // The statistics are filled in for a refused run too, and still count both tables.
        EXPECT_EQ(outcome.stats.seaters, 2);
    }
}

// Guest ids run on across the sheets: 1 to 3 belong to the first, 4 to 7 to the second. Each
// sheet's guests must stay at its own tables, although the totals and the progress range cover
// both.
TEST_F(SeatingTest, AllSheetsSeatEachSeaterSheetFromItsOwnGroupSheet)
{
    Build({{4}, {3}});
    Build({{2, 2}, {2, 2}}, 1);
    CAAutoSeaterChoices all;
    // Selection 0 stands for all sheets.
    all.sheetSelection = 0;
    RecordingHost host;
    const CAAutoSeaterOutcome outcome = RunAutoSeater(event, all, &host);

    EXPECT_EQ(Seating(0), "Unassigned[] T1[1 2 3]");
    EXPECT_EQ(Seating(1), "Unassigned1[] T11[4 5] T12[6 7]");
    EXPECT_EQ(outcome.stats.guests, 7);
    EXPECT_EQ(outcome.stats.seats, 8);
    EXPECT_EQ(outcome.stats.seaters, 3);
    EXPECT_EQ(outcome.stats.availableSeats, 1);
    EXPECT_EQ(outcome.progressRange, 7) << "the unassigned guests of both sheets";
    // One step covers both sheets, so a single undo takes back the whole run.
    EXPECT_EQ(manager.GetUndoStepCount(), 1u);
}

TEST_F(SeatingTest, SeaterSheetWithoutGroupSheetIsLeftAlone)
{
    Build({{4}, {3}});
    SetCurrentEvent(&event);
    // Only a seater sheet is added, so sheet 1 has a table but no groups to seat from.
    event.InsertSheet(CAKind::kSeater, -1, "Spare");
    CASeater* spare = event.NewSeater(1, -1, "Spare table");
    spare->m_typeId = TypeWithSeats(4);
    Open();
    CAAutoSeaterChoices all;
    all.sheetSelection = 0;
    // A run without a host is allowed; it has nobody to notify.
    const CAAutoSeaterOutcome outcome = RunAutoSeater(event, all, nullptr);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(Seating(0), "Unassigned[] T1[1 2 3]");
    EXPECT_EQ(Seating(1), "Unassigned1[] Spare table[]");
}

// The number of new seaters is the missing seats divided by eight, rounded up: 30 guests for 20
// seats lack 10 and get two seaters, while 28 lack 8 and get exactly one. The 16 and 8 rows guard
// against one seater too many at an exact multiple.
TEST_F(SeatingTest, MissingSeatsAreMadeUpWithWholeSeaters)
{
    // 20 seats at two tables; the new seaters have 8 seats each.
    struct Case
    {
        std::vector<int> groups;
        int prepared;
    };
    for (const Case& c : {Case{{10, 10, 10}, 2},    // 10 seats missing
                          Case{{10, 10, 10, 6}, 2}, // 16: exactly two seaters' worth
                          Case{{10, 10, 8}, 1},     // 8: exactly one
                          Case{{10, 10, 1}, 1},     // 1
                          Case{{10, 10}, 0}})       // none
    {
        int guests = 0;
        for (int size : c.groups)
            guests += size;
        SCOPED_TRACE(guests);
        Build({{10, 10}, c.groups});
        const CAAutoSeaterOutcome outcome = RunAutoSeater(event, kDefaults, nullptr);
        EXPECT_EQ(outcome.seatersPrepared, c.prepared);
        EXPECT_EQ(outcome.stats.unassignedGuests, 0);
        // Without a prepared seater there is nothing at position 3 to look at.
        if (c.prepared == 0)
            continue;
        // Position 0 is the Unassigned entry and the two tables follow, so the first new seater
        // stands at 3.
        EXPECT_EQ(event.GetSeaterAt(0, 3)->m_values.GetText(401), "Seater");
        EXPECT_EQ(event.GetSeaterAt(0, 3)->m_typeId, event.m_seaterTypes[1].GetId());
        if (c.prepared == 2)
        {
            // A second new seater gets a number after its name, to tell it from the first.
            EXPECT_EQ(event.GetSeaterAt(0, 4)->m_values.GetText(401), "Seater1");
        }
    }
}

// Every band's pass is repeated while it seats a group: in each of these
// events one band seats the only group, and its pass runs a second time.
// The exact fits are tried once.
TEST_F(SeatingTest, EachBandIsRepeatedWhileItSeatsAGroup)
{
    struct Case
    {
        const char* band;
        EventPlan plan;
        // A sweep goes through six bands, so six passes mean that none was repeated; a band that
        // seats the group adds one more pass, which finds nothing and ends it.
        int passes;
    };
    // The sizes put each group in one band: 4 guests at 5 seats are 80 percent, 3 at 2 are 150, 2
    // at 4 are 50 and 2 at 10 are 20.
    const Case cases[] = {
        {"exact fits", {{2}, {2}}, 6},
        {"80 to 100 percent", {{5}, {4}}, 7},
        {"100 to 10000 percent, split", {{2}, {3}}, 7},
        {"30 to 100 percent", {{4}, {2}}, 7},
        {"0 to 30 percent", {{10}, {2}}, 7},
        {"anything, the unassigned group too", {{10}, {}, {}, 2}, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.band);
        Build(c.plan);
        // New seaters are ruled out so that the run stops after one sweep; a second would add its
        // own passes to the count.
        const CAAutoSeaterOutcome outcome = RunAutoSeater(event, kSplitNoNewSeaters, nullptr);
        EXPECT_EQ(outcome.passes, c.passes);
    }
}

// The flag marks a seater that must not be added to. It depends on who sat there when the run
// began, not on whom the run itself seats.
TEST_F(SeatingTest, FixedFlagsAreDecidedAfreshByEveryRun)
{
    Build({{4, 4, 4}, {1, 2}, {{1, 1}}});
    RunAutoSeater(event, kAsIs, nullptr);
    EXPECT_EQ(event.GetSeaterAt(0, 1)->m_fixed, 1) << "holds a guest";
    EXPECT_EQ(event.GetSeaterAt(0, 2)->m_fixed, 0) << "was empty when the run began";
    // Filling up is allowed this time, so the flag the first run left on T1 must be cleared.
    RunAutoSeater(event, kDefaults, nullptr);
    for (int pos = 1; pos <= 3; ++pos)
        EXPECT_EQ(event.GetSeaterAt(0, pos)->m_fixed, 0);
}

TEST_F(SeatingTest, TypeWithoutSeatsMakesNoSeatersAndTheRunEnds)
{
    // Selection -1 names the type at index 0, "Unknown", which has no seats;
    // so does a user's type of 0 seats. Without new seaters a group of six
    // at a table of four waits when it may not be split, else fills it.
    for (int zeroType : {0, 3})
        for (int splitting : {0, 1, 2})
        {
            SCOPED_TRACE(testing::Message() << "type " << zeroType << " splitting " << splitting);
            Build({{4}, {6}});
            SetCurrentEvent(&event);
            // The new type has to land at index 3, the value the outer loop uses for it.
            ASSERT_EQ(AddType("Standing", 0), 3);
            Open();
            CAAutoSeaterChoices choices = Choices(C::kLeaveSeatedAddIfPossible, C::kCreateWhenRequired, splitting);
            // A selection is the type's index less one: index 0 is chosen with -1 and index 3 with
            // 2.
            choices.typeSelection = zeroType - 1;
            const CAAutoSeaterOutcome outcome = RunAutoSeater(event, choices, nullptr);
            EXPECT_TRUE(outcome.done);
            EXPECT_TRUE(outcome.newSeatersRefused);
            EXPECT_EQ(outcome.seatersPrepared, 0);
            // The two entries are Unassigned and T1.
            EXPECT_EQ(event.GetSeaterSheetCount(0), 2) << "no seater was made";
            // Unsplit, all six wait; split, four fill the table and two are left.
            EXPECT_EQ(outcome.stats.unassignedGuests, splitting == 0 ? 6 : 2);
        }
}

// The choices start from the delete mode on two tables, which would normally ask first. That no
// question was recorded shows the selections are checked before the user is bothered.
TEST_F(SeatingTest, SelectionsThatNameNothingAreRefusedBeforeAnyChange)
{
    Build({{4, 4}, {2}, {{1, 1}}});
    const Snapshot before = Whole();
    CAAutoSeaterChoices badSheet = kDelete;
    // The event has one sheet, so 2 is the first selection past the end.
    badSheet.sheetSelection = 2;
    CAAutoSeaterChoices badType = kDelete;
    badType.typeSelection = 5;
    CAAutoSeaterChoices badSplit = kDelete;
    badSplit.splitting = 3;
    for (const CAAutoSeaterChoices& choices : {badSheet, badType, badSplit})
    {
        RecordingHost host;
        EXPECT_THROW(RunAutoSeater(event, choices, &host), bq::InvalidArgument);
        EXPECT_TRUE(host.questions.empty());
        EXPECT_EQ(Whole(), before);
        EXPECT_FALSE(manager.CanUndo());
    }
}

TEST_F(SeatingTest, ListedIdWithoutGuestIsNobodyToSeat)
{
    // A group that lists an id the event holds no guest for: were it an
    // unseated member, no move could seat it, the group would count as
    // placed and the band repeat for ever, and each sweep would make it
    // empty seaters.
    Build({{4, 1}, {2}});
    SetCurrentEvent(&event);
    const int ghosts = event.NewGroup(0, -1, "Ghosts")->GetId();
    event.m_groups.Find(ghosts)->m_members.Add(999);
    // Put in front of the real members, so that a loop over the group meets the missing guest
    // first.
    event.m_groups.Find(GroupId("G1"))->m_members.InsertAt(0, 998);
    Open(false);
    EXPECT_EQ(event.CountUnseatedMembers(ghosts), 0);
    EXPECT_EQ(event.CountUnseatedMembers(GroupId("G1")), 2);
    // Counted as a member, 999 would be one guest for the single seat at T2, exactly 100 percent,
    // and this pass would claim to have placed the group.
    EXPECT_EQ(event.AutoSeatPass(0, 80, 100, 1, true, 1, false), 0);
    const CAAutoSeaterOutcome outcome = RunAutoSeater(event, kDefaults, nullptr);
    EXPECT_TRUE(outcome.done);
    // Two guests are 200 percent of T2's one seat, so the splitting band puts guest 1 there and
    // guest 2 is left for T1. No seater was made for the missing ids.
    EXPECT_EQ(Seating(), "Unassigned[] T1[2] T2[1]");
}

} // namespace
} // namespace seating
