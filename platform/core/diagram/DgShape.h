#pragma once
#include <vector>

#include "platform/core/diagram/DgComponent.h"
#include "platform/core/diagram/DgSymbol.h"

namespace dg {

// What a component draws, as painting and hit testing tell them apart.
enum class ShapeKind {
    Group,        // a plain component: only its children draw
    Symbol,       // children, then labels (ports are connection points, not drawn)
    Rectangle,    // four corners, closed
    Polygon,      // corners, closed
    Ellipse,      // Bezier control points, closed
    Curve,        // Bezier control points, open
    ClosedCurve,  // Bezier control points, closed
    Line,         // a polyline, open
    Text,         // text in a box of four corners
    Label,        // a symbol's text
    Port,         // a connection point
    Image,        // a bitmap in a box
    Metafile,     // a picture in a box
};

ShapeKind KindOf(const CODComponent& c);
// Closed shapes can be filled; the others are only outlines.
bool IsClosed(ShapeKind kind);
bool IsBezier(ShapeKind kind);

// A property of the component, or else of the nearest enclosing component
// that has one (a symbol's parts take their line and fill from the symbol
// when they have none of their own). Null when none has it.
const CODProperty* FindInherited(const CODComponent& c, std::uint32_t id);
template <typename T>
const T* FindInheritedAs(const CODComponent& c, std::uint32_t id) {
    return dynamic_cast<const T*>(FindInherited(c, id));
}

// Bezier control points (3n + 1) as a polyline of `steps` pieces per arc.
std::vector<PointF> FlattenBezier(const std::vector<PointF>& controls, int steps = 8);

// The vertices of a shape in model coordinates through `toModel`.
std::vector<PointF> ToModelPoints(const CODPointComponent& c, const Transform& toModel);

// The outline of a shape in model coordinates, Bezier shapes flattened.
std::vector<PointF> ModelOutline(const CODPointComponent& c, const Transform& toModel);

}  // namespace dg
