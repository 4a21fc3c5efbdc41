#pragma once

// The views of a guest-list frame: one per sheet tab, each a grid bound to
// the model (CAGuestsGridImpl) that lists the items of its sheet. CAGridView
// is what they share: the grid and its widget, the first load, the pending
// edit, Select All, the kind the current cell stands in, and showing one
// row as the current one (what Go To Item and undo use). CAGuestsView is
// the flat list of guests; the groups and seaters views, with a guest grid
// nested under each item, are in CAGuestsRegularView.h.

#include <QPointer>
#include <functional>

#include "app/CAViewTargets.h"
#include "grids/CAGuestsGridImpl.h"
#include "platform/core/grid/GridCore.h"
#include "platform/ui/ChildFrame.h"

class CAGuestsChildFrame;
class QKeyEvent;
class QMouseEvent;

namespace bq {
class GridWidget;
}

class CAGridView : public bq::ViewBase, public CAGuestsGridImpl, public CAGridViewTarget {
    Q_OBJECT
public:
    // A view of the frame's document for a view kind 1-3; its sheet is the
    // index of the tab that holds it.
    CAGridView(CAGuestsChildFrame& frame, int viewKind);
    ~CAGridView() override;

    CAGuestsChildFrame* GetGuestsFrame() const;
    bq::GridCore& GetCore() { return m_core; }
    const bq::GridCore& GetCore() const { return m_core; }
    bq::GridWidget* GetGridWidget() const { return m_widget; }

    // The view that shows a binding's grid: the view itself, or the view a
    // nested grid lies in; null for a grid in no view.
    static CAGridView* GetOwnerView(CAGuestsGridImpl* impl);

    // Makes row `row` of this view's grid the current one and shows it:
    // with a column index (of the kind's column list) the current cell goes
    // to that column; with -1 the whole row is selected (an item's pair of
    // rows in a groups or seaters grid) and the current cell goes to its
    // header. The view takes the focus.
    void ShowRow(int row, int column);

    // --- bq::View and bq::ViewBase ---

    int GetKind() const override { return GetViewKind(); }
    void OnInitialUpdate() override;
    // The store-edit hint of saving and closing: the pending edit is stored
    // (the active view's is stored by the saving or closing itself).
    void OnUpdate(bq::View* sender, long hint, void* hintObject) override;
    bool CommitPendingEdit() override { return CommitEdit(); }
    int GetSheetIndex() const override { return CAGuestsGridImpl::GetSheetIndex(); }
    bool IsCurrentCellInNestedGrid() const override { return GetActiveKind() != GetViewKind(); }

    // Runs the work of an event handler of the views and their nested grids;
    // an exception is shown and stops there. False when one was.
    static bool Guarded(const std::function<void()>& work);

    // --- CAGridViewTarget ---

    CAGridNoticeTarget* GetGridImpl() override { return this; }

protected:
    // Keys and presses (single or double) on the grid, before the grid
    // handles them; true when the view took them.
    virtual bool OnGridKey(QKeyEvent* event);
    virtual bool OnGridMousePress(QMouseEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Sets the current cell of a grid (this view's or a nested one's) to
    // grid column `col` of `row`, or with `col` -1 (or a column the grid
    // does not show) selects the whole row with the current cell on its
    // header; false when an open edit refused to go.
    static bool SelectRowIn(CAGuestsGridImpl& impl, int row, int col);

private:
    bool IsActiveViewOfActiveWindow() const;

    bq::GridCore m_core;
    bq::GridWidget* m_widget = nullptr;
};

class CAGuestsView : public CAGridView {
    Q_OBJECT
public:
    explicit CAGuestsView(CAGuestsChildFrame& frame);
};
