// The Placement Cards and Card Details dialogs' page models, and the event
// operations that keep what they edit.

#include <gtest/gtest.h>

#include "RecordingSurface.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "platform/core/InvalidArgument.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tools/CACardPrintPage.h"
#include "tools/CACardPrinting.h"
#include "tools/CACardTypePage.h"

namespace {

// Ids of built-in seater fields. The first two are also columns of the event, so the page offers
// them in its field list; kComments is defined but not a column, so the tests can insert it
// although the list leaves it out.
constexpr int kName = 401, kSeats = 405, kComments = 408;

// A non-zero id makes an item that prints a field and leaves the text empty. Id 0, as in T, marks
// literal text.
CACardField F(int id, int align = kCardAlignCenter) { return {id, "", align}; }
CACardField T(const char* text, int align = kCardAlignCenter) { return {0, text, align}; }

// An event with the three seater fields above, a sheet of seaters and one
// of groups, current so that changes mark it modified.
class CardPageTest : public testing::Test {
protected:
    // Cards are numbered from 1 along m_seaterOrder, so 21, 22 and 23 are cards 1, 2 and 3. No
    // seats value is set, which is why the printing test below expects "Seats: 0". Field 351
    // belongs to groups and is defined here so that a seater print can refer to a field that
    // exists but is of the wrong kind.
    void SetUp() override {
        for (int id : {kName, kSeats, kComments, 351}) event.m_fields.SetAt(id, GetBuiltInField(id));
        for (int id : {kName, kSeats}) event.m_seaterColumns.Add(id);
        event.m_groupColumns.Add(351);
        for (int id : {21, 22, 23}) {
            event.m_seaters[id].SetId(id);
            event.m_seaters[id].m_values.SetAt(kName, "T" + std::to_string(id));
            event.m_seaterOrder.Add(id);
        }
        // The sheet begins at index 0 of the order and has 21 as its unassigned item, so the
        // default range starts at card 2. The group sheets pass -1 because they have no such item.
        event.m_seaterSheets.Add(CASheet("Tables", 0, 21));
        event.m_groupSheets.Add(CASheet("Family", 0, -1));
        event.m_groupSheets.Add(CASheet("Friends", 0, -1));
        CACurrentDocParts parts;
        parts.event = &event;
        // The callback and the event pointer both refer to this fixture, so they must be cleared
        // before it is destroyed; TearDown does that.
        parts.markModified = [this] { ++marked; };
        SetCurrentDocParts(parts);
    }
    void TearDown() override { ClearCurrentDoc(); }

