#pragma once
#include <cstdint>
#include <string>

#include "floorplan/CAMeasure.h"

class CAFloorplanModel;
class CAFloorplanViewport;

// String ids of the unit names the floor-plan dialogs show.
int UnitNameId(std::uint16_t unit);

// Grid Properties: the grid's flags, its spacings in the rulers' unit and
// its colour, as the dialog edits them.
struct CAGridPropertiesModel {
    bool visible = true;
    bool snap = true;
    bool angleSnap = true;
    double spacingX = 1;
    double spacingY = 1;
    std::uint32_t colour = 0;  // 0x00BBGGRR
    std::uint16_t unit = CAMeasure::Foot;

    // Filled from the viewport (flags, spacings converted to the ruler
    // unit, colour).
    static CAGridPropertiesModel FromViewport(const CAFloorplanViewport& viewport);

    // A spacing may be between 0.01 inch and 12 inches in the ruler unit;
    // the upper bound is never below the floor unit's own default spacing
    // (half a metre is more than 12 inches), so that the default can be
    // kept.
    double MinSpacing() const;
    double MaxSpacing() const;

    // OK: the six settings go to the event through the model.
    void Apply(CAFloorplanModel& model) const;
};

// Measurements and Size: the floor's unit and size and the drawing scale.
// The scale's units follow the floor unit, as the event stores them: a
// drawing length in inches is a real length in feet, in centimetres a real
// length in metres.
struct CAMeasurementsModel {
    std::int32_t unit = 0;  // 0 feet, 1 metres
    double width = 100;
    double length = 80;
    double drawing = 1;      // inches or centimetres
    double represents = 16;  // feet or metres

    static CAMeasurementsModel FromViewport(const CAFloorplanViewport& viewport);

    // Changes the unit, converting the floor's size and the scale so that
    // they still describe the same floor.
    void SetUnit(std::int32_t unit);
    std::uint16_t DrawingUnit() const { return unit == 1 ? CAMeasure::Centimetre : CAMeasure::Inch; }
    std::uint16_t RealUnit() const { return unit == 1 ? CAMeasure::Metre : CAMeasure::Foot; }

    // Ranges of the fields: floor lengths and scale values are positive.
    static constexpr double kMinLength = 0.01;
    static constexpr double kMaxLength = 100000;
    static constexpr double kMinScale = 0.001;
    static constexpr double kMaxScale = 100000;

    // OK, in order: the floor's size and unit, then the scale, whose change
    // also rescales what is on the floor. The scale is set only when it
    // differs (a rescale resets the grid spacings); with the same ratio in
    // other units it is stored without rescaling.
    void Apply(CAFloorplanModel& model) const;
};
