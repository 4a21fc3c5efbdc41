// The Event Wizard and the Event Properties sheet driven as a user drives
// them, offscreen, and what they leave in the event.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QWizard>

#include "app/wizard/CAFileEventDlg.h"
#include "app/wizard/CAFileEventPage.h"
#include "floorplan/CAFloorplanDump.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAEventDump.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/wizard_ui/WizardTestSupport.h"

using namespace wizardtest;

namespace {

class EventWizardTest : public NewEventFixture {
protected:
    void TearDown() override {
        // The sheet remembers its last tab in a static, which would otherwise decide the tab that
        // the next test's dialog opens on.
        CAEventSheet::LastEventPageIndex = 0;
        NewEventFixture::TearDown();
    }

    // A new event document of the kind, as the New command hands it to the
    // wizard.
    CAEventDoc* WizardDocument(int type) {
        CAEventDoc* doc = NewDocument(type);
        // Recording is off while the wizard fills the new event in; the properties tests turn it
        // on instead.
        doc->GetUndoManager().Enable(false);
        return doc;
    }
    CAFileEventDlg::Options Options(CAEventDoc* doc, bool wizard) {
        CAFileEventDlg::Options options;
        // The dialog gets pointers into the document, so it must be gone before the document is
        // closed. The last value chooses between the wizard and the properties sheet.
        options.context = {&doc->GetEvent(), &doc->GetFloorplanModel(), wizard};
        options.help = [this] { ++m_helpShown; };
        return options;
    }
    // Everything the file keeps of a document, as text.
    std::string SavedAndLoaded(CAEventDoc* doc) {
        const std::string path = (m_folders.Path() + "/check.event").toStdString();
        EXPECT_TRUE(doc->OnSaveDocument(path));
        // A second document reads the file, so the text shows what was stored and not what the
        // first one still has in memory. Each call overwrites the same file.
        CAEventDoc loaded;
        EXPECT_TRUE(loaded.OnOpenDocument(path));
        return DumpEvent(loaded.GetEvent()) + DumpFloorplan(loaded.GetFloorplanModel());
    }

