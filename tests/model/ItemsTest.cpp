// Guests, groups and seaters against a small event: the fields computed from
// the event, field writes with their undo units and notices, records and
// copies.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAUndoManager.h"
#include "model/CAUndoUnit.h"
#include "platform/core/Archive.h"

namespace
{
using Notice = std::tuple<int, int, int>; // code, item id, field id

// Builds one small event in memory and checks what guests, groups and seaters read from it, write
// to it and announce. The fixture shares three objects between its tests: the event, an undo
// manager and a recorder of change notices. SetUp makes the event current without any history, and
// a test that checks undo units or notices calls StartRecording before its first write. Field
// writes then leave units in the undo manager and notices in the recorder, which Notices()
// flattens for comparison. Tests outside the fixture set or clear the current event themselves,
// because it is global state.
class ItemsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Type 1 is the event's own "Unknown".
        event.m_seaterTypes.Add(
            CASeaterType(2, 541, CASeaterType::kShapeCircle, 8, 0, 9.0f, 9.0f, CASeaterType::kUnitFeet));
        event.m_seaterTypes.Add(
            CASeaterType(3, 544, CASeaterType::kShapeRectangle, 10, 1, 9.0f, 4.0f, CASeaterType::kUnitFeet));
        AddMeal(3, "Beef");
        AddMeal(8, "Fish");

        // Indexing the map creates the entry under that key, but the item's own id is a separate
        // member and has to be set to match.
        CAGroup& family = event.m_groups[1];
        family.m_id = 1;
        family.m_values.SetText(kFieldGroupName, "Family");

        // Seater 1: eight seats, ten guests (over-full).
        CASeater& table = event.m_seaters[1];
        table.m_id = 1;
        table.m_typeId = 2;
        table.m_values.SetText(kFieldSeaterName, "T1");
        // Ids are added in ascending order, so guest n lands at index n - 1 in both lists. The
        // seat numbers, positions and notice orders expected below depend on this.
        for (int id = 1; id <= 10; ++id)
        {
            CAGuest& guest = event.m_guests[id];
            guest.m_id = id;
            guest.m_groupId = 1;
            guest.m_seaterId = 1;
            family.m_members.Add(id);
            table.m_seated.Add(id);
        }
        // The group lists a guest the event does not hold.
        family.m_members.Add(77);
        // The unknown id still counts as a used seat: 11 entries against 8 seats give -3
        // available. It gets no notice, since there is no guest to announce.
        table.m_seated.Add(77);

        // Seater 2 has a type id no type has; guest 11 sits there alone.
        CASeater& odd = event.m_seaters[2];
        odd.m_id = 2;
        odd.m_typeId = 99;
        CAGuest& lone = event.m_guests[11];
        lone.m_id = 11;
        lone.m_groupId = 5; // no such group
        lone.m_seaterId = 2;
        odd.m_seated.Add(11);

        SetCurrentEvent(&event);
    }

    // The current document points at this fixture's members, so it has to be cleared before they
    // are destroyed.
    void TearDown() override { ClearCurrentDoc(); }

    // Appends without looking for an equal name, which lets later tests create two meals called
    // "Beef".
    void AddMeal(int id, const char* name)
    {
        CAMeal meal;
        meal.m_id = id;
        meal.m_name = name;
        event.m_meals.Add(meal);
    }

    // Opens the event as a document whose undo manager records.
    void StartRecording()
    {
        // Replaces the current event set by SetUp with the same event plus an undo manager. Both
        // pointers refer to fixture members, which stay alive until TearDown has cleared the
        // document.
        CACurrentDocParts parts;
        parts.event = &event;
        parts.undoManager = &undo;
        SetCurrentDocParts(std::move(parts));
    }

    // Returns the notices in the order they arrived, so comparing the vectors also checks the
    // sequence. An item id of -100 marks a notice without an item and stays distinct from -1, the
    // id of a newly made object.
    std::vector<Notice> Notices() const
    {
        std::vector<Notice> out;
        // The id is read through the item pointer now, not when the notice was sent, so the items
        // must still exist when this is called.
        for (const auto& n : recorder.Notices())
            out.emplace_back(n.code, n.args.item ? n.args.item->GetId() : -100, n.args.fieldId);
        return out;
    }

    std::size_t UnitCount() const { return undo.GetUndoStack().GetCount(); }

    // Returns the event's own item rather than a copy, which matters because only the event's own
    // items record their writes. The id must exist, since the result of Find is dereferenced
    // unchecked.
    CAGuest& Guest(int id) { return *event.m_guests.Find(id); }

    CAEvent event;
    CAUndoManager undo;
    // Collects notices from its construction on. Tests call Clear() between steps so that each
    // comparison covers only the latest writes.
    CAModelChangeRecorder recorder;
};
} // namespace

