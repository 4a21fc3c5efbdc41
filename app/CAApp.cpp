/*
 * Builds the application object and carries it through start-up, document handling and shutdown.
 * The constructor wires the command router, the command manager and the change dispatcher.
 * InitInstance then installs the hooks, hands the file to a running copy or starts listening,
 * creates the event template and the main window, and opens the file or runs File New. Commands
 * travel along the targets Route returns, and files sent by other copies wait in m_pendingOpens
 * until OpenPendingRequests may open them. The model, document and undo code reach this object
 * through hooks that hold a plain pointer to it, so the destructor removes them before it closes
 * anything.
 */
#include "app/CAApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QTimer>

#include <cstdio>

#include "app/CAChangeDispatch.h"
#include "app/CAHelpWindow.h"
#include "app/CAInstanceChannel.h"
#include "app/CAMainFrame.h"
#include "app/CARecentFileList.h"
#include "app/CAViewTargets.h"
#include "common/MessageBox.h"
#include "common/PathUtil.h"
#include "common/TextUtil.h"
#include "common/ui/QtResString.h"
#include "common/ui/QtMessageBox.h"
#include "grids/CAGridNotices.h"
#include "model/CAEventDoc.h"
#include "model/CAEventDocTemplate.h"
#include "model/CAUndoUnit.h"
#include "platform/core/Document.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/CommandIcons.h"
#include "platform/ui/CommandManager.h"
#include "platform/ui/QtText.h"
#include "resources/MenuResources.h"

// The resource files of the interface are compiled into a static library:
// naming their initialisers keeps them linked.
static void InitResources() { Q_INIT_RESOURCE(banquora); }

// InitInstance sets it to 0 only after the file was opened or File New has returned. An early
// return leaves it at 1, and OpenPendingRequests keeps postponing files while it is 1.
int StartupInProgress = 1;

namespace Cmd = MenuResources::Cmd;

