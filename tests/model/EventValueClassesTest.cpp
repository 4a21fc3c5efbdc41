// Seater types, sheets, persons, courses, meals and activities.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "model/CAAccessors.h"
#include "model/CAActivity.h"
#include "model/CAEvent.h"
#include "model/CAMeal.h"
#include "model/CAPerson.h"
#include "model/CASeater.h"
#include "model/CASeaterType.h"
#include "model/CASheet.h"

namespace {

// One stored shape number with all that CASeaterType derives from it. Numbers outside 0 to 5 must
// give the same four answers as -1.
struct ShapeCase {
    std::int32_t shape;
    const char* name;
    int symbol;
    bool separateHeight;
    bool uniformSpace;
};

// The known shapes and values only a damaged file can hold: the latter must
// read as no shape and never reach another string or a missing symbol.
const ShapeCase kShapes[] = {
    {-1, "Unknown", 200, true, true},
    {0, "Circle", 201, false, true},
    {1, "Oval", 202, true, true},
    {2, "Square", 203, false, false},
    {3, "Rectangle", 204, true, false},
    {4, "Chair", 205, true, false},
    {5, "Row", 206, true, false},
    {6, "Unknown", 200, true, true},
    {8, "Unknown", 200, true, true},
    {-2, "Unknown", 200, true, true},
    {INT_MAX, "Unknown", 200, true, true},
    {INT_MIN, "Unknown", 200, true, true},
};

TEST(SeaterTypeTest, ShapesGiveNameSymbolAndEditingRules) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.shape);
        // Only m_shape is set, since name, symbol and both editing rules are worked out from it on
        // each call and not stored.
        CASeaterType type;
        type.m_shape = c.shape;
        EXPECT_EQ(type.GetShapeName(), c.name);
        EXPECT_EQ(type.GetSymbolId(), c.symbol);
        EXPECT_EQ(type.HasSeparateHeight(), c.separateHeight);
        EXPECT_EQ(type.HasUniformSpace(), c.uniformSpace);
        EXPECT_EQ(type.m_shape, c.shape) << "the stored value is kept for saving";
    }
}

TEST(SeaterTypeTest, DefaultAndValueConstructors) {
    const CASeaterType def;
    EXPECT_EQ(def.GetId(), -1);
    EXPECT_EQ(def.m_name, "");
    EXPECT_EQ(def.m_shape, 0);
    EXPECT_EQ(def.m_seats, 10);
    EXPECT_EQ(def.m_extra, 0);
    EXPECT_EQ(def.m_unit, 0);
    EXPECT_FLOAT_EQ(def.GetTotalWidth(), 13.0f);
    EXPECT_FLOAT_EQ(def.GetTotalHeight(), 13.0f);

    // The constructor fills the four spaces from the unit, the last argument: 0.6 for unit 1 and
    // 2.0 for unit 0. The name comes from the text with the given number, here with a 1 added.
    const CASeaterType metric(7, 541, 0, 6, 0, 1.5f, 1.5f, 1);
    EXPECT_EQ(metric.GetId(), 7);
    EXPECT_EQ(metric.m_name, "Circle1");
    for (float space : {metric.m_spaceFront, metric.m_spaceLeft, metric.m_spaceBack, metric.m_spaceRight})
        EXPECT_FLOAT_EQ(space, 0.6f);

    const CASeaterType unknown(1, 540, -1, 0, 0, 10.0f, 10.0f, 0);
    EXPECT_EQ(unknown.m_name, "Unknown") << "the unknown type's name gets no digit";
    EXPECT_FLOAT_EQ(unknown.m_spaceFront, 2.0f);
    // The total is the size plus the space on both sides: 10 + 2 + 2 = 14.
    EXPECT_FLOAT_EQ(unknown.GetTotalWidth(), 14.0f);

    // A unit only a damaged file can hold counts as feet.
    const CASeaterType odd(8, 541, 0, 6, 0, 1.5f, 1.5f, 7);
    EXPECT_FLOAT_EQ(odd.m_spaceFront, 2.0f);
    // GetKnownUnit maps the unknown 7 to 0, in line with the spaces of 2.0 chosen above, while a
    // known unit such as 1 comes back unchanged.
    EXPECT_EQ(odd.GetKnownUnit(), 0);
    EXPECT_EQ(metric.GetKnownUnit(), 1);

    const CASeaterType rect(3, 544, 3, 8, 1, 9.0f, 4.0f, 0);
    EXPECT_EQ(rect.m_name, "Rectangle1");
    // Height takes the second size, 4 + 2 + 2 = 8, not the 9 of the width.
    EXPECT_FLOAT_EQ(rect.GetTotalHeight(), 8.0f);
}

