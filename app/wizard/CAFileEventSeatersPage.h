#pragma once

// The Seaters page: the kinds of tables and chairs the event's seaters are
// made from.

#include "app/wizard/CAFileEventPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

class CAFileEventSeatersPage : public CAFileEventPage {
    Q_OBJECT

public:
    CAFileEventSeatersPage(CAEventSheet& sheet, QWidget* parent = nullptr);

    QString GetTabCaption() const override;
    bool Exchange(DDXDirection direction) override;

private:
    void FillList();
    // The lengths that follow the shape, the enabled fields and buttons.
    void UpdateControls();
    void OnShapeChanged(int shape);
    void RunEdit(int (CASeatersPageModel::*edit)(), bool readFields);

    CASeatersPageModel& m_model;
    QTreeWidget* m_list;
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
    bool m_filling = false;
};
