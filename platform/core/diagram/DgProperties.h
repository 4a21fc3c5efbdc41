#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/diagram/DgObjectArchive.h"

namespace dg {

// Property ids of the diagram's components.
enum PropertyId : std::uint32_t {
    kPropLine = 10,
    kPropFill = 20,
    kPropFont = 30,
    kPropEdit = 40,
    kPropOrientation = 60,
    kPropEnableTextOrientation = 270,
    kPropTransparentBitmap = 310,
    kPropTransparencyColor = 320,
    kPropType = 340,
    kPropName = 350,
    kPropLegacyModelValue = 370,
    kPropVisible = 380,
};

// Base of every property object: its Property part is a DWORD schema (1)
// and the DWORD property id.
class CODProperty : public Persistent {
public:
    explicit CODProperty(std::uint32_t id = 0) : id_(id) {}
    std::uint32_t GetId() const { return id_; }
    virtual std::unique_ptr<CODProperty> Clone() const = 0;
    void Serialize(ObjectArchive& ar) override;

protected:
    void SerializePropertyPart(ObjectArchive& ar);
    std::uint32_t id_;
};

// A single DWORD value: the int, bool and DWORD property classes.
class CODValueProperty : public CODProperty {
public:
    using CODProperty::CODProperty;
    std::uint32_t raw = 0;
    void Serialize(ObjectArchive& ar) override;
};

class CODIntProperty : public CODValueProperty {
public:
    explicit CODIntProperty(std::uint32_t id = 0, std::int32_t v = 0) : CODValueProperty(id) {
        raw = static_cast<std::uint32_t>(v);
    }
    std::int32_t Value() const { return static_cast<std::int32_t>(raw); }
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    std::unique_ptr<CODProperty> Clone() const override { return std::make_unique<CODIntProperty>(*this); }
};

class CODBoolProperty : public CODValueProperty {
public:
    explicit CODBoolProperty(std::uint32_t id = 0, bool v = false) : CODValueProperty(id) { raw = v ? 1 : 0; }
    bool Value() const { return raw != 0; }
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    std::unique_ptr<CODProperty> Clone() const override { return std::make_unique<CODBoolProperty>(*this); }
};

class CODDWordProperty : public CODValueProperty {
public:
    explicit CODDWordProperty(std::uint32_t id = 0, std::uint32_t v = 0) : CODValueProperty(id) { raw = v; }
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    std::unique_ptr<CODProperty> Clone() const override { return std::make_unique<CODDWordProperty>(*this); }
};

class CODStringProperty : public CODProperty {
public:
    explicit CODStringProperty(std::uint32_t id = 0, std::string v = {}) : CODProperty(id), value(std::move(v)) {}
    std::string value;
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    void Serialize(ObjectArchive& ar) override;
    std::unique_ptr<CODProperty> Clone() const override { return std::make_unique<CODStringProperty>(*this); }
};

class CODFillProperties : public CODProperty {
public:
    CODFillProperties() : CODProperty(kPropFill) {}
    std::uint32_t colour = 0x00FFFFFF, transparent = 0, style = 0, hatch = 0, bkMode = 2,
                  bkColour = 0x00FFFFFF;
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    void Serialize(ObjectArchive& ar) override;
    std::unique_ptr<CODProperty> Clone() const override { return std::make_unique<CODFillProperties>(*this); }
};

class CODLineProperties : public CODProperty {
public:
    CODLineProperties() : CODProperty(kPropLine) {}
    std::uint32_t colour = 0, transparent = 0, widthPoints = 0;
    std::int32_t widthLogical = -1;  // -1: computed from the points
    std::uint32_t style = 0;         // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    void Serialize(ObjectArchive& ar) override;
    std::unique_ptr<CODProperty> Clone() const override { return std::make_unique<CODLineProperties>(*this); }
};

class CODFontProperties : public CODProperty {
public:
    CODFontProperties() : CODProperty(kPropFont) {}
    std::string face = "Arial";
    std::uint32_t pointSize = 10, colour = 0;
    std::int32_t height = -13;  // logical units; negative: character height
    std::uint32_t weight = 400, italic = 0, underline = 0, strikeout = 0;
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    void Serialize(ObjectArchive& ar) override;
    std::unique_ptr<CODProperty> Clone() const override { return std::make_unique<CODFontProperties>(*this); }
};

// The nine edit rights of a component, in stored order; `mask` bit i
// addresses flag i (1 read only ... 256 vertex editing).
class CODEditProperties : public CODProperty {
public:
    CODEditProperties() : CODProperty(kPropEdit) {}
    enum Flag { ReadOnly, CanSelect, CanMove, CanRotate, CanScale, CanStretch, CanEditProperties,
                CanContain, CanEditVertices, kFlagCount };
    std::uint32_t flags[kFlagCount] = {0, 1, 1, 1, 1, 1, 1, 0, 1};
    // Sets each flag whose mask bit is in `mask` to the matching bit of `values`.
    void Apply(std::uint32_t mask, std::uint32_t values);
    bool Get(Flag f) const { return flags[f] != 0; }
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    void Serialize(ObjectArchive& ar) override;
    std::unique_ptr<CODProperty> Clone() const override { return std::make_unique<CODEditProperties>(*this); }
};

// Where a label sits against its owner. Orientation 8 is the centre.
class CODOrientationProperties : public CODProperty {
public:
    CODOrientationProperties() : CODProperty(kPropOrientation) {}
    static constexpr std::uint32_t kCentre = 8;
    std::uint32_t orientation = kCentre;
    std::int32_t xOffset = 0, yOffset = 0;
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    void Serialize(ObjectArchive& ar) override;
    std::unique_ptr<CODProperty> Clone() const override {
        return std::make_unique<CODOrientationProperties>(*this);
    }
};

// Kept as read and written back; the program does not interpret it.
class CODLineOrientation : public CODProperty {
public:
    CODLineOrientation() : CODProperty(260) {}
    std::uint32_t a = 0, b = 0, c = 0;
    static const ClassInfo kClass;
    const ClassInfo& GetClassInfo() const override { return kClass; }
    void Serialize(ObjectArchive& ar) override;
    std::unique_ptr<CODProperty> Clone() const override { return std::make_unique<CODLineOrientation>(*this); }
};

// A component's properties in stored order. Property objects may be shared
// between components (as the stored form allows); every change goes
// through Mutable, which copies a shared object first.
class PropertyList {
public:
    std::size_t Count() const { return items_.size(); }
    const CODProperty* At(std::size_t i) const { return items_[i].get(); }
    const std::shared_ptr<CODProperty>& SharedAt(std::size_t i) const { return items_[i]; }

