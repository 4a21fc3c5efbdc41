// The canvas controller driven by the mouse and by its commands, on an
// event document: what it selects, how it moves, resizes and arranges, and
// that every edit is one undo step that gives back the stored plan.

#include <gtest/gtest.h>

#include <cmath>

#include "PlanFixture.h"
#include "platform/core/diagram/DgCommands.h"
#include "platform/core/diagram/DgHitTest.h"

using namespace dg;

namespace {

struct ControllerTest : PlanFixture, ::testing::Test {
    std::vector<CODComponent*> Selection() { return controller().GetSelection(); }
    RectI BoundsOf(const CODComponent* c) { return c->GetBounds(); }
};

TEST_F(ControllerTest, ClicksSelectShiftTogglesAndEmptyClears) {
    Click(CentreOf(placed[0]));
    EXPECT_EQ(Selection(), (std::vector<CODComponent*>{placed[0]}));
    Click(CentreOf(wall), kShift);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*>{placed[0], wall}));
    Click(CentreOf(placed[0]), kControl);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*>{wall}));
    // A click on one of several selected picks it alone.
    Click(CentreOf(placed[1]), kShift);
    Click(CentreOf(wall));
    EXPECT_EQ(Selection(), (std::vector<CODComponent*>{wall}));
    Click(At(560, 30));  // empty floor
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(undo().GetUndoStepCount(), 0u);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ControllerTest, RubberBandSelectsWhatLiesWhollyInside) {
    const RectI a = BoundsOf(placed[0]), b = BoundsOf(placed[1]);
    Drag(At(a.left - 5, a.top - 5), At(b.right + 5, std::max(a.bottom, b.bottom) + 5));
    EXPECT_EQ(Selection(), (std::vector<CODComponent*>{placed[0], placed[1]}));
    // With Shift the band adds to the selection.
    const RectI w = BoundsOf(wall);
    Drag(At(w.left - 3, w.top - 3), At(w.right + 3, w.bottom + 3), kShift);
    EXPECT_EQ(Selection().size(), 3u);
    EXPECT_EQ(controller().GetDrag(), Controller::Drag::None);
}

TEST_F(ControllerTest, DraggingMovesTheSelectionSnappingOnlyFixtures) {
    const auto before = Stored();
    const RectI s0 = BoundsOf(placed[0]), w0 = BoundsOf(wall);
    Click(CentreOf(placed[0]));
    Click(CentreOf(wall), kShift);
    Drag(CentreOf(placed[0]), {CentreOf(placed[0]).x + 10, CentreOf(placed[0]).y + 4});
    const RectI s1 = BoundsOf(placed[0]), w1 = BoundsOf(wall);
    // The seater goes exactly where it was dragged; the wall's corner snaps
    // to the grid of one foot (6 units).
    EXPECT_EQ(s1.left - s0.left, 10);
    EXPECT_EQ(s1.top - s0.top, 4);
    EXPECT_EQ(w1.left, 72);
    EXPECT_EQ(w1.top, 306);
    EXPECT_EQ(w1.Width(), w0.Width());
    EXPECT_EQ(undo().GetUndoStepCount(), 1u);
    EXPECT_TRUE(doc->IsModified());

    const auto after = Stored();
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(placed[0]->GetSeaterId(), seaters[0]);
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(undo().Redo());
    EXPECT_EQ(Stored(), after);
    EXPECT_EQ(model().FindSeaterComponent(seaters[0]), placed[0]);

    // Shift keeps the drag to one axis; without snapping the wall goes
    // exactly where it is dragged too.
    controller().OnCommand(cmd::kSnapToGrid);
    Click(CentreOf(wall));
    const RectI w2 = BoundsOf(wall);
    const PointF from = CentreOf(wall);
    controller().OnMouseDown(from, kLeftButton);
    controller().OnMouseMove({from.x + 13, from.y + 5}, kLeftButton | kShift);
    controller().OnMouseUp({from.x + 13, from.y + 5}, kLeftButton | kShift);
    EXPECT_EQ(BoundsOf(wall).left - w2.left, 13);
    EXPECT_EQ(BoundsOf(wall).top, w2.top);
}

