/*
 * Draws the floor-plan symbols from rectangles, curves, lines and text, turns each into its stored
 * bytes once, and hands out copies of those bytes by id. The constructor walks kSpecs; for each
 * row Build makes the symbol, BuildContent appends its shapes, and WriteSymbolBytes gives what
 * goes into the map. The table alone decides which ids exist, while the shapes come from the
 * switch in BuildContent, so the two have to be changed together. The static lookups read the
 * table directly and do not need the instance.
 */
#include "floorplan/CAFloorplanSymbols.h"

#include <algorithm>
#include <initializer_list>

#include "common/TextUtil.h"

using namespace dg;

namespace {

// One row of the symbol table. Width and height are in logical units and are not derived from the
// drawing: BuildContent has its own coordinates, which have to fill the same box, or the centre
// port and the result of GetSize no longer fit what is drawn.
struct SymbolSpec {
    int id;
    int width;
    int height;
    // Passed to WriteSymbolBytes, so it changes only how the symbol is stored, not how it is
    // drawn.
    bool olderForm;
};

// Rows stand in ascending id order, which is the order Ids() returns. A row without a case in
// BuildContent gives a symbol with a port but no shapes; a case without a row is never reached,
// because Build stops at the table.
const SymbolSpec kSpecs[] = {
    {200, 144, 144, false}, {201, 168, 168, false}, {202, 192, 120, false}, {203, 144, 144, false},
    {204, 168, 96, false},  {205, 60, 48, false},   {206, 72, 60, false},   {210, 120, 12, true},
    {211, 24, 24, false},   {212, 96, 12, true},    {213, 84, 84, false},   {214, 120, 120, false},
    {220, 384, 156, false}, {221, 384, 252, false}, {222, 60, 23, false},   {223, 57, 23, false},
    {224, 36, 52, false},   {225, 18, 24, false},   {226, 18, 24, false},   {227, 18, 24, false},
    {240, 120, 54, true},   {241, 48, 42, false},   {242, 168, 168, true},  {243, 48, 96, true},
    {244, 48, 48, true},    {245, 16, 16, false},   {246, 48, 52, true},    {247, 40, 46, true},
};

// A linear search; the pointer goes into the static table, so it stays valid and nobody frees it.
// Null means an unknown id.
const SymbolSpec* FindSpec(int id) {
    for (const SymbolSpec& s : kSpecs)
        if (s.id == id) return &s;
    return nullptr;
}

// Colours as 0x00BBGGRR.
constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kGrey = 0x808080, kLightGrey = 0xD0D0D0,
                        kWood = 0x4A7FB0, kLightWood = 0x8CC0E0, kGreen = 0x00A000, kRed = 0x0000D0,
                        kBlue = 0xB06030, kStage = 0x305080, kFloor = 0xC8E8F0, kFabric = 0x604030;

// Makes a new object on each call, so no two shapes share line properties and one can be changed
// alone. As an example of the colour order, kWood 0x4A7FB0 is red 176, green 127, blue 74.
std::shared_ptr<CODLineProperties> Line(std::uint32_t colour, std::uint32_t style = 0, std::uint32_t width = 1) {
    auto p = std::make_shared<CODLineProperties>();
    p->colour = colour;
    p->style = style;
    p->widthPoints = width;
    return p;
}

// The background colour is set to the fill colour too, and a transparent fill still carries its
// colour.
std::shared_ptr<CODFillProperties> Fill(std::uint32_t colour, bool transparent = false) {
    auto p = std::make_shared<CODFillProperties>();
    p->colour = colour;
    p->transparent = transparent ? 1 : 0;
    p->bkColour = colour;
    return p;
}

// Common path for shapes that are given by a plain list of vertices. T needs a public `vertices`
// member, and `hollow` makes the fill transparent instead of leaving it out, so each shape has
// both line and fill properties.
template <typename T>
std::unique_ptr<CODComponent> Shape(std::vector<PointI> points, const char* type, std::uint32_t line,
                                    std::uint32_t fill, bool hollow = false) {
    auto c = std::make_unique<T>();
    c->vertices = std::move(points);
    c->SetType(type);
    c->Properties().Add(Line(line));
    c->Properties().Add(Fill(fill, hollow));
    return c;
}

// Takes edges, not a width and height, and lists the corners clockwise from the top left, with y
// growing downward. Box(24, 24, 120, 120) is therefore a square of 96 units.
std::vector<PointI> Box(int l, int t, int r, int b) { return {{l, t}, {r, t}, {r, b}, {l, b}}; }

std::unique_ptr<CODComponent> Rect(int l, int t, int r, int b, std::uint32_t fill, std::uint32_t line = kBlack) {
    return Shape<CODRectComponent>(Box(l, t, r, b), "Rectangle", line, fill);
}

std::unique_ptr<CODComponent> Ellipse(int l, int t, int r, int b, std::uint32_t fill, std::uint32_t line = kBlack) {
    // An ellipse is set by its bounding box through SetEllipse and not by a list of vertices, so
    // it cannot go through Shape.
    auto c = std::make_unique<CODEllipseComponent>();
    c->SetEllipse(l, t, r, b);
    c->SetType("Ellipse");
    c->Properties().Add(Line(line));
    c->Properties().Add(Fill(fill));
    return c;
}

// Callers name each corner once and do not repeat the first one at the end, unlike the point lists
// given to ClosedCurve.
std::unique_ptr<CODComponent> Polygon(std::vector<PointI> pts, std::uint32_t fill, std::uint32_t line = kBlack) {
    return Shape<CODPolygonComponent>(std::move(pts), "Polygon", line, fill);
}

std::unique_ptr<CODComponent> Polyline(std::vector<PointI> pts, std::uint32_t line = kBlack) {
    return Shape<CODLineComponent>(std::move(pts), "Line", line, kWhite, true);
}

std::unique_ptr<CODComponent> Curve(std::vector<PointI> pts, std::uint32_t line = kBlack) {
    return Shape<CODCurveComponent>(std::move(pts), "Curve", line, kWhite, true);
}

// The point lists passed here end on the point they began with, such as (20, 8) for the drawer
// pull.
std::unique_ptr<CODComponent> ClosedCurve(std::vector<PointI> pts, std::uint32_t fill, std::uint32_t line = kBlack) {
    return Shape<CODClosedCurveComponent>(std::move(pts), "Closed Curve", line, fill);
}

std::unique_ptr<CODComponent> Text(int l, int t, int r, int b, const char* text, std::uint32_t colour,
                                   std::uint32_t background, unsigned points, bool bold) {
    auto c = std::make_unique<CODTextComponent>();
    c->vertices = Box(l, t, r, b);
    c->text = text;
    c->SetType("Text");
    // The outline takes the background colour, so the box shows no frame around the text.
    c->Properties().Add(Line(background));
    c->Properties().Add(Fill(background));
    auto font = std::make_shared<CODFontProperties>();
    font->pointSize = points;
    // Points become units of 1/96 inch, rounded to the nearest by adding half of 72: 14 points
    // give (1344 + 36) / 72 = 19, stored as -19, and 8 points give -11. The cast has to come
    // before the minus, since `points` is unsigned and negating it would wrap around.
    font->height = -static_cast<std::int32_t>((points * 96 + 36) / 72);
    font->weight = bold ? 700 : 400;
    font->colour = colour;
    c->Properties().Add(font);
    return c;
}

// The parts come as bare pointers because the elements of an initializer_list are const and a
// unique_ptr could not be moved out of it. Each pointer must be owned by nobody else and be listed
// once, for the group deletes it.
std::unique_ptr<CODComponent> Group(const char* name, std::initializer_list<CODComponent*> parts) {
    auto g = std::make_unique<CODComponent>();
    g->SetType("Group");
    g->SetName(name);
    for (CODComponent* p : parts) g->AppendChild(std::unique_ptr<CODComponent>(p));
    return g;
}

// Bare pointers for Group's list; Group takes them over.
template <typename F>
CODComponent* P(F&& make) {
    // From here until Group wraps it again the part has no owner, so the result belongs directly
    // in a Group list.
    return make.release();
}

// The space around a seater: a black dash-dot outline over the whole
// symbol with a transparent fill.
std::unique_ptr<CODComponent> Space(bool round, int w, int h) {
    std::unique_ptr<CODComponent> c;
    // With equal sides the round form is a circle, as for symbol 201 (168 by 168); with unequal
    // sides it is an oval, as for 202 (192 by 120).
    if (round) {
        auto e = std::make_unique<CODEllipseComponent>();
        e->SetEllipse(0, 0, w, h);
        e->SetType("Ellipse");
        c = std::move(e);
    } else {
        auto r = std::make_unique<CODRectComponent>();
        r->vertices = Box(0, 0, w, h);
        r->SetType("Rectangle");
        c = std::move(r);
    }
    c->SetName("Space");
    // Style 3 and width 0 replace the solid, one-point line that Line gives by default.
    auto line = Line(kBlack, 3, 0);
    c->Properties().Add(line);
    c->Properties().Add(Fill(kWhite, true));
    return c;
}

// Turns a centre and radius into the bounding box: Chair(84, 32, 8) covers 76 to 92 across and 24
// to 40 down.
std::unique_ptr<CODComponent> Chair(int cx, int cy, int r) { return Ellipse(cx - r, cy - r, cx + r, cy + r, kFabric); }

// Coordinates start at (0, 0) in the symbol's top left corner and reach to the size in kSpecs.
// Parts are appended from back to front, a filled body before the lines that lie on it. The
// seaters, 200 to 206, get two children in a fixed order, the Space outline and then a group named
// Seater; the other ids have no Space.
void BuildContent(int id, CODSymbolComponent& s) {
    auto add = [&](std::unique_ptr<CODComponent> c) { s.AppendChild(std::move(c)); };
    switch (id) {
        // In symbols 200 to 204 the drawing keeps 24 units clear of the Space outline on all four
        // sides; here the box runs from 24 to 120 within 144.
        case 200:  // no shape: a box with a question mark drawn in lines
            add(Space(false, 144, 144));
            add(Group("Seater", {P(Rect(24, 24, 120, 120, kLightGrey)),
                                 P(Polyline({{56, 56}, {60, 44}, {72, 40}, {84, 44}, {88, 56}, {72, 68}, {72, 84}})),
                                 P(Rect(68, 92, 76, 100, kBlack))}));
            break;
        case 201:  // round table with eight chairs
            add(Space(true, 168, 168));
            // All chairs stand about 52 units from the centre (84, 84). The diagonal ones are
            // moved by 52 / 1.414, rounded to 37, on both axes, which gives 47 and 121.
            add(Group("Seater", {P(Chair(84, 32, 8)), P(Chair(84, 136, 8)), P(Chair(32, 84, 8)),
                                 P(Chair(136, 84, 8)), P(Chair(47, 47, 8)), P(Chair(121, 47, 8)),
                                 P(Chair(47, 121, 8)), P(Chair(121, 121, 8)),
                                 P(Ellipse(44, 44, 124, 124, kLightWood, kWood))}));
            break;
        case 202:  // oval table with eight chairs
            add(Space(true, 192, 120));
            add(Group("Seater", {P(Chair(32, 60, 8)), P(Chair(160, 60, 8)), P(Chair(72, 32, 8)),
                                 P(Chair(96, 32, 8)), P(Chair(120, 32, 8)), P(Chair(72, 88, 8)),
                                 P(Chair(96, 88, 8)), P(Chair(120, 88, 8)),
                                 P(Ellipse(42, 40, 150, 80, kLightWood, kWood))}));
            break;
        case 203:  // square table, a chair on each side
            add(Space(false, 144, 144));
            add(Group("Seater", {P(Rect(64, 24, 80, 38, kFabric)), P(Rect(64, 106, 80, 120, kFabric)),
                                 P(Rect(24, 64, 38, 80, kFabric)), P(Rect(106, 64, 120, 80, kFabric)),
                                 P(Rect(40, 40, 104, 104, kLightWood, kWood))}));
            break;
        case 204:  // long table, chairs along both sides and at the ends
            add(Space(false, 168, 96));
            // Side chairs are 14 wide and start 29 apart, at 48, 77 and 106. A gap of 2 units
            // separates chairs and table all round, as between 36 and 38.
            add(Group("Seater", {P(Rect(48, 24, 62, 36, kFabric)), P(Rect(77, 24, 91, 36, kFabric)),
                                 P(Rect(106, 24, 120, 36, kFabric)), P(Rect(48, 60, 62, 72, kFabric)),
                                 P(Rect(77, 60, 91, 72, kFabric)), P(Rect(106, 60, 120, 72, kFabric)),
                                 P(Rect(24, 41, 36, 55, kFabric)), P(Rect(132, 41, 144, 55, kFabric)),
                                 P(Rect(38, 38, 130, 58, kLightWood, kWood))}));
            break;
        case 205:  // a chair seen from above: back and seat
            add(Space(false, 60, 48));
            add(Group("Seater", {P(Rect(12, 12, 50, 18, kWood)), P(Rect(14, 18, 48, 41, kFabric))}));
            break;
        case 206:  // a row of three chairs on one bar
            add(Space(false, 72, 60));
            add(Group("Seater", {P(Rect(12, 12, 60, 20, kWood)), P(Rect(12, 22, 26, 54, kFabric)),
                                 P(Rect(29, 22, 43, 54, kFabric)), P(Rect(46, 22, 60, 54, kFabric))}));
            break;
        case 210:  // wall
            add(Rect(0, 0, 120, 12, kGrey));
            add(Polyline({{0, 4}, {120, 4}}, kLightGrey));
            add(Polyline({{0, 8}, {120, 8}}, kLightGrey));
            break;
        // Has the 12-unit thickness and the lines at 4 and 8 of the straight wall, so the two
        // match where they meet. The second rectangle starts at y 12, below the first, so they do
        // not overlap.
        case 211:  // wall corner
            add(Rect(0, 0, 24, 12, kGrey));
            add(Rect(0, 12, 12, 24, kGrey));
            add(Polyline({{0, 4}, {24, 4}}, kLightGrey));
            add(Polyline({{0, 8}, {24, 8}}, kLightGrey));
            add(Polyline({{4, 12}, {4, 24}}, kLightGrey));
            add(Polyline({{8, 12}, {8, 24}}, kLightGrey));
            break;
        case 212:  // window in a wall
            add(Rect(0, 0, 96, 12, kWhite));
            add(Polyline({{6, 5}, {90, 5}}, kBlue));
            add(Polyline({{6, 7}, {90, 7}}, kBlue));
            add(Polygon({{0, 0}, {6, 0}, {6, 12}, {0, 12}}, kGrey));
            add(Polygon({{90, 0}, {96, 0}, {96, 12}, {90, 12}}, kGrey));
            add(Polyline({{48, 0}, {48, 12}}));
            break;
        case 213:  // door in a wall along the top, opening downward: swing,
                   // jambs at both ends of the doorway, the leaf standing open
                   // from the hinge at the left, the threshold
            add(Curve({{12, 84}, {52, 84}, {84, 52}, {84, 12}}, kGrey));
            add(Rect(0, 0, 12, 12, kGrey));
            add(Rect(84 - 12, 0, 84, 12, kGrey));
            add(Polygon({{6, 12}, {12, 12}, {12, 84}, {6, 84}}, kLightWood));
            add(Polyline({{12, 84}, {84, 12}}, kLightGrey));
            add(Rect(12, 0, 84 - 12, 4, kLightGrey));
            break;
        case 214:  // stairs with the direction of travel
            add(Rect(0, 0, 120, 120, kLightGrey));
            add(Polygon({{60, 8}, {76, 28}, {64, 28}, {64, 104}, {56, 104}, {56, 28}, {44, 28}}, kBlack));
            // One zigzag line draws five treads, at y 20, 40, 60, 80 and 100; the strokes joining
            // them run along the left and right edges of the box, where they do not stand out.
            add(Polyline({{0, 20}, {120, 20}, {120, 40}, {0, 40}, {0, 60}, {120, 60}, {120, 80}, {0, 80},
                          {0, 100}, {120, 100}}));
            break;
        case 220:
            add(Rect(0, 0, 384, 156, kStage));
            break;
        case 221:
            add(Rect(0, 0, 384, 252, kFloor));
            break;
        case 222:
            add(Text(0, 0, 60, 23, "EXIT", kWhite, kGreen, 14, true));
            break;
        case 223:
            add(Text(0, 0, 57, 23, "EXIT", kRed, kWhite, 14, true));
            break;
        case 224:  // fire extinguisher sign
            add(Text(0, 36, 36, 52, "FIRE", kWhite, kRed, 8, true));
            add(Polygon({{12, 0}, {24, 0}, {24, 6}, {28, 10}, {28, 36}, {8, 36}, {8, 10}, {12, 6}}, kRed));
            break;
        case 225:  // power outlet
            add(Rect(0, 0, 18, 24, kWhite));
            add(Rect(5, 5, 7, 11, kBlack));
            add(Rect(11, 5, 13, 11, kBlack));
            add(Rect(8, 15, 10, 19, kBlack));
            break;
        case 226:  // network outlet
            add(Rect(0, 0, 18, 24, kWhite));
            add(Rect(4, 8, 14, 16, kBlack));
            add(Rect(7, 16, 11, 18, kBlack));
            break;
        case 227:  // light switch
            add(Rect(0, 0, 18, 24, kWhite));
            add(Rect(6, 5, 12, 19, kLightGrey));
            add(Rect(7, 6, 11, 11, kGrey));
            break;
        case 240:  // office desk
            add(Group("Desk", {P(Rect(0, 0, 120, 54, kLightWood, kWood)), P(Rect(84, 6, 114, 48, kWood))}));
            break;
        case 241:  // office chair
            add(Rect(8, 0, 40, 8, kFabric));
            add(ClosedCurve({{10, 12}, {10, 8}, {38, 8}, {38, 12}, {44, 20}, {44, 34}, {38, 40}, {24, 42},
                             {10, 40}, {4, 34}, {4, 20}, {10, 12}}, kFabric));
            add(Polygon({{0, 16}, {4, 16}, {4, 34}, {0, 34}}, kGrey));
            add(Polygon({{44, 16}, {48, 16}, {48, 34}, {44, 34}}, kGrey));
            add(Curve({{14, 36}, {20, 40}, {28, 40}, {34, 36}}, kGrey));
            break;
        case 242:  // cubicle walls
            add(Polygon({{0, 0}, {168, 0}, {168, 6}, {6, 6}, {6, 162}, {84, 162}, {84, 168}, {0, 168}}, kGrey));
            break;
        case 243:
        case 244: {  // file cabinets: body, handle, drawer pull
            // The heights hang on h, so both cabinets share the code: for 243 the handle is at y
            // 48 and the lower bar at 88 to 92, for 244 they are at 24 and 40 to 44. The braces of
            // this case are needed, because a switch may not jump past an initialised variable
            // into a later case.
            const int h = id == 243 ? 96 : 48;
            add(Rect(0, 0, 48, h, kLightGrey));
            add(Curve({{16, h / 2}, {20, h / 2 - 4}, {28, h / 2 - 4}, {32, h / 2}}));
            add(ClosedCurve({{20, 8}, {20, 4}, {28, 4}, {28, 8}, {28, 12}, {20, 12}, {20, 8}}, kGrey));
            add(Rect(4, h - 8, 44, h - 4, kGrey));
            break;
        }
        case 245:  // phone
            add(Rect(2, 4, 14, 16, kGrey));
            add(ClosedCurve({{0, 2}, {0, 0}, {4, 0}, {4, 2}, {4, 5}, {0, 5}, {0, 2}}, kBlack));
            add(ClosedCurve({{12, 2}, {12, 0}, {16, 0}, {16, 2}, {16, 5}, {12, 5}, {12, 2}}, kBlack));
            add(Polyline({{4, 2}, {12, 2}}));
            break;
        case 246:  // workstation: screen, keyboard, cable
            add(Rect(4, 0, 44, 28, kGrey));
            add(Rect(0, 36, 48, 52, kLightGrey));
            // The cable starts at the screen's lower edge, y 28, and ends at the keyboard's upper
            // edge, y 36.
            add(Curve({{24, 28}, {24, 31}, {22, 33}, {24, 36}}));
            add(Curve({{4, 40}, {16, 38}, {32, 38}, {44, 40}}));
            add(ClosedCurve({{8, 4}, {24, 2}, {40, 4}, {40, 14}, {40, 24}, {8, 24}, {8, 4}}, kBlue));
            break;
        case 247:  // printer
            add(Rect(0, 10, 40, 40, kLightGrey));
            add(Rect(6, 0, 34, 10, kWhite));
            add(Polygon({{6, 40}, {34, 40}, {38, 46}, {2, 46}}, kWhite));
            add(Polyline({{6, 20}, {34, 20}}));
            add(Polyline({{6, 30}, {34, 30}}));
            break;
        default:
            break;
    }
}

}  // namespace

