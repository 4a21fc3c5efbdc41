// Where the windows and dialogs of the other parts of the program plug into
// the application at start-up. CAApp::InitInstance calls PlugInStartupParts
// (the splash and the tip of the day) before the splash is due, and
// PlugInParts after the event template exists and before the main window is
// made.
//
// A command whose part is not plugged in here stays disabled (a test may
// plug in stand-ins of its own before start-up; those stay).

#include <QPointer>

#include "app/CAApp.h"
#include "app/CAHelpTopics.h"
#include "app/CAMainFrame.h"
#include "app/filenew/CAFileNewCommand.h"
#include "app/options/CAOptionsDlg.h"
#include "app/splash/CASplashWnd.h"
#include "app/splash/CATipFile.h"
#include "app/splash/CATipOfDay.h"
#include "common/ui/CatchAndReport.h"
#include "floorplan/ui/CAFloorplanWindow.h"
#include "grids/CASheetsPage.h"
#include "grids/ui/CAColumnsDlg.h"
#include "grids/ui/CAGridHost.h"
#include "grids/ui/CAGuestsChildFrame.h"
#include "grids/ui/CASheetsDlg.h"
#include "model/CAEventDoc.h"
#include "platform/ui/ChildFrame.h"
#include "resources/MenuResources.h"
#include "tools/CAReportDoc.h"
#include "tools/ui/CAAutoSeatersDlg.h"
#include "tools/ui/CACardPrintDlg.h"
#include "tools/ui/CAInsertSeatersDlg.h"
#include "tools/ui/CAReportFrame.h"
#include "tools/ui/CAReportsDlg.h"

namespace Cmd = MenuResources::Cmd;

namespace {

// The help of a dialog by its resource id.
int DialogContext(int resourceId) { return CAHelp::kContextBase + resourceId; }

// A modal dialog of the event's structure (Columns, Sheets) for a view kind
// over `parent`. It is made under the wait cursor, which goes before the
// user gets the dialog; a failure is reported and the program carries on.
template <class Dialog>
void RunStructureDialog(int failedId, int viewKind, QWidget* parent, const std::function<void(int)>& help) {
    bq::CatchAndReport(failedId, [&] {
        CAEvent* event = GetCurrentEvent();
        if (!event) return;
        std::unique_ptr<Dialog> dialog;
        {
            bq::WaitCursor wait;
            dialog = std::make_unique<Dialog>(*event, viewKind, parent, help);
        }
        dialog->exec();
    });
}

// What a report window answers on the command route: its file and print
// commands.
class ReportWindowCommands : public bq::CommandTarget {
public:
    explicit ReportWindowCommands(CAReportFrame* frame) : m_frame(frame) {
        for (int id : {CAReportFrame::kFileSave, CAReportFrame::kFileSaveAs, CAReportFrame::kFilePrint,
                       CAReportFrame::kFilePrintPreview})
            OnCommand(id, [this, id] {
                if (m_frame) m_frame->OnCommand(id);
            });
    }

private:
    QPointer<CAReportFrame> m_frame;
};

}  // namespace

void CAApp::PlugInStartupParts() {
    // The splash shows while the program starts; the tip of the day ends
    // the start-up.
    auto splash = std::make_shared<QPointer<CASplashWnd>>();
    if (!m_startupParts.showSplash) {
        m_startupParts.showSplash = [splash] {
            *splash = new CASplashWnd;
            (*splash)->show();
        };
        m_startupParts.waitForSplash = [splash] {
            if (!*splash) return;
            // Over the main window that was shown since, also where no
            // window manager keeps it on top.
            (*splash)->raise();
            (*splash)->WaitForTimer();
        };
    }
    if (!m_startupParts.tipOfDay)
        m_startupParts.tipOfDay = [this] {
            ShowStartupTipOfDay(
                DefaultTipFilePath(), GetMainFrame(), [this](bool showing) { SetTipShowing(showing); },
                [this] { ShowHelpTopic(CAHelp::kTopicGettingStarted); });
        };
}

