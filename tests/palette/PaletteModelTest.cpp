// The palette's bars and its Seaters trees, without a window: what they list,
// and how they follow the seaters, the sheets and the plan.

#include <gtest/gtest.h>

#include "../diagram/PlanFixture.h"
#include "floorplan/CAComponentsPalette.h"
#include "model/CAEvent.h"
#include "platform/core/diagram/DgCommands.h"
#include "platform/core/diagram/DgPropertyEdit.h"

namespace {

TEST(PaletteBarsTest, BarsCaptionsAndItemsInOrder) {
    const auto& bars = PaletteBars();
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0].captionId, 170);
    EXPECT_EQ(bars[0].commands, (std::vector<int>{44518, 44522, 44521, 44524, 44520, 44514, 44516, 44526, 44517, 44523}));
    EXPECT_EQ(bars[1].commands.front(), 3020);
    EXPECT_EQ(bars[1].commands.back(), 3032);
    EXPECT_EQ(bars[2].commands, (std::vector<int>{3041, 3042, 3043, 3044, 3045, 3046, 3047, 3048}));
    EXPECT_EQ(bars[3].commands.front(), 3033);
    EXPECT_EQ(bars[3].commands.back(), 3040);
    struct Case {
        int command;
        const char* label;
    };
    for (const Case& c : {Case{44518, "Line"}, Case{44514, "Closed Curve"}, Case{3020, "Horizontal Wall"},
                          Case{3043, "Office Downward Cubicle"}, Case{3048, ""}})
        EXPECT_EQ(PaletteItemLabel(c.command), c.label) << c.command;
}

// Tells a palette what the viewport tells the window's palette.
struct PaletteSink : CAFloorplanPaletteSink {
    CASeaterPalette* palette = nullptr;
    void OnSeaterChanged(int code, std::int32_t id) override { palette->OnSeaterChanged(code, id); }
    void OnPlacementsChanged() override { palette->RefreshPlacement(); }
};

class SeaterPaletteTest : public PlanFixture, public ::testing::Test {
protected:
    SeaterPaletteTest() : palette(doc->GetEvent(), model()) {
        sink.palette = &palette;
        viewport.SetPaletteSink(&sink);
        palette.SetLabelSource([this] { return mode; });
        palette.Build();
    }
    ~SeaterPaletteTest() override { viewport.SetPaletteSink(nullptr); }

    std::vector<int> Ids(int tree) {
        std::vector<int> ids;
        for (const auto& item : palette.GetTree(tree).items) ids.push_back(item.seaterId);
        return ids;
    }
    bool Bold(int seaterId) {
        int t = -1, r = -1;
        EXPECT_TRUE(palette.FindItem(seaterId, t, r));
        return t >= 0 && palette.GetTree(t).items[static_cast<std::size_t>(r)].bold;
    }

    int mode = 3;
    CASeaterPalette palette;
    PaletteSink sink;
};

TEST_F(SeaterPaletteTest, ListsEachSheetsSeatersFromPositionOneBoldUntilPlaced) {
    ASSERT_EQ(palette.GetTreeCount(), 1);
    EXPECT_EQ(palette.GetTree(0).name, "Sheet 1");
    EXPECT_EQ(Ids(0), (std::vector<int>{seaters[0], seaters[1], seaters[2]}));
    CASeater* spare = doc->GetEvent().NewSeater(0, -1, "Spare");
    palette.Build();
    EXPECT_FALSE(Bold(seaters[0]));
    EXPECT_TRUE(Bold(spare->GetId()));

    struct Case {
        int mode;
        std::string label;
    };
    const std::string id = std::to_string(seaters[0]);
    for (const Case& c : {Case{1, id}, Case{2, "Table 1"}, Case{3, "Table 1 (" + id + ")"}, Case{0, ""}}) {
        mode = c.mode;
        EXPECT_EQ(palette.GetLabel(seaters[0]), c.label) << c.mode;
    }
    EXPECT_EQ(palette.GetLabel(0), "");
    EXPECT_EQ(palette.GetLabel(9999), "");
    // Pictures by the type's shape; no or an unknown type gives image 0.
    EXPECT_EQ(palette.GetImage(seaters[0]), doc->GetEvent().GetSeaters().Find(seaters[0])->GetSeaterType(false)->m_shape + 1);
    doc->GetEvent().GetSeaters().Find(seaters[0])->m_typeId = 777;
    EXPECT_EQ(palette.GetImage(seaters[0]), 0);
    doc->GetEvent().GetSeaterTypes()[1].m_shape = 42;
    EXPECT_EQ(palette.GetImage(seaters[0]), 0);
}

