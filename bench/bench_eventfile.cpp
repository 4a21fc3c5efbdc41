// Loading and saving event files of generated large events: 10,000 guests in
// 2,500 groups at 1,000 seaters, and ten times that.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/CAEvent.h"
#include "model/CAEventFile.h"
#include "tests/tools/EventGenerator.h"

namespace {

struct Size {
    int guests, groups, seaters;
};

Size SizeOf(const benchmark::State& state) {
    const int guests = static_cast<int>(state.range(0));
    return {guests, guests / 4, guests / 10};
}

void BM_SaveEvent(benchmark::State& state) {
    const Size size = SizeOf(state);
    CAEvent event;
    GenerateEvent(event, size.guests, size.groups, size.seaters);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> saved = SaveEventToBytes(event);
        bytes = saved.size();
        benchmark::DoNotOptimize(saved.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_LoadEvent(benchmark::State& state) {
    const Size size = SizeOf(state);
    CAEvent event;
    GenerateEvent(event, size.guests, size.groups, size.seaters);
    const std::vector<std::uint8_t> saved = SaveEventToBytes(event);
    const std::string bytes(saved.begin(), saved.end());
    // Opening a file reads it into a new event; freeing the event read in
    // the round before belongs to closing it and is not timed.
    auto loaded = std::make_unique<CAEvent>();
    for (auto _ : state) {
        if (!LoadEventFromBytes(bytes, "bench.event", *loaded)) state.SkipWithError("the file was refused");
        benchmark::DoNotOptimize(loaded->m_guests.GetCount());
        state.PauseTiming();
        loaded = std::make_unique<CAEvent>();
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK(BM_SaveEvent)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadEvent)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
