// The change dispatch: which frames and grids get which notice, in which
// order, the guest notices that follow group and seater notices, and what is
// skipped.

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/CAChangeDispatch.h"
#include "model/CAEvent.h"
#include "model/CAUndoManager.h"

using namespace apptest;
using Log = std::vector<std::string>;

namespace {

// An event with two sheets of each kind: the Smiths (group sheet 1) with
// two guests at Table 1 (seater sheet 0), and a guest with neither group nor
// seater. Frames, in the workbook's order from the last to the first: a
// floor plan, a seaters list, two groups lists and a guests list.
class ChangeDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A wedding, with the fields of its kind.
        BuildEventTemplates();
        {
            CANewEventTemplateScope wedding(0);
            doc = std::make_unique<CAEventDoc>();
        }
        // The test owns it: it must not go with its last view.
        doc->SetAutoDelete(false);
        CAEvent& e = doc->GetEvent();
        doc->GetUndoManager().Enable(false);
        for (int kind : {CAKind::kGroup, CAKind::kSeater, CAKind::kGuest}) {
            e.InsertSheet(kind, -1, "Bride");
            e.InsertSheet(kind, -1, "Groom");
        }
        smiths = e.NewGroup(1, -1, "Smiths");
        table = e.NewSeater(0, -1, "Table 1");
        ann = e.NewGuest(0, -1);
        bob = e.NewGuest(1, -1);
        e.MoveGuest(ann->GetId(), -1, -1, smiths->GetId(), -2, table->GetId(), -2);
        e.MoveGuest(bob->GetId(), -1, -1, smiths->GetId(), -2, table->GetId(), -2);
        loner = e.NewGuest(0, -1);
        loner->m_groupId = -1;
        loner->m_seaterId = -1;
        doc->GetUndoManager().Enable(true);

        guests = std::make_unique<RecordingListFrame>(*doc, CAKind::kGuest, log, "G");
        groupsA = std::make_unique<RecordingListFrame>(*doc, CAKind::kGroup, log, "A");
        groupsB = std::make_unique<RecordingListFrame>(*doc, CAKind::kGroup, log, "B");
        seaters = std::make_unique<RecordingListFrame>(*doc, CAKind::kSeater, log, "S");
        plan = std::make_unique<RecordingPlanFrame>(*doc, log, "F");

        CAChangeDispatch::Sources sources;
        sources.frames = [this] {
            return std::vector<CAChangeDispatch::Frame>{{nullptr, plan.get()},
                                                        {seaters.get(), nullptr},
                                                        {groupsB.get(), nullptr},
                                                        {groupsA.get(), nullptr},
                                                        {guests.get(), nullptr}};
        };
        sources.documentGrids = [this] {
            std::vector<CAGridNoticeTarget*> grids;
            for (bq::View* view : doc->GetViews())
                if (auto* grid = dynamic_cast<CAGridNoticeTarget*>(view)) grids.push_back(grid);
            return grids;
        };
        sources.floorplanModel = [this](int code, int id, int field) {
            char text[64];
            std::snprintf(text, sizeof text, "model seater %#x %d %d", code, id, field);
            log.push_back(text);
        };
        dispatch = std::make_unique<CAChangeDispatch>(std::move(sources));
    }
    void TearDown() override {
        plan.reset();
        seaters.reset();
        groupsB.reset();
        groupsA.reset();
        guests.reset();
        doc.reset();
    }

    std::string Guest(const char* frame, int sheet, int code, CAGuest* g, int field) const {
        char text[64];
        std::snprintf(text, sizeof text, "%s/%d guest %#x %d %d", frame, sheet, code, g->GetId(), field);
        return text;
    }
    // The guest notice in every frame that lists Ann or Bob (both sit at
    // Table 1 in seater sheet 0 and belong to the Smiths in group sheet 1).
    std::vector<std::string> MemberNotices(CAGuest* g, int guestSheet) const {
        return {Guest("S", 0, 0x110, g, 0), Guest("B", 1, 0x110, g, 0), Guest("A", 1, 0x110, g, 0),
                Guest("G", guestSheet, 0x110, g, 0)};
    }

    Log log;
    std::unique_ptr<CAEventDoc> doc;
    CAGroup* smiths = nullptr;
    CASeater* table = nullptr;
    CAGuest* ann = nullptr;
    CAGuest* bob = nullptr;
    CAGuest* loner = nullptr;
    std::unique_ptr<RecordingListFrame> guests, groupsA, groupsB, seaters;
    std::unique_ptr<RecordingPlanFrame> plan;
    std::unique_ptr<CAChangeDispatch> dispatch;
};

