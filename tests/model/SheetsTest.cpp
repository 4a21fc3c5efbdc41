// Sheets: the range lookups, and the sheet operations with their notices,
// undo steps and refusals. Events are built through the event's own
// operations with recording off, then made current with an undo manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/CAUIState.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAUndoManager.h"
#include "platform/core/InvalidArgument.h"

namespace
{

// Copies the ids in list order, so an EXPECT_EQ on two results also checks their order and can
// print both sides when it fails.
std::vector<int> Ids(const CAIdList& list)
{
    return std::vector<int>(list.begin(), list.end());
}

// Works on any map whose GetKeys returns a vector of ints. Sorting makes the result depend on
// which ids are present, not on when they were added.
template <class Map>
std::vector<int> SortedKeys(const Map& map)
{
    std::vector<int> keys = map.GetKeys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Everything the sheet operations may touch, as text, so that a whole event
// can be compared before and after.
std::string Snapshot(const CAEvent& event)
{
    std::ostringstream out;
    const char* kinds[] = {"guests", "groups", "seaters"};
    // Kinds count from 1 (guest, group, seater), hence the kind - 1 into the names.
    for (int kind = 1; kind <= 3; ++kind)
    {
        out << kinds[kind - 1] << ":";
        for (int id : event.GetOrder(kind))
            out << " " << id;
        out << " |";
        // The first index and the default id belong in the text: two events with equal order lists
        // but different cuts, or a lost link to the unassigned item, would otherwise compare
        // equal.
        for (const CASheet& sheet : event.GetSheets(kind))
            out << " [" << sheet.m_name << " " << sheet.m_firstIndex << " " << sheet.m_defaultId << "]";
        out << "\n";
    }
    // Items by id: the maps' iteration order follows their insertion history,
    // which undo does not (and need not) reproduce.
    for (int id : SortedKeys(event.m_guests))
        out << "guest " << id << " g" << event.m_guests.Find(id)->m_groupId << " t" << event.m_guests.Find(id)->m_seaterId << "\n";
    for (int id : SortedKeys(event.m_groups))
    {
        const CAGroup& group = *event.m_groups.Find(id);
        // Members are written in list order, so an undo that puts a guest back into the right
        // group at the wrong position still shows up as a difference.
        out << "group " << id << " " << group.m_values.GetText(kFieldGroupName) << ":";
        for (int member : group.m_members)
            out << " " << member;
        out << "\n";
    }
    for (int id : SortedKeys(event.m_seaters))
    {
        const CASeater& seater = *event.m_seaters.Find(id);
        out << "seater " << id << " " << seater.m_values.GetText(kFieldSeaterName) << " type " << seater.m_typeId << ":";
        for (int guest : seater.m_seated)
            out << " " << guest;
        out << "\n";
    }
    return out.str();
}

// The structure every sheet operation keeps: ranges that cut the order
// lists, unassigned items at position 0 and linked by the default ids, every
// guest listed once in its group and once in its seater.
void ExpectConsistent(const CAEvent& event)
{
    for (int kind = 1; kind <= 3; ++kind)
    {
        const CASheetArray& sheets = event.GetSheets(kind);
        // Running sum of the sheet sizes so far. Each sheet must begin where the ones before it
        // end: sizes 1, 2, 3 need first indexes 0, 1, 3. The final sum must use up the whole order
        // list, so no item lies outside the sheets.
        int total = 0;
        for (int s = 0; s < sheets.GetSize(); ++s)
        {
            const int count = event.GetSheetItemCount(kind, s);
            // A failing ASSERT returns from this helper only; the calling test carries on after
            // it.
            ASSERT_GE(count, 0) << "kind " << kind << " sheet " << s;
            EXPECT_EQ(sheets[s].m_firstIndex, total) << "kind " << kind << " sheet " << s;
            total += count;
            // Guest sheets have no unassigned item, and a group or seater sheet may be empty, in
            // which case there is no position 0 to read.
            if (kind != CAKind::kGuest && count > 0)
            {
                EXPECT_EQ(event.GetSheetItemId(kind, s, 0), sheets[s].m_defaultId) << "kind " << kind << " sheet " << s;
                EXPECT_NE(event.GetItem(kind, sheets[s].m_defaultId), nullptr);
            }
        }
        EXPECT_EQ(total, event.GetOrder(kind).GetSize()) << "kind " << kind;
        for (int id : event.GetOrder(kind))
            EXPECT_NE(event.GetItem(kind, id), nullptr) << "kind " << kind << " id " << id;
    }
    for (const auto& [id, guest] : event.m_guests)
    {
        // Follows the links from the guest's side. The two ASSERT_NE lines must come before the
        // counts, which dereference both pointers.
        const CAGroup* group = event.m_groups.Find(guest.m_groupId);
        const CASeater* seater = event.m_seaters.Find(guest.m_seaterId);
        ASSERT_NE(group, nullptr) << "guest " << id;
        ASSERT_NE(seater, nullptr) << "guest " << id;
        EXPECT_EQ(std::count(group->m_members.begin(), group->m_members.end(), id), 1) << "guest " << id;
        EXPECT_EQ(std::count(seater->m_seated.begin(), seater->m_seated.end(), id), 1) << "guest " << id;
        // The loop above showed that listed ids have items; this is the other direction, that a
        // guest in the map also has a place in the order list.
        EXPECT_GE(event.GetGuestOrderIndex(id), 0);
    }
}

class SheetsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The event and the undo manager are members of the fixture and die right after this, so
        // the current document must let go of them here. In tests that never called StartRecording
        // the recorder is null and the reset does nothing.
        recorder.reset();
        ClearCurrentDoc();
    }

