// The Columns dialog's page on the small wedding: its lists, its enable
// rules, and each edit checked in the event, in the notices the open grids
// get and in the document's modified state.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grids/CAColumnsPage.h"
#include "tests/columns/ColumnsFixture.h"

namespace {

using Page = CAColumnsPage;

// Drives a Columns page directly over the fixture's event, with no window shown. A test picks a
// column with SelectCurrent or a template field with SelectAvailable, which puts that field's
// properties in Props(), may change them there, and then calls an edit such as Add, AddNew, Update
// or Remove. The result is read back on two sides: from the page, through its entries, selection
// and Props(), and from the event, through its column lists and field definitions. Notices and
// modified marks pile up over a whole test, so a test that prepares columns first clears the
// notices before it counts them.
class ColumnsPageTest : public columns::DialogPageTest {
protected:
    static std::vector<std::string> Names(const std::vector<Page::Entry>& entries) {
        std::vector<std::string> names;
        for (const Page::Entry& entry : entries) names.push_back(entry.name);
        return names;
    }
    // Matches the name exactly, letter case included. A missing name marks the test as failed but
    // does not stop it, so the -1 still reaches the caller.
    static int AvailableIndex(const Page& page, const std::string& name) {
        const auto& fields = page.GetAvailable();
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].m_name == name) return static_cast<int>(i);
        ADD_FAILURE() << name << " is not available";
        return -1;
    }
    // Returns the list's size when the field is not a column, since std::find then gives the end.
    // The tests use this to show absence, by comparing with Columns(kind).size(). An index is good
    // only until the next edit that moves columns.
    int ColumnIndex(int viewKind, int fieldId) const {
        const std::vector<int> ids = Columns(viewKind);
        return static_cast<int>(std::find(ids.begin(), ids.end(), fieldId) - ids.begin());
    }
    // The column definitions and all five lists, to show that a refused
    // edit changed nothing.
    std::string ColumnState() const {
        std::string out;
        for (int kind = 1; kind <= 5; ++kind) {
            for (int id : Columns(kind)) out += std::to_string(id) + ",";
            out += "|";
        }
        // Going through the ids in sorted order makes two states with the same fields give the
        // same string, whatever order the container holds them in.
        for (int id : itemops::SortedKeys(event.GetFields())) {
            const CAField& f = *Field(id);
            out += std::to_string(id) + ":" + f.m_name + ":" + std::to_string(f.m_flags) + ":" +
                   std::to_string(f.m_width) + ";";
        }
        // The id counter is part of the state, so a refused AddNew that had still used up an id
        // would show as a difference.
        return out + "next " + std::to_string(event.m_nextUserFieldId);
    }
};

// Template field ids. At the start Phone and Comments are group columns and First is a guest
// column, while the group Email and the guest Phone are only available.
constexpr int kGroupPhone = 357;
constexpr int kGroupEmail = 358;
constexpr int kGroupComments = 364;
constexpr int kGuestFirst = 452;
constexpr int kGuestPhone = 459;

TEST_F(ColumnsPageTest, ListsAreTheTemplatesFieldsAndTheViewKindsColumns) {
    Page page(event, 1);
    // Sorted without regard to case, as a user reads them: "MI" after "Meal
    // Special", not before "Meal".
    std::vector<std::string> available;
    for (const CAField& f : page.GetAvailable()) available.push_back(f.m_name);
    const auto last = std::find(available.begin(), available.end(), "Last");
    ASSERT_NE(last, available.end());
    EXPECT_EQ(std::vector<std::string>(last, last + 7),
              (std::vector<std::string>{"Last", "Meal", "Meal ID", "Meal Special", "MI", "Phone", "RSVP"}));
    EXPECT_NE(std::find(available.begin(), available.end(), "Phone"), available.end()) << "available, not a column";

    page.SetViewKind(2);
    available.clear();
    for (const CAField& f : page.GetAvailable()) available.push_back(f.m_name);
    EXPECT_EQ(available, (std::vector<std::string>{"Address", "Comments", "Contact ID", "Email", "Fax", "Gift",
                                                   "Gift Value", "Guests", "ID", "Invitation", "Name", "Phone",
                                                   "RSVP"}));
    // Ten columns at 0 to 9, then the closing entry at 10, which stands for no field.
    const std::vector<Page::Entry> current = page.GetCurrentEntries();
    EXPECT_EQ(Names(current), (std::vector<std::string>{"ID", "Name", "Guests", "Address", "Phone", "Invitation",
                                                        "RSVP", "Gift", "Gift Value", "Comments", "- Last Item -"}));
    EXPECT_FALSE(current[0].checked) << "the id is listed but hidden";
    EXPECT_TRUE(current[1].checked);
    EXPECT_TRUE(current.back().isLastItem);
    EXPECT_EQ(page.GetCurrentSelection(), -1);
}