namespace {

// Set by the constructor and cleared by the destructor, but only if it still points to the object
// being destroyed.
CAApp* g_app = nullptr;

// Own texts.
constexpr int kEventFilesFilter = 9050;
constexpr int kAllFilesFilter = 9051;
constexpr int kSaveAsTitle = 9053;
constexpr int kHandOverFailed = 9056;
constexpr int kCommandFailed = 9057;

// Qt stacks override cursors, so each call with true needs its own call with false, or the wait
// cursor stays.
void ShowWaitCursor(bool wait) {
    if (wait)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

QString EventFileFilters() {
    return bq::LoadResQString(kEventFilesFilter) + QStringLiteral(";;") + bq::LoadResQString(kAllFilesFilter);
}

// The Save As dialog; a name typed without the extension gets it.
bool AskSavePath(QWidget* parent, std::string& path) {
    const QString chosen = QFileDialog::getSaveFileName(parent, bq::LoadResQString(kSaveAsTitle),
                                                        QString::fromStdString(path), EventFileFilters());
    // Qt returns an empty name when the user cancels; path then keeps the value it came in with.
    if (chosen.isEmpty()) return false;
    QString named = chosen;
    // "Wedding" becomes "Wedding.event", while "Wedding.v2" already has the suffix "v2" and stays
    // as typed.
    if (QFileInfo(named).suffix().isEmpty()) named += QStringLiteral(".event");
    path = named.toStdString();
    return true;
}

}  // namespace

CAApp::CAApp() {
    g_app = this;
    StartupInProgress = 1;
    // The manager works on m_router, which is declared before it in the class and therefore
    // outlives it.
    m_commands = std::make_unique<bq::CommandManager>(m_router);
    m_commands->SetIconProvider(&bq::CommandIcon);
    // Passed as a callback because the main window does not exist yet; the route is worked out
    // from whichever window is active when it is asked for.
    m_router.SetRouteSource([this] { return Route(); });
    m_commands->SetUpdateHold([this] { return m_fileNewRunning; });
    m_router.SetFailureReporter([](int, const std::string& what) {
        std::string text;
        FormatResString(text, kCommandFailed, what.c_str());
        ShowMessageBox(text, MB_OK | MB_ICONERROR);
    });
    // The order must match the kinds array in RegisterCommands, which pairs the two by index:
    // guests, groups, seaters. A fourth counter needs a fourth kind there. The list must also be
    // filled before RegisterCommands runs, since that loops over it.
    for (int id : {Cmd::kGuestCount, Cmd::kGroupCount, Cmd::kSeaterCount}) m_counters.emplace_back(id);

    CAChangeDispatch::Sources sources;
    sources.frames = [this] {
        std::vector<CAChangeDispatch::Frame> frames;
        if (!m_mainFrame) return frames;
        const std::vector<bq::ChildFrame*> open = m_mainFrame->GetChildFrames();
        // Hands the frames over in the reverse of GetChildFrames' order. Each entry carries two
        // pointers, and a cast that does not fit leaves its pointer null, so a list frame has no
        // floor-plan target unless it implements both.
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            frames.push_back({dynamic_cast<CAListFrameTarget*>(*it), dynamic_cast<CAFloorplanFrameTarget*>(*it)});
        return frames;
    };
    sources.documentGrids = [] {
        std::vector<CAGridNoticeTarget*> grids;
        CAEventDoc* doc = GetCurrentDoc();
        if (!doc) return grids;
        for (bq::View* view : doc->GetViews()) {
            // A view either owns a grid that takes the notices or takes them itself. A grid view
            // whose grid is still null is skipped and does not fall through to the second test.
            if (auto* gridView = dynamic_cast<CAGridViewTarget*>(view)) {
                if (CAGridNoticeTarget* grid = gridView->GetGridImpl()) grids.push_back(grid);
            } else if (auto* grid = dynamic_cast<CAGridNoticeTarget*>(view)) {
                grids.push_back(grid);
            }
        }
        return grids;
    };
    m_dispatch = std::make_unique<CAChangeDispatch>(std::move(sources));
    RegisterCommands();
    RegisterDocumentCommands();
}

CAApp::~CAApp() {
    // Has to come first: closing the documents below would otherwise call back through the hooks
    // into an object that is being taken apart.
    RemoveHooks();
    // The documents go without a question; their frames close with them.
    for (OtherTemplate& other : m_otherTemplates) other.docTemplate->CloseAllDocuments();
    if (m_eventTemplate) m_eventTemplate->CloseAllDocuments();
    // These windows can already be gone, for example a Reports dialog that deleted itself on
    // closing. The QPointer is null then, and deleting null does nothing.
    delete m_reportsDialog.data();
    delete m_helpWindow.data();
    delete m_mainFrame.data();
    m_channel.reset();
    if (g_app == this) g_app = nullptr;
}

CAApp* CAApp::Get() { return g_app; }

CAMainFrame* CAApp::GetMainFrame() const { return m_mainFrame.data(); }

CAHelpWindow* CAApp::GetHelpWindow() const { return m_helpWindow.data(); }

QPrinter& CAApp::GetPrinter() {
    // Made on first use: looking for the printers can take a moment.
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

// --- Start-up ---

bool CAApp::HandOverOrListen(const QString& file, StartResult& result) {
    // A second start with a file gives it to the program that runs, which
    // opens it; nothing slow has happened yet.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The return value tells whether start-up ends here, with result saying how; on false the
        // caller goes on and result is untouched. Without a file nothing is sent, so a bare second
        // start becomes a program of its own.
        if (!file.isEmpty()) {
            switch (CAInstanceChannel::Send(file)) {
                case CAInstanceChannel::HandOver::Accepted:
                    result = StartResult::HandedOver;
                    return true;
                // A program is running but did not take the file. This copy stops rather than
                // opening the file itself.
                case CAInstanceChannel::HandOver::Refused:
                    ShowMessageBox(LoadResString(kHandOverFailed), MB_OK | MB_ICONERROR);
                    result = StartResult::Failed;
                    return true;
                case CAInstanceChannel::HandOver::NoProgram:
                    break;
            }
        }
        auto channel = std::make_unique<CAInstanceChannel>();
        if (channel->Listen()) {
            connect(channel.get(), &CAInstanceChannel::openRequested, this, &CAApp::OnOpenRequest);
            m_channel = std::move(channel);
            return false;
        }
        // Another copy started at the same moment and listens now: try to
        // hand the file to it once more. Without a file, or without a
        // private runtime folder, this copy runs on its own.
        if (file.isEmpty() || CAInstanceChannel::SocketPath().isEmpty()) return false;
    }
    // Reached when both rounds found no program to take the file and could not listen either. This
    // copy then runs without a channel. In the usual race, round one gets NoProgram and fails to
    // listen, and round two's Send reaches the copy that won.
    return false;
}

CAApp::StartResult CAApp::InitInstance(const QStringList& arguments) {
    StartupInProgress = 1;
    // Needed this early because HandOverOrListen can already show a message box.
    InstallHooks();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Banquora, a seating planner for events."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The event file to open."),
                                 QStringLiteral("[file.event]"));
    // parse, unlike process, returns on an error or on --help instead of ending the program, so
    // the result reaches the caller. Two file names are no parse error: errorText is empty then,
    // and the text about one file is used.
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        const QString error =
            parser.errorText().isEmpty() ? QStringLiteral("Only one file can be opened.") : parser.errorText();
        std::fprintf(stderr, "%s\n\n%s", qPrintable(error), qPrintable(parser.helpText()));
        return StartResult::Failed;
    }
    // Help and version are answered before the hand-over, so a start that only prints text neither
    // contacts a running copy nor begins to listen.
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return StartResult::Exit;
    }
    if (parser.isSet(version)) {
        std::printf("Banquora %s\n", BANQUORA_VERSION);
        return StartResult::Exit;
    }
    QString file = parser.positionalArguments().value(0);
    // The copy that receives the path may run in another working folder, where a relative name
    // would point elsewhere.
    if (!file.isEmpty()) file = QFileInfo(file).absoluteFilePath();

    StartResult handedOver = StartResult::Run;
    if (HandOverOrListen(file, handedOver)) return handedOver;

    InitResources();
    bq::SetUpIconTheme();
    if (QCoreApplication::applicationVersion().isEmpty())
        QCoreApplication::setApplicationVersion(QStringLiteral(BANQUORA_VERSION));
    PlugInStartupParts();
    if (m_startupParts.showSplash) m_startupParts.showSplash();

    // Opening a file visibly shows its groups frame, once that frame exists.
    m_eventTemplate = std::make_unique<CAEventDocTemplate>([this](bq::Document& doc, bq::Frame*) -> bq::Frame* {
        // Looked up when a document opens, not when the template is made, because the frame
        // factories are registered later, in PlugInParts. The result is null if no groups frame is
        // registered, the document is no event or there is no main window.
        auto it = m_viewFrames.find(Cmd::kViewGroups);
        auto* eventDoc = dynamic_cast<CAEventDoc*>(&doc);
        if (it == m_viewFrames.end() || !eventDoc || !m_mainFrame) return nullptr;
        bq::ChildFrame* frame = it->second(*eventDoc);
        if (frame) m_mainFrame->AddChildFrame(frame);
        return frame;
    });
    BuildEventTemplates();
    // The main window is created after this, so a part must not use GetMainFrame while it plugs
    // in, only in the callbacks it registers.
    PlugInParts();

    m_mainFrame = new CAMainFrame(*this, *m_commands);
    if (!m_mainFrame->Create()) {
        // Deleting the window also clears the QPointer, so the destructor does not delete it a
        // second time.
        delete m_mainFrame.data();
        return StartResult::Failed;
    }
    m_commands->AddIdleHook([this] {
        SyncMainFrame();
        SettlePendingSeaterNotices();
    });
    m_mainFrame->ShowAsSaved();
    if (m_startupParts.waitForSplash) m_startupParts.waitForSplash();

    // A file that cannot be opened ends the start-up once its message has
    // been seen; no half-read event stays behind.
    if (!file.isEmpty()) {
        if (!OpenDocumentFile(file.toStdString())) return StartResult::Failed;
    } else {
        // Nothing is returned from here: if the user cancels File New, start-up goes on with no
        // event open.
        OnFileNew();
    }
    // Cleared after File New, which reads it, and before the tip, so that a file handed over while
    // the tip is showing is not held back.
    StartupInProgress = 0;
    // Files handed over while starting up open now.
    QTimer::singleShot(0, this, &CAApp::OpenPendingRequests);

    if (m_startupParts.tipOfDay) m_startupParts.tipOfDay();
    m_commands->UpdateAll();
    return StartResult::Run;
}