    // A sheet of each kind under one name, the group and seater sheets
    // first so that the new guest of the guest sheet finds its unassigned
    // group and seater.
    void AddSheets(std::initializer_list<const char*> names)
    {
        // Index -1 appends, and one name is finished for the three kinds before the next begins,
        // so a name has the same sheet index in each kind: with "A", "B" that is 0 and 1.
        for (const char* name : names)
        {
            event.InsertSheet(CAKind::kGroup, -1, name);
            event.InsertSheet(CAKind::kSeater, -1, name);
            event.InsertSheet(CAKind::kGuest, -1, name);
        }
    }

    // Makes the event current with recording on and starts listening.
    void StartRecording()
    {
        // The document is handed pointers to the fixture's own members. Recording and listening
        // start last, so whatever a test set up before this call leaves neither undo steps nor
        // recorded notices.
        CACurrentDocParts parts;
        parts.event = &event;
        parts.undoManager = &undo;
        SetCurrentDocParts(std::move(parts));
        undo.Enable(true);
        recorder = std::make_unique<CAModelChangeRecorder>();
    }

    // Members are destroyed in reverse order, so the undo manager goes before the event it was
    // recording.
    CAEvent event;
    CAUndoManager undo;
    std::unique_ptr<CAModelChangeRecorder> recorder;
};

// Only the order list and the sheets are filled, by hand; no guest objects exist, so the lookups
// must work from these two alone. First indexes 0, 3, 3 over five ids give sheet 0 positions 0 to
// 2, an empty sheet 1, and sheet 2 positions 3 and 4.
TEST_F(SheetsTest, LookupsFollowTheSheetRanges)
{
    for (int id : {11, 12, 13, 14, 15})
        event.m_guestOrder.Add(id);
    for (int first : {0, 3, 3})
        event.m_guestSheets.Add(CASheet("s", first, -1));

    EXPECT_EQ(event.GetGuestSheetCount(0), 3);
    EXPECT_EQ(event.GetGuestSheetCount(1), 0);
    EXPECT_EQ(event.GetGuestSheetCount(2), 2);
    EXPECT_EQ(event.GetSheetItemCount(CAKind::kGuest, 2), 2);
    // A floor plan has no items to count, and asking is answered with 0 rather than an exception,
    // unlike the bad sheet index further down.
    EXPECT_EQ(event.GetSheetItemCount(CAKind::kFloorPlan, 0), 0);

    struct Case
    {
        int id, sheet, pos;
    };
    // Id 14 is the telling case: it stands at index 3, where both sheet 1 and sheet 2 begin. The
    // empty sheet must be passed over, giving sheet 2, position 3 - 3 = 0.
    for (const Case c : {Case{11, 0, 0}, Case{13, 0, 2}, Case{14, 2, 0}, Case{15, 2, 1}})
    {
        EXPECT_EQ(event.GetGuestSheetIndex(c.id), c.sheet) << c.id;
        EXPECT_EQ(event.GetGuestPosInSheet(c.sheet, c.id), c.pos) << c.id;
        EXPECT_EQ(event.GetSheetItemId(CAKind::kGuest, c.sheet, c.pos), c.id) << c.id;
    }
    EXPECT_EQ(event.GetGuestSheetIndex(99), -1);
    EXPECT_EQ(event.GetGuestOrderIndex(99), -1);
    // The position is the order index minus the sheet's first index, here -1 - 3 = -4, so callers
    // cannot test for an absent id by comparing with -1.
    EXPECT_EQ(event.GetGuestPosInSheet(1, 99), -4) << "an absent id counts as order index -1";

    EXPECT_THROW(event.GetSheet(CAKind::kGuest, 3), bq::InvalidArgument);
    EXPECT_THROW(event.GetGuestSheetCount(-1), bq::InvalidArgument);
    // Sheet 2 holds two items, so position 2 is the first one past its end.
    EXPECT_THROW(event.GetSheetItemId(CAKind::kGuest, 2, 2), bq::InvalidArgument);

    // The first indexes still say 0, 3, 3 while the list has no entries. A plain subtraction would
    // give 0 - 3 = -3 for the last sheet; the count must stop at 0.
    event.m_guestOrder.RemoveAll();
    EXPECT_EQ(event.GetGuestSheetCount(2), 0) << "an empty order list gives empty sheets";
}

