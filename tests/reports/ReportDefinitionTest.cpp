// Report definitions: the filter compiler, the texts, sorting, copies and
// the stored record.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAGuest.h"
#include "model/CAReport.h"
#include "platform/core/Archive.h"

namespace {

constexpr int kLast = 454;   // Guest.Last, a string
constexpr int kFirst = 452;  // Guest.First
constexpr int kGroupName = 351;
constexpr int kGroupCompany = 353;
constexpr int kUnknownField = 9999;
// How a field or sheet that is gone is named (escaped against trigraphs).
const std::string kGone = "?\?\?\?";

// Gives each test an event with a small, known set of fields and makes it the current one. Reports
// and conditions are built without being handed an event, so this is how they come to find field
// names and types.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starting from an empty table leaves exactly the six built-in fields and three user
        // fields added below, so that kUnknownField is sure to be missing.
        event.m_fields.RemoveAll();
        for (int id : {kLast, kFirst, 450, 351, 353, 401})
            event.m_fields[id] = GetBuiltInField(id, 0);
        // Integer, currency and check-box fields of our own.
        AddUserField(1024, CAFieldType::kInteger, "Age");
        AddUserField(1025, CAFieldType::kCurrency, "Gift");
        AddUserField(1026, CAFieldType::kCheckBox, "Vip");
        SetCurrentEvent(&event);
    }
    // The current event is a pointer to this fixture's member, so it is reset before the member is
    // destroyed.
    void TearDown() override { SetCurrentEvent(nullptr); }

    void AddUserField(int id, int type, const char* name) {
        CAField field;
        field.SetId(id);
        field.m_name = name;
        field.m_type.m_type = type;
        field.m_width = 10;
        field.m_flags = 0x1119;
        event.m_fields[id] = field;
    }

    CAEvent event;
};

// Builds a filter from a line of words: "(" ")" "AND" "OR" are themselves,
// "?" a comparison on a field the event does not define, "#" a stored token
// no filter can hold (42), and any other word a comparison Last = word.
CAArray<CACondition, CACondition&> Filter(const std::string& line) {
    CAArray<CACondition, CACondition&> filter;
    std::istringstream words(line);
    std::string w;
    // Words are split at blanks only, so parentheses need blanks around them: "(A" would fall
    // through to the last branch and become a comparison with the value "(A".
    while (words >> w) {
        if (w == "(") filter.Add(CACondition(kTokenOpen, -1, ""));
        else if (w == ")") filter.Add(CACondition(kTokenClose, -1, ""));
        else if (w == "AND") filter.Add(CACondition(kTokenAnd, -1, ""));
        else if (w == "OR") filter.Add(CACondition(kTokenOr, -1, ""));
        else if (w == "?") filter.Add(CACondition(kTokenEqual, kUnknownField, "x"));
        else if (w == "#") filter.Add(CACondition(42, kLast, "x"));
        else filter.Add(CACondition(kTokenEqual, kLast, w));
    }
    return filter;
}

std::string Triples(const std::vector<std::int32_t>& t) {
    std::string out;
    // Adding 2 to the index, rather than taking 2 from the size, keeps an empty vector from
    // wrapping round. One or two numbers left over at the end are not printed.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        if (!out.empty()) out += ' ';
        out += "(" + std::to_string(t[i]) + "," + std::to_string(t[i + 1]) + "," + std::to_string(t[i + 2]) + ")";
    }
    return out;
}

