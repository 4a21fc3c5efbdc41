/*
 * Turns points in logical units into new diagram components, and edits the vertices of components
 * that already exist. A ShapeDraft gathers the points: Start puts down the first, Follow moves a
 * provisional one, AddPoint commits it, and Build, after CanFinish agrees, rounds the points into
 * integer vertices. Texts, ports and images have their own functions, as they need more than
 * points or fewer of them. The vertex functions take a model point back through the component's
 * transform and let the shape kind decide which neighbouring vertices must move too. They change
 * the component in place and broadcast nothing.
 */
#include "platform/core/diagram/DgDraw.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <numbers>

#include "platform/core/diagram/DgCommands.h"
#include "platform/core/diagram/DgHitTest.h"
#include "platform/core/diagram/DgShape.h"

namespace dg {

namespace {

struct ShapeRow {
    DrawShape shape;
    int command;
    const char* type;
};

// The one table behind the three lookups below. A shape without a row here would have no command
// (0), an empty type text and no way to be found from a command.
constexpr ShapeRow kShapes[] = {
    {DrawShape::Line, cmd::kDrawLine, "Line"},
    {DrawShape::Polyline, cmd::kDrawPolyline, "Polyline"},
    {DrawShape::Polygon, cmd::kDrawPolygon, "Polygon"},
    {DrawShape::Rectangle, cmd::kDrawRectangle, "Rectangle"},
    {DrawShape::Polycurve, cmd::kDrawPolycurve, "Polycurve"},
    {DrawShape::ClosedCurve, cmd::kDrawClosedCurve, "Closed Curve"},
    {DrawShape::Ellipse, cmd::kDrawEllipse, "Ellipse"},
    {DrawShape::Text, cmd::kDrawText, "Text"},
    {DrawShape::Port, cmd::kDrawPort, "Port"},
};

PointI Round(PointF p) { return {RoundToInt32(p.x), RoundToInt32(p.y)}; }

// Compares the rounded positions, because vertices are stored as integers: 10.2 and 10.4 are the
// same point, while 10.4 and 10.6 are not, although they are just as close.
bool Same(PointF a, PointF b) { return std::lround(a.x) == std::lround(b.x) && std::lround(a.y) == std::lround(b.y); }

// The properties are copied into objects of the component's own, so later changes to the defaults
// do not reach shapes already drawn.
template <typename T>
std::unique_ptr<T> WithDefaults(DrawShape shape, const DrawDefaults& d, bool filled) {
    auto c = std::make_unique<T>();
    c->SetType(DrawShapeType(shape));
    c->Properties().Add(std::make_shared<CODLineProperties>(d.line));
    if (filled) c->Properties().Add(std::make_shared<CODFillProperties>(d.fill));
    return c;
}

// A point of the local coordinates of `c` for a model point.
bool ToLocal(const CODPointComponent& c, PointF model, PointF& local) {
    Transform inv;
    // A transform that flattens the plane has no inverse, so no local point corresponds to the
    // model point.
    if (!c.ToModel().Inverse(inv)) return false;
    local = inv.Apply(model.x, model.y);
    // A nearly singular transform can still give infinities or NaN, which must not get as far as
    // the rounding to integers.
    return std::isfinite(local.x) && std::isfinite(local.y);
}

// The closing vertex is stored as a copy of the first. The size test is needed because a lone
// vertex would equal itself.
bool IsClosedCurve(const CODPointComponent& c) {
    return KindOf(c) == ShapeKind::ClosedCurve && c.vertices.size() > 1 && c.vertices.front() == c.vertices.back();
}

}  // namespace

std::optional<DrawShape> DrawShapeForCommand(int command) {
    for (const ShapeRow& r : kShapes)
        if (r.command == command) return r.shape;
    return std::nullopt;
}

int CommandForDrawShape(DrawShape shape) {
    for (const ShapeRow& r : kShapes)
        if (r.shape == shape) return r.command;
    return 0;
}

const char* DrawShapeType(DrawShape shape) {
    for (const ShapeRow& r : kShapes)
        if (r.shape == shape) return r.type;
    return "";
}

bool IsDraggedShape(DrawShape s) {
    return s == DrawShape::Line || s == DrawShape::Rectangle || s == DrawShape::Ellipse;
}

// Text and Port belong to neither group: one point is enough for them.
bool IsPointByPointShape(DrawShape s) {
    return s == DrawShape::Polyline || s == DrawShape::Polygon || s == DrawShape::Polycurve ||
           s == DrawShape::ClosedCurve;
}

// --- ShapeDraft ---

void ShapeDraft::Start(PointF p) {
    points_ = {p};
    // A following point left from an earlier drawing would otherwise count as the second point of
    // this one.
    following_.reset();
}

void ShapeDraft::Follow(PointF p, bool constrain) {
    // Without a first point there is nothing to measure from. This also means that following_ is
    // set only while points_ has an entry, which AddPoint relies on when it calls back().
    if (points_.empty()) return;
    const PointF from = points_.back();
    if (constrain) {
        const double dx = p.x - from.x, dy = p.y - from.y;
        if (shape_ == DrawShape::Rectangle || shape_ == DrawShape::Ellipse) {
            // A square (circle) as large as the larger side.
            const double side = std::max(std::fabs(dx), std::fabs(dy));
            // The signs keep the box in the quadrant of the pointer: an offset of (30, -10)
            // becomes (30, -30). An offset of zero counts as positive, so a drag straight down
            // still gives a square, to the right.
            p = {from.x + std::copysign(side, dx), from.y + std::copysign(side, dy)};
        } else {
            // Lines in steps of 45 degrees.
            const double len = std::hypot(dx, dy);
            const double step = std::numbers::pi / 4;
            // The angle snaps and the length stays, so the end is turned, not projected. An offset
            // of (100, 50) lies at about 26.6 degrees, which is 0.59 steps and rounds to 1. Its
            // length of 111.8 at 45 degrees then gives (79, 79).
            const double a = std::round(std::atan2(dy, dx) / step) * step;
            p = {std::round(from.x + len * std::cos(a)), std::round(from.y + len * std::sin(a))};
        }
    }
    following_ = p;
}

void ShapeDraft::AddPoint() {
    // Empty until Follow has run after Start. The following point stays set after being put down,
    // and Points() leaves it out while it coincides with the last one.
    if (!following_) return;
    // A second click on the same spot puts down nothing new.
    if (!Same(*following_, points_.back())) points_.push_back(*following_);
}

bool ShapeDraft::RemoveLastPoint() {
    // The first point anchors the draft, so IsStarted() stays true however often this is called.
    if (points_.size() <= 1) return false;
    points_.pop_back();
    return true;
}

std::vector<PointF> ShapeDraft::Points() const {
    std::vector<PointF> all = points_;
    // Leaves out a following point that rests on the last one, so that finishing there adds no
    // duplicate vertex and does not help to reach the minimum count.
    if (following_ && (all.empty() || !Same(*following_, all.back()))) all.push_back(*following_);
    return all;
}

bool ShapeDraft::CanFinish(bool withFollowing) const {
    // A dragged shape whose second point was never put down with AddPoint can finish only when the
    // following point is counted.
    const std::vector<PointF> pts = withFollowing ? Points() : points_;
    if (pts.empty()) return false;
    switch (shape_) {
        case DrawShape::Line:
            // A line is measured by its length, a box by both sides. A drag from (0, 0) to (1.5,
            // 1.5) is about 2.12 long and makes a line, but no rectangle, as its sides are under
            // 2.
            return pts.size() >= 2 && std::hypot(pts[1].x - pts[0].x, pts[1].y - pts[0].y) >= kMinExtent;
        case DrawShape::Rectangle:
        case DrawShape::Ellipse:
            return pts.size() >= 2 && std::fabs(pts[1].x - pts[0].x) >= kMinExtent &&
                   std::fabs(pts[1].y - pts[0].y) >= kMinExtent;
        case DrawShape::Polyline:
        case DrawShape::Polycurve:
            return pts.size() >= 2;
        case DrawShape::Polygon:
        case DrawShape::ClosedCurve:
            return pts.size() >= 3;
        case DrawShape::Text:
        case DrawShape::Port:
            return true;
    }
    return false;
}

std::unique_ptr<CODComponent> ShapeDraft::Build(const DrawDefaults& d, bool withFollowing) const {
    // Guarantees the two points that the line and box cases read by index. The draft itself is not
    // changed, so it can be built repeatedly while drawing goes on.
    if (!CanFinish(withFollowing)) return nullptr;
    const std::vector<PointF> pts = withFollowing ? Points() : points_;
    // Sorts the corners, so the direction of the drag does not matter: (50, 40) to (10, 90) gives
    // left 10, top 40, right 50, bottom 90.
    auto box = [&] {
        const PointI a = Round(pts[0]), b = Round(pts[1]);
        return std::array<std::int32_t, 4>{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                           std::max(a.y, b.y)};
    };
    switch (shape_) {
        case DrawShape::Line:
        case DrawShape::Polyline: {
            auto c = WithDefaults<CODLineComponent>(shape_, d, false);
            // A line takes the first two points, even if the draft holds more.
            for (std::size_t i = 0; i < (shape_ == DrawShape::Line ? 2 : pts.size()); ++i)
                c->vertices.push_back(Round(pts[i]));
            return c;
        }
        case DrawShape::Polygon: {
            auto c = WithDefaults<CODPolygonComponent>(shape_, d, true);
            // The first point is not repeated at the end. The closing edge is implied, and
            // SegmentAt wraps round to find it.
            for (const PointF& p : pts) c->vertices.push_back(Round(p));
            return c;
        }
        case DrawShape::Rectangle: {
            auto c = WithDefaults<CODRectComponent>(shape_, d, true);
            const auto r = box();
            c->SetRectVertices(r[0], r[1], r[2], r[3]);
            return c;
        }
        case DrawShape::Ellipse: {
            auto c = WithDefaults<CODEllipseComponent>(shape_, d, true);
            const auto r = box();
            c->SetEllipse(r[0], r[1], r[2], r[3]);
            return c;
        }
        case DrawShape::Polycurve: {
            auto c = WithDefaults<CODCurveComponent>(shape_, d, false);
            c->vertices = CurveThrough(pts, false);
            return c;
        }
        case DrawShape::ClosedCurve: {
            auto c = WithDefaults<CODClosedCurveComponent>(shape_, d, true);
            // Ends with a copy of the first point, which is how IsClosedCurve recognises the
            // result later.
            c->vertices = CurveThrough(pts, true);
            return c;
        }
        // CanFinish accepts these, yet the result is null: they are made by MakeText and MakePort
        // instead.
        case DrawShape::Text:
        case DrawShape::Port:
            break;
    }
    return nullptr;
}

std::vector<PointI> CurveThrough(const std::vector<PointF>& p, bool closed) {
    std::vector<PointI> out;
    const std::size_t n = p.size();
    if (n == 0) return out;
    if (n == 1) return {Round(p[0])};
    // Catmull-Rom tangents: each point's pair of control points lies along
    // the line from its neighbour before to its neighbour after.
    auto at = [&](std::ptrdiff_t i) -> PointF {
        // The remainder of a negative number is negative in C++, hence the second step: for i = -1
        // and n = 4 it is -1, then 3, the last point.
        if (closed) return p[static_cast<std::size_t>(((i % std::ptrdiff_t(n)) + std::ptrdiff_t(n)) % std::ptrdiff_t(n))];
        // At the ends of an open curve the missing neighbour is the end point itself.
        return p[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, std::ptrdiff_t(n) - 1))];
    };
    // A closed curve has one more segment, from the last point back to the first. Four points give
    // 3 * 3 + 1 = 10 vertices when open and 4 * 3 + 1 = 13 when closed.
    const std::size_t segments = closed ? n : n - 1;
    out.push_back(Round(p[0]));
    for (std::size_t s = 0; s < segments; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        const PointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // For the open points (0, 0), (60, 0), (60, 60) the first segment gets the controls (10,
        // 0) and (50, -10), and the second starts with (70, 10). The controls on both sides of
        // (60, 0) lie on one line through it, which makes the join smooth.
        out.push_back(Round({p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6}));
        out.push_back(Round({p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6}));
        out.push_back(Round(p2));
    }
    return out;
}

