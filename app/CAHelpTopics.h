#pragma once

// Which help page a help request shows. The help requests keep the old
// numbers (a request kind and its data, where a window's help context is
// 0x20000 plus the window's resource id); the pages are ours, one per topic.

#include <string>
#include <vector>

namespace CAHelp {

// Help requests.
constexpr int kHelpContext = 1;  // data: a help context
constexpr int kHelpIndex = 3;    // the contents
constexpr int kHelpFinder = 11;  // the topic shown last

// What the help window is asked to do.
constexpr int kShowTopic = 0;  // the current topic, or the first page
constexpr int kShowContents = 1;
constexpr int kShowIndex = 2;
constexpr int kShowSearch = 3;
constexpr int kShowContext = 15;  // data: a help context

// Offset of the help contexts of windows and dialogs.
constexpr int kContextBase = 0x20000;

// The topics with pages of their own.
constexpr int kTopicMainWindow = 200;
constexpr int kTopicGuestsView = 201;
constexpr int kTopicGroupsSeatersView = 202;
constexpr int kTopicSeating = 203;
constexpr int kTopicFloorPlan = 204;
constexpr int kTopicReports = 205;
constexpr int kTopicPrinting = 206;
constexpr int kTopicGettingStarted = 220;

// What the active child frame shows, as the help tells windows apart.
enum class ViewRole { None, Guests, GroupsOrSeaters, FloorPlan, Report, PrintPreview, Other };

struct Call {
    int command;
    int data;
    bool operator==(const Call&) const = default;
};

// A help request of a window (its context or the index) as the call to the
// help window. The contexts of the main window and of the event and report
// frames become the context of the active view's page.
Call MapHelpRequest(int request, int data, ViewRole activeView);
// What the help window shows for a call: a context call shows the
// context's topic (the data less the offset); others stay as they are.
Call ContextCall(int command, int data);
// The role of a view by the kind it reports (bq::View::GetKind).
ViewRole RoleOfViewKind(int kind);
// The kind a report view reports.
constexpr int kReportViewKind = 7;

struct Topic {
    int id;
    const char* page;  // the page's name among the help pages
    const char* title;
};
const std::vector<Topic>& GetTopics();
// Null for a topic that has no page.
const Topic* FindTopic(int id);

}  // namespace CAHelp