    const CODProperty* Find(std::uint32_t id) const;
    template <typename T>
    const T* FindAs(std::uint32_t id) const {
        return dynamic_cast<const T*>(Find(id));
    }
    // A private copy of the property, ready to change; null when missing.
    CODProperty* Mutable(std::uint32_t id);
    template <typename T>
    T* MutableAs(std::uint32_t id) {
        return dynamic_cast<T*>(Mutable(id));
    }

    void Add(std::shared_ptr<CODProperty> p) { items_.push_back(std::move(p)); }
    // Replaces the property with the same id, or appends.
    void Put(std::shared_ptr<CODProperty> p);
    bool Remove(std::uint32_t id);
    void Clear() { items_.clear(); }

    // Value helpers; a missing property (or one of another class) gives the
    // default.
    std::int32_t GetInt(std::uint32_t id, std::int32_t dflt) const;
    bool GetBool(std::uint32_t id, bool dflt) const;
    std::string GetString(std::uint32_t id, const std::string& dflt = {}) const;
    void SetString(std::uint32_t id, const std::string& v);
    void SetBool(std::uint32_t id, bool v);

    // Reads or writes the DWORD count and the property slots.
    void Serialize(ObjectArchive& ar);

private:
    std::vector<std::shared_ptr<CODProperty>> items_;
};

}  // namespace dg