std::unique_ptr<CODTextComponent> MakeText(const std::string& text, PointF at, const DrawDefaults& d,
                                           const TextMeasurer& measurer) {
    auto c = std::make_unique<CODTextComponent>();
    c->SetType(DrawShapeType(DrawShape::Text));
    c->text = text;
    c->Properties().Add(std::make_shared<CODFontProperties>(d.font));
    const PointF size = measurer.Measure(text, &d.font);
    // The size is added to the rounded corner. At (10.4, 20) a text of 50.3 by 12 gets the box 10,
    // 20, 66, 36.
    const PointI tl = Round(at);
    // A little room around the text, so that it never touches its box.
    c->SetRectVertices(tl.x, tl.y, RoundToInt32(tl.x + size.x + 6), RoundToInt32(tl.y + size.y + 4));
    return c;
}

std::unique_ptr<CODComponent> MakePort(PointF at) {
    auto c = std::make_unique<CODCirclePort>();
    c->SetType(DrawShapeType(DrawShape::Port));
    c->radius = 4;
    c->vertices = {Round(at)};
    return c;
}

std::unique_ptr<CODImageComponent> MakeImage(std::vector<std::uint8_t> bmp, int width, int height,
                                             const std::string& name) {
    auto c = std::make_unique<CODImageComponent>();
    c->SetType("Image");
    c->entryName = name;
    c->bmp = std::move(bmp);
    // The box starts at the origin, as no position is passed in.
    c->SetRectVertices(0, 0, width, height);
    return c;
}

