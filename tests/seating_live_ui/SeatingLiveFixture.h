#pragma once

// The seating dialogs in the real program: a small wedding open in the main
// window with its groups, seaters and floor-plan windows, the dialogs
// started from their menu items, and checks that every open window shows
// the event as it is.
//
// Sheet A of the wedding (see GuestListFixture.h) gets a second table TA2
// and a group A3 of five guests waiting for a seat; its tables are of a
// type of 4 seats ("Small", the third type listed). TA1 and TB1 stand on
// the floor plan, TA2 does not.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QScreen>
#include <QTreeView>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "floorplan/CAFloorplanDump.h"
#include "floorplan/CASeaterComponent.h"
#include "floorplan/ui/CAComponentsWnd.h"
#include "floorplan/ui/CAFloorplanWindow.h"
#include "model/CAEventDump.h"
#include "model/CAUndoManager.h"
#include "resources/MenuResources.h"
#include "tests/grids_ui/GuestListFixture.h"
#include "tests/integration_ui/IntegrationFixture.h"
#include "tests/seating_ui/SeatingDlgControls.h"
#include "tests/support/MessageBoxRecorder.h"

namespace seatinglive {

constexpr int kEditUndo = 57643;
constexpr int kEditRedo = 57644;
constexpr int kSmallTypeId = 4;

class SeatingLiveTest : public gridsui::GuestListTest {
protected:
    void OpenWithWindows() {
        Open([this](CAEvent& e, gridsui::WeddingIds& w) {
            e.m_seaterTypes.Add(CASeaterType(kSmallTypeId, CASeaterType::kFirstShapeNameId + CASeaterType::kShapeSquare,
                                             CASeaterType::kShapeSquare, 4, 0, 5.0f, 5.0f, CASeaterType::kUnitFeet));
            e.m_seaters.Find(w.ta1)->m_typeId = kSmallTypeId;
            CASeater* ta2 = e.NewSeater(0, -1, "TA2");
            ta2->m_typeId = kSmallTypeId;
            ta2Id = ta2->GetId();
            a3Id = e.NewGroup(0, -1, "A3")->GetId();
            for (int i = 0; i < 5; ++i) {
                CAGuest* guest = e.NewGuest(0, -1);
                e.MoveGuest(guest->GetId(), -1, -1, a3Id, -2, -1, -1);
            }
        });
        ASSERT_FALSE(HasFatalFailure());
        // TA1 and TB1 on the plan, as the file would have them.
        CAUndoManager& undo = GetCurrentDoc()->GetUndoManager();
        undo.Enable(false);
        CAFloorplanModel& plan = GetCurrentDoc()->GetFloorplanModel();
        int x = 10;
        for (int seater : {ids.ta1, ids.tb1}) {
            auto component = std::make_unique<CASeaterComponent>(seater, &plan);
            component->ApplySeaterType();
            component->MoveTo(x, 10);
            plan.InsertComponent(std::move(component));
            x += 20;
        }
        undo.Enable(true);
        GetCurrentDoc()->SetModifiedFlag(false);

        // The file opened its groups window; the seaters and the floor plan
        // come from the Tasks bar's commands, and every seater shows its
        // guests.
        ASSERT_TRUE(Run(MenuResources::Cmd::kViewSeaters));
        ASSERT_EQ(Frames(CAKind::kSeater).size(), 1u);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Asterisk, Qt::ControlModifier | Qt::KeypadModifier);
        ASSERT_TRUE(Run(MenuResources::Cmd::kViewFloorplan));
        ASSERT_NE(Plan(), nullptr);
        QApplication::processEvents();
    }

    CAFloorplanWindow* Plan() const {
        for (bq::ChildFrame* frame : Main()->GetChildFrames())
            if (auto* plan = dynamic_cast<CAFloorplanWindow*>(frame)) return plan;
        return nullptr;
    }