// Group columns: 0 ID (system), 1 Name, 2 Guests (system), ... 9 Comments,
// then 10 "- Last Item -".
TEST_F(ColumnsPageTest, EnableRulesFollowTheSelectedColumn) {
    // insertAt is where an added column would go. It is the selected place itself, with two
    // exceptions: 0 gives 1, because the first column keeps its place, and -1 gives 10, the end of
    // the ten columns. A system column such as 2 may still be moved, though not removed or
    // updated.
    const struct {
        int selection;
        bool remove, up, down, update, addNew;
        int insertAt;
    } cases[] = {
        {-1, false, false, false, false, false, 10},
        {0, false, false, false, false, false, 1},  // the first column stays first
        {1, true, false, true, true, true, 1},
        {2, false, true, true, false, true, 2},  // a system field
        {8, true, true, true, true, true, 8},
        {9, true, true, false, true, true, 9},  // the last column can be updated too
        {10, false, false, false, false, true, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        // A new page for each case, so that no selection carries over from the case before.
        Page page(event, 2);
        page.SelectCurrent(c.selection);
        EXPECT_EQ(page.CanRemove(), c.remove);
        EXPECT_EQ(page.CanUp(), c.up);
        EXPECT_EQ(page.CanDown(), c.down);
        EXPECT_EQ(page.CanUpdate(), c.update);
        EXPECT_EQ(page.CanAddNew(), c.addNew);
        EXPECT_EQ(page.GetInsertPosition(), c.insertAt);
    }

    // The properties of a template field on show neither let a system
    // column go nor may be written over the selected column.
    Page page(event, 2);
    page.SelectCurrent(2);
    // Selecting an available field replaces Props() but leaves column 2 selected. CanRemove must
    // therefore judge the column itself and not the system value in Props(), which is now Email's
    // 0.
    page.SelectAvailable(AvailableIndex(page, "Email"));
    EXPECT_EQ(page.Props().system, 0);
    EXPECT_FALSE(page.CanRemove());
    EXPECT_FALSE(page.Remove());
    page.SelectCurrent(1);
    page.SelectAvailable(AvailableIndex(page, "Email"));
    EXPECT_TRUE(page.CanRemove());
    // Column 1 may be removed, yet Update is refused while Props() came from a template field;
    // otherwise Name would be overwritten with Email's properties.
    EXPECT_FALSE(page.CanUpdate());
    page.Props().name = "Email";
    EXPECT_FALSE(page.Update());
    EXPECT_EQ(Field(351)->m_name, "Name");
    EXPECT_TRUE(page.CanAdd());
    page.SelectAvailable(AvailableIndex(page, "Phone"));
    EXPECT_FALSE(page.CanAdd()) << "Phone is a column already";
}

TEST_F(ColumnsPageTest, AddListsTheTemplateFieldAtTheInsertPosition) {
    Page page(event, 2);
    page.SelectAvailable(AvailableIndex(page, "Email"));
    ASSERT_TRUE(page.Add());  // nothing selected: at the end
    EXPECT_EQ(Columns(2).back(), kGroupEmail);
    EXPECT_EQ(Field(kGroupEmail)->m_flags, 0x2202u);
    // The ten columns had places 0 to 9, so the added one is at 10 and becomes the selection.
    EXPECT_EQ(page.GetCurrentSelection(), 10);
    EXPECT_EQ(page.Props().name, "Email");
    EXPECT_TRUE(page.GetCurrentEntries()[10].checked);

    // The first Add left column 10 selected. Selecting 0 makes the insert position 1, which is
    // where Fax must land.
    page.SelectCurrent(0);
    page.SelectAvailable(AvailableIndex(page, "Fax"));
    ASSERT_TRUE(page.Add());
    EXPECT_EQ(Columns(2)[1], 359) << "nothing goes before the first column";
    EXPECT_EQ(page.GetCurrentSelection(), 1);
    EXPECT_EQ(notices.Codes(), (std::vector<int>{0x161, 0x161}));
    EXPECT_EQ(notices.Notices()[1].args.field, Field(359));
    // Only a lower bound: two edits must leave at least two marks, and an edit may mark the
    // document more than once.
    EXPECT_GE(modifiedMarks, 2);
}

TEST_F(ColumnsPageTest, DuplicateNamesAreRefusedWithTheirMessage) {
    Page page(event, 1);
    // Adds a user column "phone", so that the template's "Phone", which was free to add until now,
    // clashes by name with a column of another id.
    page.SelectCurrent(1);
    page.Props().name = "phone";
    ASSERT_TRUE(page.AddNew());
    const std::string before = ColumnState();
    // Drops the notice of the column just added, so that the empty list checked at the end speaks
    // for the refused edits alone.
    notices.Clear();

    // A template field whose name a column has in other letter case.
    page.SelectAvailable(AvailableIndex(page, "Phone"));
    EXPECT_FALSE(page.Add());
    // A new field named as a column.
    page.SelectCurrent(2);
    page.Props().name = "FIRST";
    EXPECT_FALSE(page.AddNew());
    // A column renamed to another column's name.
    page.SelectCurrent(ColumnIndex(1, 480));
    page.Props().name = "title";
    EXPECT_FALSE(page.Update());
    // A template field that is a column already (a double click on it).
    page.SelectAvailable(AvailableIndex(page, "First"));
    EXPECT_FALSE(page.Add());

    // Four refused edits, one message each.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>(4, "Duplicate Field Name. Please enter diffrent field name."));
    EXPECT_EQ(ColumnState(), before);
    EXPECT_TRUE(notices.Codes().empty());
    // An index equal to the list's size means that the template's Phone was never listed.
    EXPECT_EQ(ColumnIndex(1, kGuestPhone), int(Columns(1).size()));
}

TEST_F(ColumnsPageTest, AddNewMakesUserFieldsWithTheNextIdsForTheViewKind) {
    // View kinds 1, 4 and 5 give a new field the same flags; 2 and 3 each have their own.
    const struct {
        int viewKind;
        std::uint32_t flags;
    } cases[] = {{1, 0x119}, {2, 0x202}, {3, 0x404}, {4, 0x119}, {5, 0x119}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewKind);
        // Read anew in each round, because every round makes two fields and so moves the counter
        // on by two.
        const std::int32_t firstId = event.m_nextUserFieldId;
        Page page(event, c.viewKind);
        page.SelectCurrent(1);
        Page::Properties& props = page.Props();
        props.name = "Extra " + std::to_string(c.viewKind);
        props.description = "what it is";
        props.type = CAFieldType::kDropList;
        props.param = "a;b;c";
        props.width = 12;
        props.system = props.readOnly = 1;  // left from a system column
        ASSERT_TRUE(page.AddNew());
        // The second field needs a name of its own, for example "Extra 1b" after "Extra 1", or
        // AddNew would refuse it as a duplicate.
        props.name += "b";
        props.type = -1;  // nothing chosen: a string
        ASSERT_TRUE(page.AddNew());

        EXPECT_EQ(event.m_nextUserFieldId, firstId + 2);
        const CAField* first = Field(firstId);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->m_name, "Extra " + std::to_string(c.viewKind));
        EXPECT_EQ(first->m_description, "what it is");
        EXPECT_EQ(first->m_type.m_type, CAFieldType::kDropList);
        // The page takes the choices separated by semicolons, and the field stores them one to a
        // line.
        EXPECT_EQ(first->m_type.m_param, "a\r\nb\r\nc");
        EXPECT_EQ(first->m_width, 12);
        // Equal flags also show that the system and read-only values set above did not get into
        // the new field.
        EXPECT_EQ(first->m_flags, c.flags);
        ASSERT_TRUE(Field(firstId + 1));
        EXPECT_EQ(Field(firstId + 1)->m_type.m_type, CAFieldType::kString);
        // Each went to the selected place, pushing the one before down.
        EXPECT_EQ(Columns(c.viewKind)[1], firstId + 1);
        EXPECT_EQ(Columns(c.viewKind)[2], firstId);
        EXPECT_EQ(page.Props().system, 0);
        EXPECT_EQ(page.Props().readOnly, 0);
        EXPECT_EQ(page.Props().visible, 1);
    }
}

