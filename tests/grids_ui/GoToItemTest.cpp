// Showing an item in its view: Go To Item for every kind of list, opening
// the window when none is open and bringing the item's sheet forward, and
// undo and redo, which show the item they changed.

#include "GuestListFixture.h"
#include "model/CAUndoManager.h"

using namespace gridsui;
using bq::GridCore;
using bq::GridRange;

namespace {

class GoToItemTest : public GuestListTest {
protected:
    // What the user must see after an item was shown: the window of its
    // list active, its sheet's tab current, its row current (in the nested
    // grid of its group or seater for kinds 4 and 5) at the field's column,
    // or selected whole without a field.
    void ExpectShown(int kind, int itemId, int fieldId, int parentId, const std::string& step) {
        SCOPED_TRACE(step);
        CAGuestsChildFrame* frame = ActiveFrame();
        ASSERT_NE(frame, nullptr);
        const int listKind = kind > CAKind::kSeater ? kind - 2 : kind;
        EXPECT_EQ(frame->GetViewKind(), listKind);
        CAGridView* view = frame->GetView(frame->GetTabWnd()->currentIndex());
        EXPECT_EQ(frame->GetActiveViewBase(), view);
        const CAGuestsGridImpl* grid = view;
        if (parentId > 0) {
            grid = Nested(qobject_cast<CAGuestsRegularView*>(view), parentId);
            ASSERT_NE(grid, nullptr);
            EXPECT_TRUE(view->GetCore().IsExpanded(GridCore::LogicalRowOf(Row(*view, parentId))));
            EXPECT_EQ(view->GetActiveKind(), kind);
        }
        const int row = Row(*grid, itemId);
        ASSERT_GT(row, 0) << "the item is not in the current tab";
        const bq::GridCore& core = *grid->GetGrid();
        EXPECT_EQ(core.GetCurrentCell(), (bq::GridCell{row, fieldId < 0 ? 0 : Col(*grid, fieldId)}));
        const bq::GridRangeList whole{GridRange::RowRange(row, row + grid->GetRowStep() - 1)};
        EXPECT_EQ(core.GetSelection(), fieldId < 0 ? whole : bq::GridRangeList{});
    }
};

TEST_F(GoToItemTest, EveryKindShowsItsItemInTheTabOfItsSheet) {
    Open();
    ASSERT_EQ(Main()->GetChildFrames().size(), 1u);
    struct Case {
        const char* name;
        int kind;
        int itemId;
        int fieldId;
        int parentId;  // the group or seater whose nested grid shows the guest
        int tab;
    };
    const Case cases[] = {
        {"guest, no guests window yet", CAKind::kGuest, ids.h, kFieldGuestFirstName, 0, 1},
        {"group", CAKind::kGroup, ids.b1, -1, 0, 1},
        {"seater, no seaters window yet", CAKind::kSeater, ids.ta1, kFieldSeaterName, 0, 0},
        {"guest of a group", CAKind::kGroupGuests, ids.g[2], kFieldGuestFirstName, ids.a1, 0},
        {"guest of a seater", CAKind::kSeaterGuests, ids.h, -1, ids.tb1, 1},
    };
    for (const Case& c : cases) {
        CAIdObject* item = Event().GetItem(c.kind > CAKind::kSeater ? CAKind::kGuest : c.kind, c.itemId);
        ASSERT_NE(item, nullptr) << c.name;
        bq::ViewBase* shown = app->GoToItem(c.kind, item, c.fieldId, nullptr);
        QApplication::processEvents();
        ASSERT_NE(ActiveFrame(), nullptr) << c.name;
        EXPECT_EQ(shown, ActiveFrame()->GetView(c.tab)) << c.name;
        EXPECT_EQ(ActiveFrame()->GetTabWnd()->currentIndex(), c.tab) << c.name;
        ExpectShown(c.kind, c.itemId, c.fieldId, c.parentId, c.name);
    }
    EXPECT_EQ(Main()->GetChildFrames().size(), 3u);
    // The nested grid that shows the guest has the keyboard.
    EXPECT_EQ(
        QApplication::focusWidget(),
        Regular(ActiveFrame(), 1)->GetNestedWnd(GridCore::LogicalRowOf(Row(*Regular(ActiveFrame(), 1), ids.tb1))));

    // A window of another list is passed over for one of the item's own.
    bq::ViewBase* guestsView = Frames(CAKind::kGuest)[0]->GetView(0);
    bq::ViewBase* shown = app->GoToItem(CAKind::kGroup, Event().GetItem(CAKind::kGroup, ids.a2), -1, guestsView);
    EXPECT_EQ(shown, Frames(CAKind::kGroup)[0]->GetView(0));
    ExpectShown(CAKind::kGroup, ids.a2, -1, 0, "group with the guests window given");
}

TEST_F(GoToItemTest, UndoAndRedoShowTheItemTheyChange) {
    Open();
    ASSERT_TRUE(Run(2021));
    CAGuest* guest = Event().m_guests.Find(ids.g[3]);
    guest->SetFieldText(kFieldGuestFirstName, "Zed");
    // The user moves on to another window and another sheet.
    ASSERT_TRUE(Run(2022));
    ActiveFrame()->ActivateTab(1);
    ASSERT_TRUE(Run(57643));
    EXPECT_EQ(guest->GetFieldText(kFieldGuestFirstName), "g4");
    ExpectShown(CAKind::kGuest, ids.g[3], kFieldGuestFirstName, 0, "undo in the guests list");
    // Redo shows it where the user was when asking for the undo: in the
    // groups window, among the guests of the guest's group.
    ASSERT_TRUE(Run(57644));
    EXPECT_EQ(guest->GetFieldText(kFieldGuestFirstName), "Zed");
    ExpectShown(CAKind::kGroupGuests, ids.g[3], kFieldGuestFirstName, ids.a2, "redo");

    // A guest changed in the nested grid of its group comes back there.
    ASSERT_TRUE(Run(2022));
    CAGuestsRegularView* groups = Regular(ActiveFrame(), 0);
    ActiveFrame()->ActivateTab(0);
    ASSERT_TRUE(groups->ShowNestedRow(GridCore::LogicalRowOf(Row(*groups, ids.a1)), 5, -1));
    CAGuest* member = Event().m_guests.Find(ids.g[2]);
    member->SetFieldText(kFieldGuestFirstName, "Ida");
    ASSERT_TRUE(groups->ExpandAll(false));
    ASSERT_TRUE(Run(2021));
    ASSERT_TRUE(Run(57643));
    EXPECT_EQ(member->GetFieldText(kFieldGuestFirstName), "g3");
    ExpectShown(CAKind::kGroupGuests, ids.g[2], kFieldGuestFirstName, ids.a1, "undo in a nested grid");

    // With every window closed, the change opens one to show itself.
    for (bq::ChildFrame* frame : Main()->GetChildFrames()) frame->GetSubWindow()->close();
    QApplication::processEvents();
    ASSERT_TRUE(Main()->GetChildFrames().empty());
    ASSERT_TRUE(Run(57644));
    EXPECT_EQ(member->GetFieldText(kFieldGuestFirstName), "Ida");
    ExpectShown(CAKind::kGuest, ids.g[2], kFieldGuestFirstName, 0, "redo with no window open");

    // Undoing a deletion brings the group back and its guest into it; the
    // last of them is what stays shown, in the group it came back to.
    ASSERT_TRUE(Run(2022));
    ASSERT_TRUE(Event().DeleteGroup(ids.a2));
    ASSERT_TRUE(Run(2021));
    ASSERT_TRUE(Run(57643));
    ExpectShown(CAKind::kGroupGuests, ids.g[3], -1, ids.a2, "undo of a deletion");

    // Undoing an insertion shows the new row before it goes.
    const int before = Event().GetGroupSheetCount(0);
    Event().NewGroup(0, -1, "A3");
    QApplication::processEvents();
    ASSERT_TRUE(Run(57643));
    EXPECT_EQ(Event().GetGroupSheetCount(0), before);
    EXPECT_EQ(RowIds(*Regular(ActiveFrame(), 0)), ModelIds(*Regular(ActiveFrame(), 0)));
}

TEST_F(GoToItemTest, TheShownRowIsInSightInAWindowJustOpenedAndInsideATallNestedGrid) {
    int last = 0;
    Open([&](CAEvent& e, WeddingIds& ids) {
        for (int i = 0; i < 300; ++i)
            last = e.NewGuestInGroup(0, ids.a1, e.m_groups.Find(ids.a1)->m_members.GetSize())->GetId();
    });
    CAGuest* guest = Event().m_guests.Find(last);
    ASSERT_NE(app->GoToItem(CAKind::kGuest, guest, kFieldGuestFirstName, nullptr), nullptr);
    QApplication::processEvents();
    CAGridView* guests = Frames(CAKind::kGuest)[0]->GetView(0);
    const QRect cell = guests->GetGridWidget()->cellRect(Row(*guests, last), Col(*guests, kFieldGuestFirstName));
    EXPECT_FALSE(cell.isEmpty());
    EXPECT_TRUE(guests->GetGridWidget()->viewport()->rect().contains(cell));

    ASSERT_NE(app->GoToItem(CAKind::kGroupGuests, guest, -1, nullptr), nullptr);
    QApplication::processEvents();
    CAGuestsRegularView* groups = Regular(Frames(CAKind::kGroup)[0], 0);
    CAGuestsGridImpl* members = Nested(groups, ids.a1);
    ASSERT_NE(members, nullptr);
    CAGuestsGridWnd* wnd = groups->GetNestedWnd(GridCore::LogicalRowOf(Row(*groups, ids.a1)));
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(members->GetGrid()->NeedsOwnScrolling());
    const QRect row = wnd->cellRect(Row(*members, last), 0);
    EXPECT_FALSE(row.isEmpty());
    EXPECT_TRUE(wnd->viewport()->rect().contains(row));
}

}  // namespace
