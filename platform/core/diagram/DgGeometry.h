#pragma once
#include <cstdint>

#include "platform/core/Saturate.h"

namespace dg {

// Float to int32 for coordinates, rounded (RoundToInt32) or truncated
// (TruncToInt32), always saturating.
using bq::RoundToInt32;
using bq::TruncToInt32;

struct PointI {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PointI&, const PointI&) = default;
};

struct PointF {
    double x = 0;
    double y = 0;
};

// A rectangle in logical units; right and bottom are exclusive edges as in
// the Windows convention, so the width is right - left.
struct RectI {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int64_t Width() const { return std::int64_t(right) - left; }
    std::int64_t Height() const { return std::int64_t(bottom) - top; }
    PointF Centre() const { return {(double(left) + right) / 2.0, (double(top) + bottom) / 2.0}; }
    friend bool operator==(const RectI&, const RectI&) = default;
};

// Bounds accumulated in doubles before they are rounded to a RectI.
struct BoundsF {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;
    void Add(double x, double y);
    void Add(const BoundsF& other);
    RectI ToRect() const;
};

// An affine map in the row-vector form the file stores:
//   x' = x m11 + y m21 + dx,   y' = x m12 + y m22 + dy.
// The six values are kept as the 32-bit floats the file holds; products are
// computed in double.
struct Transform {
    float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    static Transform Identity() { return {}; }
    static Transform Translation(double tx, double ty);
    // Scales by (sx, sy) about the point (px, py).
    static Transform Scaling(double sx, double sy, double px, double py);
    // Rotates by `degrees` clockwise on the screen (y grows downwards) about
    // (px, py); quarter and half turns are exact.
    static Transform Rotation(double degrees, double px, double py);

    PointF Apply(double x, double y) const;
    bool IsIdentity() const;
    bool IsFinite() const;
    // The map that applies this one first, then `then`.
    Transform Then(const Transform& then) const;
    // False when the map cannot be inverted (singular or not finite).
    bool Inverse(Transform& out) const;

    friend bool operator==(const Transform&, const Transform&) = default;
};

}  // namespace dg
