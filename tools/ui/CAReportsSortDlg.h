#pragma once

// The sort dialog: the three keys and directions of one level of a report.
// OK writes them into the report; Cancel leaves it as it was.

#include <QDialog>

#include "tools/CAReportsSortPage.h"

class QComboBox;
class QRadioButton;

class CAReportsSortDlg : public QDialog {
    Q_OBJECT
public:
    CAReportsSortDlg(CAReport& report, int slot, QWidget* parent = nullptr);

    void accept() override;

private:
    void LoadControls();
    void ReadControls();

    CAReportsSortPage m_page;
    QComboBox* m_keys[CAReport::kSortKeysPerSlot];
    QRadioButton* m_ascending[CAReport::kSortKeysPerSlot];
    QRadioButton* m_descending[CAReport::kSortKeysPerSlot];
};