TEST_F(ReportTest, CompilesFiltersIntoTriplesInEvaluationOrder) {
    struct Case {
        const char* filter;
        const char* triples;
    };
    // A triple is operator, left, right: 2 for AND, 3 for OR, 4 for a filter of one comparison,
    // whose right is -1. Operands from 0 up are token indices, parentheses counted. A negative one
    // is an earlier result: two comparisons are known by their negated second index, which is at
    // least 2, whereas the first may be 0 and has no negative. AND does not bind tighter: A OR B
    // AND C gives (3,0,2), then (2,-2,4).
    const Case cases[] = {
        {"", ""},
        {"A", "(4,0,-1)"},
        {"A AND B", "(2,0,2)"},
        {"A OR B AND C", "(3,0,2) (2,-2,4)"},
        {"( A )", "(4,1,-1)"},
        {"( ( A ) )", "(4,2,-1)"},
        {"A AND ( B OR C )", "(3,3,5) (2,0,-5)"},
        {"( A AND B ) OR C", "(2,1,3) (3,-3,6)"},
        {"A AND B AND C AND D", "(2,0,2) (2,-2,4) (2,-2,6)"},
        {"( A OR B ) AND ( C OR D )", "(3,1,3) (3,7,9) (2,-3,-9)"},
    };
    // A triple whose left operand is already a result keeps that result's number. In A AND B AND C
    // AND D the second triple (2,-2,4) is therefore again called -2 by the third, (2,-2,6), and
    // not -4. Two parenthesised pairs keep separate numbers, -3 and -9 in the last case.
    for (const Case& c : cases) {
        CAReport report;
        report.m_filter = Filter(c.filter);
        EXPECT_TRUE(report.CompileFilter()) << c.filter;
        EXPECT_EQ(Triples(report.GetCompiledFilter()), c.triples) << c.filter;
        EXPECT_EQ(report.GetErrorId(), -1) << c.filter;
    }
}

TEST_F(ReportTest, RefusesMalformedFiltersAtTheFaultyToken) {
    struct Case {
        const char* filter;
        int error;
        int position;
    };
    // Positions are token indices from 0, parentheses included. "A AND" blames the operator at 1
    // for its missing operand, and "( ( A" the inner parenthesis at 1, not the end of the line.
    // 791 is an unknown field, 792 an unexpected token, 793 a closing parenthesis without its
    // match and 794 a filter that does not end as it should.
    const Case cases[] = {
        {"A B", 794, 1},
        {"A AND B C", 792, 2},
        {"AND A", 792, 0},
        {"A AND", 792, 1},
        {"( A", 794, 0},
        {"( ( A", 794, 1},
        {"A )", 792, 1},
        {") A", 792, 0},
        {"( A B )", 793, 3},
        {"( )", 792, 1},
        {"( A ) B", 792, 3},
        {"A ( B )", 794, 3},
        {"OR", 792, 0},
        {"(", 794, 0},
        // A field check comes before any parsing.
        {") ) ?", 791, 2},
        {"A AND ?", 791, 2},
        // A stored token outside the table (a damaged file) ends the
        // compilation at that token.
        {"#", 792, 0},
        {"A AND #", 792, 2},
        {"( # )", 792, 1},
        {"A #", 792, 1},
    };
    for (const Case& c : cases) {
        CAReport report;
        report.m_filter = Filter(c.filter);
        EXPECT_FALSE(report.CompileFilter()) << c.filter;
        EXPECT_EQ(report.GetErrorId(), c.error) << c.filter;
        EXPECT_EQ(report.GetErrorPosition(), c.position) << c.filter;
        // Holds for each case, also where the parser had gone some way before it met the fault.
        EXPECT_TRUE(report.GetCompiledFilter().empty()) << c.filter;
    }
}

TEST_F(ReportTest, ErrorTextsNameTheTokenIndex) {
    CAReport report;
    report.m_filter = Filter("A AND ?");
    ASSERT_FALSE(report.CompileFilter());
    // One report is compiled again and again here, so each text must come from the latest run.
    // Items are numbered from 0: item 2 is the third token.
    EXPECT_EQ(report.GetErrorText(), "Report Error.\r\nUnknown field found in item 2.");
    report.m_filter = Filter("A AND");
    ASSERT_FALSE(report.CompileFilter());
    EXPECT_EQ(report.GetErrorText(), "Report Error.\r\nUnexpected operator found in item 1.");
    report.m_filter = Filter("( A B )");
    ASSERT_FALSE(report.CompileFilter());
    EXPECT_EQ(report.GetErrorText(), "Report Error.\r\nMissing matching '(' operator for item 3.");
    report.m_filter = Filter("( A");
    ASSERT_FALSE(report.CompileFilter());
    EXPECT_EQ(report.GetErrorText(),
              "Report Error.\r\nUnexpected end of report filter found. Missing matching operand or operator for "
              "item 0.");
}

