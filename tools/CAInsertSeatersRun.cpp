/*
 * Checks the sheet, type and count in turn, then deletes and inserts seaters through the event
 * inside one undo group. A bad index throws, while a refused count or a declined question returns
 * early with its own result. The figures are read before any change and again after the insertion.
 */
#include "tools/CAInsertSeatersRun.h"

#include "model/CAUndoManager.h"
#include "platform/core/InvalidArgument.h"

CAInsertSeatersOutcome RunInsertSeaters(CAEvent& event, const CAInsertSeatersChoices& choices,
                                        CASeatingRunHost* host)
{
    using C = CAInsertSeatersChoices;
    if (choices.sheet < 0 || choices.sheet >= event.m_seaterSheets.GetSize())
        throw bq::InvalidArgument("seater sheet index out of range");
    const int typeIndex = choices.typeSelection + 1;
    if (typeIndex < 0 || typeIndex >= event.m_seaterTypes.GetSize())
        throw bq::InvalidArgument("seater type selection out of range");

    CAInsertSeatersOutcome outcome;
    outcome.stats = event.GetSeatingStats(choices.sheet);
    // The outcome still holds its initial kCountOutOfRange here.
    if (choices.howMany < C::kMinCount || choices.howMany > C::kMaxCount)
        return outcome;

    CAUndoGroup undoGroup;
    // Counted before any deletion: 12 seaters and 5 new ones give 12 + 5 - 1 = 16, even if the 12
    // are then deleted.
    outcome.progressRange = outcome.stats.seaters + choices.howMany - 1;
    if (host)
        host->BeginProgress(outcome.progressRange);
    event.SetProgressSink(host);

    // A single real seater is left as it is.
    if (choices.currentSeaters == C::kDeleteExistingSeaters && outcome.stats.seaters >= 2)
    {
        if (host && !host->Confirm(kSeatingDeleteQuestion))
        {
            outcome.result = CAInsertSeatersOutcome::kDeclined;
            return outcome;
        }
        event.DeleteSheetSeaters(choices.sheet);
    }
    event.InsertSeaters(choices.sheet, choices.howMany, typeIndex);

    outcome.stats = event.GetSeatingStats(choices.sheet);
    outcome.result = CAInsertSeatersOutcome::kInserted;
    return outcome;
}