    // Chooses a menu item as a click does: refreshed first, and only when
    // it is enabled. A modal dialog it opens runs inside the call.
    bool ChooseMenuItem(int commandId) {
        QAction* item = integrationtest::FindMenuItem(Main(), 151, commandId);
        if (!item) return false;
        Commands().UpdateAll();
        if (!item->isEnabled()) return false;
        item->trigger();
        QApplication::processEvents();
        return true;
    }

    // Runs a menu item whose modal dialog `drive` works and closes; false
    // when the item could not be chosen or no dialog of type T came up.
    template <class T>
    bool RunDialog(int command, const std::function<void(T&)>& drive) {
        bool driven = false;
        integrationtest::ModalWatcher watcher([&](QWidget* modal) {
            auto* dialog = qobject_cast<T*>(modal);
            EXPECT_NE(dialog, nullptr) << modal->metaObject()->className();
            if (dialog) QApplication::setActiveWindow(dialog);
            // Keys go to the active window: until the dialog is, the main
            // window's keys (the floor plan's arrows) would take them; and
            // only a window on the screen paints.
            if (dialog && QTest::qWaitForWindowExposed(dialog) && QTest::qWaitForWindowActive(dialog)) {
                drive(*dialog);
                driven = true;
            }
            // Whatever happened, the dialog goes: a test must not hang on it.
            if (modal->isVisible()) modal->close();
        });
        return ChooseMenuItem(command) && driven;
    }

    // The whole event, and what the floor plan shows of it: each component
    // with its place, size, seater and label (the parts a component is
    // drawn with are made afresh whenever its seater changes).
    std::string Stored() {
        std::istringstream plan(DumpFloorplan(GetCurrentDoc()->GetFloorplanModel()));
        std::string shown;
        for (std::string line; std::getline(plan, line);)
            if (line.rfind("   ", 0) != 0) shown += line + "\n";
        return DumpEvent(Event()) + shown;
    }
    // The same without the id counters: an id once handed out stays handed
    // out when its item is undone, so that no later item takes it.
    std::string StoredBesidesIdCounters() {
        std::string dump = Stored();
        const std::size_t at = dump.find(" last guest ");
        if (at != std::string::npos) dump.erase(at, dump.find(" reserved ", at) - at);
        return dump;
    }

    // What a run on a copy of the event gives, with every question answered
    // Yes; the open event, its history and its windows stay as they are.
    std::string ExpectedAfter(const std::function<void(CAEvent&)>& run) {
        CAEvent copy(Event());
        CAUndoManager& undo = GetCurrentDoc()->GetUndoManager();
        EXPECT_FALSE(undo.CanUndo()) << "the copy's run must come before the history";
        undo.Enable(false);
        run(copy);
        undo.Enable(true);
        return DumpEvent(copy);
    }