TEST_F(ItemsTest, GuestFieldsComputedFromTheEvent)
{
    // Writing to m_values directly stores the text without going through SetFieldText, so no undo
    // unit or notice is involved.
    Guest(9).m_values.SetText(kFieldGuestTitle, "Mr.");
    struct Case
    {
        int guest;
        int field;
        const char* text;
    };
    // The seat number is the index plus one and is not capped by the seats, so guest 10 reads "10"
    // at a table for eight. An unknown field such as 2000 reads as empty text. For guest 11 the
    // missing type turns the used count into "0" although one guest is seated; the seater itself
    // reports "1" in the next test.
    const Case cases[] = {
        // Guest 9 sits at index 8 of a seater with eight seats.
        {9, kFieldGuestID, "9"},
        {9, kFieldGuestGroupID, "1"},
        {9, kFieldGuestGroupName, "Family"},
        {9, kFieldGuestMealID, "-1"},
        {9, kFieldGuestMeal, ""},
        {9, kFieldGuestSeaterID, "1"},
        {9, kFieldGuestSeaterName, "T1"},
        {9, kFieldGuestSeatNumber, "9"},
        {10, kFieldGuestSeatNumber, "10"},
        {9, kFieldGuestSeats, "8"},
        {9, kFieldGuestSeatsUsed, "11"},
        {9, kFieldGuestSeatsAvailable, "-3"},
        {9, kFieldGuestSeaterTypeID, "2"},
        {9, kFieldGuestSeaterTypeName, "Circle1"},
        {9, kFieldGuestSeaterType, "Circle"},
        {9, kFieldGuestTitle, "Mr."},
        {9, 2000, ""},
        // Guest 11: no such group, a seater whose type is unknown.
        {11, kFieldGuestGroupName, ""},
        {11, kFieldGuestSeatNumber, "1"},
        {11, kFieldGuestSeats, "0"},
        {11, kFieldGuestSeatsUsed, "0"},
        {11, kFieldGuestSeatsAvailable, "0"},
        {11, kFieldGuestSeaterTypeID, ""},
        {11, kFieldGuestSeaterTypeName, ""},
        {11, kFieldGuestSeaterType, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Guest(c.guest).GetFieldText(c.field), c.text) << c.guest << "/" << c.field;

    // Having a seat means being listed at an index below the number of seats: index 7 of 8 passes
    // for guest 8, while index 8 fails for guest 9.
    EXPECT_TRUE(Guest(8).HasSeat());
    EXPECT_FALSE(Guest(9).HasSeat());
    EXPECT_FALSE(Guest(10).HasSeat());
    EXPECT_FALSE(Guest(11).HasSeat()); // listed, but the type gives no seats
    EXPECT_EQ(Guest(9).GetSeatIndex(), 8);
    // The group position is the index in the group's member list. A group id that matches no group
    // gives -1.
    EXPECT_EQ(Guest(9).GetGroupPosition(), 8);
    EXPECT_EQ(Guest(11).GetGroupPosition(), -1);
    EXPECT_EQ(Guest(11).GetGroup(), nullptr);

    // A seater that does not list the guest: no seat number, no seat.
    Guest(11).m_seaterId = 1;
    // An index of -1 plus one gives seat number 0, so "0" means not listed.
    EXPECT_EQ(Guest(11).GetFieldText(kFieldGuestSeatNumber), "0");
    EXPECT_EQ(Guest(11).GetSeatIndex(), -1);
    EXPECT_FALSE(Guest(11).HasSeat());
    Guest(11).m_seaterId = 42;
    // Seater 42 does not exist at all, which reads the same as a seater that does not list the
    // guest, and the type lookup ends in null.
    EXPECT_EQ(Guest(11).GetFieldText(kFieldGuestSeatNumber), "0");
    EXPECT_EQ(Guest(11).GetFieldText(kFieldGuestSeaterName), "");
    EXPECT_EQ(Guest(11).GetSeaterType(), nullptr);
}

TEST_F(ItemsTest, SeaterAndGroupFieldsComputedFromTheEvent)
{
    const CASeater& table = *event.m_seaters.Find(1);
    const CASeater& odd = *event.m_seaters.Find(2);
    struct Case
    {
        const CASeater* seater;
        int field;
        const char* text;
    };
    // The used count is the length of the seated list, even without a known type: the second
    // seater reads "1". Its available seats are then "0" and not 0 - 1 = -1.
    const Case cases[] = {
        {&table, kFieldSeaterID, "1"},     {&table, kFieldSeaterTypeId, "2"},
        {&table, kFieldSeaterTypeName, "Circle1"}, {&table, kFieldSeaterType, "Circle"},
        {&table, kFieldSeaterSeats, "8"},  {&table, kFieldSeaterSeatsUsed, "11"},
        {&table, kFieldSeaterSeatsAvail, "-3"}, {&table, kFieldSeaterName, "T1"},
        {&odd, kFieldSeaterTypeId, "99"},  {&odd, kFieldSeaterTypeName, ""},
        {&odd, kFieldSeaterType, ""},      {&odd, kFieldSeaterSeats, "0"},
        {&odd, kFieldSeaterSeatsUsed, "1"}, {&odd, kFieldSeaterSeatsAvail, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.seater->GetFieldText(c.field), c.text) << c.seater->GetId() << "/" << c.field;

    // Only the fallback finds a type for an unknown id: the event's first.
    EXPECT_EQ(odd.GetSeaterType(false), nullptr);
    // An assertion that stops the test is needed here because the next line dereferences the
    // result.
    ASSERT_NE(odd.GetSeaterType(true), nullptr);
    EXPECT_EQ(odd.GetSeaterType(true)->GetId(), 1);
    CASeater untyped = odd;
    // A type id of -1 behaves like the unknown id 99: no seats, and only the fallback yields a
    // type.
    untyped.m_typeId = -1;
    EXPECT_EQ(untyped.GetSeats(), 0);
    EXPECT_EQ(untyped.GetSeaterType(true)->GetId(), 1);

    // The guests count is that of the event's group under the id; a group
    // outside the event counts its own members.
    const CAGroup& family = *event.m_groups.Find(1);
    EXPECT_EQ(family.GetFieldText(kFieldGroupID), "1");
    // Counts the list entries and not the guests found: ten real members plus the id 77.
    EXPECT_EQ(family.GetFieldText(kFieldGroupGuests), "11");
    CAGroup copy = family;
    // The emptied copy still carries id 1, so its count is taken from the event's group and stays
    // 11. With id 300 the event has no such group, and the copy's own empty list gives 0.
    copy.m_members.RemoveAll();
    EXPECT_EQ(copy.GetFieldText(kFieldGroupGuests), "11");
    copy.m_id = 300;
    EXPECT_EQ(copy.GetFieldText(kFieldGroupGuests), "0");
}

// A meal can be written by id or by name, and both ways end in m_mealId. Reading the meal name
// looks it up from that id, so the text stored by a write can differ from the text read back.
TEST_F(ItemsTest, MealWritesSetTheMealIdAndAnnounceBothMealFields)
{
    StartRecording();
    CAGuest& guest = Guest(2);

    // No meal has this name, so the link becomes -1. A write by name announces the name field
    // alone.
    guest.SetFieldText(kFieldGuestMeal, "Nope");
    EXPECT_EQ(guest.m_mealId, -1);
    EXPECT_EQ(guest.m_values.GetText(kFieldGuestMeal), "Nope"); // kept, never read back
    EXPECT_EQ(guest.GetFieldText(kFieldGuestMeal), "");
    EXPECT_EQ(Notices(), (std::vector<Notice>{{0x110, 2, kFieldGuestMeal}}));

    recorder.Clear();
    guest.SetFieldText(kFieldGuestMealID, "8");
    EXPECT_EQ(guest.m_mealId, 8);
    EXPECT_EQ(guest.GetFieldText(kFieldGuestMeal), "Fish");
    // A write by id announces the id field first and then the name that depends on it.
    EXPECT_EQ(Notices(), (std::vector<Notice>{{0x110, 2, kFieldGuestMealID}, {0x110, 2, kFieldGuestMeal}}));
    // Each write leaves one unit however many notices it sends: two writes give two units, and the
    // newest carries the field that was written.
    EXPECT_EQ(UnitCount(), 2u);
    EXPECT_EQ(undo.GetUndoHead()->GetFieldId(), kFieldGuestMealID);

    // By name, case-sensitive, the first of equal names.
    AddMeal(9, "Beef");
    guest.SetFieldText(kFieldGuestMeal, "Beef");
    EXPECT_EQ(guest.m_mealId, 3);
    guest.SetFieldText(kFieldGuestMeal, "beef");
    EXPECT_EQ(guest.m_mealId, -1);
    // The id is the leading number of the text and is not checked against the meals, so 12 is kept
    // although no meal has it.
    guest.SetFieldText(kFieldGuestMealID, "12abc");
    EXPECT_EQ(guest.m_mealId, 12);
    // The integer form stores its value as text as well, so "3" can be read from the stored
    // values.
    guest.SetFieldInt(kFieldGuestMealID, 3);
    EXPECT_EQ(guest.GetFieldText(kFieldGuestMeal), "Beef");
    EXPECT_EQ(guest.m_values.GetText(kFieldGuestMealID), "3");
}

TEST_F(ItemsTest, SeaterWritesOfTheTypeAndNameAnnounceTheSeatedGuests)
{
    StartRecording();
    CASeater& odd = *event.m_seaters.Find(2);

    // The name is resolved to type 3, and its text is stored under the type id field, leaving
    // nothing under the name field. Reading the type id uses the member and gives "3", while the
    // undo unit keeps the field the caller passed.
    odd.SetFieldText(kFieldSeaterTypeName, "Rectangle1");
    EXPECT_EQ(odd.m_typeId, 3);
    EXPECT_EQ(odd.m_values.GetText(kFieldSeaterTypeId), "Rectangle1");
    EXPECT_EQ(odd.m_values.Find(kFieldSeaterTypeName), nullptr);
    EXPECT_EQ(odd.GetFieldText(kFieldSeaterTypeId), "3");
    EXPECT_EQ(undo.GetUndoHead()->GetFieldId(), kFieldSeaterTypeName);
    // A type change announces the seater's type id, then the seater under field id 0, then its
    // seated guests under field id 0. Here guest 11 is the only one.
    EXPECT_EQ(Notices(), (std::vector<Notice>{{0x130, 2, kFieldSeaterTypeId}, {0x130, 2, 0}, {0x110, 11, 0}}));

    recorder.Clear();
    // An unmatched name sets the type id to -1. Writing the id field takes the leading number
    // instead, so "2 seats" selects type 2 with its eight seats.
    odd.SetFieldText(kFieldSeaterTypeName, "nothing");
    EXPECT_EQ(odd.m_typeId, -1);
    odd.SetFieldText(kFieldSeaterTypeId, "2 seats");
    EXPECT_EQ(odd.m_typeId, 2);
    EXPECT_EQ(odd.GetFieldText(kFieldSeaterSeats), "8");

    // The name reaches every seated guest the event holds, in seat order.
    CASeater& table = *event.m_seaters.Find(1);
    recorder.Clear();
    table.SetFieldText(kFieldSeaterName, "Head");
    std::vector<Notice> expected{{0x130, 1, kFieldSeaterName}};
    // The seated list ends with 77, which produces no notice, so the expectation stops at guest
    // 10.
    for (int id = 1; id <= 10; ++id)
        expected.emplace_back(0x110, id, kFieldGuestSeaterName);
    EXPECT_EQ(Notices(), expected);
    EXPECT_EQ(Guest(4).GetFieldText(kFieldGuestSeaterName), "Head");
}

TEST_F(ItemsTest, GroupNameReachesEveryMemberTheEventHolds)
{
    StartRecording();
    CAGroup& family = *event.m_groups.Find(1);
    family.SetFieldText(kFieldGroupName, "Smiths");
    // The group's own notice comes first, followed by the members in list order. The guests store
    // no group name; they read it from the group, which is why they have to be announced.
    std::vector<Notice> expected{{0x120, 1, kFieldGroupName}};
    for (int id = 1; id <= 10; ++id)
        expected.emplace_back(0x110, id, kFieldGuestGroupName);
    EXPECT_EQ(Notices(), expected);
    EXPECT_EQ(Guest(3).GetFieldText(kFieldGuestGroupName), "Smiths");

    recorder.Clear();
    // Other group fields do not show up in a guest, so only the group is announced.
    family.SetFieldText(kFieldGroupComments, "");
    EXPECT_EQ(Notices(), (std::vector<Notice>{{0x120, 1, kFieldGroupComments}}));
    ASSERT_NE(family.m_values.Find(kFieldGroupComments), nullptr); // an empty text is stored
}

// Writes each computed field of a guest, a group and a seater in turn and checks that the value,
// the stored texts and the ids stay as they were. The undo unit is still added, so the history
// grows by one per write while no notice is sent.
TEST_F(ItemsTest, ComputedFieldsIgnoreWritesButLeaveTheirUndoUnit)
{
    StartRecording();
    CAGuest& guest = Guest(1);
    CAGroup& family = *event.m_groups.Find(1);
    CASeater& table = *event.m_seaters.Find(1);
    struct Case
    {
        CAIdObject* item;
        int field;
    };
    std::vector<Case> cases;
    for (int field : {450, 462, 463, 469, 470, 471, 472, 473, 474, 475, 476, 477})
        cases.push_back({&guest, field});
    for (int field : {350, 354})
        cases.push_back({&family, field});
    for (int field : {404, 405, 406, 407})
        cases.push_back({&table, field});

    // Runs across all three items because they share one history.
    std::size_t units = 0;
    for (const Case& c : cases)
    {
        const std::string before = c.item->GetFieldText(c.field);
        c.item->SetFieldText(c.field, "123");
        EXPECT_EQ(c.item->GetFieldText(c.field), before) << c.field;
        EXPECT_EQ(UnitCount(), ++units) << c.field;
        EXPECT_EQ(undo.GetUndoHead()->GetFieldId(), c.field);
    }
    EXPECT_TRUE(recorder.Notices().empty());
    EXPECT_TRUE(guest.m_values.IsEmpty());
    // The one stored text is the name from SetUp, so none of the ignored writes left a text
    // behind.
    EXPECT_EQ(table.m_values.GetCount(), 1);
    EXPECT_EQ(guest.m_groupId, 1);
    EXPECT_EQ(guest.m_seaterId, 1);
}

TEST_F(ItemsTest, WithoutRecordingWritesStoreSilently)
{
    // An event set on its own, then a document whose history is suspended.
    for (bool suspended : {false, true})
    {
        // The first pass has a current event but no undo manager attached. The second attaches one
        // and disables it. Both must store the values and stay silent.
        if (suspended)
        {
            StartRecording();
            undo.Enable(false);
        }
        CAGuest& guest = Guest(5);
        // The name differs between the passes, so the second pass cannot succeed on the text left
        // by the first.
        guest.SetFieldText(kFieldGuestLastName, suspended ? "Doe" : "Roe");
        guest.SetFieldText(kFieldGuestMealID, "3");
        event.m_groups.Find(1)->SetFieldText(kFieldGroupName, "Quiet");
        event.m_seaters.Find(1)->SetFieldText(kFieldSeaterTypeId, "3");
        EXPECT_EQ(guest.GetFieldText(kFieldGuestLastName), suspended ? "Doe" : "Roe");
        EXPECT_EQ(guest.GetFieldText(kFieldGuestMeal), "Beef");
        EXPECT_EQ(guest.GetFieldText(kFieldGuestGroupName), "Quiet");
        // The write moved the table to type 3, which has ten seats, and the guest sees it at once
        // because the count is read through the seater.
        EXPECT_EQ(guest.GetFieldText(kFieldGuestSeats), "10");
        EXPECT_TRUE(recorder.Notices().empty());
        EXPECT_EQ(UnitCount(), 0u);
    }
}

// One recording rule for every write: only the current event's own items
// record and announce. A copy (the clipboard's, an undo unit's) or an item
// of another event changes silently, and its write cannot land in the open
// document's history, where undoing it would write into the event's item
// of the same id.
TEST_F(ItemsTest, OnlyTheCurrentEventsOwnItemsRecordTheirWrites)
{
    StartRecording();
    // Copying the event creates items with the same ids at other addresses. A rule that compared
    // only ids would take them for the current event's own.
    CAEvent other = event; // a template or a scratch copy
    CAGuest guestCopy = Guest(2);
    CAGroup groupCopy = *event.m_groups.Find(1);
    CASeater seaterCopy = *event.m_seaters.Find(1);
    struct Case
    {
        const char* what;
        CAIdObject* item;
        int field;
    };
    const Case cases[] = {
        {"a copy of a guest", &guestCopy, kFieldGuestLastName},
        {"a copy of a group", &groupCopy, kFieldGroupName},
        {"a copy of a seater", &seaterCopy, kFieldSeaterTypeId},
        {"a guest of another event", other.m_guests.Find(2), kFieldGuestMealID},
        {"a seater of another event", other.m_seaters.Find(1), kFieldSeaterName},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Looks up the current event's item of the same kind and id before the write, so the check
        // below can show that the write did not reach it.
        const std::string own = event.GetItem(c.item->GetItemKind(), c.item->GetId())->GetFieldText(c.field);
        // The text "3" reads back unchanged from each of these fields, whether it is a plain text
        // or an id.
        c.item->SetFieldText(c.field, "3");
        EXPECT_EQ(c.item->GetFieldText(c.field), "3") << "the write itself happens";
        EXPECT_EQ(UnitCount(), 0u);
        EXPECT_TRUE(recorder.Notices().empty());
        EXPECT_EQ(event.GetItem(c.item->GetItemKind(), c.item->GetId())->GetFieldText(c.field), own);
    }
    // With nothing recorded there is nothing to undo, and the call reports that by returning
    // false.
    EXPECT_FALSE(undo.Undo());

    // The same setup does record a write to the event's own guest, so the silence above comes from
    // the items and not from a disabled history.
    Guest(2).SetFieldText(kFieldGuestLastName, "Own");
    EXPECT_EQ(UnitCount(), 1u);
    EXPECT_EQ(Notices(), (std::vector<Notice>{{0x110, 2, kFieldGuestLastName}}));
}

// Undoing a meal or seater type written by name puts the id back before the
// views hear of it: with two meals (types) of one name, the name alone
// would lead to the first.
TEST_F(ItemsTest, UndoOfAMealOrTypeAnnouncesTheValueItRestores)
{
    StartRecording();
    AddMeal(9, "Beef"); // a second "Beef"
    event.m_seaterTypes.Add(
        CASeaterType(4, 544, CASeaterType::kShapeRectangle, 12, 1, 9.0f, 4.0f, CASeaterType::kUnitFeet));
    // The types are indexed by position: 0 is "Unknown", and 2 and 3 hold the types with ids 3 and
    // 4. A lookup by the shared name would stop at id 3.
    event.m_seaterTypes[3].m_name = event.m_seaterTypes[2].m_name; // a second type of that name
    CAGuest& guest = Guest(2);
    // The links are set directly to the second meal and type of each shared name, without adding
    // units, so the history holds just the two writes made below.
    guest.m_mealId = 9;
    CASeater& table = *event.m_seaters.Find(1);
    table.m_typeId = 4;

    // Captures the link as it stands when each notice arrives. Checking only after the undo would
    // miss a view being told while the old id was not yet back.
    struct Seen : CAModelChangeListener
    {
        std::vector<int> links;
        void OnModelChange(int, const CAModelChange& args) override
        {
            const auto* g = dynamic_cast<const CAGuest*>(args.item);
            // A seater's type change also announces guest 2, who sits at this table, under field
            // id 0. The filter leaves those notices out.
            if (g && (args.fieldId == kFieldGuestMeal || args.fieldId == kFieldGuestMealID))
                links.push_back(g->m_mealId);
            if (const auto* t = dynamic_cast<const CASeater*>(args.item))
                links.push_back(t->m_typeId);
        }
    } seen;
    AddModelChangeListener(&seen);
    guest.SetFieldText(kFieldGuestMeal, "Fish");
    table.SetFieldText(kFieldSeaterTypeName, event.m_seaterTypes[1].m_name);
    // Drops what the two forward writes announced, so that only the undo notices are compared.
    seen.links.clear();
    // Units are undone newest first: the seater's type, then the guest's meal.
    ASSERT_TRUE(undo.Undo());
    ASSERT_TRUE(undo.Undo());
    RemoveModelChangeListener(&seen);
    EXPECT_EQ(guest.m_mealId, 9);
    EXPECT_EQ(table.m_typeId, 4);
    // The seater's two notices, then the guest's meal notice.
    EXPECT_EQ(seen.links, (std::vector<int>{4, 4, 9}));
}

// With no current event, a guest still returns its own ids and stored texts, while whatever needs
// a lookup falls back to an empty text, 0 or -1. Writes are stored and send no notice.
TEST(ItemsWithoutEvent, ReadsFallBackAndWritesStore)
{
    SetCurrentEvent(nullptr);
    CAModelChangeRecorder recorder;

    CAGuest guest;
    guest.m_id = 4;
    guest.m_groupId = 2;
    guest.m_seaterId = 3;
    guest.m_mealId = 8;
    EXPECT_EQ(guest.GetFieldText(kFieldGuestID), "4");
    EXPECT_EQ(guest.GetFieldText(kFieldGuestGroupID), "2");
    EXPECT_EQ(guest.GetFieldText(kFieldGuestGroupName), "");
    EXPECT_EQ(guest.GetFieldText(kFieldGuestMeal), "");
    EXPECT_EQ(guest.GetFieldText(kFieldGuestSeatNumber), "0");
    EXPECT_EQ(guest.GetFieldText(kFieldGuestSeats), "0");
    EXPECT_EQ(guest.GetFieldText(kFieldGuestSeatsUsed), "0");
    EXPECT_EQ(guest.GetFieldText(kFieldGuestSeaterTypeName), "");
    EXPECT_EQ(guest.GetSheetIndex(), -1);
    EXPECT_EQ(guest.GetSheetPosition(), -1);
    EXPECT_EQ(guest.GetGroupPosition(), -1);
    EXPECT_FALSE(guest.HasSeat());
    // There are no meals to search, so the write replaces the earlier link 8 with -1.
    guest.SetFieldText(kFieldGuestMeal, "Fish");
    EXPECT_EQ(guest.m_mealId, -1);
    guest.SetFieldText(kFieldGuestFirstName, "Ann");
    EXPECT_EQ(guest.GetFieldText(kFieldGuestFirstName), "Ann");
    // A null text is written as the empty text, through the item or its base.
    const char* none = nullptr;
    guest.SetFieldText(kFieldGuestFirstName, none);
    ASSERT_NE(guest.m_values.Find(kFieldGuestFirstName), nullptr);
    EXPECT_EQ(*guest.m_values.Find(kFieldGuestFirstName), "");
    // Sets the link to -1 first, so the 0 checked below can only come from the null text, which is
    // stored as empty and has no leading number.
    guest.SetFieldText(kFieldGuestMeal, "Fish");
    static_cast<CAIdObject&>(guest).SetFieldText(kFieldGuestMealID, none);
    EXPECT_EQ(guest.m_mealId, 0);

    CASeater seater;
    EXPECT_EQ(seater.m_typeId, 1);
    EXPECT_EQ(seater.GetFieldText(kFieldSeaterSeats), "0");
    EXPECT_EQ(seater.GetFieldText(kFieldSeaterSeatsAvail), "0");
    seater.m_seated.Add(4);
    // A listed guest cannot be found without an event, so announcing the seated guests or the
    // members sends nothing.
    seater.NotifySeated(0);
    CAGroup group;
    group.m_members.Add(4);
    // Without an event the group counts its own members.
    EXPECT_EQ(group.GetFieldText(kFieldGroupGuests), "1");
    group.NotifyMembers(0);
    EXPECT_TRUE(recorder.Notices().empty());
}

// The constructor takes its default type from the current event, so the order matters: the event
// has to be current and its types added before the seater is made.
TEST(ItemsSeaterType, NewSeatersTakeTheEventsSecondTypeAndLabelThemselves)
{
    SetCurrentEvent(nullptr);
    EXPECT_EQ(CASeater().m_typeId, 1);
    CAEvent event; // only the "Unknown" type
    SetCurrentEvent(&event);
    // An event with a single type has no second one, which gives -1, whereas having no event gives
    // 1.
    EXPECT_EQ(CASeater(5).m_typeId, -1);
    event.m_seaterTypes.Add(CASeaterType(7, 541, 0, 10, 0, 9.0f, 9.0f, 0));
    event.m_seaterTypes.Add(CASeaterType(4, 544, 3, 10, 1, 9.0f, 4.0f, 0));
    CASeater seater(5);
    // Second means second in the list and not by id: the list holds 1, 7, 4, so 7 is taken.
    EXPECT_EQ(seater.m_typeId, 7);
    EXPECT_EQ(seater.m_id, 5);
    EXPECT_EQ(seater.m_fixed, 0);
    // The event is a local object, so it must stop being current before the test ends.
    SetCurrentEvent(nullptr);

    CASeater unnumbered;
    unnumbered.m_values.SetText(kFieldSeaterName, "T1");
    CASeater numbered(7);
    numbered.m_values.SetText(kFieldSeaterName, "T1");
    struct Case
    {
        const CASeater* seater;
        int mode;
        const char* label;
    };
    // Mode 1 shows the id, or "?" when it is -1. Mode 2 shows the name, and mode 3 adds the id in
    // brackets, printing -1 as it is. Other modes give an empty label.
    const Case cases[] = {
        {&unnumbered, 1, "?"}, {&numbered, 1, "7"},   {&numbered, 2, "T1"}, {&numbered, 3, "T1 (7)"},
        {&unnumbered, 3, "T1 (-1)"}, {&numbered, 0, ""}, {&numbered, 4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.seater->GetLabel(c.mode), c.label) << c.mode;
}

TEST(ItemsNumbers, LeadingNumbersOfFieldTexts)
{
    SetCurrentEvent(nullptr);
    CAGuest guest;
    struct Case
    {
        const char* text;
        std::int32_t integer;
        double number;
    };
    // Both readers skip leading spaces and stop at the first character that does not fit. The
    // integer ends before a point or exponent, so "1e3x" gives 1 but 1000.0 as a double, and "1e"
    // falls back to 1. Hexadecimal and "inf" are not recognised. Integers out of range are clamped
    // to the nearest limit, while "1e-999" underflows to 0.0.
    const Case cases[] = {
        {"12ab", 12, 12.0},
        {"", 0, 0.0},
        {"  -7 ", -7, -7.0},
        {"+5", 5, 5.0},
        {"abc", 0, 0.0},
        {"2.5kg", 2, 2.5},
        {"-.5", 0, -0.5},
        {"1e3x", 1, 1000.0},
        {"1e", 1, 1.0},
        {".", 0, 0.0},
        {"0x1F", 0, 0.0},
        {"inf", 0, 0.0},
        {"99999999999", INT32_MAX, 99999999999.0},
        {"-99999999999", INT32_MIN, -99999999999.0},
        {"1e-999", 1, 0.0},
    };
    for (const Case& c : cases)
    {
        guest.m_values.SetText(kFieldGuestComments, c.text);
        EXPECT_EQ(guest.GetFieldInt(kFieldGuestComments), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(guest.GetFieldDouble(kFieldGuestComments), c.number) << c.text;
    }
    // A double that is too large becomes infinity and keeps its sign, unlike the clamped integers.
    guest.m_values.SetText(kFieldGuestComments, "-1e999");
    EXPECT_TRUE(std::isinf(guest.GetFieldDouble(kFieldGuestComments)));
    EXPECT_LT(guest.GetFieldDouble(kFieldGuestComments), 0.0);

    // The lowest 32-bit value is written as an expression because 2147483648 does not fit an int
    // before the minus is applied.
    guest.SetFieldInt(kFieldGuestComments, -2147483647 - 1);
    EXPECT_EQ(guest.GetFieldText(kFieldGuestComments), "-2147483648");
}

TEST(ItemsRecords, StoredFormsRoundTripAndCopiesKeepWhatTheyShould)
{
    SetCurrentEvent(nullptr);
    CAGuest guest;
    guest.m_id = 7;
    guest.m_groupId = 2;
    guest.m_seaterId = -1;
    guest.m_mealId = 3;
    guest.m_values.SetText(kFieldGuestLastName, "Li");
    bq::Archive out;
    guest.Serialize(out);
    // The ids 7, 2, -1 and 3 take four bytes each, low byte first, so -1 becomes four 0xFF bytes.
    // The stored values follow and end with the text's length, 2, and its letters.
    EXPECT_EQ(out.Buffer(), (std::vector<std::uint8_t>{7, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0,
                                                        1, 0, 0xC6, 0x01, 0, 0, 2, 'L', 'i'}));
    // An archive built from a buffer reads, so the same Serialize method now fills the object.
    bq::Archive in(out.Buffer());
    CAGuest loaded;
    loaded.Serialize(in);
    EXPECT_EQ(loaded, guest);

    CAGroup group;
    group.m_id = 2;
    group.m_values.SetText(kFieldGroupName, "G");
    group.m_members.Add(7);
    group.m_members.Add(9);
    CASeater seater;
    seater.m_id = 4;
    seater.m_typeId = 3;
    seater.m_values.SetText(kFieldSeaterName, "T");
    seater.m_seated.Add(9);
    seater.m_fixed = 1;
    bq::Archive both;
    // Both records share one archive with nothing between them, so they must be read back in the
    // order written. Reaching the end shows that each read consumed exactly its own bytes.
    group.Serialize(both);
    seater.Serialize(both);
    bq::Archive back(both.Buffer());
    CAGroup loadedGroup;
    CASeater loadedSeater;
    loadedGroup.Serialize(back);
    loadedSeater.Serialize(back);
    EXPECT_TRUE(back.AtEnd());
    EXPECT_EQ(loadedGroup, group);
    EXPECT_EQ(loadedSeater, seater);
    // The saved seater had 1 here, so the fixed word is not stored. The equality check above still
    // passes because it leaves this member out.
    EXPECT_EQ(loadedSeater.m_fixed, 0);

    // Copies: the fixed word is never copied; an assignment keeps the
    // target's own.
    std::unique_ptr<CAIdObject> clone(seater.Clone());
    ASSERT_NE(dynamic_cast<CASeater*>(clone.get()), nullptr);
    EXPECT_EQ(*dynamic_cast<CASeater*>(clone.get()), seater);
    EXPECT_EQ(dynamic_cast<CASeater*>(clone.get())->m_fixed, 0);
    CASeater target;
    target.m_fixed = 5;
    target = seater;
    EXPECT_EQ(target.m_fixed, 5);
    EXPECT_EQ(target, seater);
    std::unique_ptr<CAIdObject> groupClone(group.Clone());
    EXPECT_STREQ(groupClone->GetClassName(), "CAGroup");
    // No event is current, so the clone counts its own copied members.
    EXPECT_EQ(groupClone->GetFieldText(kFieldGroupGuests), "2");

    // Creation by class name, for the clipboard and the floor plan.
    for (const char* name : {"CAGuest", "CAGroup", "CASeater", "CAField", "CASeaterType", "CAMeal"})
    {
        std::unique_ptr<CAIdObject> made = CreateModelObject(name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_STREQ(made->GetClassName(), name);
        EXPECT_EQ(made->GetId(), -1);
    }
    // An unknown or empty class name yields null, so callers have to check the result.
    EXPECT_EQ(CreateModelObject("CAFoo"), nullptr);
    EXPECT_EQ(CreateModelObject(""), nullptr);
}

TEST(ItemsRecords, AGuestMapSavesTheSameBytesAfterALoad)
{
    // Loading reverses each bucket of the guests map, and the guest copied
    // in under its key reverses its own values once more: a map of one guest
    // comes back byte for byte.
    SetCurrentEvent(nullptr);
    CAMap<int, int, CAGuest, CAGuest&> guests;
    CAGuest& guest = guests[1];
    guest.m_id = 1;
    // Several values are needed, since a reversed order could not show with only one.
    for (int field : {452, 454, 458, 460, 1024, 1040})
        guest.m_values.SetText(field, std::to_string(field));
    bq::Archive first;
    guests.Serialize(first);

    bq::Archive in(first.Buffer());
    CAMap<int, int, CAGuest, CAGuest&> loaded;
    loaded.Serialize(in);
    bq::Archive second;
    loaded.Serialize(second);
    EXPECT_EQ(second.Buffer(), first.Buffer());

    // Two guests in one bucket come back in the other order.
    CAGuest& other = guests[2];
    other.m_id = 2;
    bq::Archive pair;
    guests.Serialize(pair);
    bq::Archive pairIn(pair.Buffer());
    // Loading into a map that already holds guest 1 leaves just the two saved guests, each once.
    loaded.Serialize(pairIn);
    EXPECT_EQ(loaded.GetKeys(), (std::vector<int>{1, 2}));
    EXPECT_EQ(guests.GetKeys(), (std::vector<int>{2, 1}));
    // The reference was taken before guests[2] was added, so it relies on the map not moving its
    // items when it grows.
    EXPECT_EQ(*loaded.Find(1), guest);
}

// An item's index in the display order decides its sheet, and its position is the distance from
// that sheet's start. Sheet B starts at 2, so guest 4 at index 3 is in sheet 1 at position 1.
TEST_F(ItemsTest, SheetIndexAndPositionComeFromTheDisplayOrder)
{
    for (int id : {1, 2, 3, 4})
        event.m_guestOrder.Add(id);
    event.m_guestSheets.Add(CASheet("A", 0, -1));
    event.m_guestSheets.Add(CASheet("B", 2, -1));
    // The seaters are ordered against their ids, so seater 1 at position 1 shows that the order
    // list decides and not the id.
    event.m_seaterOrder.Add(2);
    event.m_seaterOrder.Add(1);
    event.m_seaterSheets.Add(CASheet("A", 0, 2));

    EXPECT_EQ(Guest(2).GetSheetIndex(), 0);
    EXPECT_EQ(Guest(2).GetSheetPosition(), 1);
    EXPECT_EQ(Guest(3).GetSheetIndex(), 1);
    EXPECT_EQ(Guest(4).GetSheetPosition(), 1);
    EXPECT_EQ(event.m_seaters.Find(1)->GetSheetPosition(), 1);
    // In no sheet: no position either, and no bad sheet index reaches the
    // event.
    EXPECT_EQ(Guest(9).GetSheetIndex(), -1);
    EXPECT_EQ(Guest(9).GetSheetPosition(), -1);
    // No group order was filled in, so the group has no position either.
    EXPECT_EQ(event.m_groups.Find(1)->GetSheetPosition(), -1);
}