// Every inequality check starts from a fresh copy of type and changes a single field, so a failure
// points to the one field the comparison overlooks.
TEST(SeaterTypeTest, DescriptionAndEquality) {
    CASeaterType type;
    type.m_name = "T";
    type.m_shape = 3;
    type.m_seats = 8;
    EXPECT_EQ(type.GetDescription(), "T (Rectangle, seats 8)");

    type.m_notes = "near the stage";
    CASeaterType other = type;
    EXPECT_TRUE(other == type);
    other.m_notes = "Near the stage";
    EXPECT_TRUE(other != type) << "texts compare with case";
    other = type;
    other.m_spaceRight = 2.5f;
    EXPECT_FALSE(other == type);
    other = type;
    other.m_extra = 1;
    EXPECT_FALSE(other == type);
}

TEST(SheetTest, CopiesAndClonesKeepTheCachedCount) {
    CASheet sheet("Family", 3, 12);
    sheet.m_count = 5;
    const CASheet copy = sheet;
    EXPECT_EQ(copy.m_name, "Family");
    EXPECT_EQ(copy.m_firstIndex, 3);
    EXPECT_EQ(copy.m_defaultId, 12);
    EXPECT_EQ(copy.m_count, 5);
    // Clone hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<CASheet> clone(sheet.Clone());
    EXPECT_EQ(clone->m_count, 5);
    clone->m_name = "Other";
    EXPECT_EQ(sheet.m_name, "Family") << "a clone is a copy of its own";
    EXPECT_EQ(CASheet().m_count, -1);
    EXPECT_EQ(CASheet().m_defaultId, -1);
}

// Copies are reset with an assignment between checks, so that only one text differs at a time. For
// meals the id counts as well: equal texts under ids 3 and 4 are still different meals.
TEST(PersonMealTest, EqualityComparesEveryTextExactly) {
    CAPerson a;
    a.m_name.m_last = "Smith";
    a.m_email = "x@y";
    CAPerson b = a;
    EXPECT_TRUE(a == b);
    b.m_name.m_middleInitial = "J";
    EXPECT_TRUE(a != b);
    b = a;
    b.m_email = "X@y";
    EXPECT_TRUE(a != b);

    CAMeal m1;
    m1.SetId(3);
    m1.m_name = "Fish";
    CAMeal m2 = m1;
    EXPECT_TRUE(m1 == m2);
    m2.m_text3 = "x";
    EXPECT_TRUE(m1 != m2);
    m2 = m1;
    m2.SetId(4);
    EXPECT_TRUE(m1 != m2);
}

// A fixed day, so that activities built with it differ only in their time.
bq::DateTime At(int hour, int minute = 0) { return bq::DateTime::FromParts(2024, 6, 1, hour, minute); }

// A default CAActivity reads the current event, so each test must end without one; otherwise the
// next test would pick up its date.
class ActivityTest : public ::testing::Test {
protected:
    void TearDown() override { SetCurrentEvent(nullptr); }
};

// The default constructor takes its start from the current event's m_date and falls back to a Null
// date when there is none. It must not require an open event.
TEST_F(ActivityTest, NewActivityStartsAtTheEventDateOrNullWithoutEvent) {
    SetCurrentEvent(nullptr);
    const CAActivity orphan;
    EXPECT_EQ(orphan.m_start.status, bq::DateTime::Null);
    // Nor does any other default object need an open event.
    const CASeater seater;
    EXPECT_EQ(seater.m_typeId, 1);
    EXPECT_EQ(CAEvent().m_activities.GetSize(), 0);

    CAEvent event;
    event.m_date = At(18, 30);
    SetCurrentEvent(&event);
    const CAActivity activity;
    EXPECT_EQ(activity.m_start, At(18, 30));

    // Growing a list default-constructs its new elements.
    SetCurrentEvent(nullptr);
    CAActivityArray list;
    list.SetSize(3);
    EXPECT_EQ(list[2].m_start.status, bq::DateTime::Null);
}

