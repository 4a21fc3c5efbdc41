/*
 * Tests the way from an event's print to drawn card pages, and how an event fills, repairs and
 * stores its card stocks and prints. Printing first checks the request, then sets the page
 * orientation and asks for confirmation, and only after that opens a surface and draws. A
 * recording printer logs these calls in order and its surface keeps the pages, so the tests can
 * compare the sequence, the texts and the card numbers. The fixture's event has two sheets of each
 * kind, because unassigned items are treated differently over all sheets than on a single one. The
 * last group of tests needs no printer and works on events alone, including a round trip through
 * an archive.
 */
#include <gtest/gtest.h>

#include "RecordingSurface.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "platform/core/Archive.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tools/CACardPrinting.h"

namespace {

// A printer over a recording surface that logs what printing asks of it.
class RecordingPrinter : public CACardPrinter {
public:
    // Printing calls this before the confirmation with the orientation of the card type, so it is
    // the first entry in the log.
    void SetPageSettings(bool on) override {
        landscape = on;
        log.push_back(on ? "landscape" : "portrait");
    }
    bool ConfirmPrint(bool) override {
        log.push_back("confirm");
        // The flip comes after SetPageSettings, so the printer now disagrees with the card type.
        // That is the condition for the orientation question.
        if (turnInDialog) landscape = !landscape;
        return confirm;
    }
    bool IsLandscape() const override { return landscape; }
    void SetLandscape(bool on) override {
        landscape = on;
        log.push_back("turned back");
    }
    // Kept apart from the log, so the order of calls can be compared without the texts.
    void ShowStatus(const std::string& text) override { status.push_back(text); }
    void BeginWait() override { log.push_back("wait"); }
    void EndWait() override { log.push_back("end wait"); }
    CACardSurface* OpenSurface() override {
        log.push_back("open");
        // Taken when the surface opens, because that is the orientation the pages are drawn in
        // after any question has been answered.
        landscapeAtOpen = landscape;
        // A null surface is how a printer reports that it cannot start. Otherwise the pointer
        // refers to a member and stays valid as long as the printer.
        return openFails ? nullptr : &surface;
    }

    bool confirm = true;
    bool turnInDialog = false;  // the user changes the orientation
    bool openFails = false;
    bool landscape = false;
    bool landscapeAtOpen = false;
    RecordingSurface surface;
    std::vector<std::string> log;
    std::vector<std::string> status;
};

// An event with two sheets of each kind:
//   guests  g1 g2 | g3           (ids 1-3, field 452)
//   groups  U1 G1 G2 | U2 G3     (ids 11-15, field 351; U = unassigned)
//   seaters U1 T1 | U2 T2 T3     (ids 21-25, field 401)
class CardEventTest : public testing::Test {
protected:
    void SetUp() override {
        for (int id : {351, 401, 405, 452}) event.m_fields.SetAt(id, GetBuiltInField(id));
        // The last two lists give, for each sheet, the index in the order where it starts and its
        // unassigned item. Guests start sheets at 0 and 2 and have no unassigned item, hence -1.
        AddItems(event.m_guests, event.m_guestOrder, event.m_guestSheets, 452, {1, 2, 3}, {0, 2}, {-1, -1});
        AddItems(event.m_groups, event.m_groupOrder, event.m_groupSheets, 351, {11, 12, 13, 14, 15}, {0, 3},
                 {11, 14});
        // Sheet 0 holds 21 and 22, sheet 1 holds 23, 24 and 25; the first of each is the
        // unassigned one.
        AddItems(event.m_seaters, event.m_seaterOrder, event.m_seaterSheets, 401, {21, 22, 23, 24, 25},
                 {0, 2}, {21, 23});
    }

    // A template because guests, groups and seaters are kept in separate maps; the same steps must
    // work for each.
    template <typename Map>
    void AddItems(Map& map, CAIdList& order, CASheetArray& sheets, int field, std::vector<int> ids,
                  std::vector<int> firsts, std::vector<int> defaults) {
        for (int id : ids) {
            auto& item = map[id];
            item.SetId(id);
            // The text carries the id, so a printed "N24" shows directly which item a card came
            // from.
            item.m_values.SetAt(field, "N" + std::to_string(id));
            order.Add(id);
        }
        // Starts from an empty list, so the sheets added below have the indexes 0 and 1 whatever
        // the event held before.
        sheets.SetSize(0);
        for (std::size_t s = 0; s < firsts.size(); ++s)
            sheets.Add(CASheet("S" + std::to_string(s), firsts[s], defaults[s]));
    }

