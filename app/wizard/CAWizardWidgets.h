#pragma once

// Building blocks of the event sheet's pages (and of the File New dialog):
// the controls as the pages' tables name them, each with its id as its
// object name so that tests and the tab order find it, and the exchange of
// the few controls DialogExchange.h has no form for.

#include <QDateEdit>
#include <QString>
#include <QTimeEdit>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/DataExchange.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QWidget;
struct CAPickedDateTime;

namespace CAWizardWidgets {

// A text of the program (Windows-1252) for a widget.
QString Text(const std::string& text);
QString Text(const char* text);
// The string of an id for a widget.
QString ResText(int id);

void SetId(QWidget* widget, int id);

QLineEdit* Edit(QWidget* parent, int id);
// An edit that takes digits only.
QLineEdit* DigitsEdit(QWidget* parent, int id);
QPlainTextEdit* MultiLineEdit(QWidget* parent, int id, int visibleLines);
// An editable combo whose list holds `items`.
QComboBox* DropDownCombo(QWidget* parent, int id, const std::vector<std::string>& items);
// A combo that offers only its items.
QComboBox* DropList(QWidget* parent, int id, const std::vector<std::string>& items);
QSpinBox* SpinBox(QWidget* parent, int id, int min, int max);
QPushButton* Button(QWidget* parent, int id, const char* text);
QCheckBox* CheckBox(QWidget* parent, int id, const char* text);
// A label for `buddy` (its mnemonic moves the focus there); null buddy for a
// plain label.
QLabel* Label(QWidget* parent, const char* text, QWidget* buddy = nullptr);
// A list with columns and no tree decoration; each column takes the share
// of the list's width that `shares` gives it (out of their sum).
QTreeWidget* ReportList(QWidget* parent, int id, const std::vector<QString>& headers, const std::vector<int>& shares);

// The tab order, in the order given.
void ChainTabOrder(std::initializer_list<QWidget*> widgets);

// An editable combo's text as a one-line text (DDX_Text on its edit).
bool DDX_ComboText(DDXDirection direction, QComboBox* combo, std::string& value);
// A float in an edit, shown with up to six significant digits. A text the
// user left as it was shown keeps the exact value it showed.
bool DDX_TextFloat(DDXDirection direction, QLineEdit* edit, float& value, double min, double max);
bool DDX_TextDouble6(DDXDirection direction, QLineEdit* edit, double& value, double min, double max);
// An integer in a spin box. A stored value outside [min, max] is shown as
// it is; reading it back refuses it with the range message.
bool DDX_SpinInt(DDXDirection direction, QSpinBox* spin, std::int32_t& value, std::int32_t min, std::int32_t max);

// A date picker that can show no date (an event whose start is not valid):
// it then shows nothing, and the first step, click or key sets today.
class NullableDateEdit : public QDateEdit {
public:
    explicit NullableDateEdit(QWidget* parent = nullptr);
    bool IsNull() const;
    void SetNull();

protected:
    void stepBy(int steps) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LeaveNull();
};

// The date picker and time picker of a start.
struct DateTimePickers {
    NullableDateEdit* date = nullptr;
    QTimeEdit* time = nullptr;

    DateTimePickers(QWidget* parent, int dateId, int timeId);
    void Load(const CAPickedDateTime& picked);
    CAPickedDateTime Save() const;
};

}  // namespace CAWizardWidgets
