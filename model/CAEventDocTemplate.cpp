#include "model/CAEventDocTemplate.h"

#include <string_view>
#include <utility>
#include <vector>

#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAAccessors.h"
#include "model/CAEventFile.h"

const char CAEventDocTemplate::kDocStrings[] =
    "\nEvent\nEvent\nEvent Files (*.event)\n.event\nBanquoraEvent.Document\nBanquora Event Document";

CAEventDocTemplate::CAEventDocTemplate(FrameFactory createFrame)
    : bq::DocTemplate(kResourceId, kDocStrings, [] { return new CAEventDoc; }, std::move(createFrame)) {}

CAEventDoc* CAEventDocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible) {
    if (CAEventDoc* current = GetCurrentDoc()) {
        // A file that will not open must not cost the user the open event:
        // it is read once before that event is offered for saving and
        // closed.
        if (!path.empty() && !CanBeOpened(path)) return nullptr;
        if (!current->SaveModified()) return nullptr;
        CloseDocument(current);
    }
    // The new document becomes the current one: its constructor registers
    // it, as there is none now.
    bq::Document* doc = CreateDocumentOrReport();
    if (!doc) return nullptr;
    // Only File Close, New, Open and the end of the program close an event,
    // not the closing of its last frame.
    doc->SetAutoDelete(false);
    if (!FillNewDocument(doc, path)) return nullptr;
    ShowNewDocument(doc, makeVisible);
    return static_cast<CAEventDoc*>(doc);
}

void CAEventDocTemplate::CloseDocument(CAEventDoc* doc) {
    if (!doc) return;
    RemoveDocument(doc);
    doc->OnCloseDocument();
}

bool CAEventDocTemplate::CanBeOpened(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (const int error = bq::ReadFileBytes(path, bytes); error != 0) {
        CAEventDoc::ShowReadError(path, error);
        return false;
    }
    CAEvent event;
    CAEventFloorplanHost host(event);
    CAFloorplanModel floorplan(&host);
    CAEventFileError error;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (LoadEventFromBytes(text, path, event, [&](bq::Archive& ar) { floorplan.Serialize(ar); }, &error)) return true;
    ShowEventFileError(error);
    return false;
}
