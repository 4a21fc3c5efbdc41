/*
 * Stands in for an event so that a floor plan model can be tested without a document. The model
 * asks the host for settings, seaters, labels and types, and tests change those public fields
 * directly and then notify or refresh the model. The fixture joins one host to one model and
 * places seater components on it.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "floorplan/CAFloorplanHost.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CASeaterComponent.h"

// An event as the floor plan sees it, kept in memory for the tests.
class TestHost : public CAFloorplanHost {
public:
    struct Seater {
        std::string name;
        int typeIndex = 0;
    };

    TestHost() { types.push_back(CAFloorSeaterType{}); }  // the "Unknown" first type

    CAFloorSettings GetFloorSettings() const override { return settings; }
    void SetFloorSettings(const CAFloorSettings& s) override { settings = s; }
    void SetModifiedFlag() override { ++modified; }
    bool HasSeater(std::int32_t id) const override { return seaters.count(id) != 0; }
    std::string GetSeaterLabel(std::int32_t id, int mode) const override {
        auto it = seaters.find(id);
        // Tested before the mode, so a missing seater gives "?" even in mode 0, where a known one
        // gives empty text.
        if (it == seaters.end()) return "?";
        switch (mode) {
            case 1: return std::to_string(id);
            case 2: return it->second.name;
            case 3: return it->second.name + " (" + std::to_string(id) + ")";
            default: return {};
        }
    }
    bool GetSeaterType(std::int32_t id, CAFloorSeaterType& out) const override {
        if (types.empty()) return false;
        auto it = seaters.find(id);
        // Unknown seaters and indexes out of range both fall back to type 0; only an empty type
        // list makes the call fail.
        int index = it == seaters.end() ? 0 : it->second.typeIndex;
        if (index < 0 || index >= static_cast<int>(types.size())) index = 0;
        out = types[index];
        return true;
    }

    CAFloorSettings settings;
    std::map<std::int32_t, Seater> seaters;
    std::vector<CAFloorSeaterType> types;
    int modified = 0;
};

// Records the update codes a model broadcasts.
class UpdateRecorder : public dg::ModelObserver {
public:
    void OnModelUpdate(dg::CODModel&, const dg::UpdateHint& hint) override { codes.push_back(hint.code); }
    std::vector<int> codes;
};

inline CAFloorSeaterType MakeType(int shape, float x, float y, float space) {
    CAFloorSeaterType t;
    t.shape = shape;
    t.sizeX = x;
    t.sizeY = y;
    t.spaceFront = t.spaceLeft = t.spaceBack = t.spaceRight = space;
    return t;
}

// A model on a host with label mode fixed by the test.
struct FloorplanFixture {
    TestHost host;
    // Holds the address of the host above, which must be declared first so that it outlives the
    // model.
    CAFloorplanModel model{&host};
    int labelMode = 1;
    FloorplanFixture() {
        model.SetSeatersLabelSource([this] { return labelMode; });
        model.ApplyScale(1.0f, 16.0f, false);
    }
    // Places a seater's component at (x, y) as the palette would.
    CASeaterComponent* Place(int seaterId, int x = 0, int y = 0) {
        auto c = std::make_unique<CASeaterComponent>(seaterId, &model);
        // Null here means the type or its symbol could not be applied, and nothing was inserted.
        if (!c->ApplySeaterType()) return nullptr;
        c->MoveTo(x, y);
        return static_cast<CASeaterComponent*>(model.InsertComponent(std::move(c)));
    }
    static std::string LabelOf(const CASeaterComponent* c) {
        return c->GetLabelCount() ? c->GetLabel(c->GetLabelCount() - 1)->text : std::string("<none>");
    }
};
