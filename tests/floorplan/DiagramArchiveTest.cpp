/*
 * Checks the binary form of a diagram model and the geometry of its transforms. Some tests store a
 * model, load it again and compare the bytes of a second store with the first, while others feed
 * streams assembled field by field with B. Section wraps child slots in the model's own component
 * part and tail, so a case spells out just the children it is about. Load and Store both go
 * through SerializeModel, and the way the bq::Archive is constructed decides the direction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/core/diagram/DgModel.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds streams by hand.
struct B {
    Bytes b;
    // Numbers go low byte first, so 0x8001 becomes 01 80. Each writer returns the builder, so a
    // chain of calls reads in stream order.
    B& u16(std::uint16_t v) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
        return *this;
    }
    B& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
        return *this;
    }
    // Copies the bit pattern instead of converting the value, so infinity can be put into a stream
    // too.
    B& f32(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        return u32(v);
    }
    // Short form of a text: one length byte, then the characters. Keep strings under 255
    // characters, because the length is cut to a byte and 0xFF starts the longer form used by the
    // "huge text" case.
    B& text(const std::string& s) {
        b.push_back(std::uint8_t(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Introduces a class by name: the mark 0xFFFF, schema, name length, then the name with no
    // terminator. The class takes the next number and the object that follows takes the one after,
    // so the first use in a stream yields class 1 and object 2.
    B& cls(const std::string& name, std::uint16_t schema) {
        u16(0xFFFF).u16(schema).u16(std::uint16_t(name.size()));
        b.insert(b.end(), name.begin(), name.end());
        return *this;
    }
    B& rect() { return u32(0).u32(0).u32(0).u32(0); }
    // A component part with no transform, properties or children.
    B& componentPart(std::uint32_t schema = 2) {
        // Schema 1 adds the type and name texts here and the visible flag further down. The
        // closing zeros are the property count, the child count and an absent optional object.
        u32(schema).u32(0);
        if (schema < 2) text("T").text("N");
        rect().u16(0);
        if (schema < 2) u32(1);
        return u32(0).u32(0).u16(0);
    }
};

// The model part of a section with `children` slots written by `f`, then
// the model tail.
template <typename F>
Bytes Section(std::uint32_t childCount, F&& children, std::uint32_t modelSchema = 3) {
    // The model begins with a component part of its own, whose last field is the child count. That
    // count is written as given and not checked against what the callback adds, which lets a case
    // lie about it.
    B s;
    s.u32(2).u32(0).rect().u16(0).u32(0).u32(childCount);
    children(s);
    s.u16(0).u32(modelSchema);
    s.u32(2).u32(0).u16(0).u16(0).u32(4).u32(0).u32(0);
    for (int i = 0; i < 8; ++i) s.u32(0);
    // Schemas before 3 carry one more value; ReadsOlderForms looks for this 77 among the model's
    // properties.
    if (modelSchema < 3) s.u32(77);
    s.u16(0);
    return s.b;
}

// An archive made from bytes reads. Exceptions pass through to the caller, which
// RefusesMalformedStreams depends on.
void Load(dg::CODModel& m, const Bytes& bytes) {
    bq::Archive ar(bytes);
    dg::ObjectArchive oa(ar);
    m.SerializeModel(oa);
}

Bytes Store(dg::CODModel& m) {
    bq::Archive ar;
    dg::ObjectArchive oa(ar);
    m.SerializeModel(oa);
    return ar.Buffer();
}

TEST(DiagramArchive, NumbersClassesAndSharesProperties) {
    dg::CODModel m;
    auto shared = std::make_shared<dg::CODStringProperty>(350, "same");
    for (int i = 0; i < 2; ++i) {
        auto c = std::make_unique<dg::CODRectComponent>();
        c->SetRectVertices(0, 0, 10, 10);
        c->Properties().Add(shared);
        m.InsertComponent(std::move(c));
    }
    const Bytes b = Store(m);
    // Child 1: new class #1, object #2; its property class #3, object #4.
    // Child 2: class reference 0x8001, object #5, then a back-reference to #4.
    B want;
    want.u16(0x8001);
    auto at = std::search(b.begin(), b.end(), want.b.begin(), want.b.end());
    ASSERT_NE(at, b.end());
    B ref;
    // As bytes this is 01 00 00 00 04 00. The search starts at the second child, so the first
    // child's property list cannot match by accident.
    ref.u32(1).u16(4);  // the property count, then the back-reference
    EXPECT_NE(std::search(at, b.end(), ref.b.begin(), ref.b.end()), b.end());

    dg::CODModel back;
    Load(back, b);
    ASSERT_EQ(back.GetComponentCount(), 2u);
    EXPECT_EQ(back.GetComponent(1)->GetName(), "same");
    // Equal bytes show that the loaded components still share one property object; two separate
    // copies would be written out twice.
    EXPECT_EQ(Store(back), b);
    // A change to one is not seen by the other.
    back.GetComponent(0)->SetName("changed");
    EXPECT_EQ(back.GetComponent(1)->GetName(), "same");
}

TEST(DiagramArchive, ReadsTheLongTagForms) {
    // 40000 properties on one group: numbers pass 0x7FFF, so later class
    // references and back-references take the long forms.
    const int n = 40000;
    // Numbers run on from the group, class 1 and object 2: the property class is 3, the 40000
    // properties are objects 4 to 40003, and the shared one is 40004.
    dg::CODModel m;
    auto g = std::make_unique<dg::CODComponent>();
    for (int i = 0; i < n; ++i) g->Properties().Add(std::make_shared<dg::CODIntProperty>(1000 + i, i));
    auto shared = std::make_shared<dg::CODIntProperty>(5, 42);
    g->Properties().Add(shared);
    // The second entry is written as a back-reference to object 40004, which is past 0x7FFF.
    g->Properties().Add(shared);
    m.InsertComponent(std::move(g));
    auto r = std::make_unique<dg::CODRectComponent>();
    m.InsertComponent(std::move(r));
    // The first rectangle introduces its class as number 40005, so this one needs a long class
    // reference.
    auto r2 = std::make_unique<dg::CODRectComponent>();
    m.InsertComponent(std::move(r2));
    const Bytes b = Store(m);
    dg::CODModel back;
    Load(back, b);
    ASSERT_EQ(back.GetComponentCount(), 3u);
    const auto& props = back.GetComponent(0)->Properties();
    ASSERT_EQ(props.Count(), std::size_t(n + 2));
    EXPECT_EQ(props.GetInt(1000 + n - 1, 0), n - 1);
    EXPECT_EQ(props.SharedAt(n).get(), props.SharedAt(n + 1).get());
    EXPECT_EQ(Store(back), b);
}

TEST(DiagramArchive, RefusesMalformedStreams) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // As the first child this makes class 1 and object 2. The cases below then use 1 as an object,
    // 0x8002 as a class, and 2 as a second slot for the same component.
    auto rect = [](B& s) { s.cls("CODRectComponent", 1).u32(1).u32(1).u32(0).componentPart(); };
    std::vector<Case> cases = {
        {"unknown class", Section(1, [](B& s) { s.cls("CODLinkComponent", 1).u32(0); })},
        {"name with a control byte", Section(1, [](B& s) { s.cls("COD\x01", 1); })},
        {"newer tag schema", Section(1, [](B& s) { s.cls("CODRectComponent", 2); })},
        {"newer part schema", Section(1, [](B& s) { s.cls("CODRectComponent", 1).u32(2); })},
        {"property as a child", Section(1, [](B& s) { s.cls("CODIntProperty", 1).u32(1).u32(5).u32(0); })},
        {"transform as a child", Section(1, [](B& s) { s.cls("CODTransform", 0); })},
        {"null child", Section(1, [](B& s) { s.u16(0); })},
        {"class number as an object", Section(2, [&](B& s) { rect(s); s.u16(1); })},
        {"object number as a class", Section(2, [&](B& s) { rect(s); s.u16(0x8002); })},
        {"component with two owners", Section(2, [&](B& s) { rect(s); s.u16(2); })},
        {"unknown number", Section(1, [](B& s) { s.u16(9); })},
        {"child refers to its parent",
         Section(1, [](B& s) { s.cls("CODComponent", 2).u32(2).u32(0).rect().u16(0).u32(0).u32(1).u16(2); })},
        {"huge child count", Section(1, [](B& s) { s.cls("CODComponent", 2).u32(2).u32(0).rect().u16(0).u32(0).u32(0x7FFFFFFF); })},
        {"huge vertex count", Section(1, [](B& s) { s.cls("CODRectComponent", 1).u32(1).u32(1).u32(0x10000000); })},
        {"huge text", Section(1, [](B& s) { s.cls("CODTextComponent", 1).u32(1).b.insert(s.b.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}); })},
        {"infinite transform",
         Section(1, [](B& s) {
             // The class tag stands where other cases write a zero for "no transform"; its six
             // floats follow.
             s.cls("CODComponent", 2).u32(2).u32(0).rect().cls("CODTransform", 0);
             for (int i = 0; i < 6; ++i) s.f32(std::numeric_limits<float>::infinity());
         })},
        {"optional object present",
         Section(1, [&](B& s) { s.cls("CODComponent", 2).u32(2).u32(0).rect().u16(0).u32(0).u32(0); rect(s); })},
        {"newer model schema", Section(0, [](B&) {}, 4)},
    };
    // Groups nested past the limit.
    cases.push_back({"nesting too deep", Section(1, [](B& s) {
                         // The first group introduces class 1 and each 0x8001 opens another inside
                         // the previous one, giving 101 levels.
                         s.cls("CODComponent", 2);
                         s.u32(2).u32(0).rect().u16(0).u32(0).u32(1);
                         for (int i = 0; i < 100; ++i) s.u16(0x8001).u32(2).u32(0).rect().u16(0).u32(0).u32(1);
                     })});
    for (const Case& c : cases) {
        dg::CODModel m;
        // The component put in beforehand must still be the sole one after the throw: a failed
        // load leaves the model's components as they were.
        m.InsertComponent(std::make_unique<dg::CODComponent>());
        EXPECT_THROW(Load(m, c.bytes), bq::ArchiveException) << c.what;
        EXPECT_EQ(m.GetComponentCount(), 1u) << c.what;
    }
}

TEST(DiagramArchive, ReadsOlderForms) {
    // Component schema 1: type and name texts and the visible flag.
    {
        dg::CODModel m;
        // The class tag says schema 2 while the part inside says 1. The two are separate numbers,
        // and the part's own decides which fields are read.
        Load(m, Section(1, [](B& s) { s.cls("CODComponent", 2).componentPart(1); }));
        const auto* c = m.GetComponent(0);
        EXPECT_EQ(c->GetType(), "T");
        EXPECT_EQ(c->GetName(), "N");
        EXPECT_TRUE(c->Properties().GetBool(dg::kPropVisible, false));
    }
    // A symbol without the marker, with a label of schema 1, a line
    // property of schema 1, a font of schema 1 and an orientation of schema 1.
    {
        dg::CODModel m;
        Load(m, Section(1, [](B& s) {
            s.cls("CODSymbolComponent", 2).u32(1);                       // one label, older form
            s.cls("CODLabelComponent", 2).u32(1).u32(1);                 // schema 1, orientation flag
            s.u32(1).text("hi").u32(1).u32(0);                           // text part, no vertices
            s.u32(2).u32(0).rect().u16(0);
            s.u32(3);                                                    // three properties
            s.cls("CODLineProperties", 2).u32(1).u32(10).u32(1).u32(0xFF).u32(0).u32(2).u32(1);
            // The 12 after the face name is read back as height -16, in line with 12 * 96 / 72.
            s.cls("CODFontProperties", 2).u32(1).u32(30).u32(1).text("Arial").u32(12).u32(0).u32(700).u32(0).u32(0).u32(0);
            s.cls("CODOrientationProperties", 2).u32(1).u32(60).u32(1).u32(3).u32(5).u32(7);
            s.u32(0).u16(0);
            s.u32(0).u16(0).u32(0);                                      // ports, centre, connections
            s.componentPart();
        }, 2));
        auto* sym = dynamic_cast<dg::CODSymbolComponent*>(m.GetComponent(0));
        ASSERT_TRUE(sym);
        ASSERT_EQ(sym->GetLabelCount(), 1u);
        const auto* label = sym->GetLabel(0);
        EXPECT_EQ(label->text, "hi");
        EXPECT_TRUE(label->Properties().GetBool(dg::kPropEnableTextOrientation, false));
        const auto* line = label->Properties().FindAs<dg::CODLineProperties>(10);
        ASSERT_TRUE(line);
        // Nothing in the stream holds -1; the reader supplies it for the older form.
        EXPECT_EQ(line->widthLogical, -1);
        EXPECT_EQ(line->style, 1u);
        const auto* font = label->Properties().FindAs<dg::CODFontProperties>(30);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->height, -16);
        EXPECT_EQ(font->weight, 700u);
        const auto* o = label->Properties().FindAs<dg::CODOrientationProperties>(60);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->xOffset, 5);
        EXPECT_EQ(o->yOffset, 0);  // orientation 3: y dropped
        // Model schema 2 kept its extra value as property 370.
        EXPECT_EQ(m.Properties().GetInt(dg::kPropLegacyModelValue, 0), 77);
    }
    // An ellipse of schema 1 is rebuilt from its rectangle.
    {
        dg::CODModel m;
        Load(m, Section(1, [](B& s) {
            s.cls("CODEllipseComponent", 2).u32(1).u32(1).u32(2).u32(10).u32(20).u32(50).u32(60).componentPart();
        }));
        const auto* e = dynamic_cast<dg::CODEllipseComponent*>(m.GetComponent(0));
        ASSERT_TRUE(e);
        // The stream gives just two corners. Thirteen points fit four cubic curves joined end to
        // end, 4 * 3 + 1.
        EXPECT_EQ(e->vertices.size(), 13u);
        EXPECT_EQ(e->GetBounds(), (dg::RectI{10, 20, 50, 60}));
    }
}

TEST(DiagramArchive, PageSettingsKeepThePrinterBlocks) {
    dg::PageSettings p;
    p.devNames = {1, 2, 3};
    p.dmSize = 4;
    p.dmDriverExtra = 2;
    // Six bytes, matching dmSize + dmDriverExtra = 4 + 2. The block is kept only while that sum
    // holds.
    p.devMode = {9, 8, 7, 6, 5, 4};
    p.flags = 8;
    bq::Archive out;
    p.Serialize(out);
    bq::Archive in(out.Buffer());
    dg::PageSettings q;
    q.Serialize(in);
    EXPECT_EQ(q.devNames, p.devNames);
    EXPECT_EQ(q.devMode, p.devMode);
    EXPECT_EQ(q.dmDriverExtra, 2);
    EXPECT_EQ(q.flags, 8u);
    EXPECT_TRUE(in.AtEnd());

    // A printer mode whose length its two words do not give is left out:
    // what is written always reads back.
    p.devMode.pop_back();
    bq::Archive uneven;
    p.Serialize(uneven);
    bq::Archive reread(uneven.Buffer());
    dg::PageSettings r;
    ASSERT_NO_THROW(r.Serialize(reread));
    EXPECT_TRUE(reread.AtEnd());
    EXPECT_TRUE(r.devMode.empty());
    // The size word is cleared along with the block, so the reader does not expect bytes that were
    // never written.
    EXPECT_EQ(r.dmSize, 0);
    EXPECT_EQ(r.devNames, p.devNames);
    EXPECT_EQ(r.flags, 8u);
}

TEST(DiagramGeometry, TransformsComposeThroughTheParents) {
    dg::CODComponent group;
    auto rect = std::make_unique<dg::CODRectComponent>();
    rect->SetRectVertices(0, 0, 10, 10);
    // Ownership moves to the group below, so a plain pointer is kept for the checks.
    auto* r = rect.get();
    group.AppendChild(std::move(rect));
    group.Scale(2, 2, 0, 0);
    EXPECT_EQ(r->GetBounds(), (dg::RectI{0, 0, 20, 20}));
    // A model-space move of the child undoes the parent's scale.
    r->MoveTo(100, 50);
    // The size stays 20 by 20 because the group still doubles it.
    EXPECT_EQ(r->GetBounds(), (dg::RectI{100, 50, 120, 70}));
    EXPECT_EQ(group.GetBounds(), (dg::RectI{100, 50, 120, 70}));
    group.Rotate(90, 0, 0);
    // A quarter turn maps (x, y) to (-y, x): corner (100, 50) goes to (-50, 100) and (120, 70) to
    // (-70, 120).
    EXPECT_EQ(r->GetBounds(), (dg::RectI{-70, 100, -50, 120}));
    // Scaling by zero cannot be undone and is refused for the children.
    group.Scale(0, 0, 0, 0);
    EXPECT_FALSE(r->Translate(1, 1));
}

// The palette's rows turn symbols by quarter and half turns; those must
// land exactly, whatever the number of turns.
TEST(DiagramGeometry, QuarterAndHalfTurnsAreExact) {
    struct Case {
        double degrees;
        float m11, m12, m21, m22;
    };
    // Angles beyond a full turn must reduce first: 450 behaves as 90, and -540 as 180.
    for (const Case& c : {Case{90, 0, 1, -1, 0}, Case{180, -1, 0, 0, -1}, Case{270, 0, -1, 1, 0},
                          Case{-90, 0, -1, 1, 0}, Case{360, 1, 0, 0, 1}, Case{450, 0, 1, -1, 0},
                          Case{-540, -1, 0, 0, -1}}) {
        SCOPED_TRACE(c.degrees);
        const dg::Transform t = dg::Transform::Rotation(c.degrees, 10, 20);
        // Compared exactly on purpose: a plain cosine of 90 degrees gives a tiny remainder instead
        // of 0.
        EXPECT_EQ(t.m11, c.m11);
        EXPECT_EQ(t.m12, c.m12);
        EXPECT_EQ(t.m21, c.m21);
        EXPECT_EQ(t.m22, c.m22);
        // Negative zero compares equal to 0, so the checks above would let it pass; only the sign
        // bit shows it.
        EXPECT_FALSE(std::signbit(t.m12) && t.m12 == 0) << "no negative zero";
        EXPECT_FALSE(std::signbit(t.m21) && t.m21 == 0) << "no negative zero";
        // The centre of rotation must not move, which also tests the offsets: for 90 degrees x is
        // -20 + 30 and y is 10 + 10.
        const dg::PointF centre = t.Apply(10, 20);
        EXPECT_EQ(centre.x, 10);
        EXPECT_EQ(centre.y, 20);
    }
    EXPECT_TRUE(dg::Transform::Rotation(360, 5, 5).IsIdentity());
    // Other angles are as before.
    const dg::Transform t = dg::Transform::Rotation(30, 0, 0);
    EXPECT_FLOAT_EQ(t.m11, std::cos(std::numbers::pi / 6));
    EXPECT_FLOAT_EQ(t.m12, 0.5f);
}

}  // namespace
