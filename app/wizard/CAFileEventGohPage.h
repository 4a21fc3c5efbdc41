#pragma once

// The Guests of Honor page: fixed rows for the persons of a couple or a
// family (dialogs 121-125), or a list of up to nine (dialog 120).

#include <array>

#include "app/wizard/CAFileEventPage.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

class CAFileEventGohPage : public CAFileEventPage {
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
    void FillList(int pickedRow);
    void UpdateButtons();
    // Reads the edit fields and runs a list edit; returns the row to pick.
    void RunEdit(int (CAGohPageModel::*edit)(), bool readFields);

    CAGohPageModel& m_model;
    std::array<Row, 3> m_rows{};
    QSpinBox* m_age = nullptr;
    QComboBox* m_years = nullptr;

    // The list layout.
    QTreeWidget* m_list = nullptr;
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
    bool m_filling = false;
};