    // The smallest print that passes the checks: one line with one centered field. Sheet -1 means
    // all sheets.
    static CACardPrint Print(int kind, int field, int sheet = -1) {
        CACardPrint print;
        print.m_printKind = kind;
        print.m_sheet = sheet;
        print.m_cardType = 0;  // Avery 5305: two cards a page
        print.m_lines.resize(1);
        print.m_lines[0].m_items.emplace_back(field, "", kCardAlignCenter);
        return print;
    }

    // Reduces the recorded pages to their strings, one list for each page, so positions on the
    // page play no part in the comparison.
    static std::vector<std::vector<std::string>> PageTexts(const RecordingSurface& surface) {
        std::vector<std::vector<std::string>> pages;
        for (const auto& page : surface.pages) {
            pages.emplace_back();
            for (const auto& t : page.texts) pages.back().push_back(t.text);
        }
        return pages;
    }

    CAEvent event;
};

TEST_F(CardEventTest, DefaultRangeByKindAndSheet) {
    struct Case {
        int kind, sheet;
        bool ok;
        std::int32_t first, last;
    };
    // Card numbers start at 1 and count within the chosen sheet. Where the first item is
    // unassigned the range starts at 2: seater sheet 1 holds 23, 24 and 25, so its range is 2 to
    // 3. Over all sheets, only the leading unassigned item is left out, and groups get 2 to 5
    // although card 4 is unassigned too. A kind or sheet that does not exist gives 2 to 0, an
    // empty range.
    const Case cases[] = {
        {1, -1, true, 1, 3}, {1, 0, true, 1, 2},  {1, 1, true, 1, 1},
        {2, -1, true, 2, 5}, {2, 0, true, 2, 3},  {2, 1, true, 2, 2},
        {3, -1, true, 2, 5}, {3, 1, true, 2, 3},  {3, 2, false, 2, 0},
        {3, -2, false, 2, 0}, {0, -1, false, 2, 0}, {7, -1, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.sheet);
        // Neither value is a possible result, so the checks prove that both are written even when
        // the call returns false.
        std::int32_t first = -9, last = -9;
        // Field 401 belongs to seaters but is passed for each kind, since the range does not
        // depend on the print's items.
        EXPECT_EQ(GetDefaultCardRange(event, Print(c.kind, 401, c.sheet), first, last), c.ok);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST_F(CardEventTest, ChecksStopWithTheirMessageInOrder) {
    struct Case {
        const char* what;
        std::function<void(CAEvent&, CACardPrint&)> change;
        std::int32_t first, last;
        int error;
    };
    // The order of the checks matters where two faults meet. With an empty line and a first card
    // of 0, the range message 861 comes before the missing items message 863. The kind is looked
    // at before the range: a kind that cannot be printed has no valid range, and yet the result is
    // 871.
    const std::vector<Case> cases = {
        {"fine", [](CAEvent&, CACardPrint&) {}, 2, 5, 0},
        {"before the first", [](CAEvent&, CACardPrint&) {}, 1, 5, 861},
        {"past the last", [](CAEvent&, CACardPrint&) {}, 2, 6, 861},
        {"empty", [](CAEvent&, CACardPrint&) {}, 4, 3, 861},
        {"kind", [](CAEvent&, CACardPrint& p) { p.m_printKind = 4; }, 2, 5, 871},
        {"no items, range first", [](CAEvent&, CACardPrint& p) { p.m_lines[0].m_items.clear(); }, 0, 5, 861},
        {"no items", [](CAEvent&, CACardPrint& p) { p.m_lines[0].m_items.clear(); }, 2, 5, 863},
        {"type index", [](CAEvent&, CACardPrint& p) { p.m_cardType = 6; }, 2, 5, 870},
        {"negative type index", [](CAEvent&, CACardPrint& p) { p.m_cardType = -1; }, 2, 5, 870},
        {"no labels down", [](CAEvent& e, CACardPrint& p) { p.m_cardType = 4; e.m_cardTypes[4].m_numberDown = 0; }, 2, 5, 870},
        {"no labels across", [](CAEvent& e, CACardPrint& p) { p.m_cardType = 4; e.m_cardTypes[4].m_numberAcross = 0; }, 2, 5, 870},
        {"pitch below height", [](CAEvent& e, CACardPrint& p) { p.m_cardType = 4; e.m_cardTypes[4].m_verticalPitch = 1.25f; }, 2, 5, 868},
        {"zero pitch", [](CAEvent& e, CACardPrint& p) { p.m_cardType = 4; e.m_cardTypes[4].m_verticalPitch = 0.0f; }, 2, 5, 868},
        {"both sides, pitch 3 for 2", [](CAEvent& e, CACardPrint& p) {
             p.m_cardType = 4;
             // A pitch of 3 leaves room for one label of height 2, so the single-side check
             // passes. Front and back together need 2 + 2 = 4, so the two-side check fails with
             // 869.
             e.m_cardTypes[4].m_verticalPitch = 3.0f;
             e.m_cardTypes[4].m_labelHeight = 2.0f;
             p.m_lines.resize(6);
             p.m_lines[5].m_items.emplace_back(0, "x", 0);
         }, 2, 5, 869},
        {"labels with both sides", [](CAEvent&, CACardPrint& p) {
             // The unchanged stock 5 has room for one label height in its pitch, so using both
             // sides is refused.
             p.m_cardType = 5;
             p.m_lines.resize(6);
             p.m_lines[5].m_items.emplace_back(0, "x", 0);
         }, 2, 5, 869},
        {"labels with the back only", [](CAEvent&, CACardPrint& p) {
             p.m_cardType = 5;
             p.m_lines.resize(6);
             // Without front items only one side is in use. One label height is enough then, and
             // the same stock prints.
             p.m_lines[0].m_items.clear();
             p.m_lines[5].m_items.emplace_back(0, "x", 0);
         }, 2, 5, 0},
        {"undefined field", [](CAEvent&, CACardPrint& p) { p.m_lines[0].m_items.emplace_back(2000, "", 0); }, 2, 5, 862},
        {"guest field on seaters", [](CAEvent&, CACardPrint& p) { p.m_lines[0].m_items.emplace_back(452, "", 0); }, 2, 5, 862},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Some changes alter the event's stocks, so each case works on its own copy.
        CAEvent copy(event);
        CACardPrint print = Print(3, 401);
        c.change(copy, print);
        // The check reports its result without showing anything. PrintCards must then come to the
        // same result and show the same text.
        const CACardPrintCheck check = CheckCardPrint(copy, print, c.first, c.last);
        EXPECT_EQ(check.errorId, c.error);

        ScopedMessageBoxRecorder boxes;
        RecordingPrinter printer;
        EXPECT_EQ(PrintCards(copy, print, c.first, c.last, printer), c.error == 0);
        if (c.error == 0) {
            EXPECT_EQ(boxes.Count(), 0u);
            EXPECT_FALSE(printer.surface.pages.empty());
        } else {
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().text, check.text);
            EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, MB_OK);
            // The checks come before SetPageSettings and the confirmation, so a refused print
            // leaves the printer's orientation alone.
            EXPECT_TRUE(printer.log.empty());  // nothing asked of the printer
        }
    }
}

TEST_F(CardEventTest, MessagesOfTheChecks) {
    CACardPrint print = Print(1, 452);
    // The message carries the default range of the print, here 1 to 3 because guests have no
    // unassigned item.
    EXPECT_EQ(CheckCardPrint(event, print, 0, 3).text,
              "Cards Error.\r\nCards range should be in the range of 1 and 3 and must not be empty.");
    // The range is now valid, so the check gets as far as the missing items.
    print.m_lines[0].m_items.clear();
    EXPECT_EQ(CheckCardPrint(event, print, 1, 3).text,
              "Card error.\r\nUnable to print, no field was found in any line.");
    print = Print(3, 401);
    print.m_cardType = 5;
    print.m_lines.resize(6);
    print.m_lines[5].m_items.emplace_back(0, "x", 0);
    EXPECT_EQ(CheckCardPrint(event, print, 2, 5).text,
              "Card Error.\r\nVertical Pitch Height is smaller than the card Front and Back Labels Height.");
}

TEST_F(CardEventTest, BadFieldIsShownBeforeItsMessage) {
    CACardPrint print = Print(2, 351);
    print.m_lines.resize(7);
    print.m_lines[6].m_items = {{0, "Group ", 2}, {351, "", 2}, {401, "", 1}};
    ScopedMessageBoxRecorder boxes;
    RecordingPrinter printer;
    std::vector<std::pair<int, int>> shown;
    // Starts at a count that cannot occur here, so the 0 checked below proves that the callback
    // ran before the message.
    std::size_t boxesWhenShown = 99;
    EXPECT_FALSE(PrintCards(event, print, 2, 5, printer, [&](int line, int item) {
        shown.emplace_back(line, item);
        boxesWhenShown = boxes.Count();
    }));
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{6, 2}}));
    EXPECT_EQ(boxesWhenShown, 0u);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "Cards Error.\r\nField is undefined or not belog to the selected view.");
}

