// The event file: exact bytes, every older version, refusals, damaged and
// hostile files, and the checks and repairs after loading.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "floorplan/CAFloorplanModel.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAEventDump.h"
#include "model/CAEventFile.h"
#include "platform/core/Archive.h"
#include "tests/support/MessageBoxRecorder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The expected stream, written independently of the archive.
struct Expect {
    // Holds the stream built so far. The helpers below only append to it, so the order of the
    // calls is the order of the bytes.
    Bytes b;
    void u8(std::uint8_t v) { b.push_back(v); }
    // Low byte first: 0x1234 gives 34 12. The shifts fix the order whatever the machine's own byte
    // order is, which copying the memory would not.
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    // Same low-first order over four bytes, so the colour 0x00112233 appears in the file as 33 22
    // 11 00.
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    // Copies the bit pattern instead of converting the value, so 1.0f becomes 00 00 80 3F. The
    // copy needs a four-byte float, and memcpy avoids the undefined behaviour of reading it
    // through an integer pointer.
    void f32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    // The low half goes first, so the eight bytes again run from least to most significant.
    void f64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        u32(static_cast<std::uint32_t>(bits));
        u32(static_cast<std::uint32_t>(bits >> 32));
    }
    // The length takes one of three forms before the characters. Up to 254 it is a single byte;
    // from 255 to 65533 it is FF and 16 bits; beyond that it is FF, FFFF and 32 bits. 65534 must
    // take the long form because FFFE in the 16-bit place announces a wide text.
    void text(const std::string& s) {
        if (s.size() < 255) {
            u8(static_cast<std::uint8_t>(s.size()));
        } else if (s.size() < 0xFFFE) {
            u8(0xFF);
            u16(static_cast<std::uint16_t>(s.size()));
        } else {
            u8(0xFF);
            u16(0xFFFF);
            u32(static_cast<std::uint32_t>(s.size()));
        }
        b.insert(b.end(), s.begin(), s.end());
    }
    // Counts have two forms and no marker byte: below 65535 they take 16 bits, otherwise FFFF
    // followed by 32 bits. 70000 is 0x11170 and gives FF FF 70 11 01 00.
    void count(std::uint32_t n) {
        if (n < 0xFFFF) {
            u16(static_cast<std::uint16_t>(n));
        } else {
            u16(0xFFFF);
            u32(n);
        }
    }
    // The status takes four bytes ahead of the eight bytes of days. Status 0 stands for a valid
    // date here, as the dates set in BuildSmall show.
    void date(std::int32_t status, double days) {
        i32(status);
        f64(days);
    }
    // A person is twelve texts in a row, of which the tests fill only the first and the fourth. An
    // empty text still costs its length byte, so an empty person is twelve zero bytes.
    void person(const std::string& title, const std::string& last) {
        text(title);
        text("");
        text("");
        text(last);
        for (int i = 0; i < 8; ++i) text("");
    }
    // Writes the field record alone, beginning with its own id. The caller must write the map key
    // before it, so that id appears twice in a row in the stream.
    void field(std::int32_t id, const std::string& name, std::int32_t width, std::uint32_t flags) {
        i32(id);
        text(name);
        text("");
        i32(0);  // a string field, no texts
        text("");
        text("");
        i32(width);
        u32(flags);
    }
    void ids(std::initializer_list<std::int32_t> list) {
        count(static_cast<std::uint32_t>(list.size()));
        for (std::int32_t v : list) i32(v);
    }
    // The floor plan section that ends the stream even when saving is given no plan. It has 98
    // bytes, and a change to what an empty plan writes must be mirrored here.
    void emptyFloorplan() {
        u32(2);
        u32(0);
        for (int i = 0; i < 4; ++i) i32(0);
        u16(0);
        u32(0);
        u32(0);
        u16(0);
        u32(3);
        u32(2);
        u32(0);
        u16(0);
        u16(0);
        u32(4);
        i32(8500);
        i32(11000);
        for (int i = 0; i < 4; ++i) i32(0);
        for (int i = 0; i < 4; ++i) i32(500);
        u16(0);
    }
};

constexpr double kDay = 45000.75;  // 15 March 2023, 18:00

// A small event built member by member. Map keys are chosen so that some
// share a bucket: guests 17 and 18 (bucket 1), persons 1 and 2 (bucket 0),
// fields 452 and 454 (bucket 11).
void BuildSmall(CAEvent& e, int customValues) {
    e.m_name = "Gala";
    e.m_date = bq::DateTime{bq::DateTime::Valid, kDay};
    e.m_estimatedGuests = 50;
    // 254 characters is the longest text whose length fits in the single byte; the notes below, at
    // 255, are the shortest that need the marker and 16 bits. Together they pin both sides of that
    // border.
    e.m_location = std::string(254, 'L');
    e.m_floorWidth = 60.0f;
    e.m_floorLength = 40.0f;
    e.m_notes = std::string(255, 'N');
    e.m_persons[1].m_name.m_last = "Lee";
    e.m_persons[2].m_name.m_title = "Mr.";
    // Indexing the map creates the entry, so this line alone adds an empty person. ExpectedSmall
    // counts three persons because of it.
    e.m_persons[20];
    CAFood food;
    food.m_what = "Main";
    food.m_type = "Buffet";
    food.m_selection = "Beef or fish";
    e.m_courses.Add(food);
    CAMeal meal;
    meal.SetId(1);
    meal.m_name = "Fish";
    meal.m_menu = "Salmon";
    e.m_meals.Add(meal);
    e.m_activities.Add(CAActivity(bq::DateTime{bq::DateTime::Valid, kDay + 1.0 / 16}, "Dinner"));
    // Keys go in ascending, so within one bucket the newest entry is also the one with the largest
    // key. The sort in ExpectedSmall depends on this.
    for (int key = 0; key < customValues; ++key) e.m_customValues.SetText(key, "x");
    // Both lists are emptied so that the saved file has zero counts for them. Loading such a file
    // puts in the card definitions of a new event, which the tests account for.
    e.m_cardTypes.clear();
    e.m_cardPrints.clear();
    e.m_gridColour = 0x00112233;
    e.m_lastGuestId = 18;
    e.m_lastGroupId = 1;
    e.m_lastSeaterId = 1;
    e.m_eventType = 2;
    // The insertion order matters: 452 goes in before 454 and both fall in bucket 11, so 454 is
    // the newer one and is saved first.
    for (int id : {351, 401, 452, 454}) e.m_fields.SetAt(id, GetBuiltInField(id));
    e.m_guestColumns.Add(452);
    e.m_guestColumns.Add(454);
    e.m_groupColumns.Add(351);
    e.m_groupGuestColumns.Add(454);
    e.m_seaterColumns.Add(401);
    e.m_seaterGuestColumns.Add(452);
    // Each guest belongs to group 1 and seater 1. The member and seated lists filled further down
    // must name the same three guests, because loading compares the two directions and refuses a
    // file in which they disagree.
    for (int id : {1, 17, 18}) {
        CAGuest& g = e.m_guests[id];
        g.SetId(id);
        g.m_groupId = 1;
        g.m_seaterId = 1;
        e.m_guestOrder.Add(id);
    }
    e.m_guests[1].m_mealId = 1;
    // 454 is set before 452 on purpose. They share a bucket, so the newer 452 comes first in the
    // file, the reverse of their numeric order.
    e.m_guests[1].m_values.SetText(454, "Lee");
    e.m_guests[1].m_values.SetText(452, "Ann");
    CAGroup& group = e.m_groups[1];
    group.SetId(1);
    group.m_values.SetText(351, "Unassigned");
    CASeater& seater = e.m_seaters[1];
    seater.SetId(1);
    seater.m_typeId = 1;
    seater.m_values.SetText(401, "Unassigned");
    for (int id : {1, 17, 18}) {
        group.m_members.Add(id);
        seater.m_seated.Add(id);
    }
    e.m_groupOrder.Add(1);
    e.m_seaterOrder.Add(1);
    // The last argument is the id a sheet is linked to. The guest sheet has none (-1); the group
    // and seater sheets name id 1, which must also stand first in their order lists or loading
    // refuses the file.
    e.m_guestSheets.Add(CASheet("Sheet 1", 0, -1));
    e.m_groupSheets.Add(CASheet("Sheet 1", 0, 1));
    e.m_seaterSheets.Add(CASheet("Sheet 1", 0, 1));
}

