// The event's seating operations one by one: choosing a seater for a
// group, seating a group, one pass, inserting and deleting seaters in bulk,
// the figures, and the progress receiver.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/InvalidArgument.h"
#include "tests/seating/SeatingFixture.h"

namespace seating
{
namespace
{

// A seater of the table below: its seats, the guests seated there and
// whether the Auto Seater must leave it alone.
struct Table
{
    int seats;
    int seated = 0;
    bool fixed = false;
};

// The tables are built empty through Build, then filled and marked fixed, and the event is opened
// again so that the test starts with an empty history.
class FindSeaterTest : public SeatingTest
{
protected:
    // Real seaters T1, T2, ... as described, in sheet order.
    void BuildTables(const std::vector<Table>& tables)
    {
        std::vector<int> seats;
        for (const Table& t : tables)
            seats.push_back(t.seats);
        Build({seats, {}});
        SetCurrentEvent(&event);
        for (std::size_t i = 0; i < tables.size(); ++i)
        {
            // Position 0 is the unassigned seater, so table i stands at i + 1.
            CASeater* seater = event.GetSeaterAt(0, static_cast<int>(i) + 1);
            // Guests are added without regard to the seat count; {1, 2} gives an overfull table.
            for (int k = 0; k < tables[i].seated; ++k)
                event.NewGuestInSeater(0, seater->GetId(), k);
            seater->m_fixed = tables[i].fixed;
        }
        Open();
    }
    // The table number (from 1) FindSeaterForGroup chooses; 0 for none.
    int Chosen(int n, int minPercent, int maxPercent) const
    {
        const int id = event.FindSeaterForGroup(0, n, minPercent, maxPercent);
        for (int pos = 1; pos < event.GetSeaterSheetCount(0); ++pos)
            if (event.GetSheetItemId(CAKind::kSeater, 0, pos) == id)
                return pos;
        // An id that belongs to no table, such as the unassigned seater's, gives -99, which no
        // case expects, so it cannot pass for "none".
        return id == -1 ? 0 : -99;
    }
};

TEST_F(FindSeaterTest, ChoosesByExactFitThenBandThenTightness)
{
    struct Case
    {
        const char* what;
        std::vector<Table> tables;
        int n, minPercent, maxPercent;
        int chosen;
    };
    // The percentage is the guests to seat over the free seats: 4 guests are 80 percent of 5 seats
    // and 66 of 6, while 6 guests are 150 percent of 4 seats and 120 of 5. An exact fit skips the
    // band, which is why 0 to 0 still finds table 2. In the row with seated guests, 6 - 2 leaves 4
    // free seats for 4 guests.
    const Case cases[] = {
        {"an exact fit wins at once", {{6}, {4}, {5}}, 4, 0, 100000, 2},
        {"an exact fit wins whatever the band", {{6}, {4}}, 4, 0, 0, 2},
        {"80 percent qualifies, 66 does not", {{6}, {5}}, 4, 80, 100, 2},
        {"larger than both: the larger one", {{4}, {5}}, 6, 100, 10000, 2},
        {"20 percent lies within 0 to 30", {{10}}, 2, 0, 30, 1},
        {"taking the whole group beats not taking it", {{5}, {8}}, 6, 0, 100000, 2},
        {"the tightest of those that take the group", {{2}, {6}, {5}, {3}}, 4, 0, 100000, 3},
        {"the largest of those that do not", {{2}, {5}, {3}}, 6, 0, 100000, 2},
        {"equal free seats: the first", {{5}, {5}}, 3, 0, 100000, 1},
        {"equal free seats, neither takes it: the first", {{2}, {2}}, 3, 0, 100000, 1},
        {"free seats count the guests seated", {{6, 2}, {5}}, 4, 100, 100, 1},
        {"nothing qualifies", {{6}, {10}}, 4, 80, 100, 0},
        {"a fixed seater is never chosen", {{4, 0, true}, {5}}, 4, 0, 100000, 2},
        {"a full or overfull seater is never chosen", {{2, 2}, {1, 2}}, 1, 0, 100000, 0},
        {"no guests to seat", {{4}}, 0, 0, 100000, 0},
        {"a negative count", {{4}}, -1, 0, 100000, 0},
        {"no real seater", {}, 2, 0, 100000, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BuildTables(c.tables);
        EXPECT_EQ(Chosen(c.n, c.minPercent, c.maxPercent), c.chosen);
    }
}

TEST_F(FindSeaterTest, UnassignedSeaterIsNeverChosenEvenWithSeats)
{
    BuildTables({{1, 1}});
    // The unassigned seater now has one free seat, an exact fit for one guest, while T1 is full.
    // It must still be passed over.
    event.m_seaters.Find(event.m_seaterSheets[0].m_defaultId)->m_typeId = event.GetSeaterAt(0, 1)->m_typeId;
    EXPECT_EQ(Chosen(1, 0, 100000), 0);
    EXPECT_THROW(event.FindSeaterForGroup(1, 1, 0, 100), bq::InvalidArgument);
}

TEST_F(SeatingTest, SeatGroupFillsFreeSeatsInMemberOrder)
{
    // Guest 2 already sits at T2 and guest 6 at T1, which has three seats
    // left for the five others.
    Build({{4, 4}, {5, 1}, {{2, 2}, {6, 1}}});
    const Snapshot before = Whole();
    RecordingHost host;
    event.SetProgressSink(&host);
    event.SeatGroup(0, GroupId("G1"), SeaterId("T1"));

    // Guests 1, 3 and 4 take the three free seats behind guest 6. Guest 2 keeps his seat at T2,
    // and guest 5 is left over.
    EXPECT_EQ(Seating(), "Unassigned[5] T1[6 1 3 4] T2[2]");
    // Neither guest 2, who was not moved, nor guest 5, who found no seat, gives a notice.
    EXPECT_EQ(host.Notices(), "686:1 686:3 686:4");
    EXPECT_EQ(event.CountUnseatedMembers(GroupId("G1")), 1);
    // Three guests moved, yet it is a single step.
    EXPECT_EQ(manager.GetUndoStepCount(), 1u);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Whole(), before);

    EXPECT_THROW(event.SeatGroup(0, 999, SeaterId("T1")), bq::InvalidArgument);
    EXPECT_THROW(event.SeatGroup(0, GroupId("G1"), 999), bq::InvalidArgument);
}

TEST_F(SeatingTest, UnseatedCountLooksAtSeatsNotAtTheSeaterAlone)
{
    // T1 holds three guests on two seats: the third is not seated.
    Build({{2}, {3, 1}, {{1, 1}, {2, 1}, {3, 1}}});
    const CAGroup& g1 = *event.m_groups.Find(GroupId("G1"));
    const CAGroup& g2 = *event.m_groups.Find(GroupId("G2"));
    EXPECT_EQ(event.CountUnseatedMembers(g1.GetId()), 1);
    EXPECT_EQ(event.CountUnseatedMembers(g2.GetId()), 1) << "at the unassigned seater";
    // The seater id is overwritten directly, leaving the guest pointing at a seater the event does
    // not have; he must count as unseated rather than cause a failure.
    event.m_guests.Find(4)->m_seaterId = 999;
    EXPECT_EQ(event.CountUnseatedMembers(g2.GetId()), 1) << "a seater that does not exist";
    // An unknown group counts 0 here, whereas SeatGroup throws for one.
    EXPECT_EQ(event.CountUnseatedMembers(999), 0);

    // The group's own count asks the current event.
    EXPECT_EQ(g1.GetUnseatedCount(), 1);
    EXPECT_EQ(g2.GetUnseatedCount(), 1);
    CAGroup stranger;
    stranger.SetId(999);
    stranger.m_members.Add(1);
    EXPECT_EQ(stranger.GetUnseatedCount(), 0) << "a group the event does not hold";
    SetCurrentEvent(nullptr);
    EXPECT_EQ(g1.GetUnseatedCount(), 0) << "no current event";
    // The event is made current again after the check without one.
    SetCurrentEvent(&event);
}

TEST_F(SeatingTest, PassCountsGroupsThatGotSeats)
{
    // Guests 1 and 2 fill half of T1, so T1 and T2 both have two free seats. G2 goes to T1 because
    // the first of equals wins. G3's three guests would be 150 percent of T2, outside the band of
    // exactly 100.
    Build({{4, 2}, {2, 2, 3}, {{1, 1}, {2, 1}}});
    EXPECT_EQ(event.AutoSeatPass(0, 100, 100, 1, true, 1, false), 1)
        << "G1 is seated already; G2 fits the two seats left at T1; G3 fits nowhere";
    EXPECT_EQ(Seating(), "Unassigned[5 6 7] T1[1 2 3 4] T2[]");
    EXPECT_EQ(event.AutoSeatPass(0, 100, 100, 1, true, 1, false), 0) << "nothing left to fit exactly";
    // The wide band lets T2 qualify for G3, and split 2 fills its two seats, leaving guest 7.
    EXPECT_EQ(event.AutoSeatPass(0, 0, 100000, 2, true, 1, false), 1) << "G3 split into what is left";
    EXPECT_EQ(Seating(), "Unassigned[7] T1[1 2 3 4] T2[5 6]");
    // No seat is free any more, and with first false the pass may make a seater, of the type at
    // index 1.
    EXPECT_EQ(event.AutoSeatPass(0, 0, 100000, 2, false, 1, false), 1) << "a new seater for the last guest";
    EXPECT_EQ(Seating(), "Unassigned[] T1[1 2 3 4] T2[5 6] Seater[7]");
    EXPECT_EQ(event.AutoSeatPass(0, 0, 100000, 2, false, 1, true), 0);
    // Five passes ran, but the two that returned 0 left no step behind.
    EXPECT_EQ(manager.GetUndoStepCount(), 3u) << "one step per pass that changed something";
}

TEST_F(SeatingTest, PassRefusesBadArgumentsBeforeAnyChange)
{
    Build({{4}, {2}});
    const Snapshot before = Whole();
    // The types here are at indexes 0 to 2, so 3 is just past the end. The calls after it try a
    // negative type, a sheet that does not exist and a split beyond 2.
    EXPECT_THROW(event.AutoSeatPass(0, 0, 100, 1, false, 3, false), bq::InvalidArgument);
    EXPECT_THROW(event.AutoSeatPass(0, 0, 100, 1, false, -1, false), bq::InvalidArgument);
    EXPECT_THROW(event.AutoSeatPass(1, 0, 100, 1, false, 1, false), bq::InvalidArgument);
    EXPECT_THROW(event.AutoSeatPass(0, 0, 100, 3, false, 1, false), bq::InvalidArgument);
    EXPECT_EQ(Whole(), before);
    EXPECT_FALSE(manager.CanUndo());
}

TEST_F(SeatingTest, PassMakesNoSeaterOfATypeWithoutSeats)
{
    Build({{}, {3}});
    // The type at index 0 has no seats. Every other condition for a new seater is met: no table to
    // use, guests waiting and first false.
    EXPECT_EQ(event.AutoSeatPass(0, 0, 100000, 0, false, 0, true), 0);
    EXPECT_EQ(event.GetSeaterSheetCount(0), 1);
    EXPECT_FALSE(manager.CanUndo());
}

TEST_F(SeatingTest, InsertSeatersAppendsNamedSeatersOfTheTypeWithProgress)
{
    Build({{4, 6}, {2}, {{1, 1}}});
    SetCurrentEvent(&event);
    // T2 is renamed so that the plain name is taken. "SEATER1" and "seater3" then block 1 and 3,
    // since case is ignored, but "Seater 2" with its space leaves Seater2 free.
    event.GetSeaterAt(0, 2)->m_values.SetText(401, "Seater");
    event.NewSeater(0, -1, "SEATER1");
    event.NewSeater(0, -1, "seater3");
    event.NewSeater(0, -1, "Seater 2");
    CAEvent reference(event); // named by NewSeater one at a time, for comparison
    // The copy is current while its seaters are made; Open below switches back to the event under
    // test.
    SetCurrentEvent(&reference);
    std::vector<std::string> expectedNames;
    for (int i = 0; i < 3; ++i)
        expectedNames.push_back(reference.NewSeater(0, -1)->m_values.GetText(401));
    ASSERT_EQ(expectedNames, (std::vector<std::string>{"Seater2", "Seater4", "Seater5"}));
    Open();

    const Snapshot before = Whole();
    RecordingHost host;
    event.SetProgressSink(&host);
    event.InsertSeaters(0, 3, 2);
    EXPECT_EQ(host.Notices(), "683:0 683:1 683:2");
    // That is the unassigned seater, T1, the renamed T2, three added by name and three inserted,
    // so the new ones stand at positions 6 to 8.
    ASSERT_EQ(event.GetSeaterSheetCount(0), 9);
    for (int i = 0; i < 3; ++i)
    {
        const CASeater& made = *event.GetSeaterAt(0, 6 + i);
        const CASeater& expected = *reference.GetSeaterAt(0, 6 + i);
        // The event and its copy hand out ids from the same point, so bulk insertion must use the
        // same ids as NewSeater called three times.
        EXPECT_EQ(made.GetId(), expected.GetId());
        EXPECT_EQ(made.m_values.GetText(401), expectedNames[i]);
        EXPECT_EQ(made.m_typeId, event.m_seaterTypes[2].GetId());
    }
    EXPECT_EQ(event.GetSeatingStats(0).seaters, 8);
    EXPECT_EQ(manager.GetUndoStepCount(), 1u);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Whole(), before);