// The lookups by id remember where ids stand. Lists changed behind their
// back (as loading and hand-built events do) must still be answered as a
// search of the list would answer: ids close together and far apart, ids
// that come and go, moves that keep the size, a list in new storage, a copy
// of the event, and seated lists that share the seat lookup.
TEST_F(SheetsTest, LookupsByIdMatchASearchHoweverTheListsChanged)
{
    // Both ends of the int range, negatives and zero, which a lookup indexed directly by id could
    // not hold. The 5 is also among the ids 1 to 60; the duplicate in the pool does no harm, since
    // a list is searched before an id goes into it.
    const std::vector<int> farApart = {std::numeric_limits<int>::min(), -70000, -1, 0, 5, 1 << 20,
                                       std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()};
    for (const unsigned seed : {1u, 2u, 3u, 4u})
    {
        // Fixed seeds make a failure repeatable from the seed and step in its message. The plain
        // modulo keeps the sequence the same with different standard libraries, which
        // std::uniform_int_distribution does not promise. The argument n must be above 0.
        std::mt19937 random(seed);
        auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        CAEvent e;
        std::vector<int> pool;
        for (int id = 1; id <= 60; ++id)
            pool.push_back(id);
        // Even seeds mix the far apart ids in; odd seeds keep the close range alone, so both
        // layouts get a full run.
        if (seed % 2 == 0)
            pool.insert(pool.end(), farApart.begin(), farApart.end());
        for (int kind = 1; kind <= 3; ++kind)
            for (int i = 0; i < 3; ++i)
                e.GetSheets(kind).Add(CASheet("s", 0, -1));
        // The seaters are made directly in the map, so their own ids have to be set to match the
        // keys. Their seated lists take bare ids; this event has no guest objects.
        e.m_seaters[1].SetId(1);
        e.m_seaters[2].SetId(2);

        // Draws from the pool until it hits an id the list does not hold. After 100 misses it
        // falls back to a fixed value without searching for it, which is why the inserting callers
        // check Find once more.
        auto unused = [&](const CAIdList& list) {
            for (int tries = 0; tries < 100; ++tries)
                if (const int id = pool[static_cast<std::size_t>(below(static_cast<int>(pool.size())))];
                    list.Find(id) < 0)
                    return id;
            return std::numeric_limits<int>::min() + 1;  // not in the pool: never listed
        };
        // Makes one random change straight on the list, telling the event nothing. Swapping,
        // overwriting and rotating keep the size, so a lookup that noticed changes by the size
        // alone would give old answers. Changes that need entries are skipped when the list is too
        // short.
        auto change = [&](CAIdList& list) {
            const int size = list.GetSize();
            switch (below(6))
            {
            case 0:
                if (const int id = unused(list); list.Find(id) < 0)  // ids stay unique in a list
                    list.InsertAt(below(size + 1), id);
                break;
            case 1:
                if (size > 0)
                    list.RemoveAt(below(size));
                break;
            case 2:
                if (size > 1)
                    std::swap(list[below(size)], list[below(size)]);
                break;
            case 3:
                if (const int id = unused(list); size > 0 && list.Find(id) < 0)
                    list.SetAt(below(size), id);
                break;
            case 4:
                // Moves each id by one place at once: 1, 2, 3 becomes 2, 3, 1.
                if (size > 1)
                    std::rotate(list.begin(), list.begin() + 1, list.end());
                break;
            default:
            {
                // Keeps each id with a chance of three in four and assigns the result as a whole,
                // so many entries can vanish in one change.
                CAIdList fresh;
                for (int id : list)
                    if (below(4) != 0)
                        fresh.Add(id);
                list = fresh;
                break;
            }
            }
        };

        for (int step = 0; step < 300; ++step)
        {
            CAEvent copy;
            // True at steps 49, 99 and so on to 299. By then the lookups of e have been used many
            // times, so the copy is taken from an event that already remembers positions; changing
            // the copy must not alter what e answers in the next step.
            const bool onCopy = step % 50 == 49;
            if (onCopy)
                copy = e;  // its lists are its own from here on
            CAEvent& target = onCopy ? copy : e;
            // One kind changes per step while the checks below ask about the three of them, so
            // answers for untouched lists are tested next to those for the changed one.
            const int kind = 1 + below(3);
            change(target.GetOrder(kind));
            CAIdList& seated = target.m_seaters.Find(1 + below(2))->m_seated;
            change(seated);
            // In about one step of three the event is told. In the others it has to find out by
            // itself that its remembered positions are out of date.
            if (below(3) == 0)
                target.OrderChanged(kind);  // the lists above changed unannounced

            // New cuts of the changed list into its three sheets.
            CASheetArray& sheets = target.GetSheets(kind);
            const int size = target.GetOrder(kind).GetSize();
            // Cuts may equal each other or the size, which gives empty sheets in the middle or at
            // the end. They must be sorted, since first indexes may not decrease: with size 5,
            // draws 4 and 2 give sheets at 0, 2 and 4.
            std::vector<int> cuts = {below(size + 1), below(size + 1)};
            std::sort(cuts.begin(), cuts.end());
            sheets[1].m_firstIndex = cuts[0];
            sheets[2].m_firstIndex = cuts[1];

            for (int k = 1; k <= 3; ++k)
            {
                const CAIdList& order = target.GetOrder(k);
                const CASheetArray& cut = target.GetSheets(k);
                for (int probe = 0; probe < 12; ++probe)
                {
                    // The first two probes ask for ids missing from the list; the other ten take
                    // pool ids that may or may not be in it.
                    const int id = probe < 2 ? unused(order) : pool[static_cast<std::size_t>(below(static_cast<int>(pool.size())))];
                    const int index = order.Find(id);
                    // The expected sheet, found by plain search: the first one whose successor
                    // begins after the index, or the last one. With cuts 0, 3, 3 and index 3,
                    // sheets 0 and 1 fail the test and sheet 2 takes it. An absent id stays at -1.
                    int sheet = -1;
                    for (int i = 0; i < cut.GetSize() && index >= 0 && sheet < 0; ++i)
                        if (i + 1 == cut.GetSize() || cut[i + 1].m_firstIndex > index)
                            sheet = i;
                    const int orderIndex = k == 1 ? target.GetGuestOrderIndex(id)
                                           : k == 2 ? target.GetGroupOrderIndex(id)
                                                    : target.GetSeaterOrderIndex(id);
                    const int sheetIndex = k == 1 ? target.GetGuestSheetIndex(id)
                                           : k == 2 ? target.GetGroupSheetIndex(id)
                                                    : target.GetSeaterSheetIndex(id);
                    // Sheet 1 is asked for whether or not the id is on it, so negative results are
                    // expected too: index 2 with a first index of 4 gives -2.
                    const int pos = k == 1 ? target.GetGuestPosInSheet(1, id)
                                    : k == 2 ? target.GetGroupPosInSheet(1, id)
                                             : target.GetSeaterPosInSheet(1, id);
                    ASSERT_EQ(orderIndex, index) << "seed " << seed << " step " << step << " kind " << k << " id " << id;
                    ASSERT_EQ(sheetIndex, sheet) << "seed " << seed << " step " << step << " kind " << k << " id " << id;
                    ASSERT_EQ(pos, index - cut[1].m_firstIndex) << "seed " << seed << " step " << step << " id " << id;
                }
            }
            for (int probe = 0; probe < 12; ++probe)
            {
                const int seaterId = 1 + below(3);  // 3 does not exist
                const CAIdList& list = target.GetOrder(1 + below(3));  // any ids will do
                // The ids come from the order lists, not the seated lists. Both are filled from
                // the same pool, so the probes hit seated as well as unseated ids. The 7 merely
                // stands in when the order list is empty.
                const int id = list.IsEmpty() ? 7 : list[below(list.GetSize())];
                const CASeater* seater = target.m_seaters.Find(seaterId);
                // The two seaters are asked in random turn, so what is remembered for one must not
                // answer for the other. A seater that does not exist gives -1, not an exception.
                ASSERT_EQ(target.GetGuestSeatIndex(seaterId, id), seater ? seater->m_seated.Find(id) : -1)
                    << "seed " << seed << " step " << step << " seater " << seaterId << " id " << id;
            }
        }
    }
}