TEST_F(ControllerTest, EscapeDuringADragPutsEverythingBack) {
    const auto before = Stored();
    Click(CentreOf(placed[1]));
    const PointF from = CentreOf(placed[1]);
    controller().OnMouseDown(from, kLeftButton);
    controller().OnMouseMove({from.x + 40, from.y + 40}, kLeftButton);
    EXPECT_EQ(controller().GetDrag(), Controller::Drag::Move);
    controller().OnCommand(cmd::kSelectTool);
    controller().OnMouseUp({from.x + 40, from.y + 40}, kLeftButton);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(undo().GetUndoStepCount(), 0u);
}

TEST_F(ControllerTest, HandlesFollowTheEditRights) {
    // Walls stretch (eight handles), wall corners and seaters neither scale
    // nor stretch (none), a scale-only stage keeps its proportions (corners).
    corner->ApplyEditProperties(16 | 32, 0);
    stage->ApplyEditProperties(32, 0);
    EXPECT_EQ(controller().HandlesOf(*wall).size(), 8u);
    EXPECT_TRUE(controller().HandlesOf(*corner).empty());
    EXPECT_TRUE(controller().HandlesOf(*placed[0]).empty());
    EXPECT_EQ(controller().HandlesOf(*stage), (std::vector<int>{kTopLeft, kTopRight, kBottomRight, kBottomLeft}));

    // The wall's right handle: only the right edge moves, onto the grid.
    Click(CentreOf(wall));
    const RectI w0 = BoundsOf(wall);
    Drag(At(w0.right, (w0.top + w0.bottom) / 2.0), At(w0.right + 31, w0.bottom + 40));
    EXPECT_EQ(BoundsOf(wall), (RectI{w0.left, w0.top, 210, w0.bottom}));

    // The stage's bottom-right corner: twice as wide, twice as high.
    Click(CentreOf(stage));
    const RectI s0 = BoundsOf(stage);
    Drag(At(s0.right, s0.bottom), At(s0.right + s0.Width(), s0.bottom + 3));
    EXPECT_EQ(BoundsOf(stage).Width(), 2 * s0.Width());
    EXPECT_EQ(BoundsOf(stage).Height(), 2 * s0.Height());
    EXPECT_EQ(BoundsOf(stage).left, s0.left);
    EXPECT_EQ(undo().GetUndoStepCount(), 2u);

    // Pressing on a seater's corner moves it: it has no handle there.
    Click(CentreOf(placed[2]));
    const RectI p0 = BoundsOf(placed[2]);
    Drag(At(p0.right - 2, p0.bottom - 2), At(p0.right + 18, p0.bottom - 2));
    EXPECT_EQ(BoundsOf(placed[2]).Width(), p0.Width());
    EXPECT_EQ(BoundsOf(placed[2]).left, p0.left + 20);
}

