// The floor plan's own commands and the viewport's answers to the plan's
// update codes, on an event document.

#include <gtest/gtest.h>

#include "PlanFixture.h"
#include "common/CAUIState.h"
#include "common/MessageBox.h"
#include "common/TextUtil.h"
#include "floorplan/CAFloorplanPages.h"
#include "platform/core/diagram/DgArrange.h"
#include "platform/core/diagram/DgCommands.h"

using namespace dg;

namespace {

// Answers the controller's dialogs from a function each test sets. The function may alter the
// values it is given; true stands for OK and false for Cancel, and with no function set the dialog
// counts as cancelled.
struct Dialogs : CAFloorplanDialogs {
    std::function<bool(CAGridPropertiesModel&)> grid;
    std::function<bool(CAMeasurementsModel&)> measurements;
    bool RunGridProperties(CAGridPropertiesModel& m) override { return grid && grid(m); }
    bool RunMeasurements(CAMeasurementsModel& m) override { return measurements && measurements(m); }
};

struct FloorplanControllerTest : PlanFixture, ::testing::Test {
    Dialogs dialogs;
    FloorplanControllerTest() { controller().SetHost(&dialogs); }
    CAEvent& event() { return doc->GetEvent(); }
};

TEST_F(FloorplanControllerTest, TheViewportFollowsTheFloorUnitGridAndScale) {
    EXPECT_EQ(viewport.GetRulerUnit(), CAMeasure::Foot);
    // 96 units an inch over 16 feet an inch gives 6 units a foot, so the grid of one foot is 6
    // units as well.
    EXPECT_DOUBLE_EQ(viewport.LogicalPerRulerUnit(0), 6.0);  // 1 inch = 16 feet at 96 per inch
    EXPECT_DOUBLE_EQ(viewport.GetGrid().spacingX, 6.0);
    EXPECT_DOUBLE_EQ(viewport.GetNudgeDistance(), 8.0);

    // Different spacings go to the right axes.
    model().SetGridSettings(1, 0, 1, 2.0f, 0.5f, 0x0000FF);
    // At 6 units a foot, 2 feet across make 12 units and half a foot down makes 3. Unequal values
    // show up an exchange of the two axes.
    EXPECT_DOUBLE_EQ(viewport.GetGrid().spacingX, 12.0);
    EXPECT_DOUBLE_EQ(viewport.GetGrid().spacingY, 3.0);
    EXPECT_FALSE(viewport.GetGrid().snap);
    EXPECT_EQ(viewport.GetGrid().colour, 0x0000FFu);

    // Metres: the rulers measure in metres, the grid resets to half a metre.
    model().SetSizeAndUnit(30, 20, 1, false);
    EXPECT_EQ(viewport.GetRulerUnit(), CAMeasure::Metre);
    EXPECT_FLOAT_EQ(viewport.GetGridSpacingX().value, 0.5f);
    model().ApplyScale(1.0f, 2.0f, true);  // 1 cm = 2 m
    EXPECT_EQ(viewport.GetRulerDrawing().unit, CAMeasure::Centimetre);
    // A centimetre on paper is 96 / 2.54, about 37.8 units, and stands for 2 metres, so one metre
    // is half of that, about 18.9.
    EXPECT_NEAR(viewport.LogicalPerRulerUnit(0), 96 / 2.54 / 2, 1e-4);
    // The spacing is half a metre on the new scale.
    EXPECT_NEAR(viewport.GetGrid().spacingY, 0.5 * 96 / 2.54 / 2, 1e-4);
}

TEST_F(FloorplanControllerTest, GridTogglesAreStoredInTheEvent) {
    struct Case {
        int command;
        // The member pointer lets one loop check each command against the event field it must
        // change, and the wrong field would fail.
        std::int32_t CAEvent::*field;
    };
    for (const Case& k : {Case{cmd::kGrid, &CAEvent::m_showGrid}, Case{cmd::kSnapToGrid, &CAEvent::m_snapToGrid},
                          Case{cmd::kAngleSnap, &CAEvent::m_angleSnap}}) {
        SCOPED_TRACE(k.command);
        EXPECT_TRUE(controller().GetCommandState(k.command).checked);
        // The flag is cleared before both toggles, so that switching off and switching on are each
        // seen to mark the document modified.
        doc->SetModifiedFlag(false);
        controller().OnCommand(k.command);
        EXPECT_EQ(event().*k.field, 0);
        EXPECT_FALSE(controller().GetCommandState(k.command).checked);
        EXPECT_TRUE(doc->IsModified());
        doc->SetModifiedFlag(false);
        controller().OnCommand(k.command);
        EXPECT_EQ(event().*k.field, 1);
        EXPECT_TRUE(doc->IsModified());
    }
    // The toggles leave the spacing as it was.
    EXPECT_FLOAT_EQ(event().m_gridSpacingX, 1.0f);
}

TEST_F(FloorplanControllerTest, TabWalksTheZOrderRoundAndSkipsWhatCannotBeSelected) {
    const auto& all = model().GetComponents();
    // With nothing selected there is no place to start from, so stepping back begins at the last
    // component and the next step forward wraps round to the first.
    controller().OnCommand(cmd::kSelectPrevious);
    EXPECT_EQ(controller().GetSelection(), std::vector<CODComponent*>{all.back()});
    controller().OnCommand(cmd::kSelectNext);
    EXPECT_EQ(controller().GetSelection(), std::vector<CODComponent*>{all.front()});
    controller().OnCommand(cmd::kSelectPrevious);
    EXPECT_EQ(controller().GetSelection(), std::vector<CODComponent*>{all.back()});
    all[1]->ApplyEditProperties(2, 0);  // cannot be selected
    controller().Select({all[0]});
    // From the first component the walk passes over the second, which was just locked, and stops
    // at the third.
    controller().OnCommand(cmd::kSelectNext);
    EXPECT_EQ(controller().GetSelection(), std::vector<CODComponent*>{all[2]});

    controller().OnCommand(cmd::kSelectAll);
    // Select All leaves out the one locked component, hence one fewer than the model holds.
    EXPECT_EQ(controller().GetSelection().size(), all.size() - 1);
    // A model that lets nothing be selected selects nothing.
    model().ApplyEditProperties(2, 0);
    // The earlier selection is dropped first, so that an empty result comes from the command and
    // not from what was selected before.
    controller().ClearSelection();
    controller().OnCommand(cmd::kSelectAll);
    EXPECT_TRUE(controller().GetSelection().empty());
}

TEST(FloorplanTabTest, AnEmptyPlanSelectsNothing) {
    PlanFixture plan;
    // Selecting everything and deleting it empties the plan the fixture set up. Stepping must then
    // cope with a list of no components, where there is nothing to wrap round to.
    plan.controller().OnCommand(cmd::kSelectAll);
    plan.controller().OnCommand(cmd::kDelete);
    ASSERT_EQ(plan.model().GetComponentCount(), 0u);
    plan.controller().OnCommand(cmd::kSelectNext);
    plan.controller().OnCommand(cmd::kSelectPrevious);
    EXPECT_TRUE(plan.controller().GetSelection().empty());
    EXPECT_FALSE(plan.controller().GetCommandState(cmd::kSelectAll).enabled);
}

TEST_F(FloorplanControllerTest, PaletteItemsInsertTheirSymbolsWithTheirRights) {
    struct Case {
        int command;
        // The size is measured after the click, from the bounds in the plan, so it includes any
        // turn given to the symbol.
        int width, height;  // once inserted
        bool scale, stretch, contain;
    };
    const Case cases[] = {
        {3020, 120, 12, true, true, false},   // horizontal wall
        {3021, 12, 120, true, true, false},   // vertical wall: a quarter turn
        {3022, 24, 24, false, false, false},  // wall corner: fixed
        {3032, 120, 120, true, true, false},  // stairs
        {3043, 168, 168, true, true, true},   // cubicle holds others
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command);
        ASSERT_TRUE(controller().GetCommandState(k.command).enabled);
        controller().OnCommand(k.command);
        ASSERT_NE(controller().GetPendingInsert(), nullptr);
        const CODComponent* pending = controller().GetPendingInsert();
        EXPECT_EQ(pending->GetType(), LoadResString(CAFloorplanController::FindPaletteItem(k.command)->symbolId));
        // The rights are read from the pending component, before it is dropped: they must already
        // be set when the tool starts.
        const CODEditProperties e = pending->GetEditProperties();
        EXPECT_EQ(e.Get(e.CanScale), k.scale);
        EXPECT_EQ(e.Get(e.CanStretch), k.stretch);
        EXPECT_EQ(e.Get(e.CanContain), k.contain);
        Click(At(450, 200));
        // A new component goes on top, so the last in the model is the one just dropped.
        CODComponent* in = model().GetComponent(model().GetComponentCount() - 1);
        EXPECT_EQ(in->GetBounds().Width(), k.width);
        EXPECT_EQ(in->GetBounds().Height(), k.height);
    }
    // The vertical wall's turn is exactly clockwise: its first corner (0, 0)
    // comes to the right.
    controller().OnCommand(3021);
    // Leaving the shift aside, this matrix takes (x, y) to (-y, x): the wall's far end (120, 0)
    // goes to (0, 120), below the start, and its lower edge (0, 12) goes to (-12, 0), on the left.
    // The values are compared exactly because a turn worked out from sines and cosines could leave
    // tiny remainders.
    const Transform t = controller().GetPendingInsert()->GetTransform();
    EXPECT_EQ(t.m11, 0);
    EXPECT_EQ(t.m12, 1);
    EXPECT_EQ(t.m21, -1);
    EXPECT_EQ(t.m22, 0);
    controller().CancelTool();
    // One step for each of the five clicks; the insertion cancelled just above adds none.
    EXPECT_EQ(undo().GetUndoStepCount(), 5u);
    // Other ids of the range do nothing.
    controller().OnCommand(3010);
    EXPECT_EQ(controller().GetPendingInsert(), nullptr);
}

