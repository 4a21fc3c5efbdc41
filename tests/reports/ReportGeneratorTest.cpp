// Report generation: masks per item kind, the page's parts, escaping and
// what a stale definition does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CAUIState.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAReport.h"
#include "tools/CAReportGenerator.h"

namespace {

// SetUp clears the event's field list and registers these ids itself, so the name, type, width and
// flags a test sees for a field come from there.
constexpr int kFirst = 452;
constexpr int kLast = 454;
constexpr int kGroupName = 351;
constexpr int kSeaterName = 401;
constexpr int kAge = 1024;   // integer
constexpr int kGift = 1025;  // currency
constexpr int kVip = 1026;   // check box
constexpr int kTable = 1027; // a seater field of our own

// Counts the non-overlapping occurrences of `what`.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // Stepping on by the length of the match is what keeps occurrences from overlapping. An empty
    // search text would never move on, so it must not be passed.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Two sheets of every kind. Sheet 0: groups Smiths (Ann, Bob Smith) and
// Jones (Cy Jones), seaters Table 1 (Ann, Cy) and Table 2 (Bob); Dee Lee in
// the unassigned group and seater. Sheet 1: group Others (Eve Ray), Eve at
// no table. Guests list First and Last, groups Name, seaters Name; Age,
// Gift and Vip are guest fields shown nowhere.
class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Generate takes no event as an argument and works on the current one, so this must be set
        // before a test makes a page.
        SetCurrentEvent(&event);
        event.m_name = "Summer Party";
        event.m_fields.RemoveAll();
        // The widths 10 and 20 are what give the 33% and 66% in the expected table markup below.
        // Changing them changes those strings.
        AddField(kFirst, CAFieldType::kString, "First", 10, 0x1119);
        AddField(kLast, CAFieldType::kString, "Last", 20, 0x1119);
        AddField(kGroupName, CAFieldType::kString, "Name", 15, 0x202);
        AddField(kSeaterName, CAFieldType::kString, "Name", 15, 0x404);
        AddField(kAge, CAFieldType::kInteger, "Age", 5, 0x100);
        AddField(kGift, CAFieldType::kCurrency, "Gift", 5, 0x100);
        AddField(kVip, CAFieldType::kCheckBox, "Vip", 5, 0x100);
        AddField(kTable, CAFieldType::kString, "Hall", 5, 0x400);
        // Kind 1 is the plain guest list. The nested guest lists have column lists of their own,
        // filled alike here so that a guest gives the same two cells on each report.
        for (int kind : {1, 4, 5}) {
            event.GetColumns(kind).Add(kFirst);
            event.GetColumns(kind).Add(kLast);
        }
        event.GetColumns(2).Add(kGroupName);
        event.GetColumns(3).Add(kSeaterName);

