#pragma once

// Small document, view, frame and document-template classes: the part of a
// document/view framework the program's documents build on, without any
// window code. The user interface derives its frames and views from Frame and
// View; the core decides when files are read and written, when the user is
// asked to save, and when a document goes away.
//
// Ownership follows the classic framework: a template lists its documents, a
// document lists its views (it owns neither), frames own their views, and a
// document with the auto-delete flag deletes itself when it is closed
// (OnCloseDocument) or loses its last view.
//
// Paths are the file system's own bytes (UTF-8). Titles and message texts are
// Windows-1252, like every text the program shows.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace bq {

class Archive;
class DocTemplate;
class Document;
class Frame;

// --- Files ---

// Largest file ReadFileBytes reads; a bigger one is refused with EFBIG
// rather than read into memory whole.
constexpr std::size_t kMaxDocumentFileBytes = std::size_t{256} << 20;

// Reads a whole regular file. Anything else (a folder, a FIFO, a device) is
// refused without waiting for it. Returns 0, or the errno-style reason.
int ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes,
                  std::size_t maxBytes = kMaxDocumentFileBytes);

// Replaces the contents of a file (creating it when missing) so that a
// failure at any point leaves the old file as it was: the bytes go to a new
// file beside it, which is flushed to the disk and then renamed over the old
// one. A link is followed: the file it names is replaced. The new file keeps
// the old one's permissions. A file that exists but may not be written is
// refused (EACCES), as writing it in place would be. Returns 0 or the
// errno-style reason; on failure no temporary file is left behind.
int ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A short sentence for a reason returned above, for messages.
std::string FileErrorText(int error);

// --- Hooks the user interface installs ---

struct DocumentHooks {
    // Shows (true) or restores (false) the wait cursor.
    std::function<void(bool wait)> waitCursor;
    // Adds a path to the list of recent files.
    std::function<void(const std::string& path)> addToRecentFiles;
    // Asks for the path to save a document under (the Save As dialog),
    // starting from `path`; false when the user cancels. Without it a
    // document that has no path yet cannot be saved.
    std::function<bool(Document& doc, std::string& path)> askSavePath;
    // The main window shows the active document's title.
    std::function<void()> updateMainFrameTitle;
};

// Installs the hooks (empty members: nothing happens, no path is offered).
void SetDocumentHooks(DocumentHooks hooks);
const DocumentHooks& GetDocumentHooks();

// Shows the wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// --- Views and frames ---

class View {
public:
    View() = default;
    // Leaves its document.
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Document* GetDocument() const { return m_document; }

    // The frame that shows the view; null for none.
    virtual Frame* GetParentFrame() const = 0;
    // Whether the view's window is shown.
    virtual bool IsVisible() const = 0;
    // What the view shows, as the application counts it; 0 for nothing in
    // particular.
    virtual int GetKind() const { return 0; }

    // Sent by Document::UpdateAllViews.
    virtual void OnUpdate(View* /*sender*/, long /*hint*/, void* /*hintObject*/) {}
    // Sent once when its frame is first shown.
    virtual void OnInitialUpdate() {}
    // True while the view holds an edit that it can neither take nor drop
    // (the user must mend it first); its frame then stays open.
    virtual bool HoldsRefusedEdit() const { return false; }

private:
    friend class Document;
    Document* m_document = nullptr;
};

class Frame {
public:
    Frame() = default;
    virtual ~Frame() = default;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // The view that has the focus in the frame; null for none.
    virtual View* GetActiveView() const = 0;
    // What kind of frame this is, as the application counts it; 0 for none
    // in particular.
    virtual int GetKind() const { return 0; }
    // Closes the frame and destroys its views, which leave their document.
    virtual void CloseFrame() = 0;
    // Shows the frame for the first time and sends its views their initial
    // update.
    virtual void InitialUpdateFrame(Document* doc, bool makeVisible);
    // The title shows the document's title and the window number.
    virtual void OnUpdateFrameTitle() {}

    // The number that tells the frames of one document apart in their
    // titles; 0 shows none.
    int GetWindowNumber() const { return m_windowNumber; }
    void SetWindowNumber(int number) { m_windowNumber = number; }

private:
    int m_windowNumber = 0;
};

// --- Documents ---

class Document {
public:
    // Message ids of the framework's own texts (see document.inc).
    static constexpr int kReadFailedMessage = 61697;    // "%s" path, "%s" reason
    static constexpr int kSaveFailedMessage = 61698;    // "%s" path, "%s" reason
    static constexpr int kAskToSaveMessage = 61699;     // "%s" title
    static constexpr int kCreateFailedMessage = 61700;
    static constexpr int kLoadFailedMessage = 61701;    // "%s" path

