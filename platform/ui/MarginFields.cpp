/*
 * Builds two pieces of a dialog: a group box with four labelled line edits, and an OK and Cancel
 * row wired to accept and reject. The Qt parents own the widgets, so the pointers handed back,
 * including those in `fields`, must not be deleted by the caller.
 */
#include "platform/ui/MarginFields.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bq {

QGroupBox* MakeMarginFields(QWidget* parent, const QString& title, const QString (&labels)[4], QLineEdit* (&fields)[4]) {
    auto* margins = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(margins);
    const char* names[] = {"marginLeft", "marginTop", "marginRight", "marginBottom"};
    // Left and right, then top and bottom.
    const int places[] = {0, 2, 1, 3};
    // Left, right, top, bottom is also the creation order, which Qt takes as the default tab
    // order.
    for (int i : {0, 2, 1, 3}) {
        fields[i] = new QLineEdit(margins);
        fields[i]->setObjectName(QLatin1String(names[i]));
        fields[i]->setMaximumWidth(fields[i]->fontMetrics().averageCharWidth() * 10);
        auto* label = new QLabel(labels[i], margins);
        label->setBuddy(fields[i]);
        // For the right margin, i is 2 and its place 1: row 0, label in column 2, field in column
        // 3.
        grid->addWidget(label, places[i] / 2, 2 * (places[i] % 2));
        grid->addWidget(fields[i], places[i] / 2, 2 * (places[i] % 2) + 1);
    }
    // The empty column 4 takes the spare width, keeping the fields together.
    grid->setColumnStretch(4, 1);
    return margins;
}

QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

}  // namespace bq
