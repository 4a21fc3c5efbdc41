#pragma once
// The floor-plan window on a plan with seaters and fixtures, shown and
// active offscreen, with helpers that press, drag and type on the canvas.

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>

#include "../diagram/PlanFixture.h"
#include "floorplan/ui/CAFloorplanView.h"
#include "floorplan/ui/CAFloorplanWindow.h"

class WindowFixture : public SmallPlan, public ::testing::Test {
protected:
    WindowFixture() : window(*doc) {
        window.resize(1000, 700);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        view().setFocus();
        QApplication::processEvents();
    }

    CAFloorplanView& view() { return *window.GetFloorplanView(); }
    QWidget* canvas() { return view().viewport(); }
    CAFloorplanController& controller() { return view().GetController(); }
    CAFloorplanViewport& viewport() { return view().GetViewport(); }

    // The canvas pixel over a logical point, and over a component's centre.
    QPoint At(double x, double y) {
        const dg::PointF d = viewport().ToDevice({x, y});
        return QPoint(static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)));
    }
    QPoint CentreOf(const dg::CODComponent* c) {
        const dg::BoundsF b = c->GetBoundsF();
        return At((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    void Click(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(canvas(), Qt::LeftButton, mods, at);
    }
    // A drag in steps, as a hand makes it.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mousePress(canvas(), Qt::LeftButton, mods, from);
        for (int i = 1; i <= 6; ++i) {
            const QPoint p = from + (to - from) * i / 6;
            QMouseEvent move(QEvent::MouseMove, p, canvas()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, mods);
            QApplication::sendEvent(canvas(), &move);
        }
        QTest::mouseRelease(canvas(), Qt::LeftButton, mods, to);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(&view(), key, mods); }

    // Saves what the user sees under the build folder's test-artefacts.
    static QString Artefact(const QString& name) {
        const QString dir = QCoreApplication::applicationDirPath() + "/../test-artefacts";
        QDir().mkpath(dir);
        return QDir(dir).absoluteFilePath(name + ".png");
    }
    void Shoot(QWidget& w, const QString& name) {
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(Artefact(name)));
    }

    CAFloorplanWindow window;
};
