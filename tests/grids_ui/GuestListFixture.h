#pragma once

// The program started on a small wedding written to a file, as a user opens
// one: the real main window and the real guest-list windows.
//
// Sheets A and B of each kind. Sheet A: guests g[0] to g[4] (g[1] and g[2]
// in group A1 and seated at table TA1, g[3] in group A2), groups A1 and A2,
// table TA1 with ten seats. Sheet B: guest h in group B1 at table TB1.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/CAApp.h"
#include "app/CAMainFrame.h"
#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanModel.h"
#include "grids/ui/CAGridView.h"
#include "grids/ui/CAGuestsChildFrame.h"
#include "grids/ui/CAGuestsGridWnd.h"
#include "grids/ui/CAGuestsRegularView.h"
#include "grids/ui/CAGuestsTabWnd.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAEventDoc.h"
#include "model/CAEventFile.h"
#include "platform/core/Settings.h"
#include "platform/ui/CommandManager.h"
#include "platform/ui/grid/GridWidget.h"
#include "tests/app_ui/AppFixture.h"

// Texts in test messages as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace gridsui {

// The ids of the small wedding.
struct WeddingIds {
    int a1 = 0, a2 = 0, b1 = 0, ta1 = 0, tb1 = 0, h = 0;
    std::vector<int> g;  // the guests of sheet A in order
};

// The sandbox of the application's tests (fresh settings and runtime
// folder, no splash wait, no tip of the day) with the real windows.
class GuestListTest : public apptest::AppTest {
protected:
    // Writes the small wedding (changed by `more` before it is saved) and
    // starts the program on it.
    void Open(const std::function<void(CAEvent&, WeddingIds&)>& more = {}) {
        const std::string path = Path("wedding.event");
        {
            CAEvent event;
            CAEventFloorplanHost host(event);
            CAFloorplanModel floorplan(&host);
            SetCurrentEvent(&event);  // nothing is recorded while it is built
            Build(event, ids);
            if (more) more(event, ids);
            ClearCurrentDoc();
            ASSERT_TRUE(WriteEventFile(path, event, [&](bq::Archive& ar) { floorplan.Serialize(ar); }));
        }
        OpenFile(path);
    }
    void OpenFile(const std::string& path) {
        ASSERT_EQ(Start({QString::fromStdString(path)}), CAApp::StartResult::Run);
        ASSERT_NE(GetCurrentDoc(), nullptr);
        Main()->resize(1100, 760);
        Main()->activateWindow();
        QApplication::processEvents();
    }

    static void Build(CAEvent& e, WeddingIds& ids) {
        e.InitForEventType(CAEvent::kFirstTypeNameId);
        for (const char* name : {"A", "B"})
            for (int kind : {CAKind::kGroup, CAKind::kSeater, CAKind::kGuest}) e.InsertSheet(kind, -1, name);
        ids.a1 = e.NewGroup(0, -1, "A1")->GetId();
        ids.a2 = e.NewGroup(0, -1, "A2")->GetId();
        ids.b1 = e.NewGroup(1, -1, "B1")->GetId();
        for (auto [sheet, name, id] : {std::tuple{0, "TA1", &ids.ta1}, std::tuple{1, "TB1", &ids.tb1}}) {
            CASeater* table = e.NewSeater(sheet, -1, name);
            table->m_typeId = 2;
            *id = table->GetId();
        }
        // Each guest sheet came with one guest; four more for sheet A.
        for (int i = 0; i < 4; ++i) e.NewGuest(0, -1);
        ids.g.clear();
        for (int p = 0; p < e.GetGuestSheetCount(0); ++p) ids.g.push_back(e.GetSheetItemId(CAKind::kGuest, 0, p));
        ids.h = e.GetSheetItemId(CAKind::kGuest, 1, 0);
        e.MoveGuest(ids.g[1], -1, -1, ids.a1, -2, ids.ta1, -2);
        e.MoveGuest(ids.g[2], -1, -1, ids.a1, -2, ids.ta1, -2);
        e.MoveGuest(ids.g[3], -1, -1, ids.a2, -2, -1, -1);
        e.MoveGuest(ids.h, -1, -1, ids.b1, -2, ids.tb1, -2);
        for (std::size_t i = 0; i < ids.g.size(); ++i)
            e.m_guests.Find(ids.g[i])->m_values.SetText(kFieldGuestFirstName, "g" + std::to_string(i + 1));
        e.m_guests.Find(ids.h)->m_values.SetText(kFieldGuestFirstName, "h");
    }