TEST_F(ReportTest, AFailedCompilationLeavesNoTriplesOfAnEarlierOrPartialRun) {
    CAReport report;
    report.m_filter = Filter("A AND B");
    ASSERT_TRUE(report.CompileFilter());
    ASSERT_FALSE(report.GetCompiledFilter().empty());

    // These fail only after a triple was made.
    for (const char* filter : {"( A AND B", "A AND B )"}) {
        report.m_filter = Filter(filter);
        EXPECT_FALSE(report.CompileFilter()) << filter;
        EXPECT_TRUE(report.GetCompiledFilter().empty()) << filter;
    }
    // A later success clears the error id but keeps the last position.
    report.m_filter = Filter("A");
    EXPECT_TRUE(report.CompileFilter());
    EXPECT_EQ(report.GetErrorId(), -1);
    // 3 is the index of the stray ")" in the run before. The position therefore means something
    // only while the error id is not -1.
    EXPECT_EQ(report.GetErrorPosition(), 3);
}

TEST_F(ReportTest, TokenClasses) {
    EXPECT_EQ(CAReport::GetTokenClass(kTokenOpen), 2);
    EXPECT_EQ(CAReport::GetTokenClass(kTokenClose), 3);
    EXPECT_EQ(CAReport::GetTokenClass(kTokenAnd), 1);
    EXPECT_EQ(CAReport::GetTokenClass(kTokenOr), 1);
    // Relies on the comparison operators being numbered without a gap from kTokenEqual to
    // kTokenLess. The next loop takes values on both sides of the token table, which form a class
    // of their own, 4.
    for (int token = kTokenEqual; token <= kTokenLess; ++token) EXPECT_EQ(CAReport::GetTokenClass(token), 0);
    for (int token : {-1, -2, 10, 1000}) EXPECT_EQ(CAReport::GetTokenClass(token), 4);
}

TEST_F(ReportTest, TokenAndFilterTexts) {
    EXPECT_EQ(CACondition(kTokenEqual, kLast, "Smith").GetText(), " $Guest.Last$ = Smith");
    EXPECT_EQ(CACondition(kTokenNotEqual, kUnknownField, "x").GetText(), " $" + kGone + "$ <> x");
    EXPECT_EQ(CACondition(kTokenAnd, -1, "").GetText(), " AND");
    EXPECT_EQ(CACondition().GetText(), " ");
    // Only the operator decides; the field and value given here make no difference.
    EXPECT_TRUE(CACondition(kTokenOr, 5, "v").IsLogical());
    EXPECT_FALSE(CACondition(kTokenLess, 5, "v").IsLogical());
    EXPECT_STREQ(CACondition::GetOperatorText(42), "");

    CAReport report;
    EXPECT_EQ(report.GetFilterText(), "-");
    report.m_filter.Add(CACondition(kTokenEqual, kLast, "Smith"));
    report.m_filter.Add(CACondition(kTokenAnd, -1, ""));
    report.m_filter.Add(CACondition(kTokenGreaterEqual, kFirst, "Ann"));
    // Each token's text begins with a blank and the filter text adds another after it, hence the
    // double blanks in the middle and the single one at the end. An empty filter gives "-"
    // instead.
    EXPECT_EQ(report.GetFilterText(), " $Guest.Last$ = Smith  AND  $Guest.First$ >= Ann ");
}

