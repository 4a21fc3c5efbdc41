#include <gtest/gtest.h>

#include "FloorplanTestHost.h"
#include "floorplan/CAFloorplanSymbols.h"

namespace {

struct SeaterFixture : FloorplanFixture, ::testing::Test {
    SeaterFixture() {
        host.types.push_back(MakeType(0, 6, 6, 2));   // 1: circular
        host.types.push_back(MakeType(3, 6, 3, 2));   // 2: rectangle 6 x 3, 2 feet around
        host.seaters[7] = {"T1", 1};
        host.seaters[8] = {"T2", 2};
    }
};

TEST_F(SeaterFixture, SizesTheSymbolAndTheSeaterGroupToTheType) {
    CASeaterComponent* c = Place(8, 100, 50);
    ASSERT_TRUE(c);
    // 10 x 7 feet at 1 inch = 16 feet and 96 dpi: 60 x 42.
    EXPECT_EQ(c->GetBounds(), (dg::RectI{100, 50, 160, 92}));
    ASSERT_EQ(c->GetChildCount(), 2u);
    EXPECT_EQ(c->GetChild(1)->GetName(), "Seater");
    EXPECT_EQ(c->GetChild(1)->GetBounds(), (dg::RectI{112, 62, 148, 80}));
    EXPECT_EQ(c->GetType(), "Rectangle Table");
    const dg::CODEditProperties e = c->GetEditProperties();
    EXPECT_FALSE(e.Get(e.CanScale) || e.Get(e.CanStretch) || e.Get(e.CanContain) || e.Get(e.CanEditVertices));
    EXPECT_TRUE(e.Get(e.CanSelect) && e.Get(e.CanMove) && e.Get(e.CanRotate) && e.Get(e.CanEditProperties));
    EXPECT_EQ(c->GetSeaterId(), 8);
}

TEST_F(SeaterFixture, LabelFollowsTheLabelMode) {
    CASeaterComponent* c = Place(7);
    struct Case {
        int mode;
        const char* text;
        bool visible;
    };
    for (const Case& k : {Case{0, "", false}, Case{1, "7", true}, Case{2, "T1", true}, Case{3, "T1 (7)", true}}) {
        labelMode = k.mode;
        model.RefreshSeaterLabels();
        EXPECT_EQ(LabelOf(c), k.text) << k.mode;
        EXPECT_EQ(c->GetLabel(c->GetLabelCount() - 1)->Properties().GetBool(dg::kPropVisible, true), k.visible);
    }
    EXPECT_EQ(c->GetLabelCount(), 1u);  // refitted, never added twice
    // The label stays at the symbol's centre.
    const dg::PointF lc = c->GetLabel(0)->GetBounds().Centre(), sc = c->GetBounds().Centre();
    EXPECT_NEAR(lc.x, sc.x, 1.0);
    EXPECT_NEAR(lc.y, sc.y, 1.0);
}

TEST_F(SeaterFixture, CopiesAndStaleIdsShowTheUnknownSymbol) {
    CASeaterComponent* c = Place(7);
    auto copy = c->Clone();
    auto* sc = dynamic_cast<CASeaterComponent*>(copy.get());
    ASSERT_TRUE(sc);
    EXPECT_EQ(sc->GetSeaterId(), -1);
    EXPECT_EQ(LabelOf(sc), "?");
    EXPECT_EQ(sc->GetType(), "Unknow Seater Type");
    EXPECT_EQ(c->GetSeaterId(), 7);  // the original keeps its seater

    CASeaterComponent stale(99, &model);
    ASSERT_TRUE(stale.ApplySeaterType());
    EXPECT_EQ(LabelOf(&stale), "?");
    EXPECT_EQ(stale.GetType(), "Unknow Seater Type");
}

TEST_F(SeaterFixture, SecondComponentOfASeaterIsUnbound) {
    CASeaterComponent* first = Place(7);
    CASeaterComponent* second = Place(7, 300, 0);
    EXPECT_EQ(first->GetSeaterId(), 7);
    EXPECT_EQ(second->GetSeaterId(), -1);
    EXPECT_EQ(model.FindSeaterComponent(7), first);

    // Deleting the component and placing the seater again, then undoing the
    // deletion: the restored one comes back unbound.
    auto removed = model.RemoveComponent(first);
    CASeaterComponent* again = Place(7, 500, 0);
    auto* restored = static_cast<CASeaterComponent*>(model.InsertComponent(std::move(removed), 0));
    EXPECT_EQ(again->GetSeaterId(), 7);
    EXPECT_EQ(restored->GetSeaterId(), -1);
    EXPECT_EQ(model.IndexOfComponent(restored), 0);
}

TEST_F(SeaterFixture, SeaterNotices) {
    CASeaterComponent* a = Place(7, 10, 20);
    CASeaterComponent* b = Place(8, 200, 20);
    labelMode = 2;

    // A rename relabels that seater only.
    model.RefreshSeaterLabels();
    host.seaters[7].name = "Head";
    model.OnSeaterChanged(0x130, 7, 401);
    EXPECT_EQ(LabelOf(a), "Head");
    EXPECT_EQ(LabelOf(b), "T2");

    // A type change reloads the symbol at the same corner and z-order place.
    host.seaters[7].typeIndex = 2;
    model.OnSeaterChanged(0x130, 7, 402);
    EXPECT_EQ(a->GetType(), "Rectangle Table");
    EXPECT_EQ(a->GetBounds().left, 10);
    EXPECT_EQ(a->GetBounds().top, 20);
    EXPECT_EQ(model.IndexOfComponent(a), 0);

    // Other fields, other classes and unshown seaters change nothing.
    const dg::RectI before = b->GetBounds();
    model.OnSeaterChanged(0x130, 8, 404);
    model.OnSeaterChanged(0x110, 8, 402);
    model.OnSeaterChanged(0x130, 55, 402);
    EXPECT_EQ(b->GetBounds(), before);
    EXPECT_EQ(b->GetType(), "Rectangle Table");
}

TEST_F(SeaterFixture, MovingASeaterKeepsItsComponentBound) {
    CASeaterComponent* c = Place(7);
    // A move: the deletion notice, then the insertion notice, the seater
    // existing all along.
    model.OnSeaterChanged(0x132, 7, 0);
    model.OnSeaterChanged(0x131, 7, 0);
    model.ApplyPendingSeaterNotices();
    EXPECT_EQ(c->GetSeaterId(), 7);
    EXPECT_EQ(LabelOf(c), "7");
}

TEST_F(SeaterFixture, DeletingUnbindsAndUndoingBindsAgain) {
    CASeaterComponent* c = Place(7, 40, 40);
    model.OnSeaterChanged(0x132, 7, 0);  // sent before the seater goes
    host.seaters.erase(7);
    model.ApplyPendingSeaterNotices();
    EXPECT_EQ(c->GetSeaterId(), -1);
    EXPECT_EQ(LabelOf(c), "?");
    EXPECT_EQ(c->GetType(), "Unknow Seater Type");
    EXPECT_EQ(c->GetBounds().left, 40);

    // Undo brings the seater back with its id.
    host.seaters[7] = {"T1", 1};
    model.OnSeaterChanged(0x131, 7, 0);
    EXPECT_EQ(c->GetSeaterId(), 7);
    EXPECT_EQ(c->GetType(), "Circular Table");

    // Not when another component took the seater meanwhile.
    model.OnSeaterChanged(0x132, 7, 0);
    host.seaters.erase(7);
    model.ApplyPendingSeaterNotices();
    host.seaters[7] = {"T1", 1};
    CASeaterComponent* other = Place(7, 300, 300);
    model.OnSeaterChanged(0x131, 7, 0);
    EXPECT_EQ(other->GetSeaterId(), 7);
    EXPECT_EQ(c->GetSeaterId(), -1);
}

TEST_F(SeaterFixture, ShapesOutsideTheRangeAndMissingTypesAreSafe) {
    host.types.push_back(MakeType(19, 6, 6, 1));
    host.types.push_back(MakeType(-2, 6, 6, 1));
    host.seaters[9] = {"odd", 3};
    host.seaters[10] = {"odder", 4};
    for (int id : {9, 10}) {
        CASeaterComponent* c = Place(id);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->GetType(), "Unknow Seater Type");
    }
    EXPECT_EQ(CASeaterComponent::SymbolIdForShape(5), 206);

