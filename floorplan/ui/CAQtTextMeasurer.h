#pragma once
#include "platform/core/diagram/DgComponent.h"

// Measures label texts with the fonts the canvas draws them in, so that a
// label's box is the text the user sees.
class CAQtTextMeasurer : public dg::TextMeasurer {
public:
    static const CAQtTextMeasurer& Instance();
    dg::PointF Measure(const std::string& text, const dg::CODFontProperties* font) const override;
};
