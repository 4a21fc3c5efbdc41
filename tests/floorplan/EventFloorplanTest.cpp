/*
 * Runs the floor plan model against a real CAEvent through CAEventFloorplanHost. Seaters and
 * seater types put into the event come back as a component's type, size and label, and a size set
 * on the model ends up in the event's members.
 */
#include <gtest/gtest.h>

#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CASeaterComponent.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"

namespace {

// The floor plan on a real event: settings written through to the event's
// members, seaters and their types looked up there.
TEST(EventFloorplan, ReadsAndWritesTheEvent) {
    CAEvent event;
    SetCurrentEvent(&event);
    CASeaterType table(5, 541, 3, 8, 0, 6.0f, 3.0f, 0);
    event.GetSeaterTypes().Add(table);
    CASeater seater(12);
    seater.m_typeId = 5;
    seater.m_values.SetText(401, "Top");
    event.GetSeaters().SetAt(12, seater);

    CAEventFloorplanHost host(event);
    CAFloorplanModel model(&host);
    model.SetSeatersLabelSource([] { return 3; });
    model.ApplyScale(event.m_drawingUnit, event.m_represents, false);

    auto c = std::make_unique<CASeaterComponent>(12, &model);
    // Looks up seater 12 and its type 5 in the event. At six units to the foot, 10 by 7 feet
    // becomes 60 by 42.
    ASSERT_TRUE(c->ApplySeaterType());
    EXPECT_EQ(c->GetType(), "Rectangle Table");
    // 6 + 2 + 2 by 3 + 2 + 2 feet.
    EXPECT_EQ(c->GetBounds(), (dg::RectI{0, 0, 60, 42}));
    ASSERT_EQ(c->GetLabelCount(), 1u);
    EXPECT_EQ(c->GetLabel(0)->text, "Top (12)");

    CASeaterComponent stray(40, &model);
    ASSERT_TRUE(stray.ApplySeaterType());
    EXPECT_EQ(stray.GetType(), "Unknow Seater Type");

    model.SetSizeAndUnit(30.0f, 20.0f, 1, false);
    EXPECT_EQ(event.m_floorUnit, 1);
    EXPECT_FLOAT_EQ(event.m_floorWidth, 30.0f);
    EXPECT_FLOAT_EQ(event.m_gridSpacingX, 0.5f);
    // The event is a local, so the global pointer must be cleared before it goes.
    SetCurrentEvent(nullptr);
}

}  // namespace
