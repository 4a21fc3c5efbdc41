// The floor-plan window as the user sees it.

#include <gtest/gtest.h>

#include <QPointer>

#include "WindowFixture.h"
#include "platform/core/diagram/DgCommands.h"

namespace {

using FloorplanWindowTest = WindowFixture;

TEST_F(FloorplanWindowTest, ShowsThePlanWithRulersAndAPalettePane) {
    EXPECT_EQ(window.windowTitle(), QString("Floor Plan"));
    EXPECT_EQ(window.GetPalettePane()->width(), CAFloorplanWindow::kPaletteWidth);
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_TRUE(window.windowIcon().pixmap(32).save(Artefact("floorplan-icon")));
    Shoot(window, "floorplan-window");
    viewport().ZoomAbout(300, dg::PointF{0, 0});
    viewport().EnsureVisible(placed[0]->GetBoundsF());
    controller().Select({placed[1], wall});
    Shoot(window, "floorplan-zoomed");
}

TEST_F(FloorplanWindowTest, TwoWindowsOfOnePlanAreNumbered) {
    {
        CAFloorplanWindow second(*doc);
        second.show();
        QApplication::processEvents();
        EXPECT_EQ(window.windowTitle(), QString("Floor Plan : 1"));
        EXPECT_EQ(second.windowTitle(), QString("Floor Plan : 2"));
        // An edit in one window shows in the other; both are views of one plan.
        second.GetFloorplanView()->GetController().Select({stage});
        second.RunCommand(dg::cmd::kDelete);
        EXPECT_EQ(viewport().GetEntries().size(), 5u);
        EXPECT_TRUE(doc->CanCloseFrame(&second));  // closes without asking
    }
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), QString("Floor Plan"));
    EXPECT_EQ(doc->GetViews().size(), 1u);
}

TEST_F(FloorplanWindowTest, ClosingTheEventClosesItsWindowsFirst) {
    QPointer<CAFloorplanWindow> other = new CAFloorplanWindow(*doc);
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();
    QApplication::processEvents();
    // The document closes its frames, then goes; a window that deletes
    // itself on close follows when the event loop comes back.
    templ.CloseAllDocuments();
    doc = nullptr;
    ASSERT_FALSE(other.isNull());
    EXPECT_FALSE(other->isVisible());
    EXPECT_FALSE(other->GetCommandState(dg::cmd::kDelete).handled);
    EXPECT_FALSE(window.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(other.isNull());
}

}  // namespace
