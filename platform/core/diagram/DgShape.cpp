/*
 * Sorts components into shape kinds and works out their outlines as points in model coordinates.
 * KindOf is the base: ModelOutline uses it to decide whether a component's vertices are corners or
 * Bezier control points. Vertices pass through the caller's transform first and are flattened into
 * short straight pieces after that, if the kind calls for it.
 */
#include "platform/core/diagram/DgShape.h"

namespace dg {

// Comparing addresses is enough because a class has one static record. A class derived from a kit
// class has its own record, matches none of these and falls through to the casts.
ShapeKind KindOf(const CODComponent& c) {
    // The kit's own classes by their class record, without a search.
    const ClassInfo* info = &c.GetClassInfo();
    if (info == &CODComponent::kClass) return ShapeKind::Group;
    if (info == &CODSymbolComponent::kClass) return ShapeKind::Symbol;
    if (info == &CODRectComponent::kClass) return ShapeKind::Rectangle;
    if (info == &CODEllipseComponent::kClass) return ShapeKind::Ellipse;
    if (info == &CODPolygonComponent::kClass) return ShapeKind::Polygon;
    if (info == &CODLineComponent::kClass) return ShapeKind::Line;
    if (info == &CODLabelComponent::kClass) return ShapeKind::Label;
    if (info == &CODCurveComponent::kClass) return ShapeKind::Curve;
    if (info == &CODClosedCurveComponent::kClass) return ShapeKind::ClosedCurve;
    // Other classes (the program's own) by what they derive from, most
    // derived first: a label is a text, a closed curve a curve.
    if (dynamic_cast<const CODSymbolComponent*>(&c)) return ShapeKind::Symbol;
    if (dynamic_cast<const CODLabelComponent*>(&c)) return ShapeKind::Label;
    // This test has to follow the label test, or a class derived from a label would come out as
    // plain text.
    if (dynamic_cast<const CODTextComponent*>(&c)) return ShapeKind::Text;
    if (dynamic_cast<const CODClosedCurveComponent*>(&c)) return ShapeKind::ClosedCurve;
    if (dynamic_cast<const CODCurveComponent*>(&c)) return ShapeKind::Curve;
    if (dynamic_cast<const CODEllipseComponent*>(&c)) return ShapeKind::Ellipse;
    if (dynamic_cast<const CODRectComponent*>(&c)) return ShapeKind::Rectangle;
    if (dynamic_cast<const CODPolygonComponent*>(&c)) return ShapeKind::Polygon;
    if (dynamic_cast<const CODLineComponent*>(&c)) return ShapeKind::Line;
    if (dynamic_cast<const CODPortComponent*>(&c)) return ShapeKind::Port;
    if (dynamic_cast<const CODImageComponent*>(&c)) return ShapeKind::Image;
    if (dynamic_cast<const CODMetafileComponent*>(&c)) return ShapeKind::Metafile;
    // A bare point component draws nothing but counts as a box.
    if (dynamic_cast<const CODPointComponent*>(&c)) return ShapeKind::Polygon;
    return ShapeKind::Group;
}

bool IsClosed(ShapeKind k) {
    switch (k) {
        case ShapeKind::Rectangle:
        case ShapeKind::Polygon:
        case ShapeKind::Ellipse:
        case ShapeKind::ClosedCurve:
        case ShapeKind::Text:
        case ShapeKind::Label:
        case ShapeKind::Image:
        case ShapeKind::Metafile:
            return true;
        // Open curves and lines end up here, and so do ports, groups and symbols.
        default:
            return false;
    }
}

bool IsBezier(ShapeKind k) {
    return k == ShapeKind::Ellipse || k == ShapeKind::Curve || k == ShapeKind::ClosedCurve;
}

// The component's own property comes first, then the nearest ancestor's. The result still belongs
// to the component it was found on, so it must not outlive that property.
const CODProperty* FindInherited(const CODComponent& c, std::uint32_t id) {
    for (const CODComponent* p = &c; p; p = p->GetParent())
        if (const CODProperty* prop = p->Properties().Find(id)) return prop;
    return nullptr;
}

std::vector<PointF> FlattenBezier(const std::vector<PointF>& ctl, int steps) {
    std::vector<PointF> out;
    // Needed before the tail loop below, where size() - 1 would wrap round on an empty list.
    if (ctl.empty()) return out;
    out.push_back(ctl[0]);
    // Neighbouring arcs share an end point, hence the stride of 3: 7 points make two arcs,
    // starting at 0 and 3. With 6 points there is one arc, and points 4 and 5 are left for the
    // tail.
    for (std::size_t i = 0; i + 3 < ctl.size(); i += 3) {
        const PointF &p0 = ctl[i], &p1 = ctl[i + 1], &p2 = ctl[i + 2], &p3 = ctl[i + 3];
        // Starts at 1 because the arc's first point is already in the output. Two arcs at 4 steps
        // give 1 + 2 * 4 = 9 points.
        for (int s = 1; s <= steps; ++s) {
            const double t = double(s) / steps, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, d = t * t * t;
            out.push_back({a * p0.x + b * p1.x + cc * p2.x + d * p3.x, a * p0.y + b * p1.y + cc * p2.y + d * p3.y});
        }
    }
    // Points past the last whole arc are joined straight.
    for (std::size_t i = ((ctl.size() - 1) / 3) * 3 + 1; i < ctl.size(); ++i) out.push_back(ctl[i]);
    return out;
}

std::vector<PointF> ToModelPoints(const CODPointComponent& c, const Transform& t) {
    std::vector<PointF> pts;
    pts.reserve(c.vertices.size());
    for (const PointI& v : c.vertices) pts.push_back(t.Apply(v.x, v.y));
    return pts;
}

std::vector<PointF> ModelOutline(const CODPointComponent& c, const Transform& t) {
    std::vector<PointF> pts = ToModelPoints(c, t);
    // Flattening after the mapping means the transform runs once per vertex, not once per
    // flattened point.
    return IsBezier(KindOf(c)) ? FlattenBezier(pts) : pts;
}

}  // namespace dg
