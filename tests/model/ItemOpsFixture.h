#pragma once

// A small event with two sheets of each kind, open as the current event with
// its own undo manager, plus the two checks every item test leans on: a text
// picture of the items, orders and sheets (maps listed by id, so the order in
// which a map happens to keep its entries does not count) and a checker of
// the invariants that the item operations keep.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAEventFile.h"
#include "model/CAUndoManager.h"
#include "platform/core/Archive.h"

namespace itemops
{

template <class Map>
std::vector<int> SortedKeys(const Map& map)
{
    std::vector<int> keys = map.GetKeys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

inline void DumpValues(std::ostringstream& out, const CAIntStringMap& values)
{
    for (int key : SortedKeys(values))
        out << ' ' << key << "='" << *values.Find(key) << '\'';
}

inline void DumpList(std::ostringstream& out, const char* name, const CAIdList& list)
{
    out << name << ':';
    for (int id : list)
        out << ' ' << id;
    out << '\n';
}

inline void DumpSheets(std::ostringstream& out, const char* name, const CASheetArray& sheets)
{
    out << name << ':';
    for (const CASheet& sheet : sheets)
        out << " [" << sheet.m_name << ' ' << sheet.m_firstIndex << ' ' << sheet.m_defaultId << ']';
    out << '\n';
}

// Everything the item and sheet operations touch. The last-id counters are
// left out with `counters` false: ids only grow, so undo never lowers them.
inline std::string Dump(const CAEvent& event, bool counters = true)
{
    std::ostringstream out;
    for (int id : SortedKeys(event.m_guests))
    {
        const CAGuest& g = *event.m_guests.Find(id);
        out << "guest " << id << " id=" << g.GetId() << " group=" << g.m_groupId << " seater=" << g.m_seaterId
            << " meal=" << g.m_mealId;
        DumpValues(out, g.m_values);
        out << '\n';
    }
    for (int id : SortedKeys(event.m_groups))
    {
        const CAGroup& g = *event.m_groups.Find(id);
        out << "group " << id << " id=" << g.GetId();
        DumpValues(out, g.m_values);
        DumpList(out, " members", g.m_members);
    }
    for (int id : SortedKeys(event.m_seaters))
    {
        const CASeater& t = *event.m_seaters.Find(id);
        out << "seater " << id << " id=" << t.GetId() << " type=" << t.m_typeId;
        DumpValues(out, t.m_values);
        DumpList(out, " seated", t.m_seated);
    }
    DumpList(out, "guest order", event.m_guestOrder);
    DumpList(out, "group order", event.m_groupOrder);
    DumpList(out, "seater order", event.m_seaterOrder);
    DumpSheets(out, "guest sheets", event.m_guestSheets);
    DumpSheets(out, "group sheets", event.m_groupSheets);
    DumpSheets(out, "seater sheets", event.m_seaterSheets);
    if (counters)
        out << "last ids " << event.m_lastGuestId << ' ' << event.m_lastGroupId << ' ' << event.m_lastSeaterId
            << '\n';
    return out.str();
}

template <class Map>
Map SortedCopy(const Map& map)
{
    Map sorted;
    for (int key : SortedKeys(map))
        sorted.SetAt(key, *map.Find(key));
    return sorted;
}

// The whole event as the file stores it, with every item map (and each
// item's texts) put in one order first: the order in which a map keeps its
// entries changes when an item goes and comes back, and says nothing about
// the event. Without `counters` the last-id counters are left out.
inline std::string WholeEvent(const CAEvent& event, bool counters = true)
{
    CAEvent copy(event);
    copy.m_guests = SortedCopy(event.m_guests);
    copy.m_groups = SortedCopy(event.m_groups);
    copy.m_seaters = SortedCopy(event.m_seaters);
    for (auto& entry : copy.m_guests)
        entry.second.m_values = SortedCopy(entry.second.m_values);
    for (auto& entry : copy.m_groups)
        entry.second.m_values = SortedCopy(entry.second.m_values);
    for (auto& entry : copy.m_seaters)
        entry.second.m_values = SortedCopy(entry.second.m_values);
    if (!counters)
        copy.m_lastGuestId = copy.m_lastGroupId = copy.m_lastSeaterId = 0;
    bq::Archive ar;
    ar.SetFileVersion(kEventFileVersion);
    copy.Serialize(ar);
    return ar.BufferAsString();
}

// The rules the item operations keep; returns what is broken, empty when
// nothing is.
inline std::string CheckInvariants(const CAEvent& event)
{
    std::ostringstream bad;
    auto checkOrder = [&](const char* kind, const CAIdList& order, auto& map, const CASheetArray& sheets,
                          std::int32_t lastId) {
        std::set<int> seen;
        for (int id : order)
        {
            if (!map.Contains(id))
                bad << kind << " order names missing " << id << '\n';
            if (!seen.insert(id).second)
                bad << kind << " order lists " << id << " twice\n";
            if (id > lastId)
                bad << kind << " id " << id << " above the last id " << lastId << '\n';
        }
        if (static_cast<int>(seen.size()) != map.GetCount())
            bad << kind << " map holds items the order does not list\n";
        int previous = 0;
        for (int i = 0; i < sheets.GetSize(); ++i)
        {
            const int first = sheets[i].m_firstIndex;
            if (first < previous || first > order.GetSize())
                bad << kind << " sheet " << i << " starts at " << first << '\n';
            previous = first;
        }
        if (!sheets.IsEmpty() && sheets[0].m_firstIndex != 0)
            bad << kind << " first sheet does not start at 0\n";
        if (sheets.IsEmpty() && !order.IsEmpty())
            bad << kind << " items without a sheet\n";
    };
    checkOrder("guest", event.m_guestOrder, event.m_guests, event.m_guestSheets, event.m_lastGuestId);
    checkOrder("group", event.m_groupOrder, event.m_groups, event.m_groupSheets, event.m_lastGroupId);
    checkOrder("seater", event.m_seaterOrder, event.m_seaters, event.m_seaterSheets, event.m_lastSeaterId);

    // Every group and seater sheet that holds items starts with its
    // unassigned item.
    auto checkDefaults = [&](const char* kind, const CASheetArray& sheets, const CAIdList& order) {
        for (int i = 0; i < sheets.GetSize(); ++i)
        {
            const int end = i + 1 < sheets.GetSize() ? sheets[i + 1].m_firstIndex : order.GetSize();
            if (sheets[i].m_firstIndex < end && order[sheets[i].m_firstIndex] != sheets[i].m_defaultId)
                bad << kind << " sheet " << i << " does not start with its unassigned item\n";
        }
    };
    checkDefaults("group", event.m_groupSheets, event.m_groupOrder);
    checkDefaults("seater", event.m_seaterSheets, event.m_seaterOrder);

    for (const auto& [id, guest] : event.m_guests)
    {
        const CAGroup* group = event.m_groups.Find(guest.m_groupId);
        const CASeater* seater = event.m_seaters.Find(guest.m_seaterId);
        if (guest.GetId() != id)
            bad << "guest stored under " << id << " says " << guest.GetId() << '\n';
        if (!group || std::count(group->m_members.begin(), group->m_members.end(), id) != 1)
            bad << "guest " << id << " is not listed once in its group\n";
        if (!seater || std::count(seater->m_seated.begin(), seater->m_seated.end(), id) != 1)
            bad << "guest " << id << " is not listed once at its seater\n";
    }
    for (const auto& [id, group] : event.m_groups)
        for (int member : group.m_members)
        {
            const CAGuest* guest = event.m_guests.Find(member);
            if (!guest || guest->m_groupId != id)
                bad << "group " << id << " lists " << member << " which is not its member\n";
        }
    for (const auto& [id, seater] : event.m_seaters)
        for (int seated : seater.m_seated)
        {
            const CAGuest* guest = event.m_guests.Find(seated);
            if (!guest || guest->m_seaterId != id)
                bad << "seater " << id << " lists " << seated << " which does not sit there\n";
        }
    return bad.str();
}

// A wedding with two sheets "A" and "B" of each kind. Each group and seater
// sheet has its unassigned item and two more (groups "A1", "A2", seaters
// "TA1", "TA2" of ten seats ...). Guest sheet A lists guests 1, 3, 4, 5, 6;
// B lists 2, 7, 8, 9. Guests 3, 4, 5 are in group A1 and sit at TA1 in that
// order, guest 6 is in A2, guests 7 and 8 are in B1 and sit at TB1; everyone
// else is unassigned in their sheet. Built silently, then opened with an
// empty, unmodified history.
class ItemOpsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetCurrentEvent(&event); // silent while building
        event.InitForEventType(CAEvent::kFirstTypeNameId);
        for (const char* name : {"A", "B"})
        {
            event.InsertSheet(CAKind::kGroup, -1, name);
            event.InsertSheet(CAKind::kSeater, -1, name);
        }
        for (int sheet = 0; sheet < 2; ++sheet)
        {
            const std::string tag = sheet == 0 ? "A" : "B";
            for (int i = 1; i <= 2; ++i)
            {
                event.NewGroup(sheet, -1, (tag + std::to_string(i)).c_str());
                CASeater* seater = event.NewSeater(sheet, -1, ("T" + tag + std::to_string(i)).c_str());
                seater->m_typeId = 2; // ten seats
            }
        }
        event.InsertSheet(CAKind::kGuest, -1, "A"); // each comes with one new guest
        event.InsertSheet(CAKind::kGuest, -1, "B");
        for (int i = 3; i <= 6; ++i)
            event.NewGuest(0, -1);
        for (int i = 7; i <= 9; ++i)
            event.NewGuest(1, -1);
        for (int id : {3, 4, 5})
            event.MoveGuest(id, -1, -1, Group("A1"), -2, Seater("TA1"), -2);
        event.MoveGuest(6, -1, -1, Group("A2"), -2, -1, -1);
        for (int id : {7, 8})
            event.MoveGuest(id, -1, -1, Group("B1"), -2, Seater("TB1"), -2);
        for (const auto& entry : event.m_guests)
            event.m_guests.Find(entry.first)->m_values.SetAt(452, "guest" + std::to_string(entry.first));

        CACurrentDocParts parts;
        parts.event = &event;
        parts.undoManager = &manager;
        SetCurrentDocParts(std::move(parts));
        manager.Enable(true);
        ASSERT_EQ(CheckInvariants(event), "");
    }
    void TearDown() override { ClearCurrentDoc(); }

