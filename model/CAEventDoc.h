#pragma once

// The document of one event: it owns the event, its undo history and its
// floor plan, reads and writes the event file through them, and decides when
// the user is asked to save.
//
// Whether the event is modified is the undo history's answer (it knows where
// the file was saved and whether anything changed outside it), or the floor
// plan's own (the diagram keeps a flag of its own for its components).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "floorplan/CAEventFloorplanHost.h"
#include "model/CAEvent.h"
#include "model/CAEventFile.h"
#include "model/CAUndoManager.h"
#include "platform/core/Document.h"

class CAFloorplanModel;

// What the application does for the document. Every member may be empty.
struct CAEventDocHooks {
    // Stores the pending edit of the active grid view; false when the grid
    // refuses it (the edit is invalid and stays open). Empty: nothing pending.
    std::function<bool()> commitGridEdit;
    // Closes the modeless Reports dialog as its Cancel button does. Empty:
    // there is no such dialog.
    std::function<void()> closeReportsDialog;
    // The application's Close command, which File Close leads to.
    std::function<void()> closeCommand;
};
void SetEventDocHooks(CAEventDocHooks hooks);
const CAEventDocHooks& GetEventDocHooks();

// What the views receive with kStoreEditHint: store the current cell's edit.
struct CAStoreEditHint {
    int argument = -1;
    bool store = true;
};

class CAEventDoc : public bq::Document {
public:
    // File Close.
    static constexpr int kFileCloseCommand = 57602;
    // The update hint that asks each grid to store the edit of its current
    // cell (the hint object is a CAStoreEditHint).
    static constexpr long kStoreEditHint = 24;
    // Frame kinds (bq::Frame::GetKind) that close without asking to save:
    // closing them leaves the event open.
    static constexpr int kGuestsChildFrame = 1;
    static constexpr int kFloorplanChildFrame = 2;

    // An event with the defaults of a new one, an idle and empty history and
    // a new floor plan. Becomes the current document when there is none.
    CAEventDoc();
    // Stops being the current document, then lets go of the floor plan, the
    // history and the event.
    ~CAEventDoc() override;

    CAEvent& GetEvent() { return m_event; }
    const CAEvent& GetEvent() const { return m_event; }
    CAUndoManager& GetUndoManager() { return m_undoManager; }
    CAFloorplanModel& GetFloorplanModel() { return *m_floorplan; }
    // The message of a file that cannot be read at all (`error` as
    // bq::ReadFileBytes gives it).
    static void ShowReadError(const std::string& path, int error);
    // What the last load repaired, a line each (empty when nothing was).
    const std::vector<std::string>& GetLoadRepairs() const { return m_loadRepairs; }

    // The header of the event file, the event, then the floor plan.
    void Serialize(bq::Archive& ar) override;

    // Modified in the history's sense, or a modified floor plan.
    bool IsModified() const override;
    // True: a change the history does not hold. False: the event now matches
    // its file (history and floor plan alike). No title changes.
    void SetModifiedFlag(bool modified = true) override;
    // A document is never reused for another event.
    void DeleteContents() override {}
    // A new event counts as modified until it is first saved.
    bool OnNewDocument() override;
    // Nothing of the load is recorded for undo or announced. On failure (the
    // reason was shown) the document is not modified.
    bool OnOpenDocument(const std::string& path) override;
    // Stores the grids' pending edits first; a refused edit writes nothing.
    // A failed save leaves the file, the modified state and the title as
    // they were; a good one leaves the document unmodified, with the file's
    // name as its title.
    bool OnSaveDocument(const std::string& path) override;
    // Stores the grids' pending edits, then writes the event to `path`
    // without making it the document's file (Send). False when an edit was
    // refused or the file could not be written (the reason was shown).
    bool SaveCopy(const std::string& path);
    // Closes every frame and deletes the document.
    void OnCloseDocument() override;
    // Closes the Reports dialog, lets the views store their open edits
    // (kStoreEditHint), then asks whether to save.
    bool SaveModified() override;
    // Guest-list and floor-plan frames close without asking: the event stays
    // open. Any other frame asks.
    bool CanCloseFrame(bq::Frame* frame) override;
    // Numbers the frames separately for guests, groups, seaters and the
    // floor plan.
    void UpdateFrameCounts() override;

    // Commands the document handles; true when it took the command.
    bool OnCommand(int commandId);

protected:
    void ReportReadError(const std::string& path, int error) override;
    void ReportLoadError(const std::string& path, const std::exception& e) override;
    void ReportSaveError(const std::string& path, int error) override;

private:
    // Lets the views store their open edits; false when one was refused.
    bool StorePendingEdits();

    CAEvent m_event;
    CAUndoManager m_undoManager;
    // The floor plan reads its floor settings, seaters and seater types from
    // the event through the host, which therefore outlives it.
    CAEventFloorplanHost m_floorplanHost;
    std::unique_ptr<CAFloorplanModel> m_floorplan;
    std::vector<std::string> m_loadRepairs;
};
