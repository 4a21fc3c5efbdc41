// The grids on large events, drawn offscreen: the first paint of a guests
// grid of 10,000 guests with twelve shown columns, a page of scrolling, and
// the Auto Seater seating 10,000 guests with a groups grid and a seaters
// grid open and following every notice, against the same run with no grid.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <memory>

#include "bench/ui/BenchMain.h"
#include "bench/SeatingBenchEvent.h"
#include "grids/CAGuestsGridImpl.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "platform/ui/grid/GridWidget.h"
#include "tests/grid/GridTestDispatch.h"
#include "tests/tools/EventGenerator.h"
#include "tools/CAAutoSeaterRun.h"

namespace {

constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 800;

// Fields and column lists of a new wedding, for an event built without them.
void GiveColumns(CAEvent& e) {
    if (GetEventTemplates().empty()) BuildEventTemplates();
    const CAEvent& wedding = GetEventTemplates()[0];
    e.m_fields = wedding.m_fields;
    for (int kind = CAKind::kGuest; kind <= CAKind::kSeaterGuests; ++kind) e.GetColumns(kind) = wedding.GetColumns(kind);
}

// Twelve shown columns in the guests list.
void ShowTwelveGuestColumns(CAEvent& e) {
    int shown = 0;
    for (int id : e.GetColumns(CAKind::kGuest))
        if (e.m_fields.Find(id)->IsVisibleIn(CAKind::kGuest)) ++shown;
    for (int id : e.GetColumns(CAKind::kGuest)) {
        CAField& field = *e.m_fields.Find(id);
        if (shown < 12 && !field.IsVisibleIn(CAKind::kGuest)) {
            field.SetVisibleIn(CAKind::kGuest, true);
            ++shown;
        }
    }
}

// A grid in its widget, shown at a desktop window's size.
struct ShownGrid {
    ShownGrid(int kind, int sheet) : view(&core) {
        view.resize(kViewWidth, kViewHeight);
        impl.Attach(&core, kind);
        impl.SetSheetIndex(sheet);
    }
    void LoadAndShow() {
        impl.InitGrid();
        view.show();
        QElapsedTimer timer;
        timer.start();
        while (view.lastPaintedCells() == 0 && timer.elapsed() < 5000) QApplication::processEvents();
    }
    bq::GridCore core;
    bq::GridWidget view;
    CAGuestsGridImpl impl;
};

class GuestsEvent {
public:
    GuestsEvent() {
        GenerateEvent(event, 10000, 2500, 1000, 1);
        ShowTwelveGuestColumns(event);
        SetCurrentEvent(&event);
    }
    ~GuestsEvent() { SetCurrentEvent(nullptr); }
    CAEvent event;
};

void BM_GuestsGridFirstPaint(benchmark::State& state) {
    GuestsEvent guests;
    double loadMs = 0;
    int cells = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto grid = std::make_unique<ShownGrid>(CAKind::kGuest, 0);
        grid->impl.InitGrid();
        loadMs = timer.nsecsElapsed() / 1e6;
        grid->view.show();
        // Until the window is on screen and drawn for the first time.
        while (grid->view.lastPaintedCells() == 0 && timer.elapsed() < 5000) QApplication::processEvents();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        cells = grid->view.lastPaintedCells();
        grid.reset();
        QApplication::processEvents();
    }
    state.counters["load_ms"] = loadMs;
    state.counters["cells_painted"] = cells;
    state.counters["rows"] = guests.event.GetGuestSheetCount(0);
}

void BM_GuestsGridScrollPage(benchmark::State& state) {
    GuestsEvent guests;
    ShownGrid grid(CAKind::kGuest, 0);
    grid.LoadAndShow();
    QApplication::processEvents();
    QScrollBar* bar = grid.view.verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value += bar->pageStep();
        if (value > bar->maximum()) value = 0;
        QElapsedTimer timer;
        timer.start();
        bar->setValue(value);
        grid.view.viewport()->repaint();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    state.counters["cells_painted"] = grid.view.lastPaintedCells();
}

// The Auto Seater with the dialog's default choices; with `grids` a groups
// and a seaters grid of the sheet are open (every item collapsed, as they
// open, or with `expanded` every item expanded) and receive every notice.
void RunSeating(benchmark::State& state, bool grids, bool expanded) {
    std::unique_ptr<CAEvent> generated = MakeSeatingEvent(10000, 60);
    GiveColumns(*generated);
    long notices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto open = std::make_unique<OpenSeatingEvent>(*generated);
        std::unique_ptr<ShownGrid> groups, seaters;
        auto dispatch = std::make_unique<GridTestDispatch>();
        if (grids) {
            groups = std::make_unique<ShownGrid>(CAKind::kGroup, 0);
            seaters = std::make_unique<ShownGrid>(CAKind::kSeater, 0);
            for (ShownGrid* g : {groups.get(), seaters.get()}) {
                g->LoadAndShow();
                if (expanded)
                    for (int row = 1; row <= g->core.GetLogicalRowCount(); ++row) g->core.SetExpanded(row, true);
                dispatch->Add(&g->impl, 0);
            }
            QApplication::processEvents();
        }
        CountingHost host;
        state.ResumeTiming();

        RunAutoSeater(open->Event(), CAAutoSeaterChoices(), &host);
        // The grids catch up with their deferred layouts and paints.
        QApplication::processEvents();

        state.PauseTiming();
        notices = dispatch->Count();
        dispatch.reset();
        groups.reset();
        seaters.reset();
        open.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["notices"] = static_cast<double>(notices);
}

void BM_AutoSeatNoGrid(benchmark::State& state) { RunSeating(state, false, false); }
void BM_AutoSeatGroupsAndSeatersGrids(benchmark::State& state) { RunSeating(state, true, false); }
void BM_AutoSeatGridsAllExpanded(benchmark::State& state) { RunSeating(state, true, true); }

}  // namespace

BENCHMARK(BM_GuestsGridFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_GuestsGridScrollPage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoSeatNoGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoSeatGroupsAndSeatersGrids)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoSeatGridsAllExpanded)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return RunUiBenchmarks(argc, argv); }
