/*
 * Turns plan coordinates and palette rows into real mouse events, so that a test passes through
 * the same widgets as a user's click. PlanDocument supplies the document, the constructor opens
 * the window on it, and the accessors reach the view, canvas, controller and palette through that
 * one window. Placing something takes two clicks in order: ClickItem or ClickSeater picks it in
 * the palette, then ClickCanvas puts it on the plan. Both pickers first open the bar they need,
 * whatever bar is showing.
 */
#pragma once
// A floor-plan window on an event with eight seaters and an empty plan,
// shown and active offscreen, with helpers that click the palette's items
// and trees and the canvas as a user does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "../palette/StoredPlan.h"
#include "floorplan/ui/CAComponentsWnd.h"
#include "floorplan/ui/CAFloorplanView.h"
#include "floorplan/ui/CAFloorplanWindow.h"
#include "platform/core/Settings.h"

class PaletteWindowFixture : public PlanDocument, public ::testing::Test {
protected:
    PaletteWindowFixture() : PlanDocument(8), window(*doc) {
        doc->SetModifiedFlag(false);
        window.resize(1100, 760);
        window.show();
        QApplication::setActiveWindow(&window);
        // An ASSERT macro returns from its function and so cannot stand in a constructor; a window
        // that is not exposed is reported and the test runs on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        view().setFocus();
        QApplication::processEvents();
    }

    CAFloorplanView& view() { return *window.GetFloorplanView(); }
    QWidget* canvas() { return view().viewport(); }
    CAFloorplanController& controller() { return view().GetController(); }
    CAFloorplanViewport& viewport() { return view().GetViewport(); }
    CAComponentsWnd& palette() { return *window.GetComponentsWnd(); }

    QPoint At(double x, double y) {
        const dg::PointF d = viewport().ToDevice({x, y});
        // Rounds to the nearest pixel, where the cast alone would cut 12.7 down to 12.
        return QPoint(static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)));
    }
    void ClickCanvas(double x, double y, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(canvas(), Qt::LeftButton, mods, At(x, y));
    }

    // Clicks a command item of bar `bar` (0 Drawing, 1 Building, 2 Office, 3 Misc).
    void ClickItem(int bar, int command) {
        palette().setCurrentIndex(bar);
        QListWidget* list = palette().GetBarList(bar);
        QApplication::processEvents();
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == command) {
                // Scrolling comes before visualItemRect(), which answers in viewport coordinates
                // that change with the scroll position.
                list->scrollToItem(list->item(i));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
                return;
            }
        ADD_FAILURE() << "no item " << command;
    }
    // Puts a palette symbol on the plan with its centre at (x, y).
    void InsertSymbol(int bar, int command, double x, double y) {
        ClickItem(bar, command);
        ClickCanvas(x, y);
    }

    QTreeView* Tree(int sheet) { return palette().GetSeaterTree(sheet); }
    // Presses a seater's row of the first sheet's tree.
    void ClickSeater(int row, int sheet = 0) {
        // Bar and tab are switched and the events processed before the row's rectangle is asked
        // for, so that the tree is on show and laid out.
        palette().setCurrentIndex(CAComponentsWnd::kSeatersBar);
        palette().GetSeaterTabs()->setCurrentIndex(sheet);
        QApplication::processEvents();
        QTreeView* tree = Tree(sheet);
        const QModelIndex index = tree->model()->index(row, 0);
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    }
    QString RowText(int row, int sheet = 0) { return Tree(sheet)->model()->index(row, 0).data().toString(); }
    bool RowBold(int row, int sheet = 0) {
        return Tree(sheet)->model()->index(row, 0).data(Qt::FontRole).value<QFont>().bold();
    }

    static QString Artefact(const QString& name) {
        const QString dir = QCoreApplication::applicationDirPath() + "/../test-artefacts";
        QDir().mkpath(dir);
        return QDir(dir).absoluteFilePath(name + ".png");
    }
    void Shoot(QWidget& w, const QString& name) {
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(Artefact(name)));
    }

    // As a member it is built after the PlanDocument base, whose doc it needs, and destroyed
    // before it.
    CAFloorplanWindow window;
};
