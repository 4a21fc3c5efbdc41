/*
 * Computes new positions, rectangles and matrices for snapping, resizing, turning, aligning and
 * spreading out, as plain functions that share no state and change none of their arguments. Moves
 * come back as offsets in the order of the input rectangles, and shape changes as a rectangle or a
 * Transform, so applying the result is left to the caller.
 */
#include "platform/core/diagram/DgArrange.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "platform/core/diagram/DgHitTest.h"

namespace dg {

double SnapCoordinate(double v, double spacing) {
    // Written as !(spacing > 0) so that NaN is caught along with zero and negative spacing; the
    // value is then only rounded to a whole unit.
    if (!(spacing > 0) || !std::isfinite(spacing) || !std::isfinite(v)) return std::round(v);
    return std::round(std::round(v / spacing) * spacing);
}

PointF SnapToGridPoint(PointF p, double sx, double sy) { return {SnapCoordinate(p.x, sx), SnapCoordinate(p.y, sy)}; }

double SnapAngle(double degrees, double step) {
    if (!(step > 0)) return degrees;
    return std::round(degrees / step) * step;
}

double AngleAround(PointF c, PointF p) {
    // The result lies between -180 and 180.
    return std::atan2(p.y - c.y, p.x - c.x) * 180.0 / std::numbers::pi;
}

BoundsF ResizeBounds(const BoundsF& start, int handle, PointF d, bool keepAspect, double minSize) {
    BoundsF r = start;
    const bool left = handle == kTopLeft || handle == kBottomLeft || handle == kLeft;
    const bool right = handle == kTopRight || handle == kBottomRight || handle == kRight;
    const bool top = handle == kTopLeft || handle == kTopRight || handle == kTop;
    const bool bottom = handle == kBottomLeft || handle == kBottomRight || handle == kBottom;
    // The dragged edge stops `minSize` short of the opposite one, which itself never moves.
    if (left) r.left = std::min(start.left + d.x, start.right - minSize);
    if (right) r.right = std::max(start.right + d.x, start.left + minSize);
    if (top) r.top = std::min(start.top + d.y, start.bottom - minSize);
    if (bottom) r.bottom = std::max(start.bottom + d.y, start.top + minSize);
    const double w0 = WidthOf(start), h0 = HeightOf(start);
    if (keepAspect && IsCornerHandle(handle) && w0 > 0 && h0 > 0) {
        // A 100 by 50 start dragged at its bottom right by (20, 30) becomes 120 by 80; the factors
        // are 1.2 and 1.6, so 1.6 wins and the result is 160 by 80.
        const double s = std::max(WidthOf(r) / w0, HeightOf(r) / h0);
        const double w = std::max(w0 * s, minSize), h = std::max(h0 * s, minSize);
        if (left) r.left = r.right - w;
        else r.right = r.left + w;
        if (top) r.top = r.bottom - h;
        else r.bottom = r.top + h;
    }
    return r;
}

Transform MapBounds(const BoundsF& from, const BoundsF& to) {
    const double w = WidthOf(from), h = HeightOf(from);
    const double sx = w > 0 ? WidthOf(to) / w : 1.0;
    const double sy = h > 0 ? HeightOf(to) / h : 1.0;
    Transform t;
    t.m11 = static_cast<float>(sx);
    t.m22 = static_cast<float>(sy);
    // Chosen so that from.left lands on to.left: mapping 10..30 onto 100..140 gives a scale of 2
    // and a shift of 80.
    t.dx = static_cast<float>(to.left - from.left * sx);
    t.dy = static_cast<float>(to.top - from.top * sy);
    return t;
}

Transform QuarterTurn(int quarters, PointF about) {
    // In C++ the remainder of a negative number is negative, so -1 becomes 3 by way of -1 + 4; the
    // tables need an index from 0 to 3.
    const int q = ((quarters % 4) + 4) % 4;
    // (x, y) -> (c x - s y, s x + c y) with exact cosines and sines.
    static constexpr int kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
    const int c = kCos[q], s = kSin[q];
    Transform t;
    t.m11 = static_cast<float>(c);
    t.m12 = static_cast<float>(s);
    t.m21 = static_cast<float>(-s);
    t.m22 = static_cast<float>(c);
    // The shift puts `about` back where it was: for one quarter about (10, 20) it is (30, 10), and
    // the bare turn takes that point to (-20, 10).
    t.dx = static_cast<float>(about.x - (about.x * c - about.y * s));
    t.dy = static_cast<float>(about.y - (about.x * s + about.y * c));
    return t;
}

Transform Flip(bool horizontal, PointF about) {
    Transform t;
    if (horizontal) {
        t.m11 = -1;
        // x becomes 2 * about.x - x, so with the axis at 50 the point 30 goes to 70.
        t.dx = static_cast<float>(2 * about.x);
    } else {
        t.m22 = -1;
        t.dy = static_cast<float>(2 * about.y);
    }
    return t;
}

std::vector<PointF> AlignOffsets(const std::vector<BoundsF>& rects, const BoundsF& a, Align how) {
    std::vector<PointF> out;
    out.reserve(rects.size());
    for (const BoundsF& r : rects) {
        PointF d;
        switch (how) {
            case Align::Top: d.y = a.top - r.top; break;
            case Align::Bottom: d.y = a.bottom - r.bottom; break;
            case Align::Middle: d.y = (a.top + a.bottom) / 2 - (r.top + r.bottom) / 2; break;
            case Align::Left: d.x = a.left - r.left; break;
            case Align::Right: d.x = a.right - r.right; break;
            case Align::Center: d.x = (a.left + a.right) / 2 - (r.left + r.right) / 2; break;
        }
        // The offset is rounded, not the resulting edge: aligning a left edge of 3.4 to 10 moves
        // it by 7, to 10.4.
        out.push_back({std::round(d.x), std::round(d.y)});
    }
    return out;
}

std::vector<double> DistributeOffsets(const std::vector<BoundsF>& rects, bool across) {
    std::vector<double> out(rects.size(), 0.0);
    if (rects.size() < 3) return out;
    auto lo = [&](std::size_t i) { return across ? rects[i].left : rects[i].top; };
    auto hi = [&](std::size_t i) { return across ? rects[i].right : rects[i].bottom; };
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lo(a) < lo(b); });
    double sizes = 0;
    for (std::size_t i : order) sizes += hi(i) - lo(i);
    const double first = lo(order.front());
    const double last = hi(order.back());
    // Spans 0..10, 20..30 and 90..100 leave (100 - 30) / 2 = 35 per gap, so the middle one moves
    // by 25 to start at 45. The gap is negative when the rectangles need more room than there is,
    // and they then overlap evenly.
    const double gap = (last - first - sizes) / double(rects.size() - 1);
    double at = first;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        // The outermost two stay where they are; the rest fill the space.
        if (k != 0 && k + 1 != order.size()) out[i] = std::round(at - lo(i));
        // Advances by the unrounded gap, so rounding errors do not add up along the row.
        at += hi(i) - lo(i) + gap;
    }
    return out;
}

PointF DragDelta(PointF d, bool constrain) {
    PointF r{std::round(d.x), std::round(d.y)};
    if (constrain) {
        // Compares the unrounded distances; a tie keeps the horizontal move.
        if (std::fabs(d.x) >= std::fabs(d.y)) r.y = 0;
        else r.x = 0;
    }
    return r;
}

}  // namespace dg