TEST_F(FloorplanControllerTest, PlacingASeaterShownAlreadySelectsItsComponent) {
    // This seater already has a component in the plan, so it is selected and no insertion begins.
    controller().ShowOrPlaceSeater(seaters[2]);
    EXPECT_EQ(controller().GetSelection(), std::vector<CODComponent*>{placed[2]});
    EXPECT_EQ(controller().GetPendingInsert(), nullptr);

    CASeater* fresh = event().NewSeater(0, -1, "Head table");
    // The new seater is made outside the undo steps. Clearing the flag here makes this the clean
    // state that undoing the placement must return to.
    doc->SetModifiedFlag(false);
    palette.heard.clear();
    controller().ShowOrPlaceSeater(fresh->GetId());
    ASSERT_NE(controller().GetPendingInsert(), nullptr);
    Click(At(500, 400));
    EXPECT_NE(model().FindSeaterComponent(fresh->GetId()), nullptr);
    // The palette hears 0x141 with the seater's id when its component enters the plan, and 0x142
    // when it leaves, by undo too.
    EXPECT_EQ(palette.heard, (std::vector<std::pair<int, int>>{{0x141, fresh->GetId()}}));
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(model().FindSeaterComponent(fresh->GetId()), nullptr);
    EXPECT_EQ(palette.heard.back(), (std::pair<int, int>{0x142, fresh->GetId()}));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(FloorplanControllerTest, GridPropertiesKeepsWhatWasNotChanged) {
    model().SetGridSettings(1, 1, 0, 1.0f, 2.0f, 0x00C0C0C0);
    doc->SetModifiedFlag(false);
    // The dialog must open with the values in force. Accepting them untouched has to store the
    // same spacings and colour, not defaults.
    dialogs.grid = [](CAGridPropertiesModel& m) {
        EXPECT_DOUBLE_EQ(m.spacingX, 1.0);
        EXPECT_DOUBLE_EQ(m.spacingY, 2.0);
        EXPECT_FALSE(m.angleSnap);
        return true;
    };
    controller().OnCommand(cmd::kGridProperties);
    EXPECT_FLOAT_EQ(event().m_gridSpacingX, 1.0f);
    EXPECT_FLOAT_EQ(event().m_gridSpacingY, 2.0f);
    EXPECT_EQ(event().m_gridColour, 0x00C0C0C0u);

    dialogs.grid = [](CAGridPropertiesModel& m) {
        m.spacingX = 0.25;
        m.snap = false;
        return true;
    };
    controller().OnCommand(cmd::kGridProperties);
    EXPECT_FLOAT_EQ(event().m_gridSpacingX, 0.25f);
    EXPECT_EQ(event().m_snapToGrid, 0);
    // A quarter of a foot at 6 units a foot is 1.5 units, so the viewport has followed the event.
    EXPECT_DOUBLE_EQ(viewport.GetGrid().spacingX, 1.5);
    // Cancel changes nothing.
    dialogs.grid = [](CAGridPropertiesModel& m) {
        m.spacingX = 3;
        return false;
    };
    // The function altered its values but returned false, so the spacing stays at 0.25.
    controller().OnCommand(cmd::kGridProperties);
    EXPECT_FLOAT_EQ(event().m_gridSpacingX, 0.25f);
}

TEST(GridPropertiesModelTest, SpacingsRangeFromAHundredthOfAnInchToTheUnitsDefault) {
    CAGridPropertiesModel m;
    m.unit = CAMeasure::Foot;
    // The limits are set in inches and given in the floor's unit: a hundredth of an inch is 0.01 /
    // 12 foot, and twelve inches are 1 foot.
    EXPECT_NEAR(m.MinSpacing(), 0.01 / 12, 1e-7);
    EXPECT_NEAR(m.MaxSpacing(), 1.0, 1e-6);
    // Twelve inches is 0.3048 metre, below half a metre, the default of a
    // floor in metres: that default stays acceptable.
    m.unit = CAMeasure::Metre;
    EXPECT_NEAR(m.MinSpacing(), 0.000254, 1e-7);
    EXPECT_NEAR(m.MaxSpacing(), 0.5, 1e-6);
}

TEST_F(FloorplanControllerTest, MeasurementsChangeTheFloorAndRescaleOnlyWhenTheScaleChanges) {
    // Spacings of 2 and 3 differ from the default of one foot, so an unwanted reset of the grid
    // would show.
    model().SetGridSettings(1, 1, 1, 2.0f, 3.0f, 0);
    const auto before = Stored();
    // OK without changes: nothing changes, the grid keeps its spacing.
    dialogs.measurements = [](CAMeasurementsModel& m) {
        EXPECT_EQ(m.unit, 0);
        EXPECT_DOUBLE_EQ(m.width, 100);
        EXPECT_DOUBLE_EQ(m.represents, 16);
        return true;
    };
    controller().OnCommand(cmd::kMeasurements);
    EXPECT_EQ(Stored(), before);
    EXPECT_FLOAT_EQ(event().m_gridSpacingY, 3.0f);

    // A larger floor: the model grows, nothing on it moves.
    const RectI stageAt = stage->GetBounds();
    dialogs.measurements = [](CAMeasurementsModel& m) {
        m.width = 150;
        return true;
    };
    controller().OnCommand(cmd::kMeasurements);
    // 150 feet at 6 units a foot make 900 units.
    EXPECT_EQ(model().GetWidth(), 900);
    EXPECT_EQ(stage->GetBounds(), stageAt);

    // Metres at the same scale: lengths converted, nothing rescaled.
    dialogs.measurements = [](CAMeasurementsModel& m) {
        m.SetUnit(1);
        // 150 feet are 45.72 metres and the drawing's 1 inch is 2.54 centimetres. Both sides of
        // the scale are converted together, so the ratio holds and the stage stays where it is.
        EXPECT_NEAR(m.width, 45.72, 1e-4);
        EXPECT_NEAR(m.drawing, 2.54, 1e-5);
        return true;
    };
    controller().OnCommand(cmd::kMeasurements);
    EXPECT_EQ(event().m_floorUnit, 1);
    EXPECT_NEAR(event().m_drawingUnit, 2.54f, 1e-5);
    EXPECT_EQ(stage->GetBounds(), stageAt);
    // The width passes through rounded metric lengths, so one unit of difference is allowed.
    EXPECT_NEAR(model().GetWidth(), 900, 1);

    // Twice the scale: everything on the floor doubles.
    dialogs.measurements = [](CAMeasurementsModel& m) {
        // When the same length on paper stands for half as much floor, each metre takes twice the
        // units. Positions double along with sizes, as the check of the left edge shows.
        m.represents /= 2;
        return true;
    };
    controller().OnCommand(cmd::kMeasurements);
    EXPECT_NEAR(stage->GetBounds().Width(), 2 * stageAt.Width(), 1);
    EXPECT_NEAR(stage->GetBounds().left, 2 * stageAt.left, 1);
}

TEST_F(FloorplanControllerTest, ThePaletteHearsOfBoundSeatersOnly) {
    // An unbound seater component and a wall come and go unheard.
    auto unbound = std::make_unique<CASeaterComponent>(-1, &model());
    // The id -1 binds the component to no seater, so there is nothing to tell the palette when it
    // is dropped.
    unbound->ApplySeaterType();
    controller().BeginInsert(std::move(unbound));
    Click(At(500, 400));
    controller().Select({wall});
    controller().OnCommand(cmd::kDelete);
    EXPECT_TRUE(palette.heard.empty());
    // A seater in a group comes and goes with it.
    controller().Select({placed[1], corner});
    controller().OnCommand(cmd::kGroup);
    controller().OnCommand(cmd::kDelete);
    // Grouping takes the seater's component out of the plan (0x142) and brings it back inside the
    // group (0x141); deleting the group removes it again (0x142). The corner grouped with it is
    // never reported.
    EXPECT_EQ(palette.heard, (std::vector<std::pair<int, int>>{{0x142, seaters[1]}, {0x141, seaters[1]},
                                                                {0x142, seaters[1]}}));
}

}  // namespace