        // The totals expected below also count one unassigned item for each group and seater
        // sheet: three groups made here and two unassigned make 5, two tables and two unassigned
        // make 4.
        for (const char* name : {"Main", "Extra"}) {
            event.InsertSheet(2, -1, name);
            event.InsertSheet(3, -1, name);
            event.InsertSheetAt(1, event.GetSheets(1).GetSize(), CASheet(name, -1, -1));
        }
        smiths = event.NewGroup(0, -1, "Smiths")->GetId();
        jones = event.NewGroup(0, -1, "Jones")->GetId();
        others = event.NewGroup(1, -1, "Others")->GetId();
        table1 = event.NewSeater(0, -1, "Table 1")->GetId();
        table2 = event.NewSeater(0, -1, "Table 2")->GetId();
        ann = AddGuest(0, "Ann", "Smith", smiths, table1);
        bob = AddGuest(0, "Bob", "Smith", smiths, table2);
        cy = AddGuest(0, "Cy", "Jones", jones, table1);
        dee = AddGuest(0, "Dee", "Lee", -1, -1);
        eve = AddGuest(1, "Eve", "Ray", others, -1);
    }
    // The event is a member of the fixture and is destroyed after this call, so the current event
    // must be cleared first or it would point to a dead object.
    void TearDown() override { SetCurrentEvent(nullptr); }

    void AddField(int id, int type, const char* name, int width, std::uint32_t flags) {
        CAField field;
        field.SetId(id);
        field.m_name = name;
        field.m_type.m_type = type;
        field.m_width = width;
        field.m_flags = flags;
        event.m_fields[id] = field;
    }
    int AddGuest(int sheet, const char* first, const char* last, int group, int seater) {
        CAGuest* guest = event.NewGuest(sheet, -1);
        const int id = guest->GetId();
        guest->SetFieldText(kFirst, first);
        guest->SetFieldText(kLast, last);
        // A guest given neither a group nor a seater is not moved at all and stays with the
        // unassigned ones, as Dee does.
        if (group != -1 || seater != -1) event.MoveGuest(id, -1, -1, group, group == -1 ? -1 : -2, seater, seater == -1 ? -1 : -2);
        return id;
    }
    void Set(int guest, int fieldId, const char* text) { event.GetItem(1, guest)->SetFieldText(fieldId, text); }

    // Leaves the sheet, the sort keys and the font size at the defaults of CAReport, with which
    // the items of both sheets are listed in event order. Tests set only what they are about.
    static CAReport Report(int kind) {
        CAReport report;
        report.m_name = "Test";
        report.m_view = kind;
        report.m_addTotals = 0;
        return report;
    }
    // The defaults serve the operators and parentheses, which carry neither a field nor a value.
    static void Add(CAReport& report, int token, int fieldId = -1, const char* value = "") {
        report.m_filter.Add(CACondition(token, fieldId, value));
    }

    // Uses EXPECT_TRUE because the ASSERT macros cannot stand in a function that returns a value.
    // The report is not const, since Generate records filter errors on it.
    std::string Body(CAReport& report) {
        CAReportGenerator generator;
        CAReportPage page;
        CAReportContext context{"/home/u/party.event", "12/18/2026 7:00:00 PM"};
        EXPECT_TRUE(generator.Generate(report, context, page));
        return page.body;
    }
    // The rows (first name and last name cells) of the page, in order.
    std::string Names(const std::string& body) {
        // Cells are joined flat, outer and nested ones alike: the group Smiths with Ann Smith in
        // it reads "Smiths,Ann,Smith".
        std::string names;
        std::size_t at = 0;
        while ((at = body.find("%>\r\n", at)) != std::string::npos) {
            // Skips the four characters just matched, so that the position stands on the cell's
            // text and the next search goes forward.
            at += 4;
            const std::size_t end = body.find("</td>", at);
            if (end == std::string::npos) break;
            const std::size_t tag = body.find('<', at);
            // A data cell's text runs up to its own closing tag, as the text itself has its angle
            // brackets escaped. A header cell ends in another tag first, and the layout cell
            // around a nested table opens a tag at once, so both are passed over.
            if (tag != end) continue;  // a header cell
            if (!names.empty()) names += ',';
            names += body.substr(at, end - at);
        }
        return names;
    }

    CAEvent event;
    int smiths = 0, jones = 0, others = 0, table1 = 0, table2 = 0;
    int ann = 0, bob = 0, cy = 0, dee = 0, eve = 0;
};

TEST_F(GeneratorTest, StyleSheetFollowsTheFontSize) {
    struct Case {
        int fontSize;
        const char* h1;
        const char* h4;
        const char* table;
    };
    // The size is taken off each heading and table size in points: h1 is 15 at size 0, 13 at size
    // 2 and 11 at size 4.
    const Case cases[] = {{0, "h1 { font-size: 15pt", "h4 { font-size: 9pt", "table { font-size: 11pt"},
                          {2, "h1 { font-size: 13pt", "h4 { font-size: 7pt", "table { font-size: 9pt"},
                          {4, "h1 { font-size: 11pt", "h4 { font-size: 5pt", "table { font-size: 7pt"}};
    for (const Case& c : cases) {
        const std::string style = CAReportGenerator::BuildStyleText(c.fontSize);
        EXPECT_NE(style.find(c.h1), std::string::npos) << c.fontSize;
        EXPECT_NE(style.find(c.h4), std::string::npos) << c.fontSize;
        EXPECT_NE(style.find(c.table), std::string::npos) << c.fontSize;
        EXPECT_NE(style.find("width: 100%"), std::string::npos);
        // CSS needs a unit on a width, so a bare 100 before the semicolon would make browsers drop
        // the rule.
        EXPECT_EQ(style.find("100;"), std::string::npos);
    }
    EXPECT_NE(CAReportGenerator::BuildStyleText(1).find("h2 { font-size: 12pt"), std::string::npos);
    EXPECT_NE(CAReportGenerator::BuildStyleText(3).find("h3 { font-size: 9pt"), std::string::npos);
}

