/*
 * Declares the page that edits a floor's measurements, with one unit box governing both the
 * numbers and the labels beside them.
 */
#pragma once

// The Floor Plan page: the floor's size and unit and the drawing scale.

#include "app/wizard/CAFileEventPage.h"

class QComboBox;
class QLabel;
class QLineEdit;

class CAFileEventFloorplanPage : public CAFileEventPage {
    Q_OBJECT

public:
    CAFileEventFloorplanPage(CAEventSheet& sheet, QWidget* parent = nullptr);

    QString GetTabCaption() const override;
    bool Exchange(DDXDirection direction) override;

private:
    void OnUnitChanged(int unit);
    void ShowUnitLabels();

    CAFloorplanPageModel& m_model;
    QLineEdit* m_width;
    QLineEdit* m_length;
    QComboBox* m_unit;
    QLineEdit* m_drawingUnit;
    QLineEdit* m_represents;
    QLabel* m_inches;
    QLabel* m_centimetres;
    QLabel* m_feet;
    QLabel* m_metres;
    // True while the code itself sets the unit box, so that OnUnitChanged does nothing.
    bool m_loading = false;
};
