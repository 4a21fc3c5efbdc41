// The floor plan as a worksheet of the main window: opened from the Tasks
// bar, its commands on the menus and toolbars while it is active, undo and
// redo of its edits from the Edit menu and the keys, a second window, and
// the event's seater notices reaching it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QMdiSubWindow>

#include "IntegrationFixture.h"
#include "app/CAHelpTopics.h"
#include "app/CAHelpWindow.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAFloorplanSymbols.h"
#include "floorplan/CASeaterComponent.h"
#include "floorplan/ui/CAComponentsWnd.h"
#include "floorplan/ui/CAFloorplanRenderer.h"
#include "floorplan/ui/CAFloorplanView.h"
#include "floorplan/ui/CAFloorplanWindow.h"
#include "grids/ui/CAColumnsDlg.h"
#include "model/CAEvent.h"
#include "model/CAUndoManager.h"

using namespace apptest;
using namespace integrationtest;

namespace {

class FloorPlanTest : public IntegrationTest {
protected:
    // The example wedding, whose plan holds tables and fixtures, with its
    // floor plan open from the Tasks bar.
    CAFloorplanWindow* StartWithThePlan() {
        const QString wedding = QCoreApplication::applicationDirPath() + QStringLiteral("/../Examples/Wedding.event");
        EXPECT_EQ(Start({wedding}), CAApp::StartResult::Run);
        if (!GetCurrentDoc()) return nullptr;
        Frame()->resize(1100, 760);
        ClickTask(5);
        return Plan();
    }
    CAFloorplanWindow* Plan() { return dynamic_cast<CAFloorplanWindow*>(Frame()->GetActiveChildFrame()); }
    std::size_t PlanWindows() {
        std::size_t count = 0;
        for (bq::ChildFrame* frame : Frame()->GetChildFrames()) count += dynamic_cast<CAFloorplanWindow*>(frame) != nullptr;
        return count;
    }
    static CAFloorplanController& Controller(CAFloorplanWindow* plan) {
        return plan->GetFloorplanView()->GetController();
    }
    static dg::RectI BoundsOf(const std::vector<dg::CODComponent*>& components) {
        return components.empty() ? dg::RectI{} : components.front()->GetBounds();
    }
    void Keys(const char* keys) {
        QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : Frame(),
                           QKeySequence(QString::fromLatin1(keys)));
        QCoreApplication::processEvents();
    }
};

TEST_F(FloorPlanTest, OpensFromTheTasksBarAndItsEditsUndoFromTheEditMenuAndTheKeys) {
    CAFloorplanWindow* plan = StartWithThePlan();
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(Frame()->GetTabLabel(plan), QStringLiteral("Floor Plan"));
    EXPECT_EQ(plan->GetSubWindow()->windowTitle(), QStringLiteral("Floor Plan"));
    ASSERT_TRUE(plan->GetFloorplanView()->hasFocus());
    SaveScreenshot(Frame(), "main-window-floor-plan");

    // The canvas's commands are on the bars while the plan is active; the
    // grid toggle shows the event's setting.
    Commands().UpdateAll();
    for (int id : {44560, 44553, 44545, 44534, 44549, 44544}) EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_EQ(Commands().Action(44534)->isChecked(), GetCurrentEvent()->m_showGrid != 0);
    EXPECT_FALSE(Enabled(44542)) << "nothing selected to nudge";
    EXPECT_EQ(Commands().Action(44560)->statusTip(), QStringLiteral("Show the whole floor plan"));
    EXPECT_EQ(Commands().Action(44560)->toolTip(), QStringLiteral("Zoom to Fit"));

    // Select All (Ctrl+A), then Nudge Right from Edit > Floor Plan.
    Keys("Ctrl+A");
    const std::vector<dg::CODComponent*> selection = Controller(plan).GetSelection();
    ASSERT_FALSE(selection.empty());
    const dg::RectI before = BoundsOf(selection);
    ASSERT_TRUE(ChooseMenuItem(44542));
    const dg::RectI moved = BoundsOf(selection);
    EXPECT_GT(moved.left, before.left);
    EXPECT_EQ(moved.top, before.top);
    EXPECT_TRUE(GetCurrentDoc()->IsModified());

    // Undo from the Edit menu, Redo with Ctrl+Y, Undo with Ctrl+Z.
    ASSERT_TRUE(ChooseMenuItem(57643));
    EXPECT_EQ(BoundsOf(selection).left, before.left);
    EXPECT_FALSE(GetCurrentDoc()->IsModified());
    Keys("Ctrl+Y");
    EXPECT_EQ(BoundsOf(selection).left, moved.left);
    Keys("Ctrl+Z");
    EXPECT_EQ(BoundsOf(selection).left, before.left);
    // The floor plan's own key: the arrows nudge.
    Keys("Right");
    EXPECT_EQ(BoundsOf(selection).left, moved.left);
    EXPECT_TRUE(Enabled(57643));
    // A drawing tool from the Drawing bar shows as chosen until Esc puts it
    // down again.
    ASSERT_TRUE(ClickToolbarButton(59404, 44524));
    Commands().UpdateAll();
    EXPECT_TRUE(Commands().Action(44524)->isChecked());
    EXPECT_FALSE(Commands().Action(44525)->isChecked());
    Keys("Esc");
    Commands().UpdateAll();
    EXPECT_FALSE(Commands().Action(44524)->isChecked());
    EXPECT_TRUE(Commands().Action(44525)->isChecked());
    // F1 shows the floor plan's help.
    Keys("F1");
    ASSERT_NE(app->GetHelpWindow(), nullptr);
    EXPECT_EQ(app->GetHelpWindow()->GetCurrentTopic(), CAHelp::kTopicFloorPlan);

    // Columns from the toolbar opens on the seaters' columns.
    int kind = -1;
    ModalWatcher columns([&](QWidget* modal) {
        ASSERT_NE(qobject_cast<CAColumnsDlg*>(modal), nullptr);
        kind = Control<QComboBox>(modal, 1000)->currentIndex() + 1;
        qobject_cast<QDialog*>(modal)->reject();
    });
    ASSERT_TRUE(ClickToolbarButton(59392, 2028));
    EXPECT_EQ(kind, 3);
}

