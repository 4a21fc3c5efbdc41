/*
 * Implements the component tree of a diagram: ownership and id indexing, mapping between local and
 * model coordinates, bounds, and the stored form of the component classes. The descriptors give
 * the archive a factory for each class, and one Serialize per class both writes and reads,
 * depending on the archive's direction. A class handles its own schema and fields and then passes
 * on to its base's part, down to SerializeComponentPart, which recurses into the children; the
 * metafile alone starts with the base's part. Moving, scaling and rotating replace a component's
 * transform and leave its vertices alone, and bounds are computed afresh from both on each call.
 */
#include "platform/core/diagram/DgComponent.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/diagram/DgModel.h"

namespace dg {

namespace {
// Factory for the descriptors below: it default-constructs a T whose fields Serialize then fills,
// so a component class needs a default constructor to be loadable.
template <typename T>
std::unique_ptr<Persistent> Make() {
    return std::make_unique<T>();
}
// Transforms are read with ReadShared, which yields a shared pointer, so their descriptor carries
// this factory as well.
std::shared_ptr<Persistent> MakeSharedTransform() { return std::make_shared<CODTransform>(); }
void X(ObjectArchive& ar, std::uint32_t& v) { ar.Stream().Exchange(v); }

// Kappa of the four-arc Bezier circle.
constexpr double kKappa = 0.5522847498;
}  // namespace

// The number after each class name equals the schema that the class's own serialization passes to
// ExchangeSchema (2 for the component, 3 for the image); keep the two in step. The transform
// stores no schema and has 0.
const ClassInfo CODTransform::kClass{"CODTransform", 0, ObjectKind::Transform, &Make<CODTransform>,
                                     &MakeSharedTransform};
const ClassInfo CODComponent::kClass{"CODComponent", 2, ObjectKind::Component, &Make<CODComponent>};
const ClassInfo CODPointComponent::kClass{"CODPointComponent", 1, ObjectKind::Component,
                                          &Make<CODPointComponent>};
const ClassInfo CODRectComponent::kClass{"CODRectComponent", 1, ObjectKind::Component, &Make<CODRectComponent>};
const ClassInfo CODPolygonComponent::kClass{"CODPolygonComponent", 1, ObjectKind::Component,
                                            &Make<CODPolygonComponent>};
const ClassInfo CODEllipseComponent::kClass{"CODEllipseComponent", 2, ObjectKind::Component,
                                            &Make<CODEllipseComponent>};
const ClassInfo CODCurveComponent::kClass{"CODCurveComponent", 1, ObjectKind::Component,
                                          &Make<CODCurveComponent>};
const ClassInfo CODClosedCurveComponent::kClass{"CODClosedCurveComponent", 1, ObjectKind::Component,
                                                &Make<CODClosedCurveComponent>};
const ClassInfo CODLineComponent::kClass{"CODLineComponent", 1, ObjectKind::Component, &Make<CODLineComponent>};
const ClassInfo CODTextComponent::kClass{"CODTextComponent", 1, ObjectKind::Component, &Make<CODTextComponent>};
const ClassInfo CODLabelComponent::kClass{"CODLabelComponent", 2, ObjectKind::Component,
                                          &Make<CODLabelComponent>};
const ClassInfo CODPortComponent::kClass{"CODPortComponent", 1, ObjectKind::Component, &Make<CODPortComponent>};
const ClassInfo CODCirclePort::kClass{"CODCirclePort", 1, ObjectKind::Component, &Make<CODCirclePort>};
const ClassInfo CODImageComponent::kClass{"CODImageComponent", 3, ObjectKind::Component,
                                          &Make<CODImageComponent>};
const ClassInfo CODMetafileComponent::kClass{"CODMetafileComponent", 1, ObjectKind::Component,
                                             &Make<CODMetafileComponent>};

void CODTransform::Serialize(ObjectArchive& ar) {
    for (float* f : {&value.m11, &value.m12, &value.m21, &value.m22, &value.dx, &value.dy})
        ar.Stream().Exchange(*f);
    // A NaN or infinity taken in here would spread through ToModel into the bounds of the
    // component and all its descendants, so loading stops instead.
    if (ar.IsLoading() && !value.IsFinite()) ThrowBadCount("transform is not finite");
}

// --- CODComponent ---

namespace {
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed ordering is enough because the counter guards no other data; fetch_add alone makes
    // the numbers distinct across threads. Counting starts at 1, so 0 can stand for no component.
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

CODComponent::CODComponent() : serial_(NextSerial()) {}

// The copy keeps the id but takes a new serial. parent_ and index_ are left at null, so a copy
// sharing its original's id does not enter the model's index until it is inserted there.
CODComponent::CODComponent(const CODComponent& other)
    : Persistent(other),
      id_(other.id_),
      serial_(NextSerial()),
      transform_(other.transform_),
      props_(other.props_),
      storedBounds_(other.storedBounds_) {
    children_.reserve(other.children_.size());
    for (const auto& c : other.children_) {
        // Clone is virtual, so a child keeps its real class; copying through the base type would
        // cut it down to a plain component. The clone comes back without a parent and is linked
        // here.
        auto copy = c->Clone();
        copy->parent_ = this;
        children_.push_back(std::move(copy));
    }
}

CODComponent::~CODComponent() {
    // Its children leave the index themselves as they go.
    if (index_) index_->Unlist(*this);
}

std::unique_ptr<CODComponent> CODComponent::Clone() const { return std::make_unique<CODComponent>(*this); }

void CODComponent::SetId(std::uint32_t id) {
    if (id == id_) return;
    // The model is remembered in a local because index_ is set just while the component is listed,
    // and Unlist ends that. Unlisting has to come before the id changes, while the entry can still
    // be found under the old one.
    CODModel* index = index_;
    if (index) index->Unlist(*this);
    id_ = id;
    if (index) index->List(*this);
}

PropertyList& CODComponent::Properties() {
    // The model is told before the caller gets the list, since nothing reports what is changed
    // through the reference afterwards. Reading through the const overload avoids this notice. A
    // component that is its own index, the model itself, is skipped.
    if (index_ && index_ != this) index_->OnPropertiesTouched(*this);
    return props_;
}

void CODComponent::AdoptChild(CODComponent& c) {
    c.parent_ = this;
    if (index_) index_->ListTree(c);
}

void CODComponent::DisownChild(CODComponent& c) {
    // The child's own index_ is asked, not this component's, so a child that was never listed is
    // left alone.
    if (c.index_) c.index_->UnlistTree(c);
    c.parent_ = nullptr;
}

const CODComponent* CODComponent::GetRoot() const {
    const CODComponent* c = this;
    while (c->parent_) c = c->parent_;
    return c;
}

CODComponent* CODComponent::GetRoot() {
    CODComponent* c = this;
    while (c->parent_) c = c->parent_;
    return c;
}

CODEditProperties CODComponent::GetEditProperties() const {
    if (const auto* e = props_.FindAs<CODEditProperties>(kPropEdit)) return *e;
    return CODEditProperties{};
}

void CODComponent::ApplyEditProperties(std::uint32_t mask, std::uint32_t values) {
    auto* e = props_.MutableAs<CODEditProperties>(kPropEdit);
    if (!e) {
        // MutableAs also comes back null when the id is held by a property of another class.
        // Removing that one first keeps the list from holding two properties under the same id.
        props_.Remove(kPropEdit);
        auto fresh = std::make_shared<CODEditProperties>();
        e = fresh.get();
        props_.Add(std::move(fresh));
    }
    e->Apply(mask, values);
}

bool CODComponent::SetIntProperty(std::uint32_t id, std::int32_t value) {
    if (props_.Find(id)) {
        if (auto* p = props_.MutableAs<CODValueProperty>(id)) {
            // An existing value property keeps its class and just its 32 raw bits change; -1 is
            // kept as 0xFFFFFFFF.
            p->raw = static_cast<std::uint32_t>(value);
        } else {
            // Same id, another class: the property becomes an integer one.
            props_.Put(std::make_shared<CODIntProperty>(id, value));
        }
        OnPropertiesChanged(id);
        return true;
    }
    props_.Add(std::make_shared<CODIntProperty>(id, value));
    return false;
}

void CODComponent::InsertChild(std::unique_ptr<CODComponent> c, std::size_t index) {
    if (!c) return;
    // The reference is taken before the move, because c is null once the vector owns the child. An
    // index past the end is clamped, which puts the child on top of the z-order.
    CODComponent& child = *c;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(c));
    AdoptChild(child);
}

std::unique_ptr<CODComponent> CODComponent::RemoveChild(std::size_t index) {
    if (index >= children_.size()) return nullptr;
    // The pointer is moved out before the erase, which would otherwise destroy the child. The
    // caller receives the whole subtree with no parent and no index, and the siblings above it
    // move down by one position.
    auto c = std::move(children_[index]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (c->index_) c->index_->UnlistTree(*c);
    c->parent_ = nullptr;
    return c;
}

// Compares addresses among the direct children; a deeper descendant, or null, gives -1.
int CODComponent::IndexOfChild(const CODComponent* c) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == c) return static_cast<int>(i);
    return -1;
}

