/*
 * Fills the values behind two floor-plan dialogs from a viewport, converts them between units and
 * writes them back through the model. FromViewport takes a copy, so edits touch nothing until
 * Apply hands them to the model's setters. Values are held as doubles but pass through CAMeasure
 * as floats, so a conversion can round them; the scale comparison in the measurements' Apply
 * allows for that.
 */
#include "floorplan/CAFloorplanPages.h"

#include <algorithm>
#include <cmath>

#include "common/TextUtil.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAFloorplanStringIds.h"
#include "floorplan/CAFloorplanViewport.h"

// Any unit other than inches, centimetres or metres gets the name for feet.
int UnitNameId(std::uint16_t unit) {
    switch (unit) {
        case CAMeasure::Inch: return kStrUnitInches;
        case CAMeasure::Centimetre: return kStrUnitCentimetres;
        case CAMeasure::Metre: return kStrUnitMetres;
        default: return kStrUnitFeet;
    }
}

// --- Grid Properties ---

CAGridPropertiesModel CAGridPropertiesModel::FromViewport(const CAFloorplanViewport& vp) {
    CAGridPropertiesModel m;
    const dg::GridSettings& g = vp.GetGrid();
    m.visible = g.visible;
    m.snap = g.snap;
    m.angleSnap = g.angleSnap;
    m.unit = vp.GetRulerUnit();
    m.spacingX = vp.GetGridSpacingX().ConvertTo(m.unit);
    m.spacingY = vp.GetGridSpacingY().ConvertTo(m.unit);
    m.colour = g.colour;
    return m;
}

double CAGridPropertiesModel::MinSpacing() const { return CAMeasure{0.01f, CAMeasure::Inch}.ConvertTo(unit); }

double CAGridPropertiesModel::MaxSpacing() const {
    // In metres twelve inches is 0.3048, so the 0.5 default wins; in feet both come to 1.
    const double twelveInches = CAMeasure{12.0f, CAMeasure::Inch}.ConvertTo(unit);
    // The spacing a floor in metres starts with (half a metre) lies above
    // twelve inches; a dialog that refused it could not be left with OK.
    const CAMeasure unitDefault = unit == CAMeasure::Metre ? CAMeasure{0.5f, CAMeasure::Metre}
                                                           : CAMeasure{1.0f, CAMeasure::Foot};
    return std::max(twelveInches, double(unitDefault.ConvertTo(unit)));
}

void CAGridPropertiesModel::Apply(CAFloorplanModel& model) const {
    // The spacings go without their unit, as plain numbers in the ruler unit read by FromViewport.
    model.SetGridSettings(visible ? 1 : 0, snap ? 1 : 0, angleSnap ? 1 : 0, static_cast<float>(spacingX),
                          static_cast<float>(spacingY), colour);
}

// --- Measurements ---

CAMeasurementsModel CAMeasurementsModel::FromViewport(const CAFloorplanViewport& vp) {
    CAMeasurementsModel m;
    m.unit = vp.GetRulerUnit() == CAMeasure::Metre ? 1 : 0;
    // With no model attached, width and length keep their defaults of 100 and 80.
    if (const CAFloorplanModel* model = vp.GetFloorplanModel()) {
        const CAFloorSettings s = model->GetHost().GetFloorSettings();
        m.width = s.width;
        m.length = s.length;
    }
    // DrawingUnit and RealUnit read m.unit, so it has to be set before these conversions.
    m.drawing = vp.GetRulerDrawing().ConvertTo(m.DrawingUnit());
    m.represents = vp.GetRulerRepresents().ConvertTo(m.RealUnit());
    return m;
}

void CAMeasurementsModel::SetUnit(std::int32_t next) {
    next = next == 1 ? 1 : 0;
    if (next == unit) return;
    // Taken before unit changes, since both are derived from it; 100 feet then becomes 30.48
    // metres.
    const std::uint16_t oldReal = RealUnit(), oldDrawing = DrawingUnit();
    unit = next;
    width = CAMeasure{static_cast<float>(width), oldReal}.ConvertTo(RealUnit());
    length = CAMeasure{static_cast<float>(length), oldReal}.ConvertTo(RealUnit());
    drawing = CAMeasure{static_cast<float>(drawing), oldDrawing}.ConvertTo(DrawingUnit());
    represents = CAMeasure{static_cast<float>(represents), oldReal}.ConvertTo(RealUnit());
}

void CAMeasurementsModel::Apply(CAFloorplanModel& model) const {
    model.SetSizeAndUnit(static_cast<float>(width), static_cast<float>(length), unit, false);
    const CAMeasure d{static_cast<float>(drawing), DrawingUnit()};
    const CAMeasure r{static_cast<float>(represents), RealUnit()};
    CAMeasure oldD, oldR;
    model.GetScale(oldD, oldR);
    if (oldD.unit == d.unit && oldR.unit == r.unit && oldD.value == d.value && oldR.value == r.value) return;
    // The same ratio in other units (after a change of the floor unit) is
    // only stored, so that the event's two numbers match the new unit.
    const double oldRatio = double(oldR.ConvertTo(CAMeasure::Inch)) / oldD.ConvertTo(CAMeasure::Inch);
    // For example, 1 inch for 16 feet gives 192, and so does 2.54 centimetres for 4.8768 metres.
    const double newRatio = double(r.ConvertTo(CAMeasure::Inch)) / d.ConvertTo(CAMeasure::Inch);
    // The tolerance is relative for ratios above 1 (about 0.002 at 192) and a fixed 1e-5 below
    // that.
    const bool same = std::fabs(oldRatio - newRatio) <= 1e-5 * std::max(std::fabs(oldRatio), 1.0);
    model.SetScale(d, r, !same);
}
