/*
 * Copies the floor's unit, scale and grid from the plan into ruler and grid members, and works out
 * from them how many logical units a ruler unit and a grid step take. The full reads go in the
 * order unit, scale, grid, because the grid measures are labelled with the unit and their spacing
 * needs the scale. Later updates reread only the part their code names. Seaters that come or go
 * are reported to the palette before the base viewport handles the update.
 */
#include "floorplan/CAFloorplanViewport.h"

#include <cmath>

#include "floorplan/CAFloorplanController.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CASeaterComponent.h"
#include "platform/core/diagram/DgEdit.h"

CAFloorplanViewport::CAFloorplanViewport() = default;

CAFloorplanViewport::~CAFloorplanViewport() = default;

CAFloorplanModel* CAFloorplanViewport::GetFloorplanModel() const {
    // Null when there is no model or it is of another kind; the readers below then keep their
    // values or fall back to feet.
    return dynamic_cast<CAFloorplanModel*>(GetModel());
}

CAFloorplanController& CAFloorplanViewport::GetFloorplanController() {
    // The unchecked cast relies on CreateController, which makes this very type.
    return static_cast<CAFloorplanController&>(GetController());
}

std::unique_ptr<dg::Controller> CAFloorplanViewport::CreateController() {
    return std::make_unique<CAFloorplanController>(*this);
}

void CAFloorplanViewport::ReadRulerUnit() {
    const CAFloorplanModel* model = GetFloorplanModel();
    const bool metres = model && model->GetHost().GetFloorSettings().unit == 1;
    m_rulerUnit = metres ? CAMeasure::Metre : CAMeasure::Foot;
}

void CAFloorplanViewport::ReadScale() {
    if (const CAFloorplanModel* model = GetFloorplanModel()) model->GetScale(m_rulerDrawing, m_rulerRepresents);
}

void CAFloorplanViewport::ReadGrid() {
    const CAFloorplanModel* model = GetFloorplanModel();
    if (!model) return;
    const CAFloorSettings s = model->GetHost().GetFloorSettings();
    // Starts from the current settings, so fields not set here survive; the spacings follow in
    // ApplyGridSpacing.
    dg::GridSettings g = GetGrid();
    g.visible = s.showGrid != 0;
    g.snap = s.snapToGrid != 0;
    g.angleSnap = s.angleSnap != 0;
    m_gridY = {s.gridY, m_rulerUnit};
    m_gridX = {s.gridX, m_rulerUnit};
    g.colour = s.gridColour;
    SetGrid(g);
    ApplyGridSpacing();
}

double CAFloorplanViewport::LogicalPerRulerUnit(int /*axis*/) const {
    // One drawing unit is that many inches on the screen, and stands for
    // the represented length.
    const double inches = m_rulerDrawing.ConvertTo(CAMeasure::Inch);
    const double real = m_rulerRepresents.ConvertTo(m_rulerUnit);
    // With 1 inch standing for 16 feet, a foot is 96 * 1 / 16 = 6 units; with metres as the unit,
    // 16 feet are 4.8768 m and a metre is about 19.7 units. A represented length of zero gives
    // infinity or NaN, which the next check catches.
    const double v = dg::kLogicalPerInch * inches / real;
    // Unusable measures stand for the default scale (a foot is 6 units).
    return std::isfinite(v) && v > 0 ? v : 6.0;
}

void CAFloorplanViewport::ApplyGridSpacing() {
    dg::GridSettings g = GetGrid();
    g.spacingX = m_gridX.ConvertTo(m_rulerUnit) * LogicalPerRulerUnit(0);
    g.spacingY = m_gridY.ConvertTo(m_rulerUnit) * LogicalPerRulerUnit(1);
    SetGrid(g);
}

void CAFloorplanViewport::OnInitialUpdate() {
    // Zoom 100 (one logical unit per pixel) at the top-left of the floor.
    dg::Viewport::OnInitialUpdate();
    ReadRulerUnit();
    // Comes after the base call, which sets the zoom this conversion depends on.
    SetNudgeDistance(std::fabs(ToLogicalLength(8)));
    ReadScale();
    ReadGrid();
    InvalidateAll();
}

void CAFloorplanViewport::RefreshFromModel() {
    ReadRulerUnit();
    ReadScale();
    ReadGrid();
    InvalidateAll();
    ViewChanged();
}

void CAFloorplanViewport::OnModelUpdate(dg::CODModel& model, const dg::UpdateHint& hint) {
    switch (hint.code) {
        case CAFloorplanModel::kUpdateFloorUnit:
            ReadRulerUnit();
            ViewChanged();
            return;
        case CAFloorplanModel::kUpdateGrid:
            ReadGrid();
            InvalidateAll();
            ViewChanged();
            return;
        case CAFloorplanModel::kUpdateScale:
            ReadScale();
            // The grid is kept in real lengths: at another scale it has
            // another spacing on the drawing.
            ApplyGridSpacing();
            InvalidateAll();
            ViewChanged();
            return;
        case CAFloorplanModel::kUpdateSeaterBinding:
            if (m_palette) m_palette->OnPlacementsChanged();
            return;
        case dg::kUpdateInserted:
            ReportSeatersToPalette(kSeaterPlaced, hint.components);
            break;
        // The components are still read here, so they must outlive this notification.
        case dg::kUpdateRemoved:
            ReportSeatersToPalette(kSeaterRemoved, hint.components);
            break;
        default:
            break;
    }
    dg::Viewport::OnModelUpdate(model, hint);
}

void CAFloorplanViewport::ReportSeatersToPalette(int code, const std::vector<dg::CODComponent*>& components) {
    if (!m_palette) return;
    // A std::function, because the lambda has to call itself by name to go down into nested
    // groups.
    std::function<void(dg::CODComponent&)> visit = [&](dg::CODComponent& c) {
        if (auto* s = dynamic_cast<CASeaterComponent*>(&c)) {
            // Seaters without a valid id or an actual seater are passed over, and the search does
            // not go inside a seater.
            if (s->GetSeaterId() >= 0 && s->HasSeater()) m_palette->OnSeaterChanged(code, s->GetSeaterId());
            return;
        }
        // A group can hold seaters too; they come and go with it.
        for (std::size_t i = 0; i < c.GetChildCount(); ++i) visit(*c.GetChild(i));
    };
    for (dg::CODComponent* c : components)
        if (c) visit(*c);
}
