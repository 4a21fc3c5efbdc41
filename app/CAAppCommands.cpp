// The commands of the application object: those that concern the whole
// event rather than one view.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <optional>

#include "app/CAApp.h"
#include "app/CAHelpTopics.h"
#include "app/CAHelpWindow.h"
#include "app/CAMainFrame.h"
#include "app/CARecentFileList.h"
#include "app/splash/CASplashWnd.h"
#include "app/CAStatusBar.h"
#include "app/CAViewTargets.h"
#include "common/MessageBox.h"
#include "common/TextUtil.h"
#include "common/ui/QtResString.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAEventDoc.h"
#include "model/CAEventDocTemplate.h"
#include "model/CAUndoManager.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/CommandManager.h"
#include "platform/ui/PrintTarget.h"
#include "platform/ui/QtText.h"
#include "resources/MenuResources.h"

namespace Cmd = MenuResources::Cmd;

namespace {

constexpr int kOpenTitle = 9052;
constexpr int kEventFilesFilter = 9050;
constexpr int kAllFilesFilter = 9051;
constexpr int kAboutTitle = 9055;

constexpr int kSendFailed = 9089;

// The desktop's command that opens a new mail with attachments; empty when
// the desktop has none.
QString MailCommand() { return QStandardPaths::findExecutable(QStringLiteral("xdg-email")); }

void EnableWithDocument(bq::CommandState& s) { s.Enable(GetCurrentDoc() != nullptr && s.IsHandled()); }

}  // namespace

void CAApp::RegisterCommands() {
    OnCommand(Cmd::kFileNew, [this] { OnFileNew(); });
    OnUpdate(Cmd::kFileNew, [this](bq::CommandState& s) { s.Enable(static_cast<bool>(m_fileNew)); });
    OnCommand(Cmd::kFileOpen, [this] { OnFileOpen(); });
    OnCommand(Cmd::kFileClose, [this] { OnFileClose(); });
    OnCommand(Cmd::kFilePrintSetup, [this] { OnFilePrintSetup(); });
    OnCommand(Cmd::kFileSendMail, [this] { OnFileSendMail(); });
    OnUpdate(Cmd::kFileSendMail, [](bq::CommandState& s) {
        s.Enable(GetCurrentDoc() != nullptr && !MailCommand().isEmpty());
    });
    OnCommand(Cmd::kEditUndo, [this] { OnEditUndo(); });
    OnUpdate(Cmd::kEditUndo, [](bq::CommandState& s) {
        CAUndoManager* undo = GetCurrentDoc() ? GetUndoManager() : nullptr;
        s.Enable(undo && undo->CanUndo());
    });
    OnCommand(Cmd::kEditRedo, [this] { OnEditRedo(); });
    OnUpdate(Cmd::kEditRedo, [](bq::CommandState& s) {
        CAUndoManager* undo = GetCurrentDoc() ? GetUndoManager() : nullptr;
        s.Enable(undo && undo->CanRedo());
    });
    OnCommand(Cmd::kWindowNew, [this] { OnWindowNew(); });
    OnUpdate(Cmd::kWindowNew, [this](bq::CommandState& s) {
        const int command = ViewCommandOf(m_mainFrame ? m_mainFrame->GetActiveChildFrame() : nullptr);
        s.Enable(command != 0 && m_viewFrames.count(command) != 0);
    });
    OnCommand(Cmd::kAppExit, [this] {
        if (m_mainFrame) m_mainFrame->close();
    });
    OnCommand(Cmd::kAppAbout, [this] { OnAppAbout(); });

    // Help.
    OnCommand(Cmd::kHelp, [this] { ShowHelpOf(m_mainFrame ? m_mainFrame->GetActiveWorkbookWindow() : nullptr); });
    // Getting Started names its topic directly, not a window's context.
    OnCommand(Cmd::kHelpGettingStarted, [this] { ShowHelpTopic(CAHelp::kTopicGettingStarted); });
    OnCommand(Cmd::kHelpContents, [this] { HtmlHelp(0, CAHelp::kShowContents); });
    OnCommand(Cmd::kHelpIndex, [this] { HtmlHelp(0, CAHelp::kShowIndex); });
    OnCommand(Cmd::kHelpSearch, [this] { HtmlHelp(0, CAHelp::kShowSearch); });

    // The recent files.
    OnCommandRange(Cmd::kFileMruFirst, Cmd::kFileMruLast, [this](int id) { OpenRecentFile(id); });
    OnUpdateRange(Cmd::kFileMruFirst, Cmd::kFileMruLast, [](bq::CommandState& s) {
        s.Enable(static_cast<int>(CARecentFileList::Read().size()) > s.GetId() - Cmd::kFileMruFirst);
    });

    // Commands that need an event, enabled only while one is open and some
    // window or dialog runs them.
    for (int id = Cmd::kViewGuests; id <= Cmd::kEventProperties; ++id) OnUpdate(id, &EnableWithDocument);
    for (int id = Cmd::kAutoSeater; id <= Cmd::kPlacementCards; ++id) OnUpdate(id, &EnableWithDocument);
    OnUpdate(Cmd::kFileClose, &EnableWithDocument);
    OnUpdate(Cmd::kInsertSeaters, &EnableWithDocument);

    // The counters of the status bar follow the event at every refresh.
    const int kinds[] = {CAKind::kGuest, CAKind::kGroup, CAKind::kSeater};
    for (std::size_t i = 0; i < m_counters.size(); ++i) {
        const int kind = kinds[i];
        OnUpdate(m_counters[i].GetPaneId(), [this, i, kind](bq::CommandState&) {
            CAEvent* event = GetCurrentDoc() ? GetCurrentEvent() : nullptr;
            UpdateCountPane(m_counters[i], event ? event->GetItemCount(kind) : 0);
        });
        m_commands->AddIdleUpdate(m_counters[i].GetPaneId());
    }
}

