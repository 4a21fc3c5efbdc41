#pragma once

// A whole number typed freely (digits only) with up and down arrows that
// step within a range. What is typed is checked only when the dialog reads
// it, so that a number out of range gets its message and the focus.

#include <QAbstractSpinBox>

class QLineEdit;

class CACountSpinBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    CACountSpinBox(int minimum, int maximum, QWidget* parent = nullptr);
    QLineEdit* Edit() const { return lineEdit(); }
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    QSize sizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_minimum;
    int m_maximum;
};
