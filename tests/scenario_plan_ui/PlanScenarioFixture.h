/*
 * Builds an event in memory, writes it to disk and starts the program with that path, so a
 * scenario begins with an ordinary file load. BuildWedding fills a StoredEvent, StartOnTheWedding
 * writes it and shows the window, and ReadBack loads the same path into a fresh StoredEvent and
 * dumps it for comparison. The path kept in the fixture joins the two ends, so StartOnTheWedding
 * has to come before ReadBack. The dialog helpers look controls up by number and work them with
 * mouse and key events.
 */
#pragma once
// The program started on a wedding whose guests are entered and grouped but
// not yet seated: seventy guests in eight groups, one sheet, no tables and
// an empty floor plan. The scenarios then work on it as a user does, and
// read back what the program saved.

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanDump.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAEvent.h"
#include "model/CAEventDump.h"
#include "model/CAEventFile.h"
#include "tests/integration_ui/IntegrationFixture.h"

namespace scenario {

// Guest and group fields.
constexpr int kGuestTitle = 451, kGuestFirst = 452, kGuestLast = 454, kGuestComments = 480;

struct Party {
    const char* name;
    int size;
    const char* family;  // the guests' last name, or null for mixed ones
};

// Eight groups, seventy guests.
inline const std::vector<Party>& Parties() {
    // The scenarios count on these sizes: 70 guests in all, and no party above ten, so that each
    // fits at one table of ten.
    static const std::vector<Party> parties = {
        {"Clarke family", 10, "Clarke"},      {"Moreau family", 9, "Moreau"},  {"Okafor family", 8, "Okafor"},
        {"Nakamura family", 9, "Nakamura"},  {"University friends", 10, nullptr}, {"Football club", 8, nullptr},
        {"Emma's colleagues", 8, nullptr},   {"Friends & Neighbours", 8, nullptr},
    };
    return parties;
}

// Women's and men's names alternate to match the titles, which go by odd and even. The count of 40
// is even, so the match survives the wrap: guest 40 is "Olivia" again, as guest 0.
inline const char* const kFirstNames[] = {
    "Olivia", "Liam",  "Amelia", "Noah",   "Isla",   "Oliver", "Ava",   "Elijah", "Mia",    "James",
    "Sofia",  "Lucas", "Grace",  "Mateo",  "Chloe",  "Henry",  "Zoe",   "Samuel", "Nora",   "Leo",
    "Hannah", "Jack",  "Lily",   "Arjun",  "Maya",   "Felix",  "Aisha", "Tomas",  "Ingrid", "Kenji",
    "Priya",  "Omar",  "Clara",  "Diego",  "Freya",  "Hugo",   "Leila", "Marco",  "Naomi",  "Rafael"};
inline const char* const kLastNames[] = {"Abbott", "Brennan", "Castillo", "Dubois",  "Eriksen", "Fischer",
                                         "Haddad", "Ibsen",   "Jansen",   "Kowalski", "Lindqvist", "Mendes",
                                         "Novak",  "O'Hara",  "Petrov",   "Quinn",   "Rossi",   "Sato"};

// A comment that a report must show escaped.
inline const char* const kEscapedComment = "Allergic to nuts & <shellfish>";

// The event and its (empty) floor plan as the file stores them.
struct StoredEvent {
    // Declaration order matters here: host is built from event and floorplan from the address of
    // host, and members are initialised from top to bottom.
    CAEvent event;
    CAEventFloorplanHost host{event};
    CAFloorplanModel floorplan{&host};
    // The returned callback holds this object's address, so the object must stay alive and in
    // place until the read or write is done.
    CAFloorplanSerializer Section() {
        return [this](bq::Archive& ar) { floorplan.Serialize(ar); };
    }
};

inline void BuildWedding(StoredEvent& stored) {
    CAEvent& event = stored.event;
    if (GetEventTemplates().empty()) BuildEventTemplates();
    event = GetEventTemplates()[0];
    event.AddDefaultSheets(true, false, false, false, false);
    event.ApplyWizardFields(true, true, true, true, true, true, false, true, false);
    while (event.GetItemCount(CAKind::kGuest) > 0) event.DeleteGuest(event.m_guestOrder[0]);
    CAPerson bride, groom;
    bride.m_name.m_title = "Ms.";
    bride.m_name.m_first = "Sofia";
    bride.m_name.m_last = "Castillo";
    groom.m_name.m_title = "Mr.";
    groom.m_name.m_first = "Mateo";
    groom.m_name.m_last = "Moreau";
    event.m_persons.SetAt(1, bride);
    event.m_persons.SetAt(2, groom);
    event.m_name = "Wedding of Sofia and Mateo";
    event.m_date = bq::DateTime::FromParts(2026, 9, 12, 15, 0, 0);
    const char* meals[] = {"Beef", "Chicken", "Fish", "Vegetarian"};
    for (int i = 0; i < 4; ++i) {
        CAMeal meal;
        meal.SetId(i + 1);
        meal.m_name = meals[i];
        event.m_meals.Add(meal);
    }
    // Runs on across the groups instead of restarting, so the second group begins with guest 10
    // and the first names differ from family to family.
    int person = 0;
    for (const Party& party : Parties()) {
        const int groupId = event.NewGroup(0, -1, party.name)->GetId();
        for (int i = 0; i < party.size; ++i, ++person) {
            CAGuest* guest = event.NewGuestInGroup(0, groupId, i);
            // Odd guests are "Mr."; even ones are "Mrs." when divisible by three, else "Ms.": 0
            // gives "Mrs.", 1 "Mr.", 2 "Ms.".
            guest->SetFieldText(kGuestTitle, person % 2 ? "Mr." : (person % 3 ? "Ms." : "Mrs."));
            guest->SetFieldText(kGuestFirst, kFirstNames[person % std::size(kFirstNames)]);
            // Steps of 7 through 18 names share no factor, so 18 guests in a row get different
            // last names: guest 36 gets entry 0, guest 37 entry 7.
            guest->SetFieldText(kGuestLast, party.family ? party.family : kLastNames[(person * 7) % std::size(kLastNames)]);
            // Gives 1 to 4 in turn, the ids set on the meals above.
            guest->m_mealId = 1 + person % 4;
            if (person == 23) guest->SetFieldText(kGuestComments, kEscapedComment);
        }
    }
    // The barn: 80 x 60 feet, drawn at an inch for 16 feet.
    event.m_floorWidth = 80;
    event.m_floorLength = 60;
    // The size is held by the event and by the plan, so both must change together.
    stored.floorplan.SetSizeAndUnit(80, 60, 0, true);
    // Scenario positions depend on this scale, at which two feet come to 12 logical units.
    stored.floorplan.ApplyScale(1, 16, true);
}

// Returns the bytes unaltered, or an empty string if the file can't be opened.
inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PlanScenarioTest : public integrationtest::IntegrationTest {
protected:
    // Writes the wedding and starts the program on it; the main window is
    // a size a user would give it.
    void StartOnTheWedding() {
        eventPath = Path("Sofia and Mateo.event");
        StoredEvent stored;
        BuildWedding(stored);
        CAEventFileError error;
        ASSERT_TRUE(WriteEventFile(eventPath, stored.event, stored.Section(), &error)) << error.text;
        ASSERT_EQ(Start({QString::fromStdString(eventPath)}), CAApp::StartResult::Run);
        ASSERT_NE(GetCurrentDoc(), nullptr);
        Frame()->resize(1280, 800);
        Frame()->show();
        QApplication::setActiveWindow(Frame());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
        QCoreApplication::processEvents();
    }

    // The folder of the scenarios' screenshots under the build folder.
    static std::filesystem::path ShotFolder() {
        // Goes by the running binary, not the working directory: build/bin/test gives
        // build/artifacts/scenarios.
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
        std::filesystem::path folder = exe.parent_path().parent_path() / "artifacts" / "scenarios";
        std::filesystem::create_directories(folder);
        return folder;
    }
    static void Shot(QWidget* widget, const std::string& name) {
        // Lets pending layout and repaint events run first, so the picture shows the current
        // state.
        QCoreApplication::processEvents();
        EXPECT_TRUE(widget->grab().save(QString::fromStdString((ShotFolder() / (name + ".png")).string()))) << name;
    }

    // The saved file read back: the event's dump and its floor plan's.
    struct Saved {
        // On the heap so that returning Saved by value doesn't move the event, whose floor plan
        // was given the address of its host.
        std::unique_ptr<StoredEvent> stored = std::make_unique<StoredEvent>();
        std::string dump, plan;
    };
    Saved ReadBack() const {
        Saved saved;
        CAEventFileError error;
        // An EXPECT, because GoogleTest's ASSERT macros can't be used in a function that returns a
        // value.
        EXPECT_TRUE(ReadEventFile(eventPath, saved.stored->event, saved.stored->Section(), &error)) << error.text;
        saved.dump = DumpEvent(saved.stored->event);
        saved.plan = DumpFloorplan(saved.stored->floorplan);
        return saved;
    }

    // A missing control is recorded as a failure and comes back as null, which the helpers below
    // test before use.
    template <class T>
    static T* Find(QWidget* dialog, int id) {
        T* control = integrationtest::Control<T>(dialog, id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static void Click(QWidget* dialog, int id) {
        if (auto* button = Find<QAbstractButton>(dialog, id)) QTest::mouseClick(button, Qt::LeftButton);
    }
    // Chooses the entry of a drop-down list with the keyboard.
    static void Choose(QWidget* dialog, int id, int index) {
        auto* combo = Find<QComboBox>(dialog, id);
        if (!combo) return;
        combo->setFocus();
        // Home gives a known start, so index 2 is Home, Down, Down. A disabled entry on the way
        // would be skipped, and the check below would then fail.
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->currentIndex(), index) << id;
    }
    static void ChooseText(QWidget* dialog, int id, const QString& text) {
        auto* combo = Find<QComboBox>(dialog, id);
        if (!combo) return;
        // Matches the whole text including case; a missing entry gives -1 and stops before any key
        // is sent.
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        Choose(dialog, id, index);
    }
    static void Type(QWidget* dialog, int id, const QString& text) {
        auto* edit = Find<QLineEdit>(dialog, id);
        if (!edit) return;
        edit->setFocus();
        // Clears the old value first, since the typed keys would otherwise be added to it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    void Keys(const char* keys) {
        // Keys go to the focused widget, as from a real keyboard, or to the main window when
        // nothing has the focus.
        QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : Frame(),
                           QKeySequence(QString::fromLatin1(keys)));
        QCoreApplication::processEvents();
    }

    std::string eventPath;
};

}  // namespace scenario
