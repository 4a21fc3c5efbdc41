/*
 * Turns command numbers into icons. A table gives each number a picture drawn here and, for many,
 * the name of a theme icon; CommandIcon prefers the theme icon, wrapped so that it fades when
 * disabled, and falls back to the drawn one. Drawn icons hold no pixels: GlyphEngine keeps a Glyph
 * and has a GlyphPainter draw it anew at the wanted size, on a 24 x 24 grid and in the current
 * palette's colours. SetUpIconTheme has to run before icons are asked for, since the theme lookup
 * depends on the paths and names it sets.
 */
#include "platform/ui/CommandIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QStandardPaths>

#include <cmath>
#include <map>

namespace bq {
namespace {

// --- Pictures of our own, drawn on a 24 x 24 grid ---

enum class Glyph {
    // Draws nothing; GlyphIcon turns it into a null icon, so that callers can test isNull.
    None,
    // The program's own commands.
    Person, Group, Table, Columns, Sheets, Floor, EventCard, Report, Cards, AutoSeat, Seaters, NewPerson,
    NewGroup, NewTable, NewSheet, Expand, Collapse, ExpandAll, CollapseAll, TaskPane, Toolbars, Program,
    // Commands every program has.
    NewPage, Folder, Disk, DiskAs, Printer, PrintPreview, PageSetup, PrintSetup, Mail, Exit, Scissors, Copy,
    Paste, Delete, Undo, Redo, SelectAll, Find, FindNext, FindPrev, Replace, NewWindow, Cascade, Tile,
    ArrangeIcons, HelpBook, HelpIndex, HelpSearch, GettingStarted, About, ContextHelp, Gear, Customize,
    // The floor plan's drawing commands.
    AlignTop, AlignMiddle, AlignBottom, AlignLeft, AlignCenter, AlignRight, Across, Down, SameWidth,
    SameHeight, SameSize, NudgeUp, NudgeDown, NudgeLeft, NudgeRight, FreeRotate, RotateLeft, RotateRight,
    FlipH, FlipV, GroupShapes, Ungroup, Front, Back, Forward, Backward, Zoom, ZoomNormal, ZoomFit,
    ZoomSelection, Pan, Grid, GridProps, Snap, PageBounds, Select, Vertices, Properties, Line, Polyline,
    Polygon, Rect, Polycurve, ClosedCurve, Ellipse, Text, Image, Port,
};

// One row of the table. The picture is needed even beside a theme name, because it stands in when
// the theme has no icon of that name. The name is kept as a bare pointer, so it has to be a string
// literal or something else that outlives the table.
struct IconDef {
    const char* themeName;  // null: always our own picture
    Glyph glyph;
};

// Built on the first call and constant afterwards. A std::map built from a list keeps the first of
// two equal keys and drops the second silently, so check that a number is not taken before adding
// a row. Numbers may share a picture, as 57669 and 57670 do, or a theme name with different drawn
// pictures, as 2020 and 2052 do.
const std::map<int, IconDef>& IconTable() {
    static const std::map<int, IconDef> table = {
        // The program's own.
        {2021, {nullptr, Glyph::Person}},
        {2022, {nullptr, Glyph::Group}},
        {2023, {nullptr, Glyph::Table}},
        {2024, {nullptr, Glyph::Expand}},
        {2025, {nullptr, Glyph::Collapse}},
        {2026, {nullptr, Glyph::ExpandAll}},
        {2027, {nullptr, Glyph::CollapseAll}},
        {2028, {nullptr, Glyph::Columns}},
        {2029, {nullptr, Glyph::Sheets}},
        {2030, {nullptr, Glyph::Floor}},
        {2031, {nullptr, Glyph::EventCard}},
        {2032, {nullptr, Glyph::TaskPane}},
        {2040, {nullptr, Glyph::NewPerson}},
        {2041, {nullptr, Glyph::NewGroup}},
        {2042, {nullptr, Glyph::NewTable}},
        {2043, {nullptr, Glyph::Seaters}},
        {2044, {nullptr, Glyph::NewSheet}},
        {2050, {nullptr, Glyph::AutoSeat}},
        {2051, {nullptr, Glyph::Report}},
        {2054, {nullptr, Glyph::Cards}},
        // What every program has.
        {2010, {"go-down-search", Glyph::FindNext}},
        {2011, {"go-up-search", Glyph::FindPrev}},
        {2020, {"configure-toolbars", Glyph::Toolbars}},
        {2052, {"configure-toolbars", Glyph::Customize}},
        {2053, {"configure", Glyph::Gear}},
        {2060, {"help-contents", Glyph::HelpBook}},
        {2061, {"system-search", Glyph::HelpSearch}},
        {2062, {"help-hint", Glyph::GettingStarted}},
        {57600, {"document-new", Glyph::NewPage}},
        {57601, {"document-open", Glyph::Folder}},
        {57603, {"document-save", Glyph::Disk}},
        {57604, {"document-save-as", Glyph::DiskAs}},
        {57605, {nullptr, Glyph::PageSetup}},
        {57606, {nullptr, Glyph::PrintSetup}},
        {57607, {"document-print", Glyph::Printer}},
        {57609, {"document-print-preview", Glyph::PrintPreview}},
        {57612, {"mail-send", Glyph::Mail}},
        {57632, {"edit-delete", Glyph::Delete}},
        {57634, {"edit-copy", Glyph::Copy}},
        {57635, {"edit-cut", Glyph::Scissors}},
        {57636, {"edit-find", Glyph::Find}},
        {57637, {"edit-paste", Glyph::Paste}},
        {57641, {"edit-find-replace", Glyph::Replace}},
        {57642, {"edit-select-all", Glyph::SelectAll}},
        {57643, {"edit-undo", Glyph::Undo}},
        {57644, {"edit-redo", Glyph::Redo}},
        {57648, {"window-new", Glyph::NewWindow}},
        {57649, {nullptr, Glyph::ArrangeIcons}},
        {57650, {nullptr, Glyph::Cascade}},
        {57651, {nullptr, Glyph::Tile}},
        {57664, {"help-about", Glyph::About}},
        {57665, {"application-exit", Glyph::Exit}},
        {57666, {nullptr, Glyph::HelpIndex}},
        {57669, {"help-contextual", Glyph::ContextHelp}},
        {57670, {"help-contextual", Glyph::ContextHelp}},
        // The floor plan's.
        {44505, {"align-vertical-top", Glyph::AlignTop}},
        {44503, {"align-vertical-center", Glyph::AlignMiddle}},
        {44500, {"align-vertical-bottom", Glyph::AlignBottom}},
        {44502, {"align-horizontal-left", Glyph::AlignLeft}},
        {44501, {"align-horizontal-center", Glyph::AlignCenter}},
        {44504, {"align-horizontal-right", Glyph::AlignRight}},
        {44566, {"distribute-horizontal", Glyph::Across}},
        {44567, {"distribute-vertical", Glyph::Down}},
        {44568, {nullptr, Glyph::SameWidth}},
        {44569, {nullptr, Glyph::SameHeight}},
        {44570, {nullptr, Glyph::SameSize}},
        {44543, {"go-up", Glyph::NudgeUp}},
        {44540, {"go-down", Glyph::NudgeDown}},
        {44541, {"go-previous", Glyph::NudgeLeft}},
        {44542, {"go-next", Glyph::NudgeRight}},
        {44532, {"transform-rotate", Glyph::FreeRotate}},
        {44547, {"object-rotate-left", Glyph::RotateLeft}},
        {44548, {"object-rotate-right", Glyph::RotateRight}},
        {44529, {"object-flip-horizontal", Glyph::FlipH}},
        {44530, {"object-flip-vertical", Glyph::FlipV}},
        {44536, {"object-group", Glyph::GroupShapes}},
        {44550, {"object-ungroup", Glyph::Ungroup}},
        {44533, {"object-order-front", Glyph::Front}},
        {44507, {"object-order-back", Glyph::Back}},
        {44531, {"object-order-raise", Glyph::Forward}},
        {44508, {"object-order-lower", Glyph::Backward}},
        {44553, {"zoom-in", Glyph::Zoom}},
        {44561, {"zoom-original", Glyph::ZoomNormal}},
        {44560, {"zoom-fit-best", Glyph::ZoomFit}},
        {44563, {"zoom-select", Glyph::ZoomSelection}},
        {44545, {"transform-browse", Glyph::Pan}},
        {44534, {"show-grid", Glyph::Grid}},
        {44535, {nullptr, Glyph::GridProps}},
        {44549, {nullptr, Glyph::Snap}},
        {44544, {nullptr, Glyph::PageBounds}},
        {44525, {"edit-select", Glyph::Select}},
        {44528, {"edit-node", Glyph::Vertices}},
        {44546, {"document-properties", Glyph::Properties}},
        {44518, {"draw-line", Glyph::Line}},
        {44522, {"draw-polyline", Glyph::Polyline}},
        {44521, {"draw-polygon", Glyph::Polygon}},
        {44524, {"draw-rectangle", Glyph::Rect}},
        {44520, {"draw-bezier-curves", Glyph::Polycurve}},
        {44514, {nullptr, Glyph::ClosedCurve}},
        {44516, {"draw-ellipse", Glyph::Ellipse}},
        {44526, {"draw-text", Glyph::Text}},
        {44517, {"insert-image", Glyph::Image}},
        {44523, {nullptr, Glyph::Port}},
    };
    return table;
}

// The common fill colours. Code that hands one straight to the painter, not through Shape, has to
// wrap it in Fill, or the colour stays bright in a disabled icon.
const QColor kBlue(41, 128, 185);
const QColor kLightBlue(140, 200, 240);
const QColor kGreen(39, 174, 96);
const QColor kRed(218, 68, 83);
const QColor kWood(196, 140, 80);
const QColor kPaper(252, 252, 252);
const QColor kYellow(240, 190, 60);

// Draws one picture; `ink` is the outline colour (the palette's text colour,
// or grey for a disabled command).
class GlyphPainter {
public:
    // Keeps a reference to the painter, so the object must not outlive it. The painter is left
    // with whatever pen, brush and font came last; saving and restoring them is up to the caller.
    GlyphPainter(QPainter& p, const QColor& ink, bool disabled) : p(p), ink(ink), disabled(disabled) {}

