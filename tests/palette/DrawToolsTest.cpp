// The drawing tools and the vertex tool, driven with the mouse through the
// floor plan's controller; every shape is one undoable step and reads back
// from the stored plan as the class it was drawn as.

#include <gtest/gtest.h>

#include "../diagram/PlanFixture.h"
#include "StoredPlan.h"
#include "platform/core/diagram/DgCommands.h"
#include "platform/core/diagram/DgShape.h"

namespace {

using namespace dg;

// Answers the text tool as a user typing would.
struct TextHost : CAFloorplanDialogs {
    std::string answer = "Buffet";
    bool CanAskText() const override { return true; }
    bool AskText(std::string& text) override {
        text = answer;
        return true;
    }
};

class DrawToolsTest : public PlanFixture, public ::testing::Test {
protected:
    DrawToolsTest() {
        controller().SetHost(&host);
        // Off the grid, so that the points are where the mouse puts them.
        controller().OnCommand(cmd::kSnapToGrid);
    }
    void Press(double x, double y, int flags = 0) { controller().OnMouseDown(At(x, y), kLeftButton | flags); }
    void Release(double x, double y, int flags = 0) { controller().OnMouseUp(At(x, y), kLeftButton | flags); }
    void Move(double x, double y, int flags = 0) { controller().OnMouseMove(At(x, y), flags); }
    void ClickAt(double x, double y) {
        Press(x, y);
        Release(x, y);
    }
    void DragFrom(double x0, double y0, double x1, double y1, int flags = 0) {
        Press(x0, y0, flags);
        for (int i = 1; i <= 4; ++i) Move(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4, kLeftButton | flags);
        Release(x1, y1, flags);
    }
    CODComponent* Top() { return model().GetComponent(model().GetComponentCount() - 1); }

