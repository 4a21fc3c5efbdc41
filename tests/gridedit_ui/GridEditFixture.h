#pragma once

// The program on the small wedding of the guest-list tests, for editing its
// lists: the stored event as text, to compare before and after each action
// and after its undo and redo, and the mouse dragging a header.

#include <QTest>
#include <string>

#include "model/CAEventDump.h"
#include "model/CAUndoManager.h"
#include "resources/MenuResources.h"
#include "tests/grids_ui/GuestListFixture.h"

namespace grideditui {

namespace Cmd = MenuResources::Cmd;

class GridEditTest : public gridsui::GuestListTest {
protected:
    std::string Dump() const { return DumpEvent(Event()); }
    static std::string WithoutCounters(std::string dump) {
        const std::size_t at = dump.find("  next user field ");
        if (at != std::string::npos) dump.erase(at, dump.find('\n', at) - at);
        return dump;
    }
    CAGridView* ActiveView() const { return dynamic_cast<CAGridView*>(app->GetActiveView()); }
    // The active list of a kind's frame (opened by its view command).
    CAGridView* OpenList(int kind) {
        EXPECT_TRUE(Run(2020 + kind));
        CAGridView* view = ActiveView();
        EXPECT_TRUE(view && view->GetViewKind() == kind);
        if (view) view->GetGridWidget()->setFocus();
        QApplication::processEvents();
        return view;
    }
    std::size_t UndoSteps() const { return GetCurrentDoc()->GetUndoManager().GetUndoStepCount(); }

    // What the event was before an action, and how many steps could be
    // undone then.
    struct Before {
        std::string dump;
        std::size_t steps = 0;
    };
    Before Note() const { return {Dump(), UndoSteps()}; }

    // The action just done was exactly one undo step: Undo gives back the
    // event as it was before, Redo as it was after.
    void ExpectOneUndoStep(const Before& before, const char* what) {
        const std::string after = Dump();
        ASSERT_NE(after, before.dump) << what << ": nothing changed";
        EXPECT_EQ(UndoSteps(), before.steps + 1) << what;
        ASSERT_TRUE(Run(Cmd::kEditUndo)) << what;
        // The id counters stay raised: an id given out is never given again.
        EXPECT_EQ(WithoutCounters(Dump()), WithoutCounters(before.dump)) << what << ": undo";
        ASSERT_TRUE(Run(Cmd::kEditRedo)) << what;
        EXPECT_EQ(Dump(), after) << what << ": redo";
    }
    bool Enabled(int command) const {
        app->GetCommands().UpdateAll();
        return app->GetCommands().Action(command)->isEnabled();
    }
};

// Presses on a header cell, drags to a point and lets go there, as a user
// moves rows or columns; `before` runs just before the button is let go
// (and may press a key).
inline void DragHeader(bq::GridWidget* widget, QPoint from, QPoint to, const std::function<void()>& before = {}) {
    QWidget* port = widget->viewport();
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        QMouseEvent move(QEvent::MouseMove, at, port->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
    }
    QApplication::processEvents();
    if (before) before();
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
    QApplication::processEvents();
}

// The top (left) edge of a cell, a little inside, and its middle.
inline QPoint UpperPart(bq::GridWidget* widget, int row, int col) {
    const QRect rect = widget->cellRect(row, col);
    return QPoint(rect.center().x(), rect.top() + 3);
}
inline QPoint LeftPart(bq::GridWidget* widget, int row, int col) {
    const QRect rect = widget->cellRect(row, col);
    return QPoint(rect.left() + 6, rect.center().y());
}
inline QPoint Middle(bq::GridWidget* widget, int row, int col) { return widget->cellRect(row, col).center(); }

}  // namespace grideditui
