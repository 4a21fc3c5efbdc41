/*
 * Builds, chains and inverts affine maps, and collects bounds in doubles that are rounded only
 * when ToRect asks for integers. Then and Inverse work in double and narrow each value to float
 * once, at the end. Rotation relies on Apply to find the offset that holds its pivot still.
 */
#include "platform/core/diagram/DgGeometry.h"

#include <algorithm>
#include <numbers>

namespace dg {

void BoundsF::Add(double x, double y) {
    if (empty) {
        // The first point replaces the zeros the fields start with; min and max alone would pull
        // the origin into bounds that lie at 100 to 200.
        left = right = x;
        top = bottom = y;
        empty = false;
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
}

void BoundsF::Add(const BoundsF& other) {
    if (other.empty) return;
    Add(other.left, other.top);
    Add(other.right, other.bottom);
}

RectI BoundsF::ToRect() const {
    if (empty) return {};
    return {RoundToInt32(left), RoundToInt32(top), RoundToInt32(right), RoundToInt32(bottom)};
}

Transform Transform::Translation(double tx, double ty) {
    Transform t;
    t.dx = static_cast<float>(tx);
    t.dy = static_cast<float>(ty);
    return t;
}

Transform Transform::Scaling(double sx, double sy, double px, double py) {
    Transform t;
    t.m11 = static_cast<float>(sx);
    t.m22 = static_cast<float>(sy);
    // Keeps the pivot in place: with px = 10 and sx = 2 the offset is -10, so 10 maps to 20 - 10 =
    // 10.
    t.dx = static_cast<float>(px - px * sx);
    t.dy = static_cast<float>(py - py * sy);
    return t;
}

Transform Transform::Rotation(double degrees, double px, double py) {
    double c, s;
    // fmod keeps the sign, so 450 becomes 90 but -450 becomes -90; hence both signs in the tests
    // below.
    const double turn = std::fmod(degrees, 360.0);
    // Quarter and half turns are exact: cos(pi / 2) in doubles is 6e-17, not
    // 0, which would leave a rotated rectangle a hair off its axes.
    if (turn == 0) {
        c = 1, s = 0;
    } else if (turn == 90 || turn == -270) {
        c = 0, s = 1;
    } else if (turn == 180 || turn == -180) {
        c = -1, s = 0;
    } else if (turn == 270 || turn == -90) {
        c = 0, s = -1;
    } else {
        const double a = degrees * std::numbers::pi / 180.0;
        c = std::cos(a);
        s = std::sin(a);
    }
    // (u, v) -> (u cos a - v sin a, v cos a + u sin a) on each row.
    Transform t;
    t.m11 = static_cast<float>(c);
    t.m12 = static_cast<float>(s);
    t.m21 = static_cast<float>(s == 0 ? 0.0 : -s);  // no negative zero in the file
    t.m22 = static_cast<float>(c);
    // The offset is still zero here, so this is where the bare rotation takes the pivot. A quarter
    // turn about (10, 0) moves it to (0, 10), and the offset (10, -10) brings it back.
    const PointF moved = t.Apply(px, py);
    t.dx = static_cast<float>(px - moved.x);
    t.dy = static_cast<float>(py - moved.y);
    return t;
}

PointF Transform::Apply(double x, double y) const {
    return {x * m11 + y * m21 + dx, x * m12 + y * m22 + dy};
}

bool Transform::IsIdentity() const {
    return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0;
}

bool Transform::IsFinite() const {
    return std::isfinite(m11) && std::isfinite(m12) && std::isfinite(m21) && std::isfinite(m22) &&
           std::isfinite(dx) && std::isfinite(dy);
}

Transform Transform::Then(const Transform& b) const {
    Transform r;
    r.m11 = static_cast<float>(double(m11) * b.m11 + double(m12) * b.m21);
    r.m12 = static_cast<float>(double(m11) * b.m12 + double(m12) * b.m22);
    r.m21 = static_cast<float>(double(m21) * b.m11 + double(m22) * b.m21);
    r.m22 = static_cast<float>(double(m21) * b.m12 + double(m22) * b.m22);
    // This map's offset also goes through b's matrix: a shift by 5 followed by doubling about the
    // origin gives 10, the opposite order 5.
    r.dx = static_cast<float>(double(dx) * b.m11 + double(dy) * b.m21 + b.dx);
    r.dy = static_cast<float>(double(dx) * b.m12 + double(dy) * b.m22 + b.dy);
    return r;
}

bool Transform::Inverse(Transform& out) const {
    if (!IsFinite()) return false;
    const double det = double(m11) * m22 - double(m12) * m21;
    // The limit is absolute: a uniform scale of 1e-7 has a determinant near 1e-14 and is refused,
    // with out untouched.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
    const double i11 = m22 / det, i12 = -m12 / det, i21 = -m21 / det, i22 = m11 / det;
    out.m11 = static_cast<float>(i11);
    out.m12 = static_cast<float>(i12);
    out.m21 = static_cast<float>(i21);
    out.m22 = static_cast<float>(i22);
    out.dx = static_cast<float>(-(dx * i11 + dy * i21));
    out.dy = static_cast<float>(-(dx * i12 + dy * i22));
    // Values finite as doubles may not be so as floats; out has been written even when this
    // returns false.
    return out.IsFinite();
}

}  // namespace dg
