/*
 * Runs the automatic seating over one event file from the command line and saves the result under
 * another name. The event and its floor plan are read through one serializer callback, and the
 * same callback writes them. The checks on the sheet and type lists come before the run, because
 * the default choices refer to positions in those lists. The run takes place in a scope that makes
 * the event current with undo recording on, and that scope has ended before the figures are
 * printed or the file is written.
 */
#include "tests/tools/eventtool_autoseat.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAEventFile.h"
#include "model/CAUndoManager.h"
#include "tools/CAAutoSeaterRun.h"

namespace {

int AutoSeatUsage() {
    std::fputs("usage: eventtool autoseat IN OUT\n", stderr);
    return 2;
}

// Counts the notices a dialog would show.
class CountingHost : public CASeatingRunHost {
public:
    int OnProgress(int, int) override { return ++notices; }
    bool Confirm(int) override { return true; }
    void BeginProgress(int) override {}
    int notices = 0;
};

// The event open as the current document, recording undo, while it lives.
class OpenEventScope {
public:
    // The scope keeps no copy of its arguments, so the event, the manager and the floor plan must
    // all outlive it.
    OpenEventScope(CAEvent& event, CAUndoManager& manager, CAFloorplanModel& floorplan) {
        CACurrentDocParts parts;
        parts.event = &event;
        parts.undoManager = &manager;
        parts.floorplanModel = &floorplan;
        SetCurrentDocParts(std::move(parts));
        manager.Enable(true);
    }
    ~OpenEventScope() { ClearCurrentDoc(); }
    OpenEventScope(const OpenEventScope&) = delete;
    OpenEventScope& operator=(const OpenEventScope&) = delete;
};

std::string TwoDecimals(double value) {
    char text[64];
    // to_chars ignores the locale and writes no terminator, so the string is cut at result.ptr.
    // 87.5 gives "87.50".
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, result.ptr);
}

}  // namespace

int EventToolAutoSeat(int argc, char** argv) {
    if (argc != 3) return AutoSeatUsage();
    const std::string in = argv[1];
    const std::string out = argv[2];

    RegisterFloorplanClasses();
    CAEvent event;
    CAEventFloorplanHost host(event);
    CAFloorplanModel floorplan(&host);
    const CAFloorplanSerializer section = [&](bq::Archive& ar) { floorplan.Serialize(ar); };
    CAEventFileError error;
    if (!ReadEventFile(in, event, section, &error)) {
        ShowEventFileError(error);
        return 1;
    }
    const CAAutoSeaterChoices choices;
    if (event.m_seaterSheets.GetSize() < choices.sheetSelection) {
        std::fputs("eventtool: the event has no seater sheet\n", stderr);
        return 1;
    }
    // The type used is at typeSelection + 1, so entry 0 is passed over: a selection of 0 needs at
    // least two entries.
    if (event.m_seaterTypes.GetSize() <= choices.typeSelection + 1) {
        std::fputs("eventtool: the event has no seater type to make new seaters of\n", stderr);
        return 1;
    }

    CAAutoSeaterOutcome outcome;
    CountingHost counter;
    double milliseconds = 0;
    {
        // The manager is declared before the scope, so the current document is cleared before the
        // manager is destroyed.
        CAUndoManager manager;
        OpenEventScope open(event, manager, floorplan);
        const auto start = std::chrono::steady_clock::now();
        outcome = RunAutoSeater(event, choices, &counter);
        milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The event outlives the counter, so it must not keep a pointer to it as its sink.
        event.SetProgressSink(nullptr);
    }

    const CAEvent::SeatingStats& s = outcome.stats;
    std::printf("Guests : %d\nUnassigned Guests : %d\nSeats : %d\nAvailable Seats : %d\nSeaters : %d\n"
                "%% Occupancy : %s\nNew seaters made before the passes : %d\nPasses : %d\nNotices : %d\n",
                s.guests, s.unassignedGuests, s.seats, s.availableSeats, s.seaters, TwoDecimals(s.occupancy).c_str(),
                outcome.seatersPrepared, outcome.passes, counter.notices);
    if (outcome.newSeatersRefused)
        std::puts("The seater type for new seaters has no seats: no seater was made.");
    // The time differs from run to run, so it goes to stderr and leaves stdout comparable.
    std::fprintf(stderr, "eventtool: auto seating took %s ms\n", TwoDecimals(milliseconds).c_str());

    if (!WriteEventFile(out, event, section, &error)) {
        ShowEventFileError(error);
        return 1;
    }
    return 0;
}