TEST_F(GeneratorTest, TableHeaderAndRowTemplateOfTheShownColumns) {
    // A listed field hidden in the kind counts for nothing.
    event.GetColumns(1).Add(kAge);
    std::string header, row;
    // Returns the number of shown columns. A width is the column's share of the shown total in
    // whole percent, rounded down: 10 of 30 gives 33 and 20 of 30 gives 66. Were the 5 of Age
    // counted, First would come to 10 of 35, or 28.
    EXPECT_EQ(CAReportGenerator::BuildTableHeader(1, "Pri", header, row), 2);
    EXPECT_EQ(header,
              "<table class=\"Pri\">\r\n<thead class=\"Pri\">\r\n<tr class=\"Pri\">\r\n"
              "\t<th class=\"Pri\" width=33%>\r\nFirst</th>\r\n"
              "\t<th class=\"Pri\" width=66%>\r\nLast</th>\r\n"
              "</tr>\r\n</thead>\r\n<tbody>\r\n");
    // One %s per shown column marks the place of the item's text. The percent sign of a width
    // stands undoubled beside it, so whatever fills the row must tell the two apart.
    EXPECT_EQ(row,
              "<tr class=\"Pri\">\r\n"
              "\t<td class=\"Pri\" width=33%>\r\n%s</td>\r\n"
              "\t<td class=\"Pri\" width=66%>\r\n%s</td>\r\n"
              "</tr>\r\n");

    // No width at all: no columns, and the outputs stay as they were.
    event.GetColumns(3).RemoveAll();
    // With a total width of 0 there is no share to work out. The marker texts show that the
    // outputs are not even cleared, so a caller must go by the returned 0.
    header = "h";
    row = "r";
    EXPECT_EQ(CAReportGenerator::BuildTableHeader(3, "Sec", header, row), 0);
    EXPECT_EQ(header, "h");
    EXPECT_EQ(row, "r");
}

TEST_F(GeneratorTest, GuestsPageInFull) {
    CAReport report = Report(kReportGuests);
    // The index counts from 0 and the heading from 1, so sheet 1 is headed "Sheet 2: Extra".
    report.m_sheet = 1;
    report.m_addTotals = 1;
    CAReportGenerator generator;
    CAReportPage page;
    ASSERT_TRUE(generator.Generate(report, {"/home/u/party.event", "12/18/2026 7:00:00 PM"}, page));
    // Compared byte for byte, line ends included: the header and totals tables end their lines
    // with LF, the item tables with CR LF, and nothing stands between the item table and the next
    // heading. The totals count the whole event, hence 1 of 5 guests although only one sheet is
    // reported.
    const std::string expected =
        "<h1>Summer Party Event Report</h1>\n"
        "<table id=\"Header\" class=\"Header\">\n<tbody class=\"Header\">\n"
        "<tr class=\"Header\"><td class=\"Header\" width=130>Event Name</td><td class=\"Header\">Summer Party</td></tr>\n"
        "<tr class=\"Header\"><td class=\"Header\" width=130>File Name</td><td class=\"Header\">/home/u/party.event</td></tr>\n"
        "<tr class=\"Header\"><td class=\"Header\" width=130>Report Name</td><td class=\"Header\">Test</td></tr>\n"
        "<tr class=\"Header\"><td class=\"Header\" width=130>Report View</td><td class=\"Header\">Guests; Sheet 'Extra'; Totals</td></tr>\n"
        "<tr class=\"Header\"><td class=\"Header\" width=130>Report Filter</td><td class=\"Header\">-</td></tr>\n"
        "<tr class=\"Header\"><td class=\"Header\" width=130>Genereated</td><td class=\"Header\">12/18/2026 7:00:00 PM</td></tr>\n"
        "</tbody>\n</table>\n<p></p>\n"
        "<h2>Sheet 2: Extra</h2>\n"
        "<table class=\"Pri\">\r\n<thead class=\"Pri\">\r\n<tr class=\"Pri\">\r\n"
        "\t<th class=\"Pri\" width=33%>\r\nFirst</th>\r\n\t<th class=\"Pri\" width=66%>\r\nLast</th>\r\n"
        "</tr>\r\n</thead>\r\n<tbody>\r\n"
        "<tr class=\"Pri\">\r\n\t<td class=\"Pri\" width=33%>\r\nEve</td>\r\n\t<td class=\"Pri\" width=66%>\r\nRay</td>\r\n</tr>\r\n"
        "</tbody>\r\n</table>"
        "<h2>Event Totals</h2>\n"
        "<table id=\"Totals\" class=\"Totals\">\n<tbody class=\"Totals\">\n"
        "<tr class=\"Totals\"><td class=\"Totals\" width=130>Guests</td><td class=\"Totals\">Reported 1 of 5</td></tr>\n"
        "<tr class=\"Totals\"><td class=\"Totals\" width=130>Groups</td><td class=\"Totals\">Reported 0 of 5</td></tr>\n"
        "<tr class=\"Totals\"><td class=\"Totals\" width=130>Seaters</td><td class=\"Totals\">Reported 0 of 4</td></tr>\n"
        "</tbody>\n</table>\n<p></p>\n";
    // Asserted first, so that a page cut short stops the test here and the footer search below
    // starts inside the text.
    ASSERT_GE(page.body.size(), expected.size());
    EXPECT_EQ(page.body.substr(0, expected.size()), expected);
    EXPECT_NE(page.body.find("<hr>", expected.size()), std::string::npos);  // the footer follows
    // The style comes back apart from the body. No size was set on the report, so this also fixes
    // medium as the default.
    EXPECT_EQ(page.style, CAReportGenerator::BuildStyleText(kReportFontMedium));
}

