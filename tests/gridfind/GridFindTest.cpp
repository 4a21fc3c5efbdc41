#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/CAUIState.h"
#include "grids/CAGridFind.h"
#include "tests/grid/GridFixture.h"

namespace {

CAFindOptions Look(const std::string& text, bool matchCase = false, bool wholeWord = false) {
    CAFindOptions options;
    options.text = text;
    options.matchCase = matchCase;
    options.wholeWord = wholeWord;
    return options;
}

TEST(GridFindText, MatchesByCaseAndWholeWords) {
    struct Case {
        const char* value;
        const char* text;
        bool matchCase, wholeWord;
        int pos;
    };
    const Case cases[] = {
        {"Ann Lee", "lee", false, false, 4},
        {"Ann Lee", "lee", true, false, -1},
        {"Annabel", "ann", false, true, -1},
        {"Ann, Annabel", "ann", false, true, 0},
        {"Joanne Ann_", "ann", false, true, -1},  // an underscore joins a word
        {"J\xC9R\xD4ME", "j\xE9r\xF4me", false, false, 0},  // letters of the code page fold too
        {"caf\xE9s", "caf", false, true, -1},
        {"Lee", "", false, false, -1},
        {"Le", "Lee", false, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindInText(c.value, Look(c.text, c.matchCase, c.wholeWord)), c.pos) << c.value << " / " << c.text;

    CAFindOptions options = Look("an", false, false);
    options.replaceWith = "AN";
    int count = 0;
    EXPECT_EQ(ReplaceInText("Ann and Dan", options, count), "ANn ANd DAN");
    EXPECT_EQ(count, 3);
    options.wholeWord = true;
    EXPECT_EQ(ReplaceInText("an ant an", options, count), "AN ant AN");
    EXPECT_EQ(count, 2);
}

class GridFindTest : public GridFixture {
protected:
    // A value of the model, set as a loaded file holds it.
    void SetText(int kind, int id, int field, const std::string& text) {
        switch (kind) {
            case CAKind::kGuest:
                event.m_guests.Find(id)->m_values.SetText(field, text);
                break;
            case CAKind::kGroup:
                event.m_groups.Find(id)->m_values.SetText(field, text);
                break;
            default:
                event.m_seaters.Find(id)->m_values.SetText(field, text);
                break;
        }
    }
    // Every cell a search visits in turn from `from`, until it stops.
    static std::vector<CAFindCell> Walk(CAGuestsGridImpl& list, const CAFindOptions& options, bool forward,
                                        CAFindCell from = {}) {
        CAGridFinder finder(list);
        std::vector<CAFindCell> cells;
        for (CAFindCell cell = finder.Find(options, from, forward); cell.IsValid() && cells.size() < 50;
             cell = finder.Find(options, cell, forward))
            cells.push_back(cell);
        return cells;
    }
    CAFindCell In(BoundGrid& b, int id, int field) { return {&b.grid, Row(b.impl, id), Col(b.impl, field)}; }
    CAFindCell InNested(BoundGrid& parent, int parentId, int id, int field) {
        CAGuestsGridImpl* nested = parent.impl.FindChildImpl(Row(parent.impl, parentId));
        if (!nested) return {};
        return {nested->GetGrid(), Row(*nested, id), Col(*nested, field)};
    }
    int Unassigned() const { return event.GetSheet(CAKind::kGroup, 0).m_defaultId; }
};

TEST_F(GridFindTest, FlatListIsReadRowByRowWithoutWrapping) {
    SetText(CAKind::kGuest, g[1], kFieldGuestLastName, "k1");
    SetText(CAKind::kGuest, g[1], kFieldGuestComments, "k2");
    SetText(CAKind::kGuest, g[3], kFieldGuestFirstName, "K3");
    // A column that is not shown never matches.
    SetText(CAKind::kGuest, g[0], kFieldGuestMealSpecial, "k hidden");
    const std::vector<CAFindCell> order{In(guests, g[1], kFieldGuestLastName), In(guests, g[1], kFieldGuestComments),
                                        In(guests, g[3], kFieldGuestFirstName)};
    const CAFindOptions k = Look("k");

    EXPECT_EQ(Walk(guests.impl, k, true), order);
    EXPECT_EQ(Walk(guests.impl, k, false), std::vector<CAFindCell>(order.rbegin(), order.rend()));
    // From a cell, the next one on; the last one has none after it.
    EXPECT_EQ(Walk(guests.impl, k, true, order[0]), std::vector<CAFindCell>(order.begin() + 1, order.end()));
    EXPECT_TRUE(Walk(guests.impl, k, true, order[2]).empty());
    EXPECT_EQ(Walk(guests.impl, Look("k", true), true), std::vector<CAFindCell>(order.begin(), order.begin() + 2));

    // The search starts next to the current cell.
    guests.grid.SetCurrentCell(order[1].row, order[1].col);
    CAGridFinder finder(guests.impl);
    EXPECT_EQ(finder.GetStartCell(), order[1]);
    EXPECT_EQ(finder.Find(k, finder.GetStartCell(), true), order[2]);
    EXPECT_EQ(finder.Find(k, finder.GetStartCell(), false), order[0]);

    // Disabled cells are passed over.
    bq::GridStyle disabled;
    disabled.SetEnabled(false);
    guests.grid.SetColStyle(order[1].col, &disabled);
    EXPECT_EQ(Walk(guests.impl, k, true), (std::vector<CAFindCell>{order[0], order[2]}));
}

TEST_F(GridFindTest, TwoLevelListReadsEachItemThenItsGuests) {
    // Nested grids exist only once an item has been opened; the search makes
    // what it needs.
    ASSERT_TRUE(groups.grid.GetChildGrids().empty());
    SetText(CAKind::kGuest, g[0], kFieldGuestLastName, "k-g1");  // in the unassigned group
    SetText(CAKind::kGroup, a1, kFieldGroupComments, "k-a1");
    SetText(CAKind::kGuest, g[2], kFieldGuestLastName, "k-g3");  // A1's second member
    SetText(CAKind::kGroup, a2, kFieldGroupName, "kA2");
    const CAFindOptions k = Look("k");

    const std::vector<CAFindCell> found = Walk(groups.impl, k, true);
    const std::vector<CAFindCell> order{InNested(groups, Unassigned(), g[0], kFieldGuestLastName),
                                        In(groups, a1, kFieldGroupComments),
                                        InNested(groups, a1, g[2], kFieldGuestLastName),
                                        In(groups, a2, kFieldGroupName)};
    EXPECT_EQ(found, order);
    EXPECT_EQ(groups.grid.GetChildGrids().size(), 3u);
    EXPECT_FALSE(groups.grid.IsExpanded(1));
    EXPECT_EQ(Walk(groups.impl, k, false), std::vector<CAFindCell>(order.rbegin(), order.rend()));

    // The current cell in A1's guests: the search goes on from the guest
    // there, both ways.
    CAGuestsGridImpl* members = groups.impl.FindChildImpl(Row(groups.impl, a1));
    groups.grid.SetCurrentCell(Row(groups.impl, a1) + 1, groups.impl.GetIdCol(), 0);
    members->GetGrid()->SetCurrentCell(Row(*members, g[1]), Col(*members, kFieldGuestFirstName));
    CAGridFinder finder(groups.impl);
    EXPECT_EQ(finder.Find(k, finder.GetStartCell(), true), order[2]);
    EXPECT_EQ(finder.Find(k, finder.GetStartCell(), false), order[1]);
    // Standing in a nested grid that has no current cell is standing before
    // its first guest.
    members->GetGrid()->ResetCurrentCell();
    EXPECT_EQ(finder.Find(k, finder.GetStartCell(), true), order[2]);
    EXPECT_EQ(finder.Find(k, finder.GetStartCell(), false), order[1]);

    // The seaters list reads the seated guests the same way.
    SetText(CAKind::kSeater, ta1, kFieldSeaterComments, "k-ta1");
    const std::vector<CAFindCell> seated = Walk(seaters.impl, Look("k-"), true);
    EXPECT_EQ(seated, (std::vector<CAFindCell>{
                          InNested(seaters, event.GetSheet(CAKind::kSeater, 0).m_defaultId, g[0], kFieldGuestLastName),
                          In(seaters, ta1, kFieldSeaterComments), InNested(seaters, ta1, g[2], kFieldGuestLastName)}));
}

TEST_F(GridFindTest, ReplaceAllIsOneUndoStepAndKeepsWhatCannotChange) {
    SetText(CAKind::kGroup, a1, kFieldGroupComments, "table 7, 7 chairs");
    SetText(CAKind::kGroup, a1, kFieldGroupGiftValue, "17");  // currency
    SetText(CAKind::kGroup, a2, kFieldGroupGiftValue, "27");
    SetText(CAKind::kGuest, g[2], kFieldGuestLastName, "No7");  // in A1's guests
    CAFindOptions options = Look("7");
    options.replaceWith = "seven";

    const CAReplaceAllResult result = CAGridFinder(groups.impl).ReplaceAll(options);
    EXPECT_EQ(event.m_groups.Find(a1)->GetFieldText(kFieldGroupComments), "table seven, seven chairs");
    EXPECT_EQ(event.m_guests.Find(g[2])->GetFieldText(kFieldGuestLastName), "Noseven");
    EXPECT_EQ(groups.grid.GetValue(Row(groups.impl, a1), Col(groups.impl, kFieldGroupComments)),
              "table seven, seven chairs");
    // The currency fields refuse "1seven": they keep their values.
    EXPECT_EQ(event.m_groups.Find(a1)->GetFieldText(kFieldGroupGiftValue), "17");
    EXPECT_EQ(event.m_groups.Find(a2)->GetFieldText(kFieldGroupGiftValue), "27");
    EXPECT_EQ(result.replaced, 2);
    EXPECT_EQ(result.refused, 2);
    EXPECT_EQ(result.errorId, 21);  // "Illegal number value"
    EXPECT_EQ(GetUIState().GetErrorId(), 0);
    EXPECT_EQ(result.matches, 4);

    ASSERT_EQ(static_cast<int>(undo.GetUndoStepCount()), 1);
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(event.m_groups.Find(a1)->GetFieldText(kFieldGroupComments), "table 7, 7 chairs");
    EXPECT_EQ(event.m_guests.Find(g[2])->GetFieldText(kFieldGuestLastName), "No7");

    // One cell: the count of A1's guests is read only; a cell without the
    // text has nothing to replace.
    options = Look("2");
    options.replaceWith = "3";
    const CAFindCell count{&groups.grid, Row(groups.impl, a1), Col(groups.impl, kFieldGroupGuests)};
    EXPECT_EQ(CAGridFinder::ReplaceInCell(count, options), CAReplaceResult::NotEditable);
    EXPECT_EQ(CAGridFinder::ReplaceInCell(In(groups, a1, kFieldGroupName), options), CAReplaceResult::NoMatch);
    EXPECT_TRUE(CAGridFinder(groups.impl).ReplaceAll(Look("")).matches == 0);
}

}  // namespace
