#include "grids/ui/CAGridEditCommands.h"

#include <QPointer>

#include "grids/ui/CAGridHost.h"
#include "grids/ui/CAGridView.h"
#include "grids/ui/CAGuestsChildFrame.h"
#include "grids/ui/CAGuestsRegularView.h"
#include "model/CAAccessors.h"
#include "model/CAKind.h"
#include "platform/ui/grid/GridWidget.h"
#include "resources/MenuResources.h"

namespace Cmd = MenuResources::Cmd;

namespace {

// After an insertion into a nested grid, that grid comes into sight with the
// focus on the new guest.
void ShowNestedCurrentCell(CAGridView& view) {
    auto* regular = qobject_cast<CAGuestsRegularView*>(&view);
    const bq::GridCore& core = view.GetCore();
    if (!regular || !core.HasCurrentCell() || !bq::GridCore::IsCompanionRow(core.GetCurrentCell().row)) {
        view.GetGridWidget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int logicalRow = bq::GridCore::LogicalRowOf(core.GetCurrentCell().row);
    CAGuestsGridImpl* child = view.FindChildImpl(core.GetCurrentCell().row);
    if (!child || !child->GetGrid()->HasCurrentCell()) return;
    const bq::GridCell cell = child->GetGrid()->GetCurrentCell();
    regular->ShowNestedRow(logicalRow, cell.row, child->GetFieldIndex(cell.col));
}

// Undo or Redo through the program's own, from a view that may go with it.
bool Reverse(CAGridView& view, bool undo) {
    const QPointer<CAGridView> alive(&view);
    const auto reverse = [&] {
        if (const auto& run = GetGridHost().reverse) run(undo);
        return !alive.isNull();
    };
    const bool done = undo ? view.Undo(reverse) : view.Redo(reverse);
    return done && !alive.isNull();
}

}  // namespace

namespace CAGridEditCommands {

void Attach(CAGridView& view) {
    bq::CommandTarget& target = view;
    CAGridView* self = &view;
    target.OnCommand(Cmd::kInsertGuest, [self] {
        if (self->InsertGuest()) ShowNestedCurrentCell(*self);
    });
    if (view.GetViewKind() == CAKind::kGroup)
        target.OnCommand(Cmd::kInsertGroup, [self] { self->InsertGroup(); });
    if (view.GetViewKind() == CAKind::kSeater)
        target.OnCommand(Cmd::kInsertSeater, [self] { self->InsertSeater(); });
    target.OnCommand(Cmd::kInsertSheet, [self] {
        const int sheet = self->InsertSheet();
        // The sheet's notice gave the frame its tab.
        if (CAGuestsChildFrame* frame = sheet >= 0 ? self->GetGuestsFrame() : nullptr) frame->ActivateTab(sheet);
    });
    target.OnCommand(Cmd::kEditClear, [self] { self->DeleteSelection(); });
    // A list of a sheet that is no more (its frame closing) offers nothing.
    auto onSheet = [self](bq::CommandState& state) { state.Enable(HasCurrentDoc() && self->GetSheetIndex() >= 0); };
    for (int id : {Cmd::kInsertGuest, Cmd::kInsertGroup, Cmd::kInsertSeater, Cmd::kInsertSheet})
        if (target.HasCommand(id)) target.OnUpdate(id, onSheet);
    // Delete is offered while it has something to delete or clear.
    target.OnUpdate(Cmd::kEditClear, [self, onSheet](bq::CommandState& state) {
        onSheet(state);
        if (state.IsEnabled() && !self->CanDeleteSelection()) state.Enable(false);
    });
    // Their states are the program's.
    target.OnCommand(Cmd::kEditUndo, [self] { Reverse(*self, true); });
    target.OnCommand(Cmd::kEditRedo, [self] { Reverse(*self, false); });

    // The Delete key deletes as the command does.
    view.GetGridWidget()->setDeleteHandler(
        [self] { CAGridView::Guarded([self] { self->RunCommand(Cmd::kEditClear); }); });
}

}  // namespace CAGridEditCommands