void CAApp::UpdateCountPane(CAAppRules::CountPane& pane, int count) {
    if (!m_mainFrame) return;
    std::string text;
    bool first = false;
    if (!pane.Update(count, text, first)) return;
    SetStatusText(pane.GetPaneId(), text);
    if (first) m_mainFrame->GetStatusBar()->SetPaneFitText(pane.GetPaneId());
}

int CAApp::ViewCommandOf(const bq::ChildFrame* frame) {
    if (!frame) return 0;
    if (auto* list = dynamic_cast<const CAListFrameTarget*>(frame)) return Cmd::kViewToolbars + list->GetListKind();
    if (dynamic_cast<const CAFloorplanFrameTarget*>(frame)) return Cmd::kViewFloorplan;
    return 0;
}

// --- File ---

void CAApp::OnFileNew() {
    if (!m_fileNew) return;
    {
        // The event being made shows nowhere until the wizard is done (a
        // cancelled one leaves none): meanwhile the main window keeps its
        // title, its menu and its commands' states.
        const QScopedValueRollback<bool> running(m_fileNewRunning, true);
        m_fileNew();
    }
    SyncMainFrame();
    m_commands->UpdateAll();
}

void CAApp::OnFileOpen() {
    std::string folder;
    const std::vector<std::string> recent = CARecentFileList::Read();
    if (!recent.empty()) folder = QFileInfo(QString::fromStdString(recent.front())).absolutePath().toStdString();
    // Event files first, then those of the other kinds of document
    // (reports), then all files.
    QStringList filters{bq::LoadResQString(kEventFilesFilter)};
    for (const OtherTemplate& other : m_otherTemplates) {
        std::string filter;
        if (other.docTemplate->GetDocString(filter, bq::DocTemplate::kFilterName) && !filter.empty())
            filters << bq::ToQString(filter);
    }
    filters << bq::LoadResQString(kAllFilesFilter);
    const QString path = QFileDialog::getOpenFileName(GetMainFrame(), bq::LoadResQString(kOpenTitle),
                                                      QString::fromStdString(folder), filters.join(QStringLiteral(";;")));
    if (!path.isEmpty()) OpenDocumentFile(path.toStdString());
}

void CAApp::OpenRecentFile(int commandId) {
    const std::vector<std::string> recent = CARecentFileList::Read();
    const std::size_t index = static_cast<std::size_t>(commandId - Cmd::kFileMruFirst);
    if (index >= recent.size()) return;
    const std::string path = recent[index];
    // A file that is gone or damaged leaves the list once its message was
    // shown; a cancelled save prompt keeps it (a report asks none).
    if (OtherTemplateForFile(path)) {
        if (!OpenDocumentFile(path)) CARecentFileList::Remove(path);
        return;
    }
    if (!CAEventDocTemplate::CanBeOpened(path)) {
        CARecentFileList::Remove(path);
        return;
    }
    OpenDocumentFile(path);
}

