/*
 * Hosts a report view in a widget that acts as a document frame: it joins the view to the
 * document, keeps the window title current, passes file and print commands on and asks the
 * document before closing. The frame stores no pointer to the document but reaches it through the
 * view. Closing ends in closeEvent(), where m_closing tells whether the document still has to be
 * asked. A free function runs the save dialog for a report.
 */
#include "tools/ui/CAReportFrame.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <exception>

#include "common/MessageBox.h"
#include "common/TextUtil.h"
#include "platform/ui/QtText.h"
#include "tools/CAReportDoc.h"
#include "tools/ui/CAReportView.h"

namespace {
constexpr int kSaveAsCaption = 9452;
constexpr int kCommandFailed = 9451;

void ReportCommandFailure(const std::exception& e) {
    std::string text;
    ShowMessageBox(FormatResString(text, kCommandFailed, e.what()), MB_OK | MB_ICONERROR);
}
}  // namespace

CAReportFrame::CAReportFrame(CAReportDoc& doc, QWidget* parent) : QWidget(parent), m_view(new CAReportView(this, this)) {
    setObjectName("CAReportFrame");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon::fromTheme("text-html"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    resize(760, 560);
    // The view joins the document before the title is set, because OnUpdateFrameTitle() finds the
    // document through the view and returns early without one.
    doc.AddView(m_view);
    OnUpdateFrameTitle();
}

CAReportFrame::~CAReportFrame() {
    // The view goes first, while the frame it names still exists: a
    // document left without views closes.
    LeaveDocument();
    delete m_view;
}

bq::View* CAReportFrame::GetActiveView() const { return m_view; }

void CAReportFrame::LeaveDocument() {
    if (bq::Document* doc = m_view ? m_view->GetDocument() : nullptr) doc->RemoveView(m_view);
}

void CAReportFrame::CloseFrame() {
    // Set before the close below, so that closeEvent() does not ask CanCloseFrame().
    m_closing = true;
    LeaveDocument();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void CAReportFrame::OnUpdateFrameTitle() {
    const bq::Document* doc = m_view ? m_view->GetDocument() : nullptr;
    if (!doc) return;
    QString title = bq::ToQString(doc->GetTitle());
    // A window number above zero is appended: "Guests" in window 2 becomes "Guests:2".
    if (GetWindowNumber() > 0) title += ':' + QString::number(GetWindowNumber());
    setWindowTitle(title);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setWindowTitle(title);
}

void CAReportFrame::closeEvent(QCloseEvent* event) {
    try {
        bq::Document* doc = m_view->GetDocument();
        if (!m_closing && doc && !doc->CanCloseFrame(this)) {
            event->ignore();
            return;
        }
        m_closing = true;
        LeaveDocument();
    } catch (const std::exception& e) {
        ReportCommandFailure(e);
        // An exception while asking or leaving keeps the window open and does not pass into Qt's
        // event handling.
        event->ignore();
        return;
    }
    event->accept();
}

bool CAReportFrame::OnCommand(int commandId) {
    CAReportDoc* doc = m_view->GetReportDoc();
    try {
        switch (commandId) {
            case kFileSave:
                if (doc) doc->DoFileSave();
                // True even without a document or after a reported failure; false means only that
                // the id is none of those handled here.
                return true;
            case kFileSaveAs:
                if (doc) doc->DoSave(std::string());
                return true;
            case kFilePrint:
                m_view->PrintWithDialog();
                return true;
            case kFilePrintPreview:
                m_view->PrintPreview();
                return true;
            default:
                return false;
        }
    } catch (const std::exception& e) {
        ReportCommandFailure(e);
        return true;
    }
}

bool AskReportSavePath(QWidget* parent, bq::Document& doc, std::string& path) {
    QString start = QFile::decodeName(QByteArray::fromStdString(path));
    // Without a path of its own the document starts in the current folder: "a/b.htm" under /home/x
    // becomes /home/x/a_b.htm.
    if (doc.GetPathName().empty()) {
        // A title is no path: a report named "a/b" must not point the
        // dialog into another folder.
        start = QFileInfo(QDir::currentPath(), start.replace('/', '_')).filePath();
    }
    QString filter = "*.htm";
    std::string text;
    if (doc.GetDocTemplate() && doc.GetDocTemplate()->GetDocString(text, bq::DocTemplate::kFilterName))
        filter = bq::ToQString(text);
    QFileDialog dialog(parent, bq::ToQString(LoadResString(kSaveAsCaption)), start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("htm");
    // `path` is written only after this test, so a cancelled dialog leaves the caller's string as
    // it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return true;
}
