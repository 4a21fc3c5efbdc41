#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/diagram/DgGeometry.h"
#include "platform/core/diagram/DgObjectArchive.h"
#include "platform/core/diagram/DgProperties.h"

namespace dg {

class CODModel;

// The transform object of the stored form: six floats, no schema.
class CODTransform : public Persistent {
public:
    Transform value;
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    void Serialize(ObjectArchive& ar) override;
};

// A component of a diagram: an id, properties, an optional transform and
// child components in z-order (bottom first). A plain CODComponent is a
// group. Geometry is kept in local coordinates; a point reaches the model
// through the component's own transform and then each enclosing
// component's, outward.
class CODComponent : public Persistent {
public:
    CODComponent();
    CODComponent(const CODComponent& other);
    CODComponent& operator=(const CODComponent&) = delete;
    // Leaves the id index of the model it is in.
    ~CODComponent() override;

    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    // A deep copy, parentless.
    virtual std::unique_ptr<CODComponent> Clone() const;

    std::uint32_t GetId() const { return id_; }
    void SetId(std::uint32_t id);
    // A number no other component object of this run has had or will have
    // (a copy gets its own): what may safely be remembered of a component
    // that can go away.
    std::uint64_t GetSerial() const { return serial_; }
    CODComponent* GetParent() const { return parent_; }
    // The outermost component (the model when the component is in one).
    const CODComponent* GetRoot() const;
    CODComponent* GetRoot();

    // Changes made through the list reach the model's indexes before its
    // next lookup.
    PropertyList& Properties();
    const PropertyList& Properties() const { return props_; }
    std::string GetName() const { return props_.GetString(kPropName); }
    void SetName(const std::string& n) { props_.SetString(kPropName, n); }
    std::string GetType() const { return props_.GetString(kPropType); }
    void SetType(const std::string& t) { props_.SetString(kPropType, t); }
    // The edit rights; a component without them has the defaults.
    CODEditProperties GetEditProperties() const;
    // Changes the rights addressed by `mask` (bit i: flag i).
    void ApplyEditProperties(std::uint32_t mask, std::uint32_t values);

    // Sets an integer property; when the component already has the
    // property this is a change and OnPropertiesChanged follows, otherwise
    // the property is added silently. Returns whether it existed.
    bool SetIntProperty(std::uint32_t id, std::int32_t value);
    // Raised after an existing property was changed.
    virtual void OnPropertiesChanged(std::uint32_t /*propertyId*/) {}

    // The model whose id index lists the component; null while it is in
    // none.
    CODModel* GetIndexingModel() const { return index_; }

