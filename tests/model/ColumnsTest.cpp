// The column lists of the five views and the operations that change them:
// positions in every list they touch, the notices they always send, and the
// modified mark that stands in for the undo they do not have.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAUndoManager.h"
#include "platform/core/InvalidArgument.h"

namespace
{

// Copies the list into a plain vector, so whole lists can be compared with one EXPECT_EQ and a
// test can edit its copy without touching the event.
std::vector<int> Ids(const CAIdList& list)
{
    return std::vector<int>(list.begin(), list.end());
}

// Builds a definition that belongs to no event yet. Flags of 0 show it in no view, so tests that
// pass 0 call AssignToViewKind before adding it.
CAField UserField(int id, const char* name, std::uint32_t flags, int width = 12)
{
    CAField field;
    field.SetId(id);
    field.m_name = name;
    field.m_width = width;
    field.m_flags = flags;
    return field;
}

// A Wedding event that is the current one, with an undo manager and a
// document modified flag, and a recording listener.
class ColumnsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        event.InitForEventType(CAEvent::kFirstTypeNameId + 0);
        CACurrentDocParts parts;
        parts.event = &event;
        parts.undoManager = &undo;
        parts.markModified = [this] { ++modifiedMarks; };
        SetCurrentDocParts(std::move(parts));
        // Created last, so the notices it holds come from the test body and not from building or
        // registering the event.
        recorder = std::make_unique<CAModelChangeRecorder>();
    }
    // The registration holds the addresses of the fixture's event and undo manager and a callback
    // that captures the fixture, so it has to be cleared before those members are destroyed.
    void TearDown() override
    {
        recorder.reset();
        ClearCurrentDoc();
    }

    // Every view kind's list, in kind order 1 to 5.
    std::vector<std::vector<int>> AllLists() const
    {
        // The vector counts from 0 while kinds count from 1, so the list of kind k is at index k -
        // 1: index 3 is kind 4.
        std::vector<std::vector<int>> lists;
        for (int kind = 1; kind <= 5; ++kind)
            lists.push_back(Ids(event.GetColumns(kind)));
        return lists;
    }

    // Fills both the guest map and the order list directly, so setting up guests sends no notice
    // and leaves no modified mark.
    CAGuest& AddGuest(int id)
    {
        CAGuest& guest = event.m_guests[id];
        guest.SetId(id);
        event.m_guestOrder.Add(id);
        return guest;
    }

    CAEvent event;
    CAUndoManager undo;
    int modifiedMarks = 0;
    std::unique_ptr<CAModelChangeRecorder> recorder;
};

TEST_F(ColumnsTest, AddingAGuestColumnOffersItInEveryGuestView)
{
    auto before = AllLists();
    CAField field = UserField(1024, "Allergies", 0);
    field.AssignToViewKind(CAKind::kGroupGuests);
    event.AddColumn(CAKind::kGroupGuests, field, 2);

    auto after = AllLists();
    EXPECT_EQ(after[3][2], 1024) << "inserted where asked in its own view";
    // Each expected new id is taken out again, so that the single comparison with `before` proves
    // that all other positions in all five lists stayed the same.
    after[3].erase(after[3].begin() + 2);
    for (int list : {0, 4})
    {
        EXPECT_EQ(after[list].back(), 1024) << "appended to guest list of kind " << list + 1;
        after[list].pop_back();
    }
    EXPECT_EQ(after, before) << "nothing else moved, group and seater lists untouched";
    ASSERT_NE(event.m_fields.Find(1024), nullptr);
    EXPECT_EQ(event.m_fields.Find(1024)->m_name, "Allergies");

    // A group field stays in the group view.
    before = AllLists();
    CAField groupField = UserField(1025, "Table wish", 0);
    groupField.AssignToViewKind(CAKind::kGroup);
    // A position of -1 appends, which is why the new id is looked for at the back.
    event.AddColumn(CAKind::kGroup, groupField, -1);
    after = AllLists();
    EXPECT_EQ(after[1].back(), 1025);
    after[1].pop_back();
    EXPECT_EQ(after, before);
}

