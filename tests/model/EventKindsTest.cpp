// The event's defaults, the twelve built-in kinds, copying, and the Event
// Wizard's results.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "platform/core/InvalidArgument.h"

namespace {

// The vector form lets a whole list, order included, be compared with one EXPECT_EQ that prints
// both sides when they differ.
std::vector<int> Ids(const CAIdList& list) { return std::vector<int>(list.begin(), list.end()); }

// Both ends are included: Range(455, 457) gives 455, 456, 457. With from above to the loop never
// runs and the result is empty.
std::vector<int> Range(int from, int to) {
    std::vector<int> ids;
    for (int id = from; id <= to; ++id) ids.push_back(id);
    return ids;
}

// Joins the parts in the order given, without sorting or dropping duplicates, because the column
// lists are compared position by position. A braced part such as {480} is a vector holding that
// one id, not 480 elements.
std::vector<int> Concat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<std::string> SheetNames(const CASheetArray& sheets) {
    std::vector<std::string> names;
    for (const CASheet& s : sheets) names.push_back(s.m_name);
    return names;
}

// The tests change two globals, the current event and the index of the template for new events.
// The fixture puts both back after each test, so that no test depends on the one before it.
class EventKindsTest : public ::testing::Test {
protected:
    // GoogleTest calls this once per suite. WizardTest inherits it, so BuildEventTemplates runs a
    // second time when both suites run in one process and must leave the same twelve templates
    // then.
    static void SetUpTestSuite() { BuildEventTemplates(); }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the current event is
        // cleared while WizardTest's m_event still exists, and no dangling pointer remains.
        SetCurrentEvent(nullptr);
        // An index left at 4, say, would turn the next default-constructed CAEvent into an
        // Anniversary.
        NewEventTemplateIndex = -1;
    }
};

TEST_F(EventKindsTest, NewEventHasItsDefaults) {
    // The clock is read before the event is made, so the event's day can only be the same or a
    // later one. Reading it afterwards would fail a run in which midnight falls between the two
    // lines.
    const std::time_t before = std::time(nullptr);
    const CAEvent e;
    std::tm local{};
    localtime_r(&before, &local);
    bq::DateParts parts;
    // ASSERT, because parts is worth reading only if the conversion succeeded.
    ASSERT_TRUE(e.m_date.ToParts(parts));
    EXPECT_EQ(parts.hour, 19);
    EXPECT_EQ(parts.minute, 0);
    EXPECT_EQ(parts.second, 0);
    // The day is today's (or tomorrow's when the test runs across midnight).
    const bq::DateTime today = bq::DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 19);
    // The expected date is built with hour 19 as well, so one comparison covers both day and hour.
    // DateTime counts in days, hence 1.0 for the following day.
    EXPECT_TRUE(e.m_date.days == today.days || e.m_date.days == today.days + 1.0);

    EXPECT_EQ(e.m_name, "");
    EXPECT_EQ(e.m_duration.status, bq::DateTime::Valid);
    // The duration is a fraction of a day: 0.125 * 24 = 3 hours.
    EXPECT_DOUBLE_EQ(e.m_duration.days, 0.125);
    EXPECT_EQ(e.m_estimatedGuests, 100);
    EXPECT_FLOAT_EQ(e.m_floorWidth, 100.0f);
    EXPECT_FLOAT_EQ(e.m_floorLength, 80.0f);
    EXPECT_EQ(e.m_floorUnit, 0);
    EXPECT_FLOAT_EQ(e.m_drawingUnit, 1.0f);
    EXPECT_FLOAT_EQ(e.m_represents, 16.0f);
    EXPECT_EQ(e.m_showGrid, 1);
    EXPECT_EQ(e.m_snapToGrid, 1);
    EXPECT_EQ(e.m_angleSnap, 1);
    EXPECT_FLOAT_EQ(e.m_gridSpacingX, 1.0f);
    EXPECT_FLOAT_EQ(e.m_gridSpacingY, 1.0f);
    EXPECT_EQ(e.m_gridColour, 0u);
    // User field ids start well above the built-in ids, which run from 350 to 480 in the template
    // test below.
    EXPECT_EQ(e.m_nextUserFieldId, 1024);
    EXPECT_EQ(e.m_lastGuestId, 0);
    EXPECT_EQ(e.m_lastGroupId, 0);
    EXPECT_EQ(e.m_lastSeaterId, 0);
    EXPECT_EQ(e.m_reserved, 1);
    EXPECT_EQ(e.m_eventType, 0);
    EXPECT_TRUE(e.m_persons.IsEmpty());
    EXPECT_TRUE(e.m_fields.IsEmpty());
    EXPECT_TRUE(e.m_guestColumns.IsEmpty());
    EXPECT_TRUE(e.m_guestSheets.IsEmpty());
    EXPECT_EQ(e.GetProgressSink(), nullptr);

    // Even a new event holds one seater type. It has id 1, which is also the type id a default
    // CASeater carries, so a new seater refers to an existing entry. ASSERT guards the index on
    // the next line.
    ASSERT_EQ(e.m_seaterTypes.GetSize(), 1);
    const CASeaterType& unknown = e.m_seaterTypes[0];
    EXPECT_EQ(unknown.GetId(), 1);
    EXPECT_EQ(unknown.m_name, "Unknown");
    EXPECT_EQ(unknown.m_shape, -1);
    EXPECT_EQ(unknown.m_seats, 0);
    EXPECT_FLOAT_EQ(unknown.m_sizeX, 10.0f);
    EXPECT_FLOAT_EQ(unknown.m_sizeY, 10.0f);
    EXPECT_FLOAT_EQ(unknown.m_spaceBack, 2.0f);
    EXPECT_EQ(unknown.GetSymbolId(), 200);

    EXPECT_EQ(e.m_cardTypes.size(), 6u);
    EXPECT_EQ(e.m_cardPrints.size(), 1u);
}

