/*
 * Moves property objects and the lists that hold them to and from the archive, and gives the lists
 * lookup and copy-on-write editing. Loading starts in PropertyList::Serialize: the archive finds
 * the class by its kClass record, makes an object through the factory there, and the object's
 * Serialize fills it. The class bodies begin with the shared Property part, and the ones with a
 * layout of their own to version then exchange a second schema. Field order in a body is the
 * stored format, so moving a line changes what older streams mean.
 */
#include "platform/core/diagram/DgProperties.h"

#include <algorithm>
#include <climits>

namespace dg {

namespace {
// T needs a default constructor: the object is built with default values first and Serialize
// overwrites them, the property id included.
template <typename T>
std::unique_ptr<Persistent> Make() {
    return std::make_unique<T>();
}
template <typename T>
std::shared_ptr<Persistent> MakeShared() {
    return std::make_shared<T>();
}

// The signed and unsigned overloads let the bodies below name a field without a cast, whichever
// way the archive is running.
void X(ObjectArchive& ar, std::uint32_t& v) { ar.Stream().Exchange(v); }
void X(ObjectArchive& ar, std::int32_t& v) { ar.Stream().Exchange(v); }
}  // namespace

// The name is the key by which a stream's class record finds the factory, so renaming it cuts off
// streams already written. Int, bool and DWORD properties have the same data layout and differ in
// storage just by this name.
const ClassInfo CODIntProperty::kClass{"CODIntProperty", 1, ObjectKind::Property,
                                       &Make<CODIntProperty>, &MakeShared<CODIntProperty>};
const ClassInfo CODBoolProperty::kClass{"CODBoolProperty", 1, ObjectKind::Property,
                                        &Make<CODBoolProperty>, &MakeShared<CODBoolProperty>};
const ClassInfo CODDWordProperty::kClass{"CODDWordProperty", 1, ObjectKind::Property,
                                         &Make<CODDWordProperty>, &MakeShared<CODDWordProperty>};
const ClassInfo CODStringProperty::kClass{"CODStringProperty", 1, ObjectKind::Property,
                                          &Make<CODStringProperty>, &MakeShared<CODStringProperty>};
const ClassInfo CODFillProperties::kClass{"CODFillProperties", 1, ObjectKind::Property,
                                          &Make<CODFillProperties>, &MakeShared<CODFillProperties>};
// Schema 2 here goes with the 2 that CODLineProperties::Serialize passes to ExchangeSchema; the
// font and orientation classes pair up the same way, so raise both numbers together.
const ClassInfo CODLineProperties::kClass{"CODLineProperties", 2, ObjectKind::Property,
                                          &Make<CODLineProperties>, &MakeShared<CODLineProperties>};
const ClassInfo CODFontProperties::kClass{"CODFontProperties", 2, ObjectKind::Property,
                                          &Make<CODFontProperties>, &MakeShared<CODFontProperties>};
const ClassInfo CODEditProperties::kClass{"CODEditProperties", 1, ObjectKind::Property,
                                          &Make<CODEditProperties>, &MakeShared<CODEditProperties>};
const ClassInfo CODOrientationProperties::kClass{"CODOrientationProperties", 2, ObjectKind::Property,
                                                 &Make<CODOrientationProperties>,
                                                 &MakeShared<CODOrientationProperties>};
const ClassInfo CODLineOrientation::kClass{"CODLineOrientation", 1, ObjectKind::Property,
                                           &Make<CODLineOrientation>, &MakeShared<CODLineOrientation>};

void CODProperty::SerializePropertyPart(ObjectArchive& ar) {
    ExchangeSchema(ar, 1, "property");
    // The id from the stream replaces the one set by the constructor, so after loading, lookups go
    // by what was stored.
    X(ar, id_);
}

void CODProperty::Serialize(ObjectArchive& ar) { SerializePropertyPart(ar); }

void CODValueProperty::Serialize(ObjectArchive& ar) {
    SerializePropertyPart(ar);
    // The raw DWORD is kept bit for bit: a bool stored as 5 reads as true and is still written
    // back as 5.
    X(ar, raw);
}

void CODStringProperty::Serialize(ObjectArchive& ar) {
    SerializePropertyPart(ar);
    ar.Stream().Exchange(value);
}

void CODFillProperties::Serialize(ObjectArchive& ar) {
    SerializePropertyPart(ar);
    ExchangeSchema(ar, 1, "fill properties");
    // The order of this list is the stored order of the fields, not just a shorthand.
    for (std::uint32_t* v : {&colour, &transparent, &style, &hatch, &bkMode, &bkColour}) X(ar, *v);
    // The pattern bitmap: always none; a stored one is a class we do not read.
    if (ar.IsStoring()) ar.WriteObject(nullptr);
    else if (ar.ReadOwned(ObjectKind::Component)) ThrowBadClass("fill pattern");
}

void CODLineProperties::Serialize(ObjectArchive& ar) {
    SerializePropertyPart(ar);
    const std::uint32_t schema = ExchangeSchema(ar, 2, "line properties");
    X(ar, colour);
    X(ar, transparent);
    X(ar, widthPoints);
    // Streams of schema 1 have no logical width at this point; reading one would swallow the style
    // that follows. The -1 marks the width as computed from the points.
    if (schema >= 2) X(ar, widthLogical);
    else widthLogical = -1;
    X(ar, style);
}

void CODFontProperties::Serialize(ObjectArchive& ar) {
    SerializePropertyPart(ar);
    const std::uint32_t schema = ExchangeSchema(ar, 2, "font properties");
    ar.Stream().Exchange(face);
    X(ar, pointSize);
    X(ar, colour);
    // The older layout goes straight from colour to weight, so the height is derived instead of
    // read.
    if (schema >= 2) {
        X(ar, height);
    } else {
        // Character height of the point size on a 96 dpi screen.
        const std::int64_t pt = std::min<std::uint32_t>(pointSize, 100000);
        // Adding 36, half the divisor, rounds to the nearest unit: 11 points give (1056 + 36) / 72
        // = 15, stored as -15. The cap on the point size keeps the result within 32 bits for a
        // damaged stream.
        height = -static_cast<std::int32_t>((pt * 96 + 36) / 72);
    }
    for (std::uint32_t* v : {&weight, &italic, &underline, &strikeout}) X(ar, *v);
}

// With mask 5 and values 1, flag 0 becomes 1 and flag 2 becomes 0, while the other seven stay as
// they were. Mask bits from 512 up have no flag and are ignored.
void CODEditProperties::Apply(std::uint32_t mask, std::uint32_t values) {
    for (int i = 0; i < kFlagCount; ++i)
        if (mask & (1u << i)) flags[i] = (values & (1u << i)) ? 1 : 0;
}

void CODEditProperties::Serialize(ObjectArchive& ar) {
    SerializePropertyPart(ar);
    ExchangeSchema(ar, 1, "edit properties");
    // The array is written without a count, so adding a flag changes the layout and needs a new
    // schema.
    for (auto& f : flags) X(ar, f);
}

void CODOrientationProperties::Serialize(ObjectArchive& ar) {
    SerializePropertyPart(ar);
    const std::uint32_t schema = ExchangeSchema(ar, 2, "orientation properties");
    X(ar, orientation);
    X(ar, xOffset);
    X(ar, yOffset);
    // Conversion is for loading alone; storing must leave the live object's offsets untouched.
    if (ar.IsLoading() && schema < 2) {
        // Older offsets were measured the other way round for most
        // orientations. Negating the most negative int would overflow.
        auto neg = [](std::int32_t v) { return v == INT32_MIN ? INT32_MAX : -v; };
        // Orientation 1 with offsets (5, 7) becomes (0, -7): x is dropped and y flipped.
        // Orientation 4 and unknown values reach the default and keep both offsets.
        switch (orientation) {
            case 0: xOffset = neg(xOffset); yOffset = neg(yOffset); break;
            case 1: yOffset = neg(yOffset); xOffset = 0; break;
            case 2: yOffset = neg(yOffset); break;
            case 3: yOffset = 0; break;
            case 5: xOffset = 0; break;
            case 6: xOffset = neg(xOffset); break;
            case 7: xOffset = neg(xOffset); yOffset = 0; break;
            case 8: xOffset = 0; yOffset = 0; break;
            default: break;
        }
    }
}

void CODLineOrientation::Serialize(ObjectArchive& ar) {
    SerializePropertyPart(ar);
    ExchangeSchema(ar, 1, "line orientation");
    X(ar, a);
    X(ar, b);
    X(ar, c);
}

// --- PropertyList ---

const CODProperty* PropertyList::Find(std::uint32_t id) const {
    // The first match wins. Add and loading do not check for duplicate ids, so a second property
    // with the same id can sit hidden behind the first.
    for (const auto& p : items_)
        if (p->GetId() == id) return p.get();
    return nullptr;
}

CODProperty* PropertyList::Mutable(std::uint32_t id) {
    for (auto& p : items_) {
        if (p->GetId() != id) continue;
        // Another holder means a change here would show up there too, so this list's slot gets its
        // own clone first. A pointer obtained earlier from Find may then refer to the old object,
        // not the one being changed.
        if (p.use_count() > 1) p = std::shared_ptr<CODProperty>(p->Clone());
        return p.get();
    }
    return nullptr;
}

// The property must not be null, as its id is read at once. A replacement takes over the old slot,
// which keeps the stored order.
void PropertyList::Put(std::shared_ptr<CODProperty> p) {
    for (auto& q : items_) {
        if (q->GetId() == p->GetId()) {
            q = std::move(p);
            return;
        }
    }
    items_.push_back(std::move(p));
}

bool PropertyList::Remove(std::uint32_t id) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if ((*it)->GetId() == id) {
            // Just the first match goes; a hidden duplicate would then be the one Find returns.
            items_.erase(it);
            return true;
        }
    }
    return false;
}

