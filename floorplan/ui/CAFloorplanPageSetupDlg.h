#pragma once
#include <QDialog>

struct CAFloorplanPageSetupModel;
class QComboBox;
class QLineEdit;
class QRadioButton;

// Page Setup of the floor plan: the paper, portrait or landscape, and the
// four margins in the unit the plan's page settings keep (inches or
// millimetres). It needs no printer. OK keeps what was entered; a value
// refused keeps the dialog open with the focus on it.
class CAFloorplanPageSetupDlg : public QDialog {
    Q_OBJECT
public:
    CAFloorplanPageSetupDlg(CAFloorplanPageSetupModel& page, QWidget* parent = nullptr);
    void accept() override;

private:
    bool Exchange(bool save);

    CAFloorplanPageSetupModel& m_page;
    QComboBox* m_paper;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QLineEdit* m_margins[4];
};
