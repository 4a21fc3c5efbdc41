#pragma once
// An open event document whose floor plan holds a few seaters and fixtures,
// with a viewport and its controller on it, recording into the document's
// history as the window does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "floorplan/CAFloorplanController.h"
#include "floorplan/CAFloorplanDump.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAFloorplanSymbols.h"
#include "floorplan/CAFloorplanUndoUnit.h"
#include "floorplan/CAFloorplanViewport.h"
#include "floorplan/CASeaterComponent.h"
#include "model/CAAccessors.h"
#include "model/CAEventDoc.h"
#include "model/CAEventDocTemplate.h"
#include "model/CASeaterType.h"
#include "platform/core/Archive.h"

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

// An event with seaters "Table 1" .. "Table n" (round tables, long tables
// and chairs in turn) placed on its floor plan beside three fixtures: a
// wall (stretchable), a wall corner and a stage. Nothing of it is in the
// history; the document starts unmodified.
class PlanDocument {
public:
    explicit PlanDocument(int seaterCount = 3) {
        ClearCurrentDoc();
        doc = templ.OpenDocumentFile("", false);
        if (!doc) throw std::runtime_error("no document");
        CAEvent& event = doc->GetEvent();
        doc->GetUndoManager().Enable(false);
        event.InitForEventType(CAEvent::kFirstTypeNameId);
        event.AddDefaultSheets(true, false, false, false, false);
        event.GetSeaterTypes().Add(CASeaterType(4, CASeaterType::kFirstShapeNameId + CASeaterType::kShapeChair,
                                                CASeaterType::kShapeChair, 1, 0, 2.0f, 2.0f,
                                                CASeaterType::kUnitFeet));
        for (int i = 0; i < seaterCount; ++i) {
            const std::string name = "Table " + std::to_string(i + 1);
            CASeater* s = event.NewSeater(0, -1, name.c_str());
            s->m_typeId = event.GetSeaterTypes()[1 + i % 3].GetId();
            seaters.push_back(s->GetId());
        }
        doc->GetUndoManager().Enable(true);

        model().SetSeatersLabelSource([] { return 3; });
        model().SetSizeAndUnit(100, 80, 0, true);
        int x = 60;
        for (int id : seaters) {
            auto c = std::make_unique<CASeaterComponent>(id, &model());
            c->ApplySeaterType();
            c->MoveTo(x, 60);
            x += 120;
            placed.push_back(static_cast<CASeaterComponent*>(model().InsertComponent(std::move(c))));
        }
        wall = AddSymbol(210, 60, 300);
        corner = AddSymbol(211, 300, 300);
        stage = AddSymbol(220, 360, 300);
        doc->SetModifiedFlag(false);
    }
    ~PlanDocument() {
        templ.CloseAllDocuments();
        ClearCurrentDoc();
    }
    PlanDocument(const PlanDocument&) = delete;
    PlanDocument& operator=(const PlanDocument&) = delete;

    CAFloorplanModel& model() { return doc->GetFloorplanModel(); }
    CAUndoManager& undo() { return doc->GetUndoManager(); }

    dg::CODComponent* AddSymbol(int id, int x, int y) {
        auto s = CAFloorplanSymbols::Build(id);
        s->Translate(x, y);
        return model().InsertComponent(std::move(s));
    }
    std::string Label(int seater) const {
        return "Table " + std::to_string(seater) + " (" + std::to_string(seaters[seater - 1]) + ")";
    }

    // The plan as the file stores it, and as a readable dump.
    std::vector<std::uint8_t> Stored() {
        bq::Archive ar;
        model().Serialize(ar);
        return ar.Buffer();
    }
    std::string Dump() { return DumpFloorplan(model()); }

    CAEventDocTemplate templ;
    CAEventDoc* doc = nullptr;
    std::vector<int> seaters;
    std::vector<CASeaterComponent*> placed;
    dg::CODComponent* wall = nullptr;
    dg::CODComponent* corner = nullptr;
    dg::CODComponent* stage = nullptr;
};

// The plan with a viewport and its controller on it, recording into the
// document's history as the window does.
class PlanFixture : public PlanDocument {
public:
    explicit PlanFixture(int seaterCount = 3) : PlanDocument(seaterCount) {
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
