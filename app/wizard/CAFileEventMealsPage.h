#pragma once

// The Meals page: the meal choices guests can be given.

#include "app/wizard/CAFileEventPage.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class CAFileEventMealsPage : public CAFileEventPage {
    Q_OBJECT

public:
    CAFileEventMealsPage(CAEventSheet& sheet, QWidget* parent = nullptr);

    QString GetTabCaption() const override;
    bool Exchange(DDXDirection direction) override;

private:
    void FillList();
    void UpdateButtons();
    void RunEdit(int (CAMealsPageModel::*edit)(), bool readFields);

    CAMealsPageModel& m_model;
    QTreeWidget* m_list;
    QLineEdit* m_id;
    QComboBox* m_name;
    QPlainTextEdit* m_menu;
    QPushButton* m_insert;
    QPushButton* m_update;
    QPushButton* m_delete;
    QPushButton* m_up;
    QPushButton* m_down;
    bool m_filling = false;
};