TEST_F(ReportTest, DescriptionNamesKindSheetKeysAndTotals) {
    event.m_groupSheets.Add(CASheet("Family", 0, -1));
    event.m_groupSheets.Add(CASheet("Friends", 0, -1));

    CAReport report;
    report.m_view = kReportGroupsAndGuests;
    // Slot 2 orders the groups and slot 4 the guests within a group; they appear as Primary and
    // Secondary. Company is set to descend, which the description does not show.
    report.SetSortKey(2, 0, kGroupName, false);
    report.SetSortKey(2, 1, kGroupCompany, true);
    report.SetSortKey(4, 0, kLast, false);
    report.SetSortKey(4, 1, kFirst, false);
    EXPECT_EQ(report.GetDescription(), "Groups and Guests; All Sheets; Primary(Name, Company); Secondary(Last, First); Totals");

    // Sheets are counted from 0, so 1 is the second one added, and -1 stands for all of them.
    report.m_sheet = 1;
    report.m_addTotals = 0;
    EXPECT_EQ(report.GetDescription(), "Groups and Guests; Sheet 'Friends'; Primary(Name, Company); Secondary(Last, First)");

    // Only the outer level of a one-level report; a slot lists at most its
    // own three keys although the next slot holds keys too.
    report.m_view = kReportGuests;
    report.m_sheet = -1;
    report.SetSortKey(1, 0, kLast, false);
    report.SetSortKey(1, 1, kFirst, false);
    report.SetSortKey(1, 2, 450, false);
    EXPECT_EQ(report.GetDescription(), "Guests; All Sheets; Primary(Last, First, ID)");

    // Keys stop at the first empty one.
    report.SetSortKey(1, 1, 0, false);
    EXPECT_EQ(report.GetDescription(), "Guests; All Sheets; Primary(Last)");
}

TEST_F(ReportTest, DescriptionOfStaleSheetsAndKeysNamesThemAsUnknown) {
    event.m_seaterSheets.Add(CASheet("Hall", 0, -1));
    CAReport report;
    report.m_view = kReportSeaters;
    report.m_addTotals = 0;
    // Just one seater sheet exists, so index 3 is stale; index 0 below finds it.
    report.m_sheet = 3;
    report.SetSortKey(3, 0, kUnknownField, false);
    EXPECT_EQ(report.GetDescription(), "Seaters; Sheet '" + kGone + "'; Primary(" + kGone + ")");
    report.m_sheet = 0;
    EXPECT_EQ(report.GetDescription(), "Seaters; Sheet 'Hall'; Primary(" + kGone + ")");
    // A damaged kind has no name and no sheets.
    report.m_view = 17;
    // Sheet 0 was found a moment ago for the seaters, but a kind of 17 has no sheet list to look
    // it up in. No sort keys are listed either, although slot 3 still holds one.
    EXPECT_EQ(report.GetDescription(), "; Sheet '" + kGone + "'");
}

TEST_F(ReportTest, SortLevels) {
    // Indexed by report kind, giving the sort slot of the outer rows and of the guest rows. The
    // two differ only for kinds 3 and 5, the ones with guests inside groups or seaters; elsewhere
    // asking for the guest level gives the outer slot.
    const int outer[] = {0, 1, 2, 2, 3, 3};
    const int guest[] = {0, 1, 2, 4, 3, 5};
    CAReport report;
    for (int kind = 0; kind <= 5; ++kind) {
        report.m_view = kind;
        EXPECT_EQ(report.GetSortLevel(false), outer[kind]) << kind;
        EXPECT_EQ(report.GetSortLevel(true), guest[kind]) << kind;
        EXPECT_EQ(report.HasGuestLevel(), kind == 3 || kind == 5) << kind;
    }
    report.m_view = 9;
    EXPECT_EQ(report.GetSortLevel(false), 0);
    EXPECT_EQ(report.GetSortLevel(true), 0);

    report.m_view = kReportGroups;
    report.SetSortKey(2, 0, kGroupName, false);
    report.SetSortKey(4, 0, kLast, false);
    EXPECT_TRUE(report.IsSorted(false));
    // GetSortLevel(true) answers slot 2 for this kind, and that slot has a key, yet the report
    // does not count as sorted by guests. IsSorted() must look at HasGuestLevel() as well as at
    // the keys.
    EXPECT_FALSE(report.IsSorted(true));  // no guest level
    report.m_view = kReportGroupsAndGuests;
    EXPECT_TRUE(report.IsSorted(true));
    report.m_view = kReportSeatersAndGuests;
    // This kind sorts its outer rows by slot 3, which has no key; those in slots 2 and 4 do not
    // count for it.
    EXPECT_FALSE(report.IsSorted(false));
}

