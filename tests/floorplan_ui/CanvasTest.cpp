// The canvas driven with the mouse and the keyboard as a user does it; the
// plan's stored form is checked afterwards, through undo and redo.

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "platform/core/diagram/DgCommands.h"

namespace {

using CanvasTest = WindowFixture;
using dg::RectI;

std::vector<dg::CODComponent*> Components(std::initializer_list<dg::CODComponent*> list) { return list; }

TEST_F(CanvasTest, TheMouseSelectsDragsAndResizes) {
    const auto start = Stored();
    Click(CentreOf(placed[0]));
    Click(CentreOf(wall), Qt::ShiftModifier);
    EXPECT_EQ(controller().GetSelection(), Components({placed[0], wall}));

    // Dragged 30 pixels right and 12 down at zoom 100: the seater goes
    // exactly there, the wall's corner onto the grid of one foot.
    const RectI s0 = placed[0]->GetBounds(), w0 = wall->GetBounds();
    Drag(CentreOf(placed[0]), CentreOf(placed[0]) + QPoint(31, 13));
    EXPECT_EQ(placed[0]->GetBounds().left, s0.left + 31);
    EXPECT_EQ(placed[0]->GetBounds().top, s0.top + 13);
    EXPECT_EQ(wall->GetBounds().left, 90);
    EXPECT_EQ(wall->GetBounds().top, 312);
    EXPECT_EQ(wall->GetBounds().Width(), w0.Width());
    EXPECT_EQ(placed[0]->GetSeaterId(), seaters[0]);
    Shoot(window, "canvas-after-drag");

    // A rubber band around the second and third tables selects them alone.
    const RectI a = placed[1]->GetBounds(), c = placed[2]->GetBounds();
    Drag(At(a.left - 8, a.top - 8), At(c.right + 8, std::max(a.bottom, c.bottom) + 8));
    EXPECT_EQ(controller().GetSelection(), Components({placed[1], placed[2]}));

    // The wall's right-hand handle stretches it; the result snaps.
    Click(CentreOf(wall));
    const RectI w1 = wall->GetBounds();
    Drag(At(w1.right, (w1.top + w1.bottom) / 2.0), At(w1.right + 58, (w1.top + w1.bottom) / 2.0 + 20));
    EXPECT_EQ(wall->GetBounds(), (RectI{w1.left, w1.top, 270, w1.bottom}));

    EXPECT_EQ(undo().GetUndoStepCount(), 2u);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(undo().Undo());
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(Stored(), start);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(CanvasTest, KeysNudgeDeleteAndWalkTheComponents) {
    const auto start = Stored();
    Click(CentreOf(stage));
    const RectI s0 = stage->GetBounds();
    Key(Qt::Key_Right);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Up);
    EXPECT_EQ(stage->GetBounds().left, s0.left + 16);
    EXPECT_EQ(stage->GetBounds().top, s0.top - 8);
    EXPECT_EQ(undo().GetUndoStepCount(), 3u);

    // Tab from the stage, the last component, goes round to the first.
    Key(Qt::Key_Tab);
    EXPECT_EQ(controller().GetSelection(), Components({placed[0]}));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(controller().GetSelection(), Components({stage}));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    EXPECT_EQ(controller().GetSelection(), Components({placed[1]}));

    Key(Qt::Key_Delete);
    EXPECT_EQ(model().FindSeaterComponent(seaters[1]), nullptr);
    EXPECT_EQ(model().GetComponentCount(), 5u);
    const auto end = Stored();

    // Undo after a save reads modified again; redo brings the plan back to
    // what was saved.
    doc->SetModifiedFlag(false);
    ASSERT_TRUE(undo().Undo());
    EXPECT_TRUE(doc->IsModified());
    ASSERT_NE(model().FindSeaterComponent(seaters[1]), nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(Stored(), start);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(undo().Redo());
    EXPECT_EQ(Stored(), end);
    EXPECT_FALSE(doc->IsModified());

    // Escape drops what the insertion tool holds.
    controller().OnCommand(3033);
    ASSERT_NE(controller().GetPendingInsert(), nullptr);
    Key(Qt::Key_Escape);
    EXPECT_EQ(controller().GetPendingInsert(), nullptr);
}

TEST_F(CanvasTest, WhileDraggingTheRestOfThePlanStaysDrawn) {
    Click(CentreOf(placed[1]));
    const QPoint from = CentreOf(placed[1]);
    QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i) {
        const QPoint p = from + QPoint(10 * i, 40 * i);
        QMouseEvent move(QEvent::MouseMove, p, canvas()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &move);
    }
    EXPECT_EQ(controller().GetDrag(), dg::Controller::Drag::Move);
    // The moving table is drawn where it is now, once; the others as before.
    const QImage during = canvas()->grab().toImage();
    Shoot(window, "canvas-during-drag");
    QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 160));
    QApplication::processEvents();
    EXPECT_EQ(canvas()->grab().toImage(), during);
}

