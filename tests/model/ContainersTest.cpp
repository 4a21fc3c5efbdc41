#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/CAUIState.h"
#include "model/CAContainers.h"
#include "platform/core/Archive.h"
#include "platform/core/InvalidArgument.h"

namespace
{
using IntMap = CAMap<int, int, int, int>;
using TextMap = CAMap<int, int, std::string, std::string&>;

template <class Map>
std::vector<int> Keys(const Map& map)
{
    std::vector<int> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

// A chained table of 17 buckets written the plain way, to hold the map's
// order against.
struct ReferenceTable
{
    std::deque<std::pair<int, int>> buckets[17];

    static int Bucket(int key) { return static_cast<int>((static_cast<std::uint32_t>(key) >> 4) % 17); }
    void Set(int key, int value)
    {
        for (auto& entry : buckets[Bucket(key)])
            if (entry.first == key)
            {
                entry.second = value;
                return;
            }
        buckets[Bucket(key)].push_front({key, value});
    }
    void Remove(int key)
    {
        auto& chain = buckets[Bucket(key)];
        for (auto it = chain.begin(); it != chain.end(); ++it)
            if (it->first == key)
            {
                chain.erase(it);
                return;
            }
    }
    std::vector<std::pair<int, int>> Entries() const
    {
        std::vector<std::pair<int, int>> all;
        for (const auto& chain : buckets)
            all.insert(all.end(), chain.begin(), chain.end());
        return all;
    }
};

std::vector<std::pair<int, int>> Entries(const IntMap& map)
{
    std::vector<std::pair<int, int>> all;
    for (const auto& [key, value] : map)
        all.push_back({key, value});
    return all;
}
} // namespace

TEST(MapOrder, KeysHashAsUnsignedShiftedByFourIntoSeventeenBuckets)
{
    struct Case
    {
        int key;
        int hash;
        int bucket;
    };
    const Case cases[] = {
        {0, 0, 0}, {15, 0, 0}, {16, 1, 1}, {17, 1, 1}, {272, 17, 0}, {-1, 268435455, 15}, {INT32_MIN, 134217728, 8},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IntMap::HashKey(c.key), c.hash) << c.key;
        EXPECT_EQ(IntMap::BucketOf(c.key), c.bucket) << c.key;
    }
}

TEST(MapOrder, IterationVisitsBucketsInOrderNewestFirstWithinABucket)
{
    IntMap map;
    map[0] = 10;
    map[16] = 11;
    map[17] = 12;
    map[-1] = 13;
    map[1] = 14; // bucket 0, behind nothing: goes in front of key 0
    EXPECT_EQ(Keys(map), (std::vector<int>{1, 0, 17, 16, -1}));

    // Setting or indexing a key that exists keeps its place.
    map.SetAt(16, 99);
    map[0] = 98;
    EXPECT_EQ(Keys(map), (std::vector<int>{1, 0, 17, 16, -1}));
    EXPECT_EQ(*map.Find(16), 99);

    // Removing from the middle of a chain keeps the rest; a re-added key
    // goes to the front again.
    EXPECT_TRUE(map.RemoveKey(0));
    EXPECT_FALSE(map.RemoveKey(0));
    EXPECT_EQ(Keys(map), (std::vector<int>{1, 17, 16, -1}));
    map[0] = 5;
    EXPECT_EQ(Keys(map), (std::vector<int>{0, 1, 17, 16, -1}));
    EXPECT_EQ(map.GetCount(), 5);
    EXPECT_EQ(map.Find(1000), nullptr);
    EXPECT_EQ(map.GetAt(1000), nullptr);
}

TEST(MapOrder, AssignmentAndCopyKeepEveryPairWithEachChainReversed)
{
    IntMap source;
    for (int key : {0, 1, 2, 16, 17, 33, -1})
        source[key] = key * 10;
    ASSERT_EQ(Keys(source), (std::vector<int>{2, 1, 0, 17, 16, 33, -1}));

    IntMap assigned;
    assigned[500] = 1; // removed by the assignment
    assigned = source;
    IntMap copied(source);
    for (const IntMap* copy : {&assigned, &copied})
    {
        EXPECT_EQ(Keys(*copy), (std::vector<int>{0, 1, 2, 16, 17, 33, -1}));
        for (const auto& [key, value] : source)
            EXPECT_EQ(*copy->Find(key), value);
        EXPECT_EQ(copy->GetCount(), source.GetCount());
    }

    // Reversing the chains in place gives a copy's order, twice the first.
    IntMap turned;
    for (int key : {0, 1, 2, 16, 17, 33, -1})
        turned[key] = key * 10;
    turned.ReverseChains();
    EXPECT_EQ(Entries(turned), Entries(copied));
    turned.ReverseChains();
    EXPECT_EQ(Entries(turned), Entries(source));
    for (int key : {1, 0, 16})
        EXPECT_TRUE(turned.RemoveKey(key));
    EXPECT_EQ(Keys(turned), (std::vector<int>{2, 17, 33, -1}));

    // A move keeps the order and leaves the source empty.
    IntMap moved(std::move(copied));
    EXPECT_EQ(Keys(moved), (std::vector<int>{0, 1, 2, 16, 17, 33, -1}));
    EXPECT_TRUE(copied.IsEmpty());
    moved[3] = 3;
    EXPECT_EQ(Keys(moved).front(), 3);
}

