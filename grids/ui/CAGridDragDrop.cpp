#include "grids/ui/CAGridDragDrop.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "common/CAUIState.h"
#include "grids/CAGridTransfer.h"
#include "grids/CAGuestsGridImpl.h"
#include "grids/ui/CAGridClipboard.h"
#include "grids/ui/CAGridContextMenu.h"
#include "grids/ui/CAGridView.h"
#include "platform/core/Document.h"
#include "platform/ui/grid/GridWidget.h"

namespace {

// Dragged rows land where the pointer's tip is a little below it, so that
// the line shows between two rows rather than over one.
constexpr int kDropRowOffset = 8;

Qt::DropAction RunQDrag(QWidget* source, std::unique_ptr<QMimeData> data) {
    auto* drag = new QDrag(source);
    drag->setMimeData(data.release());
    return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

CAGridDragDrop::DragRunner& Runner() {
    static CAGridDragDrop::DragRunner runner = RunQDrag;
    return runner;
}

bool HasItems(const QMimeData* data) { return data && HasModelClipboardData(CAMimeOffer(data)); }

}  // namespace

void CAGridDragDrop::Attach(bq::GridWidget& widget) { new CAGridDragDrop(widget); }

void CAGridDragDrop::SetDragRunner(DragRunner runner) { Runner() = runner ? std::move(runner) : RunQDrag; }

CAGridDragDrop::CAGridDragDrop(bq::GridWidget& widget) : QObject(&widget), m_widget(widget) {
    setObjectName(QStringLiteral("gridDragDrop"));
    widget.viewport()->setAcceptDrops(true);
    widget.viewport()->installEventFilter(this);
}

CAGuestsGridImpl* CAGridDragDrop::Impl() const { return CAGuestsGridImpl::GetImpl(m_widget.core()); }

int CAGridDragDrop::GetDropRow(const bq::GridWidget& widget, const QPoint& pos, bool items) {
    const bq::GridCore* core = widget.core();
    if (!core) return -1;
    const QPoint at = items ? pos + QPoint(0, kDropRowOffset) : pos;
    const bq::GridCell cell = widget.cellAt(at);
    if (cell.IsValid()) return cell.row;
    // Right of the columns the row is that of the row header; below every
    // row it is the one after the last.
    const bq::GridCell header = widget.cellAt(QPoint(1, at.y()));
    if (header.IsValid()) return header.row;
    return items && at.y() > 0 ? core->GetRowCount() + 1 : -1;
}

bool CAGridDragDrop::StartDrag(int row) {
    CAGuestsGridImpl* impl = Impl();
    if (!impl || !impl->CanStartDrag(row) || !impl->CommitEdit()) return false;
    CAOleDataSource source;
    {
        bq::WaitCursor wait;
        if (!impl->Copy(source)) return false;
    }
    CAGuestsGridImpl::SetDragSource(impl);
    const Qt::DropAction action = Runner()(&m_widget, CAGridClipboard::ToMimeData(source));
    // A drop onto one of the program's lists dealt with the source and let
    // go of it; one that did not (another program took the text as a move)
    // leaves the rows to go here. The source is still the same grid only
    // while it exists: a grid that goes lets go of it.
    if (action == Qt::MoveAction && CAGuestsGridImpl::GetDragSource() == impl) {
        CAGuestsGridImpl::SetDragSource(nullptr);
        CAGridView::Guarded([&] {
            bq::WaitCursor wait;
            if (!RunAsOneStep([&] { return impl->DeleteSelection(); }) && GetUIState().GetErrorId() != 0)
                GetUIState().ReportError(CAUIState::kShowPending);
        });
    }
    CAGuestsGridImpl::SetDragSource(nullptr);
    return true;
}

void CAGridDragDrop::ShowDragLine(int row) {
    m_widget.setDropLine(row);
    m_lineShown = true;
}

void CAGridDragDrop::EndDragLine() {
    m_widget.setDropLine(-1);
    m_lineShown = false;
}

bool CAGridDragDrop::DragOver(QDropEvent& event) {
    CAGuestsGridImpl* impl = Impl();
    const QMimeData* data = event.mimeData();
    if (!impl || !data) return false;
    const QPoint pos = event.position().toPoint();
    if (HasItems(data)) {
        int row = GetDropRow(m_widget, pos, true);
        // Items of a class this grid does not take are refused whole: their
        // text is not dropped either, and the source keeps its rows.
        if (row < 0 || !impl->CanAcceptObjects(CAMimeOffer(data), row)) {
            EndDragLine();
            return false;
        }
        ShowDragLine(row);
        const bool copy = (event.modifiers() & Qt::ControlModifier) || !(event.possibleActions() & Qt::MoveAction);
        event.setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
        return true;
    }
    EndDragLine();
    // Text goes into the cells under the pointer and stays where it came
    // from as well.
    const bq::GridCell cell = m_widget.cellAt(pos);
    if (!data->hasText() || !cell.IsValid() || cell.row < impl->GetFirstDataRow() ||
        !(event.possibleActions() & Qt::CopyAction))
        return false;
    event.setDropAction(Qt::CopyAction);
    return true;
}

void CAGridDragDrop::Drop(QDropEvent& event) {
    CAGuestsGridImpl* impl = Impl();
    const QMimeData* data = event.mimeData();
    const bool taken = impl && data && DragOver(event);
    EndDragLine();
    if (!taken) {
        event.ignore();
        return;
    }
    const QPoint pos = event.position().toPoint();
    const bool items = HasItems(data);
    const bool move = items && event.dropAction() == Qt::MoveAction;
    bool pasted;
    if (items) {
        int row = GetDropRow(m_widget, pos, true);
        impl->CanAcceptObjects(CAMimeOffer(data), row);
        pasted = CAGridClipboard::PasteData(*impl, *data, row, m_widget.cellAt(pos).col, true, move);
    } else {
        const bq::GridCell cell = m_widget.cellAt(pos);
        pasted = CAGridClipboard::PasteData(*impl, *data, cell.row, cell.col, false, false);
    }
    // A drop that did nothing is no move: the source keeps its rows.
    if (!pasted) {
        event.setDropAction(Qt::IgnoreAction);
        event.ignore();
        return;
    }
    event.setDropAction(move ? Qt::MoveAction : Qt::CopyAction);
    event.accept();
}

bool CAGridDragDrop::eventFilter(QObject*, QEvent* event) {
    if (m_replaying) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            CAGuestsGridImpl* impl = Impl();
            bq::GridCore* core = m_widget.core();
            if (!impl || !core || mouse->button() != Qt::LeftButton || (mouse->modifiers() & Qt::ShiftModifier))
                return false;
            const bq::GridCell cell = m_widget.cellAt(mouse->position().toPoint());
            // Row and column headers keep their own dragging (rows and
            // columns moved by their headers).
            if (!cell.IsValid() || cell.row < core->GetHeaderRows() || cell.col < core->GetHeaderCols() ||
                !impl->CanStartDrag(cell.row))
                return false;
            m_pressPending = true;
            m_pressPos = mouse->position().toPoint();
            m_pressRow = cell.row;
            m_press.reset(mouse->clone());
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!m_pressPending) return false;
            if ((mouse->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
                return true;
            m_pressPending = false;
            m_press.reset();
            CAGridView::Guarded([&] { StartDrag(m_pressRow); });
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!m_pressPending) return false;
            // Not a drag: the grid gets the click it held back.
            m_pressPending = false;
            std::unique_ptr<QEvent> press = std::move(m_press);
            m_replaying = true;
            if (press) QApplication::sendEvent(m_widget.viewport(), press.get());
            m_replaying = false;
            return false;
        }
        case QEvent::DragEnter: {
            auto* drag = static_cast<QDragEnterEvent*>(event);
            bool taken = false;
            CAGridView::Guarded([&] {
                if (CAGuestsGridImpl* impl = Impl()) CAGridContextMenu::ActivateOwnerView(*impl);
                taken = DragOver(*drag);
            });
            // Entering is accepted so that moves over rows that take nothing
            // are still followed.
            drag->setAccepted(true);
            if (!taken) drag->setDropAction(Qt::IgnoreAction);
            return true;
        }
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            bool taken = false;
            CAGridView::Guarded([&] { taken = DragOver(*drag); });
            drag->setAccepted(taken);
            return true;
        }
        case QEvent::DragLeave:
            EndDragLine();
            return true;
        case QEvent::Drop:
            CAGridView::Guarded([&] { Drop(*static_cast<QDropEvent*>(event)); });
            return true;
        default:
            return false;
    }
}
