// Find and Replace All on a generated event of 10,000 guests in 2,500
// groups: a search that finds nothing reads every cell of the list, in a
// groups list also every guest of every group. The first such search in a
// groups list makes the nested grids it reads; later ones find them made.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/GridBench.h"
#include "grids/CAGridFind.h"

namespace {

using gridbench::BoundList;
using gridbench::OpenEvent;

CAFindOptions Nothing() {
    CAFindOptions options;
    options.text = "no such guest";
    return options;
}

void BM_FindNothingInGuestsList(benchmark::State& state) {
    OpenEvent open;
    BoundList list(CAKind::kGuest);
    for (auto _ : state) benchmark::DoNotOptimize(CAGridFinder(list.impl).Find(Nothing(), {}, true));
}
BENCHMARK(BM_FindNothingInGuestsList)->Unit(benchmark::kMillisecond);

void BM_FindNothingInGroupsListFirstTime(benchmark::State& state) {
    OpenEvent open;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<BoundList>(CAKind::kGroup);
        state.ResumeTiming();
        benchmark::DoNotOptimize(CAGridFinder(list->impl).Find(Nothing(), {}, true));
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FindNothingInGroupsListFirstTime)->Unit(benchmark::kMillisecond);

void BM_FindNothingInGroupsListAgain(benchmark::State& state) {
    OpenEvent open;
    BoundList list(CAKind::kGroup);
    CAGridFinder(list.impl).Find(Nothing(), {}, true);
    for (auto _ : state) benchmark::DoNotOptimize(CAGridFinder(list.impl).Find(Nothing(), {}, true));
}
BENCHMARK(BM_FindNothingInGroupsListAgain)->Unit(benchmark::kMillisecond);

// Every guest's first name changes: 10,000 cells as one undo step.
void BM_ReplaceAllInGuestsList(benchmark::State& state) {
    CAFindOptions options;
    options.text = "First";
    options.replaceWith = "Name";
    for (auto _ : state) {
        state.PauseTiming();
        auto open = std::make_unique<OpenEvent>();
        auto list = std::make_unique<BoundList>(CAKind::kGuest);
        state.ResumeTiming();
        benchmark::DoNotOptimize(CAGridFinder(list->impl).ReplaceAll(options));
        state.PauseTiming();
        list.reset();
        open.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceAllInGuestsList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