    CAMainFrame* Main() const { return app->GetMainFrame(); }
    CAEvent& Event() const { return GetCurrentDoc()->GetEvent(); }
    bool Run(int command) {
        const bool ran = app->GetCommands().Execute(command);
        QApplication::processEvents();
        return ran;
    }

    // The open guest-list frames of a kind, in the order they were made.
    std::vector<CAGuestsChildFrame*> Frames(int kind) const {
        std::vector<CAGuestsChildFrame*> frames;
        for (bq::ChildFrame* frame : Main()->GetChildFrames())
            if (auto* list = qobject_cast<CAGuestsChildFrame*>(frame); list && list->GetViewKind() == kind)
                frames.push_back(list);
        return frames;
    }
    CAGuestsChildFrame* ActiveFrame() const { return qobject_cast<CAGuestsChildFrame*>(Main()->GetActiveChildFrame()); }
    static QStringList Tabs(const CAGuestsChildFrame* frame) {
        QStringList tabs;
        for (int i = 0; i < frame->GetTabWnd()->count(); ++i) tabs << frame->GetTabWnd()->tabText(i);
        return tabs;
    }
    static CAGuestsRegularView* Regular(CAGuestsChildFrame* frame, int tab) {
        return qobject_cast<CAGuestsRegularView*>(frame->GetView(tab));
    }

    // The ids a grid's rows show, in row order, and what the model says they
    // must be.
    static std::vector<int> RowIds(const CAGuestsGridImpl& impl) {
        std::vector<int> ids;
        for (int row = impl.GetFirstDataRow(); row <= impl.GetGrid()->GetRowCount(); row += impl.GetRowStep())
            ids.push_back(impl.GetRowItemId(row));
        return ids;
    }
    std::vector<int> ModelIds(const CAGuestsGridImpl& impl) const {
        const CAEvent& e = Event();
        switch (impl.GetViewKind()) {
            case CAKind::kGroupGuests: {
                const CAGroup* group = e.m_groups.Find(impl.GetParentId());
                return group ? std::vector<int>(group->m_members.begin(), group->m_members.end()) : std::vector<int>{};
            }
            case CAKind::kSeaterGuests: {
                const CASeater* seater = e.m_seaters.Find(impl.GetParentId());
                return seater ? std::vector<int>(seater->m_seated.begin(), seater->m_seated.end()) : std::vector<int>{};
            }
            default: {
                std::vector<int> ids;
                const int kind = impl.GetViewKind();
                for (int p = 0; p < e.GetSheetItemCount(kind, impl.GetSheetIndex()); ++p)
                    ids.push_back(e.GetSheetItemId(kind, impl.GetSheetIndex(), p));
                return ids;
            }
        }
    }
    // The grid row of an item in a grid; -1 when it shows none.
    static int Row(const CAGuestsGridImpl& impl, int id) {
        const std::vector<int> ids = RowIds(impl);
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id) return impl.GetGridRow(static_cast<int>(i) + 1);
        return -1;
    }
    // The grid column of a field in a grid's kind.
    int Col(const CAGuestsGridImpl& impl, int fieldId) const {
        const int index = Event().GetColumns(impl.GetViewKind()).Find(fieldId);
        return index < 0 ? -1 : impl.GetGridCol(index);
    }
    // The nested grid of an item's row in a groups or seaters view.
    static CAGuestsGridImpl* Nested(CAGuestsRegularView* view, int itemId) {
        const int row = Row(*view, itemId);
        return row < 0 ? nullptr : view->FindChildImpl(row);
    }

    WeddingIds ids;
};

// Keys and clicks as the user gives them: to the widget with the focus.
inline void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, mods);
    QApplication::processEvents();
}

inline void Click(bq::GridWidget* view, int row, int col, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    ASSERT_NE(view, nullptr);
    const QRect rect = view->cellRect(row, col);
    ASSERT_FALSE(rect.isEmpty()) << row << "," << col;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, rect.center());
    QApplication::processEvents();
}

}  // namespace gridsui
