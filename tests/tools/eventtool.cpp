// eventtool: a command-line driver over the core, for tests and for looking
// into event files.
//
//   eventtool roundtrip IN OUT   open IN and save it as OUT through the
//                                event document, as File Open and File
//                                Save As do
//   eventtool dump IN            every item of the event (and the floor
//                                plan) as text on stdout
//   eventtool generate GUESTS GROUPS SEATERS OUT
//                                write a large generated event
//   eventtool layout IN OUT [SEATERS]
//                                open IN, put its seaters (every one, or
//                                the first SEATERS) on its floor plan in
//                                rows, add a wall, a door, a stage and an
//                                exit sign, and save it as OUT
//   eventtool report IN N OUT.htm   (and autoseat IN OUT): see their files
//
// Exit status: 0 done; 1 the file was refused or could not be written (the
// user's message is on stderr); 2 wrong usage.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanDump.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAEvent.h"
#include "model/CAEventDoc.h"
#include "model/CAEventDocTemplate.h"
#include "model/CAEventDump.h"
#include "model/CAEventFile.h"
#include "tests/tools/EventGenerator.h"
#include "tests/tools/PlanGenerator.h"
#include "tests/tools/eventtool_report.h"
#if __has_include("tests/tools/eventtool_autoseat.h")
#include "tests/tools/eventtool_autoseat.h"
#define BANQUORA_EVENTTOOL_AUTOSEAT 1
#else
#define BANQUORA_EVENTTOOL_AUTOSEAT 0
#endif

namespace {

int Usage() {
    std::fputs(
        "usage: eventtool roundtrip IN OUT\n"
        "       eventtool dump IN\n"
        "       eventtool generate GUESTS GROUPS SEATERS OUT\n"
        "       eventtool layout IN OUT [SEATERS]\n"
        "       eventtool report IN N OUT.htm\n"
#if BANQUORA_EVENTTOOL_AUTOSEAT
        "       eventtool autoseat IN OUT\n"
#endif
        ,
        stderr);
    return 2;
}

// An event with its floor plan, as a document holds them.
struct Document {
    CAEvent event;
    CAEventFloorplanHost host{event};
    CAFloorplanModel floorplan{&host};

    CAFloorplanSerializer Section() {
        return [this](bq::Archive& ar) { floorplan.Serialize(ar); };
    }
};

bool Open(Document& doc, const std::string& path) {
    CAEventFileError error;
    if (ReadEventFile(path, doc.event, doc.Section(), &error)) return true;
    // Without a user interface the box goes to stderr.
    ShowEventFileError(error);
    return false;
}

bool Save(Document& doc, const std::string& path) {
    CAEventFileError error;
    if (WriteEventFile(path, doc.event, doc.Section(), &error)) return true;
    ShowEventFileError(error);
    return false;
}

bool ParseCount(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0 || v > 10000000) return false;
    out = static_cast<int>(v);
    return true;
}

int Run(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string_view command = argv[1];
    RegisterFloorplanClasses();
    if (command == "roundtrip" && argc == 4) {
        // The document shows its own messages (on stderr here).
        CAEventDocTemplate events;
        CAEventDoc* doc = events.OpenDocumentFile(argv[2], false);
        if (!doc) return 1;
        return doc->DoSave(argv[3]) ? 0 : 1;
    }
    if (command == "dump" && argc == 3) {
        Document doc;
        if (!Open(doc, argv[2])) return 1;
        const std::string text = DumpEvent(doc.event) + "floor plan\n" + DumpFloorplan(doc.floorplan);
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    if (command == "generate" && argc == 6) {
        int guests, groups, seaters;
        if (!ParseCount(argv[2], guests) || !ParseCount(argv[3], groups) || !ParseCount(argv[4], seaters))
            return Usage();
        Document doc;
        GenerateEvent(doc.event, guests, groups, seaters);
        // As the Event Wizard leaves a new floor plan: scaled and sized.
        doc.floorplan.ApplyScale(doc.event.m_drawingUnit, doc.event.m_represents, false);
        doc.floorplan.SetSizeAndUnit(doc.event.m_floorWidth, doc.event.m_floorLength, doc.event.m_floorUnit, true);
        return Save(doc, argv[5]) ? 0 : 1;
    }
    if (command == "layout" && (argc == 4 || argc == 5)) {
        int seaters = 10000000;
        if (argc == 5 && !ParseCount(argv[4], seaters)) return Usage();
        Document doc;
        if (!Open(doc, argv[2])) return 1;
        LayOutFloorplan(doc.event, doc.floorplan, seaters);
        return Save(doc, argv[3]) ? 0 : 1;
    }
    // Commands of other areas check their own arguments.
    if (command == "report") return EventToolReport(argc - 1, argv + 1);
#if BANQUORA_EVENTTOOL_AUTOSEAT
    if (command == "autoseat") return EventToolAutoSeat(argc - 1, argv + 1);
#endif
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eventtool: %s\n", e.what());
        return 1;
    }
}