TEST_F(FloorPlanTest, ASecondWindowIsNumberedAndClosingThemLeavesTheEventOpen) {
    CAFloorplanWindow* first = StartWithThePlan();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(ChooseMenuItem(57648));  // Window > New Window
    CAFloorplanWindow* second = Plan();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(Frame()->GetTabLabel(first), QStringLiteral("Floor Plan : 1"));
    EXPECT_EQ(Frame()->GetTabLabel(second), QStringLiteral("Floor Plan : 2"));
    EXPECT_EQ(second->GetSubWindow()->windowTitle(), QStringLiteral("Floor Plan : 2"));
    // Floor Plan again brings the one on top forward rather than a third.
    ClickTask(5);
    EXPECT_EQ(PlanWindows(), 2u);

    const bool modified = GetCurrentDoc()->IsModified();
    ScopedMessageBoxRecorder boxes;
    second->GetSubWindow()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame()->GetTabLabel(first), QStringLiteral("Floor Plan"));
    first->GetSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PlanWindows(), 0u);
    EXPECT_EQ(boxes.Count(), 0u) << "closing a window asks nothing";
    ASSERT_NE(GetCurrentDoc(), nullptr);
    EXPECT_EQ(GetCurrentDoc()->IsModified(), modified);
    EXPECT_EQ(Frame()->GetActiveMenu(), 151);
    // The plan can be opened again, and File Close takes it with the event.
    ClickTask(5);
    ASSERT_NE(Plan(), nullptr);
    ASSERT_TRUE(ChooseMenuItem(57602));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_TRUE(Frame()->GetChildFrames().empty());
}

TEST_F(FloorPlanTest, ASeaterDeletedForGoodLetsGoOfItsTableWhenTheCommandIsOver) {
    CAFloorplanWindow* plan = StartWithThePlan();
    ASSERT_NE(plan, nullptr);
    CAFloorplanModel& model = plan->GetFloorplanView()->GetModel();
    std::vector<CASeaterComponent*> tables = model.GetSeaterComponents();
    ASSERT_FALSE(tables.empty());
    CASeaterComponent* table = tables.front();
    const std::int32_t seater = table->GetSeaterId();
    ASSERT_GE(seater, 0);

    ASSERT_TRUE(GetCurrentEvent()->DeleteSeater(seater));
    // The deletion might be the first half of a move; once the program is
    // idle again it is known to be final.
    LetTheProgramIdle();
    EXPECT_EQ(table->GetSeaterId(), -1);
    // Undo brings the seater back onto its table.
    ASSERT_TRUE(ChooseMenuItem(57643));
    EXPECT_EQ(table->GetSeaterId(), seater);
}

// The white pixels of an exit sign drawn at 4 pixels a unit on grey that
// lie outside the sign's own box.
int SignTextOutsideItsBox(double widthScale) {
    std::unique_ptr<dg::CODSymbolComponent> sign = CAFloorplanSymbols::Build(222);
    sign->Scale(widthScale, 1.0);
    const dg::RectI box = sign->GetBounds();
    constexpr double k = 4, margin = 20;
    QImage image(static_cast<int>((box.Width() + 2 * margin) * k), static_cast<int>((box.Height() + 2 * margin) * k),
                 QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter p(&image);
        p.scale(k, k);
        p.translate(margin - box.left, margin - box.top);
        CAFloorplanRenderer(k).PaintComponent(p, *sign);
    }
    const QRect inside(static_cast<int>(margin * k) - 1, static_cast<int>(margin * k) - 1,
                       static_cast<int>(box.Width() * k) + 2, static_cast<int>(box.Height() * k) + 2);
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.contains(x, y) && qGray(image.pixel(x, y)) > 200) ++outside;
    return outside;
}

TEST(FloorPlanDrawingTest, ASignsTextStaysInsideTheSignWhenTheSignIsNarrowed) {
    // The examples stretch their exit signs to four feet: narrower than
    // the sign is drawn.
    for (double scale : {1.0, 0.6, 0.3}) EXPECT_EQ(SignTextOutsideItsBox(scale), 0) << scale;
}

TEST_F(FloorPlanTest, F6AndShiftF6MoveTheKeyboardBetweenTheCanvasAndThePalette) {
    CAFloorplanWindow* plan = StartWithThePlan();
    ASSERT_NE(plan, nullptr);
    QWidget* canvas = plan->GetFloorplanView();
    QWidget* palette = plan->GetComponentsWnd();
    canvas->setFocus();
    QCoreApplication::processEvents();
    auto inPane = [](QWidget* pane) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == pane || pane->isAncestorOf(focus));
    };
    ASSERT_TRUE(inPane(canvas));
    Keys("F6");
    EXPECT_TRUE(inPane(palette));
    Keys("F6");
    EXPECT_TRUE(inPane(canvas));
    Keys("Shift+F6");
    EXPECT_TRUE(inPane(palette));
    // A grid window has one pane: there is nowhere to go.
    ClickTask(1);
    Commands().UpdateAll();
    EXPECT_FALSE(Enabled(57680));
}

}  // namespace
