// The Auto Seater's run with the dialog's default choices (leave seated
// guests and add, create new seaters when required, the first listed type,
// split only groups larger than seaters) on generated events: groups of 1
// to 8 guests, tables of 8 and 10 seats for part of them, everyone waiting
// at the unassigned seater. Undo records every step and a receiver takes
// every progress notice, as with the dialog open.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAUndoManager.h"
#include "tools/CAAutoSeaterRun.h"

namespace {

class CountingHost : public CASeatingRunHost {
public:
    int OnProgress(int, int) override { return ++notices; }
    bool Confirm(int) override { return true; }
    void BeginProgress(int) override {}
    int notices = 0;
};

void AddType(CAEvent& e, int id, const char* name, int seats) {
    CASeaterType type;
    type.SetId(id);
    type.m_name = name;
    type.m_seats = seats;
    e.m_seaterTypes.Add(type);
}

// `guests` guests in groups of 1 to 8 (always the same ones for a size) on
// one sheet, and tables of 8 and 10 seats in turn for about `tablePercent`
// of them. Built directly, every link in place.
std::unique_ptr<CAEvent> MakeEvent(int guests, int tablePercent) {
    auto event = std::make_unique<CAEvent>();
    CAEvent& e = *event;
    AddType(e, 2, "Square", 8);   // index 1: the type new seaters get
    AddType(e, 3, "Circle", 10);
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

void BM_AutoSeat(benchmark::State& state) {
    const int guests = static_cast<int>(state.range(0));
    const int tablePercent = static_cast<int>(state.range(1));
    const std::unique_ptr<CAEvent> generated = MakeEvent(guests, tablePercent);
    int unassignedAfter = 0, seatersAfter = 0, passes = 0;
    long notices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto event = std::make_unique<CAEvent>(*generated);
        auto manager = std::make_unique<CAUndoManager>();
        CACurrentDocParts parts;
        parts.event = event.get();
        parts.undoManager = manager.get();
        SetCurrentDocParts(std::move(parts));
        manager->Enable(true);
        CountingHost host;
        state.ResumeTiming();

        const CAAutoSeaterOutcome outcome = RunAutoSeater(*event, CAAutoSeaterChoices(), &host);

        state.PauseTiming();
        unassignedAfter = outcome.stats.unassignedGuests;
        seatersAfter = outcome.stats.seaters;
        passes = outcome.passes;
        notices = host.notices;
        ClearCurrentDoc();
        event.reset();
        manager.reset();
        state.ResumeTiming();
    }
    state.counters["unassigned"] = unassignedAfter;
    state.counters["seaters"] = seatersAfter;
    state.counters["passes"] = passes;
    state.counters["notices"] = static_cast<double>(notices);
}

}  // namespace

BENCHMARK(BM_AutoSeat)
    ->ArgNames({"guests", "tables%"})
    ->Args({1000, 60})
    ->Args({10000, 60})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
