#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/diagram/DgEdit.h"

bool SamePageSettings(const dg::PageSettings& a, const dg::PageSettings& b);

// A paper the Page Setup offers, portrait (width below height).
struct CAPaperSize {
    int nameId;  // string id of its name
    double widthMm;
    double heightMm;
};

// Page Setup of the floor plan: the paper, its orientation and the margins
// of the plan's page settings, which the event file keeps with the plan and
// printing and the preview use. The margins are shown in the unit the
// settings store them in: inches (thousandths) or millimetres (hundredths).
struct CAFloorplanPageSetupModel {
    // The papers offered, in the order the dialog lists them.
    static const std::vector<CAPaperSize>& Papers();

    // Index into Papers(); -1 for the plan's own paper when it is none of
    // them (then kept as it is).
    int paper = -1;
    bool landscape = false;
    // Left, top, right, bottom, in MarginUnit.
    double margins[4] = {0.5, 0.5, 0.5, 0.5};
    bool metric = false;

    static CAFloorplanPageSetupModel From(const dg::PageSettings& page);

    // The plan's own paper, portrait, in inches (for the "custom" entry).
    double customWidth = 8.5;
    double customHeight = 11;

    // Ranges of a margin, in the margin unit: not below the printer's
    // least margin, at most 4 inches.
    double MinMargin(int side) const;
    double MaxMargin() const;
    // The paper now chosen, in inches, as it lies (landscape: across).
    void PaperInches(double& width, double& height) const;
    // Whether the margins leave room on the paper: an inch at least across
    // and down. False leaves the pending error, `side` the margin to fix.
    bool CheckMargins(int& side) const;

    // The page settings with these values; the printer's own blocks and
    // least margins stay as they were.
    dg::PageSettings ApplyTo(dg::PageSettings page) const;

private:
    std::int32_t minMargins_[4] = {0, 0, 0, 0};
};

// Sets the model's page settings; reversed by the same edit holding the
// settings before. The viewports redraw (the page bounds follow).
class CAPageSettingsEdit : public dg::Edit {
public:
    explicit CAPageSettingsEdit(dg::PageSettings page) : m_page(std::move(page)) {}
    std::unique_ptr<dg::Edit> Apply(dg::CODModel& model) override;

private:
    dg::PageSettings m_page;
};
