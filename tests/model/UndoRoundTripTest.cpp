// Long random runs of item and sheet operations on a small event, then undo
// of everything and redo of everything. After every undo step the event must
// be exactly what it was before that step, and after every redo step what it
// was after it; at the end of the undo the event is the one the run started
// from (apart from the last-id counters, which never go down), and at the end
// of the redo the one it ended with. The runs are seeded, so a failure
// repeats.

#include <random>
#include <string>
#include <vector>

#include "tests/model/ItemOpsFixture.h"

namespace itemops
{
namespace
{

// Drives the event with random operations and holds the undo manager to a list of text dumps, one
// for each step it should be able to return to. RandomOperation draws an operation and arguments
// that fit the event as it stands, carries it out and returns a line for the log. Run counts undo
// steps around that call, stores a dump when a step was added and moves dumps between its lists as
// it undoes and redoes. The draws come from one generator seeded at the start of Run, so an added
// or removed draw changes the rest of a seed's run.
class UndoRoundTripTest : public ItemOpsTest
{
protected:
    // Gives 0 to n - 1. For n of 0 or less it returns 0 without drawing, which avoids a modulo by
    // zero but is no valid index into an empty list.
    int Pick(int n) { return n <= 0 ? 0 : static_cast<int>(m_rng() % static_cast<unsigned>(n)); }
    bool OneIn(int n) { return Pick(n) == 0; }

    // The result is -1 once the guests have all been deleted, so callers test for a negative id
    // before looking the guest up.
    int AnyGuest() { return event.m_guestOrder.IsEmpty() ? -1 : event.m_guestOrder[Pick(event.m_guestOrder.GetSize())]; }
    // There is no empty check because a group is always expected: unassigned groups count here and
    // refuse deletion, and case 19 leaves at least one sheet of each kind.
    int AnyGroup() { return event.m_groupOrder[Pick(event.m_groupOrder.GetSize())]; }
    int AnySeater() { return event.m_seaterOrder[Pick(event.m_seaterOrder.GetSize())]; }
    // Groups and seaters that are not a sheet's unassigned one; -1 when none.
    int RealGroup()
    {
        // The candidates are gathered first so that one draw decides among them; drawing from the
        // whole order and retrying would never end when only unassigned groups exist.
        std::vector<int> ids;
        for (int id : event.m_groupOrder)
            if (!event.IsUnassignedGroup(id))
                ids.push_back(id);
        return ids.empty() ? -1 : ids[Pick(static_cast<int>(ids.size()))];
    }
    int RealSeater()
    {
        std::vector<int> ids;
        for (int id : event.m_seaterOrder)
            if (!event.IsUnassignedSeater(id))
                ids.push_back(id);
        return ids.empty() ? -1 : ids[Pick(static_cast<int>(ids.size()))];
    }
    int Sheets(int kind) { return event.GetSheets(kind).GetSize(); }
    // One of "t0" to "t999". Repeats are possible, so an edit may write the text already there;
    // Run accepts that without a step as long as the dump is unchanged.
    std::string Text() { return "t" + std::to_string(Pick(1000)); }