Transform CODComponent::ParentToModel() const {
    Transform t;
    // Walks outward, so the nearest parent's map is applied first. With a parent scaling by 2
    // inside a grandparent shifting x by 10, local x = 1 becomes 2 and then 12; the other order
    // would give 22.
    for (const CODComponent* p = parent_; p; p = p->parent_)
        if (p->transform_) t = t.Then(*p->transform_);
    return t;
}

Transform CODComponent::ToModel() const {
    Transform own = transform_.value_or(Transform{});
    return own.Then(ParentToModel());
}

BoundsF CODComponent::GetBoundsF() const {
    BoundsF b;
    // Children already answer in model coordinates, so this component's transform must not be
    // applied again. A group without children has empty bounds.
    for (const auto& c : children_) b.Add(c->GetBoundsF());
    return b;
}

// Example: under a parent that scales by 2, a model shift of 10 becomes an own shift of 5, which
// the parent doubles back to 10. transform_ is assigned after the last check, so a refused call
// leaves the component as it was.
bool CODComponent::ApplyModelTransform(const Transform& m) {
    if (!m.IsFinite()) return false;
    const Transform parent = ParentToModel();
    Transform inv;
    if (!parent.Inverse(inv)) return false;
    // own' = own * parent * m * parent^-1, so that own' * parent = own * parent * m.
    const Transform own = transform_.value_or(Transform{});
    const Transform next = own.Then(parent).Then(m).Then(inv);
    if (!next.IsFinite()) return false;
    transform_ = next;
    return true;
}

