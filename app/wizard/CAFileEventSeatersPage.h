#pragma once

// The Seaters page: the kinds of tables and chairs the event's seaters are
// made from.

#include "app/wizard/CAFileEventListPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

class CAFileEventSeatersPage : public CAFileEventListPage {
    Q_OBJECT

public:
    CAFileEventSeatersPage(CAEventSheet& sheet, QWidget* parent = nullptr);

    QString GetTabCaption() const override;
    bool Exchange(DDXDirection direction) override;

private:
    void OnRowPicked(int row) override;
    void FillList() override;
    // The lengths that follow the shape, the enabled fields and buttons.
    void UpdateControls();
    void OnShapeChanged(int shape);

    CASeatersPageModel& m_model;
    QLineEdit* m_id;
    QLineEdit* m_name;
    QComboBox* m_shape;
    QSpinBox* m_seats;
    QLineEdit* m_sizeX;
    QLineEdit* m_sizeY;
    QLineEdit* m_front;
    QLineEdit* m_left;
    QLineEdit* m_back;
    QLineEdit* m_right;
    QLabel* m_unit;
    QLineEdit* m_notes;
    QPushButton* m_insert;
    QPushButton* m_update;
    QPushButton* m_delete;
    QPushButton* m_up;
    QPushButton* m_down;
};
