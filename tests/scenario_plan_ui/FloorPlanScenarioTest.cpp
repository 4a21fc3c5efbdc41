// Tables for the wedding: eight round tables made with Insert Seaters, the
// guests seated by the Auto Seater, then the floor plan laid out from its
// palette with walls, a door, a window and a stage, some of it moved and
// turned with the mouse and the Rotate command, undone and redone, saved.

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <set>

#include "PlanScenarioFixture.h"
#include "floorplan/CASeaterComponent.h"
#include "floorplan/ui/CAComponentsWnd.h"
#include "floorplan/ui/CAFloorplanView.h"
#include "floorplan/ui/CAFloorplanWindow.h"
#include "model/CAUndoManager.h"

using namespace integrationtest;

namespace scenario {
namespace {

// Palette bars and items.
constexpr int kBuildingBar = 1, kMiscBar = 3;
constexpr int kHorizontalWall = 3020, kVerticalWall = 3021, kHorizontalWindow = 3026, kUpwardDoor = 3031,
              kStage = 3033;
constexpr int kViewSeaters = 2023, kExpandAll = 2026, kTile = 57651;
constexpr int kInsertSeaters = 2043, kAutoSeater = 2050, kViewFloorplan = 2030;
constexpr int kRotateLeft = 44547, kRotateRight = 44548, kZoomToFit = 44560, kUndo = 57643, kRedo = 57644;

class FloorPlanScenario : public PlanScenarioTest {
protected:
    CAFloorplanWindow* Plan() { return dynamic_cast<CAFloorplanWindow*>(Frame()->GetActiveChildFrame()); }
    CAFloorplanView& View() { return *plan->GetFloorplanView(); }
    QWidget* Canvas() { return View().viewport(); }
    CAFloorplanModel& Model() { return View().GetModel(); }
    CAComponentsWnd& Palette() { return *plan->GetComponentsWnd(); }