Bytes ExpectedSmall(int customValues) {
    Expect x;
    // The six bytes of the header: the four-byte magic number, then file version 8 in 16 bits. The
    // first item, the name, therefore starts at offset 6, which other tests rely on.
    x.u8(0x19), x.u8(0x01), x.u8(0x05), x.u8(0x03), x.u8(0x08), x.u8(0x00);
    x.text("Gala");
    x.date(0, kDay);
    // BuildSmall leaves the duration alone, so the default is expected: 0.125 of a day, or three
    // hours.
    x.date(0, 0.125);
    x.i32(50);
    x.text(std::string(254, 'L'));
    // Floor width, length and unit, then the drawing unit and what it represents. The last three
    // are defaults of a new event: unit 0, and 1 to 16.
    x.f32(60), x.f32(40), x.i32(0), x.f32(1), x.f32(16);
    x.text(std::string(255, 'N'));
    // Persons: bucket 0 newest first (2, then 1), then 20 in bucket 1.
    x.count(3);
    x.i32(2), x.person("Mr.", "");
    x.i32(1), x.person("", "Lee");
    x.i32(20), x.person("", "");
    x.count(1), x.text("Main"), x.text("Buffet"), x.text("Beef or fish");
    x.count(1), x.i32(1), x.text("Fish"), x.text("Salmon"), x.text("");
    x.count(1), x.date(0, kDay + 1.0 / 16), x.text("Dinner"), x.text("");
    // Custom values in bucket order, each bucket newest (largest key) first.
    std::vector<int> keys;
    for (int k = 0; k < customValues; ++k) keys.push_back(k);
    // Rebuilds the map's saving order from the key alone: bucket is key / 16 modulo 17, and within
    // a bucket the largest key comes first. With 70000 keys, bucket 0 starts at 69919, since 69919
    // / 16 is 4369, which is 257 times 17. The number of buckets stays 17 however many entries
    // there are.
    std::sort(keys.begin(), keys.end(), [](int a, int b) {
        const int ba = (a >> 4) % 17, bb = (b >> 4) % 17;
        return ba != bb ? ba < bb : a > b;
    });
    x.count(static_cast<std::uint32_t>(customValues));
    for (int k : keys) x.i32(k), x.text("x");
    // The one seater type, "Unknown".
    x.count(1), x.i32(1), x.text("Unknown"), x.i32(-1), x.i32(0), x.i32(0);
    x.f32(10), x.f32(10), x.f32(2), x.f32(2), x.f32(2), x.f32(2), x.i32(0), x.text("");
    x.count(0);  // reports
    x.count(0);  // card types
    x.count(0);  // card prints
    // The grid settings, ending in the colour. The next line holds the next user field id, the
    // last guest, group and seater ids, the reserved value and the event kind.
    x.i32(1), x.i32(1), x.i32(1), x.f32(1), x.f32(1), x.u32(0x00112233);
    x.i32(1024), x.i32(18), x.i32(1), x.i32(1), x.i32(1), x.i32(2);
    // Fields: buckets 4 (351), 8 (401), 11 (454 newer than 452).
    x.count(4);
    // Map entries are the key followed by the record, and the record repeats its id. The flags and
    // widths are those of the built-in definitions, so changing a definition changes these bytes
    // too.
    x.i32(351), x.field(351, "Name", 15, 0x2202);
    x.i32(401), x.field(401, "Name", 15, 0x4404);
    x.i32(454), x.field(454, "Last", 12, 0x11119);
    x.i32(452), x.field(452, "First", 10, 0x1119);
    // Columns in the order of view kinds 1, 2, 4, 3, 5.
    x.ids({452, 454}), x.ids({351}), x.ids({454}), x.ids({401}), x.ids({452});
    // Guests: 1 (bucket 0), then 18 and 17 (bucket 1, newest first).
    x.count(3);
    // Key, own id, the group and seater ids, and the meal, followed by the counted texts. Guest 1
    // chose meal 1; the other two have -1, meaning none, and no texts.
    x.i32(1), x.i32(1), x.i32(1), x.i32(1), x.i32(1);
    x.count(2), x.i32(452), x.text("Ann"), x.i32(454), x.text("Lee");
    x.i32(18), x.i32(18), x.i32(1), x.i32(1), x.i32(-1), x.count(0);
    x.i32(17), x.i32(17), x.i32(1), x.i32(1), x.i32(-1), x.count(0);
    // A group is its key, id, texts and members. The seater on the next line has one number more,
    // its type id, between the id and the texts.
    x.count(1), x.i32(1), x.i32(1), x.count(1), x.i32(351), x.text("Unassigned"), x.ids({1, 17, 18});
    x.count(1), x.i32(1), x.i32(1), x.i32(1), x.count(1), x.i32(401), x.text("Unassigned"), x.ids({1, 17, 18});
    // The order lists of guests, groups and seaters, in that sequence. The three sheet lists that
    // follow keep the same sequence.
    x.ids({1, 17, 18}), x.ids({1}), x.ids({1});
    x.count(1), x.text("Sheet 1"), x.i32(0), x.i32(-1);
    x.count(1), x.text("Sheet 1"), x.i32(0), x.i32(1);
    x.count(1), x.text("Sheet 1"), x.i32(0), x.i32(1);
    x.emptyFloorplan();
    return x.b;
}

