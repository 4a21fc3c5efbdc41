/*
 * Keeps documents, views, frames and templates linked to one another, and moves document contents
 * to and from disk. A template creates a document, fills it from a file or as a new one, and then
 * gives it a frame. Loading reads the whole file into memory before serializing from it; saving
 * serializes into memory and then replaces the file by a rename. The links are raw pointers kept
 * in step on both sides, and a document with auto-delete set deletes itself when its last view
 * leaves, so callers must not touch it after such a step. Dialogs and other outside services are
 * reached through one shared set of hooks.
 */
#include "platform/core/Document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/core/Archive.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Format.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"

namespace bq {
namespace {

// Reasons shown for file errors.
constexpr int kReasonNotFound = 61710;
constexpr int kReasonAccess = 61711;
constexpr int kReasonDiskFull = 61712;
constexpr int kReasonReadOnlyDisk = 61713;
constexpr int kReasonFolder = 61714;
constexpr int kReasonTooLarge = 61715;
constexpr int kReasonNotRegular = 61716;
constexpr int kReasonPathTooLong = 61717;
constexpr int kReasonNotFolder = 61718;
constexpr int kReasonIo = 61719;
constexpr int kReasonMemory = 61720;
constexpr int kReasonTooManyFiles = 61721;
constexpr int kReasonOther = 61722;
constexpr int kReasonNoData = 61723;

// One set of hooks for the whole process, built on first use, so it does not depend on the order
// in which other static objects are set up.
DocumentHooks& Hooks() {
    static DocumentHooks hooks;
    return hooks;
}

// Paths arrive in UTF-8; messages and titles are Windows-1252.
std::string Shown(const std::string& path) { return Utf8ToCp1252(path); }

// Closing can report a write error that came late, so its failure counts when nothing failed
// before; otherwise the first error is kept. The caller's errno arrives by value, before close can
// overwrite it.
int CloseKeepingError(int fd, int error) {
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// A write may take fewer bytes than asked or be interrupted by a signal, so this goes on from
// where the last one stopped until nothing is left.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, int& error) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The file a path finally names, following links; the path itself when it
// does not exist yet or names no link.
std::string ResolvedTarget(const std::string& path) {
    struct stat st;
    // Only a link needs resolving. Renaming onto the link's own name would replace the link and
    // leave the file it points to with the old contents.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    // A dangling link: write the file it points to (weakly_canonical keeps
    // the missing last part).
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : target.string();
}

}  // namespace

// --- Files ---

int ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes) {
    bytes.clear();
    // Non-blocking, so that opening a FIFO does not wait for a writer; the
    // type check below then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    // The checks use the open descriptor, not the path, so they describe the very file that is
    // read below even if the name is given to another one meanwhile.
    struct stat st;
    if (::fstat(fd, &st) != 0) return CloseKeepingError(fd, errno);
    if (S_ISDIR(st.st_mode)) return CloseKeepingError(fd, EISDIR);
    if (!S_ISREG(st.st_mode)) return CloseKeepingError(fd, EINVAL);
    // Refused before any memory is reserved for it.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return CloseKeepingError(fd, EFBIG);

    // The reserve and the inserts can run out of memory; this turns that into an error code like
    // the others, and the descriptor is still closed.
    try {
        bytes.reserve(static_cast<std::size_t>(st.st_size));
        std::uint8_t chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0) {
                if (errno == EINTR) continue;
                const int error = errno;
                bytes.clear();
                return CloseKeepingError(fd, error);
            }
            if (n == 0) break;
            // The file may grow while it is read.
            if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
                bytes.clear();
                return CloseKeepingError(fd, EFBIG);
            }
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return CloseKeepingError(fd, ENOMEM);
    }
    ::close(fd);
    return 0;
}

int ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (path.empty()) return ENOENT;
    const std::string target = ResolvedTarget(path);

    // The new file takes the old one's permissions; a new file gets what
    // the user's mask allows.
    mode_t mode;
    struct stat old;
    // Looks at the resolved target, so type and permissions are those of the file that will be
    // replaced.
    if (::stat(target.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) return EISDIR;
        if (!S_ISREG(old.st_mode)) return EINVAL;
        // Renaming over a file needs only the folder's permission; a file the
        // user may not write stays untouched, as it would with a write in place.
        if (::access(target.c_str(), W_OK) != 0) return errno;
        mode = old.st_mode & 07777;
    } else if (errno == ENOENT) {
        // umask gives the old mask only while setting a new one, so the second call puts it back.
        // A mask of 022 makes the mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    } else {
        return errno;
    }

    // Beside the file, so that the rename stays within one file system.
    const std::filesystem::path targetPath(target);
    // For a bare file name the folder stays empty and the temporary file is made in the current
    // directory.
    std::string folder = targetPath.parent_path().string();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // For /data/a.ev this is /data/.a.ev.XXXXXX; mkstemp writes the chosen name over the X's in
    // place, and the rename needs that name later.
    std::string temp = folder + "." + targetPath.filename().string() + ".XXXXXX";
    // mkstemp creates the file exclusively, so nothing planted under the
    // name is followed or overwritten.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return errno;

    int error = 0;
    // mkstemp creates the file for its owner alone, so the mode must be set by hand. fchmod does
    // not apply the user's mask, which is why it was taken out of the mode above.
    if (::fchmod(fd, mode) != 0) error = errno;
    // The contents must reach the disk before the rename does. Otherwise a crash could leave the
    // real name on a file that is not fully written.
    if (error == 0 && WriteAll(fd, bytes.data(), bytes.size(), error) && ::fsync(fd) != 0) error = errno;
    error = CloseKeepingError(fd, error);
    // Until this point the old file is untouched, so an earlier failure only costs the temporary
    // file, which is removed below.
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }

    // Make the rename itself last: without this a crash can bring back the
    // folder as it was, with the old file.
    const std::string dir = folder.empty() ? std::string(".") : folder;
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a failure to open or sync the folder is not reported as
    // a failed save.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
}

// Several system errors share one reason. Some of the codes also come from the checks above, such
// as EFBIG for a file over the size limit and EINVAL for something that is not a regular file.
// Zero stands for a failure without a system error, as when serializing throws.
std::string FileErrorText(int error) {
    int id;
    switch (error) {
        case 0:
            return LoadResString(kReasonNoData);
        case ENOENT:
            id = kReasonNotFound;
            break;
        case EACCES:
        case EPERM:
            id = kReasonAccess;
            break;
        case ENOSPC:
        case EDQUOT:
            id = kReasonDiskFull;
            break;
        case EROFS:
            id = kReasonReadOnlyDisk;
            break;
        case EISDIR:
            id = kReasonFolder;
            break;
        case EFBIG:
            id = kReasonTooLarge;
            break;
        case EINVAL:
        case ENXIO:
        case ENODEV:
            id = kReasonNotRegular;
            break;
        case ENAMETOOLONG:
            id = kReasonPathTooLong;
            break;
        case ENOTDIR:
        case ELOOP:
            id = kReasonNotFolder;
            break;
        case EIO:
            id = kReasonIo;
            break;
        case ENOMEM:
            id = kReasonMemory;
            break;
        case EMFILE:
        case ENFILE:
            id = kReasonTooManyFiles;
            break;
        // Codes without a text of their own show their number.
        default: {
            std::string text;
            return FormatResString(text, kReasonOther, error);
        }
    }
    return LoadResString(id);
}

// --- Hooks ---

void SetDocumentHooks(DocumentHooks hooks) { Hooks() = std::move(hooks); }

const DocumentHooks& GetDocumentHooks() { return Hooks(); }

// The cursor is tied to a scope, so it is switched off again on every way out, including an
// exception.
WaitCursor::WaitCursor() {
    if (Hooks().waitCursor) Hooks().waitCursor(true);
}

WaitCursor::~WaitCursor() {
    if (Hooks().waitCursor) Hooks().waitCursor(false);
}

// --- Views and frames ---

View::~View() {
    // May delete the document, if this was its last view and auto-delete is set.
    if (m_document) m_document->RemoveView(this);
}

void Frame::InitialUpdateFrame(Document* doc, bool /*makeVisible*/) {
    if (!doc) return;
    // A copy: a view may leave the document in its first update.
    const std::vector<View*> views = doc->GetViews();
    for (View* view : views) {
        // The pointer is looked up in the current list before it is used, since an earlier view's
        // update may have removed this one. Views that sit in other frames are left to those
        // frames.
        const auto& live = doc->GetViews();
        if (std::find(live.begin(), live.end(), view) != live.end() && view->GetParentFrame() == this)
            view->OnInitialUpdate();
    }
    doc->UpdateFrameCounts();
}

// --- Documents ---

Document::~Document() {
    // The views' back pointers are cleared directly. Going through RemoveView would report a
    // changed view list and could start closing a document that is already being destroyed.
    if (m_template) m_template->RemoveDocument(this);
    for (View* view : m_views) view->m_document = nullptr;
}

void Document::SetTitle(const std::string& title) {
    m_title = title;
    UpdateFrameCounts();
}

