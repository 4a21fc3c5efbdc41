#pragma once

// The Meals page behind its widgets: the page's own copy of the meal
// choices, the meal being edited, the list edits with their checks, and
// Apply.

#include <string>

#include "app/wizard/CAListEditRules.h"
#include "model/CAEvent.h"

class CAMealsPageModel {
public:
    // Meal ids from here up.
    static constexpr int kMinId = 1;

    explicit CAMealsPageModel(const CAEvent& event);

    // The list shows one row per meal, then an empty row.
    int GetMealCount() const { return m_meals.GetSize(); }
    const CAMeal& GetMeal(int index) const { return m_meals[index]; }
    // The menu as a list row shows it: trimmed, each line end a ".".
    static std::string MenuForRow(const std::string& menu);

    // The preset names the Name combo offers and the menu each fills in.
    static std::string PresetName(int preset);
    static std::string PresetMenu(int preset);

    // The meal the edit fields show.
    CAMeal m_buffer;
    // -1 for none.
    int GetSelected() const { return m_selected; }
    // A meal row selects the meal and loads it; any other row (the empty
    // one) selects nothing.
    void SelectRow(int row);

    bool CanInsert() const { return !m_buffer.m_name.empty(); }
    bool CanUpdate() const { return !m_buffer.m_name.empty() && m_selected >= 0; }
    bool CanDelete() const { return m_selected >= 0; }
    bool CanMoveUp() const { return m_selected > 0; }
    bool CanMoveDown() const { return m_selected >= 0 && m_selected < GetMealCount() - 1; }

    // Each checks the buffer where it stores it ("Bad or Duplicate Name"
    // refuses and changes nothing) and returns the row selected afterwards.
    // Insert puts the meal before the selected one, or at the end.
    int Insert();
    int Update();
    int Delete();
    // The selected meal, as the edit fields hold it, one place up or down.
    int MoveUp() { return Move(-1); }
    int MoveDown() { return Move(1); }

    // Whether the meals differ from the event's; with `store` they replace
    // them and the guest columns of the meal id and name are told to redraw.
    bool Apply(CAEvent& event, bool store) const;

private:
    int Move(int delta);
    CAListEditRules::EntryList<CAMeal> List() { return {m_meals, 0}; }

    CAMealArray m_meals;
    int m_selected = -1;
};
