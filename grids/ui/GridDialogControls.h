#pragma once

// Controls of the Columns and Sheets dialogs, made the same way: each
// named by its control id, buttons that never take Enter from the default.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <functional>
#include <string>
#include <vector>

#include "common/ui/CatchAndReport.h"
#include "platform/ui/QtText.h"

namespace griddlg {

inline QPushButton* Button(const char* text, const char* id, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(id);
    button->setAutoDefault(false);
    return button;
}

inline QCheckBox* Check(const char* text, const char* id, QWidget* parent) {
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(id);
    return check;
}

inline QLineEdit* Edit(const char* id, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(id);
    return edit;
}

inline QLabel* Label(const char* text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Close, the default button: these dialogs change the event as they go and
// have nothing to cancel.
inline QPushButton* CloseButton(QWidget* parent) {
    QPushButton* close = Button("Close", "1", parent);
    close->setDefault(true);
    return close;
}

// Close ends the dialog; Help opens the dialog's topic (`failedId` reports
// what the help window throws).
inline void ConnectCloseAndHelp(QDialog* dlg, QPushButton* close, QPushButton* help,
                                const std::function<void(int)>& topic, int resourceId, int failedId) {
    QObject::connect(close, &QPushButton::clicked, dlg, &QDialog::accept);
    help->setEnabled(static_cast<bool>(topic));
    QObject::connect(help, &QPushButton::clicked, dlg, [topic, resourceId, failedId] {
        bq::CatchAndReport(failedId, [&] { topic(resourceId); });
    });
}

// Fills a list with model texts and selects a row (-1 none), without
// telling the dialog: the selection is the page's already.
inline void FillList(QListWidget* list, const std::vector<std::string>& texts, int selection) {
    const QSignalBlocker block(list);
    list->clear();
    for (const std::string& text : texts) list->addItem(bq::ToQString(text));
    list->setCurrentRow(selection);
}

}  // namespace griddlg