TEST_F(ColumnsPageTest, RemovingAColumnWithValuesAsksFirst) {
    Page page(event, 4);
    const int index = ColumnIndex(4, kGuestFirst);
    page.SelectCurrent(index);
    const std::string before = itemops::WholeEvent(event);
    const std::string columnsBefore = ColumnState();

    // The answer must be queued before the call, since the question is asked and answered inside
    // Remove.
    boxes.QueueAnswer(IDNO);
    EXPECT_FALSE(page.Remove());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("\"First\""), std::string::npos);
    EXPECT_NE(boxes.Last().text.find("every guest"), std::string::npos);
    EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(itemops::WholeEvent(event), before);
    EXPECT_EQ(ColumnState(), columnsBefore);
    EXPECT_TRUE(notices.Codes().empty());

    boxes.QueueAnswer(IDYES);
    ASSERT_TRUE(page.Remove());
    // Yes removes more than the column of view kind 4: the values go from every guest, the field
    // from all five lists, and its definition from the event.
    for (const auto& [id, guest] : event.m_guests) EXPECT_EQ(guest.m_values.Find(kGuestFirst), nullptr) << id;
    for (int kind = 1; kind <= 5; ++kind) EXPECT_EQ(ColumnIndex(kind, kGuestFirst), int(Columns(kind).size()));
    EXPECT_EQ(Field(kGuestFirst), nullptr);
    // One notice in all, as the removal answered with No sent none.
    EXPECT_EQ(notices.Codes(), std::vector<int>{0x162});
    // The next column takes the removed one's place in the list.
    EXPECT_EQ(page.GetCurrentSelection(), index);
    EXPECT_EQ(page.Props().name, Field(Columns(4)[index])->m_name);

    // A column with no values goes without a question.
    page.Props().name = "Spare";
    ASSERT_TRUE(page.AddNew());
    // Forgets the earlier question, so that the count below covers only the removal of "Spare".
    boxes.Clear();
    ASSERT_TRUE(page.Remove());
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(event.FindColumn(4, "Spare"), -1);
}

