// The text surface over a painter, and the splash window that paints its
// texts through it: where the ink lands, how long the splash stays, and
// the switch that lets a test start skip the wait.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "app/splash/CASplashWnd.h"
#include "common/ui/CADC.h"
#include "tests/options_ui/UiTestSupport.h"

namespace {

QImage White(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The rows and columns that hold ink (anything clearly darker than the
// background): the smallest rectangle around them.
QRect Ink(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) box |= QRect(x, y, 1, 1);
    return box;
}

QFont TestFont() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont); }

void DrawSample(QPainter& painter) {
    painter.setFont(TestFont());
    painter.setPen(Qt::black);
    CADC dc(painter);
    CATextRect rect{10, 10, 190, 110};
    DrawMultiLineText(dc, "Seat the &bride's table first, then everyone else", rect,
                      DT_WORDBREAK | DT_CENTER | DT_VCENTER, kTextDeepRaised, true);
}

// On the screen a word-wrapped text is laid out line by line and centred as
// a block (a recorded picture writes it as one line: tests/platform_ui).
TEST(TextSurface, CentresAWrappedBlockOnTheScreen) {
    QImage direct = White({200, 120});
    {
        QPainter painter(&direct);
        DrawSample(painter);
    }
    ASSERT_FALSE(Ink(direct).isEmpty());
    // Several lines, centred as a block in the rectangle.
    const QRect ink = Ink(direct);
    EXPECT_GT(ink.height(), 2 * QFontMetrics(TestFont()).ascent());
    EXPECT_NEAR(ink.center().y(), 60, 4);
    EXPECT_NEAR(ink.center().x(), 100, 6);
}

TEST(TextSurface, ClipsToTheRectangleUnlessToldNot) {
    for (unsigned format : {0u, DT_NOCLIP}) {
        QImage image = White({300, 40});
        QPainter painter(&image);
        painter.setFont(TestFont());
        painter.setPen(Qt::black);
        CADC dc(painter);
        CATextRect rect{10, 5, 60, 35};
        dc.DrawText("MMMMMMMMMMMMMMMMMMMM", rect, DT_SINGLELINE | format);
        painter.end();
        EXPECT_EQ(Ink(image).right() >= 60, format == DT_NOCLIP) << format;
    }
}

TEST(TextSurface, MeasuresWithThePaintersFontAndLeavesThePainterAsItWas) {
    QImage image = White({100, 40});
    QPainter painter(&image);
    painter.setFont(TestFont());
    painter.setPen(QColor(0x12, 0x34, 0x56));
    {
        CADC dc(painter);
        EXPECT_EQ(dc.GetTextColour(), 0x563412u);
        CATextRect rect{5, 5, 95, 35};
        const int height = dc.DrawText("Banquora", rect, DT_CALCRECT | DT_SINGLELINE);
        const QFontMetrics metrics(TestFont());
        EXPECT_EQ(height, metrics.height());
        EXPECT_EQ(rect, (CATextRect{5, 5, 5 + metrics.horizontalAdvance("Banquora"), 5 + metrics.height()}));
        dc.SetTextColour(0x0000FF);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
    }
    EXPECT_TRUE(painter.isActive());
    EXPECT_EQ(painter.pen().color(), QColor(0x12, 0x34, 0x56));
}

TEST(Splash, ShowsCentredForItsTimeAndThenGoes) {
    // Timed from the splash's making, where its own timer starts, so that a
    // slow screenshot under load cannot eat into the time measured.
    QElapsedTimer clock;
    clock.start();
    QPointer<CASplashWnd> splash = new CASplashWnd(200);
    EXPECT_TRUE(splash->isVisible());
    const QSize picture = CASplashWnd::kPictureSize;
    EXPECT_GT(splash->width(), picture.width()) << "the frame is added, the picture not clipped";
    EXPECT_EQ(splash->width() - picture.width(), splash->height() - picture.height());
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((splash->geometry().center() - centre).manhattanLength(), 2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    SaveScreenshot(*splash, "splash");

    splash->WaitForTimer();
    EXPECT_GE(clock.elapsed(), 190);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull()) << "it closed itself on its timer";
}

TEST(Splash, ATestStartNeedNotWait) {
    qputenv("BANQUORA_NO_SPLASH_WAIT", "0");
    EXPECT_FALSE(CASplashWnd::SkipWaitRequested());
    qputenv("BANQUORA_NO_SPLASH_WAIT", "1");
    QPointer<CASplashWnd> splash = new CASplashWnd(300);
    QElapsedTimer clock;
    clock.start();
    splash->WaitForTimer();
    EXPECT_LT(clock.elapsed(), 150);
    EXPECT_TRUE(splash && splash->isVisible()) << "it still shows";
    qunsetenv("BANQUORA_NO_SPLASH_WAIT");
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 3000));
}

TEST(Splash, ALongerNoticeMovesTheTextsUp) {
    const QSize size = CASplashWnd::kPictureSize;
    const std::string notice = CASplashWnd::Notice();
    QRect ink[2];
    for (int i = 0; i < 2; ++i) {
        QImage image = White(size);
        QPainter painter(&image);
        CASplashWnd::PaintTexts(painter, size, CASplashWnd::VersionLine(), i == 0 ? notice : notice + " " + notice);
        painter.end();
        ink[i] = Ink(image);
        ASSERT_FALSE(ink[i].isEmpty());
        EXPECT_LT(ink[i].bottom(), size.height() - 10) << "room below";
        EXPECT_GE(ink[i].left(), 40);
        EXPECT_LE(ink[i].right(), size.width() - 20);
    }
    EXPECT_LT(ink[1].top(), ink[0].top());
}

}  // namespace
