/*
 * Creates labelled lists, separator lines and buttons, places them in the caller's layout and
 * gives them the caller's widget as parent, which owns and deletes them.
 */
#pragma once

// Building blocks of the seating dialogs' layouts.

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "platform/ui/QtText.h"

namespace seatingdlg {

// A drop-down list with its label in the first two columns of `row`.
inline QComboBox* AddList(QGridLayout* grid, int row, const char* label, const char* id, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(id);
    auto* text = new QLabel(label, parent);
    text->setBuddy(combo);
    grid->addWidget(text, row, 0);
    grid->addWidget(combo, row, 1);
    return combo;
}

// Appends without clearing, so filling the same list twice shows its items twice.
inline void Fill(QComboBox* combo, const std::vector<std::string>& items) {
    for (const std::string& item : items) combo->addItem(bq::ToQString(item));
}

inline void AddEtchedLine(QGridLayout* grid, int row, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Spans the columns the grid has at this moment, so add the widest row first.
    grid->addWidget(line, row, 0, 1, grid->columnCount());
}

inline QPushButton* AddButton(QLayout* column, const char* text, const char* id, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(id);
    // In a dialog, buttons are auto-default, and Enter could press this one.
    button->setAutoDefault(false);
    column->addWidget(button);
    return button;
}

}  // namespace seatingdlg
