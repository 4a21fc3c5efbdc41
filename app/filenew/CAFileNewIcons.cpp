/*
 * Paints the list pictures in code, so no image files are needed. Get builds both icons on its
 * first call through Make, which asks Draw for a 16 and a 32 pixel version of each.
 */
#include "app/filenew/CAFileNewIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace CAFileNewIcons {

namespace {

// A sheet of paper with a folded corner, the lines of a list on it; a new
// event has a spark in its corner.
QPixmap Draw(bool newEvent, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates are on a 16-unit grid: s is 1 at 16 pixels and 2 at 32, so line widths grow
    // with the picture.
    const qreal s = size / 16.0;
    QPainterPath sheet;
    sheet.moveTo(3 * s, 1 * s);
    sheet.lineTo(10 * s, 1 * s);
    sheet.lineTo(13 * s, 4 * s);
    sheet.lineTo(13 * s, 15 * s);
    sheet.lineTo(3 * s, 15 * s);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(0x55, 0x60, 0x70), s));
    p.setBrush(QColor(0xfb, 0xfb, 0xf8));
    p.drawPath(sheet);
    p.drawLine(QPointF(10 * s, 1 * s), QPointF(10 * s, 4 * s));
    p.drawLine(QPointF(10 * s, 4 * s), QPointF(13 * s, 4 * s));
    p.setPen(QPen(QColor(0x3d, 0x7a, 0xc4), s));
    for (int row = 0; row < 4; ++row) p.drawLine(QPointF(5 * s, (6 + 2 * row) * s), QPointF(11 * s, (6 + 2 * row) * s));
    if (newEvent) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf2, 0xa9, 0x00));
        QPainterPath star;
        const QPointF c(12 * s, 4 * s);
        // Eight points 45 degrees apart, alternating between radius 3.6 and 1.3, make a
        // four-pointed star. The first lies to the right of the centre, at (15.6, 4) in grid
        // units.
        for (int i = 0; i < 8; ++i) {
            const qreal r = (i % 2 ? 1.3 : 3.6) * s;
            const qreal a = i * 3.14159265 / 4;
            const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        p.drawPath(star);
    }
    return pixmap;
}

QIcon Make(bool newEvent) {
    QIcon icon;
    for (int size : {16, 32}) icon.addPixmap(Draw(newEvent, size));
    return icon;
}

}  // namespace

const QIcon& Get(int image) {
    // Pixmaps need a running QGuiApplication, so the first call must come after it exists. Any
    // value other than kNewEvent gives the event file picture.
    static const QIcon icons[2] = {Make(false), Make(true)};
    return icons[image == kNewEvent ? 1 : 0];
}

}  // namespace CAFileNewIcons