// One row per built-in kind. The type is also the kind's index in the template list, and a title's
// position gives the role: {"Ms.", "Mr."} means role 1 is "Ms." and role 2 is "Mr.".
struct KindCase {
    int type;
    const char* typeName;
    const char* eventName;
    std::vector<const char*> titles;  // roles 1, 2, 3 ...
    int customKey;                    // 0: none
    const char* customValue;
};

// The title formats lose their placeholders; the kinds without one keep
// their texts exactly, typos included.
const KindCase kKinds[] = {
    {0, "Wedding", "Wedding of  and ", {"Ms.", "Mr."}, 0, nullptr},
    {1, "Baby Born", "Baby Born Party of ", {"Ms.", "Ms.", "Mr."}, 0, nullptr},
    {2, "Birthday", "Birthday Party of ", {"Ms."}, 1, "40"},
    {3, "Sweet Sixteen", "Sweet Sixteen Party of ", {"Ms.", "Ms.", "Mr."}, 0, nullptr},
    {4, "Anniversary", "Anniversary Party of  and ", {"Ms.", "Mr."}, 2, "20"},
    {5, "Bar Mitzvah", "Bar Mitzvah Party of ", {"Mr.", "Ms.", "Mr."}, 0, nullptr},
    {6, "Bat Mitzvah", "Bat Mitzvah Party of ", {"Ms.", "Ms.", "Mr."}, 0, nullptr},
    {7, "Charity", "Charity Event for ", {}, 0, nullptr},
    {8, "Corporate", "Corporate Event for ", {}, 0, nullptr},
    {9, "Conference/Presentation", "Conference of ", {}, 0, nullptr},
    {10, "Bazaar/Swap Meet", "Bazaer of ", {}, 0, nullptr},
    {11, "Other", "Event for for ", {}, 0, nullptr},
};

