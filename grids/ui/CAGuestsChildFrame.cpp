/*
 * Keeps one grid view per sheet of the frame's kind, with the tab index equal to the sheet index,
 * so a sheet's number is enough to find its view through GetView. The view of the current tab is
 * the active one, and the frame's keys run their commands on it. ShowItem turns an item into a
 * sheet, a position and finally a grid row, going through the enclosing group or seater for a
 * nested guest. Sheet notices rename, insert and remove tabs; a deletion and an insertion that
 * follow each other at once count as a move.
 */
#include "grids/ui/CAGuestsChildFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "grids/ui/CAGridView.h"
#include "grids/ui/CAGuestsRegularView.h"
#include "grids/ui/CAGuestsTabWnd.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAEventDoc.h"
#include "platform/ui/CommandIcons.h"
#include "platform/ui/QtText.h"
#include "resources/MenuResources.h"

namespace Cmd = MenuResources::Cmd;

CAGuestsChildFrame::CAGuestsChildFrame(CAEventDoc& doc, int viewKind, QWidget* parent)
    : bq::ChildFrame(doc, kEventFrameResource, parent), m_viewKind(viewKind), m_tabs(new CAGuestsTabWnd(this)) {
    static const char* const names[] = {"", "guestsFrame", "groupsFrame", "seatersFrame"};
    // A kind outside 1 to 3 takes entry 0, the empty name, so the index never runs past the array.
    setObjectName(QString::fromLatin1(names[viewKind >= 1 && viewKind <= 3 ? viewKind : 0]));
    setWindowIcon(bq::CommandIcon(Cmd::kViewToolbars + viewKind));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);

    const CASheetArray& sheets = doc.GetEvent().GetSheets(viewKind);
    for (int i = 0; i < sheets.GetSize(); ++i) m_tabs->InsertViewTab(MakeView(), sheets[i].m_name);
    // The tab signal is not connected yet, so the first view becomes active through this call and
    // not through the handler below.
    if (m_tabs->count() > 0) ActivateTab(0);
    // The view of the current tab is the one commands go to.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // The second argument is true only when the focus already lies inside this frame, so a tab
        // change made while the user works elsewhere passes false. An index of -1, once the last
        // tab is gone, finds no view and changes nothing.
        if (CAGridView* view = GetView(tab)) SetActiveView(view, isAncestorOf(QApplication::focusWidget()));
    });
    AddAccelerators();
}

CAGuestsChildFrame::~CAGuestsChildFrame() = default;

// Each call makes a new view, which the callers hand straight to InsertViewTab. A kind other than
// groups or seaters gets the flat guest list.
CAGridView* CAGuestsChildFrame::MakeView() {
    switch (m_viewKind) {
        case CAKind::kGroup:
            return new CAGuestsGroupsView(*this);
        case CAKind::kSeater:
            return new CAGuestsSeatersView(*this);
        default:
            return new CAGuestsView(*this);
    }
}

void CAGuestsChildFrame::AddAccelerators() {
    struct Key {
        Qt::Key key;
        int command;
    };
    // The numeric keypad's keys, so that Ctrl with the main keyboard's plus
    // and minus stays free.
    const Key keys[] = {{Qt::Key_Plus, Cmd::kGridExpand},
                        {Qt::Key_Minus, Cmd::kGridCollapse},
                        {Qt::Key_Asterisk, Cmd::kGridExpandAll},
                        {Qt::Key_Slash, Cmd::kGridCollapseAll}};
    for (const Key& k : keys) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, k.key)));
        // The keys work while the focus is anywhere in this frame, nested grids included. With a
        // window-wide context, two list frames in one main window would claim the same keys and Qt
        // would treat them as ambiguous.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The id is copied because the handler outlives both the loop and the local key table.
        const int id = k.command;
        connect(action, &QAction::triggered, this, [this, id] { RunViewCommand(id); });
        addAction(action);
    }
}