void CAApp::InstallHooks() {
    // A second installation would register this object as a model listener twice.
    if (m_hooksInstalled) return;
    m_hooksInstalled = true;
    // Boxes go over the main window when no other window is active; the
    // hook outlives nothing it points to.
    bq::InstallQtMessageBoxHook(
        [app = QPointer<CAApp>(this)]() -> QWidget* { return app ? app->GetMainFrame() : nullptr; });

    bq::DocumentHooks documents;
    documents.waitCursor = &ShowWaitCursor;
    documents.addToRecentFiles = [](const std::string& path) { CARecentFileList::Add(path); };
    // The template that owns the document decides where it is saved. Without a match, or when the
    // matching template brought no function of its own, the event's Save As dialog is used.
    documents.askSavePath = [this](bq::Document& doc, std::string& path) {
        for (const OtherTemplate& other : m_otherTemplates)
            if (doc.GetDocTemplate() == other.docTemplate.get() && other.askSavePath)
                return other.askSavePath(doc, path);
        return AskSavePath(GetMainFrame(), path);
    };
    documents.updateMainFrameTitle = [this] {
        if (m_mainFrame) m_mainFrame->OnUpdateFrameTitle();
    };
    bq::SetDocumentHooks(std::move(documents));

    CAEventDocHooks eventDoc;
    eventDoc.commitGridEdit = [this] { return CommitGridEdit(); };
    eventDoc.closeReportsDialog = [this] {
        if (!m_reportsDialog) return;
        // A dialog is rejected so that it ends as if cancelled; any other kind of widget can only
        // be closed.
        if (auto* dialog = qobject_cast<QDialog*>(m_reportsDialog.data()))
            dialog->reject();
        else
            m_reportsDialog->close();
    };
    eventDoc.closeCommand = [this] { OnFileClose(); };
    SetEventDocHooks(std::move(eventDoc));

    CAUndoViewHooks undo;
    // The undo code knows views only as handles, so these hooks translate in both directions with
    // GetHandle and FromHandle, and null stands for no view.
    undo.getActiveView = [this]() -> CAViewHandle {
        bq::ViewBase* view = GetActiveView();
        return view ? view->GetHandle() : nullptr;
    };
    undo.getViewKind = [](CAViewHandle handle) { return GetViewKind(bq::ViewBase::FromHandle(handle)); };
    undo.goToItem = [this](int kind, CAIdObject* item, int fieldId, CAViewHandle window) -> CAViewHandle {
        bq::ViewBase* view = GoToItem(kind, item, fieldId, bq::ViewBase::FromHandle(window));
        return view ? view->GetHandle() : nullptr;
    };
    undo.waitCursor = &ShowWaitCursor;
    SetUndoViewHooks(std::move(undo));

    AddModelChangeListener(this);
}