// --- Vertex editing ---

bool HasEditableVertices(const CODComponent& c) {
    const auto* p = dynamic_cast<const CODPointComponent*>(&c);
    if (!p || p->vertices.empty()) return false;
    switch (KindOf(c)) {
        case ShapeKind::Line:
        case ShapeKind::Polygon:
        case ShapeKind::Rectangle:
        case ShapeKind::Curve:
        case ShapeKind::ClosedCurve:
            // MoveVertex pairs the corners of a rectangle by index, which works only with exactly
            // four.
            return KindOf(c) != ShapeKind::Rectangle || p->vertices.size() == 4;
        default:
            return false;
    }
}

std::vector<PointF> EditableVertices(const CODPointComponent& c) {
    std::vector<PointF> pts = ToModelPoints(c, c.ToModel());
    // Only the final entry goes, so the remaining indices still fit MoveVertex.
    if (IsClosedCurve(c)) pts.pop_back();
    return pts;
}

bool MoveVertex(CODPointComponent& c, std::size_t index, PointF to) {
    if (index >= c.vertices.size()) return false;
    PointF local;
    if (!ToLocal(c, to, local)) return false;
    const PointI v = Round(local);
    const PointI old = c.vertices[index];
    // Compared after rounding, so a drag too small to reach another integer position in local
    // coordinates reports no change.
    if (v == old) return false;
    const ShapeKind kind = KindOf(c);
    if (kind == ShapeKind::Rectangle && c.vertices.size() == 4) {
        // Corners 0-1 and 2-3 share their top and bottom, 1-2 and 3-0 their
        // sides: the neighbours follow, so the rectangle stays one.
        c.vertices[index] = v;
        // index ^ 1 swaps 0 with 1 and 2 with 3; 3 - index swaps 0 with 3 and 1 with 2. Moving
        // corner 2 of (0, 0), (40, 0), (40, 20), (0, 20) to (50, 30) sets y of corner 3 to 30 and
        // x of corner 1 to 50. As this happens in local coordinates, it holds for a turned
        // rectangle too.
        c.vertices[index ^ 1].y = v.y;
        c.vertices[3 - index].x = v.x;
        return true;
    }
    const std::int32_t dx = v.x - old.x, dy = v.y - old.y;
    // Ignores an index past the end, since the last point of an open curve has no control point
    // after it.
    auto shift = [&](std::size_t i) {
        if (i < c.vertices.size()) c.vertices[i] = {c.vertices[i].x + dx, c.vertices[i].y + dy};
    };
    // Curve vertices run point, control, control, point, so multiples of 3 are the points on the
    // curve. A control point falls through and moves alone.
    if ((kind == ShapeKind::Curve || kind == ShapeKind::ClosedCurve) && index % 3 == 0) {
        // A point the curve passes through takes its two control points along.
        const bool closed = IsClosedCurve(c);
        const std::size_t last = c.vertices.size() - 1;
        if (index > 0) shift(index - 1);
        else if (closed) shift(last - 1);
        shift(index + 1);
        c.vertices[index] = v;
        // With 13 vertices, moving vertex 0 shifts controls 11 and 1 and sets both 0 and 12. The
        // closed state had to be read before this, because the ends differ once vertex 0 has
        // moved.
        if (closed && index == 0) c.vertices[last] = v;
        return true;
    }
    c.vertices[index] = v;
    return true;
}

