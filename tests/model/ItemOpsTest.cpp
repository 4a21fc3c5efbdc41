// Inserting, deleting, moving and seating guests, groups and seaters, each
// checked together with its undo step.

#include <functional>

#include "common/CAUIState.h"
#include "model/CAUndoUnit.h"
#include "platform/core/InvalidArgument.h"
#include "tests/model/ItemOpsFixture.h"

namespace itemops
{
namespace
{

using Ids = std::vector<int>;

TEST_F(ItemOpsTest, MoveGuestCountsTargetsAsIfTheGuestWereStillInPlace)
{
    const int a1 = Group("A1"), ta1 = Seater("TA1");
    struct Case
    {
        const char* what;
        int guest, s, p, g, gp, t, tp;
        Ids sheetA, sheetB, groupA1, seatedTA1;
    };
    const Case cases[] = {
        {"sheet position 1 to 4 ends at 3", 3, -1, 4, -1, -1, -1, -1,
         {1, 4, 5, 3, 6}, {2, 7, 8, 9}, {3, 4, 5}, {3, 4, 5}},
        {"group index 0 to 3 ends at 2", 3, -1, -1, -1, 3, -1, -1,
         {1, 3, 4, 5, 6}, {2, 7, 8, 9}, {4, 5, 3}, {3, 4, 5}},
        {"seat 2 to seat 0", 5, -1, -1, -1, -1, -1, 0,
         {1, 3, 4, 5, 6}, {2, 7, 8, 9}, {3, 4, 5}, {5, 3, 4}},
        {"to the end of the sheet", 1, -1, -2, -1, -1, -1, -1,
         {3, 4, 5, 6, 1}, {2, 7, 8, 9}, {3, 4, 5}, {3, 4, 5}},
        {"to the head of the other sheet", 6, 1, 0, -1, -1, -1, -1,
         {1, 3, 4, 5}, {6, 2, 7, 8, 9}, {3, 4, 5}, {3, 4, 5}},
        {"into a group and a seat at once", 1, -1, -1, a1, 1, ta1, -2,
         {1, 3, 4, 5, 6}, {2, 7, 8, 9}, {3, 1, 4, 5}, {3, 4, 5, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        manager.Enable(true);
        const std::string before = Dump(event);
        CAModelChangeRecorder notices;
        event.MoveGuest(c.guest, c.s, c.p, c.g, c.gp, c.t, c.tp);
        EXPECT_EQ(GuestSheet(0), c.sheetA);
        EXPECT_EQ(GuestSheet(1), c.sheetB);
        EXPECT_EQ(Members(a1), c.groupA1);
        EXPECT_EQ(Seated(ta1), c.seatedTA1);
        EXPECT_EQ(CheckInvariants(event), "");
        EXPECT_EQ(notices.Codes(), (std::vector<int>{0x112, 0x111}));
        ASSERT_EQ(notices.Notices().size(), 2u);
        EXPECT_EQ(notices.Notices()[0].args.item, notices.Notices()[1].args.item);
        EXPECT_EQ(manager.GetUndoStepCount(), 1u);

        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(Dump(event), before) << "undo puts the guest back exactly";
        ASSERT_TRUE(manager.Redo());
        EXPECT_EQ(GuestSheet(0), c.sheetA);
        EXPECT_EQ(Members(a1), c.groupA1);
        EXPECT_EQ(Seated(ta1), c.seatedTA1);
        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(Dump(event), before);
    }
}

TEST_F(ItemOpsTest, MoveThatEndsWhereItStartsDoesNothing)
{
    const std::string before = Dump(event);
    CAModelChangeRecorder notices;
    event.MoveGuest(4, -1, -1, -1, -1, -1, -1);
    event.MoveGuest(4, 0, 3, -1, 2, -1, 2); // just after its own places
    event.MoveGuest(6, -1, -2, -1, -2, -1, -2); // already last everywhere
    event.MoveGroup(Group("A1"), -1, -1);
    event.MoveSeater(Seater("TA2"), 0, -2);
    EXPECT_EQ(Dump(event), before);
    EXPECT_TRUE(notices.Codes().empty());
    EXPECT_FALSE(manager.CanUndo());
}

TEST_F(ItemOpsTest, MoveGroupAndSeaterWithinAndAcrossSheets)
{
    const int a1 = Group("A1"), a2 = Group("A2"), ua = UnassignedGroup(0);
    const int tb1 = Seater("TB1");
    const std::string before = Dump(event);
    event.MoveGroup(a1, -1, 3); // position 1 to 3 ends at 2
    EXPECT_EQ(event.GetGroupPosInSheet(0, a1), 2);
    EXPECT_EQ(event.GetSheetItemId(CAKind::kGroup, 0, 1), a2);
    EXPECT_EQ(event.GetSheetItemId(CAKind::kGroup, 0, 0), ua);
    event.MoveSeater(tb1, 0, 1);
    EXPECT_EQ(event.GetSeaterSheetIndex(tb1), 0);
    EXPECT_EQ(event.GetSeaterSheetCount(0), 4);
    EXPECT_EQ(Seated(tb1), (Ids{7, 8})) << "its guests stay seated";
    EXPECT_EQ(CheckInvariants(event), "");
    ASSERT_TRUE(manager.Undo());
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Dump(event), before);
}

TEST_F(ItemOpsTest, DeletingAGroupOrEmptyingASeaterSendsItsGuestsToTheUnassignedOne)
{
    const int a1 = Group("A1"), ua = UnassignedGroup(0);
    const int ta1 = Seater("TA1"), uta = UnassignedSeater(0);
    {
        const std::string before = Dump(event);
        ASSERT_TRUE(event.DeleteGroup(a1));
        EXPECT_EQ(Members(ua), (Ids{1, 3, 4, 5})) << "appended in their order";
        EXPECT_EQ(Seated(ta1), (Ids{3, 4, 5})) << "their seats do not change";
        EXPECT_EQ(event.m_groups.Find(a1), nullptr);
        EXPECT_EQ(CheckInvariants(event), "");
        EXPECT_EQ(manager.GetUndoStepCount(), 1u);
        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(Dump(event), before);
        ASSERT_TRUE(manager.Redo());
        ASSERT_TRUE(manager.Undo());
    }
    {
        const std::string before = Dump(event);
        ASSERT_TRUE(event.EmptySeater(ta1));
        EXPECT_EQ(Seated(uta), (Ids{1, 6, 3, 4, 5})) << "appended in seat order";
        EXPECT_EQ(Seated(ta1), Ids{});
        EXPECT_EQ(Members(a1), (Ids{3, 4, 5})) << "their groups do not change";
        EXPECT_EQ(GuestSheet(0), (Ids{1, 3, 4, 5, 6}));
        EXPECT_EQ(manager.GetUndoStepCount(), 1u);
        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(Dump(event), before);
    }
    {
        const std::string before = Dump(event);
        ASSERT_TRUE(event.DeleteSeater(ta1));
        EXPECT_EQ(event.m_seaters.Find(ta1), nullptr);
        EXPECT_EQ(CheckInvariants(event), "");
        EXPECT_EQ(manager.GetUndoStepCount(), 1u) << "emptying and deleting are one step";
        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(Dump(event), before);
    }
}

// What the windows will rely on: the notices of group and seater operations,
// in order, and where each undo unit is recorded among them. "u:move g3" is a
// move unit of guest 3 recorded before the next notice; "-g3" a guest
// deletion notice, "+G5" a group insertion, "S7" a seater change.
class NoticeLog : public CAModelChangeListener
{
public:
    explicit NoticeLog(const CAUndoManager& manager) : m_manager(manager) { AddModelChangeListener(this); }
    ~NoticeLog() override { RemoveModelChangeListener(this); }
    NoticeLog(const NoticeLog&) = delete;
    NoticeLog& operator=(const NoticeLog&) = delete;

    void OnModelChange(int code, const CAModelChange& args) override
    {
        NewUnits();
        const char* op[] = {"", "+", "-"};
        const char cls = "gGS"[(ModelChange::ClassOf(code) - ModelChange::kGuest) >> 4];
        m_log += std::string(m_log.empty() ? "" : " ") + op[ModelChange::OperationOf(code)] + cls +
                 std::to_string(args.item->GetId());
    }
    // Everything since the last call, the units recorded after the last
    // notice included.
    std::string Take()
    {
        NewUnits();
        std::string log;
        log.swap(m_log);
        return log;
    }

private:
    void NewUnits()
    {
        // Only forward operations run here: the undo stack only grows.
        const CAStackList<CAUndoUnit>& stack = m_manager.GetUndoStack();
        for (std::size_t i = stack.GetCount() - m_seen; i-- > 0;)
        {
            const CAUndoUnit* unit = stack.GetAt(i);
            const char* what = dynamic_cast<const CAMoveUndoUnit*>(unit)     ? "move"
                               : dynamic_cast<const CADeleteUndoUnit*>(unit) ? "delete"
                               : dynamic_cast<const CAInsertUndoUnit*>(unit) ? "insert"
                                                                             : "other";
            const char cls = "?gGS"[static_cast<int>(unit->GetItemClass())];
            m_log += std::string(m_log.empty() ? "" : " ") + "u:" + what + " " + cls + std::to_string(unit->GetItemId());
        }
        m_seen = stack.GetCount();
    }

    const CAUndoManager& m_manager;
    std::size_t m_seen = 0;
    std::string m_log;
};

TEST_F(ItemOpsTest, GroupAndSeaterNoticesComeInOrderWithTheirUndoUnits)
{
    const int a1 = Group("A1"), a2 = Group("A2"), ta1 = Seater("TA1"), ta2 = Seater("TA2"), tb1 = Seater("TB1");
    auto g = [](int id) { return std::to_string(id); };
    // A guest's move records its unit, then announces its deletion and
    // insertion.
    auto guestMoves = [&](std::initializer_list<int> guests) {
        std::string text;
        for (int guest : guests)
            text += std::string(text.empty() ? "" : " ") + "u:move g" + g(guest) + " -g" + g(guest) + " +g" + g(guest);
        return text;
    };
    NoticeLog log(manager);

    // A group's or seater's move announces the deletion before its unit, the
    // insertion after.
    event.MoveGroup(a1, 1, -2);
    EXPECT_EQ(log.Take(), "-G" + g(a1) + " u:move G" + g(a1) + " +G" + g(a1));
    event.MoveSeater(ta2, -1, 1);
    EXPECT_EQ(log.Take(), "-S" + g(ta2) + " u:move S" + g(ta2) + " +S" + g(ta2));

    // Emptying moves the guests one by one in seat order.
    ASSERT_TRUE(event.EmptySeater(ta1));
    EXPECT_EQ(log.Take(), guestMoves({3, 4, 5}));

    // Deleting: the guests first, then the item's unit and its notice, sent
    // while it is still in place.
    ASSERT_TRUE(event.DeleteSeater(tb1));
    EXPECT_EQ(log.Take(), guestMoves({7, 8}) + " u:delete S" + g(tb1) + " -S" + g(tb1));
    ASSERT_TRUE(event.DeleteGroup(a2));
    EXPECT_EQ(log.Take(), guestMoves({6}) + " u:delete G" + g(a2) + " -G" + g(a2));

    // A pasted group or seater: its unit and notice, then the guests it
    // adopts.
    CAGroup group;
    group.m_members.Add(1);
    const int pastedGroup = event.InsertGroup(0, -1, group, true)->GetId();
    EXPECT_EQ(log.Take(), "u:insert G" + g(pastedGroup) + " +G" + g(pastedGroup) + " " + guestMoves({1}));
    CASeater seater;
    seater.m_seated.Add(9);
    const int pastedSeater = event.InsertSeater(1, -1, seater, true)->GetId();
    EXPECT_EQ(log.Take(), "u:insert S" + g(pastedSeater) + " +S" + g(pastedSeater) + " " + guestMoves({9}));
    EXPECT_EQ(CheckInvariants(event), "");
}

// The unassigned item of a sheet has nowhere to send its guests; the call is
// refused instead of moving them onto itself for ever.
TEST_F(ItemOpsTest, UnassignedItemsThatHoldGuestsAreNotDeletedOrEmptied)
{
    const std::string before = Dump(event);
    struct Case
    {
        const char* what;
        std::function<bool(CAEvent&)> call;
        int error;
    };
    const int ua = UnassignedGroup(0), uta = UnassignedSeater(0);
    const Case cases[] = {
        {"delete group", [&](CAEvent& e) { return e.DeleteGroup(ua); }, 5901},
        {"delete item kind 2", [&](CAEvent& e) { return e.DeleteItem(CAKind::kGroup, ua); }, 5901},
        {"delete seater", [&](CAEvent& e) { return e.DeleteSeater(uta); }, 5902},
        {"empty seater", [&](CAEvent& e) { return e.EmptySeater(uta); }, 5902},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GetUIState().SetError(0);
        EXPECT_FALSE(c.call(event));
        EXPECT_EQ(GetUIState().GetErrorId(), c.error);
        EXPECT_EQ(Dump(event), before);
        EXPECT_FALSE(manager.CanUndo());
    }
    // Once empty, the unassigned group may go (deleting its sheet relies on
    // that).
    const int ub = UnassignedGroup(1);
    for (int guest : Members(ub))
        event.MoveGuest(guest, -1, -1, Group("B1"), -2, -1, -1);
    EXPECT_TRUE(event.DeleteGroup(ub));
    EXPECT_EQ(event.m_groupSheets[1].m_defaultId, -1);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(event.m_groupSheets[1].m_defaultId, ub) << "undo gives the sheet its unassigned group back";
    EXPECT_TRUE(event.IsUnassignedGroup(ub));
}

// A damaged file may list a guest in a group or seater it does not belong
// to; deleting or emptying that item must still end.
TEST_F(ItemOpsTest, ListsNamingOutsidersStillEmpty)
{
    const int a2 = Group("A2"), ta2 = Seater("TA2");
    event.m_groups.Find(a2)->m_members.Add(1); // guest 1 is in the unassigned group
    event.m_groups.Find(a2)->m_members.Add(404); // no such guest
    event.m_seaters.Find(ta2)->m_seated.Add(3); // guest 3 sits at TA1
    ASSERT_TRUE(event.DeleteGroup(a2));
    ASSERT_TRUE(event.EmptySeater(ta2));
    EXPECT_EQ(Members(UnassignedGroup(0)), (Ids{1, 6}));
    EXPECT_EQ(Seated(ta2), Ids{});
    EXPECT_EQ(event.m_guests.Find(3)->m_seaterId, Seater("TA1"));
    EXPECT_EQ(CheckInvariants(event), "");
}

TEST_F(ItemOpsTest, DeletedGuestComesBackWithIdValuesGroupPlaceAndSeat)
{
    const int a1 = Group("A1"), ta1 = Seater("TA1");
    event.m_guests.Find(4)->SetFieldText(454, "Smith");
    manager.Enable(true);
    const std::string before = Dump(event, false);
    CAModelChangeRecorder notices;
    event.DeleteGuest(4);
    EXPECT_EQ(notices.Codes(), (std::vector<int>{0x112}));
    EXPECT_EQ(Members(a1), (Ids{3, 5}));
    EXPECT_EQ(Seated(ta1), (Ids{3, 5}));
    EXPECT_EQ(event.m_guests.Find(4), nullptr);

    EXPECT_EQ(event.NewGuest(0, -1)->GetId(), 10) << "ids only grow";
    ASSERT_TRUE(manager.Undo());
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Members(a1), (Ids{3, 4, 5}));
    EXPECT_EQ(Seated(ta1), (Ids{3, 4, 5}));
    EXPECT_EQ(event.m_guests.Find(4)->GetFieldText(454), "Smith");
    EXPECT_EQ(Dump(event, false), before);
    EXPECT_EQ(event.m_lastGuestId, 10) << "undo does not hand the id out again";
}

TEST_F(ItemOpsTest, PastedGuestsFindTheirGroupAndSeaterByTheSheetName)
{
    const int a1 = Group("A1"), b1 = Group("B1"), ta1 = Seater("TA1"), tb1 = Seater("TB1");
    struct Case
    {
        const char* what;
        int prototypeGroup, prototypeSeater;
        int expectedGroup, expectedSeater;
    };
    const Case cases[] = {
        {"group and seater of the same-named sheets stay", a1, ta1, a1, ta1},
        {"those of another sheet give way to the target's unassigned ones", b1, tb1, UnassignedGroup(0),
         UnassignedSeater(0)},
        {"missing ones too", 999, 998, UnassignedGroup(0), UnassignedSeater(0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CAGuest prototype(*event.m_guests.Find(7));
        prototype.m_groupId = c.prototypeGroup;
        prototype.m_seaterId = c.prototypeSeater;
        const std::string before = Dump(event, false);
        CAGuest* pasted = event.InsertGuest(0, 0, -1, -1, prototype, true);
        EXPECT_NE(pasted->GetId(), 7) << "the id is taken";
        EXPECT_EQ(pasted->GetId(), event.m_lastGuestId);
        EXPECT_EQ(pasted->m_groupId, c.expectedGroup);
        EXPECT_EQ(pasted->m_seaterId, c.expectedSeater);
        EXPECT_EQ(pasted->GetFieldText(452), "guest7");
        EXPECT_EQ(Members(c.expectedGroup).back(), pasted->GetId());
        EXPECT_EQ(GuestSheet(0).front(), pasted->GetId());
        EXPECT_EQ(CheckInvariants(event), "");
        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(Dump(event, false), before);
    }
}

// A kept id raises the counter, so a later new item never lands on it and
// overwrites it.
TEST_F(ItemOpsTest, KeptIdsRaiseTheCounters)
{
    CAGuest guest;
    guest.m_id = 50;
    guest.m_groupId = UnassignedGroup(0);
    guest.m_seaterId = UnassignedSeater(0);
    event.InsertGuest(0, -1, -1, -1, guest, true);
    EXPECT_EQ(event.m_lastGuestId, 50);
    EXPECT_EQ(event.NewGuest(0, -1)->GetId(), 51);

    CAGroup group;
    group.m_id = 40;
    event.InsertGroup(0, -1, group, true);
    EXPECT_EQ(event.NewGroup(0, -1)->GetId(), 41);

    CASeater seater;
    seater.m_id = 30;
    event.InsertSeater(1, -1, seater, false);
    EXPECT_EQ(event.NewSeater(1, -1)->GetId(), 31);

    // A counter below the ids present (a damaged file) skips them.
    event.m_lastGuestId = 3;
    const int fresh = event.NewGuest(0, -1)->GetId();
    EXPECT_EQ(fresh, 10);
    EXPECT_EQ(event.m_guests.Find(4)->GetFieldText(452), "guest4") << "an existing guest was overwritten";
    EXPECT_EQ(event.m_guests.GetCount(), event.m_guestOrder.GetSize());
}

TEST_F(ItemOpsTest, PastedGroupsAndSeatersAdoptOnlyUnassignedGuests)
{
    // Guest 1 is unassigned, guest 6 in real group A2 and not seated; guest 3
    // sits at TA1.
    const int a2 = Group("A2");
    CAGroup group(*event.m_groups.Find(a2));
    group.m_members.RemoveAll();
    group.m_members.Add(6);
    group.m_members.Add(1);
    group.m_members.Add(777); // no such guest
    const std::string before = Dump(event, false);
    CAGroup* pasted = event.InsertGroup(1, -1, group, true);
    EXPECT_NE(pasted->GetId(), a2) << "the id is taken";
    EXPECT_EQ(Members(pasted->GetId()), (Ids{1}));
    EXPECT_EQ(Members(a2), (Ids{6}));
    EXPECT_EQ(event.m_guests.Find(1)->m_seaterId, UnassignedSeater(0)) << "its seat stays";
    EXPECT_EQ(CheckInvariants(event), "");
    EXPECT_EQ(manager.GetUndoStepCount(), 1u);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Dump(event, false), before);

    CASeater seater;
    seater.m_id = Seater("TA1");
    seater.m_seated.Add(3);
    seater.m_seated.Add(1);
    seater.m_seated.Add(2);
    CASeater* table = event.InsertSeater(0, 1, seater, true);
    EXPECT_EQ(Seated(table->GetId()), (Ids{1, 2}));
    EXPECT_EQ(Seated(Seater("TA1")), (Ids{3, 4, 5}));
    EXPECT_EQ(event.GetSeaterPosInSheet(0, table->GetId()), 1);
    EXPECT_EQ(CheckInvariants(event), "");
}

// An invalid argument leaves the event exactly as it was and records nothing.
TEST_F(ItemOpsTest, InvalidArgumentsChangeNothing)
{
    const int a1 = Group("A1"), ta1 = Seater("TA1");
    auto guestIn = [&](int group, int seater, int id = 100) {
        CAGuest g;
        g.m_id = id;
        g.m_groupId = group;
        g.m_seaterId = seater;
        return g;
    };
    struct Case
    {
        const char* what;
        std::function<void(CAEvent&)> call;
    };
    const Case cases[] = {
        {"guest sheet past the end", [&](CAEvent& e) { e.InsertGuest(2, 0, 0, 0, guestIn(a1, ta1), false); }},
        {"sheet position past the end", [&](CAEvent& e) { e.InsertGuest(0, 6, 0, 0, guestIn(a1, ta1), false); }},
        {"group position past the end", [&](CAEvent& e) { e.InsertGuest(0, 0, 4, 0, guestIn(a1, ta1), false); }},
        {"seat past the end", [&](CAEvent& e) { e.InsertGuest(0, 0, 0, 9, guestIn(a1, ta1), false); }},
        {"missing group", [&](CAEvent& e) { e.InsertGuest(0, 0, -1, -1, guestIn(999, ta1), false); }},
        {"id in use", [&](CAEvent& e) { e.InsertGuest(0, 0, -1, -1, guestIn(a1, ta1, 3), false); }},
        {"paste into no sheet", [&](CAEvent& e) { e.InsertGuest(5, 0, 0, 0, guestIn(a1, ta1), true); }},
        {"group id in use", [&](CAEvent& e) { e.InsertGroup(0, 0, *e.m_groups.Find(a1), false); }},
        {"group at a bad place", [&](CAEvent& e) { e.NewGroup(0, 9); }},
        {"seater in a missing sheet", [&](CAEvent& e) { e.NewSeater(3, -1); }},
        {"move past the end", [&](CAEvent& e) { e.MoveGuest(3, 0, 6, -1, -1, -1, -1); }},
        {"move to a bad seat", [&](CAEvent& e) { e.MoveGuest(3, -1, -1, -1, -1, ta1, 4); }},
        {"keep a place in another group", [&](CAEvent& e) { e.MoveGuest(1, -1, -1, a1, -1, -1, -1); }},
        {"move a missing guest", [&](CAEvent& e) { e.MoveGuest(99, -1, -1, -1, -1, -1, -1); }},
        {"move a group to a missing sheet", [&](CAEvent& e) { e.MoveGroup(a1, 4, 0); }},
        {"new guest past a group's end", [&](CAEvent& e) { e.NewGuestInGroup(0, a1, 4); }},
        {"delete a missing guest", [&](CAEvent& e) { e.DeleteGuest(99); }},
    };
    const std::string before = Dump(event);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CAModelChangeRecorder notices;
        EXPECT_THROW(c.call(event), bq::InvalidArgument);
        EXPECT_EQ(Dump(event), before);
        EXPECT_TRUE(notices.Codes().empty());
        EXPECT_FALSE(manager.CanUndo());
    }
}

TEST_F(ItemOpsTest, NewGuestsInAGroupOrSeaterSitNextToTheirNeighbour)
{
    const int ta1 = Seater("TA1"), b1 = Group("B1");
    // Seat 0: listed right after the seater's first guest.
    CAGuest* first = event.NewGuestInSeater(0, ta1, 0);
    EXPECT_EQ(Seated(ta1), (Ids{first->GetId(), 3, 4, 5}));
    EXPECT_EQ(GuestSheet(0), (Ids{1, 3, first->GetId(), 4, 5, 6}));
    EXPECT_EQ(first->m_groupId, UnassignedGroup(0));

    // Seat 2: right after the guest on seat 1 (guest 3).
    CAGuest* second = event.NewGuestInSeater(0, ta1, 2);
    EXPECT_EQ(Seated(ta1), (Ids{first->GetId(), 3, second->GetId(), 4, 5}));
    EXPECT_EQ(GuestSheet(0), (Ids{1, 3, second->GetId(), first->GetId(), 4, 5, 6}));

    // A neighbour listed in another guest sheet gives no place in this one:
    // the new guest goes to the end of its own sheet and no other guest
    // changes sheet.
    const Ids sheetB = GuestSheet(1);
    CAGuest* third = event.NewGuestInGroup(0, b1, 1);
    EXPECT_EQ(event.GetGuestSheetIndex(third->GetId()), 0);
    EXPECT_EQ(GuestSheet(0).back(), third->GetId());
    EXPECT_EQ(GuestSheet(1), sheetB);
    EXPECT_EQ(Members(b1), (Ids{7, third->GetId(), 8}));

    // An empty group: the end of the sheet.
    CAGuest* fourth = event.NewGuestInGroup(1, Group("B2"), 0);
    EXPECT_EQ(GuestSheet(1).back(), fourth->GetId());
    EXPECT_EQ(fourth->m_seaterId, UnassignedSeater(1));
    EXPECT_EQ(CheckInvariants(event), "");
}

TEST_F(ItemOpsTest, NewItemsGetTheirDefaultNames)
{
    EXPECT_EQ(event.NewGroup(0, -1)->GetFieldText(351), "Unnamed");
    const char* expected[] = {"Seater", "Seater1", "Seater2"};
    std::vector<int> ids;
    for (const char* name : expected)
    {
        CASeater* seater = event.NewSeater(0, -1);
        EXPECT_EQ(seater->GetFieldText(401), name);
        EXPECT_EQ(seater->m_typeId, 1);
        ids.push_back(seater->GetId());
    }
    ASSERT_TRUE(event.DeleteSeater(ids[0]));
    EXPECT_EQ(event.NewSeater(0, -1)->GetFieldText(401), "Seater") << "the plain name is free again";
    event.NewSeater(1, -1, "seater3"); // taken whatever the letter case
    EXPECT_EQ(event.NewSeater(1, -1)->GetFieldText(401), "Seater4");
    EXPECT_EQ(event.NewSeater(1, -1, "TA1")->GetFieldText(401), "TA11");
    EXPECT_EQ(CheckInvariants(event), "");
}

// Undoing an insert removes the item, whatever view was active when it was
// made and whether or not a view can show it afterwards.
TEST_F(ItemOpsTest, UndoOfAnInsertDoesNotDependOnTheViews)
{
    static char floorPlan;
    for (int activeKind : {0, 1, 2, 3, 6})
    {
        SCOPED_TRACE(activeKind);
        int shown = 0;
        CAUndoViewHooks hooks;
        hooks.getActiveView = [] { return static_cast<CAViewHandle>(&floorPlan); };
        hooks.getViewKind = [activeKind](CAViewHandle) { return activeKind; };
        hooks.goToItem = [&](int, CAIdObject*, int, CAViewHandle) -> CAViewHandle {
            ++shown;
            return nullptr; // no view could show it
        };
        SetUndoViewHooks(hooks);
        manager.Enable(true);
        const std::string before = Dump(event, false);
        const int guest = event.NewGuest(0, -1)->GetId();
        const int group = event.NewGroup(0, -1)->GetId();
        const int seater = event.NewSeater(0, -1)->GetId();
        ASSERT_TRUE(manager.Undo());
        ASSERT_TRUE(manager.Undo());
        ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(event.m_guests.Find(guest), nullptr);
        EXPECT_EQ(event.m_groups.Find(group), nullptr);
        EXPECT_EQ(event.m_seaters.Find(seater), nullptr);
        EXPECT_EQ(shown, 3);
        EXPECT_TRUE(manager.CanRedo()) << "the history stays";
        EXPECT_EQ(Dump(event, false), before);
        ASSERT_TRUE(manager.Redo());
        EXPECT_NE(event.m_guests.Find(guest), nullptr);
    }
    ClearUndoViewHooks();
}

// A unit remembers the view it is to show its item in again: the item's own
// list for groups and seaters, the nested guest grid of the active groups or
// seaters view for guests, and the active view otherwise.
TEST_F(ItemOpsTest, UnitsRememberTheViewKindToShowTheItemIn)
{
    static char view;
    struct Case
    {
        int activeKind; // -1 no active view
        int guestKind, groupKind, seaterKind;
    };
    const Case cases[] = {
        {-1, 1, 2, 3}, {0, 0, 2, 3}, {1, 1, 2, 3}, {2, 4, 2, 3}, {3, 5, 2, 3}, {6, 6, 2, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.activeKind);
        CAUndoViewHooks hooks;
        if (c.activeKind >= 0)
        {
            hooks.getActiveView = [] { return static_cast<CAViewHandle>(&view); };
            hooks.getViewKind = [k = c.activeKind](CAViewHandle) { return k; };
        }
        SetUndoViewHooks(hooks);
        EXPECT_EQ(CAInsertUndoUnit(event.m_guests.Find(1)).GetViewKind(), c.guestKind);
        EXPECT_EQ(CAInsertUndoUnit(event.m_groups.Find(Group("A1"))).GetViewKind(), c.groupKind);
        EXPECT_EQ(CAInsertUndoUnit(event.m_seaters.Find(Seater("TA1"))).GetViewKind(), c.seaterKind);
        EXPECT_EQ(CAInsertUndoUnit(event.m_guests.Find(1)).GetViewWindow(),
                  c.activeKind >= 0 ? static_cast<CAViewHandle>(&view) : nullptr);
    }
    ClearUndoViewHooks();
    EXPECT_EQ(CAInsertUndoUnit(event.m_guests.Find(1)).GetItemClass(), CAItemClass::Guest);
    EXPECT_EQ(CAInsertUndoUnit(event.m_seaters.Find(Seater("TA1"))).GetItemClass(), CAItemClass::Seater);
}

// Only the current event records and announces; another event (a template,
// a scratch copy) changes silently.
TEST_F(ItemOpsTest, AnEventThatIsNotCurrentChangesSilently)
{
    CAEvent other(event);
    CAModelChangeRecorder notices;
    other.NewGuest(0, -1);
    other.DeleteGroup(Group("A1"));
    other.MoveGuest(1, 1, 0, -1, -1, -1, -1);
    EXPECT_TRUE(notices.Codes().empty());
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_EQ(CheckInvariants(other), "");
}

} // namespace
} // namespace itemops