TEST_F(ColumnsTest, AddingAKeptDefinitionAgainTakesOnlyTheNewFlags)
{
    // A copy, not a reference: deleting with false keeps the stored definition but changes its
    // flags, and the name and width are compared with the copy later.
    const CAField title = *event.m_fields.Find(kFieldGuestTitle);
    event.DeleteField(title, false);
    ASSERT_NE(event.m_fields.Find(kFieldGuestTitle), nullptr);

    // Name, width and flags are all given new values, so the checks can tell which of them
    // AddColumn takes over. Only the flags may change; the kept name and width win.
    CAField again = UserField(kFieldGuestTitle, "Salutation", 0x119, 99);
    event.AddColumn(CAKind::kGuest, again, 1);
    const CAField& stored = *event.m_fields.Find(kFieldGuestTitle);
    EXPECT_EQ(stored.m_flags, 0x119u);
    EXPECT_EQ(stored.m_name, title.m_name);
    EXPECT_EQ(stored.m_width, title.m_width);
    EXPECT_EQ(event.GetColumns(CAKind::kGuest).GetAt(1), kFieldGuestTitle);
    // It was in no list after the delete, so each guest list has it once.
    for (int kind : {1, 4, 5})
    {
        auto ids = Ids(event.GetColumns(kind));
        EXPECT_EQ(std::count(ids.begin(), ids.end(), kFieldGuestTitle), 1) << "kind " << kind;
    }
}

TEST_F(ColumnsTest, MoveLandsBeforeTheColumnThatWasAtTheTarget)
{
    // `to` counts positions before the column is taken out, `landsAt` after. Moving 1 to 4 in a b
    // c d e gives a c d b e: b stands before e, the old column 4, and so ends at 3. Moving 2 to 3
    // changes nothing, since the column is already before column 3. In the last case -1 stands for
    // the list's size as target and its last index as result.
    struct Case
    {
        int from, to, landsAt;
    };
    for (const Case c : {Case{1, 4, 3}, Case{1, 0, 0}, Case{3, 1, 1}, Case{2, 3, 2}, Case{0, -1, -1}})
    {
        CAEvent fresh;
        fresh.InitForEventType(CAEvent::kFirstTypeNameId);
        // This replaces the whole registration, undo manager and modified callback included. The
        // recorder listens independently of it and still gets the notices.
        SetCurrentEvent(&fresh);
        CAIdList& columns = fresh.GetColumns(CAKind::kGuest);
        const int to = c.to == -1 ? columns.GetSize() : c.to;
        const int landsAt = c.landsAt == -1 ? columns.GetSize() - 1 : c.landsAt;
        std::vector<int> expected = Ids(columns);
        const int id = expected[c.from];
        expected.erase(expected.begin() + c.from);
        expected.insert(expected.begin() + landsAt, id);

        // Each case must yield exactly one notice of its own, also the move from 2 to 3 that
        // leaves the order as it was.
        recorder->Clear();
        fresh.MoveColumn(CAKind::kGuest, *fresh.m_fields.Find(id), to);
        EXPECT_EQ(Ids(columns), expected) << c.from << " -> " << to;
        ASSERT_EQ(recorder->Codes(), std::vector<int>{0x163});
        EXPECT_EQ(recorder->Notices()[0].args.oldIndex, c.from);
        EXPECT_EQ(recorder->Notices()[0].args.field, fresh.m_fields.Find(id));
    }
}

TEST_F(ColumnsTest, BadMovesThrowAndChangeNothing)
{
    const auto before = AllLists();
    const CAField stranger = UserField(2000, "Nowhere", 0x119);
    EXPECT_THROW(event.MoveColumn(CAKind::kGuest, stranger, 0), bq::InvalidArgument);
    const CAField& first = *event.m_fields.Find(event.GetColumns(CAKind::kGuest).GetAt(0));
    // The size itself is a valid target, meaning the end, so the first refused value is size + 1.
    // Unlike in AddColumn, -1 does not mean the end here.
    EXPECT_THROW(event.MoveColumn(CAKind::kGuest, first, event.GetColumns(CAKind::kGuest).GetSize() + 1),
                 bq::InvalidArgument);
    EXPECT_THROW(event.MoveColumn(CAKind::kGuest, first, -1), bq::InvalidArgument);
    EXPECT_THROW(event.AddColumn(CAKind::kGuest, stranger, 500), bq::InvalidArgument);
    EXPECT_EQ(AllLists(), before);
    // The position has to be checked before the definition is stored; otherwise the refused
    // AddColumn would leave field 2000 behind in m_fields.
    EXPECT_EQ(event.m_fields.Find(2000), nullptr);
    EXPECT_TRUE(recorder->Codes().empty());
    EXPECT_EQ(modifiedMarks, 0);
}