// Undoes InstallHooks except for the message-box hook, which stays. That one holds a QPointer, so
// it returns no parent window once this object is gone.
void CAApp::RemoveHooks() {
    if (!m_hooksInstalled) return;
    m_hooksInstalled = false;
    RemoveModelChangeListener(this);
    ClearUndoViewHooks();
    SetEventDocHooks({});
    bq::SetDocumentHooks({});
}

void CAApp::SyncMainFrame() {
    // The idle hook also runs while the File New dialogs are up; without this test it would show
    // the half-made event in the title and menu.
    if (!m_mainFrame || m_fileNewRunning) return;
    m_mainFrame->OnUpdateFrameTitle();
    m_mainFrame->ActivateMenu(-1);
}

// --- Routing ---

std::vector<bq::CommandTarget*> CAApp::Route() const {
    // The active window of the workbook: a child frame, or the window of
    // another kind of document (a report), whose commands the main frame
    // keeps beside it.
    QWidget* window = m_mainFrame ? m_mainFrame->GetActiveWorkbookWindow() : nullptr;
    // The casts accept null, so without a main window or an active window the chain simply yields
    // null for frame, view and document.
    auto* frame = dynamic_cast<bq::Frame*>(window);
    bq::View* view = frame ? frame->GetActiveView() : nullptr;
    bq::Document* doc = view ? view->GetDocument() : nullptr;
    // A child frame without an active view still names its document, which keeps the document's
    // commands reachable.
    if (auto* child = dynamic_cast<bq::ChildFrame*>(window); child && !doc) doc = child->GetDocument();
    // The event stays open when its last window closes: its commands (Save,
    // Close) are still there.
    if (!doc && !view) doc = GetCurrentDoc();
    auto* self = const_cast<CAApp*>(this);
    // Runs from the most specific target to the most general. Any entry but the last can be null.
    // With an event open and no window, the view is null and the event's commands still stand in
    // second place.
    return {dynamic_cast<bq::CommandTarget*>(view), self->DocumentTarget(doc),
            m_mainFrame ? m_mainFrame->GetWorkbookCommands(window) : nullptr, m_mainFrame.data(), self};
}