TEST_F(ControllerTest, NudgeAndDeleteAreOneStepEachAndUndoGivesBackTheStoredPlan) {
    const auto start = Stored();
    Click(CentreOf(placed[0]));
    Click(CentreOf(stage), kShift);
    const RectI s0 = BoundsOf(stage);
    ASSERT_TRUE(controller().GetCommandState(cmd::kNudgeRight).enabled);
    controller().OnCommand(cmd::kNudgeRight);
    controller().OnCommand(cmd::kNudgeDown);
    // Nudges move by 8 pixels of zoom 100 and do not snap.
    EXPECT_EQ(BoundsOf(stage).left, s0.left + 8);
    EXPECT_EQ(BoundsOf(stage).top, s0.top + 8);

    palette.heard.clear();
    controller().OnCommand(cmd::kDelete);
    EXPECT_EQ(model().GetComponentCount(), 4u);
    EXPECT_EQ(model().FindSeaterComponent(seaters[0]), nullptr);
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(palette.heard, (std::vector<std::pair<int, int>>{{0x142, seaters[0]}}));
    EXPECT_EQ(undo().GetUndoStepCount(), 3u);
    const auto end = Stored();

    // Saved here: undoing reads modified again.
    doc->SetModifiedFlag(false);
    palette.heard.clear();
    ASSERT_TRUE(undo().Undo());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(palette.heard, (std::vector<std::pair<int, int>>{{0x141, seaters[0]}}));
    CASeaterComponent* back = model().FindSeaterComponent(seaters[0]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetLabel(back->GetLabelCount() - 1)->text, "Table 1 (" + std::to_string(seaters[0]) + ")");
    ASSERT_TRUE(undo().Undo());
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(Stored(), start);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(undo().Redo());
    EXPECT_EQ(Stored(), end);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ControllerTest, ArrangingCommandsAreOneStepEachAndUndoneExactly) {
    struct Case {
        int command;
        std::vector<int> select;  // 0-2 seaters, 3 wall, 4 corner, 5 stage
        std::function<void()> check;
    };
    auto comp = [&](int i) -> CODComponent* {
        return i < 3 ? static_cast<CODComponent*>(placed[i]) : i == 3 ? wall : i == 4 ? corner : stage;
    };
    auto top = [&](int i) { return BoundsOf(comp(i)).top; };
    const RectI p0 = BoundsOf(placed[0]);
    const std::vector<Case> cases = {
        {cmd::kAlignTop, {3, 0}, [&] { EXPECT_EQ(top(0), top(3)); }},
        {cmd::kAlignLeft, {0, 5}, [&] { EXPECT_EQ(BoundsOf(stage).left, p0.left); }},
        {cmd::kLayoutAcross, {0, 1, 2}, [] {}},
        {cmd::kSameWidth, {3, 5}, [&] { EXPECT_EQ(BoundsOf(stage).Width(), BoundsOf(wall).Width()); }},
        {cmd::kRotateRight, {3}, [&] { EXPECT_EQ(BoundsOf(wall).Width(), 12); }},
        {cmd::kFlipHorizontal, {4}, [] {}},
        {cmd::kSendToBack, {5}, [&] { EXPECT_EQ(model().GetComponent(0), stage); }},
        {cmd::kBringForward, {0}, [&] { EXPECT_EQ(model().IndexOfComponent(placed[0]), 1); }},
        {cmd::kGroup, {0, 3}, [&] {
             EXPECT_EQ(model().GetComponentCount(), 5u);
             // The seater inside the group still shows its seater.
             EXPECT_NE(model().FindSeaterComponent(seaters[0]), nullptr);
         }},
    };
    // Laid out across, three tables with uneven gaps get even ones.
    placed[1]->Translate(-40, 0);
    model().UpdateComponent(placed[1]);
    doc->SetModifiedFlag(false);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command);
        const auto before = Stored();
        const std::size_t steps = undo().GetUndoStepCount();
        std::vector<CODComponent*> sel;
        for (int i : k.select) sel.push_back(comp(i));
        controller().Select(sel);
        ASSERT_TRUE(controller().GetCommandState(k.command).enabled);
        ASSERT_TRUE(controller().OnCommand(k.command));
        k.check();
        const auto after = Stored();
        EXPECT_NE(after, before);
        EXPECT_EQ(undo().GetUndoStepCount(), steps + 1);
        ASSERT_TRUE(undo().Undo());
        EXPECT_EQ(Stored(), before);
        ASSERT_TRUE(undo().Redo());
        EXPECT_EQ(Stored(), after);
        ASSERT_TRUE(undo().Undo());
    }
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ControllerTest, OrderCommandsAreOfferedOnlyWhenTheSelectionWouldMove) {
    CODComponent* back = model().GetComponent(0);
    CODComponent* front = model().GetComponent(model().GetComponentCount() - 1);
    struct Case {
        std::vector<CODComponent*> select;
        bool toFront, forward, toBack, backward;
    };
    std::vector<CODComponent*> all;
    for (std::size_t i = 0; i < model().GetComponentCount(); ++i) all.push_back(model().GetComponent(i));
    const Case cases[] = {
        {{back}, true, true, false, false},
        {{front}, false, false, true, true},
        {all, false, false, false, false},
        {{}, false, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.select.size());
        controller().Select(k.select);
        EXPECT_EQ(controller().GetCommandState(cmd::kBringToFront).enabled, k.toFront);
        EXPECT_EQ(controller().GetCommandState(cmd::kBringForward).enabled, k.forward);
        EXPECT_EQ(controller().GetCommandState(cmd::kSendToBack).enabled, k.toBack);
        EXPECT_EQ(controller().GetCommandState(cmd::kSendBackward).enabled, k.backward);
    }
}

