// Where the windows and dialogs of the other parts of the program plug into
// the application at start-up. CAApp::InitInstance calls PlugInParts after
// the event template exists and before the main window is made.
//
// Still to come, each with its lines here:
// - the Columns and Sheets dialogs (SetColumnsDialog, SetSheetsDialog) and
//   the Reports dialog's Columns button;
// - the floor plan: RegisterViewFrame(2030, ...) with its
//   CAFloorplanChildFrame;
// - File New and the Event Wizard: SetFileNewHandler, and
//   AddDocumentCommand(2031, ...) for Event Properties.
// Until a part is here, its commands stay disabled.

#include <QPointer>

#include "app/CAApp.h"
#include "app/CAHelpTopics.h"
#include "app/CAMainFrame.h"
#include "app/options/CAOptionsDlg.h"
#include "app/splash/CASplashWnd.h"
#include "app/splash/CATipFile.h"
#include "app/splash/CATipOfDay.h"
#include "grids/ui/CAGridHost.h"
#include "grids/ui/CAGuestsChildFrame.h"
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
