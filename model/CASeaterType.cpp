/*
 * Describes a kind of seater by shape, seats and dimensions. Names and layout questions go through
 * the known-shape check, while m_shape itself is compared and stored as it is.
 */
#include "model/CASeaterType.h"

#include "common/TextUtil.h"
#include "platform/core/Archive.h"

CASeaterType::CASeaterType() = default;

CASeaterType::CASeaterType(std::int32_t id, int nameId, std::int32_t shape, std::int32_t seats,
                           std::int32_t extra, float sizeX, float sizeY, std::int32_t unit)
    : CAIdObject(id),
      m_name(LoadResString(nameId)),
      m_shape(shape),
      m_seats(seats),
      m_extra(extra),
      m_sizeX(sizeX),
      m_sizeY(sizeY),
      m_unit(unit) {
    if (nameId != kUnknownNameId) m_name += "1";
    // Two feet are about 0.61 meters, so both units start with nearly the same space.
    const float space = unit == kUnitMeter ? 0.6f : 2.0f;
    m_spaceFront = m_spaceLeft = m_spaceBack = m_spaceRight = space;
}

void CASeaterType::Serialize(bq::Archive& ar) {
    // The order is the record layout: id, three integers and unit take 20 bytes, the six floats 24
    // and two empty texts 2, the 46 of kMinRecordBytes.
    CAIdObject::Serialize(ar);
    ar.Exchange(m_name);
    ar.Exchange(m_shape);
    ar.Exchange(m_seats);
    ar.Exchange(m_extra);
    ar.Exchange(m_sizeX);
    ar.Exchange(m_sizeY);
    ar.Exchange(m_spaceFront);
    ar.Exchange(m_spaceLeft);
    ar.Exchange(m_spaceBack);
    ar.Exchange(m_spaceRight);
    ar.Exchange(m_unit);
    ar.Exchange(m_notes);
}

bool CASeaterType::operator==(const CASeaterType& o) const {
    return m_id == o.m_id && m_name == o.m_name && m_shape == o.m_shape && m_seats == o.m_seats &&
           m_extra == o.m_extra && m_sizeX == o.m_sizeX && m_sizeY == o.m_sizeY &&
           m_spaceFront == o.m_spaceFront && m_spaceLeft == o.m_spaceLeft &&
           m_spaceBack == o.m_spaceBack && m_spaceRight == o.m_spaceRight && m_unit == o.m_unit &&
           m_notes == o.m_notes;
}

std::string CASeaterType::GetShapeName(std::int32_t shape) {
    // String 541 + shape; 540 is the name of no shape, and an unknown shape
    // must not pick some unrelated string of the table.
    if (!IsKnownShape(shape)) shape = kShapeNone;
    // A chair, shape 4, loads string 545; no shape, -1, lands on 540.
    return LoadResString(kFirstShapeNameId + shape);
}

std::string CASeaterType::GetShapeName() const { return GetShapeName(m_shape); }

std::string CASeaterType::GetDescription() const {
    std::string out;
    const std::string shape = GetShapeName();
    return FormatResString(out, kDescriptionId, m_name.c_str(), shape.c_str(), static_cast<int>(m_seats));
}

bool CASeaterType::HasSeparateHeight() const {
    const std::int32_t shape = GetKnownShape();
    // No shape counts as having its own height, as only the two listed shapes are excluded.
    return shape != kShapeCircle && shape != kShapeSquare;
}

bool CASeaterType::HasUniformSpace() const {
    const std::int32_t shape = GetKnownShape();
    // Not the opposite of HasSeparateHeight: an oval answers true to both, a square false to both.
    return shape == kShapeCircle || shape == kShapeOval || shape == kShapeNone;
}
