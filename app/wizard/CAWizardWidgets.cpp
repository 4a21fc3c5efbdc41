/*
 * Creates the pages' controls, with numeric ids as object names, and moves values between them and
 * the model. Load fills a control and Save reads it back, with false meaning the input was refused
 * and the value should not be used. The number edits remember on the widget the text that Load
 * showed, so Load has to precede Save for an untouched value to keep its precision. The date
 * picker reserves its minimum date for "no date", which DateTimePickers translates to and from
 * hasDate.
 */
#include "app/wizard/CAWizardWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTreeWidget>

#include <algorithm>
#include <numeric>

#include "app/wizard/CAInfoPageModel.h"
#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

namespace CAWizardWidgets {

namespace {

// Sets the columns' widths to their shares of the list's width whenever the
// list is resized.
class ColumnShares : public QObject {
public:
    // The list is the parent and so deletes this object. The viewport is watched, not the list,
    // because its width is the room the columns really have.
    ColumnShares(QTreeWidget* list, std::vector<int> shares) : QObject(list), m_list(list), m_shares(std::move(shares)) {
        list->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) Apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void Apply() {
        const int total = std::accumulate(m_shares.begin(), m_shares.end(), 0);
        const int width = m_list->viewport()->width();
        int used = 0;
        // Division rounds down, so the last column takes what is left: shares 1, 1, 1 of 100
        // pixels give 33, 33 and 34. With two or more columns the shares must not sum to zero.
        for (std::size_t i = 0; i + 1 < m_shares.size(); ++i) {
            const int w = width * m_shares[i] / total;
            m_list->setColumnWidth(static_cast<int>(i), w);
            used += w;
        }
        if (!m_shares.empty()) m_list->setColumnWidth(static_cast<int>(m_shares.size()) - 1, width - used);
    }

