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
#include "tests/seating_ui/SeatingDlgControls.h"

namespace seatingui {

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
