/*
 * Shows a floor plan on a scrolling canvas with two rulers and passes mouse, wheel and key input
 * to the controller. The viewport holds scale and origin and maps between canvas pixels and the
 * plan's logical units; the scroll bars and rulers follow it. Painting goes from desk, floor and
 * grid through the components to the selection and drawing marks on top. While components are
 * dragged, the still ones come from a pixmap. The view also runs the dialogs and prints the plan.
 * Detach ends its work with the document, after which painting shows only the desk.
 */
#include "floorplan/ui/CAFloorplanView.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAFloorplanPages.h"
#include "floorplan/CAFloorplanPrintLayout.h"
#include "floorplan/CAFloorplanStringIds.h"
#include "floorplan/CAFloorplanUndoUnit.h"
#include "floorplan/CASeaterComponent.h"
#include "floorplan/CAComponentProperties.h"
#include "floorplan/ui/CAComponentPropertiesDlg.h"
#include "floorplan/ui/CAGridPropertiesDlg.h"
#include "floorplan/ui/CAImageFile.h"
#include "floorplan/ui/CAMeasurementsDlg.h"
#include "floorplan/ui/CAFloorplanPrinting.h"
#include "floorplan/ui/CAFloorplanRenderer.h"
#include "floorplan/ui/CAFloorplanRuler.h"
#include "floorplan/ui/CAQtTextMeasurer.h"
#include "model/CAEvent.h"
#include "model/CAEventDoc.h"
#include "model/CASeater.h"
#include "platform/core/diagram/DgHitTest.h"
#include "platform/ui/QtText.h"

using namespace dg;

namespace {

// Around the floor: the desk the sheet of the floor lies on.
const QColor kDesk(0xA8, 0xAC, 0xB0);
const QColor kSelection(0x1E, 0x64, 0xC8);
// Repaints reach this many pixels past what changed: handles and the
// selection frame stand out of a component's bounds.
constexpr int kRepaintMargin = 6;
// Grid dots closer than this many pixels are thinned out.
constexpr double kMinGridGap = 7;

int FlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    int f = 0;
    if (buttons & Qt::LeftButton) f |= kLeftButton;
    if (buttons & Qt::RightButton) f |= kRightButton;
    if (buttons & Qt::MiddleButton) f |= kMiddleButton;
    if (mods & Qt::ShiftModifier) f |= kShift;
    if (mods & Qt::ControlModifier) f |= kControl;
    return f;
}

// Keys without a code of their own become kKeyOther, which the key handlers leave to Qt. Alt+Enter
// is one of them, so it never reaches the controller as Return.
int KeyOf(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Shift: return kKeyShift;
        case Qt::Key_Control: return kKeyControl;
        case Qt::Key_PageUp: return kKeyPageUp;
        case Qt::Key_PageDown: return kKeyPageDown;
        case Qt::Key_Tab: return kKeyTab;
        case Qt::Key_Escape: return kKeyEscape;
        case Qt::Key_Return:
        case Qt::Key_Enter: return e->modifiers() & Qt::AltModifier ? kKeyOther : kKeyReturn;
        case Qt::Key_Backspace: return kKeyBackspace;
        default: return kKeyOther;
    }
}

// Cursors the desktop has none of: a magnifier and a turning arrow.
QCursor DrawnCursor(bool zoom) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The white pass is wider and comes first, so the black lines keep a light rim and show on
    // dark ground too.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 4.0}, std::pair{QColor(Qt::black), 2.0}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        if (zoom) {
            p.drawEllipse(QRectF(3, 3, 12, 12));
            p.drawLine(QPointF(14, 14), QPointF(21, 21));
        } else {
            p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 280 * 16);
            QPainterPath head;
            head.moveTo(17, 2);
            head.lineTo(21, 8);
            head.lineTo(14, 8);
            p.drawPath(head);
        }
    }
    // The hot spot is the middle of the round part: 3 + 12 / 2 = 9 for the lens, 4 + 16 / 2 = 12
    // for the arc.
    return QCursor(pm, zoom ? 9 : 12, zoom ? 9 : 12);
}

}  // namespace

