// The guest-list windows of the program on the generated event of 10,000
// guests, 2,500 groups and 1,000 seaters, drawn offscreen: opening the file
// to the first paint of its groups window, Expand All on 2,500 groups, and
// the memory of the program with the event and its guests, groups and
// seaters windows open.
//
// The program runs as it starts (ProgramBench.h); the file is written once.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/ui/BenchMain.h"
#include "app/CAApp.h"
#include "app/CAMainFrame.h"
#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanModel.h"
#include "grids/ui/CAGuestsChildFrame.h"
#include "grids/ui/CAGuestsRegularView.h"
#include "grids/ui/CAGuestsTabWnd.h"
#include "model/CAAccessors.h"
#include "model/CAEventFile.h"
#include "platform/core/Settings.h"
#include "platform/ui/CommandManager.h"
#include "platform/ui/grid/GridWidget.h"
#include "tests/tools/EventGenerator.h"
#include "bench/ui/ProgramBench.h"

namespace {

using programbench::EventFile;
using programbench::Program;

CAGuestsChildFrame* ActiveListFrame(CAApp& app) {
    return qobject_cast<CAGuestsChildFrame*>(app.GetMainFrame()->GetActiveChildFrame());
}

// Until the active list's current view has been drawn.
bool WaitForFirstPaint(CAApp& app) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        if (CAGuestsChildFrame* frame = ActiveListFrame(app))
            if (CAGridView* view = frame->GetView(frame->GetTabWnd()->currentIndex()))
                if (view->GetGridWidget()->lastPaintedCells() > 0) return true;
        QApplication::processEvents();
    }
    return false;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_OpenFileToFirstPaintOfGroups(benchmark::State& state) {
    const std::string path = EventFile(static_cast<int>(state.range(0)));
    CAApp& app = Program(path);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The open event goes first (it is not modified: no question).
        app.OpenDocumentFile(path);
        const bool painted = WaitForFirstPaint(app);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (!painted) state.SkipWithError("the groups window was not drawn");
    }
    state.counters["sheets"] = static_cast<double>(state.range(0));
    state.counters["guests"] = GetCurrentEvent() ? GetCurrentEvent()->GetItemCount(CAKind::kGuest) : 0;
}

void BM_ExpandAllGroups(benchmark::State& state) {
    const std::string path = EventFile(1);
    CAApp& app = Program(path);
    int groups = 0;
    int expanded = 0;
    for (auto _ : state) {
        // A freshly opened file: no nested grid is made yet.
        app.OpenDocumentFile(path);
        WaitForFirstPaint(app);
        auto* view = qobject_cast<CAGuestsRegularView*>(ActiveListFrame(app)->GetView(0));
        if (!view) {
            state.SkipWithError("no groups view");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        view->ExpandAll(true);
        // Until the expanded rows are on the screen.
        view->GetGridWidget()->viewport()->repaint();
        QApplication::processEvents();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        groups = view->GetCore().GetLogicalRowCount();
        expanded = 0;
        for (int row = 1; row <= groups; ++row) expanded += view->GetCore().IsExpanded(row) ? 1 : 0;
    }
    state.counters["groups"] = groups;
    state.counters["expanded"] = expanded;
}

void BM_MemoryWithTheThreeWindows(benchmark::State& state) {
    const std::string path = EventFile(4);
    CAApp& app = Program(path);
    double before = 0, open = 0, expanded = 0;
    for (auto _ : state) {
        app.OpenDocumentFile(path);
        WaitForFirstPaint(app);
        before = ResidentMegabytes();
        app.GetCommands().Execute(2021);
        WaitForFirstPaint(app);
        app.GetCommands().Execute(2023);
        WaitForFirstPaint(app);
        app.GetCommands().Execute(2022);
        WaitForFirstPaint(app);
        open = ResidentMegabytes();
        // And with every group of every sheet expanded.
        CAGuestsChildFrame* groups = ActiveListFrame(app);
        for (int tab = 0; tab < groups->GetTabWnd()->count(); ++tab)
            if (auto* view = qobject_cast<CAGuestsRegularView*>(groups->GetView(tab))) view->ExpandAll(true);
        QApplication::processEvents();
        expanded = ResidentMegabytes();
    }
    state.counters["rss_groups_window_mb"] = before;
    state.counters["rss_three_windows_mb"] = open;
    state.counters["rss_all_groups_expanded_mb"] = expanded;
}

}  // namespace

// The memory first, while the process has held nothing bigger.
BENCHMARK(BM_MemoryWithTheThreeWindows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenFileToFirstPaintOfGroups)
    ->Arg(4)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_ExpandAllGroups)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) { return RunUiBenchmarks(argc, argv, &programbench::Shutdown); }