void Document::SetPathName(const std::string& path, bool addToRecent) {
    // Stored as an absolute path, so a later change of the working directory does not redirect a
    // save. With /data/x as the current directory, ../b.ev becomes /data/b.ev. If that fails, the
    // path is kept as given.
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    m_pathName = ec ? path : full.lexically_normal().string();
    SetTitle(PathFileName(Shown(m_pathName)));
    if (addToRecent && Hooks().addToRecentFiles) Hooks().addToRecentFiles(m_pathName);
}

void Document::AddView(View* view) {
    if (!view || view->m_document == this) return;
    // A view shows one document at a time, so it leaves the old one first, which may delete that
    // document.
    if (view->m_document) view->m_document->RemoveView(view);
    m_views.push_back(view);
    view->m_document = this;
    OnChangedViewList();
}

void Document::RemoveView(View* view) {
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) return;
    m_views.erase(it);
    // Cleared before the notification, because nothing of this document may be touched after it.
    view->m_document = nullptr;
    // May delete this document.
    OnChangedViewList();
}

void Document::UpdateAllViews(View* sender, long hint, void* hintObject) {
    // An update may add or remove views, so the loop walks a copy and looks each view up in the
    // live list before calling it. A null sender leaves no view out.
    const std::vector<View*> views = m_views;
    for (View* view : views) {
        if (view == sender) continue;
        if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint, hintObject);
    }
}