    int m_helpShown = 0;
};

// Looks a control up by number without fixing its class, since Type is used on line edits, spin
// boxes, combo boxes and multi-line fields alike.
QWidget* Control(CAFileEventPage* page, int id) { return Find<QWidget>(page, id); }

// --- The wizard for every kind, against the core's own operations ---

struct WizardRun {
    int type;
    // False clicks through the pages with their defaults; true fills them in with AnswerPages, and
    // AnswerInCore then has to make the same changes.
    bool changed;
};

class WizardKindsTest : public EventWizardTest, public ::testing::WithParamInterface<WizardRun> {};

// What the user types when the answers are changed.
void AnswerPages(QWizard* wizard, const std::vector<CAFileEventPage*>& pages, int type) {
    const auto next = [&] { Click(wizard->button(QWizard::NextButton)); };
    CAFileEventPage* goh = pages[0];
    // The kind of event decides the first page. Dialog 120 builds a list of people one at a time;
    // the others have fixed rows for up to three guests of honour.
    switch (goh->GetDialogId()) {
    case 120:
        // Each insertion goes in front of the one before, so the person typed last ends up as
        // guest of honour 1. AnswerInCore lists them in that final order.
        for (const char* name : {"Ada Lovelace", "Alan Turing"}) {
            const QStringList parts = QString(name).split(' ');
            Type(Control(goh, 1039), parts[0]);
            Type(Control(goh, 1047), parts[1]);
            Type(Control(goh, 1088), "Speaker");
            Click(Find<QPushButton>(goh, 1063));
        }
        break;
    default:
        for (int role = 1; role <= 3; ++role) {
            // The numbers run by column: role 1 uses 1039, 1043 and 1047, role 3 uses 1041, 1045
            // and 1049. The first row that is missing or greyed ends the loop.
            auto* first = goh->findChild<QLineEdit*>(QString::number(1038 + role));
            if (!first || !first->isEnabled()) break;
            Type(first, QString("F%1").arg(role));
            Type(Control(goh, 1042 + role), "M");
            Type(Control(goh, 1046 + role), QString("L%1").arg(role));
        }
        if (goh->GetDialogId() == 123) Type(Control(goh, 1065), "33");
        if (goh->GetDialogId() == 124) Type(Control(goh, 1100), "25");
        break;
    }
    next();
    CAFileEventPage* info = pages[1];
    Type(Control(info, 1010), "150");
    // The digits after the point are minutes, not a decimal fraction: 4.5 reads as 4.50, which is
    // 4 hours and 50 minutes. AnswerInCore stores the same length.
    Type(Control(info, 1068), "4.5");
    Type(Control(info, 1030), "Town Hall\nMain Street");
    Type(Control(info, 1033), "Bring umbrellas");
    Find<QTimeEdit>(info, 1032)->setTime(QTime(18, 30));
    next();
    CAFileEventPage* floor = pages[2];
    // The unit has to be picked before the width is typed, because the change to metres converts
    // what the fields hold. Typed first, 40 would be taken as feet and become about 12.2.
    Pick(Find<QComboBox>(floor, 1069), 1);
    Type(Control(floor, 1070), "40");
    next();
    CAFileEventPage* meals = pages[3];
    Pick(Find<QComboBox>(meals, 1009), 2);  // Fish, with its menu
    Click(Find<QPushButton>(meals, 1063));
    // The second meal goes in front of the first in the list but gets the later id, so list order
    // and id order differ. AnswerInCore repeats both.
    Type(Control(meals, 1009), "Pasta");
    Type(Control(meals, 1034), "Penne\nSalad");
    Click(Find<QPushButton>(meals, 1063));
    next();
    CAFileEventPage* activities = pages[4];
    Type(Control(activities, 1066), "Dancing");
    Click(Find<QPushButton>(activities, 1063));
    next();
    Type(Control(pages[5], 1038), "Harry");
    Type(Control(pages[5], 1046), "Host");
    Type(Control(pages[5], 1053), "555-0101");
    next();
    Type(Control(pages[6], 1038), "Rita");
    Type(Control(pages[6], 1052), "rsvp@example.org");
    next();
    CAFileEventPage* seaters = pages[7];
    auto* list = Find<QTreeWidget>(seaters, 1056);
    ClickRow(list, list->topLevelItemCount() - 1);  // the empty row: a new type goes at the end
    Type(Control(seaters, 1009), "Long table");
    Pick(Find<QComboBox>(seaters, 1010), CASeaterType::kShapeRectangle);
    Click(Find<QPushButton>(seaters, 1063));
    next();
    CAFileEventPage* misc = pages[8];
    // Toggled, not set, so the result depends on where each box starts. The test inverts the same
    // four flags in its own model, which begins with the defaults of the same kind.
    for (int box : {1054, 1057, 1102, 1103}) Find<QCheckBox>(misc, box)->toggle();
    // Just kinds 0 to 6 get this answer; the core side of the test has the same condition, and the
    // two must change together.
    if (type <= 6) Find<QCheckBox>(misc, 1094)->setChecked(true);  // Associates
}

// The same answers, put into an event by the core's operations.
void AnswerInCore(CAEventDoc* doc, int type) {
    CAEvent& e = doc->GetEvent();
    const int dialog = CAGohPageModel::DialogForType(type);
    if (dialog == 120) {
        // Each new person goes before the one just inserted.
        for (const auto& [role, first, last] : {std::tuple{1, "Alan", "Turing"}, std::tuple{2, "Ada", "Lovelace"}}) {
            CAPerson p;
            p.m_name.m_first = first;
            p.m_name.m_last = last;
            p.m_jobTitle = "Speaker";
            e.m_persons.SetAt(role, p);
        }
    } else {
        // Stops at the first role the event has no person for, as the loop in AnswerPages stops at
        // the first missing or greyed row.
        for (int role = 1; role <= 3 && e.FindPerson(role); ++role) {
            CAPerson* p = e.FindPerson(role);
            p->m_name.m_first = "F" + std::to_string(role);
            p->m_name.m_middleInitial = "M";
            p->m_name.m_last = "L" + std::to_string(role);
        }
        if (dialog == 123) e.m_customValues.SetInt(CAEvent::kCustomAge, 33);
        if (dialog == 124) e.m_customValues.SetInt(CAEvent::kCustomYears, 25);
    }
    // The name follows the first names of guests of honour 1 and 2.
    std::string format = LoadResString(CAEvent::kFirstTitleFormatId + type);
    // Each pass fills the first %s that is left, so role 1 takes the first place and role 2 the
    // second. A format with one place ends the loop on the second pass, and a missing person
    // leaves an empty string.
    for (int role : {1, 2}) {
        const std::size_t at = format.find("%s");
        if (at == std::string::npos) break;
        const CAPerson* p = e.FindPerson(role);
        format.replace(at, 2, p ? p->m_name.m_first : std::string());
    }
    e.m_name = format;
    e.m_estimatedGuests = 150;
    // The length is a fraction of a day: 4 / 24 + 50 / 1440 is about 0.2014.
    e.m_duration = {bq::DateTime::Valid, 4.0 / 24 + 50.0 / 1440};
    e.m_location = "Town Hall\r\nMain Street";
    e.m_notes = "Bring umbrellas";
    bq::DateParts start;
    // Only the time of day is changed, so the date is taken apart and put together again with
    // 18:30. A failed assertion here leaves this function but not the test that called it.
    ASSERT_TRUE(e.m_date.ToParts(start));
    e.m_date = bq::DateTime::FromParts(start.year, start.month, start.day, 18, 30, 0);

    CAFloorplanModel& floor = doc->GetFloorplanModel();
    // The width is the typed 40. The length was not typed, so it is the value the page shows once
    // the unit has changed to metres.
    floor.SetSizeAndUnit(40.0f, 24.4f, 1, true);
    floor.ApplyScale(1.0f, 2.0f, true);

    CAMeal fish;
    fish.SetId(1);
    fish.m_name = "Fish";
    fish.m_menu = "Green Beens\r\nFish";
    CAMeal pasta;
    pasta.SetId(2);
    pasta.m_name = "Pasta";
    pasta.m_menu = "Penne\r\nSalad";
    e.m_meals.Add(pasta);
    e.m_meals.Add(fish);
    // The activity takes its time from the event's date, so this must come after the start has
    // been moved to 18:30.
    e.m_activities.InsertSorted(CAActivity(e.m_date, "Dancing"));
    e.m_persons[CARole::kHost].m_name.m_first = "Harry";
    e.m_persons[CARole::kHost].m_name.m_last = "Host";
    e.m_persons[CARole::kHost].m_phone = "555-0101";
    e.m_persons[CARole::kRsvp].m_name.m_first = "Rita";
    e.m_persons[CARole::kRsvp].m_email = "rsvp@example.org";

    // The new type starts from the last one shown (Circle1, id 2, which is
    // taken), as a rectangle; then every type goes into metres.
    CASeaterType table = e.m_seaterTypes[1];
    table.SetId(4);
    table.m_name = "Long table";
    table.m_shape = CASeaterType::kShapeRectangle;
    table.m_seats = 10;
    table.m_sizeX = 10;
    table.m_sizeY = 4;
    e.m_seaterTypes.Add(table);
    // Runs after the new type has been added, so that one is converted too: its 10 by 4 feet
    // become 3.048 by 1.2192 metres. The four spaces are lengths as well and need the same factor.
    for (CASeaterType& t : e.m_seaterTypes) {
        t.m_unit = CASeaterType::kUnitMeter;
        for (float* length : {&t.m_sizeX, &t.m_sizeY, &t.m_spaceFront, &t.m_spaceLeft, &t.m_spaceBack, &t.m_spaceRight})
            *length *= 0.3048f;
    }
}

TEST_P(WizardKindsTest, FinishedWizardBuildsTheEventAsTheCoreDoes) {
    // Builds two documents of the same kind, one through the dialog and one by direct calls,
    // passes each through a file and compares the two texts. A new answer on a page needs its
    // counterpart in AnswerInCore, or the texts differ.
    const WizardRun run = GetParam();
    ScopedMessageBoxRecorder boxes;

    CAEventDoc* wizardDoc = WizardDocument(run.type);
    std::string fromWizard;
    {
        // The dialog has a block of its own, so it is destroyed before the document it points into
        // is closed.
        CAFileEventDlg dlg(Options(wizardDoc, true));
        auto* wizard = static_cast<QWizard*>(dlg.GetDialog());
        wizard->show();
        if (run.changed) {
            AnswerPages(wizard, dlg.GetPages(), run.type);
        } else {
            // With the defaults kept, Next is pressed until it greys, which happens on the last
            // page. Each page is thus entered and left once, and the second picture shows page 8.
            SaveShot(wizard, QString("wizard-kind%1-0").arg(run.type));
            while (wizard->button(QWizard::NextButton)->isEnabled()) Click(wizard->button(QWizard::NextButton));
            SaveShot(wizard, QString("wizard-kind%1-8").arg(run.type));
        }
        Click(wizard->button(QWizard::FinishButton));
        EXPECT_EQ(wizard->result(), QDialog::Accepted);
        EXPECT_FALSE(wizard->isVisible());
        fromWizard = SavedAndLoaded(wizardDoc);
    }
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().text;
    m_template->CloseDocument(wizardDoc);

    // The same event through the core alone.
    CAEventDoc* coreDoc = WizardDocument(run.type);
    CAEvent& e = coreDoc->GetEvent();
    // Starts with the default boxes of this kind, so an untouched run needs no further setup.
    CAMiscPageModel misc(run.type);
    if (run.changed) {
        AnswerInCore(coreDoc, run.type);
        for (auto box : {CAMiscPageModel::kFax, CAMiscPageModel::kWithGuest, CAMiscPageModel::kAddRsvp,
                         CAMiscPageModel::kAddHost})
            misc.SetFlag(box, !misc.GetFlag(box));
        if (run.type <= 6) misc.SetFlag(CAMiscPageModel::kAssociates, 1);
    } else {
        // The wizard sets a new floor plan up from its page.
        coreDoc->GetFloorplanModel().SetSizeAndUnit(e.m_floorWidth, e.m_floorLength, e.m_floorUnit, true);
        coreDoc->GetFloorplanModel().ApplyScale(e.m_drawingUnit, e.m_represents, true);
    }
    using M = CAMiscPageModel;
    auto on = [&](M::Box b) { return misc.GetFlag(b) != 0; };
    // These calls follow a fixed order: sheets, then fields, then the host, the RSVP contact and
    // the guests of honour. The dumps are compared as whole texts, so a change in the order can
    // show up as a difference.
    e.AddDefaultSheets(on(M::kSingleSheet), on(M::kFamily), on(M::kFriends), on(M::kAssociates), on(M::kPair));
    e.ApplyWizardFields(on(M::kTitle), on(M::kMiddleInitial), on(M::kMealSelection), on(M::kAddress), on(M::kPhone),
                        on(M::kEmail), on(M::kFax), on(M::kWithGroup), on(M::kWithGuest));
    if (on(M::kAddHost)) e.AddPersonAsGuest(CARole::kHost);
    if (on(M::kAddRsvp)) e.AddPersonAsGuest(CARole::kRsvp);
    // Each role from 1 to 9 is tried, whether or not the event has a person in it.
    for (int role = 1; role <= 9; ++role) e.AddPersonAsGuest(role);

    const std::string fromCore = SavedAndLoaded(coreDoc);
    EXPECT_EQ(fromWizard, fromCore);
    if (fromWizard != fromCore) {
        // On a mismatch both texts are written beside the fixture's folder, not inside it, so that
        // they can be compared with a diff tool afterwards.
        QFile a(m_folders.Path() + "/../wizard.txt"), b(m_folders.Path() + "/../core.txt");
        a.open(QIODevice::WriteOnly);
        a.write(fromWizard.c_str());
        b.open(QIODevice::WriteOnly);
        b.write(fromCore.c_str());
    }
}

std::vector<WizardRun> AllRuns() {
    std::vector<WizardRun> runs;
    // Every kind runs twice, first with the defaults and then with changed answers.
    for (int type = 0; type < CAEvent::kEventTypeCount; ++type)
        for (bool changed : {false, true}) runs.push_back({type, changed});
    return runs;
}

// The names must be unique and made of letters, digits and underscores, so they are put together
// from both fields, as in Kind0Defaults and Kind9Changed.
INSTANTIATE_TEST_SUITE_P(EveryKind, WizardKindsTest, ::testing::ValuesIn(AllRuns()),
                         [](const ::testing::TestParamInfo<WizardRun>& info) {
                             return "Kind" + std::to_string(info.param.type) + (info.param.changed ? "Changed" : "Defaults");
                         });

// --- The wizard's pages as a user meets them ---

TEST_F(EventWizardTest, WeddingPagesTitlesAndButtons) {
    CAEventDoc* doc = WizardDocument(0);
    CAFileEventDlg dlg(Options(doc, true));
    auto* wizard = static_cast<QWizard*>(dlg.GetDialog());
    wizard->show();
    EXPECT_EQ(wizard->button(QWizard::CancelButton)->isVisible(), false) << "the wizard has no Cancel button";
    for (int page = 0; page < CAEventSheet::kWizardPageCount; ++page) {
        SCOPED_TRACE(page);
        // Back is greyed only on the first page, and Next and Finish swap on the last one. Greyed
        // buttons stay visible, which is why both states are checked.
        const bool last = page == CAEventSheet::kWizardPageCount - 1;
        EXPECT_EQ(wizard->button(QWizard::BackButton)->isEnabled(), page > 0);
        EXPECT_EQ(wizard->button(QWizard::NextButton)->isEnabled(), !last);
        EXPECT_TRUE(wizard->button(QWizard::NextButton)->isVisible());
        EXPECT_EQ(wizard->button(QWizard::FinishButton)->isEnabled(), last);
        EXPECT_TRUE(wizard->button(QWizard::FinishButton)->isVisible());
        EXPECT_TRUE(wizard->button(QWizard::HelpButton)->isVisible());
        if (page == 0) {
            EXPECT_EQ(wizard->windowTitle(), "Wedding Event Wizard - Guests of Honor");
        } else if (page == 2) {
            EXPECT_EQ(wizard->windowTitle(), "Wedding Event Wizard - Floor Plan");
        }
        SaveShot(wizard, QString("wizard-wedding-%1").arg(page));
        // No click on the last page, so the wizard is still open there when Help is pressed.
        if (!last) Click(wizard->button(QWizard::NextButton));
    }
    Click(wizard->button(QWizard::HelpButton));
    EXPECT_EQ(m_helpShown, 1);
}

TEST_F(EventWizardTest, PagesFollowTheTabOrderOfTheirRows) {
    CAEventDoc* doc = WizardDocument(0);
    CAFileEventDlg dlg(Options(doc, true));
    dlg.GetDialog()->show();
    const auto& pages = dlg.GetPages();
    struct Case {
        int page, first;
        // The control numbers in the order that Tab should reach them, beginning with the one in
        // first.
        std::vector<int> order;
    };
    const Case cases[] = {
        {0, 1035, {1035, 1039, 1043, 1047, 1036, 1040, 1044, 1048}},
        {1, 1009, {1009, 1031, 1032, 1068, 1010, 1030, 1033}},
        {2, 1070, {1070, 1011, 1069, 1154, 1155}},
        {3, 1056, {1056, 1011, 1009, 1034, 1063, 1022, 1020, 1007, 1008}},
        {4, 1056, {1056, 1031, 1032, 1066, 1033, 1063, 1022, 1020}},
        {5, 1034, {1034, 1038, 1042, 1046, 1088, 1071, 1078, 1053, 1054, 1052, 1051, 1033}},
        {7, 1056, {1056, 1011, 1009, 1010, 1012, 1106, 1107, 1108, 1109, 1110, 1111, 1033, 1063, 1022, 1020, 1007, 1008}},
        {8, 1034, {1034, 1042, 1062, 1051, 1053, 1052, 1054, 1055, 1057, 1101, 1102, 1103, 1090, 1092, 1093, 1094, 1095}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Every control is reachable in the order of the page's rows; the
        // Seaters page's disabled fields are counted as well.
        CAFileEventPage* page = pages[static_cast<std::size_t>(c.page)];
        for (QWidget* w : page->findChildren<QWidget*>()) w->setEnabled(true);
        // Follows the chain for as many steps as the list is long, so where the focus goes after
        // the last control is not checked.
        EXPECT_EQ(TabOrder(page, Find<QWidget>(page, c.first), static_cast<int>(c.order.size())), c.order);
    }
}

TEST_F(EventWizardTest, RefusedValueKeepsThePage) {
    CAEventDoc* doc = WizardDocument(2);
    CAFileEventDlg dlg(Options(doc, true));
    auto* wizard = static_cast<QWizard*>(dlg.GetDialog());
    // The focus checks below need an active window; a plain show() does not promise one.
    ShowActive(wizard);
    // A birthday shows its age; the name follows the guest of honour.
    EXPECT_EQ(Find<QSpinBox>(dlg.GetPages()[0], 1065)->value(), 40);
    Type(Control(dlg.GetPages()[0], 1039), "Eve");
    // Leaving the first page is what puts the name together for the next one.
    Click(wizard->button(QWizard::NextButton));
    CAFileEventPage* info = dlg.GetPages()[1];
    EXPECT_EQ(Find<QLineEdit>(info, 1009)->text(), "Birthday Party of Eve");
    EXPECT_EQ(Find<QComboBox>(info, 1068)->currentText(), "3.00");

    struct Case {
        const char* text;
        const char* message;
    };
    // The first text is a number below the lower limit, the second no number at all, and each has
    // its own message. The space at the end of the range message belongs to the expected text.
    for (const Case& c : {Case{"0.05", "Number should be between 0.1 and 1.79769e+308 "}, Case{"abc", "Illegal number value"}}) {
        // A new recorder for each case starts the count from zero, so exactly one box must come
        // from each refusal.
        ScopedMessageBoxRecorder boxes;
        Type(Control(info, 1068), c.text);
        Click(wizard->button(QWizard::NextButton));
        EXPECT_EQ(wizard->currentId(), 1);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, c.message);
        auto* duration = Find<QComboBox>(info, 1068);
        // An editable combo box can pass the focus on to its inner line edit, so either widget
        // counts.
        EXPECT_TRUE(QApplication::focusWidget() == duration || QApplication::focusWidget() == duration->lineEdit());
    }
    Type(Control(info, 1068), "1.5");
    Click(wizard->button(QWizard::NextButton));
    CAFileEventPage* floor = dlg.GetPages()[2];
    {
        ScopedMessageBoxRecorder boxes;
        // Just under the limit of 5, to show that the value is refused and not rounded up.
        Type(Control(floor, 1070), "4.9");
        Click(wizard->button(QWizard::NextButton));
        EXPECT_EQ(wizard->currentId(), 2);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Number should be between 5 and 10000 "});
        EXPECT_EQ(QApplication::focusWidget(), Control(floor, 1070));
    }
    // Going back and forth keeps what was typed.
    Type(Control(floor, 1070), "60");
    Click(wizard->button(QWizard::BackButton));
    Click(wizard->button(QWizard::NextButton));
    EXPECT_EQ(Find<QLineEdit>(floor, 1070)->text(), "60");
    EXPECT_EQ(doc->GetEvent().m_floorWidth, 100.0f) << "nothing reaches the event before Finish";
}

TEST_F(EventWizardTest, PageControlsFollowTheirRules) {
    CAEventDoc* doc = WizardDocument(0);
    CAFileEventDlg dlg(Options(doc, true));
    auto* wizard = static_cast<QWizard*>(dlg.GetDialog());
    wizard->show();
    // Moves forward only, so the pages must be visited in rising order. Every page on the way has
    // to accept its values, as the loop ends only when the page is reached.
    const auto goTo = [&](int page) {
        while (wizard->currentId() < page) Click(wizard->button(QWizard::NextButton));
    };
    goTo(3);
    // Meals: a preset fills in its menu; the empty row selects nothing.
    CAFileEventPage* meals = dlg.GetPages()[3];
    EXPECT_FALSE(Find<QPushButton>(meals, 1063)->isEnabled());
    Pick(Find<QComboBox>(meals, 1009), 2);
    EXPECT_EQ(Find<QPlainTextEdit>(meals, 1034)->toPlainText(), "Green Beens\nFish");
    EXPECT_TRUE(Find<QPushButton>(meals, 1063)->isEnabled());
    Click(Find<QPushButton>(meals, 1063));
    auto* mealList = Find<QTreeWidget>(meals, 1056);
    // One row for the inserted meal and one for the empty row that stays at the end.
    ASSERT_EQ(mealList->topLevelItemCount(), 2);
    // The list shows a menu on one line, with two dots in place of the line break.
    EXPECT_EQ(mealList->topLevelItem(0)->text(1), "Green Beens..Fish");
    EXPECT_TRUE(Find<QPushButton>(meals, 1020)->isEnabled());
    // On the empty row there is nothing to update (1022) or delete (1020), so both buttons are
    // greyed.
    ClickRow(mealList, 1);
    EXPECT_FALSE(Find<QPushButton>(meals, 1022)->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(meals, 1020)->isEnabled());
    SaveShot(meals, "wizard-wedding-meals-filled");

    // Seaters: a circle greys Y and the side spaces, which follow X and Front.
    goTo(7);
    CAFileEventPage* seaters = dlg.GetPages()[7];
    ClickRow(Find<QTreeWidget>(seaters, 1056), 1);  // Rectangle1
    EXPECT_TRUE(Control(seaters, 1107)->isEnabled());
    Pick(Find<QComboBox>(seaters, 1010), CASeaterType::kShapeCircle);
    for (int id : {1107, 1109, 1110, 1111}) EXPECT_FALSE(Control(seaters, id)->isEnabled()) << id;
    // Y stays filled in while greyed. After X is set to 7.5 and the type is updated, Y reads 7.5
    // as well, and the side space 1111 takes the 1.25 typed for Front.
    EXPECT_EQ(Find<QLineEdit>(seaters, 1107)->text(), "10");
    Type(Control(seaters, 1106), "7.5");
    Type(Control(seaters, 1108), "1.25");
    Click(Find<QPushButton>(seaters, 1022));
    EXPECT_EQ(Find<QLineEdit>(seaters, 1107)->text(), "7.5");
    EXPECT_EQ(Find<QLineEdit>(seaters, 1111)->text(), "1.25");
    EXPECT_EQ(Find<QTreeWidget>(seaters, 1056)->topLevelItem(1)->text(1), "Circle");
    EXPECT_EQ(Find<QLabel>(seaters, 1069)->text(), "Feet");
    Pick(Find<QComboBox>(seaters, 1010), CASeaterType::kShapeChair);
    EXPECT_FALSE(Control(seaters, 1012)->isEnabled());
    // With one type left, Delete is greyed.
    ClickRow(Find<QTreeWidget>(seaters, 1056), 0);
    // Two types are listed at this point, so one deletion leaves the single type that must not be
    // deleted.
    Click(Find<QPushButton>(seaters, 1020));
    ClickRow(Find<QTreeWidget>(seaters, 1056), 0);
    EXPECT_FALSE(Find<QPushButton>(seaters, 1020)->isEnabled());

    // Misc: a single sheet greys the sheet choices.
    goTo(8);
    CAFileEventPage* misc = dlg.GetPages()[8];
    Click(Find<QCheckBox>(misc, 1090));
    for (int id : {1092, 1093, 1094, 1095}) EXPECT_FALSE(Control(misc, id)->isEnabled()) << id;
    // In a Qt caption a single ampersand marks the shortcut key, so a visible one is written
    // twice, and text() returns both.
    EXPECT_EQ(Find<QCheckBox>(misc, 1095)->text(), "Brid && Groom (2 Sheets)");
}

TEST_F(EventWizardTest, GuestsOfHonourListPage) {
    CAEventDoc* doc = WizardDocument(9);
    CAFileEventDlg dlg(Options(doc, true));
    dlg.GetDialog()->show();
    CAFileEventPage* goh = dlg.GetPages()[0];
    EXPECT_EQ(goh->GetDialogId(), 120);
    auto* insert = Find<QPushButton>(goh, 1063);
    Type(Control(goh, 1039), "Grace");
    EXPECT_FALSE(insert->isEnabled()) << "both names are needed";
    Type(Control(goh, 1047), "Hopper");
    EXPECT_TRUE(insert->isEnabled());
    Click(insert);
    auto* list = Find<QTreeWidget>(goh, 1056);
    // Unlike the meals list, this one has no empty row: one person makes one row.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Hopper");
    SaveShot(dlg.GetDialog(), "wizard-conference-0");
    Click(static_cast<QWizard*>(dlg.GetDialog())->button(QWizard::NextButton));
    // The name uses the first name only, although the page requires both.
    EXPECT_EQ(Find<QLineEdit>(dlg.GetPages()[1], 1009)->text(), "Conference of Grace");
}

// --- Event Properties ---

class EventPropertiesTest : public EventWizardTest {
protected:
    // An open event, saved, with a history of one edit.
    CAEventDoc* OpenEvent() {
        CAEventDoc* doc = NewDocument(0);
        doc->GetEvent().AddDefaultSheets(false, false, false, false, true);
        // Recording starts after the sheets are added and the modified flag is cleared last, so
        // whatever the tests find afterwards comes from the dialog.
        doc->GetUndoManager().Enable(true);
        doc->SetModifiedFlag(false);
        return doc;
    }
    // The buttons are found by object name, which is their dialog number as text: 1 for OK and 2
    // for Cancel.
    QPushButton* Ok(CAFileEventDlg& dlg) { return dlg.GetDialog()->findChild<QPushButton*>("1"); }
    QPushButton* Cancel(CAFileEventDlg& dlg) { return dlg.GetDialog()->findChild<QPushButton*>("2"); }
    QTabWidget* Tabs(CAFileEventDlg& dlg) { return dlg.GetDialog()->findChild<QTabWidget*>(); }
};

TEST_F(EventPropertiesTest, TabsAndStoring) {
    CAEventDoc* doc = OpenEvent();
    {
        CAFileEventDlg dlg(Options(doc, false));
        dlg.GetDialog()->show();
        EXPECT_EQ(dlg.GetDialog()->windowTitle(), "Wedding Event Properties");
        QTabWidget* tabs = Tabs(dlg);
        ASSERT_EQ(tabs->count(), 8);
        EXPECT_EQ(tabs->tabText(0), "Guests Of Honor");
        EXPECT_EQ(tabs->tabText(7), "Seaters") << "no Misc page";
        SaveShot(dlg.GetDialog(), "properties-wedding-0");
        Click(Ok(dlg));
        EXPECT_FALSE(doc->IsModified()) << "OK without a change";
    }
    {
        CAFileEventDlg dlg(Options(doc, false));
        dlg.GetDialog()->show();
        Tabs(dlg)->setCurrentIndex(1);
        Type(Control(dlg.GetPages()[1], 1033), "Rain plan\nthe barn");
        SaveShot(dlg.GetDialog(), "properties-wedding-1");
        Click(Ok(dlg));
        EXPECT_TRUE(doc->IsModified());
        // The field works with plain line feeds, while the event stores a carriage return before
        // each of them.
        EXPECT_EQ(doc->GetEvent().m_notes, "Rain plan\r\nthe barn");
        EXPECT_FALSE(doc->GetUndoManager().CanUndo()) << "not an undo step";
    }
    // Saved and read back, the change is in the file.
    EXPECT_NE(SavedAndLoaded(doc).find("Rain plan\\r\\nthe barn"), std::string::npos);
}

TEST_F(EventPropertiesTest, CancelAndTheCloseBox) {
    CAEventDoc* doc = OpenEvent();
    // The answers are used up in order: the first question gets No and the second gets Yes. A
    // further question before the close box is tried would shift them.
    ScopedMessageBoxRecorder boxes({IDNO, IDYES});
    {
        CAFileEventDlg dlg(Options(doc, false));
        dlg.GetDialog()->show();
        Tabs(dlg)->setCurrentIndex(7);
        // The text is typed but never taken over with Update, and the dialog is then left through
        // Cancel.
        Type(Control(dlg.GetPages()[7], 1033), "changed");
        Click(Cancel(dlg));
        EXPECT_EQ(boxes.Count(), 0u) << "Cancel asks nothing";
    }
    EXPECT_EQ(doc->GetEvent().m_seaterTypes[1].m_notes, "");
    {
        // Reopens on the tab it closed on.
        CAFileEventDlg dlg(Options(doc, false));
        dlg.GetDialog()->show();
        EXPECT_EQ(Tabs(dlg)->currentIndex(), 7);
        dlg.GetDialog()->close();
        EXPECT_FALSE(dlg.GetDialog()->isVisible()) << "no change: closes at once";
        EXPECT_EQ(boxes.Count(), 0u);
    }
    {
        CAFileEventDlg dlg(Options(doc, false));
        dlg.GetDialog()->show();
        // No tab is chosen here, because the sheet reopens on tab 7, where the last one closed.
        Type(Control(dlg.GetPages()[7], 1033), "changed");
        // Update takes the typed text into the page's own list, so the close box has a change to
        // ask about. The event itself stays as it was until OK.
        Click(Find<QPushButton>(dlg.GetPages()[7], 1022));
        dlg.GetDialog()->close();
        EXPECT_TRUE(dlg.GetDialog()->isVisible()) << "No keeps it open";
        dlg.GetDialog()->close();
        EXPECT_FALSE(dlg.GetDialog()->isVisible());
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Close this window and cancel all changes?",
                                                           "Close this window and cancel all changes?"}));
    }
    EXPECT_EQ(doc->GetEvent().m_seaterTypes[1].m_notes, "");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(EventPropertiesTest, RefusedTabChange) {
    CAEventDoc* doc = OpenEvent();
    CAFileEventDlg dlg(Options(doc, false));
    ShowActive(dlg.GetDialog());
    QTabWidget* tabs = Tabs(dlg);
    tabs->setCurrentIndex(2);
    // Just below the lower limit of 0.1, so the page has to refuse to be left.
    Type(Control(dlg.GetPages()[2], 1154), "0.09");
    ScopedMessageBoxRecorder boxes;
    // Clicks the tab as a user would, so the refusal is tested on the path that real input takes.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(4).center());
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Number should be between 0.1 and 100 "});
    EXPECT_EQ(QApplication::focusWidget(), Control(dlg.GetPages()[2], 1154));
    // OK refuses too and applies nothing.
    Click(Ok(dlg));
    EXPECT_TRUE(dlg.GetDialog()->isVisible());
    EXPECT_FALSE(doc->IsModified());
    // With a valid value the same click goes through, which shows that the value alone held the
    // page back.
    Type(Control(dlg.GetPages()[2], 1154), "0.5");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(4).center());
    EXPECT_EQ(tabs->currentIndex(), 4);
}

