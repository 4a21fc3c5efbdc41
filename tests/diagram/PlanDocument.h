#pragma once
// An open event document with seaters and their floor plan, for the tests
// and benchmarks of the canvas.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "floorplan/CAFloorplanDump.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAFloorplanSymbols.h"
#include "floorplan/CASeaterComponent.h"
#include "model/CAAccessors.h"
#include "model/CAEventDoc.h"
#include "model/CAEventDocTemplate.h"
#include "model/CASeaterType.h"
#include "platform/core/Archive.h"

// An event with seaters "Table 1" .. "Table n" (round tables, long tables
// and chairs in turn) on a floor of 100 x 80 feet, none of them placed yet.
// Nothing of it is in the history; the labels show name and id.
class PlanDocument {
public:
    explicit PlanDocument(int seaterCount) {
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
    }
    ~PlanDocument() {
        templ.CloseAllDocuments();
        ClearCurrentDoc();
    }
    PlanDocument(const PlanDocument&) = delete;
    PlanDocument& operator=(const PlanDocument&) = delete;

    CAFloorplanModel& model() { return doc->GetFloorplanModel(); }
    CAUndoManager& undo() { return doc->GetUndoManager(); }

    // Puts the component of seater `index` (0-based) with its top-left at (x, y).
    CASeaterComponent* Place(std::size_t index, int x, int y) {
        auto c = std::make_unique<CASeaterComponent>(seaters[index], &model());
        c->ApplySeaterType();
        c->MoveTo(x, y);
        auto* in = static_cast<CASeaterComponent*>(model().InsertComponent(std::move(c)));
        placed.push_back(in);
        return in;
    }
    dg::CODComponent* AddSymbol(int id, int x, int y) {
        auto s = CAFloorplanSymbols::Build(id);
        s->Translate(x, y);
        return model().InsertComponent(std::move(s));
    }
    // The label of seater `seater` (1-based, as named).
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
};
