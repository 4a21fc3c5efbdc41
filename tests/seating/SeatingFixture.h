#pragma once

// Small seating events described in a line of code, open as the current
// event with an undo manager, and a run host that records what a dialog
// would see: the progress range, the questions and every progress notice.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAUndoManager.h"
#include "tests/model/ItemOpsFixture.h"
#include "tools/CAAutoSeaterRun.h"

namespace seating
{

// Records the notices; answers every question with `answer`.
class RecordingHost : public CASeatingRunHost
{
public:
    int OnProgress(int stringId, int value) override
    {
        notices.emplace_back(stringId, value);
        return 1;
    }
    bool Confirm(int messageId) override
    {
        questions.push_back(messageId);
        return answer;
    }
    void BeginProgress(int range) override { ranges.push_back(range); }

    // "686:1 686:2 ..."
    std::string Notices() const
    {
        std::string text;
        for (const auto& [id, value] : notices)
            text += (text.empty() ? "" : " ") + std::to_string(id) + ":" + std::to_string(value);
        return text;
    }

    bool answer = true;
    std::vector<std::pair<int, int>> notices;
    std::vector<int> questions;
    std::vector<int> ranges;
};

// What an event is made of. Tables are the real seaters "T1", "T2", ... of
// the given seat counts; groups "G1", "G2", ... hold the guests numbered
// from 1 in group order, then come `ungrouped` guests of the unassigned
// group. Everyone starts at the unassigned seater except the guests listed
// in `seated` (guest id, table number from 1). The seater type at index 1
// has `newSeats` seats: the new seaters' type of the runs' default choices.
struct EventPlan
{
    std::vector<int> tables;
    std::vector<int> groups;
    std::vector<std::pair<int, int>> seated = {};
    int ungrouped = 0;
    int newSeats = 8;
};

struct Snapshot
{
    std::string dump;
    std::string bytes;
    bool operator==(const Snapshot&) const = default;
};
inline void PrintTo(const Snapshot& snapshot, std::ostream* out)
{
    *out << snapshot.dump << (snapshot.bytes.empty() ? "" : "(and the stored bytes)");
}

class SeatingTest : public ::testing::Test
{
protected:
    void TearDown() override { ClearCurrentDoc(); }

    // Builds the event silently on sheet `sheet` (0 makes a fresh event and
    // its first sheet; 1 adds a second sheet), then opens it with an empty,
    // unmodified history.
    void Build(const EventPlan& plan, int sheet = 0)
    {
        ClearCurrentDoc();
        SetCurrentEvent(&event);
        const std::string tag = sheet == 0 ? "" : std::to_string(sheet);
        if (sheet == 0)
        {
            event = CAEvent();
            AddType("New", plan.newSeats);
        }
        event.InsertSheet(CAKind::kGroup, -1, ("S" + tag).c_str());
        event.InsertSheet(CAKind::kSeater, -1, ("S" + tag).c_str());
        event.InsertSheetAt(CAKind::kGuest, event.m_guestSheets.GetSize(), CASheet("S" + tag, -1, -1));

        std::vector<int> tables;
        for (std::size_t i = 0; i < plan.tables.size(); ++i)
        {
            CASeater* seater = event.NewSeater(sheet, -1, ("T" + tag + std::to_string(i + 1)).c_str());
            seater->m_typeId = TypeWithSeats(plan.tables[i]);
            tables.push_back(seater->GetId());
        }
        for (std::size_t g = 0; g < plan.groups.size(); ++g)
        {
            const int group = event.NewGroup(sheet, -1, ("G" + tag + std::to_string(g + 1)).c_str())->GetId();
            for (int i = 0; i < plan.groups[g]; ++i)
                event.NewGuestInGroup(sheet, group, event.m_groups.Find(group)->m_members.GetSize());
        }
        for (int i = 0; i < plan.ungrouped; ++i)
            event.NewGuest(sheet, -1);
        for (const auto& [guest, table] : plan.seated)
            event.MoveGuest(guest, -1, -1, -1, -1, tables.at(table - 1), -2);
        Open();
    }

    // Makes the event current with the undo manager, history empty. A test
    // that damages the event on purpose leaves the check out.
    void Open(bool check = true)
    {
        CACurrentDocParts parts;
        parts.event = &event;
        parts.undoManager = &manager;
        SetCurrentDocParts(std::move(parts));
        manager.Enable(true);
        if (check)
        {
            ASSERT_EQ(itemops::CheckInvariants(event), "");
        }
    }

    // Appends a seater type; returns its index.
    int AddType(const char* name, int seats)
    {
        CASeaterType type;
        type.SetId(event.m_seaterTypes.GetSize() + 1);
        type.m_name = name;
        type.m_seats = seats;
        return event.m_seaterTypes.Add(type);
    }
    // The id of a type with that many seats, added when there is none yet
    // (the new seaters' type at index 1 is not shared with tables).
    int TypeWithSeats(int seats)
    {
        for (int i = 2; i < event.m_seaterTypes.GetSize(); ++i)
            if (event.m_seaterTypes[i].m_seats == seats)
                return event.m_seaterTypes[i].GetId();
        return event.m_seaterTypes[AddType(("Seats" + std::to_string(seats)).c_str(), seats)].GetId();
    }

    int SeaterId(const std::string& name) const
    {
        for (const auto& [id, seater] : event.m_seaters)
            if (seater.m_values.GetText(401) == name)
                return id;
        return -1;
    }
    int GroupId(const std::string& name) const
    {
        for (const auto& [id, group] : event.m_groups)
            if (group.m_values.GetText(351) == name)
                return id;
        return -1;
    }

    // Every seater of a sheet in sheet order with its seated guests:
    // "Unassigned[5 6] T1[1 2 3 4] Seater[]".
    std::string Seating(int sheet = 0) const
    {
        std::ostringstream out;
        const int count = event.GetSeaterSheetCount(sheet);
        for (int pos = 0; pos < count; ++pos)
        {
            const CASeater& seater = *event.m_seaters.Find(event.GetSheetItemId(CAKind::kSeater, sheet, pos));
            out << (pos ? " " : "") << seater.m_values.GetText(401) << '[';
            for (int i = 0; i < seater.m_seated.GetSize(); ++i)
                out << (i ? " " : "") << seater.m_seated[i];
            out << ']';
        }
        return out.str();
    }

    // The event as the file stores it (the last-id counters aside: ids
    // only grow, so undo never lowers them), shown as its readable dump.
    Snapshot Whole() const { return {itemops::Dump(event, false), itemops::WholeEvent(event, false)}; }

    CAEvent event;
    CAUndoManager manager;
};

} // namespace seating