CAFloorplanView::CAFloorplanView(CAEventDoc& doc, bq::Frame* frame, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(doc), m_frame(frame) {
    CAFloorplanModel& model = doc.GetFloorplanModel();
    // Labels are fitted to the text as the canvas draws it.
    model.SetTextMeasurer(&CAQtTextMeasurer::Instance());
    m_viewport.SetModel(&model);
    m_viewport.SetDisplay(this);
    GetController().SetHost(this);
    m_recorder = std::make_unique<CAFloorplanEditRecorder>(&model);
    GetController().SetEditRecorder(m_recorder.get());

    m_hRuler = new CAFloorplanRuler(m_viewport, Qt::Horizontal, this);
    m_vRuler = new CAFloorplanRuler(m_viewport, Qt::Vertical, this);
    m_corner = new QWidget(this);
    m_corner->setAutoFillBackground(true);
    const int t = CAFloorplanRuler::Thickness();
    setViewportMargins(t, t, 0, 0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    // Without tracking, Qt reports moves only while a button is held, and the ruler marks and the
    // insertion preview would not follow the pointer.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the canvas before a paint, so each paint must cover its whole rectangle;
    // PaintBackground does so with the desk colour.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    doc.AddView(this);
}

CAFloorplanView::~CAFloorplanView() { Detach(); }

// Takes effect once: the destructor calls it too, and m_attached stops a second pass. The tool is
// cancelled while the viewport still has its model and display, since cancelling may need them.
// The cleared flag also keeps paint, mouse, wheel and key events from reaching the controller.
void CAFloorplanView::Detach() {
    if (!m_attached) return;
    m_attached = false;
    GetController().CancelTool();
    m_viewport.SetDisplay(nullptr);
    m_viewport.SetModel(nullptr);
    if (bq::Document* doc = GetDocument()) doc->RemoveView(this);
}

CAFloorplanModel& CAFloorplanView::GetModel() { return m_doc.GetFloorplanModel(); }

int CAFloorplanView::GetKind() const { return CAKind::kFloorPlan; }

void CAFloorplanView::OnInitialUpdate() {
    m_viewport.SetDisplaySize(viewport()->width(), viewport()->height());
    m_viewport.OnInitialUpdate();
}

void CAFloorplanView::OnSeaterChanged(int /*code*/, CASeater* seater, int /*fieldId*/) {
    if (seater) GetModel().FindSeaterComponent(seater->GetId());
}

// --- Display ---

void CAFloorplanView::InvalidateArea(const BoundsF& area) {
    const PointF a = m_viewport.ToDevice({area.left, area.top}), b = m_viewport.ToDevice({area.right, area.bottom});
    const QRectF r = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
    if (!std::isfinite(r.left()) || !std::isfinite(r.right())) {
        viewport()->update();
        return;
    }
    const QRect visible = viewport()->rect();
    // Clipping comes before the conversion to whole pixels: at high zoom an area may lie far
    // outside the canvas, beyond what an int holds. Rounding outwards in toAlignedRect keeps
    // partly touched pixels in.
    const QRectF clipped = r.adjusted(-kRepaintMargin, -kRepaintMargin, kRepaintMargin, kRepaintMargin)
                               .intersected(QRectF(visible));
    if (!clipped.isEmpty()) viewport()->update(clipped.toAlignedRect());
}

void CAFloorplanView::InvalidateAll() { viewport()->update(); }

void CAFloorplanView::OnViewChanged() {
    UpdateScrollBars();
    m_hRuler->update();
    m_vRuler->update();
}

void CAFloorplanView::SetCursorShape(CursorShape shape) {
    switch (shape) {
        case CursorShape::Move: viewport()->setCursor(Qt::SizeAllCursor); break;
        case CursorShape::SizeHorizontal: viewport()->setCursor(Qt::SizeHorCursor); break;
        case CursorShape::SizeVertical: viewport()->setCursor(Qt::SizeVerCursor); break;
        case CursorShape::SizeDiagonal: viewport()->setCursor(Qt::SizeFDiagCursor); break;
        case CursorShape::SizeAntiDiagonal: viewport()->setCursor(Qt::SizeBDiagCursor); break;
        case CursorShape::Insert: viewport()->setCursor(Qt::CrossCursor); break;
        case CursorShape::OpenHand: viewport()->setCursor(Qt::OpenHandCursor); break;
        case CursorShape::ClosedHand: viewport()->setCursor(Qt::ClosedHandCursor); break;
        case CursorShape::Zoom: viewport()->setCursor(DrawnCursor(true)); break;
        case CursorShape::Rotate: viewport()->setCursor(DrawnCursor(false)); break;
        case CursorShape::Arrow: viewport()->unsetCursor(); break;
    }
}

void CAFloorplanView::UpdateScrollBars() {
    // Setting a bar's range or value can make Qt call scrollContentsBy, which would scroll the
    // viewport to the rounded bar position. The flag breaks that circle both ways:
    // scrollContentsBy returns while the bars are being set, and this method returns while a
    // scroll by the bars is under way.
    if (m_settingBars) return;
    m_settingBars = true;
    const BoundsF range = m_viewport.GetScrollRange();
    const double s = m_viewport.GetScale();
    const PointF o = m_viewport.GetOrigin();
    auto set = [&](QScrollBar* bar, double lo, double hi, double at, int page) {
        // Bars count in pixels: at scale 2 a range from -100.2 to 500.2 becomes -201 to 1001.
        // Rounding outwards keeps both ends in reach.
        bar->setRange(static_cast<int>(std::floor(lo * s)), static_cast<int>(std::ceil(hi * s)));
        bar->setPageStep(std::max(1, page));
        // A line is 10 logical units.
        bar->setSingleStep(std::max(1, static_cast<int>(std::lround(10 * s))));
        bar->setValue(static_cast<int>(std::lround(at * s)));
    };
    set(horizontalScrollBar(), range.left, range.right, o.x, viewport()->width());
    set(verticalScrollBar(), range.top, range.bottom, o.y, viewport()->height());
    m_settingBars = false;
}

void CAFloorplanView::scrollContentsBy(int, int) {
    if (m_settingBars) return;
    const double s = m_viewport.GetScale();
    m_settingBars = true;
    // The place is read from both bars, not from the distances Qt passes, so no error adds up over
    // many scrolls; dividing by the scale turns pixels back into logical units.
    m_viewport.ScrollTo({horizontalScrollBar()->value() / s, verticalScrollBar()->value() / s});
    m_settingBars = false;
    m_hRuler->update();
    m_vRuler->update();
}

void CAFloorplanView::LayOutRulers() {
    const int t = CAFloorplanRuler::Thickness();
    // The canvas geometry already leaves out the margins, so the rulers sit just outside it and
    // share its left and top edges. A pixel along the canvas is thus the same pixel along the
    // ruler.
    const QRect vp = viewport()->geometry();
    m_hRuler->setGeometry(vp.left(), vp.top() - t, vp.width(), t);
    m_vRuler->setGeometry(vp.left() - t, vp.top(), t, vp.height());
    m_corner->setGeometry(vp.left() - t, vp.top() - t, t, t);
}

void CAFloorplanView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    LayOutRulers();
    m_viewport.SetDisplaySize(viewport()->width(), viewport()->height());
}

// --- Painting ---

bool CAFloorplanView::IsDraggingComponents() const {
    // A press still pending does not count, nor does any other kind of drag: PaintCanvas takes the
    // stored background only for these three. The cast is there because GetController is not
    // const; the drag is only read.
    const Controller::Drag d = const_cast<CAFloorplanView*>(this)->GetController().GetDrag();
    return d == Controller::Drag::Move || d == Controller::Drag::Resize || d == Controller::Drag::Rotate;
}

// Expects a painter already set to logical units; lengths meant in pixels are divided by the
// scale. Everything in `area` is covered with the desk first, then come the floor's shadow and the
// floor, the grid and last the page outlines.
void CAFloorplanView::PaintBackground(QPainter& p, const BoundsF& area) {
    const double s = m_viewport.GetScale();
    const CAFloorplanModel& model = GetModel();
    // The floor as a sheet on the desk.
    p.fillRect(QRectF(QPointF(area.left, area.top), QPointF(area.right, area.bottom)), kDesk);
    const QRectF floor(0, 0, model.GetWidth(), model.GetHeight());
    p.fillRect(floor.translated(2 / s, 2 / s), QColor(0x80, 0x84, 0x88));
    p.fillRect(floor, Qt::white);

    const GridSettings& g = m_viewport.GetGrid();
    if (g.visible && g.spacingX > 0 && g.spacingY > 0) {
        // Dots at the grid's crossings over the floor; every second, fifth
        // or tenth when they would crowd.
        auto thin = [](double gap) {
            // A gap of 3 pixels gives 6 at every second dot and 15 at every fifth, so 5 is
            // returned.
            for (int k : {1, 2, 5, 10, 20, 50, 100})
                if (gap * k >= kMinGridGap) return k;
            // Even every hundredth dot would be too close; zero in either direction leaves the
            // grid out.
            return 0;
        };
        const int kx = thin(g.spacingX * s), ky = thin(g.spacingY * s);
        if (kx && ky) {
            const double sx = g.spacingX * kx, sy = g.spacingY * ky;
            // Only dots on both the floor and the repainted area are made. Each row starts at a
            // multiple of the spacing, not at the area's edge: with 20 units between dots and the
            // edge at 35, the first is at 40, so partial repaints line up with what is already
            // there.
            const double left = std::max(area.left, 0.0), top = std::max(area.top, 0.0);
            const double right = std::min(area.right, floor.right()), bottom = std::min(area.bottom, floor.bottom());
            QPolygonF dots;
            for (double y = std::ceil(top / sy) * sy; y <= bottom; y += sy)
                for (double x = std::ceil(left / sx) * sx; x <= right; x += sx) dots << QPointF(x, y);
            // The grid stays behind the drawing: its colour, half strength.
            QColor colour = CAFloorplanRenderer::ToQColor(g.colour);
            colour.setAlpha(110);
            QPen pen(colour);
            pen.setCosmetic(true);
            pen.setWidthF(1.5);
            p.setPen(pen);
            p.drawPoints(dots);
        }
    }

    if (m_viewport.IsShowingPageBounds()) {
        const CAFloorplanPrintLayout layout = CAFloorplanPrintLayout::For(model, m_viewport.GetEntries());
        QPen pen(QColor(0x60, 0x60, 0x60), 1, Qt::DashLine);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < layout.PageCount(); ++i) {
            const BoundsF b = layout.PageArea(i);
            p.drawRect(QRectF(QPointF(b.left, b.top), QPointF(b.right, b.bottom)));
        }
    }
}

