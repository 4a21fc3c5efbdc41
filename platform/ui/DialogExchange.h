#pragma once

// Dialog data exchange between Qt controls and model values. Load puts the
// value into the control; Save reads the control back, checking it with the
// core's rules. A refused value shows its message and puts the focus (with
// the text selected) on the control, and the exchange returns false: the
// dialog then stays open or the page stays current.

#include <cstdint>
#include <string>
#include <vector>

#include "common/DataExchange.h"
#include "common/TextUtil.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace bq {

// Puts the focus on a control whose value was refused and selects its text.
void FocusRefusedControl(QWidget* control);

// A one-line text. Save refuses characters the model cannot store.
bool DDX_Text(DDXDirection direction, QLineEdit* edit, std::string& value);
// A multi-line text stored with "\r\n" line ends.
bool DDX_Text(DDXDirection direction, QPlainTextEdit* edit, std::string& value);

// A number in an edit, parsed and formatted by the core (locale-independent,
// range-checked with its messages 21, 22 and 23).
bool DDX_TextInt(DDXDirection direction, QLineEdit* edit, std::int32_t& value, std::int32_t min,
                 std::int32_t max, std::int32_t blank = kBlankInt);
bool DDX_TextDouble(DDXDirection direction, QLineEdit* edit, double& value, double min, double max,
                    double blank = kBlankDouble, int precision = 0);

// A drop-down list whose items carry integer data (QComboBox item data):
// Load selects the last item whose data equals the value (none when no item
// does); Save takes the selected item's data, leaving the value as it was
// with no selection.
void DDX_CBItemData(DDXDirection direction, QComboBox* combo, std::int32_t& value);

// A check box as 0 or 1.
void DDX_Check(DDXDirection direction, QAbstractButton* check, int& value);

}  // namespace bq
