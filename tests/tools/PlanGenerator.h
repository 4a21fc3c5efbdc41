#pragma once

// An event with its floor plan outside any document, and a layout of its
// seaters and some fixtures on the plan, for the event tool, the fuzz
// target, the benchmarks and the tests.

#include <memory>

#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAFloorplanSymbols.h"
#include "floorplan/CASeaterComponent.h"
#include "model/CAEvent.h"
#include "model/CAEventFile.h"
#include "platform/core/Archive.h"

// An event and its floor plan as a document holds them. Labels show the
// seater's id, without reading the settings for each one.
struct EventWithFloorplan {
    CAEvent event;
    CAEventFloorplanHost host{event};
    CAFloorplanModel floorplan{&host};

    EventWithFloorplan() { floorplan.SetSeatersLabelSource([] { return 1; }); }
    EventWithFloorplan(const EventWithFloorplan&) = delete;
    EventWithFloorplan& operator=(const EventWithFloorplan&) = delete;

    // What the event file reads and writes after the event.
    CAFloorplanSerializer Section() {
        return [this](bq::Archive& ar) { floorplan.Serialize(ar); };
    }
};

// Puts up to `seaters` seaters of the event on the floor in the order of the
// seater sheets, left to right in rows that fit the floor's width, then
// `fixtures` fixtures below them (a wall, a door, a stage and an exit sign in
// turn). Seaters already on the floor are left where they are.
inline void LayOutFloorplan(const CAEvent& event, CAFloorplanModel& model, int seaters, int fixtures = 4) {
    constexpr int kGap = 10;
    int x = kGap, y = kGap, rowHeight = 0;
    auto place = [&](std::unique_ptr<dg::CODComponent> c) {
        const dg::RectI r = c->GetBounds();
        if (x > kGap && x + r.Width() > model.GetWidth()) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        c->MoveTo(x, y);
        x += static_cast<int>(r.Width()) + kGap;
        if (r.Height() > rowHeight) rowHeight = static_cast<int>(r.Height());
        model.InsertComponent(std::move(c));
    };
    for (int id : event.m_seaterOrder) {
        if (seaters-- <= 0) break;
        if (model.FindSeaterComponent(id)) continue;
        auto c = std::make_unique<CASeaterComponent>(id, &model);
        if (c->ApplySeaterType()) place(std::move(c));
    }
    x = kGap;
    y += rowHeight + kGap;
    rowHeight = 0;
    constexpr int kFixtures[] = {210, 213, 220, 222};
    for (int i = 0; i < fixtures; ++i)
        if (auto c = CAFloorplanSymbols::Build(kFixtures[i % 4])) place(std::move(c));
}
