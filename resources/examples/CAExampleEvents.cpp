/*
 * Builds three sample events in memory through the event model's own calls and writes each to a
 * file. WriteAll walks the list from All and gives each builder a new event and an empty floor
 * plan. A builder starts with StartEvent, which overwrites the whole event; people, description
 * and timeline follow, then groups, guests and seaters, and last the drawing through Floor. Seater
 * ids kept in local variables link the seating with the drawing. Names and details come from
 * running counters, not random numbers, so repeated runs build the same content.
 */
#include "resources/examples/CAExampleEvents.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <system_error>

#include "common/PathUtil.h"
#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAFloorplanSymbols.h"
#include "floorplan/CASeaterComponent.h"
#include "model/CAEvent.h"
#include "model/CAEventFile.h"

namespace CAExampleEvents {

namespace {

// Field ids.
constexpr int kGroupAddress = 356, kGroupPhone = 357, kGroupEmail = 358;
constexpr int kGuestTitle = 451, kGuestFirst = 452, kGuestLast = 454, kGuestJobTitle = 455, kGuestCompany = 457;
constexpr int kGuestAddress = 458, kGuestPhone = 459, kGuestEmail = 460, kGuestComments = 480;
constexpr int kSeaterName = 401, kSeaterComments = 408;
// Floor-plan symbols.
constexpr int kWall = 210, kWindow = 212, kDoor = 213, kStage = 220, kDanceFloor = 221, kExitSign = 222;
constexpr int kPowerOutlet = 225, kNetworkOutlet = 226;

// Names of our own, combined in turn.
const char* const kFirstNames[] = {
    "Olivia", "Liam",   "Amelia", "Noah",    "Isla",   "Oliver", "Ava",    "Elijah", "Mia",    "James",
    "Sofia",  "Lucas",  "Grace",  "Mateo",   "Chloe",  "Henry",  "Zoe",    "Samuel", "Nora",   "Leo",
    "Hannah", "Jack",   "Lily",   "Arjun",   "Maya",   "Felix",  "Aisha",  "Tomas",  "Ingrid", "Kenji",
    "Priya",  "Omar",   "Clara",  "Diego",   "Freya",  "Hugo",   "Leila",  "Marco",  "Naomi",  "Rafael"};
// Thirty surnames against forty first names: a counter that steps through both lists gives 120
// different pairs before one returns, just enough for the 118 generated wedding guests.
const char* const kLastNames[] = {
    "Abbott", "Brennan", "Castillo", "Dubois", "Eriksen", "Fischer", "Gallagher", "Haddad",  "Ibsen",  "Jansen",
    "Kowalski", "Lindqvist", "Mendes", "Novak", "O'Hara", "Petrov", "Quinn", "Rossi", "Sato", "Tanaka",
    "Ueda", "Varga", "Whitfield", "Xu", "Yilmaz", "Zimmer", "Adeyemi", "Bianchi", "Carvalho", "Delacroix"};

// Both helpers wrap round, so a caller may pass a counter of any size: FirstName(42) takes entry
// 42 % 40 = 2, "Amelia".
std::string FirstName(int i) { return kFirstNames[static_cast<std::size_t>(i) % std::size(kFirstNames)]; }
std::string LastName(int i) { return kLastNames[static_cast<std::size_t>(i) % std::size(kLastNames)]; }

CAPerson Person(const char* title, const char* first, const char* last) {
    CAPerson p;
    p.m_name.m_title = title;
    p.m_name.m_first = first;
    p.m_name.m_last = last;
    return p;
}

// The event of a kind as a new one starts, with the Event Wizard's finishing
// step done for its default choices (less the empty guest each sheet gets).
void StartEvent(CAEvent& event, int type, bool single, bool family, bool friends, bool associates, bool pair,
                bool meal, bool withGroup) {
    // The assignment replaces everything in the event, so a builder must call this before it sets
    // anything else. The type is an unchecked index into the templates, which must have been built
    // by then; WriteAll sees to that.
    event = GetEventTemplates()[static_cast<std::size_t>(type)];
    event.AddDefaultSheets(single, family, friends, associates, pair);
    // The last two arguments are opposites, so exactly one of them is on, whichever way withGroup
    // is set.
    event.ApplyWizardFields(true, true, meal, true, true, true, false, withGroup, !withGroup);
    while (event.GetItemCount(CAKind::kGuest) > 0) event.DeleteGuest(event.m_guestOrder[0]);
}

// The description of an event, starting at `start` and lasting `hours`.
void Describe(CAEvent& event, const char* name, const bq::DateTime& start, double hours, int estimated,
              const char* location) {
    event.m_name = name;
    event.m_date = start;
    // The span counts in days: 7 hours are stored as 7 / 24, about 0.29.
    event.m_duration = {bq::DateTime::Valid, hours / 24};
    event.m_estimatedGuests = estimated;
    event.m_location = location;
}

// The timeline of the day the event starts on, each entry at hours and
// minutes ("hh * 60 + mm").
void AddTimeline(CAEvent& event, std::initializer_list<std::pair<int, const char*>> entries) {
    // Takes the day from m_date, so Describe has to run first. An entry of 18 * 60 + 30 = 1110
    // minutes splits into 1110 / 60 = 18 hours and 1110 % 60 = 30 minutes.
    bq::DateParts day;
    event.m_date.ToParts(day);
    for (const auto& [minutes, what] : entries)
        event.m_activities.InsertSorted(
            CAActivity(bq::DateTime::FromParts(day.year, day.month, day.day, minutes / 60, minutes % 60, 0), what));
}

// A chair 2 feet square with one foot kept free in front and nothing at the sides or back. That
// needs 3 feet from row to row, and the conference sets its rows 3.3 feet apart.
CASeaterType RowChair(int id) {
    CASeaterType chair(id, CASeaterType::kFirstShapeNameId + CASeaterType::kShapeRow, CASeaterType::kShapeRow, 1, 0,
                       2.0f, 2.0f, CASeaterType::kUnitFeet);
    chair.m_name = "Row chair";
    chair.m_spaceFront = 1.0f;
    chair.m_spaceLeft = chair.m_spaceRight = 0.0f;
    chair.m_spaceBack = 0.0f;
    return chair;
}

// A seater of a type, named, at the end of a sheet.
CASeater* AddSeater(CAEvent& event, int sheet, int typeId, const std::string& name) {
    // Callers take the id from the returned pointer at once and keep only that; seating and
    // drawing both work by id.
    CASeater* seater = event.NewSeater(sheet, -1, name.c_str());
    seater->m_typeId = typeId;
    return seater;
}

void Seat(CAEvent& event, int guestId, int seaterId) { event.MoveGuest(guestId, -1, -1, -1, -1, seaterId, -2); }

// Puts things on the floor, in feet from the floor's top-left corner.
class Floor {
public:
    // Size and scale are set here because X and Y convert through the model, so every later
    // placement depends on them. The model is held by reference and must outlive this object.
    Floor(CAFloorplanModel& model, float width, float length, float drawing, float represents) : m_model(model) {
        model.SetSizeAndUnit(width, length, 0, true);
        model.ApplyScale(drawing, represents, true);
    }

