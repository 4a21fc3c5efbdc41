#pragma once

// The Floor Plan page behind its widgets: floor size, unit and drawing scale
// as the page holds them, the conversion when the unit is changed, and Apply
// through the floor-plan model, which keeps what is drawn to scale.

#include <cstdint>

class CAEvent;
struct CAEventSheetContext;

class CAFloorplanPageModel {
public:
    // Ranges the page accepts.
    static constexpr double kMinSize = 5, kMaxSize = 10000;
    static constexpr double kMinScale = 0.1, kMaxScale = 100;
    // A size change smaller than this is no change.
    static constexpr double kSizeTolerance = 0.01;

    explicit CAFloorplanPageModel(const CAEvent& event);

    // Floor width and length in the unit, to one decimal.
    double m_width = 0;
    double m_length = 0;
    // 0 feet, 1 metres.
    std::int32_t m_unit = 0;
    // One drawing unit (inches for feet, centimetres for metres) stands for
    // `m_represents` feet or metres.
    float m_drawingUnit = 1;
    float m_represents = 16;

    // The unit picked in the combo: the size is converted into it and
    // rounded to one decimal, and the scale starts again at 1 inch for 16
    // feet or 1 centimetre for 2 metres.
    void ChangeUnit(std::int32_t unit);

    // Whether the size or the scale differ from the event's. With `store`:
    // the size and unit go through the floor-plan model (forced in the
    // wizard, which also sets the grid up for the unit), then the scale with
    // everything drawn rescaled; the context learns whether the unit
    // changed. The wizard sets a new event's floor plan up even when nothing
    // was changed.
    bool Apply(CAEventSheetContext& context, bool store) const;

private:
    bool SizeDiffers(const CAEvent& event) const;
    bool ScaleDiffers(const CAEvent& event) const;
};