// Turns a sort into a string that is easy to compare: Add numbers the guests from 1 in the order
// they are added, and Sorted returns their ids in the order the report puts them. "213" thus means
// that the second guest came first.
class SortTest : public ReportTest {
protected:
    // Guests with (Last, First, Age, Gift) values; ids 1, 2, ...
    void Add(const char* last, const char* first, const char* age = "", const char* gift = "") {
        CAGuest guest;
        guest.SetId(static_cast<int>(guests.size()) + 1);
        guest.m_values.SetText(kLast, last);
        guest.m_values.SetText(kFirst, first);
        guest.m_values.SetText(1024, age);
        guest.m_values.SetText(1025, gift);
        guests.push_back(guest);
    }
    std::string Sorted(const CAReport& report) {
        // The items point into guests, which therefore must not grow until the ids are read. Ids
        // are joined without a separator, so the result is unambiguous for up to nine guests.
        std::vector<const CAIdObject*> items;
        for (const CAGuest& g : guests) items.push_back(&g);
        report.SortItems(1, items);
        std::string ids;
        for (const CAIdObject* item : items) ids += std::to_string(item->GetId());
        return ids;
    }
    std::vector<CAGuest> guests;
};

TEST_F(SortTest, SortsByUpToThreeKeysEachWithinTheRunsOfTheLast) {
    Add("Smith", "Bob", "30");  // 1
    Add("Adams", "Zoe", "30");  // 2
    Add("Smith", "Ann", "40");  // 3
    Add("Smith", "Ann", "20");  // 4
    Add("Adams", "Amy", "50");  // 5
    CAReport report;
    EXPECT_EQ(Sorted(report), "12345");  // no key: untouched

    report.SetSortKey(1, 0, kLast, false);
    report.SetSortKey(1, 1, kFirst, false);
    report.SetSortKey(1, 2, 1024, true);
    // Amy (5) precedes Zoe (2) among the Adamses. Of the Smiths the two Anns come before Bob (1),
    // and as age descends, 40 (3) stands before 20 (4).
    EXPECT_EQ(Sorted(report), "52341");

    // A descending key reverses only what differs; key 3 sorts only the
    // stretches equal under key 2.
    report.SetSortKey(1, 0, kLast, true);
    EXPECT_EQ(Sorted(report), "34152");

    // With key 2 empty, key 3 is ignored: equal last names keep no order
    // by age.
    report.SetSortKey(1, 1, 0, false);
    report.SetSortKey(1, 0, kLast, false);
    const std::string byLast = Sorted(report);
    // Both Adamses, 2 and 5, must come first, but their order is left open: the sort does not
    // promise to keep the original order of equal items.
    EXPECT_EQ(byLast.substr(0, 2) == "25" || byLast.substr(0, 2) == "52", true) << byLast;
}

