// The Auto Seater's run with the dialog's default choices (leave seated
// guests and add, create new seaters when required, the first listed type,
// split only groups larger than seaters) on generated events: groups of 1
// to 8 guests, tables of 8 and 10 seats for part of them, everyone waiting
// at the unassigned seater. Undo records every step and a receiver takes
// every progress notice, as with the dialog open.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/SeatingBenchEvent.h"
#include "model/CAEvent.h"
#include "tools/CAAutoSeaterRun.h"

namespace {

void BM_AutoSeat(benchmark::State& state) {
    const int guests = static_cast<int>(state.range(0));
    const int tablePercent = static_cast<int>(state.range(1));
    const std::unique_ptr<CAEvent> generated = MakeSeatingEvent(guests, tablePercent);
    int unassignedAfter = 0, seatersAfter = 0, passes = 0;
    long notices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto open = std::make_unique<OpenSeatingEvent>(*generated);
        CountingHost host;
        state.ResumeTiming();

        const CAAutoSeaterOutcome outcome = RunAutoSeater(open->Event(), CAAutoSeaterChoices(), &host);

        state.PauseTiming();
        unassignedAfter = outcome.stats.unassignedGuests;
        seatersAfter = outcome.stats.seaters;
        passes = outcome.passes;
        notices = host.notices;
        open.reset();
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
