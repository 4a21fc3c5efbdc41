#pragma once

// The program on the small wedding of the guest-list tests, with the
// clipboard, drags and drops as the user makes them: the commands of the
// Edit menu, presses and drags of the mouse, and the drag events a drop
// delivers, with data the tests build by hand when it should be hostile.

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include "grids/ui/CAGridClipboard.h"
#include "grids/ui/CAGridDragDrop.h"
#include "model/CAClipboardData.h"
#include "tests/gridclip_ui/DragDrive.h"
#include "tests/gridedit_ui/GridEditFixture.h"

namespace gridclipui {

namespace Cmd = MenuResources::Cmd;

inline QString ItemMime(const char* itemClass) {
    return QString::fromStdString(ClipboardFormatToMimeType(RegisterModelClipboardFormat(itemClass)));
}

class ClipTest : public grideditui::GridEditTest {
protected:
    void SetUp() override {
        grideditui::GridEditTest::SetUp();
        QApplication::clipboard()->clear();
        m_previousHook = SetMessageBoxHook([this](const std::string& text, unsigned type) {
            messages.push_back(text);
            return DefaultMessageBoxAnswer(type);
        });
    }
    void TearDown() override {
        CAGridDragDrop::SetDragRunner({});
        CAGridProgressDialog::SetShowDelay(500);
        SetMessageBoxHook(m_previousHook);
        grideditui::GridEditTest::TearDown();
    }

    // The event is as it was before (the id counters stay raised: an id
    // given out is never given again), with no step more to undo.
    void ExpectUnchanged(const Before& before, const char* what) {
        EXPECT_EQ(WithoutCounters(Dump()), WithoutCounters(before.dump)) << what;
        EXPECT_EQ(UndoSteps(), before.steps) << what;
    }

    // The guests view of sheet A, active and showing its rows.
    CAGridView* GuestsView() {
        EXPECT_TRUE(Run(2021));
        auto* view = dynamic_cast<CAGridView*>(Frames(CAKind::kGuest).at(0)->GetView(0));
        view->GetGridWidget()->updateLayout();
        return view;
    }
    CAGuestsRegularView* GroupsView() {
        EXPECT_TRUE(Run(2022));
        CAGuestsRegularView* view = Regular(Frames(CAKind::kGroup).at(0), 0);
        view->GetGridWidget()->updateLayout();
        return view;
    }
    // Clicks on the row headers select whole rows, as the user does.
    static void SelectRows(bq::GridWidget* widget, int from, int to) {
        gridsui::Click(widget, from, 0);
        if (to != from) gridsui::Click(widget, to, 0, Qt::ShiftModifier);
    }
    // The ids of a sheet's guests, groups or seaters in order.
    std::vector<int> SheetIds(int kind, int sheet = 0) const {
        std::vector<int> out;
        for (int p = 0; p < Event().GetSheetItemCount(kind, sheet); ++p)
            out.push_back(Event().GetSheetItemId(kind, sheet, p));
        return out;
    }
    std::vector<int> Members(int groupId) const {
        const CAGroup* group = Event().m_groups.Find(groupId);
        return group ? std::vector<int>(group->m_members.begin(), group->m_members.end()) : std::vector<int>{};
    }
    std::string FirstName(int guestId) const {
        const CAGuest* guest = Event().m_guests.Find(guestId);
        return guest ? guest->GetFieldText(kFieldGuestFirstName) : "(none)";
    }

    std::vector<std::string> messages;

private:
    MessageBoxHook m_previousHook;
};

}  // namespace gridclipui