TEST_F(ColumnsTest, DeletingAGuestFieldAnnouncesFirstThenClearsValuesAndLists)
{
    AddGuest(1).m_values.SetText(kFieldGuestTitle, "Dr.");
    AddGuest(2).m_values.SetText(kFieldGuestTitle, "Ms.");
    AddGuest(3); // no value: left alone
    CAGroup& group = event.m_groups[7];
    group.SetId(7);
    group.m_values.SetText(kFieldGuestTitle, "kept"); // a group value under a guest field id
    event.m_groupOrder.Add(7);

    std::string seenAtNotice;
    // Reads the event from inside the notice, because the order of announcing and clearing can't
    // be seen once DeleteField has returned.
    struct Peek : CAModelChangeListener
    {
        CAEvent& event;
        std::string& out;
        Peek(CAEvent& e, std::string& o) : event(e), out(o) {}
        void OnModelChange(int code, const CAModelChange& args) override
        {
            if (code == 0x162 && args.field != nullptr)
                out = event.m_guests.Find(1)->m_values.GetText(args.field->GetId()) + "|" + args.field->m_name;
        }
    } peek(event, seenAtNotice);
    AddModelChangeListener(&peek);

    // Name and flags are copied beforehand because the deletion alters the stored definition,
    // which is also the argument passed.
    const std::string name = event.m_fields.Find(kFieldGuestTitle)->m_name;
    const std::uint32_t flags = event.m_fields.Find(kFieldGuestTitle)->m_flags;
    // The stored definition itself is passed, as the Columns dialog does.
    event.DeleteField(*event.m_fields.Find(kFieldGuestTitle), false);
    // `peek` lives on this test's stack, so it must be off the listener list before the test ends.
    RemoveModelChangeListener(&peek);

    EXPECT_EQ(seenAtNotice, "Dr.|" + name) << "the views can still read the field and its values";
    EXPECT_EQ(recorder->Codes(), std::vector<int>{0x162});
    for (int id : {1, 2, 3})
        EXPECT_EQ(event.m_guests.Find(id)->m_values.Find(kFieldGuestTitle), nullptr) << "guest " << id;
    EXPECT_EQ(event.m_groups.Find(7)->m_values.GetText(kFieldGuestTitle), "kept");
    for (int kind = 1; kind <= 5; ++kind)
        EXPECT_EQ(event.GetColumns(kind).Find(kFieldGuestTitle), -1) << "kind " << kind;
    ASSERT_NE(event.m_fields.Find(kFieldGuestTitle), nullptr);
    // Deleting clears the low twelve flag bits and keeps the higher ones; flags of 0x119, for
    // instance, would become 0.
    EXPECT_EQ(event.m_fields.Find(kFieldGuestTitle)->m_flags, flags & ~0xFFFu);

    // Adding it back brings an empty column.
    CAField again = *event.m_fields.Find(kFieldGuestTitle);
    // The kept definition lost its view flags in the deletion, so they are set on a copy, from
    // which AddColumn takes them.
    again.AssignToViewKind(CAKind::kGuest);
    event.AddColumn(CAKind::kGuest, again, -1);
    EXPECT_EQ(event.GetItemFieldText(CAKind::kGuest, 1, kFieldGuestTitle), "");

    // Removing the definition takes it away altogether.
    event.DeleteField(*event.m_fields.Find(kFieldGuestTitle), true);
    EXPECT_EQ(event.m_fields.Find(kFieldGuestTitle), nullptr);
    for (int kind = 1; kind <= 5; ++kind)
        EXPECT_EQ(event.GetColumns(kind).Find(kFieldGuestTitle), -1);
}