TEST_F(ControllerTest, FourQuarterTurnsAndUngroupingGiveBackTheSamePlan) {
    const auto start = Stored();
    controller().Select({placed[0], wall, stage});
    for (int i = 0; i < 4; ++i) controller().OnCommand(cmd::kRotateRight);
    EXPECT_EQ(Stored(), start);

    const RectI seaterAt = BoundsOf(placed[0]), stageAt = BoundsOf(stage);
    controller().OnCommand(cmd::kGroup);
    ASSERT_EQ(Selection().size(), 1u);
    EXPECT_EQ(Selection().front()->GetChildCount(), 3u);
    controller().OnCommand(cmd::kUngroup);
    EXPECT_EQ(Selection().size(), 3u);
    EXPECT_EQ(model().GetComponentCount(), 6u);
    // The parts keep their places and the seater its binding.
    const CASeaterComponent* s = model().FindSeaterComponent(seaters[0]);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetParent(), &model());
    EXPECT_EQ(BoundsOf(s), seaterAt);
    EXPECT_EQ(BoundsOf(model().GetComponent(5)), stageAt);
    for (std::size_t i = 0; i < 6; ++i) ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(Stored(), start);
}

TEST_F(ControllerTest, FreeRotationSnapsToAngleStepsAndIsOneStep) {
    const auto start = Stored();
    controller().Select({wall});
    controller().OnCommand(cmd::kFreeRotate);
    EXPECT_TRUE(controller().GetCommandState(cmd::kFreeRotate).checked);
    const BoundsF b = wall->GetBoundsF();
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    // From the right of the centre to nearly straight below it: 87 degrees
    // become a quarter turn, exact.
    const double a = 87 * 3.14159265358979 / 180;
    Drag(At(cx + 50, cy), At(cx + 50 * std::cos(a), cy + 50 * std::sin(a)));
    EXPECT_EQ(wall->GetBounds().Width(), 12);
    EXPECT_EQ(wall->GetBounds().Height(), 120);
    EXPECT_EQ(wall->GetTransform().m11, 0);
    EXPECT_EQ(undo().GetUndoStepCount(), 1u);
    // Without angle snap the turn is as dragged.
    controller().OnCommand(cmd::kAngleSnap);
    Drag(At(cx + 50, cy), At(cx + 50 * std::cos(0.3), cy + 50 * std::sin(0.3)));
    EXPECT_NEAR(std::atan2(wall->GetTransform().m12, wall->GetTransform().m11), 3.14159265358979 / 2 + 0.3, 1e-4);
    ASSERT_TRUE(undo().Undo());
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(Stored(), start);
    controller().OnKeyDown(kKeyEscape, 0, 1);
    EXPECT_EQ(controller().GetTool(), Controller::Tool::Select);
}

TEST_F(ControllerTest, TheInsertionToolDropsOneComponentWhereClicked) {
    ASSERT_TRUE(controller().BeginInsert(CAFloorplanSymbols::Build(214)));  // stairs, 120 x 120
    EXPECT_EQ(controller().GetTool(), Controller::Tool::Insert);
    Click(At(503, 200));
    ASSERT_EQ(model().GetComponentCount(), 7u);
    CODComponent* stairs = model().GetComponent(6);
    // Centred on the click, its corner on the grid.
    EXPECT_EQ(BoundsOf(stairs), (RectI{444, 138, 564, 258}));
    EXPECT_EQ(Selection(), (std::vector<CODComponent*>{stairs}));
    EXPECT_EQ(controller().GetTool(), Controller::Tool::Select);
    EXPECT_EQ(undo().GetUndoStepCount(), 1u);
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(model().GetComponentCount(), 6u);
    EXPECT_TRUE(Selection().empty());

    // Escape drops a pending insertion.
    controller().BeginInsert(CAFloorplanSymbols::Build(214));
    controller().OnKeyDown(kKeyEscape, 0, 1);
    Click(At(503, 200));
    EXPECT_EQ(model().GetComponentCount(), 6u);
}