TEST_F(CardEventTest, CardsOverAllSheetsStepOverUnassignedItems) {
    struct Case {
        int kind, field, sheet;
        std::int32_t first, last;
        std::vector<std::vector<std::string>> pages;
        std::vector<int> cardNumbers;  // of the status texts
    };
    // The stock takes two cards a page. For groups 2 to 5, cards 2 and 3 fill page one, the
    // unassigned card 4 is stepped over, and card 5 starts page two. A skipped item uses up no
    // label: seaters 3 to 5 put 24 and 25 on the same page. The reported number stays the position
    // in the order, so it reads 2, 3, 5 and not 1, 2, 3. With one sheet chosen, the unassigned
    // item is printed if the range includes it.
    const Case cases[] = {
        {1, 452, -1, 1, 3, {{"N1", "N2"}, {"N3"}}, {1, 2, 3}},
        {2, 351, -1, 2, 5, {{"N12", "N13"}, {"N15"}}, {2, 3, 5}},
        {2, 351, -1, 4, 4, {}, {}},
        {2, 351, -1, 1, 2, {{"N12"}}, {2}},  // the first sheet's too, when asked for
        {3, 401, -1, 2, 3, {{"N22"}}, {2}},
        {3, 401, -1, 3, 5, {{"N24", "N25"}}, {4, 5}},
        {2, 351, 1, 2, 2, {{"N15"}}, {2}},
        {3, 401, 1, 1, 3, {{"N23", "N24"}, {"N25"}}, {1, 2, 3}},  // one sheet: nothing skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.sheet << " " << c.first << "-" << c.last);
        RecordingPrinter printer;
        ScopedMessageBoxRecorder boxes;
        const CACardPrint print = Print(c.kind, c.field, c.sheet);
        std::vector<std::vector<std::string>> pages;
        std::vector<int> numbers;
        if (CheckCardPrint(event, print, c.first, c.last).errorId == 0) {
            // Succeeds also for the range 4 to 4, which holds nothing but an unassigned item: no
            // page is drawn and no message appears.
            ASSERT_TRUE(PrintCards(event, print, c.first, c.last, printer));
        } else {
            // A range the dialog would refuse still prints sensibly when
            // handed over directly.
            CAEventCardItems items(event, print);
            // Returns 0 on success. The status texts go to the same list as in the other branch,
            // so the card numbers are read in one way for both.
            ASSERT_EQ(DrawCardPages(print, event.m_cardTypes[0], c.first, c.last, items, printer.surface,
                                    [&](const std::string& s) { printer.status.push_back(s); }),
                      0);
        }
        for (const std::string& s : printer.status) {
            int n = 0, page = 0;
            // Texts without both numbers, such as the preparing message and the final empty one,
            // do not match and are passed over.
            if (std::sscanf(s.c_str(), "Card printing...Printing card %d of on page %d", &n, &page) == 2)
                numbers.push_back(n);
        }
        EXPECT_EQ(PageTexts(printer.surface), c.pages);
        EXPECT_EQ(numbers, c.cardNumbers);
        EXPECT_EQ(boxes.Count(), 0u);
    }
}

