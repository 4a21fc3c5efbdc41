// The Sheets dialog's page on the small wedding: each edit in its own kind
// and, for all views, in the same-named sheets of the other kinds, as one
// undo step; refusals that leave the whole event as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grids/CASheetsPage.h"
#include "tests/columns/ColumnsFixture.h"

namespace {

using Names = std::vector<std::string>;

class SheetsPageTest : public columns::DialogPageTest {
protected:
    // Adds a third sheet "C" to the kinds given, silently and with a fresh
    // history, so that the tests start from it.
    void AddSheetC(std::initializer_list<int> kinds) {
        manager.Enable(false);
        for (int kind : kinds) event.InsertSheet(kind, -1, "C");
        manager.Enable(true);
        notices.Clear();
    }
    // Everything the event stores, undo's reach included.
    std::string Whole() const { return itemops::WholeEvent(event, false); }
};

TEST_F(SheetsPageTest, OpensOnTheSheetsOfTheViewKind) {
    const struct {
        int viewKind;
        int kind;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 3}, {6, 1}};
    event.m_seaterSheets[0].m_name = "Tables";
    for (const auto& c : cases) {
        CASheetsPage page(event, c.viewKind);
        EXPECT_EQ(page.GetKind(), c.kind) << c.viewKind;
        EXPECT_EQ(page.GetSelection(), 0);
        EXPECT_EQ(page.Name(), c.kind == 3 ? "Tables" : "A");
        EXPECT_TRUE(page.allViews);
    }
}

TEST_F(SheetsPageTest, RenameWithAllViewsRenamesTheLinkedSheetsInOneStep) {
    event.m_groupSheets[0].m_name = "a";  // linked by name in any case
    const std::string before = Whole();
    CASheetsPage page(event, 1);
    page.Name() = "  Family ";
    ASSERT_TRUE(page.Update());
    for (int kind = 1; kind <= 3; ++kind) EXPECT_EQ(SheetNames(kind), (Names{"Family", "B"})) << kind;
    EXPECT_EQ(page.Name(), "Family");
    EXPECT_EQ(manager.GetUndoStepCount(), 1u);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Whole(), before);

    // Only the own kind without all views.
    page.allViews = false;
    page.Name() = "Family";
    ASSERT_TRUE(page.Update());
    EXPECT_EQ(SheetNames(1), (Names{"Family", "B"}));
    EXPECT_EQ(SheetNames(2), (Names{"a", "B"}));
}

TEST_F(SheetsPageTest, RenamesThatWouldClashAreNotMade) {
    CASheetsPage page(event, 1);
    const std::string before = Whole();
    for (const char* name : {"b", "   ", ""}) {
        page.Select(0);
        page.Name() = name;
        EXPECT_FALSE(page.Update()) << '"' << name << '"';
    }
    EXPECT_EQ(boxes.Count(), 0u) << "ignored without a message";

    // Another group sheet has the new name already: nothing anywhere.
    AddSheetC({CAKind::kGroup});
    const std::string withC = Whole();
    page.Select(0);
    page.Name() = "c";
    EXPECT_FALSE(page.Update());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text.substr(0, 44), "\"c\" is already the name of another group she");
    EXPECT_EQ(Whole(), withC);
    EXPECT_TRUE(notices.Codes().empty());
    EXPECT_FALSE(manager.CanUndo());

    // The own name in other letter case only changes the case.
    page.Name() = "a";
    ASSERT_TRUE(page.Update());
    for (int kind = 1; kind <= 3; ++kind) EXPECT_EQ(SheetNames(kind)[0], "a");
    EXPECT_NE(before, Whole());
}

TEST_F(SheetsPageTest, InsertPutsTheSheetAtTheSelectedPlaceInEveryKind) {
    AddSheetC({CAKind::kGuest, CAKind::kGroup});
    const std::string before = Whole();
    CASheetsPage page(event, 1);
    page.Select(2);
    page.Name() = " Friends";
    ASSERT_TRUE(page.Insert());
    EXPECT_EQ(SheetNames(1), (Names{"A", "B", "Friends", "C"}));
    EXPECT_EQ(SheetNames(2), (Names{"A", "B", "Friends", "C"}));
    EXPECT_EQ(SheetNames(3), (Names{"A", "B", "Friends"})) << "at the end of a kind with fewer sheets";
    EXPECT_EQ(page.GetSelection(), 2);
    EXPECT_EQ(page.Name(), "Friends");

    // The new guest sheet's guest waits in the new sheets' unassigned group
    // and seater.
    ASSERT_EQ(event.GetGuestSheetCount(2), 1);
    const CAGuest& guest = *event.m_guests.Find(event.GetSheetItemId(1, 2, 0));
    EXPECT_EQ(guest.m_groupId, event.m_groupSheets[2].m_defaultId);
    EXPECT_EQ(guest.m_seaterId, event.m_seaterSheets[2].m_defaultId);
    EXPECT_EQ(itemops::CheckInvariants(event), "");

    EXPECT_EQ(manager.GetUndoStepCount(), 1u);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Whole(), before);

    // A name the kind has is ignored; with nothing selected the sheet goes
    // at the end.
    page.Select(0);
    page.Name() = "b";
    EXPECT_FALSE(page.Insert());
    page.Select(-1);
    page.Name() = "Late";
    ASSERT_TRUE(page.Insert());
    EXPECT_EQ(SheetNames(1).back(), "Late");
    EXPECT_EQ(SheetNames(3).back(), "Late");
}

