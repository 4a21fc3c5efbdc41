// Pasting items read from the clipboard: whatever a block holds, the event
// gets sound new items, keeps its rules, saves and opens again, and each
// paste is one undo step that gives back the event as it was.

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "model/CAClipboardData.h"
#include "model/CAEventDump.h"
#include "platform/core/InvalidArgument.h"
#include "tests/clipboard/ClipboardOffer.h"
#include "tests/model/ItemOpsFixture.h"

namespace cliptest
{
namespace
{

using Ids = std::vector<int>;

class ClipboardPasteTest : public itemops::ItemOpsTest
{
protected:
    // The items of a block, read as a paste reads them.
    template <class Item>
    std::unique_ptr<CAOleDataObject> Read(const std::vector<const Item*>& items)
    {
        auto data = std::make_unique<CAOleDataObject>(OfferBlock(items.front()->GetClassName(), BlockOf(items)));
        EXPECT_TRUE(data->LoadObjects());
        return data;
    }

    // Pastes and checks what every paste must leave behind: an event whose
    // rules hold, that saves and opens again as it is, with counters far from
    // running out, and one more undo step, which gives back the event as it
    // was; redo pastes again. Ends with the items pasted.
    Ids ExpectSoundPaste(const CAOleDataObject& data, const CAPastePlace& place)
    {
        const std::string before = itemops::WholeEvent(event, false);
        const std::size_t steps = manager.GetUndoStepCount();
        const Ids pasted = PasteModelItems(event, data, place);
        EXPECT_EQ(itemops::CheckInvariants(event), "");
        EXPECT_LT(event.m_lastGuestId, 1000);
        EXPECT_LT(event.m_lastGroupId, 1000);
        EXPECT_LT(event.m_lastSeaterId, 1000);

        const std::vector<std::uint8_t> file = SaveEventToBytes(event);
        CAEvent reopened;
        CAEventFileError error;
        EXPECT_TRUE(LoadEventFromBytes(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()),
                                       "pasted.event", reopened, {}, &error))
            << error.text;
        EXPECT_EQ(DumpEvent(reopened), DumpEvent(event));

        const std::string after = itemops::WholeEvent(event);
        EXPECT_EQ(manager.GetUndoStepCount(), steps + 1);
        EXPECT_TRUE(manager.Undo());
        EXPECT_EQ(itemops::WholeEvent(event, false), before);
        EXPECT_TRUE(manager.Redo());
        EXPECT_EQ(itemops::WholeEvent(event), after);
        return pasted;
    }

