#pragma once

// Drags between the lists as the user makes them: a press and a move of the
// mouse on selected rows starts the drag, and the drop arrives at the
// target's widget as the drag manager delivers it (enter, move, drop).

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "grids/ui/CAGridDragDrop.h"
#include "platform/ui/grid/GridWidget.h"
#include "tests/app_ui/AppFixture.h"

namespace gridclipui {

// A drop onto a grid's widget at a point, as the drag manager delivers
// it: enter, move, drop. The action the drop took (IgnoreAction when
// refused), and whether the move over it was accepted.
struct DropSeen {
    Qt::DropAction action = Qt::IgnoreAction;
    bool moveAccepted = false;
};
inline DropSeen DropOn(QWidget* target, const QPoint& pos, const QMimeData* data,
                       Qt::KeyboardModifiers mods = Qt::NoModifier,
                       Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction,
                       const std::string& screenshot = std::string()) {
    DropSeen seen;
    QWidget* viewport = target;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) viewport = area->viewport();
    QDragEnterEvent enter(pos, actions, data, Qt::LeftButton, mods);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(pos, actions, data, Qt::LeftButton, mods);
    QApplication::sendEvent(viewport, &move);
    seen.moveAccepted = move.isAccepted();
    // What the user sees while holding the rows over the target.
    if (!screenshot.empty()) apptest::SaveScreenshot(target->window(), screenshot);
    QDropEvent drop(pos, actions, data, Qt::LeftButton, mods);
    drop.setDropAction(move.dropAction());
    QApplication::sendEvent(viewport, &drop);
    if (drop.isAccepted()) seen.action = drop.dropAction();
    QApplication::processEvents();
    return seen;
}
// Where a row's item copies land when dropped: the top of its row.
inline QPoint RowPoint(bq::GridWidget* widget, int row, int col) {
    const QRect rect = widget->cellRect(row, col);
    return QPoint(rect.center().x(), rect.top() + 1);
}

// Drags from a cell of the source with the mouse; the drag itself is
// handed to `drop`, which answers the action the drop took. False when
// no drag started.
inline bool DragFrom(bq::GridWidget* source, int row, int col,
                     std::function<Qt::DropAction(const QMimeData&)> drop) {
    bool started = false;
    CAGridDragDrop::SetDragRunner([&](QWidget*, std::unique_ptr<QMimeData> data) {
        started = true;
        return drop(*data);
    });
    const QPoint from = source->cellRect(row, col).center();
    QTest::mousePress(source->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent moved(QEvent::MouseMove, QPointF(from + QPoint(0, 30)), source->viewport()->mapToGlobal(from),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(source->viewport(), &moved);
    QTest::mouseRelease(source->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 30));
    QApplication::processEvents();
    CAGridDragDrop::SetDragRunner({});
    return started;
}

}  // namespace gridclipui