    // Inserting none is accepted and leaves no step, unlike a bad type or sheet, which throws.
    event.InsertSeaters(0, 0, 2);
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_THROW(event.InsertSeaters(0, 1, 9), bq::InvalidArgument);
    EXPECT_THROW(event.InsertSeaters(1, 1, 1), bq::InvalidArgument);
    EXPECT_EQ(Whole(), before);
}

TEST_F(SeatingTest, DeleteSheetSeatersSendsTheirGuestsToTheUnassignedSeater)
{
    // Guest 5 comes from the last number, the ungrouped guests. T1 and T3 are empty, T2 holds 1
    // and 2, and T4 holds 3.
    Build({{2, 2, 2, 2}, {4}, {{1, 2}, {2, 2}, {3, 4}}, 1});
    const Snapshot before = Whole();
    RecordingHost host;
    event.SetProgressSink(&host);
    EXPECT_TRUE(event.DeleteSheetSeaters(0));
    // The guests join behind 4 and 5 in the order of their seaters, then of their places there.
    EXPECT_EQ(Seating(), "Unassigned[4 5 1 2 3]");
    // Empty seaters are reported too: four notices for four tables.
    EXPECT_EQ(host.Notices(), "684:1 684:2 684:3 684:4");
    EXPECT_EQ(itemops::CheckInvariants(event), "");
    EXPECT_EQ(manager.GetUndoStepCount(), 1u);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Whole(), before);
}