TEST_F(GeneratorTest, NoFilterListsEveryItemWithTheUnassignedOnes) {
    CAReport groups = Report(kReportGroups);
    // Each sheet starts with its own unassigned group, which is why the name comes up twice.
    EXPECT_EQ(Names(Body(groups)), "Unassigned,Smiths,Jones,Unassigned,Others");
    CAReport guests = Report(kReportGuests);
    EXPECT_EQ(Names(Body(guests)), "Ann,Smith,Bob,Smith,Cy,Jones,Dee,Lee,Eve,Ray");
}

TEST_F(GeneratorTest, GroupsAndGuestsNestTheMembersInARowOfTheOuterTable) {
    CAReport report = Report(kReportGroupsAndGuests);
    report.m_sheet = 0;
    report.m_addTotals = 1;
    const std::string body = Body(report);
    // The unassigned group nests its guests like any other, so Dee is listed under it.
    EXPECT_EQ(Names(body), "Unassigned,Dee,Lee,Smiths,Ann,Smith,Bob,Smith,Jones,Cy,Jones");
    // One cell across the outer columns (here the one), in it a tenth left
    // empty and the guests' table.
    const std::string nested =
        "<tr class=\"Pri\">\r\n<td class=\"Pri\" colspan=1>\r\n"
        "<table width=100% cellspacing=0 cellpadding=0>\r\n<tr>\r\n<td width=10%></td>\r\n<td width=90%>\r\n"
        "<table class=\"Sec\">\r\n";
    // One nested table for each group of the sheet: Unassigned, Smiths and Jones.
    EXPECT_EQ(Count(body, nested), 3);
    // The closing tags run from the inside out: the guests' table, the layout table's cell, row
    // and table, then the cell and row of the outer table.
    EXPECT_EQ(Count(body, "</tbody>\r\n</table></td>\r\n</tr>\r\n</table></td>\r\n</tr>\r\n"), 3);
    EXPECT_NE(body.find("Reported 4 of 5"), std::string::npos);  // guests
    EXPECT_NE(body.find("Reported 3 of 5"), std::string::npos);  // groups
    EXPECT_NE(body.find("Reported 0 of 4"), std::string::npos);  // seaters

    // A group with no guests still gets its nested header and an empty
    // table.
    event.NewGroup(0, -1, "Empty");
    // The same report is generated again and picks up the new group, since the event is read
    // afresh each time.
    const std::string withEmpty = Body(report);
    EXPECT_EQ(Count(withEmpty, nested), 4);
    // The first 20 characters are the row tag, its line end and "<t". An ordinary row has a tab at
    // that point, so this match means that the nested row follows the group directly.
    EXPECT_NE(withEmpty.find("Empty</td>\r\n</tr>\r\n" + nested.substr(0, 20)), std::string::npos);
}