void Document::OnChangedViewList() {
    if (m_views.empty() && m_autoDelete) {
        // This may have deleted the document, so return without touching any member.
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void Document::UpdateFrameCounts() {
    // Puts all views into one group, so the frames are numbered in a single run.
    NumberFrames([](View*) { return 0; });
}

void Document::NumberFrames(const std::function<int(View*)>& groupOf) {
    // Mark every frame that shows a visible view ...
    for (View* view : m_views)
        if (view->IsVisible())
            if (Frame* frame = view->GetParentFrame()) frame->SetWindowNumber(-1);
    // ... number the marked ones per group in the order of the views ...
    std::map<int, int> counts;
    for (View* view : m_views) {
        if (!view->IsVisible()) continue;
        Frame* frame = view->GetParentFrame();
        // The -1 mark is gone once a frame has its number, so a frame with several views is
        // counted once, in the group of its first visible view.
        if (frame && frame->GetWindowNumber() == -1) frame->SetWindowNumber(++counts[groupOf(view)]);
    }
    // ... and let each frame show its number once; a group with a single
    // frame shows none.
    std::map<int, int> next;
    // With views in frames A, B, A the numbers are A = 1 and B = 2. The first view matches 1 and
    // updates A, the second matches 2 and updates B, and the third finds 1 where 3 is expected and
    // is passed over.
    for (View* view : m_views) {
        if (!view->IsVisible()) continue;
        Frame* frame = view->GetParentFrame();
        if (!frame) continue;
        const int group = groupOf(view);
        int& expected = next.try_emplace(group, 1).first->second;
        if (frame->GetWindowNumber() != expected) continue;
        if (counts[group] == 1) frame->SetWindowNumber(0);
        frame->OnUpdateFrameTitle();
        ++expected;
    }
}

void Document::Serialize(Archive& /*ar*/) {}

bool Document::OnNewDocument() {
    DeleteContents();
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    // The file is read before anything is cleared, so an unreadable file leaves the present
    // contents as they were.
    if (const int error = ReadFileBytes(path, bytes)) {
        ReportReadError(path, error);
        return false;
    }
    DeleteContents();
    // Dirty while it is read: a half-read document is never taken as saved.
    SetModifiedFlag(true);
    try {
        Archive ar(std::move(bytes));
        Serialize(ar);
    } catch (const std::exception& e) {
        // Drop whatever was read before the failure, so that no partial contents remain.
        DeleteContents();
        ReportLoadError(path, e);
        return false;
    } catch (...) {
        DeleteContents();
        ReportLoadError(path, std::runtime_error("unknown error"));
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool Document::OnSaveDocument(const std::string& path) {
    if (!WriteCopy(path)) return false;
    // Only a completed write clears the flag; after a failure the document still counts as
    // modified.
    SetModifiedFlag(false);
    return true;
}

// Writes the contents without changing the document's path, title or modified flag.
bool Document::WriteCopy(const std::string& path) {
    Archive ar;
    // Serializing finishes in memory before the file is opened, so an exception here leaves the
    // file on disk untouched.
    try {
        Serialize(ar);
    } catch (...) {
        ReportSaveError(path, 0);
        return false;
    }
    if (const int error = ReplaceFileContents(path, ar.Buffer())) {
        ReportSaveError(path, error);
        return false;
    }
    return true;
}

void Document::OnCloseDocument() {
    // Keep the document alive while its views go.
    const bool autoDelete = m_autoDelete;
    // Without this, the last view to leave would call back into this function through
    // OnChangedViewList and delete the document in the middle of the loop.
    m_autoDelete = false;
    std::vector<Frame*> closed;
    // Closing one frame can take several views with it, so each pass starts again from the first
    // view left instead of stepping through the list.
    while (!m_views.empty()) {
        View* view = m_views.front();
        Frame* frame = view->GetParentFrame();
        // Each frame is asked to close once. If its views are still listed afterwards they are
        // detached below, which guarantees that the loop ends.
        if (frame && std::find(closed.begin(), closed.end(), frame) == closed.end()) {
            closed.push_back(frame);
            frame->CloseFrame();
        } else {
            // No frame, or one that did not take its views with it: the view
            // just stops showing this document.
            m_views.erase(m_views.begin());
            view->m_document = nullptr;
        }
    }
    m_autoDelete = autoDelete;
    DeleteContents();
    // Must be the last step, since no member exists after it.
    if (m_autoDelete) delete this;
}

bool Document::CanCloseFrame(Frame* frame) {
    // Only the last frame of a document that closes with it asks.
    for (View* view : m_views)
        if (view->GetParentFrame() != frame) return true;
    // A document that outlives its views loses nothing when the frame closes, so there is nothing
    // to ask.
    if (!m_autoDelete) return true;
    return SaveModified();
}

// True means the caller may go on, either because nothing is unsaved or because the user gave up
// the changes. A save that fails or is cancelled returns false, just like Cancel, so the document
// stays open.
bool Document::SaveModified() {
    if (!IsModified()) return true;
    std::string text;
    FormatResString(text, kAskToSaveMessage, m_title.c_str());
    switch (ShowMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            return DoFileSave();
        case IDNO:
            return true;
        default:
            return false;
    }
}

// An empty path means asking the user for one; a given path is used without a question. With
// replace false the document keeps its own path and title.
bool Document::DoSave(const std::string& path, bool replace) {
    std::string newName = path;
    if (newName.empty()) {
        const auto& ask = Hooks().askSavePath;
        if (!ask) return false;
        newName = m_pathName;
        if (newName.empty()) {
            // The title is Windows-1252 and paths are UTF-8. The template's extension is added
            // only when the title does not already end in it.
            newName = Cp1252ToUtf8(m_title);
            std::string ext;
            if (m_template && m_template->GetDocString(ext, DocTemplate::kFilterExt) && !ext.empty() &&
                (newName.size() < ext.size() || newName.compare(newName.size() - ext.size(), ext.size(), ext) != 0))
                newName += ext;
        }
        // The hook edits the proposed name in place; false or an empty name means the user backed
        // out, and nothing is written.
        if (!ask(*this, newName) || newName.empty()) return false;
    }
    if (!OnSaveDocument(newName)) return false;
    if (replace) SetPathName(newName);
    return true;
}

bool Document::DoFileSave() {
    // A file that may not be written is saved elsewhere, as a new name.
    if (m_pathName.empty() || (::access(m_pathName.c_str(), W_OK) != 0 && errno != ENOENT))
        return DoSave(std::string());
    // A file that has vanished also comes here, since ENOENT is let through above, and is created
    // again under its old name.
    return DoSave(m_pathName);
}

void Document::ReportReadError(const std::string& path, int error) {
    std::string text;
    FormatResString(text, kReadFailedMessage, Shown(path).c_str(), FileErrorText(error).c_str());
    ShowMessageBox(text, MB_OK | MB_ICONERROR);
}

void Document::ReportLoadError(const std::string& path, const std::exception& /*e*/) {
    std::string text;
    FormatResString(text, kLoadFailedMessage, Shown(path).c_str());
    ShowMessageBox(text, MB_OK | MB_ICONWARNING);
}

void Document::ReportSaveError(const std::string& path, int error) {
    std::string text;
    FormatResString(text, kSaveFailedMessage, Shown(path).c_str(), FileErrorText(error).c_str());
    ShowMessageBox(text, MB_OK | MB_ICONERROR);
}

// --- Templates ---

DocTemplate::DocTemplate(int resourceId, std::string docStrings, DocumentFactory createDocument,
                         FrameFactory createFrame)
    : m_resourceId(resourceId),
      m_docStrings(std::move(docStrings)),
      m_createDocument(std::move(createDocument)),
      m_createFrame(std::move(createFrame)) {}

// Documents still open are closed without asking about changes.
DocTemplate::~DocTemplate() { CloseAllDocuments(); }

bool DocTemplate::GetDocString(std::string& out, DocStringIndex index) const {
    out.clear();
    std::size_t start = 0;
    // Steps over one line break per index. In "A\nB\n\nD", index 1 gives "B", index 2 gives an
    // empty text but still true, and index 4 gives false because there is no such part.
    for (int i = 0; i < index; ++i) {
        start = m_docStrings.find('\n', start);
        if (start == std::string::npos) return false;
        ++start;
    }
    const std::size_t end = m_docStrings.find('\n', start);
    out = m_docStrings.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

void DocTemplate::AddDocument(Document* doc) {
    if (!doc || doc->m_template == this) return;
    // A document is listed in one template at most, so it leaves the old list before joining this
    // one.
    if (doc->m_template) doc->m_template->RemoveDocument(doc);
    m_documents.push_back(doc);
    doc->m_template = this;
}

void DocTemplate::RemoveDocument(Document* doc) {
    auto it = std::find(m_documents.begin(), m_documents.end(), doc);
    if (it == m_documents.end()) return;
    m_documents.erase(it);
    doc->m_template = nullptr;
}

Document* DocTemplate::CreateNewDocument() {
    if (!m_createDocument) return nullptr;
    Document* doc = nullptr;
    try {
        doc = m_createDocument();
    } catch (const std::exception&) {
        return nullptr;
    }
    if (doc) AddDocument(doc);
    return doc;
}

Frame* DocTemplate::CreateNewFrame(Document* doc, Frame* other) {
    if (!m_createFrame || !doc) return nullptr;
    return m_createFrame(*doc, other);
}

void DocTemplate::InitialUpdateFrame(Frame* frame, Document* doc, bool makeVisible) {
    if (frame) frame->InitialUpdateFrame(doc, makeVisible);
}

void DocTemplate::SetDefaultTitle(Document* doc) {
    std::string name;
    if (!GetDocString(name, kDocName) || name.empty()) name = "Untitled";
    // The count goes up only after a new document succeeds, so a failed attempt does not use up a
    // number. The first title is the name followed by 1.
    doc->SetTitle(name + std::to_string(m_untitledCount + 1));
}

// An empty path makes a new document. The frame comes last, so the views' first update finds the
// contents in place. When filling fails the document has already been closed, hence null instead
// of its pointer.
Document* DocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible) {
    Document* doc = CreateDocumentOrReport();
    if (!doc || !FillNewDocument(doc, path)) return nullptr;
    ShowNewDocument(doc, makeVisible);
    return doc;
}

Document* DocTemplate::CreateDocumentOrReport() {
    Document* doc = CreateNewDocument();
    if (!doc) ShowMessageBox(LoadResString(Document::kCreateFailedMessage), MB_OK | MB_ICONERROR);
    return doc;
}

bool DocTemplate::FillNewDocument(Document* doc, const std::string& path) {
    bool filled;
    if (!path.empty()) {
        WaitCursor wait;
        filled = doc->OnOpenDocument(path);
        // The path is taken over only after a successful load, so a failed file does not reach the
        // title or the recent files.
        if (filled) doc->SetPathName(path);
    } else {
        SetDefaultTitle(doc);
        filled = doc->OnNewDocument();
        if (filled) ++m_untitledCount;
    }
    if (!filled) {
        // Off the list first, then closed with auto-delete set, so that closing also frees the
        // document. The caller must not use the pointer after false.
        RemoveDocument(doc);
        doc->SetAutoDelete(true);
        doc->OnCloseDocument();
    }
    return filled;
}

void DocTemplate::ShowNewDocument(Document* doc, bool makeVisible) {
    // Without a visible window no frame is made at all; the document stays open in the template's
    // list.
    if (!makeVisible) return;
    if (Frame* frame = CreateNewFrame(doc, nullptr)) InitialUpdateFrame(frame, doc, true);
}

bool DocTemplate::SaveAllModified() {
    const std::vector<Document*> docs = m_documents;
    // Stops at the first refusal; documents saved before it stay saved. The lookup comes before
    // the call because a save may have closed a document from the copy.
    for (Document* doc : docs)
        if (std::find(m_documents.begin(), m_documents.end(), doc) != m_documents.end() && !doc->SaveModified())
            return false;
    return true;
}

void DocTemplate::CloseAllDocuments() {
    while (!m_documents.empty()) {
        Document* doc = m_documents.back();
        // Removing it here makes the list shorter on each pass, so the loop ends whatever closing
        // does. No question is asked, so a caller that wants to keep changes must run
        // SaveAllModified first.
        RemoveDocument(doc);
        doc->SetAutoDelete(true);
        doc->OnCloseDocument();
    }
}

}  // namespace bq
