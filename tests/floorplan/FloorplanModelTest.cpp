#include <gtest/gtest.h>

#include "FloorplanTestHost.h"

namespace {

TEST(FloorplanModel, DefaultScaleGivesSixHundredByFourEighty) {
    FloorplanFixture f;
    EXPECT_FLOAT_EQ(f.model.GetScaleRatio(), 192.0f);
    EXPECT_FLOAT_EQ(f.model.ToLogical(100.0f, 0), 600.0f);
    f.model.SetSizeAndUnit(100.0f, 80.0f, 0, true);
    EXPECT_EQ(f.model.GetWidth(), 600);
    EXPECT_EQ(f.model.GetHeight(), 480);
    // One centimetre for two metres.
    f.host.settings.unit = 1;
    f.model.ApplyScale(1.0f, 2.0f, false);
    EXPECT_NEAR(f.model.GetScaleRatio(), 200.0f, 1e-3);
}

TEST(FloorplanModel, SizeAndUnitBroadcastsOnlyWhatChanged) {
    FloorplanFixture f;
    UpdateRecorder rec;
    f.model.AddObserver(&rec);
    f.model.SetSizeAndUnit(100.0f, 80.0f, 0, false);
    EXPECT_TRUE(rec.codes.empty());

    f.model.SetSizeAndUnit(100.0f, 80.0f, 1, false);
    EXPECT_EQ(rec.codes, (std::vector<int>{10, 11, 3, 12}));
    EXPECT_EQ(f.host.settings.unit, 1);
    EXPECT_FLOAT_EQ(f.host.settings.gridX, 0.5f);
    EXPECT_FLOAT_EQ(f.host.settings.gridY, 0.5f);
    EXPECT_FLOAT_EQ(f.host.settings.width, 100.0f);  // numbers are not converted
    EXPECT_GT(f.host.modified, 0);
}

TEST(FloorplanModel, RescaleScalesComponentsAndResetsGrid) {
    FloorplanFixture f;
    f.host.settings.gridX = 3.0f;
    auto rect = std::make_unique<dg::CODRectComponent>();
    rect->SetRectVertices(10, 20, 40, 50);
    dg::CODComponent* c = f.model.InsertComponent(std::move(rect));
    UpdateRecorder rec;
    f.model.AddObserver(&rec);

    f.model.SetScale({1.0f, CAMeasure::Inch}, {8.0f, CAMeasure::Foot}, true);
    EXPECT_EQ(c->GetBounds(), (dg::RectI{20, 40, 80, 100}));
    EXPECT_EQ(rec.codes, (std::vector<int>{10, 11, 3, 12, 1, 1}));
    EXPECT_FLOAT_EQ(f.host.settings.gridX, 1.0f);
    EXPECT_FLOAT_EQ(f.host.settings.represents, 8.0f);
    EXPECT_EQ(f.model.GetWidth(), 1200);

    rec.codes.clear();
    f.model.SetScale({1.0f, CAMeasure::Inch}, {4.0f, CAMeasure::Foot}, false);
    EXPECT_TRUE(rec.codes.empty());
    EXPECT_EQ(c->GetBounds(), (dg::RectI{20, 40, 80, 100}));
    EXPECT_FLOAT_EQ(f.host.settings.represents, 4.0f);
}

TEST(FloorplanModel, UnusableScaleValuesFallBackToTheDefaults) {
    struct Case {
        float drawing, represents;
        int unit;
        float wantDrawing, wantRepresents;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c : {Case{0, 16, 0, 1, 16}, Case{nan, 16, 0, 1, 16}, Case{1, -3, 0, 1, 16},
                          Case{1, inf, 1, 1, 2}, Case{2, 0, 1, 2, 2}}) {
        FloorplanFixture f;
        f.host.settings.unit = c.unit;
        f.model.ApplyScale(c.drawing, c.represents, false);
        CAMeasure d, r;
        f.model.GetScale(d, r);
        EXPECT_FLOAT_EQ(d.value, c.wantDrawing);
        EXPECT_FLOAT_EQ(r.value, c.wantRepresents);
        EXPECT_TRUE(std::isfinite(f.model.ToLogical(10, 0)));
    }
}

}  // namespace
