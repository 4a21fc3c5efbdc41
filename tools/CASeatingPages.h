#pragma once

// What the Auto Seater and Insert Seaters dialogs offer and do, apart from
// their widgets: the seater sheets and seater types they list, the sheet
// they open on, the seating figures of the chosen sheet (read from the
// event each time), and the run with the chosen values.

#include <string>
#include <vector>

#include "model/CAEvent.h"
#include "tools/CAAutoSeaterRun.h"
#include "tools/CAInsertSeatersRun.h"

// The names of the seater sheets, in sheet order.
std::vector<std::string> SeaterSheetNames(const CAEvent& event);
// The seater types new seaters may be given: every type from index 1 on
// (index 0 is the built-in "Unknown"), as "name (shape, seats n)".
std::vector<std::string> NewSeaterTypeNames(const CAEvent& event);
// The occupancy as the dialogs show it: "75.00".
std::string FormatOccupancy(double occupancy);

class CAAutoSeaterPage {
public:
    // Fills the lists from the event and chooses the sheet of the active
    // grid's tab (its index; 0 when the active view is no grid): list entry
    // `activeSheet` + 1, or the first sheet when there is no such seater
    // sheet. Then reads the figures.
    void Open(const CAEvent& event, int activeSheet);
    // The figures of the chosen sheet (all sheets for entry 0).
    void Recompute(const CAEvent& event);
    // Runs the Auto Seater with the chosen values and keeps the figures it
    // ends with.
    CAAutoSeaterOutcome Start(CAEvent& event, CASeatingRunHost* host);

    // "All Sheets", then the seater sheets.
    std::vector<std::string> sheetItems;
    std::vector<std::string> typeItems;
    CAAutoSeaterChoices choices;
    CAEvent::SeatingStats stats;
};

class CAInsertSeatersPage {
public:
    // As CAAutoSeaterPage::Open, without "All Sheets": the sheet is the
    // active grid's, or the first when that is no seater sheet.
    void Open(const CAEvent& event, int activeSheet);
    void Recompute(const CAEvent& event);
    // Insert needs a seater sheet and a seater type to make the seaters of.
    bool CanInsert() const;
    CAInsertSeatersOutcome Insert(CAEvent& event, CASeatingRunHost* host);

    std::vector<std::string> sheetItems;
    std::vector<std::string> typeItems;
    CAInsertSeatersChoices choices;
    CAEvent::SeatingStats stats;
};
