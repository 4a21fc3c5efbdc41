#pragma once
// An open event document whose floor plan holds a few seaters and fixtures,
// with a viewport and its controller on it, recording into the document's
// history as the window does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlanDocument.h"
#include "floorplan/CAFloorplanController.h"
#include "floorplan/CAFloorplanUndoUnit.h"
#include "floorplan/CAFloorplanViewport.h"

// Records what the palette hears.
struct PaletteRecorder : CAFloorplanPaletteSink {
    std::vector<std::pair<int, int>> heard;
    void OnSeaterChanged(int code, std::int32_t seaterId) override { heard.push_back({code, seaterId}); }
};

// Counts repaints asked of the window.
struct DisplayRecorder : dg::ViewportDisplay {
    int areas = 0, all = 0, viewChanges = 0;
    void InvalidateArea(const dg::BoundsF&) override { ++areas; }
    void InvalidateAll() override { ++all; }
    void OnViewChanged() override { ++viewChanges; }
};

// Three seaters in a row with a wall (stretchable), a wall corner and a
// stage below them; the document starts unmodified.
class SmallPlan : public PlanDocument {
public:
    SmallPlan() : PlanDocument(3) {
        for (std::size_t i = 0; i < seaters.size(); ++i) Place(i, 60 + 120 * static_cast<int>(i), 60);
        wall = AddSymbol(210, 60, 300);
        corner = AddSymbol(211, 300, 300);
        stage = AddSymbol(220, 360, 300);
        doc->SetModifiedFlag(false);
    }

    dg::CODComponent* wall = nullptr;
    dg::CODComponent* corner = nullptr;
    dg::CODComponent* stage = nullptr;
};

// The plan with a viewport and its controller on it, recording into the
// document's history as the window does.
class PlanFixture : public SmallPlan {
public:
    PlanFixture() {
        viewport.SetModel(&model());
        viewport.SetDisplay(&display);
        viewport.SetPaletteSink(&palette);
        viewport.SetDisplaySize(800, 600);
        viewport.OnInitialUpdate();
        recorder = std::make_unique<CAFloorplanEditRecorder>(&model());
        controller().SetEditRecorder(recorder.get());
    }
    ~PlanFixture() { viewport.SetModel(nullptr); }

    CAFloorplanController& controller() { return viewport.GetFloorplanController(); }

    // The point of the display over a logical point.
    dg::PointF At(double x, double y) { return viewport.ToDevice({x, y}); }
    dg::PointF CentreOf(const dg::CODComponent* c) {
        const dg::BoundsF b = c->GetBoundsF();
        return At((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    void Click(dg::PointF device, int flags = 0) {
        controller().OnMouseDown(device, dg::kLeftButton | flags);
        controller().OnMouseUp(device, dg::kLeftButton | flags);
    }
    void Drag(dg::PointF from, dg::PointF to, int flags = 0) {
        controller().OnMouseDown(from, dg::kLeftButton | flags);
        const int steps = 5;
        for (int i = 1; i <= steps; ++i)
            controller().OnMouseMove({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps},
                                     dg::kLeftButton | flags);
        controller().OnMouseUp(to, dg::kLeftButton | flags);
    }

    CAFloorplanViewport viewport;
    DisplayRecorder display;
    PaletteRecorder palette;
    std::unique_ptr<CAFloorplanEditRecorder> recorder;
};
