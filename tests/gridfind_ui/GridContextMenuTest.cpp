// The context menu of the lists and of the guest grids nested in them.

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include "GridCommandsFixture.h"

using namespace gridfindui;

namespace {

using GridContextMenuTest = GridCommandsTest;

struct MenuSeen {
    QStringList labels;  // without the keys; "-" for a separator
    QString shot;
};

// Right-clicks a cell of a grid's widget and reads the menu that opens;
// `choose` (a label) is then triggered, or the menu closed.
MenuSeen RightClick(bq::GridWidget* widget, int row, int col, const QString& choose = QString(),
                    const std::string& screenshot = std::string()) {
    MenuSeen seen;
    const QPoint pos = widget->cellRect(row, col).center();
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        if (!screenshot.empty()) apptest::SaveScreenshot(menu, screenshot);
        for (QAction* action : menu->actions()) {
            const QString label = action->isSeparator() ? QStringLiteral("-") : action->text().section('\t', 0, 0);
            seen.labels << label;
            if (label == choose) {
                menu->close();
                action->trigger();
                return;
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(widget->viewport(), &event);
    QApplication::processEvents();
    return seen;
}

const QStringList kEditing{"&Cut", "Co&py", "&Paste", "&Delete", "-", "Insert &Guest"};

TEST_F(GridContextMenuTest, EachListOffersItsOwnInsertCommand) {
    Open();
    CAGuestsRegularView* groups = Regular(Frames(CAKind::kGroup).at(0), 0);
    ASSERT_NE(groups, nullptr);
    const int a2 = Row(*groups, ids.a2);
    MenuSeen seen = RightClick(groups->GetGridWidget(), a2, Col(*groups, kFieldGroupComments), QString(),
                               "grid-context-menu");
    EXPECT_EQ(seen.labels, kEditing + QStringList{"Insert G&roup"});
    // The cell clicked became the current one.
    EXPECT_EQ(Current(*groups), (bq::GridCell{a2, Col(*groups, kFieldGroupComments)}));

    ASSERT_TRUE(Run(2021));
    CAGridView* guests = ActiveView();
    ASSERT_NE(guests, nullptr);
    EXPECT_EQ(RightClick(guests->GetGridWidget(), 2, Col(*guests, kFieldGuestFirstName)).labels, kEditing);

    // In the guests of a seater the menu is the seaters list's, and the view
    // stands in them.
    ASSERT_TRUE(Run(2023));
    CAGuestsRegularView* seaters = Regular(Frames(CAKind::kSeater).at(0), 0);
    ASSERT_NE(seaters, nullptr);
    const int ta1 = Row(*seaters, ids.ta1);
    ASSERT_TRUE(seaters->ExpandRow(ta1, true));
    QApplication::processEvents();
    CAGuestsGridWnd* nested = seaters->GetNestedWnd(bq::GridCore::LogicalRowOf(ta1));
    ASSERT_NE(nested, nullptr);
    CAGuestsGridImpl* seated = nested->GetImpl();
    seen = RightClick(nested, Row(*seated, ids.g[2]), Col(*seated, kFieldGuestLastName));
    EXPECT_EQ(seen.labels, kEditing + QStringList{"Insert &Seater"});
    EXPECT_EQ(seaters->GetActiveKind(), CAKind::kSeaterGuests);
    EXPECT_EQ(Current(*seated), (bq::GridCell{Row(*seated, ids.g[2]), Col(*seated, kFieldGuestLastName)}));
}

TEST_F(GridContextMenuTest, ItsCommandsGoToTheViewItWasOpenedOn) {
    Open();
    CAGuestsRegularView* groups = Regular(Frames(CAKind::kGroup).at(0), 0);
    ASSERT_NE(groups, nullptr);
    // Another window is the active one when the user right-clicks the
    // groups list.
    ASSERT_TRUE(Run(2021));
    ASSERT_NE(ActiveView(), groups);
    std::vector<int> ran;
    for (CAGridView* view : {static_cast<CAGridView*>(groups), ActiveView()})
        view->OnCommand(2041, [&ran, view] { ran.push_back(view->GetViewKind()); });

    RightClick(groups->GetGridWidget(), Row(*groups, ids.a1), Col(*groups, kFieldGroupName), "Insert G&roup");
    EXPECT_EQ(ran, (std::vector<int>{CAKind::kGroup}));
    EXPECT_EQ(ActiveView(), groups);
}

}  // namespace
