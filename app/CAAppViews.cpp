// The application object's routing of views: which view is active, opening
// and activating the frames of a kind, showing one item, the pending grid
// edit, the status bar's texts and the change dispatch.

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/CAApp.h"
#include "app/CAAppRules.h"
#include "app/CAChangeDispatch.h"
#include "app/CAMainFrame.h"
#include "app/CAStatusBar.h"
#include "app/CAViewTargets.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAEvent.h"
#include "model/CAEventDoc.h"
#include "platform/core/Document.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/QtText.h"
#include "resources/MenuResources.h"

namespace Cmd = MenuResources::Cmd;

int CAApp::CommandFromViewKind(int viewKind) { return CAAppRules::CommandFromViewKind(viewKind); }

int CAApp::GetViewKind(const bq::View* view) { return view ? CAAppRules::ViewKindOf(view->GetKind()) : 0; }

bq::ViewBase* CAApp::GetActiveView() const {
    bq::ChildFrame* frame = m_mainFrame ? m_mainFrame->GetActiveChildFrame() : nullptr;
    return frame ? frame->GetActiveViewBase() : nullptr;
}

int CAApp::GetActiveSheetIndex() const {
    bq::ViewBase* view = GetActiveView();
    const int kind = GetViewKind(view);
    return kind >= CAKind::kGuest && kind <= CAKind::kSeater ? view->GetSheetIndex() : 0;
}

bq::ChildFrame* CAApp::OpenView(int viewCommand, bool activateExisting) {
    CAEventDoc* doc = GetCurrentDoc();
    if (!doc || !m_mainFrame) return nullptr;
    if (activateExisting) {
        for (bq::ChildFrame* frame : m_mainFrame->GetChildFrames(true)) {
            if (ViewCommandOf(frame) != viewCommand) continue;
            if (QMdiSubWindow* sub = frame->GetSubWindow()) m_mainFrame->GetMdiArea()->setActiveSubWindow(sub);
            return frame;
        }
    }
    // The guest-list and floor-plan frames are made by their parts of the
    // program (RegisterViewFrame); until one is, its command opens nothing.
    auto it = m_viewFrames.find(viewCommand);
    if (it == m_viewFrames.end()) return nullptr;
    bq::WaitCursor wait;
    bq::ChildFrame* frame = it->second(*doc);
    if (!frame) return nullptr;
    m_mainFrame->AddChildFrame(frame);
    frame->InitialUpdateFrame(doc, true);
    return frame;
}

bq::ViewBase* CAApp::GoToItem(int viewKind, CAIdObject* item, int fieldId, bq::ViewBase* window) {
    CAEvent* event = GetCurrentDoc() ? GetCurrentEvent() : nullptr;
    if (!event) return nullptr;
    const int column = fieldId == -1 ? -1 : event->GetColumns(viewKind).Find(fieldId);
    CommitGridEdit();
    // The window the item was last shown in, when it still shows items of
    // the kind (an undo step may be recorded in a list of another kind).
    bq::ChildFrame* frame = window ? window->GetChildFrame() : nullptr;
    if (frame && !frame->IsClosing() && ViewCommandOf(frame) == CommandFromViewKind(viewKind)) {
        if (QMdiSubWindow* sub = frame->GetSubWindow(); sub && m_mainFrame)
            m_mainFrame->GetMdiArea()->setActiveSubWindow(sub);
    } else {
        frame = OpenView(CommandFromViewKind(viewKind), true);
    }
    // Which tab, row and cell show the item is the frame's to say.
    return frame ? frame->ShowItem(viewKind, item, column) : nullptr;
}

bool CAApp::CommitGridEdit() {
    bq::ViewBase* view = GetActiveView();
    return view ? view->CommitPendingEdit() : true;
}

void CAApp::SetStatusText(int paneId, const std::string& text, const QColor* textColour, const QColor* backColour) {
    CAStatusBar* bar = m_mainFrame ? m_mainFrame->GetStatusBar() : nullptr;
    if (!bar) return;
    bar->SetPaneText(paneId, bq::ToQString(CAAppRules::StatusPaneText(paneId, text)), textColour, backColour);
    // Shown at once: long work does not return to the event loop.
    bar->repaint();
}

void CAApp::SetStatusText(int paneId, const QString& text, const QColor& textColour, const QColor& backColour) {
    SetStatusText(paneId, bq::FromQStringLossy(text), textColour.isValid() ? &textColour : nullptr,
                  backColour.isValid() ? &backColour : nullptr);
}

void CAApp::DispatchModelChange(int code, const CAModelChange& args) { m_dispatch->Dispatch(code, args); }

void CAApp::SettlePendingSeaterNotices() {
    if (CAFloorplanModel* model = GetCurrentDoc() ? GetFloorplanModel() : nullptr) model->ApplyPendingSeaterNotices();
}