// "Family" and "FAMILY" both match, and the lower index wins. "Friend" is only the beginning of
// "friends" and must not match, and a name is searched among the sheets of its own kind.
TEST_F(SheetsTest, FindSheetIgnoresCaseAndTakesTheFirst)
{
    for (const char* name : {"Family", "friends", "FAMILY"})
        event.m_groupSheets.Add(CASheet(name, 0, -1));
    EXPECT_EQ(event.FindSheet(CAKind::kGroup, "family"), 0);
    EXPECT_EQ(event.FindSheet(CAKind::kGroupGuests, "FRIENDS"), 1) << "kind 4 uses the group sheets";
    EXPECT_EQ(event.FindSheet(CAKind::kGroup, "Friend"), -1);
    EXPECT_EQ(event.FindSheet(CAKind::kGuest, "family"), -1);
}

TEST_F(SheetsTest, InsertedSheetsGetTheirFirstItem)
{
    AddSheets({"A", "B"});
    // Without a name the sheet is called after its place: the third one becomes "Sheet 3".
    event.InsertSheet(CAKind::kGroup, -1);
    EXPECT_EQ(event.GetSheet(CAKind::kGroup, 2).m_name, "Sheet 3");

    EXPECT_EQ(event.GetGuestSheetCount(0), 1);
    EXPECT_EQ(event.GetGuestSheetCount(1), 1);
    for (int sheet = 0; sheet < 3; ++sheet)
    {
        const int id = event.GetSheet(CAKind::kGroup, sheet).m_defaultId;
        EXPECT_EQ(event.GetSheetItemId(CAKind::kGroup, sheet, 0), id);
        EXPECT_EQ(event.GetItemFieldText(CAKind::kGroup, id, kFieldGroupName), "Unassigned");
        EXPECT_TRUE(event.IsUnassignedGroup(id));
    }
    const CASeater* first = event.GetSeaterAt(0, 0);
    const CASeater* second = event.GetSeaterAt(1, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->m_values.GetText(kFieldSeaterName), "Unassigned");
    // Unassigned seaters get distinct names by a number, while the groups checked above all share
    // the plain name.
    EXPECT_EQ(second->m_values.GetText(kFieldSeaterName), "Unassigned1");
    EXPECT_EQ(second->m_typeId, 1);
    EXPECT_TRUE(event.IsUnassignedSeater(second->GetId()));
    // -1 means no item, so it must not be taken for an unassigned group.
    EXPECT_FALSE(event.IsUnassignedGroup(-1));

    // The guest of sheet 1 sits in the unassigned group and seater of sheet 1.
    const CAGuest* guest = event.m_guests.Find(event.GetSheetItemId(CAKind::kGuest, 1, 0));
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(guest->m_groupId, event.GetSheet(CAKind::kGroup, 1).m_defaultId);
    EXPECT_EQ(guest->m_seaterId, second->GetId());
    ExpectConsistent(event);
}