    // Adding 0.5 before the cast rounds to the nearest unit instead of cutting off: 12.6 becomes
    // 13. This holds for values from zero up, which is what measuring from the top-left corner
    // gives.
    int X(float feet) const { return static_cast<int>(m_model.ToLogical(feet, 0) + 0.5f); }
    int Y(float feet) const { return static_cast<int>(m_model.ToLogical(feet, 1) + 0.5f); }

    // The seater's drawing, its top-left corner at (x, y).
    void Seater(int seaterId, float x, float y) {
        auto component = std::make_unique<CASeaterComponent>(seaterId, &m_model);
        // A seater whose type cannot be applied is left off the plan without an error; it stays in
        // the event.
        if (!component->ApplySeaterType()) return;
        component->MoveTo(X(x), Y(y));
        // The model takes the component over here, so it has to be in its place before this call.
        m_model.InsertComponent(std::move(component));
    }

    // A fixture stretched to width x length feet (0 keeps the symbol's own
    // length that way), turned by `degrees`, its top-left corner at (x, y).
    void Fixture(int symbol, float x, float y, float width, float length, double degrees = 0) {
        // An unknown symbol gives no component, and the fixture is then skipped without an error.
        std::unique_ptr<dg::CODSymbolComponent> fixture = CAFloorplanSymbols::Build(symbol);
        if (!fixture) return;
        const dg::RectI r = fixture->GetBounds();
        // The factor is wanted size over the symbol's own size: a symbol 200 units wide that
        // should cover 500 gets 2.5. The tests keep a symbol without extent from causing a
        // division by zero, and the cast keeps the fraction.
        const double sx = width > 0 && r.Width() > 0 ? X(width) / static_cast<double>(r.Width()) : 1.0;
        const double sy = length > 0 && r.Height() > 0 ? Y(length) / static_cast<double>(r.Height()) : 1.0;
        fixture->Scale(sx, sy);
        if (degrees != 0) {
            // Scaling comes first because width and length describe the unturned symbol. The
            // bounds are read again, since scaling changed them, so that the fixture turns about
            // its present centre.
            const dg::RectI s = fixture->GetBounds();
            fixture->Rotate(degrees, (s.left + s.right) / 2.0, (s.top + s.bottom) / 2.0);
        }
        // Moved only after turning, because a turn shifts the top-left corner: a wall 20 feet by
        // half a foot, turned by 90 degrees, ends up half a foot wide and 20 feet long.
        fixture->MoveTo(X(x), Y(y));
        m_model.InsertComponent(std::move(fixture));
    }