    std::size_t GetChildCount() const { return children_.size(); }
    CODComponent* GetChild(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // A child added to (removed from) a component that is in a model joins
    // (leaves) the model's id index with everything it holds.
    void InsertChild(std::unique_ptr<CODComponent> c, std::size_t index);
    void AppendChild(std::unique_ptr<CODComponent> c) { InsertChild(std::move(c), children_.size()); }
    std::unique_ptr<CODComponent> RemoveChild(std::size_t index);
    int IndexOfChild(const CODComponent* c) const;
    void ClearChildren() { children_.clear(); }

    bool HasTransform() const { return transform_.has_value(); }
    Transform GetTransform() const { return transform_.value_or(Transform{}); }
    void SetTransform(std::optional<Transform> t) { transform_ = t; }
    // Local to model coordinates (own transform, then the ancestors').
    Transform ToModel() const;
    // The enclosing components' map only.
    Transform ParentToModel() const;

    // Bounds in model coordinates after every transform.
    virtual BoundsF GetBoundsF() const;
    RectI GetBounds() const { return GetBoundsF().ToRect(); }
    // Applies `m`, given in model coordinates, to the whole component.
    // Refused (false) when an enclosing transform cannot be inverted or the
    // result is not finite.
    bool ApplyModelTransform(const Transform& m);
    bool Scale(double sx, double sy, double px = 0, double py = 0) {
        return ApplyModelTransform(Transform::Scaling(sx, sy, px, py));
    }
    bool Translate(double tx, double ty) { return ApplyModelTransform(Transform::Translation(tx, ty)); }
    // Moves so that the bounds' top-left is at (x, y).
    bool MoveTo(std::int32_t x, std::int32_t y);
    bool Rotate(double degrees, double px, double py) {
        return ApplyModelTransform(Transform::Rotation(degrees, px, py));
    }

    // Every component this one owns directly (children; symbols add their
    // labels and ports).
    virtual void ForEachOwned(const std::function<void(CODComponent&)>& f);
    void ForEachOwned(const std::function<void(const CODComponent&)>& f) const;

    // The rectangle as read from a file (kept for dumps; bounds are always
    // recomputed from the geometry).
    RectI GetStoredBounds() const { return storedBounds_; }
    // The rectangle written with the component.
    virtual RectI RectForStorage() const { return GetBounds(); }

    void Serialize(ObjectArchive& ar) override { SerializeComponentPart(ar); }

protected:
    friend class CODModel;

    void SerializeComponentPart(ObjectArchive& ar);
    // Makes this component the parent of `c`, which joins the id index when
    // this component is in one.
    void AdoptChild(CODComponent& c);
    // The reverse: `c` (owned by this component) leaves the id index with
    // everything it holds and has no parent any more.
    void DisownChild(CODComponent& c);

    std::uint32_t id_ = 0;
    std::uint64_t serial_;
    CODComponent* parent_ = nullptr;
    // Set by the model while the component is listed in its id index.
    CODModel* index_ = nullptr;
    std::optional<Transform> transform_;
    PropertyList props_;
    std::vector<std::unique_ptr<CODComponent>> children_;
    RectI storedBounds_;
};

// A component drawn through its vertices (local coordinates).
class CODPointComponent : public CODComponent {
public:
    std::vector<PointI> vertices;
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    std::unique_ptr<CODComponent> Clone() const override { return std::make_unique<CODPointComponent>(*this); }
    BoundsF GetBoundsF() const override;
    void Serialize(ObjectArchive& ar) override { SerializePointPart(ar); }
    // The corners of a rectangle, clockwise from the top-left.
    void SetRectVertices(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);

protected:
    void SerializePointPart(ObjectArchive& ar);
};

#define DG_POINT_CLASS(Name)                                                                   \
    class Name : public CODPointComponent {                                                    \
    public:                                                                                    \
        static const ClassInfo kClass;                                                         \
        const ClassInfo& GetClassInfo() const override { return kClass; }                      \
        std::unique_ptr<CODComponent> Clone() const override { return std::make_unique<Name>(*this); } \
        void Serialize(ObjectArchive& ar) override;                                            \
    };

// Four corners.
DG_POINT_CLASS(CODRectComponent)
// Any number of corners, closed.
DG_POINT_CLASS(CODPolygonComponent)
// Bezier control points, 3n + 1 of them.
DG_POINT_CLASS(CODCurveComponent)

class CODClosedCurveComponent : public CODCurveComponent {
public:
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    std::unique_ptr<CODComponent> Clone() const override {
        return std::make_unique<CODClosedCurveComponent>(*this);
    }
    void Serialize(ObjectArchive& ar) override;
};

// An ellipse: the 13 Bezier control points of four quarter arcs, starting
// at the rightmost point and running clockwise on the screen.
class CODEllipseComponent : public CODPointComponent {
public:
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    std::unique_ptr<CODComponent> Clone() const override { return std::make_unique<CODEllipseComponent>(*this); }
    void Serialize(ObjectArchive& ar) override;
    void SetEllipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
};

// A polyline; its endpoint slots are kept empty.
DG_POINT_CLASS(CODLineComponent)

// Text in a box given by four corners.
class CODTextComponent : public CODPointComponent {
public:
    std::string text;
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    std::unique_ptr<CODComponent> Clone() const override { return std::make_unique<CODTextComponent>(*this); }
    void Serialize(ObjectArchive& ar) override { SerializeTextPart(ar); }

protected:
    void SerializeTextPart(ObjectArchive& ar);
};

// Measures text for fitting labels; the user interface installs one that
// knows its fonts. Sizes are in model logical units.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The default estimates from the font's size.
    virtual PointF Measure(const std::string& text, const CODFontProperties* font) const;
};

class CODLabelComponent : public CODTextComponent {
public:
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    std::unique_ptr<CODComponent> Clone() const override { return std::make_unique<CODLabelComponent>(*this); }
    void Serialize(ObjectArchive& ar) override;
    // Resizes the box to the text, keeping its centre; the text keeps its
    // size on the drawing whatever the enclosing transforms are.
    void FitToText(const TextMeasurer& measurer);
};

class CODPortComponent : public CODPointComponent {
public:
    std::uint32_t setting = 1;
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    std::unique_ptr<CODComponent> Clone() const override { return std::make_unique<CODPortComponent>(*this); }
    void Serialize(ObjectArchive& ar) override { SerializePortPart(ar); }

protected:
    void SerializePortPart(ObjectArchive& ar);
};

// A port drawn as a circle of `radius` logical units about its one vertex.
class CODCirclePort : public CODPortComponent {
public:
    std::uint32_t radius = 3;
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    std::unique_ptr<CODComponent> Clone() const override { return std::make_unique<CODCirclePort>(*this); }
    void Serialize(ObjectArchive& ar) override;
    BoundsF GetBoundsF() const override;
};

// A bitmap, kept as the complete BMP file it was stored as. Storing always
// writes a file the reader takes: its length in its header, and one white
// pixel for an image without a usable bitmap.
class CODImageComponent : public CODPointComponent {
public:
    std::uint32_t entrySetting = 0;
    std::string entryName;
    std::vector<std::uint8_t> bmp;
    std::uint32_t imageSetting = 0;
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    std::unique_ptr<CODComponent> Clone() const override { return std::make_unique<CODImageComponent>(*this); }
    void Serialize(ObjectArchive& ar) override;
};

// An enhanced metafile, kept as its bytes.
class CODMetafileComponent : public CODPointComponent {
public:
    std::vector<std::uint8_t> emf;
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    std::unique_ptr<CODComponent> Clone() const override {
        return std::make_unique<CODMetafileComponent>(*this);
    }
    void Serialize(ObjectArchive& ar) override;
};

#undef DG_POINT_CLASS

// Reads a slot that must hold a component of class T (or a subclass).
template <typename T>
std::unique_ptr<T> ReadComponentAs(ObjectArchive& ar, bool allowNull, const char* what) {
    std::unique_ptr<Persistent> obj = ar.ReadOwned(ObjectKind::Component);
    if (!obj) {
        if (allowNull) return nullptr;
        ThrowBadClass(std::string("missing ") + what);
    }
    T* typed = dynamic_cast<T*>(obj.get());
    if (!typed) ThrowBadClass(std::string("wrong class for ") + what);
    obj.release();
    return std::unique_ptr<T>(typed);
}

}  // namespace dg