TEST_F(ControllerTest, EachDoorOpensTheWayItsCaptionSays) {
    // The jambs stand in the wall; the leaf swings away from it into the
    // room, the way the palette's caption names.
    struct Case {
        int command;
        const char* caption;
        double wallX, wallY;  // towards the wall from the door's centre
    };
    const Case cases[] = {{3028, "Downward-Opening Door", 0, -1},
                          {3029, "Left-Opening Door", 1, 0},
                          {3030, "Right-Opening Door", -1, 0},
                          {3031, "Upward-Opening Door", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_TRUE(controller().OnInsertPaletteItem(c.command));
        Click(At(300, 200));
        CODComponent* door = model().GetComponent(model().GetComponentCount() - 1);
        ASSERT_EQ(door->GetChildCount(), 6u);
        const PointF centre = dg::CentreOf(door->GetBoundsF());
        const PointF post1 = dg::CentreOf(door->GetChild(1)->GetBoundsF());
        const PointF post2 = dg::CentreOf(door->GetChild(2)->GetBoundsF());
        const PointF jambs{(post1.x + post2.x) / 2 - centre.x, (post1.y + post2.y) / 2 - centre.y};
        EXPECT_GT(jambs.x * c.wallX + jambs.y * c.wallY, 30) << "the jambs lie on the wall's side";
        // The jambs lie along the wall, not across it.
        EXPECT_NEAR((post1.x - post2.x) * c.wallX + (post1.y - post2.y) * c.wallY, 0, 1);
        // The swing bulges away from the wall.
        const PointF swing = dg::CentreOf(door->GetChild(0)->GetBoundsF());
        EXPECT_LT((swing.x - centre.x) * c.wallX + (swing.y - centre.y) * c.wallY, 0);
    }
}

TEST_F(ControllerTest, ZoomAndScrollKeepWhatTheUserPointsAt) {
    const PointF device{300, 200};
    const PointF under = viewport.ToLogical(device);
    controller().OnWheel(device, 2, false, kControl);
    EXPECT_NEAR(viewport.GetZoom(), 156.25, 1e-9);
    EXPECT_NEAR(viewport.ToLogical(device).x, under.x, 1e-6);
    EXPECT_NEAR(viewport.ToLogical(device).y, under.y, 1e-6);

    controller().OnCommand(cmd::kZoom50);
    EXPECT_TRUE(controller().GetCommandState(cmd::kZoom50).checked);
    EXPECT_FALSE(controller().GetCommandState(cmd::kZoom100).checked);

    // Zoom to fit shows the floor and the stage that reaches past it.
    controller().OnCommand(cmd::kZoomToFit);
    const BoundsF visible = viewport.GetVisibleArea();
    EXPECT_LE(visible.left, 0);
    EXPECT_LE(visible.top, 0);
    EXPECT_GE(visible.right, BoundsOf(stage).right);
    EXPECT_GE(visible.bottom, 480);
    EXPECT_GT(viewport.GetZoom(), 80);

    // Zoom Selection: a small corner piece is shown as large as zoom goes.
    controller().Select({corner});
    controller().OnCommand(cmd::kZoomSelection);
    EXPECT_EQ(viewport.GetZoom(), Viewport::kMaxZoom);
    EXPECT_TRUE(dg::Contains(viewport.GetVisibleArea(), corner->GetBoundsF()));
}

TEST_F(ControllerTest, TheZoomAndPanToolsWorkWithTheMouse) {
    controller().OnCommand(cmd::kZoomTool);
    EXPECT_TRUE(controller().GetCommandState(cmd::kZoomTool).checked);
    const PointF at = At(300, 200);
    Click(at);
    EXPECT_DOUBLE_EQ(viewport.GetZoom(), 200);
    EXPECT_NEAR(viewport.ToLogical(at).x, 300, 1e-6);
    Click(at, kShift);
    EXPECT_DOUBLE_EQ(viewport.GetZoom(), 100);
    // A box dragged with the zoom tool fills the display.
    Drag(At(100, 100), At(200, 150));
    EXPECT_NEAR(viewport.GetZoom(), (800 - 48) / 100.0 * 100, 1e-6);
    EXPECT_NEAR(viewport.ToLogical({400, 300}).x, 150, 1e-6);
    EXPECT_NEAR(viewport.ToLogical({400, 300}).y, 125, 1e-6);

    // Dragging with the pan tool scrolls the plan with the pointer.
    controller().OnCommand(cmd::kZoom200);
    controller().OnCommand(cmd::kPan);
    const PointF o = viewport.GetOrigin();
    Drag({400, 300}, {350, 280});
    EXPECT_NEAR(viewport.GetOrigin().x, o.x + 25, 1e-6);
    EXPECT_NEAR(viewport.GetOrigin().y, o.y + 10, 1e-6);
    EXPECT_EQ(undo().GetUndoStepCount(), 0u);
    controller().OnCommand(cmd::kPan);
    EXPECT_EQ(controller().GetTool(), Controller::Tool::Select);
}

}  // namespace