// Checks every template against its row in kKinds, then against rules that depend only on whether
// the kind is a business one. Changing a built-in kind means changing its row, or the id ranges
// below, along with it.
TEST_F(EventKindsTest, EveryBuiltInKindHasItsExactContents) {
    const std::vector<CAEvent>& templates = GetEventTemplates();
    // The loop indexes the list by type, 0 to 11, so a shorter list has to stop the test here.
    ASSERT_EQ(templates.size(), 12u);
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.typeName);
        const CAEvent& e = templates[static_cast<std::size_t>(k.type)];
        // Types 7 to 11, Charity to Other, form the business family. They have work fields and no
        // guests of honour; types 0 to 6 have gift fields instead.
        const bool business = k.type >= 7;

        EXPECT_EQ(e.m_eventType, k.type);
        EXPECT_EQ(e.GetTypeName(), k.typeName);
        EXPECT_EQ(e.m_name, k.eventName);

        // Persons: the guests of honour by title, then the empty RSVP
        // contact and host.
        std::vector<int> roles;
        // For a Baby Born the three titles give roles 1, 2, 3; with 10 and 20 added below, the
        // expected keys are 1, 2, 3, 10, 20. A Charity has only 10 and 20.
        for (std::size_t i = 0; i < k.titles.size(); ++i) roles.push_back(static_cast<int>(i) + 1);
        roles.push_back(10);
        roles.push_back(20);
        std::vector<int> stored = e.m_persons.GetKeys();
        // Sorted, so that the check does not depend on the order in which the map returns its
        // keys.
        std::sort(stored.begin(), stored.end());
        EXPECT_EQ(stored, roles);
        for (std::size_t i = 0; i < k.titles.size(); ++i) {
            // The expected person has nothing but a title, so any other text that slips into a
            // template person makes the comparison fail.
            CAPerson expected;
            expected.m_name.m_title = k.titles[i];
            EXPECT_TRUE(*e.FindPerson(static_cast<int>(i) + 1) == expected) << "role " << i + 1;
        }
        EXPECT_TRUE(*e.FindPerson(10) == CAPerson());
        EXPECT_TRUE(*e.FindPerson(20) == CAPerson());

        // Only Birthday (key 1, "40") and Anniversary (key 2, "20") come with a custom value. For
        // the others the whole map must be empty, not just lack a certain key.
        if (k.customKey) {
            EXPECT_EQ(e.m_customValues.GetCount(), 1);
            EXPECT_EQ(e.m_customValues.GetText(k.customKey), k.customValue);
        } else {
            EXPECT_TRUE(e.m_customValues.IsEmpty());
        }

        // Seater types: "Unknown", then a circle and a rectangle.
        ASSERT_EQ(e.m_seaterTypes.GetSize(), 3);
        const CASeaterType& circle = e.m_seaterTypes[1];
        const CASeaterType& rect = e.m_seaterTypes[2];
        EXPECT_EQ(e.m_seaterTypes[0].m_name, "Unknown");
        EXPECT_EQ(circle.GetId(), 2);
        EXPECT_EQ(circle.m_name, "Circle1");
        EXPECT_EQ(circle.m_shape, 0);
        EXPECT_EQ(circle.m_seats, 10);
        EXPECT_EQ(circle.m_extra, 0);
        EXPECT_FLOAT_EQ(circle.m_sizeX, 9.0f);
        EXPECT_FLOAT_EQ(circle.m_sizeY, 9.0f);
        EXPECT_EQ(rect.GetId(), 3);
        EXPECT_EQ(rect.m_name, "Rectangle1");
        EXPECT_EQ(rect.m_shape, 3);
        EXPECT_EQ(rect.m_seats, 10);
        EXPECT_EQ(rect.m_extra, 1);
        EXPECT_FLOAT_EQ(rect.m_sizeX, 9.0f);
        EXPECT_FLOAT_EQ(rect.m_sizeY, 4.0f);
        for (const CASeaterType* t : {&circle, &rect}) {
            EXPECT_EQ(t->m_unit, 0);
            EXPECT_EQ(t->m_notes, "");
            for (float space : {t->m_spaceFront, t->m_spaceLeft, t->m_spaceBack, t->m_spaceRight})
                EXPECT_FLOAT_EQ(space, 2.0f);
        }

        // Column lists.
        const std::vector<int> work = business ? Range(455, 457) : std::vector<int>{};
        // A Wedding gets 5 + 2 + 12 + 1 = 20 columns. A business kind gets 23, with 455 to 457
        // placed between 454 and 462.
        const std::vector<int> guests =
            Concat({Range(450, 454), work, {462, 463}, Range(466, 477), {480}});
        // The same ids as in guests, but 471 moves up to second place, right after 450. Comparing
        // sets would miss this, so the order counts.
        const std::vector<int> seaterGuests =
            Concat({{450, 471}, Range(451, 454), work, {462, 463}, Range(466, 470), Range(472, 477), {480}});
        // Group columns differ by family too: 362 and 363 are gift fields, which business kinds
        // leave out.
        const std::vector<int> groups =
            Concat({{350, 351, 354, 356, 357, 360, 361}, business ? std::vector<int>{} : std::vector<int>{362, 363},
                    {364}});
        EXPECT_EQ(Ids(e.GetColumns(1)), guests);
        EXPECT_EQ(Ids(e.GetColumns(4)), guests);
        EXPECT_EQ(Ids(e.GetColumns(5)), seaterGuests);
        EXPECT_EQ(Ids(e.GetColumns(2)), groups);
        EXPECT_EQ(Ids(e.GetColumns(3)), Range(400, 408));

        // Definitions: every built-in field but those of the other family
        // of kinds, each as the built-in table has it.
        std::set<int> defined;
        // Definitions are collected apart from columns because a field can be defined without
        // being shown. For instance, 464 and 465 are defined in every kind but stand in none of
        // the column lists above.
        for (const auto& entry : e.m_fields) {
            defined.insert(entry.first);
            EXPECT_TRUE(entry.second == GetBuiltInField(entry.first)) << entry.first;
        }
        std::set<int> expected;
        // These ranges hold 15 + 9 + 31 = 55 ids. Five work fields drop out for the other kinds,
        // leaving 50; four gift fields drop out for business kinds, leaving 51.
        for (int id : Concat({Range(350, 364), Range(400, 408), Range(450, 480)})) {
            const bool workField = id == 352 || id == 353 || (id >= 455 && id <= 457);
            const bool giftField = id == 362 || id == 363 || id == 478 || id == 479;
            if ((workField && !business) || (giftField && business)) continue;
            expected.insert(id);
        }
        EXPECT_EQ(defined, expected);

        EXPECT_TRUE(e.m_guestSheets.IsEmpty());
        EXPECT_TRUE(e.m_groupSheets.IsEmpty());
        EXPECT_TRUE(e.m_seaterSheets.IsEmpty());
        EXPECT_TRUE(e.m_guests.IsEmpty());
        EXPECT_TRUE(e.m_groups.IsEmpty());
        EXPECT_TRUE(e.m_seaters.IsEmpty());
        EXPECT_EQ(e.m_nextUserFieldId, 1024);
    }
}

