#pragma once

// A large event with every link in place, built directly (the model's own
// operations would take quadratic time at this size), for the event tool and
// the benchmarks. The same sizes always give the same event.

#include <string>

#include "model/CAEvent.h"

// `guests` guests in `sheets` sheets; `groups` and `seaters` real groups and
// seaters besides the unassigned one of each sheet. Guests go to the groups
// of their sheet in turn (every fifth stays unassigned) and fill the tables
// of their sheet ten at a time; the rest sit at the unassigned seater.
inline void GenerateEvent(CAEvent& e, int guests, int groups, int seaters, int sheets = 4) {
    if (GetEventTemplates().empty()) BuildEventTemplates();
    e = GetEventTemplates()[0];
    e.m_name = "Generated event";
    e.m_location = "Grand Hall";
    if (sheets < 1) sheets = 1;
    auto part = [sheets](int total, int s) {
        return static_cast<int>(static_cast<long long>(total) * (s + 1) / sheets -
                                static_cast<long long>(total) * s / sheets);
    };
    const char* sheetNames[] = {"Bride", "Groom", "Family", "Friends"};
    int guestId = 0, groupId = 0, seaterId = 0;
    for (int s = 0; s < sheets; ++s) {
        const std::string name = s < 4 ? sheetNames[s] : "Sheet " + std::to_string(s + 1);
        const int firstGroup = groupId + 1;
        e.m_guestSheets.Add(CASheet(name, e.m_guestOrder.GetSize(), -1));
        e.m_groupSheets.Add(CASheet(name, e.m_groupOrder.GetSize(), firstGroup));
        e.m_seaterSheets.Add(CASheet(name, e.m_seaterOrder.GetSize(), seaterId + 1));

        const int unassignedGroup = ++groupId;
        CAGroup& ug = e.m_groups[unassignedGroup];
        ug.SetId(unassignedGroup);
        ug.m_values.SetText(351, "Unassigned");
        e.m_groupOrder.Add(unassignedGroup);
        const int unassignedSeater = ++seaterId;
        CASeater& us = e.m_seaters[unassignedSeater];
        us.SetId(unassignedSeater);
        us.m_typeId = 1;
        us.m_values.SetText(401, "Unassigned");
        e.m_seaterOrder.Add(unassignedSeater);

        const int sheetGroups = part(groups, s);
        for (int i = 0; i < sheetGroups; ++i) {
            CAGroup& g = e.m_groups[++groupId];
            g.SetId(groupId);
            g.m_values.SetText(351, "Family " + std::to_string(groupId));
            g.m_values.SetText(357, "555-" + std::to_string(1000 + groupId % 9000));
            e.m_groupOrder.Add(groupId);
        }
        const int firstSeater = seaterId + 1;
        const int sheetSeaters = part(seaters, s);
        for (int i = 0; i < sheetSeaters; ++i) {
            CASeater& t = e.m_seaters[++seaterId];
            t.SetId(seaterId);
            t.m_typeId = 2;
            t.m_values.SetText(401, "Table " + std::to_string(seaterId));
            e.m_seaterOrder.Add(seaterId);
        }

        const int sheetGuests = part(guests, s);
        for (int i = 0; i < sheetGuests; ++i) {
            const int id = ++guestId;
            CAGuest& g = e.m_guests[id];
            g.SetId(id);
            g.m_groupId = (sheetGroups == 0 || i % 5 == 4) ? unassignedGroup : firstGroup + 1 + i % sheetGroups;
            const int table = i / 10;
            g.m_seaterId = table < sheetSeaters ? firstSeater + table : unassignedSeater;
            g.m_mealId = -1;
            g.m_values.SetText(451, i % 2 ? "Mr." : "Ms.");
            g.m_values.SetText(452, "First" + std::to_string(id));
            g.m_values.SetText(454, "Last" + std::to_string(id % 977));
            if (i % 3 == 0) g.m_values.SetText(480, "Comes with a plus one");
            e.m_groups[g.m_groupId].m_members.Add(id);
            e.m_seaters[g.m_seaterId].m_seated.Add(id);
            e.m_guestOrder.Add(id);
        }
    }
    e.m_lastGuestId = guestId;
    e.m_lastGroupId = groupId;
    e.m_lastSeaterId = seaterId;
}
