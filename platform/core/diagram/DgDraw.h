#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/diagram/DgComponent.h"

// Drawing new shapes on the canvas and editing the vertices of drawn ones:
// what the points the user puts down make, apart from any mouse handling.
// All points are logical units.
namespace dg {

// The shapes the drawing tools make.
enum class DrawShape { Line, Polyline, Polygon, Rectangle, Polycurve, ClosedCurve, Ellipse, Text, Port };

// The drawing tool of a command (44514-44526), if it is one.
std::optional<DrawShape> DrawShapeForCommand(int command);
int CommandForDrawShape(DrawShape shape);
// The type text a drawn component carries ("Rectangle", "Closed Curve" ...).
const char* DrawShapeType(DrawShape shape);

// Lines drawn from press to release; boxes from corner to corner.
bool IsDraggedShape(DrawShape shape);
// Shapes put down point by point, ended by a double click or Enter.
bool IsPointByPointShape(DrawShape shape);

// The line, fill and font new shapes get (Default Properties).
struct DrawDefaults {
    CODLineProperties line;
    CODFillProperties fill;
    CODFontProperties font;
};

// The shape being drawn: the points put down so far and the one following
// the pointer.
class ShapeDraft {
public:
    explicit ShapeDraft(DrawShape shape) : shape_(shape) {}
    DrawShape Shape() const { return shape_; }

    // The first point (the press of a dragged shape, the first click of
    // the others).
    void Start(PointF p);
    bool IsStarted() const { return !points_.empty(); }
    // Where the pointer is now: the other end of a dragged shape, the
    // point after the last one of the others. With `constrain` a line
    // keeps to 45-degree steps and a box is a square.
    void Follow(PointF p, bool constrain);
    // Puts the following point down (point by point shapes).
    void AddPoint();
    // Takes the last point put down back; false when only the first is left.
    bool RemoveLastPoint();

    // The points put down, then the following one.
    std::vector<PointF> Points() const;
    std::size_t PointCount() const { return points_.size(); }
    // Whether the points make a shape (a dragged shape of some size, enough
    // points for the others); `withFollowing` counts the following point.
    bool CanFinish(bool withFollowing) const;
    // The shape the points make, with the defaults' line, fill and font;
    // null when they make none.
    std::unique_ptr<CODComponent> Build(const DrawDefaults& defaults, bool withFollowing) const;

    // Side and length below which a dragged shape is only a click.
    static constexpr double kMinExtent = 2;

private:
    DrawShape shape_;
    std::vector<PointF> points_;
    std::optional<PointF> following_;
};

// Bezier control points (3n + 1) of a smooth curve through the points; a
// closed curve comes back to its first point.
std::vector<PointI> CurveThrough(const std::vector<PointF>& points, bool closed);

// A text of the defaults' font in a box that fits it, its top-left at `at`.
std::unique_ptr<CODTextComponent> MakeText(const std::string& text, PointF at, const DrawDefaults& defaults,
                                           const TextMeasurer& measurer);
// A port at the point.
std::unique_ptr<CODComponent> MakePort(PointF at);
// The image component for a bitmap file of `width` x `height` pixels,
// shown at one logical unit a pixel.
std::unique_ptr<CODImageComponent> MakeImage(std::vector<std::uint8_t> bmp, int width, int height,
                                             const std::string& name);

// --- Vertex editing ---

// Whether the vertices of a component can be edited one by one: lines,
// polygons, rectangles, curves and closed curves (ellipses, texts, images
// and groups keep their shape and are resized instead).
bool HasEditableVertices(const CODComponent& c);
// The vertices a user moves, in model coordinates (a closed curve's last
// point is its first and is not shown twice).
std::vector<PointF> EditableVertices(const CODPointComponent& c);
// Moves vertex `index` to the model point `to`: a rectangle stays a
// rectangle, the control points beside a curve's point go with it.
// False when the point cannot be reached (a transform that cannot be
// inverted) or nothing moved.
bool MoveVertex(CODPointComponent& c, std::size_t index, PointF to);
// Lines and polygons only: a new vertex after `index` at the model point,
// and taking a vertex out (a line keeps two, a polygon three).
bool InsertVertex(CODPointComponent& c, std::size_t afterIndex, PointF at);
bool RemoveVertex(CODPointComponent& c, std::size_t index);
// The segment of a line or polygon nearest to the point within
// `tolerance`: the index of its first vertex, or -1.
int SegmentAt(const CODPointComponent& c, PointF p, double tolerance);

}  // namespace dg