// The list getters take a kind number and return a reference to one of the event's own lists. The
// tests compare addresses, so returning a copy, or another list with equal contents, would fail.
TEST_F(EventKindsTest, ListsByKindAndKindNames) {
    CAEvent e;
    // No guest or group with these ids exists. GetItemCount goes by the order lists alone, so bare
    // ids are enough to test it.
    e.m_guestOrder.Add(5);
    e.m_groupOrder.Add(6);
    e.m_groupOrder.Add(7);
    EXPECT_EQ(e.GetItemCount(1), 1);
    EXPECT_EQ(e.GetItemCount(2), 2);
    EXPECT_EQ(e.GetItemCount(3), 0);
    EXPECT_EQ(e.GetItemCount(99), 1) << "any other kind counts guests";
    // Numbers outside the known kinds do not fall back alike: GetColumns(0) gives the seater guest
    // columns, while GetSheets(6) gives the guest sheets.
    EXPECT_EQ(&e.GetColumns(0), &e.m_seaterGuestColumns);
    EXPECT_EQ(&e.GetColumns(4), &e.m_groupGuestColumns);
    EXPECT_EQ(&e.GetSheets(4), &e.m_groupSheets);
    EXPECT_EQ(&e.GetSheets(5), &e.m_seaterSheets);
    EXPECT_EQ(&e.GetSheets(6), &e.m_guestSheets);
    EXPECT_EQ(&e.GetOrder(3), &e.m_seaterOrder);

    // A kind outside the list (only a damaged file holds one) has no name.
    for (int bad : {-1, 12, 1000}) {
        e.m_eventType = bad;
        EXPECT_EQ(e.GetTypeName(), "") << bad;
    }
}

