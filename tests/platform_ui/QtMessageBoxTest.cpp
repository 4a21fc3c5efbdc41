#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "common/MessageBox.h"
#include "common/ui/QtMessageBox.h"

using namespace bq;

// A message asked while a window that closes itself (the splash) is the
// active one must neither go with it nor take the program down.
TEST(QtMessageBoxTest, AMessageOutlivesAWindowThatClosesItself) {
    QWidget main;
    main.show();
    QPointer<QWidget> splash = new QWidget(nullptr, Qt::SplashScreen);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    QApplication::setActiveWindow(splash);
    EXPECT_NE(MessageBoxParent([&] { return &main; }), splash.data());

    QTimer::singleShot(30, splash, [&] { splash->close(); });
    bool stillShown = false;
    QTimer::singleShot(200, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        stillShown = box != nullptr;
        if (box) box->button(QMessageBox::Yes)->click();
    });
    const int answer =
        ShowQtMessageBox("Unable to load the event file 'x.event'", MB_YESNO, MessageBoxParent([&] { return &main; }));
    EXPECT_TRUE(splash.isNull());
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(answer, IDYES);
}

// Should the window carrying a box go anyway, the box answers as one nobody
// saw does, rather than crash.
TEST(QtMessageBoxTest, ABoxWhoseParentGoesAnswersWithTheSafeButton) {
    QPointer<QWidget> owner = new QWidget;
    owner->show();
    QTimer::singleShot(50, [&] { delete owner.data(); });
    EXPECT_EQ(ShowQtMessageBox("Delete everything?", MB_YESNO, owner), IDNO);
}