bool CODComponent::MoveTo(std::int32_t x, std::int32_t y) {
    const BoundsF b = GetBoundsF();
    // With empty bounds there is no corner to measure from, so the point itself is used as the
    // offset.
    if (b.empty) return Translate(x, y);
    // Whole-unit moves on the rounded rectangle, so that the result's
    // top-left is exactly the point asked for.
    const RectI r = b.ToRect();
    // The subtraction is done in double, as the difference of two 32-bit coordinates may not fit
    // in 32 bits. For a rounded left of 12 and x = 20 the shift is 8.
    return Translate(double(x) - r.left, double(y) - r.top);
}

void CODComponent::ForEachOwned(const std::function<void(CODComponent&)>& f) {
    for (auto& c : children_) f(*c);
}

void CODComponent::ForEachOwned(const std::function<void(const CODComponent&)>& f) const {
    // Casting away const lets one virtual walk serve both overloads, so a subclass overrides just
    // the other one. The wrapper hands f a const reference.
    const_cast<CODComponent*>(this)->ForEachOwned([&](CODComponent& c) { f(c); });
}

// The record holds the schema, id, rectangle, transform slot, properties, child count, children
// and a closing empty slot. Storing and loading are separate branches here, so a change to one
// must be mirrored in the other.
void CODComponent::SerializeComponentPart(ObjectArchive& ar) {
    bq::Archive& s = ar.Stream();
    const std::uint32_t schema = ExchangeSchema(ar, 2, "component");
    X(ar, id_);
    if (ar.IsStoring()) {
        const RectI r = RectForStorage();
        s.WriteInt32(r.left);
        s.WriteInt32(r.top);
        s.WriteInt32(r.right);
        s.WriteInt32(r.bottom);
        // An identity transform is stored as an empty slot, so after reloading HasTransform is
        // false although the mapping is the same.
        if (transform_ && !transform_->IsIdentity()) {
            CODTransform t;
            t.value = *transform_;
            ar.WriteObject(&t);
        } else {
            ar.WriteObject(nullptr);
        }
        props_.Serialize(ar);
        s.WriteUInt32(static_cast<std::uint32_t>(children_.size()));
        for (const auto& c : children_) ar.WriteObject(c.get());
        ar.WriteObject(nullptr);
        return;
    }
    props_.Clear();
    children_.clear();
    std::vector<std::shared_ptr<CODProperty>> legacy;
    // Schema 1 has type and name as strings ahead of the rectangle and the visible flag after the
    // transform. Each must be read at its own place, or the fields after it would be taken from
    // the wrong bytes.
    if (schema < 2) {
        legacy.push_back(std::make_shared<CODStringProperty>(kPropType, s.ReadText()));
        legacy.push_back(std::make_shared<CODStringProperty>(kPropName, s.ReadText()));
    }
    storedBounds_.left = s.ReadInt32();
    storedBounds_.top = s.ReadInt32();
    storedBounds_.right = s.ReadInt32();
    storedBounds_.bottom = s.ReadInt32();
    transform_.reset();
    if (auto t = ar.ReadShared(ObjectKind::Transform)) {
        // The value is copied out of the shared object, so components that read the same one can
        // later be transformed independently.
        transform_ = static_cast<CODTransform&>(*t).value;
    }
    if (schema < 2) legacy.push_back(std::make_shared<CODBoolProperty>(kPropVisible, s.ReadUInt32() != 0));
    for (auto& p : legacy) props_.Add(std::move(p));
    props_.Serialize(ar);
    const std::uint32_t n = ReadBoundedCount(s, 2);
    children_.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        auto child = ReadComponentAs<CODComponent>(ar, false, "child component");
        // The parent link is set directly and no id index is touched while a component is being
        // read.
        child->parent_ = this;
        children_.push_back(std::move(child));
    }
    // The kit's optional object: nothing the program stores; refused.
    if (ar.ReadOwned(ObjectKind::Component)) ThrowBadClass("unexpected object in a component");
}

