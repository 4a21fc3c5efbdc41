#include "app/wizard/CAFloorplanPageModel.h"

#include <cmath>

#include "app/wizard/CAEventSheetContext.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAMeasure.h"
#include "model/CAEvent.h"

namespace {

// The event's lengths as the page shows them: one decimal, halves rounded up.
double ShownLength(float value) { return std::trunc(value * 10.0 + 0.5) * 0.1; }

}  // namespace

CAFloorplanPageModel::CAFloorplanPageModel(const CAEvent& event)
    : m_width(ShownLength(event.m_floorWidth)),
      m_length(ShownLength(event.m_floorLength)),
      m_unit(event.m_floorUnit == 1 ? 1 : 0),
      m_drawingUnit(event.m_drawingUnit),
      m_represents(event.m_represents) {}

void CAFloorplanPageModel::ChangeUnit(std::int32_t unit) {
    unit = unit == 1 ? 1 : 0;
    if (unit == m_unit) return;
    const auto lengthUnit = [](std::int32_t u) -> std::uint16_t { return u == 1 ? CAMeasure::Metre : CAMeasure::Foot; };
    const auto convert = [&](double value) {
        const float converted = CAMeasure{static_cast<float>(value), lengthUnit(m_unit)}.ConvertTo(lengthUnit(unit));
        return std::trunc(converted * 10.0 + 0.45) * 0.1;
    };
    m_width = convert(m_width);
    m_length = convert(m_length);
    m_unit = unit;
    m_drawingUnit = 1.0f;
    m_represents = unit == 1 ? 2.0f : 16.0f;
}

// The event's size is compared as the page showed it when it was opened: a
// width stored with more decimals than the page shows is not a change the
// user made.
bool CAFloorplanPageModel::SizeDiffers(const CAEvent& event) const {
    return std::fabs(m_width - ShownLength(event.m_floorWidth)) > kSizeTolerance ||
           std::fabs(m_length - ShownLength(event.m_floorLength)) > kSizeTolerance ||
           m_unit != (event.m_floorUnit == 1 ? 1 : 0);
}

bool CAFloorplanPageModel::ScaleDiffers(const CAEvent& event) const {
    return m_drawingUnit != event.m_drawingUnit || m_represents != event.m_represents;
}

bool CAFloorplanPageModel::Apply(CAEventSheetContext& context, bool store) const {
    CAEvent& event = *context.event;
    const bool sizeChanged = SizeDiffers(event);
    const bool scaleChanged = ScaleDiffers(event);
    if (!store || !context.floorplan) return sizeChanged || scaleChanged;
    // A new event's floor plan has no size yet: the wizard always sets it up
    // from the page, changed or not.
    const bool setUp = context.wizard;
    if (sizeChanged || setUp) {
        context.floorUnitChanged = m_unit != (event.m_floorUnit == 1 ? 1 : 0);
        context.floorplan->SetSizeAndUnit(static_cast<float>(m_width), static_cast<float>(m_length), m_unit,
                                          context.wizard);
    }
    if (sizeChanged || scaleChanged || setUp) context.floorplan->ApplyScale(m_drawingUnit, m_represents, true);
    return sizeChanged || scaleChanged;
}
