#pragma once
#include <cstdint>
#include <vector>

#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAMeasure.h"
#include "platform/core/diagram/DgViewport.h"

class CAFloorplanController;
class CAFloorplanModel;

// The palette beside the canvas; told when a seater comes onto the floor
// plan (0x141) or leaves it (0x142).
class CAFloorplanPaletteSink {
public:
    virtual ~CAFloorplanPaletteSink() = default;
    virtual void OnSeaterChanged(int code, std::int32_t seaterId) = 0;
    // The texts and images are to be asked for again (the label option or
    // the seater types changed).
    virtual void RepaintPalette() {}
    // Components were given other seaters: which seaters are on the plan
    // is to be looked up again.
    virtual void OnPlacementsChanged() {}
};

// The viewport of the floor plan: the diagram viewport set up from the
// event's floor settings (rulers in the floor's unit at the plan's scale,
// the grid), following the floor plan's own update codes, and telling the
// palette about seaters placed and removed.
class CAFloorplanViewport : public dg::Viewport, public CAFloorplanPaletteOwner {
public:
    static constexpr int kSeaterPlaced = 0x141;
    static constexpr int kSeaterRemoved = 0x142;

    CAFloorplanViewport();
    ~CAFloorplanViewport() override;

    CAFloorplanModel* GetFloorplanModel() const;
    CAFloorplanController& GetFloorplanController();
    void SetPaletteSink(CAFloorplanPaletteSink* sink) { m_palette = sink; }
    void InvalidatePalette() override {
        if (m_palette) m_palette->RepaintPalette();
    }

    void OnInitialUpdate() override;
    // Reads the ruler unit, the scale and the grid from the plan again.
    void RefreshFromModel();
    void OnModelUpdate(dg::CODModel& model, const dg::UpdateHint& hint) override;
    // For each seater component among `components` (inside groups too) that
    // shows a seater of the event, the palette hears `code` with its id.
    void ReportSeatersToPalette(int code, const std::vector<dg::CODComponent*>& components);

    // The rulers: their unit (1 feet, 6 metres) and the scale they measure by.
    std::uint16_t GetRulerUnit() const { return m_rulerUnit; }
    const CAMeasure& GetRulerDrawing() const { return m_rulerDrawing; }
    const CAMeasure& GetRulerRepresents() const { return m_rulerRepresents; }
    // Logical units in one ruler unit along X (0) or Y (1).
    double LogicalPerRulerUnit(int axis) const;
    // The grid spacings as measures in the ruler unit.
    const CAMeasure& GetGridSpacingX() const { return m_gridX; }
    const CAMeasure& GetGridSpacingY() const { return m_gridY; }

protected:
    std::unique_ptr<dg::Controller> CreateController() override;

private:
    void ReadRulerUnit();
    void ReadScale();
    void ReadGrid();
    void ApplyGridSpacing();

    CAFloorplanPaletteSink* m_palette = nullptr;
    std::uint16_t m_rulerUnit = CAMeasure::Foot;
    CAMeasure m_rulerDrawing{1.0f, CAMeasure::Inch};
    CAMeasure m_rulerRepresents{16.0f, CAMeasure::Foot};
    CAMeasure m_gridX{1.0f, CAMeasure::Foot};
    CAMeasure m_gridY{1.0f, CAMeasure::Foot};
};
