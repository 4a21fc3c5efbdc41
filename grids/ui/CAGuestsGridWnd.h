#pragma once

// The window of a guest grid nested in a companion row of a groups or
// seaters view: the members of one group or the seated guests of one
// seater. The grid and its binding (CANestedGuestGrid) live with the view's
// grid for as long as the item does; this window shows them while the row is
// on screen. It hands the up and down keys at its first and last rows, and
// every press, to its view, which keeps the two levels in step.

#include "grids/CAGuestsGridImpl.h"
#include "platform/ui/grid/GridWidget.h"

class CAGuestsRegularView;

class CAGuestsGridWnd : public bq::GridWidget {
    Q_OBJECT
public:
    CAGuestsGridWnd(bq::GridCore* grid, QWidget* holder, CAGuestsRegularView& view);

    CAGuestsGridImpl* GetImpl() const { return CAGuestsGridImpl::GetImpl(core()); }
    CAGuestsRegularView& GetView() const { return m_view; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The context menu of the guests, with this grid as the view's part.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CAGuestsRegularView& m_view;
};