void CAApp::OnFileClose() {
    CAEventDoc* doc = GetCurrentDoc();
    if (!doc) return;
    if (!CommitGridEdit()) return;
    if (!doc->SaveModified()) return;
    m_eventTemplate->CloseDocument(doc);
    if (m_mainFrame) {
        m_mainFrame->OnUpdateFrameTitle();
        m_mainFrame->ActivateMenu(-1);
    }
}

void CAApp::OnFileSendMail() {
    CAEventDoc* doc = GetCurrentDoc();
    const QString mail = MailCommand();
    if (!doc || mail.isEmpty()) return;
    const std::string title = doc->GetTitle();
    QString attachment = QString::fromStdString(doc->GetPathName());
    // The file on disk is what the user sees only when nothing changed
    // since it was saved; otherwise a copy of the open event goes.
    if (doc->IsModified() || attachment.isEmpty() || !QFileInfo(attachment).isFile()) {
        // The mail program reads the file after this returns, so the folder
        // stays; it is private to the user and lies in the temporary folder.
        QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/banquora-send-XXXXXX"));
        if (!folder.isValid()) {
            std::string text;
            FormatResString(text, kSendFailed, title.c_str());
            ShowMessageBox(text, MB_OK | MB_ICONERROR);
            return;
        }
        folder.setAutoRemove(false);
        // The title names the attachment; a character that cannot be in a
        // file name becomes '_'.
        QString name = bq::ToQString(title).trimmed();
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) name = QStringLiteral("Event");
        if (!name.endsWith(QLatin1String(".event"), Qt::CaseInsensitive)) name += QStringLiteral(".event");
        attachment = folder.filePath(name);
        if (!doc->SaveCopy(attachment.toStdString())) return;
    }
    // The file and the subject are arguments of their own, never read by a
    // shell.
    const QStringList arguments = {QStringLiteral("--utf8"), QStringLiteral("--subject"), bq::ToQString(title),
                                   QStringLiteral("--attach"), attachment};
    if (!QProcess::startDetached(mail, arguments)) {
        std::string text;
        FormatResString(text, kSendFailed, title.c_str());
        ShowMessageBox(text, MB_OK | MB_ICONERROR);
    }
}

void CAApp::OnFilePrintSetup() {
    QPrinter& printer = GetPrinter();
    const QString outputFile = printer.outputFileName();
    QPrintDialog dialog(&printer, GetMainFrame());
    // Choosing the printer and its paper only: nothing is printed here.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted) return;
    // Without a printer the dialog names a file of its own (or only a
    // folder); which file a print goes to is asked when printing.
    if (bq::PrintsToFile(printer) && printer.outputFileName() != outputFile) printer.setOutputFileName(outputFile);
    if (GetCurrentDoc()) UpdateFloorplanPageSettings();
}

void CAApp::UpdateFloorplanPageSettings() {
    CAFloorplanModel* model = GetCurrentDoc() ? GetFloorplanModel() : nullptr;
    if (!model) return;
    // Millimetres: the paper sizes are given in them exactly, where inches
    // are rounded to hundredths.
    QPageLayout layout = GetPrinter().pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QRectF paper = layout.fullRect();
    const QMarginsF minimum = layout.minimumMargins();
    auto thousandths = [](double mm) { return static_cast<std::int32_t>(std::lround(mm / 25.4 * 1000.0)); };
    dg::PageSettings& page = model->GetPageSettings();
    const dg::PageSettings before = page;
    page.flags = 4;
    page.paperWidth = thousandths(paper.width());
    page.paperHeight = thousandths(paper.height());
    const double mins[4] = {minimum.left(), minimum.top(), minimum.right(), minimum.bottom()};
    for (int i = 0; i < 4; ++i) {
        page.minMargins[i] = thousandths(mins[i]);
        page.margins[i] = std::max(page.margins[i], page.minMargins[i]);
    }
    const bool changed = before.flags != page.flags || before.paperWidth != page.paperWidth ||
                         before.paperHeight != page.paperHeight ||
                         !std::equal(std::begin(before.minMargins), std::end(before.minMargins), page.minMargins) ||
                         !std::equal(std::begin(before.margins), std::end(before.margins), page.margins);
    // The page settings are saved with the floor plan.
    if (changed) model->SetModified(true);
}

// --- Edit ---

void CAApp::OnEditUndo() { Reverse(true); }

void CAApp::OnEditRedo() { Reverse(false); }

void CAApp::Reverse(bool undo) {
    CAUndoManager* manager = GetCurrentDoc() ? GetUndoManager() : nullptr;
    if (!manager) return;
    // What the undoing records is one step of its own.
    std::optional<CAUndoGroup> group;
    if (IsUndoRecording()) group.emplace();
    bq::WaitCursor wait;
    if (undo)
        manager->Undo();
    else
        manager->Redo();
}