// Built from iterators, not from a C string, so the many zero bytes of a file stay in the result.
std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Loads bytes; the error and repairs go to the given places.
bool Load(const Bytes& bytes, CAEvent& e, CAEventFileError* error = nullptr, std::vector<std::string>* repairs = nullptr) {
    // The path is used for the wording of messages and nothing is read from it. The empty braces
    // pass no floor plan reader, so a file whose plan holds components is refused through this
    // helper.
    return LoadEventFromBytes(AsString(bytes), "/tmp/plan.event", e, {}, error, repairs);
}

// The first position where two byte strings differ, for readable failures.
std::size_t FirstDifference(const Bytes& a, const Bytes& b) {
    // Only the shared length is compared. When one string is the beginning of the other, or both
    // are equal, the result is that shared length, so it points just past the shorter one.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return i;
    return n;
}

class EventFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildEventTemplates(); }
    // The tests make local events current. Clearing the pointer after each test keeps the next one
    // from meeting an event that no longer exists, even if a test ended early.
    void TearDown() override { SetCurrentEvent(nullptr); }
};

TEST_F(EventFileTest, SmallEventSavesToTheExactBytes) {
    // 70000 custom values: the count takes the long form, and the order of
    // a big map is checked too.
    for (int customValues : {1, 70000}) {
        SCOPED_TRACE(customValues);
        CAEvent e;
        BuildSmall(e, customValues);
        const Bytes saved = SaveEventToBytes(e);
        const Bytes expected = ExpectedSmall(customValues);
        // Sizes are compared first and end the test when they differ. The content check below uses
        // a plain comparison in EXPECT_TRUE, so a mismatch prints one offset and not hundreds of
        // thousands of bytes.
        ASSERT_EQ(saved.size(), expected.size()) << "first difference at " << FirstDifference(saved, expected);
        EXPECT_TRUE(saved == expected) << "first difference at " << FirstDifference(saved, expected);

        // Read back it is the same event; card definitions, which this file
        // lacks, are those of a new event.
        CAEvent loaded;
        std::vector<std::string> repairs;
        ASSERT_TRUE(Load(saved, loaded, nullptr, &repairs));
        // The text after << is evaluated only when the check fails, that is when the list has an
        // entry, so front() is not called on an empty vector.
        EXPECT_TRUE(repairs.empty()) << repairs.front();
        EXPECT_EQ(loaded.m_cardTypes.size(), 6u);
        EXPECT_EQ(loaded.m_cardPrints.size(), 1u);
        // The loaded event got six card types and one card print that the built event lacks. They
        // are removed so that the two dumps can be equal.
        loaded.m_cardTypes.clear();
        loaded.m_cardPrints.clear();
        EXPECT_EQ(DumpEvent(loaded), DumpEvent(e));
        // An item is copied in after it is read, which turns its own texts'
        // chains back: guest 1's two texts of one bucket keep their order.
        EXPECT_EQ(loaded.m_guests.Find(1)->m_values.GetKeys(), e.m_guests.Find(1)->m_values.GetKeys());

        // Loading reverses each bucket's chain; a second load and save
        // reverses it back to the bytes we started from.
        CAEvent again;
        // What is saved here comes from an event loaded once, so its bytes may differ from the
        // expected ones. Only after this second load are the chains back in their first order and
        // the bytes comparable.
        ASSERT_TRUE(Load(SaveEventToBytes(loaded), again));
        again.m_cardTypes.clear();
        again.m_cardPrints.clear();
        EXPECT_TRUE(SaveEventToBytes(again) == expected);
    }
}

// Checks each border between the length forms from both sides: 254 and 255, then 65533 and 65534.
// An empty text and one well beyond 16 bits complete the row.
TEST_F(EventFileTest, TextLengthsTakeTheirThreeForms) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    } cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        CAEvent e;
        e.m_name = std::string(c.length, 'a');
        const Bytes saved = SaveEventToBytes(e);
        ASSERT_GT(saved.size(), 6 + c.prefix.size() + c.length);
        // The name is the first item behind the six header bytes, so its length prefix starts at
        // offset 6 and the characters follow directly.
        EXPECT_TRUE(Bytes(saved.begin() + 6, saved.begin() + 6 + static_cast<long>(c.prefix.size())) == c.prefix);
        // If the prefix were one byte longer or shorter than the table says, this position would
        // hold a letter or a later byte of the date. Zero is the low byte of a valid status.
        EXPECT_EQ(saved[6 + c.prefix.size() + c.length], 0) << "the date status follows the text";
        CAEvent loaded;
        ASSERT_TRUE(Load(saved, loaded));
        EXPECT_EQ(loaded.m_name, e.m_name);
    }
}

TEST_F(EventFileTest, WideTextsAreReadAsWindows1252) {
    CAEvent e;
    BuildSmall(e, 1);
    Bytes bytes = SaveEventToBytes(e);
    // Replace the name "Gala" (one length byte and four characters at
    // offset 6) by the wide form of "Caf\u00E9 \u20AC": 0xFF, 0xFFFE, the
    // length in characters, then UTF-16.
    Bytes wide = {0xFF, 0xFE, 0xFF, 6, 'C', 0, 'a', 0, 'f', 0, 0xE9, 0, ' ', 0, 0xAC, 0x20};
    // The wide form takes 16 bytes where the short one took 5, so everything behind it moves by
    // 11. The load succeeds only if the reader finishes exactly at the end of the new text.
    bytes.erase(bytes.begin() + 6, bytes.begin() + 11);
    bytes.insert(bytes.begin() + 6, wide.begin(), wide.end());
    CAEvent loaded;
    ASSERT_TRUE(Load(bytes, loaded));
    // In Windows-1252, U+00E9 keeps its value as E9 while the euro sign U+20AC becomes 80. Each of
    // the six wide characters yields one byte.
    EXPECT_EQ(loaded.m_name, "Caf\xE9 \x80");
}

