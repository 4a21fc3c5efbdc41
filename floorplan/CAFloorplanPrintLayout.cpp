#include "floorplan/CAFloorplanPrintLayout.h"

#include <algorithm>
#include <cmath>

namespace {
// What may stand over a page's edge into its margin before another page is
// started: the few units that pen widths and label backings add.
constexpr double kOverhang = 4;
// A plan never needs more pages than this; a damaged one could ask for more.
constexpr int kMaxPagesPerSide = 100;

int PagesFor(double length, double page) {
    if (!(page > 0) || !std::isfinite(length)) return 1;
    return std::clamp(static_cast<int>(std::ceil((length - kOverhang) / page)), 1, kMaxPagesPerSide);
}
}  // namespace

CAFloorplanPrintLayout CAFloorplanPrintLayout::For(const dg::CODModel& model,
                                                   const std::vector<dg::Viewport::Entry>& entries) {
    double w = 8.5, h = 11;
    dg::PrintableInches(model.GetPageSettings(), w, h);
    return For(model, entries, w, h);
}

CAFloorplanPrintLayout CAFloorplanPrintLayout::For(const dg::CODModel& model,
                                                   const std::vector<dg::Viewport::Entry>& entries, double w,
                                                   double h) {
    CAFloorplanPrintLayout layout;
    layout.area.Add(0, 0);
    layout.area.Add(model.GetWidth(), model.GetHeight());
    for (const auto& e : entries) layout.area.Add(e.drawn);
    layout.pageWidth = w * dg::kLogicalPerInch;
    layout.pageHeight = h * dg::kLogicalPerInch;
    layout.across = PagesFor(layout.area.right - layout.area.left, layout.pageWidth);
    layout.down = PagesFor(layout.area.bottom - layout.area.top, layout.pageHeight);
    return layout;
}

dg::BoundsF CAFloorplanPrintLayout::PageArea(int page) const {
    const int col = page % across, row = page / across;
    dg::BoundsF b;
    b.Add(area.left + col * pageWidth, area.top + row * pageHeight);
    b.Add(area.left + (col + 1) * pageWidth, area.top + (row + 1) * pageHeight);
    return b;
}
