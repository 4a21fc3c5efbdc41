// Deleting rows and clearing cells in the lists, and moving rows by
// dragging their headers, each checked against the stored event and after
// its undo and redo.

#include "GridEditFixture.h"

using namespace grideditui;
using gridsui::Click;
using gridsui::Key;
using bq::GridCore;

namespace {

using GridRowsTest = GridEditTest;

TEST_F(GridRowsTest, DeletingRowsThreeToSixOfAGroupsViewDeletesOnlyTheGroupOfRowsFiveAndSix) {
    Open();
    CAGridView* view = OpenList(CAKind::kGroup);
    ASSERT_NE(view, nullptr);
    const int unassigned = Event().GetSheet(CAKind::kGroup, 0).m_defaultId;
    ASSERT_EQ(Row(*view, unassigned), 3);
    ASSERT_EQ(Row(*view, ids.a1), 5);

    // The row headers of the unassigned group and of A1, as the user picks
    // them: a click and a Shift+click.
    Click(view->GetGridWidget(), 3, 0);
    Click(view->GetGridWidget(), 5, 0, Qt::ShiftModifier);
    ASSERT_EQ(view->GetCore().GetSelectedRows(true, false), (std::vector<std::pair<int, int>>{{3, 6}}));
    EXPECT_TRUE(Enabled(Cmd::kEditClear));
    const Before before = Note();
    Key(Qt::Key_Delete);

    EXPECT_EQ(Event().m_groups.Find(ids.a1), nullptr);
    ASSERT_NE(Event().m_groups.Find(unassigned), nullptr);
    EXPECT_EQ(RowIds(*view), (std::vector<int>{unassigned, ids.a2}));
    EXPECT_EQ(RowIds(*view), ModelIds(*view));
    // A1's guests stay in the event, now in the unassigned group.
    for (int guest : {ids.g[1], ids.g[2]}) {
        ASSERT_NE(Event().m_guests.Find(guest), nullptr);
        EXPECT_EQ(Event().m_guests.Find(guest)->m_groupId, unassigned);
    }
    ExpectOneUndoStep(before, "delete rows 3-6");
    ASSERT_TRUE(Run(Cmd::kEditUndo));
    EXPECT_EQ(RowIds(*view), (std::vector<int>{unassigned, ids.a1, ids.a2}));
}

TEST_F(GridRowsTest, DeletingACellRangeClearsTheWritableFieldCellsOnly) {
    Open([](CAEvent& e, gridsui::WeddingIds& ids) {
        e.m_fields.Find(kFieldGuestLastName)->m_flags |= CAField::kFlagReadOnly;
        for (int guest : ids.g) e.m_guests.Find(guest)->m_values.SetText(kFieldGuestLastName, "Lee");
        e.m_guests.Find(ids.g[2])->m_values.SetText(kFieldGuestTitle, "Dr");
    });
    CAGridView* view = OpenList(CAKind::kGuest);
    ASSERT_NE(view, nullptr);
    const int title = Col(*view, kFieldGuestTitle);
    const int first = Col(*view, kFieldGuestFirstName);
    const int last = Col(*view, kFieldGuestLastName);
    ASSERT_TRUE(view->GetIdCol() < title && title < first && first < last) << title << " " << first << " " << last;

    // From the title of the second guest to the last name of the third;
    // and with it a range from the (hidden) ID column on, as the whole
    // width of a row would be picked from the keyboard.
    Click(view->GetGridWidget(), 2, title);
    Click(view->GetGridWidget(), 3, last, Qt::ShiftModifier);
    view->GetCore().SelectRange(bq::GridRange::CellRange(2, 0, 3, Col(*view, kFieldGuestGroupName)), true);
    const Before before = Note();
    ASSERT_TRUE(Run(Cmd::kEditClear));

    auto text = [&](int i, int field) { return Event().m_guests.Find(ids.g[i])->GetFieldText(field); };
    for (int i : {1, 2}) {
        EXPECT_EQ(text(i, kFieldGuestFirstName), "") << i;
        EXPECT_EQ(text(i, kFieldGuestTitle), "") << i;
        EXPECT_EQ(text(i, kFieldGuestLastName), "Lee") << i;
        EXPECT_EQ(view->GetRowItemId(i + 1), ids.g[i]);
    }
    // Outside the range nothing changed.
    EXPECT_EQ(text(0, kFieldGuestFirstName), "g1");
    EXPECT_EQ(text(3, kFieldGuestFirstName), "g4");
    EXPECT_EQ(view->GetCore().GetValue(2, first), "");
    ExpectOneUndoStep(before, "clear a range");
    ASSERT_TRUE(Run(Cmd::kEditUndo));
    EXPECT_EQ(view->GetCore().GetValue(3, first), "g3");
    EXPECT_EQ(view->GetCore().GetValue(3, title), "Dr");
    // A range of read-only cells alone has nothing to clear: Delete is not
    // offered.
    view->GetCore().SelectRange(bq::GridRange::CellRange(2, last, 3, last), true);
    EXPECT_FALSE(Enabled(Cmd::kEditClear));
}

TEST_F(GridRowsTest, DeletingRowsOfANestedGuestGridDeletesTheGuestsFromTheEvent) {
    Open();
    CAGridView* view = OpenList(CAKind::kGroup);
    auto* groups = qobject_cast<CAGuestsRegularView*>(view);
    ASSERT_NE(groups, nullptr);
    const int a1Row = Row(*groups, ids.a1);
    ASSERT_TRUE(groups->ExpandRow(a1Row, true));
    QApplication::processEvents();
    CAGuestsGridWnd* nested = groups->GetNestedWnd(GridCore::LogicalRowOf(a1Row));
    ASSERT_NE(nested, nullptr);
    ASSERT_EQ(RowIds(*nested->GetImpl()), (std::vector<int>{ids.g[1], ids.g[2]}));

    // The first guest's row header in the nested grid, then Delete.
    Click(nested, 3, 0);
    EXPECT_EQ(groups->GetActiveKind(), CAKind::kGroupGuests);
    const Before before = Note();
    Key(Qt::Key_Delete);

    EXPECT_EQ(Event().m_guests.Find(ids.g[1]), nullptr);
    EXPECT_EQ(Event().m_groups.Find(ids.a1)->m_members.GetSize(), 1);
    EXPECT_EQ(Event().m_seaters.Find(ids.ta1)->m_seated.GetSize(), 1);
    EXPECT_EQ(RowIds(*Nested(groups, ids.a1)), (std::vector<int>{ids.g[2]}));
    ExpectOneUndoStep(before, "delete in a nested grid");
}

TEST_F(GridRowsTest, DroppedRowsKeepTheirOrderWhereverTheyGo) {
    Open();
    CAGridView* view = OpenList(CAKind::kGuest);
    ASSERT_NE(view, nullptr);
    const std::vector<int>& g = ids.g;
    struct Case {
        int from, to, dest;
        std::vector<int> order;  // indexes into g
    };
    const Case cases[] = {
        {1, 2, 4, {2, 0, 1, 3, 4}},
        {4, 5, 2, {0, 3, 4, 1, 2}},
        {2, 3, 6, {0, 3, 4, 1, 2}},  // past the last row: to the end
        {3, 4, 0, {2, 3, 0, 1, 4}},  // onto the header: to the top
        {1, 5, 6, {0, 1, 2, 3, 4}},  // refused: onto themselves
    };
    for (const Case& c : cases) {
        const Before before = Note();
        const bool dropped = view->GetCore().DropRows(c.from, c.to, c.dest);
        QApplication::processEvents();
        std::vector<int> expected;
        for (int i : c.order) expected.push_back(g[i]);
        EXPECT_EQ(ModelIds(*view), expected) << c.from << "-" << c.to << " to " << c.dest;
        EXPECT_EQ(RowIds(*view), expected) << c.from << "-" << c.to << " to " << c.dest;
        if (expected == g) {
            EXPECT_FALSE(dropped && Dump() != before.dump);
            continue;
        }
        ExpectOneUndoStep(before, "rows dropped");
        ASSERT_TRUE(Run(Cmd::kEditUndo));
    }

    // In a group's nested grid the members change places.
    CAGridView* groupsView = OpenList(CAKind::kGroup);
    auto* groups = qobject_cast<CAGuestsRegularView*>(groupsView);
    ASSERT_TRUE(groups->ExpandRow(Row(*groups, ids.a1), true));
    CAGuestsGridImpl* nested = Nested(groups, ids.a1);
    ASSERT_NE(nested, nullptr);
    const Before before = Note();
    ASSERT_TRUE(nested->GetGrid()->DropRows(5, 6, 3));
    QApplication::processEvents();
    EXPECT_EQ(ModelIds(*nested), (std::vector<int>{g[2], g[1]}));
    EXPECT_EQ(RowIds(*nested), ModelIds(*nested));
    // Only the group's order changed: the guest sheet keeps its order.
    EXPECT_EQ(ModelIds(*view), g);
    ExpectOneUndoStep(before, "members dropped");
    // Past the last member: to the end.
    const Before end = Note();
    ASSERT_TRUE(nested->GetGrid()->DropRows(3, 4, nested->GetGrid()->GetRowCount() + 1));
    QApplication::processEvents();
    EXPECT_EQ(ModelIds(*nested), (std::vector<int>{g[1], g[2]}));
    EXPECT_EQ(RowIds(*nested), ModelIds(*nested));
    ExpectOneUndoStep(end, "member dropped at the end");
}

TEST_F(GridRowsTest, RowsDraggedByTheirHeadersMoveWhereTheLineShowed) {
    Open();
    CAGridView* view = OpenList(CAKind::kGuest);
    ASSERT_NE(view, nullptr);
    bq::GridWidget* widget = view->GetGridWidget();
    Click(widget, 4, 0);
    Click(widget, 5, 0, Qt::ShiftModifier);
    const Before before = Note();
    QImage midway;
    DragHeader(widget, Middle(widget, 5, 0), UpperPart(widget, 2, 0), [&] { midway = widget->grab().toImage(); });
    EXPECT_EQ(ModelIds(*view), (std::vector<int>{ids.g[0], ids.g[3], ids.g[4], ids.g[1], ids.g[2]}));
    EXPECT_EQ(RowIds(*view), ModelIds(*view));
    EXPECT_EQ(widget->dropLine(), -1);
    EXPECT_EQ(view->GetCore().GetSelectedRows(true, false), (std::vector<std::pair<int, int>>{{2, 3}}));
    // While dragging, a line in the highlight colour runs across the top of
    // row 2.
    const QRect row2 = widget->cellRect(2, Col(*view, kFieldGuestFirstName));
    const QColor line = midway.pixelColor(row2.center().x(), row2.top());
    EXPECT_EQ(line, widget->palette().color(QPalette::Highlight));
    midway.save(QString::fromStdString((apptest::ArtefactFolder() / "gridedit-rows-drag.png").string()));
    ExpectOneUndoStep(before, "rows dragged");

    // Dropped onto themselves they show no line and stay; Escape while
    // dragging leaves everything as it was.
    Click(widget, 4, 0);
    const Before same = Note();
    int shown = 0;
    DragHeader(widget, Middle(widget, 4, 0), UpperPart(widget, 5, 0), [&] { shown = widget->dropLine(); });
    EXPECT_EQ(shown, -1);
    DragHeader(widget, Middle(widget, 4, 0), UpperPart(widget, 1, 0), [&] {
        EXPECT_EQ(widget->dropLine(), 1);
        QTest::keyClick(widget, Qt::Key_Escape);
        EXPECT_EQ(widget->dropLine(), -1);
    });
    EXPECT_EQ(Dump(), same.dump);

    // A row that is not selected is not picked up: the press selects it.
    ASSERT_TRUE(Run(Cmd::kEditUndo));
    Click(widget, 1, Col(*view, kFieldGuestFirstName));
    const Before still = Note();
    DragHeader(widget, Middle(widget, 3, 0), UpperPart(widget, 1, 0));
    EXPECT_EQ(Dump(), still.dump);
}

TEST_F(GridRowsTest, RowsDraggedAboveTheUnassignedGroupLandRightBelowIt) {
    Open();
    CAGridView* view = OpenList(CAKind::kGroup);
    ASSERT_NE(view, nullptr);
    bq::GridWidget* widget = view->GetGridWidget();
    const int unassigned = Event().GetSheet(CAKind::kGroup, 0).m_defaultId;
    const int a2Row = Row(*view, ids.a2);
    Click(widget, a2Row, 0);
    const Before before = Note();
    // The line shows where they will land: below the unassigned group.
    int line = -1;
    DragHeader(widget, Middle(widget, a2Row, 0), UpperPart(widget, 3, 0), [&] { line = widget->dropLine(); });
    EXPECT_EQ(line, 5);
    EXPECT_EQ(ModelIds(*view), (std::vector<int>{unassigned, ids.a2, ids.a1}));
    EXPECT_EQ(view->GetCore().GetSelectedRows(true, false), (std::vector<std::pair<int, int>>{{5, 6}}));
    EXPECT_EQ(RowIds(*view), ModelIds(*view));
    ExpectOneUndoStep(before, "group dragged to the top");

    // The unassigned group itself is not picked up, even among others.
    ASSERT_TRUE(Run(Cmd::kEditUndo));
    EXPECT_FALSE(view->GetCore().CanStartRowDrag(3));
    const Before again = Note();
    view->GetCore().DropRows(3, 6, 9);
    QApplication::processEvents();
    EXPECT_EQ(ModelIds(*view), (std::vector<int>{unassigned, ids.a2, ids.a1}));
    ExpectOneUndoStep(again, "unassigned group among the rows dropped");
}

}  // namespace