    void Draw(Glyph g);

private:
    // A disabled picture keeps the brightness of each colour but loses its hue, and becomes partly
    // transparent. kBlue (41, 128, 185) has the qGray value (451 + 2048 + 925) / 32 = 107, so it
    // turns into grey 107 with an alpha of 140 out of 255.
    QColor Fill(const QColor& c) const {
        if (!disabled) return c;
        const int grey = qGray(c.rgb());
        return QColor(grey, grey, grey, 140);
    }
    // Widths are in grid units and grow with the picture, because the painter is scaled: 1.5 gives
    // 3 pixels in an icon of 48 pixels.
    void Pen(double width = 1.5) {
        QPen pen(ink, width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
    }
    // The base of most other shapes. An invalid colour, which is what QColor() gives, means
    // outline only. The brush is set on every call, since otherwise the fill of the shape before
    // would carry over.
    void Shape(const QPainterPath& path, const QColor& fill, double width = 1.5) {
        Pen(width);
        p.setBrush(fill.isValid() ? QBrush(Fill(fill)) : Qt::NoBrush);
        p.drawPath(path);
    }
    // The outline is centred on the edge of the rectangle, so with the 1.5 pen it reaches 0.75
    // outside and 0.75 inside. Fills laid into a box later are inset by 0.75 to leave the outline
    // whole.
    void Box(QRectF r, const QColor& fill, double radius = 1.0) {
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        Shape(path, fill);
    }
    void Circle(QPointF c, double r, const QColor& fill, double width = 1.5) {
        QPainterPath path;
        path.addEllipse(c, r, r);
        Shape(path, fill, width);
    }
    // Sets its own pen, so it may follow code that has switched the pen off. The brush plays no
    // part.
    void Segment(QPointF a, QPointF b, double width = 1.5) {
        Pen(width);
        p.drawLine(a, b);
    }
    // `closed` decides only whether the last side is stroked: Qt fills an open path as if it were
    // closed. The sheet tabs use this, with a fill but no line along their open side.
    void Polyline(std::initializer_list<QPointF> points, bool closed = false, const QColor& fill = QColor()) {
        QPainterPath path;
        bool first = true;
        for (const QPointF& pt : points) {
            if (first) path.moveTo(pt);
            else path.lineTo(pt);
            first = false;
        }
        if (closed) path.closeSubpath();
        Shape(path, fill);
    }
    // An arrow head at `tip` pointing along `angle` degrees (0 = right).
    void ArrowHead(QPointF tip, double angle, double size = 4.0) {
        // Angles run counter-clockwise while y grows downwards on the screen, hence the plus sign
        // before the sine. For a tip at (22, 12), angle 0 and size 4, `back` is (18, 12) and
        // `side` is (0, -2.4), so the head has its other corners at (18, 9.6) and (18, 14.4).
        const double a = angle * M_PI / 180.0;
        const QPointF back(tip.x() - size * std::cos(a), tip.y() + size * std::sin(a));
        const QPointF side(-std::sin(a) * size * 0.6, -std::cos(a) * size * 0.6);
        Polyline({back + side, tip, back - side}, true, ink);
    }
    void Arrow(QPointF from, QPointF to) {
        Segment(from, to);
        // The y difference is negated to get the counter-clockwise angle that ArrowHead expects.
        // From (12, 21) to (12, 3) this is atan2(18, 0), or 90 degrees: a head pointing up.
        const double angle = std::atan2(-(to.y() - from.y()), to.x() - from.x()) * 180.0 / M_PI;
        ArrowHead(to, angle);
    }
    // A head above the upper half of an ellipse, both sized from `s`. With the centre (12, 12) and
    // s = 14 the head lies at y = 6.12 with a radius of 3.64, and the shoulders begin at y = 11.3,
    // which leaves a small gap between them.
    void Person(QPointF c, double s, const QColor& fill) {
        Circle({c.x(), c.y() - s * 0.42}, s * 0.26, fill, 1.3);
        QPainterPath body;
        const QRectF r(c.x() - s * 0.48, c.y() - s * 0.05, s * 0.96, s * 1.0);
        body.moveTo(r.left(), r.center().y() + s * 0.05);
        // Starts at the left end (180 degrees) and sweeps clockwise, as the negative angle says,
        // over the top to the right end. A positive sweep would draw the lower half.
        body.arcTo(r, 180, -180);
        body.closeSubpath();
        Shape(body, fill, 1.3);
    }
    // Chairs are spread evenly round the table, the first at the top because of the -M_PI / 2.
    // Their centres lie at 1.55 r and their radius is 0.36 r, so the whole picture reaches 1.91 r
    // from the centre: 9.55 for r = 5, which fits the grid round (12, 12). Keep to that reach when
    // choosing r. With no chairs the loop, and so the division, is skipped.
    void Table(QPointF c, double r, int chairs) {
        for (int i = 0; i < chairs; ++i) {
            const double a = 2 * M_PI * i / chairs - M_PI / 2;
            Circle({c.x() + std::cos(a) * r * 1.55, c.y() + std::sin(a) * r * 1.55}, r * 0.36, kLightBlue, 1.0);
        }
        Circle(c, r, kWood, 1.3);
    }
    // Always in the same place, covering 13 to 23 both ways, so that the commands that make
    // something new look alike. Call it last: it has to lie over the picture it marks.
    void PlusBadge() {
        Circle({18, 18}, 5, kGreen, 1.0);
        QPen pen(Qt::white, 1.8);
        p.setPen(pen);
        p.drawLine(QPointF(18, 15.2), QPointF(18, 20.8));
        p.drawLine(QPointF(15.2, 18), QPointF(20.8, 18));
    }
    // A sheet with its top right corner turned down. The fold is 30 percent of the width: a page
    // at (4, 2) that is 16 wide has a fold of 4.8, and its cut edge runs from (15.2, 2) to (20,
    // 6.8). The second, open line draws the two inner edges of the flap.
    void Page(QRectF r, const QColor& fill = kPaper) {
        const double fold = r.width() * 0.3;
        Polyline({r.topLeft(), {r.right() - fold, r.top()}, {r.right(), r.top() + fold}, r.bottomRight(),
                  r.bottomLeft()},
                 true, fill);
        Polyline({{r.right() - fold, r.top()}, {r.right() - fold, r.top() + fold}, {r.right(), r.top() + fold}});
    }
    // `top` is the height of the first line, not of a box around the lines: top 7, count 3 and the
    // usual step give lines at 7, 10 and 13.
    void Lines(double left, double right, double top, int count, double step = 3.0) {
        for (int i = 0; i < count; ++i) Segment({left, top + i * step}, {right, top + i * step}, 1.2);
    }
    // The handle starts at 0.7 r on both axes, about where the rim lies at 45 degrees, and ends at
    // 1.8 r. A lens at (14, 14) with r = 4.2 therefore needs room up to 21.56, plus half the width
    // of the handle.
    void Magnifier(QPointF c, double r) {
        Circle(c, r, kLightBlue, 1.6);
        Segment({c.x() + r * 0.7, c.y() + r * 0.7}, {c.x() + r * 1.8, c.y() + r * 1.8}, 2.6);
    }
    // The title strip is inset by 0.75, half the pen of the box, so that it does not cover the
    // outline. The pen stays switched off on return; whatever is drawn next has to set its own.
    void Window(QRectF r, const QColor& title = kBlue) {
        Box(r, kPaper, 0.8);
        p.setPen(Qt::NoPen);
        p.setBrush(Fill(title));
        p.drawRect(QRectF(r.left() + 0.75, r.top() + 0.75, r.width() - 1.5, 2.5));
    }
    // The size is in grid units, like all else here, and is rounded because Qt takes whole pixel
    // sizes only. The font stays changed in the painter, so callers that go on drawing text need a
    // save and restore around this.
    void Text(QRectF r, const QString& text, double size, bool bold = true) {
        QFont font = p.font();
        font.setPixelSize(qRound(size));
        font.setBold(bold);
        p.setFont(font);
        p.setPen(ink);
        p.drawText(r, Qt::AlignCenter, text);
    }
    // `where` is 0 for the top or left edge, 1 for the middle and 2 for the bottom or right edge;
    // `vertical` means that the boxes line up by height, on a horizontal guide. For (true, 2) the
    // boxes run from 10 to 20 and from 6 to 20, and the guide lies at 20. For (true, 1) they run
    // from 8 to 16 and from 6 to 18, both centred on the guide at 12.
    void AlignGlyph(bool vertical, int where) {
        // A guide line and two boxes lined up on it.
        const double pos = where == 0 ? 4 : where == 1 ? 12 : 20;
        if (vertical) {
            const double t1 = where == 0 ? 4 : where == 1 ? 8 : 10, t2 = where == 0 ? 4 : where == 1 ? 6 : 6;
            Box({5, t1, 5, where == 1 ? 8.0 : 10.0}, kLightBlue, 0.5);
            Box({14, t2, 5, where == 1 ? 12.0 : 14.0}, kLightBlue, 0.5);
            Segment({2, pos}, {22, pos}, 1.8);
        } else {
            const double l1 = where == 0 ? 4 : where == 1 ? 8 : 10, l2 = where == 0 ? 4 : where == 1 ? 6 : 6;
            Box({l1, 5, where == 1 ? 8.0 : 10.0, 5}, kLightBlue, 0.5);
            Box({l2, 14, where == 1 ? 12.0 : 14.0, 5}, kLightBlue, 0.5);
            Segment({pos, 2}, {pos, 22}, 1.8);
        }
    }
    void Circular(bool clockwise) {
        QPainterPath arc;
        arc.arcMoveTo(QRectF(5, 5, 14, 14), clockwise ? 150 : 30);
        arc.arcTo(QRectF(5, 5, 14, 14), clockwise ? 150 : 30, clockwise ? -260 : 260);
        Shape(arc, QColor(), 1.8);
        if (clockwise) ArrowHead({6.2, 8.0}, 110);
        else ArrowHead({17.8, 8.0}, 70);
    }
    void Stack(bool frontOnTop, bool highlightFront) {
        const QRectF a(4, 4, 11, 11), b(9, 9, 11, 11);
        const QColor ca = highlightFront ? kPaper : kLightBlue, cb = highlightFront ? kLightBlue : kPaper;
        if (frontOnTop) {
            Box(a, ca, 0.5);
            Box(b, cb, 0.5);
        } else {
            Box(b, cb, 0.5);
            Box(a, ca, 0.5);
        }
    }

    QPainter& p;
    // Draw may change this for a picture with white lettering, so a GlyphPainter serves for one
    // picture and is then thrown away.
    QColor ink;
    // Affects fills only. The outline is already right, because the caller passes the disabled
    // text colour as `ink`.
    bool disabled;
};

// Paints from back to front, so the order of the calls inside a case matters. Coordinates are grid
// units from 0 to 24. Pen and brush carry over from one call to the next; a case that draws with
// `p` directly must therefore set both first. There is no default case: a new Glyph without a case
// here gives an empty picture that is still a valid icon.
void GlyphPainter::Draw(Glyph g) {
    switch (g) {
        case Glyph::None:
            break;
        case Glyph::Person:
            Person({12, 12}, 14, kBlue);
            break;
        case Glyph::NewPerson:
            Person({10, 11}, 13, kBlue);
            PlusBadge();
            break;
        case Glyph::Group:
        case Glyph::NewGroup:
            // The two figures at the back come first, so that the one in front covers part of
            // them.
            Person({6.5, 10.5}, 10, kLightBlue);
            Person({17.5, 10.5}, 10, kLightBlue);
            Person({12, 13}, 12, kBlue);
            if (g == Glyph::NewGroup) PlusBadge();
            break;
        case Glyph::Table:
            Table({12, 12}, 5, 6);
            break;
        case Glyph::NewTable:
            // Smaller than the plain table and moved up and left, to leave more of it visible
            // beside the badge.
            Table({10, 10}, 4.2, 6);
            PlusBadge();
            break;
        case Glyph::Seaters:
            // Three tables take three corners; the fourth is left for the badge.
            Table({6, 7}, 2.8, 5);
            Table({17, 7}, 2.8, 5);
            Table({6, 17}, 2.8, 5);
            PlusBadge();
            break;
        case Glyph::AutoSeat:
            Table({10, 13}, 4.2, 6);
            // A spark: seats filled for you.
            Polyline({{19, 2}, {20.2, 5.8}, {24, 7}, {20.2, 8.2}, {19, 12}, {17.8, 8.2}, {14, 7}, {17.8, 5.8}}, true,
                     kYellow);
            break;
        case Glyph::Columns:
            Box({3, 4, 18, 16}, kPaper, 0.5);
            p.setPen(Qt::NoPen);
            p.setBrush(Fill(kLightBlue));
            // The marked column goes in before the rules, so that they stay on top of it. It spans
            // 9.5 to 14.5, between the rules at 9 and 15, and its ends are inset by 0.75 to spare
            // the frame.
            p.drawRect(QRectF(9.5, 4.75, 5, 14.5));
            Segment({9, 4}, {9, 20}, 1.0);
            Segment({15, 4}, {15, 20}, 1.0);
            Segment({3, 8}, {21, 8}, 1.0);
            Segment({3, 12}, {21, 12}, 1.0);
            Segment({3, 16}, {21, 16}, 1.0);
            break;
        case Glyph::Sheets:
        case Glyph::NewSheet:
            Box({3, 3, 18, 13}, kPaper, 0.5);
            Lines(6, 18, 7, 3);
            // The tabs hang from the lower edge of the sheet at y = 16. Being open, they get no
            // line of their own there. The first is coloured to stand for the current sheet.
            Polyline({{3, 16}, {4.5, 20}, {10, 20}, {11.5, 16}}, false, kLightBlue);
            Polyline({{11.5, 16}, {13, 20}, {18, 20}, {19.5, 16}}, false, kPaper);
            if (g == Glyph::NewSheet) PlusBadge();
            break;
        case Glyph::Floor:
            Box({2, 3, 20, 18}, QColor(235, 228, 215), 0.5);
            Table({8, 9}, 2.4, 5);
            Table({16, 9}, 2.4, 5);
            Box({6, 15.5, 12, 3}, kWood, 0.5);
            break;
        case Glyph::EventCard:
            Box({3, 4, 18, 16}, kPaper, 1.5);
            p.setPen(Qt::NoPen);
            p.setBrush(Fill(kRed));
            // Inset by 0.75 from the card at (3, 4), so the outline that Box has drawn stays
            // visible round the band.
            p.drawRect(QRectF(3.75, 4.75, 16.5, 4));
            Lines(6, 18, 12, 3, 2.6);
            break;
        case Glyph::Report:
            Page({4, 2, 16, 20});
            p.setPen(Qt::NoPen);
            p.setBrush(Fill(kBlue));
            // The bars share a base line at y = 19: 14 + 5, 10 + 9 and 12 + 7. Keep those sums
            // equal when changing a height.
            p.drawRect(QRectF(7, 14, 2.5, 5));
            p.drawRect(QRectF(11, 10, 2.5, 9));
            p.drawRect(QRectF(15, 12, 2.5, 7));
            Lines(7, 13, 6, 1);
            break;
        case Glyph::Cards:
            // A tent card standing on the table.
            Polyline({{3, 19}, {7, 6}, {17, 6}, {21, 19}}, true, kPaper);
            Segment({7, 6}, {6, 10}, 1.0);
            Lines(9, 15, 11, 2, 3);
            Segment({2, 20}, {22, 20}, 1.2);
            break;
        case Glyph::Expand:
        case Glyph::Collapse:
            Box({5, 5, 14, 14}, kPaper, 1);
            Segment({8.5, 12}, {15.5, 12}, 1.8);
            // The plus is the minus sign of the shared part with an upright stroke added, so the
            // two pictures differ by this line alone. The pair for all rows below works the same
            // way.
            if (g == Glyph::Expand) Segment({12, 8.5}, {12, 15.5}, 1.8);
            break;
        case Glyph::ExpandAll:
        case Glyph::CollapseAll:
            Box({2, 2, 11, 11}, kPaper, 1);
            Box({11, 11, 11, 11}, kPaper, 1);
            Segment({4.5, 7.5}, {10.5, 7.5}, 1.6);
            Segment({13.5, 16.5}, {19.5, 16.5}, 1.6);
            if (g == Glyph::ExpandAll) {
                Segment({7.5, 4.5}, {7.5, 10.5}, 1.6);
                Segment({16.5, 13.5}, {16.5, 19.5}, 1.6);
            }
            break;
        case Glyph::TaskPane:
            Window({2, 3, 20, 18});
            p.setPen(Qt::NoPen);
            p.setBrush(Fill(kLightBlue));
            // Starts at 6.5, just under the title strip, which ends at 3 + 0.75 + 2.5 = 6.25, and
            // stops at 20.25, short of the lower outline at 21.
            p.drawRect(QRectF(2.75, 6.5, 6, 13.75));
            break;
        case Glyph::Toolbars:
        case Glyph::Customize:
            Window({2, 3, 20, 18});
            Box({4.5, 8, 4, 3}, kLightBlue, 0.3);
            Box({10, 8, 4, 3}, kLightBlue, 0.3);
            Box({15.5, 8, 4, 3}, kLightBlue, 0.3);
            if (g == Glyph::Customize) {
                // A pencil across the window.
                Polyline({{9, 20}, {8, 23}, {11, 22}, {21, 12}, {19, 10}}, true, kYellow);
            }
            break;
        case Glyph::Program:
            Table({12, 12}, 5.5, 8);
            break;

        case Glyph::NewPage:
            Page({4, 2, 15, 20});
            Polyline({{19, 1}, {20, 4}, {23, 5}, {20, 6}, {19, 9}, {18, 6}, {15, 5}, {18, 4}}, true, kYellow);
            break;
        case Glyph::Folder:
            Polyline({{2, 6}, {9, 6}, {11, 8}, {22, 8}, {22, 20}, {2, 20}}, true, kYellow);
            Segment({2, 11}, {22, 11}, 1.0);
            break;
        case Glyph::Disk:
        case Glyph::DiskAs:
            Polyline({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}}, true, kBlue);
            Box({7, 3, 10, 6}, kPaper, 0.3);
            Box({6, 13, 12, 8}, kPaper, 0.3);
            // The pencil is drawn over the finished disk; it is what tells the two pictures apart
            // when the theme has neither icon.
            if (g == Glyph::DiskAs) Polyline({{13, 22}, {12, 24}, {15, 23}, {23, 15}, {21, 13}}, true, kYellow);
            break;
        case Glyph::Printer:
        case Glyph::PrintSetup:
            Box({6, 3, 12, 6}, kPaper, 0.3);
            Box({2, 9, 20, 9}, QColor(200, 200, 200), 1.5);
            Box({6, 15, 12, 7}, kPaper, 0.3);
            if (g == Glyph::PrintSetup) Circle({18.5, 12.5}, 1.3, kGreen, 1.0);
            break;
        case Glyph::PrintPreview:
            Page({3, 2, 14, 19});
            Magnifier({14, 14}, 4.2);
            break;
        case Glyph::PageSetup:
        case Glyph::PageBounds: {
            Page({4, 2, 16, 20});
            // The braces of this case give `dash` a scope of its own. Without them the case labels
            // further down would jump over its initialisation, which C++ does not allow.
            QPen dash(ink, 1.0, Qt::DashLine);
            p.setPen(dash);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(7, 6, 10, 13));
            break;
        }
        case Glyph::Mail:
            Box({2, 5, 20, 14}, kPaper, 0.5);
            Polyline({{2, 5}, {12, 13}, {22, 5}});
            break;
        case Glyph::Exit:
            Box({3, 3, 11, 18}, QColor(200, 200, 200), 0.5);
            Arrow({9, 12}, {22, 12});
            break;
        case Glyph::Scissors:
            Circle({7, 18}, 3, QColor(), 1.6);
            Circle({17, 18}, 3, QColor(), 1.6);
            Segment({9, 15.5}, {17, 3}, 1.6);
            Segment({15, 15.5}, {7, 3}, 1.6);
            break;
        case Glyph::Copy:
            Page({3, 2, 12, 15});
            Page({9, 7, 12, 15});
            break;
        case Glyph::Paste:
            Box({4, 4, 16, 18}, kWood, 1.5);
            Box({8, 2, 8, 4}, QColor(200, 200, 200), 0.5);
            Page({9, 9, 10, 11});
            break;
        case Glyph::Delete:
            // The cross is drawn twice: 3.2 wide in ink, then 2.0 wide in red over it, which
            // leaves an edge of 0.6 on either side. The red goes through Fill by hand because
            // setPen does not pass through Shape, and it would otherwise stay red in a disabled
            // icon.
            Segment({5, 5}, {19, 19}, 3.2);
            Segment({19, 5}, {5, 19}, 3.2);
            p.setPen(QPen(Fill(kRed), 2.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(5, 5), QPointF(19, 19));
            p.drawLine(QPointF(19, 5), QPointF(5, 19));
            break;
        case Glyph::Undo:
        case Glyph::Redo: {
            QPainterPath arc;
            // Redo is Undo mirrored about x = 12: the start 6 becomes 18, the control point 22
            // becomes 2 and the end 18 becomes 6. The arrow heads follow the same rule, 4.5 to
            // 19.5 for the tip and 215 to 180 - 215 = -35 degrees, so change both sides together.
            if (g == Glyph::Undo) {
                arc.moveTo(6, 10);
                arc.cubicTo(12, 3, 22, 7, 18, 18);
            } else {
                arc.moveTo(18, 10);
                arc.cubicTo(12, 3, 2, 7, 6, 18);
            }
            Shape(arc, QColor(), 2.0);
            if (g == Glyph::Undo) ArrowHead({4.5, 12}, 215, 5);
            else ArrowHead({19.5, 12}, -35, 5);
            break;
        }
        case Glyph::SelectAll: {
            QPen dash(ink, 1.4, Qt::DashLine);
            p.setPen(dash);
            // Drawn directly because Shape would replace the dashed pen with a solid one.
            p.setBrush(Fill(kLightBlue));
            p.drawRect(QRectF(3, 4, 18, 16));
            break;
        }
        case Glyph::Find:
            Magnifier({10, 10}, 6);
            break;
        case Glyph::FindNext:
        case Glyph::FindPrev:
            Magnifier({9, 9}, 5.5);
            if (g == Glyph::FindNext) Arrow({19, 11}, {19, 22});
            else Arrow({19, 22}, {19, 11});
            break;
        case Glyph::Replace:
            Magnifier({8, 8}, 5);
            Arrow({13, 19}, {22, 19});
            Arrow({22, 15}, {13, 15});
            break;
        case Glyph::NewWindow:
            Window({2, 3, 16, 14});
            PlusBadge();
            break;
        case Glyph::Cascade:
            // From back to front: each window covers the lower right part of the one before and
            // leaves its title strip showing.
            Window({2, 2, 13, 11});
            Window({6, 6, 13, 11});
            Window({10, 10, 12, 11});
            break;
        case Glyph::Tile:
            Window({2, 2, 9.5, 9.5});
            Window({12.5, 2, 9.5, 9.5});
            Window({2, 12.5, 9.5, 9.5});
            Window({12.5, 12.5, 9.5, 9.5});
            break;
        case Glyph::ArrangeIcons:
            Box({2, 2, 20, 20}, kPaper, 0.5);
            Box({4, 17, 5, 3}, kBlue, 0.3);
            Box({10, 17, 5, 3}, kBlue, 0.3);
            Box({16, 17, 4, 3}, kBlue, 0.3);
            break;
        case Glyph::HelpBook:
        case Glyph::ContextHelp:
        case Glyph::HelpSearch:
            Circle({12, 12}, 9.5, kBlue, 1.2);
            // Text changes the painter's font and pen; the save and restore keep that from
            // whatever is drawn afterwards. `ink` is made white because Text takes its colour from
            // there.
            p.save();
            ink = Qt::white;
            Text({2, 2, 20, 20}, QStringLiteral("?"), 15);
            p.restore();
            if (g == Glyph::HelpSearch) Magnifier({16, 16}, 3.5);
            break;
        case Glyph::HelpIndex:
            Box({4, 2, 16, 20}, kBlue, 1.0);
            Box({7, 5, 10, 14}, kPaper, 0.3);
            Lines(9, 15, 8, 3, 3);
            break;
        case Glyph::GettingStarted:
            Segment({6, 2}, {6, 22}, 1.8);
            Polyline({{6, 3}, {20, 3}, {16, 8}, {20, 13}, {6, 13}}, true, kGreen);
            break;
        case Glyph::About:
            Circle({12, 12}, 9.5, kBlue, 1.2);
            p.save();
            ink = Qt::white;
            Text({2, 2, 20, 20}, QStringLiteral("i"), 15);
            p.restore();
            break;
        case Glyph::Gear: {
            // Eight teeth: the outline steps between two radii.
            QPolygonF outline;
            // The 32 points lie 11.25 degrees apart, and (i / 2) % 2 changes the radius after
            // every second point: i = 0 and 1 give 10, 2 and 3 give 7.4, 4 and 5 give 10 again.
            // One tooth and one gap thus take four points, which makes eight teeth.
            for (int i = 0; i < 32; ++i) {
                const double a = i * M_PI / 16;
                const double r = (i / 2) % 2 ? 7.4 : 10.0;
                outline << QPointF(12 + r * std::cos(a), 12 + r * std::sin(a));
            }
            QPainterPath gear;
            gear.addPolygon(outline);
            gear.closeSubpath();
            Shape(gear, QColor(190, 190, 190), 1.2);
            Circle({12, 12}, 3, kPaper, 1.2);
            break;
        }

        case Glyph::AlignTop: AlignGlyph(true, 0); break;
        case Glyph::AlignMiddle: AlignGlyph(true, 1); break;
        case Glyph::AlignBottom: AlignGlyph(true, 2); break;
        case Glyph::AlignLeft: AlignGlyph(false, 0); break;
        case Glyph::AlignCenter: AlignGlyph(false, 1); break;
        case Glyph::AlignRight: AlignGlyph(false, 2); break;
        case Glyph::Across:
            Box({2, 8, 5, 8}, kLightBlue, 0.5);
            Box({9.5, 8, 5, 8}, kLightBlue, 0.5);
            Box({17, 8, 5, 8}, kLightBlue, 0.5);
            break;
        case Glyph::Down:
            Box({8, 2, 8, 5}, kLightBlue, 0.5);
            Box({8, 9.5, 8, 5}, kLightBlue, 0.5);
            Box({8, 17, 8, 5}, kLightBlue, 0.5);
            break;
        case Glyph::SameWidth:
            Box({4, 3, 16, 6}, kLightBlue, 0.5);
            Box({4, 15, 16, 6}, kLightBlue, 0.5);
            // Both arrows start in the middle and point outwards, which together reads as one
            // arrow with two heads.
            Arrow({12, 12}, {21, 12});
            Arrow({12, 12}, {3, 12});
            break;
        case Glyph::SameHeight:
            Box({3, 4, 6, 16}, kLightBlue, 0.5);
            Box({15, 4, 6, 16}, kLightBlue, 0.5);
            Arrow({12, 12}, {12, 3});
            Arrow({12, 12}, {12, 21});
            break;
        case Glyph::SameSize:
            Box({3, 3, 8, 8}, kLightBlue, 0.5);
            Box({13, 13, 8, 8}, kLightBlue, 0.5);
            Arrow({12, 12}, {20, 4});
            break;
        case Glyph::NudgeUp: Arrow({12, 21}, {12, 3}); break;
        case Glyph::NudgeDown: Arrow({12, 3}, {12, 21}); break;
        case Glyph::NudgeLeft: Arrow({21, 12}, {3, 12}); break;
        case Glyph::NudgeRight: Arrow({3, 12}, {21, 12}); break;
        case Glyph::FreeRotate:
            Circular(true);
            // The pivot, filled with the outline colour; it sets free rotation apart from the
            // plain turn to the right.
            Circle({12, 12}, 1.5, ink, 1.0);
            break;
        case Glyph::RotateLeft: Circular(false); break;
        case Glyph::RotateRight: Circular(true); break;
        case Glyph::FlipH:
            // The triangles mirror each other about x = 12: 10 matches 14, and 3 matches 21. FlipV
            // does the same with y.
            Polyline({{10, 4}, {10, 20}, {3, 20}}, true, kLightBlue);
            Polyline({{14, 4}, {14, 20}, {21, 20}}, true, kPaper);
            break;
        case Glyph::FlipV:
            Polyline({{4, 10}, {20, 10}, {20, 3}}, true, kLightBlue);
            Polyline({{4, 14}, {20, 14}, {20, 21}}, true, kPaper);
            break;
        case Glyph::GroupShapes: {
            QPen dash(ink, 1.0, Qt::DashLine);
            p.setPen(dash);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(2, 2, 20, 20));
            // Box and Circle set pens of their own, so the dashes of the frame do not spread to
            // the shapes inside it.
            Box({5, 5, 7, 7}, kLightBlue, 0.5);
            Circle({15, 15}, 4, kLightBlue, 1.2);
            break;
        }
        case Glyph::Ungroup:
            Box({2, 2, 8, 8}, kLightBlue, 0.5);
            Circle({17, 17}, 4.5, kLightBlue, 1.2);
            break;
        case Glyph::Front: Stack(true, true); break;
        case Glyph::Back: Stack(false, false); break;
        case Glyph::Forward:
            Stack(true, true);
            Arrow({20, 6}, {20, 1});
            break;
        case Glyph::Backward:
            Stack(false, false);
            Arrow({20, 1}, {20, 6});
            break;
        case Glyph::Zoom:
            Magnifier({10, 10}, 6.5);
            Segment({7, 10}, {13, 10}, 1.6);
            Segment({10, 7}, {10, 13}, 1.6);
            break;
        case Glyph::ZoomNormal:
            Magnifier({10, 10}, 6.5);
            // The text box from 4 to 16 is centred on (10, 10), the centre of the lens, so that
            // the digit sits in its middle.
            Text({4, 4, 12, 12}, QStringLiteral("1"), 9);
            break;
        case Glyph::ZoomFit:
            Magnifier({11, 11}, 5);
            // Brackets in three corners only: the handle of the magnifier, which reaches 11 + 1.8
            // * 5 = 20 both ways, takes up the fourth.
            Polyline({{2, 6}, {2, 2}, {6, 2}});
            Polyline({{18, 2}, {22, 2}, {22, 6}});
            Polyline({{2, 18}, {2, 22}, {6, 22}});
            break;
        case Glyph::ZoomSelection: {
            QPen dash(ink, 1.0, Qt::DashLine);
            p.setPen(dash);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(2, 2, 14, 12));
            // Comes after the frame so that the lens covers the corner it lies on.
            Magnifier({14, 13}, 4.5);
            break;
        }
        case Glyph::Pan:
            Arrow({12, 12}, {12, 2});
            Arrow({12, 12}, {12, 22});
            Arrow({12, 12}, {2, 12});
            Arrow({12, 12}, {22, 12});
            break;
        case Glyph::Grid:
        case Glyph::GridProps:
            p.setPen(Qt::NoPen);
            // Not passed through Fill, since `ink` is already the disabled colour when it needs to
            // be. The dots lie at 3, 7.5, 12, 16.5 and 21 both ways.
            p.setBrush(ink);
            for (int x = 0; x < 5; ++x)
                for (int y = 0; y < 5; ++y) p.drawEllipse(QPointF(3 + x * 4.5, 3 + y * 4.5), 0.9, 0.9);
            if (g == Glyph::GridProps) {
                // The paper fill hides the dots beneath it, so this has to follow the grid.
                Box({11, 11, 11, 11}, kPaper, 1);
                Lines(13, 20, 14, 3, 2.5);
            }
            break;
        case Glyph::Snap: {
            QPainterPath magnet;
            magnet.moveTo(5, 4);
            magnet.lineTo(5, 13);
            // The rectangle has its centre at y = 13, so the arc begins exactly where the left arm
            // ends, at (5, 13), runs through the bottom and meets the right arm at (19, 13).
            // Moving the arms means moving this rectangle as well.
            magnet.arcTo(QRectF(5, 6, 14, 14), 180, 180);
            magnet.lineTo(19, 4);
            Shape(magnet, QColor(), 4.0);
            // The red tips are narrower than the 4.0 stroke under them, which leaves an edge of
            // ink. The flat cap makes them end exactly at y = 4 and y = 7.
            p.setPen(QPen(Fill(kRed), 2.6, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(5, 4), QPointF(5, 7));
            p.drawLine(QPointF(19, 4), QPointF(19, 7));
            break;
        }
        case Glyph::Select:
            Polyline({{6, 2}, {6, 19}, {10, 15}, {13, 22}, {16, 21}, {13, 14}, {19, 14}}, true, kPaper);
            break;
        case Glyph::Vertices:
            Polyline({{3, 19}, {10, 5}, {21, 12}});
            // Each handle is 3 wide and centred on a corner of the line: 1.5 + 1.5 = 3 and 17.5 +
            // 1.5 = 19 for the first. Move a corner and its handle together.
            Box({1.5, 17.5, 3, 3}, kPaper, 0);
            Box({8.5, 3.5, 3, 3}, kPaper, 0);
            Box({19.5, 10.5, 3, 3}, kPaper, 0);
            break;
        case Glyph::Properties:
            Page({4, 2, 16, 20});
            Lines(7, 16, 9, 4);
            break;
        case Glyph::Line: Segment({3, 21}, {21, 3}, 1.8); break;
        case Glyph::Polyline: Polyline({{2, 18}, {8, 6}, {14, 16}, {22, 4}}); break;
        case Glyph::Polygon: Polyline({{12, 2}, {22, 9}, {18, 21}, {6, 21}, {2, 9}}, true, kLightBlue); break;
        case Glyph::Rect: Box({3, 5, 18, 14}, kLightBlue, 0); break;
        case Glyph::Polycurve: {
            QPainterPath wave;
            wave.moveTo(2, 16);
            // The control points on either side of (12, 12), which are (10, 2) and (14, 22), lie
            // on one straight line through it; this keeps the wave free of a kink where the two
            // curves meet.
            wave.cubicTo(6, 2, 10, 2, 12, 12);
            wave.cubicTo(14, 22, 18, 22, 22, 8);
            Shape(wave, QColor(), 1.8);
            break;
        }
        case Glyph::ClosedCurve: {
            QPainterPath blob;
            blob.moveTo(4, 12);
            blob.cubicTo(2, 2, 16, 0, 20, 8);
            blob.cubicTo(24, 16, 14, 24, 8, 20);
            // Ends on the starting point (4, 12), so the outline is closed without a closing line.
            blob.cubicTo(5, 18, 5, 15, 4, 12);
            Shape(blob, kLightBlue, 1.6);
            break;
        }
        case Glyph::Ellipse: {
            QPainterPath e;
            e.addEllipse(QRectF(2, 5, 20, 14));
            Shape(e, kLightBlue);
            break;
        }
        case Glyph::Text: Text({0, 0, 24, 24}, QStringLiteral("T"), 20, false); break;
        case Glyph::Image:
            Box({2, 4, 20, 16}, kPaper, 0.5);
            Polyline({{3, 19}, {9, 11}, {13, 16}, {16, 13}, {21, 19}}, true, kGreen);
            Circle({16, 8}, 1.8, kYellow, 1.0);
            break;
        case Glyph::Port:
            Circle({12, 12}, 6, kPaper, 1.6);
            Segment({8, 8}, {16, 16}, 1.6);
            Segment({16, 8}, {8, 16}, 1.6);
            break;
    }
}

// Draws a Glyph whenever Qt asks for it, which keeps the picture sharp at every size. It holds
// nothing but the glyph, so copies are cheap and there is no cached picture to renew.
class GlyphEngine : public QIconEngine {
public:
    explicit GlyphEngine(Glyph glyph) : m_glyph(glyph) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Moved before scaling, so that the corner of `rect` counts in the painter's own units and
        // not in grid units.
        painter->translate(rect.topLeft());
        // The shorter side decides, which keeps the picture square and inside `rect`: 48 x 32
        // gives 32 / 24 = 1.33. The picture then starts at the top left corner and is not centred.
        const double scale = std::min(rect.width(), rect.height()) / 24.0;
        painter->scale(scale, scale);
        const bool disabled = mode == QIcon::Disabled;
        // Read at each painting and not kept, so a change between light and dark colours shows the
        // next time the icon is painted.
        const QPalette palette = QGuiApplication::palette();
        QColor ink = palette.color(QPalette::WindowText);
        if (disabled) ink = palette.color(QPalette::Disabled, QPalette::WindowText);
        GlyphPainter(*painter, ink, disabled).Draw(m_glyph);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        // A new pixmap has undefined contents; without this the parts the picture leaves free
        // could show rubbish.
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    // QIcon asks for this when it needs an engine of its own; the new engine belongs to whoever
    // asked.
    QIconEngine* clone() const override { return new GlyphEngine(m_glyph); }
    QString key() const override { return QStringLiteral("banquora-glyph"); }

private:
    Glyph m_glyph;
};

// The QIcon takes over the engine and deletes it.
QIcon GlyphIcon(Glyph glyph) { return glyph == Glyph::None ? QIcon() : QIcon(new GlyphEngine(glyph)); }

// A theme icon whose disabled form is plainly faded: the themes' own grey
// pictures hardly change when the style greys them, so a button that cannot
// be used would look like one that can.
class FadedWhenDisabledEngine : public QIconEngine {
public:
    explicit FadedWhenDisabledEngine(QIcon icon) : m_icon(std::move(icon)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->save();
        if (mode == QIcon::Disabled) painter->setOpacity(0.35);
        // In disabled mode the normal picture is asked for, because the fading has already been
        // set on the painter; asking for the disabled one would add the style's greying on top of
        // it. Other modes pass through unchanged.
        m_icon.paint(painter, rect, Qt::AlignCenter, mode == QIcon::Disabled ? QIcon::Normal : mode, state);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        // Goes through this engine's own paint, so that a button which fetches a pixmap gets the
        // faded picture too. The pixmap of m_icon would miss the fading.
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State state) override {
        // The mode is left out on purpose of both size queries: paint builds the disabled form
        // from the normal picture, so the sizes of the normal one hold for both.
        return m_icon.actualSize(size, QIcon::Normal, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State state) override {
        return m_icon.availableSizes(QIcon::Normal, state);
    }
    QIconEngine* clone() const override { return new FadedWhenDisabledEngine(m_icon); }
    QString key() const override { return QStringLiteral("banquora-faded"); }

private:
    QIcon m_icon;
};

}  // namespace

// Prepares the search for theme icons. It only adds to the paths Qt already has and fills in theme
// names that are missing, so a theme set by the desktop is kept.
void SetUpIconTheme() {
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = QDir(dir).filePath(QStringLiteral("icons"));
        // Skips folders that are already listed, since an icon search would go through them twice,
        // and those that do not exist. New ones go at the end and so rank below Qt's own.
        if (!paths.contains(icons) && QFileInfo(icons).isDir()) paths << icons;
    }
    // Added separately in case the environment's list of data folders leaves these usual places
    // out.
    for (const char* dir : {"/usr/share/icons", "/usr/local/share/icons"})
        if (!paths.contains(QLatin1String(dir)) && QFileInfo(QLatin1String(dir)).isDir()) paths << QLatin1String(dir);
    QIcon::setThemeSearchPaths(paths);
    // The desktop's own theme when it has one; Breeze otherwise, and for
    // the names the desktop's theme lacks.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));
    // hicolor is the base theme into which programs install icons of their own, so it is treated
    // here as no choice at all. The fallback is tested apart from the theme, because a desktop may
    // set one without the other.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("breeze"));
}

