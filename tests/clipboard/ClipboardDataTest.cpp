// The clipboard's stored form of items, the format rules, and a reader that
// refuses every damaged or hostile block whole.

#include <gtest/gtest.h>


#include "common/CAUIState.h"
#include "model/CAClipboardData.h"
#include "model/CAGroup.h"
#include "model/CAGuest.h"
#include "model/CAMeal.h"
#include "model/CASeater.h"
#include "tests/clipboard/ClipboardOffer.h"

namespace cliptest
{
namespace
{

const std::string kGuestMime = "application/x-bq-CAGuest";
const std::string kGroupMime = "application/x-bq-CAGroup";
const std::string kSeaterMime = "application/x-bq-CASeater";

// A null text leaves the guest without values, so its stored record ends in a value count of 0.
CAGuest MakeGuest(int id, int group, int seater, int meal, const char* first)
{
    CAGuest guest;
    guest.SetId(id);
    guest.m_groupId = group;
    guest.m_seaterId = seater;
    guest.m_mealId = meal;
    if (first)
        guest.m_values.SetText(452, first);
    return guest;
}

class ClipboardDataTest : public ::testing::Test
{
protected:
    // The error id lives in shared UI state, so it is cleared on both sides of a test; otherwise a
    // refusal in one would show up in the next.
    void SetUp() override { GetUIState().ReportError(0); }
    void TearDown() override { GetUIState().ReportError(0); }
};

TEST_F(ClipboardDataTest, TwoGuestsMakeOneBlockOfTheirFileRecordsWithClassTags)
{
    const CAGuest ann = MakeGuest(4, 10, 11, -1, "Ann");
    const CAGuest bob = MakeGuest(7, 10, 12, 2, nullptr);
    CAOleDataSource source;
    ASSERT_TRUE(source.AddObject(&ann));
    ASSERT_TRUE(source.AddObject(&bob));
    ASSERT_TRUE(source.CacheObjects());

    // One format for two guests: the items share a single block.
    ASSERT_EQ(source.GetFormats(), std::vector<std::string>{kGuestMime});
    // The block opens with the item count. 0xFFFF announces a new class, followed by schema 0, a
    // name length of 7 and the name. Each guest is then id, group, seater, meal and a counted list
    // of values. Classes and objects share one numbering from 1, so CAGuest is 1 and Ann is 2;
    // Bob's tag 0x8001 is the class bit 0x8000 plus index 1, which saves repeating the name.
    const std::string expected = Block()
                                     .Word(2)
                                     .Word(0xFFFF).Word(0).Word(7).Chars("CAGuest")
                                     .Int(4).Int(10).Int(11).Int(-1).Count(1).Int(452).Text("Ann")
                                     .Word(0x8001)
                                     .Int(7).Int(10).Int(12).Int(2).Count(0)
                                     .Bytes();
    std::string block;
    ASSERT_TRUE(source.GetData(kGuestMime, block));
    EXPECT_EQ(block, expected);

    // The copies are clones; the originals' later changes do not reach them.
    CAOleDataObject data(std::make_shared<FakeOffer>(std::vector<std::pair<std::string, std::string>>{
        {kGuestMime, block}}));
    ASSERT_TRUE(data.LoadObjects());
    EXPECT_STREQ(data.GetItemClass(), "CAGuest");
    ASSERT_EQ(data.GetItems().GetSize(), 2);
    EXPECT_EQ(static_cast<const CAGuest&>(*data.GetItems()[0]), ann);
    EXPECT_EQ(static_cast<const CAGuest&>(*data.GetItems()[1]), bob);
}

TEST_F(ClipboardDataTest, GroupsAndSeatersReadBackAsCopiedWithTheirIdLists)
{
    CAGroup family;
    family.SetId(3);
    // 300 characters do not fit a length of one byte, so the record has to use a wider length
    // field.
    family.m_values.SetText(351, std::string(300, 'x')); // the long text form
    family.m_members.Add(5);
    family.m_members.Add(9);
    // A group with no values or members, stored second, also checks that empty lists do not shift
    // the reading of a record.
    CAGroup empty;
    empty.SetId(8);
    CASeater table;
    table.SetId(2);
    table.m_typeId = 4;
    table.m_values.SetText(401, "T\x80 1"); // Windows-1252 bytes travel as they are
    table.m_seated.Add(9);
    table.m_fixed = 1;

    CAOleDataObject groups(OfferBlock("CAGroup", BlockOf<CAGroup>({&family, &empty})));
    ASSERT_TRUE(groups.LoadObjects());
    ASSERT_EQ(groups.GetItems().GetSize(), 2);
    EXPECT_EQ(static_cast<const CAGroup&>(*groups.GetItems()[0]), family);
    EXPECT_EQ(static_cast<const CAGroup&>(*groups.GetItems()[1]), empty);

    CAOleDataObject seaters(OfferBlock("CASeater", BlockOf<CASeater>({&table})));
    ASSERT_TRUE(seaters.LoadObjects());
    const CASeater& read = static_cast<const CASeater&>(*seaters.GetItems()[0]);
    EXPECT_EQ(read, table);
    // Checked apart from the comparison above, which passes although table has 1 here: equality
    // does not take m_fixed into account.
    EXPECT_EQ(read.m_fixed, 0) << "the Auto Seater's fixed mark is not copied";
}

TEST_F(ClipboardDataTest, FormatWalksSkipStandardFormatsAndStopAtAnotherProgramsFormat)
{
    // The three answers differ on purpose. Whether there is model data, and which model format
    // comes first, are found by looking past foreign formats, and an unknown class still counts.
    // The item class is stricter: it skips standard formats and unknown model classes, but gives
    // null once another program's format comes first.
    struct Case
    {
        const char* what;
        std::vector<std::string> formats;
        bool has;
        const char* itemClass;
        std::string modelFormat;
    };
    const Case cases[] = {
        {"nothing offered", {}, false, nullptr, ""},
        {"plain text only", {"text/plain"}, false, nullptr, ""},
        {"items after the grids' text", {"text/plain", kGuestMime}, true, "CAGuest", "BQ:CAGuest"},
        {"another program's format first", {"X-Other", kGroupMime}, true, nullptr, "BQ:CAGroup"},
        {"an unknown model class is passed over", {"application/x-bq-CAFoo", kSeaterMime}, true, "CASeater",
         "BQ:CAFoo"},
        {"selection targets and a plain format name", {"TARGETS", "UTF8_STRING", "BQ:CAGroup"}, true, "CAGroup",
         "BQ:CAGroup"},
        {"a prefix in another case is another program's", {"bq:CAGuest", kGuestMime}, true, nullptr, "BQ:CAGuest"},
        {"a class in another case is no item class", {"application/x-bq-caguest"}, true, nullptr, "BQ:caguest"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::string, std::string>> blocks;
        // The bytes are left empty because format names alone must settle these answers.
        for (const std::string& format : c.formats)
            blocks.emplace_back(format, "");
        auto offer = std::make_shared<FakeOffer>(blocks);
        EXPECT_EQ(HasModelClipboardData(*offer), c.has);
        const char* itemClass = GetModelClipboardClass(*offer);
        // Null is turned into an empty string before comparing, since a std::string must not be
        // built from a null pointer.
        EXPECT_EQ(itemClass ? std::string(itemClass) : "", c.itemClass ? std::string(c.itemClass) : "");
        EXPECT_EQ(CAOleDataObject(offer).FindModelFormat(), c.modelFormat);
    }
    // An overlong type name is cut to the limit, not rejected.
    EXPECT_EQ(MimeTypeToClipboardFormat(std::string(200, 'a')).size(), kMaxClipboardFormatName);
}

TEST_F(ClipboardDataTest, ItemsAreReadOnceAndKeptUntilAnotherOfferIsAttached)
{
    const CAGuest ann = MakeGuest(4, 10, 11, -1, "Ann");
    auto offer = OfferBlock("CAGuest", BlockOf<CAGuest>({&ann}));
    CAOleDataObject data(offer);
    EXPECT_TRUE(data.LoadObjects());
    EXPECT_TRUE(data.LoadObjects());
    // The second load answers from the items already kept, so the offer's bytes are fetched once.
    EXPECT_EQ(offer->Reads(), 1);
    EXPECT_EQ(data.GetItems().GetSize(), 1);

    data.Release();
    EXPECT_FALSE(data.IsAttached());
    EXPECT_TRUE(data.GetItems().IsEmpty());
    EXPECT_EQ(data.GetItemClass(), nullptr);
    // With no offer attached a load simply fails. It is not a refusal, which is kept for blocks
    // that were present but unacceptable.
    EXPECT_FALSE(data.LoadObjects());
    EXPECT_FALSE(data.WasRefused());
}

TEST_F(ClipboardDataTest, DamagedOrHostileBlocksAreRefusedWhole)
{
    const std::string guestClass = Block().NewClass("CAGuest").Bytes();
    struct Case
    {
        const char* what;
        // The class whose format the block is offered under, which may differ from the class named
        // inside it.
        const char* offeredAs;
        std::string block;
    };
    // The tag cases rest on the shared numbering: the class record takes 1 and the first guest 2.
    // Word(2) thus points back at that guest, and 0x7FFF with a Dword says the same in the long
    // form. 0x8002 uses the guest's number as a class, 0x8001 with nothing before it names a class
    // not yet recorded, and 0 is a null object. For counts and lengths, 0xFFFF means that a 32-bit
    // value follows, so 0x80000002 is negative when read as signed.
    const Case cases[] = {
        {"empty", "CAGuest", ""},
        {"a count above the bytes left", "CAGuest", Block().Word(0xFFFF).Dword(0x7FFFFFFF).Chars("0123456789").Bytes()},
        {"a negative count", "CAGuest", Block().Word(0xFFFF).Dword(0x80000002).Bytes() + guestClass},
        // These two records are followed by bytes that would let them read
        // as a guest: only the class tag may refuse them.
        {"another class than the format's", "CAGuest",
         Block().Word(1).NewClass("CAGroup").Int(1).Count(0).Count(0).Bytes() + std::string(16, '\0')},
        {"a class that is no item", "CAGuest",
         Block().Word(1).NewClass("CAMeal").Int(1).Text("").Text("").Text("").Bytes() + std::string(16, '\0')},
        {"an unknown class", "CAGuest", Block().Word(1).NewClass("CAFoo").Guest(1).Bytes()},
        {"another schema", "CAGuest", Block().Word(1).NewClass("CAGuest", 1).Guest(1).Bytes()},
        {"a null object", "CAGuest", Block().Word(2).NewClass("CAGuest").Guest(1).Word(0).Bytes()},
        {"an object stored twice", "CAGuest", Block().Word(2).NewClass("CAGuest").Guest(1).Word(2).Bytes()},
        {"an object stored twice, long form", "CAGuest",
         Block().Word(2).NewClass("CAGuest").Guest(1).Word(0x7FFF).Dword(2).Bytes()},
        {"an object of a class not named before", "CAGuest", Block().Word(1).Word(0x8001).Guest(1).Bytes()},
        {"a class tag naming an object", "CAGuest",
         Block().Word(2).NewClass("CAGuest").Guest(1).Word(0x8002).Guest(2).Bytes()},
        {"a second class record", "CAGuest",
         Block().Word(2).NewClass("CAGuest").Guest(1).NewClass("CAGuest").Guest(2).Bytes()},
        {"a text longer than the block", "CAGuest",
         Block().Word(1).NewClass("CAGuest").Int(1).Int(-1).Int(-1).Int(-1).Count(1).Int(452).Chars("\xFF")
             .Word(0xFFFF).Dword(0x7FFFFFFF).Chars("abc").Bytes()},
        {"an id list longer than the block", "CAGroup",
         Block().Word(1).NewClass("CAGroup").Int(1).Count(0).Word(0xFFFF).Dword(100000000).Int(1).Bytes()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CAOleDataObject data(OfferBlock(c.offeredAs, c.block));
        EXPECT_FALSE(data.LoadObjects());
        EXPECT_TRUE(data.WasRefused());
        // Holds even where a valid guest precedes the damage, as in the null object case: items
        // already read must be dropped too.
        EXPECT_TRUE(data.GetItems().IsEmpty());
        EXPECT_EQ(data.GetItemClass(), nullptr);
        EXPECT_EQ(GetUIState().GetErrorId(), kClipboardDamagedMessage);
        // Cleared so that each case has to raise the message itself.
        GetUIState().ReportError(0);
    }

    // Every block cut short, at any byte, is refused.
    CAGuest ann = MakeGuest(4, 10, 11, -1, "Ann");
    // 70000 is above 65535, so this text's length needs the 32-bit form.
    ann.m_values.SetText(454, std::string(70000, 'L'));
    const CAGuest bob = MakeGuest(7, 10, 12, 2, "Bob");
    const std::string whole = BlockOf<CAGuest>({&ann, &bob});
    // Every length up to 64 is tried, which covers the count, the class record and Ann's four ids,
    // 31 bytes in all. After that the steps are 997 bytes (64, 1061, 2058), to get through the
    // long text in few rounds.
    for (std::size_t length = 0; length < whole.size(); length += length < 64 ? 1 : 997)
    {
        CAOleDataObject data(OfferBlock("CAGuest", whole.substr(0, length)));
        ASSERT_FALSE(data.LoadObjects()) << "cut at " << length;
        ASSERT_TRUE(data.WasRefused());
    }
}

TEST_F(ClipboardDataTest, BlockSizeRules)
{
    // Larger than the reader takes: refused before it is read.
    CAOleDataObject large(OfferBlock("CAGuest", std::string(kMaxModelClipboardBytes + 1, '\0')));
    EXPECT_FALSE(large.LoadObjects());
    EXPECT_TRUE(large.WasRefused());
    EXPECT_EQ(GetUIState().GetErrorId(), kClipboardTooLargeMessage);
    GetUIState().ReportError(0);

    // A list of no items is nothing to paste, not damage.
    CAOleDataObject none(OfferBlock("CAGuest", Block().Word(0).Bytes()));
    EXPECT_FALSE(none.LoadObjects());
    EXPECT_FALSE(none.WasRefused());
    EXPECT_EQ(GetUIState().GetErrorId(), 0);

    // A block may run on past its last item.
    CAOleDataObject longer(OfferBlock("CAGuest", Block().Word(1).NewClass("CAGuest").Guest(5).Bytes() +
                                                     std::string(4096, '\xCD')));
    // Reading must end with the count of 1, not with the bytes. Taken as another tag, the filler
    // 0xCDCD would name class 0x4DCD, which was never recorded, and the block would be refused.
    ASSERT_TRUE(longer.LoadObjects());
    EXPECT_EQ(longer.GetItems()[0]->GetId(), 5);

    // A model class offered without its block reads nothing.
    CAOleDataObject missing(std::make_shared<FakeOffer>());
    EXPECT_FALSE(missing.LoadObjects());
    EXPECT_FALSE(missing.WasRefused());
}

TEST_F(ClipboardDataTest, DataSourceHoldsOneItemClassAndOffersBlocksInOrder)
{
    const CAGuest ann = MakeGuest(4, 10, 11, -1, "Ann");
    CAGroup group;
    CAMeal meal;
    CAOleDataSource source;
    EXPECT_FALSE(source.CacheObjects()) << "nothing to write without copies";
    EXPECT_TRUE(source.GetFormats().empty());
    EXPECT_FALSE(source.AddObject(nullptr));
    // A meal is a model class but not a clipboard item, so it is turned away even while the source
    // is empty.
    EXPECT_FALSE(source.AddObject(&meal));
    EXPECT_TRUE(source.AddObject(&ann));
    // The guest has fixed the source's class by now, so a group is refused, and the count below
    // shows that it left no copy behind.
    EXPECT_FALSE(source.AddObject(&group));
    EXPECT_EQ(source.GetCopies().GetSize(), 1);

    ASSERT_TRUE(source.CacheObjects());
    source.CacheData("text/plain", "4\tAnn");
    // Caching a format again replaces its bytes but keeps its place, so the items stay ahead of
    // the text.
    source.CacheData("text/plain", "4\tAnn\r\n");
    EXPECT_EQ(source.GetFormats(), (std::vector<std::string>{kGuestMime, "text/plain"}));
    std::string text;
    ASSERT_TRUE(source.GetData("text/plain", text));
    EXPECT_EQ(text, "4\tAnn\r\n");

    // A data source is an offer like the clipboard's: it pastes within the
    // program as it would through the system.
    CAOleDataObject data(std::shared_ptr<const CAClipboardOffer>(&source, [](const CAClipboardOffer*) {}));
    ASSERT_TRUE(data.LoadObjects());
    EXPECT_EQ(static_cast<const CAGuest&>(*data.GetItems()[0]), ann);
}

} // namespace
} // namespace cliptest