// --- Point components ---

BoundsF CODPointComponent::GetBoundsF() const {
    BoundsF b;
    const Transform t = ToModel();
    // Each vertex is mapped before it is added, so a rotated shape gets the box of its rotated
    // points, not that of a rotated box. For curves the control points count too, so the box
    // encloses the curve but may be larger than it.
    for (const PointI& p : vertices) {
        const PointF q = t.Apply(p.x, p.y);
        b.Add(q.x, q.y);
    }
    b.Add(CODComponent::GetBoundsF());
    return b;
}

void CODPointComponent::SetRectVertices(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    vertices = {{l, t}, {r, t}, {r, b}, {l, b}};
}

void CODPointComponent::SerializePointPart(ObjectArchive& ar) {
    bq::Archive& s = ar.Stream();
    ExchangeSchema(ar, 1, "point component");
    if (ar.IsStoring()) {
        s.WriteUInt32(static_cast<std::uint32_t>(vertices.size()));
        for (const PointI& p : vertices) {
            s.WriteInt32(p.x);
            s.WriteInt32(p.y);
        }
    } else {
        // The 8 is the stored size of one vertex, two 32-bit integers.
        const std::uint32_t n = ReadBoundedCount(s, 8);
        vertices.clear();
        vertices.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            PointI p;
            p.x = s.ReadInt32();
            p.y = s.ReadInt32();
            vertices.push_back(p);
        }
    }
    SerializeComponentPart(ar);
}

void CODRectComponent::Serialize(ObjectArchive& ar) {
    ExchangeSchema(ar, 1, "rectangle");
    SerializePointPart(ar);
}