TEST_F(CardEventTest, PrintingSequenceAndFailures) {
    const CACardPrint print = GetDefaultCardPrint();  // seaters, Avery 5309 landscape
    {
        RecordingPrinter printer;
        ASSERT_TRUE(PrintCards(event, print, 2, 5, printer));
        // The wait state covers opening and drawing but not the confirmation, which needs the
        // user.
        EXPECT_EQ(printer.log, (std::vector<std::string>{"landscape", "confirm", "wait", "open", "end wait"}));
        // One preparing text, one for each of the three cards printed, and an empty one that
        // clears the status at the end.
        ASSERT_EQ(printer.status.size(), 5u);
        EXPECT_EQ(printer.status.front(), "Card printing...Preparing printer...");
        EXPECT_EQ(printer.status[1], "Card printing...Printing card 2 of on page 1...");
        EXPECT_EQ(printer.status[3], "Card printing...Printing card 5 of on page 3...");
        EXPECT_EQ(printer.status.back(), "");
        // This stock puts one card on a page. Unassigned seater 23 is stepped over without leaving
        // an empty page, so card 5 lands on page 3.
        EXPECT_EQ(PageTexts(printer.surface),
                  (std::vector<std::vector<std::string>>{{"N22"}, {"N24"}, {"N25"}}));
        EXPECT_TRUE(printer.surface.ended);
    }
    {
        // Cancelled in the printer's last word: nothing printed, nothing said.
        ScopedMessageBoxRecorder boxes;
        RecordingPrinter printer;
        printer.confirm = false;
        EXPECT_FALSE(PrintCards(event, print, 2, 5, printer));
        // The log ends at the confirmation, so neither the wait state nor a surface was started
        // and there is nothing to undo.
        EXPECT_EQ(printer.log, (std::vector<std::string>{"landscape", "confirm"}));
        EXPECT_EQ(boxes.Count(), 0u);
    }
    {
        ScopedMessageBoxRecorder boxes;
        RecordingPrinter printer;
        printer.openFails = true;
        EXPECT_FALSE(PrintCards(event, print, 2, 5, printer));
        // Waiting must end and the status must be cleared on failure too, or the program would
        // stay in its busy state.
        EXPECT_EQ(printer.log.back(), "end wait");
        EXPECT_EQ(printer.status.back(), "");
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Unable to Print"}));
    }
    {
        ScopedMessageBoxRecorder boxes;
        RecordingPrinter printer;
        // Card 2 fits on the first page and the failure comes at the second, so the job is already
        // under way. It has to be aborted, and the user sees one message.
        printer.surface.failAtPage = 2;
        EXPECT_FALSE(PrintCards(event, print, 2, 5, printer));
        EXPECT_TRUE(printer.surface.aborted);
        EXPECT_EQ(printer.log.back(), "end wait");
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Unable to Print"}));
    }
    {
        // Portrait stock.
        RecordingPrinter printer;
        ASSERT_TRUE(PrintCards(event, Print(3, 401), 2, 2, printer));
        // Stock 0 is portrait, so the orientation passed to the printer comes from the card type
        // and is not fixed.
        EXPECT_EQ(printer.log.front(), "portrait");
    }
}

