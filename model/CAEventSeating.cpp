// Auto seating: finding a seater for a group, seating a group, the passes of
// the Auto Seater, inserting and deleting seaters in bulk, and the seating
// figures.
//
// The passes keep the results of a plain search over the seaters while
// working on indexes built once per pass: seaters bucketed by their free
// seats (a pass asks for a seater for every group), and the set of names in
// use for the seaters it creates (a unique name is otherwise a scan of every
// seater for each number tried).

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/TextUtil.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "model/CASeaterNamer.h"
#include "model/CAUndoManager.h"
#include "platform/core/InvalidArgument.h"

namespace
{

[[noreturn]] void Invalid(const char* what)
{
    throw bq::InvalidArgument(what);
}

void CheckIndex(int index, int size, const char* what)
{
    if (index < 0 || index >= size)
        Invalid(what);
}

// Figures are 32-bit; sums over seat counts from a damaged file must not
// overflow on the way.
int Saturate(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

long long SeatsOfType(const CAEvent& event, int typeId)
{
    if (typeId <= 0)
        return 0;
    const CASeaterType* type = event.m_seaterTypes.FindById(typeId);
    return type ? type->m_seats : 0;
}

long long FreeSeats(const CAEvent& event, const CASeater& seater)
{
    return SeatsOfType(event, seater.m_typeId) - seater.m_seated.GetSize();
}

// The guest stands in its seater's list at an index below the seats; only
// that part of the list is searched (an unassigned seater has no seats and
// is not searched at all, however many guests wait in it).
bool IsSeated(const CAEvent& event, int guestId, const CAGuest& guest)
{
    const CASeater* seater = event.m_seaters.Find(guest.m_seaterId);
    if (!seater)
        return false;
    const long long limit = std::min<long long>(SeatsOfType(event, seater->m_typeId), seater->m_seated.GetSize());
    const int* seated = seater->m_seated.GetData();
    for (long long i = 0; i < limit; ++i)
        if (seated[i] == guestId)
            return true;
    return false;
}

// n * 100 / free with integer division lies within [min, max].
bool Qualifies(int n, long long free, int minPercent, int maxPercent)
{
    const long long ratio = static_cast<long long>(n) * 100 / free;
    return minPercent <= ratio && ratio <= maxPercent;
}

// Whether a qualifying seater with `free` seats beats the best so far for n
// guests: taking the whole group beats not taking it; then the tightest fit
// of those that take it, or the largest of those that do not. Ties keep the
// earlier one.
bool Beats(long long free, long long bestFree, int n)
{
    if (free > n)
        return bestFree < n || free < bestFree;
    return bestFree < n && free > bestFree;
}

// The real seaters of one sheet that a pass may choose, bucketed by free
// seats, each bucket in sheet order. It follows the seaters the pass fills
// and creates; nothing else changes seaters while a pass runs.
class FreeSeatIndex
{
public:
    FreeSeatIndex(const CAEvent& event, int sheet) : m_event(event)
    {
        const int count = event.GetSeaterSheetCount(sheet);
        for (int pos = 1; pos < count; ++pos)
            Add(event.GetSheetItemId(CAKind::kSeater, sheet, pos));
    }

    // A seater at the end of the sheet.
    void Add(int seaterId)
    {
        const int rank = static_cast<int>(m_entries.size());
        const CASeater* seater = m_event.m_seaters.Find(seaterId);
        Entry entry;
        entry.id = seaterId;
        entry.eligible = seater && !seater->m_fixed;
        entry.free = seater ? FreeSeats(m_event, *seater) : 0;
        m_entries.push_back(entry);
        // An id listed twice in the order keeps its first place.
        m_rank.emplace(seaterId, rank);
        Insert(rank);
    }

    // The seater's seated list changed.
    void Update(int seaterId)
    {
        const auto found = m_rank.find(seaterId);
        if (found == m_rank.end())
            return;
        const int rank = found->second;
        Remove(rank);
        const CASeater* seater = m_event.m_seaters.Find(seaterId);
        m_entries[rank].free = seater ? FreeSeats(m_event, *seater) : 0;
        Insert(rank);
    }

    // The free seats the index holds for a seater it returned.
    long long FreeOf(int seaterId) const { return m_entries[m_rank.at(seaterId)].free; }

    // What CAEvent::FindSeaterForGroup answers for the same seaters.
    int Find(int n, int minPercent, int maxPercent) const
    {
        if (n <= 0)
            return -1;
        if (const auto exact = m_buckets.find(n); exact != m_buckets.end())
            return m_entries[*exact->second.begin()].id;
        // Taking the whole group: the fewest free seats that qualify.
        for (auto it = m_buckets.upper_bound(n); it != m_buckets.end(); ++it)
            if (Qualifies(n, it->first, minPercent, maxPercent))
                return m_entries[*it->second.begin()].id;
        // Otherwise the most free seats that qualify.
        for (auto it = std::make_reverse_iterator(m_buckets.lower_bound(n)); it != m_buckets.rend(); ++it)
            if (Qualifies(n, it->first, minPercent, maxPercent))
                return m_entries[*it->second.begin()].id;
        return -1;
    }

private:
    struct Entry
    {
        int id = -1;
        bool eligible = false;
        long long free = 0;
    };

    void Insert(int rank)
    {
        const Entry& entry = m_entries[rank];
        if (entry.eligible && entry.free > 0 && m_rank.at(entry.id) == rank)
            m_buckets[entry.free].insert(rank);
    }
    void Remove(int rank)
    {
        const auto bucket = m_buckets.find(m_entries[rank].free);
        if (bucket == m_buckets.end())
            return;
        bucket->second.erase(rank);
        if (bucket->second.empty())
            m_buckets.erase(bucket);
    }

    const CAEvent& m_event;
    std::vector<Entry> m_entries;          // by rank: place among the real seaters
    std::unordered_map<int, int> m_rank;   // seater id to rank
    std::map<long long, std::set<int>> m_buckets;  // free seats to ranks
};

// A new seater of the type at the end of the sheet: the seater NewSeater
// makes there, with the type given from the start.
CASeater* AddSeater(CAEvent& event, int sheet, int typeId, CASeaterNamer& namer)
{
    CASeater prototype;
    std::int32_t id = event.m_lastSeaterId + 1;
    while (event.m_seaters.Contains(id))
        ++id;
    prototype.SetId(id);
    prototype.m_typeId = typeId;
    prototype.m_values.SetAt(kFieldSeaterName, namer.Next());
    return event.InsertSeater(sheet, -1, prototype, false);
}

// SeatGroup's work; returns the number of guests moved.
int SeatMembers(CAEvent& event, int groupId, int seaterId)
{
    const CAGroup* group = event.m_groups.Find(groupId);
    if (!group)
        Invalid("no group with this id");
    const CASeater* seater = event.m_seaters.Find(seaterId);
    if (!seater)
        Invalid("no seater with this id");

    CAUndoGroup undoGroup;
    long long free = FreeSeats(event, *seater);
    const std::vector<int> members(group->m_members.begin(), group->m_members.end());
    int moved = 0;
    for (int memberId : members)
    {
        if (free <= 0)
            break;
        const CAGuest* guest = event.m_guests.Find(memberId);
        if (!guest || IsSeated(event, memberId, *guest))
            continue;
        event.MoveGuest(memberId, -1, -1, -1, -1, seaterId, -2);
        event.NotifyProgress(CAEvent::kProgressMovingGuest, memberId);
        --free;
        ++moved;
    }
    return moved;
}
} // namespace

int CAEvent::NotifyProgress(int stringId, int value)
{
    return m_progress.Notify(stringId, value);
}

int CAEvent::GetSeaterSeats(const CASeater& seater) const
{
    return Saturate(SeatsOfType(*this, seater.m_typeId));
}

int CAEvent::GetSheetSeats(int sheet) const
{
    const int count = GetSeaterSheetCount(sheet);
    long long seats = 0;
    for (int pos = 1; pos < count; ++pos)
        if (const CASeater* seater = m_seaters.Find(GetSheetItemId(CAKind::kSeater, sheet, pos)))
            seats += SeatsOfType(*this, seater->m_typeId);
    return Saturate(seats);
}

CAEvent::SeatingStats CAEvent::GetSeatingStats(int sheet) const
{
    long long guests = 0, unassigned = 0, seats = 0, available = 0, seaters = 0;
    auto addSheet = [&](int s) {
        const long long sheetGuests = GetSeaterSheetGuestCount(s);
        const CASeater* unassignedSeater = m_seaters.Find(m_seaterSheets[s].m_defaultId);
        const long long sheetUnassigned = unassignedSeater ? unassignedSeater->m_seated.GetSize() : 0;
        const long long sheetSeats = GetSheetSeats(s);
        guests += sheetGuests;
        unassigned += sheetUnassigned;
        seats += sheetSeats;
        available += Saturate(sheetSeats + sheetUnassigned - sheetGuests);
        seaters += std::max(0, GetSeaterSheetCount(s) - 1);
    };
    if (sheet == -1)
    {
        for (int s = 0; s < m_seaterSheets.GetSize(); ++s)
            addSheet(s);
    }
    else
    {
        CheckIndex(sheet, m_seaterSheets.GetSize(), "seater sheet index out of range");
        addSheet(sheet);
    }

    SeatingStats stats;
    stats.guests = Saturate(guests);
    stats.unassignedGuests = Saturate(unassigned);
    stats.seats = Saturate(seats);
    stats.availableSeats = Saturate(available);
    stats.seaters = Saturate(seaters);
    stats.occupancy = stats.seats > 0 ? 100.0 - stats.availableSeats * 100.0 / stats.seats : 100.0;
    return stats;
}

void CAEvent::GetSeatingStats(int sheet, int& guests, int& unassignedGuests, int& seats, int& availableSeats,
                              int& seaters, double& occupancy) const
{
    const SeatingStats stats = GetSeatingStats(sheet);
    guests = stats.guests;
    unassignedGuests = stats.unassignedGuests;
    seats = stats.seats;
    availableSeats = stats.availableSeats;
    seaters = stats.seaters;
    occupancy = stats.occupancy;
}

int CAEvent::CountUnseatedMembers(int groupId) const
{
    const CAGroup* group = m_groups.Find(groupId);
    if (!group)
        return 0;
    int unseated = 0;
    for (int memberId : group->m_members)
    {
        // A listed id without a guest is nobody to seat: counting it would
        // send the group to a seater again and again with no one to move.
        const CAGuest* guest = m_guests.Find(memberId);
        if (guest && !IsSeated(*this, memberId, *guest))
            ++unseated;
    }
    return unseated;
}

int CAEvent::FindSeaterForGroup(int sheet, int n, int minPercent, int maxPercent) const
{
    if (n <= 0)
        return -1;
    const int count = GetSeaterSheetCount(sheet);
    int best = -1;
    long long bestFree = 0;
    for (int pos = 1; pos < count; ++pos)
    {
        const int id = GetSheetItemId(CAKind::kSeater, sheet, pos);
        const CASeater* seater = m_seaters.Find(id);
        if (!seater || seater->m_fixed)
            continue;
        const long long free = FreeSeats(*this, *seater);
        if (free <= 0)
            continue;
        if (free == n)
            return id;
        if (!Qualifies(n, free, minPercent, maxPercent))
            continue;
        if (best < 0 || Beats(free, bestFree, n))
        {
            best = id;
            bestFree = free;
        }
    }
    return best;
}

void CAEvent::SeatGroup(int /*sheet*/, int groupId, int seaterId)
{
    SeatMembers(*this, groupId, seaterId);
}

int CAEvent::AutoSeatPass(int sheet, int minPercent, int maxPercent, int split, bool firstSweep, int typeIndex,
                          bool withUnassigned)
{
    CheckIndex(typeIndex, m_seaterTypes.GetSize(), "seater type index out of range");
    CheckIndex(sheet, m_groupSheets.GetSize(), "group sheet index out of range");
    CheckIndex(sheet, m_seaterSheets.GetSize(), "seater sheet index out of range");
    CheckIndex(split, 3, "splitting mode out of range");
    const long long capacity = m_seaterTypes[typeIndex].m_seats;
    const int newTypeId = m_seaterTypes[typeIndex].GetId();
    // A seater that could take no one would be made again and again for the
    // same group.
    const bool canCreate = SeatsOfType(*this, newTypeId) > 0;

    CAUndoGroup undoGroup;
    std::vector<int> groups;
    const int groupCount = GetGroupSheetCount(sheet);
    for (int pos = withUnassigned ? 0 : 1; pos < groupCount; ++pos)
        groups.push_back(GetSheetItemId(CAKind::kGroup, sheet, pos));

    FreeSeatIndex seaters(*this, sheet);
    std::optional<CASeaterNamer> namer;
    int placed = 0;
    for (int groupId : groups)
    {
        const int unseated = CountUnseatedMembers(groupId);
        if (unseated == 0)
            continue;
        const int found = seaters.Find(unseated, minPercent, maxPercent);
        int target = -1;
        bool makeNew = false;
        if (found >= 0)
        {
            const long long free = seaters.FreeOf(found);
            if (free >= unseated)
                target = found;
            else if (split == kSplitNever)
                makeNew = !firstSweep;
            else if (split == kSplitIfLargerThanSeaters)
            {
                if (firstSweep)
                    target = free == SeatsOfType(*this, m_seaters.Find(found)->m_typeId) ? found : -1;
                else if (free < capacity)
                    makeNew = true;
                else
                    target = found;
            }
            else
                target = found;
        }
        else
        {
            makeNew = !firstSweep;
        }

        if (makeNew)
        {
            if (!canCreate)
                continue;
            if (!namer)
                namer.emplace(*this, LoadResString(CASeaterNamer::kDefaultNameId));
            target = AddSeater(*this, sheet, newTypeId, *namer)->GetId();
            seaters.Add(target);
        }
        if (target < 0)
            continue;
        // Only a group that actually got a seat counts: a pass that counted
        // groups nobody of which could be moved would be repeated for ever.
        if (SeatMembers(*this, groupId, target) > 0)
            ++placed;
        seaters.Update(target);
    }
    return placed;
}

void CAEvent::InsertSeaters(int sheet, int count, int typeIndex, bool progress)
{
    CheckIndex(typeIndex, m_seaterTypes.GetSize(), "seater type index out of range");
    CheckIndex(sheet, m_seaterSheets.GetSize(), "seater sheet index out of range");
    if (count <= 0)
        return;
    const int typeId = m_seaterTypes[typeIndex].GetId();

    CAUndoGroup undoGroup;
    CASeaterNamer namer(*this, LoadResString(CASeaterNamer::kDefaultNameId));
    for (int i = 0; i < count; ++i)
    {
        AddSeater(*this, sheet, typeId, namer);
        if (progress)
            NotifyProgress(kProgressCreatingSeater, i);
    }
}

bool CAEvent::DeleteSheetSeaters(int sheet)
{
    CheckIndex(sheet, m_seaterSheets.GetSize(), "seater sheet index out of range");
    CAUndoGroup undoGroup;
    const int count = GetSeaterSheetCount(sheet);
    for (int deleted = 1; deleted < count; ++deleted)
    {
        if (!DeleteSeater(GetSheetItemId(CAKind::kSeater, sheet, 1)))
            return false;
        NotifyProgress(kProgressDeletingSeater, deleted);
    }
    return true;
}