void CAFloorplanView::PaintFeedback(QPainter& p) {
    CAFloorplanController& c = GetController();
    const double s = m_viewport.GetScale();
    // Dividing by the scale gives the handle's size in logical units, so it stays the same on
    // screen: a handle of, say, 8 pixels is 4 units at scale 2.
    const double h = Controller::kHandleSize / s;
    QPen frame(kSelection, 1, Qt::DotLine);
    frame.setCosmetic(true);
    for (CODComponent* sel : c.GetSelection()) {
        const auto* e = m_viewport.FindEntry(sel);
        if (!e) continue;
        const QRectF r(QPointF(e->bounds.left, e->bounds.top), QPointF(e->bounds.right, e->bounds.bottom));
        p.setPen(frame);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        const auto points = HandlePoints(e->bounds);
        const std::vector<int> handles = c.HandlesOf(*sel);
        QPen edge(Qt::white, 1);
        edge.setCosmetic(true);
        p.setPen(edge);
        if (handles.empty()) {
            // Selected but of a fixed size: small hollow corners.
            QPen grey(kSelection, 1);
            grey.setCosmetic(true);
            p.setPen(grey);
            p.setBrush(Qt::white);
            for (int k : {kTopLeft, kTopRight, kBottomRight, kBottomLeft})
                p.drawRect(QRectF(points[k].x - h / 3, points[k].y - h / 3, 2 * h / 3, 2 * h / 3));
            continue;
        }
        p.setBrush(kSelection);
        for (int k : handles) p.drawRect(QRectF(points[k].x - h / 2, points[k].y - h / 2, h, h));
    }
    const BoundsF band = c.GetBand();
    if (!band.empty) {
        QPen pen(kSelection, 1);
        pen.setCosmetic(true);
        p.setPen(pen);
        QColor fill = kSelection;
        fill.setAlpha(40);
        p.setBrush(fill);
        p.drawRect(QRectF(QPointF(band.left, band.top), QPointF(band.right, band.bottom)));
    }
    PaintDrawingFeedback(p);
    // What the insertion tool will drop follows the pointer, faintly.
    if (const CODComponent* pending = c.GetPendingInsert(); pending && m_pointer.x() >= 0) {
        // The pending component is moved so that its middle falls on the pointer: with bounds from
        // 0 to 40 and the pointer at 100 the shift is 80. Save and restore keep the shift and the
        // opacity from later drawing.
        const BoundsF b = pending->GetBoundsF();
        const PointF at = m_viewport.ToLogical({m_pointer.x(), m_pointer.y()});
        p.save();
        p.setOpacity(0.5);
        p.translate(at.x - (b.left + b.right) / 2, at.y - (b.top + b.bottom) / 2);
        CAFloorplanRenderer(s).PaintComponent(p, *pending);
        p.restore();
    }
}