void CAGuestsChildFrame::RunViewCommand(int commandId) {
    bq::ViewBase* view = GetActiveViewBase();
    if (!view) return;
    const std::vector<bq::CommandTarget*> route{view, this};
    // The keys do not pass through a menu that could grey them out, so the state is asked for
    // here. Plus on an item that is already expanded, for example, does nothing.
    if (!bq::CommandRouter::Query(commandId, route).IsEnabled()) return;
    CAGridView::Guarded([&] { view->RunCommand(commandId); });
}

CAGridView* CAGuestsChildFrame::GetView(int tab) const {
    return tab >= 0 && tab < m_tabs->count() ? qobject_cast<CAGridView*>(m_tabs->widget(tab)) : nullptr;
}

int CAGuestsChildFrame::GetTabOfView(const bq::ViewBase* view) const {
    return view ? m_tabs->indexOf(const_cast<bq::ViewBase*>(view)) : -1;
}

void CAGuestsChildFrame::ActivateTab(int tab) {
    CAGridView* view = GetView(tab);
    if (!view) return;
    // setCurrentIndex signals only when the index changes. The explicit call after it makes the
    // view active even when its tab was current already, and passes true wherever the focus was.
    m_tabs->setCurrentIndex(tab);
    SetActiveView(view, true);
}

int CAGuestsChildFrame::GetKind() const { return CAEventDoc::kGuestsChildFrame; }

QString CAGuestsChildFrame::GetFrameTitle() const {
    QString title = bq::ToQString(LoadResString(kTitleBase + m_viewKind));
    // Window 2 of the groups list reads "Groups : 2"; a number of 0 adds nothing.
    if (GetWindowNumber() > 0) title += QStringLiteral(" : %1").arg(GetWindowNumber());
    return title;
}

void CAGuestsChildFrame::showEvent(QShowEvent* event) {
    bq::ChildFrame::showEvent(event);
    // Only shown views count when the document numbers its windows.
    if (bq::Document* doc = GetDocument(); doc && !IsClosing()) doc->UpdateFrameCounts();
}

void CAGuestsChildFrame::closeEvent(QCloseEvent* event) {
    // Tabs are tried from first to last and the loop stops at the first refusal: edits in earlier
    // tabs stay stored, those in later tabs stay open. A frame that is already closing skips the
    // loop.
    if (!IsClosing())
        for (int tab = 0; tab < m_tabs->count(); ++tab)
            if (CAGridView* view = GetView(tab); view && !view->CommitEdit()) {
                ActivateTab(tab);
                event->ignore();
                return;
            }
    bq::ChildFrame::closeEvent(event);
}