void CAApp::PlugInParts() {
    // What was plugged in before start-up (a test's stand-in) stays.
    auto add = [this](int id, std::function<void()> run) {
        if (!HasCommand(id)) AddDocumentCommand(id, std::move(run));
    };
    auto help = [this](int resourceId) { HtmlHelp(DialogContext(resourceId), CAHelp::kShowContext); };

    // File New (also the start-up without a file) and the Event Wizard;
    // Event Properties runs the wizard's pages on the open event.
    auto eventHelp = [this] { ShowHelpTopic(CAHelp::kTopicGettingStarted); };
    if (!m_fileNew)
        SetFileNewHandler([this, eventHelp] {
            CAFileNewEnvironment env;
            env.eventTemplate = m_eventTemplate.get();
            env.startupInProgress = StartupInProgress != 0;
            env.programFolder = GetModuleDirectory();
            env.parent = GetMainFrame();
            // The wizard's event opens in a window of its own.
            env.openView = [this](int viewCommand) { OpenView(viewCommand, false); };
            env.closeDocument = [this] { OnFileClose(); };
            env.openRecentFile = [this](int command) { OpenRecentFile(command); };
            env.help = eventHelp;
            CAFileNewCommand::OnFileNew(env);
        });
    add(Cmd::kEventProperties, [this, eventHelp] { CAFileNewCommand::OnEventProperties(GetMainFrame(), eventHelp); });

    // What the lists' find, print and context-menu commands use of the
    // program; the application of the moment, as the host outlives it.
    CAGridHost& grids = GetGridHost();
    grids.setStatusText = [](const std::string& text) {
        if (CAApp* app = CAApp::Get()) app->SetStatusText(0, text);
    };
    grids.printer = []() -> QPrinter* { return CAApp::Get() ? &CAApp::Get()->GetPrinter() : nullptr; };
    grids.printSetup = [] {
        if (CAApp* app = CAApp::Get()) app->OnFilePrintSetup();
    };
    grids.commands = []() -> bq::CommandManager* { return CAApp::Get() ? &CAApp::Get()->GetCommands() : nullptr; };
    grids.activeView = []() -> bq::ViewBase* { return CAApp::Get() ? CAApp::Get()->GetActiveView() : nullptr; };
    grids.reverse = [](bool undo) {
        if (CAApp* app = CAApp::Get()) undo ? app->OnEditUndo() : app->OnEditRedo();
    };

    // The guests, groups and seaters windows, one tab per sheet; a file
    // opens in its groups window.
    for (int kind = CAKind::kGuest; kind <= CAKind::kSeater; ++kind)
        if (!HasCommand(CommandFromViewKind(kind)))
            RegisterViewFrame(CommandFromViewKind(kind), [kind](CAEventDoc& doc) -> bq::ChildFrame* {
                return new CAGuestsChildFrame(doc, kind);
            });

    add(Cmd::kOptions, [this, help] {
        CAOptionsDlg dialog(GetMainFrame(), help);
        dialog.exec();
    });
    add(Cmd::kAutoSeater, [this, help] {
        CAAutoSeatersDlg dialog(*GetCurrentEvent(), GetActiveSheetIndex(), GetMainFrame(), help);
        dialog.exec();
    });
    add(Cmd::kInsertSeaters, [this, help] {
        CAInsertSeatersDlg dialog(*GetCurrentEvent(), GetActiveSheetIndex(), GetMainFrame(), help);
        dialog.exec();
    });
    add(Cmd::kPlacementCards, [this] {
        CACardDialogHost host;
        host.setStatusText = [this](int pane, const QString& text) { SetStatusText(pane, text); };
        host.showHelp = [this](unsigned context) { HtmlHelp(static_cast<int>(context), CAHelp::kShowContext); };
        host.printer = &GetPrinter();
        CACardPrintDlg dialog(*GetCurrentEvent(), std::move(host), GetMainFrame());
        dialog.exec();
    });

    // The floor plan: its window answers the canvas's commands while it is
    // the active worksheet.
    if (!HasCommand(Cmd::kViewFloorplan))
        RegisterViewFrame(Cmd::kViewFloorplan, [](CAEventDoc& doc) -> bq::ChildFrame* {
            return new CAFloorplanWindow(doc);
        });

    // The Columns and Sheets dialogs, for the dialog kind of the active view;
    // the Reports dialog opens Columns over itself.
    auto columns = [help](int viewKind, QWidget* parent) {
        RunStructureDialog<CAColumnsDlg>(CAColumnsPage::kFailedId, viewKind, parent, help);
    };
    if (!HasCommand(Cmd::kViewColumns))
        SetColumnsDialog([this, columns](int viewKind) { columns(viewKind, GetMainFrame()); });
    if (!HasCommand(Cmd::kViewSheets))
        SetSheetsDialog([this, help](int viewKind) {
            RunStructureDialog<CASheetsDlg>(CASheetsPage::kFailedId, viewKind, GetMainFrame(), help);
        });

    // Reports: their template makes a workbook window for each report.
    auto reports = std::make_unique<CAReportDocTemplate>([this](bq::Document& doc, bq::Frame*) -> bq::Frame* {
        if (!m_mainFrame) return nullptr;
        auto* frame = new CAReportFrame(static_cast<CAReportDoc&>(doc));
        m_mainFrame->AddWorkbookWindow(frame, std::make_unique<ReportWindowCommands>(frame),
                                       bq::ChildFrame::kReportFrameResource);
        return frame;
    });
    CAReportDocTemplate* reportTemplate = reports.get();
    AddDocTemplate(std::move(reports), [this](bq::Document& doc, std::string& path) {
        return AskReportSavePath(GetMainFrame(), doc, path);
    });
    if (!HasCommand(Cmd::kReports))
        SetReportsDialog([this, reportTemplate, help, columns]() -> QWidget* {
            CAReportsDlgContext context;
            context.parent = GetMainFrame();
            context.reportTemplate = reportTemplate;
            context.setStatusText = [this](int pane, const QString& text, const QColor& colour, const QColor& back) {
                SetStatusText(pane, text, colour, back);
            };
            context.showColumnsDialog = [this, columns](int viewKind) {
                QWidget* reports = CAReportsDlg::Instance();
                columns(viewKind, reports ? reports : GetMainFrame());
            };
            context.showHelp = [help] { help(112); };
            return CAReportsDlg::Show(context);
        });
}
