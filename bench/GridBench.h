#pragma once

// What the list benchmarks share: a generated event of 10,000 guests in
// 2,500 groups, open as the current one with undo recording on, and a list
// grid bound to it without a window.

#include "grids/CAGuestsGridImpl.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAUndoManager.h"
#include "tests/tools/EventGenerator.h"

namespace gridbench {

struct BoundList {
    explicit BoundList(int kind) {
        impl.Attach(&grid, kind);
        impl.InitGrid();
    }
    bq::GridCore grid;
    CAGuestsGridImpl impl;
};

class OpenEvent {
public:
    explicit OpenEvent(int guests = 10000, int groups = 2500) {
        GenerateEvent(event, guests, groups, 1000, 1);
        CACurrentDocParts parts;
        parts.event = &event;
        parts.undoManager = &undo;
        SetCurrentDocParts(std::move(parts));
        undo.Enable(true);
    }
    ~OpenEvent() { ClearCurrentDoc(); }
    CAEvent event;
    CAUndoManager undo;
};

}  // namespace gridbench