// --- Window ---

void CAApp::OnWindowNew() {
    const int command = ViewCommandOf(m_mainFrame ? m_mainFrame->GetActiveChildFrame() : nullptr);
    if (command) OpenView(command, false);
}

void CAApp::OnReports() {
    if (!GetCurrentDoc() || !m_createReports) return;
    if (m_reportsDialog) {
        m_reportsDialog->show();
        m_reportsDialog->raise();
        m_reportsDialog->activateWindow();
        return;
    }
    QWidget* dialog = nullptr;
    {
        bq::WaitCursor wait;
        dialog = m_createReports();
    }
    if (!dialog) return;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_reportsDialog = dialog;
    dialog->show();
}

void CAApp::OnAppAbout() {
    // The splash window's version line and notice.
    const std::string text = CASplashWnd::VersionLine() + "\r\n\r\n" + CASplashWnd::Notice();
    QMessageBox box(QMessageBox::NoIcon, bq::LoadResQString(kAboutTitle), bq::ToQStringMultiline(text), QMessageBox::Ok,
                    GetMainFrame());
    box.setObjectName(QStringLiteral("about"));
    box.setIconPixmap(m_mainFrame ? m_mainFrame->windowIcon().pixmap(64, 64) : QPixmap());
    box.exec();
}

// --- Help ---

namespace {

// What the help tells apart in a workbook window: the frame's resource and
// the role of its active view. The windows of the report template show
// reports.
CAHelp::ViewRole HelpRoleOf(int resourceId, const bq::View* view) {
    if (!view) return CAHelp::ViewRole::None;
    if (resourceId == bq::ChildFrame::kReportFrameResource) return CAHelp::ViewRole::Report;
    return CAHelp::RoleOfViewKind(view->GetKind());
}

}  // namespace

void CAApp::ShowHelpOf(QWidget* window) {
    constexpr int kMainFrameResource = 150;
    const int resource = window && m_mainFrame ? m_mainFrame->GetWorkbookResource(window) : kMainFrameResource;
    auto* frame = dynamic_cast<bq::Frame*>(window);
    const CAHelp::Call call = CAHelp::MapHelpRequest(CAHelp::kHelpContext, CAHelp::kContextBase + resource,
                                                     HelpRoleOf(resource, frame ? frame->GetActiveView() : nullptr));
    HtmlHelp(call.data, call.command);
}

void CAApp::WinHelpInternal(int data, int request) {
    QWidget* window = m_mainFrame ? m_mainFrame->GetActiveWorkbookWindow() : nullptr;
    auto* frame = dynamic_cast<bq::Frame*>(window);
    const int resource = window ? m_mainFrame->GetWorkbookResource(window) : 0;
    const CAHelp::Call call =
        CAHelp::MapHelpRequest(request, data, HelpRoleOf(resource, frame ? frame->GetActiveView() : nullptr));
    HtmlHelp(call.data, call.command);
}

void CAApp::HtmlHelp(int data, int command) {
    const CAHelp::Call call = CAHelp::ContextCall(command, data);
    if (!m_helpWindow) m_helpWindow = new CAHelpWindow;
    switch (call.command) {
        case CAHelp::kShowContext:
            m_helpWindow->ShowTopic(call.data);
            break;
        case CAHelp::kShowContents:
            m_helpWindow->ShowContents();
            break;
        case CAHelp::kShowIndex:
            m_helpWindow->ShowIndex();
            break;
        case CAHelp::kShowSearch:
            m_helpWindow->ShowSearch();
            break;
        default:
            if (m_helpWindow->GetCurrentTopic() == 0) m_helpWindow->ShowTopic(CAHelp::kTopicGettingStarted);
            break;
    }
    // Asked from a dialog, the help must be usable while the dialog waits
    // for its answer: it goes over the dialog until it is closed. Asked from
    // the main window, it stays beside it.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality modality =
        modal && modal != m_helpWindow.data() ? Qt::ApplicationModal : Qt::NonModal;
    if (m_helpWindow->windowModality() != modality && modal != m_helpWindow.data()) {
        m_helpWindow->hide();
        m_helpWindow->setWindowModality(modality);
    }
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

void CAApp::ShowHelpTopic(int topic) { HtmlHelp(CAHelp::kContextBase + topic, CAHelp::kShowContext); }