TEST_F(EventPropertiesTest, FloorUnitChangeRescalesAndConvertsSeaterTypes) {
    CAEventDoc* doc = OpenEvent();
    CAEvent& e = doc->GetEvent();
    // A size chosen for the conversion: 9 feet times 0.3048 is 2.7432 metres. The front space
    // expected below is 2 feet, or 0.6096 metres.
    e.m_seaterTypes[1].m_sizeX = e.m_seaterTypes[1].m_sizeY = 9;
    // Created after the direct edit above, so it is in place before the dialog stores anything.
    CAModelChangeRecorder notices;
    {
        CAFileEventDlg dlg(Options(doc, false));
        dlg.GetDialog()->show();
        Tabs(dlg)->setCurrentIndex(2);
        Pick(Find<QComboBox>(dlg.GetPages()[2], 1069), 1);
        // The width of 100 feet is 30.48 metres, shown with one decimal.
        EXPECT_EQ(Find<QLineEdit>(dlg.GetPages()[2], 1070)->text(), "30.5");
        EXPECT_EQ(Find<QLineEdit>(dlg.GetPages()[2], 1011)->text(), "24.4");
        EXPECT_EQ(Find<QLabel>(dlg.GetPages()[2], 1157)->isVisibleTo(dlg.GetDialog()), true);
        SaveShot(dlg.GetDialog(), "properties-floorplan-metres");
        Click(Ok(dlg));
    }
    EXPECT_EQ(e.m_floorUnit, 1);
    EXPECT_NEAR(e.m_seaterTypes[1].m_sizeX, 2.7432, 1e-4);
    EXPECT_NEAR(e.m_seaterTypes[1].m_spaceFront, 0.6096, 1e-4);
    EXPECT_TRUE(doc->IsModified());
    int fieldNotices = 0;
    // The comparison adds 1 for each match; notices with other codes are passed over, and their
    // order is not checked.
    for (const auto& n : notices.Notices()) fieldNotices += n.code == 0x160;
    EXPECT_EQ(fieldNotices, 12);
    // A second sheet reads the unit back from the event, so the label shows what was stored and
    // not what the first dialog still held.
    CAFileEventDlg again(Options(doc, false));
    again.GetDialog()->show();
    EXPECT_EQ(Find<QLabel>(again.GetPages()[7], 1069)->text(), "Meter");
}

