#pragma once

// The application object: starts the program, keeps what outlives a
// document (the event template, the one current event, the modeless Reports
// dialog, the printer), answers the commands that concern the whole event,
// routes commands, opens views and passes the model's change notices to the
// windows that show what changed.
//
// Seams for the windows and dialogs of other parts of the program (each is
// plugged in from CAApp::PlugInParts in CAAppParts.cpp):
//   RegisterViewFrame        the guest-list and floor-plan frames behind the
//                            view commands 2021-2023 and 2030
//   AddDocumentCommand       a dialog command that needs an open event
//   SetColumnsDialog, SetSheetsDialog, SetReportsDialog
//   SetFileNewHandler        the File New dialog (New and start-up)
//   SetStartupParts          the splash window and the tip of the day
//   AddDocTemplate           another kind of document (reports), saved and
//                            closed with the program
// Workbook windows: CAMainFrame::AddChildFrame (a bq::ChildFrame) and
// AddWorkbookWindow (another bq::Frame with the commands it answers).
// A command stays disabled until its part registers it.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CAAppRules.h"
#include "model/CAAccessors.h"
#include "platform/ui/Commands.h"

class CAChangeDispatch;
class CAEvent;
class CAEventDoc;
class CAEventDocTemplate;
class CAHelpWindow;
class CAIdObject;
class CAInstanceChannel;
class CAMainFrame;
class QPrinter;

namespace bq {
class DocTemplate;
}
class QWidget;

namespace bq {
class ChildFrame;
class CommandManager;
class Document;
class View;
class ViewBase;
}  // namespace bq

// 1 from the start of the program until the command line has been
// processed at start-up, then 0. File New tells the start-up run from later
// ones by it.
extern int StartupInProgress;

class CAApp : public QObject, public bq::CommandTarget, private CAModelChangeListener {
    Q_OBJECT
public:
    enum class StartResult {
        Run,         // the main window is up: run the event loop
        HandedOver,  // another running program took the file: exit 0
        Exit,        // the command line asked for text only (--help): exit 0
        Failed,      // start-up failed (its message was shown): exit 1
    };

    CAApp();
    // Closes the event without asking, then the windows; removes the hooks.
    ~CAApp() override;

    // The one application object; null when none exists.
    static CAApp* Get();

    // The start-up of the program, in order: the hand-over to a running
    // copy, the splash window, the event template and the built-in event
    // kinds, the other parts' templates, the main window with its saved
    // placement, the command line (a file opens it; none runs New), the
    // tip of the day. `arguments` are the program's (argv[0] first).
    StartResult InitInstance(const QStringList& arguments);

    CAMainFrame* GetMainFrame() const;
    // The current document's event; null while none is open.
    static CAEvent* GetCurrentEvent() { return ::GetCurrentEvent(); }
    CAEventDocTemplate* GetEventTemplate() const { return m_eventTemplate.get(); }
    bq::CommandRouter& GetRouter() { return m_router; }
    bq::CommandManager& GetCommands() { return *m_commands; }
    // The printer Print Setup chooses, used by everything that prints.
    QPrinter& GetPrinter();
    // True while the start-up tip of the day is on the screen.
    bool IsTipShowing() const { return m_tipShowing; }

    // --- Options, read from and written to the settings at each use ---

    // "ShowTipOfDayAtStartup" (default 1); with `currentTip`, also
    // "CurrentTipOfDay" (default -1).
    static int GetShowTipOfDay(int* currentTip = nullptr);
    // "CurrentTipOfDay" := current tip, then "ShowTipOfDayAtStartup" := show.
    static void SetTipOfDay(int show, int currentTip);
    static int GetShowFileNewDlg();
    static void SetShowFileNewDlg(int show);
    static int GetReloadLastEvent();
    static void SetReloadLastEvent(int reload);
    static int GetSeatersLabel();
    static void SetSeatersLabel(int label);
    static int GetSeatersBarLabel();
    // Then repaints the floor-plan palettes of the open event.
    static void SetSeatersBarLabel(int label);
    // The folder of the program's executable, with its trailing '/'.
    static std::string GetModuleDirectory();

    // --- Views ---