TEST_F(CardEventTest, TurnedPageIsQuestionedAndTurnedBackOnYes) {
    const char* question =
        "Page orientation (Portrait/Landscape) is different than the card type orientation.\n Do you "
        "want to restore the default orientation?";
    struct Case {
        int cardType;  // 0 portrait stock, 1 landscape stock
        bool turn;
        int answer;
        bool asked, landscapeAtOpen;
    };
    // The question comes only when the orientation after the confirmation differs from the card
    // type's. Yes restores the type's orientation, No keeps the user's choice, and the cards are
    // printed either way. Stock 0 turned to landscape, for example, opens in portrait after Yes
    // and in landscape after No.
    const Case cases[] = {
        {1, false, IDYES, false, true},
        {1, true, IDYES, true, true},
        {1, true, IDNO, true, false},  // printed as chosen
        {0, true, IDYES, true, false},
        {0, true, IDNO, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cardType << c.turn << c.answer);
        CACardPrint print = Print(3, 401);
        print.m_cardType = c.cardType;
        ScopedMessageBoxRecorder boxes;
        // Queued for each case; where no question is asked the answer is not used.
        boxes.QueueAnswer(c.answer);
        RecordingPrinter printer;
        printer.turnInDialog = c.turn;
        ASSERT_TRUE(PrintCards(event, print, 2, 2, printer));
        if (c.asked) {
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().text, question);
            EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, MB_YESNO);
        } else {
            EXPECT_EQ(boxes.Count(), 0u);
        }
        EXPECT_EQ(printer.landscapeAtOpen, c.landscapeAtOpen);
        EXPECT_FALSE(printer.surface.pages.empty());
    }
}

