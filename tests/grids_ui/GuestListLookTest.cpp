// The windows on the example wedding as a user sees them: a groups window
// with two groups open and a seaters window, saved as screenshots. Nested
// grids sit between their item's row and the next one, and the lists fill
// the window's width.

#include "GuestListFixture.h"

using namespace gridsui;
using bq::GridCore;

namespace {

std::string ExampleWedding() {
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    return (exe.parent_path().parent_path() / "Examples" / "Wedding.event").string();
}

using GuestListLookTest = GuestListTest;

// Each open item's guests lie in its companion row, between its row and the
// next item's, as wide as the list.
void ExpectNestedGridsInPlace(CAGuestsRegularView* view, const std::vector<int>& logicalRows) {
    bq::GridWidget* grid = view->GetGridWidget();
    for (int logicalRow : logicalRows) {
        CAGuestsGridWnd* wnd = view->GetNestedWnd(logicalRow);
        ASSERT_NE(wnd, nullptr) << logicalRow;
        const QRect shown(wnd->mapTo(grid->viewport(), QPoint(0, 0)), wnd->size());
        const QRect item = grid->cellRect(GridCore::ParentRowOf(logicalRow), view->GetFirstVisibleCol());
        EXPECT_GT(shown.top(), item.bottom()) << logicalRow;
        // (The next item's row may be scrolled out of sight.)
        const QRect next = grid->cellRect(GridCore::ParentRowOf(logicalRow + 1), view->GetFirstVisibleCol());
        if (!next.isEmpty()) {
            EXPECT_LT(shown.bottom(), next.top()) << logicalRow;
        }
        EXPECT_GE(shown.right(), grid->viewport()->width() - 1) << logicalRow;
    }
}

TEST_F(GuestListLookTest, GroupsWithTwoGroupsOpenAndSeaters) {
    const std::string wedding = ExampleWedding();
    if (!std::filesystem::exists(wedding)) GTEST_SKIP() << "the example events are not built";
    OpenFile(wedding);
    ASSERT_EQ(Frames(CAKind::kGroup).size(), 1u);
    CAGuestsChildFrame* groups = Frames(CAKind::kGroup)[0];
    EXPECT_EQ(Tabs(groups), (QStringList{"Bride", "Groom"}));
    CAGuestsRegularView* view = Regular(groups, 0);
    for (int logicalRow : {2, 3}) ASSERT_TRUE(view->ExpandRow(GridCore::ParentRowOf(logicalRow), true));
    ASSERT_TRUE(view->ShowNestedRow(2, 5, -1));
    QApplication::processEvents();
    ExpectNestedGridsInPlace(view, {2, 3});
    apptest::SaveScreenshot(Main(), "groups-window-two-expanded");

    ASSERT_TRUE(Run(2023));
    CAGuestsRegularView* seaters = Regular(Frames(CAKind::kSeater)[0], 0);
    ASSERT_NE(seaters, nullptr);
    for (int logicalRow : {2, 4}) ASSERT_TRUE(seaters->ExpandRow(GridCore::ParentRowOf(logicalRow), true));
    QApplication::processEvents();
    ExpectNestedGridsInPlace(seaters, {2, 4});
    apptest::SaveScreenshot(Main(), "seaters-window");

    ASSERT_TRUE(Run(2021));
    apptest::SaveScreenshot(Main(), "guests-window");
}

}  // namespace
