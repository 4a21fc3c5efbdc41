/*
 * Holds the lists, choices and figures of the two seating dialogs without their widgets. Open must
 * come first: it fills the lists, resets the choices and reads the figures. After a choice of
 * sheet changes, Recompute refreshes the figures; Start and Insert hand the choices to the run and
 * keep the figures from its outcome.
 */
#include "tools/CASeatingPages.h"

#include "common/TextUtil.h"

std::vector<std::string> SeaterSheetNames(const CAEvent& event) {
    std::vector<std::string> names;
    for (int i = 0; i < event.m_seaterSheets.GetSize(); ++i) names.push_back(event.m_seaterSheets[i].m_name);
    return names;
}

// The loop starts at type 1, so list entry 0 stands for type index 1.
std::vector<std::string> NewSeaterTypeNames(const CAEvent& event) {
    std::vector<std::string> names;
    for (int i = 1; i < event.m_seaterTypes.GetSize(); ++i) names.push_back(event.m_seaterTypes[i].GetDescription());
    return names;
}

std::string FormatOccupancy(double occupancy) {
    std::string text;
    return FormatString(text, "%.2f", occupancy);
}

namespace {
// The sheet of the active grid's tab when it is a seater sheet, else the
// first (-1 with no seater sheet).
int SheetToOpenOn(const CAEvent& event, int activeSheet) {
    const int count = event.m_seaterSheets.GetSize();
    if (count == 0) return -1;
    return activeSheet >= 0 && activeSheet < count ? activeSheet : 0;
}
}  // namespace

void CAAutoSeaterPage::Open(const CAEvent& event, int activeSheet) {
    sheetItems = {"All Sheets"};
    for (std::string& name : SeaterSheetNames(event)) sheetItems.push_back(std::move(name));
    typeItems = NewSeaterTypeNames(event);
    choices = CAAutoSeaterChoices();
    // "All Sheets" takes entry 0, so sheet 2 is entry 3, and -1 (no seater sheet) falls on "All
    // Sheets".
    choices.sheetSelection = SheetToOpenOn(event, activeSheet) + 1;
    choices.typeSelection = typeItems.empty() ? -1 : 0;
    Recompute(event);
}

// Undoes the shift made in Open: entry 3 asks for sheet 2, entry 0 for -1, all sheets.
void CAAutoSeaterPage::Recompute(const CAEvent& event) { stats = event.GetSeatingStats(choices.sheetSelection - 1); }

CAAutoSeaterOutcome CAAutoSeaterPage::Start(CAEvent& event, CASeatingRunHost* host) {
    const CAAutoSeaterOutcome outcome = RunAutoSeater(event, choices, host);
    stats = outcome.stats;
    return outcome;
}

void CAInsertSeatersPage::Open(const CAEvent& event, int activeSheet) {
    sheetItems = SeaterSheetNames(event);
    typeItems = NewSeaterTypeNames(event);
    choices = CAInsertSeatersChoices();
    choices.sheet = SheetToOpenOn(event, activeSheet);
    choices.typeSelection = typeItems.empty() ? -1 : 0;
    Recompute(event);
}

void CAInsertSeatersPage::Recompute(const CAEvent& event) {
    // Without a sheet the event is not asked, since -1 there would mean all sheets.
    stats = choices.sheet >= 0 ? event.GetSeatingStats(choices.sheet) : CAEvent::SeatingStats();
}

bool CAInsertSeatersPage::CanInsert() const {
    return choices.sheet >= 0 && choices.sheet < static_cast<int>(sheetItems.size()) && choices.typeSelection >= 0 &&
           choices.typeSelection < static_cast<int>(typeItems.size());
}

CAInsertSeatersOutcome CAInsertSeatersPage::Insert(CAEvent& event, CASeatingRunHost* host) {
    const CAInsertSeatersOutcome outcome = RunInsertSeaters(event, choices, host);
    stats = outcome.stats;
    return outcome;
}
