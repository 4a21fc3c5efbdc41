#pragma once

// The template that makes event documents. Only one event is open at a time:
// opening or making one first offers to save the current one and closes it.

#include <string>

#include "model/CAEventDoc.h"
#include "platform/core/Document.h"

class CAEventDocTemplate : public bq::DocTemplate {
public:
    static constexpr int kResourceId = 151;
    static const char kDocStrings[];

    // The frame factory makes the groups grid frame that shows a document
    // opened visibly; without one no frame is made.
    explicit CAEventDocTemplate(FrameFactory createFrame = nullptr);

    // Opens the event file at `path`, or makes a new event when `path` is
    // empty. The current document is asked to save first: when the user
    // cancels, nothing changes and null is returned; otherwise it is closed.
    // A file that cannot be read leaves no event open. The new document stays
    // open when its last frame closes. While an event is open, a file that
    // cannot be read is refused with its message first, and the open event
    // stays as it is, without a question.
    CAEventDoc* OpenDocumentFile(const std::string& path, bool makeVisible = true) override;

    // Reads the file as opening it would, without keeping it; false, with
    // the message naming the file, when it cannot be opened.
    static bool CanBeOpened(const std::string& path);

    // Takes the document out of the list and closes it (it is deleted).
    void CloseDocument(CAEventDoc* doc);
};