void CAFloorplanView::PaintDrawingFeedback(QPainter& p) {
    CAFloorplanController& c = GetController();
    const double s = m_viewport.GetScale();
    // The shape being drawn, as it will be, with its points marked.
    if (const ShapeDraft* draft = c.GetDraft(); draft && draft->IsStarted()) {
        // The preview is built for this paint alone and freed with the block. When there is none,
        // the guide lines and points below are still drawn.
        if (std::unique_ptr<CODComponent> preview = c.BuildDraftPreview()) {
            p.save();
            p.setOpacity(0.7);
            CAFloorplanRenderer(s).PaintComponent(p, *preview);
            p.restore();
        }
        QPen guide(kSelection, 1, Qt::DashLine);
        guide.setCosmetic(true);
        p.setPen(guide);
        p.setBrush(Qt::NoBrush);
        const std::vector<PointF> pts = draft->Points();
        QPolygonF poly;
        for (const PointF& pt : pts) poly << QPointF(pt.x, pt.y);
        // A shape dragged out from corner to corner is guided by its box, given by the first two
        // points; a line or a shape set point by point is guided by the path through its points.
        if (IsDraggedShape(draft->Shape()) && pts.size() >= 2 && draft->Shape() != DrawShape::Line)
            p.drawRect(QRectF(poly[0], poly[1]).normalized());
        else
            p.drawPolyline(poly);
        const double h = 5 / s;
        p.setPen(Qt::NoPen);
        p.setBrush(kSelection);
        for (const QPointF& pt : poly) p.drawRect(QRectF(pt.x() - h / 2, pt.y() - h / 2, h, h));
    }
    // The vertices of the shape being edited, each a handle to drag.
    if (CODPointComponent* target = c.GetVertexTarget()) {
        const double h = Controller::kHandleSize / s;
        QPen edge(kSelection, 1);
        edge.setCosmetic(true);
        p.setPen(edge);
        p.setBrush(Qt::white);
        for (const PointF& v : EditableVertices(*target)) p.drawRect(QRectF(v.x - h / 2, v.y - h / 2, h, h));
    }
}