TEST_F(ChangeDispatchTest, SheetNoticesReachTheFramesOfTheSheetsKindOnly) {
    CAEvent& e = doc->GetEvent();
    CASheet& groom = e.GetSheet(CAKind::kGuest, 1);
    dispatch->Dispatch(0x100, {.sheet = &groom, .viewKind = 1, .index = 1});
    EXPECT_EQ(log, (Log{"G rename 1 Groom"}));

    log.clear();
    dispatch->Dispatch(0x101, {.sheet = &e.GetSheet(2, 1), .viewKind = 2, .index = 1});
    EXPECT_EQ(log, (Log{"B insert 1 Groom", "A insert 1 Groom"}));

    log.clear();
    dispatch->Dispatch(0x102, {.sheet = &e.GetSheet(3, 0), .viewKind = 3, .index = 0});
    // A move comes as a deletion and an insertion: the move code itself is
    // not for the tabs, and a code of a class that is not dispatched (the
    // palette's own 0x141) goes nowhere.
    dispatch->Dispatch(0x103, {.sheet = &groom, .viewKind = 1, .index = 0});
    dispatch->Dispatch(0x141, {.item = table});
    EXPECT_EQ(log, (Log{"S delete 0"}));
}

TEST_F(ChangeDispatchTest, GuestNoticesGoToTheGridOfTheGuestsSheetInEachListFrame) {
    // The field goes with a change, not with an insertion or a deletion.
    dispatch->Dispatch(0x110, {.item = ann, .fieldId = 451});
    dispatch->Dispatch(0x111, {.item = bob, .fieldId = 451});
    Log expected = {Guest("S", 0, 0x110, ann, 451), Guest("B", 1, 0x110, ann, 451), Guest("A", 1, 0x110, ann, 451),
                    Guest("G", 0, 0x110, ann, 451), Guest("S", 0, 0x111, bob, 0),   Guest("B", 1, 0x111, bob, 0),
                    Guest("A", 1, 0x111, bob, 0),   Guest("G", 1, 0x111, bob, 0)};
    EXPECT_EQ(log, expected);

    // No group or seater: only the guests list; a tab without its view yet
    // is skipped too; a guest notice never reaches the floor plan.
    log.clear();
    dispatch->Dispatch(0x110, {.item = loner, .fieldId = 452});
    groupsA->DropGrid(1);
    dispatch->Dispatch(0x112, {.item = ann});
    expected = {Guest("G", 0, 0x110, loner, 452), Guest("S", 0, 0x112, ann, 0), Guest("B", 1, 0x112, ann, 0),
                Guest("G", 0, 0x112, ann, 0)};
    EXPECT_EQ(log, expected);
}

TEST_F(ChangeDispatchTest, GroupNoticesAreFollowedByMemberNoticesExceptAfterADeletion) {
    dispatch->Dispatch(0x120, {.item = smiths, .fieldId = 351});
    Log expected = {"B/1 group 0x120 " + std::to_string(smiths->GetId()) + " 351",
                    "A/1 group 0x120 " + std::to_string(smiths->GetId()) + " 351"};
    for (const auto& n : MemberNotices(ann, 0)) expected.push_back(n);
    for (const auto& n : MemberNotices(bob, 1)) expected.push_back(n);
    EXPECT_EQ(log, expected);

    // A member id the event does not know is skipped.
    log.clear();
    smiths->m_members.Add(9999);
    dispatch->Dispatch(0x122, {.item = smiths, .fieldId = 351});
    EXPECT_EQ(log, (Log{"B/1 group 0x122 " + std::to_string(smiths->GetId()) + " 0",
                        "A/1 group 0x122 " + std::to_string(smiths->GetId()) + " 0"}));
    log.clear();
    dispatch->Dispatch(0x121, {.item = smiths});
    EXPECT_EQ(log.size(), 2u + 8u);
}

