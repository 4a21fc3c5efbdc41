/*
 * Record wraps the first reversing edit and Do wraps the one that Apply returns, so one class
 * serves both undo and redo.
 */
#include "floorplan/CAFloorplanUndoUnit.h"

#include "floorplan/CAFloorplanModel.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"

CAFloorplanUndoUnit::CAFloorplanUndoUnit(std::unique_ptr<dg::Edit> reverse) : m_reverse(std::move(reverse)) {
    SetViewKind(CAKind::kFloorPlan);
}

bool CAFloorplanUndoUnit::Do() {
    CAFloorplanModel* model = GetFloorplanModel();
    if (!model || !m_reverse) return false;
    // The history tells whether the document differs from its file; the
    // plan's own flag stays what it was.
    const bool wasModified = model->IsModified();
    std::unique_ptr<dg::Edit> again = m_reverse->Apply(*model);
    model->SetModified(wasModified);
    if (!again) return false;
    RecordUndoUnit(new CAFloorplanUndoUnit(std::move(again)));
    return true;
}

void CAFloorplanEditRecorder::Record(std::unique_ptr<dg::Edit> reverse, bool modelWasModified) {
    // The edited plan must be the current one, because Do looks the plan up again and would
    // otherwise apply the edit to another.
    if (!reverse || !m_model || GetFloorplanModel() != m_model || !IsUndoRecording()) return;
    // The flag goes back only if the history took the unit.
    if (RecordUndoUnit(new CAFloorplanUndoUnit(std::move(reverse)))) m_model->SetModified(modelWasModified);
}