TEST_F(EventPropertiesTest, FewerGuestsOfHonourKeepTheContacts) {
    CAEventDoc* doc = NewDocument(7);
    CAEvent& e = doc->GetEvent();
    for (int role = 1; role <= 3; ++role) {
        e.m_persons[role].m_name.m_first = "P" + std::to_string(role);
        e.m_persons[role].m_name.m_last = "L";
    }
    e.m_persons[CARole::kHost].m_name.m_first = "Host";
    // The names were written straight into the event, so the flag is cleared to let the last check
    // see only the dialog's change.
    doc->SetModifiedFlag(false);
    CAFileEventDlg dlg(Options(doc, false));
    dlg.GetDialog()->show();
    CAFileEventPage* goh = dlg.GetPages()[0];
    // Rows count from 0 and roles from 1, so row 2 is the third guest of honour.
    ClickRow(Find<QTreeWidget>(goh, 1056), 2);
    EXPECT_EQ(Find<QLineEdit>(goh, 1039)->text(), "P3");
    Click(Find<QPushButton>(goh, 1020));
    Click(Ok(dlg));
    // The host and the RSVP contact are kept in the same collection as the guests of honour, under
    // roles of their own. Storing a shorter list must remove role 3 and leave those two in place.
    EXPECT_FALSE(e.m_persons.Contains(3));
    EXPECT_TRUE(e.m_persons.Contains(2));
    EXPECT_EQ(e.FindPerson(CARole::kHost)->m_name.m_first, "Host");
    EXPECT_TRUE(e.m_persons.Contains(CARole::kRsvp));
    EXPECT_TRUE(doc->IsModified());
}

}  // namespace