    // One operation, chosen at random among those the event offers; returns
    // what it did, for the log.
    std::string RandomOperation()
    {
        // Both are drawn before the switch, even for operations that use neither, and guest may be
        // -1.
        const int guest = AnyGuest();
        const int gs = Pick(Sheets(CAKind::kGuest));
        // The draw is 0 to 21, so default stands for 21 alone, and moving a group or seater, with
        // two labels, is twice as likely as the other operations.
        switch (Pick(22))
        {
        case 0:
            // Otherwise the place runs from 0 to the count inclusive: with five guests on the
            // sheet it is 0 to 5, where 5 is behind the last.
            event.NewGuest(gs, OneIn(3) ? -1 : Pick(event.GetGuestSheetCount(gs) + 1));
            return "new guest";
        case 1:
        {
            const int g = AnyGroup();
            event.NewGuestInGroup(Pick(Sheets(CAKind::kGuest) + 1), g,
                                  Pick(event.m_groups.Find(g)->m_members.GetSize() + 1));
            return "new guest in group " + std::to_string(g);
        }
        case 2:
        {
            const int t = AnySeater();
            event.NewGuestInSeater(Pick(Sheets(CAKind::kGuest)), t, Pick(event.m_seaters.Find(t)->m_seated.GetSize() + 1));
            return "new guest in seater " + std::to_string(t);
        }
        case 3:
        {
            const int s = Pick(Sheets(CAKind::kGroup));
            // With three items on the sheet, a given position is 1, 2 or 3, never 0.
            event.NewGroup(s, OneIn(2) ? -1 : 1 + Pick(event.GetGroupSheetCount(s)), OneIn(2) ? nullptr : "G");
            return "new group";
        }
        case 4:
        {
            const int s = Pick(Sheets(CAKind::kSeater));
            // Creating the seater and setting its field both belong to this step; recorded apart
            // they would break Run's limit of one step per operation.
            CAUndoGroup step; // as the Insert Seaters dialog makes them
            CASeater* seater = event.NewSeater(s, OneIn(2) ? -1 : 1 + Pick(event.GetSeaterSheetCount(s)));
            seater->SetFieldText(402, "2");
            return "new seater";
        }
        case 5:
            if (guest < 0)
                return "-";
            event.DeleteGuest(guest);
            return "delete guest " + std::to_string(guest);
        case 6:
        {
            const int g = AnyGroup();
            // Asked before the deletion, while the id is certain to exist. An unassigned group
            // with members is still passed on, to see that DeleteGroup returns false for it.
            const bool unassigned = event.IsUnassignedGroup(g);
            if (unassigned && event.m_groups.Find(g)->m_members.IsEmpty())
                return "-";
            const bool done = event.DeleteGroup(g);
            EXPECT_EQ(done, !unassigned);
            return "delete group " + std::to_string(g);
        }
        case 7:
        {
            const int t = AnySeater();
            const bool unassigned = event.IsUnassignedSeater(t);
            if (unassigned && event.m_seaters.Find(t)->m_seated.IsEmpty())
                return "-";
            // Both calls must return false for an unassigned seater, so one expectation serves
            // whichever is drawn.
            const bool done = OneIn(2) ? event.DeleteSeater(t) : event.EmptySeater(t);
            EXPECT_EQ(done, !unassigned);
            return "delete or empty seater " + std::to_string(t);
        }
        case 8:
        {
            if (guest < 0)
                return "-";
            // Any mix of kept (-1), end (-2) and given places.
            const int s = OneIn(2) ? -1 : Pick(Sheets(CAKind::kGuest));
            // Resolves "keep" to the sheet the guest is on, so that the range of places below
            // comes from the sheet it will end up on.
            const int sheet = s == -1 ? event.GetGuestSheetIndex(guest) : s;
            // Keeping a place is meant for an unchanged sheet, group or seater.
            const bool sameSheet = sheet == event.GetGuestSheetIndex(guest);
            // On an unchanged sheet -1, -2 and a given place each have a chance of one third: 1/3
            // first, then half of the remaining 2/3. On another sheet only -2 and a given place
            // are possible, half each.
            const int p = sameSheet && OneIn(3) ? -1 : OneIn(2) ? -2 : Pick(event.GetGuestSheetCount(sheet) + 1);
            const int g = OneIn(2) ? -1 : AnyGroup();
            // The group and seater are resolved like the sheet, from what the guest holds before
            // the move; their places follow the same odds.
            const int group = g == -1 ? event.m_guests.Find(guest)->m_groupId : g;
            const bool sameGroup = group == event.m_guests.Find(guest)->m_groupId;
            const int gp = sameGroup && OneIn(3) ? -1 : OneIn(2) ? -2 : Pick(event.m_groups.Find(group)->m_members.GetSize() + 1);
            const int t = OneIn(2) ? -1 : AnySeater();
            const int seater = t == -1 ? event.m_guests.Find(guest)->m_seaterId : t;
            const bool sameSeater = seater == event.m_guests.Find(guest)->m_seaterId;
            const int tp = sameSeater && OneIn(3) ? -1 : OneIn(2) ? -2 : Pick(event.m_seaters.Find(seater)->m_seated.GetSize() + 1);
            event.MoveGuest(guest, s, p, g, gp, t, tp);
            return "move guest " + std::to_string(guest);
        }
        case 9:
        {
            const int t = RealSeater();
            if (guest < 0 || t < 0)
                return "-";
            // Only the seater and the place in it are given; sheet and group stay as they are.
            event.MoveGuest(guest, -1, -1, -1, -1, t, OneIn(2) ? -2 : Pick(event.m_seaters.Find(t)->m_seated.GetSize() + 1));
            return "seat guest " + std::to_string(guest);
        }
        case 10:
        {
            if (guest < 0)
                return "-";
            // The guest goes to the unassigned seater of the sheet its present seater is on. A
            // negative sheet index becomes 0, so the lookup below stays inside the list.
            const int sheet = std::max(0, event.GetSeaterSheetIndex(event.m_guests.Find(guest)->m_seaterId));
            event.MoveGuest(guest, -1, -1, -1, -1, event.m_seaterSheets[sheet].m_defaultId, -2);
            return "unseat guest " + std::to_string(guest);
        }
        case 11:
        case 12:
        {
            // Real groups and seaters move among positions 1 and up: position
            // 0 belongs to the sheet's unassigned one.
            const bool groups = Pick(2) == 0;
            const int kind = groups ? CAKind::kGroup : CAKind::kSeater;
            const int id = groups ? RealGroup() : RealSeater();
            if (id < 0)
                return "-";
            const int s = OneIn(3) ? -1 : Pick(Sheets(kind));
            // The count must be that of the destination sheet, so -1 is replaced by the item's own
            // sheet first. The test for a negative id above has to come before this lookup.
            const int sheet = s == -1 ? (groups ? event.GetGroupSheetIndex(id) : event.GetSeaterSheetIndex(id)) : s;
            const int count = event.GetSheetItemCount(kind, sheet);
            if (count == 0)
                return "-";
            const int p = OneIn(4) ? -2 : 1 + Pick(count);
            if (groups)
                event.MoveGroup(id, s, p);
            else
                event.MoveSeater(id, s, p);
            return "move item " + std::to_string(id);
        }
        case 13:
            if (guest < 0)
                return "-";
            event.m_guests.Find(guest)->SetFieldText(OneIn(2) ? 452 : 454, Text());
            return "edit guest " + std::to_string(guest);
        case 14:
            event.m_groups.Find(AnyGroup())->SetFieldText(351, Text());
            return "edit group";
        case 15:
            // Field and value are drawn independently, so 402 can receive a text such as "t17" as
            // well as "3".
            event.m_seaters.Find(AnySeater())->SetFieldText(OneIn(2) ? 401 : 402, OneIn(2) ? Text() : "3");
            return "edit seater";
        case 16:
        {
            if (guest < 0)
                return "-";
            // A copy, so that changing the id does not touch the guest in the event. One paste in
            // three has id -1, two in nine an id not yet used, and four in nine the id of a guest
            // that exists. With a last id of 40 the unused ones are 41 to 45.
            CAGuest prototype(*event.m_guests.Find(guest));
            if (OneIn(3))
                prototype.m_id = -1;
            else if (OneIn(3))
                prototype.m_id = event.m_lastGuestId + 1 + Pick(5);
            const int s = OneIn(3) ? -1 : gs;
            // Without a sheet there is no count to draw a place from, so the place is -1 as well.
            const int p = s == -1 || OneIn(3) ? -1 : Pick(event.GetGuestSheetCount(s) + 1);
            event.InsertGuest(s, p, -1, -1, prototype, true);
            return "paste guest " + std::to_string(guest);
        }
        case 17:
        {
            const bool groups = Pick(2) == 0;
            const int kind = groups ? CAKind::kGroup : CAKind::kSeater;
            const int s = Pick(Sheets(kind));
            const int p = OneIn(2) ? -1 : 1 + Pick(event.GetSheetItemCount(kind, s));
            if (groups)
            {
                CAGroup prototype(*event.m_groups.Find(AnyGroup()));
                prototype.m_members.RemoveAll();
                // Zero to three members, drawn with repetition: the same guest may be listed
                // twice, and may already belong to another group. Without guests the loop is
                // skipped, since AnyGuest would add -1.
                for (int i = Pick(4); i > 0 && guest >= 0; --i)
                    prototype.m_members.Add(AnyGuest());
                event.InsertGroup(s, p, prototype, true);
            }
            else
            {
                CASeater prototype(*event.m_seaters.Find(AnySeater()));
                prototype.m_seated.RemoveAll();
                for (int i = Pick(4); i > 0 && guest >= 0; --i)
                    prototype.m_seated.Add(AnyGuest());
                event.InsertSeater(s, p, prototype, true);
            }
            return "paste group or seater";
        }
        case 18:
        {
            // A sheet of one name in all three kinds, as the Sheets dialog
            // makes it: the group and seater sheets first, so the guest
            // sheet's first guest finds its unassigned group and seater.
            const int index = Pick(Sheets(CAKind::kGuest) + 1);
            const std::string name = "S" + std::to_string(Pick(100));
            CAUndoGroup step;
            // The index comes from the guest sheets, so it is capped for a kind with fewer: index
            // 3 with two group sheets becomes 2, the end of that list.
            for (int kind : {CAKind::kGroup, CAKind::kSeater, CAKind::kGuest})
                event.InsertSheet(kind, std::min(index, Sheets(kind)), name.c_str());
            return "insert sheets at " + std::to_string(index);
        }
        case 19:
        {
            const int index = Pick(Sheets(CAKind::kGuest));
            // Two sheets of each kind are required so that one of each is left; the helpers that
            // pick a group or seater depend on it.
            if (Sheets(CAKind::kGuest) < 2 || Sheets(CAKind::kGroup) < 2 || Sheets(CAKind::kSeater) < 2)
                return "-";
            CAUndoGroup step;
            for (int kind : {CAKind::kGuest, CAKind::kGroup, CAKind::kSeater})
            {
                if (index < Sheets(kind))
                {
                    EXPECT_TRUE(event.DeleteSheet(kind, index)) << "kind " << kind;
                }
            }
            return "delete sheets at " + std::to_string(index);
        }
        case 20:
        {
            // Gives 1 to 3, used as a sheet kind. A move may draw the same index twice, in which
            // case Run allows there to be no new step.
            const int kind = 1 + Pick(3);
            if (OneIn(2))
                event.RenameSheet(kind, Pick(Sheets(kind)), Text());
            else
                event.MoveSheet(kind, Pick(Sheets(kind)), Pick(Sheets(kind)));
            return "rename or move a sheet";
        }
        default:
        {
            // Several operations as one step.
            CAUndoGroup step;
            // Two to four operations, which may themselves be groups; inner guards leave the outer
            // step open. About 3 × 1/22, or 0.14, further groups are expected per group, so the
            // recursion soon ends.
            std::string what = "group {";
            for (int i = 2 + Pick(3); i > 0; --i)
                what += " " + RandomOperation() + ";";
            return what + " }";
        }
        }
    }

