#pragma once

// What the Auto Seater's Start button does, with the values of the dialog's
// controls: empty or delete the current seaters as chosen, mark the seaters
// to leave alone, create the seaters that are missing, and seat the groups
// sheet by sheet in two sweeps of passes, as one undo step. The dialog only
// binds its controls and shows what the run reports.

#include "model/CAEvent.h"
#include "model/CAProgressSink.h"

// What a dialog lends to a seating run: its progress line (the notices),
// its progress bar and its Yes/No questions.
class CASeatingRunHost : public CAProgressSink
{
public:
    // Asks the question with the string id; true for Yes.
    virtual bool Confirm(int messageId) = 0;
    // The progress bar now runs from 0 to `range` and stands at 0.
    virtual void BeginProgress(int range) = 0;
};

// The questions, and the status text a dialog shows after a run.
constexpr int kSeatingDeleteQuestion = 681;    // "This will delete current seaters. Continue?"
constexpr int kSeatingReassignQuestion = 682;  // "This will reassign guests to current seaters. Continue?"
constexpr int kSeatingDoneText = 688;          // "Done"

// The Auto Seater's controls, with the dialog's initial values.
struct CAAutoSeaterChoices
{
    // The current-seaters list.
    static constexpr int kDeleteSeaters = 0;
    static constexpr int kReassignSeaters = 1;
    static constexpr int kLeaveSeatedAddIfPossible = 2;
    static constexpr int kLeaveSeatersAsIs = 3;
    // The new-seaters list.
    static constexpr int kCreateWhenRequired = 0;
    static constexpr int kDoNotCreate = 1;

    // 0 all seater sheets, i + 1 seater sheet i.
    int sheetSelection = 1;
    int currentSeaters = kLeaveSeatedAddIfPossible;
    int newSeaters = kCreateWhenRequired;
    // Index in the list of seater types from index 1: the type index is
    // this plus one.
    int typeSelection = 0;
    // CAEvent::kSplitNever, kSplitIfLargerThanSeaters or kSplitWhenRequired.
    int splitting = CAEvent::kSplitIfLargerThanSeaters;
};

struct CAAutoSeaterOutcome
{
    // False when the user answered No: nothing changed.
    bool done = false;
    // The range given to the progress bar.
    int progressRange = 0;
    // The figures of the sheet selection after the run (before it when the
    // user answered No).
    CAEvent::SeatingStats stats;
    // New seaters may be created, but the chosen type has no seats: none
    // was made, and guests that found no seat stay unassigned.
    bool newSeatersRefused = false;
    // Seaters made before the passes, and passes run, over all sheets.
    int seatersPrepared = 0;
    int passes = 0;
};

// Runs the Auto Seater on the event (the current one, for undo and notices)
// and makes `host` its progress receiver; with no host there is no progress
// and every question is answered Yes. The figures that decide the progress
// range and whether to ask are taken from the event as it is. A sheet
// selection or a type selection that names nothing is an invalid argument,
// raised before anything changes.
CAAutoSeaterOutcome RunAutoSeater(CAEvent& event, const CAAutoSeaterChoices& choices, CASeatingRunHost* host);

// The bands of minimum and maximum percent of one sweep, in order; every
// band's pass is repeated while it seats a group, and only the last takes
// in the sheet's unassigned group.
struct CAAutoSeatBand
{
    int minPercent;
    int maxPercent;
    bool repeat;
    bool withUnassigned;
};
inline constexpr CAAutoSeatBand kAutoSeatBands[] = {
    {100, 100, false, false}, // exact fits, once
    {80, 100, true, false},   // tight fits
    {100, 10000, true, false}, // groups larger than any free space
    {30, 100, true, false},
    {0, 30, true, false},     // small groups at large seaters
    {0, 100000, true, true},  // anything, the unassigned group too
};

// One sweep of the bands over a sheet; returns the number of passes run.
int RunAutoSeatSweep(CAEvent& event, int sheet, int splitting, bool firstSweep, int typeIndex);