void CODPolygonComponent::Serialize(ObjectArchive& ar) {
    ExchangeSchema(ar, 1, "polygon");
    SerializePointPart(ar);
}

void CODCurveComponent::Serialize(ObjectArchive& ar) {
    ExchangeSchema(ar, 1, "curve");
    SerializePointPart(ar);
}

void CODClosedCurveComponent::Serialize(ObjectArchive& ar) {
    ExchangeSchema(ar, 1, "closed curve");
    // The qualified call bypasses virtual dispatch, which would come straight back here. The
    // record therefore carries the closed curve's schema, then the curve's, then the point part's.
    CODCurveComponent::Serialize(ar);
}

void CODLineComponent::Serialize(ObjectArchive& ar) {
    ExchangeSchema(ar, 1, "line");
    // Start and end endpoints: links are not something this program makes.
    if (ar.IsStoring()) {
        // The two empty slots are part of the record: loading reads two objects here before it
        // reaches the points.
        ar.WriteObject(nullptr);
        ar.WriteObject(nullptr);
    } else {
        if (ar.ReadOwned(ObjectKind::Component)) ThrowBadClass("line endpoint");
        if (ar.ReadOwned(ObjectKind::Component)) ThrowBadClass("line endpoint");
    }
    SerializePointPart(ar);
}

// Example: for 0, 0, 100, 50 the centre is (50, 25), the radii are 50 and 25 and the handles about
// 27.6 and 13.8, so the points begin (100, 25), (100, 39), (78, 50), (50, 50). Points 0, 3, 6, 9
// and 12 lie on the ellipse, and the last repeats the first to close it. Converting to double
// before adding keeps large coordinates from overflowing.
void CODEllipseComponent::SetEllipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    const double cx = (double(l) + r) / 2, cy = (double(t) + b) / 2;
    const double rx = (double(r) - l) / 2, ry = (double(b) - t) / 2;
    const double kx = rx * kKappa, ky = ry * kKappa;
    auto P = [](double x, double y) { return PointI{RoundToInt32(x), RoundToInt32(y)}; };
    vertices = {
        P(cx + rx, cy),      P(cx + rx, cy + ky), P(cx + kx, cy + ry), P(cx, cy + ry),
        P(cx - kx, cy + ry), P(cx - rx, cy + ky), P(cx - rx, cy),      P(cx - rx, cy - ky),
        P(cx - kx, cy - ry), P(cx, cy - ry),      P(cx + kx, cy - ry), P(cx + rx, cy - ky),
        P(cx + rx, cy),
    };
}

void CODEllipseComponent::Serialize(ObjectArchive& ar) {
    const std::uint32_t schema = ExchangeSchema(ar, 2, "ellipse");
    SerializePointPart(ar);
    if (ar.IsLoading() && schema <= 1) {
        // Older ellipses kept only their rectangle; rebuild the arcs from it.
        std::int32_t l = 0, t = 0, r = 0, b = 0;
        if (!vertices.empty()) {
            // Starting from the first vertex, not from zero, keeps a rectangle away from the
            // origin from being stretched to include it. With no vertices all thirteen points end
            // up at the origin.
            l = r = vertices[0].x;
            t = b = vertices[0].y;
            for (const PointI& p : vertices) {
                l = std::min(l, p.x);
                r = std::max(r, p.x);
                t = std::min(t, p.y);
                b = std::max(b, p.y);
            }
        }
        SetEllipse(l, t, r, b);
    }
}

// --- Text and labels ---

void CODTextComponent::SerializeTextPart(ObjectArchive& ar) {
    ExchangeSchema(ar, 1, "text");
    ar.Stream().Exchange(text);
    SerializePointPart(ar);
}

