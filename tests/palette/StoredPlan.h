#pragma once
// What a floor plan reads back as from its stored form: a fresh model of the
// same event reads the bytes the plan writes, as opening the file would.

#include <string>
#include <vector>

#include "../diagram/PlanDocument.h"
#include "floorplan/CAEventFloorplanHost.h"

inline std::string ReadBackDump(PlanDocument& d) {
    const std::vector<std::uint8_t> bytes = d.Stored();
    CAEventFloorplanHost host(d.doc->GetEvent());
    CAFloorplanModel copy(&host);
    copy.SetSeatersLabelSource([] { return 3; });
    bq::Archive in(bytes);
    copy.Serialize(in);
    return DumpFloorplan(copy);
}

// The class names of the top-level components, bottom first.
inline std::vector<std::string> TopLevelClasses(const CAFloorplanModel& m) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < m.GetComponentCount(); ++i) names.push_back(m.GetComponent(i)->GetClassInfo().name);
    return names;
}