bq::CommandTarget* CAApp::DocumentTarget(bq::Document* doc) {
    if (!doc) return nullptr;
    if (auto* target = dynamic_cast<bq::CommandTarget*>(doc)) return target;
    // The current event is answered by m_eventDocCommands unless it is a command target itself.
    // Any other document that is no target gets none.
    return doc == GetCurrentDoc() ? &m_eventDocCommands : nullptr;
}

void CAApp::RegisterDocumentCommands() {
    // These handlers fetch the current event when they run, since one registration serves each
    // event opened during the program's life.
    m_eventDocCommands.OnCommand(Cmd::kFileClose, [] {
        if (CAEventDoc* doc = GetCurrentDoc()) doc->OnCommand(Cmd::kFileClose);
    });
    m_eventDocCommands.OnCommand(Cmd::kFileSave, [] {
        if (CAEventDoc* doc = GetCurrentDoc()) doc->DoFileSave();
    });
    m_eventDocCommands.OnCommand(Cmd::kFileSaveAs, [] {
        if (CAEventDoc* doc = GetCurrentDoc()) doc->DoSave(std::string());
    });
}

// --- Documents ---

bq::DocTemplate* CAApp::OtherTemplateForFile(const std::string& path) const {
    const std::string extension = PathExtension(path);
    for (const OtherTemplate& other : m_otherTemplates) {
        std::string own;
        // A template without an extension, or with nothing but a dot, would match files it does
        // not own, so it is passed over.
        if (!other.docTemplate->GetDocString(own, bq::DocTemplate::kFilterExt) || own.size() < 2) continue;
        // The "x" turns the template's extension into a file name, so both sides go through
        // PathExtension: ".htm" becomes "x.htm" and is compared with the extension of
        // "report.htm".
        if (PathExtension("x" + own) == extension) return other.docTemplate.get();
    }
    return nullptr;
}

bool CAApp::OpenDocumentFile(const std::string& path) {
    if (!m_eventTemplate) return false;
    // A saved report opens in a window of its own beside the event; every
    // other file is read as an event.
    bq::Document* doc = nullptr;
    if (bq::DocTemplate* other = OtherTemplateForFile(path))
        doc = other->OpenDocumentFile(path, true);
    else
        doc = m_eventTemplate->OpenDocumentFile(path, true);
    // Done on failure too, because the previous event may already have been closed and the title
    // and menu must follow.
    SyncMainFrame();
    return doc != nullptr;
}

void CAApp::OnOpenRequest(const QString& path) {
    m_pendingOpens.push_back(path);
    OpenPendingRequests();
}

void CAApp::OpenPendingRequests() {
    // Requests that arrive while the program is busy each start their own retry timer. The first
    // to get through takes all the paths, and the later ones stop here.
    if (m_pendingOpens.empty()) return;
    // Not in the middle of start-up, nor under a dialog the user is working
    // in (the start-up tip is the exception: it waits for nothing).
    const bool busy = StartupInProgress || (QApplication::activeModalWidget() && !m_tipShowing);
    if (busy) {
        // Tries again every quarter of a second; the paths stay in the list in the order they
        // arrived.
        QTimer::singleShot(250, this, &CAApp::OpenPendingRequests);
        return;
    }
    // The list is taken over first because opening a file can show a save prompt, whose event loop
    // may deliver another request. That one is added to the emptied member, not to the vector
    // being walked.
    const std::vector<QString> paths = std::move(m_pendingOpens);
    m_pendingOpens.clear();
    if (m_mainFrame) {
        if (m_mainFrame->isMinimized()) m_mainFrame->showNormal();
        m_mainFrame->raise();
        m_mainFrame->activateWindow();
    }
    for (const QString& path : paths) OpenDocumentFile(path.toStdString());
}

