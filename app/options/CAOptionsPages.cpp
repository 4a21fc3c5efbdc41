/*
 * Moves the option values between the pages' structs and the settings. Load fills a struct, the
 * page edits it, and Save writes it back through the CAOptions functions.
 */
#include "app/options/CAOptionsPages.h"

#include "app/options/CAOptionValues.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAAccessors.h"

// Returned by reference because the sheet both reads and assigns it; the value lasts until the
// program ends.
int& CAOptionsLastPage() {
    static int page = 0;
    return page;
}

void CAOptionsWorkspaceValues::Load() {
    reloadLastEvent = CAOptions::GetReloadLastEvent();
    showFileNewDlg = CAOptions::GetShowFileNewDlg();
    showTipOfDay = CAOptions::GetShowTipOfDay();
}

bool CAOptionsWorkspaceValues::Save() const {
    bool written = CAOptions::SetReloadLastEvent(reloadLastEvent);
    // Each setter stands left of && so that one failure does not skip the writes after it.
    written = CAOptions::SetShowFileNewDlg(showFileNewDlg) && written;
    if (showTipOfDay != CAOptions::GetShowTipOfDay()) written = CAOptions::SetTipOfDay(showTipOfDay, -1) && written;
    return written;
}

void CAOptionsFloorplanValues::Load() {
    barLabel = CAOptions::GetSeatersBarLabel();
    symbolLabel = CAOptions::GetSeatersLabel();
}

bool CAOptionsFloorplanValues::Save() const {
    bool written = true;
    // The comparison is with the file as it is now, not as it was at Load.
    if (barLabel != CAOptions::GetSeatersBarLabel()) written = CAOptions::SetSeatersBarLabel(barLabel);
    if (symbolLabel != CAOptions::GetSeatersLabel()) written = CAOptions::SetSeatersLabel(symbolLabel) && written;
    return written;
}

bool CAOptionsFloorplanValues::ApplyToCurrentDocument() const {
    bool written = true;
    if (symbolLabel != CAOptions::GetSeatersLabel()) written = CAOptions::SetSeatersLabel(symbolLabel);
    // The refresh takes no label, so the new one is stored before it. It also runs when the label
    // was unchanged or could not be written.
    if (HasCurrentDoc())
        if (CAFloorplanModel* floorplan = GetFloorplanModel()) floorplan->RefreshSeaterLabels();
    return written;
}
