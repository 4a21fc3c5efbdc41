/*
 * Declares the page that edits the sheet's meals one at a time, through a list and a set of edit
 * fields.
 */
#pragma once

// The Meals page: the meal choices guests can be given.

#include "app/wizard/CAFileEventListPage.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class CAFileEventMealsPage : public CAFileEventListPage {
    Q_OBJECT

public:
    CAFileEventMealsPage(CAEventSheet& sheet, QWidget* parent = nullptr);

    QString GetTabCaption() const override;
    bool Exchange(DDXDirection direction) override;

private:
    void OnRowPicked(int row) override;
    void FillList() override;
    void UpdateButtons();

    // Refers to the event sheet's own model, so the sheet must outlive the page.
    CAMealsPageModel& m_model;
    QLineEdit* m_id;
    QComboBox* m_name;
    QPlainTextEdit* m_menu;
    QPushButton* m_insert;
    QPushButton* m_update;
    QPushButton* m_delete;
    QPushButton* m_up;
    QPushButton* m_down;
};
