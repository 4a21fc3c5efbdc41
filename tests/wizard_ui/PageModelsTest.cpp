// The page models of the Event Wizard and Event Properties against real
// events, without any widget.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/wizard/CAEventSheet.h"
#include "common/CAUIState.h"
#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CASeaterComponent.h"
#include "model/CAAccessors.h"
#include "tests/support/MessageBoxRecorder.h"

namespace {

// The templates are one shared list, built once for the process. Tests work on copies of its
// entries, so whatever a test does to its event leaves the template as it was for the next test.
class PageModelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The list may already be filled by another suite in the same process, so it is built only
        // when it is empty.
        if (GetEventTemplates().empty()) BuildEventTemplates();
    }
    // The kind is used directly as the index into the template list, so it has to lie within that
    // list. The event is returned by value, which gives the caller its own copy.
    static CAEvent NewEvent(int type) { return GetEventTemplates()[static_cast<std::size_t>(type)]; }
};

// Fills only the two names; the rest of the person keeps its default values.
CAPerson Named(const std::string& first, const std::string& last) {
    CAPerson p;
    p.m_name.m_first = first;
    p.m_name.m_last = last;
    return p;
}

// --- Guests of Honor ---

TEST_F(PageModelsTest, GuestsOfHonourLayoutFollowsTheKind) {
    struct Case {
        int type, dialog, count;
        const char* firstLabel;
        bool age, years;
    };
    // Several kinds share a dialog: 3, 5 and 6 use 125, while 7, 9 and 11 use 120, the list layout
    // that starts with nobody in it. A null label marks the kinds whose row labels are not looked
    // at.
    const Case cases[] = {
        {0, 121, 2, "Bride : ", false, false}, {1, 122, 3, "Baby : ", false, false},
        {2, 123, 1, "", true, false},          {3, 125, 3, "Name : ", false, false},
        {4, 124, 2, "Wife : ", false, true},   {5, 125, 3, "Name : ", false, false},
        {6, 125, 3, "Name : ", false, false},  {7, 120, 0, nullptr, false, false},
        {9, 120, 0, nullptr, false, false},    {11, 120, 0, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CAGohPageModel page(NewEvent(c.type));
        EXPECT_EQ(page.GetLayout().dialogId, c.dialog);
        EXPECT_EQ(page.GetCount(), c.count);
        EXPECT_EQ(page.GetLayout().hasAge, c.age);
        EXPECT_EQ(page.GetLayout().hasYears, c.years);
        // The test must skip the null labels: comparing a string with a null pointer is undefined,
        // and at(0) throws if the layout has no labels.
        if (c.firstLabel) {
            EXPECT_EQ(page.GetLayout().rowLabels.at(0), c.firstLabel);
        }
        // With false, Apply only compares. A page that altered anything while loading, such as by
        // putting in a default age, would report a change the user never made.
        CAEvent same = NewEvent(c.type);
        EXPECT_FALSE(page.Apply(same, false)) << "a fresh page differs";
    }
    EXPECT_EQ(CAGohPageModel(NewEvent(2)).m_age, 40);
    EXPECT_EQ(CAGohPageModel(NewEvent(4)).m_years, 20);
}

TEST_F(PageModelsTest, FixedLayoutOffersOnlyTheRolesTheEventHolds) {
    CAEvent event = NewEvent(1);  // baby party: roles 1 to 3
    // Leaves roles 1 and 3 with a gap between them. The page counts the unbroken run from role 1,
    // so it offers one row and not two.
    event.m_persons.RemoveKey(2);
    CAGohPageModel page(event);
    EXPECT_EQ(page.GetCount(), 1);
    // Storing drops role 3, which the page could not show, and keeps the
    // RSVP contact and the host.
    EXPECT_TRUE(page.Apply(event, false));
    page.Apply(event, true);
    EXPECT_FALSE(event.m_persons.Contains(3));
    EXPECT_TRUE(event.m_persons.Contains(CARole::kRsvp));
    EXPECT_TRUE(event.m_persons.Contains(CARole::kHost));
    // After storing, page and event agree, so a second comparison finds nothing to do. This would
    // fail if role 3 had been left behind in the event.
    EXPECT_FALSE(page.Apply(event, false));
}

TEST_F(PageModelsTest, GuestsOfHonourListEdits) {
    // Rows count from 0 and roles from 1, so row r shows role r + 1 throughout this test.
    CAEvent event = NewEvent(9);  // conference: a list, nobody yet
    CAGohPageModel page(event);
    ASSERT_TRUE(page.IsListLayout());
    EXPECT_FALSE(page.CanInsert());
    page.m_buffer = Named("Ann", "");
    EXPECT_FALSE(page.CanInsert()) << "both names are needed";
    for (int i = 1; i <= 9; ++i) {
        page.m_buffer = Named("P" + std::to_string(i), "L");
        ASSERT_TRUE(page.CanInsert());
        // Clearing the pick explicitly makes Insert append, whereas a fresh page that never had a
        // pick inserts at the top (see InsertBeforeAnyPickGoesFirst). It leaves m_buffer alone, so
        // it may come after the names are filled in.
        page.PickRow(-1);
        const int row = page.Insert();
        EXPECT_EQ(row, i - 1) << "with nothing picked, at the end";
    }
    EXPECT_EQ(page.GetCount(), 9);
    // Both names are present here, so only the limit of nine can be what refuses the insert.
    page.m_buffer = Named("Tenth", "L");
    EXPECT_FALSE(page.CanInsert()) << "nine at most";

    // Deleting the fifth moves the sixth to ninth up one role.
    page.PickRow(4);
    // Row 4 is role 5, the person P5. Delete returns -1 for "no row picked", which is why
    // CanUpdate is false further down.
    EXPECT_EQ(page.Delete(), -1);
    EXPECT_EQ(page.GetCount(), 8);
    EXPECT_EQ(page.GetFirstName(5), "P6");
    EXPECT_EQ(page.GetFirstName(8), "P9");
    // Eight persons are left, so role 9 has to be vacant and not still hold a second copy of P9.
    EXPECT_EQ(page.GetPerson(9), nullptr);
    EXPECT_FALSE(page.CanUpdate()) << "nothing is picked after a deletion";

    // Up and down swap roles; the moved row stays picked.
    page.PickRow(2);
    // Row 2 holds P3 in role 3. Moving it up returns its new row 1 and puts P3 in role 2 and P2 in
    // role 3.
    EXPECT_EQ(page.MoveUp(), 1);
    EXPECT_EQ(page.GetFirstName(2), "P3");
    EXPECT_EQ(page.GetFirstName(3), "P2");
    // No row is picked again in between, so this works only because the pick followed P3 to row 1.
    EXPECT_EQ(page.MoveDown(), 2);
    EXPECT_EQ(page.GetFirstName(3), "P3");
    // With eight persons row 7 is the last one, so there is no role below to swap with.
    page.PickRow(7);
    EXPECT_FALSE(page.CanMoveDown());

    // Storing replaces the guests of honour only; the host, who lives in the same map of persons,
    // must survive it.
    page.Apply(event, true);
    EXPECT_EQ(event.FindPerson(8)->m_name.m_first, "P9");
    EXPECT_FALSE(event.m_persons.Contains(9));
    EXPECT_TRUE(event.m_persons.Contains(CARole::kHost));
}

TEST_F(PageModelsTest, InsertBeforeAnyPickGoesFirst) {
    CAEvent event = NewEvent(7);
    // One person is already there, so the test can tell an insert at the top from one at the end:
    // at the top, the old person shifts from role 1 to role 2.
    event.m_persons.SetAt(1, Named("Old", "One"));
    CAGohPageModel page(event);
    EXPECT_FALSE(page.CanUpdate()) << "no row is shown picked, so none can be overwritten";
    page.m_buffer = Named("New", "Two");
    EXPECT_EQ(page.Insert(), 0);
    EXPECT_EQ(page.GetFirstName(1), "New");
    EXPECT_EQ(page.GetFirstName(2), "Old");
}

TEST_F(PageModelsTest, GuestsOfHonourApplyStoresAgeAndYears) {
    CAEvent birthday = NewEvent(2);
    CAGohPageModel page(birthday);
    page.m_age = 41;
    // GetPerson gives a pointer into the page's own copy, so this edit reaches the event only
    // through Apply with true.
    page.GetPerson(1)->m_name.m_first = "Eve";
    EXPECT_TRUE(page.Apply(birthday, false));
    EXPECT_EQ(birthday.FindPerson(1)->m_name.m_first, "") << "nothing stored without the flag";
    EXPECT_TRUE(page.Apply(birthday, true));
    // The fallback of 0 differs from 41, so a value that was never stored makes the check fail.
    EXPECT_EQ(birthday.m_customValues.GetInt(CAEvent::kCustomAge, 0), 41);
    EXPECT_EQ(birthday.FindPerson(1)->m_name.m_first, "Eve");
    EXPECT_FALSE(page.Apply(birthday, false));
}

// --- Information ---

TEST_F(PageModelsTest, DurationTexts) {
    // Spans are held in days, so one hour is 1/24 and the tests scale from there.
    const double hour = 1.0 / 24;
    struct Shown {
        double days;
        const char* text;
    };
    // The text is hours, a point and two digits of minutes, not a decimal fraction: an hour and a
    // half reads "1.30". Hours do not roll over into days, so 26 hours stay "26.00". The last
    // entry is 0.2 seconds short of an hour and must round to "1.00" and not be cut to "0.59".
    for (const Shown& s : std::vector<Shown>{{0.125, "3.00"}, {1.5 * hour, "1.30"}, {26 * hour, "26.00"},
                                             {hour * 50 / 60, "0.50"}, {hour - 0.2 / 86400, "1.00"}}) {
        EXPECT_EQ(CAInfoPageModel::FormatDuration({bq::DateTime::Valid, s.days}), s.text) << s.days;
    }
    EXPECT_EQ(CAInfoPageModel::FormatDuration({bq::DateTime::Invalid, 0}), "");

    struct Typed {
        const char* text;
        int minutes;
    };
    // The digits after the point are minutes, and a single digit counts as tens: "1.5" is 1 hour
    // 50, or 110 minutes. More than 59 minutes are accepted, so "2.75" is 120 + 75 = 195. Digits
    // past the second are dropped, which makes "1.509" 110 as well, and blanks around the number
    // are ignored.
    for (const Typed& t : std::vector<Typed>{{"3.0", 180}, {"1.5", 110}, {"2.30", 150}, {"2.75", 195}, {"4", 240},
                                             {" 0.1 ", 10}, {"1.509", 110}}) {
        bq::DateTimeSpan span;
        ASSERT_TRUE(CAInfoPageModel::ParseDuration(t.text, span)) << t.text;
        // Days times 1440 gives minutes; the small tolerance absorbs the rounding of fractions of
        // a day.
        EXPECT_NEAR(span.days * 1440, t.minutes, 1e-6) << t.text;
        // What is stored shows again as it was typed (to two digits).
        if (std::string(t.text) == "1.5") {
            EXPECT_EQ(CAInfoPageModel::FormatDuration(span), "1.50");
        }
    }
    // Five minutes are refused although the ten minutes of " 0.1 " above are accepted, so very
    // short durations count as bad input, as do text, an empty string and a negative number.
    for (const char* bad : {"0.05", "abc", "", "-1"}) {
        bq::DateTimeSpan span;
        EXPECT_FALSE(CAInfoPageModel::ParseDuration(bad, span)) << bad;
        GetUIState().ReportError(0);
    }
}

TEST_F(PageModelsTest, DefaultNameFollowsTheGuestsOfHonour) {
    CAEvent wedding = NewEvent(0);
    CAGohPageModel goh(wedding);
    CAInfoPageModel info(wedding);
    // Both first names are still empty, which leaves the two blanks next to each other and one at
    // the end.
    EXPECT_EQ(info.m_name, "Wedding of  and ");
    goh.GetPerson(1)->m_name.m_first = "Ann";
    goh.GetPerson(2)->m_name.m_first = "Bob";
    // The result tells whether the name was changed, so a caller can see if the text on show needs
    // refreshing.
    EXPECT_TRUE(info.UpdateDefaultName(goh));
    EXPECT_EQ(info.m_name, "Wedding of Ann and Bob");
    // Still the name the page filled in: a corrected first name follows.
    goh.GetPerson(1)->m_name.m_first = "Anne";
    info.UpdateDefaultName(goh);
    EXPECT_EQ(info.m_name, "Wedding of Anne and Bob");
    // Once the user has edited it, the name stays.
    info.m_name = "Our day";
    goh.GetPerson(2)->m_name.m_first = "Rob";
    // The name is replaced only while it still equals the text the page last put there. "Our day"
    // does not, so even a new first name leaves it alone.
    EXPECT_FALSE(info.UpdateDefaultName(goh));
    EXPECT_EQ(info.m_name, "Our day");

    // A kind whose format has no "%s" keeps it; a text with a per cent sign
    // in a name is never taken for a format.
    CAEvent charity = NewEvent(7);
    CAInfoPageModel charityInfo(charity);
    charityInfo.UpdateDefaultName(CAGohPageModel(charity));
    EXPECT_EQ(charityInfo.m_name, "Charity Event for ");
    CAEvent birthday = NewEvent(2);
    CAGohPageModel birthdayGoh(birthday);
    // The inserted name is full of format marks. They must come out unchanged, which holds only if
    // the name is put in as plain text and the result is not formatted again.
    birthdayGoh.GetPerson(1)->m_name.m_first = "%s%n%d";
    CAInfoPageModel birthdayInfo(birthday);
    birthdayInfo.UpdateDefaultName(birthdayGoh);
    EXPECT_EQ(birthdayInfo.m_name, "Birthday Party of %s%n%d");
}

TEST_F(PageModelsTest, StartKeepsItsValueUnlessThePickersChange) {
    // The 15 seconds are the point of this value: the pickers work in minutes, so rebuilding the
    // start from them alone would lose the seconds.
    const bq::DateTime seconds = bq::DateTime::FromParts(2024, 5, 4, 18, 30, 15);
    CAPickedDateTime picked = CAInfoPageModel::SplitDateTime(seconds);
    // As long as the pickers still show what the start was split into, the old start is returned
    // whole, seconds included.
    EXPECT_EQ(CAInfoPageModel::CombineDateTime(picked, seconds), seconds);
    picked.minute = 45;
    // Once a picker differs, the start is built anew from the pickers and its seconds become 0.
    EXPECT_EQ(CAInfoPageModel::CombineDateTime(picked, seconds), bq::DateTime::FromParts(2024, 5, 4, 18, 45, 0));

    const bq::DateTime invalid{bq::DateTime::Invalid, 12.5};
    CAPickedDateTime none = CAInfoPageModel::SplitDateTime(invalid);
    EXPECT_FALSE(none.hasDate);
    EXPECT_EQ(CAInfoPageModel::CombineDateTime(none, invalid), invalid);
    none.hasTime = true;  // only the time picked: still no date
    none.hour = 20;
    EXPECT_EQ(CAInfoPageModel::CombineDateTime(none, invalid), invalid);
    none.hasDate = true;
    // Only the flag was set, so the day comes from what SplitDateTime puts in for a start that is
    // not valid: 1 January 2000.
    EXPECT_EQ(CAInfoPageModel::CombineDateTime(none, invalid), bq::DateTime::FromParts(2000, 1, 1, 20, 0, 0));
    // A date taken away leaves the start not valid.
    CAPickedDateTime cleared = CAInfoPageModel::SplitDateTime(seconds);
    cleared.hasDate = false;
    EXPECT_FALSE(CAInfoPageModel::CombineDateTime(cleared, seconds).IsValid());
}

// --- Floor plan ---

TEST_F(PageModelsTest, UnitChangeConvertsAndRounds) {
    CAEvent event = NewEvent(0);
    CAFloorplanPageModel page(event);
    page.ChangeUnit(1);
    // Converted sizes are rounded to one decimal, so the way back starts from 30.5 and not from
    // the exact figure.
    EXPECT_NEAR(page.m_width, 30.5, 1e-9);
    EXPECT_NEAR(page.m_length, 24.4, 1e-9);
    EXPECT_EQ(page.m_drawingUnit, 1.0f);
    // The scale is not converted with the sizes: it is 2 for metres and 16 for feet, whereas 16
    // feet would come to about 4.88 metres.
    EXPECT_EQ(page.m_represents, 2.0f);
    page.ChangeUnit(0);
    // A round trip can move the last decimal: 30.5 m is 100.066 ft, 24.4 m
    // 80.052 ft.
    EXPECT_NEAR(page.m_width, 100.1, 1e-9);
    EXPECT_NEAR(page.m_length, 80.0, 1e-9);
    EXPECT_EQ(page.m_represents, 16.0f);
}

TEST_F(PageModelsTest, FloorSizeChangeThreshold) {
    CAEvent event = NewEvent(0);
    CAEventFloorplanHost host(event);
    CAFloorplanModel floorplan(&host);
    CAEventSheetContext context{&event, &floorplan, false};
    CAFloorplanPageModel page(event);
    EXPECT_FALSE(page.Apply(context, false));
    // The two steps add up to 0.02. A difference of 0.005 is ignored and one of 0.02 counts, so
    // the limit lies between them.
    page.m_width += 0.005;
    EXPECT_FALSE(page.Apply(context, false));
    page.m_width += 0.015;
    EXPECT_TRUE(page.Apply(context, false));

    // A width stored with more decimals than the page shows is no change.
    event.m_floorWidth = 30.48f;
    EXPECT_FALSE(CAFloorplanPageModel(event).Apply(context, false));
}

TEST_F(PageModelsTest, FloorPlanStoreGoesThroughTheFloorPlanModel) {
    CAEvent event = NewEvent(0);
    CAEventFloorplanHost host(event);
    CAFloorplanModel floorplan(&host);
    // Brings the floor plan model in line with the event first, so that the width read later
    // results from the page's Apply.
    floorplan.SetSizeAndUnit(event.m_floorWidth, event.m_floorLength, 0, true);
    CAEventSheetContext context{&event, &floorplan, false};

    CAFloorplanPageModel page(event);
    page.m_represents = 8;  // twice as big on the drawing
    EXPECT_TRUE(page.Apply(context, true));
    EXPECT_EQ(event.m_represents, 8.0f);
    // A new scale alone must not raise the flag, since it would have the seater types converted
    // though their unit is the same.
    EXPECT_FALSE(context.floorUnitChanged);
    // The width is read from the floor plan model and not from the event, which shows that Apply
    // passed the new scale on.
    EXPECT_EQ(floorplan.GetWidth(), 1200);

    CAFloorplanPageModel metres(event);
    metres.ChangeUnit(1);
    EXPECT_TRUE(metres.Apply(context, true));
    // The flag stays up in the shared context as the signal to the seaters page to convert its
    // types; a full run of the sheet takes it down again.
    EXPECT_TRUE(context.floorUnitChanged);
    EXPECT_EQ(event.m_floorUnit, 1);
    // An exact comparison is fine here because 30.5 has an exact binary form, as do 2 and 0.5
    // below.
    EXPECT_EQ(event.m_floorWidth, 30.5f);
    EXPECT_EQ(event.m_represents, 2.0f);
    EXPECT_EQ(event.m_gridSpacingX, 0.5f);
}

// --- Meals ---

TEST_F(PageModelsTest, MealChecks) {
    CAEvent event = NewEvent(0);
    CAMeal beef;
    beef.SetId(1);
    beef.m_name = "Beef";
    beef.m_menu = "  Green Beens\r\nBeef\r\n";
    event.m_meals.Add(beef);

    struct Case {
        const char* name;
        int id;
        bool accepted;
        int storedId;
    };
    // Names are compared without regard to case, so "beef" clashes with "Beef", and an empty name
    // is refused too. A wrong id is no error but is replaced: 1 is taken and 0 and -5 are not
    // positive, so these become 2, while the free id 12 is kept. The stored id of a refused case
    // is not read.
    const Case cases[] = {
        {"beef", 7, false, 0}, {"", 7, false, 0},    {"Fish", 1, true, 2},
        {"Fish", 0, true, 2},  {"Fish", -5, true, 2}, {"Fish", 12, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.id));
        // Made anew for each case, so the counts below cover this one insert only.
        ScopedMessageBoxRecorder boxes;
        CAMealsPageModel page(event);
        page.SelectRow(1);  // the empty row: a new meal goes at the end
        page.m_buffer = CAMeal();
        page.m_buffer.SetId(c.id);
        page.m_buffer.m_name = c.name;
        page.Insert();
        if (c.accepted) {
            ASSERT_EQ(page.GetMealCount(), 2);
            EXPECT_EQ(page.GetMeal(1).GetId(), c.storedId);
            EXPECT_EQ(boxes.Count(), 0u);
        } else {
            EXPECT_EQ(page.GetMealCount(), 1);
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().text, "Bad or Duplicate Name");
            EXPECT_EQ(boxes.Last().type & MB_ICONMASK, MB_ICONERROR);
        }
    }

    CAMealsPageModel page(event);
    EXPECT_EQ(page.GetSelected(), 0);
    // The row shows the menu on one line: blanks and line breaks at the ends are cut off, and the
    // carriage return and line feed inside become one dot each, hence two dots.
    EXPECT_EQ(CAMealsPageModel::MenuForRow(page.GetMeal(0).m_menu), "Green Beens..Beef");
    // Updating a meal under its own name is fine.
    page.m_buffer.m_menu = "Steak";
    // The check for duplicates has to leave out the row being updated, or a meal could never be
    // saved under the name it already has.
    EXPECT_EQ(page.Update(), 0);
    EXPECT_EQ(page.GetMeal(0).m_menu, "Steak");
    // Row 1 is the empty row after the only meal, so there is nothing to update or delete.
    page.SelectRow(1);
    EXPECT_FALSE(page.CanUpdate());
    EXPECT_FALSE(page.CanDelete());
}