TEST_F(SortTest, ComparesNumbersAsNumbersAndTextsByteWise) {
    Add("abe", "", "9", "12.5");     // 1
    Add("Zed", "", "10", "2");       // 2
    Add("\xE9tienne", "", "-3", "not a number");  // 3 (e acute sorts after ASCII)
    CAReport report;
    report.SetSortKey(1, 0, kLast, false);
    // 'Z' is 0x5A and 'a' is 0x61, so "Zed" leads. 0xE9 comes last as 233; read as a signed char
    // it would be -23 and come first.
    EXPECT_EQ(Sorted(report), "213");  // case-sensitive, unsigned bytes
    report.SetSortKey(1, 0, 1024, false);
    // -3, 9, 10. Compared as texts, "10" would come before "9".
    EXPECT_EQ(Sorted(report), "312");
    report.SetSortKey(1, 0, 1025, false);
    EXPECT_EQ(Sorted(report), "321");  // a text that is no number counts as 0
}

TEST_F(SortTest, AKeyWhoseFieldIsGoneEndsTheSortThere) {
    Add("B", "x");
    Add("A", "y");
    Add("A", "x");
    CAReport report;
    report.SetSortKey(1, 0, kLast, false);
    report.SetSortKey(1, 1, kUnknownField, false);
    report.SetSortKey(1, 2, kFirst, false);
    const std::string ids = Sorted(report);
    // Guest 1, the only B, is last under the first key. The two A guests may stand in either
    // order, because the third key, which would put 3 before 2, is not reached.
    EXPECT_EQ(ids.back(), '1');
    report.SetSortKey(1, 0, kUnknownField, false);
    EXPECT_EQ(Sorted(report), "123");
}

TEST_F(SortTest, SortedListsAgreeWithTheFieldComparison) {
    // Values near the edges of each kind's order: signs, the integer range,
    // texts that share their first eight bytes, embedded NULs, high bytes.
    const std::vector<std::string> ints = {"0", "-1", "1", "-2147483648", "2147483647", "12", "-12", "7", "x"};
    const std::vector<std::string> numbers = {"0", "-0", "-1.5", "1.5", "1e-300", "-1e308", "1e308", "2", "12.5"};
    // The explicit lengths keep the trailing NUL in the string; without them "ab\0" would be the
    // same as "ab".
    const std::vector<std::string> texts = {"", "a", "ab", std::string("ab\0", 3), "abcdefgh", "abcdefghi",
                                            std::string("abcdefgh\0", 9), "abcdefgha", "\xE9", "Z", "abcdefgh"};
    struct Case {
        int fieldId;
        const std::vector<std::string>* values;
    };
    for (const Case& c : {Case{1024, &ints}, Case{1025, &numbers}, Case{kLast, &texts}}) {
        for (bool descending : {false, true}) {
            guests.clear();
            for (const std::string& v : *c.values) {
                Add("", "");
                guests.back().m_values.SetText(c.fieldId, v);
            }
            CAReport report;
            report.SetSortKey(1, 0, c.fieldId, descending);
            // The pointers are collected only after the last Add, since a growing vector moves its
            // guests.
            std::vector<const CAIdObject*> items;
            for (const CAGuest& g : guests) items.push_back(&g);
            report.SortItems(1, items);
            const CAField& field = *event.m_fields.Find(c.fieldId);
            // Comparing neighbours is enough for an ordered list. Zero is allowed, as equal values
            // may stand in either order, and the direction is passed on so that a descending list
            // is also expected to give no positive result.
            for (std::size_t i = 1; i < items.size(); ++i)
                EXPECT_LE(CAReport::CompareByField(field, descending, *items[i - 1], *items[i]), 0)
                    << c.fieldId << " at " << i << ": " << items[i - 1]->GetFieldText(c.fieldId) << " / "
                    << items[i]->GetFieldText(c.fieldId);
        }
    }
    // Values that compare equal leave the order to the next key.
    guests.clear();
    Add("b", "", "", "-0");
    Add("a", "", "", "0");
    CAReport report;
    report.SetSortKey(1, 0, 1025, false);
    report.SetSortKey(1, 1, kLast, false);
    // -0 and 0 are equal, so the second key decides and "a" (2) comes before "b" (1). An order
    // that told the two zeros apart could give "12".
    EXPECT_EQ(Sorted(report), "21");

    // The field comparison itself: numbers as numbers, texts byte-wise.
    CAGuest a, b;
    a.m_values.SetText(1025, "-0");
    b.m_values.SetText(1025, "0");
    EXPECT_EQ(CAReport::CompareByField(*event.m_fields.Find(1025), false, a, b), 0);
    a.m_values.SetText(kLast, "ab");
    b.m_values.SetText(kLast, std::string("ab\0", 3));
    // The shorter text comes first when it begins the longer one. A comparison that stopped at the
    // NUL would call them equal.
    EXPECT_EQ(CAReport::CompareByField(*event.m_fields.Find(kLast), false, a, b), -1);
    EXPECT_EQ(CAReport::CompareByField(*event.m_fields.Find(kLast), true, a, b), 1);
}

