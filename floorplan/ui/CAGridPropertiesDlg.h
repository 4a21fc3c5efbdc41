#pragma once
#include <QColor>
#include <QDialog>

struct CAGridPropertiesModel;
class QCheckBox;
class QLineEdit;
class QPushButton;

// Grid Properties: whether the grid shows, snaps and snaps angles, its two
// spacings in the rulers' unit and its colour. OK keeps the dialog open on
// a spacing out of range, with the message and the focus on it.
class CAGridPropertiesDlg : public QDialog {
    Q_OBJECT
public:
    CAGridPropertiesDlg(CAGridPropertiesModel& page, QWidget* parent = nullptr);
    void accept() override;

private:
    void ShowColour();

    CAGridPropertiesModel& m_page;
    QCheckBox* m_show;
    QCheckBox* m_snap;
    QCheckBox* m_angleSnap;
    QLineEdit* m_horizontal;
    QLineEdit* m_vertical;
    QPushButton* m_colourButton;
    QColor m_colour;
};