TEST_F(PageModelsTest, MealMovesCarryOnlyCheckedEdits) {
    CAEvent event = NewEvent(0);
    for (int i = 0; i < 3; ++i) {
        CAMeal meal;
        meal.SetId(i + 1);
        meal.m_name = CAMealsPageModel::PresetName(i);
        event.m_meals.Add(meal);
    }
    CAMealsPageModel page(event);
    page.SelectRow(2);
    page.m_buffer.m_name = "Beef";  // typed over, not updated: would clash with meal 1
    {
        ScopedMessageBoxRecorder boxes;
        // A move first stores the edits in the buffer, under the same name check as an update. The
        // check fails here, so one message comes up and the meal stays in row 2.
        EXPECT_EQ(page.MoveUp(), 2);
        EXPECT_EQ(boxes.Count(), 1u);
    }
    page.m_buffer.m_name = "Salmon";
    // "Salmon" passes the check, so the edit is stored and travels with the meal to row 1, while
    // "Chicken" drops to row 2.
    EXPECT_EQ(page.MoveUp(), 1);
    EXPECT_EQ(page.GetMeal(1).m_name, "Salmon");
    EXPECT_EQ(page.GetMeal(2).m_name, "Chicken");
    EXPECT_EQ(page.MoveUp(), 0);
    EXPECT_FALSE(page.CanMoveUp());
}