void CAFloorplanView::PaintDragBackground(const std::vector<CODComponent*>& moving) {
    const qreal dpr = viewport()->devicePixelRatioF();
    // The pixmap has the screen's real pixels: a canvas of 800 by 600 at ratio 2 gives 1600 by
    // 1200. With the ratio set on it, the drawing below still works in canvas pixels.
    m_dragBackground = QPixmap(viewport()->size() * dpr);
    m_dragBackground.setDevicePixelRatio(dpr);
    m_dragBackgroundSkips = moving;
    const std::unordered_set<const CODComponent*> skip(moving.begin(), moving.end());
    const double s = m_viewport.GetScale();
    const PointF o = m_viewport.GetOrigin();
    QPainter bp(&m_dragBackground);
    bp.setRenderHint(QPainter::Antialiasing, true);
    bp.setRenderHint(QPainter::TextAntialiasing, true);
    // Scale before translate makes a point land at (x - origin) * scale: with scale 2 and origin
    // 10, x = 25 comes out at pixel 30.
    bp.scale(s, s);
    bp.translate(-o.x, -o.y);
    // The whole canvas is drawn, not just one repaint's rectangle, because later steps of the drag
    // may copy any part of it.
    const BoundsF all = m_viewport.GetVisibleArea();
    PaintBackground(bp, all);
    CAFloorplanRenderer(s).PaintEntries(bp, m_viewport.GetEntries(), all, &skip);
}