    void Run(unsigned seed, int operations)
    {
        m_rng.seed(seed);
        // Enable empties both stacks but keeps the modified state, which the previous seed's run
        // leaves set. The save point must follow it, or the check for an unmodified event after
        // the full undo would fail.
        manager.Enable(true);
        manager.SetSavePoint();
        const std::string start = Dump(event, false);
        const std::string wholeStart = WholeEvent(event, false);
        // The event after each step still on the undo stack (index 0: before
        // any), and the steps undone in the middle of the run, for redo.
        std::vector<std::string> done{start};
        // The last entry is what the next redo must produce.
        std::vector<std::string> undone;
        std::vector<std::string> log;
        auto lastOps = [&] {
            std::string text;
            // Starts at most eight entries from the end, at 12 for a log of 20. The size is
            // compared first because the subtraction is unsigned and would wrap for a short log.
            for (std::size_t i = log.size() > 8 ? log.size() - 8 : 0; i < log.size(); ++i)
                text += "\n  " + log[i];
            return text;
        };

        for (int i = 0; i < operations; ++i)
        {
            if (manager.CanUndo() && OneIn(25))
            {
                ASSERT_TRUE(manager.Undo());
                // If done holds A, B, C, then C moves to undone and the event must now equal B.
                undone.push_back(done.back());
                done.pop_back();
                ASSERT_EQ(Dump(event, false), done.back()) << "undo in the middle of the run" << lastOps();
                log.push_back("(undo)");
                continue;
            }
            if (manager.CanRedo() && OneIn(10))
            {
                ASSERT_TRUE(manager.Redo());
                done.push_back(undone.back());
                undone.pop_back();
                ASSERT_EQ(Dump(event, false), done.back()) << "redo in the middle of the run" << lastOps();
                log.push_back("(redo)");
                continue;
            }
            const std::size_t steps = manager.GetUndoStepCount();
            std::string what;
            try
            {
                what = RandomOperation();
            }
            catch (const std::exception& e)
            {
                // The operation that threw returned no text, so the log ends with the one before
                // it.
                FAIL() << "operation threw " << e.what() << " after" << lastOps();
            }
            // Logged before the checks, so that their messages include this operation.
            log.push_back(what);
            ASSERT_EQ(CheckInvariants(event), "") << "after" << lastOps();
            const std::size_t now = manager.GetUndoStepCount();
            ASSERT_LE(now, steps + 1) << "one operation, one step" << lastOps();
            if (now == steps + 1)
            {
                done.push_back(Dump(event, false));
                // A new step makes the undone ones unreachable; a dump kept here would be compared
                // with the wrong redo later.
                undone.clear();
            }
            else
            {
                ASSERT_EQ(Dump(event, false), done.back()) << "a change without an undo step" << lastOps();
            }
        }
        // The expectations inside RandomOperation do not stop the run, so a failure there is
        // caught here, before the long undo.
        ASSERT_FALSE(::testing::Test::HasFailure());
        // For 300 operations more than 100 entries are needed, the first being the start. This
        // keeps a run made up mostly of "-" from passing with little tested.
        EXPECT_GT(done.size(), static_cast<std::size_t>(operations / 3)) << "too few steps to undo";

        const std::string end = Dump(event);
        const std::string wholeEnd = WholeEvent(event);
        ASSERT_TRUE(manager.IsModified() || done.size() == 1);
        // Filled from the newest step to the oldest, so its last entry is the first redo: A, B, C
        // in done gives C, B here, and B is expected first.
        std::vector<std::string> redoExpected;
        while (manager.CanUndo())
        {
            redoExpected.push_back(done.back());
            done.pop_back();
            ASSERT_TRUE(manager.Undo());
            ASSERT_EQ(Dump(event, false), done.back()) << "undo step " << redoExpected.size();
            ASSERT_EQ(CheckInvariants(event), "");
        }
        EXPECT_EQ(Dump(event, false), start);
        EXPECT_TRUE(WholeEvent(event, false) == wholeStart) << "the rest of the event differs from the start";
        // No save point was set during the run, so the one from its beginning is reached again.
        EXPECT_FALSE(manager.IsModified()) << "back where the history started";

        while (manager.CanRedo())
        {
            ASSERT_TRUE(manager.Redo());
            ASSERT_FALSE(redoExpected.empty());
            ASSERT_EQ(Dump(event, false), redoExpected.back()) << "redo step";
            redoExpected.pop_back();
        }
        EXPECT_TRUE(redoExpected.empty());
        // Unlike the comparisons after an undo, this one does not pass false: the last-id counters
        // never went down, so they too must match the end of the run.
        EXPECT_EQ(Dump(event), end);
        EXPECT_TRUE(WholeEvent(event) == wholeEnd) << "the rest of the event differs from the end";
    }

    std::mt19937 m_rng;
};

TEST_F(UndoRoundTripTest, RandomRunsUndoAndRedoExactly)
{
    // Taken before the first run, because each run finishes with its changes redone and the next
    // seed needs the original event.
    const CAEvent pristine(event);
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        event = pristine;
        Run(seed, 300);
        // A fatal failure only leaves Run, not this loop. Going on would be useless, since the
        // failure flag stays set and stops each later run at its own check.
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace itemops
