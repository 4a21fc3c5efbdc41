/*
 * Gives the floor plan access to an event through the host interface. Settings are copied between
 * the event's members and a CAFloorSettings value, while seater questions are answered by a fresh
 * lookup on each call, so nothing is cached here that could go stale.
 */
#include "floorplan/CAEventFloorplanHost.h"

#include "model/CAAccessors.h"
#include "model/CAEvent.h"

CAFloorSettings CAEventFloorplanHost::GetFloorSettings() const {
    CAFloorSettings s;
    s.width = m_event.m_floorWidth;
    s.length = m_event.m_floorLength;
    s.unit = m_event.m_floorUnit;
    s.drawingUnit = m_event.m_drawingUnit;
    s.represents = m_event.m_represents;
    s.showGrid = m_event.m_showGrid;
    s.snapToGrid = m_event.m_snapToGrid;
    s.angleSnap = m_event.m_angleSnap;
    s.gridX = m_event.m_gridSpacingX;
    s.gridY = m_event.m_gridSpacingY;
    s.gridColour = m_event.m_gridColour;
    return s;
}

// The mirror of GetFloorSettings: a setting added to one must be added to the other, or it is lost
// on a round trip. The document is not marked modified here; that takes a call to SetModifiedFlag.
void CAEventFloorplanHost::SetFloorSettings(const CAFloorSettings& s) {
    m_event.m_floorWidth = s.width;
    m_event.m_floorLength = s.length;
    m_event.m_floorUnit = s.unit;
    m_event.m_drawingUnit = s.drawingUnit;
    m_event.m_represents = s.represents;
    m_event.m_showGrid = s.showGrid;
    m_event.m_snapToGrid = s.snapToGrid;
    m_event.m_angleSnap = s.angleSnap;
    m_event.m_gridSpacingX = s.gridX;
    m_event.m_gridSpacingY = s.gridY;
    m_event.m_gridColour = s.gridColour;
}

void CAEventFloorplanHost::SetModifiedFlag() { MarkCurrentDocModified(); }

bool CAEventFloorplanHost::HasSeater(std::int32_t seaterId) const {
    return seaterId >= 0 && m_event.GetSeaters().Find(seaterId) != nullptr;
}

std::string CAEventFloorplanHost::GetSeaterLabel(std::int32_t seaterId, int mode) const {
    const CASeater* seater = seaterId >= 0 ? m_event.GetSeaters().Find(seaterId) : nullptr;
    return seater ? seater->GetLabel(mode) : std::string("?");
}

// Falls back to the event's first type when the seater is unknown, has no type id above 0, or
// names a type that is not found. It returns false, leaving out untouched, only when the event has
// no types.
bool CAEventFloorplanHost::GetSeaterType(std::int32_t seaterId, CAFloorSeaterType& out) const {
    const auto& types = m_event.GetSeaterTypes();
    if (types.GetSize() == 0) return false;
    const CASeaterType* type = nullptr;
    if (const CASeater* seater = seaterId >= 0 ? m_event.GetSeaters().Find(seaterId) : nullptr)
        if (seater->m_typeId > 0) type = types.FindById(seater->m_typeId);
    if (!type) type = &types[0];
    out.shape = type->m_shape;
    out.sizeX = type->m_sizeX;
    out.sizeY = type->m_sizeY;
    out.spaceFront = type->m_spaceFront;
    out.spaceLeft = type->m_spaceLeft;
    out.spaceBack = type->m_spaceBack;
    out.spaceRight = type->m_spaceRight;
    return true;
}