// The caller owns the result, and each call builds a separate symbol that shares nothing with the
// stored bytes.
std::unique_ptr<CODSymbolComponent> CAFloorplanSymbols::Build(int id) {
    const SymbolSpec* spec = FindSpec(id);
    if (!spec) return nullptr;
    auto s = std::make_unique<CODSymbolComponent>();
    s->Properties().SetBool(kPropVisible, true);
    s->SetName("Symbol");
    // The symbol id serves as a string-table id as well, so a new symbol needs a string under the
    // same number.
    s->SetType(LoadResString(id));
    s->Properties().Add(std::make_shared<CODEditProperties>());
    BuildContent(id, *s);
    auto port = std::make_unique<CODCirclePort>();
    // Integer halves round down: symbol 222, 60 by 23, gets its port at (30, 11).
    port->vertices = {{spec->width / 2, spec->height / 2}};
    port->radius = 3;
    port->SetType("Port");
    port->Properties().Add(Fill(kWhite, true));
    port->Properties().Add(Line(kBlack));
    s->SetCentrePort(std::move(port));
    return s;
}

const std::vector<int>& CAFloorplanSymbols::Ids() {
    // Filled on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<int> ids = [] {
        std::vector<int> v;
        for (const SymbolSpec& s : kSpecs) v.push_back(s.id);
        return v;
    }();
    return ids;
}