TEST(MapOrder, MatchesAPlainChainedTableUnderRandomEdits)
{
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> keyOf(-2000, 2000);
    std::uniform_int_distribution<int> opOf(0, 9);
    IntMap map;
    ReferenceTable reference;
    for (int step = 0; step < 20000; ++step)
    {
        const int key = keyOf(random);
        if (opOf(random) < 3)
        {
            map.RemoveKey(key);
            reference.Remove(key);
        }
        else
        {
            map[key] = step;
            reference.Set(key, step);
        }
    }
    EXPECT_EQ(Entries(map), reference.Entries());

    // Values stay at their addresses while other keys come and go.
    const int anyKey = Entries(map).front().first;
    const int* address = map.Find(anyKey);
    for (int key = 100000; key < 101000; ++key)
        map[key] = key;
    for (int key = 100000; key < 101000; key += 2)
        map.RemoveKey(key);
    EXPECT_EQ(map.Find(anyKey), address);
}

// Item texts keep small maps in one array; every result and the order must
// be those of the chained form, below, across and above the size where the
// form changes.
TEST(MapOrder, ItemTextMapsOrderAsTheChainedFormDoes)
{
    using TextEntries = std::vector<std::pair<int, std::string>>;
    const auto textsOf = [](const CAIntStringMap& map) {
        TextEntries all;
        for (const auto& [key, text] : map)
            all.push_back({key, text});
        return all;
    };
    const auto asTexts = [](const IntMap& map) {
        TextEntries all;
        for (const auto& [key, value] : map)
            all.push_back({key, std::to_string(value)});
        return all;
    };
    std::mt19937 random(99);
    // About 9, 28, 42 and 420 keys at a time.
    for (int range : {6, 20, 30, 300})
    {
        SCOPED_TRACE(range);
        // Keys 13 apart spread over the buckets, several to each.
        std::uniform_int_distribution<int> keyOf(-range, range);
        std::uniform_int_distribution<int> opOf(0, 9);
        IntMap chained;
        CAIntStringMap texts;
        for (int step = 0; step < 2000; ++step)
        {
            const int key = keyOf(random) * 13;
            const int other = keyOf(random) * 13;
            const int op = opOf(random);
            if (op < 3)
                ASSERT_EQ(texts.RemoveKey(key), chained.RemoveKey(key));
            else if (op < 5 && chained.Find(other))
            {
                // A value of the map itself, set under a key that may be new.
                texts.SetAt(key, *texts.Find(other));
                chained.SetAt(key, *chained.Find(other));
            }
            else
            {
                texts[key] = std::to_string(step);
                chained[key] = step;
            }
            ASSERT_EQ(texts.Contains(other), chained.Contains(other));
            // The small maps, where the form changes, are compared at every
            // step; the large one, chained throughout, at the end.
            if (range <= 30)
            {
                ASSERT_EQ(textsOf(texts), asTexts(chained)) << "step " << step;
            }
        }
        ASSERT_EQ(textsOf(texts), asTexts(chained));
        ASSERT_EQ(texts.GetCount(), chained.GetCount());

        // Copies reverse each chain, and so does the turn in place.
        CAIntStringMap copy(texts);
        IntMap chainedCopy(chained);
        EXPECT_EQ(textsOf(copy), asTexts(chainedCopy));
        copy.ReverseChains();
        chainedCopy.ReverseChains();
        EXPECT_EQ(textsOf(copy), asTexts(chainedCopy));

        // The stored form is the entries in order; loading reverses them.
        bq::Archive out;
        texts.Serialize(out);
        bq::Archive expected;
        expected.WriteCount(static_cast<std::uint32_t>(chained.GetCount()));
        for (const auto& [key, value] : chained)
        {
            expected.WriteInt32(key);
            expected.WriteText(std::to_string(value));
        }
        EXPECT_EQ(out.Buffer(), expected.Buffer());
        bq::Archive in(out.Buffer());
        CAIntStringMap loaded;
        loaded.Serialize(in);
        EXPECT_EQ(textsOf(loaded), textsOf(CAIntStringMap(texts)));
    }
}

