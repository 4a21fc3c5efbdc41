#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The logic of dialog data exchange, apart from any widget: the dialog binds
// a control, passes its contents in and applies what comes back.

enum class DDXDirection {
    Load,  // model value into the control
    Save,  // control into the model value, validating
};

// Drop-down list by item data. `itemData` holds each item's data in list
// order; `selection` is the control's selected index (-1 none).
// Load: selection := the last item whose data equals `value`, -1 when none.
// Save: value := the data of the selected item; unchanged with no selection.
void DDX_CBItemData(DDXDirection direction, const std::vector<std::int32_t>& itemData, int& selection,
                    std::int32_t& value);

// Edit control holding a double. `text` is the control's text.
// Save: parses the text (range, blank value and hex as ParseDouble). When it
// does not parse, shows the error through CAUIState::ReportError and returns
// false: the dialog then focuses the control and stays open.
// Load: text := the value formatted (hex when `hexFlag` points to non-zero).
// Returns true when the exchange goes on.
bool DDX_TextDouble(DDXDirection direction, std::string& text, double& value, double min, double max,
                    double blank, int* hexFlag, int precision);