// Takes 0.6 em per character of the longest line and 1.2 em per line. Without a font, "ab\r\ncde"
// has two lines and a longest run of 3, giving 23.4 by 31.2. Characters are counted as bytes, so
// multibyte text measures wider, and empty text still has the height of one line.
PointF TextMeasurer::Measure(const std::string& text, const CODFontProperties* font) const {
    double em = 13;
    if (font) {
        // A height of either sign counts by its size; at 0 the point size is converted at 96 units
        // per inch, so 10 points give about 13.3.
        if (font->height != 0) em = std::fabs(double(font->height));
        else em = font->pointSize * 96.0 / 72.0;
    }
    em = std::clamp(em, 1.0, 1000.0);
    std::size_t longest = 0, lines = 1, run = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            run = 0;
        } else if (c != '\r') {
            longest = std::max(longest, ++run);
        }
    }
    return {em * 0.6 * double(longest), em * 1.2 * double(lines)};
}

void CODLabelComponent::Serialize(ObjectArchive& ar) {
    const std::uint32_t schema = ExchangeSchema(ar, 2, "label");
    // In schema 1 the flag is a 32-bit field ahead of the text; here it is turned into a property.
    if (ar.IsLoading() && schema < 2) {
        const std::uint32_t v = ar.Stream().ReadUInt32();
        // Kept ahead of the text part's properties, which replace the list.
        SerializeTextPart(ar);
        props_.Add(std::make_shared<CODBoolProperty>(kPropEnableTextOrientation, v != 0));
        return;
    }
    SerializeTextPart(ar);
}

void CODLabelComponent::FitToText(const TextMeasurer& measurer) {
    const PointF size = measurer.Measure(text, props_.FindAs<CODFontProperties>(kPropFont));
    const Transform t = ToModel();
    // Mapping the origin and the two unit points gives the model length of one local unit along
    // each axis, whatever the rotation. The enclosing transforms count, so the label should
    // already be in its parent when it is fitted.
    const PointF o = t.Apply(0, 0), ux = t.Apply(1, 0), uy = t.Apply(0, 1);
    const double sx = std::hypot(ux.x - o.x, ux.y - o.y);
    const double sy = std::hypot(uy.x - o.x, uy.y - o.y);
    // Written as a negated comparison so that NaN is caught too. A label whose scale has collapsed
    // keeps its box, since dividing by it would give useless corners.
    if (!(sx > 1e-9) || !(sy > 1e-9) || !std::isfinite(sx) || !std::isfinite(sy)) return;
    double cx = 0, cy = 0;
    if (!vertices.empty()) {
        BoundsF local;
        for (const PointI& p : vertices) local.Add(p.x, p.y);
        cx = (local.left + local.right) / 2;
        cy = (local.top + local.bottom) / 2;
    }
    // Adds a margin of 4 by 2 model units, then converts to local half sizes. A text 36 wide under
    // a scale of 2 gives (36 + 4) / 2 / 2 = 10, a box 20 local units wide that shows as 40.
    const double hw = (size.x + 4) / sx / 2, hh = (size.y + 2) / sy / 2;
    SetRectVertices(RoundToInt32(cx - hw), RoundToInt32(cy - hh), RoundToInt32(cx + hw), RoundToInt32(cy + hh));
}

// --- Ports ---

void CODPortComponent::SerializePortPart(ObjectArchive& ar) {
    ExchangeSchema(ar, 1, "port");
    X(ar, setting);
    SerializePointPart(ar);
}

void CODCirclePort::Serialize(ObjectArchive& ar) {
    ExchangeSchema(ar, 1, "circle port");
    X(ar, radius);
    SerializePortPart(ar);
}

BoundsF CODCirclePort::GetBoundsF() const {
    BoundsF b;
    if (vertices.empty()) return b;
    const PointF c = ToModel().Apply(vertices[0].x, vertices[0].y);
    // The radius is not scaled by the transforms; just the centre is mapped. The cap of 1048576
    // keeps an extreme stored radius from inflating the bounds of the whole diagram.
    const double r = std::min<std::uint32_t>(radius, 1u << 20);
    b.Add(c.x - r, c.y - r);
    b.Add(c.x + r, c.y + r);
    return b;
}

// --- Images and metafiles ---