// Gives a null icon for a number that is not in the table. For 2021, which has no theme name, the
// result is the drawn picture; for 57600 it is the theme's "document-new", or the drawn page when
// the theme lacks it.
QIcon CommandIcon(int commandId) {
    const auto& table = IconTable();
    auto it = table.find(commandId);
    if (it == table.end()) return QIcon();
    const QIcon drawn = GlyphIcon(it->second.glyph);
    if (!it->second.themeName) return drawn;
    // Null when neither the theme nor its fallback has the name, which is what the test below
    // relies on.
    const QIcon themed = QIcon::fromTheme(QLatin1String(it->second.themeName));
    return themed.isNull() ? drawn : QIcon(new FadedWhenDisabledEngine(themed));
}

// Leaves the theme out, so the picture has the same shape on every desktop. An unknown number
// gives a null icon, as in CommandIcon.
QIcon DrawnCommandIcon(int commandId) {
    const auto& table = IconTable();
    auto it = table.find(commandId);
    return it == table.end() ? QIcon() : GlyphIcon(it->second.glyph);
}

QIcon ProgramIcon() {
    // The picture of the desktop entry when SVG can be shown; drawn else.
    const QString svg = QStringLiteral(":/icons/banquora.svg");
    // Both tests are needed. The file may be there while Qt has no SVG reader, and an icon made
    // from it would then not be null and yet show nothing, so that no caller could tell.
    if (QFileInfo::exists(svg) && QImageReader::supportedImageFormats().contains("svg")) return QIcon(svg);
    return GlyphIcon(Glyph::Program);
}

}  // namespace bq
