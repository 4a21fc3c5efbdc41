#pragma once

// The margins box of the page-setup dialogs: four fields, left and right on
// the first line, top and bottom on the second, each with its label (the
// labels in the order left, top, right, bottom, as the fields are given
// back), and an OK and Cancel row with the dialog's command ids 1 and 2.

#include <QString>

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace bq {

QGroupBox* MakeMarginFields(QWidget* parent, const QString& title, const QString (&labels)[4], QLineEdit* (&fields)[4]);
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog);

}  // namespace bq