TEST_F(ColumnsTest, EditsAreAnnouncedWithoutRecordingAndMarkTheDocumentModified)
{
    undo.Enable(false); // as while the Event Wizard builds the event
    ASSERT_FALSE(IsUndoRecording());
    CAField field = UserField(1024, "Allergies", 0x119);
    event.AddColumn(CAKind::kGuest, field, -1);
    // The local `field` is passed, not the definition stored in the event; a separate object with
    // the same id is enough to name the column.
    event.MoveColumn(CAKind::kGuest, field, 0);
    event.DeleteField(field, true);
    EXPECT_EQ(recorder->Codes(), (std::vector<int>{0x161, 0x163, 0x162}));
    // One mark for each of the three edits, even though recording is off.
    EXPECT_EQ(modifiedMarks, 3);

    // Recording on: still announced, still never an undo step; the history
    // knows the document changed outside it.
    undo.Enable(true);
    recorder->Clear();
    modifiedMarks = 0;
    event.AddColumn(CAKind::kGuest, field, -1);
    event.MoveColumn(CAKind::kGuest, field, 0);
    EXPECT_EQ(recorder->Codes(), (std::vector<int>{0x161, 0x163}));
    EXPECT_EQ(modifiedMarks, 2);
    // The two checks belong together: the edits leave nothing to undo, yet the manager must report
    // a change, or the document would seem unmodified.
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_TRUE(undo.IsModified());
}

TEST_F(ColumnsTest, AnEventThatIsNotCurrentChangesSilently)
{
    // Never registered as the current event, so its edits must reach neither the listeners nor the
    // fixture's modified callback, although both are active.
    CAEvent scratch;
    scratch.InitForEventType(CAEvent::kFirstTypeNameId);
    scratch.AddColumn(CAKind::kGuest, UserField(1024, "Allergies", 0x119), -1);
    scratch.DeleteField(*scratch.m_fields.Find(kFieldGuestTitle), false);
    EXPECT_NE(scratch.GetColumns(CAKind::kGuest).Find(1024), -1);
    EXPECT_TRUE(recorder->Codes().empty());
    EXPECT_EQ(modifiedMarks, 0);
}

TEST_F(ColumnsTest, WidthCountsShownColumnsAndFindIgnoresCase)
{
    // A new wedding's guest view shows Title 8, First 10, MI 8, Last 12, Meal
    // 8 and Comments 30; its other columns (the ids, the group, meal-special
    // and seater fields) are listed but hidden.
    const int expected = 8 + 10 + 8 + 12 + 8 + 30;
    EXPECT_EQ(event.GetColumnsWidth(CAKind::kGuest), expected);
    // Six of the twenty listed columns are shown, so the size covers the fourteen hidden ones
    // while the width of 76 does not.
    EXPECT_EQ(event.GetColumns(CAKind::kGuest).GetSize(), 20);

    CAField& title = *event.m_fields.Find(kFieldGuestTitle);
    const int titleWidth = title.m_width;
    ASSERT_GT(titleWidth, 0);
    title.SetVisibleIn(CAKind::kGuest, false); // hidden: counts as zero
    EXPECT_EQ(event.GetColumnsWidth(CAKind::kGuest), expected - titleWidth);
    // Kinds 0 and 6 lie just outside the valid range of 1 to 5 and give a width of 0 instead of an
    // exception.
    EXPECT_EQ(event.GetColumnsWidth(0), 0);
    EXPECT_EQ(event.GetColumnsWidth(6), 0);

    std::string lower = title.m_name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Title was hidden above and is still found: the search goes through the listed columns, shown
    // or not.
    EXPECT_EQ(event.FindColumn(CAKind::kGuest, lower), kFieldGuestTitle);
    EXPECT_EQ(event.FindColumn(CAKind::kGroup, lower), -1) << "not a column of the group view";
    EXPECT_EQ(event.FindColumn(CAKind::kGuest, "no such column"), -1);
}

} // namespace