    // Ids of the fixture's items by name.
    int Group(const char* name) const
    {
        for (const auto& [id, group] : event.m_groups)
            if (group.m_values.GetText(351) == name)
                return id;
        return -1;
    }
    int Seater(const char* name) const
    {
        for (const auto& [id, seater] : event.m_seaters)
            if (seater.m_values.GetText(401) == name)
                return id;
        return -1;
    }
    int UnassignedGroup(int sheet) const { return event.m_groupSheets[sheet].m_defaultId; }
    int UnassignedSeater(int sheet) const { return event.m_seaterSheets[sheet].m_defaultId; }
    std::vector<int> Members(int group) const
    {
        const CAIdList& list = event.m_groups.Find(group)->m_members;
        return {list.begin(), list.end()};
    }
    std::vector<int> Seated(int seater) const
    {
        const CAIdList& list = event.m_seaters.Find(seater)->m_seated;
        return {list.begin(), list.end()};
    }
    std::vector<int> GuestSheet(int sheet) const
    {
        std::vector<int> ids;
        for (int p = 0; p < event.GetGuestSheetCount(sheet); ++p)
            ids.push_back(event.GetSheetItemId(CAKind::kGuest, sheet, p));
        return ids;
    }

    CAEvent event;
    CAUndoManager manager;
};

} // namespace itemops
