#pragma once

// The groups and seaters views: two-level grids in which each item's row is
// followed by a companion row that, while the item is expanded, holds the
// guest grid of its members or seated guests (CAGuestsGridWnd). The view
// expands and collapses items (one or all), moves the keyboard between its
// rows and the nested grids, and keeps one level holding the current cell
// and the selection at a time.

#include "grids/ui/CAGridView.h"

class CAGuestsGridWnd;

class CAGuestsRegularView : public CAGridView {
    Q_OBJECT
public:
    CAGuestsRegularView(CAGuestsChildFrame& frame, int viewKind);

    // Expands the item of `logicalRow` when it is collapsed and shows row
    // `row` of its nested grid as CAGridView::ShowRow does, with the nested
    // grid in sight and the focus in it.
    bool ShowNestedRow(int logicalRow, int row, int column);
    // The widget of a nested grid while it is on screen; null otherwise.
    CAGuestsGridWnd* GetNestedWnd(int logicalRow) const;

    // --- What a nested grid's widget asks of its view ---

    // The keyboard leaves the nested grid of `logicalRow`: up to its item's
    // row, or down to the next item's. False when there is no row to go
    // to; true also when the nested grid's edit refused to go (the focus
    // then stays in it).
    bool LeaveNestedGrid(int logicalRow, bool down);
    // A press in a nested grid, before the grid handles it: the selections
    // of the other level go, and this view's current cell moves to the
    // nested grid's companion row (the view then stands in the guests of
    // that item). False when an open edit refused to let the cell go.
    bool OnNestedPress(CAGuestsGridWnd& nested);

protected:
    bool OnGridKey(QKeyEvent* event) override;
    bool OnGridMousePress(QMouseEvent* event) override;

private:
    // Row `row` and column `col` of a nested grid become current, the grid
    // in sight and focused.
    bool EnterNestedGrid(int logicalRow, int row, int col);
    // The nested grid of a logical row when it is expanded and lists at
    // least one guest.
    bq::GridCore* OpenNestedGrid(int logicalRow) const;
    void ExpandCurrent(bool expand);
    void ExpandEvery(bool expand);
    // A current cell in a companion row that is now hidden goes to its
    // item's row.
    void LeaveCollapsedRows();
    // Nested grids other than the one the current cell stands in lose their
    // current cell and selection.
    void OnCurrentCellChanged(int row);
};

class CAGuestsGroupsView : public CAGuestsRegularView {
    Q_OBJECT
public:
    explicit CAGuestsGroupsView(CAGuestsChildFrame& frame);
};

class CAGuestsSeatersView : public CAGuestsRegularView {
    Q_OBJECT
public:
    explicit CAGuestsSeatersView(CAGuestsChildFrame& frame);
};
