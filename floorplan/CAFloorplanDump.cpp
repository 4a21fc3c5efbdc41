/*
 * Writes a floor plan as plain text, depth first: a header with the plan's size and component
 * count, then one line for each component, directly followed by the lines of what it owns. The
 * walk keeps the depth and the line writer turns it into indentation. Optional parts are added
 * according to the component's class.
 */
#include "floorplan/CAFloorplanDump.h"

#include <functional>

#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CASeaterComponent.h"

namespace {
void Line(std::string& out, const dg::CODComponent& c, int depth) {
    const dg::RectI r = c.GetBounds();
    // Two spaces per level: top-level components have depth 1 and get two, their children get
    // four.
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += c.GetClassInfo().name;
    out += " id=" + std::to_string(c.GetId());
    const std::string name = c.GetName();
    if (!name.empty()) out += " name=\"" + name + "\"";
    out += " rect=(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ") size=" + std::to_string(r.Width()) + "x" + std::to_string(r.Height());
    if (const auto* s = dynamic_cast<const CASeaterComponent*>(&c)) {
        out += " seater=" + std::to_string(s->GetSeaterId());
        // The last label is the one printed. The count is tested first, since count - 1 would wrap
        // round at zero.
        if (s->GetLabelCount()) out += " label=\"" + s->GetLabel(s->GetLabelCount() - 1)->text + "\"";
    }
    if (const auto* t = dynamic_cast<const dg::CODTextComponent*>(&c)) out += " text=\"" + t->text + "\"";
    out += "\n";
}
}  // namespace

std::string DumpFloorplan(CAFloorplanModel& model) {
    std::string out = "floorplan size=" + std::to_string(model.GetWidth()) + "x" + std::to_string(model.GetHeight()) +
                      " components=" + std::to_string(model.GetComponentCount()) + "\n";
    std::function<void(const dg::CODComponent&, int)> walk = [&](const dg::CODComponent& c, int depth) {
        Line(out, c, depth);
        c.ForEachOwned([&](const dg::CODComponent& child) { walk(child, depth + 1); });
    };
    for (std::size_t i = 0; i < model.GetComponentCount(); ++i) walk(*model.GetComponent(i), 1);
    return out;
}
