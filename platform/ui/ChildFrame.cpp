/*
 * Ties the views of a document to the window that holds them, and takes the two apart in a fixed
 * order. A ViewBase enters itself in its frame, in the frame's document and in a table of live
 * views when it is built, and the frame remembers which view last had the focus. Whether the user,
 * the document or the destructor ends a frame, m_closing is set first and DetachViews runs next,
 * because taking a view out of the document can make the document close this same frame again.
 */
#include "platform/ui/ChildFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <map>

#include "platform/ui/QtText.h"

namespace bq {
namespace {

// Handles are looked up here as plain numbers, so a handle kept after its view has gone finds
// nothing instead of being followed as a pointer.
std::map<quintptr, ViewBase*>& LiveViews() {
    static std::map<quintptr, ViewBase*> views;
    return views;
}

// Starts at 1 so that no view gets a null handle, and only counts up.
quintptr g_nextSerial = 1;

}  // namespace

// --- ChildFrame ---

ChildFrame::ChildFrame(Document& document, int resourceId, QWidget* parent)
    : QWidget(parent), m_document(&document), m_resourceId(resourceId) {
    // The frame follows the focus into its views, so that commands reach the
    // view the user works in.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Climbs from the focused widget, so a grid inside a view counts as that view. When
        // nothing has the focus the loop does not run and the last active view stays.
        for (QWidget* w = now; w; w = w->parentWidget()) {
            if (auto* view = qobject_cast<ViewBase*>(w); view && view->GetChildFrame() == this) {
                m_activeView = view;
                return;
            }
            if (w == this) return;
        }
    });
}

ChildFrame::~ChildFrame() {
    m_closing = true;
    ChildFrame::DetachViews();
    // The views go while the frame they belong to is still whole.
    const std::vector<ViewBase*> views = m_views;
    // Each view's destructor calls RemoveViewEntry, which shortens m_views; hence the loop over a
    // copy.
    for (ViewBase* view : views) delete view;
}

QMdiSubWindow* ChildFrame::GetSubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

View* ChildFrame::GetActiveView() const { return GetActiveViewBase(); }

ViewBase* ChildFrame::GetActiveViewBase() const {
    if (m_activeView) return m_activeView;
    return m_views.empty() ? nullptr : m_views.front();
}

void ChildFrame::SetActiveView(ViewBase* view, bool focus) {
    if (!view || view->GetChildFrame() != this) return;
    m_activeView = view;
    if (focus) view->setFocus();
}

void ChildFrame::AddViewEntry(ViewBase* view) { m_views.push_back(view); }

void ChildFrame::RemoveViewEntry(ViewBase* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    if (m_activeView == view) m_activeView = nullptr;
}

void ChildFrame::DetachViews() {
    // A copy: leaving may close the document, which closes this frame.
    const std::vector<ViewBase*> views = m_views;
    for (ViewBase* view : views)
        if (Document* doc = view->GetDocument()) doc->RemoveView(view);
    m_document = nullptr;
}

void ChildFrame::CloseFrame() {
    if (m_closing) return;
    // Set before DetachViews: if the document answers the loss of a view by calling CloseFrame
    // again, the test above ends that call. It also makes closeEvent accept without asking.
    m_closing = true;
    DetachViews();
    if (QMdiSubWindow* sub = GetSubWindow()) {
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->close();
    } else {
        close();
    }
}

void ChildFrame::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    // Reached only when the close did not start in CloseFrame. A refusal leaves the views attached
    // and the frame open.
    if (m_document && !m_document->CanCloseFrame(this)) {
        event->ignore();
        return;
    }
    m_closing = true;
    DetachViews();
    if (QMdiSubWindow* sub = GetSubWindow()) sub->setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
}

void ChildFrame::InitialUpdateFrame(Document* doc, bool makeVisible) {
    Frame::InitialUpdateFrame(doc, makeVisible);
    OnUpdateFrameTitle();
    if (!makeVisible) return;
    if (QMdiSubWindow* sub = GetSubWindow()) {
        sub->show();
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    } else {
        show();
    }
    if (ViewBase* view = GetActiveViewBase())
        view->setFocus();
    else
        setFocus();
}

void ChildFrame::OnUpdateFrameTitle() {
    const QString title = GetFrameTitle();
    if (windowTitle() != title) setWindowTitle(title);
    if (QMdiSubWindow* sub = GetSubWindow(); sub && sub->windowTitle() != title) sub->setWindowTitle(title);
    emit titleChanged(this);
}

QString ChildFrame::GetFrameTitle() const {
    QString title = m_document ? ToQString(m_document->GetTitle()) : QString();
    if (GetWindowNumber() > 0) title += QStringLiteral(":%1").arg(GetWindowNumber());
    return title;
}

ViewBase* ChildFrame::ShowItem(int /*viewKind*/, CAIdObject* /*item*/, int /*column*/) {
    if (QMdiSubWindow* sub = GetSubWindow())
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    return GetActiveViewBase();
}

// --- ViewBase ---

ViewBase::ViewBase(ChildFrame& frame, QWidget* parent)
    : QWidget(parent ? parent : &frame), m_frame(&frame), m_serial(g_nextSerial++) {
    LiveViews()[m_serial] = this;
    setFocusPolicy(Qt::StrongFocus);
    frame.AddViewEntry(this);
    if (Document* doc = frame.GetDocument()) doc->AddView(this);
}

ViewBase::~ViewBase() {
    LiveViews().erase(m_serial);
    if (m_frame) m_frame->RemoveViewEntry(this);
    // bq::View's destructor takes the view out of its document.
}

Frame* ViewBase::GetParentFrame() const { return m_frame.data(); }

bool ViewBase::IsVisible() const { return m_frame && !m_frame->IsClosing() && !isHidden(); }

void* ViewBase::GetHandle() const { return reinterpret_cast<void*>(m_serial); }

ViewBase* ViewBase::FromHandle(void* handle) {
    auto& views = LiveViews();
    auto it = views.find(reinterpret_cast<quintptr>(handle));
    return it == views.end() ? nullptr : it->second;
}

}  // namespace bq