    host.types.clear();
    CASeaterComponent c(7, &model);
    EXPECT_FALSE(c.ApplySeaterType());
}

TEST_F(SeaterFixture, MissingSymbolLeavesTheComponentAsItWas) {
    struct NoSymbols : dg::SymbolSource {
        bool GetSymbolBytes(int, std::vector<std::uint8_t>&, std::string& step) const override {
            step = "FindResource()";
            return false;
        }
    } none;
    CASeaterComponent* c = Place(7, 30, 30);
    const dg::RectI before = c->GetBounds();
    model.SetSymbolSource(&none);
    host.seaters[7].typeIndex = 2;
    model.OnSeaterChanged(0x130, 7, 402);
    EXPECT_EQ(c->GetType(), "Circular Table");
    EXPECT_EQ(c->GetBounds(), before);
    model.SetSymbolSource(nullptr);
}

// A rescale grows or shrinks the symbols but refits their labels to the
// text, which keeps its size, at the symbol's centre.
TEST_F(SeaterFixture, RescaleRefitsLabelsToTheirText) {
    CASeaterComponent* c = Place(8, 100, 50);
    const dg::RectI label = c->GetLabel(0)->GetBounds(), symbol = c->GetBounds();
    model.SetScale({1.0f, CAMeasure::Inch}, {8.0f, CAMeasure::Foot}, true);
    EXPECT_EQ(c->GetBounds().Width(), 2 * symbol.Width());
    const dg::RectI after = c->GetLabel(0)->GetBounds();
    EXPECT_NEAR(after.Width(), label.Width(), 1);
    EXPECT_NEAR(after.Height(), label.Height(), 1);
    EXPECT_NEAR(after.Centre().x, c->GetBounds().Centre().x, 1.0);
    EXPECT_NEAR(after.Centre().y, c->GetBounds().Centre().y, 1.0);
}

