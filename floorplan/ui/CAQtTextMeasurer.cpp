#include "floorplan/ui/CAQtTextMeasurer.h"

#include <QFontMetricsF>

#include "floorplan/ui/CAFloorplanRenderer.h"
#include "platform/ui/QtText.h"

const CAQtTextMeasurer& CAQtTextMeasurer::Instance() {
    static const CAQtTextMeasurer instance;
    return instance;
}

dg::PointF CAQtTextMeasurer::Measure(const std::string& text, const dg::CODFontProperties* font) const {
    // Pixel sizes are logical units: the sizes come out in logical units.
    const QSizeF size = QFontMetricsF(CAFloorplanRenderer::ToQFont(font)).size(0, bq::ToQStringMultiline(text));
    return {size.width(), size.height()};
}