    // 2022 for kinds 2 and 4, 2023 for 3 and 5, 2030 for 6, else 2021.
    static int CommandFromViewKind(int viewKind);
    // 6 floor plan, 1 guests, 2 groups, 3 seaters; 0 for any other view and
    // for none.
    static int GetViewKind(const bq::View* view);
    // The active view of the active child frame; null when none.
    bq::ViewBase* GetActiveView() const;
    // The sheet of the active grid view; 0 for any other view.
    int GetActiveSheetIndex() const;
    // The kind the Columns and Sheets dialogs open with for the active view
    // (1 when no view is active).
    int GetActiveDialogKind() const;
    // Activates the frame of a view command (with `activateExisting`, the
    // topmost one that exists) or opens a new one on the current event.
    // Null without an event, or while no frame of the kind is registered.
    bq::ChildFrame* OpenView(int viewCommand, bool activateExisting);
    // Shows an item in its view: commits the active grid's edit, activates
    // the frame of `window` (or opens or activates one of the kind) and lets
    // the frame select the item (ChildFrame::ShowItem). Returns the view
    // that shows it, null when none could.
    bq::ViewBase* GoToItem(int viewKind, CAIdObject* item, int fieldId, bq::ViewBase* window);
    // Stores the pending edit of the active grid view; false when the grid
    // refuses it. Closing and saving stop then.
    bool CommitGridEdit();
    // Writes a status-bar pane at once (0 the message pane, 3200-3202 the
    // counters); null colours keep the pane's default. `text` is
    // Windows-1252; an empty text in pane 0 shows the idle prompt.
    void SetStatusText(int paneId, const std::string& text, const QColor* textColour = nullptr,
                       const QColor* backColour = nullptr);
    // The same with a text of the windows; invalid colours are the defaults.
    void SetStatusText(int paneId, const QString& text, const QColor& textColour = QColor(),
                       const QColor& backColour = QColor());
    void SetStatusText(int paneId, const char* text) { SetStatusText(paneId, std::string(text ? text : "")); }

    // --- Change dispatch ---

    void DispatchModelChange(int code, const CAModelChange& args);

    // --- Documents ---

    // Opens a file as the shell's open does: a saved report (".htm") in a
    // report window; any other file as the event, after the current event
    // was offered for saving and closed. False when it could not be opened
    // (the message was shown) or the user cancelled.
    bool OpenDocumentFile(const std::string& path);
    // Brings the main window to the front and opens the file; while a
    // dialog is up (other than the start-up tip) or start-up is still
    // running, the file waits and opens as soon as it can.
    void OnOpenRequest(const QString& path);

    // --- Commands ---

    void OnFileNew();
    void OnFileOpen();
    void OnFileClose();
    void OnFilePrintSetup();
    // Send: the desktop's mail program gets a new message with the event
    // file attached; a changed or unsaved event is attached as a copy of
    // what is open.
    void OnFileSendMail();
    void OnEditUndo();
    void OnEditRedo();
    void OnWindowNew();
    void OnReports();
    void OnAppAbout();
    // The floor plan's page settings follow the printer (Print Setup).
    void UpdateFloorplanPageSettings();

    // --- Help ---

    // A help request of the program (CAHelp: a request kind and its data).
    void WinHelpInternal(int data, int request);
    // A call to the help window (CAHelp: show topic, contents, index,
    // search, context).
    void HtmlHelp(int data, int command);
    void ShowHelpTopic(int topic);
    // F1: the help of a workbook window's active view (null: of the main
    // window).
    void ShowHelpOf(QWidget* workbookWindow);
    CAHelpWindow* GetHelpWindow() const;

    // --- Closing ---

    // Before the program ends: stores the pending grid edit, offers to save
    // the event and closes it. False when the edit was refused or the user
    // cancelled; the event then stays open.
    bool CloseEventForExit();
    // The main window has closed: the other windows of the program go.
    void OnMainFrameClosed();

    // --- Seams for other parts of the program ---

