#pragma once

// What every page of the Event Wizard and the Event Properties sheet works
// on. The pages copy their values from the event when they are built and
// write them back only when the sheet is finished or confirmed.

class CAEvent;
class CAFloorplanModel;

struct CAEventSheetContext {
    CAEvent* event = nullptr;
    // The event's floor plan, which keeps the floor settings and what is
    // drawn in step when the floor size, unit or scale change.
    CAFloorplanModel* floorplan = nullptr;
    // The Event Wizard on a new event, rather than Event Properties on an
    // open one.
    bool wizard = false;
    // The wizard's last page (Misc), which builds the new event's sheets,
    // columns and first guests; left out for an event that has its sheets.
    bool withMiscPage = true;
    // Set by the Floor Plan page's Apply when the floor unit changed; the
    // Seaters page, applied after it, converts the seater types' lengths and
    // clears it.
    bool floorUnitChanged = false;
};
