// The floor-plan canvas on a plan of 1,000 seater components (round and
// long tables and chairs, labelled with name and id) and 200 fixtures
// (walls, doors, windows, stages, signs, office furniture), in a window of
// 1280 x 800 offscreen:
// - zoom to fit and a full repaint of the canvas;
// - one step of dragging a selection of 100 components with the mouse,
//   the canvas repainted in full after the step (and, as a counter, the
//   press that starts the drag).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/ui/BenchMain.h"
#include "floorplan/ui/CAFloorplanView.h"
#include "floorplan/ui/CAFloorplanWindow.h"
#include "tests/diagram/PlanDocument.h"

namespace {

constexpr int kSeaters = 1000;
constexpr int kFixtures = 200;
constexpr int kColumns = 40;
constexpr int kPitch = 96;  // logical units between tables

struct Plan : PlanDocument {
    std::unique_ptr<CAFloorplanWindow> window;

    Plan() : PlanDocument(kSeaters) {
        const int rows = (kSeaters + kColumns - 1) / kColumns;
        model().SetSizeAndUnit(float(kColumns * kPitch + 400) / 6, float(rows * kPitch + 600) / 6, 0, true);
        for (int i = 0; i < kSeaters; ++i) Place(i, 40 + (i % kColumns) * kPitch, 40 + (i / kColumns) * kPitch);
        const std::vector<int>& symbols = CAFloorplanSymbols::Ids();
        for (int i = 0; i < kFixtures; ++i) {
            // The fixtures after the seater symbols, in turn.
            const int id = symbols[7 + i % (symbols.size() - 7)];
            AddSymbol(id, 40 + (i % 50) * 80, 60 + rows * kPitch + (i / 50) * 120);
        }
        doc->SetModifiedFlag(false);

        window = std::make_unique<CAFloorplanWindow>(*doc);
        window->resize(1280, 800);
        window->show();
        QApplication::processEvents();
    }
    ~Plan() { window.reset(); }
    CAFloorplanView& view() { return *window->GetFloorplanView(); }
};

// Made on first use and gone before the application object.
std::unique_ptr<Plan> g_plan;
Plan& ThePlan() {
    if (!g_plan) g_plan = std::make_unique<Plan>();
    return *g_plan;
}

void BM_ZoomToFitAndFullRepaint(benchmark::State& state) {
    Plan& plan = ThePlan();
    CAFloorplanView& view = plan.view();
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view.GetViewport().SetZoom(100);
        QApplication::processEvents();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        view.GetViewport().ZoomToFit();
        view.viewport()->repaint();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["worst_ms"] = worst;
    state.counters["zoom_percent"] = view.GetViewport().GetZoom();
}
BENCHMARK(BM_ZoomToFitAndFullRepaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DragStepOf100Components(benchmark::State& state) {
    Plan& plan = ThePlan();
    CAFloorplanView& view = plan.view();
    view.GetViewport().ZoomToFit();
    // Ten tables in each of ten rows: 100 components, spread over the plan.
    std::vector<dg::CODComponent*> chosen;
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col) chosen.push_back(plan.placed[row * 2 * kColumns + col * 3]);
    view.GetController().Select(chosen);
    const dg::BoundsF b = chosen.front()->GetBoundsF();
    const dg::PointF at = view.GetViewport().ToDevice({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    QWidget* canvas = view.viewport();
    const QPointF press(at.x, at.y);
    QMouseEvent down(QEvent::MouseButtonPress, press, canvas->mapToGlobal(press), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    // The press draws what stays put once, for the steps that follow.
    const auto pressed = std::chrono::steady_clock::now();
    QApplication::sendEvent(canvas, &down);
    state.counters["press_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pressed).count();
    int step = 0;
    double worst = 0;
    for (auto _ : state) {
        // Back and forth, 10 to 30 pixels from where the drag began.
        const double dx = 10 + (step++ % 20);
        const QPointF p = press + QPointF(dx, dx / 2);
        const auto t0 = std::chrono::steady_clock::now();
        QMouseEvent move(QEvent::MouseMove, p, canvas->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        canvas->repaint();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    QMouseEvent up(QEvent::MouseButtonRelease, press, canvas->mapToGlobal(press), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(canvas, &up);
    state.counters["worst_ms"] = worst;
    state.counters["dragged"] = static_cast<double>(view.GetController().GetSelection().size());
}
BENCHMARK(BM_DragStepOf100Components)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return RunUiBenchmarks(argc, argv, [] { g_plan.reset(); }); }
