#include <gtest/gtest.h>

#include <set>

#include "FloorplanTestHost.h"
#include "platform/core/Archive.h"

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

namespace {

std::vector<std::uint8_t> WriteSection(CAFloorplanModel& model) {
    bq::Archive ar;
    model.Serialize(ar);
    return ar.Buffer();
}

// A hostile section: 20,000 components that all claim the same id (an
// ordinary one, or the last there is), a tenth of them seater components
// all bound to the same seater. Reading it gives each component an id of
// its own and leaves one binding; it must take a lookup per component, not
// a walk over the plan (which took minutes under the sanitizers).
TEST(FloorplanModel, LoadsTwentyThousandComponentsThatClaimOneId) {
    for (const std::uint32_t claimed : {5u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(claimed);
        FloorplanFixture source;
        source.host.seaters[7] = {"T", 0};
        const CASeaterComponent prototype = [&] {
            CASeaterComponent c(7, &source.model);
            c.ApplySeaterType();
            return c;
        }();
        constexpr int kCount = 20000;
        for (int i = 0; i < kCount; ++i) {
            std::unique_ptr<dg::CODComponent> c;
            if (i % 10 == 0) c = std::make_unique<CASeaterComponent>(prototype);
            else c = std::make_unique<dg::CODComponent>();
            dg::CODComponent* in = source.model.InsertComponent(std::move(c));
            in->SetId(claimed);
            // Bound behind the model's back, as only a file can be.
            if (i % 10 == 0) in->Properties().Put(std::make_shared<dg::CODIntProperty>(kSeaterIdProperty, 7));
        }
        const std::vector<std::uint8_t> bytes = WriteSection(source.model);
        ASSERT_EQ(source.model.GetSeaterComponents().size(), std::size_t{kCount / 10});

        FloorplanFixture f;
        f.host = source.host;
        bq::Archive in(bytes);
        f.model.Serialize(in);
        ASSERT_EQ(f.model.GetComponentCount(), std::size_t{kCount});
        std::set<std::uint32_t> ids;
        int bound = 0;
        for (std::size_t i = 0; i < f.model.GetComponentCount(); ++i) {
            dg::CODComponent* c = f.model.GetComponent(i);
            ids.insert(c->GetId());
            EXPECT_EQ(f.model.FindComponentById(c->GetId()), c);
            if (auto* s = dynamic_cast<CASeaterComponent*>(c); s && s->GetSeaterId() == 7) ++bound;
        }
        EXPECT_EQ(ids.size(), std::size_t{kCount}) << "every component has an id of its own";
        EXPECT_EQ(bound, 1);
        EXPECT_EQ(f.model.FindSeaterComponent(7), f.model.GetComponent(0));
    }
}

// The id index holds every component in the model, also the ones added to
// a component already there, and none that left it or were replaced.
TEST(FloorplanModel, IdIndexFollowsWhatEntersAndLeavesTheModel) {
    FloorplanFixture f;
    f.host.seaters[7] = {"T", 0};
    CASeaterComponent* seater = f.Place(7);
    auto group = std::make_unique<dg::CODComponent>();
    group->AppendChild(std::make_unique<dg::CODRectComponent>());
    dg::CODComponent* g = f.model.InsertComponent(std::move(group));
    dg::CODComponent* inner = g->GetChild(0);
    EXPECT_NE(inner->GetId(), 0u);
    EXPECT_EQ(f.model.FindComponentById(inner->GetId()), inner);

    // A child added later, its id changed, then taken out again.
    auto late = std::make_unique<dg::CODRectComponent>();
    late->SetId(9000);
    dg::CODComponent* l = late.get();
    g->AppendChild(std::move(late));
    EXPECT_EQ(f.model.FindComponentById(9000), l);
    l->SetId(9001);
    EXPECT_EQ(f.model.FindComponentById(9000), nullptr);
    EXPECT_EQ(f.model.FindComponentById(9001), l);
    std::unique_ptr<dg::CODComponent> out = g->RemoveChild(1);
    EXPECT_EQ(f.model.FindComponentById(9001), nullptr);
    EXPECT_EQ(out->GetIndexingModel(), nullptr);

    // Reloading a seater's symbol replaces what it holds: the old parts
    // leave the index, the new ones join with ids of their own.
    std::vector<std::uint32_t> before;
    seater->ForEachOwned([&](dg::CODComponent& c) { before.push_back(c.GetId()); });
    f.model.ReplaceSeaterComponent(seater);
    std::set<std::uint32_t> ids;
    f.model.ForEachComponentDeep([&](dg::CODComponent& c) {
        EXPECT_EQ(f.model.FindComponentById(c.GetId()), &c);
        EXPECT_TRUE(ids.insert(c.GetId()).second) << c.GetId();
    });
    for (std::uint32_t id : before) {
        dg::CODComponent* c = f.model.FindComponentById(id);
        EXPECT_TRUE(c == nullptr || c->GetIndexingModel() == &f.model);
    }

    std::unique_ptr<dg::CODComponent> removed = f.model.RemoveComponent(g);
    EXPECT_EQ(f.model.FindComponentById(inner->GetId()), nullptr);
    EXPECT_EQ(f.model.FindComponentById(g->GetId()), nullptr);
}

// A binding changed through the component's property list (as a property
// page does) is what the seater search goes by.
TEST(FloorplanModel, SeaterSearchFollowsBindingsChangedThroughTheProperties) {
    FloorplanFixture f;
    f.host.seaters[7] = {"T", 0};
    f.host.seaters[8] = {"U", 0};
    CASeaterComponent* c = f.Place(7);
    c->Properties().Put(std::make_shared<dg::CODIntProperty>(kSeaterIdProperty, 8));
    EXPECT_EQ(f.model.FindSeaterComponent(7), nullptr);
    EXPECT_EQ(f.model.FindSeaterComponent(8), c);
}

// Undoing a seater's deletion binds again the component it unbound, never
// another one that took its place, nor the component once it has left the
// floor plan.
TEST(FloorplanModel, UndoneDeletionNeverBindsACopy) {
    FloorplanFixture f;
    f.host.seaters[7] = {"T", 0};
    CASeaterComponent* c = f.Place(7);
    const std::uint32_t id = c->GetId();
    f.model.OnSeaterChanged(0x132, 7, 0);
    f.host.seaters.erase(7);
    f.model.ApplyPendingSeaterNotices();
    ASSERT_EQ(c->GetSeaterId(), -1);

    // The component is deleted from the plan and a copy of it pasted: the
    // copy takes the free id.
    auto copy = c->Clone();
    std::unique_ptr<dg::CODComponent> gone = f.model.RemoveComponent(c);
    auto* pasted = static_cast<CASeaterComponent*>(f.model.InsertComponent(std::move(copy)));
    ASSERT_EQ(pasted->GetId(), id);

    f.host.seaters[7] = {"T", 0};
    f.model.OnSeaterChanged(0x131, 7, 0);
    EXPECT_EQ(pasted->GetSeaterId(), -1) << "a copy never shows a seater";
    EXPECT_EQ(FloorplanFixture::LabelOf(pasted), "?");

}

TEST(FloorplanModel, ABindingIsForgottenWhenItsComponentLeaves) {
    FloorplanFixture f;
    f.host.seaters[7] = {"T", 0};
    CASeaterComponent* c = f.Place(7);
    f.model.OnSeaterChanged(0x132, 7, 0);
    f.host.seaters.erase(7);
    f.model.ApplyPendingSeaterNotices();
    // Out of the plan and back (its id is free, so it keeps it).
    auto* back = static_cast<CASeaterComponent*>(f.model.InsertComponent(f.model.RemoveComponent(c)));
    f.host.seaters[7] = {"T", 0};
    f.model.OnSeaterChanged(0x131, 7, 0);
    EXPECT_EQ(back->GetSeaterId(), -1);
}

}  // namespace