TEST(CardEventDefaultsTest, NewEventHasSixStocksAndTheDefaultPrint) {
    const CAEvent event;
    ASSERT_EQ(event.m_cardTypes.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(event.m_cardTypes[i], GetBuiltInCardType(i));
    ASSERT_EQ(event.m_cardPrints.size(), 1u);
    EXPECT_EQ(event.m_cardPrints[0], GetDefaultCardPrint());
    // The result points into the event's own list and is not a copy. An index outside the list
    // gives null, where SetCardType throws.
    EXPECT_EQ(event.FindCardType(5), &event.m_cardTypes[5]);
    EXPECT_EQ(event.FindCardType(6), nullptr);
    EXPECT_EQ(event.FindCardType(-1), nullptr);
}

TEST(CardEventDefaultsTest, SetDefaultsResizeAndReset) {
    CAEvent event;
    CACardType custom = GetBuiltInCardType(4);
    custom.m_name = "Mine";
    // Stock 0 is built in, so it is reset even when the custom stocks are to be kept.
    event.m_cardTypes[0].m_name = "changed";
    event.m_cardTypes[4] = custom;
    event.m_cardTypes.push_back(custom);  // seven
    // True keeps the entries from index 3 on, restores 0 to 2 and cuts the list back to six. False
    // restores the custom ones as well.
    event.SetDefaultCardTypes(true);
    ASSERT_EQ(event.m_cardTypes.size(), 6u);
    EXPECT_EQ(event.m_cardTypes[0], GetBuiltInCardType(0));
    EXPECT_EQ(event.m_cardTypes[4], custom);
    event.SetDefaultCardTypes(false);
    EXPECT_EQ(event.m_cardTypes[4], GetBuiltInCardType(4));

    // Entries the list gains are built in even when the others are kept.
    event.m_cardTypes.resize(4);
    event.m_cardTypes[3] = custom;
    event.SetDefaultCardTypes(true);
    ASSERT_EQ(event.m_cardTypes.size(), 6u);
    EXPECT_EQ(event.m_cardTypes[3], custom);
    EXPECT_EQ(event.m_cardTypes[4], GetBuiltInCardType(4));
    EXPECT_EQ(event.m_cardTypes[5], GetBuiltInCardType(5));

    event.m_cardPrints.push_back(CACardPrint());
    event.m_cardPrints[0].m_border = 1;
    // Replaces the whole list, so the second print goes and the changed border of the first is
    // lost.
    event.SetDefaultCardPrint();
    ASSERT_EQ(event.m_cardPrints.size(), 1u);
    EXPECT_EQ(event.m_cardPrints[0], GetDefaultCardPrint());
}

TEST(CardEventDefaultsTest, RepairsAfterLoading) {
    CACardType custom = GetBuiltInCardType(3);
    custom.m_name = "Mine";
    custom.m_numberDown = 4;
    CACardType broken = GetBuiltInCardType(5);
    // No labels across makes a stock unusable, so it is replaced on loading even in a version
    // whose custom stocks are kept.
    broken.m_numberAcross = 0;
    CACardType builtInChanged = GetBuiltInCardType(1);
    builtInChanged.m_labelHeight = 1.0f;
    // Seven entries, one more than an event holds. The first three differ from the built-in stocks
    // and must be restored whatever the version.
    const CACardTypeArray stored = {builtInChanged, builtInChanged, builtInChanged, custom, custom,
                                    broken, custom};

    struct Case {
        std::uint16_t version;
        bool storedTypes;
        CACardTypeArray expectedCustoms;
        bool repaired;
    };
    // In these cases custom stocks are taken from version 8 but not from 3, 5 or 7, where the
    // built-in ones replace them. That replacement does not count as a repair, so the result is
    // false. For version 8 the two usable customs stay, the one at index 5 is replaced, and the
    // result is true.
    const Case cases[] = {
        {3, false, {GetBuiltInCardType(3), GetBuiltInCardType(4), GetBuiltInCardType(5)}, false},
        {5, true, {GetBuiltInCardType(3), GetBuiltInCardType(4), GetBuiltInCardType(5)}, false},
        {7, true, {GetBuiltInCardType(3), GetBuiltInCardType(4), GetBuiltInCardType(5)}, false},
        {8, true, {custom, custom, GetBuiltInCardType(5)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CAEvent event;
        if (c.storedTypes) {
            event.m_cardTypes = stored;
            // An event without prints must get the default one back, which the end of the loop
            // checks.
            event.m_cardPrints.clear();
        }
        EXPECT_EQ(event.RepairCardsAfterLoad(c.version), c.repaired);
        ASSERT_EQ(event.m_cardTypes.size(), 6u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(event.m_cardTypes[i], GetBuiltInCardType(i));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(event.m_cardTypes[3 + i], c.expectedCustoms[i]);
        ASSERT_EQ(event.m_cardPrints.size(), 1u);
        EXPECT_EQ(event.m_cardPrints[0], GetDefaultCardPrint());
    }
    // Stored prints are kept as they are.
    CAEvent event;
    CACardPrint mine = GetDefaultCardPrint();
    mine.m_border = 1;
    // Two prints are more than a new event has, but loading must not shorten or reset the list.
    event.m_cardPrints = {mine, mine};
    event.RepairCardsAfterLoad(8);
    EXPECT_EQ(event.m_cardPrints, (CACardPrintArray{mine, mine}));
}

TEST(CardEventDefaultsTest, EventFileKeepsCardsAndMendsUnusableStock) {
    CAEvent event;
    CACardType mine = GetBuiltInCardType(3);
    mine.m_name = "Place cards";
    mine.m_numberDown = 4;
    event.m_cardTypes[3] = mine;
    event.m_cardTypes[4].m_numberAcross = 0;    // would never move on to the next card
    event.m_cardTypes[5].m_verticalPitch = 0.0f;  // refused at printing (868), kept
    event.m_cardTypes[0].m_labelHeight = 9.0f;  // built-in: always reset
    CACardPrint print = GetDefaultCardPrint();
    print.m_border = 1;
    print.m_cardType = 9;  // no such stock: refused at printing (870), kept
    // The extra line reaches the last index used here, so the round trip also covers empty lines
    // in between.
    print.m_lines.resize(10);
    print.m_lines[9].m_items.emplace_back(0, "Welcome", kCardAlignLeft);
    event.m_cardPrints = {print};

    bq::Archive out;
    event.Serialize(out);
    bq::Archive in(out.Buffer());
    // Must be set before loading, because stored custom stocks are dropped for the older versions
    // tested above.
    in.SetFileVersion(8);
    CAEvent loaded;
    std::vector<std::string> repairs;
    // The list collects notes on what loading had to change; it is not empty here because stock 4
    // was unusable.
    loaded.Serialize(in, &repairs);

    ASSERT_EQ(loaded.m_cardTypes.size(), 6u);
    EXPECT_EQ(loaded.m_cardTypes[0], GetBuiltInCardType(0));
    EXPECT_EQ(loaded.m_cardTypes[3], mine);
    EXPECT_EQ(loaded.m_cardTypes[4], GetBuiltInCardType(4));
    // A zero pitch does not stop the stock from being loaded; only stocks without labels across
    // are mended here.
    EXPECT_EQ(loaded.m_cardTypes[5], event.m_cardTypes[5]);
    // The print survives whole, even with a card type index that no stock has. CheckCardPrint
    // catches that when the user prints.
    EXPECT_EQ(loaded.m_cardPrints, event.m_cardPrints);
    EXPECT_FALSE(repairs.empty());
}

}  // namespace