    // Walls along the four sides, in lengths of twenty feet.
    void Walls(float width, float length) {
        const float t = 0.5f;
        // The last piece is cut to what is left: a side of 90 feet gets four pieces of 20 and one
        // of 10.
        for (float x = 0; x < width; x += 20) Fixture(kWall, x, 0, std::min(20.0f, width - x), t);
        for (float x = 0; x < width; x += 20) Fixture(kWall, x, length - t, std::min(20.0f, width - x), t);
        for (float y = 0; y < length; y += 20) {
            const float run = std::min(20.0f, length - y);
            // The side walls are given as lying pieces, run wide and t thick, and the 90 degree
            // turn stands them upright.
            Fixture(kWall, 0, y, run, t, 90);
            Fixture(kWall, width - t, y, run, t, 90);
        }
    }

private:
    CAFloorplanModel& m_model;
};

}  // namespace

void BuildWedding(CAEvent& event, CAFloorplanModel& floorplan) {
    StartEvent(event, 0, false, false, false, false, true, true, true);
    // Slots 1 and 2 must be filled before AddPersonAsGuest below makes guests of them.
    event.m_persons.SetAt(1, Person("Ms.", "Emma", "Clarke"));
    event.m_persons.SetAt(2, Person("Mr.", "Daniel", "Moreau"));
    CAPerson host = Person("Mrs.", "Margaret", "Clarke");
    host.m_phone = "555-0142";
    host.m_email = "margaret.clarke@example.org";
    host.m_address = "4 Linden Row\r\nHollybrook";
    event.m_persons.SetAt(CARole::kHost, host);
    event.m_persons.SetAt(CARole::kRsvp, host);
    Describe(event, "Wedding of Emma and Daniel", bq::DateTime::FromParts(2025, 6, 14, 16, 0, 0), 7, 120,
             "Willow Creek Barn\r\n12 Orchard Lane, Hollybrook");
    event.m_notes = "Ceremony in the garden, dinner and dancing in the barn.\r\nRain plan: everything in the barn.";

    const char* meals[][2] = {{"Beef", "Roast beef\r\nPotato gratin\r\nGreen beans"},
                              {"Chicken", "Lemon chicken\r\nHerb rice\r\nGreen beans"},
                              {"Fish", "Baked salmon\r\nNew potatoes\r\nAsparagus"},
                              {"Vegetarian", "Mushroom risotto\r\nRoasted vegetables"}};
    for (int i = 0; i < 4; ++i) {
        CAMeal meal;
        // The ids 1 to 4 are what the guests' m_mealId refers to further down; a change in the
        // number of meals must be made there too.
        meal.SetId(i + 1);
        meal.m_name = meals[i][0];
        meal.m_menu = meals[i][1];
        event.m_meals.Add(meal);
    }
    AddTimeline(event, {{15 * 60 + 30, "Guests Arrive"}, {16 * 60, "Ceremony"}, {17 * 60, "Cocktails"},
                        {18 * 60 + 30, "Main Course Served"}, {20 * 60, "Speech"}, {20 * 60 + 30, "Dancing"},
                        {23 * 60, "Event End"}});

    // The couple at the head table; families and friends on each side.
    event.AddPersonAsGuest(2);
    event.AddPersonAsGuest(1);
    struct Family {
        const char* name;
        int sheet, size;
        const char* address;
    };
    const Family families[] = {
        {"Clarke family", 0, 12, "4 Linden Row, Hollybrook"},   {"Bennett family", 0, 9, "18 Mill Street, Ashford"},
        {"Okafor family", 0, 8, "7 Harbour View, Port Ellis"},  {"University friends", 0, 14, ""},
        {"Emma's colleagues", 0, 11, ""},                      {"Neighbours of Linden Row", 0, 5, ""},
        {"Moreau family", 1, 12, "22 Rue des Vignes, Lyon"},    {"Laurent family", 1, 9, "3 Chemin du Lac, Annecy"},
        {"Nakamura family", 1, 8, "9 Cedar Court, Riverton"},   {"Football club", 1, 12, ""},
        {"Daniel's colleagues", 1, 10, ""},                     {"Old school friends", 1, 8, ""},
    };
    int person = 0;
    // Guest ids by sheet in the order of creation, so that seating can later go group by group.
    std::vector<std::vector<int>> sheetGuests(2);
    for (const Family& f : families) {
        CAGroup* group = event.NewGroup(f.sheet, -1, f.name);
        const int groupId = group->GetId();
        if (*f.address) {
            group->SetFieldText(kGroupAddress, f.address);
            // Multiplication and remainder go from left to right before the addition, so the
            // number stays between 2100 and 2999: group id 30 gives 1110 % 900 = 210 and so 2310.
            // Groups without an address get no phone either.
            group->SetFieldText(kGroupPhone, "555-" + std::to_string(2100 + groupId * 37 % 900));
        }
        // The group's name decides the surnames: if it contains "family", its first word serves
        // all members, so "Clarke family" gives "Clarke". The guests of other groups each draw a
        // surname from the list.
        const bool isFamily = std::string(f.name).find("family") != std::string::npos;
        const std::string familyName = isFamily ? std::string(f.name).substr(0, std::string(f.name).find(' ')) : "";
        for (int i = 0; i < f.size; ++i, ++person) {
            CAGuest* guest = event.NewGuestInGroup(f.sheet, groupId, i);
            // The first names alternate between women's and men's, and their even count keeps this
            // true when the list wraps, so an odd counter can take "Mr.". Even counters get "Mrs."
            // when divisible by three, otherwise "Ms.".
            guest->SetFieldText(kGuestTitle, person % 2 ? "Mr." : (person % 3 ? "Ms." : "Mrs."));
            guest->SetFieldText(kGuestFirst, FirstName(person));
            // Steps of 7 share no factor with the 30 surnames, so all of them come up before one
            // repeats, and neighbours don't follow the alphabet.
            guest->SetFieldText(kGuestLast, isFamily ? familyName : LastName(person * 7 + 3));
            guest->m_mealId = 1 + person % 4;
            // Counters 4, 13, 22 and so on up to 112, which makes 13 guests with a note.
            if (person % 9 == 4) guest->SetFieldText(kGuestComments, "No nuts, please");
            sheetGuests[static_cast<std::size_t>(f.sheet)].push_back(guest->GetId());
        }
    }

    // A head table and round tables of ten (Circle1 is type 2, Rectangle1
    // type 3).
    std::vector<int> tables[2];
    const int head = AddSeater(event, 0, 3, "Head table")->GetId();
    // Numbers run on across the sheets: the first table of the second sheet is 1 * 6 + 0 + 1,
    // "Table 7".
    for (int s = 0; s < 2; ++s)
        for (int t = 0; t < 6; ++t)
            tables[s].push_back(AddSeater(event, s, 2, "Table " + std::to_string(s * 6 + t + 1))->GetId());
    // Relies on the couple being the first two in the guest order. Both ids are copied into the
    // list before the first move.
    for (int id : {event.m_guestOrder[0], event.m_guestOrder[1]}) Seat(event, id, head);
    for (int s = 0; s < 2; ++s) {
        std::size_t table = 0;
        int seated = 0;
        for (int guestId : sheetGuests[static_cast<std::size_t>(s)]) {
            // Stops when the tables run out, leaving further guests unseated instead of reading
            // past the vector. Each sheet has 59 guests for its 60 places, so all find one now;
            // larger groups would need more tables.
            if (table >= tables[s].size()) break;
            Seat(event, guestId, tables[s][table]);
            // Tables fill without regard to groups: the twelve Clarkes take all of Table 1 and two
            // places at Table 2.
            if (++seated == 10) {
                seated = 0;
                ++table;
            }
        }
    }
    event.GetSeaters().Find(head)->SetFieldText(kSeaterComments, "Facing the dance floor");

    // The barn: 100 x 80 feet at 1 inch for 16 feet.
    Floor floor(floorplan, 100, 80, 1, 16);
    // At this scale the plan is 100 / 16 = 6.25 inches wide and 5 inches high.
    floor.Walls(100, 80);
    floor.Fixture(kStage, 35, 3, 30, 10);
    floor.Fixture(kDanceFloor, 38, 30, 24, 18);
    floor.Seater(head, 42.5f, 16);
    for (int s = 0; s < 2; ++s)
        for (std::size_t t = 0; t < tables[s].size(); ++t) {
            const float x = s == 0 ? 3 + (t % 2) * 15.0f : 70 + (t % 2) * 15.0f;
            // Two columns and three rows on each side: t = 5 on the first sheet gives x = 18 and y
            // = 16 + 2 * 16 = 48. The columns keep clear of the dance floor, which covers x from
            // 38 to 62.
            floor.Seater(tables[s][t], x, 16 + (t / 2) * 16.0f);
        }
    // The door in the bottom wall, turned to open into the barn.
    floor.Fixture(kDoor, 45, 72, 8, 8, 180);
    floor.Fixture(kWindow, 0.2f, 30, 12, 0.5f, 90);
    floor.Fixture(kWindow, 99.3f, 30, 12, 0.5f, 90);
    floor.Fixture(kExitSign, 1, 74, 4, 0);
    floor.Fixture(kExitSign, 95, 74, 4, 0);
    floor.Fixture(kPowerOutlet, 75, 1, 0, 0);
}

void BuildConference(CAEvent& event, CAFloorplanModel& floorplan) {
    StartEvent(event, 9, true, false, false, false, false, false, false);
    CAPerson keynote = Person("Dr.", "Priya", "Raman");
    keynote.m_jobTitle = "Keynote speaker";
    keynote.m_company = "Northwind Research";
    event.m_persons.SetAt(1, keynote);
    CAPerson chair = Person("Mr.", "Tobias", "Lindqvist");
    chair.m_jobTitle = "Programme chair";
    chair.m_company = "Open Data Society";
    event.m_persons.SetAt(2, chair);
    CAPerson rsvp = Person("Ms.", "Helen", "Okafor");
    rsvp.m_company = "Open Data Society";
    rsvp.m_email = "registration@example.org";
    rsvp.m_phone = "555-0199";
    event.m_persons.SetAt(CARole::kRsvp, rsvp);
    event.m_persons.SetAt(CARole::kHost, chair);
    Describe(event, "Conference of Open Data 2025", bq::DateTime::FromParts(2025, 10, 7, 9, 0, 0), 8, 400,
             "Riverside Convention Centre, Hall B");
    AddTimeline(event, {{8 * 60 + 15, "Guests Arrive"}, {9 * 60, "Speech"}, {12 * 60 + 30, "Finger Food Served"},
                        {17 * 60, "Event End"}});

    // The id 4 is the type the chairs below are given; the type has to be in the event before the
    // plan draws them.
    event.GetSeaterTypes().Add(RowChair(4));
    // Twenty rows of twenty chairs, "A1" to "T20".
    std::vector<int> chairs;
    // The chairs are stored row by row, so "B3" has index 1 * 20 + 2 = 22. Letters from 'A' allow
    // for at most 26 rows.
    for (int row = 0; row < 20; ++row)
        for (int n = 1; n <= 20; ++n)
            chairs.push_back(AddSeater(event, 0, 4, std::string(1, static_cast<char>('A' + row)) + std::to_string(n))->GetId());

    // Attendees by company, each company one group.
    const char* companies[] = {"Northwind Research", "Bluefin Analytics", "Cedar Labs",      "Delta Civic",
                               "Evergreen Data",     "Fieldstone Maps",   "Granite Systems", "Harbour Health",
                               "Ironbark Software",  "Juniper Transit",   "Kestrel Energy",  "Lumen University",
                               "Maple Statistics",   "Nimbus Cloud",      "Open Data Society", "Pinewood Council",
                               "Quarry Insights",    "Redwood Media",     "Summit Finance",  "Tidewater Port"};
    const char* jobs[] = {"Data analyst", "Engineer", "Researcher", "Manager", "Student", "Consultant", "Librarian"};
    // Runs on across the companies and is also the index of the guest's chair. Twenty companies of
    // twenty fill the 400 chairs exactly, company c in row c, so Cedar Labs sits in row C. More
    // guests than chairs would read past the vector.
    int person = 0;
    for (std::size_t c = 0; c < std::size(companies); ++c) {
        const int groupId = event.NewGroup(0, -1, companies[c])->GetId();
        for (int i = 0; i < 20; ++i, ++person) {
            CAGuest* guest = event.NewGuestInGroup(0, groupId, i);
            guest->SetFieldText(kGuestTitle, person % 2 ? "Mr." : "Ms.");
            guest->SetFieldText(kGuestFirst, FirstName(person * 3 + static_cast<int>(c)));
            guest->SetFieldText(kGuestLast, LastName(person * 7 + 1));
            // Seven jobs don't divide twenty, so companies start at different places in the list:
            // guest 20, the first of the second company, is a "Librarian".
            guest->SetFieldText(kGuestJobTitle, jobs[static_cast<std::size_t>(person) % std::size(jobs)]);
            guest->SetFieldText(kGuestCompany, companies[c]);
            guest->SetFieldText(kGuestEmail, "attendee" + std::to_string(person + 1) + "@example.org");
            if (person % 25 == 0) guest->SetFieldText(kGuestPhone, "555-" + std::to_string(3000 + person));
            if (person % 40 == 7) guest->SetFieldText(kGuestAddress, "Speaker's table in the foyer");
            Seat(event, guest->GetId(), chairs[static_cast<std::size_t>(person)]);
        }
    }

    // Hall B: 90 x 90 feet at 1 inch for 8 feet; the rows face the stage.
    Floor floor(floorplan, 90, 90, 1, 8);
    floor.Walls(90, 90);
    floor.Fixture(kStage, 25, 2, 40, 12);
    for (int row = 0; row < 20; ++row)
        for (int n = 0; n < 20; ++n) {
            // An aisle down the middle.
            const float x = 14 + n * 3.0f + (n >= 10 ? 4.0f : 0.0f);
            // Chairs stand 3 feet apart, but the tenth and eleventh, at 41 and 48, are 7 apart,
            // which leaves 5 feet between them. The last row starts at 20 + 19 * 3.3 = 82.7 feet,
            // still inside the 90.
            floor.Seater(chairs[static_cast<std::size_t>(row * 20 + n)], x, 20 + row * 3.3f);
        }
    floor.Fixture(kDoor, 2, 82, 7, 7, 180);
    floor.Fixture(kDoor, 81, 82, 7, 7, 180);
    floor.Fixture(kExitSign, 2, 78, 4, 0);
    floor.Fixture(kExitSign, 84, 78, 4, 0);
    for (float x : {15.0f, 45.0f, 75.0f}) floor.Fixture(kPowerOutlet, x, 15, 0, 0);
    floor.Fixture(kNetworkOutlet, 43, 15, 0, 0);
}

void BuildBirthday(CAEvent& event, CAFloorplanModel& floorplan) {
    StartEvent(event, 2, false, true, true, false, false, false, true);
    event.m_persons.SetAt(1, Person("Ms.", "Sophie", "Haddad"));
    event.m_customValues.SetInt(CAEvent::kCustomAge, 10);
    CAPerson host = Person("Mr.", "Karim", "Haddad");
    host.m_phone = "555-0175";
    event.m_persons.SetAt(CARole::kHost, host);
    Describe(event, "Birthday Party of Sophie", bq::DateTime::FromParts(2025, 3, 22, 14, 0, 0), 3, 16, "Our garden");
    AddTimeline(event, {{14 * 60, "Guests Arrive"}, {15 * 60, "Finger Food Served"}, {16 * 60 + 45, "Event End"}});
    // The same 40 by 30 feet are given to Floor below; change both together.
    event.m_floorWidth = 40;
    event.m_floorLength = 30;
    event.AddPersonAsGuest(1);
    const char* families[] = {"Haddad family", "Sophie's class"};
    int person = 0;
    for (int s = 0; s < 2; ++s) {
        const int groupId = event.NewGroup(s, -1, families[s])->GetId();
        // Five relatives and ten classmates; with Sophie herself that makes the 16 guests of the
        // estimate.
        for (int i = 0; i < (s == 0 ? 5 : 10); ++i, ++person) {
            CAGuest* guest = event.NewGuestInGroup(s, groupId, i);
            // Steps of 5 through 40 names repeat after eight guests, but the ten classmates all
            // get different surnames, so no full name occurs twice.
            guest->SetFieldText(kGuestFirst, FirstName(person * 5 + 2));
            guest->SetFieldText(kGuestLast, s == 0 ? "Haddad" : LastName(person * 3));
        }
    }
    const int grownUps = AddSeater(event, 0, 3, "Grown-ups")->GetId();
    const int kids = AddSeater(event, 1, 2, "Party table")->GetId();
    for (int id : event.m_guestOrder) {
        const CAGuest* guest = event.GetGuests().Find(id);
        // Sophie is told apart by her first name and goes to the party table whichever sheet she
        // is on. The list of first names has no "Sophie", so no generated relative is taken for
        // her.
        const bool family = event.GetGuestSheetIndex(id) == 0 && guest->GetFieldText(kGuestFirst) != "Sophie";
        Seat(event, id, family ? grownUps : kids);
    }

    Floor floor(floorplan, 40, 30, 1, 8);
    floor.Seater(kids, 6, 8);
    floor.Seater(grownUps, 24, 10);
    floor.Fixture(kDoor, 17, 24, 6, 6, 180);
}

const std::vector<Example>& All() {
    // The order here is the order of writing. A new example needs an entry with its file name and
    // builder, and nothing else in WriteAll.
    static const std::vector<Example> examples = {
        {"Wedding.event", &BuildWedding},
        {"Conference.event", &BuildConference},
        {"Birthday Party.event", &BuildBirthday},
    };
    return examples;
}

bool WriteAll(const std::string& folder, std::string* error) {
    if (GetEventTemplates().empty()) BuildEventTemplates();
    std::error_code made;
    // The error code keeps a failure from throwing. It is not looked at, since a folder that can't
    // be made shows up as a failed write below.
    std::filesystem::create_directories(folder, made);
    for (const Example& example : All()) {
        CAEvent event;
        // The host refers to the event and the plan to the host, so they are declared in this
        // order and destroyed in reverse.
        CAEventFloorplanHost host(event);
        CAFloorplanModel floorplan(&host);
        example.build(event, floorplan);
        std::string path = folder;
        AddBackslash(path);
        path += example.fileName;
        CAEventFileError failed;
        // The callback writes the floor plan into the same file as the event. The first failure
        // ends the loop; files written before it stay in the folder.
        if (!WriteEventFile(path, event, [&](bq::Archive& ar) { floorplan.Serialize(ar); }, &failed)) {
            if (error) *error = failed.text;
            return false;
        }
    }
    return true;
}

}  // namespace CAExampleEvents