TEST_F(SheetsTest, OperationsSendTheirCodesInOrderOnlyWhileRecording)
{
    AddSheets({"A", "B", "C"});
    StartRecording();

    event.RenameSheet(CAKind::kSeater, 1, "Tables");
    // ASSERT rather than EXPECT, because the next lines index into the notices.
    ASSERT_EQ(recorder->Codes(), std::vector<int>{0x100});
    EXPECT_EQ(recorder->Notices()[0].args.sheet->m_name, "Tables");
    EXPECT_EQ(recorder->Notices()[0].args.viewKind, CAKind::kSeater);
    EXPECT_EQ(recorder->Notices()[0].args.index, 1);

    recorder->Clear();
    // Index 1 puts D between A and B, so the group sheets now run A, D, B, C while the other kinds
    // still have three.
    event.InsertSheet(CAKind::kGroupGuests, 1, "D");
    EXPECT_EQ(recorder->Codes(), (std::vector<int>{0x101, 0x121}));
    EXPECT_EQ(recorder->Notices()[0].args.viewKind, CAKind::kGroup) << "kind 4 is a group sheet list";
    EXPECT_EQ(recorder->Notices()[0].args.index, 1);

    recorder->Clear();
    event.MoveSheet(CAKind::kGuest, 2, 0);
    ASSERT_EQ(recorder->Codes(), (std::vector<int>{0x102, 0x101}));
    EXPECT_EQ(recorder->Notices()[0].args.index, 2) << "deleted at its old place";
    EXPECT_EQ(recorder->Notices()[1].args.index, 0) << "inserted at its new place";
    EXPECT_EQ(recorder->Notices()[1].args.sheet->m_name, "C");

    recorder->Clear();
    // The move made C guest sheet 0, with one guest. Two more make three, hence the three 0x112
    // ahead of the sheet's own 0x102. The recorder is cleared again after this so that the new
    // guests' notices do not mix in.
    event.NewGuest(0, -1);
    event.NewGuest(0, -1);
    recorder->Clear();
    event.DeleteSheet(CAKind::kGuest, 0);
    EXPECT_EQ(recorder->Codes(), (std::vector<int>{0x112, 0x112, 0x112, 0x102}));
    // 1 + 1 + 1 + 2 + 1 = 6. Inserting a sheet with its first item, or deleting one with its three
    // guests, counts as a single step.
    EXPECT_EQ(undo.GetUndoStepCount(), 6u) << "rename, insert, move, two new guests, delete";

    // Suspended, as while the Event Wizard builds the event: silent, nothing
    // recorded, the model still changes.
    undo.Enable(false);
    recorder->Clear();
    event.RenameSheet(CAKind::kGuest, 0, "Quiet");
    event.InsertSheet(CAKind::kGuest, -1, "E");
    event.MoveSheet(CAKind::kGuest, 0, 1);
    event.DeleteSheet(CAKind::kGuest, 0);
    EXPECT_TRUE(recorder->Codes().empty());
    // Disabling also leaves the six earlier steps out of reach, not just the four operations
    // above.
    EXPECT_FALSE(undo.CanUndo());
    // The guest sheets go from A, B to Quiet, B, then Quiet, B, E, then B, Quiet, E, and deleting
    // the first leaves Quiet in front.
    EXPECT_EQ(event.GetSheet(CAKind::kGuest, 0).m_name, "Quiet");
    ExpectConsistent(event);
}