TEST_F(CanvasTest, WheelAndScrollBarsMoveTheView) {
    const QPoint at = CentreOf(placed[0]);
    const dg::PointF under = viewport().ToLogical({double(at.x()), double(at.y())});
    QWheelEvent zoomIn(QPointF(at), canvas()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas(), &zoomIn);
    EXPECT_DOUBLE_EQ(viewport().GetZoom(), 125);
    EXPECT_NEAR(viewport().ToLogical({double(at.x()), double(at.y())}).x, under.x, 1e-6);

    controller().OnCommand(dg::cmd::kZoom200);
    QScrollBar* bar = view().horizontalScrollBar();
    ASSERT_GT(bar->maximum(), bar->minimum());
    bar->setValue(bar->minimum() + 200);
    EXPECT_NEAR(viewport().GetOrigin().x * 2, bar->minimum() + 200, 1);
    QWheelEvent down(QPointF(at), canvas()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    const double y = viewport().GetOrigin().y;
    QApplication::sendEvent(canvas(), &down);
    EXPECT_GT(viewport().GetOrigin().y, y);
    EXPECT_EQ(view().verticalScrollBar()->value(), static_cast<int>(std::lround(viewport().GetOrigin().y * 2)));
}

TEST_F(CanvasTest, ThePaletteKeepsItsWidthWhenTheWindowIsResized) {
    for (int width : {1000, 600, 300}) {
        window.resize(width, 500);
        QApplication::processEvents();
        EXPECT_EQ(window.GetPalettePane()->width(), CAFloorplanWindow::kPaletteWidth) << width;
    }
    // Narrower than both columns need: each keeps at least 10 pixels.
    EXPECT_EQ(CAFloorplanWindow::ColumnWidths(100), (std::pair<int, int>{10, 90}));
    EXPECT_EQ(CAFloorplanWindow::ColumnWidths(400), (std::pair<int, int>{280, 120}));
}

TEST_F(CanvasTest, TheCommandTableAnswersForEveryCanvasCommand) {
    for (int id : CAFloorplanWindow::CommandIds()) EXPECT_TRUE(window.GetCommandState(id).handled) << id;
    // The application's commands are not the window's.
    EXPECT_FALSE(window.RunCommand(57643));
    EXPECT_FALSE(window.GetCommandState(57643).handled);  // Undo

    EXPECT_TRUE(window.GetCommandState(dg::cmd::kGrid).checked);
    EXPECT_TRUE(window.RunCommand(dg::cmd::kGrid));
    EXPECT_FALSE(window.GetCommandState(dg::cmd::kGrid).checked);
    EXPECT_EQ(doc->GetEvent().m_showGrid, 0);
    EXPECT_FALSE(window.GetCommandState(dg::cmd::kDelete).enabled);
    EXPECT_TRUE(window.RunCommand(dg::cmd::kDelete));  // disabled: nothing happens
    EXPECT_EQ(model().GetComponentCount(), 6u);
    EXPECT_TRUE(window.RunCommand(dg::cmd::kPageBounds));
    EXPECT_TRUE(window.GetCommandState(dg::cmd::kPageBounds).checked);
    Shoot(window, "canvas-without-grid-with-page-bounds");
}

}  // namespace
