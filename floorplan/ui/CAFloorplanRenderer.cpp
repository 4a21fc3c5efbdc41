#include "floorplan/ui/CAFloorplanRenderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "platform/core/diagram/DgHitTest.h"
#include "platform/core/diagram/DgShape.h"
#include "platform/ui/QtText.h"

using namespace dg;

namespace {

// Line widths in points become logical units at 96 per inch.
constexpr double kUnitsPerPoint = kLogicalPerInch / 72.0;
// Characters smaller than this many pixels cannot be read.
constexpr double kMinLegiblePixels = 4;

Qt::PenStyle PenStyleOf(std::uint32_t style) {
    switch (style) {
        case 1: return Qt::DashLine;
        case 2: return Qt::DotLine;
        case 3: return Qt::DashDotLine;
        case 4: return Qt::DashDotDotLine;
        default: return Qt::SolidLine;
    }
}

Qt::BrushStyle HatchOf(std::uint32_t hatch) {
    switch (hatch) {
        case 0: return Qt::HorPattern;
        case 1: return Qt::VerPattern;
        case 2: return Qt::FDiagPattern;
        case 3: return Qt::BDiagPattern;
        case 4: return Qt::CrossPattern;
        default: return Qt::DiagCrossPattern;
    }
}

QPolygonF ToPolygon(const std::vector<PointF>& pts) {
    QPolygonF poly;
    poly.reserve(static_cast<int>(pts.size()));
    for (const PointF& p : pts) poly << QPointF(p.x, p.y);
    return poly;
}

QPainterPath BezierPath(const std::vector<PointF>& pts, bool closed) {
    QPainterPath path;
    if (pts.empty()) return path;
    path.moveTo(pts[0].x, pts[0].y);
    std::size_t i = 1;
    for (; i + 2 < pts.size(); i += 3)
        path.cubicTo(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
    for (; i < pts.size(); ++i) path.lineTo(pts[i].x, pts[i].y);
    if (closed) path.closeSubpath();
    return path;
}

QRectF BoxOf(const std::vector<PointF>& pts) {
    BoundsF b;
    for (const PointF& p : pts) b.Add(p.x, p.y);
    return b.empty ? QRectF() : QRectF(QPointF(b.left, b.top), QPointF(b.right, b.bottom));
}

}  // namespace

QColor CAFloorplanRenderer::ToQColor(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QFont CAFloorplanRenderer::ToQFont(const CODFontProperties* font) {
    QFont f(font ? bq::ToQString(font->face) : QStringLiteral("Arial"));
    // A negative height is the characters' height, a positive one the
    // cell's, which holds some leading above them.
    double px = 13;
    if (font) {
        if (font->height < 0) px = -double(font->height);
        else if (font->height > 0) px = font->height * 0.8;
        else px = font->pointSize * kUnitsPerPoint;
    }
    f.setPixelSize(std::clamp(static_cast<int>(std::lround(px)), 1, 2000));
    if (font) {
        f.setWeight(font->weight >= 600 ? QFont::Bold : QFont::Normal);
        f.setItalic(font->italic != 0);
        f.setUnderline(font->underline != 0);
        f.setStrikeOut(font->strikeout != 0);
    }
    return f;
}

std::vector<Viewport::Entry> CAFloorplanRenderer::EntriesOf(const CODModel& model) {
    std::vector<Viewport::Entry> entries;
    for (CODComponent* c : model.GetComponents()) entries.push_back({c, c->GetBoundsF(), Viewport::DrawnBounds(*c)});
    return entries;
}

void CAFloorplanRenderer::PaintEntries(QPainter& p, const std::vector<Viewport::Entry>& entries, const BoundsF& area,
                                       const std::unordered_set<const CODComponent*>* skip) const {
    for (const Viewport::Entry& e : entries) {
        if (!Intersects(e.drawn, area)) continue;
        if (skip && skip->count(e.component)) continue;
        Paint(p, *e.component, e.component->ParentToModel());
    }
}

void CAFloorplanRenderer::PaintComponent(QPainter& p, const CODComponent& c) const {
    Paint(p, c, c.ParentToModel());
}

void CAFloorplanRenderer::Paint(QPainter& p, const CODComponent& c, const Transform& parent) const {
    if (!c.Properties().GetBool(kPropVisible, true)) return;
    const Transform t = c.GetTransform().Then(parent);
    const ShapeKind kind = KindOf(c);
    const auto* shape = dynamic_cast<const CODPointComponent*>(&c);

    if (shape && kind != ShapeKind::Port) {
        const std::vector<PointF> pts = ToModelPoints(*shape, t);
        // Lines and fills as the component or its enclosing ones say.
        QPen pen(Qt::black);
        pen.setCosmetic(true);
        pen.setWidthF(1);
        if (const auto* line = FindInheritedAs<CODLineProperties>(c, kPropLine)) {
            if (line->transparent) {
                pen = Qt::NoPen;
            } else {
                const double w = line->widthLogical >= 0 ? line->widthLogical : line->widthPoints * kUnitsPerPoint;
                pen.setColor(ToQColor(line->colour));
                pen.setStyle(PenStyleOf(line->style));
                // Hairlines and lines thinner than a pixel stay one pixel wide.
                if (w * m_pixelsPerUnit >= 1.5) {
                    pen.setCosmetic(false);
                    pen.setWidthF(w);
                }
            }
        }
        QBrush brush(Qt::white);
        const auto* fill = FindInheritedAs<CODFillProperties>(c, kPropFill);
        if (fill) {
            if (fill->transparent || fill->style == 1) brush = Qt::NoBrush;
            else if (fill->style == 2) brush = QBrush(ToQColor(fill->colour), HatchOf(fill->hatch));
            else brush = QBrush(ToQColor(fill->colour));
        }
        p.setPen(pen);
        switch (kind) {
            case ShapeKind::Rectangle:
            case ShapeKind::Polygon:
                p.setBrush(brush);
                p.drawPolygon(ToPolygon(pts));
                break;
            case ShapeKind::Ellipse:
                p.setBrush(brush);
                // Unturned, an ellipse is its box's: the painter draws that
                // much faster than the arcs.
                if (t.m12 == 0 && t.m21 == 0) p.drawEllipse(BoxOf(pts));
                else p.drawPath(BezierPath(pts, true));
                break;
            case ShapeKind::ClosedCurve:
                p.setBrush(brush);
                p.drawPath(BezierPath(pts, true));
                break;
            case ShapeKind::Curve:
                p.setBrush(Qt::NoBrush);
                p.drawPath(BezierPath(pts, false));
                break;
            case ShapeKind::Line:
                p.drawPolyline(ToPolygon(pts));
                break;
            case ShapeKind::Image: {
                const auto& img = static_cast<const CODImageComponent&>(c);
                QImage image;
                if (!img.bmp.empty() && image.loadFromData(img.bmp.data(), static_cast<int>(img.bmp.size()), "BMP"))
                    p.drawImage(BoxOf(pts), image);
                else
                    p.drawPolygon(ToPolygon(pts));
                break;
            }
            case ShapeKind::Metafile: {
                // Windows metafiles cannot be drawn here: a crossed box marks
                // where the picture stands.
                const QRectF box = BoxOf(pts);
                p.setBrush(QColor(240, 240, 240));
                p.drawRect(box);
                p.drawLine(box.topLeft(), box.bottomRight());
                p.drawLine(box.topRight(), box.bottomLeft());
                break;
            }
            case ShapeKind::Text:
            case ShapeKind::Label: {
                const auto& text = static_cast<const CODTextComponent&>(c);
                const QRectF box = BoxOf(pts);
                const auto* font = FindInheritedAs<CODFontProperties>(c, kPropFont);
                QFont f = ToQFont(font);
                const QString s = bq::ToQStringMultiline(text.text);
                if (kind == ShapeKind::Text && !s.isEmpty()) {
                    // A text keeps to its box: in a box squeezed narrower or
                    // lower than the text (a sign stretched to fit), it
                    // shrinks with it.
                    const QSizeF need = QFontMetricsF(f).size(0, s);
                    const double fit = std::min({1.0, box.width() / std::max(need.width(), 1.0),
                                                 box.height() / std::max(need.height(), 1.0)});
                    if (fit < 1.0) f.setPixelSize(std::max(1, static_cast<int>(std::floor(f.pixelSize() * fit))));
                }
                // Text too small to read is not drawn (a label's backing
                // neither); a text's box still is.
                const bool legible = f.pixelSize() * m_pixelsPerUnit >= kMinLegiblePixels;
                if (kind == ShapeKind::Text) {
                    // A text's box shows only when it has a fill or line of its own.
                    if (fill || c.Properties().Find(kPropLine)) {
                        p.setBrush(fill ? brush : QBrush(Qt::NoBrush));
                        p.drawPolygon(ToPolygon(pts));
                    }
                } else if (!s.isEmpty() && legible) {
                    // Labels stand over tables and chairs: a faint light
                    // backing keeps them readable and the table visible.
                    const QSizeF size = QFontMetricsF(f).size(0, s);
                    const QRectF back(box.center() - QPointF(size.width() / 2 + 1, size.height() / 2 - 1),
                                      QSizeF(size.width() + 2, size.height() - 2));
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(255, 255, 255, 150));
                    p.drawRoundedRect(back, 2, 2);
                }
                if (!legible) break;
                // Texts stay upright whatever their symbol is turned to.
                p.setPen(ToQColor(font ? font->colour : 0));
                p.setFont(f);
                const QSizeF room(std::max(box.width(), 1.0), std::max(box.height(), 1.0));
                QRectF at(box.center() - QPointF(room.width() / 2, room.height() / 2), room);
                p.drawText(at, Qt::AlignCenter | Qt::TextDontClip, s);
                break;
            }
            default:
                break;
        }
    } else if (kind == ShapeKind::Port && !dynamic_cast<const CODSymbolComponent*>(c.GetParent())) {
        // A port the user drew shows as a small circle; a symbol's ports
        // are connection points only.
        const BoundsF b = c.GetBoundsF();
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(QPointF(b.left, b.top), QPointF(b.right, b.bottom)));
    }

    for (std::size_t i = 0; i < c.GetChildCount(); ++i) Paint(p, *c.GetChild(i), t);
    if (const auto* symbol = dynamic_cast<const CODSymbolComponent*>(&c))
        for (std::size_t i = 0; i < symbol->GetLabelCount(); ++i) Paint(p, *symbol->GetLabel(i), t);
}