TEST_F(SeaterPaletteTest, PlacingRemovingAndRebindingComponentsSetTheBoldState) {
    CASeater* spare = doc->GetEvent().NewSeater(0, -1, "Spare");
    palette.OnSeaterChanged(0x131, spare->GetId());
    ASSERT_EQ(Ids(0).back(), spare->GetId());
    EXPECT_TRUE(Bold(spare->GetId()));
    // Placed: the viewport says 0x141; the placement undone: 0x142.
    ASSERT_TRUE(controller().PlaceSeater(spare->GetId()));
    controller().OnMouseDown(At(400, 400), dg::kLeftButton);
    controller().OnMouseUp(At(400, 400), dg::kLeftButton);
    EXPECT_FALSE(Bold(spare->GetId()));
    ASSERT_TRUE(undo().Undo());
    EXPECT_TRUE(Bold(spare->GetId()));
    ASSERT_TRUE(undo().Redo());
    EXPECT_FALSE(Bold(spare->GetId()));
    // A component given another seater: the old one is free, the new one taken.
    CASeaterComponent* c = model().FindSeaterComponent(spare->GetId());
    auto edit = std::make_unique<dg::PropertyEdit>();
    CASeater* other = doc->GetEvent().NewSeater(0, -1, "Other");
    palette.OnSeaterChanged(0x131, other->GetId());
    edit->SetInt(c->GetId(), kSeaterIdProperty, other->GetId());
    ASSERT_TRUE(controller().ApplyEdit(std::move(edit)));
    EXPECT_TRUE(Bold(spare->GetId()));
    EXPECT_FALSE(Bold(other->GetId()));
    // A deleted group takes its seaters off the plan with it.
    controller().Select({placed[0], placed[1]});
    ASSERT_TRUE(controller().GroupSelection());
    controller().DeleteSelection();
    EXPECT_TRUE(Bold(seaters[0]));
    EXPECT_TRUE(Bold(seaters[1]));
}

TEST_F(SeaterPaletteTest, TreesKeepToTheirSheetsThroughSheetChanges) {
    CAEvent& event = doc->GetEvent();
    // Notices as the event sends them; the palette hears the sheet ones itself.
    event.InsertSheet(CAKind::kSeater, 0, "Front");
    ASSERT_EQ(palette.GetTreeCount(), 2);
    EXPECT_EQ(palette.GetTree(0).name, "Front");
    EXPECT_TRUE(palette.GetTree(0).items.empty());  // only its unassigned seater
    EXPECT_EQ(Ids(1), (std::vector<int>{seaters[0], seaters[1], seaters[2]}));
    // A seater of the new first sheet lands in its tree, not the old one's.
    CASeater* front = event.NewSeater(0, -1, "Front Table");
    palette.OnSeaterChanged(0x131, front->GetId());
    EXPECT_EQ(Ids(0), (std::vector<int>{front->GetId()}));
    // A move between sheets: deleted from one tree, inserted in the other.
    palette.OnSeaterChanged(0x132, seaters[2]);
    event.MoveSeater(seaters[2], 0, 1);
    palette.OnSeaterChanged(0x131, seaters[2]);
    EXPECT_EQ(Ids(0), (std::vector<int>{seaters[2], front->GetId()}));
    EXPECT_FALSE(Bold(seaters[2]));  // its component stays
    event.MoveSheet(CAKind::kSeater, 0, 1);
    EXPECT_EQ(palette.GetTree(1).name, "Front");
    EXPECT_EQ(Ids(1), (std::vector<int>{seaters[2], front->GetId()}));
    EXPECT_EQ(Ids(0), (std::vector<int>{seaters[0], seaters[1]}));
    // A notice for a seater in a sheet the palette has no tree for yet
    // waits for the sheet's own notice, which brings the tree whole.
    palette.OnSheetChanged(0x102, 1);
    ASSERT_EQ(palette.GetTreeCount(), 1);
    CASeater* late = event.NewSeater(1, -1, "Late");
    palette.OnSeaterChanged(0x131, late->GetId());
    EXPECT_EQ(Ids(0), (std::vector<int>{seaters[0], seaters[1]}));
    palette.OnSheetChanged(0x101, 1);
    EXPECT_EQ(Ids(1), (std::vector<int>{seaters[2], front->GetId(), late->GetId()}));
    // Out-of-range sheet notices change nothing.
    palette.OnSheetChanged(0x102, 7);
    palette.OnSheetChanged(0x101, 9);
    palette.OnSheetChanged(0x100, -1);
    EXPECT_EQ(palette.GetTreeCount(), 2);
}

}  // namespace
