#pragma once

// The controls of the seating dialogs as a user reaches them (by their ids,
// with keys and clicks), and a watch on the progress they paint.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include "tests/support/DialogControl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace seatingui {

using testsupport::Control;
inline void Click(QWidget& dlg, const char* id) { QTest::mouseClick(Control<QPushButton>(dlg, id), Qt::LeftButton); }
// Chooses an entry of a drop-down list with the keyboard, as a user does.
inline void Choose(QWidget& dlg, const char* id, int index) {
    auto* combo = Control<QComboBox>(dlg, id);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), index) << id;
}
inline QStringList Items(QWidget& dlg, const char* id) {
    QStringList items;
    auto* combo = Control<QComboBox>(dlg, id);
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}
// Guests 1010, unassigned 1121, seats 1012, available 1001, seaters
// 1119, occupancy 1115: "18 3 20 5 2 75.00".
inline std::string Figures(QWidget& dlg) {
    std::string out;
    for (const char* id : {"1010", "1121", "1012", "1001", "1119", "1115"})
        out += (out.empty() ? "" : " ") + Control<QLineEdit>(dlg, id)->text().toStdString();
    return out;
}
inline std::string Status(QWidget& dlg) { return Control<QLabel>(dlg, "1123")->text().toStdString(); }

// Every text the status line was painted with, and every position the
// progress bar took, while they are watched.
class ProgressWatch : public QObject {
public:
    ProgressWatch(QLabel* status, QProgressBar* bar) : m_status(status) {
        status->installEventFilter(this);
        connect(bar, &QProgressBar::valueChanged, this, [this](int value) { values.push_back(value); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_status && event->type() == QEvent::Paint) painted.push_back(m_status->text().toStdString());
        return false;
    }
    std::vector<std::string> painted;
    std::vector<int> values;

private:
    QLabel* m_status;
};

// What the status line showed during a run: the first step at once, then
// steps of the run in their order (as often as a screen shows them).
inline void ExpectPaintedSteps(const ProgressWatch& watch, const std::vector<std::string>& steps) {
    ASSERT_FALSE(watch.painted.empty());
    EXPECT_EQ(watch.painted.front(), steps.front());
    auto step = steps.begin();
    for (const std::string& painted : watch.painted) {
        step = std::find(step, steps.end(), painted);
        EXPECT_NE(step, steps.end()) << painted << " painted out of order";
    }
}

}  // namespace seatingui
