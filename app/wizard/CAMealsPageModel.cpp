/*
 * Edits a private copy of the event's meals through the shared list rules, so the event changes
 * only when Apply stores. Selecting a row loads the buffer, each edit works from the buffer and
 * the selected row, and the row it returns becomes the new selection.
 */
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
    // Stays in the buffer when the event has no meals, as SelectRow then loads nothing.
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
        // The buffer is left alone, so the fields keep their text.
        m_selected = -1;
        return;
    }
    m_selected = row;
    m_buffer = m_meals[row];
}

// The buffer goes in by reference, so an id settled during the check also shows in the edit
// fields.
int CAMealsPageModel::Insert() { return m_selected = List().Insert(m_buffer, m_selected, kMinId); }

int CAMealsPageModel::Update() { return m_selected = List().Update(m_buffer, m_selected, kMinId); }

int CAMealsPageModel::Delete() { return m_selected = List().Delete(m_selected); }

int CAMealsPageModel::Move(int delta) { return m_selected = List().Move(m_buffer, m_selected, delta, kMinId); }

bool CAMealsPageModel::Apply(CAEvent& event, bool store) const {
    bool differs = m_meals.GetSize() != event.m_meals.GetSize();
    // Compared by position, so the same meals in another order count as a difference. Unequal
    // sizes skip the loop, which keeps the index within both arrays.
    for (int i = 0; !differs && i < m_meals.GetSize(); ++i) differs = m_meals[i] != event.m_meals[i];
    if (differs && store) {
        event.m_meals.Copy(m_meals);
        // Sent after the copy, so that a redraw finds the new meals.
        for (int fieldId : {kGuestMealIdField, kGuestMealField})
            NotifyModelChange(ModelChange::kField | ModelChange::kChanged,
                              {.fieldId = fieldId, .field = event.m_fields.Find(fieldId)});
    }
    return differs;
}