TEST_F(SheetsPageTest, DeleteTakesTheLinkedSheetsWithTheirItems) {
    const std::string before = Whole();
    CASheetsPage page(event, 1);
    page.Select(1);
    ASSERT_TRUE(page.Delete());
    for (int kind = 1; kind <= 3; ++kind) EXPECT_EQ(SheetNames(kind), Names{"A"}) << kind;
    for (int id : {2, 7, 8, 9}) EXPECT_EQ(event.m_guests.Find(id), nullptr) << id;
    EXPECT_EQ(Group("B1"), -1);
    EXPECT_EQ(Seater("TB1"), -1);
    EXPECT_EQ(page.GetSelection(), 0) << "the last sheet went: the one before it";
    EXPECT_EQ(page.Name(), "A");
    EXPECT_FALSE(page.CanDelete()) << "the last sheet stays";
    EXPECT_EQ(itemops::CheckInvariants(event), "");
    EXPECT_EQ(manager.GetUndoStepCount(), 1u);
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Whole(), before);

    // Without all views only the guests sheet goes.
    page.SetKind(1);
    page.allViews = false;
    ASSERT_TRUE(page.Delete());
    EXPECT_EQ(SheetNames(1), Names{"B"});
    EXPECT_EQ(SheetNames(2), (Names{"A", "B"}));
    EXPECT_EQ(SheetNames(3), (Names{"A", "B"}));
    EXPECT_EQ(page.GetSelection(), 0);
}

TEST_F(SheetsPageTest, DeleteThatCannotBeMadeEverywhereChangesNothing) {
    // The seaters have only the sheet "B" left.
    manager.Enable(false);
    ASSERT_TRUE(event.DeleteSheet(CAKind::kSeater, 0));
    manager.Enable(true);
    const std::string oneSeaterSheet = Whole();
    CASheetsPage page(event, 1);
    page.Select(1);
    EXPECT_FALSE(page.Delete());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text.substr(0, 29), "\"B\" is the only seater sheet,");
    EXPECT_EQ(Whole(), oneSeaterSheet);

    // A group sheet whose guests have nowhere to go: the guests sheet
    // before it stays too.
    event.m_seaterSheets[0].m_name = "Tables";
    event.m_groupSheets[0].m_defaultId = 9999;
    const std::string damaged = Whole();
    boxes.Clear();
    EXPECT_FALSE(page.Delete());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, LoadResString(557));
    EXPECT_EQ(Whole(), damaged);
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_TRUE(notices.Codes().empty());
}

TEST_F(SheetsPageTest, MovesTakeTheLinkedSheetsOnePlaceWhereTheyCan) {
    AddSheetC({CAKind::kGuest, CAKind::kGroup});
    manager.Enable(false);
    event.MoveSheet(CAKind::kGroup, 2, 0);  // groups C, A, B
    manager.Enable(true);
    const std::string before = Whole();

    CASheetsPage page(event, 1);
    page.Select(2);
    EXPECT_FALSE(page.CanDown());
    ASSERT_TRUE(page.Up());
    EXPECT_EQ(SheetNames(1), (Names{"A", "C", "B"}));
    EXPECT_EQ(SheetNames(2), (Names{"C", "A", "B"})) << "first already";
    EXPECT_EQ(SheetNames(3), (Names{"A", "B"}));
    EXPECT_EQ(page.GetSelection(), 1);
    EXPECT_EQ(page.Name(), "C");

    page.Select(0);
    EXPECT_FALSE(page.CanUp());
    ASSERT_TRUE(page.Down());
    EXPECT_EQ(SheetNames(1), (Names{"C", "A", "B"}));
    EXPECT_EQ(SheetNames(2), (Names{"C", "B", "A"}));
    EXPECT_EQ(SheetNames(3), (Names{"B", "A"}));
    EXPECT_EQ(itemops::CheckInvariants(event), "");

    EXPECT_EQ(manager.GetUndoStepCount(), 2u);
    ASSERT_TRUE(manager.Undo());
    ASSERT_TRUE(manager.Undo());
    EXPECT_EQ(Whole(), before);
}

}  // namespace