TEST_F(PageModelsTest, MealsApplyTellsTheMealColumnsOnlyOfAChange) {
    CAEvent event = NewEvent(0);
    CAModelChangeRecorder notices;
    CAMealsPageModel page(event);
    // Even with the flag to store, an unchanged page sends no notices, so views are not refreshed
    // for nothing.
    EXPECT_FALSE(page.Apply(event, true));
    EXPECT_TRUE(notices.Notices().empty());

    page.m_buffer.m_name = CAMealsPageModel::PresetName(2);
    page.m_buffer.m_menu = CAMealsPageModel::PresetMenu(2);
    page.Insert();
    EXPECT_TRUE(page.Apply(event, true));
    ASSERT_EQ(event.m_meals.GetSize(), 1);
    EXPECT_EQ(event.m_meals[0].m_menu, "Green Beens\r\nFish");
    // One notice goes out for each of the two meal fields, 466 before 467.
    ASSERT_EQ(notices.Notices().size(), 2u);
    EXPECT_EQ(notices.Notices()[0].code, 0x160);
    EXPECT_EQ(notices.Notices()[0].args.fieldId, 466);
    EXPECT_EQ(notices.Notices()[1].args.fieldId, 467);
    // The notice carries a pointer to the event's own field entry, not to a copy, so the addresses
    // must match.
    EXPECT_EQ(notices.Notices()[1].args.field, event.m_fields.Find(467));
}

