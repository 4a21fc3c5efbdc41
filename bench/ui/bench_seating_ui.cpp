// The Auto Seater run from its dialog, with the status line and progress
// bar painted at every step (offscreen), against the same run without a
// window, on the generated event of 10,000 guests in 2,500 groups at 1,000
// seaters on four sheets: re-assigning every seater of all sheets, and the
// dialog's default choices. Undo records every step, as in the program.
// Last, the dialog in the program itself, over its main window with the
// groups, seaters and floor-plan windows open on the same event (read from
// its file, the first sheet's tables on the plan), which follow each step.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>

#include <memory>

#include "bench/ui/BenchMain.h"
#include "bench/ui/ProgramBench.h"
#include "common/MessageBox.h"
#include "floorplan/CASeaterComponent.h"
#include "floorplan/ui/CAFloorplanWindow.h"
#include "grids/ui/CAGuestsChildFrame.h"
#include "model/CAEventDoc.h"
#include "platform/ui/CommandManager.h"
#include "model/CAAccessors.h"
#include "model/CAUndoManager.h"
#include "tests/tools/EventGenerator.h"
#include "tools/CAAutoSeaterRun.h"
#include "tools/ui/CAAutoSeatersDlg.h"

namespace {

const CAEvent& Generated() {
    static const std::unique_ptr<CAEvent> event = [] {
        auto e = std::make_unique<CAEvent>();
        GenerateEvent(*e, 10000, 2500, 1000);
        return e;
    }();
    return *event;
}

// A fresh copy of the event, open with an empty history.
struct OpenEvent {
    OpenEvent() : event(std::make_unique<CAEvent>(Generated())), manager(std::make_unique<CAUndoManager>()) {
        CACurrentDocParts parts;
        parts.event = event.get();
        parts.undoManager = manager.get();
        SetCurrentDocParts(std::move(parts));
        manager->Enable(true);
    }
    ~OpenEvent() { ClearCurrentDoc(); }
    std::unique_ptr<CAEvent> event;
    std::unique_ptr<CAUndoManager> manager;
};

CAAutoSeaterChoices ChoicesOf(const benchmark::State& state) {
    CAAutoSeaterChoices choices;
    choices.sheetSelection = 0;  // all sheets
    choices.currentSeaters = static_cast<int>(state.range(0));
    return choices;
}

void BM_AutoSeaterWithoutWindow(benchmark::State& state) {
    const CAAutoSeaterChoices choices = ChoicesOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto open = std::make_unique<OpenEvent>();
        state.ResumeTiming();
        RunAutoSeater(*open->event, choices, nullptr);
        state.PauseTiming();
        open.reset();
        state.ResumeTiming();
    }
}

void BM_AutoSeaterDialog(benchmark::State& state) {
    const CAAutoSeaterChoices choices = ChoicesOf(state);
    const MessageBoxHook previous = SetMessageBoxHook([](const std::string&, unsigned) { return IDYES; });
    for (auto _ : state) {
        state.PauseTiming();
        auto open = std::make_unique<OpenEvent>();
        auto dlg = std::make_unique<CAAutoSeatersDlg>(*open->event, 0);
        dlg->show();
        QApplication::processEvents();
        dlg->findChild<QComboBox*>("1122")->setCurrentIndex(choices.sheetSelection);
        dlg->findChild<QComboBox*>("1002")->setCurrentIndex(choices.currentSeaters);
        QPushButton* start = dlg->findChild<QPushButton*>("1");
        state.ResumeTiming();
        start->click();
        state.PauseTiming();
        dlg.reset();
        open.reset();
        state.ResumeTiming();
    }
    SetMessageBoxHook(previous);
}

// Whether a window of the view kind is open.
bool Open(CAApp& app, int viewKind) {
    for (bq::ChildFrame* frame : app.GetMainFrame()->GetChildFrames()) {
        if (auto* list = dynamic_cast<CAGuestsChildFrame*>(frame); list && list->GetViewKind() == viewKind) return true;
        if (dynamic_cast<CAFloorplanWindow*>(frame) && viewKind == CAKind::kFloorPlan) return true;
    }
    return false;
}

// Every table of the first sheet on the plan, in rows, as a user would
// have laid them out; nothing of it in the history.
void PlaceFirstSheetTables(CAEventDoc& doc) {
    CAEvent& event = doc.GetEvent();
    CAFloorplanModel& plan = doc.GetFloorplanModel();
    doc.GetUndoManager().Enable(false);
    for (int pos = 1; pos < event.GetSeaterSheetCount(0); ++pos) {
        auto table = std::make_unique<CASeaterComponent>(event.GetSheetItemId(CAKind::kSeater, 0, pos), &plan);
        table->ApplySeaterType();
        table->MoveTo(pos % 25 * 12, pos / 25 * 12);
        plan.InsertComponent(std::move(table));
    }
    doc.GetUndoManager().Enable(true);
    doc.SetModifiedFlag(false);
}

void BM_AutoSeaterWithWindows(benchmark::State& state) {
    const CAAutoSeaterChoices choices = ChoicesOf(state);
    const MessageBoxHook previous = SetMessageBoxHook([](const std::string&, unsigned) { return IDYES; });
    CAApp& app = programbench::Program(programbench::EventFile(4));
    // The file opens its groups window; the seaters and the floor plan too,
    // the first time.
    static bool opened = false;
    if (!opened) {
        opened = true;
        for (int view : {2023, 2030}) {
            app.GetCommands().Execute(view);
            QApplication::processEvents();
        }
        if (GetCurrentDoc()) PlaceFirstSheetTables(*GetCurrentDoc());
        QApplication::processEvents();
    }
    if (!GetCurrentDoc() || !Open(app, CAKind::kGroup) || !Open(app, CAKind::kSeater) ||
        !Open(app, CAKind::kFloorPlan)) {
        state.SkipWithError("the groups, seaters and floor-plan windows did not open");
        return;
    }
    double undoSeconds = 0;
    int rounds = 0;
    for (auto _ : state) {
        auto dlg = std::make_unique<CAAutoSeatersDlg>(*GetCurrentEvent(), 0, app.GetMainFrame());
        dlg->show();
        QApplication::processEvents();
        dlg->findChild<QComboBox*>("1122")->setCurrentIndex(choices.sheetSelection);
        dlg->findChild<QComboBox*>("1002")->setCurrentIndex(choices.currentSeaters);
        QPushButton* start = dlg->findChild<QPushButton*>("1");
        QElapsedTimer timer;
        timer.start();
        start->click();
        // Until the windows have drawn what the run left them to draw.
        QApplication::processEvents();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        dlg.reset();
        // Back to the file's event for the next round: the run's one undo
        // step, timed on its own.
        timer.start();
        app.GetCommands().Execute(57643);
        QApplication::processEvents();
        undoSeconds += static_cast<double>(timer.nsecsElapsed()) / 1e9;
        ++rounds;
    }
    if (rounds > 0) state.counters["undo_ms"] = undoSeconds * 1000.0 / rounds;
    SetMessageBoxHook(previous);
}

}  // namespace

BENCHMARK(BM_AutoSeaterWithoutWindow)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoSeaterDialog)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
// After the others: from here on the program's event is the current one.
BENCHMARK(BM_AutoSeaterWithWindows)
    ->ArgName("mode")
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunUiBenchmarks(argc, argv, &programbench::Shutdown); }
