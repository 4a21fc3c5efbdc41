#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grids/CAGridPrintLayout.h"
#include "tests/grid/GridFixture.h"

namespace {

TEST(GridPrintText, FieldsOfHeadersAndFooters) {
    CAPageFields fields;
    fields.page = 2;
    fields.pages = 7;
    fields.date = "5/4/2025";
    fields.file = "Wedding";
    fields.list = "Guests";
    fields.sheet = "A & B";
    EXPECT_EQ(ExpandPageText(CAGridPrintProperties::kDefaultHeader, fields), "Wedding - Guests: A & B");
    EXPECT_EQ(ExpandPageText(CAGridPrintProperties::kDefaultFooter, fields), "2 / 7");
    EXPECT_EQ(ExpandPageText("&[Date]&[Page]&[Sheet]", fields), "5/4/20252A & B");
    // Anything else is kept, a field's value is not read again.
    EXPECT_EQ(ExpandPageText("&[page] && &[Pages &", fields), "&[page] && &[Pages &");
    fields.sheet = "&[Page]";
    EXPECT_EQ(ExpandPageText("&[Sheet]", fields), "&[Page]");
}

class GridPrintLayoutTest : public GridFixture {
protected:
    static std::vector<int> RowsOf(const CAGridPrintLayout& layout, const bq::GridCore* grid) {
        std::vector<int> rows;
        for (const CAGridPrintLine& line : layout.GetLines())
            if (line.grid == grid) rows.push_back(line.row);
        return rows;
    }
    static std::vector<int> Heights(const CAGridPrintLayout& layout) {
        std::vector<int> heights;
        for (const CAGridPrintLine& line : layout.GetLines()) heights.push_back(line.height);
        return heights;
    }
};

TEST_F(GridPrintLayoutTest, GuestsListPrintsItsShownColumnsOnEveryPage) {
    const CAGridPrintLayout layout(guests.impl);
    EXPECT_EQ(RowsOf(layout, &guests.grid), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(layout.GetLines()[0].isHeader);
    // The row numbers and the shown fields; hidden ones are left out.
    std::vector<int> shown{0};
    for (int field : {kFieldGuestTitle, kFieldGuestFirstName, kFieldGuestMI, kFieldGuestLastName, kFieldGuestMeal,
                      kFieldGuestComments})
        shown.push_back(Col(guests.impl, field));
    EXPECT_EQ(layout.GetColumns(&guests.grid), shown);
    int width = 0;
    for (int col : shown) width += guests.grid.GetColWidth(col);
    EXPECT_EQ(layout.GetWidth(), width);

    ASSERT_EQ(Heights(layout), (std::vector<int>{40, 20, 20, 20, 20, 20}));
    // Each page starts with the column headers; every row is on one page.
    EXPECT_EQ(layout.Paginate(100), (std::vector<std::vector<int>>{{0, 1, 2, 3}, {0, 4, 5}}));
    EXPECT_EQ(layout.Paginate(1000), (std::vector<std::vector<int>>{{0, 1, 2, 3, 4, 5}}));
    // A page too small for any row still takes one.
    EXPECT_EQ(layout.Paginate(10).size(), 5u);

    // A sheet without guests prints its headers.
    event.DeleteGuest(GuestIds(1).at(0));
    EXPECT_EQ(CAGridPrintLayout(guestsB.impl).Paginate(100), (std::vector<std::vector<int>>{{0}}));
}

TEST_F(GridPrintLayoutTest, GroupsListPrintsTheGuestsOfExpandedGroups) {
    groups.grid.SetExpanded(2, true);  // A1
    const CAGuestsGridImpl* a1Guests = groups.impl.FindChildImpl(Row(groups.impl, a1));
    const bq::GridCore* members = a1Guests->GetGrid();
    const CAGridPrintLayout layout(groups.impl);

    // Headers, the unassigned group, A1 and its two guests under their own
    // headers, A2.
    std::vector<const bq::GridCore*> grids;
    for (const CAGridPrintLine& line : layout.GetLines()) grids.push_back(line.grid);
    EXPECT_EQ(grids, (std::vector<const bq::GridCore*>{&groups.grid, &groups.grid, &groups.grid, members, members,
                                                         members, &groups.grid}));
    EXPECT_EQ(RowsOf(layout, &groups.grid), (std::vector<int>{1, 3, 5, 7}));
    EXPECT_EQ(RowsOf(layout, members), (std::vector<int>{1, 3, 5}));
    const CAGridPrintLine& guestLine = layout.GetLines()[4];
    EXPECT_EQ(guestLine.headerLine, 3);
    EXPECT_EQ(guestLine.indent, CAGuestsGridImpl::kExpanderWidth);
    // No row numbers, expanders, ids or filler.
    EXPECT_EQ(layout.GetColumns(&groups.grid).front(), Col(groups.impl, kFieldGroupName));
    EXPECT_EQ(layout.GetColumns(&groups.grid).back(), Col(groups.impl, kFieldGroupComments));
    EXPECT_EQ(layout.GetColumns(members).front(), Col(*a1Guests, kFieldGuestTitle));

    ASSERT_EQ(Heights(layout), (std::vector<int>{40, 20, 20, 40, 20, 20, 20}));
    // A page that starts among A1's guests heads them again; their headers
    // never end a page.
    EXPECT_EQ(layout.Paginate(140), (std::vector<std::vector<int>>{{0, 1, 2, 3, 4}, {0, 3, 5, 6}}));
    EXPECT_EQ(layout.Paginate(120), (std::vector<std::vector<int>>{{0, 1, 2}, {0, 3, 4, 5}, {0, 6}}));

    // Collapsed again, the guests are not printed.
    groups.grid.SetExpanded(2, false);
    EXPECT_TRUE(RowsOf(CAGridPrintLayout(groups.impl), members).empty());
}

}  // namespace