// Units on the undo stack at the moment of each notice: shows whether an
// operation records its step before or after the views hear of it.
class UndoDepthAtNotice : public CAModelChangeListener
{
public:
    // Registers itself for as long as it lives, so it must be destroyed before the undo manager it
    // refers to; a local in the test body is.
    explicit UndoDepthAtNotice(const CAUndoManager& undo) : m_undo(undo) { AddModelChangeListener(this); }
    ~UndoDepthAtNotice() override { RemoveModelChangeListener(this); }
    void OnModelChange(int code, const CAModelChange&) override
    {
        // The depth has to be read inside the notice. Read after the operation returns, it would
        // be the same whichever came first.
        seen.push_back({code, m_undo.GetUndoStack().GetCount()});
    }
    std::vector<std::pair<int, std::size_t>> seen;

private:
    const CAUndoManager& m_undo;
};

TEST_F(SheetsTest, SheetStepsAreRecordedBeforeTheNoticeThatEndsThem)
{
    AddSheets({"A", "B", "C"});
    StartRecording();
    using Seen = std::vector<std::pair<int, std::size_t>>;

    UndoDepthAtNotice depth(undo);
    event.RenameSheet(CAKind::kGuest, 0, "X");
    EXPECT_EQ(depth.seen, (Seen{{0x100, 1}}));
    depth.seen.clear();

    // A move is announced as gone from its old place before anything is
    // recorded; its step is there by the time it arrives at the new place.
    event.MoveSheet(CAKind::kGuest, 2, 0);
    // The rename left one step. The first notice of the move still sees that 1, the second sees 2.
    EXPECT_EQ(depth.seen, (Seen{{0x102, 1}, {0x101, 2}}));
}

TEST_F(SheetsTest, MoveTakesTheItemsAlongAndUndoPutsThemBack)
{
    AddSheets({"A", "B", "C"});
    // Added before recording starts, so the first Undo takes back the move and nothing else.
    event.NewGuest(1, -1);
    event.NewGuest(2, -1);
    event.NewGuest(2, -1);
    StartRecording();
    const std::string before = Snapshot(event);
    const std::vector<int> order = Ids(event.m_guestOrder); // A:1, B:2, C:3 guests

    event.MoveSheet(CAKind::kGuest, 2, 0);
    // The block of C (indexes 3 to 5) goes to the front with its inner order kept, followed by A's
    // one guest and B's two. The first indexes become 0, 3 and 4.
    const std::vector<int> expected = {order[3], order[4], order[5], order[0], order[1], order[2]};
    EXPECT_EQ(Ids(event.m_guestOrder), expected);
    EXPECT_EQ(event.GetSheet(CAKind::kGuest, 0).m_name, "C");
    EXPECT_EQ(event.GetSheet(CAKind::kGuest, 1).m_firstIndex, 3);
    EXPECT_EQ(event.GetSheet(CAKind::kGuest, 2).m_firstIndex, 4);
    ExpectConsistent(event);
    const std::string moved = Snapshot(event);

    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(Snapshot(event), before);
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(Snapshot(event), moved);

    // A group sheet moves its unassigned group with it.
    event.MoveSheet(CAKind::kGroup, 0, 2);
    EXPECT_EQ(event.GetSheet(CAKind::kGroup, 2).m_name, "A");
    ExpectConsistent(event);
}

