#pragma once

// The Guests of Honor page: fixed rows for the persons of a couple or a
// family (dialogs 121-125), or a list of up to nine (dialog 120).

#include <array>

#include "app/wizard/CAFileEventListPage.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

class CAFileEventGohPage : public CAFileEventListPage {
    Q_OBJECT

public:
    CAFileEventGohPage(CAEventSheet& sheet, QWidget* parent = nullptr);

    QString GetTabCaption() const override;
    bool Exchange(DDXDirection direction) override;

private:
    struct Row {
        QComboBox* title = nullptr;
        QLineEdit* first = nullptr;
        QLineEdit* middle = nullptr;
        QLineEdit* last = nullptr;
    };

    void BuildFixed();
    void BuildList();
    bool ExchangeBuffer(DDXDirection direction);
    void UpdateButtons();
    void OnRowPicked(int row) override;
    void FillList() override;
    bool ReadFields() override { return ExchangeBuffer(DDXDirection::Save); }
    // After an edit the fields keep what they show.
    void ShowFields() override { UpdateButtons(); }

    CAGohPageModel& m_model;
    std::array<Row, 3> m_rows{};
    QSpinBox* m_age = nullptr;
    QComboBox* m_years = nullptr;

    // The list layout.
    Row m_fields;
    QLineEdit* m_jobTitle = nullptr;
    QLineEdit* m_department = nullptr;
    QLineEdit* m_company = nullptr;
    QLineEdit* m_notes = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
};