// A new entry goes in front of the first one that starts later. An equal start is not later, so
// ties keep the order in which they arrived.
TEST_F(ActivityTest, InsertSortedKeepsStartOrderAndArrivalOrderOfTies) {
    CAActivityArray list;
    EXPECT_EQ(list.InsertSorted(CAActivity(At(18), "first")), 0);
    EXPECT_EQ(list.InsertSorted(CAActivity(At(19), "second")), 1);
    // The list holds 18:00 and 19:00. The second 18:00 passes its equal and stops before 19:00, at
    // index 1.
    EXPECT_EQ(list.InsertSorted(CAActivity(At(18), "third")), 1);
    EXPECT_EQ(list.InsertSorted(CAActivity(At(17, 59), "earliest")), 0);
    // Four dated entries are in the list by now. A start that is not valid goes behind them, at 4,
    // and the next such entry at 5.
    EXPECT_EQ(list.InsertSorted(CAActivity(bq::DateTime{bq::DateTime::Invalid, 0.0}, "bad")), 4);
    EXPECT_EQ(list.InsertSorted(CAActivity(bq::DateTime::NullDate(), "none")), 5);
    EXPECT_EQ(list.InsertSorted(CAActivity(At(6), "dawn")), 0);

    std::vector<std::string> whats;
    for (const CAActivity& a : list) whats.push_back(a.m_what);
    EXPECT_EQ(whats, (std::vector<std::string>{"dawn", "earliest", "first", "third", "second", "bad", "none"}));

    // Behind an entry without a valid start nothing compares later, so a
    // valid start goes to the end.
    CAActivityArray undated;
    undated.InsertSorted(CAActivity(bq::DateTime::NullDate(), "none"));
    EXPECT_EQ(undated.InsertSorted(CAActivity(At(6), "dawn")), 1);
}

TEST_F(ActivityTest, DaysBefore1900CompareByTheMomentTheyName) {
    // -1.75 is 29 December 1899 18:00, -1.25 the same day at 06:00, -2.5
    // the day before at noon.
    const bq::DateTime evening{bq::DateTime::Valid, -1.75};
    const bq::DateTime morning{bq::DateTime::Valid, -1.25};
    const bq::DateTime dayBefore{bq::DateTime::Valid, -2.5};
    // As plain numbers -1.75 is less than -1.25, yet the morning comes first. Before day 0 the
    // fraction still counts forward from midnight, so comparing the raw values would reverse times
    // within a day.
    EXPECT_TRUE(CAActivity::StartsBefore(morning, evening));
    EXPECT_FALSE(CAActivity::StartsBefore(evening, morning));
    EXPECT_TRUE(CAActivity::StartsBefore(dayBefore, morning));
    EXPECT_TRUE(CAActivity::StartsBefore(evening, bq::DateTime{bq::DateTime::Valid, 0.25}));

    CAActivityArray list;
    list.InsertSorted(CAActivity(evening, "evening"));
    // InsertSorted has to use the same ordering; a plain comparison of days would put the morning
    // at 1.
    EXPECT_EQ(list.InsertSorted(CAActivity(morning, "morning")), 0);
}

// Equality needs the same status, moment and m_what, with case. Two Null starts are equal whatever
// days they carry, here 0.0 and 42.0, while an Invalid start equals nothing.
TEST_F(ActivityTest, EqualityByStatusMomentAndWhatNotNotes) {
    const bq::DateTime invalid{bq::DateTime::Invalid, 0.0};
    const bq::DateTime null1{bq::DateTime::Null, 0.0};
    const bq::DateTime null2{bq::DateTime::Null, 42.0};
    struct Case {
        CAActivity a, b;
        bool equal;
    } cases[] = {
        {CAActivity(At(18), "Dinner", "a"), CAActivity(At(18), "Dinner", "b"), true},
        {CAActivity(At(18), "Dinner"), CAActivity(At(19), "Dinner"), false},
        {CAActivity(At(18), "Dinner"), CAActivity(At(18), "dinner"), false},
        {CAActivity(null1, "Toast"), CAActivity(null2, "Toast"), true},
        {CAActivity(null1, "Toast"), CAActivity(At(18), "Toast"), false},
        {CAActivity(invalid, "Toast"), CAActivity(invalid, "Toast"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.m_what + " / " + c.b.m_what);
        EXPECT_EQ(c.a == c.b, c.equal);
        // != must be the exact opposite of == in every row, including the one with Invalid starts.
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
    // Comparing an object with itself rules out a shortcut by address: with an Invalid start even
    // this is unequal, so a search by == cannot find such an entry.
    const CAActivity self(invalid, "x");
    EXPECT_FALSE(self == self);
}

}  // namespace