TEST_F(ChangeDispatchTest, SeaterNoticesReachTheFloorPlanFirstThenTheFramesThenTheSeatedGuests) {
    const std::string id = std::to_string(table->GetId());
    dispatch->Dispatch(0x130, {.item = table, .fieldId = 401});
    Log expected = {"model seater 0x130 " + id + " 401", "F view 0x130 " + id + " 401",
                    "F palette 0x130 " + id + " 401", "S/0 seater 0x130 " + id + " 401"};
    for (const auto& n : MemberNotices(ann, 0)) expected.push_back(n);
    for (const auto& n : MemberNotices(bob, 1)) expected.push_back(n);
    EXPECT_EQ(log, expected);

    // A deletion reaches the plan, its palette and the seaters grid, and
    // sends no guest notices.
    log.clear();
    dispatch->Dispatch(0x132, {.item = table, .fieldId = 401});
    EXPECT_EQ(log, (Log{"model seater 0x132 " + id + " 0", "F view 0x132 " + id + " 0", "F palette 0x132 " + id + " 0",
                        "S/0 seater 0x132 " + id + " 0"}));
}

TEST_F(ChangeDispatchTest, FieldNoticesReachTheGridsOfTheFieldsViewKindAndGuestFieldsReachAll) {
    CAEvent& e = doc->GetEvent();
    CAField* groupName = e.GetFields().Find(351);
    CAField* guestLast = e.GetFields().Find(452);
    ASSERT_TRUE(groupName && guestLast);
    ASSERT_FALSE(groupName->IsGuestField());
    ASSERT_TRUE(guestLast->IsGuestField());

    // Only the former index of a move goes along.
    dispatch->Dispatch(0x163, {.oldIndex = 2, .field = groupName});
    dispatch->Dispatch(0x164, {.oldIndex = 2, .field = groupName});
    EXPECT_EQ(log, (Log{"A/0 field 0x163 351 2", "A/1 field 0x163 351 2", "B/0 field 0x163 351 2",
                        "B/1 field 0x163 351 2", "A/0 field 0x164 351 -1", "A/1 field 0x164 351 -1",
                        "B/0 field 0x164 351 -1", "B/1 field 0x164 351 -1"}));

    // A guest field: every grid of the document, in the document's order.
    log.clear();
    dispatch->Dispatch(0x160, {.field = guestLast});
    EXPECT_EQ(log, (Log{"G/0 field 0x160 452 -1", "G/1 field 0x160 452 -1", "A/0 field 0x160 452 -1",
                        "A/1 field 0x160 452 -1", "B/0 field 0x160 452 -1", "B/1 field 0x160 452 -1",
                        "S/0 field 0x160 452 -1", "S/1 field 0x160 452 -1"}));
}

TEST_F(ChangeDispatchTest, ModelOperationsReachTheRightGridsThroughTheListener) {
    AddModelChangeListener(dispatch.get());
    doc->GetEvent().RenameSheet(CAKind::kGroup, 0, "Family");
    ann->SetFieldText(451, "Ann");
    RemoveModelChangeListener(dispatch.get());
    EXPECT_EQ(log,
              (Log{"B rename 0 Family", "A rename 0 Family", Guest("S", 0, 0x110, ann, 451),
                   Guest("B", 1, 0x110, ann, 451), Guest("A", 1, 0x110, ann, 451), Guest("G", 0, 0x110, ann, 451)}));
}

}  // namespace