// With two sheets the destination must be 0 or 1; -1 does not mean the end here as it does for
// InsertSheet. Moving a sheet to its own place is allowed, but must return without notices or an
// undo step, or the user would get an undo that does nothing.
TEST_F(SheetsTest, MoveToABadIndexOrToItsOwnPlaceChangesNothing)
{
    AddSheets({"A", "B"});
    StartRecording();
    const std::string before = Snapshot(event);
    EXPECT_THROW(event.MoveSheet(CAKind::kGuest, 0, 2), bq::InvalidArgument);
    EXPECT_THROW(event.MoveSheet(CAKind::kGuest, 0, -1), bq::InvalidArgument);
    EXPECT_THROW(event.MoveSheet(CAKind::kGuest, 5, 0), bq::InvalidArgument);
    event.MoveSheet(CAKind::kGuest, 1, 1);
    EXPECT_EQ(Snapshot(event), before);
    EXPECT_TRUE(recorder->Codes().empty());
    EXPECT_FALSE(undo.CanUndo()) << "no empty undo step";
}

TEST_F(SheetsTest, DeletingASeaterSheetHandsItsGuestsToTheNeighbour)
{
    AddSheets({"A", "B"});
    // Two more guests on A, one of them at a real seater of A.
    const int seater = event.NewSeater(0, -1, "Round")->GetId();
    const int g1 = event.NewGuest(0, -1)->GetId();
    const int g2 = event.NewGuest(0, -1)->GetId();
    event.MoveGuest(g2, -1, -1, -1, -1, seater, -2);
    // Read before the delete, because the sheet moves from index 1 to 0 afterwards; the id is what
    // stays the same.
    const int targetId = event.GetSheet(CAKind::kSeater, 1).m_defaultId;
    // Expected order: the neighbour's own guests first, then those of the deleted sheet's seaters
    // in sheet order. Here that is B's guest, A's first guest, g1 from the unassigned seater, then
    // g2 from the real one.
    std::vector<int> expectedSeated = Ids(event.m_seaters.Find(targetId)->m_seated);
    for (int id : event.m_seaters.Find(event.GetSheet(CAKind::kSeater, 0).m_defaultId)->m_seated)
        expectedSeated.push_back(id);
    expectedSeated.push_back(g2);
    const int guests = event.m_guests.GetCount();
    StartRecording();
    const std::string before = Snapshot(event);

    ASSERT_TRUE(event.DeleteSheet(CAKind::kSeater, 0));
    EXPECT_EQ(event.m_guests.GetCount(), guests) << "no guest is deleted";
    ASSERT_EQ(event.m_seaterSheets.GetSize(), 1);
    EXPECT_EQ(event.GetSheet(CAKind::kSeater, 0).m_defaultId, targetId);
    EXPECT_EQ(Ids(event.m_seaters.Find(targetId)->m_seated), expectedSeated);
    // The real seater goes with its sheet; only the guests are handed on.
    EXPECT_EQ(event.m_seaters.Find(seater), nullptr);
    EXPECT_NE(event.m_guests.Find(g1), nullptr);
    ExpectConsistent(event);
    const std::string deleted = Snapshot(event);

    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(Snapshot(event), before);
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(Snapshot(event), deleted);
}

TEST_F(SheetsTest, DeletingAGuestSheetDeletesItsGuests)
{
    AddSheets({"A", "B"});
    event.NewGuest(1, -1);
    // The ids are noted beforehand, since sheet 1 can no longer be asked once it is gone. Unlike a
    // group or seater sheet, a guest sheet takes its guests with it.
    const std::vector<int> onA = {event.GetSheetItemId(CAKind::kGuest, 0, 0)};
    const std::vector<int> onB = {event.GetSheetItemId(CAKind::kGuest, 1, 0), event.GetSheetItemId(CAKind::kGuest, 1, 1)};
    ASSERT_TRUE(event.DeleteSheet(CAKind::kGuest, 1));
    for (int id : onB)
        EXPECT_EQ(event.m_guests.Find(id), nullptr);
    EXPECT_EQ(Ids(event.m_guestOrder), onA);
    ExpectConsistent(event);
}