void CAFloorplanView::PaintCanvas(QPainter& p, const QRect& rect) {
    const double s = m_viewport.GetScale();
    const PointF o = m_viewport.GetOrigin();
    const PointF a = m_viewport.ToLogical({double(rect.left()), double(rect.top())});
    // QRect's right() and bottom() are the last pixels inside, so one is added to reach the far
    // edge: 100 pixels from 0 end at 99, and the area must reach 100.
    const PointF b = m_viewport.ToLogical({double(rect.right() + 1), double(rect.bottom() + 1)});
    const BoundsF area = BoundsOf(a, b);
    CAFloorplanRenderer renderer(s);
    p.setClipRect(rect);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    auto toLogical = [&](QPainter& q) {
        q.resetTransform();
        q.scale(s, s);
        q.translate(-o.x, -o.y);
    };

    if (IsDraggingComponents()) {
        const std::vector<CODComponent*>& dragged = GetController().GetDragged();
        const qreal dpr = viewport()->devicePixelRatioF();
        if (m_dragBackground.isNull() || m_dragBackground.size() != viewport()->size() * dpr ||
            m_dragBackgroundSkips != dragged)
            PaintDragBackground(dragged);
        p.drawPixmap(rect, m_dragBackground, QRectF(QPointF(rect.topLeft()) * dpr, QSizeF(rect.size()) * dpr).toRect());
        toLogical(p);
        // The moving components come after the whole background, so they show over the others
        // until the drag ends, whatever their z-order.
        for (const CODComponent* d : dragged)
            if (const auto* e = m_viewport.FindEntry(d); e && Intersects(e->drawn, area)) renderer.PaintComponent(p, *d);
    } else {
        // Kept from the press until the drag it was made for begins.
        if (GetController().GetDrag() != Controller::Drag::Pending) {
            m_dragBackground = QPixmap();
            m_dragBackgroundSkips.clear();
        }
        toLogical(p);
        PaintBackground(p, area);
        renderer.PaintEntries(p, m_viewport.GetEntries(), area);
    }
    PaintFeedback(p);
}

void CAFloorplanView::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    if (!m_attached) {
        p.fillRect(event->rect(), kDesk);
        return;
    }
    try {
        for (const QRect& r : event->region()) PaintCanvas(p, r);
    } catch (const std::exception&) {
        // A plan that cannot be drawn shows the desk rather than ending the
        // program; the next edit repaints it.
        p.resetTransform();
        p.fillRect(event->rect(), kDesk);
    }
}

// --- Mouse and keys ---

void CAFloorplanView::SetMarkers(QPointF device) {
    m_hRuler->SetMarker(device.x());
    m_vRuler->SetMarker(device.y());
}

void CAFloorplanView::mousePressEvent(QMouseEvent* event) {
    if (!m_attached) return;
    setFocus(Qt::MouseFocusReason);
    const QPointF at = event->position();
    try {
        GetController().OnMouseDown({at.x(), at.y()}, FlagsOf(event->buttons(), event->modifiers()));
        // What stays put is drawn once now, so that the drag that may follow
        // draws only what moves, from its first step.
        const std::vector<CODComponent*> moving = GetController().GetPendingDragged();
        if (!moving.empty()) PaintDragBackground(moving);
    } catch (const std::exception& e) {
        // Exceptions must not pass through Qt's event loop, so they are reported here; the move,
        // release and double click handlers do the same.
        GetUIState().ReportError(CAUIState::kUnknownErrorId, e.what());
    }
}

