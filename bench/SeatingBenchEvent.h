#pragma once

// The events the Auto Seater benchmarks seat: groups of 1 to 8 guests, tables
// of 8 and 10 seats for part of them, everyone waiting at the unassigned
// seater.

#include <memory>
#include <random>
#include <string>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAUndoManager.h"
#include "tools/CAAutoSeaterRun.h"

// Stands in for the Auto Seater dialog: counts the progress notices and
// answers every question Yes.
class CountingHost : public CASeatingRunHost {
public:
    int OnProgress(int, int) override { return ++notices; }
    bool Confirm(int) override { return true; }
    void BeginProgress(int) override {}
    int notices = 0;
};

inline void AddSeaterType(CAEvent& e, int id, const char* name, int seats) {
    CASeaterType type;
    type.SetId(id);
    type.m_name = name;
    type.m_seats = seats;
    e.m_seaterTypes.Add(type);
}

// `guests` guests in groups of 1 to 8 (always the same ones for a size) on
// one sheet, and tables of 8 and 10 seats in turn for about `tablePercent`
// of them. Built directly, every link in place.
inline std::unique_ptr<CAEvent> MakeSeatingEvent(int guests, int tablePercent) {
    auto event = std::make_unique<CAEvent>();
    CAEvent& e = *event;
    AddSeaterType(e, 2, "Square", 8);   // index 1: the type new seaters get
    AddSeaterType(e, 3, "Circle", 10);
    e.m_guestSheets.Add(CASheet("Guests", 0, -1));
    e.m_groupSheets.Add(CASheet("Guests", 0, 1));
    e.m_seaterSheets.Add(CASheet("Guests", 0, 1));

    CAGroup& unassignedGroup = e.m_groups[1];
    unassignedGroup.SetId(1);
    unassignedGroup.m_values.SetText(351, "Unassigned");
    e.m_groupOrder.Add(1);
    CASeater& unassignedSeater = e.m_seaters[1];
    unassignedSeater.SetId(1);
    unassignedSeater.m_typeId = 1;
    unassignedSeater.m_values.SetText(401, "Unassigned");
    e.m_seaterOrder.Add(1);

    std::mt19937 random(guests);
    std::uniform_int_distribution<int> size(1, 8);
    int groupId = 1;
    for (int guestId = 1; guestId <= guests;) {
        CAGroup& group = e.m_groups[++groupId];
        group.SetId(groupId);
        group.m_values.SetText(351, "Family " + std::to_string(groupId));
        e.m_groupOrder.Add(groupId);
        for (int n = size(random); n > 0 && guestId <= guests; --n, ++guestId) {
            CAGuest& guest = e.m_guests[guestId];
            guest.SetId(guestId);
            guest.m_groupId = groupId;
            guest.m_seaterId = 1;
            guest.m_values.SetText(452, "First" + std::to_string(guestId));
            guest.m_values.SetText(454, "Last" + std::to_string(guestId % 977));
            group.m_members.Add(guestId);
            e.m_seaters[1].m_seated.Add(guestId);
            e.m_guestOrder.Add(guestId);
        }
    }
    int seaterId = 1;
    for (long long seats = 0; seats * 100 < static_cast<long long>(guests) * tablePercent;) {
        CASeater& table = e.m_seaters[++seaterId];
        table.SetId(seaterId);
        table.m_typeId = seaterId % 2 ? 3 : 2;
        table.m_values.SetText(401, "Table " + std::to_string(seaterId - 1));
        e.m_seaterOrder.Add(seaterId);
        seats += seaterId % 2 ? 10 : 8;
    }
    e.m_lastGuestId = guests;
    e.m_lastGroupId = groupId;
    e.m_lastSeaterId = seaterId;
    return event;
}

// A copy of an event open as the current document, recording undo, while it
// lives.
class OpenSeatingEvent {
public:
    explicit OpenSeatingEvent(const CAEvent& generated)
        : m_event(std::make_unique<CAEvent>(generated)), m_manager(std::make_unique<CAUndoManager>()) {
        CACurrentDocParts parts;
        parts.event = m_event.get();
        parts.undoManager = m_manager.get();
        SetCurrentDocParts(std::move(parts));
        m_manager->Enable(true);
    }
    ~OpenSeatingEvent() { ClearCurrentDoc(); }
    OpenSeatingEvent(const OpenSeatingEvent&) = delete;
    OpenSeatingEvent& operator=(const OpenSeatingEvent&) = delete;

    CAEvent& Event() { return *m_event; }

private:
    std::unique_ptr<CAEvent> m_event;
    std::unique_ptr<CAUndoManager> m_manager;
};