    CAEvent event;
    int marked = 0;
};

TEST_F(CardPageTest, OpensOnTheLastLineOfTheEventsPrint) {
    CACardPrintPage page(event);
    EXPECT_EQ(page.m_print, event.m_cardPrints.front());
    // Line indexes start at 0, and the default print has three lines.
    EXPECT_EQ(page.m_currentLine, 2);
    // Card 1 is the unassigned seater 21, so the range runs from 2 to 3.
    EXPECT_EQ(page.m_firstCard, 2);
    EXPECT_EQ(page.m_lastCard, 3);
    EXPECT_EQ(page.GetSheetEntries(), (std::vector<std::string>{"All", "Tables"}));
    EXPECT_EQ(page.GetFieldEntries(),
              (std::vector<std::pair<std::string, std::int32_t>>{{"Text", 0}, {"Seater.Name", kName},
                                                                  {"Seater.Seats", kSeats}}));
    // A print of one line (or none) opens on the first line.
    for (std::size_t lines : {0u, 1u}) {
        // The page copies its print when it is built, so a new page is needed to see the changed
        // line count. With no lines the index is still 0, which means the current line may lie
        // outside the print.
        event.m_cardPrints.front().m_lines.resize(lines);
        EXPECT_EQ(CACardPrintPage(event).m_currentLine, 0) << lines;
    }
}

TEST_F(CardPageTest, ItemTextsNameTheFieldOrQuoteTheText) {
    const CACardPrintPage page(event);
    EXPECT_EQ(page.FormatItemText(F(kName)), "Seater.Name, Center");
    EXPECT_EQ(page.FormatItemText(F(kSeats, kCardAlignRight)), "Seater.Seats, Right");
    EXPECT_EQ(page.FormatItemText(T("Hello", kCardAlignLeft)), "Text \"Hello\", Left");
    // An id the event does not define still gives a readable entry instead of failing, and so does
    // an alignment outside the known values, such as the 7 below.
    EXPECT_EQ(page.FormatItemText(F(9999)), "???, Center");
    EXPECT_EQ(page.FormatItemText(T("", 7)), "Text \"\", ???");
}

TEST_F(CardPageTest, PrintKindChangeKeepsASheetOfThatIndexAndResetsTheRange) {
    CACardPrintPage page(event);
    // Moved off its default of 2 so that the check below can tell that the change of kind resets
    // the range.
    page.m_firstCard = 3;
    page.m_print.m_printKind = CAKind::kGroup;
    page.m_print.m_sheet = 1;  // groups have a second sheet
    page.ChangePrintKind();
    EXPECT_EQ(page.m_print.m_sheet, 1);
    EXPECT_EQ(page.GetSheetEntries(), (std::vector<std::string>{"All", "Family", "Friends"}));
    EXPECT_EQ(page.m_firstCard, 2);
    EXPECT_TRUE(page.IsRangeEnabled());
    page.m_print.m_printKind = CAKind::kSeater;  // seaters have not
    page.ChangePrintKind();
    // Index 1 was valid for the two group sheets, but the seaters have a single sheet at index 0.
    // The selection falls back to -1, which stands for "All", and the range can then no longer be
    // edited.
    EXPECT_EQ(page.m_print.m_sheet, -1);
    EXPECT_FALSE(page.IsRangeEnabled());
    EXPECT_EQ(page.m_lastCard, 3);
    // A kind the dialog cannot print offers no sheets or fields.
    page.m_print.m_printKind = 5;
    page.ChangePrintKind();
    EXPECT_EQ(page.GetSheetEntries(), std::vector<std::string>{"All"});
    // What remains is the "Text" entry, which does not depend on the kind.
    EXPECT_EQ(page.GetFieldEntries().size(), 1u);
}

// Insert puts the edited item before the selected one, or at the end when nothing is selected. It
// adds a blank text where a field would otherwise touch another item of the same alignment, except
// that a field placed after a text gets none. The new selection is the item that stood at the
// insertion point, or the empty entry after an append. Between two fields at index 1, for
// instance, the line becomes field, blank, new, blank, field, and the selection moves to 4.
TEST_F(CardPageTest, InsertSeparatesAFieldFromItsFieldNeighboursInTheSameRun) {
    struct Case {
        const char* what;
        std::vector<CACardField> line;
        int at;  // -1 nothing selected
        CACardField edited;
        std::vector<CACardField> result;
        int next;
    };
    // It is centered like the fields around it. Items are compared whole, so a blank with another
    // alignment would fail the cases.
    const CACardField blank = T(" ");
    const std::vector<Case> cases = {
        {"after a field", {F(kName)}, 1, F(kSeats), {F(kName), blank, F(kSeats)}, 3},
        {"nothing selected appends", {F(kName)}, -1, F(kSeats), {F(kName), blank, F(kSeats)}, 3},
        {"before a field", {F(kName)}, 0, F(kSeats), {F(kSeats), blank, F(kName)}, 2},
        {"text after a field", {F(kName)}, 1, T("x"), {F(kName), blank, T("x")}, 3},
        {"field after a text", {T("x")}, 1, F(kName), {T("x"), F(kName)}, 2},
        {"another run", {F(kName)}, 1, F(kSeats, kCardAlignLeft), {F(kName), F(kSeats, kCardAlignLeft)}, 2},
        {"between a blank and a field",
         {F(kName), blank, F(kSeats)}, 2, F(kComments),
         {F(kName), blank, F(kComments), blank, F(kSeats)}, 4},
        {"between two fields", {F(kName), F(kSeats)}, 1, F(kComments),
         {F(kName), blank, F(kComments), blank, F(kSeats)}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CACardPrintPage page(event);
        page.m_print.m_lines[2].m_items = c.line;
        page.m_currentItem = c.at;
        page.m_edited = c.edited;
        page.Insert();
        EXPECT_EQ(page.m_print.m_lines[2].m_items, c.result);
        EXPECT_EQ(page.m_currentItem, c.next);
        // Inserting into a line the print already has must not add lines.
        EXPECT_EQ(page.m_print.m_lines.size(), 3u);
    }
}

TEST_F(CardPageTest, InsertLengthensThePrintAndDeleteDropsTrailingEmptyLines) {
    CACardPrintPage page(event);
    // Beyond the three lines of the print. Going there selects nothing and does not lengthen the
    // print; the insertion does, up to index 9 and therefore to 10 lines.
    page.m_currentLine = 9;
    page.ChangeLocation();
    EXPECT_EQ(page.m_currentItem, -1);
    EXPECT_FALSE(page.IsFontEnabled());
    // The item list ends with an empty entry, which stands for the place after the last item.
    EXPECT_EQ(page.GetItemEntries(), std::vector<std::string>{""});
    page.m_edited = T("Back", kCardAlignRight);
    page.Insert();
    ASSERT_EQ(page.m_print.m_lines.size(), 10u);
    EXPECT_EQ(page.m_print.m_lines[9].m_items, std::vector<CACardField>{T("Back", kCardAlignRight)});
    EXPECT_EQ(page.m_print.m_lines[5], CACardLine());  // the lines between are new lines
    EXPECT_EQ(page.GetItemEntries(), (std::vector<std::string>{"Text \"Back\", Right", ""}));
    EXPECT_TRUE(page.IsFontEnabled());
    // The empty entry is not an item to update or delete.
    EXPECT_EQ(page.m_currentItem, 1);
    // Index 1 equals the number of items, so it is the empty entry. Delete must then leave the
    // line alone.
    EXPECT_FALSE(page.IsItemSelected());
    page.Delete();
    EXPECT_EQ(page.m_print.m_lines.size(), 10u);

    page.m_currentItem = 0;
    page.SelectItem();
    page.m_edited.m_text = "Rear";
    // Update replaces the selected item with m_edited, so the text changes while the right
    // alignment stays.
    page.Update();
    EXPECT_EQ(page.m_print.m_lines[9].m_items, std::vector<CACardField>{T("Rear", kCardAlignRight)});
    // Emptying the last line drops it and the empty ones before it, down to
    // the line that still has items.
    page.Delete();
    EXPECT_EQ(page.m_print.m_lines.size(), 3u);
    EXPECT_EQ(page.GetItemEntries(), std::vector<std::string>{""});
    // Emptying a line before one with items drops nothing.
    page.m_print.m_lines.resize(5);
    page.m_print.m_lines[4].m_items = {F(kName)};
    page.m_currentLine = 2;
    page.ChangeLocation();
    page.Delete();
    EXPECT_EQ(page.m_print.m_lines.size(), 5u);
}

TEST_F(CardPageTest, EditorEnablesFollowTheEditedItemAndTheSelection) {
    CACardPrintPage page(event);
    page.ChangeLocation();
    // Going to a line with items selects the first one and loads it into the editor.
    EXPECT_EQ(page.m_edited, F(kName));
    EXPECT_TRUE(page.IsItemSelected());
    EXPECT_FALSE(page.IsTextEnabled());
    // Only the edited copy changes. The text box follows this copy and not the stored item, so the
    // print compared at the end of the test is untouched.
    page.m_edited.m_fieldId = 0;
    EXPECT_TRUE(page.IsTextEnabled());
    page.m_currentItem = -1;
    EXPECT_FALSE(page.IsItemSelected());
    // The index equals the line count, so there is no current line, and Update and Delete must do
    // nothing.
    page.m_currentLine = 3;  // beyond the print's lines
    EXPECT_FALSE(page.IsFontEnabled());
    EXPECT_EQ(page.GetCurrentLine(), nullptr);
    page.Update();
    page.Delete();
    EXPECT_EQ(page.m_print, event.m_cardPrints.front());
}

TEST_F(CardPageTest, CloseWritesOnlyADifferentPrintAndMarksTheDocument) {
    CACardPrintPage page(event);
    // Apply compares the working print with the event's first one. When they are equal it writes
    // nothing, returns false and leaves the document unmarked, as also happens on the second call
    // after a successful write.
    EXPECT_FALSE(page.Apply());
    EXPECT_EQ(marked, 0);
    page.m_print.m_border = 1;
    EXPECT_TRUE(page.Apply());
    // The print was replaced in place and not appended.
    EXPECT_EQ(event.m_cardPrints.size(), 1u);
    EXPECT_EQ(event.m_cardPrints.front().m_border, 1);
    EXPECT_EQ(marked, 1);
    EXPECT_FALSE(page.Apply());
    EXPECT_EQ(marked, 1);
}

// A printer that takes every card without asking.
class QuietPrinter : public CACardPrinter {
public:
    void SetPageSettings(bool on) override { landscape = on; }
    bool IsLandscape() const override { return landscape; }
    void SetLandscape(bool on) override { landscape = on; }
    // The surface is a member, so its pages can still be read after printing has finished.
    CACardSurface* OpenSurface() override { return &surface; }
    bool landscape = false;
    RecordingSurface surface;
};

TEST_F(CardPageTest, PrintShowsTheItemThatCannotBePrintedBeforeItsMessage) {
    CACardPrintPage page(event);
    page.m_print.m_lines.resize(4);
    page.m_print.m_lines[3].m_items = {T("Seats: "), F(kSeats), F(351, kCardAlignLeft)};
    // Starts somewhere else, so that the "3:2" below proves Print moved the selection to the bad
    // item.
    page.m_currentLine = 0;
    ScopedMessageBoxRecorder boxes;
    std::vector<std::string> shown;
    QuietPrinter printer;
    // The callback runs once the page has selected the item and before the message box opens, so
    // the dialog can show the item behind the message.
    EXPECT_FALSE(page.Print(printer, [&] {
        EXPECT_EQ(boxes.Count(), 0u);
        shown.push_back(std::to_string(page.m_currentLine) + ":" + std::to_string(page.m_currentItem));
    }));
    EXPECT_EQ(shown, std::vector<std::string>{"3:2"});
    EXPECT_EQ(page.m_edited, F(351, kCardAlignLeft));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, LoadResString(862));
    EXPECT_TRUE(printer.surface.pages.empty());

    // Fixed, the working print goes out, not the event's.
    page.Delete();
    page.m_firstCard = page.m_lastCard = 3;
    EXPECT_TRUE(page.Print(printer));
    ASSERT_EQ(printer.surface.pages.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& t : printer.surface.pages[0].texts) texts.push_back(t.text);
    // Neighbouring items of the same alignment come out as one text: "Seats: " and the seats value
    // become "Seats: 0".
    EXPECT_EQ(texts, (std::vector<std::string>{"T23", "Seats: 0"}));
    EXPECT_EQ(event.m_cardPrints.front(), GetDefaultCardPrint());
}

TEST_F(CardPageTest, CardDetailsPageSizeBoundsAndWriteBack) {
    // Index 3 is the first stock that can be edited; 0 to 2 are built in.
    CACardTypePage page(event, 3);
    EXPECT_FALSE(page.IsReadOnly());
    EXPECT_EQ(page.GetPageSize(), 0);
    page.SetPageSize(1);
    EXPECT_EQ(page.m_type.m_pageWidth, 11.0f);
    EXPECT_EQ(page.m_type.m_pageHeight, 8.5f);
    EXPECT_EQ(page.m_type.m_landscape, 1);
    EXPECT_EQ(page.GetPageSize(), 1);
    // The limits follow the current page size: the height bounds the top margin and the width
    // bounds the side margin, so after the turn they are 8.5 and 11.
    EXPECT_EQ(page.GetMax(CACardTypePage::kLengths[0]), 8.5);  // top margin
    EXPECT_EQ(page.GetMax(CACardTypePage::kLengths[1]), 11.0);  // side margin
    EXPECT_TRUE(page.Apply());
    EXPECT_EQ(event.m_cardTypes[3], page.m_type);
    EXPECT_EQ(marked, 1);
    EXPECT_FALSE(page.Apply());
    EXPECT_EQ(marked, 1);

    // The built-in stocks never change, whatever the copy holds.
    CACardTypePage builtIn(event, 1);
    EXPECT_TRUE(builtIn.IsReadOnly());
    builtIn.m_type.m_topMargin = 1.0f;
    // The copy was changed directly, past the read-only flag, so Apply itself has to refuse the
    // write.
    EXPECT_FALSE(builtIn.Apply());
    EXPECT_EQ(event.m_cardTypes[1], GetBuiltInCardType(1));
    EXPECT_EQ(marked, 1);
}

TEST_F(CardPageTest, LayoutWarningsForLabelsOffThePageOrOverlapping) {
    for (int i = 0; i < kCardTypeCount; ++i)
        EXPECT_TRUE(GetCardTypeLayoutWarnings(GetBuiltInCardType(i)).empty()) << i;

    struct Case {
        const char* what;
        std::function<void(CACardType&)> change;
        std::vector<int> warnings;
    };
    // Overlap means a pitch smaller than the label: 3.0 is less than the width 3.25, and 0.9 less
    // than the height 1. With one label across there is no neighbour, so the horizontal pitch does
    // not count. Warnings come in the order right edge, bottom, columns, rows.
    const std::vector<Case> cases = {
        {"right edge exactly", [](CACardType& t) { t.m_sideMargin = 1.5f; }, {}},  // 1.5 + 3.75 + 3.25 = 8.5
        {"past the right edge", [](CACardType& t) { t.m_sideMargin = 1.6f; }, {9501}},
        {"past the bottom", [](CACardType& t) { t.m_numberDown = 5; }, {9502}},
        {"side by side", [](CACardType& t) { t.m_horizontalPitch = 3.0f; }, {9503}},
        {"one across may have any pitch", [](CACardType& t) { t.m_numberAcross = 1; t.m_horizontalPitch = 0.0f; }, {}},
        {"rows", [](CACardType& t) { t.m_verticalPitch = 0.9f; }, {9504}},
        {"all", [](CACardType& t) { t.m_labelWidth = 8.0f; t.m_labelHeight = 5.0f; }, {9501, 9502, 9503, 9504}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CACardType type = GetBuiltInCardType(3);  // 2 x 3 labels of 3.25 x 1 inches
        c.change(type);
        const std::vector<std::string> warnings = GetCardTypeLayoutWarnings(type);
        // Stops the case here, because the loop below indexes both lists.
        ASSERT_EQ(warnings.size(), c.warnings.size());
        // The start of each text is enough to tell the warnings apart; the figures filled in later
        // in the text would not match the raw resource.
        for (std::size_t i = 0; i < warnings.size(); ++i)
            EXPECT_EQ(warnings[i].substr(0, 20), LoadResString(c.warnings[i]).substr(0, 20));
    }
    CACardType wide = GetBuiltInCardType(3);
    wide.m_sideMargin = 1.6f;
    EXPECT_EQ(GetCardTypeLayoutWarnings(wide).front(),
              "The labels run past the right edge of the page: the last column ends at 8.6 inches, the page "
              "is 8.5 inches wide.");
}

TEST_F(CardPageTest, CardOperationsMarkOnlyTheCurrentEventAndCheckTheIndex) {
    CACardType type = GetBuiltInCardType(4);
    // Writing an equal type changes nothing, so it returns false and does not mark the document.
    EXPECT_FALSE(event.SetCardType(4, type));
    type.m_numberDown = 2;
    EXPECT_TRUE(event.SetCardType(4, type));
    EXPECT_EQ(event.m_cardTypes[4], type);
    // There are six stocks, so 0 to 5 are valid. A bad index throws before anything is marked.
    EXPECT_THROW(event.SetCardType(6, type), bq::InvalidArgument);
    EXPECT_THROW(event.SetCardType(-1, type), bq::InvalidArgument);
    EXPECT_EQ(marked, 1);

    // This event is not the current document, so its changes succeed but leave the counter at 1.
    CAEvent other;
    other.m_cardPrints.clear();
    // With no print to replace, SetCardPrint adds the first one.
    EXPECT_TRUE(other.SetCardPrint(GetDefaultCardPrint()));
    EXPECT_EQ(other.m_cardPrints.size(), 1u);
    EXPECT_TRUE(other.SetCardType(3, type));
    EXPECT_EQ(marked, 1);
}

}  // namespace