namespace {
// The smallest bitmap file a reader takes: its file header and the shortest
// information header.
constexpr std::size_t kMinBitmapFile = 14 + 12;

void PutUInt32(std::uint8_t* at, std::uint32_t v) {
    // Writes the lowest byte first whatever the machine's own byte order, as the BMP format
    // requires: 310 becomes 36 01 00 00 in hex.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// What an image stores as its bitmap file. A reader finds the end of the
// file by the length in its header, so a bitmap that does not give its own
// length (many writers leave it 0) is stored with it, and an image without
// a usable bitmap gets one white pixel: otherwise the whole event file
// would no longer open.
std::vector<std::uint8_t> StoredBitmap(const std::vector<std::uint8_t>& bmp) {
    if (bmp.size() >= kMinBitmapFile && bmp.size() <= 0xFFFFFFFFu && bmp[0] == 'B' && bmp[1] == 'M') {
        std::vector<std::uint8_t> file = bmp;
        // Bytes 2 to 5 are overwritten with the real length in a copy, so the image in memory
        // keeps its bytes. That field is 32 bits wide, hence the upper size limit in the test
        // above.
        PutUInt32(file.data() + 2, static_cast<std::uint32_t>(file.size()));
        return file;
    }
    // Two headers and one pixel row make 58 bytes. The fields not set below stay 0, among them the
    // compression, where 0 means uncompressed.
    std::vector<std::uint8_t> file(14 + 40 + 4, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutUInt32(&file[2], static_cast<std::uint32_t>(file.size()));
    PutUInt32(&file[10], 14 + 40);  // where the pixels start
    PutUInt32(&file[14], 40);       // information header size
    PutUInt32(&file[18], 1);        // width
    PutUInt32(&file[22], 1);        // height
    file[26] = 1;                   // planes
    file[28] = 24;                  // bits per pixel
    PutUInt32(&file[34], 4);        // pixel bytes: one row, padded to 4
    file[54] = file[55] = file[56] = 0xFF;
    return file;
}
}  // namespace

// The bitmap sits between the entry name and imageSetting with no count in front of it, so loading
// depends on the length inside the bitmap's own header to find the next field.
void CODImageComponent::Serialize(ObjectArchive& ar) {
    bq::Archive& s = ar.Stream();
    const std::uint32_t schema = ExchangeSchema(ar, 3, "image");
    // The older sprite record has no layout we know; such images are refused.
    if (schema < 3) ThrowBadSchema("old image schema");
    X(ar, entrySetting);
    s.Exchange(entryName);
    if (ar.IsStoring()) {
        const std::vector<std::uint8_t> file = StoredBitmap(bmp);
        s.WriteRaw(file.data(), file.size());
    } else {
        // A BMP file: its file header gives the whole file's length.
        std::uint8_t head[14];
        s.ReadRaw(head, sizeof head);
        if (head[0] != 'B' || head[1] != 'M') ThrowBadCount("image is not a bitmap");
        const std::uint32_t size = std::uint32_t(head[2]) | std::uint32_t(head[3]) << 8 |
                                   std::uint32_t(head[4]) << 16 | std::uint32_t(head[5]) << 24;
        // The minimum is tested first, so size - 14 cannot wrap below zero. Testing against the
        // remaining bytes before resizing keeps a false length from causing a huge allocation.
        if (size < kMinBitmapFile || size - 14 > s.Remaining()) ThrowBadCount("bitmap size");
        // The 14 bytes already read go back in front, so that bmp holds the complete file.
        bmp.assign(head, head + 14);
        bmp.resize(size);
        s.ReadRaw(bmp.data() + 14, size - 14);
    }
    X(ar, imageSetting);
    SerializePointPart(ar);
}

void CODMetafileComponent::Serialize(ObjectArchive& ar) {
    bq::Archive& s = ar.Stream();
    // Here the point part comes before the class's own schema, unlike in the other classes; moving
    // it would make stored metafiles unreadable.
    SerializePointPart(ar);
    ExchangeSchema(ar, 1, "metafile");
    if (ar.IsStoring()) {
        s.WriteUInt32(static_cast<std::uint32_t>(emf.size()));
        s.WriteRaw(emf.data(), emf.size());
    } else {
        const std::uint32_t n = ReadBoundedCount(s, 1);
        emf.resize(n);
        s.ReadRaw(emf.data(), n);
    }
}

}  // namespace dg
