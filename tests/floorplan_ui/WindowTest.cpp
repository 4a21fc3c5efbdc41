// The floor-plan window as the user sees it.

#include <gtest/gtest.h>

#include "WindowFixture.h"

namespace {

using FloorplanWindowTest = WindowFixture;

TEST_F(FloorplanWindowTest, ShowsThePlanWithRulersAndAPalettePane) {
    EXPECT_EQ(window.windowTitle(), QString("Floor Plan"));
    EXPECT_EQ(window.GetPalettePane()->width(), CAFloorplanWindow::kPaletteWidth);
    Shoot(window, "floorplan-window");
    viewport().ZoomAbout(300, dg::PointF{0, 0});
    viewport().EnsureVisible(placed[0]->GetBoundsF());
    controller().Select({placed[1], wall});
    Shoot(window, "floorplan-zoomed");
}

}  // namespace