TEST_F(GeneratorTest, SeatersAndGuestsTotalsCountTheNestedGuestsAndTheSeaters) {
    CAReport report = Report(kReportSeatersAndGuests);
    report.m_addTotals = 1;
    Add(report, kTokenEqual, kLast, "smith");
    const std::string body = Body(report);
    // The condition touches guests only. Cy drops out of Table 1, Dee and Eve drop out too, yet
    // all four seaters stay. The unassigned seater of the second sheet is named Unassigned1,
    // unlike the groups, which share one name.
    EXPECT_EQ(Names(body), "Unassigned,Table 1,Ann,Smith,Table 2,Bob,Smith,Unassigned1");
    // The row's label is part of the search, so a right number in the wrong row does not pass.
    EXPECT_NE(body.find("Guests</td><td class=\"Totals\">Reported 2 of 5"), std::string::npos);
    EXPECT_NE(body.find("Groups</td><td class=\"Totals\">Reported 0 of 5"), std::string::npos);
    EXPECT_NE(body.find("Seaters</td><td class=\"Totals\">Reported 4 of 4"), std::string::npos);
}

TEST_F(GeneratorTest, AComparisonRestrictsOnlyTheItemsOfItsOwnKind) {
    // A guest condition on a Groups report restricts nothing ...
    CAReport groups = Report(kReportGroups);
    // All five groups stay, even those without a Smith: a condition on guests does not reach the
    // groups through their members.
    Add(groups, kTokenEqual, kLast, "Smith");
    EXPECT_EQ(Names(Body(groups)), "Unassigned,Smiths,Jones,Unassigned,Others");

    // ... on Groups and Guests only the nested guests.
    CAReport nested = Report(kReportGroupsAndGuests);
    Add(nested, kTokenEqual, kLast, "Smith");
    EXPECT_EQ(Names(Body(nested)), "Unassigned,Smiths,Ann,Smith,Bob,Smith,Jones,Unassigned,Others");

    // Joined by OR, a guest and a group comparison each restrict their own
    // kind alone.
    CAReport both = Report(kReportGroupsAndGuests);
    Add(both, kTokenEqual, kFirst, "Eve");
    Add(both, kTokenOr);
    Add(both, kTokenEqual, kGroupName, "Others");
    EXPECT_EQ(Names(Body(both)), "Others,Eve,Ray");

    // Uses a generator of its own instead of Body, because the masks are read from it after the
    // page is made.
    CAReportGenerator generator;
    CAReportPage page;
    ASSERT_TRUE(generator.Generate(both, {}, page));
    // A mask has one entry per item of the whole event, -1 for a pass and 0 for a fail. Eve is the
    // last of five guests and Others the last of five groups.
    EXPECT_EQ(generator.GetResultMask(1), (CAReportGenerator::Mask{0, 0, 0, 0, -1}));
    EXPECT_EQ(generator.GetResultMask(2), (CAReportGenerator::Mask{0, 0, 0, 0, -1}));
    // No comparison names a seater field, so the seaters' mask stays all true.
    EXPECT_TRUE(CAReportGenerator::IsAllTrue(generator.GetResultMask(3)));
}

TEST_F(GeneratorTest, AndOrAndParenthesesCombineMasks) {
    struct Case {
        std::vector<CACondition> filter;
        const char* guests;
    };
    const CACondition smith(kTokenEqual, kLast, "Smith");
    // Written in lower case on purpose: it excludes Ann only because letter case is ignored.
    const CACondition notAnn(kTokenNotEqual, kFirst, "ann");
    const CACondition ray(kTokenEqual, kLast, "Ray");
    const CACondition andOp(kTokenAnd, -1, ""), orOp(kTokenOr, -1, "");
    const CACondition open(kTokenOpen, -1, ""), close(kTokenClose, -1, "");
    // AND and OR rank alike and are taken from left to right. In the third case Smith OR Ray gives
    // Ann, Bob and Eve, and the AND then removes Ann. The fourth puts the AND in parentheses, so
    // it works on Ray alone and Ann stays.
    const Case cases[] = {
        {{smith, andOp, notAnn}, "Bob,Smith"},
        {{smith, orOp, ray}, "Ann,Smith,Bob,Smith,Eve,Ray"},
        {{smith, orOp, ray, andOp, notAnn}, "Bob,Smith,Eve,Ray"},
        {{smith, orOp, open, ray, andOp, notAnn, close}, "Ann,Smith,Bob,Smith,Eve,Ray"},
        {{open, smith, close, andOp, open, notAnn, close}, "Bob,Smith"},
    };
    for (const Case& c : cases) {
        // A fresh report for each case, since Add appends to the filter.
        CAReport report = Report(kReportGuests);
        for (const CACondition& token : c.filter) report.m_filter.Add(token);
        EXPECT_EQ(Names(Body(report)), c.guests) << report.GetFilterText();
    }
}

