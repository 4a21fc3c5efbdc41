// Diagram edits (made, reversed and made again) and hit testing on the
// components' own geometry.

#include <gtest/gtest.h>

#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAFloorplanSymbols.h"
#include "platform/core/diagram/DgArrange.h"
#include "platform/core/diagram/DgEdit.h"
#include "platform/core/diagram/DgHitTest.h"

using namespace dg;

namespace {

// Makes a rectangle from its left, top, right and bottom with a fill of its own. The transparent
// flag matters to the hit tests: a filled box is hit anywhere inside, a transparent one only along
// its outline.
std::unique_ptr<CODComponent> Box(int l, int t, int r, int b, bool transparent = false) {
    auto c = std::make_unique<CODRectComponent>();
    c->SetRectVertices(l, t, r, b);
    auto fill = std::make_shared<CODFillProperties>();
    fill->transparent = transparent ? 1 : 0;
    c->Properties().Add(fill);
    return c;
}

// Writes the whole model into a fresh archive and returns the bytes, so a single comparison shows
// whether an edit and its reverse gave back everything the model stores.
std::vector<std::uint8_t> Stored(CODModel& m) {
    bq::Archive ar;
    ObjectArchive oa(ar);
    m.SerializeModel(oa);
    return ar.Buffer();
}

// Lists the ids in the model's own order, so a comparison checks both which components are there
// and how they are stacked.
std::vector<std::uint32_t> Ids(const CODModel& m) {
    std::vector<std::uint32_t> ids;
    for (CODComponent* c : m.GetComponents()) ids.push_back(c->GetId());
    return ids;
}

struct EditTest : ::testing::Test {
    CAFloorplanModel model;  // its classes (the seater component) are registered
    std::vector<CODComponent*> c;
    // c[0] to c[3] are boxes 10 wide with gaps of 10 (0-10, 20-30, 40-50, 60-70); c[4] is a symbol
    // with a label of its own. The model owns them all, and c only points at them.
    EditTest() {
        for (int i = 0; i < 4; ++i) c.push_back(model.InsertComponent(Box(i * 20, 0, i * 20 + 10, 10)));
        auto symbol = CAFloorplanSymbols::Build(203);
        auto label = std::make_unique<CODLabelComponent>();
        label->SetRectVertices(60, 60, 80, 70);
        label->text = "T";
        symbol->AddLabel(std::move(label));
        c.push_back(model.InsertComponent(std::move(symbol)));
    }
};

TEST_F(EditTest, RemovedComponentsComeBackInTheirPlacesAndGoAgain) {
    const auto before = Stored(model);
    const auto ids = Ids(model);
    // The ids come out of order and one comes twice, yet only two components may go: five less two
    // leaves three.
    auto restore = RemoveEdit({c[3]->GetId(), c[1]->GetId(), c[1]->GetId()}).Apply(model);
    ASSERT_TRUE(restore);
    EXPECT_EQ(Ids(model), (std::vector<std::uint32_t>{ids[0], ids[2], ids[4]}));
    auto removeAgain = restore->Apply(model);
    ASSERT_TRUE(removeAgain);
    EXPECT_EQ(Ids(model), ids);
    EXPECT_EQ(Stored(model), before);
    // The reverse of the reverse is the first edit again.
    removeAgain->Apply(model);
    EXPECT_EQ(model.GetComponentCount(), 3u);
}

TEST_F(EditTest, GeometryComesBackExactlyLabelsIncluded) {
    const auto before = Stored(model);
    // The capture has to come before the changes, as it holds the geometry found at that moment.
    auto edit = GeometryEdit::Capture({c[0], c[4]});
    c[0]->Translate(5, 7);
    c[4]->Rotate(33, 10, 10);
    // The label is altered on its own, apart from its symbol's turn, so the capture must cover
    // labels too.
    static_cast<CODSymbolComponent*>(c[4])->GetLabel(0)->SetRectVertices(0, 0, 1, 1);
    const auto moved = Stored(model);
    EXPECT_FALSE(edit->Matches(model));
    auto again = edit->Apply(model);
    EXPECT_EQ(Stored(model), before);
    EXPECT_TRUE(edit->Matches(model));
    again->Apply(model);
    EXPECT_EQ(Stored(model), moved);
}

TEST_F(EditTest, OrderAndCompositeEditsReverseInOppositeOrder) {
    const auto before = Stored(model);
    const auto ids = Ids(model);
    CompositeEdit both;
    // Parts are applied in the order added: first the stacking becomes 4, 2, 0, 1, 3, then
    // component 2 is taken out.
    both.Add(std::make_unique<OrderEdit>(std::vector<std::uint32_t>{ids[4], ids[2]}));
    both.Add(std::make_unique<RemoveEdit>(std::vector<std::uint32_t>{ids[2]}));
    auto reverse = both.Apply(model);
    ASSERT_TRUE(reverse);
    // Named first, the rest after in their old order; then one went.
    EXPECT_EQ(Ids(model), (std::vector<std::uint32_t>{ids[4], ids[0], ids[1], ids[3]}));
    // The reverse has to bring component 2 back before it restores the old order, since that order
    // names a place for it.
    reverse->Apply(model);
    EXPECT_EQ(Ids(model), ids);
    EXPECT_EQ(Stored(model), before);
}

TEST(HitTest, ShapesAreHitWhereTheyAreDrawn) {
    CAFloorplanModel model;
    CODComponent* solid = model.InsertComponent(Box(0, 0, 100, 100));
    CODComponent* hollow = model.InsertComponent(Box(200, 0, 300, 100, true));
    auto line = std::make_unique<CODLineComponent>();
    line->vertices = {{400, 0}, {500, 100}};
    CODComponent* diagonal = model.InsertComponent(std::move(line));
    auto ellipse = std::make_unique<CODEllipseComponent>();
    ellipse->SetEllipse(600, 0, 700, 100);
    CODComponent* round = model.InsertComponent(std::move(ellipse));
    // A table: its space is outlined only, but the table counts everywhere in it.
    auto table = CAFloorplanSymbols::Build(201);  // 168 x 168, a round space
    table->Translate(0, 200);
    CODComponent* seater = model.InsertComponent(std::move(table));
    auto hidden = Box(800, 0, 900, 100);
    hidden->Properties().SetBool(kPropVisible, false);
    CODComponent* invisible = model.InsertComponent(std::move(hidden));

    struct Case {
        CODComponent* c;
        PointF p;
        bool hit;
    };
    // With a tolerance of 2, x = 101 is 1 outside the solid box and hits, 105 is 5 outside and
    // misses. The point (451, 49) is about 1.4 from the diagonal, (460, 40) about 14. The corner
    // points (603, 5) and (2, 202) lie within the bounding boxes but outside the round shapes.
    const Case cases[] = {
        {solid, {50, 50}, true},      {solid, {101, 50}, true},    {solid, {105, 50}, false},
        {hollow, {250, 50}, false},   {hollow, {201, 50}, true},   {diagonal, {451, 49}, true},
        {diagonal, {460, 40}, false}, {round, {650, 50}, true},    {round, {603, 5}, false},
        {seater, {84, 210}, true},    {seater, {84, 284}, true},   {seater, {2, 202}, false},
        {invisible, {850, 50}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.p.x) + "," + std::to_string(k.p.y));
        EXPECT_EQ(HitTest(*k.c, k.p, 2), k.hit);
    }

    // Turned a quarter about its centre, a wall is hit where it now stands.
    auto w = CAFloorplanSymbols::Build(210);  // 120 x 12
    // Turned about its centre (60, 6), the wall covers x 54 to 66 and y -54 to 66. So (60, 60) is
    // now on it, while (100, 6), on it before the turn, is not.
    w->SetTransform(QuarterTurn(1, {60, 6}));
    CODComponent* wall = model.InsertComponent(std::move(w));
    EXPECT_TRUE(HitTest(*wall, {60, 60}, 1));
    EXPECT_FALSE(HitTest(*wall, {100, 6}, 1));
}

}  // namespace