    // Makes the frame of a view command (2021-2023 or 2030) for the event;
    // the frame comes with its views. Registering one enables its command;
    // the groups frame (2022) is also what opening a file shows.
    using ViewFrameFactory = std::function<bq::ChildFrame*(CAEventDoc& doc)>;
    void RegisterViewFrame(int viewCommand, ViewFrameFactory factory);
    // A command available only while an event is open, run under the wait
    // cursor; nothing happens without an event.
    void AddDocumentCommand(int commandId, std::function<void()> run);
    // The Columns (2028) and Sheets (2029) dialogs; they receive the dialog
    // kind of the active view (1-5).
    void SetColumnsDialog(std::function<void(int dialogKind)> show);
    void SetSheetsDialog(std::function<void(int dialogKind)> show);
    // Makes the modeless Reports dialog (2051); at most one exists at a
    // time, and a second Reports command brings it to the front.
    void SetReportsDialog(std::function<QWidget*()> create);
    QWidget* GetReportsDialog() const { return m_reportsDialog.data(); }
    // The New command (and the start-up without a file); New is disabled
    // until a handler is set.
    void SetFileNewHandler(std::function<void()> fileNew) { m_fileNew = std::move(fileNew); }
    struct StartupParts {
        // Shown before the templates are built; waited for before the
        // command line is processed.
        std::function<void()> showSplash;
        std::function<void()> waitForSplash;
        // The last step of start-up: the tip of the day, when the options
        // ask for it. It tells SetTipShowing while its dialog is up.
        std::function<void()> tipOfDay;
    };
    void SetStartupParts(StartupParts parts) { m_startupParts = std::move(parts); }
    // While the start-up tip is up, a file handed over opens at once.
    void SetTipShowing(bool showing) { m_tipShowing = showing; }
    // Another kind of document (reports): its template, asked to save and
    // closed with the program, and where its documents are saved.
    void AddDocTemplate(std::unique_ptr<bq::DocTemplate> docTemplate,
                        std::function<bool(bq::Document& doc, std::string& path)> askSavePath);
    bq::DocTemplate* GetDocTemplate(int resourceId) const;

private:
    void OnModelChange(int code, const CAModelChange& args) override { DispatchModelChange(code, args); }
    // The parts of the program that plug in: CAAppParts.cpp.
    void PlugInStartupParts();
    void PlugInParts();
    void RegisterCommands();
    void InstallHooks();
    void RemoveHooks();
    std::vector<bq::CommandTarget*> Route() const;
    bq::CommandTarget* DocumentTarget(bq::Document* doc);
    void RegisterDocumentCommands();
    void UpdateCountPane(CAAppRules::CountPane& pane, int count);
    void SyncMainFrame();
    // The floor plan holds a seater's deletion notice until the command is
    // over (a move deletes, then inserts). Every command, seating run or
    // edit that returns to the event loop ends here, and a seater deleted
    // for good then lets go of its component on the plan.
    void SettlePendingSeaterNotices();
    static int ViewCommandOf(const bq::ChildFrame* frame);
    void Reverse(bool undo);
    void OpenPendingRequests();
    void OpenRecentFile(int commandId);
    bool HandOverOrListen(const QString& file, StartResult& result);
    // The template of another kind of document whose extension the file
    // has; null for the event's files.
    bq::DocTemplate* OtherTemplateForFile(const std::string& path) const;

    std::unique_ptr<CAEventDocTemplate> m_eventTemplate;
    struct OtherTemplate {
        std::unique_ptr<bq::DocTemplate> docTemplate;
        std::function<bool(bq::Document&, std::string&)> askSavePath;
    };
    std::vector<OtherTemplate> m_otherTemplates;
    bq::CommandRouter m_router;
    std::unique_ptr<bq::CommandManager> m_commands;
    QPointer<CAMainFrame> m_mainFrame;
    std::unique_ptr<CAChangeDispatch> m_dispatch;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<CAInstanceChannel> m_channel;
    QPointer<CAHelpWindow> m_helpWindow;
    QPointer<QWidget> m_reportsDialog;
    // What a document that is not a command target of its own answers.
    bq::CommandTarget m_eventDocCommands;
    std::map<int, ViewFrameFactory> m_viewFrames;
    std::function<void()> m_fileNew;
    std::function<QWidget*()> m_createReports;
    StartupParts m_startupParts;
    std::vector<QString> m_pendingOpens;
    std::vector<CAAppRules::CountPane> m_counters;
    bool m_tipShowing = false;
    // While New runs its dialogs: the main window is not refreshed.
    bool m_fileNewRunning = false;
    bool m_hooksInstalled = false;
};
