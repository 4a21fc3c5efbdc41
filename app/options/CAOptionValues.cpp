/*
 * Turns each option into one integer read or write under its name in the options section. Nothing
 * is cached between calls, so a getter called after a setter reads the file again.
 */
#include "app/options/CAOptionValues.h"

#include "floorplan/CAFloorplanModel.h"
#include "model/CAAccessors.h"
#include "platform/core/Document.h"
#include "platform/core/Settings.h"

namespace CAOptions {

namespace {
int Read(const char* name, int fallback) { return bq::Settings::ReadInt(kSection, name, fallback); }
bool Write(const char* name, int value) { return bq::Settings::WriteInt(kSection, name, value); }
}  // namespace

int GetShowTipOfDay(int* currentTip) {
    // The tip index is read only for callers that pass a pointer.
    if (currentTip) *currentTip = Read(kCurrentTipOfDayName, -1);
    return Read(kShowTipOfDayName, 1);
}

bool SetTipOfDay(int show, int currentTip) {
    const bool tipWritten = Write(kCurrentTipOfDayName, currentTip);
    // The second write stands left of && so that it is tried even when the first failed; the
    // result is true only if both succeeded.
    return Write(kShowTipOfDayName, show) && tipWritten;
}

int GetShowFileNewDlg() { return Read(kShowFileNewDlgName, 1); }
bool SetShowFileNewDlg(int show) { return Write(kShowFileNewDlgName, show); }

int GetReloadLastEvent() { return Read(kReloadLastEventName, 1); }
bool SetReloadLastEvent(int reload) { return Write(kReloadLastEventName, reload); }

int GetSeatersLabel() { return Read(kSeatersLabelName, kLabelId); }

bool SetSeatersLabel(int label) {
    bq::WaitCursor wait;
    return Write(kSeatersLabelName, label);
}

int GetSeatersBarLabel() { return Read(kSeatersBarLabelName, kLabelNameAndId); }

bool SetSeatersBarLabel(int label) {
    bq::WaitCursor wait;
    const bool written = Write(kSeatersBarLabelName, label);
    // The document is checked before its floor plan is asked for, and a null floor plan is passed
    // over. The palettes are repainted even when the write failed.
    if (HasCurrentDoc())
        if (CAFloorplanModel* floorplan = GetFloorplanModel()) floorplan->InvalidatePalettes();
    return written;
}

}  // namespace CAOptions
