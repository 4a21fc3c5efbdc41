#include "app/wizard/CAMealsPageModel.h"

#include "common/TextUtil.h"
#include "model/CAAccessors.h"

namespace {

// The guest fields that show a guest's meal.
constexpr int kGuestMealIdField = 466;
constexpr int kGuestMealField = 467;

}  // namespace

CAMealsPageModel::CAMealsPageModel(const CAEvent& event) {
    m_meals.Copy(event.m_meals);
    m_buffer.SetId(1);
    SelectRow(0);
}

std::string CAMealsPageModel::MenuForRow(const std::string& menu) {
    std::string row = menu;
    TrimBoth(row);
    for (char& c : row)
        if (c == '\r' || c == '\n') c = '.';
    return row;
}

std::string CAMealsPageModel::PresetName(int preset) { return LoadResString(CAMeal::kFirstPresetNameId + preset); }

std::string CAMealsPageModel::PresetMenu(int preset) { return LoadResString(CAMeal::kFirstPresetMenuId + preset); }

void CAMealsPageModel::SelectRow(int row) {
    if (row < 0 || row >= GetMealCount()) {
        m_selected = -1;
        return;
    }
    m_selected = row;
    m_buffer = m_meals[row];
}

int CAMealsPageModel::Insert() {
    if (!List().Validate(m_buffer, -1, kMinId)) return m_selected;
    m_selected = List().Insert(m_buffer, m_selected);
    return m_selected;
}

int CAMealsPageModel::Update() {
    if (m_selected < 0 || !List().Validate(m_buffer, m_selected, kMinId)) return m_selected;
    List().Replace(m_selected, m_buffer);
    return m_selected;
}

int CAMealsPageModel::Delete() {
    if (m_selected < 0) return m_selected;
    List().Remove(m_selected);
    m_selected = -1;
    return m_selected;
}

// The edit fields travel with the move, so they pass the same checks as an
// Update: a move never brings a duplicate name or id into the list.
int CAMealsPageModel::Move(int delta) {
    if (delta < 0 ? !CanMoveUp() : !CanMoveDown()) return m_selected;
    if (!List().Validate(m_buffer, m_selected, kMinId)) return m_selected;
    m_selected = List().Move(m_selected, delta, m_buffer);
    return m_selected;
}

bool CAMealsPageModel::Apply(CAEvent& event, bool store) const {
    bool differs = m_meals.GetSize() != event.m_meals.GetSize();
    for (int i = 0; !differs && i < m_meals.GetSize(); ++i) differs = m_meals[i] != event.m_meals[i];
    if (differs && store) {
        event.m_meals.Copy(m_meals);
        for (int fieldId : {kGuestMealIdField, kGuestMealField})
            NotifyModelChange(ModelChange::kField | ModelChange::kChanged,
                              {.fieldId = fieldId, .field = event.m_fields.Find(fieldId)});
    }
    return differs;
}