    QTreeWidget* m_list;
    std::vector<int> m_shares;
};

// Day and month names are English, whatever the desktop's language.
const QLocale& PickerLocale() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// The text a number edit showed when it was loaded, so that an untouched
// text gives back the exact value.
const char* const kShownProperty = "bqShownText";

}  // namespace

QString Text(const std::string& text) { return bq::ToQString(text); }
QString Text(const char* text) { return bq::ToQString(text ? text : ""); }
QString ResText(int id) { return bq::ToQString(LoadResString(id)); }

void SetId(QWidget* widget, int id) { widget->setObjectName(QString::number(id)); }

QLineEdit* Edit(QWidget* parent, int id) {
    auto* edit = new QLineEdit(parent);
    SetId(edit, id);
    return edit;
}

QLineEdit* DigitsEdit(QWidget* parent, int id) {
    QLineEdit* edit = Edit(parent, id);
    // The pattern also accepts an empty text, so whoever reads the edit has to deal with blank
    // input.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QPlainTextEdit* MultiLineEdit(QWidget* parent, int id, int visibleLines) {
    auto* edit = new QPlainTextEdit(parent);
    SetId(edit, id);
    // Tab moves on to the next control instead of typing a tab character into the text.
    edit->setTabChangesFocus(true);
    const int line = edit->fontMetrics().lineSpacing();
    // Room for the lines, both frame edges and 8 spare pixels: 3 lines of 15 with a frame of 1
    // give 45 + 2 + 8 = 55.
    edit->setFixedHeight(line * visibleLines + 2 * edit->frameWidth() + 8);
    return edit;
}

QComboBox* DropDownCombo(QWidget* parent, int id, const std::vector<std::string>& items) {
    auto* combo = new QComboBox(parent);
    SetId(combo, id);
    combo->setEditable(true);
    // Without this, pressing Enter would add the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : items) combo->addItem(Text(item));
    // Adding the first item selects it, so the selection is cleared to start blank.
    combo->setCurrentIndex(-1);
    return combo;
}

QComboBox* DropList(QWidget* parent, int id, const std::vector<std::string>& items) {
    auto* combo = new QComboBox(parent);
    SetId(combo, id);
    for (const std::string& item : items) combo->addItem(Text(item));
    return combo;
}

QSpinBox* SpinBox(QWidget* parent, int id, int min, int max) {
    auto* spin = new QSpinBox(parent);
    SetId(spin, id);
    spin->setRange(min, max);
    return spin;
}

QPushButton* Button(QWidget* parent, int id, const char* text) {
    auto* button = new QPushButton(Text(text), parent);
    SetId(button, id);
    // Keeps Enter in a dialog from pressing this button just because it has the focus.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* CheckBox(QWidget* parent, int id, const char* text) {
    auto* check = new QCheckBox(Text(text), parent);
    SetId(check, id);
    return check;
}

QLabel* Label(QWidget* parent, const char* text, QWidget* buddy) {
    auto* label = new QLabel(Text(text), parent);
    if (buddy) label->setBuddy(buddy);
    return label;
}

QTreeWidget* ReportList(QWidget* parent, int id, const std::vector<QString>& headers, const std::vector<int>& shares) {
    auto* list = new QTreeWidget(parent);
    SetId(list, id);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    list->setColumnCount(static_cast<int>(headers.size()));
    list->setHeaderLabels(QStringList(headers.begin(), headers.end()));
    // ColumnShares sets the width of the last column too, so the header must not stretch it by
    // itself.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No pointer is kept: the object belongs to the list and works through its event filter.
    new ColumnShares(list, shares);
    return list;
}

void ChainTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        // Qt links two widgets at a time, so a, b, c becomes a to b, then b to c, in that order.
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

bool DDX_ComboText(DDXDirection direction, QComboBox* combo, std::string& value) {
    if (direction == DDXDirection::Load) {
        // A text that is not among the items gives index -1. The edit text is set afterwards
        // because changing the index rewrites it.
        combo->setCurrentIndex(combo->findText(Text(value)));
        combo->setEditText(Text(value));
        return true;
    }
    if (bq::DDX_Text(direction, combo->lineEdit(), value)) return true;
    combo->setFocus(Qt::OtherFocusReason);
    return false;
}

bool DDX_TextDouble6(DDXDirection direction, QLineEdit* edit, double& value, double min, double max) {
    if (direction == DDXDirection::Load) {
        const bool ok = bq::DDX_TextDouble(direction, edit, value, min, max, kBlankDouble, 6);
        edit->setProperty(kShownProperty, edit->text());
        return ok;
    }
    const QString shown = edit->property(kShownProperty).toString();
    const double before = value;
    if (!bq::DDX_TextDouble(direction, edit, value, min, max, kBlankDouble, 6)) return false;
    // Parsing the six shown digits would lose the rest: 3.14159265 shows as 3.14159, and if that
    // text is unchanged the old value is put back. A null shown text means that no Load took
    // place, so the parsed value stands. The range check above applies even to an untouched text.
    if (!shown.isNull() && edit->text() == shown) value = before;
    return true;
}

bool DDX_TextFloat(DDXDirection direction, QLineEdit* edit, float& value, double min, double max) {
    double wide = value;
    if (!DDX_TextDouble6(direction, edit, wide, min, max)) return false;
    // An untouched edit returns the same widened double, so the float is not written: 12.345679
    // shows as 12.3457 yet stays 12.345679.
    if (direction == DDXDirection::Save && wide != static_cast<double>(value)) value = static_cast<float>(wide);
    return true;
}

bool DDX_SpinInt(DDXDirection direction, QSpinBox* spin, std::int32_t& value, std::int32_t min, std::int32_t max) {
    if (direction == DDXDirection::Load) {
        // A spin box clamps values to its range, so the range is widened to take in the stored
        // one: 0 with limits 1 to 10 gives 0 to 10. Save therefore has to check the real limits
        // itself.
        spin->setRange(std::min(min, value), std::max(max, value));
        spin->setValue(value);
        return true;
    }
    const std::int32_t read = spin->value();
    if (read < min || read > max) {
        std::int32_t ignored = 0;
        std::string text;
        // The number is already known to be out of range; it goes through ParseInt only to raise
        // the range error that ReportError then shows. The parsed result is dropped and value
        // stays unchanged.
        ParseInt(FormatInt(text, read), ignored, min, max);
        GetUIState().ReportError(CAUIState::kShowPending, nullptr, MB_OK);
        bq::FocusRefusedControl(spin);
        spin->selectAll();
        return false;
    }
    value = read;
    return true;
}

// --- Date and time pickers ---

NullableDateEdit::NullableDateEdit(QWidget* parent) : QDateEdit(parent) {
    setLocale(PickerLocale());
    setDisplayFormat(QStringLiteral("dddd,MMMM d, yyyy"));
    setCalendarPopup(true);
    // This date doubles as the "no date" mark tested by IsNull, so it cannot be picked as a real
    // date.
    setMinimumDate(QDate(1752, 9, 14));
    setMaximumDate(QDate(9999, 12, 31));
    // Shown in place of the minimum date. It is a space because Qt treats an empty special text as
    // none and would show the date.
    setSpecialValueText(QStringLiteral(" "));
}

bool NullableDateEdit::IsNull() const { return date() == minimumDate(); }

void NullableDateEdit::SetNull() { setDate(minimumDate()); }

void NullableDateEdit::LeaveNull() {
    if (IsNull()) setDate(QDate::currentDate());
}

void NullableDateEdit::stepBy(int steps) {
    // The first step only lands on today, whatever its size or direction; later steps count from
    // there.
    if (IsNull()) {
        LeaveNull();
        return;
    }
    QDateEdit::stepBy(steps);
}

void NullableDateEdit::mousePressEvent(QMouseEvent* event) {
    // Comes before the base class handles the click, so that it works on today and not on the
    // minimum date.
    LeaveNull();
    QDateEdit::mousePressEvent(event);
}

void NullableDateEdit::keyPressEvent(QKeyEvent* event) {
    // Keys that move past the picker or close the dialog leave an empty date empty; any other key
    // sets today first and is then handled as usual.
    const bool navigation = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
                            event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
                            event->key() == Qt::Key_Enter;
    if (!navigation) LeaveNull();
    QDateEdit::keyPressEvent(event);
}

// Both widgets belong to the Qt parent, so this struct only points at them and must not be used
// after the parent is gone.
DateTimePickers::DateTimePickers(QWidget* parent, int dateId, int timeId)
    : date(new NullableDateEdit(parent)), time(new QTimeEdit(parent)) {
    SetId(date, dateId);
    SetId(time, timeId);
    time->setLocale(PickerLocale());
    time->setDisplayFormat(QStringLiteral("hh:mm AP"));
}

void DateTimePickers::Load(const CAPickedDateTime& picked) {
    if (picked.hasDate)
        date->setDate(QDate(picked.year, picked.month, picked.day));
    else
        date->SetNull();
    // The time picker has no empty state, so a missing time shows as midnight.
    time->setTime(picked.hasTime ? QTime(picked.hour, picked.minute) : QTime(0, 0));
}

CAPickedDateTime DateTimePickers::Save() const {
    CAPickedDateTime picked;
    picked.hasDate = !date->IsNull();
    const QDate d = date->date();
    // With no date these fields hold the minimum date, 14 September 1752, so callers must check
    // hasDate before using them.
    picked.year = d.year();
    picked.month = d.month();
    picked.day = d.day();
    // Set even if Load was given no time: such a start comes back with a time of 0:00 unless the
    // user changed it.
    picked.hasTime = true;
    picked.hour = time->time().hour();
    picked.minute = time->time().minute();
    return picked;
}

}  // namespace CAWizardWidgets
