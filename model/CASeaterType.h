#pragma once
#include <cstdint>
#include <string>

#include "model/CAIdObject.h"

// One kind of seater: its shape, seats and floor dimensions, and the
// floor-plan symbol it is drawn with.
class CASeaterType : public CAIdObject {
public:
    // Shapes. Any other value (only a damaged file can hold one) is treated
    // as no shape wherever a shape picks a name or a symbol.
    enum Shape : std::int32_t {
        kShapeNone = -1,
        kShapeCircle = 0,
        kShapeOval = 1,
        kShapeSquare = 2,
        kShapeRectangle = 3,
        kShapeChair = 4,
        kShapeRow = 5,
    };
    // Units of the lengths.
    enum Unit : std::int32_t {
        kUnitFeet = 0,
        kUnitMeter = 1,
    };
    // String ids: the name of no shape, then of each shape in turn; the
    // description format.
    static constexpr int kUnknownNameId = 540;
    static constexpr int kFirstShapeNameId = 541;
    static constexpr int kDescriptionId = 549;
    // Symbol (and label string) of no shape; each shape's is one more.
    static constexpr int kUnknownSymbolId = 200;

    // id, name, shape, seats, extra integer, 6 floats, unit, notes.
    static constexpr std::size_t kMinRecordBytes = 46;

    // A circle of 10 seats, 9.0 by 9.0 feet with 2.0 all around.
    CASeaterType();
    // The name is the text of `nameId` followed by "1" (none for the unknown
    // type's name); the spaces are 0.6 for meters, else 2.0.
    CASeaterType(std::int32_t id, int nameId, std::int32_t shape, std::int32_t seats,
                 std::int32_t extra, float sizeX, float sizeY, std::int32_t unit);
    CASeaterType(const CASeaterType&) = default;
    CASeaterType& operator=(const CASeaterType&) = default;
    ~CASeaterType() override = default;

    const char* GetClassName() const override { return "CASeaterType"; }
    // Id, name, shape, seats, extra integer, the six lengths, unit, notes.
    void Serialize(bq::Archive& ar) override;

    // Every member equal: texts exact, floats exact.
    bool operator==(const CASeaterType& other) const;
    bool operator!=(const CASeaterType& other) const { return !(*this == other); }

    // Whether a value is one of the shapes -1 to 5.
    static bool IsKnownShape(std::int32_t shape) { return shape >= kShapeNone && shape <= kShapeRow; }
    // The shape, or -1 for a value outside the known shapes.
    std::int32_t GetKnownShape() const { return IsKnownShape(m_shape) ? m_shape : kShapeNone; }

    // The unit, or feet for a value that is neither unit (as the spaces of a
    // new type take it).
    std::int32_t GetKnownUnit() const { return m_unit == kUnitMeter ? kUnitMeter : kUnitFeet; }

    // "Circle", "Oval", ...; "Unknown" for no or an unknown shape.
    std::string GetShapeName() const;
    static std::string GetShapeName(std::int32_t shape);
    // "%s (%s, seats %d)" with the name, the shape name and the seats.
    std::string GetDescription() const;
    // The floor-plan symbol: 200 for no shape, 201 to 206 for the shapes.
    int GetSymbolId() const { return GetKnownShape() + kUnknownSymbolId + 1; }
    // False for circles and squares, whose depth is their width.
    bool HasSeparateHeight() const;
    // True for circles, ovals and no shape, which have the same space all
    // around.
    bool HasUniformSpace() const;
    float GetTotalWidth() const { return m_sizeX + m_spaceLeft + m_spaceRight; }
    float GetTotalHeight() const { return m_sizeY + m_spaceFront + m_spaceBack; }

    std::string m_name;
    std::int32_t m_shape = kShapeCircle;
    std::int32_t m_seats = 10;
    // Copied, compared and stored; nothing else uses it.
    std::int32_t m_extra = 0;
    float m_sizeX = 9.0f;
    float m_sizeY = 9.0f;
    float m_spaceFront = 2.0f;
    float m_spaceLeft = 2.0f;
    float m_spaceBack = 2.0f;
    float m_spaceRight = 2.0f;
    std::int32_t m_unit = kUnitFeet;
    std::string m_notes;
};
