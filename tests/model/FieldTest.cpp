/*
 * Checks how a field's type, parameter text and flags turn into choice lists, column widths, view
 * membership and stored bytes. The first tests drive the type alone; the later ones wrap it in a
 * user-defined or built-in field, whose flags word packs visibility, ownership and availability by
 * view kind. Built-in fields are looked up by id and compared with a full copy of the expected
 * table. Meal and seater type choices come from the current event instead, a global that the last
 * test sets and must clear before its local event is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "platform/core/Archive.h"

namespace
{
// Writes the members directly, so the parameter is stored exactly as given, without the conversion
// that SetParamText applies.
CAFieldType TypeWithParam(std::int32_t type, const std::string& param)
{
    CAFieldType t;
    t.m_type = type;
    t.m_param = param;
    return t;
}

// The id lies outside the built-in ranges, and the type keeps its default unless a test replaces
// it.
CAField UserField(std::uint32_t flags)
{
    CAField field;
    field.m_id = 1024;
    field.m_name = "Diet";
    field.m_flags = flags;
    return field;
}
} // namespace

TEST(FieldType, ParametersAsEditedAndAsStored)
{
    // Drop-list choices are edited with semicolons but stored with CR LF between them;
    // GetParamText reverses the conversion.
    CAFieldType list = TypeWithParam(CAFieldType::kDropList, "");
    list.SetParamText("a;b;c");
    EXPECT_EQ(list.m_param, "a\r\nb\r\nc");
    EXPECT_EQ(list.GetParamText(), "a;b;c");

    // In a string's parameter a semicolon is ordinary text, so nothing is converted in either
    // direction.
    CAFieldType text = TypeWithParam(CAFieldType::kString, "");
    text.SetParamText("a;b");
    EXPECT_EQ(text.m_param, "a;b");
    EXPECT_EQ(text.GetParamText(), "a;b");

    // Types that take no parameter discard the new text and also clear what was there, so neither
    // "x;y" nor "kept?" survives.
    for (std::int32_t type : {CAFieldType::kInteger, CAFieldType::kCheckBox, CAFieldType::kCurrency})
    {
        CAFieldType other = TypeWithParam(type, "kept?");
        other.SetParamText("x;y");
        EXPECT_EQ(other.m_param, "") << type;
    }

    EXPECT_TRUE(CAFieldType::TypeHasParam(0));
    EXPECT_FALSE(CAFieldType::TypeHasParam(1));
    EXPECT_FALSE(CAFieldType::TypeHasParam(2));
    EXPECT_TRUE(CAFieldType::TypeHasParam(3));
    EXPECT_TRUE(CAFieldType::TypeHasParam(4));
    EXPECT_FALSE(CAFieldType::TypeHasParam(5));
    EXPECT_STREQ(CAFieldType::GetTypeName(2), "Check Box (Yes/No)");
    // A type number past the last one yields an empty string, not a null pointer, which
    // EXPECT_STREQ would tell apart.
    EXPECT_STREQ(CAFieldType::GetTypeName(6), "");

    // The string-id constructor takes the choices from the string table.
    EXPECT_EQ(CAFieldType(CAFieldType::kDropListOrType, 500).m_param, "Mr.\r\nMs.\r\nMrs.");
    EXPECT_EQ(CAFieldType(CAFieldType::kString, 0).m_param, "");
}

TEST(FieldType, ChoicesSplitAtEveryKindOfLineBreak)
{
    struct Case
    {
        std::int32_t type;
        const char* param;
        std::vector<std::string> choices; // then the empty text
    };
    // CR LF counts as one break, while a lone CR or LF is a break of its own. So "x\r\n\r\ny" has
    // two breaks and a blank choice at index 1, which keeps "y" at index 2.
    const Case cases[] = {
        {CAFieldType::kDropList, "a\r\nb\r\nc", {"a", "b", "c"}},
        {CAFieldType::kDropListOrType, "x\r\n\r\ny", {"x", "", "y"}},
        {CAFieldType::kDropList, "x\ry\nz", {"x", "y", "z"}},
        {CAFieldType::kDropList, "x\r\n", {"x"}},        // a break at the end starts nothing
        {CAFieldType::kDropList, "x\n\r", {"x", ""}},    // LF then CR are two breaks
        {CAFieldType::kDropList, "", {}},
        {CAFieldType::kString, "a\r\nb", {}},           // a string's parameter offers nothing
        {CAFieldType::kCheckBox, "", {"Unchecked", "Checked"}},
    };
    for (const Case& c : cases)
    {
        const CAFieldType type = TypeWithParam(c.type, c.param);
        for (std::size_t i = 0; i < c.choices.size(); ++i)
            EXPECT_EQ(type.GetListItem(static_cast<int>(i)), c.choices[i]) << c.param << " #" << i;
        // One past the end and -1 both give empty text. A blank choice reads the same, so an empty
        // result alone does not mark the end of a list.
        EXPECT_EQ(type.GetListItem(static_cast<int>(c.choices.size())), "") << c.param;
        EXPECT_EQ(type.GetListItem(-1), "") << c.param;
    }

    // A user field hands its parameter on as it is, empty line and all.
    CAField field = UserField(0x119);
    field.m_type = TypeWithParam(CAFieldType::kDropList, "x\r\n\r\ny");
    EXPECT_EQ(field.GetChoiceList(), "x\r\n\r\ny");
    EXPECT_EQ(field.GetListItem(2), "y");
}

TEST(Field, ViewKindBitsAreGuardedOutsideOneToFive)
{
    const CAField name = GetBuiltInField(kFieldGroupName);
    // The width is reported only where the field is a visible column. Group name has flags 0x2202,
    // whose bit 0x2 shows it in kind 2; Department has just 0x2000, so its table width of 10 is
    // reported as 0.
    EXPECT_EQ(name.GetWidthIn(2), 15);
    EXPECT_EQ(GetBuiltInField(kFieldGroupDepartment).GetWidthIn(2), 0);
    EXPECT_EQ(GetBuiltInField(kFieldGuestID).GetWidthIn(1), 0); // a hidden column

    // All five visibility bits are set, so an out-of-range kind that was mapped onto a real bit
    // would show up as visible or change the flags.
    CAField field = UserField(0x1F);
    // These kinds sit around the edges of 1 to 5 and of a 32-bit word. Used unchecked as a shift
    // count, a negative value or one of 32 and more would be undefined behaviour.
    for (int kind : {0, 6, -1, 32, 33, 1000, INT32_MIN})
    {
        EXPECT_FALSE(field.IsVisibleIn(kind)) << kind;
        EXPECT_EQ(field.GetWidthIn(kind), 0) << kind;
        EXPECT_FALSE(field.BelongsToViewKind(kind)) << kind;
        EXPECT_FALSE(field.IsAvailableIn(kind)) << kind;
        // One call clears bits and the other sets them, so the unchanged flags show that both
        // ignore a bad kind.
        field.SetVisibleIn(kind, false);
        field.AssignToViewKind(kind);
        EXPECT_EQ(field.m_flags, 0x1Fu) << kind;
    }
    // Kind k owns visibility bit 1 << (k - 1). For kind 3 that is 0x4, and 0x1F without it is
    // 0x1B.
    field.SetVisibleIn(3, false);
    EXPECT_EQ(field.m_flags, 0x1Bu);
    field.SetVisibleIn(3, true);
    EXPECT_EQ(field.m_flags, 0x1Fu);

    struct Case
    {
        int kind;
        std::uint32_t assigned;
        int itemKind;
        const char* qualified;
    };
    // Kinds 1, 4 and 5 all list guests, so assigning any one of them makes the field a column in
    // all three: 0x01 + 0x08 + 0x10 = 0x19, plus the ownership bit 0x100 gives 0x119. Groups get
    // 0x200 + 0x02 and seaters 0x400 + 0x04.
    const Case cases[] = {
        {1, 0x119, 1, "Guest.Diet"},
        {4, 0x119, 1, "Guest.Diet"},
        {5, 0x119, 1, "Guest.Diet"},
        {2, 0x202, 2, "Group.Diet"},
        {3, 0x404, 3, "Seater.Diet"},
    };
    for (const Case& c : cases)
    {
        CAField user = UserField(0);
        user.AssignToViewKind(c.kind);
        EXPECT_EQ(user.m_flags, c.assigned) << c.kind;
        EXPECT_EQ(user.GetItemKind(), c.itemKind) << c.kind;
        EXPECT_EQ(user.GetQualifiedName(), c.qualified) << c.kind;
        EXPECT_TRUE(user.BelongsToViewKind(c.kind)) << c.kind;
        EXPECT_TRUE(user.IsVisibleIn(c.kind)) << c.kind;
        // Availability has its own bits from 0x1000 up, which assignment leaves alone.
        EXPECT_FALSE(user.IsAvailableIn(c.kind)) << c.kind;
    }

    // Only available, not a column: no item kind yet.
    const CAField department = GetBuiltInField(kFieldGroupDepartment);
    EXPECT_EQ(department.GetItemKind(), 0);
    EXPECT_EQ(department.GetQualifiedName(), "???.Department");
    EXPECT_TRUE(department.IsAvailableIn(2));
    EXPECT_FALSE(department.IsAvailableIn(1));
    EXPECT_EQ(GetBuiltInField(kFieldGuestLastName).GetQualifiedName(), "Guest.Last");
}

TEST(BuiltInFields, TableRows)
{
    struct Row
    {
        int id;
        const char* name;
        std::int32_t type;
        std::int32_t width;
        std::uint32_t flags;
        const char* param;
    };
    const char* const kTitles = "Mr.\r\nMs.\r\nMrs.";
    const char* const kInvitations = "Mail\r\nIn-Person\r\nPhone\r\nEmail\r\nFax\r\nNo\r\nNot-Sure\r\nComments";
    // Every row of the table: id, name, type, width, flags, parameter.
    const Row rows[] = {
        {350, "ID", 1, 6, 0x62200, ""},
        {351, "Name", 0, 15, 0x2202, ""},
        {352, "Department", 0, 10, 0x2000, ""},
        {353, "Company", 0, 10, 0x2000, ""},
        {354, "Guests", 1, 7, 0x62202, ""},
        {355, "Contact ID", 1, 7, 0x62000, ""},
        {356, "Address", 0, 24, 0x2202, ""},
        {357, "Phone", 0, 12, 0x2202, ""},
        {358, "Email", 0, 15, 0x2000, ""},
        {359, "Fax", 0, 12, 0x2000, ""},
        {360, "Invitation", 4, 10, 0x2202, kInvitations},
        {361, "RSVP", 2, 5, 0x2202, ""},
        {362, "Gift", 0, 10, 0x2202, ""},
        {363, "Gift Value", 5, 6, 0x2202, ""},
        {364, "Comments", 0, 30, 0x2202, ""},
        {400, "ID", 1, 6, 0x64400, ""},
        {401, "Name", 0, 15, 0x4404, ""},
        {402, "Type Id", 3, 6, 0x44400, ""},
        {403, "Type Name", 3, 10, 0x44404, ""},
        {404, "Type", 0, 7, 0x64400, ""},
        {405, "Seats", 1, 5, 0x64404, ""},
        {406, "Seats Used", 1, 5, 0x64404, ""},
        {407, "Seats Avail.", 1, 5, 0x64404, ""},
        {408, "Comments", 0, 30, 0x4404, ""},
        {450, "ID", 1, 4, 0x61100, ""},
        {451, "Title", 4, 8, 0x1119, kTitles},
        {452, "First", 0, 10, 0x1119, ""},
        {453, "MI", 0, 8, 0x1119, ""},
        {454, "Last", 0, 12, 0x11119, ""},
        {455, "Job Title", 0, 10, 0x1119, ""},
        {456, "Department", 0, 10, 0x1119, ""},
        {457, "Company", 0, 10, 0x1119, ""},
        {458, "Address", 0, 24, 0x11000, ""},
        {459, "Phone", 0, 12, 0x11000, ""},
        {460, "Email", 0, 15, 0x11000, ""},
        {461, "Fax", 0, 12, 0x11000, ""},
        {462, "Group ID", 1, 6, 0x71100, ""},
        {463, "Group Name", 0, 15, 0x31100, ""},
        {464, "Invitation", 4, 10, 0x1000, kInvitations},
        {465, "RSVP", 2, 5, 0x1000, ""},
        {466, "Meal ID", 3, 6, 0x51100, ""},
        {467, "Meal", 3, 8, 0x51119, ""},
        {468, "Meal Special", 0, 10, 0x11100, ""},
        {469, "Seater ID", 1, 6, 0x71100, ""},
        {470, "Seater Name", 0, 10, 0x31100, ""},
        {471, "Seat #", 1, 6, 0x61100, ""},
        {472, "Seats", 1, 5, 0x71100, ""},
        {473, "Seats Used", 1, 5, 0x71100, ""},
        {474, "Seats Available", 1, 5, 0x71100, ""},
        {475, "Seater Type ID", 1, 6, 0x71100, ""},
        {476, "Seater Type Name", 0, 10, 0x71100, ""},
        {477, "Seater Type", 0, 7, 0x71100, ""},
        {478, "Gift", 0, 10, 0x1000, ""},
        {479, "Gift Value", 5, 6, 0x1000, ""},
        {480, "Comments", 0, 30, 0x1119, ""},
    };
    for (const Row& r : rows)
    {
        const CAField f = GetBuiltInField(r.id);
        EXPECT_EQ(f.GetId(), r.id);
        EXPECT_EQ(f.m_name, r.name) << r.id;
        EXPECT_EQ(f.m_description, "") << r.id;
        EXPECT_EQ(f.m_type.m_type, r.type) << r.id;
        EXPECT_EQ(f.m_type.m_param, r.param) << r.id;
        EXPECT_EQ(f.m_width, r.width) << r.id;
        EXPECT_EQ(f.m_flags, r.flags) << r.id;
    }

    // Every built-in field is available to the lists of its own kind only,
    // and the ranges hold no gaps.
    int count = 0;
    // Scanning well past both ends also catches ids wrongly accepted outside 350-364, 400-408 and
    // 450-480.
    for (int id = 0; id < 2000; ++id)
    {
        if (!IsBuiltInFieldId(id))
            continue;
        ++count;
        // The mask keeps the three availability bits. Comparing the whole masked value, not
        // testing one bit, makes a field that is available to a second kind fail.
        const std::uint32_t availability = GetBuiltInField(id).m_flags & 0x7000;
        const std::uint32_t expected = id < 400 ? 0x2000 : id < 450 ? 0x4000 : 0x1000;
        EXPECT_EQ(availability, expected) << id;
        EXPECT_FALSE(GetBuiltInField(id).m_name.empty()) << id;
    }
    EXPECT_EQ(count, 15 + 9 + 31);

    // Caller's flags replace the table's, nothing else.
    const CAField address = GetBuiltInField(kFieldGuestAddress, 0x11119);
    EXPECT_EQ(address.m_name, "Address");
    EXPECT_EQ(address.m_width, 24);
    EXPECT_EQ(address.m_flags, 0x11119u);
    // The override above went into the returned copy; a later lookup still sees the table's own
    // flags.
    EXPECT_EQ(GetBuiltInField(kFieldGuestAddress).m_flags, 0x11000u);

    // An unknown id is no error: the result is a field whose id is -1, which callers can test for.
    EXPECT_EQ(GetBuiltInField(999).GetId(), -1);
    EXPECT_EQ(GetBuiltInField(0).GetId(), -1);
}

TEST(Field, RecordRoundTripsAndTheColumnStyleIsNeverCopied)
{
    CAField field = GetBuiltInField(kFieldGuestTitle);
    field.m_description = "Form of address";
    field.SetColumnStyle(std::make_shared<int>(5));

    bq::Archive out;
    field.Serialize(out);
    // id, name "Title", description, type 4, empty text, the choices, width
    // 8, flags 0x1119.
    const std::vector<std::uint8_t>& bytes = out.Buffer();
    // Stops here if the buffer is too short, since the iterator arithmetic below would run outside
    // it.
    ASSERT_GE(bytes.size(), 10u);
    // Integers are stored low byte first: 451 is 0x1C3, hence C3 01 00 00. The name follows as a
    // length byte, 5, and its characters.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10),
              (std::vector<std::uint8_t>{0xC3, 0x01, 0, 0, 5, 'T', 'i', 't', 'l', 'e'}));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 8, bytes.end()),
              (std::vector<std::uint8_t>{8, 0, 0, 0, 0x19, 0x11, 0, 0}));

    bq::Archive in(bytes);
    CAField loaded;
    loaded.Serialize(in);
    // Serialize both writes and reads, so the two directions must agree on order and size;
    // reaching the end shows that loading consumed exactly what was saved.
    EXPECT_TRUE(in.AtEnd());
    // Equality ignores the column style: the loaded field has none, yet equals the original.
    EXPECT_EQ(loaded, field);
    EXPECT_EQ(loaded.GetColumnStyle(), nullptr);

    const CAField copy(field);
    EXPECT_EQ(copy, field);
    EXPECT_EQ(copy.GetColumnStyle(), nullptr);
    CAField assigned;
    assigned.SetColumnStyle(std::make_shared<int>(1));
    assigned = field;
    EXPECT_EQ(assigned, field);
    // The target had a style of its own before the assignment; what matters is that it does not
    // end up sharing the source's.
    EXPECT_NE(assigned.GetColumnStyle(), field.GetColumnStyle());

    // A field keeps the base item operations.
    EXPECT_EQ(field.Clone(), nullptr);
    EXPECT_EQ(field.GetFieldText(kFieldGuestTitle), "");
    EXPECT_EQ(field.GetSheetIndex(), -1);
}

TEST(Field, EventChoicesOfTheMealAndSeaterTypeLists)
{
    const CAField meal = GetBuiltInField(kFieldGuestMeal);
    const CAField mealId = GetBuiltInField(kFieldGuestMealID);
    const CAField typeName = GetBuiltInField(kFieldSeaterTypeName);

    // No event open: no choices.
    SetCurrentEvent(nullptr);
    EXPECT_EQ(meal.GetChoiceList(), "");
    EXPECT_EQ(typeName.GetListItem(0), "");

    CAEvent event;
    CAMeal beef;
    beef.m_id = 3;
    beef.m_name = "Beef";
    CAMeal fish;
    fish.m_id = 8;
    fish.m_name = "Fish";
    event.m_meals.Add(beef);
    event.m_meals.Add(fish);
    CASeaterType round(2, 541, CASeaterType::kShapeCircle, 10, 0, 9.0f, 9.0f, CASeaterType::kUnitFeet);
    event.m_seaterTypes.Add(round);
    SetCurrentEvent(&event);

    // Event lists end each entry with a lone LF, unlike stored parameters, which put CR LF between
    // choices. The final break starts no further choice, so index 2 is empty.
    EXPECT_EQ(meal.GetChoiceList(), "Beef\nFish\n");
    // Ids come in the same order as the names, so one index picks matching entries: index 1 is
    // "Fish" and 8.
    EXPECT_EQ(mealId.GetChoiceList(), "3\n8\n");
    EXPECT_EQ(meal.GetListItem(1), "Fish");
    EXPECT_EQ(meal.GetListItem(2), "");
    // "Unknown" comes first although only the round type was added here, which puts that type, id
    // 2, at index 1.
    EXPECT_EQ(typeName.GetChoiceList(), "Unknown\nCircle1\n");
    EXPECT_EQ(GetBuiltInField(kFieldSeaterTypeId).GetListItem(1), "2");

    // A meal without a name ends the list there.
    CAMeal unnamed;
    unnamed.m_id = 9;
    // The meals are now Beef, unnamed, Fish. The event needs no second SetCurrentEvent, because
    // the lists are built from it at the time of the call.
    event.m_meals.InsertAt(1, unnamed);
    EXPECT_EQ(meal.GetChoiceList(), "Beef\n");
    // GetListItem goes by position among the meals and does not stop at the unnamed one, so its
    // indexes can reach past the end of GetChoiceList.
    EXPECT_EQ(meal.GetListItem(2), "Fish");

    // The event is a local, so the global pointer must be cleared before it goes out of scope.
    SetCurrentEvent(nullptr);
}