// Serves only as a receiver with an address to compare; OnProgress keeps nothing and returns 0.
class CountingSink : public CAProgressSink {
public:
    int OnProgress(int, int) override { return 0; }
};

TEST_F(EventKindsTest, NewEventCopiesTheChosenTemplateButNotItsReceiver) {
    CountingSink sink;
    CAEvent target;
    // Set before the assignment, since the point is that assigning a template, which has no
    // receiver of its own, does not overwrite it.
    target.SetProgressSink(&sink);
    target = GetEventTemplates()[8];
    EXPECT_EQ(target.m_eventType, 8);
    EXPECT_EQ(target.m_name, "Corporate Event for ");
    EXPECT_EQ(target.GetProgressSink(), &sink) << "assignment keeps the target's receiver";
    // Copy construction differs from assignment here: the new object has no earlier receiver to
    // keep and does not take over the source's, so it starts with none.
    const CAEvent copy(target);
    EXPECT_EQ(copy.GetProgressSink(), nullptr);
    EXPECT_EQ(Ids(copy.m_guestColumns), Ids(target.m_guestColumns));

    {
        // While the scope object lives, the default constructor of CAEvent copies template 4. The
        // inner block ends that life, and the index must be -1 again right after it.
        CANewEventTemplateScope scope(4);
        const CAEvent created;
        EXPECT_EQ(created.m_eventType, 4);
        EXPECT_EQ(created.m_customValues.GetText(2), "20");
    }
    EXPECT_EQ(NewEventTemplateIndex, -1);
    EXPECT_EQ(CAEvent().m_eventType, 0) << "without a chosen template the defaults stay";

    // 12 is one past the last template and -2 lies below the range. -1 is left out because it
    // means that no template is chosen and is valid.
    for (int bad : {12, -2}) {
        CANewEventTemplateScope scope(bad);
        EXPECT_THROW(CAEvent(), bq::InvalidArgument) << bad;
    }
    EXPECT_EQ(NewEventTemplateIndex, -1);
}

// A new event of a kind as File New makes it, current as while the wizard
// runs.
class WizardTest : public EventKindsTest {
protected:
    // Assigning the template replaces all of the event's contents, so a test may call Start
    // repeatedly and begin fresh each time. The work is done on a copy, which leaves the shared
    // template as it was for later tests.
    void Start(int type) {
        m_event = GetEventTemplates()[static_cast<std::size_t>(type)];
        SetCurrentEvent(&m_event);
    }
    CAEvent m_event;
};

