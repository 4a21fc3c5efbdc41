/*
 * Seats the guests of an event automatically, on one seater sheet or on all of them. RunAutoSeater
 * checks the choices before it touches the event, clears the present seaters if asked to and
 * confirmed, and marks those to be left alone. It then adds seaters for the missing seats and lets
 * RunAutoSeatSweep place guests band by band. The marking has to come after the clearing, because
 * it looks at who is still seated. One undo group lives for the whole run.
 */
#include "tools/CAAutoSeaterRun.h"

#include <vector>

#include "model/CAUndoManager.h"
#include "platform/core/InvalidArgument.h"

int RunAutoSeatSweep(CAEvent& event, int sheet, int splitting, bool firstSweep, int typeIndex)
{
    int passes = 0;
    for (const CAAutoSeatBand& band : kAutoSeatBands)
    {
        int placed = 0;
        // Each band gets at least one pass. A repeating band goes on until a pass places nobody,
        // so the count returned includes that last, fruitless pass.
        do
        {
            placed = event.AutoSeatPass(sheet, band.minPercent, band.maxPercent, splitting, firstSweep, typeIndex,
                                        band.withUnassigned);
            ++passes;
        } while (band.repeat && placed > 0);
    }
    return passes;
}

CAAutoSeaterOutcome RunAutoSeater(CAEvent& event, const CAAutoSeaterChoices& choices, CASeatingRunHost* host)
{
    using C = CAAutoSeaterChoices;
    const int seaterSheets = event.m_seaterSheets.GetSize();
    if (choices.sheetSelection < 0 || choices.sheetSelection > seaterSheets)
        throw bq::InvalidArgument("seater sheet selection out of range");
    // The selection leaves out entry 0 of the type list, so selection 0 is type 1.
    const int typeIndex = choices.typeSelection + 1;
    if (typeIndex < 0 || typeIndex >= event.m_seaterTypes.GetSize())
        throw bq::InvalidArgument("seater type selection out of range");
    if (choices.splitting < CAEvent::kSplitNever || choices.splitting > CAEvent::kSplitWhenRequired)
        throw bq::InvalidArgument("splitting mode out of range");

    CAUndoGroup undoGroup;
    // Selection 0 means every sheet and becomes -1; selection 1 is sheet 0.
    const int statsSheet = choices.sheetSelection - 1;
    std::vector<int> sheets;
    if (statsSheet < 0)
        for (int s = 0; s < seaterSheets; ++s)
            sheets.push_back(s);
    else
        sheets.push_back(statsSheet);

    CAAutoSeaterOutcome outcome;
    outcome.stats = event.GetSeatingStats(statsSheet);
    const bool clearing = choices.currentSeaters == C::kDeleteSeaters || choices.currentSeaters == C::kReassignSeaters;
    // With 4 seaters and 30 guests a clearing run has a range of 33; otherwise only the guests
    // without a seat count.
    outcome.progressRange = clearing ? outcome.stats.seaters + outcome.stats.guests - 1 : outcome.stats.unassignedGuests;
    if (host)
        host->BeginProgress(outcome.progressRange);
    event.SetProgressSink(host);

    // A single real seater (over the sheets worked on) is left as it is.
    if (clearing && outcome.stats.seaters >= 2)
    {
        const bool deleting = choices.currentSeaters == C::kDeleteSeaters;
        // A refusal returns before any seater is changed, with done not set by this function.
        // Without a host there is nobody to ask and the clearing goes ahead.
        if (host && !host->Confirm(deleting ? kSeatingDeleteQuestion : kSeatingReassignQuestion))
            return outcome;
        for (int sheet : sheets)
        {
            if (deleting)
            {
                event.DeleteSheetSeaters(sheet);
                continue;
            }
            const int count = event.GetSeaterSheetCount(sheet);
            // Starts at 1, as position 0 of a sheet is not treated as a seater.
            for (int pos = 1; pos < count; ++pos)
            {
                event.EmptySeater(event.GetSheetItemId(CAKind::kSeater, sheet, pos));
                event.NotifyProgress(CAEvent::kProgressEmptyingSeater, pos);
            }
        }
    }

    // Seaters that already hold guests are left alone only in "as is" mode;
    // every run decides afresh.
    for (int sheet : sheets)
    {
        const int count = event.GetSeaterSheetCount(sheet);
        for (int pos = 1; pos < count; ++pos)
            if (CASeater* seater = event.GetSeaterAt(sheet, pos))
                seater->m_fixed = choices.currentSeaters == C::kLeaveSeatersAsIs && !seater->m_seated.IsEmpty();
    }

    const long long capacity = event.m_seaterTypes[typeIndex].m_seats;
    const bool create = choices.newSeaters == C::kCreateWhenRequired;
    outcome.newSeatersRefused = create && capacity <= 0;
    for (int sheet : sheets)
    {
        // Group sheet i is seated into seater sheet i; a seater sheet without
        // one has no groups to seat, and new seaters there would stay empty.
        if (sheet >= event.m_groupSheets.GetSize())
            continue;
        const long long seats = event.GetSheetSeats(sheet);
        const long long guests = event.GetSeaterSheetGuestCount(sheet);
        // Enough new seaters for the missing seats; a type without seats
        // would never be enough (the passes make none of it either).
        if (create && seats < guests && capacity > 0)
        {
            // Divides rounding up: 25 guests, 10 seats and 8 per seater give (15 + 7) / 8 = 2 new
            // seaters.
            const long long missing = (guests - seats + capacity - 1) / capacity;
            event.InsertSeaters(sheet, static_cast<int>(missing), typeIndex, false);
            outcome.seatersPrepared += static_cast<int>(missing);
        }
        outcome.passes += RunAutoSeatSweep(event, sheet, choices.splitting, true, typeIndex);
        if (create)
            outcome.passes += RunAutoSeatSweep(event, sheet, choices.splitting, false, typeIndex);
    }

    // Taken again, since the figures from the start no longer hold after the seating.
    outcome.stats = event.GetSeatingStats(statsSheet);
    outcome.done = true;
    return outcome;
}
