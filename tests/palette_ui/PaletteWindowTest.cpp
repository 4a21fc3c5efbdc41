// The palette as the user works it: symbols and seaters put on the plan from
// its bars and trees, the trees following the event.

#include <gtest/gtest.h>

#include <QToolBox>

#include "PaletteWindowFixture.h"
#include "app/CAChangeDispatch.h"
#include "app/options/CAOptionValues.h"
#include "model/CAEvent.h"
#include "model/CASeater.h"
#include "platform/core/diagram/DgCommands.h"

namespace {

using PaletteWindowTest = PaletteWindowFixture;

TEST_F(PaletteWindowTest, BuildsARoomWithWallsDoorsAStageAndSeaters) {
    // The bars in order, the building symbols open.
    ASSERT_EQ(palette().count(), 5);
    const QStringList captions = {"Drawing", "Building", "Office", "Misc", "Seaters"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(palette().itemText(i), captions[i]);
    EXPECT_EQ(palette().currentIndex(), 1);
    EXPECT_EQ(palette().GetBarList(0)->item(0)->text(), QString("Line"));
    EXPECT_EQ(palette().GetBarList(1)->item(1)->text(), QString("Vertical Wall"));
    EXPECT_EQ(palette().GetBarList(2)->item(7)->text(), QString());  // the printer has no caption
    Shoot(window, "palette-building-bar");

    // Walls round the floor (600 x 480), a door and windows in them, a stage.
    std::size_t steps = undo().GetUndoStepCount();
    for (int x : {60, 180, 300, 420, 540}) InsertSymbol(1, 3020, x, 6);
    for (int x : {60, 180, 420, 540}) InsertSymbol(1, 3020, x, 474);
    for (int y : {72, 192, 312, 408}) InsertSymbol(1, 3021, 6, y), InsertSymbol(1, 3021, 594, y);
    InsertSymbol(1, 3028, 300, 474 - 36);
    for (int x : {120, 480}) InsertSymbol(1, 3026, x, 6);
    InsertSymbol(3, 3033, 300, 100);
    InsertSymbol(3, 3035, 540, 440);
    EXPECT_EQ(undo().GetUndoStepCount(), steps + 22);  // one step each
    EXPECT_TRUE(doc->IsModified());
    const dg::CODComponent* vertical = model().GetComponent(9);
    EXPECT_EQ(vertical->GetType(), "Wall");
    const dg::Transform t = vertical->GetTransform();
    EXPECT_EQ(t.m11, 0.0f);
    EXPECT_EQ(t.m12, 1.0f);  // a quarter turn clockwise, exactly
    EXPECT_EQ(t.m21, -1.0f);
    EXPECT_EQ(t.m22, 0.0f);

    // Seaters from the tree: bold until placed.
    ASSERT_EQ(Tree(0)->model()->rowCount(), 8);
    EXPECT_EQ(RowText(0), QString::fromStdString(Label(1)));
    steps = undo().GetUndoStepCount();
    const int xs[] = {120, 240, 360, 480};
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(RowBold(i));
        ClickSeater(i);
        ClickCanvas(xs[i % 4], i < 4 ? 250 : 370);
        EXPECT_FALSE(RowBold(i)) << i;
    }
    EXPECT_EQ(undo().GetUndoStepCount(), steps + 8);
    ASSERT_EQ(model().GetComponentCount(), 30u);
    CASeaterComponent* third = model().FindSeaterComponent(seaters[2]);
    ASSERT_NE(third, nullptr);

    // A seater already on the plan is shown, not placed again.
    controller().ClearSelection();
    ClickSeater(2);
    EXPECT_EQ(model().GetComponentCount(), 30u);
    ASSERT_EQ(controller().GetSelection().size(), 1u);
    EXPECT_EQ(controller().GetSelection()[0], third);

    // The plan reads back from its stored form as it is, as the classes
    // it names.
    EXPECT_EQ(ReadBackDump(*this), Dump());
    const std::vector<std::string> classes = TopLevelClasses(model());
    EXPECT_EQ(std::count(classes.begin(), classes.end(), "CODSymbolComponent"), 22);
    EXPECT_EQ(std::count(classes.begin(), classes.end(), "CASeaterComponent"), 8);

    controller().ClearSelection();
    Shoot(window, "palette-plan-built");
    palette().setCurrentIndex(CAComponentsWnd::kSeatersBar);
    window.RunCommand(dg::cmd::kZoomToFit);
    Shoot(window, "palette-plan-seaters-bar");

    // Undoing a placement makes the seater bold again.
    ASSERT_TRUE(undo().Undo());
    EXPECT_TRUE(RowBold(7));
    EXPECT_EQ(model().GetComponentCount(), 29u);
}

TEST_F(PaletteWindowTest, TreesFollowSeaterAndSheetChangesAndTheLabelOption) {
    // The application's dispatch, with this window as its only frame.
    CAChangeDispatch dispatch({[this] { return std::vector<CAChangeDispatch::Frame>{{nullptr, &window}}; }, {}, {}});
    AddModelChangeListener(&dispatch);
    CAEvent& event = doc->GetEvent();

    // Labels follow the option: ids, names, or both.
    const QString id1 = QString::number(seaters[0]);
    struct Case {
        int mode;
        QString text;
    };
    for (const Case& c : {Case{1, id1}, Case{2, "Table 1"}, Case{3, "Table 1 (" + id1 + ")"}}) {
        ASSERT_TRUE(CAOptions::SetSeatersBarLabel(c.mode));
        EXPECT_EQ(RowText(0), c.text) << c.mode;
    }

    // A new seater, a renamed one, one of another type, a deleted one.
    CASeater* extra = event.NewSeater(0, 1, "Extra");
    EXPECT_EQ(Tree(0)->model()->rowCount(), 9);
    EXPECT_EQ(RowText(0), QString("Extra (%1)").arg(extra->GetId()));
    EXPECT_TRUE(RowBold(0));
    event.GetSeaters().Find(seaters[0])->SetFieldText(401, "Head Table");
    EXPECT_EQ(RowText(1), QString("Head Table (%1)").arg(seaters[0]));
    const int before = palette().GetSeaterPalette()->GetImage(extra->GetId());
    extra->SetFieldText(402, std::to_string(event.GetSeaterTypes()[3].GetId()));
    EXPECT_NE(palette().GetSeaterPalette()->GetImage(extra->GetId()), before);
    EXPECT_TRUE(event.DeleteSeater(seaters[1]));
    EXPECT_EQ(Tree(0)->model()->rowCount(), 8);

    // A new seater sheet gets its own tab; a seater moved there goes along.
    event.InsertSheet(CAKind::kSeater, -1, "Garden");
    ASSERT_EQ(palette().GetSeaterTabs()->count(), 2);
    EXPECT_EQ(palette().GetSeaterTabs()->tabText(1), QString("Garden"));
    EXPECT_EQ(Tree(1)->model()->rowCount(), 0);  // only its unassigned seater
    event.MoveSeater(extra->GetId(), 1, -2);
    EXPECT_EQ(Tree(1)->model()->rowCount(), 1);
    EXPECT_EQ(Tree(0)->model()->rowCount(), 7);
    event.RenameSheet(CAKind::kSeater, 1, "Terrace");
    EXPECT_EQ(palette().GetSeaterTabs()->tabText(1), QString("Terrace"));
    // Moving the sheets keeps every tree with its sheet.
    event.MoveSheet(CAKind::kSeater, 1, 0);
    EXPECT_EQ(palette().GetSeaterTabs()->tabText(0), QString("Terrace"));
    EXPECT_EQ(Tree(0)->model()->rowCount(), 1);
    EXPECT_EQ(Tree(1)->model()->rowCount(), 7);
    // The tab on show is still the sheet that was on show.
    EXPECT_EQ(palette().GetSeaterTabs()->currentWidget(), Tree(1));
    EXPECT_EQ(palette().GetSeaterTabs()->currentIndex(), 1);
    palette().setCurrentIndex(CAComponentsWnd::kSeatersBar);
    Shoot(window, "palette-two-sheets");
    // Undo of the whole sheet insertion takes its tab away again.
    while (palette().GetSeaterTabs()->count() == 2 && undo().CanUndo()) undo().Undo();
    EXPECT_EQ(palette().GetSeaterTabs()->count(), 1);
    EXPECT_EQ(palette().GetSeaterTabs()->tabText(0), QString("Sheet 1"));
    RemoveModelChangeListener(&dispatch);
}

TEST_F(PaletteWindowTest, ClosingTheWindowLetsGoOfTheEvent) {
    window.CloseFrame();
    // Notices after the window closed reach no palette.
    doc->GetEvent().InsertSheet(CAKind::kSeater, -1, "Late");
    EXPECT_EQ(palette().GetSeaterPalette(), nullptr);
    EXPECT_EQ(palette().GetSeaterTabs()->count(), 0);
}

}  // namespace
