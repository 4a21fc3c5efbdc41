// Opening and saving an event with its floor plan: 10,000 guests with 1,000
// seaters and 200 fixtures on the plan, and a plan ten times as large. The
// whole file (event and plan) and the floor-plan section alone are timed.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/CAEvent.h"
#include "model/CAEventFile.h"
#include "platform/core/Archive.h"
#include "tests/tools/EventGenerator.h"
#include "tests/tools/PlanGenerator.h"

namespace {

using Plan = EventWithFloorplan;

// range(0): seater components; a fifth as many fixtures. The floor grows
// with the plan so that the rows keep their length.
std::vector<std::uint8_t> MakeFile(int seaters) {
    Plan plan;
    GenerateEvent(plan.event, 10000, 2500, seaters);
    plan.event.m_floorLength = 80.0f * static_cast<float>(seaters) / 1000.0f;
    plan.floorplan.ApplyScale(plan.event.m_drawingUnit, plan.event.m_represents, false);
    plan.floorplan.SetSizeAndUnit(plan.event.m_floorWidth, plan.event.m_floorLength, plan.event.m_floorUnit, true);
    LayOutFloorplan(plan.event, plan.floorplan, seaters, seaters / 5);
    return SaveEventToBytes(plan.event, plan.Section());
}

void BM_OpenAndSaveEventWithPlan(benchmark::State& state) {
    const std::vector<std::uint8_t> file = MakeFile(static_cast<int>(state.range(0)));
    const std::string bytes(file.begin(), file.end());
    auto plan = std::make_unique<Plan>();
    for (auto _ : state) {
        if (!LoadEventFromBytes(bytes, "bench.event", plan->event, plan->Section()))
            state.SkipWithError("the file was refused");
        const std::vector<std::uint8_t> saved = SaveEventToBytes(plan->event, plan->Section());
        benchmark::DoNotOptimize(saved.data());
        state.PauseTiming();
        plan = std::make_unique<Plan>();
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// The floor-plan section alone, read into the event it belongs to.
void BM_OpenAndSavePlanSection(benchmark::State& state) {
    const std::vector<std::uint8_t> file = MakeFile(static_cast<int>(state.range(0)));
    Plan source;
    if (!LoadEventFromBytes(std::string(file.begin(), file.end()), "bench.event", source.event, source.Section()))
        state.SkipWithError("the file was refused");
    bq::Archive out;
    source.floorplan.Serialize(out);
    const std::vector<std::uint8_t> section = out.Buffer();
    auto plan = std::make_unique<Plan>();
    plan->event = source.event;
    for (auto _ : state) {
        bq::Archive in(section);
        plan->floorplan.Serialize(in);
        bq::Archive again;
        plan->floorplan.Serialize(again);
        benchmark::DoNotOptimize(again.Buffer().data());
        state.PauseTiming();
        plan = std::make_unique<Plan>();
        plan->event = source.event;
        state.ResumeTiming();
    }
    state.counters["components"] = static_cast<double>(source.floorplan.GetComponentCount());
    state.counters["section_bytes"] = static_cast<double>(section.size());
}

}  // namespace

BENCHMARK(BM_OpenAndSaveEventWithPlan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndSavePlanSection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
