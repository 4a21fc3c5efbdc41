/*
 * A spin box for whole-number counts that keeps its current number only as the text of the line
 * edit. stepBy and stepEnabled parse that text anew, while validate checks digits but not the
 * range, so a typed number can lie outside the limits until a step clamps it.
 */
#include "platform/ui/CACountSpinBox.h"

#include <QLineEdit>

#include <algorithm>

CACountSpinBox::CACountSpinBox(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), m_minimum(minimum), m_maximum(maximum) {
    setAccelerated(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

void CACountSpinBox::stepBy(int steps) {
    // Steps go from the typed number, brought into the range first; from
    // nothing they start at the least count.
    bool ok = false;
    const long long typed = lineEdit()->text().toLongLong(&ok);
    // With limits 1 to 10, typed 50 and one step down give 9; without the inner clamp the result
    // would be 10.
    const long long to =
        ok ? std::clamp<long long>(std::clamp<long long>(typed, m_minimum, m_maximum) + steps, m_minimum, m_maximum)
           : m_minimum;
    lineEdit()->setText(QString::number(to));
    lineEdit()->selectAll();
}

QValidator::State CACountSpinBox::validate(QString& input, int&) const {
    // isDigit also accepts digits of other scripts, hence the ASCII limit. Empty text passes the
    // loop and is acceptable.
    for (const QChar c : input)
        if (!c.isDigit() || c.unicode() > 127) return QValidator::Invalid;
    return QValidator::Acceptable;
}

QSize CACountSpinBox::sizeHint() const {
    QSize hint = QAbstractSpinBox::sizeHint();
    hint.setWidth(std::max(hint.width(), fontMetrics().horizontalAdvance(QString::number(m_maximum) + "00") + 24));
    return hint;
}

QAbstractSpinBox::StepEnabled CACountSpinBox::stepEnabled() const {
    bool ok = false;
    const long long typed = lineEdit()->text().toLongLong(&ok);
    // Blank text, or a number too long for 64 bits, leaves both arrows on; either one then sets
    // the minimum.
    if (!ok) return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (typed < m_maximum) enabled |= StepUpEnabled;
    if (typed > m_minimum) enabled |= StepDownEnabled;
    return enabled;
}
