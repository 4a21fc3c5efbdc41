/*
 * Moves values between Qt controls and caller-owned variables, in the direction given by the first
 * argument. Load formats the value into the control; Save converts or parses what the control
 * holds. The text and number functions return false for a refused value, after moving the focus to
 * the control so that the user can correct it. The double and item-data functions leave the rules
 * to the global functions of the same name and only adapt Qt data for them.
 */
#include "platform/ui/DialogExchange.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>

#include "common/CAUIState.h"
#include "platform/ui/QtText.h"

namespace bq {

void FocusRefusedControl(QWidget* control) {
    if (!control) return;
    control->setFocus(Qt::OtherFocusReason);
    // Both casts give null for other kinds of control, such as a combo box, which then only gets
    // the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
    if (auto* text = qobject_cast<QPlainTextEdit*>(control)) text->selectAll();
}

bool DDX_Text(DDXDirection direction, QLineEdit* edit, std::string& value) {
    if (direction == DDXDirection::Load) {
        edit->setText(ToQString(value));
        return true;
    }
    // A refused text leaves `value` as it was, because the conversion hands over its result only
    // at the end.
    if (FromQStringOrReport(edit->text(), value)) return true;
    FocusRefusedControl(edit);
    return false;
}

bool DDX_Text(DDXDirection direction, QPlainTextEdit* edit, std::string& value) {
    if (direction == DDXDirection::Load) {
        edit->setPlainText(ToQStringMultiline(value));
        return true;
    }
    // The last argument asks for "\n" to be stored as "\r\n", undoing what ToQStringMultiline did
    // on Load.
    if (FromQStringOrReport(edit->toPlainText(), value, true)) return true;
    FocusRefusedControl(edit);
    return false;
}

bool DDX_TextInt(DDXDirection direction, QLineEdit* edit, std::int32_t& value, std::int32_t min,
                 std::int32_t max, std::int32_t blank) {
    if (direction == DDXDirection::Load) {
        std::string text;
        edit->setText(ToQString(FormatInt(text, value, blank)));
        return true;
    }
    // A character outside Windows-1252 reaches the parser as '?', so it does not raise message
    // 9000 here.
    std::string text = FromQStringLossy(edit->text());
    if (ParseInt(text, value, min, max, blank)) return true;
    GetUIState().ReportError(CAUIState::kShowPending, nullptr, MB_OK);
    FocusRefusedControl(edit);
    return false;
}

bool DDX_TextDouble(DDXDirection direction, QLineEdit* edit, double& value, double min, double max,
                    double blank, int precision) {
    // This string is input on Save, filled before the shared call, and output on Load, shown after
    // it.
    std::string text;
    if (direction == DDXDirection::Save) text = FromQStringLossy(edit->text());
    if (!::DDX_TextDouble(direction, text, value, min, max, blank, nullptr, precision)) {
        FocusRefusedControl(edit);
        return false;
    }
    if (direction == DDXDirection::Load) edit->setText(ToQString(text));
    return true;
}

void DDX_CBItemData(DDXDirection direction, QComboBox* combo, std::int32_t& value) {
    std::vector<std::int32_t> data;
    data.reserve(static_cast<std::size_t>(combo->count()));
    // An item without integer data reads as 0, just like one whose data is 0.
    for (int i = 0; i < combo->count(); ++i) data.push_back(combo->itemData(i).toInt());
    int selection = combo->currentIndex();
    ::DDX_CBItemData(direction, data, selection, value);
    if (direction == DDXDirection::Load) combo->setCurrentIndex(selection);
}

void DDX_Check(DDXDirection direction, QAbstractButton* check, int& value) {
    if (direction == DDXDirection::Load)
        check->setChecked(value != 0);
    else
        value = check->isChecked() ? 1 : 0;
}

}  // namespace bq
