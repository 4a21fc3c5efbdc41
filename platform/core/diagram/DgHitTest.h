#pragma once
#include <array>
#include <vector>

#include "platform/core/diagram/DgComponent.h"

namespace dg {

class CODModel;

// Rectangles in model coordinates.
bool Intersects(const BoundsF& a, const BoundsF& b);
bool Contains(const BoundsF& outer, const BoundsF& inner);
bool Contains(const BoundsF& r, PointF p, double tolerance = 0);
BoundsF Inflated(const BoundsF& r, double by);
BoundsF BoundsOf(PointF a, PointF b);
inline double WidthOf(const BoundsF& r) { return r.right - r.left; }
inline double HeightOf(const BoundsF& r) { return r.bottom - r.top; }
inline PointF CentreOf(const BoundsF& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Whether the drawing of `c` covers the point, within `tolerance` of its
// lines. Filled shapes are hit inside; outlines and lines only near them.
// The parts of a symbol all count as filled: a table is picked anywhere in
// its space, not only on the strokes of its chairs.
bool HitTest(const CODComponent& c, PointF p, double tolerance);

// Distance from p to the segment a-b.
double DistanceToSegment(PointF p, PointF a, PointF b);
// Even-odd test of a closed polygon.
bool InsidePolygon(const std::vector<PointF>& polygon, PointF p);

// The eight resize handles of a rectangle, clockwise from the top-left:
// top-left, top, top-right, right, bottom-right, bottom, bottom-left, left.
enum Handle : int { kNoHandle = -1, kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft, kLeft };
std::array<PointF, 8> HandlePoints(const BoundsF& r);
bool IsCornerHandle(int handle);

}  // namespace dg
