/*
 * Prints a floor plan over as many pages as its layout needs. SetUpPrinter transfers the plan's
 * paper and margins to a printer, while PrintFloorplan takes the page as the printer then has it,
 * so settings changed in between are respected. It lays out the plan's entries for that page size
 * and paints each page's area through a scaled and shifted painter.
 */
#include "floorplan/ui/CAFloorplanPrinting.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAFloorplanPrintLayout.h"
#include "floorplan/ui/CAFloorplanRenderer.h"

void SetUpPrinter(QPrinter& printer, const CAFloorplanModel& model) {
    double w = 8.5, h = 11, m[4] = {0.5, 0.5, 0.5, 0.5};
    dg::PaperInches(model.GetPageSettings(), w, h, m);
    // The size is given upright and the orientation turns it: 11 by 8.5 inches becomes an 8.5 by
    // 11 page in landscape. Square paper counts as portrait.
    const QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    const QPageLayout layout(size, w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(m[0], m[1], m[2], m[3]),
                             QPageLayout::Inch);
    printer.setPageLayout(layout);
}

bool PrintFloorplan(QPrinter& printer, const CAFloorplanModel& model, const QString& title) {
    printer.setDocName(title);
    // With full page off, the painter's origin is the corner of the printable area, not of the
    // sheet; the clip rectangle below relies on this and starts at (0, 0).
    printer.setFullPage(false);
    QPainter p;
    if (!p.begin(&printer)) return false;
    // The pages as the printer has them: the user may have chosen other
    // paper in the print dialog than the plan's page settings hold.
    const QRectF inches = printer.pageRect(QPrinter::Inch);
    const std::vector<dg::Viewport::Entry> entries = CAFloorplanRenderer::EntriesOf(model);
    const CAFloorplanPrintLayout layout = CAFloorplanPrintLayout::For(model, entries, inches.width(), inches.height());
    // One logical unit is 1/96 inch on paper: the plan's own scale.
    const double sx = printer.logicalDpiX() / dg::kLogicalPerInch;
    const double sy = printer.logicalDpiY() / dg::kLogicalPerInch;
    const QRectF printable(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    const CAFloorplanRenderer renderer(std::min(sx, sy));
    for (int i = 0; i < layout.PageCount(); ++i) {
        // begin() has already opened the first page, so a new one is requested only from the
        // second on.
        if (i > 0 && !printer.newPage()) break;
        const dg::BoundsF page = layout.PageArea(i);
        p.save();
        // Set before scaling, because the rectangle is in device pixels.
        p.setClipRect(printable);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(sx, sy);
        // Follows the scaling, so the shift is in logical units: an area starting at left 720 is
        // moved to the page's left edge.
        p.translate(-page.left, -page.top);
        // A pen of width 0 is cosmetic in Qt: it stays one device pixel wide whatever the scale.
        QPen floor(QColor(0x80, 0x80, 0x80), 0);
        p.setPen(floor);
        p.setBrush(Qt::NoBrush);
        // The whole plan's outline is drawn for every page, and the clip leaves the part that
        // falls on this one.
        p.drawRect(QRectF(0, 0, model.GetWidth(), model.GetHeight()));
        renderer.PaintEntries(p, entries, page);
        // Drops this page's clip, scale and shift, so that they do not add up on the next page.
        p.restore();
    }
    return p.end();
}
