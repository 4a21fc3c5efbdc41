#pragma once

// Page Setup of a list: the header and footer printed on each page, with
// their fields, and the margins. It edits the properties it is given; OK
// keeps what was entered, and a value refused keeps the dialog open with
// the focus on it.

#include <QDialog>

#include "grids/CAGridPrintLayout.h"

class QLineEdit;

class CAGridPageSetupDlg : public QDialog {
    Q_OBJECT
public:
    CAGridPageSetupDlg(CAGridPrintProperties& properties, QWidget* parent = nullptr);

    void accept() override;

private:
    bool Exchange(bool save);

    CAGridPrintProperties& m_properties;
    QLineEdit* m_header;
    QLineEdit* m_footer;
    QLineEdit* m_margins[4];
};
