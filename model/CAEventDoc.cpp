#include "model/CAEventDoc.h"

#include <utility>

#include "common/MessageBox.h"
#include "common/PathUtil.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAAccessors.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp1252.h"

namespace {

CAEventDocHooks& Hooks() {
    static CAEventDocHooks hooks;
    return hooks;
}

bool CommitGridEdit() {
    const auto& commit = Hooks().commitGridEdit;
    return !commit || commit();
}

// Frames are numbered separately for guests, groups and seaters (the view
// kind) and for the floor plan.
int FrameGroup(bq::View* view) {
    const int kind = view->GetKind();
    if (kind >= CAKind::kGuest && kind <= CAKind::kSeater) return kind;
    if (kind == CAKind::kFloorPlan) return 4;
    return 0;
}

}  // namespace

void SetEventDocHooks(CAEventDocHooks hooks) { Hooks() = std::move(hooks); }

const CAEventDocHooks& GetEventDocHooks() { return Hooks(); }

CAEventDoc::CAEventDoc()
    : m_floorplanHost(m_event), m_floorplan(std::make_unique<CAFloorplanModel>(&m_floorplanHost)) {
    // The document's own flag follows the history, which calls this
    // whenever its answer may have changed.
    m_undoManager.SetModifiedListener([this](bool modified) { bq::Document::SetModifiedFlag(modified); });
    if (GetCurrentDoc() == nullptr) {
        CACurrentDocParts parts;
        parts.doc = this;
        parts.event = &m_event;
        parts.undoManager = &m_undoManager;
        parts.floorplanModel = m_floorplan.get();
        parts.markModified = [this] { bq::Document::SetModifiedFlag(true); };
        SetCurrentDocParts(std::move(parts));
    }
}

CAEventDoc::~CAEventDoc() {
    // Nothing may reach the parts through the accessors once they start to go.
    if (GetCurrentDoc() == this) ClearCurrentDoc();
    m_floorplan.reset();
    m_undoManager.SetModifiedListener(nullptr);
}

void CAEventDoc::Serialize(bq::Archive& ar) {
    const CAFloorplanSerializer floorplan = [this](bq::Archive& section) { m_floorplan->Serialize(section); };
    if (ar.IsLoading()) {
        m_loadRepairs.clear();
        SerializeEventFile(ar, m_event, floorplan, &m_loadRepairs);
    } else {
        SerializeEventFile(ar, m_event, floorplan);
    }
}

bool CAEventDoc::IsModified() const { return bq::Document::IsModified() || m_floorplan->IsModified(); }

void CAEventDoc::SetModifiedFlag(bool modified) {
    if (modified) {
        m_undoManager.MarkChangedOutsideUndo();
    } else {
        m_undoManager.SetSavePoint();
        m_floorplan->SetModified(false);
    }
    bq::Document::SetModifiedFlag(modified);
}

bool CAEventDoc::OnNewDocument() {
    if (!bq::Document::OnNewDocument()) return false;
    SetModifiedFlag(true);
    return true;
}

bool CAEventDoc::OnOpenDocument(const std::string& path) {
    m_undoManager.Enable(false);
    const bool loaded = bq::Document::OnOpenDocument(path);
    // A fresh history that starts at the file.
    m_undoManager.Enable(true);
    SetModifiedFlag(false);
    return loaded;
}

bool CAEventDoc::StorePendingEdits() {
    CAStoreEditHint hint;
    UpdateAllViews(nullptr, kStoreEditHint, &hint);
    return CommitGridEdit();
}

bool CAEventDoc::SaveCopy(const std::string& path) { return StorePendingEdits() && WriteCopy(path); }

bool CAEventDoc::OnSaveDocument(const std::string& path) {
    if (!StorePendingEdits()) return false;
    // The title changes only once the file is written: a failed Save As must
    // not show a name the document does not have.
    if (!bq::Document::OnSaveDocument(path)) return false;
    SetTitle(PathFileName(bq::Utf8ToCp1252(path)));
    if (const auto& update = bq::GetDocumentHooks().updateMainFrameTitle) update();
    return true;
}

void CAEventDoc::OnCloseDocument() {
    SetAutoDelete(true);
    bq::Document::OnCloseDocument();
}

bool CAEventDoc::SaveModified() {
    if (const auto& closeReports = Hooks().closeReportsDialog) closeReports();
    // What is typed in a grid of a window that is not the active one counts
    // as a change: otherwise an event with no other change would close
    // without asking and drop it.
    CAStoreEditHint hint;
    UpdateAllViews(nullptr, kStoreEditHint, &hint);
    return bq::Document::SaveModified();
}

bool CAEventDoc::CanCloseFrame(bq::Frame* frame) {
    if (frame) {
        bq::View* view = frame->GetActiveView();
        if (view && view->HoldsRefusedEdit()) return false;
    }
    if (!CommitGridEdit()) return false;
    if (frame && (frame->GetKind() == kGuestsChildFrame || frame->GetKind() == kFloorplanChildFrame)) return true;
    return SaveModified();
}

void CAEventDoc::UpdateFrameCounts() { NumberFrames(FrameGroup); }

bool CAEventDoc::OnCommand(int commandId) {
    if (commandId != kFileCloseCommand) return false;
    if (const auto& close = Hooks().closeCommand) {
        close();
        return true;
    }
    return false;
}

void CAEventDoc::ReportReadError(const std::string& path, int error) { ShowReadError(path, error); }

void CAEventDoc::ShowReadError(const std::string& path, int error) {
    const std::string text = FormatEventFileMessage(kEventFileReadErrorMessage, path) + "\r\n" + bq::FileErrorText(error);
    ShowMessageBox(text, MB_OK | MB_ICONWARNING);
}

void CAEventDoc::ReportLoadError(const std::string& path, const std::exception& e) {
    const auto* refused = dynamic_cast<const CAEventFileRefused*>(&e);
    const int id = refused ? refused->GetMessageId() : kEventFileBadFormatMessage;
    ShowMessageBox(FormatEventFileMessage(id, path), MB_OK | MB_ICONWARNING);
}

void CAEventDoc::ReportSaveError(const std::string& path, int error) {
    const std::string text = FormatEventFileMessage(kEventFileWriteErrorMessage, path) + "\r\n" + bq::FileErrorText(error);
    ShowMessageBox(text, MB_OK | MB_ICONERROR);
}