    // The canvas pixel over a logical point, over a point of the floor in
    // feet from its top-left corner, and over a component's centre.
    QPoint Pixel(double x, double y) {
        const dg::PointF d = View().GetViewport().ToDevice({x, y});
        return QPoint(static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)));
    }
    QPoint At(double xFeet, double yFeet) {
        return Pixel(Model().ToLogical(static_cast<float>(xFeet), 0), Model().ToLogical(static_cast<float>(yFeet), 1));
    }
    QPoint CentreOf(const dg::CODComponent* c) {
        const dg::BoundsF b = c->GetBoundsF();
        return Pixel((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    // A click on a palette item, then one on the floor where it goes.
    void PlaceSymbol(int bar, int command, double xFeet, double yFeet) {
        Palette().setCurrentIndex(bar);
        QListWidget* list = Palette().GetBarList(bar);
        QCoreApplication::processEvents();
        QListWidgetItem* item = nullptr;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == command) item = list->item(i);
        ASSERT_NE(item, nullptr) << command;
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QTest::mouseClick(Canvas(), Qt::LeftButton, {}, At(xFeet, yFeet));
        QCoreApplication::processEvents();
    }
    // A click on a seater of the Seaters bar, then one on the floor.
    void PlaceSeater(int row, double xFeet, double yFeet) {
        Palette().setCurrentIndex(CAComponentsWnd::kSeatersBar);
        QCoreApplication::processEvents();
        QTreeView* tree = Palette().GetSeaterTree(0);
        const QModelIndex index = tree->model()->index(row, 0);
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
        QTest::mouseClick(Canvas(), Qt::LeftButton, {}, At(xFeet, yFeet));
        QCoreApplication::processEvents();
    }
    // A drag in steps, as a hand makes it.
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(Canvas(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 8; ++i) {
            const QPoint p = from + (to - from) * i / 8;
            QMouseEvent move(QEvent::MouseMove, p, Canvas()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(Canvas(), &move);
        }
        QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
    }
    dg::CODComponent* Last() { return Model().GetComponent(Model().GetComponentCount() - 1); }

    CAFloorplanWindow* plan = nullptr;
};

TEST_F(FloorPlanScenario, TablesSeatedAndLaidOutOnTheFloorPlan) {
    StartOnTheWedding();
    ScopedMessageBoxRecorder boxes;
    Shot(Frame(), "plan-1-groups");
    CAEvent& event = *GetCurrentEvent();

    // Insert > Seaters...: eight round tables of ten.
    ModalWatcher insert([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Insert Seaters");
        ChooseText(dialog, 1120, "Circle1 (Circle, seats 10)");
        Type(dialog, 1118, "8");
        Click(dialog, 1);
        Shot(dialog, "plan-2-insert-seaters");
        Click(dialog, 2);
    });
    ASSERT_TRUE(ChooseMenuItem(kInsertSeaters));
    ASSERT_EQ(insert.Seen(), 1);
    ASSERT_EQ(event.GetSeaterSheetCount(0), 9) << "the unassigned seater and eight tables";
    std::vector<int> tables;
    for (int pos = 1; pos < 9; ++pos) tables.push_back(event.GetSeaterAt(0, pos)->GetId());

    // Tools > Auto Seater: every guest at one of those tables, each group
    // at a table of its own.
    ModalWatcher seat([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Auto Seater");
        ChooseText(dialog, 1102, "Do Not Create New Seaters");
        Click(dialog, 1);
        EXPECT_EQ(Find<QLineEdit>(dialog, 1121)->text(), "0") << "nobody left unassigned";
        EXPECT_EQ(Find<QLineEdit>(dialog, 1115)->text(), "87.50");
        Shot(dialog, "plan-3-auto-seater");
        Click(dialog, 2);
    });
    ASSERT_TRUE(ChooseMenuItem(kAutoSeater));
    ASSERT_EQ(seat.Seen(), 1);
    EXPECT_EQ(event.GetSeaterSheetCount(0), 9) << "no seater added";
    std::map<int, std::set<int>> tablesOfGroup;
    for (const auto& [id, guest] : event.m_guests) tablesOfGroup[guest.m_groupId].insert(guest.m_seaterId);
    ASSERT_EQ(tablesOfGroup.size(), 8u);
    std::set<int> used;
    for (const auto& [group, at] : tablesOfGroup) {
        ASSERT_EQ(at.size(), 1u) << "group " << group << " split";
        EXPECT_NE(std::find(tables.begin(), tables.end(), *at.begin()), tables.end()) << "group " << group;
        used.insert(*at.begin());
    }
    EXPECT_EQ(used.size(), 8u) << "one group a table";

    // View > Floor Plan, the whole floor in sight.
    ASSERT_TRUE(ChooseMenuItem(kViewFloorplan));
    plan = Plan();
    ASSERT_NE(plan, nullptr);
    ASSERT_TRUE(ChooseMenuItem(kZoomToFit));
    Shot(Frame(), "plan-4-empty-plan");
    // Every picture of the palette's bars fills its place, the drawing
    // tools' as the symbols'.
    for (int bar = 0; bar < CAComponentsWnd::kSeatersBar; ++bar) {
        Palette().setCurrentIndex(bar);
        Shot(&Palette(), "plan-4-palette-" + std::to_string(bar));
        QListWidget* list = Palette().GetBarList(bar);
        for (int i = 0; i < list->count(); ++i) {
            const QImage picture = list->item(i)->icon().pixmap(list->iconSize()).toImage();
            QRect drawn;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (qAlpha(picture.pixel(x, y)) > 0) drawn |= QRect(x, y, 1, 1);
            EXPECT_GE(std::max(drawn.width(), drawn.height()), list->iconSize().width() * 5 / 8)
                << list->item(i)->text().toStdString();
        }
    }
    CAUndoManager& undo = GetCurrentDoc()->GetUndoManager();
    const std::size_t stepsBefore = undo.GetUndoStepCount();

    // Walls round the barn, with a gap for the door in the bottom one.
    for (double x : {10, 30, 50, 70}) PlaceSymbol(kBuildingBar, kHorizontalWall, x, 1);
    for (double x : {10, 30, 64, 70}) PlaceSymbol(kBuildingBar, kHorizontalWall, x, 59);
    for (double y : {10, 30, 50}) {
        PlaceSymbol(kBuildingBar, kVerticalWall, 1, y);
        PlaceSymbol(kBuildingBar, kVerticalWall, 79, y);
    }
    PlaceSymbol(kBuildingBar, kUpwardDoor, 47, 53);
    dg::CODComponent* door = Last();
    // The stage at the top, made smaller by its corner handle and then
    // moved to the middle.
    PlaceSymbol(kMiscBar, kStage, 40, 14);
    dg::CODComponent* stage = Last();
    const dg::RectI placedStage = stage->GetBounds();
    EXPECT_EQ(placedStage.Width(), 384);
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, CentreOf(stage));
    Drag(Pixel(placedStage.right, placedStage.bottom), At(8 + 36, 1 + 10));
    Drag(CentreOf(stage), At(40, 7));
    // Tables in two rows of four, from the Seaters bar.
    for (int t = 0; t < 8; ++t) PlaceSeater(t, 13 + 18 * (t % 4), t < 4 ? 22 : 38);
    // Windows in the side walls: put down as they come, turned, then
    // dragged into the wall.
    PlaceSymbol(kBuildingBar, kHorizontalWindow, 66, 33);
    dg::CODComponent* rightWindow = Last();
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, CentreOf(rightWindow));
    ASSERT_TRUE(ChooseMenuItem(kRotateRight));
    Drag(CentreOf(rightWindow), At(79, 33));
    PlaceSymbol(kBuildingBar, kHorizontalWindow, 14, 33);
    dg::CODComponent* leftWindow = Last();
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, CentreOf(leftWindow));
    ASSERT_TRUE(ChooseMenuItem(kRotateLeft));
    Drag(CentreOf(leftWindow), At(1, 33));
    // The fourth table a little to the right, away from the window.
    CASeaterComponent* fourth = Model().FindSeaterComponent(tables[3]);
    ASSERT_NE(fourth, nullptr);
    const dg::RectI fourthAt = fourth->GetBounds();
    Drag(CentreOf(fourth), CentreOf(fourth) + (At(2, 0) - At(0, 0)));
    EXPECT_EQ(fourth->GetBounds().left, fourthAt.left + 12) << "two feet";
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, At(40, 33));  // nothing selected
    Shot(Frame(), "plan-5-laid-out");

    ASSERT_EQ(Model().GetComponentCount(), 14u + 1 + 1 + 8 + 2);
    EXPECT_EQ(Model().GetSeaterComponents().size(), 8u);
    // Each placing, resizing, move and turn was a step of its own.
    EXPECT_EQ(undo.GetUndoStepCount(), stepsBefore + 26 + 2 + 4 + 1);
    for (const dg::CODComponent* window : {leftWindow, rightWindow}) {
        EXPECT_EQ(window->GetBounds().Width(), 12) << "turned upright";
        EXPECT_EQ(window->GetBounds().Height(), 96);
    }
    EXPECT_NEAR(rightWindow->GetBounds().left, 79 * 6 - 6, 6);
    EXPECT_NEAR(leftWindow->GetBounds().left, 0, 6);
    const dg::RectI stageAt = stage->GetBounds();
    EXPECT_NEAR(stageAt.Width(), 36 * 6, 6);
    EXPECT_NEAR(stageAt.Height(), 10 * 6, 6);
    EXPECT_NEAR((stageAt.left + stageAt.right) / 2, 40 * 6, 6);
    EXPECT_EQ(door->GetBounds().bottom, 60 * 6) << "in the bottom wall";
    const std::string laidOut = DumpFloorplan(Model());

    // Undo the last three steps from the Edit menu and the keys, then redo
    // them: the table, the left window's move and its turn.
    ASSERT_TRUE(ChooseMenuItem(kUndo));
    EXPECT_EQ(fourth->GetBounds(), fourthAt);
    Keys("Ctrl+Z");
    Keys("Ctrl+Z");
    EXPECT_EQ(leftWindow->GetBounds().Width(), 96) << "lying again";
    Shot(Frame(), "plan-6-undone");
    Keys("Ctrl+Y");
    ASSERT_TRUE(ChooseMenuItem(kRedo));
    Keys("Ctrl+Y");
    EXPECT_EQ(DumpFloorplan(Model()), laidOut);
    EXPECT_FALSE(Enabled(kRedo));

    // Saved with Ctrl+S, the file holds the seating and the plan as shown.
    ASSERT_TRUE(GetCurrentDoc()->IsModified());
    Keys("Ctrl+S");
    EXPECT_FALSE(GetCurrentDoc()->IsModified());
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().text;
    const Saved saved = ReadBack();
    EXPECT_EQ(saved.plan, laidOut);
    EXPECT_EQ(saved.dump, DumpEvent(event));
    for (int table : tables) EXPECT_NE(saved.stored->floorplan.FindSeaterComponent(table), nullptr) << table;
    int seated = 0;
    for (const auto& [id, guest] : saved.stored->event.m_guests)
        seated += std::find(tables.begin(), tables.end(), guest.m_seaterId) != tables.end();
    EXPECT_EQ(seated, 70);

    // The plan beside the seaters with their guests, for the README: the
    // groups window closed, the other two side by side.
    for (bq::ChildFrame* frame : Frame()->GetChildFrames())
        if (frame != plan) frame->GetSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(ChooseMenuItem(kViewSeaters));
    ASSERT_TRUE(ChooseMenuItem(kExpandAll));
    ASSERT_TRUE(ChooseMenuItem(kTile));
    // Sized as a user drags them: the plan the larger.
    const QRect area = Frame()->GetMdiArea()->viewport()->rect();
    Frame()->GetActiveChildFrame()->GetSubWindow()->setGeometry(0, 0, 440, area.height());
    plan->GetSubWindow()->setGeometry(440, 0, area.width() - 440, area.height());
    Frame()->GetMdiArea()->setActiveSubWindow(plan->GetSubWindow());
    Palette().setCurrentIndex(CAComponentsWnd::kSeatersBar);
    ASSERT_TRUE(ChooseMenuItem(kZoomToFit));
    Shot(Frame(), "plan-7-tiled");
}

}  // namespace
}  // namespace scenario