TEST_F(GeneratorTest, ComparisonsByFieldType) {
    Set(ann, kAge, "30");
    // Compared as text, "7" would come after "10" and Bob would pass "greater than 10". The same
    // holds for his gift of 9.99 below.
    Set(bob, kAge, "7");
    Set(cy, kAge, "abc");
    Set(ann, kGift, "12.5");
    Set(bob, kGift, "9.99");
    Set(ann, kVip, "1");
    Set(bob, kVip, "0");
    // Only "1" counts as checked here. Any other text, and the empty value of Dee and Eve, counts
    // as unchecked.
    Set(cy, kVip, "yes");
    struct Case {
        int token;
        int fieldId;
        const char* value;
        const char* guests;
    };
    // A check box knows only equal and not equal, so "greater than Checked" lists the same guests
    // as "not equal". With texts, "Ray" passes "at least R" because the longer text comes later,
    // and Lee is not less than "Lee".
    const Case cases[] = {
        {kTokenGreater, kAge, "10", "Ann,Smith"},          // numerically, not as text
        {kTokenLessEqual, kAge, "0", "Cy,Jones,Dee,Lee,Eve,Ray"},  // no number counts as 0
        {kTokenGreater, kGift, "10", "Ann,Smith"},
        {kTokenLess, kGift, "10", "Bob,Smith,Cy,Jones,Dee,Lee,Eve,Ray"},
        {kTokenEqual, kVip, "Checked", "Ann,Smith"},
        {kTokenEqual, kVip, "checked", "Ann,Smith"},
        {kTokenNotEqual, kVip, "Checked", "Bob,Smith,Cy,Jones,Dee,Lee,Eve,Ray"},
        {kTokenGreater, kVip, "Checked", "Bob,Smith,Cy,Jones,Dee,Lee,Eve,Ray"},
        {kTokenEqual, kVip, "Unchecked", "Bob,Smith,Cy,Jones,Dee,Lee,Eve,Ray"},
        {kTokenEqual, kLast, "SMITH", "Ann,Smith,Bob,Smith"},  // letter case ignored
        {kTokenGreaterEqual, kLast, "R", "Ann,Smith,Bob,Smith,Eve,Ray"},
        {kTokenLess, kLast, "Lee", "Cy,Jones"},
    };
    for (const Case& c : cases) {
        CAReport report = Report(kReportGuests);
        Add(report, c.token, c.fieldId, c.value);
        EXPECT_EQ(Names(Body(report)), c.guests) << report.GetFilterText();
    }
}

TEST_F(GeneratorTest, ASheetWithoutPassingItemsWritesNoHeadingButClosesItsTable) {
    CAReport report = Report(kReportGuests);
    Add(report, kTokenEqual, kLast, "Ray");
    const std::string body = Body(report);
    EXPECT_EQ(body.find("Sheet 1:"), std::string::npos);
    EXPECT_NE(body.find("<h2>Sheet 2: Extra</h2>"), std::string::npos);
    // The only table head is that of the second sheet, as the event header table has none.
    EXPECT_EQ(Count(body, "<thead"), 1);
    // One closing per sheet, the first sheet's included. The event header table closes with LF
    // line ends and so is not counted.
    EXPECT_EQ(Count(body, "</tbody>\r\n</table>"), 2);
}

TEST_F(GeneratorTest, SortsEachLevelByItsOwnSlot) {
    CAReport report = Report(kReportGroupsAndGuests);
    report.m_sheet = 0;
    // The first argument picks the level: 2 sorts the groups, 4 the guests nested in them. True
    // sorts downwards, so Bob comes before Ann.
    report.SetSortKey(2, 0, kGroupName, true);
    report.SetSortKey(4, 0, kFirst, true);
    // The groups happen to stand in the same order as without a key, so here only the guests show
    // that sorting took place.
    EXPECT_EQ(Names(Body(report)), "Unassigned,Dee,Lee,Smiths,Bob,Smith,Ann,Smith,Jones,Cy,Jones");
    report.SetSortKey(2, 0, kGroupName, false);
    // Now the groups go upwards while the guests keep their downward key. The unassigned group is
    // sorted by its name and has no fixed place.
    EXPECT_EQ(Names(Body(report)), "Jones,Cy,Jones,Smiths,Bob,Smith,Ann,Smith,Unassigned,Dee,Lee");
}