// --- Activities ---

TEST_F(PageModelsTest, ActivitiesKeepStartOrder) {
    CAEvent event = NewEvent(0);
    event.m_date = bq::DateTime::FromParts(2024, 6, 1, 16, 0, 0);
    CAActivitiesPageModel page(event);
    // A new activity starts out with the date and time of the event. It cannot be inserted yet,
    // because it has no text saying what it is.
    EXPECT_EQ(page.m_buffer.m_start, event.m_date);
    EXPECT_FALSE(page.CanInsert());
    for (const char* what : {"Ceremony", "Reception"}) {
        page.m_buffer.m_what = what;
        page.Insert();
    }
    page.m_buffer.m_start = bq::DateTime::FromParts(2024, 6, 1, 15, 30, 0);
    page.m_buffer.m_what = "Guests Arrive";
    // 15:30 is before the 16:00 the others started from, so the new activity lands in row 0 and
    // pushes them down without changing their order.
    EXPECT_EQ(page.Insert(), 0);
    EXPECT_EQ(page.GetActivity(1).m_what, "Ceremony");
    EXPECT_EQ(page.GetActivity(2).m_what, "Reception");
    // 1 June 2024 was a Saturday; the row shows the short weekday and a 12-hour clock.
    EXPECT_EQ(CAActivitiesPageModel::StartForRow(page.GetActivity(0).m_start), "Sat, 03:30 PM");

    // Only the notes change: still a change, and stored.
    EXPECT_TRUE(page.Apply(event, true));
    CAActivitiesPageModel again(event);
    again.SelectRow(2);
    again.m_buffer.m_notes = "In the garden";
    // The start is unchanged, so the sorted position is too, and Update returns the same row.
    EXPECT_EQ(again.Update(), 2);
    EXPECT_TRUE(again.Apply(event, false));
    again.Apply(event, true);
    EXPECT_EQ(event.m_activities[2].m_notes, "In the garden");
    EXPECT_EQ(again.Delete(), -1);
    EXPECT_EQ(again.GetActivityCount(), 2);

    // An activity without a valid start is not a change by itself.
    event.m_activities[0].m_start.status = bq::DateTime::Invalid;
    // The page is loaded from the event after its start was made invalid, so both sides hold the
    // same invalid start and must count as equal.
    EXPECT_FALSE(CAActivitiesPageModel(event).Apply(event, false));
}