// Every built-in kind, completed as the wizard completes it, reads back as
// it was written.
TEST_F(EventFileTest, EveryKindRoundTrips) {
    for (int type = 0; type < CAEvent::kEventTypeCount; ++type) {
        SCOPED_TRACE(type);
        CAEvent e = GetEventTemplates()[static_cast<std::size_t>(type)];
        // The event is current while it is being completed and is no longer so when saving and
        // loading begin. Those two steps are thus shown to work without a current event.
        SetCurrentEvent(&e);
        e.AddDefaultSheets(false, true, true, true, true);
        e.ApplyWizardFields(true, true, true, true, true, true, true, true, true);
        // The returned pointer is used unchecked, so every template must bring a person with role
        // 20.
        e.FindPerson(20)->m_name.m_last = "Host";
        e.AddPersonAsGuest(20);
        e.m_activities.InsertSorted(CAActivity(e.m_date, "Toast", "short"));
        e.m_reports.Add(CAReport());
        e.m_reports[0].SetId(1);
        // View kind 1, first key, field 454, descending. Both the key and its direction are read
        // back in the older versions test with the same two indexes.
        e.m_reports[0].SetSortKey(1, 0, 454, true);
        e.m_reports[0].m_filter.Add(CACondition(kTokenEqual, 454, "Host"));
        // The index is not arbitrary: card types 0 to 2 are replaced by the built-in ones on
        // loading even at version 8, so a new name there would be lost. Types 3 to 5 keep theirs.
        e.m_cardTypes[4].m_name = "Mine";
        e.m_cardPrints[0].m_border = 1;
        SetCurrentEvent(nullptr);

        const Bytes saved = SaveEventToBytes(e);
        CAEvent loaded;
        std::vector<std::string> repairs;
        ASSERT_TRUE(Load(saved, loaded, nullptr, &repairs));
        EXPECT_TRUE(repairs.empty()) << repairs.front();
        EXPECT_EQ(DumpEvent(loaded), DumpEvent(e));
        // As in the exact bytes test, two loads are needed before the bytes can be compared,
        // because one load turns the chains of the maps around.
        CAEvent again;
        ASSERT_TRUE(Load(SaveEventToBytes(loaded), again));
        EXPECT_TRUE(SaveEventToBytes(again) == saved);
    }
}

// Writes an event as an older program did: the items of its version only,
// the report and card print records of that version.
Bytes OldFile(std::uint16_t version, CAEvent& e) {
    // Writes field by field what each version added: reports at 2, sort keys at 3, the drawing
    // scale at 4, card types and prints at 5, the event kind at 6, font size and border at 8.
    // Versions 0 and 1 therefore have the same layout, as do 6 and 7. The order must match what
    // the loader expects, since nothing in the stream names an item.
    bq::Archive ar;
    ar.WriteUInt32(kEventFileMagic);
    ar.WriteUInt16(version);
    ar << e.m_name << e.m_date << e.m_duration << e.m_estimatedGuests << e.m_location << e.m_floorWidth
       << e.m_floorLength << e.m_floorUnit;
    if (version >= 4) ar << e.m_drawingUnit << e.m_represents;
    ar << e.m_notes;
    e.m_persons.Serialize(ar);
    e.m_courses.Serialize(ar);
    e.m_meals.Serialize(ar);
    e.m_activities.Serialize(ar);
    e.m_customValues.Serialize(ar);
    e.m_seaterTypes.Serialize(ar);
    if (version >= 2) {
        ar.WriteCount(static_cast<std::uint32_t>(e.m_reports.GetSize()));
        for (CAReport& r : e.m_reports) {
            ar << r.GetId() << r.m_name << r.m_text2 << r.m_view << r.m_sheet << r.m_addTotals;
            if (version >= 3) {
                // All the keys come first and then all the directions, not in pairs.
                for (std::int32_t k : r.m_sortKeys) ar << k;
                for (std::int32_t d : r.m_sortDescending) ar << d;
            }
            // The font size sits between the sort keys and the filter. Writing it for version 7
            // would make the reader take it for the beginning of the filter.
            if (version >= 8) ar << r.m_fontSize;
            r.m_filter.Serialize(ar);
        }
    }
    if (version >= 5) {
        SerializeCardTypes(ar, e.m_cardTypes);
        ar.WriteCount(static_cast<std::uint32_t>(e.m_cardPrints.size()));
        for (CACardPrint& p : e.m_cardPrints) {
            ar << p.m_name << p.m_secondText << p.m_printKind << p.m_sheet << p.m_cardType;
            if (version >= 8) ar << p.m_border;
            // Each card print ends with a counted list. It is written empty here whatever the
            // event holds.
            ar.WriteCount(0);
        }
    }
    ar << e.m_showGrid << e.m_snapToGrid << e.m_angleSnap << e.m_gridSpacingX << e.m_gridSpacingY << e.m_gridColour
       << e.m_nextUserFieldId << e.m_lastGuestId << e.m_lastGroupId << e.m_lastSeaterId << e.m_reserved;
    if (version >= 6) ar << e.m_eventType;
    e.m_fields.Serialize(ar);
    // The lists go out in the order of view kinds 1, 2, 4, 3, 5, the same order ExpectedSmall
    // uses.
    for (CAIdList* list : {&e.m_guestColumns, &e.m_groupColumns, &e.m_groupGuestColumns, &e.m_seaterColumns,
                           &e.m_seaterGuestColumns, })
        list->Serialize(ar);
    e.m_guests.Serialize(ar);
    e.m_groups.Serialize(ar);
    e.m_seaters.Serialize(ar);
    e.m_guestOrder.Serialize(ar);
    e.m_groupOrder.Serialize(ar);
    e.m_seaterOrder.Serialize(ar);
    e.m_guestSheets.Serialize(ar);
    e.m_groupSheets.Serialize(ar);
    e.m_seaterSheets.Serialize(ar);
    CAFloorplanModel().Serialize(ar);  // an empty floor plan
    return ar.Buffer();
}

