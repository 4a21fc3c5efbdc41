#include "floorplan/CAFloorplanPageSetup.h"

#include <algorithm>
#include <cmath>

#include "common/CAUIState.h"
#include "floorplan/CAFloorplanEditStrings.h"
#include "platform/core/diagram/DgModel.h"
#include "platform/core/diagram/DgViewport.h"

namespace {

constexpr double kMmPerInch = 25.4;
// A margin may be up to 4 inches; together the margins leave an inch of
// paper across and down (printing falls back to narrow margins otherwise).
constexpr double kMaxMarginInches = 4;
constexpr double kLeastRoomInches = 1;
// Papers within half a millimetre of one offered are that paper.
constexpr double kPaperTolerance = 0.5 / kMmPerInch;

// Stored units of the settings' flags: hundredths of a millimetre (8) or
// thousandths of an inch.
double StoredPerInch(bool metric) { return metric ? 2540.0 : 1000.0; }
// Margin unit per inch: millimetres or inches.
double UnitPerInch(bool metric) { return metric ? kMmPerInch : 1.0; }

std::int32_t ToStored(double inches, bool metric) {
    const double v = std::round(inches * StoredPerInch(metric));
    return static_cast<std::int32_t>(std::clamp(v, -2.0e9, 2.0e9));
}

}  // namespace

bool SamePageSettings(const dg::PageSettings& a, const dg::PageSettings& b) {
    return a.devNames == b.devNames && a.dmSize == b.dmSize && a.dmDriverExtra == b.dmDriverExtra &&
           a.devMode == b.devMode && a.flags == b.flags && a.paperWidth == b.paperWidth &&
           a.paperHeight == b.paperHeight && std::equal(a.minMargins, a.minMargins + 4, b.minMargins) &&
           std::equal(a.margins, a.margins + 4, b.margins);
}

const std::vector<CAPaperSize>& CAFloorplanPageSetupModel::Papers() {
    static const std::vector<CAPaperSize> papers = {
        {kStrPaperLetter, 8.5 * kMmPerInch, 11 * kMmPerInch}, {kStrPaperLegal, 8.5 * kMmPerInch, 14 * kMmPerInch},
        {kStrPaperTabloid, 11 * kMmPerInch, 17 * kMmPerInch}, {kStrPaperA3, 297, 420},
        {kStrPaperA4, 210, 297},                              {kStrPaperA5, 148, 210},
    };
    return papers;
}

CAFloorplanPageSetupModel CAFloorplanPageSetupModel::From(const dg::PageSettings& page) {
    CAFloorplanPageSetupModel m;
    m.metric = (page.flags & 8) != 0;
    double w = 8.5, h = 11, inches[4];
    // The paper and margins as printing takes them (a paper that cannot be
    // right stands for Letter).
    dg::PaperInches(page, w, h, inches);
    m.landscape = w > h;
    m.customWidth = std::min(w, h);
    m.customHeight = std::max(w, h);
    const auto& papers = Papers();
    for (std::size_t i = 0; i < papers.size(); ++i)
        if (std::abs(papers[i].widthMm / kMmPerInch - m.customWidth) <= kPaperTolerance &&
            std::abs(papers[i].heightMm / kMmPerInch - m.customHeight) <= kPaperTolerance)
            m.paper = static_cast<int>(i);
    for (int i = 0; i < 4; ++i) {
        m.margins[i] = inches[i] * UnitPerInch(m.metric);
        m.minMargins_[i] = page.minMargins[i];
    }
    return m;
}

double CAFloorplanPageSetupModel::MinMargin(int side) const {
    const double inches = minMargins_[std::clamp(side, 0, 3)] / StoredPerInch(metric);
    return std::clamp(std::isfinite(inches) ? inches : 0.0, 0.0, kMaxMarginInches) * UnitPerInch(metric);
}

double CAFloorplanPageSetupModel::MaxMargin() const { return kMaxMarginInches * UnitPerInch(metric); }

void CAFloorplanPageSetupModel::PaperInches(double& width, double& height) const {
    const auto& papers = Papers();
    if (paper >= 0 && paper < static_cast<int>(papers.size())) {
        width = papers[static_cast<std::size_t>(paper)].widthMm / kMmPerInch;
        height = papers[static_cast<std::size_t>(paper)].heightMm / kMmPerInch;
    } else {
        width = customWidth;
        height = customHeight;
    }
    if (landscape) std::swap(width, height);
}

bool CAFloorplanPageSetupModel::CheckMargins(int& side) const {
    double w, h;
    PaperInches(w, h);
    const double unit = UnitPerInch(metric);
    // A hair of slack, so that margins typed to the last digit still fit.
    const double slack = 1e-9;
    if ((margins[0] + margins[2]) / unit > w - kLeastRoomInches + slack) {
        side = 0;
    } else if ((margins[1] + margins[3]) / unit > h - kLeastRoomInches + slack) {
        side = 1;
    } else {
        return true;
    }
    GetUIState().SetError(kStrPageMarginsRoom);
    return false;
}

dg::PageSettings CAFloorplanPageSetupModel::ApplyTo(dg::PageSettings page) const {
    double w, h;
    PaperInches(w, h);
    const std::int32_t width = ToStored(w, metric), height = ToStored(h, metric);
    // A paper left as it was keeps its stored numbers to the last unit.
    const dg::PageSettings before = page;
    double bw, bh, bm[4];
    dg::PaperInches(before, bw, bh, bm);
    if (paper >= 0 || std::abs(bw - w) > kPaperTolerance || std::abs(bh - h) > kPaperTolerance) {
        page.paperWidth = width;
        page.paperHeight = height;
    }
    const double unit = UnitPerInch(metric);
    for (int i = 0; i < 4; ++i) {
        const std::int32_t stored = ToStored(margins[i] / unit, metric);
        // Shown rounded, kept exact when not changed.
        if (std::abs(bm[i] * unit - margins[i]) > 1e-6) page.margins[i] = stored;
    }
    return page;
}

std::unique_ptr<dg::Edit> CAPageSettingsEdit::Apply(dg::CODModel& model) {
    auto reverse = std::make_unique<CAPageSettingsEdit>(model.GetPageSettings());
    model.GetPageSettings() = m_page;
    model.SetModified();
    dg::UpdateHint hint;
    hint.code = dg::kUpdateSize;
    model.Broadcast(hint);
    return reverse;
}