    const CAGuest& GuestAt(int id) const { return *event.m_guests.Find(id); }
};

TEST_F(ClipboardPasteTest, CutAndPasteKeepsTheItemsWhileCopiesPastedAgainGetNewIds)
{
    const int a1 = Group("A1"), ta1 = Seater("TA1");
    auto data = Read<CAGuest>({&GuestAt(4), &GuestAt(5)});
    {
        CAUndoGroup cut;
        event.DeleteGuest(4);
        event.DeleteGuest(5);
    }

    // Back at the head of sheet A, in their group and at their seater, whose
    // sheets have the target's name.
    EXPECT_EQ(ExpectSoundPaste(*data, {.sheet = 0, .sheetPos = 0}), (Ids{4, 5}));
    EXPECT_EQ(GuestSheet(0), (Ids{4, 5, 1, 3, 6}));
    EXPECT_EQ(Members(a1), (Ids{3, 4, 5}));
    EXPECT_EQ(Seated(ta1), (Ids{3, 4, 5}));
    EXPECT_EQ(GuestAt(5).m_values.GetText(452), "guest5");

    // The same copies again: their ids are taken now.
    EXPECT_EQ(ExpectSoundPaste(*data, {.sheet = 0, .sheetPos = 5}), (Ids{10, 11}));
    EXPECT_EQ(GuestSheet(0), (Ids{4, 5, 1, 3, 6, 10, 11}));
    EXPECT_EQ(Members(a1), (Ids{3, 4, 5, 10, 11}));
    EXPECT_EQ(GuestAt(11).m_values.GetText(452), "guest5");
}

TEST_F(ClipboardPasteTest, HostileGuestsArePastedAsSoundNewGuests)
{
    const int a1 = Group("A1"), b1 = Group("B1"), ta1 = Seater("TA1"), tb1 = Seater("TB1");
    struct Case
    {
        const char* what;
        int id, group, seater, meal;
        bool keepsId;
        int expectGroup, expectSeater;
    };
    const Case cases[] = {
        {"id 0", 0, a1, ta1, -1, false, a1, ta1},
        {"a negative id", -7, a1, ta1, -1, false, a1, ta1},
        {"the largest id", INT_MAX, a1, ta1, -1, false, a1, ta1},
        {"an id above the event's counter", 50, a1, ta1, -1, false, a1, ta1},
        {"the id of a guest of the event", 3, a1, ta1, -1, false, a1, ta1},
        {"a free id the event gave out", 4, a1, ta1, -1, true, a1, ta1},
        {"a group and seater that do not exist", -1, 999, -5, -1, false, UnassignedGroup(0), UnassignedSeater(0)},
        {"a group and seater of a sheet of another name", -1, b1, tb1, -1, false, UnassignedGroup(0),
         UnassignedSeater(0)},
        {"a meal that no meal has", -1, a1, ta1, INT_MIN, false, a1, ta1},
    };
    event.DeleteGuest(4); // frees id 4
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CAGuest hostile;
        hostile.SetId(c.id);
        hostile.m_groupId = c.group;
        hostile.m_seaterId = c.seater;
        hostile.m_mealId = c.meal;
        hostile.m_values.SetText(452, c.what);
        hostile.m_values.SetText(450, "12345"); // a computed field: stored, never read back
        const int fresh = event.m_lastGuestId + 1;
        const Ids pasted = ExpectSoundPaste(*Read<CAGuest>({&hostile}), {.sheet = 0, .sheetPos = 0});
        ASSERT_EQ(pasted.size(), 1u);
        EXPECT_EQ(pasted[0], c.keepsId ? c.id : fresh);
        const CAGuest& stored = GuestAt(pasted[0]);
        EXPECT_EQ(stored.m_groupId, c.expectGroup);
        EXPECT_EQ(stored.m_seaterId, c.expectSeater);
        EXPECT_EQ(stored.m_mealId, c.meal);
        EXPECT_EQ(stored.GetFieldText(450), std::to_string(pasted[0]));
        EXPECT_EQ(stored.m_values.GetText(452), c.what);
        ASSERT_TRUE(manager.Undo());
    }
}

TEST_F(ClipboardPasteTest, PastedGroupsAndSeatersTakeInOnlyUnassignedGuests)
{
    const int a1 = Group("A1"), ta1 = Seater("TA1");
    // Guest 3 is in a real group and at a real seater; 1 and 2 are unassigned
    // in sheets A and B; 999 and -4 name nobody; 1 is listed twice.
    CAGroup group;
    group.SetId(a1); // taken
    group.m_values.SetText(351, "Pasted");
    for (int member : {3, 1, 999, 1, 2, -4})
        group.m_members.Add(member);
    const int freshGroup = event.m_lastGroupId + 1;
    EXPECT_EQ(ExpectSoundPaste(*Read<CAGroup>({&group}), {.sheet = 0, .sheetPos = 1}), (Ids{freshGroup}));
    EXPECT_EQ(event.GetSheetItemId(CAKind::kGroup, 0, 1), freshGroup);
    EXPECT_EQ(Members(freshGroup), (Ids{1, 2}));
    EXPECT_EQ(Members(a1), (Ids{3, 4, 5}));

    CASeater seater;
    seater.SetId(INT_MAX);
    seater.m_typeId = 12345; // no such type: the seater has no seats
    for (int seated : {3, 6, 6})
        seater.m_seated.Add(seated);
    const int freshSeater = event.m_lastSeaterId + 1;
    EXPECT_EQ(ExpectSoundPaste(*Read<CASeater>({&seater}), {.sheet = 1, .sheetPos = 1}), (Ids{freshSeater}));
    EXPECT_EQ(event.GetSheetItemId(CAKind::kSeater, 1, 1), freshSeater);
    EXPECT_EQ(Seated(freshSeater), (Ids{6}));
    EXPECT_EQ(Seated(ta1), (Ids{3, 4, 5}));
    EXPECT_EQ(event.m_seaters.Find(freshSeater)->GetFieldText(405), "0");
}