    Document() = default;
    // Leaves its template; its views no longer know it.
    virtual ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const std::string& GetTitle() const { return m_title; }
    virtual void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_pathName; }
    // Sets the path; the title becomes the path's file name (extension in
    // lower case). With `addToRecent` the path joins the recent files.
    virtual void SetPathName(const std::string& path, bool addToRecent = true);
    DocTemplate* GetDocTemplate() const { return m_template; }

    virtual bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    bool IsAutoDelete() const { return m_autoDelete; }
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }

    // Views in the order they were added.
    const std::vector<View*>& GetViews() const { return m_views; }
    void AddView(View* view);
    void RemoveView(View* view);
    // Sends OnUpdate to every view but `sender`.
    void UpdateAllViews(View* sender, long hint = 0, void* hintObject = nullptr);
    // After a view came or went: a document with auto-delete that has no
    // view left closes; otherwise the frames are numbered again.
    virtual void OnChangedViewList();
    // Numbers the frames that show the document (Frame::SetWindowNumber) and
    // lets them update their titles. Here: 1, 2, ... in the order of the
    // views, 0 when there is only one frame.
    virtual void UpdateFrameCounts();

    // Reads or writes the whole document.
    virtual void Serialize(Archive& ar);
    // Empties the document before it is filled again.
    virtual void DeleteContents() {}

    // A new, empty document: no path, not modified.
    virtual bool OnNewDocument();
    // Reads the file through Serialize; reports a failure and returns false.
    // After a success the document is not modified.
    virtual bool OnOpenDocument(const std::string& path);
    // Writes the file through Serialize (ReplaceFileContents); reports a
    // failure and returns false, leaving the file and the modified flag as
    // they were. After a success the document is not modified.
    virtual bool OnSaveDocument(const std::string& path);
    // Writes the file as OnSaveDocument does, but leaves the document as it
    // is: its path, title and modified flag do not change (a copy to send).
    // Reports a failure and returns false.
    bool WriteCopy(const std::string& path);
    // Closes every frame of the document, empties it and, with auto-delete,
    // deletes it: the caller must not touch it afterwards.
    virtual void OnCloseDocument();
    // Whether the frame may close; here: the last frame of a document that
    // would close with it asks first (SaveModified).
    virtual bool CanCloseFrame(Frame* frame);
    // Asks whether to save a modified document: Yes saves (false when the
    // save fails), No discards, Cancel returns false.
    virtual bool SaveModified();

    // Saves under `path` (empty: ask for one). With `replace` the document
    // takes the new path and title after the save.
    bool DoSave(const std::string& path, bool replace = true);
    // Saves under the document's path, asking for one when it has none.
    bool DoFileSave();

protected:
    // Numbers the frames as UpdateFrameCounts describes, separately for each
    // group of views that `groupOf` puts together.
    void NumberFrames(const std::function<int(View*)>& groupOf);

    // Called when the file cannot be read at all (`error` as ReadFileBytes),
    // when Serialize failed while loading, and when a save failed (`error` as
    // ReplaceFileContents, 0 when Serialize threw). Each shows a message.
    virtual void ReportReadError(const std::string& path, int error);
    virtual void ReportLoadError(const std::string& path, const std::exception& e);
    virtual void ReportSaveError(const std::string& path, int error);

private:
    friend class DocTemplate;

    std::string m_title;
    std::string m_pathName;
    DocTemplate* m_template = nullptr;
    std::vector<View*> m_views;
    bool m_modified = false;
    bool m_autoDelete = true;
};

// --- Templates ---

// Makes documents of one kind and their frames, and lists the open ones.
// Several documents may be open at once; a template that allows only one
// overrides OpenDocumentFile.
class DocTemplate {
public:
    using DocumentFactory = std::function<Document*()>;
    // A new frame for a document (`other`: a frame to copy the layout of,
    // null for none). Null when no frame can be made.
    using FrameFactory = std::function<Frame*(Document& doc, Frame* other)>;

    // Parts of the document strings, separated by '\n'.
    enum DocStringIndex {
        kWindowTitle = 0,
        kDocName = 1,
        kFileNewName = 2,
        kFilterName = 3,
        kFilterExt = 4,
        kRegFileTypeId = 5,
        kRegFileTypeName = 6,
    };

    DocTemplate(int resourceId, std::string docStrings, DocumentFactory createDocument,
                FrameFactory createFrame = nullptr);
    // Closes (and so deletes) every document still open, asking nothing.
    virtual ~DocTemplate();
    DocTemplate(const DocTemplate&) = delete;
    DocTemplate& operator=(const DocTemplate&) = delete;

    int GetResourceId() const { return m_resourceId; }
    // False, and an empty text, when the strings have no such part.
    bool GetDocString(std::string& out, DocStringIndex index) const;

    const std::vector<Document*>& GetDocuments() const { return m_documents; }
    virtual void AddDocument(Document* doc);
    virtual void RemoveDocument(Document* doc);

    // A new document in the template's list; null when it cannot be made.
    virtual Document* CreateNewDocument();
    void SetFrameFactory(FrameFactory createFrame) { m_createFrame = std::move(createFrame); }
    // Null while no frame factory is installed.
    virtual Frame* CreateNewFrame(Document* doc, Frame* other);
    virtual void InitialUpdateFrame(Frame* frame, Document* doc, bool makeVisible = true);
    // "<document name><n>", n counting the untitled documents made so far.
    virtual void SetDefaultTitle(Document* doc);

    // Opens the file at `path` in a new document, or makes a new document
    // when `path` is empty; with `makeVisible` a frame shows it. Returns the
    // document, null when it could not be made or read (the reason was shown).
    virtual Document* OpenDocumentFile(const std::string& path, bool makeVisible = true);

    // Asks each document whether to save (SaveModified); false as soon as
    // one of them refuses.
    bool SaveAllModified();
    // Closes and deletes every document, asking nothing.
    void CloseAllDocuments();

protected:
    // Steps of opening, for templates that arrange them differently.
    // CreateNewDocument, showing the framework's message when it fails.
    Document* CreateDocumentOrReport();
    // Reads `path` into the new document, or makes it new; on failure the
    // document is taken out of the list and closed, and false returned.
    bool FillNewDocument(Document* doc, const std::string& path);
    // Makes and shows a frame when asked to and a frame can be made.
    void ShowNewDocument(Document* doc, bool makeVisible);

    int m_untitledCount = 0;

private:
    int m_resourceId;
    std::string m_docStrings;
    DocumentFactory m_createDocument;
    FrameFactory m_createFrame;
    std::vector<Document*> m_documents;
};

}  // namespace bq
