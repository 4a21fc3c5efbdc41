#pragma once
#include <QColor>
#include <QFont>

#include <unordered_set>
#include <vector>

#include "platform/core/diagram/DgViewport.h"

class QPainter;

namespace dg {
class CODFontProperties;
}

// Paints diagram components with QPainter from the same geometry the file
// stores: every vertex goes through the component's transforms, each shape
// takes its line, fill and font from its own properties or its enclosing
// component's. The painter is set up to draw in logical units (its world
// transform maps them onto its device); `pixelsPerUnit` says how large a
// logical unit is there, so that hairlines stay one pixel wide.
class CAFloorplanRenderer {
public:
    explicit CAFloorplanRenderer(double pixelsPerUnit) : m_pixelsPerUnit(pixelsPerUnit) {}

    // Paints the components of `entries` (z-order) whose drawn bounds meet
    // `area`, leaving out those in `skip`.
    void PaintEntries(QPainter& p, const std::vector<dg::Viewport::Entry>& entries, const dg::BoundsF& area,
                      const std::unordered_set<const dg::CODComponent*>* skip = nullptr) const;
    // Paints one component and everything in it.
    void PaintComponent(QPainter& p, const dg::CODComponent& c) const;

    // Bounds of the top-level components of a model, for painting without a
    // viewport (printing).
    static std::vector<dg::Viewport::Entry> EntriesOf(const dg::CODModel& model);

    // The colour of a stored 0x00BBGGRR value.
    static QColor ToQColor(std::uint32_t colorref);
    // The font a stored font property stands for, sized in logical units.
    static QFont ToQFont(const dg::CODFontProperties* font);

private:
    void Paint(QPainter& p, const dg::CODComponent& c, const dg::Transform& parent) const;
    double m_pixelsPerUnit;
};
