// Rows dragged with the mouse out of the lists and dropped onto them, onto
// another window of the program and onto a text editor, and drops of data
// no drag of ours made.

#include <QPlainTextEdit>

#include "ClipFixture.h"
#include "tests/clipboard/ClipboardOffer.h"

using namespace gridclipui;
using gridsui::Click;

namespace {

using DragDropTest = ClipTest;

// The drop runs inside the drag: DragFrom hands the dragged data to the lambda, which delivers it
// with DropOn and returns the action taken to the source. `seen` lives outside because DragFrom
// itself only tells whether a drag started.
TEST_F(DragDropTest, RowsDraggedWithinAListMoveAndWithCtrlAreCopied) {
    Open();
    CAGridView* guests = GuestsView();
    bq::GridWidget* widget = guests->GetGridWidget();
    const int first = Col(*guests, kFieldGuestFirstName);
    const Before start = Note();

    SelectRows(widget, 1, 2);
    DropSeen seen;
    // Grid rows count from 1, so rows 1 and 2 are g[0] and g[1]. A drop at the top of row 5
    // inserts before g[4], which gives g[2], g[3], g[0], g[1], g[4].
    ASSERT_TRUE(DragFrom(widget, 1, first, [&](const QMimeData& data) {
        seen = DropOn(widget, RowPoint(widget, 5, first), &data, Qt::NoModifier, Qt::CopyAction | Qt::MoveAction,
                      "drag-rows-over-guests");
        return seen.action;
    }));
    EXPECT_TRUE(seen.moveAccepted);
    // DropOn offers both copy and move, so with no key held the grid itself has to settle on the
    // move.
    EXPECT_EQ(seen.action, Qt::MoveAction);
    // Before the fifth guest, in their order; nothing deleted afterwards.
    EXPECT_EQ(SheetIds(CAKind::kGuest), (std::vector<int>{ids.g[2], ids.g[3], ids.g[0], ids.g[1], ids.g[4]}));
    EXPECT_EQ(RowIds(*guests), ModelIds(*guests));
    // The drag source is shared by all the guest grids, so it must be null again once the drag
    // ends, and no drop mark may stay on the widget.
    EXPECT_EQ(CAGuestsGridImpl::GetDragSource(), nullptr);
    EXPECT_EQ(widget->dropLine(), -1);
    ExpectOneUndoStep(start, "moved");
    // A new baseline is needed here. ExpectOneUndoStep ends with a redo, so the moved order is
    // what the copy starts from.
    const Before moved = Note();

    // With Ctrl held the rows are copied: new guests, the originals stay.
    SelectRows(widget, 1, 1);
    // Row 1 now shows g[2], named "g3". Its copy goes in before row 3, so the sheet reads g[2],
    // g[3], the copy, g[0], g[1], g[4], and the copy is found at index 2 with an id of its own.
    ASSERT_TRUE(DragFrom(widget, 1, first, [&](const QMimeData& data) {
        return DropOn(widget, RowPoint(widget, 3, first), &data, Qt::ControlModifier).action;
    }));
    const std::vector<int> sheet = SheetIds(CAKind::kGuest);
    ASSERT_EQ(sheet.size(), 6u);
    EXPECT_EQ(sheet[0], ids.g[2]);
    EXPECT_EQ(FirstName(sheet[2]), "g3");
    EXPECT_GT(sheet[2], ids.h);
    EXPECT_EQ(RowIds(*guests), ModelIds(*guests));
    ExpectOneUndoStep(moved, "copied");
}

// Two separate blocks have to travel together even though the mouse presses on only one of them.
TEST_F(DragDropTest, EveryBlockOfSelectedRowsMovesInItsOrder) {
    Open();
    CAGridView* guests = GuestsView();
    bq::GridWidget* widget = guests->GetGridWidget();
    const int first = Col(*guests, kFieldGuestFirstName);
    // The first and the third guest, picked with Ctrl on their headers.
    SelectRows(widget, 1, 1);
    Click(widget, 3, 0, Qt::ControlModifier);
    // Guards the premise: with a single range left, the test would pass through the one-block case
    // and say nothing about several.
    ASSERT_EQ(guests->GetCore().GetSelection().size(), 2u);
    const Before start = Note();
    ASSERT_TRUE(DragFrom(widget, 3, first, [&](const QMimeData& data) {
        return DropOn(widget, RowPoint(widget, 5, first), &data).action;
    }));
    // g[0] and g[2] are taken out, which leaves g[1], g[3], g[4]. Both then go in before g[4], in
    // sheet order and not in the order of the press, which was on row 3.
    EXPECT_EQ(SheetIds(CAKind::kGuest), (std::vector<int>{ids.g[1], ids.g[3], ids.g[0], ids.g[2], ids.g[4]}));
    EXPECT_EQ(RowIds(*guests), ModelIds(*guests));
    ExpectOneUndoStep(start, "two blocks moved");
}

// One drop has to change the group's members, the guest sheet and the rows of two windows, and
// still be a single undo step.
TEST_F(DragDropTest, GuestsDroppedOnAGroupInAnotherWindowMoveIntoIt) {
    Open();
    CAGuestsRegularView* groups = GroupsView();
    CAGridView* guests = GuestsView();
    bq::GridWidget* widget = guests->GetGridWidget();
    const Before start = Note();
    SelectRows(widget, 4, 5);
    bq::GridWidget* target = groups->GetGridWidget();
    const int a2 = Row(*groups, ids.a2);
    ASSERT_TRUE(DragFrom(widget, 5, Col(*guests, kFieldGuestFirstName), [&](const QMimeData& data) {
        return DropOn(target, RowPoint(target, a2, Col(*groups, kFieldGroupName)), &data, Qt::NoModifier,
                      Qt::CopyAction | Qt::MoveAction, "drag-guests-over-group")
            .action;
    }));
    // Dropping made the groups window the active one.
    EXPECT_EQ(ActiveFrame(), Frames(CAKind::kGroup).at(0));
    // The same guests, now members of A2 after its own, at the end of the
    // guest sheet.
    EXPECT_EQ(Members(ids.a2), (std::vector<int>{ids.g[3], ids.g[4]}));
    EXPECT_EQ(FirstName(ids.g[4]), "g5");
    // Still five guests: the drop changed where the two belong and made no copies.
    EXPECT_EQ(SheetIds(CAKind::kGuest).size(), 5u);
    EXPECT_EQ(RowIds(*guests), ModelIds(*guests));
    EXPECT_EQ(RowIds(*groups), ModelIds(*groups));
    ExpectOneUndoStep(start, "dropped on a group");
}

// Covers two kinds of target. A seater's row appends the guest to those seated there, while a
// guest's row in a nested grid sets the position among the group's members.
TEST_F(DragDropTest, GuestsDroppedOnASeaterAreSeatedAndInANestedGridTakeThePlaceTheyAreDroppedOn) {
    Open();
    ASSERT_TRUE(Run(2023));
    CAGuestsRegularView* seaters = Regular(Frames(CAKind::kSeater).at(0), 0);
    CAGuestsRegularView* groups = GroupsView();
    const int a1 = Row(*groups, ids.a1);
    ASSERT_TRUE(groups->ExpandRow(a1, true));
    CAGridView* guests = GuestsView();
    bq::GridWidget* widget = guests->GetGridWidget();
    const int first = Col(*guests, kFieldGuestFirstName);

    // The first guest onto table TA1 in the seaters window.
    const Before start = Note();
    SelectRows(widget, 1, 1);
    bq::GridWidget* tables = seaters->GetGridWidget();
    // The drop point comes from cellRect, so the layout has to be current before it is worked out.
    tables->updateLayout();
    const int ta1 = Row(*seaters, ids.ta1);
    ASSERT_TRUE(DragFrom(widget, 1, first, [&](const QMimeData& data) {
        return DropOn(tables, RowPoint(tables, ta1, Col(*seaters, kFieldSeaterName)), &data).action;
    }));
    const CASeater* table = Event().m_seaters.Find(ids.ta1);
    ASSERT_NE(table, nullptr);
    // g[1] and g[2] already sat at the table, so the dropped g[0] comes last.
    EXPECT_EQ(std::vector<int>(table->m_seated.begin(), table->m_seated.end()),
              (std::vector<int>{ids.g[1], ids.g[2], ids.g[0]}));
    EXPECT_EQ(RowIds(*guests), ModelIds(*guests));
    ExpectOneUndoStep(start, "seated");

    // From the unassigned group's guests onto the second member of A1, in
    // the same groups window.
    const Before again = Note();
    ASSERT_TRUE(Run(2022));
    ASSERT_TRUE(groups->ExpandRow(3, true));
    groups->GetGridWidget()->updateLayout();
    // GetNestedWnd takes a logical row, not a grid row: the unassigned group at grid row 3 is
    // asked for as 1, and a1 is converted first.
    CAGuestsGridWnd* unassigned = groups->GetNestedWnd(1);
    CAGuestsGridWnd* nested = groups->GetNestedWnd(bq::GridCore::LogicalRowOf(a1));
    ASSERT_TRUE(unassigned && nested);
    CAGuestsGridImpl* members = nested->GetImpl();
    const int g5 = Row(*unassigned->GetImpl(), ids.g[4]);
    const int g3 = Row(*members, ids.g[2]);
    // The second member is at row 5 of the nested grid, so member positions and grid rows differ
    // there. The assertion pins the row that the drop point is computed from.
    ASSERT_EQ(g3, 5);
    SelectRows(unassigned, g5, g5);
    ASSERT_TRUE(DragFrom(unassigned, g5, Col(*members, kFieldGuestFirstName), [&](const QMimeData& data) {
        return DropOn(nested, RowPoint(nested, g3, Col(*members, kFieldGuestFirstName)), &data).action;
    }));
    // Dropped on g[2]'s row, g[4] goes in before it: g[1], g[2] becomes g[1], g[4], g[2].
    EXPECT_EQ(Members(ids.a1), (std::vector<int>{ids.g[1], ids.g[4], ids.g[2]}));
    // g[0] is still unassigned although it was seated above: seating a guest does not change its
    // group.
    EXPECT_EQ(Members(groups->GetRowItemId(3)), (std::vector<int>{ids.g[0]}));
    EXPECT_EQ(RowIds(*members), ModelIds(*members));
    ExpectOneUndoStep(again, "into the nested grid");
}

TEST_F(DragDropTest, NoDragStartsFromTheUnassignedRowOrFromCellsThatAreNotWholeRows) {
    Open();
    CAGuestsRegularView* groups = GroupsView();
    bq::GridWidget* widget = groups->GetGridWidget();
    const int name = Col(*groups, kFieldGroupName);
    const Before start = Note();
    // Only called if a drag starts, which makes DragFrom return true and fails the test. The
    // action it answers is there for the signature.
    auto never = [](const QMimeData&) { return Qt::MoveAction; };
    SelectRows(widget, 3, 3);
    EXPECT_FALSE(DragFrom(widget, 3, name, never));
    // A plain click makes one cell current and selects no whole row, so the same press and move
    // must not become a drag.
    Click(widget, Row(*groups, ids.a1), name);
    EXPECT_FALSE(DragFrom(widget, Row(*groups, ids.a1), name, never));
    ExpectUnchanged(start, "no drag");
    // A press on selected rows that does not drag is a click.
    SelectRows(widget, Row(*groups, ids.a1), Row(*groups, ids.a2));
    // A press on a selected row may be the start of a drag, so the selection has to survive until
    // then. When no drag follows, the click counts: the cell becomes current and the selection is
    // dropped.
    Click(widget, Row(*groups, ids.a2), name);
    EXPECT_EQ(groups->GetCore().GetCurrentCell(), (bq::GridCell{Row(*groups, ids.a2), name}));
    EXPECT_TRUE(groups->GetCore().GetSelection().empty());
}

// The editor knows nothing of the event, so on a move it is the source grid that must delete the
// rows, guided by the action the drag returns.
TEST_F(DragDropTest, ATextEditorGetsTheRowsAsTextAndAMoveThereTakesThemFromTheEvent) {
    Open();
    CAGridView* guests = GuestsView();
    bq::GridWidget* widget = guests->GetGridWidget();
    QPlainTextEdit editor;
    editor.resize(400, 200);
    editor.show();
    const Before start = Note();
    SelectRows(widget, 2, 2);
    // Copied with Ctrl: the event keeps the guest.
    ASSERT_TRUE(DragFrom(widget, 2, Col(*guests, kFieldGuestFirstName), [&](const QMimeData& data) {
        return DropOn(&editor, QPoint(10, 10), &data, Qt::ControlModifier).action;
    }));
    // Values are separated by tabs. The leading tab means that the column before the first name is
    // empty for this guest.
    EXPECT_TRUE(editor.toPlainText().startsWith("\tg2\t")) << editor.toPlainText().toStdString();
    ExpectUnchanged(start, "copied to the editor");
    // Moved there (Shift makes the editor take it as a move): the guest
    // leaves the event, one undo step brings it back.
    ASSERT_TRUE(DragFrom(widget, 2, Col(*guests, kFieldGuestFirstName), [&](const QMimeData& data) {
        return DropOn(&editor, QPoint(10, 10), &data, Qt::ShiftModifier).action;
    }));
    EXPECT_EQ(Event().m_guests.Find(ids.g[1]), nullptr);
    EXPECT_EQ(RowIds(*guests), ModelIds(*guests));
    ExpectOneUndoStep(start, "moved to the editor");
}

// Two stages of refusal are told apart: a format the grid does not take is turned down during the
// move, while damaged data in the right format is found only at the drop.
TEST_F(DragDropTest, DataAGridDoesNotTakeIsRefusedWholeAndDamagedItemsChangeNothing) {
    Open();
    CAGuestsRegularView* groups = GroupsView();
    CAGridView* guests = GuestsView();
    bq::GridWidget* widget = guests->GetGridWidget();
    const int first = Col(*guests, kFieldGuestFirstName);
    const Before start = Note();

    // Groups dragged onto the guests list: not taken, so the groups stay.
    bq::GridWidget* source = groups->GetGridWidget();
    SelectRows(source, Row(*groups, ids.a1), Row(*groups, ids.a1));
    DropSeen seen;
    // The drag itself does start, hence the ASSERT_TRUE. IgnoreAction then tells the source that
    // nothing was taken, so it must not delete the group.
    ASSERT_TRUE(DragFrom(source, Row(*groups, ids.a1), Col(*groups, kFieldGroupName), [&](const QMimeData& data) {
        seen = DropOn(widget, RowPoint(widget, 2, first), &data);
        return seen.action;
    }));
    EXPECT_FALSE(seen.moveAccepted);
    EXPECT_EQ(seen.action, Qt::IgnoreAction);
    ExpectUnchanged(start, "groups on guests");

    using cliptest::Block;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first block claims 4,294,967,280 items but holds one guest, the second names another
    // class than its format promises, and the third ends after a single integer of its guest.
    const std::vector<Case> cases = {
        {"a huge count", Block().Count(0xFFFFFFF0u).NewClass("CAGuest").Guest(1).Bytes()},
        {"a seater under the guests' format", Block().Count(1).NewClass("CASeater").Int(1).Bytes()},
        {"truncated", Block().Count(1).NewClass("CAGuest").Int(3).Bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the count below means exactly one message per damaged
        // block.
        messages.clear();
        QMimeData data;
        data.setData(ItemMime("CAGuest"), QByteArray(c.bytes.data(), static_cast<qsizetype>(c.bytes.size())));
        // The text must not serve as a fallback: if it did, a failed item drop would write it into
        // the cell under the mouse.
        data.setText("text beside it");
        seen = DropOn(widget, RowPoint(widget, 2, first), &data);
        // The move is judged by the format alone, so it is accepted even though the bytes are
        // damaged.
        EXPECT_TRUE(seen.moveAccepted);
        EXPECT_EQ(seen.action, Qt::IgnoreAction);
        EXPECT_EQ(messages.size(), 1u);
        ExpectUnchanged(start, c.what);
    }

    // Text from another program goes into the cells and is copied, not
    // moved.
    QMimeData text;
    text.setText("Dropped");
    // Aimed at the middle of the cell, unlike RowPoint's top edge, because text fills the cell it
    // is dropped on. Row 2 is g[1].
    seen = DropOn(widget, widget->cellRect(2, first).center(), &text);
    EXPECT_EQ(seen.action, Qt::CopyAction);
    EXPECT_EQ(FirstName(ids.g[1]), "Dropped");
    // `start` still serves as the baseline because none of the refused drops changed the event or
    // added an undo step.
    ExpectOneUndoStep(start, "text dropped");
}

}  // namespace