std::int32_t PropertyList::GetInt(std::uint32_t id, std::int32_t dflt) const {
    // Asking for the common base lets int, bool and DWORD properties answer alike, so a stored
    // DWORD serves as an int.
    const auto* p = FindAs<CODValueProperty>(id);
    return p ? static_cast<std::int32_t>(p->raw) : dflt;
}

bool PropertyList::GetBool(std::uint32_t id, bool dflt) const {
    const auto* p = FindAs<CODValueProperty>(id);
    return p ? p->raw != 0 : dflt;
}

std::string PropertyList::GetString(std::uint32_t id, const std::string& dflt) const {
    const auto* p = FindAs<CODStringProperty>(id);
    return p ? p->value : dflt;
}

void PropertyList::SetString(std::uint32_t id, const std::string& v) {
    // A property of another class under this id fails the cast, and Put then replaces it with a
    // string property in the same slot.
    if (auto* p = MutableAs<CODStringProperty>(id)) p->value = v;
    else Put(std::make_shared<CODStringProperty>(id, v));
}

void PropertyList::SetBool(std::uint32_t id, bool v) {
    if (auto* p = MutableAs<CODBoolProperty>(id)) p->raw = v ? 1 : 0;
    else Put(std::make_shared<CODBoolProperty>(id, v));
}

void PropertyList::Serialize(ObjectArchive& ar) {
    if (ar.IsStoring()) {
        ar.Stream().WriteUInt32(static_cast<std::uint32_t>(items_.size()));
        // Only an object that another list holds too can be met again; the
        // rest need no place among the objects to refer back to.
        for (const auto& p : items_) ar.WriteObject(p.get(), p.use_count() > 1);
        return;
    }
    // A slot is taken as at least two bytes, so a count of 1000 needs 2000 bytes left; this check
    // comes before the reserve, so a damaged count cannot ask for huge memory.
    const std::uint32_t n = ReadBoundedCount(ar.Stream(), 2);
    items_.reserve(items_.size() + n);
    for (std::uint32_t i = 0; i < n; ++i) {
        auto obj = ar.ReadShared(ObjectKind::Property);
        auto prop = std::dynamic_pointer_cast<CODProperty>(obj);
        // An empty slot is refused as well, since the lookups dereference items without a null
        // check.
        if (!prop) ThrowBadClass("a property is missing");
        items_.push_back(std::move(prop));
    }
}

}  // namespace dg