// Read without a floor plan to take it, a file's plan is refused rather
// than dropped; an empty one is read.
TEST_F(EventFileTest, WithoutAFloorPlanOneThatHoldsComponentsIsRefused) {
    CAEvent e;
    BuildSmall(e, 1);
    CAFloorplanModel plan;
    // The lambda refers to the plan and does not copy it, so the same section writes an empty plan
    // first and, after the insertion below, one with a component.
    const CAFloorplanSerializer section = [&](bq::Archive& ar) { plan.Serialize(ar); };
    CAEvent loaded;
    ASSERT_TRUE(Load(SaveEventToBytes(e, section), loaded));
    plan.InsertComponent(std::make_unique<dg::CODRectComponent>());
    CAEventFileError error;
    EXPECT_FALSE(Load(SaveEventToBytes(e, section), loaded, &error));
    EXPECT_EQ(error.messageId, kEventFileBadFormatMessage);
}

TEST_F(EventFileTest, OlderVersionsAreReadWithTheirRepairs) {
    for (std::uint16_t version = 0; version <= 8; ++version) {
        SCOPED_TRACE(version);
        CAEvent e;
        BuildSmall(e, 1);
        // The persons are now 1, 2, 3 and 20. Role 3 outweighs the pair 1 and 2, which alone would
        // give kind 0, so versions without a stored kind must come out as 5.
        e.m_persons[3];  // a Bar Mitzvah by its persons (no role 4)
        e.m_eventType = 9;
        // The values from here on differ from the defaults on purpose. A loader that filled in a
        // default where the file has a value, or the reverse, would then show in the checks.
        e.m_floorUnit = 1;
        e.m_drawingUnit = 3.0f;
        e.m_represents = 5.0f;
        e.m_nextUserFieldId = 100;
        CAReport report;
        report.SetId(1);
        report.m_name = "Seating";
        report.SetSortKey(1, 0, 454, true);
        report.m_fontSize = 4;
        e.m_reports.Add(report);
        // BuildSmall emptied the list, so these six are the only card types, each with a name that
        // tells a kept definition from a built-in one.
        for (int i = 0; i < 6; ++i) {
            CACardType custom = GetBuiltInCardType(i);
            custom.m_name = "custom " + std::to_string(i);
            e.m_cardTypes.push_back(custom);
        }
        CACardPrint print = GetDefaultCardPrint();
        print.m_name = "Place cards";
        print.m_border = 1;
        e.m_cardPrints.push_back(print);

        CAEvent loaded;
        CAEventFileError error;
        ASSERT_TRUE(Load(OldFile(version, e), loaded, &error)) << error.text;

        EXPECT_EQ(loaded.m_name, "Gala");
        EXPECT_EQ(loaded.m_nextUserFieldId, 1024) << "raised to the first user field id";
        if (version >= 4) {
            EXPECT_FLOAT_EQ(loaded.m_drawingUnit, 3.0f);
            EXPECT_FLOAT_EQ(loaded.m_represents, 5.0f);
        } else {
            EXPECT_FLOAT_EQ(loaded.m_drawingUnit, 1.0f);
            EXPECT_FLOAT_EQ(loaded.m_represents, 2.0f) << "meters: two meters to the centimetre";
        }
        // From version 6 on the stored 9 is taken as it is. Before that the kind is worked out
        // from the persons and the 9 is not in the file.
        EXPECT_EQ(loaded.m_eventType, version >= 6 ? 9 : 5);

        if (version >= 2) {
            ASSERT_EQ(loaded.m_reports.GetSize(), 1);
            const CAReport& r = loaded.m_reports[0];
            EXPECT_EQ(r.m_name, "Seating");
            EXPECT_EQ(r.GetSortKey(1, 0), version >= 3 ? 454 : 0);
            EXPECT_EQ(r.IsSortDescending(1, 0), version >= 3);
            // 2 is the size given to reports from files that do not store one.
            EXPECT_EQ(r.m_fontSize, version >= 8 ? 4 : 2);
        } else {
            EXPECT_EQ(loaded.m_reports.GetSize(), 0);
        }

        ASSERT_EQ(loaded.m_cardTypes.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            // Card types are in the file from version 5, but those of versions 5 to 7 are read and
            // then replaced by the built-in ones. At version 8 the first three still are.
            const bool kept = version >= 8 && i >= 3;
            EXPECT_EQ(loaded.m_cardTypes[static_cast<std::size_t>(i)].m_name,
                      kept ? "custom " + std::to_string(i) : GetBuiltInCardType(i).m_name)
                << "card type " << i;
        }
        ASSERT_EQ(loaded.m_cardPrints.size(), 1u);
        if (version >= 5) {
            EXPECT_EQ(loaded.m_cardPrints[0].m_name, "Place cards");
            EXPECT_EQ(loaded.m_cardPrints[0].m_border, version >= 8 ? 1 : 0);
        } else {
            EXPECT_TRUE(loaded.m_cardPrints[0] == GetDefaultCardPrint());
        }
    }

    // The kind of an old file, by its persons.
    struct KindCase {
        std::vector<int> roles;
        int kind;
    } kinds[] = {{{1, 2, 3, 4}, 8}, {{3}, 5}, {{1, 2}, 0}, {{1}, 2}, {{}, 2}, {{10, 20}, 2}};
    // Version 5 is the last one without a stored kind, so each list of roles alone decides the
    // result. An empty list, or roles that match no rule, gives 2.
    for (const KindCase& k : kinds) {
        CAEvent e;
        for (int role : k.roles) e.m_persons[role];
        CAEvent loaded;
        ASSERT_TRUE(Load(OldFile(5, e), loaded));
        EXPECT_EQ(loaded.m_eventType, k.kind) << k.roles.size() << " roles";
    }
    // Feet give sixteen feet to the inch.
    CAEvent feet;
    CAEvent loaded;
    // Version 3 is the last one without a drawing scale, so the loader derives it from the floor
    // unit, which is feet in a new event.
    ASSERT_TRUE(Load(OldFile(3, feet), loaded));
    EXPECT_FLOAT_EQ(loaded.m_represents, 16.0f);
}