void CAFloorplanView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_attached) return;
    const QPointF at = event->position();
    // Asked before the controller acts: a move that ends the insertion must still repaint the
    // canvas, or the faint preview would stay.
    const bool hadPending = GetController().GetPendingInsert() != nullptr;
    if (hadPending && m_pointer.x() >= 0) viewport()->update();
    m_pointer = at;
    SetMarkers(at);
    try {
        GetController().OnMouseMove({at.x(), at.y()}, FlagsOf(event->buttons(), event->modifiers()));
    } catch (const std::exception& e) {
        GetUIState().ReportError(CAUIState::kUnknownErrorId, e.what());
    }
    if (hadPending) viewport()->update();
}

void CAFloorplanView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_attached) return;
    const QPointF at = event->position();
    // The released button is still one of the press: it counts as held.
    const Qt::MouseButtons buttons = event->buttons() | event->button();
    try {
        GetController().OnMouseUp({at.x(), at.y()}, FlagsOf(buttons, event->modifiers()));
    } catch (const std::exception& e) {
        GetUIState().ReportError(CAUIState::kUnknownErrorId, e.what());
    }
}

void CAFloorplanView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_attached) return;
    const QPointF at = event->position();
    try {
        GetController().OnMouseDoubleClick({at.x(), at.y()}, FlagsOf(event->buttons(), event->modifiers()));
    } catch (const std::exception& e) {
        GetUIState().ReportError(CAUIState::kUnknownErrorId, e.what());
    }
}

void CAFloorplanView::wheelEvent(QWheelEvent* event) {
    if (!m_attached) return;
    const QPoint delta = event->angleDelta();
    // A movement in both directions counts as vertical; only a purely sideways one is horizontal.
    const bool horizontal = delta.x() != 0 && delta.y() == 0;
    // Qt counts a wheel in eighths of a degree, 120 to the usual notch, so a fine wheel or
    // touchpad that sends 30 gives 0.25 steps.
    const double steps = (horizontal ? delta.x() : delta.y()) / 120.0;
    const QPointF at = event->position();
    GetController().OnWheel({at.x(), at.y()}, steps, horizontal, FlagsOf(event->buttons(), event->modifiers()));
    event->accept();
}

