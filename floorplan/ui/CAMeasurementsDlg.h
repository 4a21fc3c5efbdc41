#pragma once
#include <QDialog>

struct CAMeasurementsModel;
class QComboBox;
class QLabel;
class QLineEdit;

// Measurements and Size: the floor's unit, width and length, and the
// drawing scale (a length on the drawing and the real length it stands
// for). Changing the unit converts the numbers shown, so that they still
// describe the same floor.
class CAMeasurementsDlg : public QDialog {
    Q_OBJECT
public:
    CAMeasurementsDlg(CAMeasurementsModel& page, QWidget* parent = nullptr);
    void accept() override;

private:
    void Load();
    void UnitChosen(int index);

    CAMeasurementsModel& m_page;
    QComboBox* m_unit;
    QLineEdit* m_width;
    QLineEdit* m_length;
    QLineEdit* m_drawing;
    QLineEdit* m_represents;
    QLabel* m_widthUnit;
    QLabel* m_lengthUnit;
    QLabel* m_drawingUnit;
    QLabel* m_representsUnit;
};
