/*
 * Draws a ruler beside the canvas, marked in metres or feet. Each paint reads scale, origin and
 * unit from the viewport, so the widget needs a repaint when one of them changes; only the pointer
 * mark is kept here. TickStep picks the distance between labelled ticks, and paintEvent walks the
 * small ticks across the visible stretch.
 */
#include "floorplan/ui/CAFloorplanRuler.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

#include "common/TextUtil.h"
#include "floorplan/CAFloorplanViewport.h"

namespace {
constexpr double kMinLabelGap = 56;
}

CAFloorplanRuler::CAFloorplanRuler(CAFloorplanViewport& viewport, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_viewport(viewport), m_orientation(orientation) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int CAFloorplanRuler::Thickness() { return QFontMetrics(QFont()).height() + 8; }

void CAFloorplanRuler::SetMarker(double at) {
    if (at == m_marker) return;
    m_marker = at;
    update();
}

double CAFloorplanRuler::TickStep(double pixelsPerUnit, double minPixels) {
    // The negated test also catches NaN. Without this way out a zero scale would never reach the
    // wanted gap and the loop would not end.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return 1;
    // With 20 pixels to the unit and a 56 pixel gap, 2.8 units are needed: the search starts at 1,
    // finds 20 and 40 pixels too few and returns 5, which gives 100.
    double step = std::pow(10.0, std::floor(std::log10(minPixels / pixelsPerUnit)));
    for (;;) {
        for (double f : {1.0, 2.0, 5.0})
            if (step * f * pixelsPerUnit >= minPixels) return step * f;
        step *= 10;
    }
}

void CAFloorplanRuler::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.window());
    const bool horizontal = m_orientation == Qt::Horizontal;
    p.setPen(pal.mid().color());
    if (horizontal) p.drawLine(0, height() - 1, width(), height() - 1);
    else p.drawLine(width() - 1, 0, width() - 1, height());

    const int axis = horizontal ? 0 : 1;
    const double perUnit = m_viewport.LogicalPerRulerUnit(axis) * m_viewport.GetScale();
    const double step = TickStep(perUnit, kMinLabelGap);
    // Five or ten small ticks between labels, as the step divides.
    const double leading = step / std::pow(10.0, std::floor(std::log10(step)));
    // A step of 2 gets 4 parts of 0.5, a step of 5 gets 5 parts of 1 and a step of 1 gets 10 parts
    // of 0.1.
    const int minors = leading == 2.0 ? 4 : (leading == 5.0 ? 5 : 10);
    const double origin = horizontal ? m_viewport.GetOrigin().x : m_viewport.GetOrigin().y;
    const double length = horizontal ? width() : height();
    const double firstReal = origin / m_viewport.LogicalPerRulerUnit(axis);
    const double lastReal = firstReal + length / perUnit;
    const int thick = horizontal ? height() : width();
    const QString unit = m_viewport.GetRulerUnit() == CAMeasure::Metre ? QStringLiteral("m") : QStringLiteral("ft");

    p.setPen(pal.windowText().color());
    QFont f = font();
    p.setFont(f);
    const double minor = step / minors;
    // Counting whole ticks and multiplying keeps rounding errors from adding up, and lets k tell
    // major ticks from minor ones.
    for (double k = std::floor(firstReal / minor); k * minor <= lastReal; k += 1) {
        const double real = k * minor;
        const double at = (real - firstReal) * perUnit;
        const bool major = std::fmod(std::round(k), minors) == 0;
        // Halfway ticks are of middle length; with 5 parts no tick falls on 2.5, so there are
        // none.
        const int tick = major ? thick - 2 : (std::fmod(std::round(k), minors / 2.0) == 0 ? thick / 3 : thick / 5);
        if (horizontal) p.drawLine(QPointF(at, thick - tick), QPointF(at, thick));
        else p.drawLine(QPointF(thick - tick, at), QPointF(thick, at));
        if (!major) continue;
        std::string text;
        FormatDouble(text, std::fabs(real) < 1e-9 ? 0.0 : real, kBlankDouble, false, 6);
        QString label = QString::fromLatin1(text.c_str());
        if (std::fabs(real) < 1e-9) label += QLatin1Char(' ') + unit;
        if (horizontal) {
            p.drawText(QPointF(at + 3, QFontMetrics(f).ascent() + 2), label);
        } else {
            p.save();
            p.translate(QFontMetrics(f).ascent() + 2, at - 3);
            p.rotate(-90);
            p.drawText(QPointF(0, 0), label);
            p.restore();
        }
    }
    if (m_marker >= 0) {
        p.setPen(QPen(pal.highlight().color(), 1));
        if (horizontal) p.drawLine(QPointF(m_marker, 0), QPointF(m_marker, thick));
        else p.drawLine(QPointF(0, m_marker), QPointF(thick, m_marker));
    }
}
