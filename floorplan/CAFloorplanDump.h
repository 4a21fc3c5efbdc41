#pragma once
#include <string>

class CAFloorplanModel;

// A readable listing of a floor plan, one line per component (top-level
// ones and what they hold, indented): class, component id, name, bounds
// and, for seater components, the seater id and the label. Used by the
// event tool's dump and by tests that compare two plans.
std::string DumpFloorplan(CAFloorplanModel& model);
