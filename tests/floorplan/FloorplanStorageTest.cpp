/*
 * Checks how a floor plan is stored as a section of bytes and how the drawing symbols are read.
 * Plans are built in memory on a test host, written through one archive and read into another
 * model, and then compared by text dump, by single properties or by writing them again. The host
 * supplies seaters, seater types and scale, which the section refers to but leaves outside, so a
 * loading test fills its host before it reads. Other tests feed damaged or odd input: cut
 * sections, clashing seater bindings and unusual bitmaps.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "FloorplanTestHost.h"
#include "floorplan/CAFloorplanDump.h"
#include "floorplan/CAFloorplanSymbols.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The model has one Serialize for both directions. An archive made without bytes collects what is
// written; one made from bytes, as in ReadSection, is read.
Bytes WriteSection(CAFloorplanModel& model) {
    bq::Archive ar;
    model.Serialize(ar);
    return ar.Buffer();
}

// Lets the archive's exception through, which the tests of cut sections rely on.
void ReadSection(CAFloorplanModel& model, const Bytes& bytes) {
    bq::Archive ar(bytes);
    model.Serialize(ar);
}

// Two upper-case digits per byte, high half first, so 0xF8 gives "F8" and the result can be
// compared with the layout string in EmptyPlanBytes.
std::string Hex(const Bytes& b) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t v : b) {
        s += d[v >> 4];
        s += d[v & 15];
    }
    return s;
}

// A plan with seaters of several types, fixtures, a rotated wall, a group,
// a text, an image and a metafile.
struct PlanFixture : FloorplanFixture {
    PlanFixture() {
        // The host starts with one type of its own at index 0, so these three become 1, 2 and 3,
        // the indexes the seaters below use.
        host.types.push_back(MakeType(0, 6, 6, 2));
        host.types.push_back(MakeType(3, 6, 3, 2));
        host.types.push_back(MakeType(4, 2, 2, 0.5f));
        host.seaters = {{1, {"A", 1}}, {2, {"B", 2}}, {3, {"C", 3}}};
        model.SetSizeAndUnit(100, 80, 0, true);
        Place(1, 10, 10);
        Place(2, 120, 10);
        Place(3, 240, 10);
        // The seaters hold places 0 to 2, so these symbols take 3 to 5 and the group 6. Tests
        // address components by these places.
        for (int id : {210, 213, 222}) {
            auto s = CAFloorplanSymbols::Build(id);
            s->Translate(id - 200, 300);
            model.InsertComponent(std::move(s));
        }
        model.GetComponent(3)->Rotate(30, 0, 0);
        auto group = std::make_unique<dg::CODComponent>();
        group->SetName("G");
        auto text = std::make_unique<dg::CODTextComponent>();
        text->SetRectVertices(0, 0, 40, 12);
        text->text = "Bar";
        group->AppendChild(std::move(text));
        auto image = std::make_unique<dg::CODImageComponent>();
        image->SetRectVertices(50, 0, 52, 2);
        image->entryName = "pic";
        // A 14-byte file header and a 12-byte information header make 26 bytes. The resize adds
        // one 24-bit pixel padded to a 4-byte row, giving the 30 that the header states as its
        // length.
        image->bmp = {'B', 'M', 30, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 24, 0};
        image->bmp.resize(30, 0xAB);
        group->AppendChild(std::move(image));
        auto emf = std::make_unique<dg::CODMetafileComponent>();
        emf->SetRectVertices(60, 0, 70, 10);
        emf->emf = {1, 2, 3, 4, 5};
        group->AppendChild(std::move(emf));
        model.InsertComponent(std::move(group));
    }
};

TEST(FloorplanStorage, EmptyPlanBytes) {
    FloorplanFixture f;
    f.model.SetSizeAndUnit(100, 80, 0, true);
    const Bytes b = WriteSection(f.model);
    // The numbers are little-endian. 100 by 80 feet at 1 inch = 16 feet and 96 pixels per inch is
    // 600 by 480, seen below as 58020000 and E0010000.
    EXPECT_EQ(b.size(), 98u);
    EXPECT_EQ(Hex(b),
              "02000000" "00000000" "0000000000000000" "58020000" "E0010000" "0000" "00000000" "00000000" "0000"
              "03000000" "02000000" "00000000" "0000" "0000" "04000000" "34210000" "F82A0000"
              "00000000000000000000000000000000" "F4010000F4010000F4010000F4010000" "0000");
    CAFloorplanModel other(&f.host);
    ReadSection(other, b);
    EXPECT_EQ(other.GetComponentCount(), 0u);
    EXPECT_EQ(WriteSection(other), b);
}

TEST(FloorplanStorage, PlanRoundTripsToTheSameBytes) {
    PlanFixture f;
    const Bytes first = WriteSection(f.model);
    // The first seater component's class record follows the model's 34
    // leading bytes (no model properties): class 1, then object 2.
    const char* name = "CASeaterComponent";
    // Guards the fixed offsets below: the 17-character name starts at byte 40 and ends before byte
    // 57.
    ASSERT_GT(first.size(), 64u);
    EXPECT_EQ(first[34], 0xFF);
    EXPECT_EQ(first[35], 0xFF);
    EXPECT_EQ(first[36], 1);
    EXPECT_EQ(first[38], std::strlen(name));
    EXPECT_EQ(std::memcmp(&first[40], name, std::strlen(name)), 0);

    FloorplanFixture loaded;
    // The model keeps a pointer to its host, so assigning the contents in place is enough. It has
    // to come before the read, which checks the bindings against the host's seaters.
    loaded.host = f.host;
    ReadSection(loaded.model, first);
    EXPECT_EQ(DumpFloorplan(loaded.model), DumpFloorplan(f.model));
    EXPECT_FALSE(loaded.model.IsModified());
    EXPECT_EQ(WriteSection(loaded.model), first);
    // Guards against two dumps that agree only because both lost their bindings. Label mode 1
    // shows the id, hence the label "2".
    EXPECT_NE(DumpFloorplan(loaded.model).find("seater=2 label=\"2\""), std::string::npos);
}

TEST(FloorplanStorage, DuplicateOrMistypedBindingsLoadUnbound) {
    PlanFixture f;
    // Bind the third seater component to seater 1 as well.
    auto* third = static_cast<CASeaterComponent*>(f.model.GetComponent(2));
    // Written straight into the properties, past the check made on insertion, so that the section
    // really holds seater 1 twice.
    third->Properties().Put(std::make_shared<dg::CODIntProperty>(kSeaterIdProperty, 1));
    auto* second = static_cast<CASeaterComponent*>(f.model.GetComponent(1));
    // The text matches a real seater's id but has the wrong property type, so it must not count as
    // a binding.
    second->Properties().Put(std::make_shared<dg::CODStringProperty>(kSeaterIdProperty, "2"));
    const Bytes b = WriteSection(f.model);

    FloorplanFixture loaded;
    loaded.host = f.host;
    ReadSection(loaded.model, b);
    auto seater = [&](int i) { return static_cast<CASeaterComponent*>(loaded.model.GetComponent(i)); };
    // The first component in order keeps the seater and the later claimant loses it.
    EXPECT_EQ(seater(0)->GetSeaterId(), 1);
    EXPECT_EQ(seater(1)->GetSeaterId(), -1);
    EXPECT_EQ(seater(2)->GetSeaterId(), -1);
    EXPECT_EQ(FloorplanFixture::LabelOf(seater(2)), "?");
}

// Whatever bitmap an image holds, the section written reads back, and
// writes again to the same bytes.
TEST(FloorplanStorage, ImagesAlwaysStoreABitmapTheReaderTakes) {
    // A file header and the shortest information header, then pixels; its
    // length (bytes 2 to 5) is what each case sets.
    auto bitmap = [](std::uint8_t length, std::size_t size) {
        Bytes b = {'B', 'M', length, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 24, 0};
        // Sizes here are at least 26, so the header stays whole. Size 26 leaves a header with no
        // pixels behind it.
        b.resize(size, 0x7F);
        return b;
    };
    struct Case {
        const char* what;
        Bytes bmp;
        std::size_t storedSize;  // 58: the one white pixel
    };
    const Case cases[] = {
        {"no bitmap", {}, 58},
        {"not a bitmap file", Bytes(40, 'x'), 58},
        {"too short to be one", Bytes{'B', 'M', 20, 0, 0, 0}, 58},
        {"its own length in its header", bitmap(30, 30), 30},
        {"a length of 0 in its header, as many writers leave it", bitmap(0, 30), 30},
        {"a length larger than it", bitmap(200, 26), 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FloorplanFixture f;
        f.model.SetSizeAndUnit(100, 80, 0, true);
        auto image = std::make_unique<dg::CODImageComponent>();
        image->SetRectVertices(0, 0, 40, 30);
        image->bmp = c.bmp;
        f.model.InsertComponent(std::move(image));
        const Bytes written = WriteSection(f.model);

        FloorplanFixture loaded;
        ASSERT_NO_THROW(ReadSection(loaded.model, written));
        const auto* read = dynamic_cast<const dg::CODImageComponent*>(loaded.model.GetComponent(0));
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->bmp.size(), c.storedSize);
        // Byte 2 is the low byte of the stored length, enough for these sizes below 256. For the
        // lengths given as 0 and 200 it shows that the header was corrected.
        EXPECT_EQ(read->bmp[2], c.storedSize);
        // Equal sizes mean the bitmap was kept and not replaced by the white pixel. The comparison
        // starts at byte 6 because bytes 2 to 5 may have been rewritten.
        if (c.storedSize == c.bmp.size()) {
            EXPECT_TRUE(std::equal(read->bmp.begin() + 6, read->bmp.end(), c.bmp.begin() + 6)) << "pixels kept";
        }
        EXPECT_EQ(WriteSection(loaded.model), written);
    }
}

TEST(FloorplanStorage, EveryShortenedSectionIsRefusedAndLeavesTheModel) {
    PlanFixture f;
    const Bytes b = WriteSection(f.model);
    FloorplanFixture target;
    target.host = f.host;
    // Gives the target something to lose, so a half-applied read would show in the dump.
    target.Place(1);
    const std::string before = DumpFloorplan(target.model);
    // Runs from the empty section to one byte short of the whole. The same target takes every cut,
    // and the dump after the loop is checked against the state before the first.
    for (std::size_t n = 0; n < b.size(); ++n) {
        Bytes cut(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(ReadSection(target.model, cut), bq::ArchiveException) << n;
    }
    EXPECT_EQ(DumpFloorplan(target.model), before);
}

// The section is read after the event, whose scale it applies first; a
// refused section leaves the model's scale as it was.
TEST(FloorplanStorage, ARefusedSectionLeavesTheScale) {
    PlanFixture f;
    const Bytes b = WriteSection(f.model);
    FloorplanFixture target;
    target.host = f.host;
    target.model.ApplyScale(1.0f, 8.0f, false);
    // Set after ApplyScale so that host and model disagree, and a scale taken from the host and
    // not put back would be noticed.
    target.host.settings.represents = 24.0f;  // what the file's event says
    EXPECT_THROW(ReadSection(target.model, Bytes(b.begin(), b.end() - 1)), bq::ArchiveException);
    CAMeasure drawing, represents;
    target.model.GetScale(drawing, represents);
    EXPECT_FLOAT_EQ(represents.value, 8.0f);
    // At 8 feet to the inch, 8 feet are 96 units; had the host's 24 stayed in force they would be
    // 32.
    EXPECT_FLOAT_EQ(target.model.ToLogical(8.0f, 0), 96.0f);
}

TEST(FloorplanSymbols, EverySymbolReadsCompletelyWithItsStructure) {
    const auto& lib = CAFloorplanSymbols::Instance();
    for (int id : CAFloorplanSymbols::Ids()) {
        SCOPED_TRACE(id);
        Bytes bytes;
        std::string step;
        ASSERT_TRUE(lib.GetSymbolBytes(id, bytes, step));
        // Little-endian. The last byte is widened first because shifting it by 24 as an int could
        // reach the sign bit.
        const std::uint32_t first = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24;
        EXPECT_EQ(first == 0xFFFFFFFFu, !CAFloorplanSymbols::IsOlderForm(id));
        dg::CODSymbolComponent s;
        std::size_t left = 0;
        ASSERT_TRUE(s.ReadSymbolBytes(bytes, &left));
        // Reading a symbol leaves exactly eight bytes of its data over, whichever symbol it is.
        EXPECT_EQ(left, 8u);
        int w = 0, h = 0;
        CAFloorplanSymbols::GetSize(id, w, h);
        EXPECT_EQ(s.GetBounds(), (dg::RectI{0, 0, w, h}));
        EXPECT_EQ(s.GetName(), "Symbol");
        EXPECT_FALSE(s.GetType().empty());
        EXPECT_TRUE(s.Properties().GetBool(dg::kPropVisible, false));
        EXPECT_FALSE(s.Properties().Find(kSeaterIdProperty));
        EXPECT_EQ(s.GetLabelCount(), 0u);
        ASSERT_TRUE(dynamic_cast<dg::CODCirclePort*>(s.GetCentrePort()));
        EXPECT_EQ(static_cast<dg::CODCirclePort*>(s.GetCentrePort())->radius, 3u);
        // Symbols up to 206 are built from two groups: "Space" covers the full bounds and "Seater"
        // lies within them. Seater components depend on this order when they size child 1.
        if (id <= 206) {
            ASSERT_EQ(s.GetChildCount(), 2u);
            EXPECT_EQ(s.GetChild(0)->GetName(), "Space");
            EXPECT_EQ(s.GetChild(1)->GetName(), "Seater");
            EXPECT_EQ(s.GetChild(0)->GetBounds(), (dg::RectI{0, 0, w, h}));
            const auto* line = s.GetChild(0)->Properties().FindAs<dg::CODLineProperties>(dg::kPropLine);
            ASSERT_TRUE(line);
            EXPECT_EQ(line->style, 3u);
        }
        EXPECT_FALSE(lib.GetSymbolBytes(199, bytes, step));
        EXPECT_EQ(step, "FindResource()");
    }
    int w, h;
    CAFloorplanSymbols::GetSize(204, w, h);
    auto rect = CAFloorplanSymbols::Build(204);
    EXPECT_EQ(rect->GetChild(1)->GetBounds(), (dg::RectI{24, 24, 144, 72}));
}

}  // namespace

namespace {

// A section written by an earlier build: it must keep loading, and writing
// it again must give the same bytes.
TEST(FloorplanStorage, StoredPlanStillLoads) {
    std::ifstream in(std::string(BANQUORA_TEST_DATA) + "/floorplan/plan.section", std::ios::binary);
    ASSERT_TRUE(in);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FloorplanFixture f;
    f.host.types.push_back(MakeType(0, 6, 6, 2));
    f.host.types.push_back(MakeType(3, 6, 3, 2));
    f.host.types.push_back(MakeType(4, 2, 2, 0.5f));
    // The stored plan binds seaters 1 to 4, so all four must exist here or their components would
    // load unbound.
    f.host.seaters = {{1, {"A", 1}}, {2, {"B", 2}}, {3, {"C", 3}}, {4, {"D", 1}}};
    ReadSection(f.model, stored);
    ASSERT_EQ(f.model.GetComponentCount(), 10u);
    std::vector<int> ids;
    for (CASeaterComponent* c : f.model.GetSeaterComponents()) ids.push_back(c->GetSeaterId());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    // Seater 2 has the 6 x 3 foot type with 2 feet around, so 10 x 7 feet, or 60 by 42 units from
    // (120, 10).
    EXPECT_EQ(f.model.GetComponent(1)->GetBounds(), (dg::RectI{120, 10, 180, 52}));
    EXPECT_EQ(f.model.GetWidth(), 600);
    EXPECT_EQ(WriteSection(f.model), stored);
}

}  // namespace
