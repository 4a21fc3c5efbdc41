#pragma once
#include <memory>

#include "model/CAUndoUnit.h"
#include "platform/core/diagram/DgEdit.h"

class CAFloorplanModel;

// One edit of the floor plan in the document's undo history. It holds the
// edit that reverses the change; running it applies that edit to the
// current floor plan and records the edit that reverses it in turn, which
// becomes the redo (or undo) step.
class CAFloorplanUndoUnit : public CAUndoUnit {
public:
    explicit CAFloorplanUndoUnit(std::unique_ptr<dg::Edit> reverse);
    bool Do() override;

private:
    std::unique_ptr<dg::Edit> m_reverse;
};

// Hands each canvas edit of one floor plan to the document's history as
// one undo step. While nothing records (no document, or undo suspended) the
// edit is not kept and the plan simply stays modified.
class CAFloorplanEditRecorder : public dg::EditRecorder {
public:
    explicit CAFloorplanEditRecorder(CAFloorplanModel* model) : m_model(model) {}
    void Record(std::unique_ptr<dg::Edit> reverse, bool modelWasModified) override;

private:
    CAFloorplanModel* m_model;
};