// Seater components inside a group: no seater is shown twice, and a copy of
// the group shows none.
TEST_F(SeaterFixture, SeaterComponentsInsideGroupsFollowTheSameRules) {
    CASeaterComponent* shown = Place(7);
    auto makeGroup = [&](int seaterId) {
        auto group = std::make_unique<dg::CODComponent>();
        auto inner = std::make_unique<CASeaterComponent>(seaterId, &model);
        EXPECT_TRUE(inner->ApplySeaterType());
        group->AppendChild(std::move(inner));
        return group;
    };
    dg::CODComponent* g = model.InsertComponent(makeGroup(7));
    auto* inner = static_cast<CASeaterComponent*>(g->GetChild(0));
    EXPECT_EQ(inner->GetSeaterId(), -1) << "seater 7 was shown already";
    EXPECT_EQ(LabelOf(inner), "?");
    EXPECT_EQ(shown->GetSeaterId(), 7);

    dg::CODComponent* h = model.InsertComponent(makeGroup(8));
    auto* eight = static_cast<CASeaterComponent*>(h->GetChild(0));
    EXPECT_EQ(eight->GetSeaterId(), 8);
    EXPECT_EQ(model.FindSeaterComponent(8), eight);
    auto copy = h->Clone();
    auto* copied = static_cast<CASeaterComponent*>(copy->GetChild(0));
    EXPECT_EQ(copied->GetSeaterId(), -1);
    EXPECT_EQ(LabelOf(copied), "?");
    model.InsertComponent(std::move(copy));
    EXPECT_EQ(model.FindSeaterComponent(8), eight);
    EXPECT_EQ(eight->GetSeaterId(), 8);
}

// Lengths along X go by the screen's horizontal pixels per inch, lengths
// along Y by its vertical ones.
TEST_F(SeaterFixture, EachAxisHasItsOwnPixelsPerInch) {
    model.SetPixelsPerInch(96.0f, 144.0f);
    EXPECT_FLOAT_EQ(model.ToLogical(16.0f, 0), 96.0f);
    EXPECT_FLOAT_EQ(model.ToLogical(16.0f, 1), 144.0f);
    model.SetSizeAndUnit(100.0f, 80.0f, 0, true);
    EXPECT_EQ(model.GetWidth(), 600);
    EXPECT_EQ(model.GetHeight(), 720);
    // The 6 x 3 foot table with 2 feet around: 10 x 7 feet.
    CASeaterComponent* c = Place(8);
    EXPECT_EQ(c->GetBounds(), (dg::RectI{0, 0, 60, 63}));
    EXPECT_EQ(c->GetChild(1)->GetBounds(), (dg::RectI{12, 18, 48, 45}));
}

}  // namespace
