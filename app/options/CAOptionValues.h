#pragma once

// The program's options, kept in the settings file in the section
// "Options" under the value names below. Each read goes to the file and
// each write goes to it at once: nothing keeps a copy, so every window and
// every running copy of the program sees the same values. A missing or
// unreadable value reads as its default. The writers return false when the
// file could not be written (it then keeps its old values).
//
// These are the one reader and writer of each value; the application's
// option accessors forward to them.

namespace CAOptions {

inline constexpr const char* kSection = "Options";
inline constexpr const char* kShowTipOfDayName = "ShowTipOfDayAtStartup";
inline constexpr const char* kCurrentTipOfDayName = "CurrentTipOfDay";
inline constexpr const char* kShowFileNewDlgName = "ShowFileNewDlgAtStartup";
inline constexpr const char* kReloadLastEventName = "ReLoadLastEvent";
inline constexpr const char* kSeatersLabelName = "SeatersLabel";
inline constexpr const char* kSeatersBarLabelName = "SeatersBarLabel";

// The labels of seaters on the floor plan and in its palette.
enum SeaterLabel : int {
    kLabelNone = 0,
    kLabelId = 1,
    kLabelName = 2,
    kLabelNameAndId = 3,
};

// Whether the tip of the day shows at start-up (default 1); with
// `currentTip`, also the index of the tip shown last (default -1), which
// start-up follows with the next one.
int GetShowTipOfDay(int* currentTip = nullptr);
// Writes the tip index, then the show flag.
bool SetTipOfDay(int show, int currentTip);

// Whether start-up runs the File New dialog (default 1).
int GetShowFileNewDlg();
bool SetShowFileNewDlg(int show);

// Whether start-up without the File New dialog reopens the most recent
// event file (default 1).
int GetReloadLastEvent();
bool SetReloadLastEvent(int reload);

// The label of the seater symbols on the floor plan (default kLabelId).
// Writing it changes no open floor plan: its labels are rewritten when
// asked for (CAFloorplanModel::RefreshSeaterLabels).
int GetSeatersLabel();
bool SetSeatersLabel(int label);

// The label of the seaters in the floor-plan palette (default
// kLabelNameAndId). Writing it repaints the palettes of the open event's
// floor plan.
int GetSeatersBarLabel();
bool SetSeatersBarLabel(int label);

}  // namespace CAOptions
