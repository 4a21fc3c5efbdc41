#pragma once

// The Activities page: the event's timeline.

#include "app/wizard/CAFileEventPage.h"
#include "app/wizard/CAWizardWidgets.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class CAFileEventActivitiesPage : public CAFileEventPage {
    Q_OBJECT

public:
    CAFileEventActivitiesPage(CAEventSheet& sheet, QWidget* parent = nullptr);

    QString GetTabCaption() const override;
    bool Exchange(DDXDirection direction) override;
    void OnSetActive() override;

private:
    void FillList();
    void UpdateButtons();
    void RunEdit(int (CAActivitiesPageModel::*edit)(), bool readFields);

    CAActivitiesPageModel& m_model;
    QTreeWidget* m_list;
    CAWizardWidgets::DateTimePickers m_start;
    QComboBox* m_what;
    QPlainTextEdit* m_notes;
    QPushButton* m_insert;
    QPushButton* m_update;
    QPushButton* m_delete;
    bool m_filling = false;
};
