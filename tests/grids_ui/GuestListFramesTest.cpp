// The guest-list windows as the program opens them: a file opens its groups
// window, the View commands open (or bring forward) a window of each kind,
// each with a tab per sheet; titles carry the window's number; the tabs
// follow every sheet notice in every window of the kind and no other.

#include "GuestListFixture.h"
#include "common/MessageBox.h"
#include "model/CAUndoManager.h"
#include "tests/support/MessageBoxRecorder.h"

using namespace gridsui;

namespace {

using GuestListFramesTest = GuestListTest;

TEST_F(GuestListFramesTest, ViewCommandsOpenOneWindowPerKindWithATabPerSheet) {
    Open();
    // The file opens in its groups window, first tab current.
    ASSERT_EQ(Frames(CAKind::kGroup).size(), 1u);
    CAGuestsChildFrame* groups = Frames(CAKind::kGroup)[0];
    EXPECT_EQ(ActiveFrame(), groups);
    EXPECT_EQ(Tabs(groups), (QStringList{"A", "B"}));
    EXPECT_EQ(groups->GetTabWnd()->currentIndex(), 0);
    EXPECT_EQ(Main()->GetTabLabel(groups), QStringLiteral("Groups"));
    EXPECT_EQ(groups->GetView(1)->GetSheetIndex(), 1);
    EXPECT_EQ(RowIds(*groups->GetView(1)), (std::vector<int>{Event().GetSheet(CAKind::kGroup, 1).m_defaultId, ids.b1}));
    // A click on a sheet's tab brings its view forward with the keyboard
    // and the commands.
    QTabBar* beam = groups->GetTabWnd()->tabBar();
    QTest::mouseClick(beam, Qt::LeftButton, Qt::NoModifier, beam->tabRect(1).center());
    QApplication::processEvents();
    EXPECT_EQ(groups->GetActiveViewBase(), groups->GetView(1));
    EXPECT_EQ(QApplication::focusWidget(), groups->GetView(1)->GetGridWidget());
    EXPECT_EQ(app->GetActiveSheetIndex(), 1);
    ASSERT_TRUE(Run(57642));
    EXPECT_TRUE(groups->GetView(1)->GetCore().IsTableSelected());
    EXPECT_FALSE(groups->GetView(0)->GetCore().IsTableSelected());

    for (int kind : {CAKind::kGuest, CAKind::kSeater}) {
        ASSERT_TRUE(Run(CAApp::CommandFromViewKind(kind)));
        ASSERT_EQ(Frames(kind).size(), 1u) << kind;
        EXPECT_EQ(ActiveFrame(), Frames(kind)[0]);
        EXPECT_EQ(Tabs(Frames(kind)[0]), (QStringList{"A", "B"}));
        for (int tab = 0; tab < 2; ++tab)
            EXPECT_EQ(RowIds(*Frames(kind)[0]->GetView(tab)), ModelIds(*Frames(kind)[0]->GetView(tab)));
    }
    EXPECT_EQ(Main()->GetTabLabel(Frames(CAKind::kGuest)[0]), QStringLiteral("Guests"));
    EXPECT_EQ(Main()->GetTabLabel(Frames(CAKind::kSeater)[0]), QStringLiteral("Seaters"));

    // A view command brings the window of its kind forward; New Window makes
    // a second one, and both are numbered until one closes.
    ASSERT_TRUE(Run(2022));
    EXPECT_EQ(ActiveFrame(), groups);
    ASSERT_TRUE(Run(57648));
    ASSERT_EQ(Frames(CAKind::kGroup).size(), 2u);
    CAGuestsChildFrame* second = Frames(CAKind::kGroup)[1];
    EXPECT_EQ(ActiveFrame(), second);
    EXPECT_EQ(Main()->GetTabLabel(groups), QStringLiteral("Groups : 1"));
    EXPECT_EQ(Main()->GetTabLabel(second), QStringLiteral("Groups : 2"));
    EXPECT_EQ(Main()->GetTabLabel(Frames(CAKind::kGuest)[0]), QStringLiteral("Guests"));
    second->GetSubWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(Frames(CAKind::kGroup).size(), 1u);
    EXPECT_EQ(Main()->GetTabLabel(groups), QStringLiteral("Groups"));
    // Closing the windows leaves the event open.
    for (bq::ChildFrame* frame : Main()->GetChildFrames()) frame->GetSubWindow()->close();
    QApplication::processEvents();
    EXPECT_TRUE(Main()->GetChildFrames().empty());
    EXPECT_NE(GetCurrentDoc(), nullptr);
}

TEST_F(GuestListFramesTest, TabsFollowTheSheetsOfTheirKindInEveryWindow) {
    Open();
    ASSERT_TRUE(Run(57648));
    ASSERT_TRUE(Run(2021));
    const std::vector<CAGuestsChildFrame*> groups = Frames(CAKind::kGroup);
    ASSERT_EQ(groups.size(), 2u);
    CAGuestsChildFrame* guests = Frames(CAKind::kGuest)[0];
    auto expectTabs = [&](const QStringList& tabs, const char* step) {
        for (CAGuestsChildFrame* frame : groups) {
            EXPECT_EQ(Tabs(frame), tabs) << step;
            // The tab index is the sheet each view lists.
            for (int tab = 0; tab < frame->GetTabWnd()->count(); ++tab)
                EXPECT_EQ(RowIds(*frame->GetView(tab)), ModelIds(*frame->GetView(tab))) << step << " tab " << tab;
        }
        EXPECT_EQ(Tabs(guests), (QStringList{"A", "B"})) << step;
    };

    Event().InsertSheet(CAKind::kGroup, 1, "Mid");
    expectTabs({"A", "Mid", "B"}, "insert");
    EXPECT_EQ(groups[0]->GetTabWnd()->currentIndex(), 0);
    EXPECT_EQ(groups[1]->GetView(1)->GetSheetIndex(), 1);
    EXPECT_EQ(groups[1]->GetView(2)->GetSheetIndex(), 2);

    // An ampersand in a name is shown, not taken as a mnemonic.
    Event().RenameSheet(CAKind::kGroup, 1, "Aunts & Uncles");
    expectTabs({"A", "Aunts && Uncles", "B"}, "rename");

    // A moved sheet keeps its tab current where it lands.
    groups[0]->ActivateTab(0);
    Event().MoveSheet(CAKind::kGroup, 0, 2);
    expectTabs({"Aunts && Uncles", "B", "A"}, "move");
    EXPECT_EQ(groups[0]->GetTabWnd()->currentIndex(), 2);
    EXPECT_EQ(groups[0]->GetActiveViewBase(), groups[0]->GetView(2));

    ASSERT_TRUE(Event().DeleteSheet(CAKind::kGroup, 0));
    expectTabs({"B", "A"}, "delete");
    GetCurrentDoc()->GetUndoManager().Undo();
    QApplication::processEvents();
    expectTabs({"Aunts && Uncles", "B", "A"}, "undo delete");
}

// Types into a cell of a view, as a user does, leaving the edit open.
void TypeInto(CAGridView* view, int row, int col, const QString& text) {
    ASSERT_TRUE(view->GetCore().SetCurrentCell(row, col));
    view->GetGridWidget()->setFocus();
    for (const QChar c : text) {
        QWidget* target = view->GetGridWidget()->editor() ? view->GetGridWidget()->editor() : view->GetGridWidget();
        QTest::sendKeyEvent(QTest::KeyAction::Click, target, Qt::Key_unknown, c, Qt::NoModifier);
    }
    QApplication::processEvents();
    ASSERT_TRUE(view->GetCore().IsEditing());
}

TEST_F(GuestListFramesTest, OpenEditsAreStoredWhenTheEventIsSavedOrTheirWindowCloses) {
    Open();
    CAGridView* groups = Frames(CAKind::kGroup)[0]->GetView(0);
    TypeInto(groups, Row(*groups, ids.a2), Col(*groups, kFieldGroupName), "Aunts");
    ASSERT_TRUE(Run(2021));
    CAGridView* guests = Frames(CAKind::kGuest)[0]->GetView(0);
    TypeInto(guests, Row(*guests, ids.g[0]), Col(*guests, kFieldGuestFirstName), "Zed");
    ASSERT_TRUE(Run(57603));
    EXPECT_FALSE(GetCurrentDoc()->IsModified());
    EXPECT_EQ(Event().m_groups.Find(ids.a2)->GetFieldText(kFieldGroupName), "Aunts");
    EXPECT_EQ(Event().m_guests.Find(ids.g[0])->GetFieldText(kFieldGuestFirstName), "Zed");

    // A value the field refuses stops the save, with one message.
    ASSERT_TRUE(Run(2022));
    TypeInto(groups, Row(*groups, ids.a1), Col(*groups, kFieldGroupGiftValue), "many");
    {
        ScopedMessageBoxRecorder boxes;
        Run(57603);
        EXPECT_EQ(boxes.Count(), 1u);
    }
    EXPECT_TRUE(groups->GetCore().IsEditing());
    QTest::keyClick(groups->GetGridWidget()->editor(), Qt::Key_Escape);

    // A window closed by its tab while another is active keeps what was
    // typed in it.
    TypeInto(groups, Row(*groups, ids.a1), Col(*groups, kFieldGroupName), "Cousins");
    ASSERT_TRUE(Run(2021));
    Frames(CAKind::kGroup)[0]->GetSubWindow()->close();
    QApplication::processEvents();
    EXPECT_TRUE(Frames(CAKind::kGroup).empty());
    EXPECT_EQ(Event().m_groups.Find(ids.a1)->GetFieldText(kFieldGroupName), "Cousins");
}

TEST_F(GuestListFramesTest, AnEventWhoseOnlyChangeIsTypedInAnotherWindowAsksBeforeItCloses) {
    Open();
    CAGridView* groups = Frames(CAKind::kGroup)[0]->GetView(0);
    TypeInto(groups, Row(*groups, ids.a2), Col(*groups, kFieldGroupName), "Aunts");
    ASSERT_TRUE(Run(2021));
    ASSERT_FALSE(GetCurrentDoc()->IsModified());
    ScopedMessageBoxRecorder boxes({IDCANCEL});
    Run(57602);
    EXPECT_EQ(boxes.Count(), 1u);
    ASSERT_NE(GetCurrentDoc(), nullptr);
    EXPECT_EQ(Event().m_groups.Find(ids.a2)->GetFieldText(kFieldGroupName), "Aunts");
}

}  // namespace