// For an unknown id, width and height keep the values the caller had in them.
bool CAFloorplanSymbols::GetSize(int id, int& width, int& height) {
    const SymbolSpec* s = FindSpec(id);
    if (!s) return false;
    width = s->width;
    height = s->height;
    return true;
}

// False also for an unknown id, so this cannot be used to test whether a symbol exists.
bool CAFloorplanSymbols::IsOlderForm(int id) {
    const SymbolSpec* s = FindSpec(id);
    return s && s->olderForm;
}

CAFloorplanSymbols::CAFloorplanSymbols() {
    // Build's result is used without a null check, which holds because the ids come from the very
    // table Build searches. The component is dropped at the end of the statement and only its
    // bytes stay.
    for (const SymbolSpec& spec : kSpecs) m_bytes[spec.id] = Build(spec.id)->WriteSymbolBytes(spec.olderForm);
}

const CAFloorplanSymbols& CAFloorplanSymbols::Instance() {
    // The first call draws and stores all the symbols, and reads their type names from the string
    // table as it does so.
    static const CAFloorplanSymbols instance;
    return instance;
}

// Gives a copy, which the caller may change freely. On failure `bytes` is left alone and
// `failedStep` is set; on success it is the other way round.
bool CAFloorplanSymbols::GetSymbolBytes(int id, std::vector<std::uint8_t>& bytes, std::string& failedStep) const {
    auto it = m_bytes.find(id);
    if (it == m_bytes.end()) {
        failedStep = "FindResource()";
        return false;
    }
    bytes = it->second;
    return true;
}
