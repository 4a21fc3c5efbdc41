/*
 * Splits a change code into its class and its operation, picks the handler for the class, and lets
 * that handler find the receiving windows through the callbacks in m_sources. Sheet notices are
 * matched by list kind, item notices by the sheet that holds the item's id in the current event,
 * and field notices go straight to the document's grids. The group and seater handlers end by
 * calling OnGuestChange for the guests they hold, so one such change can reach lists of several
 * kinds. No window is remembered between notices.
 */
#include "app/CAChangeDispatch.h"

#include "app/CAViewTargets.h"
#include "floorplan/CAFloorplanModel.h"
#include "grids/CAGridNotices.h"
#include "model/CAEvent.h"
#include "model/CAModelChange.h"

namespace {

// Member and seated guests by id, in list order; ids the event does not
// know are left out. Copied first: a listener must not change the model, but
// the list must not move under the loop if one does.
std::vector<CAGuest*> GuestsOf(const CAIdList& ids) {
    std::vector<CAGuest*> guests;
    CAEvent* event = GetCurrentEvent();
    if (!event) return guests;
    for (int id : ids)
        if (CAGuest* guest = event->GetGuests().Find(id)) guests.push_back(guest);
    return guests;
}

}  // namespace

CAChangeDispatch::CAChangeDispatch(Sources sources) : m_sources(std::move(sources)) {}

// Without a frames callback the list is empty, so the loops over it simply tell nobody.
std::vector<CAChangeDispatch::Frame> CAChangeDispatch::Frames() const {
    return m_sources.frames ? m_sources.frames() : std::vector<Frame>{};
}

void CAChangeDispatch::Dispatch(int code, const CAModelChange& args) {
    using namespace ModelChange;
    const int operation = OperationOf(code);
    // The field id has a meaning only for a plain change; insertions, deletions and moves pass 0
    // whatever args holds.
    const int fieldId = operation == kChanged ? args.fieldId : 0;
    switch (ClassOf(code)) {
        case kSheet:
            if (args.sheet) OnSheetChange(code, *args.sheet, args.viewKind, args.index);
            break;
        case kGuest:
            // The cast gives null both for a null item and for an item of another type, so a code
            // that does not match its item is dropped here and never reaches a handler. The group
            // and seater cases rely on the same.
            if (auto* guest = dynamic_cast<CAGuest*>(args.item)) OnGuestChange(code, *guest, fieldId);
            break;
        case kGroup:
            if (auto* group = dynamic_cast<CAGroup*>(args.item)) OnGroupChange(code, *group, fieldId);
            break;
        case kSeater:
            if (auto* seater = dynamic_cast<CASeater*>(args.item)) OnSeaterChange(code, *seater, fieldId);
            break;
        case kField:
            // The old position counts only for a move; -1 tells the grids that there is none.
            if (args.field) OnFieldChange(code, *args.field, operation == kMoved ? args.oldIndex : -1);
            break;
        default:
            break;
    }
}

void CAChangeDispatch::OnSheetChange(int code, const CASheet& sheet, int viewKind, int index) {
    const int operation = ModelChange::OperationOf(code);
    for (const Frame& frame : Frames()) {
        // A floor-plan frame has no list and is passed over. Every list frame of the kind is told,
        // since each has its own row of tabs.
        if (!frame.list || frame.list->GetListKind() != viewKind) continue;
        switch (operation) {
            case ModelChange::kChanged:
                frame.list->OnSheetRenamed(index, sheet.m_name);
                break;
            case ModelChange::kInserted:
                frame.list->OnSheetInserted(index, sheet.m_name);
                break;
            case ModelChange::kDeleted:
                frame.list->OnSheetDeleted(index);
                break;
            default:
                break;
        }
    }
}

void CAChangeDispatch::OnGuestChange(int code, CAGuest& guest, int fieldId) {
    const CAEvent* event = GetCurrentEvent();
    if (!event) return;
    for (const Frame& frame : Frames()) {
        if (!frame.list) continue;
        // Stays -1 for list kinds not named below, which are then skipped.
        int sheet = -1;
        switch (frame.list->GetListKind()) {
            case CAKind::kGuest:
                sheet = event->GetGuestSheetIndex(guest.GetId());
                break;
            case CAKind::kGroup:
                // A guest appears in a group list through its group and in a seater list through
                // its seater, so the sheet is looked up by that id and not by the guest's own.
                sheet = event->GetGroupSheetIndex(guest.m_groupId);
                break;
            case CAKind::kSeater:
                sheet = event->GetSeaterSheetIndex(guest.m_seaterId);
                break;
            default:
                break;
        }
        if (sheet < 0) continue;
        if (CAGridNoticeTarget* grid = frame.list->GetGridImpl(sheet)) grid->OnGuestChanged(code, &guest, fieldId);
    }
}

void CAChangeDispatch::OnGroupChange(int code, CAGroup& group, int fieldId) {
    if (const CAEvent* event = GetCurrentEvent()) {
        // The sheet index depends on the event alone, so one lookup serves all frames.
        const int sheet = event->GetGroupSheetIndex(group.GetId());
        if (sheet >= 0)
            for (const Frame& frame : Frames())
                if (frame.list && frame.list->GetListKind() == CAKind::kGroup)
                    if (CAGridNoticeTarget* grid = frame.list->GetGridImpl(sheet))
                        grid->OnGroupChanged(code, &group, fieldId);
    }
    if (ModelChange::OperationOf(code) == ModelChange::kDeleted) return;
    // Members get the bare guest class with field 0, whatever happened to the group, because no
    // single field of the guest is meant.
    for (CAGuest* guest : GuestsOf(group.m_members)) OnGuestChange(ModelChange::kGuest, *guest, 0);
}

void CAChangeDispatch::OnSeaterChange(int code, CASeater& seater, int fieldId) {
    // The model is told before the frames, so a floor-plan view handling the notice finds a model
    // that has already had it. A callback, if set, replaces the current document's model entirely.
    if (m_sources.floorplanModel)
        m_sources.floorplanModel(code, seater.GetId(), fieldId);
    else if (CAFloorplanModel* model = GetFloorplanModel())
        model->OnSeaterChanged(code, seater.GetId(), fieldId);

    const CAEvent* event = GetCurrentEvent();
    // With no event or no sheet the index is negative: seater lists are skipped, but floor-plan
    // frames are still told.
    const int sheet = event ? event->GetSeaterSheetIndex(seater.GetId()) : -1;
    for (const Frame& frame : Frames()) {
        if (frame.list && frame.list->GetListKind() == CAKind::kSeater && sheet >= 0) {
            if (CAGridNoticeTarget* grid = frame.list->GetGridImpl(sheet))
                grid->OnSeaterChanged(code, &seater, fieldId);
        } else if (frame.floorplan) {
            frame.floorplan->OnSeaterChangedInView(code, &seater, fieldId);
            frame.floorplan->OnSeaterChangedInPalette(code, &seater, fieldId);
        }
    }
    if (ModelChange::OperationOf(code) == ModelChange::kDeleted) return;
    for (CAGuest* guest : GuestsOf(seater.m_seated)) OnGuestChange(ModelChange::kGuest, *guest, 0);
}

void CAChangeDispatch::OnFieldChange(int code, CAField& field, int oldIndex) {
    if (!m_sources.documentGrids) return;
    // A guest field goes to every grid; another field only to grids of a view kind it belongs to.
    for (CAGridNoticeTarget* grid : m_sources.documentGrids())
        if (grid && (field.BelongsToViewKind(grid->GetViewKind()) || field.IsGuestField()))
            grid->OnFieldChanged(code, &field, oldIndex);
}
