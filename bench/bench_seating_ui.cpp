// The Auto Seater run from its dialog, with the status line and progress
// bar painted at every step (offscreen), against the same run without a
// window, on the generated event of 10,000 guests in 2,500 groups at 1,000
// seaters on four sheets: re-assigning every seater of all sheets, and the
// dialog's default choices. Undo records every step, as in the program.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <memory>

#include "common/MessageBox.h"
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

}  // namespace

BENCHMARK(BM_AutoSeaterWithoutWindow)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoSeaterDialog)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
