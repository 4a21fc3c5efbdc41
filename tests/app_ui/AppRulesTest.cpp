// The rules of the application that need no window: command routing, the
// options and the recent files in the settings, titles, labels and status
// texts, view kinds and the help requests.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "AppFixture.h"
#include "app/CAAppRules.h"
#include "app/CAHelpTopics.h"
#include "app/CARecentFileList.h"
#include "platform/core/Settings.h"
#include "platform/ui/Commands.h"

using namespace apptest;

namespace {

// Calls the rules directly and compares the answers with fixed values. The routing tests build
// their own targets and router, and the handlers append to a local list, so both the choice of
// handler and the order of runs can be checked. The settings tests write through the application's
// setters or the recent list and read the values back, partly from the stored keys or the settings
// file itself. The remaining tests feed small tables to functions whose answer depends on the
// arguments alone, except CountPane, which remembers its last count.
TEST(CommandRoutingTest, TheFirstTargetWithAHandlerRunsAndTheFirstWithAnUpdateDecides) {
    bq::CommandTarget view, doc, app;
    std::vector<std::string> ran;
    doc.OnCommand(1, [&] { ran.push_back("doc 1"); });
    app.OnCommand(1, [&] { ran.push_back("app 1"); });
    // Only the application says when 2 may run; the document runs it.
    doc.OnCommand(2, [&] { ran.push_back("doc 2"); });
    // Captured by reference in the updates below, so setting it to true later changes their
    // answers without registering them again.
    bool document = false;
    // The application has no handler for 2, yet the command is enabled once document is true.
    // IsHandled therefore has to answer for the whole route, here thanks to the document's
    // handler, and not for the target that owns the update.
    app.OnUpdate(2, [&](bq::CommandState& s) { s.Enable(document && s.IsHandled()); });
    app.OnUpdate(3, [&](bq::CommandState& s) { s.Enable(document && s.IsHandled()); });
    app.OnCommandRange(10, 19, [&](int id) { ran.push_back("app " + std::to_string(id)); });
    // This update sets the check and leaves the enabling alone; 12 still comes out enabled because
    // the application's range handles it.
    view.OnUpdate(12, [](bq::CommandState& s) { s.SetCheck(true); });

    bq::CommandRouter router;
    // The order of this list is the order of precedence. The null entry must be skipped, not end
    // the route: the document and the application behind it are still reached.
    router.SetRouteSource([&] { return std::vector<bq::CommandTarget*>{&view, nullptr, &doc, &app}; });
    EXPECT_TRUE(router.Query(1).IsEnabled());
    EXPECT_FALSE(router.Query(2).IsEnabled());
    EXPECT_FALSE(router.Execute(2));
    document = true;
    EXPECT_TRUE(router.Query(2).IsEnabled());
    // Enabled by the rule, but nobody runs it: disabled.
    EXPECT_FALSE(router.Query(3).IsEnabled());
    EXPECT_FALSE(router.Query(4).IsEnabled());
    const bq::CommandState checked = router.Query(12);
    EXPECT_TRUE(checked.IsEnabled() && checked.IsCheckable() && checked.IsChecked());

    EXPECT_TRUE(router.Execute(1));
    EXPECT_TRUE(router.Execute(2));
    EXPECT_TRUE(router.Execute(15));
    EXPECT_FALSE(router.Execute(4));
    // The refused Execute(2) left no entry, and "app 1" is missing because the document stands
    // before the application.
    EXPECT_EQ(ran, (std::vector<std::string>{"doc 1", "doc 2", "app 15"}));
    doc.RemoveCommand(1);
    EXPECT_TRUE(router.Execute(1));
    EXPECT_EQ(ran.back(), "app 1");
}

TEST(CommandRoutingTest, AFailingCommandIsReportedAndStopsThere) {
    bq::CommandTarget view, app;
    int appRuns = 0;
    view.OnCommand(5, [] { throw std::runtime_error("disk full"); });
    app.OnCommand(5, [&] { ++appRuns; });
    bq::CommandRouter router;
    std::vector<std::string> reports;
    router.SetFailureReporter([&](int id, const std::string& what) { reports.push_back(std::to_string(id) + what); });
    // The route is passed with the call, so no route source is set. A command that throws still
    // counts as run: Execute returns true and the application's handler for 5 is not tried.
    EXPECT_TRUE(router.Execute(5, {&view, &app}));
    EXPECT_EQ(reports, std::vector<std::string>{"5disk full"});
    EXPECT_EQ(appRuns, 0);
}

using SettingsRulesTest = AppTest;

TEST_F(SettingsRulesTest, OptionsReadTheirDefaultsAndAreWrittenAtOnce) {
    // The defaults show only while no value is stored, so the section is emptied first.
    bq::Settings::DeleteSection("Options");
    // Neither the default nor a stored value, so the -1 below proves that the getter wrote to it.
    int tip = 99;
    EXPECT_EQ(CAApp::GetShowTipOfDay(&tip), 1);
    EXPECT_EQ(tip, -1);
    EXPECT_EQ(CAApp::GetShowFileNewDlg(), 1);
    EXPECT_EQ(CAApp::GetReloadLastEvent(), 1);
    EXPECT_EQ(CAApp::GetSeatersLabel(), 1);
    EXPECT_EQ(CAApp::GetSeatersBarLabel(), 3);

    CAApp::SetTipOfDay(0, 4);
    CAApp::SetShowFileNewDlg(0);
    CAApp::SetSeatersBarLabel(2);
    EXPECT_EQ(CAApp::GetShowTipOfDay(&tip), 0);
    EXPECT_EQ(tip, 4);
    EXPECT_EQ(CAApp::GetShowFileNewDlg(), 0);
    EXPECT_EQ(CAApp::GetSeatersBarLabel(), 2);
    // In the "Options" section of the file, the tip first.
    std::ifstream in(bq::Settings::FilePath());
    std::stringstream text;
    text << in.rdbuf();
    const std::string file = text.str();
    ASSERT_NE(file.find("[Options]"), std::string::npos) << file;
    EXPECT_LT(file.find("CurrentTipOfDay=4"), file.find("ShowTipOfDayAtStartup=0")) << file;
    EXPECT_EQ(CAApp::GetModuleDirectory().back(), '/');
}

TEST_F(SettingsRulesTest, TheRecentFilesKeepTheFifteenLastUsedOnceEach) {
    // Adding 0 to 16 leaves 16 down to 2, as 0 and 1 fall off the end. Adding 5 again moves it to
    // the front and drops nothing: 5, 16, 15 and so on down to 2, still fifteen.
    for (int i = 0; i < 17; ++i) CARecentFileList::Add("/e/" + std::to_string(i) + ".event");
    CARecentFileList::Add("/e/5.event");
    std::vector<std::string> list = CARecentFileList::Read();
    ASSERT_EQ(list.size(), 15u);
    EXPECT_EQ(list[0], "/e/5.event");
    EXPECT_EQ(list[1], "/e/16.event");
    EXPECT_EQ(list[14], "/e/2.event");
    EXPECT_EQ(std::count(list.begin(), list.end(), "/e/5.event"), 1);
    // As the old framework kept them.
    EXPECT_EQ(bq::Settings::ReadString("Recent File List", "File1"), "/e/5.event");
    EXPECT_EQ(bq::Settings::ReadString("Recent File List", "File15"), "/e/2.event");
    CARecentFileList::Remove("/e/16.event");
    list = CARecentFileList::Read();
    EXPECT_EQ(list.size(), 14u);
    EXPECT_EQ(list[1], "/e/15.event");
    // The entries behind a removed one move up by one, so the last key has to be deleted or the
    // final path would be read twice.
    EXPECT_FALSE(bq::Settings::HasValue("Recent File List", "File15"));
}

TEST(AppRulesTest, TitlesLabelsAndStatusTexts) {
    // One byte above 127 stands for the accented letter, and it must reach the title unchanged.
    const std::string title = "Caf\xe9 Party.event";
    EXPECT_EQ(CAAppRules::MainFrameTitle(nullptr), "Banquora");
    EXPECT_EQ(CAAppRules::MainFrameTitle(&title), "Caf\xe9 Party.event - Banquora");
    EXPECT_EQ(CAAppRules::TaskItemLabel(0, 2031), "1. Event Properties");
    EXPECT_EQ(CAAppRules::TaskItemLabel(5, 2030), "6. View Floor Plan");
    EXPECT_EQ(CAAppRules::StatusPaneText(0, ""), "For Help, press F1");
    EXPECT_EQ(CAAppRules::StatusPaneText(3200, ""), "");
    // Each CR LF pair becomes one space, the last one too, while a lone CR or LF stays as it is.
    EXPECT_EQ(CAAppRules::StatusPaneText(0, "Reading\r\nguests\r\n"), "Reading guests ");
    EXPECT_EQ(CAAppRules::StatusPaneText(0, "a\rb\nc"), "a\rb\nc");

    CAAppRules::CountPane guests(3200);
    std::string text;
    bool first = false;
    // Update returns false when the count is unchanged, so the caller can leave the pane alone.
    // The number is padded to six places after one space: 42 gets five spaces in front, 1234567
    // just the one.
    ASSERT_TRUE(guests.Update(42, text, first));
    EXPECT_EQ(text, "     42 Guests ");
    EXPECT_TRUE(first);
    EXPECT_FALSE(guests.Update(42, text, first));
    ASSERT_TRUE(guests.Update(1234567, text, first));
    EXPECT_EQ(text, " 1234567 Guests ");
    EXPECT_FALSE(first);
}

TEST(AppRulesTest, ViewKindsCommandsAndTheDialogKind) {
    const int commands[][2] = {{0, 2021}, {1, 2021}, {2, 2022}, {3, 2023}, {4, 2022}, {5, 2023}, {6, 2030}, {7, 2021}};
    for (const auto& [kind, command] : commands) EXPECT_EQ(CAAppRules::CommandFromViewKind(kind), command) << kind;
    for (int kind : {1, 2, 3, 6}) EXPECT_EQ(CAAppRules::ViewKindOf(kind), kind);
    // Kinds 4 and 5 have a command above but no view kind of their own, so they give 0 here.
    for (int kind : {0, 4, 5, 7}) EXPECT_EQ(CAAppRules::ViewKindOf(kind), 0);
    struct Case {
        int view;
        bool nested;
        int dialog;
    };
    for (const Case& c : {Case{0, false, 1}, Case{1, true, 1}, Case{2, false, 2}, Case{2, true, 4}, Case{3, false, 3},
                          Case{3, true, 5}, Case{6, false, 3}})
        EXPECT_EQ(CAAppRules::ColumnsDialogKind(c.view, c.nested), c.dialog) << c.view << c.nested;
    // 2031 needs a document and 2032 does not, likewise 2043 and 2044, so a single range of ids
    // cannot express the rule.
    for (int id : {57602, 2021, 2028, 2031, 2043, 2050, 2052, 2054}) EXPECT_TRUE(CAAppRules::NeedsDocument(id)) << id;
    for (int id : {57600, 57601, 57606, 2020, 2032, 2044, 2060, 57664})
        EXPECT_FALSE(CAAppRules::NeedsDocument(id)) << id;
}

TEST(AppRulesTest, HelpRequestsPickTheTopicOfTheActiveView) {
    using namespace CAHelp;
    using R = ViewRole;
    struct Case {
        int request;
        int data;
        R role;
        Call shown;  // after the context offset is taken off
    };
    const Case cases[] = {
        {kHelpContext, 0x20096, R::Guests, {kShowContext, 200}},
        {kHelpContext, 0x20097, R::None, {kShowContext, 200}},
        {kHelpContext, 0x20097, R::Guests, {kShowContext, 201}},
        {kHelpContext, 0x20097, R::GroupsOrSeaters, {kShowContext, 202}},
        {kHelpContext, 0x20097, R::FloorPlan, {kShowContext, 204}},
        {kHelpContext, 0x20099, R::Report, {kShowContext, 205}},
        {kHelpContext, 0x20099, R::PrintPreview, {kShowContext, 206}},
        {kHelpContext, 0x20097, R::Other, {kShowContext, 0x97}},
        {kHelpContext, 0x20000 + 1027, R::Guests, {kShowContext, 1027}},
        {kHelpIndex, 5, R::Guests, {kShowContents, 0}},
        {kHelpFinder, 5, R::Guests, {kShowTopic, 0}},
        {7, 5, R::Guests, {7, 5}},
    };
    for (const Case& c : cases) {
        // Two steps: the first picks the topic for the role, the second takes the offset off. For
        // R::Other 0x20097 keeps its number and ends as 0x97, while R::Guests turns it into 201.
        const Call call = MapHelpRequest(c.request, c.data, c.role);
        EXPECT_EQ(ContextCall(call.command, call.data), c.shown) << c.request << " " << std::hex << c.data;
    }
    EXPECT_EQ(RoleOfViewKind(2), R::GroupsOrSeaters);
    EXPECT_EQ(RoleOfViewKind(kReportViewKind), R::Report);
    EXPECT_EQ(RoleOfViewKind(0), R::Other);
}

}  // namespace
