// Moving columns by dragging their headers: the kind's column list changes,
// the grid follows, and the ID column stays first.

#include "GridEditFixture.h"

using namespace grideditui;
using gridsui::Click;

namespace {

using GridColumnsTest = GridEditTest;

std::vector<int> Columns(int kind) {
    const CAIdList& list = GetCurrentEvent()->GetColumns(kind);
    return std::vector<int>(list.begin(), list.end());
}

// The list with the entries at the given positions in that order.
std::vector<int> Reordered(const std::vector<int>& list, const std::vector<int>& order) {
    std::vector<int> result;
    for (int i : order) result.push_back(list[i]);
    for (std::size_t i = order.size(); i < list.size(); ++i) result.push_back(list[i]);
    return result;
}

TEST_F(GridColumnsTest, ColumnsDraggedBeforeOrAfterOthersKeepTheirOrder) {
    Open();
    CAGridView* view = OpenList(CAKind::kGuest);
    ASSERT_NE(view, nullptr);
    bq::GridWidget* widget = view->GetGridWidget();
    const std::vector<int> start = Columns(CAKind::kGuest);
    ASSERT_GE(start.size(), 9u);
    const std::size_t steps = UndoSteps();

    // Columns 4 and 5, picked by their headers and dropped on the left half
    // of column 2's.
    Click(widget, 0, 4);
    Click(widget, 0, 5, Qt::ShiftModifier);
    QImage midway;
    DragHeader(widget, Middle(widget, 0, 5), LeftPart(widget, 0, 2), [&] { midway = widget->grab().toImage(); });
    midway.save(QString::fromStdString((apptest::ArtefactFolder() / "gridedit-columns-drag.png").string()));
    const std::vector<int> left = Reordered(start, {0, 3, 4, 1, 2});
    EXPECT_EQ(Columns(CAKind::kGuest), left);
    EXPECT_TRUE(view->GetCore().GetSelection() == bq::GridRangeList{bq::GridRange::ColRange(2, 3)});
    // The grid's headers follow the list.
    for (int col = 1; col <= 5; ++col)
        EXPECT_EQ(view->GetCore().GetValue(0, col), Event().m_fields.Find(left[col - 1])->m_name) << col;

    // The same two, now columns 2 and 3, after column 7: before column 8.
    ASSERT_TRUE(view->GetCore().DropColumns(2, 3, 8));
    QApplication::processEvents();
    EXPECT_EQ(Columns(CAKind::kGuest), Reordered(left, {0, 3, 4, 5, 6, 1, 2}));
    // Column moves are not undo steps.
    EXPECT_EQ(UndoSteps(), steps);

    // Past the last column: to the end of the list.
    const int last = view->GetCore().GetColCount();
    const int moved = Columns(CAKind::kGuest)[1];
    ASSERT_TRUE(view->GetCore().DropColumns(2, 2, last + 1));
    QApplication::processEvents();
    EXPECT_EQ(Columns(CAKind::kGuest).back(), moved);
    EXPECT_EQ(view->GetCore().GetValue(0, last), Event().m_fields.Find(moved)->m_name);
}

TEST_F(GridColumnsTest, TheIdColumnIsNeitherDraggedNorDroppedBefore) {
    Open();
    CAGridView* view = OpenList(CAKind::kGuest);
    ASSERT_NE(view, nullptr);
    bq::GridWidget* widget = view->GetGridWidget();
    const std::vector<int> start = Columns(CAKind::kGuest);
    EXPECT_FALSE(view->GetCore().CanStartColumnDrag(1));
    EXPECT_TRUE(view->GetCore().CanStartColumnDrag(2));
    EXPECT_FALSE(view->GetCore().DropColumns(3, 4, 1));

    // A column dropped on the row headers, left of the (hidden) ID column,
    // stays; dropped on the first column beside it, it goes first after
    // the ID.
    Click(widget, 0, 3);
    DragHeader(widget, Middle(widget, 0, 3), Middle(widget, 0, 0));
    EXPECT_EQ(Columns(CAKind::kGuest), start);
    DragHeader(widget, Middle(widget, 0, 3), LeftPart(widget, 0, 2));
    EXPECT_EQ(Columns(CAKind::kGuest), Reordered(start, {0, 2, 1}));

    // In a groups view the expander, the ID and the filler column stay put.
    CAGridView* groups = OpenList(CAKind::kGroup);
    ASSERT_NE(groups, nullptr);
    const std::vector<int> groupColumns = Columns(CAKind::kGroup);
    const int filler = groups->GetCore().GetColCount();
    EXPECT_FALSE(groups->GetCore().CanStartColumnDrag(2));
    EXPECT_FALSE(groups->GetCore().CanStartColumnDrag(filler));
    EXPECT_FALSE(groups->GetCore().DropColumns(3, 3, 2));
    EXPECT_FALSE(groups->GetCore().DropColumns(3, 3, filler + 1));
    EXPECT_EQ(Columns(CAKind::kGroup), groupColumns);
    // Before the filler is the end of the list.
    ASSERT_TRUE(groups->GetCore().DropColumns(3, 3, filler));
    EXPECT_EQ(Columns(CAKind::kGroup), Reordered(groupColumns, [&] {
                  std::vector<int> order{0};
                  for (int i = 2; i < static_cast<int>(groupColumns.size()); ++i) order.push_back(i);
                  order.push_back(1);
                  return order;
              }()));
}

}  // namespace
