#pragma once

// Find and replace in a list view, as the Find and Replace dialogs and the
// Find Next and Find Previous commands run them: the search of CAGridFind
// from the view's current cell, the match shown as the current cell (a
// guest of a collapsed group or seater is shown in its item, expanded), and
// a search that finds nothing told in the status bar with a beep.

#include <string>

#include "grids/CAGridFind.h"

class CAGridView;

namespace CAGridSearch {

// "'%s' not found"
constexpr int kNotFoundId = 680;
// "Cells changed: %i"
constexpr int kReplacedCountId = 9190;
// Replace All: "Some cells keep their values, as their fields cannot take
// the replacement (%i in all):\r\n%s"
constexpr int kReplaceRefusedId = 9191;

// Searches from the current cell and shows the next (previous) match. False
// when there is none, or when an open edit refused to be stored.
bool FindNext(CAGridView& view, const CAFindOptions& options, bool forward);
// Replaces the text in the current cell when it shows it, then finds the
// next one. A field that refuses the new value says why, and the cell keeps
// its value and stays current.
bool Replace(CAGridView& view, const CAFindOptions& options);
// Replaces the text in every cell of the view's list, as one undo step.
bool ReplaceAll(CAGridView& view, const CAFindOptions& options);

// Makes a match the current cell and brings it into sight.
void ShowMatch(CAGridView& view, const CAFindCell& cell);
// A search found nothing: the guests list names the text in the status bar;
// every list beeps.
void ReportNotFound(CAGridView& view, const std::string& text);

}  // namespace CAGridSearch