    // Every open window shows the event as it is: the rows of each grid of
    // the guests, groups and seaters windows (nested grids included) name the
    // items of the model in order, the seater components of the plan show
    // seaters that exist, and the palette lists each sheet's seaters, in
    // bold those not on the plan.
    void ExpectWindowsShowTheEvent(const char* when) {
        SCOPED_TRACE(when);
        // (Undo and redo open the guests window to show the guests moved.)
        for (int kind : {CAKind::kGuest, CAKind::kGroup, CAKind::kSeater}) {
            for (CAGuestsChildFrame* frame : Frames(kind)) {
                ASSERT_EQ(frame->GetTabWnd()->count(), Event().GetSheets(kind).GetSize());
                for (int tab = 0; tab < frame->GetTabWnd()->count(); ++tab) {
                    CAGridView* view = frame->GetView(tab);
                    ASSERT_NE(view, nullptr);
                    EXPECT_EQ(RowIds(*view), ModelIds(*view)) << "kind " << kind << " tab " << tab;
                    for (const auto& [row, grid] : view->GetGrid()->GetChildGrids()) {
                        if (const CAGuestsGridImpl* nested = CAGuestsGridImpl::GetImpl(grid)) {
                            EXPECT_EQ(RowIds(*nested), ModelIds(*nested))
                                << "kind " << kind << " tab " << tab << " row " << row;
                        }
                    }
                }
            }
        }

        CAFloorplanWindow* plan = Plan();
        ASSERT_NE(plan, nullptr);
        std::set<int> placed;
        for (CASeaterComponent* component : GetCurrentDoc()->GetFloorplanModel().GetSeaterComponents()) {
            if (component->GetSeaterId() < 0) continue;
            EXPECT_TRUE(component->HasSeater()) << "component of seater " << component->GetSeaterId();
            placed.insert(component->GetSeaterId());
        }
        CAComponentsWnd* palette = plan->GetComponentsWnd();
        ASSERT_NE(palette, nullptr);
        const int sheets = Event().GetSheets(CAKind::kSeater).GetSize();
        ASSERT_EQ(palette->GetSeaterTabs()->count(), sheets);
        for (int sheet = 0; sheet < sheets; ++sheet) {
            const QAbstractItemModel* tree = palette->GetSeaterTree(sheet)->model();
            std::vector<int> shown, bold, model, notPlaced;
            for (int row = 0; row < tree->rowCount(); ++row) {
                const QModelIndex index = tree->index(row, 0);
                shown.push_back(index.data(Qt::UserRole).toInt());
                if (index.data(Qt::FontRole).value<QFont>().bold()) bold.push_back(shown.back());
            }
            for (int pos = 1; pos < Event().GetSeaterSheetCount(sheet); ++pos) {
                model.push_back(Event().GetSheetItemId(CAKind::kSeater, sheet, pos));
                if (!placed.count(model.back())) notPlaced.push_back(model.back());
            }
            EXPECT_EQ(shown, model) << "palette sheet " << sheet;
            EXPECT_EQ(bold, notPlaced) << "palette sheet " << sheet;
        }
    }

    // Starts the run the dialog is set for, checks the windows behind it
    // when it is done, photographs them and closes the dialog.
    void RunAndClose(QWidget& dlg, const std::string& shot) {
        seatingui::Click(dlg, "1");
        EXPECT_EQ(seatingui::Status(dlg), "Done");
        // Behind the dialog, before it closes.
        ExpectWindowsShowTheEvent("behind the dialog");
        SaveScreen(Main(), &dlg, shot);
        seatingui::Click(dlg, "2");
    }

    // The run is one undo step: Undo from the Edit menu gives back `stored`,
    // Redo the run's result, and the windows follow both.
    void ExpectOneStepUndoneAndRedone(const std::string& stored) {
        EXPECT_EQ(GetCurrentDoc()->GetUndoManager().GetUndoStepCount(), 1u);
        const std::string after = Stored();
        ASSERT_TRUE(ChooseMenuItem(kEditUndo));
        EXPECT_EQ(StoredBesidesIdCounters(), stored);
        ExpectWindowsShowTheEvent("after Undo");
        ASSERT_TRUE(ChooseMenuItem(kEditRedo));
        EXPECT_EQ(Stored(), after);
        ExpectWindowsShowTheEvent("after Redo");
    }

    // The screen as the user sees it: the main window with the dialog over
    // it where it stands. During a run the event loop must not run: the
    // windows are drawn as they are.
    static void SaveScreen(QWidget* main, QWidget* dialog, const std::string& name, bool duringRun = false) {
        if (!duringRun) QApplication::processEvents();
        QImage shot = main->grab().toImage();
        QPainter painter(&shot);
        painter.drawPixmap(dialog->mapToGlobal(QPoint(0, 0)) - main->mapToGlobal(QPoint(0, 0)), dialog->grab());
        painter.end();
        shot.save(QString::fromStdString((apptest::ArtefactFolder() / (name + ".png")).string()));
    }

    int ta2Id = 0;
    int a3Id = 0;
};

}  // namespace seatinglive