    TextHost host;
};

TEST_F(DrawToolsTest, EachToolDrawsItsShapeAsOneStep) {
    struct Case {
        int command;
        const char* className;
        std::size_t vertices;
        bool pointByPoint;
    };
    const Case cases[] = {
        {cmd::kDrawLine, "CODLineComponent", 2, false},
        {cmd::kDrawRectangle, "CODRectComponent", 4, false},
        {cmd::kDrawEllipse, "CODEllipseComponent", 13, false},
        {cmd::kDrawPolyline, "CODLineComponent", 3, true},
        {cmd::kDrawPolygon, "CODPolygonComponent", 3, true},
        {cmd::kDrawPolycurve, "CODCurveComponent", 7, true},  // through 3 points: two arcs
        {cmd::kDrawClosedCurve, "CODClosedCurveComponent", 10, true},
        {cmd::kDrawText, "CODTextComponent", 4, false},
        {cmd::kDrawPort, "CODCirclePort", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const std::size_t count = model().GetComponentCount();
        const std::size_t steps = undo().GetUndoStepCount();
        doc->SetModifiedFlag(false);
        ASSERT_TRUE(controller().OnCommand(c.command));
        EXPECT_TRUE(controller().GetCommandState(c.command).checked || c.command == cmd::kDrawText ||
                    c.command == cmd::kDrawPort);
        if (c.command == cmd::kDrawText || c.command == cmd::kDrawPort) {
            ClickAt(100, 420);
        } else if (!c.pointByPoint) {
            DragFrom(100, 400, 180, 450);
        } else {
            ClickAt(100, 400);
            ClickAt(160, 460);
            Press(220, 400);
            Release(220, 400);
            controller().OnMouseDoubleClick(At(220, 400), kLeftButton);
        }
        ASSERT_EQ(model().GetComponentCount(), count + 1);
        const auto* shape = dynamic_cast<const CODPointComponent*>(Top());
        ASSERT_NE(shape, nullptr);
        EXPECT_STREQ(shape->GetClassInfo().name, c.className);
        EXPECT_EQ(shape->vertices.size(), c.vertices);
        EXPECT_EQ(controller().GetTool(), Controller::Tool::Select);
        EXPECT_EQ(controller().GetSelection(), std::vector<CODComponent*>{Top()});
        EXPECT_EQ(undo().GetUndoStepCount(), steps + 1);
        EXPECT_TRUE(doc->IsModified());
    }
    EXPECT_EQ(static_cast<CODTextComponent*>(model().GetComponent(13))->text, "Buffet");
    // What was drawn is what the file holds.
    EXPECT_EQ(ReadBackDump(*this), Dump());
    // And each shape is one step back.
    for (std::size_t i = 0; i < std::size(cases); ++i) ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(model().GetComponentCount(), 6u);
}

TEST_F(DrawToolsTest, ShapesTooSmallOrShortOfPointsDrawNothing) {
    // A click with the rectangle tool starts a shape that follows the
    // pointer; a second click at the same spot still makes nothing.
    controller().OnCommand(cmd::kDrawRectangle);
    ClickAt(100, 400);
    ClickAt(100, 400);
    EXPECT_EQ(model().GetComponentCount(), 6u);
    // A polygon needs three corners: Enter after two ends it with none.
    controller().OnCommand(cmd::kDrawPolygon);
    ClickAt(100, 400);
    ClickAt(150, 400);
    EXPECT_TRUE(controller().OnKeyDown(kKeyReturn, 0, 1));
    EXPECT_EQ(model().GetComponentCount(), 6u);
    EXPECT_EQ(controller().GetTool(), Controller::Tool::Select);
    // Backspace takes the last point back; Esc gives the tool up.
    controller().OnCommand(cmd::kDrawPolyline);
    ClickAt(100, 400);
    ClickAt(150, 400);
    ClickAt(150, 450);
    EXPECT_TRUE(controller().OnKeyDown(kKeyBackspace, 0, 1));
    EXPECT_EQ(controller().GetDraft()->PointCount(), 2u);
    EXPECT_TRUE(controller().OnKeyDown(kKeyReturn, 0, 1));
    ASSERT_EQ(model().GetComponentCount(), 7u);
    EXPECT_EQ(static_cast<CODPointComponent*>(Top())->vertices.size(), 2u);
    controller().OnCommand(cmd::kDrawLine);
    ClickAt(100, 400);
    controller().OnKeyDown(kKeyEscape, 0, 1);
    EXPECT_EQ(controller().GetDraft(), nullptr);
    // The text tool with no text given puts nothing down.
    host.answer.clear();
    controller().OnCommand(cmd::kDrawText);
    ClickAt(100, 400);
    EXPECT_EQ(model().GetComponentCount(), 7u);
}

TEST_F(DrawToolsTest, ShiftKeepsSquaresAndLineStepsAndTheGridCatchesPoints) {
    controller().OnCommand(cmd::kDrawRectangle);
    DragFrom(100, 400, 160, 430, kShift);
    EXPECT_EQ(Top()->GetBounds(), (RectI{100, 400, 160, 460}));
    controller().OnCommand(cmd::kDrawLine);
    DragFrom(100, 400, 160, 404, kShift);
    const auto& v = static_cast<CODPointComponent*>(Top())->vertices;
    EXPECT_EQ(v[1].y, 400);  // level
    controller().OnCommand(cmd::kSnapToGrid);  // the grid is 6 units here
    controller().OnCommand(cmd::kDrawLine);
    DragFrom(101, 401, 158, 436);
    EXPECT_EQ(static_cast<CODPointComponent*>(Top())->vertices, (std::vector<PointI>{{102, 402}, {156, 438}}));
}

// Default Properties as the dialog would leave them.
struct DefaultsHost : TextHost {
    bool RunDefaultProperties(DrawDefaults& d) override {
        d.line.colour = 0x0000C0;
        d.fill.colour = 0x00E0FFE0;
        d.font.weight = 700;
        return true;
    }
};

TEST_F(DrawToolsTest, DefaultPropertiesGoToTheShapesDrawnNext) {
    DefaultsHost defaults;
    controller().SetHost(&defaults);
    ASSERT_TRUE(controller().GetCommandState(cmd::kDefaultProperties).enabled);
    controller().OnCommand(cmd::kDefaultProperties);
    controller().OnCommand(cmd::kDrawEllipse);
    DragFrom(100, 400, 160, 440);
    EXPECT_EQ(Top()->Properties().FindAs<CODLineProperties>(kPropLine)->colour, 0x0000C0u);
    EXPECT_EQ(Top()->Properties().FindAs<CODFillProperties>(kPropFill)->colour, 0x00E0FFE0u);
    controller().OnCommand(cmd::kDrawText);
    ClickAt(300, 400);
    EXPECT_EQ(Top()->Properties().FindAs<CODFontProperties>(kPropFont)->weight, 700u);
    controller().SetHost(&host);
}

TEST_F(DrawToolsTest, VerticesMoveAndComeAndGoAsOneStepEach) {
    controller().OnCommand(cmd::kDrawPolyline);
    ClickAt(100, 400);
    ClickAt(200, 400);
    controller().OnMouseDoubleClick(At(200, 400), kLeftButton);
    auto* line = static_cast<CODPointComponent*>(Top());
    controller().OnCommand(cmd::kDrawRectangle);
    DragFrom(300, 380, 360, 440);
    auto* rect = static_cast<CODPointComponent*>(Top());

    ASSERT_TRUE(controller().OnCommand(cmd::kEditVertices));
    EXPECT_TRUE(controller().GetCommandState(cmd::kEditVertices).checked);
    ClickAt(150, 400);
    ASSERT_EQ(controller().GetVertexTarget(), line);
    const std::size_t steps = undo().GetUndoStepCount();
    DragFrom(200, 400, 200, 460);
    EXPECT_EQ(line->vertices.back(), (PointI{200, 460}));
    // A new vertex on the line, then taken away again.
    controller().OnMouseDoubleClick(At(100, 430), kLeftButton);  // nowhere near the line
    EXPECT_EQ(line->vertices.size(), 2u);
    controller().OnMouseDoubleClick(At(150, 430), kLeftButton);
    ASSERT_EQ(line->vertices.size(), 3u);
    EXPECT_EQ(line->vertices[1], (PointI{150, 430}));
    controller().OnMouseDoubleClick(At(150, 430), kLeftButton);
    EXPECT_EQ(line->vertices.size(), 2u);
    controller().OnMouseDoubleClick(At(100, 400), kLeftButton);  // a line keeps two
    EXPECT_EQ(line->vertices.size(), 2u);
    EXPECT_EQ(undo().GetUndoStepCount(), steps + 3);

    // A rectangle's corner takes its neighbours along: it stays a rectangle.
    ClickAt(330, 380);
    ASSERT_EQ(controller().GetVertexTarget(), rect);
    DragFrom(360, 440, 390, 470);
    EXPECT_EQ(rect->vertices, (std::vector<PointI>{{300, 380}, {390, 380}, {390, 470}, {300, 470}}));
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(rect->GetBounds(), (RectI{300, 380, 360, 440}));
    ASSERT_TRUE(undo().Undo());
    ASSERT_TRUE(undo().Undo());
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(line->vertices, (std::vector<PointI>{{100, 400}, {200, 400}}));

    // Seaters and symbols keep their shape: the tool shows them no vertices.
    ClickAt(placed[0]->GetBounds().Centre().x, placed[0]->GetBounds().Centre().y);
    EXPECT_EQ(controller().GetVertexTarget(), nullptr);
}

TEST(CurveThroughTest, PassesThroughEveryPointAndClosesOnTheFirst) {
    const std::vector<PointF> pts = {{0, 0}, {60, 30}, {120, 0}};
    const std::vector<PointI> open = CurveThrough(pts, false);
    ASSERT_EQ(open.size(), 7u);
    EXPECT_EQ(open[0], (PointI{0, 0}));
    EXPECT_EQ(open[3], (PointI{60, 30}));
    EXPECT_EQ(open[6], (PointI{120, 0}));
    const std::vector<PointI> closed = CurveThrough(pts, true);
    ASSERT_EQ(closed.size(), 10u);
    EXPECT_EQ(closed.front(), closed.back());
}

}  // namespace