TEST(MapSerialize, WritesCountThenKeysAndRecordsInIterationOrder)
{
    TextMap map;
    map[16] = "a";
    map[17] = "bc";
    bq::Archive out;
    map.Serialize(out);
    EXPECT_EQ(out.Buffer(), Bytes({2, 0, 17, 0, 0, 0, 2, 'b', 'c', 16, 0, 0, 0, 1, 'a'}));

    // Loading sets the entries in stream order, so each chain comes back
    // reversed; whatever the map held before is gone.
    bq::Archive in(out.Buffer());
    TextMap loaded;
    loaded[5] = "old";
    loaded.Serialize(in);
    EXPECT_EQ(Keys(loaded), (std::vector<int>{16, 17}));
    EXPECT_EQ(*loaded.Find(17), "bc");
    EXPECT_EQ(loaded.Find(5), nullptr);
    EXPECT_TRUE(in.AtEnd());
}

TEST(MapSerialize, RepeatedKeyReplacesAndHostileCountsAreRefused)
{
    bq::Archive repeated(Bytes({2, 0, 7, 0, 0, 0, 1, 'x', 7, 0, 0, 0, 1, 'y'}));
    TextMap map;
    map.Serialize(repeated);
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_EQ(*map.Find(7), "y");

    // 0xFFFFFFFF entries announced with a handful of bytes behind them.
    bq::Archive hostile(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0}));
    try
    {
        map.Serialize(hostile);
        FAIL() << "count accepted";
    }
    catch (const bq::ArchiveException& e)
    {
        EXPECT_EQ(e.cause(), bq::ArchiveException::BadCount);
    }

    // A stream that ends inside a record leaves no half-read entry.
    bq::Archive truncated(Bytes({2, 0, 3, 0, 0, 0, 1, 'z', 7, 0, 0, 0, 5, 'a'}));
    EXPECT_THROW(map.Serialize(truncated), bq::ArchiveException);
    EXPECT_EQ(Keys(map), (std::vector<int>{3}));
}

TEST(MapSerialize, KeysThatShareOneSlotOfAPlainIndexLoadQuickly)
{
    // Multiples of the slot count an identity-hashed index has for this many
    // keys: there they would all share one slot, and each insertion would
    // walk every key before it.
    constexpr std::int64_t kCount = 40000;
    std::unordered_map<int, int> plain;
    for (int i = 0; i < kCount; ++i)
        plain.emplace(i, i);
    const auto slots = static_cast<std::int64_t>(plain.bucket_count());
    ASSERT_LT(slots * kCount, std::int64_t{INT32_MAX});

    bq::Archive out;
    out.WriteCount(static_cast<std::uint32_t>(kCount));
    for (std::int64_t i = 0; i < kCount; ++i)
    {
        out.WriteInt32(static_cast<std::int32_t>(i * slots));
        out.WriteInt32(static_cast<std::int32_t>(i));
    }
    bq::Archive in(out.Buffer());
    IntMap map;
    const auto start = std::chrono::steady_clock::now();
    map.Serialize(in);
    int found = 0;
    for (std::int64_t i = 0; i < kCount; ++i)
        if (const int* value = map.Find(static_cast<int>(i * slots)); value && *value == i)
            ++found;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(map.GetCount(), kCount);
    EXPECT_EQ(found, kCount);
    EXPECT_LT(elapsed, std::chrono::seconds(2));
}

