// The clipboard of the lists on a generated event of 10,000 guests: a copy
// of every row (items and text), and 10,000 lines of text pasted as one
// undo step, over the guests that are there or as new guests past the last,
// and that step taken back as a cancelled paste takes it back.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/GridBench.h"
#include "grids/CAGridTransfer.h"
#include "model/CAClipboardData.h"
#include "tests/grid/GridTestDispatch.h"

namespace {

using gridbench::BoundList;
using gridbench::OpenEvent;

std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "First" + std::to_string(i) + "\tM\tLast" + std::to_string(i) + "\r\n";
    return text;
}

void BM_CopyEveryRowOfGuestsList(benchmark::State& state) {
    OpenEvent open;
    BoundList list(CAKind::kGuest);
    list.grid.SelectRange(bq::GridRange::RowRange(1, list.grid.GetRowCount()));
    for (auto _ : state) {
        CAOleDataSource source;
        benchmark::DoNotOptimize(list.impl.Copy(source));
    }
}
BENCHMARK(BM_CopyEveryRowOfGuestsList)->Unit(benchmark::kMillisecond);

// `from_end`: past the last guest, so that each line makes a guest.
void PasteLines(benchmark::State& state, bool fromEnd, bool takeBack) {
    const std::string text = Lines(10000);
    for (auto _ : state) {
        state.PauseTiming();
        auto open = std::make_unique<OpenEvent>(fromEnd ? 100 : 10000, 25);
        auto list = std::make_unique<BoundList>(CAKind::kGuest);
        // New guests get their rows through their notices.
        GridTestDispatch dispatch;
        dispatch.Add(&list->impl, 0);
        const int row = fromEnd ? list->grid.GetRowCount() + 1 : 1;
        const int col = list->impl.GetGridCol(open->event.GetColumns(CAKind::kGuest).Find(kFieldGuestFirstName));
        state.ResumeTiming();
        benchmark::DoNotOptimize(RunAsOneStep([&] { return list->impl.PasteText(text, row, col) && !takeBack; }));
        state.PauseTiming();
        if (list->grid.GetRowCount() != (fromEnd && !takeBack ? 10100 : fromEnd ? 100 : 10000))
            state.SkipWithError("the grid does not show the guests the paste left");
        dispatch.Remove(&list->impl);
        list.reset();
        open.reset();
        state.ResumeTiming();
    }
}

void BM_PasteTenThousandLinesOverGuests(benchmark::State& state) { PasteLines(state, false, false); }
BENCHMARK(BM_PasteTenThousandLinesOverGuests)->Unit(benchmark::kMillisecond);

void BM_PasteTenThousandNewGuests(benchmark::State& state) { PasteLines(state, true, false); }
BENCHMARK(BM_PasteTenThousandNewGuests)->Unit(benchmark::kMillisecond);

void BM_PasteTenThousandNewGuestsTakenBack(benchmark::State& state) { PasteLines(state, true, true); }
BENCHMARK(BM_PasteTenThousandNewGuestsTakenBack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
