/*
 * Edits a private copy of the event's seater types, so the event stays untouched until Apply is
 * called with store. Selecting a row copies its type into m_buffer; Insert, Update and Move hand
 * that buffer to the list rules, and Apply compares the list, not the buffer, with the event. A
 * new floor unit arrives through the context's floorUnitChanged flag, which the constructor clears
 * and a storing Apply consumes.
 */
#include "app/wizard/CASeatersPageModel.h"

#include "app/wizard/CAEventSheetContext.h"
#include "common/TextUtil.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAAccessors.h"

namespace {

// The seater and guest fields that show a seater's type.
constexpr int kFirstSeaterTypeField = 402, kLastSeaterTypeField = 407;
constexpr int kFirstGuestTypeField = 472, kLastGuestTypeField = 477;

// Scales without looking at the type's present unit, so call it only when that unit differs: 10
// feet become 3.048 metres, and a second call would shrink them again.
void ConvertLengths(CASeaterType& type, std::int32_t unit) {
    const float factor = static_cast<float>(unit == CASeaterType::kUnitFeet ? CASeatersPageModel::kMetresToFeet
                                                                            : CASeatersPageModel::kFeetToMetres);
    type.m_unit = unit;
    for (float* length : {&type.m_sizeX, &type.m_sizeY, &type.m_spaceFront, &type.m_spaceLeft, &type.m_spaceBack,
                          &type.m_spaceRight})
        *length *= factor;
}

}  // namespace

const std::vector<std::string>& CASeatersPageModel::ShapeItems() {
    static const std::vector<std::string> items = {"Circle", "Oval", "Square", "Rectangle", "Chair", "Row Chair"};
    return items;
}

CASeatersPageModel::CASeatersPageModel(const CAEvent& event, CAEventSheetContext& context) {
    context.floorUnitChanged = false;
    m_types.Copy(event.m_seaterTypes);
    // These two values last only when no type is listed; otherwise SelectRow(0) overwrites the
    // whole buffer.
    m_buffer.SetId(1);
    m_buffer.m_unit = event.m_floorUnit == 1 ? CASeaterType::kUnitMeter : CASeaterType::kUnitFeet;
    SelectRow(0);
}

void CASeatersPageModel::SelectRow(int row) {
    if (row < 0 || row >= GetRowCount()) {
        // Only the selection is dropped. The buffer keeps its contents, so they can still be
        // inserted as a new type.
        m_selected = -1;
        return;
    }
    m_selected = row;
    m_buffer = GetRowType(row);
}

void CASeatersPageModel::ApplyShapeRules() {
    if (!m_buffer.HasSeparateHeight()) m_buffer.m_sizeY = m_buffer.m_sizeX;
    if (m_buffer.HasUniformSpace())
        m_buffer.m_spaceLeft = m_buffer.m_spaceBack = m_buffer.m_spaceRight = m_buffer.m_spaceFront;
}

void CASeatersPageModel::ChangeShape(std::int32_t shape) {
    m_buffer.m_shape = shape;
    switch (shape) {
    case CASeaterType::kShapeOval:
    case CASeaterType::kShapeRectangle:
        m_buffer.m_seats = 10;
        m_buffer.m_sizeX = 10;
        m_buffer.m_sizeY = 4;
        break;
    case CASeaterType::kShapeChair:
    case CASeaterType::kShapeRow:
        m_buffer.m_seats = 1;
        m_buffer.m_sizeX = 2;
        m_buffer.m_sizeY = 2;
        break;
    default:
        m_buffer.m_seats = 10;
        m_buffer.m_sizeX = 10;
        m_buffer.m_sizeY = 10;
        break;
    }
    // Spaces are not reset above, so a change to a shape with uniform space replaces the left,
    // back and right ones with the front space.
    ApplyShapeRules();
}

bool CASeatersPageModel::IsSeatsEnabled() const {
    return m_buffer.m_shape != CASeaterType::kShapeChair && m_buffer.m_shape != CASeaterType::kShapeRow;
}

std::string CASeatersPageModel::GetUnitName() const {
    return LoadResString(kFirstUnitNameId + m_buffer.GetKnownUnit());
}

int CASeatersPageModel::Insert() { return m_selected = List().Insert(m_buffer, m_selected, kMinId); }

int CASeatersPageModel::Update() { return m_selected = List().Update(m_buffer, m_selected, kMinId); }

// The last listed row cannot go: with one row CanDelete is false and the selection is returned
// unchanged.
int CASeatersPageModel::Delete() { return CanDelete() ? m_selected = List().Delete(m_selected) : m_selected; }

int CASeatersPageModel::Move(int delta) { return m_selected = List().Move(m_buffer, m_selected, delta, kMinId); }

bool CASeatersPageModel::Apply(CAEventSheetContext& context, bool store) {
    CAEvent& event = *context.event;
    bool differs = m_types.GetSize() != event.m_seaterTypes.GetSize();
    // Compares position by position, so merely reordering the types counts as a difference.
    for (int i = 0; !differs && i < m_types.GetSize(); ++i) differs = m_types[i] != event.m_seaterTypes[i];
    if (!store) return differs;

    // Kept apart from differs, which was worked out before the conversion: a change of unit alone
    // must still reach the event.
    bool converted = false;
    if (context.floorUnitChanged) {
        const std::int32_t unit = event.m_floorUnit == 1 ? CASeaterType::kUnitMeter : CASeaterType::kUnitFeet;
        for (CASeaterType& type : m_types) {
            if (type.GetKnownUnit() == unit) continue;
            ConvertLengths(type, unit);
            converted = true;
        }
        // The buffer follows the new unit so that later edits match the list, but converting it
        // alone does not count as a change.
        if (m_buffer.GetKnownUnit() != unit) ConvertLengths(m_buffer, unit);
        context.floorUnitChanged = false;
    }
    if (!differs && !converted) return false;

    event.m_seaterTypes.Copy(m_types);
    if (context.floorplan) {
        context.floorplan->RefreshAllSeaterComponents();
        context.floorplan->InvalidatePalettes();
    }
    // Sent after the event has its new types, so a redraw reads those: six notices for 402 to 407,
    // then six for 472 to 477.
    for (int first : {kFirstSeaterTypeField, kFirstGuestTypeField}) {
        const int last = first == kFirstSeaterTypeField ? kLastSeaterTypeField : kLastGuestTypeField;
        for (int fieldId = first; fieldId <= last; ++fieldId)
            NotifyModelChange(ModelChange::kField | ModelChange::kChanged,
                              {.fieldId = fieldId, .field = event.m_fields.Find(fieldId)});
    }
    return true;
}