TEST_F(ColumnsPageTest, UpAndDownMoveTheColumnOnePlace) {
    Page page(event, 2);
    page.SelectCurrent(9);
    ASSERT_TRUE(page.Up());
    EXPECT_EQ(Columns(2)[8], kGroupComments);
    EXPECT_EQ(page.GetCurrentSelection(), 8);
    ASSERT_EQ(notices.Notices().size(), 1u);
    EXPECT_EQ(notices.Notices()[0].code, 0x163);
    // The notice carries the place the column had before the move, 9, not its new place 8.
    EXPECT_EQ(notices.Notices()[0].args.oldIndex, 9);

    // Down from the one before the last lands last.
    ASSERT_TRUE(page.Down());
    EXPECT_EQ(Columns(2)[9], kGroupComments);
    EXPECT_EQ(page.GetCurrentSelection(), 9);
    // Place 9 is the last column's, and a column cannot pass the "- Last Item -" entry at 10.
    EXPECT_FALSE(page.Down());

    // Comments is back at 9, so the order is the starting one again and Phone is at 4.
    page.SelectCurrent(4);
    ASSERT_TRUE(page.Down());
    EXPECT_EQ(Columns(2)[5], kGroupPhone);
    page.SelectCurrent(1);
    EXPECT_FALSE(page.Up()) << "nothing moves above the first column";
    EXPECT_EQ(Columns(2)[0], 350);
}

