#include "grids/ui/CAGridView.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/ui/CatchAndReport.h"
#include "grids/ui/CAGridClipboard.h"
#include "grids/ui/CAGridCommands.h"
#include "grids/ui/CAGridDragDrop.h"
#include "grids/ui/CAGridEditCommands.h"
#include "grids/ui/CAGuestsChildFrame.h"
#include "model/CAEventDoc.h"
#include "platform/ui/grid/GridWidget.h"
#include "resources/MenuResources.h"

namespace Cmd = MenuResources::Cmd;

namespace {

// "A list command could not be carried out: %s"
constexpr int kHandlerFailed = 9150;

}  // namespace

CAGridView::CAGridView(CAGuestsChildFrame& frame, int viewKind) : bq::ViewBase(frame) {
    Attach(&m_core, viewKind);
    SetSheetIndexSource([this] {
        const CAGuestsChildFrame* owner = GetGuestsFrame();
        return owner ? owner->GetTabOfView(this) : -1;
    });

    m_widget = new bq::GridWidget(&m_core, this);
    m_widget->setObjectName(QStringLiteral("grid"));
    m_widget->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_widget);
    setFocusProxy(m_widget);
    m_widget->installEventFilter(this);
    m_widget->viewport()->installEventFilter(this);

    OnCommand(Cmd::kEditSelectAll, [this] {
        SelectAllCells();
        m_widget->setFocus();
    });
    // Find, print and the context menu.
    CAGridCommands::Attach(*this);
    // Inserting, deleting, undo and redo.
    CAGridEditCommands::Attach(*this);
    // Cut, Copy, Paste, and rows dragged out of it and dropped onto it.
    CAGridClipboard::Attach(*this);
    CAGridDragDrop::Attach(*m_widget);
}

CAGridView::~CAGridView() {
    // The widget and the binding let go of the grid while it is whole.
    delete m_widget;
    m_widget = nullptr;
    Attach(nullptr, GetViewKind());
}

CAGuestsChildFrame* CAGridView::GetGuestsFrame() const { return qobject_cast<CAGuestsChildFrame*>(GetChildFrame()); }

CAGridView* CAGridView::GetOwnerView(CAGuestsGridImpl* impl) {
    return impl ? dynamic_cast<CAGridView*>(impl->GetOwnerImpl()) : nullptr;
}

void CAGridView::OnInitialUpdate() { InitGrid(); }

void CAGridView::OnUpdate(bq::View*, long hint, void* hintObject) {
    if (hint != CAEventDoc::kStoreEditHint) return;
    const auto* store = static_cast<const CAStoreEditHint*>(hintObject);
    // The active view's edit is stored by the closing or saving itself;
    // storing it here too would show a refusal twice.
    if ((store && !store->store) || IsActiveViewOfActiveWindow()) return;
    CommitEdit();
}

bool CAGridView::IsActiveViewOfActiveWindow() const {
    const bq::ChildFrame* frame = GetChildFrame();
    if (!frame || frame->GetActiveViewBase() != this) return false;
    QMdiSubWindow* sub = frame->GetSubWindow();
    return !sub || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() == sub;
}

bool CAGridView::SelectRowIn(CAGuestsGridImpl& impl, int row, int col) {
    bq::GridCore* grid = impl.GetGrid();
    if (!grid || row < impl.GetFirstDataRow() || row > grid->GetRowCount()) return false;
    // A column the grid does not show cannot hold the current cell: the
    // row stands for it.
    if (col > 0 && col <= grid->GetColCount() && grid->GetColWidth(col) > 0) {
        if (!grid->SetCurrentCell(row, col, bq::kGridScrollInView)) return false;
        grid->ClearSelection();
        return true;
    }
    if (!grid->SetCurrentCell(row, 0, bq::kGridScrollInView)) return false;
    grid->SelectRange(bq::GridRange::RowRange(row, row));
    return true;
}

void CAGridView::ShowRow(int row, int column) {
    m_widget->updateLayout();
    if (!SelectRowIn(*this, row, column >= 0 ? GetGridCol(column) : -1)) return;
    m_widget->scrollToCell(row, 0);
    m_widget->setFocus(Qt::OtherFocusReason);
}

bool CAGridView::Guarded(const std::function<void()>& work) { return bq::CatchAndReport(kHandlerFailed, work); }

bool CAGridView::OnGridKey(QKeyEvent*) { return false; }

bool CAGridView::OnGridMousePress(QMouseEvent*) { return false; }

bool CAGridView::eventFilter(QObject* watched, QEvent* event) {
    if (m_widget && watched == m_widget && event->type() == QEvent::KeyPress) {
        bool taken = false;
        Guarded([&] { taken = OnGridKey(static_cast<QKeyEvent*>(event)); });
        if (taken) return true;
    } else if (m_widget && watched == m_widget->viewport() &&
               (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        // A quick second click is a click of its own to the view (an
        // expander toggles twice); what the view leaves goes on to the grid
        // as a double click.
        bool taken = false;
        Guarded([&] { taken = OnGridMousePress(static_cast<QMouseEvent*>(event)); });
        if (taken) return true;
    }
    return bq::ViewBase::eventFilter(watched, event);
}

CAGuestsView::CAGuestsView(CAGuestsChildFrame& frame) : CAGridView(frame, CAKind::kGuest) {
    setObjectName(QStringLiteral("guestsView"));
}
