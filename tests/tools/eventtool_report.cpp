/*
 * Generates one report of an event file as an HTML document from the command line. The arguments
 * are checked first, then the event is read with its floor plan, the numbered definition is
 * copied, and the generator fills a page from the copy while the event is current. The composed
 * page is then written out in binary mode.
 */
#include "tests/tools/eventtool_report.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAEventFile.h"
#include "tools/CAReportGenerator.h"

namespace {

int ReportUsage() {
    std::fputs("usage: eventtool report IN N OUT.htm\n", stderr);
    return 2;
}

// Makes the event current for as long as the report is being made.
class CurrentEventScope {
public:
    explicit CurrentEventScope(CAEvent& event) { SetCurrentEvent(&event); }
    ~CurrentEventScope() { SetCurrentEvent(nullptr); }
    CurrentEventScope(const CurrentEventScope&) = delete;
    CurrentEventScope& operator=(const CurrentEventScope&) = delete;
};

}  // namespace

int EventToolReport(int argc, char** argv) {
    if (argc != 4) return ReportUsage();
    const std::string in = argv[1];
    const std::string out = argv[3];
    char* end = nullptr;
    // strtol sets errno only on failure, so it is cleared first. The test of the first character
    // below catches empty text, where *end is zero as well.
    errno = 0;
    const long index = std::strtol(argv[2], &end, 10);
    if (!*argv[2] || *end || errno != 0 || index < 0) return ReportUsage();

    RegisterFloorplanClasses();
    CAEvent event;
    CAEventFloorplanHost host(event);
    CAFloorplanModel floorplan(&host);
    CAEventFileError error;
    if (!ReadEventFile(in, event, [&](bq::Archive& ar) { floorplan.Serialize(ar); }, &error)) {
        ShowEventFileError(error);
        return 1;
    }
    // Compared while still a long, so the later cast to int cannot change the value.
    if (index >= event.m_reports.GetSize()) {
        std::fprintf(stderr, "eventtool: the event has %d report definitions; there is no report %ld\n",
                     event.m_reports.GetSize(), index);
        return 1;
    }

    // Declared after the event, so on every return the current event is reset before the event is
    // destroyed.
    CurrentEventScope current(event);
    // The working copy, as the Reports dialog generates one.
    CAReport report = event.m_reports[static_cast<int>(index)];
    CAReportGenerator generator;
    CAReportPage page;
    CAReportContext context;
    context.documentPath = in;
    if (!generator.Generate(report, context, page)) {
        std::fprintf(stderr, "eventtool: %s\n", report.GetErrorText().c_str());
        return 1;
    }
    const std::string document = CAReportGenerator::ComposeDocument(page);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(document.data(), static_cast<std::streamsize>(document.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the test below.
    file.close();
    if (!file) {
        std::fprintf(stderr, "eventtool: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