TEST_F(ColumnsPageTest, UntickingAColumnHidesItInThatViewKindOnly) {
    Page page(event, 4);
    const int index = ColumnIndex(4, kGuestFirst);
    // Takes an index and also selects that column, which the SetVisible calls further down rely
    // on. View kinds 1, 4 and 5 share one definition of First, so visibility has to be kept per
    // view kind.
    ASSERT_TRUE(page.SetColumnVisible(index, false));
    EXPECT_EQ(page.GetCurrentSelection(), index);
    EXPECT_FALSE(Field(kGuestFirst)->IsVisibleIn(4));
    EXPECT_TRUE(Field(kGuestFirst)->IsVisibleIn(1));
    EXPECT_TRUE(Field(kGuestFirst)->IsVisibleIn(5));
    EXPECT_EQ(ColumnIndex(4, kGuestFirst), index) << "still a column";
    EXPECT_FALSE(page.GetCurrentEntries()[static_cast<std::size_t>(index)].checked);
    EXPECT_EQ(page.Props().visible, 0);
    ASSERT_EQ(notices.Notices().size(), 1u);
    EXPECT_EQ(notices.Notices()[0].code, 0x164);
    EXPECT_EQ(notices.Notices()[0].args.field, Field(kGuestFirst));
    EXPECT_EQ(modifiedMarks, 1);

    EXPECT_FALSE(page.SetVisible(false)) << "no change, no notice";
    ASSERT_TRUE(page.SetVisible(true));
    EXPECT_TRUE(Field(kGuestFirst)->IsVisibleIn(4));
    // Three SetVisible and SetColumnVisible calls so far, but only the two that changed something
    // sent a notice.
    EXPECT_EQ(notices.Codes(), (std::vector<int>{0x164, 0x164}));
    EXPECT_FALSE(page.SetColumnVisible(page.GetCurrentEntryCount() - 1, false)) << "- Last Item -";
}

TEST_F(ColumnsPageTest, UpdateWritesThePropertiesIntoTheSelectedColumn) {
    Page page(event, 3);
    // The entry count includes "- Last Item -", so the last real column is at the count less two.
    const int last = page.GetCurrentEntryCount() - 2;
    page.SelectCurrent(last);
    // The id is taken before the edit, as the field has to be found again after its name has
    // changed.
    const int id = Columns(3)[static_cast<std::size_t>(last)];
    Page::Properties& props = page.Props();
    props.name = "Notes";
    props.type = CAFieldType::kDropListOrType;
    props.param = "near the stage;by the door";
    props.width = 40;
    props.description = "where it stands";
    ASSERT_TRUE(page.Update());

    const CAField& field = *Field(id);
    EXPECT_EQ(field.m_name, "Notes");
    EXPECT_EQ(field.m_type.m_type, CAFieldType::kDropListOrType);
    EXPECT_EQ(field.m_type.m_param, "near the stage\r\nby the door");
    EXPECT_EQ(field.m_width, 40);
    EXPECT_EQ(field.m_description, "where it stands");
    EXPECT_EQ(page.GetCurrentEntries()[static_cast<std::size_t>(last)].name, "Notes");
    ASSERT_EQ(notices.Notices().size(), 1u);
    EXPECT_EQ(notices.Notices()[0].code, 0x160);
    EXPECT_EQ(notices.Notices()[0].args.field, &field);
    EXPECT_EQ(modifiedMarks, 1);

    // Its own name in other letter case is no duplicate; nothing changed
    // is no update.
    props.name = "NOTES";
    EXPECT_TRUE(page.Update());
    // The name is already "NOTES" from the call before, so nothing differs, and the notices below
    // stay at two.
    EXPECT_FALSE(page.Update());
    EXPECT_EQ(notices.Codes(), (std::vector<int>{0x160, 0x160}));
}

}  // namespace