TEST_F(EventFileTest, WrongFilesAreRefusedWithTheirMessage) {
    CAEvent e;
    BuildSmall(e, 1);
    const Bytes good = SaveEventToBytes(e);
    struct Case {
        const char* what;
        Bytes bytes;
        int message;
    } cases[] = {
        {"other magic", good, 902},
        {"version 9", good, 903},
        {"version 0xFFFF", good, 903},
        {"empty file", {}, 902},
        {"three bytes", {0x19, 0x01, 0x05}, 902},
    };
    // Offset 3 is the last byte of the magic number, and offsets 4 and 5 are the version with its
    // low byte first. Each case holds its own copy, so the good bytes stay as they were.
    cases[0].bytes[3] = 0x04;
    cases[1].bytes[4] = 9;
    cases[2].bytes[4] = 0xFF;
    cases[2].bytes[5] = 0xFF;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAEvent target;
        target.m_name = "kept";
        CAEventFileError error;
        // The target carries a name before the load, which shows that the result is handed over
        // only on success.
        EXPECT_FALSE(Load(c.bytes, target, &error));
        EXPECT_EQ(error.messageId, c.message);
        EXPECT_EQ(target.m_name, "kept") << "a refused file leaves the event as it was";
    }

    CAEventFileError error;
    CAEvent target;
    ASSERT_FALSE(Load(cases[0].bytes, target, &error));
    EXPECT_EQ(error.text, "Unable to load the event file '/tmp/plan.event':\r\nBad or wrong file format.");
    ASSERT_FALSE(Load(cases[1].bytes, target, &error));
    EXPECT_EQ(error.text,
              "Unable to load the event file '/tmp/plan.event':\r\nFile version requires newer version of the software.");
    // Takes the place of the real message box while it is in scope, so the test can read the text
    // and type and does not wait for a click.
    ScopedMessageBoxRecorder boxes;
    ShowEventFileError(error);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, error.text);
    EXPECT_EQ(boxes.Last().type, MB_OK | MB_ICONWARNING);

    // The path is an argument of the message, never its format, and is
    // shown in Windows-1252.
    EXPECT_EQ(FormatEventFileMessage(902, "/home/z\xC3\xA9/%s%n.event"),
              "Unable to load the event file '/home/z\xE9/%s%n.event':\r\nBad or wrong file format.");
}

// A rich event: every kind of record, several sheets.
Bytes RichFile() {
    CAEvent e = GetEventTemplates()[0];
    // Made current for the editing calls and reset before saving. The event is local, so the
    // pointer must not outlive this function.
    SetCurrentEvent(&e);
    e.AddDefaultSheets(false, true, true, false, true);
    e.FindPerson(1)->m_name.m_first = "Ana";
    e.AddPersonAsGuest(1);
    e.NewGroup(1, -1, "Cousins");
    e.NewSeater(2, -1, "Table 1");
    e.m_activities.InsertSorted(CAActivity(e.m_date, "Toast"));
    CAMeal meal;
    meal.SetId(1);
    meal.m_name = "Fish";
    e.m_meals.Add(meal);
    e.m_courses.Add(CAFood());
    e.m_reports.Add(CAReport());
    e.m_reports[0].SetId(1);
    // A filter with a condition adds a record nested two levels deep, inside a report inside a
    // list. The cut test then also stops in the middle of such a record.
    e.m_reports[0].m_filter.Add(CACondition(kTokenEqual, 454, "Ana"));
    SetCurrentEvent(nullptr);
    return SaveEventToBytes(e);
}

TEST_F(EventFileTest, AFileCutAnywhereIsRefusedCleanly) {
    const Bytes full = RichFile();
    CAEvent check;
    // Without this check a file that never loads would pass the loop below, since each refusal
    // there would prove nothing.
    ASSERT_TRUE(Load(full, check));
    // Covers each length from nothing to one byte short. The last of these shows that the closing
    // bytes of the floor plan are read as well and not just assumed.
    for (std::size_t n = 0; n < full.size(); ++n) {
        CAEvent e;
        CAEventFileError error;
        ASSERT_FALSE(Load(Bytes(full.begin(), full.begin() + static_cast<long>(n)), e, &error)) << "cut at " << n;
        // A cut inside the version number must also give 902 and not 903: with five bytes there is
        // no version to judge yet.
        ASSERT_EQ(error.messageId, 902) << "cut at " << n;
    }
}