bq::ViewBase* CAGuestsChildFrame::ShowItem(int viewKind, CAIdObject* item, int column) {
    bq::ViewBase* shown = bq::ChildFrame::ShowItem(viewKind, item, column);
    const CAEvent* event = GetCurrentEvent();
    // Kinds above the seaters' stand for guests nested in a list, and taking off 2 gives that
    // list's kind: 4 becomes 2 (groups), 5 becomes 3 (seaters). An item for another list leaves
    // this frame with the base class's answer.
    const int listKind = viewKind > CAKind::kSeater ? viewKind - 2 : viewKind;
    if (!event || !item || listKind != m_viewKind) return shown;
    // The item of this list that shows it: the item itself, or for a guest
    // among the guests of a group or seater, that group or seater (and the
    // guest's place in it).
    const int id = item->GetId();
    const auto* guest = dynamic_cast<const CAGuest*>(item);
    // Here -1 means not found. An item whose type does not fit the view kind leaves listId at -1,
    // and the function then returns what the base class gave.
    int listId = -1;
    int nestedPosition = -1;
    switch (viewKind) {
        case CAKind::kGuest:
            if (guest) listId = id;
            break;
        case CAKind::kGroup:
            if (dynamic_cast<const CAGroup*>(item)) listId = id;
            break;
        case CAKind::kSeater:
            if (dynamic_cast<const CASeater*>(item)) listId = id;
            break;
        case CAKind::kGroupGuests:
            if (guest) {
                listId = guest->m_groupId;
                nestedPosition = event->GetGuestPosInGroup(listId, id);
            }
            break;
        case CAKind::kSeaterGuests:
            if (guest) {
                listId = guest->m_seaterId;
                nestedPosition = event->GetGuestSeatIndex(listId, id);
            }
            break;
        default:
            break;
    }
    int sheet = -1;
    int position = -1;
    // This goes by the frame's own kind, since listId now names an item of this list even when the
    // caller asked for a nested guest.
    switch (m_viewKind) {
        case CAKind::kGuest:
            sheet = event->GetGuestSheetIndex(listId);
            if (sheet >= 0) position = event->GetGuestPosInSheet(sheet, listId);
            break;
        case CAKind::kGroup:
            sheet = event->GetGroupSheetIndex(listId);
            if (sheet >= 0) position = event->GetGroupPosInSheet(sheet, listId);
            break;
        default:
            sheet = event->GetSeaterSheetIndex(listId);
            if (sheet >= 0) position = event->GetSeaterPosInSheet(sheet, listId);
            break;
    }
    CAGridView* view = listId >= 0 ? GetView(sheet) : nullptr;
    if (!view) return shown;
    // The item's sheet comes to the front, whatever the kind: the user is
    // to see what changed.
    ActivateTab(sheet);
    // Without a position there is no row to go to, but the sheet has still been brought to the
    // front.
    if (position < 0) return view;
    if (viewKind <= CAKind::kSeater) {
        // Positions count from 0 and logical rows from 1, so position 0 is logical row 1. The
        // nested position below is shifted in the same way.
        view->ShowRow(view->GetGridRow(position + 1), column);
    } else if (auto* regular = qobject_cast<CAGuestsRegularView*>(view); regular && nestedPosition >= 0) {
        regular->ShowNestedRow(position + 1, bq::GridCore::ParentRowOf(nestedPosition + 1), column);
    }
    return view;
}

CAGridNoticeTarget* CAGuestsChildFrame::GetGridImpl(int sheetIndex) { return GetView(sheetIndex); }

std::vector<CAGridNoticeTarget*> CAGuestsChildFrame::GetGridImpls() {
    std::vector<CAGridNoticeTarget*> grids;
    for (int tab = 0; tab < m_tabs->count(); ++tab)
        if (CAGridView* view = GetView(tab)) grids.push_back(view);
    return grids;
}

void CAGuestsChildFrame::OnSheetRenamed(int index, const std::string& name) { m_tabs->RenameTab(index, name); }

void CAGuestsChildFrame::OnSheetInserted(int index, const std::string& name) {
    // The place is set before the insertion, because InsertViewTab is given only the view and the
    // name.
    m_tabs->GetBeam()->SetInsertIndex(index);
    CAGridView* view = MakeView();
    const int tab = m_tabs->InsertViewTab(view, name);
    // The frame's initial update, which loads the first views, does not cover a view made now, so
    // it is loaded here.
    view->OnInitialUpdate();
    if (m_currentWasMoved && name == m_movedCurrentSheet) ActivateTab(tab);
    // The flag is dropped even when the name differs, so one deletion can bring forward at most
    // the next inserted sheet.
    m_currentWasMoved = false;
}

void CAGuestsChildFrame::OnSheetDeleted(int index) {
    CAGridView* view = GetView(index);
    if (!view) return;
    if (index == m_tabs->currentIndex()) {
        // When the sheet arrives again at once, it was moved.
        if (const CAEvent* event = GetCurrentEvent(); event && index < event->GetSheets(m_viewKind).GetSize())
            m_movedCurrentSheet = event->GetSheet(m_viewKind, index).m_name;
        m_currentWasMoved = true;
        // The zero timer fires once control is back in the event loop. An insertion made within
        // the same operation still finds the flag set; one the user makes later does not.
        QTimer::singleShot(0, this, [this] { m_currentWasMoved = false; });
    }
    m_tabs->RemoveViewTab(index);
    // Qt does not delete a page when its tab is removed, so the view is deleted here, after the
    // tab has let go of it.
    delete view;
}