// --- Host and RSVP ---

TEST_F(PageModelsTest, PersonPages) {
    CAEvent event = NewEvent(0);
    event.m_persons.RemoveKey(CARole::kHost);
    CAPersonPageModel host(event, CARole::kHost);
    // For a role nobody holds, the page works on an empty person. Storing that must not add an
    // empty host to the event, which the next line checks.
    EXPECT_FALSE(host.Apply(event, true)) << "no host and an empty page are the same";
    EXPECT_FALSE(event.m_persons.Contains(CARole::kHost));
    host.m_person.m_phone = "555-0100";
    EXPECT_TRUE(host.Apply(event, true));
    EXPECT_EQ(event.FindPerson(CARole::kHost)->m_phone, "555-0100");

    CAPersonPageModel rsvp(event, CARole::kRsvp);
    rsvp.m_person.m_address = "1 Main St\r\nSpringfield";
    rsvp.Apply(event, true);
    EXPECT_EQ(event.FindPerson(CARole::kRsvp)->m_address, "1 Main St\r\nSpringfield");
    // The RSVP page writes its own role only, so the phone number stored for the host has to be
    // still there.
    EXPECT_EQ(event.FindPerson(CARole::kHost)->m_phone, "555-0100");
}

// --- Seaters ---

TEST_F(PageModelsTest, SeaterShapeRules) {
    CAEvent event = NewEvent(0);
    CAEventSheetContext context{&event, nullptr, false};
    CASeatersPageModel page(event, context);
    // The Unknown type is entry 0 of the event's list, so row r of the page shows entry r + 1.
    EXPECT_EQ(page.GetRowCount(), 2) << "the Unknown type is never listed";
    EXPECT_EQ(page.GetRowType(0).m_name, "Circle1");

    struct Case {
        int shape, seats;
        float x, y;
        bool seatsOn, yOn, sidesOn;
    };
    // The cases run one after the other on the same page, so each also checks the change from the
    // shape before. Round and square shapes have Y follow X; chairs and rows have one fixed seat
    // and a size of 2 by 2.
    const Case cases[] = {
        {CASeaterType::kShapeCircle, 10, 10, 10, true, false, false},
        {CASeaterType::kShapeOval, 10, 10, 4, true, true, false},
        {CASeaterType::kShapeSquare, 10, 10, 10, true, false, true},
        {CASeaterType::kShapeRectangle, 10, 10, 4, true, true, true},
        {CASeaterType::kShapeChair, 1, 2, 2, false, true, true},
        {CASeaterType::kShapeRow, 1, 2, 2, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // Front and left are given different values so that the rule shows: a shape without side
        // spaces takes over the front value 3 on the left, one with them keeps its 1.
        page.m_buffer.m_spaceFront = 3;
        page.m_buffer.m_spaceLeft = 1;
        page.ChangeShape(c.shape);
        EXPECT_EQ(page.m_buffer.m_seats, c.seats);
        EXPECT_EQ(page.m_buffer.m_sizeX, c.x);
        EXPECT_EQ(page.m_buffer.m_sizeY, c.y);
        EXPECT_EQ(page.IsSeatsEnabled(), c.seatsOn);
        EXPECT_EQ(page.IsSizeYEnabled(), c.yOn);
        EXPECT_EQ(page.AreSideSpacesEnabled(), c.sidesOn);
        EXPECT_EQ(page.m_buffer.m_spaceLeft, c.sidesOn ? 1.0f : 3.0f);
    }
    // A new X is copied to Y at the next read-back.
    page.ChangeShape(CASeaterType::kShapeCircle);
    page.m_buffer.m_sizeX = 7;
    page.ApplyShapeRules();
    EXPECT_EQ(page.m_buffer.m_sizeY, 7.0f);
}

TEST_F(PageModelsTest, SeaterTypeChecksAndEdits) {
    CAEvent event = NewEvent(0);
    CAEventSheetContext context{&event, nullptr, false};
    CASeatersPageModel page(event, context);
    {
        ScopedMessageBoxRecorder boxes;
        page.SelectRow(-1);
        // Clashes with the Unknown type, though that is not listed and is spelt with a capital:
        // the name check covers the hidden entry and ignores case.
        page.m_buffer.m_name = "unknown";
        page.Insert();
        EXPECT_EQ(page.GetRowCount(), 2);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Bad or Duplicate Name"});
    }
    page.m_buffer.m_name = "Head table";
    // Id 1 is not accepted for a new type, and 2 and 3 belong to the two listed ones, so the new
    // type gets 4.
    page.m_buffer.SetId(1);
    EXPECT_EQ(page.Insert(), 2);
    EXPECT_EQ(page.GetRowType(2).GetId(), 4) << "the smallest id from 2 that no type has";

    page.SelectRow(0);
    EXPECT_FALSE(page.CanMoveUp());
    EXPECT_EQ(page.Delete(), -1);
    // Deleting drops the selection, so a row has to be picked again before the next deletion.
    page.SelectRow(0);
    EXPECT_EQ(page.Delete(), -1);
    EXPECT_EQ(page.GetRowCount(), 1);
    page.SelectRow(0);
    EXPECT_FALSE(page.CanDelete()) << "one listed type always stays";
    EXPECT_EQ(page.GetUnitName(), "Feet");
}

TEST_F(PageModelsTest, FloorUnitChangeConvertsTheSeaterTypes) {
    CAEvent event = NewEvent(0);
    CAEventFloorplanHost host(event);
    CAFloorplanModel floorplan(&host);
    floorplan.SetSizeAndUnit(event.m_floorWidth, event.m_floorLength, 0, true);
    CAEventSheet sheet(CAEventSheetContext{&event, &floorplan, false});
    sheet.m_seaters.m_buffer = sheet.m_seaters.GetRowType(0);
    sheet.m_seaters.m_buffer.m_sizeY = 9;  // as the page reads a circle back
    sheet.m_floorplan.ChangeUnit(1);

    CAModelChangeRecorder notices;
    // The pages work together here: the floor plan page stores the new unit and raises the flag in
    // the shared context, then the seater types are converted by 0.3048, so 9 feet become 2.7432
    // and 2 feet 0.6096. The flag must be down afterwards, or the next run would convert them a
    // second time.
    EXPECT_TRUE(sheet.ApplyAll());
    const CASeaterType& circle = event.m_seaterTypes[1];
    EXPECT_EQ(circle.m_unit, CASeaterType::kUnitMeter);
    EXPECT_NEAR(circle.m_sizeX, 2.7432, 1e-5);
    EXPECT_NEAR(circle.m_sizeY, 2.7432, 1e-5);
    EXPECT_NEAR(circle.m_spaceFront, 0.6096, 1e-5);
    EXPECT_NEAR(circle.m_spaceRight, 0.6096, 1e-5);
    EXPECT_FALSE(sheet.GetContext().floorUnitChanged);
    std::vector<int> fields;
    for (const auto& n : notices.Notices())
        if (n.code == 0x160) fields.push_back(n.args.fieldId);
    // The whole list is compared, order included, so a missing, repeated or additional field
    // notice fails the test.
    EXPECT_EQ(fields, (std::vector<int>{402, 403, 404, 405, 406, 407, 472, 473, 474, 475, 476, 477}));

    // Nothing changed on any page: no notices, nothing stored.
    CAEventSheet unchanged(CAEventSheetContext{&event, &floorplan, false});
    // Cleared after the new sheet is built, so only notices from the two calls below could be
    // found.
    notices.Clear();
    EXPECT_FALSE(unchanged.HasChanges());
    EXPECT_FALSE(unchanged.ApplyAll());
    EXPECT_TRUE(notices.Notices().empty());
    EXPECT_EQ(CASeatersPageModel(event, unchanged.GetContext()).GetUnitName(), "Meter");
}

// --- Misc ---

TEST_F(PageModelsTest, MiscDefaultsByKind) {
    using M = CAMiscPageModel;
    struct Case {
        int type;
        std::vector<M::Box> on;
        const char* pairLabel;
        bool sheetBoxes;
    };
    const std::vector<M::Box> common = {M::kTitle, M::kMiddleInitial, M::kAddress, M::kPhone, M::kEmail,
                                        M::kAddHonoured};
    // Adds the boxes of one kind to a copy of the common ones. Their order does not matter, since
    // they are only searched.
    auto with = [&](std::vector<M::Box> more) {
        std::vector<M::Box> all = common;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // The labels are compared letter for letter; the doubled "&&" is how a button text shows a
    // single ampersand.
    const Case cases[] = {
        {0, with({M::kMealSelection, M::kWithGroup, M::kPair}), "Brid && Groom (2 Sheets)", true},
        {1, with({M::kMealSelection, M::kWithGroup, M::kFamily, M::kFriends}), "Mother, Father", true},
        {2, with({M::kWithGroup, M::kFamily, M::kFriends}), "", true},
        {4, with({M::kMealSelection, M::kWithGroup, M::kFamily, M::kFriends}), "Husband, Wife", true},
        {5, with({M::kMealSelection, M::kWithGroup, M::kFriends, M::kPair}), "Mother, Father", true},
        {7, with({M::kWithGroup, M::kSingleSheet}), "", false},
        {8, with({M::kWithGuest, M::kSingleSheet}), "", false},
        {11, with({M::kWithGroup, M::kSingleSheet}), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        M page(c.type);
        // Goes over the full set of boxes and not just the expected ones, so a box that is on by
        // mistake is found too.
        for (M::Box box : M::kBoxes) {
            const bool expected = std::find(c.on.begin(), c.on.end(), box) != c.on.end();
            EXPECT_EQ(page.GetFlag(box) != 0, expected) << box;
        }
        EXPECT_EQ(page.GetPairLabel(), c.pairLabel);
        EXPECT_EQ(page.AreSheetBoxesShown(), c.sheetBoxes);
    }
}

TEST_F(PageModelsTest, FinishingANewWedding) {
    CAEvent event = NewEvent(0);
    event.FindPerson(1)->m_name.m_first = "Ann";
    event.FindPerson(2)->m_name.m_first = "Bob";
    // A wedding starts with the pair box on, which is why finishing it gives two guest sheets, one
    // for each side.
    CAMiscPageModel(0).Finish(event);
    ASSERT_EQ(event.m_guestSheets.GetSize(), 2);
    EXPECT_EQ(event.m_guestSheets[0].m_name, "Bride");
    EXPECT_EQ(event.m_guestSheets[1].m_name, "Groom");
    // Find returns -1 for a column that is not there. The meal selection box is on for this kind,
    // so field 467 must keep its column.
    EXPECT_NE(event.GetColumns(CAKind::kGuest).Find(467), -1) << "meal columns kept";
    // Both guests of honour became guests, the groom first at the top.
    std::vector<std::string> firsts;
    for (int id : event.m_guestOrder) firsts.push_back(event.GetItemFieldText(CAKind::kGuest, id, 452));
    // The last two entries in the order have no first name, so four ids are expected and not just
    // the two guests of honour.
    EXPECT_EQ(firsts, (std::vector<std::string>{"Bob", "Ann", "", ""}));

    CAEvent charity = NewEvent(7);
    CAMiscPageModel(7).Finish(charity);
    // This kind starts with the single sheet box on, so it gets one sheet with a general name.
    ASSERT_EQ(charity.m_guestSheets.GetSize(), 1);
    EXPECT_EQ(charity.m_guestSheets[0].m_name, "Sheet 1");
}

}  // namespace
