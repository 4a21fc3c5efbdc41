/*
 * Turns a window's help request into a call to the help window, and a call into the topic and page
 * it stands for. Contexts from MapHelpRequest still carry kContextBase; ContextCall takes it off,
 * which leaves an id that FindTopic can look up.
 */
#include "app/CAHelpTopics.h"

namespace CAHelp {
namespace {

// Help contexts of the main window and of the frames of events and reports.
constexpr int kMainFrameContext = kContextBase + 150;
constexpr int kEventFrameContext = kContextBase + 151;
constexpr int kReportFrameContext = kContextBase + 153;

// With no active view the main window's page is shown. A role without a page of its own hands the
// context back unchanged.
int ViewContext(ViewRole role, int data) {
    switch (role) {
        case ViewRole::None:
            return kContextBase + kTopicMainWindow;
        case ViewRole::FloorPlan:
            return kContextBase + kTopicFloorPlan;
        case ViewRole::Guests:
            return kContextBase + kTopicGuestsView;
        case ViewRole::GroupsOrSeaters:
            return kContextBase + kTopicGroupsSeatersView;
        case ViewRole::Report:
            return kContextBase + kTopicReports;
        case ViewRole::PrintPreview:
            return kContextBase + kTopicPrinting;
        case ViewRole::Other:
            break;
    }
    return data;
}

}  // namespace

Call ContextCall(int command, int data) {
    // For example, 0x20000 + 204 becomes 204, the floor plan's topic. The command stays
    // kShowContext, so the data must not be passed through here twice.
    if (command == kShowContext) return {command, data - kContextBase};
    return {command, data};
}

Call MapHelpRequest(int request, int data, ViewRole activeView) {
    switch (request) {
        case kHelpContext:
            if (data == kMainFrameContext) return {kShowContext, kContextBase + kTopicMainWindow};
            if (data == kEventFrameContext || data == kReportFrameContext)
                return {kShowContext, ViewContext(activeView, data)};
            // Other contexts pass through as they are and may have no topic, in which case
            // FindTopic gives null.
            return {kShowContext, data};
        case kHelpIndex:
            return {kShowContents, 0};
        case kHelpFinder:
            return {kShowTopic, 0};
        default:
            return {request, data};
    }
}

// None and PrintPreview never come from here, as no kind maps to them; a caller must set those
// itself.
ViewRole RoleOfViewKind(int kind) {
    switch (kind) {
        case 1:
            return ViewRole::Guests;
        case 2:
        case 3:
            return ViewRole::GroupsOrSeaters;
        case 6:
            return ViewRole::FloorPlan;
        case kReportViewKind:
            return ViewRole::Report;
        default:
            return ViewRole::Other;
    }
}

const std::vector<Topic>& GetTopics() {
    // Built once and kept until the program ends, so the pointers FindTopic returns stay valid.
    static const std::vector<Topic> topics = {
        {kTopicGettingStarted, "getting-started.html", "Getting started"},
        {kTopicMainWindow, "main-window.html", "The main window"},
        {kTopicGuestsView, "guests.html", "The guest list"},
        {kTopicGroupsSeatersView, "groups-seaters.html", "Groups and seaters"},
        {kTopicSeating, "seating.html", "Seating the guests"},
        {kTopicFloorPlan, "floor-plan.html", "The floor plan"},
        {kTopicReports, "reports.html", "Reports"},
        {kTopicPrinting, "printing.html", "Printing and print preview"},
    };
    return topics;
}

const Topic* FindTopic(int id) {
    for (const Topic& topic : GetTopics())
        if (topic.id == id) return &topic;
    return nullptr;
}

}  // namespace CAHelp