void CAFloorplanView::keyPressEvent(QKeyEvent* event) {
    const int key = m_attached ? KeyOf(event) : kKeyOther;
    // 1 stands for a first press, 2 for any repeat while held; it is not a running count.
    const int repeat = event->isAutoRepeat() ? 2 : 1;
    if (key != kKeyOther &&
        GetController().OnKeyDown(key, FlagsOf(QApplication::mouseButtons(), event->modifiers()), repeat)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CAFloorplanView::keyReleaseEvent(QKeyEvent* event) {
    const int key = m_attached ? KeyOf(event) : kKeyOther;
    // A held key may send releases between its repeats; only the last, real one is passed to the
    // controller.
    if (!event->isAutoRepeat() && key != kKeyOther &&
        GetController().OnKeyUp(key, FlagsOf(QApplication::mouseButtons(), event->modifiers()))) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void CAFloorplanView::leaveEvent(QEvent* event) {
    // A negative place means the pointer is off the canvas: PaintFeedback then leaves out the
    // insertion preview and the rulers their marks.
    m_pointer = {-1, -1};
    SetMarkers({-1, -1});
    if (GetController().GetPendingInsert()) viewport()->update();
    QAbstractScrollArea::leaveEvent(event);
}

bool CAFloorplanView::focusNextPrevChild(bool) {
    // Tab and Shift+Tab walk the components, not the window's controls.
    return false;
}

// --- Dialogs ---

bool CAFloorplanView::AskZoomPercent(double& percent) {
    QDialog dlg(this);
    dlg.setWindowTitle(bq::ToQString(LoadResString(kStrZoomCaption)));
    auto* spin = new QSpinBox(&dlg);
    spin->setObjectName("zoomPercent");
    spin->setRange(static_cast<int>(Viewport::kMinZoom), static_cast<int>(Viewport::kMaxZoom));
    spin->setSuffix(QStringLiteral(" %"));
    // The spin box works in whole percents and pulls a value outside its range to the nearest end,
    // so OK may return a value other than the one passed in.
    spin->setValue(static_cast<int>(std::lround(percent)));
    auto* form = new QFormLayout(&dlg);
    form->addRow(bq::ToQString(LoadResString(kStrZoomPercent)), spin);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    // On Cancel `percent` stays as the caller gave it.
    if (dlg.exec() != QDialog::Accepted) return false;
    percent = spin->value();
    return true;
}

bool CAFloorplanView::RunGridProperties(CAGridPropertiesModel& page) {
    CAGridPropertiesDlg dlg(page, this);
    return dlg.exec() == QDialog::Accepted;
}

bool CAFloorplanView::RunMeasurements(CAMeasurementsModel& page) {
    CAMeasurementsDlg dlg(page, this);
    return dlg.exec() == QDialog::Accepted;
}

bool CAFloorplanView::AskText(std::string& text) {
    bool ok = false;
    const QString typed = QInputDialog::getMultiLineText(this, bq::ToQString(LoadResString(9404)),
                                                         bq::ToQString(LoadResString(9405)), QString(), &ok);
    // Cancel and text of nothing but blanks both count as no answer and leave `text` alone.
    // Trimming serves only this test: the text goes on as typed.
    if (!ok || typed.trimmed().isEmpty()) return false;
    return bq::FromQStringOrReport(typed, text, true);
}

std::unique_ptr<CODImageComponent> CAFloorplanView::AskImage() {
    const QString path = QFileDialog::getOpenFileName(this, bq::ToQString(LoadResString(9406)), QString(),
                                                      bq::ToQString(LoadResString(9407)));
    // Null means there is nothing to insert, whether the choice was cancelled or the file gave no
    // image; otherwise the caller owns the component.
    if (path.isEmpty()) return nullptr;
    std::unique_ptr<CODImageComponent> image = CAImageFile::Read(path);
    if (!image) return nullptr;
    // A large picture comes in at half the floor at most; it can be
    // resized like any shape.
    const CAFloorplanModel& model = GetModel();
    const BoundsF b = image->GetBoundsF();
    // For a floor of 1000 by 800 and a picture of 2000 by 500, fx is 500 / 2000 = 0.25 and fy is
    // 400 / 500 = 0.8. The smaller one fits both ways and, used for both, keeps the proportions,
    // giving 500 by 125. The 1.0 guards against dividing by a picture without width.
    const double fx = model.GetWidth() / 2.0 / std::max(1.0, WidthOf(b));
    const double fy = model.GetHeight() / 2.0 / std::max(1.0, HeightOf(b));
    const double f = std::min(fx, fy);
    // Pictures already small enough keep their size, and a floor without width or height, which
    // gives 0, does not shrink them to nothing.
    if (f > 0 && f < 1) image->Scale(f, f, 0, 0);
    return image;
}

bool CAFloorplanView::RunComponentProperties(CAComponentPropertiesSheet& sheet, const std::function<void()>& apply) {
    CAComponentPropertiesDlg dlg(sheet, apply, this);
    return dlg.exec() == QDialog::Accepted;
}

bool CAFloorplanView::RunDefaultProperties(DrawDefaults& defaults) {
    CADefaultPropertiesDlg dlg(defaults, this);
    return dlg.exec() == QDialog::Accepted;
}

void CAFloorplanView::RunComponents(CAComponentsList& list, CAFloorplanController& controller) {
    CAComponentsDlg dlg(list, controller, this);
    dlg.exec();
}

// --- Printing ---

bool CAFloorplanView::PrintTo(QPrinter& printer) { return PrintFloorplan(printer, GetModel(), bq::ToQString(m_doc.GetTitle())); }

void CAFloorplanView::Print() {
    QPrinter printer(QPrinter::HighResolution);
    // The plan's page settings go in before the dialog opens, so the user starts from them and
    // PrintTo works with whatever the user leaves.
    SetUpPrinter(printer, GetModel());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintTo(printer);
}

void CAFloorplanView::PrintDirect() {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, GetModel());
    // Without a printer to send it to, printing does nothing.
    if (printer.isValid()) PrintTo(printer);
}

void CAFloorplanView::PrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, GetModel());
    QPrintPreviewDialog preview(&printer, this);
    // Qt emits this whenever it needs the pages again, such as after a change of orientation, so
    // PrintTo may run several times for one preview. Sharing it with the real print keeps both
    // drawn by the same code.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintTo(*p); });
    preview.exec();
}