// The undo of a group or seater sheet's delete, and the redo of its insert,
// bring the sheet back linked to its unassigned item: new guests of the
// sheet must find their group and seater.
TEST_F(SheetsTest, TheSheetKeepsItsUnassignedItemThroughUndoAndRedo)
{
    AddSheets({"A", "B"});
    const int member = event.NewGuest(1, -1)->GetId();
    const int real = event.NewGroup(1, -1, "Cousins")->GetId();
    // Sheet 1 now has one guest in its unassigned group and one in a real group, so the undo has
    // to restore both lists.
    event.MoveGuest(member, -1, -1, real, -2, -1, -1);
    StartRecording();

    for (int kind : {CAKind::kGroup, CAKind::kSeater})
    {
        const std::string before = Snapshot(event);
        const int unassigned = event.GetSheet(kind, 1).m_defaultId;
        ASSERT_TRUE(event.DeleteSheet(kind, 1));
        EXPECT_FALSE(kind == CAKind::kGroup ? event.IsUnassignedGroup(unassigned) : event.IsUnassignedSeater(unassigned));
        ASSERT_TRUE(undo.Undo());
        EXPECT_EQ(Snapshot(event), before) << "kind " << kind;
        EXPECT_EQ(event.GetSheet(kind, 1).m_defaultId, unassigned);
        // The second round checks that redo leaves the step fit to be undone again. It also ends
        // with the sheet in place, which the next kind and the new guest below rely on.
        ASSERT_TRUE(undo.Redo());
        ASSERT_TRUE(undo.Undo());
        EXPECT_EQ(Snapshot(event), before) << "kind " << kind << " after a second undo";
    }
    // A snapshot shows that the ids match; adding a guest shows that the restored sheets can be
    // used.
    const CAGuest* guest = event.NewGuest(1, -1);
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(guest->m_groupId, event.GetSheet(CAKind::kGroup, 1).m_defaultId);
    EXPECT_EQ(guest->m_seaterId, event.GetSheet(CAKind::kSeater, 1).m_defaultId);

    // Insert, undo, redo: the redone sheet has its unassigned items again.
    for (int kind : {CAKind::kGroup, CAKind::kSeater})
    {
        event.InsertSheet(kind, -1, "C");
        const std::string inserted = Snapshot(event);
        ASSERT_TRUE(undo.Undo());
        ASSERT_TRUE(undo.Redo());
        EXPECT_EQ(Snapshot(event), inserted) << "kind " << kind;
        const int id = event.GetSheet(kind, 2).m_defaultId;
        EXPECT_TRUE(kind == CAKind::kGroup ? event.IsUnassignedGroup(id) : event.IsUnassignedSeater(id));
    }
    // The guest sheet comes last, when group and seater sheet 2 already exist for its first guest.
    event.InsertSheet(CAKind::kGuest, -1, "C");
    ExpectConsistent(event);
}

TEST_F(SheetsTest, DeletingTheOnlySheetThatHoldsGroupsIsRefusedUntouched)
{
    AddSheets({"A"});
    // A second group sheet with nothing in it cannot take the guests either.
    event.InsertSheetAt(CAKind::kGroup, 1, CASheet("Empty", -1, -1));
    StartRecording();
    const std::string before = Snapshot(event);

    for (int kind : {CAKind::kGroup, CAKind::kSeater})
    {
        // Cleared in each pass, so that the 557 checked below cannot be left over from the kind
        // before.
        GetUIState().SetError(0);
        EXPECT_FALSE(event.CanDeleteSheet(kind, 0));
        EXPECT_FALSE(event.DeleteSheet(kind, 0)) << "kind " << kind;
        EXPECT_EQ(GetUIState().GetErrorId(), 557);
    }
    EXPECT_EQ(Snapshot(event), before);
    EXPECT_TRUE(recorder->Codes().empty());
    EXPECT_FALSE(undo.CanUndo());

    // The empty sheet itself goes; so may the only guest sheet.
    EXPECT_TRUE(event.DeleteSheet(CAKind::kGroup, 1));
    // Allowed although it is the only one: its guests are deleted with it and need no other sheet
    // to go to. After that index 0 is out of range, so a further delete throws instead of
    // returning false.
    EXPECT_TRUE(event.DeleteSheet(CAKind::kGuest, 0));
    EXPECT_EQ(event.m_guests.GetCount(), 0);
    EXPECT_THROW(event.DeleteSheet(CAKind::kGuest, 0), bq::InvalidArgument);
}

// The counts are read between the changes, so a remembered count that was not refreshed would
// show. A new table adds nothing, a new guest on guest sheet 0 counts at seater sheet 0, and
// moving that guest to the table turns 2 and 1 into 1 and 2.
TEST_F(SheetsTest, SeaterSheetGuestCountIsCurrentAfterEveryChange)
{
    AddSheets({"A", "B"});
    const int table = event.NewSeater(1, -1, "Round")->GetId();
    EXPECT_EQ(event.GetSeaterSheetGuestCount(0), 1);
    EXPECT_EQ(event.GetSeaterSheetGuestCount(1), 1);
    const int guest = event.NewGuest(0, -1)->GetId();
    EXPECT_EQ(event.GetSeaterSheetGuestCount(0), 2);
    event.MoveGuest(guest, -1, -1, -1, -1, table, -2);
    EXPECT_EQ(event.GetSeaterSheetGuestCount(0), 1);
    EXPECT_EQ(event.GetSeaterSheetGuestCount(1), 2);
    event.DeleteGuest(guest);
    EXPECT_EQ(event.GetSeaterSheetGuestCount(1), 1);
    EXPECT_EQ(event.FindSeaterByName("ROUND"), event.m_seaters.Find(table));
    EXPECT_EQ(event.FindSeaterByName("Square"), nullptr);
}

} // namespace
