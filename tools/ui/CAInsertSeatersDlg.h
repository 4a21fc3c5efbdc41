#pragma once

// Insert Seaters: appends a chosen number of seaters of one type to a
// seater sheet, optionally after deleting the sheet's seaters, as one undo
// step, with the sheet's figures, a status line and a progress bar. The
// dialog stays open after a run.

#include <QAbstractSpinBox>

#include "tools/CASeatingPages.h"
#include "tools/ui/CASeatingDlgBase.h"

class QComboBox;
class QPushButton;

// A whole number typed freely (digits only) with up and down arrows that
// step within a range. What is typed is checked only when the dialog reads
// it, so that a number out of range gets its message.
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

class CAInsertSeatersDlg : public CASeatingDlgBase {
    Q_OBJECT
public:
    static constexpr int kResourceId = 105;

    // `activeSheet`: the sheet (tab) index of the active grid view, 0 when
    // the active view is no grid.
    CAInsertSeatersDlg(CAEvent& event, int activeSheet, QWidget* parent = nullptr,
                       std::function<void(int)> help = {});

    const CAInsertSeatersPage& Page() const { return m_page; }

private:
    void ReadLists();
    void OnSheetChosen();
    void OnInsert();

    CAInsertSeatersPage m_page;
    QComboBox* m_sheet;
    QComboBox* m_currentSeaters;
    QComboBox* m_type;
    CACountSpinBox* m_howMany;
    QPushButton* m_insert;
};
