// Where the windows and dialogs of the other parts of the program plug into
// the application at start-up. CAApp::InitInstance calls PlugInParts after
// the event template exists and before the main window is made.
//
// Each part adds its lines here:
// - the guest-list windows: RegisterViewFrame(2021, ...), (2022, ...) and
//   (2023, ...) with their CAGuestsChildFrame, the Columns and Sheets
//   dialogs (SetColumnsDialog, SetSheetsDialog);
// - the floor plan: RegisterViewFrame(2030, ...) with its
//   CAFloorplanChildFrame;
// - File New and the Event Wizard: SetFileNewHandler, and
//   AddDocumentCommand(2031, ...) for Event Properties;
// - the splash window and the tip of the day: SetStartupParts;
// - Options: AddDocumentCommand(2053, ...);
// - the seating tools: AddDocumentCommand(2050, ...) and (2043, ...);
// - reports and cards: the report template, SetReportsDialog and
//   AddDocumentCommand(2054, ...).
// Until a part is here, its commands stay disabled.

#include "app/CAApp.h"

void CAApp::PlugInParts() {}