bool InsertVertex(CODPointComponent& c, std::size_t afterIndex, PointF at) {
    const ShapeKind kind = KindOf(c);
    // One extra vertex would upset the groups of three in a curve and the four corners of a
    // rectangle.
    if ((kind != ShapeKind::Line && kind != ShapeKind::Polygon) || afterIndex >= c.vertices.size()) return false;
    PointF local;
    if (!ToLocal(c, at, local)) return false;
    // After the last index this appends, which for a polygon falls on its closing edge. An index
    // found by SegmentAt can be passed as it is.
    c.vertices.insert(c.vertices.begin() + static_cast<std::ptrdiff_t>(afterIndex) + 1, Round(local));
    return true;
}

bool RemoveVertex(CODPointComponent& c, std::size_t index) {
    const ShapeKind kind = KindOf(c);
    // SIZE_MAX marks the kinds that may not lose a vertex at all.
    const std::size_t keep = kind == ShapeKind::Line ? 2 : kind == ShapeKind::Polygon ? 3 : SIZE_MAX;
    if (keep == SIZE_MAX || c.vertices.size() <= keep || index >= c.vertices.size()) return false;
    c.vertices.erase(c.vertices.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

int SegmentAt(const CODPointComponent& c, PointF p, double tolerance) {
    const ShapeKind kind = KindOf(c);
    if (kind != ShapeKind::Line && kind != ShapeKind::Polygon) return -1;
    const std::vector<PointF> pts = ToModelPoints(c, c.ToModel());
    const std::size_t n = pts.size();
    // The test for zero keeps n - 1 from wrapping round to a huge unsigned count.
    const std::size_t segments = kind == ShapeKind::Polygon ? n : (n ? n - 1 : 0);
    int best = -1;
    // Starting at the tolerance makes one variable serve as both the limit and the nearest
    // distance so far. Distances are taken in model coordinates, so zooming has to be accounted
    // for in the value passed.
    double bestDistance = tolerance;
    for (std::size_t i = 0; i < segments; ++i) {
        const double d = DistanceToSegment(p, pts[i], pts[(i + 1) % n]);
        // A distance equal to the tolerance still counts, and on a tie the later segment wins: at
        // the vertex shared by segments 0 and 1 the answer is 1.
        if (d <= bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace dg
