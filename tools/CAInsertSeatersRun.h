#pragma once

// What the Insert Seaters dialog's Insert button does, with the values of
// its controls: optionally delete the sheet's seaters, then append new
// seaters of one type, as one undo step.

#include "model/CAEvent.h"
#include "tools/CAAutoSeaterRun.h"

// The dialog's controls, with its initial values.
struct CAInsertSeatersChoices
{
    // The current-seaters list.
    static constexpr int kDeleteExistingSeaters = 0;
    static constexpr int kLeaveAsIs = 1;
    // How many seaters one run may insert.
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 1000;

    // The seater sheet index.
    int sheet = 0;
    int currentSeaters = kLeaveAsIs;
    // Index in the list of seater types from index 1: the type index is
    // this plus one.
    int typeSelection = 0;
    int howMany = 1;
};

struct CAInsertSeatersOutcome
{
    enum Result
    {
        kInserted,        // the seaters were inserted
        kDeclined,        // the user answered No: nothing changed
        kCountOutOfRange, // how many lies outside 1 to 1000: nothing changed
    };
    Result result = kCountOutOfRange;
    // The range given to the progress bar (0 when the count was refused).
    int progressRange = 0;
    // The sheet's figures after the run (before it when nothing changed).
    CAEvent::SeatingStats stats;
};

// Runs Insert Seaters on the event (the current one, for undo and notices)
// and makes `host` its progress receiver; with no host there is no progress
// and the question is answered Yes. The figures that decide the progress
// range and whether to ask are taken from the event as it is. A sheet or
// type selection that names nothing is an invalid argument, raised before
// anything changes.
CAInsertSeatersOutcome RunInsertSeaters(CAEvent& event, const CAInsertSeatersChoices& choices,
                                        CASeatingRunHost* host);
