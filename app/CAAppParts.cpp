// Where the windows and dialogs of the other parts of the program plug into
// the application at start-up. CAApp::InitInstance calls PlugInParts after
// the event template exists and before the main window is made.
//
// Still to come, each with its lines here:
// - the guest-list windows: RegisterViewFrame(2021, ...), (2022, ...) and
//   (2023, ...) with their CAGuestsChildFrame, the Columns and Sheets
//   dialogs (SetColumnsDialog, SetSheetsDialog) and the Reports dialog's
//   Columns button;
// - the floor plan: RegisterViewFrame(2030, ...) with its
//   CAFloorplanChildFrame.
// Until a part is here, its commands stay disabled.

#include <QPointer>

#include "app/CAApp.h"
#include "app/CAHelpTopics.h"
#include "app/CAMainFrame.h"
#include "app/filenew/CAFileNewCommand.h"
#include "app/options/CAOptionsDlg.h"
#include "app/splash/CASplashWnd.h"
#include "app/splash/CATipFile.h"
#include "app/splash/CATipOfDay.h"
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

void CAApp::PlugInParts() {
    // What was plugged in before start-up (a test's stand-in) stays.
    auto add = [this](int id, std::function<void()> run) {
        if (!HasCommand(id)) AddDocumentCommand(id, std::move(run));
    };
    auto help = [this](int resourceId) { HtmlHelp(DialogContext(resourceId), CAHelp::kShowContext); };

    // The splash shows while the program starts; the tip of the day ends
    // the start-up.
    auto splash = std::make_shared<QPointer<CASplashWnd>>();
    if (!m_startupParts.showSplash) {
        m_startupParts.showSplash = [splash] {
            *splash = new CASplashWnd;
            (*splash)->show();
        };
        m_startupParts.waitForSplash = [splash] {
            if (*splash) (*splash)->WaitForTimer();
        };
    }
    if (!m_startupParts.tipOfDay)
        m_startupParts.tipOfDay = [this] {
            ShowStartupTipOfDay(
                DefaultTipFilePath(), GetMainFrame(), [this](bool showing) { SetTipShowing(showing); },
                [this] { ShowHelpTopic(CAHelp::kTopicGettingStarted); });
        };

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
        SetReportsDialog([this, reportTemplate, help]() -> QWidget* {
            CAReportsDlgContext context;
            context.parent = GetMainFrame();
            context.reportTemplate = reportTemplate;
            context.setStatusText = [this](int pane, const QString& text, const QColor& colour, const QColor& back) {
                SetStatusText(pane, text, colour, back);
            };
            context.showHelp = [help] { help(112); };
            return CAReportsDlg::Show(context);
        });
}