bool CAApp::CloseEventForExit() {
    // The edit goes into the event first, so that SaveModified sees it and asks about it.
    if (!CommitGridEdit()) return false;
    // All questions come before anything is closed: a cancel at any of them leaves the reports and
    // the event open.
    for (const OtherTemplate& other : m_otherTemplates)
        if (!other.docTemplate->SaveAllModified()) return false;
    CAEventDoc* doc = GetCurrentDoc();
    if (doc && !doc->SaveModified()) return false;
    for (OtherTemplate& other : m_otherTemplates) other.docTemplate->CloseAllDocuments();
    if (doc) m_eventTemplate->CloseDocument(doc);
    return true;
}

void CAApp::AddDocTemplate(std::unique_ptr<bq::DocTemplate> docTemplate,
                           std::function<bool(bq::Document&, std::string&)> askSavePath) {
    // The template is owned here until the program ends; GetDocTemplate and OtherTemplateForFile
    // only lend the pointer.
    m_otherTemplates.push_back({std::move(docTemplate), std::move(askSavePath)});
}

bq::DocTemplate* CAApp::GetDocTemplate(int resourceId) const {
    if (m_eventTemplate && m_eventTemplate->GetResourceId() == resourceId) return m_eventTemplate.get();
    for (const OtherTemplate& other : m_otherTemplates)
        if (other.docTemplate->GetResourceId() == resourceId) return other.docTemplate.get();
    return nullptr;
}

void CAApp::OnMainFrameClosed() {
    if (m_helpWindow) m_helpWindow->close();
    if (m_reportsDialog) m_reportsDialog->close();
    // Ends the event loop only; documents that are still open are closed by the destructor.
    QCoreApplication::quit();
}

// --- Seams ---

void CAApp::RegisterViewFrame(int viewCommand, ViewFrameFactory factory) {
    // Registering a command again replaces its factory, but windows already open keep the frames
    // they have.
    m_viewFrames[viewCommand] = std::move(factory);
    OnCommand(viewCommand, [this, viewCommand] {
        if (!GetCurrentDoc()) return;
        OpenView(viewCommand, true);
    });
}

void CAApp::AddDocumentCommand(int commandId, std::function<void()> run) {
    OnCommand(commandId, [run = std::move(run)] {
        if (GetCurrentDoc()) run();
    });
    // Commands that RegisterCommands already gave an update rule keep it; others get the same rule
    // here: enabled while an event is open and something handles them.
    if (!HasUpdate(commandId))
        OnUpdate(commandId, [](bq::CommandState& s) { s.Enable(GetCurrentDoc() != nullptr && s.IsHandled()); });
}

int CAApp::GetActiveDialogKind() const {
    // The floor plan's canvas is a view of the document but no grid view:
    // its kind comes from the frame.
    bq::ChildFrame* frame = m_mainFrame ? m_mainFrame->GetActiveChildFrame() : nullptr;
    const bq::ViewBase* grid = GetActiveView();
    // The kind comes from the frame's active view, so the floor plan is recognised, while the
    // nested-grid question can only go to a grid view and counts as false without one.
    return CAAppRules::ColumnsDialogKind(GetViewKind(frame ? frame->GetActiveView() : nullptr),
                                         grid && grid->IsCurrentCellInNestedGrid());
}

void CAApp::SetColumnsDialog(std::function<void(int)> show) {
    OnCommand(Cmd::kViewColumns, [this, show = std::move(show)] {
        // The kind is read when the command runs, so the dialog fits the view active at that
        // moment; the same holds for the Sheets dialog.
        if (GetCurrentDoc()) show(GetActiveDialogKind());
    });
}

void CAApp::SetSheetsDialog(std::function<void(int)> show) {
    OnCommand(Cmd::kViewSheets, [this, show = std::move(show)] {
        if (GetCurrentDoc()) show(GetActiveDialogKind());
    });
}

void CAApp::SetReportsDialog(std::function<QWidget*()> create) {
    // The function is only stored here. OnReports calls it when no dialog exists, and again after
    // the last one was closed and deleted.
    m_createReports = std::move(create);
    OnCommand(Cmd::kReports, [this] { OnReports(); });
}
