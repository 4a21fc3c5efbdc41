// The passes work on indexes (seaters bucketed by free seats, the names in
// use) to stay fast on large events. Here a plain pass written straight
// from the rules, one seater search and one NewSeater at a time, runs the
// same sweeps on copies of many random events; both must seat every guest
// at the same seat and make the same seaters with the same names.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/seating/SeatingFixture.h"
#include "tools/CAAutoSeaterRun.h"

namespace seating
{
namespace
{

// The group must exist, but a member id without a guest is skipped. HasSeat decides, so a guest
// beyond his seater's seat count can still be unseated.
int PlainUnseated(const CAEvent& event, int groupId)
{
    int unseated = 0;
    for (int id : event.m_groups.Find(groupId)->m_members)
        if (const CAGuest* guest = event.m_guests.Find(id); guest && !guest->HasSeat())
            ++unseated;
    return unseated;
}

// The result is negative for an overfull seater: two guests at a type of 0 seats give -2.
int PlainFree(const CAEvent& event, int seaterId)
{
    const CASeater& seater = *event.m_seaters.Find(seaterId);
    return seater.GetSeats() - seater.m_seated.GetSize();
}

// A group that fits whole takes the seater found. Otherwise split decides: 0 keeps the group
// together, 1 splits it with limits, 2 fills whatever was found. New seaters are made only when
// first is false.
int PlainPass(CAEvent& event, int sheet, int minPercent, int maxPercent, int split, bool first, int typeIndex,
              bool withUnassigned)
{
    const CASeaterType& type = event.m_seaterTypes[typeIndex];
    const int capacity = type.m_seats;
    std::vector<int> groups;
    // Position 0 is the unassigned group, which takes part only on request.
    for (int pos = withUnassigned ? 0 : 1; pos < event.GetGroupSheetCount(sheet); ++pos)
        groups.push_back(event.GetSheetItemId(CAKind::kGroup, sheet, pos));
    int placed = 0;
    for (int group : groups)
    {
        const int u = PlainUnseated(event, group);
        if (u == 0)
            continue;
        // The seater found may be too small for the group, since the search falls back to the
        // largest one in the band; -1 means none qualified.
        const int s = event.FindSeaterForGroup(sheet, u, minPercent, maxPercent);
        int target = -1;
        bool makeNew = false;
        if (s >= 0 && PlainFree(event, s) >= u)
            target = s;
        else if (s >= 0 && split == 0)
            makeNew = !first;
        else if (s >= 0 && split == 1)
        {
            // With 6 guests, a found seater of 5 empty seats and a new type of 8, the first sweep
            // seats 5 there. The later sweep makes a new seater instead, because 5 is less than 8.
            const int free = PlainFree(event, s);
            if (first)
                target = free == event.m_seaters.Find(s)->GetSeats() ? s : -1;
            else if (free < capacity)
                makeNew = true;
            else
                target = s;
        }
        else if (s >= 0)
            target = s;
        else
            makeNew = !first;
        // A type without seats makes no seater; target stays -1 and the group waits.
        if (makeNew && capacity > 0)
        {
            CASeater* seater = event.NewSeater(sheet, -1);
            seater->m_typeId = type.GetId();
            target = seater->GetId();
        }
        if (target < 0)
            continue;
        event.SeatGroup(sheet, group, target);
        // A group counts as placed as soon as one member gets a seat, even if others are left
        // over.
        if (PlainUnseated(event, group) < u)
            ++placed;
    }
    return placed;
}

template <class Pass>
std::string Sweeps(CAEvent& event, int split, int typeIndex, Pass pass)
{
    // Code that asks for the current event must find the copy being swept, not the other one.
    SetCurrentEvent(&event);
    std::string counts;
    for (bool first : {true, false})
        for (const CAAutoSeatBand& band : kAutoSeatBands)
        {
            int placed = 0;
            // Repeating ends because a pass that places a group lowers the number of unseated
            // guests, which cannot go on for ever.
            do
            {
                placed = pass(event, 0, band.minPercent, band.maxPercent, split, first, typeIndex,
                              band.withUnassigned);
                counts += std::to_string(placed) + ' ';
            } while (band.repeat && placed > 0);
        }
    return counts;
}

TEST(PassEquivalenceTest, IndexedPassesSeatLikeThePlainRules)
{
    // Names differing in case, with a space or with a trailing letter test which numbers the
    // search for a free name treats as taken.
    const char* const names[] = {"Seater", "seater1", "SEATER2", "Seater 3", "Seater4x", "T"};
    for (unsigned seed = 1; seed <= 300; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // The draws form one sequence per seed: adding or moving a pick changes everything drawn
        // after it, and so the events tested.
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };

        CAEvent event;
        SetCurrentEvent(&event);
        const int types = pick(1, 3);
        for (int i = 0; i < types; ++i)
        {
            CASeaterType type;
            // Ids start at 2 because a fresh event already has one type at index 0. The picks
            // below therefore run to types + 1 for ids and to types for indexes.
            type.SetId(i + 2);
            // Zero seats is drawn on purpose, to reach the case where no seater can be made.
            type.m_seats = pick(0, 8);
            event.m_seaterTypes.Add(type);
        }
        event.InsertSheet(CAKind::kGroup, -1, "S");
        event.InsertSheet(CAKind::kSeater, -1, "S");
        event.InsertSheetAt(CAKind::kGuest, 0, CASheet("S", -1, -1));
        std::vector<int> seaters;
        for (int i = pick(0, 6); i > 0; --i)
        {
            CASeater* seater = event.NewSeater(0, -1, names[pick(0, 5)]);
            seater->m_typeId = pick(1, types + 1);
            seaters.push_back(seater->GetId());
        }
        for (int g = pick(1, 8); g > 0; --g)
        {
            const int group = event.NewGroup(0, -1)->GetId();
            for (int i = pick(1, 6); i > 0; --i)
            {
                const int guest = event.NewGuestInGroup(0, group, 0)->GetId();
                // About one guest in four is seated at once, whatever room there is, so overfull
                // seaters occur too.
                if (!seaters.empty() && pick(0, 3) == 0)
                    event.MoveGuest(guest, -1, -1, -1, -1, seaters[pick(0, int(seaters.size()) - 1)], -2);
            }
        }
        for (int i = pick(0, 3); i > 0; --i)
            event.NewGuest(0, -1);
        for (int id : seaters)
            event.m_seaters.Find(id)->m_fixed = pick(0, 4) == 0;
        const int split = pick(0, 2);
        const int typeIndex = pick(0, types);

        CAEvent plain(event), indexed(event);
        // The fixed flags are set on both copies by hand, so the comparison does not rest on
        // copying an event carrying them over.
        for (int id : seaters)
            plain.m_seaters.Find(id)->m_fixed = indexed.m_seaters.Find(id)->m_fixed = event.m_seaters.Find(id)->m_fixed;
        const std::string plainCounts = Sweeps(plain, split, typeIndex, PlainPass);
        const std::string indexedCounts =
            Sweeps(indexed, split, typeIndex, [](CAEvent& e, int s, int mn, int mx, int sp, bool f, int t, bool u) {
                return e.AutoSeatPass(s, mn, mx, sp, f, t, u);
            });
        // The counts of all passes are compared as well as the final event, which shows at which
        // pass the two part ways.
        EXPECT_EQ(indexedCounts, plainCounts);
        EXPECT_EQ(itemops::Dump(indexed), itemops::Dump(plain));
        EXPECT_EQ(itemops::CheckInvariants(indexed), "");
        // The events die at the end of this round, so none of them may stay current.
        SetCurrentEvent(nullptr);
    }
}

} // namespace
} // namespace seating
