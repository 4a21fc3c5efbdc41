/*
 * Decides whether a point touches a drawn component, and supplies the rectangle, segment and
 * polygon tests this needs. HitTest first rejects points outside the component's bounds, then Hit
 * walks down the owned components, carrying the map to model coordinates and a flag that makes
 * everything below a symbol count as filled. Lines are tried before interiors, and the first hit
 * settles the answer.
 */
#include "platform/core/diagram/DgHitTest.h"

#include <algorithm>
#include <cmath>

#include "platform/core/diagram/DgShape.h"

namespace dg {

bool Intersects(const BoundsF& a, const BoundsF& b) {
    if (a.empty || b.empty) return false;
    // Edges are inclusive, so boxes that only touch do intersect, and a box of zero width can
    // still be met.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool Contains(const BoundsF& outer, const BoundsF& inner) {
    if (outer.empty || inner.empty) return false;
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

bool Contains(const BoundsF& r, PointF p, double tol) {
    if (r.empty) return false;
    return p.x >= r.left - tol && p.x <= r.right + tol && p.y >= r.top - tol && p.y <= r.bottom + tol;
}

BoundsF Inflated(const BoundsF& r, double by) {
    if (r.empty) return r;
    BoundsF b = r;
    b.left -= by;
    b.top -= by;
    b.right += by;
    b.bottom += by;
    return b;
}

BoundsF BoundsOf(PointF a, PointF b) {
    BoundsF r;
    r.Add(a.x, a.y);
    r.Add(b.x, b.y);
    return r;
}

double DistanceToSegment(PointF p, PointF a, PointF b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // Position of p's projection along the segment, 0 at a and 1 at b; a segment of no length uses
    // a. For a = (0, 0), b = (10, 0), p = (13, 4), t is 1.3, clamped to 1, and the distance is 5.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool InsidePolygon(const std::vector<PointF>& poly, PointF p) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const PointF &a = poly[i], &b = poly[j];
        // Counts the edges crossed to the right of p. The strict test on one side only counts a
        // vertex shared by two edges once on a crossing, and skips level edges, so b.y - a.y is
        // never zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

namespace {

bool NearPolyline(const std::vector<PointF>& pts, PointF p, double tol, bool closed) {
    if (pts.size() == 1) return std::hypot(p.x - pts[0].x, p.y - pts[0].y) <= tol;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        if (DistanceToSegment(p, pts[i], pts[i + 1]) <= tol) return true;
    // With two points the closing segment would repeat the one already tested.
    return closed && pts.size() > 2 && DistanceToSegment(p, pts.back(), pts.front()) <= tol;
}

bool FillIsTransparent(const CODComponent& c) {
    const auto* fill = FindInheritedAs<CODFillProperties>(c, kPropFill);
    // A component for which no fill is found counts as filled.
    return fill && fill->transparent != 0;
}

bool Hit(const CODComponent& c, const Transform& parentToModel, PointF p, double tol, bool solid) {
    // A hidden component hides everything it owns, since the walk stops here.
    if (!c.Properties().GetBool(kPropVisible, true)) return false;
    const Transform t = c.GetTransform().Then(parentToModel);
    const ShapeKind kind = KindOf(c);
    if (const auto* shape = dynamic_cast<const CODPointComponent*>(&c); shape && kind != ShapeKind::Port) {
        const std::vector<PointF> pts = ModelOutline(*shape, t);
        if (!pts.empty()) {
            const bool closed = IsClosed(kind);
            if (NearPolyline(pts, p, tol, closed)) return true;
            // Texts and pictures are solid boxes; other shapes only when filled.
            const bool filled = solid || kind == ShapeKind::Text || kind == ShapeKind::Label ||
                                kind == ShapeKind::Image || kind == ShapeKind::Metafile || !FillIsTransparent(c);
            if (closed && filled && pts.size() > 2 && InsidePolygon(pts, p)) return true;
        }
    } else if (kind == ShapeKind::Port) {
        // A port stands alone on the plan only when the user drew one.
        if (!c.GetParent() || !dynamic_cast<const CODSymbolComponent*>(c.GetParent()))
            if (Contains(c.GetBoundsF(), p, tol)) return true;
        // A port ends the walk: what it owns is not tested.
        return false;
    }
    // Once set, the flag stays set for all descendants, however deep.
    const bool inSymbol = solid || kind == ShapeKind::Symbol;
    bool hit = false;
    const_cast<CODComponent&>(c).ForEachOwned([&](CODComponent& child) {
        // ForEachOwned is not stopped early, so the flag spares the remaining children the test.
        if (!hit && Hit(child, t, p, tol, inSymbol)) hit = true;
    });
    return hit;
}

}  // namespace

bool HitTest(const CODComponent& c, PointF p, double tolerance) {
    if (!Contains(c.GetBoundsF(), p, tolerance)) return false;
    // The walk starts unfilled even if c sits inside a symbol; only symbols from c downwards set
    // the flag.
    return Hit(c, c.ParentToModel(), p, tolerance, false);
}

std::array<PointF, 8> HandlePoints(const BoundsF& r) {
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // The order must match the Handle values, which index this array.
    return {PointF{r.left, r.top}, {cx, r.top},    {r.right, r.top}, {r.right, cy},
            {r.right, r.bottom},   {cx, r.bottom}, {r.left, r.bottom}, {r.left, cy}};
}

bool IsCornerHandle(int h) { return h == kTopLeft || h == kTopRight || h == kBottomRight || h == kBottomLeft; }

}  // namespace dg