TEST(ArraySerialize, IdListIsACountAndRawIntegers)
{
    CAArray<int, int> ids;
    ids.Add(1);
    ids.Add(-2);
    bq::Archive out;
    ids.Serialize(out);
    EXPECT_EQ(out.Buffer(), Bytes({2, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));

    bq::Archive in(out.Buffer());
    CAArray<int, int> loaded;
    loaded.Add(42);
    loaded.Serialize(in);
    EXPECT_EQ(loaded, ids);

    // 70000 entries need the long count form.
    CAArray<int, int> many;
    many.SetSize(70000);
    bq::Archive big;
    many.Serialize(big);
    ASSERT_EQ(big.Buffer().size(), 6u + 4u * 70000u);
    EXPECT_EQ(std::vector<std::uint8_t>(big.Buffer().begin(), big.Buffer().begin() + 6),
              Bytes({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}));

    // A count of four ids with only eight bytes left is refused.
    bq::Archive shortList(Bytes({4, 0, 1, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_THROW(loaded.Serialize(shortList), bq::ArchiveException);
}

namespace
{
// A record whose stored form is one int; `transient` is not stored.
struct Record
{
    static constexpr std::size_t kMinRecordBytes = 4;
    std::int32_t stored = 0;
    int transient = 7;
    void Serialize(bq::Archive& ar) { ar.Exchange(stored); }
};
} // namespace

TEST(ArraySerialize, RecordsAreDefaultConstructedBeforeTheyReadThemselves)
{
    CAArray<Record> records;
    records.SetSize(2);
    records[0].stored = 5;
    records[1].stored = 6;
    bq::Archive out;
    records.Serialize(out);
    EXPECT_EQ(out.Buffer(), Bytes({2, 0, 5, 0, 0, 0, 6, 0, 0, 0}));

    CAArray<Record> loaded;
    loaded.SetSize(3);
    loaded[0].transient = 99;
    bq::Archive in(out.Buffer());
    loaded.Serialize(in);
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(loaded[1].stored, 6);
    EXPECT_EQ(loaded[0].transient, 7);

    bq::Archive empty(Bytes({0, 0}));
    loaded.Serialize(empty);
    EXPECT_TRUE(loaded.IsEmpty());
}

TEST(ArrayBounds, IndexesOutsideTheListAreInvalidArguments)
{
    CAArray<int, int> a;
    a.Add(1);
    a.Add(2);
    EXPECT_THROW(a.GetAt(-1), bq::InvalidArgument);
    EXPECT_THROW(a.GetAt(2), bq::InvalidArgument);
    EXPECT_THROW(a[5] = 1, bq::InvalidArgument);
    EXPECT_THROW(a.SetAt(2, 0), bq::InvalidArgument);
    EXPECT_THROW(a.RemoveAt(1, 2), bq::InvalidArgument);
    EXPECT_THROW(a.RemoveAt(-1), bq::InvalidArgument);
    EXPECT_THROW(a.InsertAt(3, 0), bq::InvalidArgument);
    EXPECT_THROW(a.SetSize(-1), bq::InvalidArgument);

    a.InsertAt(2, 9, 2); // at the end: appends
    a.InsertAt(0, 0);
    EXPECT_EQ(a.Find(9), 3);
    EXPECT_EQ(a.Find(7), -1);
    a.RemoveAt(1, 2);
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[1], 9);

    a.Append(a); // appending an array to itself doubles it
    EXPECT_EQ(a.GetSize(), 6);
    a.Copy(a);
    EXPECT_EQ(a.GetSize(), 6);
    a.SetSize(1);
    EXPECT_EQ(a.GetSize(), 1);
}

TEST(StackArray, PeekCountsFromTheTopAndPopChecksTheDepth)
{
    CAStackArray<int, int> stack(0, 50);
    EXPECT_EQ(stack.Peek(0), nullptr);
    stack.Push(1);
    stack.Push(2);
    stack.Push(3);
    ASSERT_NE(stack.Peek(0), nullptr);
    EXPECT_EQ(*stack.Peek(0), 3);
    EXPECT_EQ(*stack.Peek(2), 1); // size - 1: the bottom
    EXPECT_EQ(stack.Peek(3), nullptr);
    EXPECT_EQ(stack.Peek(-1), nullptr);
    EXPECT_THROW(stack.Pop(4), bq::InvalidArgument);
    stack.Pop(2);
    EXPECT_EQ(*stack.Peek(0), 1);
    stack.Pop();
    EXPECT_TRUE(stack.IsEmpty());

    CAStackArray<CAArray<int, int>, CAArray<int, int>&> masks;
    CAArray<int, int> mask;
    mask.Add(4);
    masks.Push(mask);
    EXPECT_EQ(masks.Peek(0)->GetAt(0), 4);
}

TEST(IntStringMap, TypedAccessors)
{
    CAIntStringMap values;
    values.SetText(1, "12");
    values.SetText(2, " 0x1F ");
    values.SetText(3, "0x1f");
    values.SetText(4, "letters");
    values.SetText(5, "");
    values.SetInt(6, -42);

    struct Case
    {
        int id;
        std::int32_t defaultValue;
        std::int32_t expected;
    };
    const Case cases[] = {
        {1, 0, 12}, {2, 0, 31}, {3, 0, 31}, {4, 8, 8}, {5, 3, 3}, {6, 0, -42}, {99, 17, 17},
    };
    for (const Case& c : cases)
        EXPECT_EQ(values.GetInt(c.id, c.defaultValue), c.expected) << c.id;
    GetUIState().SetError(0);

    EXPECT_EQ(values.GetText(6), "-42");
    EXPECT_EQ(values.GetText(99, "none"), "none");

    // An empty text is an entry of its own; null removes, and does nothing
    // for an id that is not there.
    EXPECT_NE(values.Find(5), nullptr);
    values.SetText(5, static_cast<const char*>(nullptr));
    EXPECT_EQ(values.Find(5), nullptr);
    const int before = values.GetCount();
    values.SetText(77, static_cast<const char*>(nullptr));
    EXPECT_EQ(values.GetCount(), before);
}

namespace
{
struct Item
{
    int id = -1;
    std::string name;
    int GetId() const { return id; }
};

struct Counted
{
    explicit Counted(int* deaths, int tag = 0) : deaths(deaths), tag(tag) {}
    virtual ~Counted() { ++*deaths; }
    int* deaths;
    int tag;
};

// Writes each object as one tag word: 0 for none, else its tag.
struct WordTags : CAObjectTagIO<Counted>
{
    explicit WordTags(int* deaths) : deaths(deaths) {}
    void WriteObject(bq::Archive& ar, const Counted* object) override
    {
        ar.WriteUInt16(static_cast<std::uint16_t>(object ? object->tag : 0));
    }
    std::unique_ptr<Counted> ReadObject(bq::Archive& ar) override
    {
        const int tag = ar.ReadUInt16();
        return tag ? std::make_unique<Counted>(deaths, tag) : nullptr;
    }
    int* deaths;
};
} // namespace

TEST(ObjectIdArray, FindsByIdAndCopiesElementByElement)
{
    CAObjectIdArray<Item, Item&> items;
    items.Add({4, "a"});
    items.Add({9, "b"});
    items.Add({4, "c"});
    EXPECT_EQ(items.Find(4), 0);
    EXPECT_EQ(items.Find(9), 1);
    EXPECT_EQ(items.Find(5), -1);
    ASSERT_NE(items.FindById(9), nullptr);
    EXPECT_EQ(items.FindById(9)->name, "b");
    EXPECT_EQ(items.FindById(5), nullptr);

    CAObjectIdArray<Item, Item&> copy;
    copy.Add({1, "gone"});
    copy.Copy(items);
    ASSERT_EQ(copy.GetSize(), 3);
    EXPECT_EQ(copy[2].name, "c");
}

TEST(ObjectPtrArray, OwnsItsObjectsAndRefusesNullOrNegativeCountsOnLoad)
{
    int deaths = 0;
    {
        CAObjectPtrArray<Counted> objects;
        objects.Add(new Counted(&deaths, 1));
        objects.Add(std::make_unique<Counted>(&deaths, 2));
        objects.InsertAt(0, new Counted(&deaths, 3));
        objects.RemoveAt(1); // deletes tag 1
        EXPECT_EQ(deaths, 1);
        std::unique_ptr<Counted> released = objects.Release(0);
        EXPECT_EQ(released->tag, 3);
        EXPECT_EQ(objects.GetSize(), 1);
        EXPECT_THROW(objects.GetAt(1), bq::InvalidArgument);

        WordTags io(&deaths);
        bq::Archive out;
        objects.Serialize(out, io);
        EXPECT_EQ(out.Buffer(), Bytes({1, 0, 2, 0}));

        bq::Archive in(Bytes({2, 0, 5, 0, 6, 0}));
        objects.Serialize(in, io); // deletes tag 2 first
        EXPECT_EQ(deaths, 2);
        ASSERT_EQ(objects.GetSize(), 2);
        EXPECT_EQ(objects[1]->tag, 6);

        bq::Archive withNull(Bytes({2, 0, 5, 0, 0, 0}));
        try
        {
            objects.Serialize(withNull, io);
            FAIL() << "null object accepted";
        }
        catch (const bq::ArchiveException& e)
        {
            EXPECT_EQ(e.cause(), bq::ArchiveException::BadClass);
        }
        bq::Archive negative(Bytes({0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}));
        try
        {
            objects.Serialize(negative, io);
            FAIL() << "negative count accepted";
        }
        catch (const bq::ArchiveException& e)
        {
            EXPECT_EQ(e.cause(), bq::ArchiveException::BadClass);
        }
        EXPECT_TRUE(objects.IsEmpty());
    }
    // Tags 1 and 2, both 5s and the 6, and tag 3 when `released` went.
    EXPECT_EQ(deaths, 6);
}
