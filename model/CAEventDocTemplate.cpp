#include "model/CAEventDocTemplate.h"

#include <utility>

#include "model/CAAccessors.h"

const char CAEventDocTemplate::kDocStrings[] =
    "\nEvent\nEvent\nEvent Files (*.event)\n.event\nBanquoraEvent.Document\nBanquora Event Document";

CAEventDocTemplate::CAEventDocTemplate(FrameFactory createFrame)
    : bq::DocTemplate(kResourceId, kDocStrings, [] { return new CAEventDoc; }, std::move(createFrame)) {}

CAEventDoc* CAEventDocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible) {
    if (CAEventDoc* current = GetCurrentDoc()) {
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