TEST_F(SeatingTest, FiguresOfEachSheetAndOfAll)
{
    // Sheet 0: 20 seats, 15 seated, 3 unassigned. Sheet 1: no real seater,
    // 2 guests waiting. Sheet 2: a seater of 2 seats holding 3.
    Build({{10, 10}, {10, 5, 3}});
    SetCurrentEvent(&event);
    for (int id = 1; id <= 10; ++id)
        event.MoveGuest(id, -1, -1, -1, -1, SeaterId("T1"), -2);
    for (int id = 11; id <= 15; ++id)
        event.MoveGuest(id, -1, -1, -1, -1, SeaterId("T2"), -2);
    // Guest ids run on across sheets: 1 to 18 on sheet 0, 19 and 20 on sheet 1, and 21 to 23 on
    // sheet 2, which is why the next line seats 21 to 23.
    Build({{}, {2}}, 1);
    Build({{2}, {3}, {{21, 1}, {22, 1}, {23, 1}}}, 2);

    struct Case
    {
        int sheet;
        int guests, unassigned, seats, available, seaters;
        double occupancy;
    };
    // Occupancy is 100 less the available share of the seats. Sheet 2 has 2 - 3 = -1 available,
    // giving 150 percent; a sheet without seats counts as 100. Sheet -1 means all: 5 + 0 - 1 = 4
    // of 22 seats are available, about 81.8 percent.
    const Case cases[] = {
        {0, 18, 3, 20, 5, 2, 75.0},
        {1, 2, 2, 0, 0, 0, 100.0},
        {2, 3, 0, 2, -1, 1, 150.0},
        {-1, 23, 5, 22, 4, 3, 100.0 - 400.0 / 22},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sheet);
        const CAEvent::SeatingStats stats = event.GetSeatingStats(c.sheet);
        EXPECT_EQ(stats.guests, c.guests);
        EXPECT_EQ(stats.unassignedGuests, c.unassigned);
        EXPECT_EQ(stats.seats, c.seats);
        EXPECT_EQ(stats.availableSeats, c.available);
        EXPECT_EQ(stats.seaters, c.seaters);
        EXPECT_DOUBLE_EQ(stats.occupancy, c.occupancy);
        // GetSheetSeats is asked about sheet 0 in the row for all sheets, hence the 20.
        EXPECT_EQ(event.GetSheetSeats(c.sheet < 0 ? 0 : c.sheet), c.sheet < 0 ? 20 : c.seats);

        int guests = 0, unassigned = 0, seats = 0, available = 0, seaters = 0;
        double occupancy = 0;
        // The overload with output arguments must give the same figures, in this order.
        event.GetSeatingStats(c.sheet, guests, unassigned, seats, available, seaters, occupancy);
        EXPECT_EQ(std::vector<int>({guests, unassigned, seats, available, seaters}),
                  std::vector<int>({c.guests, c.unassigned, c.seats, c.available, c.seaters}));
        EXPECT_DOUBLE_EQ(occupancy, c.occupancy);
    }
    EXPECT_THROW(event.GetSeatingStats(3), bq::InvalidArgument);
    // Of the negative numbers tried, -1 means all sheets, but -2 is refused.
    EXPECT_THROW(event.GetSeatingStats(-2), bq::InvalidArgument);
}

