// The arithmetic of canvas edits: handle drags, snapping, turns, lining up.

#include <gtest/gtest.h>

#include "platform/core/diagram/DgArrange.h"
#include "platform/core/diagram/DgHitTest.h"

using namespace dg;

namespace {

BoundsF R(double l, double t, double r, double b) {
    BoundsF x;
    x.Add(l, t);
    x.Add(r, b);
    return x;
}

void ExpectRect(const BoundsF& got, const BoundsF& want) {
    EXPECT_DOUBLE_EQ(got.left, want.left);
    EXPECT_DOUBLE_EQ(got.top, want.top);
    EXPECT_DOUBLE_EQ(got.right, want.right);
    EXPECT_DOUBLE_EQ(got.bottom, want.bottom);
}

TEST(ArrangeTest, HandleDragsMoveOnlyTheirEdges) {
    const BoundsF start = R(10, 20, 110, 70);  // 100 x 50
    struct Case {
        int handle;
        PointF delta;
        bool keepAspect;
        BoundsF want;
    };
    const Case cases[] = {
        {kRight, {30, 99}, false, R(10, 20, 140, 70)},
        {kTop, {99, -10}, false, R(10, 10, 110, 70)},
        {kBottomLeft, {-10, 5}, false, R(0, 20, 110, 75)},
        // Edges never cross: a side keeps at least 2 units.
        {kLeft, {500, 0}, false, R(108, 20, 110, 70)},
        {kBottom, {0, -500}, false, R(10, 20, 110, 22)},
        // Keeping the aspect, the larger change wins and the opposite corner stays.
        {kBottomRight, {100, 10}, true, R(10, 20, 210, 120)},
        {kTopLeft, {-10, -50}, true, R(-90, -30, 110, 70)},
        // Side handles ignore the aspect.
        {kTop, {0, -10}, true, R(10, 10, 110, 70)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        ExpectRect(ResizeBounds(start, c.handle, c.delta, c.keepAspect), c.want);
    }
}

TEST(ArrangeTest, MappingBoundsScalesAboutTheTopLeftThenMoves) {
    const Transform t = MapBounds(R(10, 20, 110, 70), R(0, 0, 50, 100));
    const PointF a = t.Apply(10, 20), b = t.Apply(110, 70);
    EXPECT_DOUBLE_EQ(a.x, 0);
    EXPECT_DOUBLE_EQ(a.y, 0);
    EXPECT_DOUBLE_EQ(b.x, 50);
    EXPECT_DOUBLE_EQ(b.y, 100);
}

TEST(ArrangeTest, SnappingRoundsToTheGridAndToWholeUnits) {
    EXPECT_DOUBLE_EQ(SnapCoordinate(8.9, 6), 6);
    EXPECT_DOUBLE_EQ(SnapCoordinate(9.1, 6), 12);
    EXPECT_DOUBLE_EQ(SnapCoordinate(-4, 6), -6);
    // Half a metre at 1 cm = 2 m is 9.45 units: grid points are whole units.
    EXPECT_DOUBLE_EQ(SnapCoordinate(20, 9.448818), 19);
    // No spacing leaves the axis free (rounded only).
    EXPECT_DOUBLE_EQ(SnapCoordinate(7.4, 0), 7);
    EXPECT_DOUBLE_EQ(SnapAngle(7), 0);
    EXPECT_DOUBLE_EQ(SnapAngle(8), 15);
    EXPECT_DOUBLE_EQ(SnapAngle(-98), -105);
    EXPECT_DOUBLE_EQ(AngleAround({0, 0}, {0, 10}), 90);  // clockwise on the screen
}

TEST(ArrangeTest, QuarterTurnsAreExactAndClockwise) {
    const PointF about{50, 20};
    const Transform q = QuarterTurn(1, about);
    const PointF p = q.Apply(60, 20);  // 10 to the right of the centre
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 30);  // ends up below it
    Transform four;
    for (int i = 0; i < 4; ++i) four = four.Then(q);
    EXPECT_TRUE(four.IsIdentity());
    EXPECT_TRUE(QuarterTurn(-1, about).Then(q).IsIdentity());
    const Transform half = QuarterTurn(2, about);
    EXPECT_EQ(half.Apply(60, 25).x, 40);
    EXPECT_EQ(half.Apply(60, 25).y, 15);

    const Transform f = Flip(true, {50, 0});
    EXPECT_EQ(f.Apply(60, 7).x, 40);
    EXPECT_EQ(f.Apply(60, 7).y, 7);
    EXPECT_TRUE(f.Then(f).IsIdentity());
}

TEST(ArrangeTest, AligningMovesEachRectangleOntoTheAnchor) {
    const BoundsF anchor = R(100, 100, 200, 150);
    const std::vector<BoundsF> rects = {R(0, 0, 10, 10), R(300, 400, 320, 460)};
    struct Case {
        Align how;
        PointF first, second;
    };
    const Case cases[] = {
        {Align::Top, {0, 100}, {0, -300}},     {Align::Bottom, {0, 140}, {0, -310}},
        {Align::Middle, {0, 120}, {0, -305}},  {Align::Left, {100, 0}, {-200, 0}},
        {Align::Right, {190, 0}, {-120, 0}},   {Align::Center, {145, 0}, {-160, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<PointF> got = AlignOffsets(rects, anchor, c.how);
        EXPECT_EQ(got[0].x, c.first.x);
        EXPECT_EQ(got[0].y, c.first.y);
        EXPECT_EQ(got[1].x, c.second.x);
        EXPECT_EQ(got[1].y, c.second.y);
    }
}

TEST(ArrangeTest, DistributingEvensTheGapsAndKeepsTheOutermost) {
    // Given out of order: widths 10, 20, 10 between 0 and 100.
    const std::vector<BoundsF> rects = {R(90, 0, 100, 5), R(5, 0, 25, 5), R(0, 0, 10, 5)};
    const std::vector<double> d = DistributeOffsets(rects, true);
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(d[2], 0);
    // Gaps of 30: the middle one starts at 40.
    EXPECT_EQ(d[1], 35);
    EXPECT_EQ(DistributeOffsets({R(0, 0, 1, 1), R(5, 5, 6, 6)}, false), (std::vector<double>{0, 0}));
}

TEST(ArrangeTest, ConstrainedDragsKeepToTheirMainAxis) {
    EXPECT_EQ(DragDelta({10.4, -3.6}, false).x, 10);
    EXPECT_EQ(DragDelta({10.4, -3.6}, false).y, -4);
    EXPECT_EQ(DragDelta({10.4, -13.6}, true).x, 0);
    EXPECT_EQ(DragDelta({10.4, -13.6}, true).y, -14);
}

}  // namespace