TEST_F(ReportTest, CopiesAndComparesTheDefinitionButNotTheCompilerState) {
    CAReport a;
    EXPECT_EQ(a.GetId(), -1);
    EXPECT_EQ(a.m_name, "Untitled");
    EXPECT_EQ(a.m_view, kReportSeatersAndGuests);
    EXPECT_EQ(a.m_sheet, -1);
    EXPECT_EQ(a.m_addTotals, 1);
    EXPECT_EQ(a.m_fontSize, kReportFontMedium);

    a.m_filter = Filter("A AND");
    ASSERT_FALSE(a.CompileFilter());
    CAReport b(a);
    // Equality leaves out the error state: a still carries its failed compilation, while the copy
    // starts with no error and no position.
    EXPECT_EQ(b, a);
    EXPECT_EQ(b.GetErrorId(), -1);
    EXPECT_EQ(b.GetErrorPosition(), -1);
    EXPECT_TRUE(b.GetErrorText().empty());

    CAReport c;
    c = a;
    EXPECT_EQ(c, a);
    EXPECT_EQ(c.GetErrorId(), -1);

    // Each part of the definition counts, texts case-sensitively.
    auto differs = [&](auto change) {
        // Starts from a copy of a, so only the change passed in can make the two differ.
        CAReport d(a);
        change(d);
        return !(d == a);
    };
    EXPECT_TRUE(differs([](CAReport& d) { d.m_text2 = "x"; }));
    EXPECT_TRUE(differs([](CAReport& d) { d.m_name = "untitled"; }));
    EXPECT_TRUE(differs([](CAReport& d) { d.SetId(7); }));
    // The key itself stays 0; the direction of an unused key alone is enough to make two reports
    // unequal.
    EXPECT_TRUE(differs([](CAReport& d) { d.SetSortKey(5, 2, 0, true); }));
    EXPECT_TRUE(differs([](CAReport& d) { d.m_filter[0].m_value = "a"; }));
    EXPECT_TRUE(differs([](CAReport& d) { d.m_fontSize = 0; }));
    EXPECT_FALSE(differs([](CAReport& d) { d.CompileFilter(); }));

    std::unique_ptr<CAIdObject> clone(a.Clone());
    ASSERT_NE(dynamic_cast<CAReport*>(clone.get()), nullptr);
    EXPECT_EQ(*static_cast<CAReport*>(clone.get()), a);
}

// The name, second text, kind, sheet, totals and font size all differ from what a new report
// holds, so a member that is not stored or not read back shows up when the two are compared.
CAReport SampleReport() {
    CAReport report;
    report.SetId(3);
    report.m_name = "Caf\xE9 list";
    report.m_text2 = "kept";
    report.m_view = kReportGroupsAndGuests;
    report.m_sheet = 1;
    report.m_addTotals = 0;
    report.SetSortKey(2, 0, kGroupName, true);
    report.SetSortKey(4, 2, kLast, false);
    report.m_fontSize = kReportFontSmallest;
    report.m_filter.Add(CACondition(kTokenEqual, kLast, "Smith"));
    report.m_filter.Add(CACondition(kTokenOr, -1, ""));
    return report;
}

