#pragma once
#include <vector>

#include "platform/core/diagram/DgGeometry.h"

// The arithmetic of editing on the canvas, apart from any component: where
// a grid snaps a point, how a handle drag changes a rectangle, how
// rectangles line up or spread out. All lengths are logical units.
namespace dg {

// The grid point nearest to p (spacings of 0 or less leave that axis free).
PointF SnapToGridPoint(PointF p, double spacingX, double spacingY);
// One coordinate snapped and rounded to a whole logical unit.
double SnapCoordinate(double v, double spacing);

// Angle snap: turns go in steps of this many degrees.
constexpr double kAngleSnapStep = 15.0;
double SnapAngle(double degrees, double step = kAngleSnapStep);
// The angle of the point seen from the centre, in degrees clockwise on the
// screen (y grows downwards), 0 along +x.
double AngleAround(PointF centre, PointF p);

// The rectangle `start` after dragging `handle` (see DgHitTest.h) by
// `delta`. Edges never cross: each side keeps at least `minSize`. With
// `keepAspect` a corner handle keeps the width-to-height ratio (the larger
// of the two changes wins), anchored at the opposite corner.
BoundsF ResizeBounds(const BoundsF& start, int handle, PointF delta, bool keepAspect, double minSize = 2.0);

// The map that takes rectangle `from` onto `to` (scaling about from's
// top-left, then moving). An empty side keeps its scale.
Transform MapBounds(const BoundsF& from, const BoundsF& to);

// Exact turns by whole quarters, clockwise on the screen, about a point: the
// matrix holds only 0, 1 and -1, so four turns give back the same place.
Transform QuarterTurn(int quarters, PointF about);
// Mirror images about the vertical (horizontal flip) or the horizontal axis
// through a point.
Transform Flip(bool horizontal, PointF about);

enum class Align { Top, Middle, Bottom, Left, Center, Right };
// How far each rectangle moves to line up with `anchor`.
std::vector<PointF> AlignOffsets(const std::vector<BoundsF>& rects, const BoundsF& anchor, Align how);

// How far each rectangle moves so that the gaps between neighbours (in the
// order of their left or top edges) are equal; the outermost two stay.
std::vector<double> DistributeOffsets(const std::vector<BoundsF>& rects, bool across);

// The whole logical units a drag of `delta` moves by: rounded, and with
// `constrain` kept to the axis it moved most along.
PointF DragDelta(PointF delta, bool constrain);

}  // namespace dg
