#pragma once

// The seating dialogs on small events, driven with keys and clicks: the
// windows that would follow the event stand as a recorder of the change
// notices, the wait cursor and the message boxes as recorders too.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/MessageBox.h"
#include "model/CAAccessors.h"
#include "platform/core/Document.h"
#include "tests/options_ui/UiTestSupport.h"
#include "tests/seating/SeatingFixture.h"

namespace seatingui {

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

// Stands for the open grids and floor plan: every notice they would get,
// with the id of its item as it was when the notice came.
class NoticeLog : public CAModelChangeListener {
public:
    NoticeLog() { AddModelChangeListener(this); }
    ~NoticeLog() override { RemoveModelChangeListener(this); }
    void OnModelChange(int code, const CAModelChange& args) override {
        notices.insert({code, args.item ? args.item->GetId() : -1});
    }
    bool Has(int code, int id) const { return notices.count({code, id}) != 0; }
    std::set<std::pair<int, int>> notices;
};

class SeatingDialogTest : public seating::SeatingTest {
protected:
    void SetUp() override {
        bq::DocumentHooks hooks;
        hooks.waitCursor = [this](bool wait) { waitCursor.push_back(wait); };
        bq::SetDocumentHooks(hooks);
    }
    void TearDown() override {
        bq::SetDocumentHooks({});
        seating::SeatingTest::TearDown();
    }

    template <class T>
    static T* Control(QWidget& dlg, const char* id) {
        T* control = dlg.findChild<T*>(id);
        EXPECT_TRUE(control) << id;
        return control;
    }
    static void Click(QWidget& dlg, const char* id) { QTest::mouseClick(Control<QPushButton>(dlg, id), Qt::LeftButton); }
    // Chooses an entry of a drop-down list with the keyboard, as a user does.
    static void Choose(QWidget& dlg, const char* id, int index) {
        auto* combo = Control<QComboBox>(dlg, id);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->currentIndex(), index) << id;
    }
    static QStringList Items(QWidget& dlg, const char* id) {
        QStringList items;
        auto* combo = Control<QComboBox>(dlg, id);
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items;
    }
    // Guests 1010, unassigned 1121, seats 1012, available 1001, seaters
    // 1119, occupancy 1115: "18 3 20 5 2 75.00".
    static std::string Figures(QWidget& dlg) {
        std::string out;
        for (const char* id : {"1010", "1121", "1012", "1001", "1119", "1115"})
            out += (out.empty() ? "" : " ") + Control<QLineEdit>(dlg, id)->text().toStdString();
        return out;
    }
    static std::string Status(QWidget& dlg) { return Control<QLabel>(dlg, "1123")->text().toStdString(); }

    // Where every guest sits, and which seaters there are.
    struct Places {
        std::map<int, int> seatOf;
        std::set<int> seaters;
    };
    Places Now() const {
        Places places;
        for (const auto& [id, guest] : event.m_guests) places.seatOf[id] = guest.m_seaterId;
        for (const auto& [id, seater] : event.m_seaters) places.seaters.insert(id);
        return places;
    }
    // The open windows follow when every guest that changed seater, and
    // every seater made or deleted, was announced as such.
    static void ExpectAnnounced(const NoticeLog& notices, const Places& from, const Places& to) {
        for (const auto& [guest, seater] : to.seatOf) {
            if (from.seatOf.count(guest) && from.seatOf.at(guest) != seater) {
                EXPECT_TRUE(notices.Has(0x112, guest) && notices.Has(0x111, guest))
                    << "guest " << guest << " moved unannounced";
            }
        }
        for (int seater : to.seaters) {
            if (!from.seaters.count(seater)) {
                EXPECT_TRUE(notices.Has(0x131, seater)) << "seater " << seater << " made unannounced";
            }
        }
        for (int seater : from.seaters) {
            if (!to.seaters.count(seater)) {
                EXPECT_TRUE(notices.Has(0x132, seater)) << "seater " << seater << " deleted unannounced";
            }
        }
    }

    std::vector<bool> waitCursor;
};

}  // namespace seatingui