TEST_F(ClipboardPasteTest, EachGridKindsPlaceTakesTheCopiesInOrder)
{
    const int a1 = Group("A1"), a2 = Group("A2"), ta1 = Seater("TA1");
    struct Case
    {
        const char* what;
        CAPastePlace place;
        std::function<Ids()> list;
        Ids expected; // 0 and -1 stand for the two new ids
    };
    const Case cases[] = {
        {"guests view, sheet B at position 1", {.sheet = 1, .sheetPos = 1}, [&] { return GuestSheet(1); },
         {2, 0, -1, 7, 8, 9}},
        {"groups view, a group's row: the end of its members", {.groupId = a2}, [&] { return Members(a2); },
         {6, 0, -1}},
        {"a group's guests at position 1", {.groupId = a1, .groupPos = 1}, [&] { return Members(a1); },
         {3, 0, -1, 4, 5}},
        {"a seater's guests at seat 0", {.seaterId = ta1, .seatPos = 0}, [&] { return Seated(ta1); },
         {0, -1, 3, 4, 5}},
    };
    auto data = Read<CAGuest>({&GuestAt(1), &GuestAt(2)});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int first = event.m_lastGuestId + 1;
        EXPECT_EQ(ExpectSoundPaste(*data, c.place), (Ids{first, first + 1}));
        Ids expected = c.expected;
        for (int& id : expected)
            id = id == 0 ? first : id == -1 ? first + 1 : id;
        EXPECT_EQ(c.list(), expected);
        ASSERT_TRUE(manager.Undo());
    }
}

TEST_F(ClipboardPasteTest, APlaceTheEventDoesNotHaveChangesNothing)
{
    const std::string before = itemops::WholeEvent(event);
    auto guests = Read<CAGuest>({&GuestAt(1)});
    EXPECT_THROW(PasteModelItems(event, *guests, {.sheet = 7, .sheetPos = 0}), bq::InvalidArgument);
    EXPECT_THROW(PasteModelItems(event, *guests, {.sheet = 0, .sheetPos = 99}), bq::InvalidArgument);
    auto groups = Read<CAGroup>({event.m_groups.Find(Group("A1"))});
    EXPECT_THROW(PasteModelItems(event, *groups, {.sheet = 5, .sheetPos = 1}), bq::InvalidArgument);
    EXPECT_TRUE(PasteModelItems(event, CAOleDataObject(), {}).empty());
    EXPECT_EQ(itemops::WholeEvent(event), before);
    EXPECT_FALSE(manager.CanUndo());
}

// The fuzz target's seeds are blocks of this event's items, as a copy in the
// grids writes them. With BANQUORA_WRITE_FUZZ_SEEDS set this writes them
// anew; otherwise it checks that each still reads as a paste reads it.
TEST_F(ClipboardPasteTest, FuzzSeedsAreBlocksOfCopiedItems)
{
    CAGuest& longName = *event.m_guests.Find(3);
    longName.m_values.SetText(454, std::string(300, 'L'));
    const struct
    {
        const char* file;
        const char* itemClass;
        std::string block;
    } seeds[] = {
        {"guests.bin", "CAGuest", BlockOf<CAGuest>({&GuestAt(3), &GuestAt(4), &GuestAt(1)})},
        {"groups.bin", "CAGroup", BlockOf<CAGroup>({event.m_groups.Find(Group("A1")), event.m_groups.Find(Group("B1"))})},
        {"seaters.bin", "CASeater", BlockOf<CASeater>({event.m_seaters.Find(Seater("TA1"))})},
    };
    const std::string folder = std::string(BANQUORA_TEST_DATA) + "/fuzz/clipboard/";
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.file);
        if (std::getenv("BANQUORA_WRITE_FUZZ_SEEDS"))
            std::ofstream(folder + seed.file, std::ios::binary) << seed.block;
        std::ifstream in(folder + seed.file, std::ios::binary);
        ASSERT_TRUE(in.good());
        std::ostringstream stored;
        stored << in.rdbuf();
        CAOleDataObject data(OfferBlock(seed.itemClass, stored.str()));
        EXPECT_TRUE(data.LoadObjects());
    }
}

} // namespace
} // namespace cliptest
