#pragma once

// Driving the Columns and Sheets dialogs as a user does: controls found by
// their ids, clicks on buttons and list rows, typing into boxes, and the
// tab order read from the focus chain.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include "tests/support/DialogControl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace columnsui {

using testsupport::Control;

inline void Click(QWidget& dlg, const char* id) {
    auto* button = Control<QAbstractButton>(dlg, id);
    EXPECT_TRUE(button->isEnabled()) << id << " is greyed";
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void ClickRow(QWidget& dlg, const char* id, int row) {
    auto* list = Control<QListWidget>(dlg, id);
    QListWidgetItem* item = list->item(row);
    ASSERT_TRUE(item) << id << " row " << row;
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    EXPECT_EQ(list->currentRow(), row);
}

inline int RowOf(QWidget& dlg, const char* id, const QString& text) {
    auto* list = Control<QListWidget>(dlg, id);
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text) return row;
    ADD_FAILURE() << text.toStdString() << " is not in " << id;
    return -1;
}

inline QStringList Rows(QWidget& dlg, const char* id) {
    QStringList rows;
    auto* list = Control<QListWidget>(dlg, id);
    for (int row = 0; row < list->count(); ++row) rows << list->item(row)->text();
    return rows;
}

// Replaces what the box holds by typing, as a user does.
inline void Type(QWidget& dlg, const char* id, const QString& text) {
    auto* edit = Control<QLineEdit>(dlg, id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(edit, c.toLatin1());
        else  // a character no key of the test's keyboard map gives
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Chooses an entry of a drop-down list with the keyboard.
inline void Choose(QWidget& dlg, const char* id, int index) {
    auto* combo = Control<QComboBox>(dlg, id);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), index) << id;
}

// The controls named by ids in the order the Tab key visits them, from the
// first id on; controls without an id are passed over.
inline std::vector<std::string> TabOrder(QWidget& dlg, const std::vector<std::string>& ids) {
    std::vector<std::string> order;
    QWidget* first = dlg.findChild<QWidget*>(QString::fromStdString(ids.front()));
    QWidget* w = first;
    do {
        const std::string name = w->objectName().toStdString();
        if (std::find(ids.begin(), ids.end(), name) != ids.end() &&
            std::find(order.begin(), order.end(), name) == order.end())
            order.push_back(name);
        w = w->nextInFocusChain();
    } while (w && w != first);
    return order;
}

// The push buttons' texts: there is no Cancel in dialogs that change the
// event as they go.
inline QStringList ButtonTexts(QWidget& dlg) {
    QStringList texts;
    for (QPushButton* b : dlg.findChildren<QPushButton*>()) texts << b->text();
    return texts;
}

}  // namespace columnsui
