/*
 * Declares a list page that edits timeline entries through start pickers, a choice box and notes,
 * with Insert, Update and Delete buttons beside the rows.
 */
#pragma once

// The Activities page: the event's timeline.

#include "app/wizard/CAFileEventListPage.h"
#include "app/wizard/CAWizardWidgets.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class CAFileEventActivitiesPage : public CAFileEventListPage {
    Q_OBJECT

public:
    CAFileEventActivitiesPage(CAEventSheet& sheet, QWidget* parent = nullptr);

    QString GetTabCaption() const override;
    bool Exchange(DDXDirection direction) override;
    void OnSetActive() override;

private:
    void OnRowPicked(int row) override;
    void FillList() override;
    void UpdateButtons();

    // A reference, not a copy, so the model must outlive the page.
    CAActivitiesPageModel& m_model;
    CAWizardWidgets::DateTimePickers m_start;
    QComboBox* m_what;
    QPlainTextEdit* m_notes;
    QPushButton* m_insert;
    QPushButton* m_update;
    QPushButton* m_delete;
};
