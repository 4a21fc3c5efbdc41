#pragma once
#include <vector>

#include "platform/core/diagram/DgViewport.h"

// How a floor plan goes onto paper: at its own scale (a logical unit is
// 1/96 inch, so that one drawing unit of the scale is one unit on paper), on
// the page settings the plan keeps, across as many pages as the floor and
// what stands on it need, left to right and then down.
struct CAFloorplanPrintLayout {
    dg::BoundsF area;         // the floor and everything drawn on it
    double pageWidth = 0;     // logical units of one page's printable area
    double pageHeight = 0;
    int across = 1;
    int down = 1;

    // On the plan's own page settings.
    static CAFloorplanPrintLayout For(const dg::CODModel& model, const std::vector<dg::Viewport::Entry>& entries);
    // On pages whose printable area is `width` x `height` inches (the
    // paper the user chose in the print dialog).
    static CAFloorplanPrintLayout For(const dg::CODModel& model, const std::vector<dg::Viewport::Entry>& entries,
                                      double width, double height);
    int PageCount() const { return across * down; }
    // The logical area of a page (0-based, across first).
    dg::BoundsF PageArea(int page) const;
};