TEST_F(GeneratorTest, EventTextsAppearAsTextNeverAsMarkup) {
    const char* hostile = "<script>alert(1)</script> & Co";
    // The lines from here on put markup into each kind of text the page takes over: a guest's
    // value, the event, sheet, field and report names, and a filter value.
    Set(ann, kFirst, hostile);
    event.m_name = "A \"B\" <i>";
    event.GetSheet(1, 0).m_name = "<b>Main</b>";
    event.m_fields.Find(kLast)->m_name = "L<a>st";
    CAReport report = Report(kReportGuests);
    report.m_name = "<img src=x onerror=alert(2)>";
    Add(report, kTokenLess, kAge, "30");
    Add(report, kTokenOr);
    Add(report, kTokenNotEqual, kLast, "<x>");
    const std::string body = Body(report);

    EXPECT_NE(body.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co"), std::string::npos);
    EXPECT_NE(body.find("A &quot;B&quot; &lt;i&gt; Event Report"), std::string::npos);
    EXPECT_NE(body.find("&lt;img src=x onerror=alert(2)&gt;"), std::string::npos);
    EXPECT_NE(body.find("Sheet 1: &lt;b&gt;Main&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(body.find("L&lt;a&gt;st</th>"), std::string::npos);
    // The comparison signs of the filter text are escaped along with the names and values, so
    // "less than" appears as an entity as well.
    EXPECT_NE(body.find("$Guest.Age$ &lt; 30  OR  $Guest.L&lt;a&gt;st$ &lt;&gt; &lt;x&gt;"), std::string::npos);
    // The page's own markup uses none of these tags, so finding one means that an event text got
    // through unescaped.
    for (const char* markup : {"<script", "<img", "<b>", "<i>", "<x>", "<a>"})
        EXPECT_EQ(body.find(markup), std::string::npos) << markup;
}

TEST_F(GeneratorTest, TheDocumentDeclaresUtf8AndCarriesWindows1252TextsAsUtf8) {
    Set(ann, kFirst, "Ren\xE9");
    Set(bob, kFirst, "Gro\xDF");
    // In Windows-1252 the byte 80 is the euro sign, while in Latin-1 it is a control character, so
    // this name tells the two encodings apart.
    event.m_name = "Gala \x80";
    CAReport report = Report(kReportGuests);
    CAReportGenerator generator;
    CAReportPage page;
    ASSERT_TRUE(generator.Generate(report, {}, page));
    EXPECT_NE(page.body.find("Ren\xE9"), std::string::npos);  // the page texts stay in the model's bytes

    // The conversion to UTF-8 happens here, once for the whole page. A body that was already UTF-8
    // would have each byte of its accented letters encoded a second time.
    const std::string doc = CAReportGenerator::ComposeDocument(page);
    EXPECT_NE(doc.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(doc.find("Ren\xC3\xA9"), std::string::npos);
    EXPECT_NE(doc.find("Gro\xC3\x9F"), std::string::npos);
    EXPECT_NE(doc.find("Gala \xE2\x82\xAC Event Report"), std::string::npos);
    // The body sits inside the body element, the style in the style element.
    const std::size_t bodyOpen = doc.find("<body>");
    const std::size_t bodyClose = doc.find("</body>");
    ASSERT_NE(bodyOpen, std::string::npos);
    ASSERT_NE(bodyClose, std::string::npos);
    const std::size_t heading = doc.find("<h1>");
    EXPECT_GT(heading, bodyOpen);
    EXPECT_LT(heading, bodyClose);
    const std::size_t style = doc.find(page.style);
    ASSERT_NE(style, std::string::npos);
    EXPECT_LT(style, doc.find("</style>"));
    // The style must go in once only, not in the head and again with the body.
    EXPECT_EQ(Count(doc, "h1 {"), 1);
    // The encoding has to be declared before the first text that a browser decodes.
    EXPECT_LT(doc.find("<meta"), doc.find("<title>"));
}

TEST_F(GeneratorTest, StaleDefinitionsNeverCrash) {
    // A sheet index that is no longer a sheet lists no table.
    CAReport gone = Report(kReportSeatersAndGuests);
    // Each kind has two sheets, so 7 lies past the end. The page still gets its header and totals,
    // with question marks for the sheet's name.
    gone.m_sheet = 7;
    gone.m_addTotals = 1;
    std::string body = Body(gone);
    EXPECT_EQ(Count(body, "<thead"), 0);
    // The backslashes keep the question marks and the quote from being read as a trigraph. The
    // page holds four plain question marks.
    EXPECT_NE(body.find("Seaters and Guests; Sheet '?\?\?\?'"), std::string::npos);
    EXPECT_NE(body.find("Reported 0 of 4"), std::string::npos);
    gone.m_sheet = -5;
    EXPECT_EQ(Count(Body(gone), "<thead"), 0);

    // A sort key whose field was deleted is passed over.
    CAReport key = Report(kReportGuests);
    key.SetSortKey(1, 0, 5555, false);
    EXPECT_EQ(Names(Body(key)), "Ann,Smith,Bob,Smith,Cy,Jones,Dee,Lee,Eve,Ray");

    // A comparison on a field that is a column of no list restricts nothing.
    event.m_fields.Find(kAge)->m_flags = 0;
    CAReport kindless = Report(kReportGuests);
    Add(kindless, kTokenEqual, kAge, "3");
    EXPECT_EQ(Names(Body(kindless)), "Ann,Smith,Bob,Smith,Cy,Jones,Dee,Lee,Eve,Ray");

    // A damaged report kind lists nothing but still makes a page.
    CAReport damaged = Report(42);
    damaged.m_addTotals = 1;
    body = Body(damaged);
    EXPECT_EQ(Count(body, "<thead"), 0);
    EXPECT_NE(body.find("Reported 0 of 5"), std::string::npos);

    // A column list naming a field that is gone shows nothing for it.
    event.GetColumns(2).Add(6666);
    CAReport groups = Report(kReportGroups);
    EXPECT_EQ(Names(Body(groups)), "Unassigned,Smiths,Jones,Unassigned,Others");
}

TEST_F(GeneratorTest, AMemberOutsideAOneSheetScopeIsListedOnlyWithoutAGuestCondition) {
    // Eve (guest sheet 1) joins the Smiths (group sheet 0).
    event.MoveGuest(eve, -1, -1, smiths, -2, -1, -1);
    CAReport report = Report(kReportGroupsAndGuests);
    report.m_sheet = 0;
    // Without a guest condition a group lists all its members, including one whose own guest sheet
    // is not the reported one.
    EXPECT_NE(Body(report).find("Eve</td>"), std::string::npos);
    // The condition is true for all five guests, so only the sheet scope can take Eve out: once
    // guests are filtered, a guest outside the reported sheet no longer passes.
    Add(report, kTokenNotEqual, kLast, "Nobody");
    EXPECT_EQ(Body(report).find("Eve</td>"), std::string::npos);
}

TEST_F(GeneratorTest, AFilterThatDoesNotCompileMakesNoPage) {
    CAReport report = Report(kReportGuests);
    Add(report, kTokenEqual, kLast, "Smith");
    // An operator with nothing after it. The position reported is the token's index from 0: the
    // comparison is 0 and this AND is 1.
    Add(report, kTokenAnd);
    CAReportGenerator generator;
    CAReportPage page;
    // Stands for a page left from an earlier run. A failed Generate must clear it, so that no
    // caller shows old text as the new report.
    page.body = "old";
    EXPECT_FALSE(generator.Generate(report, {}, page));
    EXPECT_EQ(report.GetErrorId(), 792);
    EXPECT_EQ(report.GetErrorPosition(), 1);
    EXPECT_TRUE(page.body.empty());

    SetCurrentEvent(nullptr);
    // Has no filter, so the failure can only come from there being no current event.
    CAReport plain = Report(kReportGuests);
    EXPECT_FALSE(generator.Generate(plain, {}, page));
    SetCurrentEvent(&event);
}

TEST_F(GeneratorTest, GenerationLeavesThePendingErrorAsItWas) {
    Set(ann, kAge, "not a number");
    CAReport report = Report(kReportGuests);
    // Neither the guest's value nor the one compared with is a number, so both conversions fail
    // while the page is made.
    Add(report, kTokenGreater, kAge, "x");
    GetUIState().SetError(0);
    Body(report);
    EXPECT_EQ(GetUIState().GetErrorId(), 0);
    // An error that was already pending must survive with both its number and its text, not just
    // fail to be replaced by a new one.
    GetUIState().SetError(123, "kept");
    Body(report);
    EXPECT_EQ(GetUIState().GetErrorId(), 123);
    EXPECT_EQ(GetUIState().GetErrorText(), "kept");
    // The UI state is shared by the tests of the program, so the error is cleared again for those
    // that run later.
    GetUIState().SetError(0);
}

}  // namespace