TEST_F(EventFileTest, HugeCountsAndLengthsAreRefusedBeforeAnythingIsReserved) {
    CAEvent e;
    const Bytes good = SaveEventToBytes(e);
    // The name is the first item: a text of 4 GB.
    Bytes longName = {0x19, 0x01, 0x05, 0x03, 0x08, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // The header and the false length replace the header and the single length byte of the empty
    // name, so the rest is taken from offset 7. The length reads as FF, FFFF and then FFFFFFFF.
    longName.insert(longName.end(), good.begin() + 7, good.end());
    // A wide name of 2 G characters.
    Bytes wideName = {0x19, 0x01, 0x05, 0x03, 0x08, 0x00, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    // Behind the wide marker the length follows in the same three forms, here the 32-bit one with
    // 7FFFFFFF. Doubling it for bytes comes close to the 32-bit limit, so this also tries the size
    // arithmetic.
    wideName.insert(wideName.end(), good.begin() + 7, good.end());
    // The persons map (right after the notes) claims 4 G entries.
    Expect x;
    // The items up to the notes are written out one by one, so that the count lands exactly where
    // the persons map begins.
    x.b.assign(good.begin(), good.begin() + 6);
    x.text("");
    x.date(0, 1.0);
    x.date(0, 0.125);
    x.i32(1);
    x.text("");
    x.f32(1), x.f32(1), x.i32(0), x.f32(1), x.f32(16);
    x.text("");
    x.u16(0xFFFF), x.u32(0xFFFFFFFF);
    // Some real bytes follow the count, so the refusal cannot come merely from standing at the end
    // of the stream. 64 bytes cannot hold 4294967295 entries.
    for (int i = 0; i < 64; ++i) x.u8(0);
    for (const Bytes* bytes : {&longName, &wideName, &x.b}) {
        CAEvent target;
        CAEventFileError error;
        EXPECT_FALSE(Load(*bytes, target, &error));
        EXPECT_EQ(error.messageId, 902);
    }
}

// Damage the checks after loading refuse: the links every operation relies
// on.
TEST_F(EventFileTest, BrokenLinksAreRefused) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each gets all it
        // needs from the event it is handed.
        void (*damage)(CAEvent&);
    } cases[] = {
        {"order names a missing guest", [](CAEvent& e) { e.m_guestOrder[1] = 99; }},
        {"guest listed twice", [](CAEvent& e) { e.m_guestOrder[1] = 1; }},
        {"guest not listed", [](CAEvent& e) { e.m_guestOrder.RemoveAt(2); }},
        {"stored under another id", [](CAEvent& e) { e.m_guests[17].SetId(19); }},
        {"id zero", [](CAEvent& e) {
             // Indexing creates the group and the next line lists it, so map and order agree. The
             // id 0 itself is the only thing left to object to.
             e.m_groups[0].SetId(0);
             e.m_groupOrder.Add(0);
         }},
        {"first sheet starts late", [](CAEvent& e) { e.m_guestSheets[0].m_firstIndex = 1; }},
        {"sheets fall back",
         [](CAEvent& e) {
             // Starts of 2 and then 1 both lie within the three guests, so the falling order is
             // the sole fault. A start past the end is a case of its own.
             e.m_guestSheets.Add(CASheet("Two", 2, -1));
             e.m_guestSheets.Add(CASheet("Three", 1, -1));
         }},
        {"sheet starts past the end", [](CAEvent& e) { e.m_guestSheets.Add(CASheet("Two", 4, -1)); }},
        {"items without a sheet", [](CAEvent& e) { e.m_seaterSheets.RemoveAll(); }},
        {"unassigned group not first", [](CAEvent& e) { e.m_groupSheets[0].m_defaultId = 5; }},
        {"guest in a missing group", [](CAEvent& e) { e.m_guests[18].m_groupId = 7; }},
        {"guest in no seater", [](CAEvent& e) { e.m_guests[18].m_seaterId = -1; }},
        {"member listed twice", [](CAEvent& e) { e.m_groups[1].m_members[2] = 17; }},
        {"member of another group", [](CAEvent& e) { e.m_groups[1].m_members.Add(99); }},
        {"guest missing from its seater", [](CAEvent& e) { e.m_seaters[1].m_seated.RemoveAt(0); }},
        {"counter exhausted", [](CAEvent& e) { e.m_lastSeaterId = std::numeric_limits<std::int32_t>::max(); }},
        {"field under another id", [](CAEvent& e) { e.m_fields[452].SetId(453); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAEvent e;
        BuildSmall(e, 1);
        // The event is built anew for each case, so a single fault is present at a time. Saving
        // writes the fault as it stands; refusing it is the work of the load.
        c.damage(e);
        CAEvent loaded;
        CAEventFileError error;
        EXPECT_FALSE(Load(SaveEventToBytes(e), loaded, &error));
        EXPECT_EQ(error.messageId, 902);
    }
}

// Damage that can be mended without guessing: mended, and the rest of the
// event kept.
TEST_F(EventFileTest, SafeRepairsAfterLoading) {
    struct Case {
        const char* what;
        void (*damage)(CAEvent&);
        // Looks only at the value that was damaged. What all cases share, such as the guests being
        // kept, is checked once in the loop.
        bool (*repaired)(const CAEvent&);
    } cases[] = {
        {"guest counter below the ids", [](CAEvent& e) { e.m_lastGuestId = 3; },
         [](const CAEvent& e) { return e.m_lastGuestId == 18; }},
        {"negative counters",
         [](CAEvent& e) {
             // Both counters must rise to 1, the largest id in use. If they stayed lower, the next
             // new group or seater could get an id that is already taken.
             e.m_lastGroupId = -5;
             e.m_lastSeaterId = 0;
         },
         [](const CAEvent& e) { return e.m_lastGroupId == 1 && e.m_lastSeaterId == 1; }},
        {"user field counter below a user field",
         [](CAEvent& e) {
             CAField f = GetBuiltInField(452);
             f.SetId(1500);
             f.m_name = "Table wish";
             e.m_fields.SetAt(1500, f);
             // 1100 is above the lowest user field id, 1024, yet below the field added with 1500.
             // The result must therefore come from the largest id present plus one, 1501.
             e.m_nextUserFieldId = 1100;
         },
         [](const CAEvent& e) { return e.m_nextUserFieldId == 1501; }},
        {"column without a definition or twice",
         [](CAEvent& e) {
             // One id has no definition and the other is in the list already. Both additions go,
             // and the first 452 keeps its place ahead of 454.
             e.m_guestColumns.Add(999);
             e.m_guestColumns.Add(452);
         },
         [](const CAEvent& e) {
             return e.m_guestColumns.GetSize() == 2 && e.m_guestColumns[0] == 452 && e.m_guestColumns[1] == 454;
         }},
        {"unknown kind", [](CAEvent& e) { e.m_eventType = 99; },
         [](const CAEvent& e) { return e.m_eventType == 11; }},
        {"unknown floor unit", [](CAEvent& e) { e.m_floorUnit = 7; },
         [](const CAEvent& e) { return e.m_floorUnit == 0; }},
        {"unusable floor and scale",
         [](CAEvent& e) {
             e.m_floorWidth = std::numeric_limits<float>::quiet_NaN();
             e.m_floorLength = -3.0f;
             e.m_drawingUnit = 0.0f;
             // A finite positive number can be refused too: 1e30 is beyond what is accepted as a
             // scale and falls back to 16.
             e.m_represents = 1e30f;
             e.m_gridSpacingY = std::numeric_limits<float>::infinity();
         },
         [](const CAEvent& e) {
             return e.m_floorWidth == 100.0f && e.m_floorLength == 80.0f && e.m_drawingUnit == 1.0f &&
                    e.m_represents == 16.0f && e.m_gridSpacingY == 1.0f && e.m_gridSpacingX == 1.0f;
         }},
        {"unusable seater lengths",
         [](CAEvent& e) {
             // Only the two bad lengths get default values, 9 and 2. The depth keeps its stored
             // 10, which shows that each value is judged separately.
             e.m_seaterTypes[0].m_sizeX = std::numeric_limits<float>::infinity();
             e.m_seaterTypes[0].m_spaceLeft = -1.0f;
         },
         [](const CAEvent& e) {
             const CASeaterType& t = e.m_seaterTypes[0];
             return t.m_sizeX == 9.0f && t.m_spaceLeft == 2.0f && t.m_sizeY == 10.0f;
         }},
        {"unreadable dates",
         [](CAEvent& e) {
             // One date has a status outside the enumeration, the other a valid status with days
             // that are not a number. Both end up marked invalid, and the activity itself stays.
             e.m_date.status = static_cast<bq::DateTime::Status>(7);
             e.m_activities[0].m_start.days = std::numeric_limits<double>::quiet_NaN();
         },
         [](const CAEvent& e) {
             return e.m_date.status == bq::DateTime::Invalid && e.m_activities[0].m_start.status == bq::DateTime::Invalid;
         }},
        {"unknown field type", [](CAEvent& e) { e.m_fields[452].m_type.m_type = 9; },
         [](const CAEvent& e) { return e.m_fields.Find(452)->m_type.m_type == 0; }},
        {"no seater type", [](CAEvent& e) { e.m_seaterTypes.RemoveAll(); },
         [](const CAEvent& e) { return e.m_seaterTypes.GetSize() == 1 && e.m_seaterTypes[0].m_name == "Unknown"; }},
        {"empty group sheet linked to nothing",
         [](CAEvent& e) {
             // With one group in the list, a start of 1 is the end of the list, so the new sheet
             // is empty. Its link to group 42 can be dropped because no item depends on it.
             e.m_groupSheets.Add(CASheet("Two", 1, 42));
             e.m_seaterSheets.Add(CASheet("Two", 1, -1));
         },
         [](const CAEvent& e) { return e.m_groupSheets[1].m_defaultId == -1; }},
        // What a move of a seater to position 0 of its sheet leaves behind.
        {"real seater ahead of the unassigned one",
         [](CAEvent& e) {
             CASeater& s = e.m_seaters[2];
             s.SetId(2);
             // The new seater is complete and the counter is raised to match, so the order 2, 1 is
             // the only damage. Loading puts the unassigned seater 1 back in front.
             s.m_typeId = 1;
             e.m_seaterOrder.InsertAt(0, 2);
             e.m_lastSeaterId = 2;
         },
         [](const CAEvent& e) {
             return e.m_seaterOrder.GetSize() == 2 && e.m_seaterOrder[0] == 1 && e.m_seaterOrder[1] == 2;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAEvent e;
        BuildSmall(e, 1);
        c.damage(e);
        CAEvent loaded;
        std::vector<std::string> repairs;
        CAEventFileError error;
        // The load must succeed and report at least one repair, since a silent change would leave
        // the caller unaware that the event differs from its file.
        ASSERT_TRUE(Load(SaveEventToBytes(e), loaded, &error, &repairs)) << error.text;
        EXPECT_FALSE(repairs.empty());
        EXPECT_TRUE(c.repaired(loaded));
        EXPECT_EQ(loaded.m_guests.GetCount(), 3);
        EXPECT_EQ(loaded.m_guests.Find(1)->m_values.GetText(454), "Lee");
    }

    // A stored next user field id of 100 reads as 1024, as every old file
    // needs; that is no damage.
    CAEvent e;
    BuildSmall(e, 1);
    e.m_nextUserFieldId = 100;
    CAEvent loaded;
    std::vector<std::string> repairs;
    ASSERT_TRUE(Load(SaveEventToBytes(e), loaded, nullptr, &repairs));
    EXPECT_EQ(loaded.m_nextUserFieldId, 1024);
    EXPECT_TRUE(repairs.empty());
}

TEST_F(EventFileTest, FarApartIdsAreCheckedAsWell) {
    // Ids far beyond the item count take another way through the checks.
    CAEvent e;
    BuildSmall(e, 1);
    // The guest is copied before its entry is removed, because the entry and everything in it go
    // with RemoveKey.
    CAGuest moved = e.m_guests[18];
    e.m_guests.RemoveKey(18);
    moved.SetId(2000000000);
    e.m_guests.SetAt(2000000000, moved);
    // Position 2 held guest 18 in all three lists. Each must name the new id, or the load would
    // fail on a broken link before the large id is put to the test.
    e.m_guestOrder[2] = 2000000000;
    e.m_groups[1].m_members[2] = 2000000000;
    e.m_seaters[1].m_seated[2] = 2000000000;
    CAEvent loaded;
    std::vector<std::string> repairs;
    ASSERT_TRUE(Load(SaveEventToBytes(e), loaded, nullptr, &repairs));
    EXPECT_EQ(loaded.m_lastGuestId, 2000000000) << "raised to the largest id";
    // The only repair is the guest counter, raised from 18. The id stays below 2147483647, so the
    // counter is not exhausted and ids remain to be given out.
    ASSERT_EQ(repairs.size(), 1u);

    // The seated list becomes 1, 17, 17. Its length still equals the number of guests, so
    // comparing counts would not notice; the check has to look at the ids, also when they lie far
    // apart.
    e.m_seaters[1].m_seated[2] = 17;
    EXPECT_FALSE(Load(SaveEventToBytes(e), loaded)) << "guest 17 seated twice, the far one not at all";
}

TEST_F(EventFileTest, FilesOnDiskAreReplacedWhole) {
    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "/banquora-eventfile-test.event";
    CAEvent e;
    BuildSmall(e, 1);
    CAEventFileError error;
    ASSERT_TRUE(WriteEventFile(path, e, {}, &error)) << error.text;
    e.m_name = "Second";
    // The second write meets the file left by the first. Reading back the name Second shows that
    // an existing file is replaced and not refused.
    ASSERT_TRUE(WriteEventFile(path, e, {}, &error)) << error.text;
    CAEvent loaded;
    ASSERT_TRUE(ReadEventFile(path, loaded, {}, &error)) << error.text;
    EXPECT_EQ(loaded.m_name, "Second");

    // The folder does not exist, so neither opening nor creating the file can succeed. Reading
    // reports 908 and writing 909, both different from the messages for bad content.
    EXPECT_FALSE(ReadEventFile(dir + "/no-such-dir/x.event", loaded, {}, &error));
    EXPECT_EQ(error.messageId, 908);
    EXPECT_FALSE(WriteEventFile(dir + "/no-such-dir/x.event", e, {}, &error));
    EXPECT_EQ(error.messageId, 909);
    // The event still holds what the last good read gave it, so a failed read from disk leaves its
    // target alone just as a refused one from memory does.
    EXPECT_EQ(loaded.m_name, "Second");
}

}  // namespace