TEST_F(WizardTest, DefaultSheetsByChoiceAlwaysLeaveAUsableSheet) {
    // The five flags stand in the order in which AddDefaultSheets takes them. The rows show that
    // single overrides the other choices, and that the names of a pair depend on the kind and come
    // before Family, Friends and Associates.
    struct Case {
        int type;
        bool single, family, friends, associates, pair;
        std::vector<std::string> sheets;
    } cases[] = {
        {0, false, false, false, false, false, {"Sheet 1"}},
        {0, true, true, true, false, true, {"Sheet 1"}},
        {0, false, true, false, false, true, {"Bride", "Groom", "Family"}},
        {4, false, false, false, true, true, {"Husband", "Wife", "Associates"}},
        {6, false, false, true, false, true, {"Mother", "Father", "Friends"}},
        {2, false, false, true, false, true, {"Friends"}},
        // A pair alone names no sheet for a Birthday or a Corporate event:
        // the event still gets the one sheet every new guest needs.
        {2, false, false, false, false, true, {"Sheet 1"}},
        {8, false, false, false, false, true, {"Sheet 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " first sheet " << c.sheets[0]);
        Start(c.type);
        m_event.AddDefaultSheets(c.single, c.family, c.friends, c.associates, c.pair);
        // Guests, groups and seaters each have their own sheet list, and all three must get the
        // same names in the same order.
        EXPECT_EQ(SheetNames(m_event.m_guestSheets), c.sheets);
        EXPECT_EQ(SheetNames(m_event.m_groupSheets), c.sheets);
        EXPECT_EQ(SheetNames(m_event.m_seaterSheets), c.sheets);
        EXPECT_EQ(m_event.GetItemCount(1), static_cast<int>(c.sheets.size())) << "one empty guest per sheet";
        // The person of a role can always be listed afterwards.
        m_event.FindPerson(20)->m_name.m_last = "Host";
        // The last name has to be set first, since a person without a name is not added. With the
        // sheets Bride, Groom and Family the count goes from 3 to 4.
        m_event.AddPersonAsGuest(20);
        EXPECT_EQ(m_event.GetItemCount(1), static_cast<int>(c.sheets.size()) + 1);
    }
}

TEST_F(WizardTest, PersonBecomesAGuestAtTheTopOfTheFirstSheet) {
    Start(8);
    m_event.AddDefaultSheets(false, true, true, false, false);
    // Taken after the sheets are made, because AddDefaultSheets already puts an empty guest on
    // each of them.
    const int before = m_event.GetItemCount(1);

    m_event.AddPersonAsGuest(20);  // the host has no name
    m_event.AddPersonAsGuest(3);   // no person of that role
    EXPECT_EQ(m_event.GetItemCount(1), before);

    CAPerson& host = *m_event.FindPerson(20);
    host.m_name.m_title = "Dr.";
    host.m_name.m_last = "Okafor";
    host.m_company = "Acme";
    host.m_phone = "555";  // not copied
    host.m_notes = "keynote";
    m_event.AddPersonAsGuest(20);
    ASSERT_EQ(m_event.GetItemCount(1), before + 1);
    // The new guest goes to the front of the order, ahead of the empty guests, so its id is read
    // from position 0.
    const int id = m_event.m_guestOrder[0];
    const CAGuest& guest = *m_event.m_guests.Find(id);
    EXPECT_EQ(m_event.GetGuestSheetIndex(id), 0);
    EXPECT_EQ(guest.GetFieldText(454), "Okafor");
    EXPECT_EQ(guest.GetFieldText(451), "Dr.");
    EXPECT_EQ(guest.GetFieldText(457), "Acme");
    EXPECT_EQ(guest.GetFieldText(480), "keynote");
    EXPECT_EQ(guest.GetFieldText(452), "");
    // Contains asks whether a value is stored at all, which a check for empty text could not tell
    // apart from an empty one.
    EXPECT_FALSE(guest.m_values.Contains(459));

    // Without a title column the title stays behind.
    Start(0);
    m_event.AddDefaultSheets(true, false, false, false, false);
    // This selection takes out the title column 451. The Wedding template gives role 1 the title
    // "Ms.", so there is a real title to be left behind.
    m_event.ApplyWizardFields(false, true, true, false, false, false, false, false, false);
    CAPerson& bride = *m_event.FindPerson(1);
    bride.m_name.m_first = "Ana";
    m_event.AddPersonAsGuest(1);
    const CAGuest& g = *m_event.m_guests.Find(m_event.m_guestOrder[0]);
    EXPECT_EQ(g.GetFieldText(452), "Ana");
    EXPECT_FALSE(g.m_values.Contains(451));
}

TEST_F(WizardTest, ContactColumnsGoAfterCompanyOrLast) {
    for (int type : {8, 0}) {
        SCOPED_TRACE(type);
        Start(type);
        m_event.ApplyWizardFields(true, true, true, false, false, false, false, false, true);
        // Business kinds have the company column 457, and the new columns follow it. A Wedding has
        // none, so they follow the last name, 454.
        const int anchor = type == 8 ? 457 : 454;
        // 1, 4 and 5 are the three lists that show guests: the main one, the one for groups and
        // the one for seaters. A wizard choice has to reach all of them.
        for (int kind : {1, 4, 5}) {
            const std::vector<int> cols = Ids(m_event.GetColumns(kind));
            const auto at = std::find(cols.begin(), cols.end(), anchor);
            // Both ASSERTs come before the reads at at + 1 and at + 2, which would otherwise run
            // past the end of a short list.
            ASSERT_NE(at, cols.end());
            ASSERT_LT(at + 2, cols.end());
            EXPECT_EQ(*(at + 1), 464) << "kind " << kind;
            EXPECT_EQ(*(at + 2), 465) << "kind " << kind;
            for (int absent : {458, 459, 460, 461})
                EXPECT_EQ(std::count(cols.begin(), cols.end(), absent), 0);
        }
        EXPECT_EQ(m_event.m_fields.Find(464)->m_flags, 0x1119u);
        EXPECT_EQ(m_event.m_fields.Find(465)->m_flags, 0x1119u);
        // No group contact: its columns go, their definitions stay.
        const std::vector<int> groups = Ids(m_event.GetColumns(2));
        for (int id : {356, 357, 360, 361}) {
            EXPECT_EQ(std::count(groups.begin(), groups.end(), id), 0) << id;
            EXPECT_NE(m_event.m_fields.Find(id), nullptr) << id;
        }
    }

    // Started afresh, because the choices applied in the loop have already changed the event's
    // columns and flags.
    Start(0);
    m_event.ApplyWizardFields(false, false, false, true, false, true, false, true, true);
    const std::vector<int> guests = Ids(m_event.GetColumns(1));
    // From the template's 450 to 454 the unchosen 451 and 453 drop out. The chosen 458 and 460
    // follow the last name 454, and 464 and 465 come after them.
    EXPECT_EQ(std::vector<int>(guests.begin(), guests.begin() + 7), (std::vector<int>{450, 452, 454, 458, 460, 464, 465}));
    EXPECT_EQ(m_event.m_fields.Find(458)->m_flags, 0x11119u);
    for (int off : {451, 453, 466, 467, 468}) {
        EXPECT_EQ(std::count(guests.begin(), guests.end(), off), 0) << off;
        // Switching a field off removes its column and clears the low twelve bits of its flags,
        // but keeps the definition. For the chosen fields above, the same bits are 0x119.
        EXPECT_EQ(m_event.m_fields.Find(off)->m_flags & 0xFFFu, 0u) << off;
    }
    // Group contact columns are kept one by one: 356 and 360 stay while 357 goes, unlike in the
    // loop above, where all of them went.
    const std::vector<int> groups = Ids(m_event.GetColumns(2));
    EXPECT_EQ(std::count(groups.begin(), groups.end(), 356), 1) << "group address kept";
    EXPECT_EQ(std::count(groups.begin(), groups.end(), 357), 0) << "group phone not chosen";
    EXPECT_EQ(std::count(groups.begin(), groups.end(), 360), 1);
}

}  // namespace