TEST_F(ReportTest, RecordRoundTripsInTheNewestLayout) {
    CAReport report = SampleReport();
    bq::Archive out;
    // Each text costs one length byte here: the name has 9 characters and takes 10, "Smith" takes
    // 6. The 72 bytes are 18 integers, one block for the keys and one for the directions.
    // Altogether that makes 204.
    report.Serialize(out);
    // id, 2 texts, 3 ints, 2 x 72 bytes, font size, count, 2 tokens.
    EXPECT_EQ(out.Buffer().size(), 4u + 10 + 5 + 12 + 144 + 4 + 2 + (4 + 4 + 6) + (4 + 4 + 1));

    bq::Archive in(out.BufferAsString());
    // The version tells Serialize which parts to expect when reading, so it must be set before the
    // call.
    in.SetFileVersion(8);
    CAReport read;
    read.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(read, report);
}

TEST_F(ReportTest, OlderRecordsLackTheSortBlocksAndTheFontSize) {
    // Written by hand as a version 2 and a version 5 file holds it.
    auto record = [](bool sortBlocks, bool fontSize) {
        bq::Archive ar;
        ar.WriteInt32(4);
        ar.WriteText("Old");
        ar.WriteText("");
        ar.WriteInt32(kReportSeaters);
        ar.WriteInt32(-1);
        ar.WriteInt32(1);
        if (sortBlocks) {
            // The 18 integers are six slots of three keys. Index 9 is 3 * 3 + 0, the first key of
            // slot 3, and the same place in the second block makes it descend.
            for (int i = 0; i < 18; ++i) ar.WriteInt32(i == 9 ? kGroupName : 0);
            for (int i = 0; i < 18; ++i) ar.WriteInt32(i == 9 ? 1 : 0);
        }
        if (fontSize) ar.WriteInt32(0);
        ar.WriteCount(1);
        ar.WriteInt32(kTokenOpen);
        ar.WriteInt32(-1);
        ar.WriteText("");
        return ar.BufferAsString();
    };

    // Starts from a filled report rather than a new one, so that reading must reset what the old
    // record lacks: the keys in slots 2 and 4 and the font size. The two conditions it had must be
    // replaced by the one in the record, not added to.
    CAReport v2 = SampleReport();
    bq::Archive in2(record(false, false));
    in2.SetFileVersion(2);
    v2.Serialize(in2);
    EXPECT_TRUE(in2.AtEnd());
    EXPECT_EQ(v2.m_name, "Old");
    EXPECT_EQ(v2.GetSortKey(2, 0), 0);
    EXPECT_EQ(v2.GetSortKey(4, 2), 0);
    EXPECT_EQ(v2.m_fontSize, kReportFontMedium);
    ASSERT_EQ(v2.m_filter.GetSize(), 1);

    CAReport v5;
    // Version 5 lies between the two changes: it has the sort blocks but not yet the font size.
    bq::Archive in5(record(true, false));
    in5.SetFileVersion(5);
    v5.Serialize(in5);
    EXPECT_TRUE(in5.AtEnd());
    EXPECT_EQ(v5.GetSortKey(3, 0), kGroupName);
    EXPECT_TRUE(v5.IsSortDescending(3, 0));
    EXPECT_EQ(v5.m_fontSize, kReportFontMedium);
}

TEST_F(ReportTest, AFilterCountBeyondTheRecordIsRefused) {
    bq::Archive ar;
    CAReport report;
    report.Serialize(ar);
    std::string bytes = ar.BufferAsString();
    // The last two bytes are the empty filter's count.
    bytes[bytes.size() - 2] = '\xF0';
    bytes[bytes.size() - 1] = '\x7F';
    bq::Archive in(bytes);
    CAReport read;
    EXPECT_THROW(read.Serialize(in), bq::ArchiveException);
}

}  // namespace