TEST_F(SeatingTest, FiguresOfDamagedSeatCountsDoNotOverflow)
{
    Build({{5, 6}, {1}});
    // Indexes 2 and 3 are the types of T1 and T2. Their sum does not fit an int, so the total
    // stops at the largest int instead of wrapping to a negative number.
    event.m_seaterTypes[2].m_seats = 2147483647;
    event.m_seaterTypes[3].m_seats = 2147483647;
    const CAEvent::SeatingStats stats = event.GetSeatingStats(0);
    EXPECT_EQ(stats.seats, 2147483647);
    // Both tables have the same huge number of free seats, so the first one wins.
    EXPECT_EQ(event.FindSeaterForGroup(0, 1, 0, 100000), SeaterId("T1"));
}

class CountingSink : public CAProgressSink
{
public:
    // Returning the running count lets the test see that NotifyProgress passes the receiver's
    // answer on.
    int OnProgress(int, int) override { return ++count; }
    int count = 0;
};

TEST(ProgressSinkTest, EventForgetsAReceiverThatIsGoneOrCleared)
{
    CAEvent event;
    EXPECT_EQ(event.NotifyProgress(683, 0), 0) << "no receiver";
    {
        // The inner scope destroys the receiver before the event, which must then drop its pointer
        // by itself.
        CountingSink sink;
        event.SetProgressSink(&sink);
        EXPECT_EQ(event.NotifyProgress(683, 0), 1) << "the receiver's answer";
        EXPECT_EQ(event.NotifyProgress(683, 1), 2);
        // A receiver belongs to one event object: neither a copy nor an event built by moving
        // takes it over, and the source of the move keeps it.
        const CAEvent copy(event);
        EXPECT_EQ(copy.GetProgressSink(), nullptr);
        auto moved = std::make_unique<CAEvent>(std::move(event));
        EXPECT_EQ(moved->GetProgressSink(), nullptr);
        EXPECT_EQ(event.GetProgressSink(), &sink);
    }
    EXPECT_EQ(event.GetProgressSink(), nullptr) << "the receiver went";
    EXPECT_EQ(event.NotifyProgress(683, 2), 0);

    CountingSink sink;
    {
        CAEvent shortLived;
        shortLived.SetProgressSink(&sink);
        // Two events share one receiver. When shortLived goes, only its own link may be removed.
        event.SetProgressSink(&sink);
    }
    EXPECT_EQ(event.NotifyProgress(683, 0), 1) << "an event that goes leaves the others linked";
    event.SetProgressSink(nullptr);
    EXPECT_EQ(event.NotifyProgress(683, 0), 0);
    // One notice arrived, the one sent before the receiver was cleared.
    EXPECT_EQ(sink.count, 1);
}

} // namespace
} // namespace seating
