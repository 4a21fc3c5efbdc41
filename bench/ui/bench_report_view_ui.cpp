// Generating a report and showing it in a report window, as the Reports
// dialog's Generate does: the guests report of generated events of 200 and
// 10,000 guests, and the seaters-and-guests report (nested guest tables)
// for comparison. "Shown" ends with the first screen painted; "laid out"
// also finishes the layout of the whole page (the part below the first
// screen is otherwise laid out while the program waits for input).
//
// Run offscreen from a Release build: QT_QPA_PLATFORM=offscreen is set when
// missing.

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>

#include <memory>
#include <vector>

#include "bench/ui/BenchMain.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "tests/tools/EventGenerator.h"
#include "tools/CAReportDoc.h"
#include "tools/CAReportGenerator.h"
#include "tools/ui/CAReportFrame.h"
#include "tools/ui/CAReportView.h"

namespace {

void RunShowReport(benchmark::State& state, int kind, bool layoutAll) {
    const int guests = static_cast<int>(state.range(0));
    CAEvent event;
    GenerateEvent(event, guests, guests / 5, guests / 10, guests > 1000 ? 4 : 2);
    SetCurrentEvent(&event);
    CAReport report;
    report.m_name = "Guests";
    report.m_view = kind;

    CAReportFrame* frame = nullptr;
    CAReportDocTemplate templ([&](bq::Document& doc, bq::Frame*) {
        frame = new CAReportFrame(static_cast<CAReportDoc&>(doc));
        frame->resize(1000, 760);
        frame->show();
        return frame;
    });
    bool direct = false;
    for (auto _ : state) {
        CAReportGenerator generator;
        CAReportPage page;
        generator.Generate(report, {"/tmp/generated.event", "now"}, page);
        CAReportDoc* doc = templ.ShowGeneratedPage(report.m_name, CAReportGenerator::ComposeDocument(page));
        if (!doc) {
            state.SkipWithError("no report window");
            break;
        }
        CAReportView* view = frame->GetReportView();
        view->viewport()->repaint();
        if (layoutAll) benchmark::DoNotOptimize(view->document()->documentLayout()->documentSize());
        direct = view->WasBuiltDirectly();

        state.PauseTiming();
        doc->SetModifiedFlag(false);
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["built_directly"] = direct ? 1 : 0;
    SetCurrentEvent(nullptr);
}

void BM_GuestsReportShown(benchmark::State& state) { RunShowReport(state, kReportGuests, false); }
void BM_GuestsReportLaidOut(benchmark::State& state) { RunShowReport(state, kReportGuests, true); }
void BM_SeatersAndGuestsReportShown(benchmark::State& state) { RunShowReport(state, kReportSeatersAndGuests, false); }
void BM_SeatersAndGuestsReportLaidOut(benchmark::State& state) {
    RunShowReport(state, kReportSeatersAndGuests, true);
}

}  // namespace

BENCHMARK(BM_GuestsReportShown)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GuestsReportLaidOut)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SeatersAndGuestsReportShown)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SeatersAndGuestsReportLaidOut)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) { return RunUiBenchmarks(argc, argv); }
