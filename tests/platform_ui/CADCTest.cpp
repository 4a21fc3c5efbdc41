// Texts drawn through the device-context wrapper into a recorded picture:
// written once, as one line with its ampersands, where the alignment flags
// anchor it, with the height measured as on the screen.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include "common/ui/CADC.h"

namespace {

// The rectangle that the dark pixels of the picture cover when it is played
// onto a white page.
QRect InkOf(const QPicture& picture, QSize size) {
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawPicture(0, 0, picture);
    painter.end();
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    return ink;
}

struct Drawn {
    QRect ink;
    int height;
};

Drawn DrawIntoPicture(const char* text, CATextRect rect, unsigned format) {
    QPicture picture;
    int height = 0;
    {
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        CADC dc(painter);
        height = dc.DrawText(text, rect, format);
    }
    return {InkOf(picture, QSize(400, 200)), height};
}

TEST(CADCOnAPicture, TheTextIsAnchoredByItsAlignmentAsOneLine) {
    const CATextRect rect{50, 40, 350, 160};
    const int middleX = (rect.left + rect.right) / 2;
    const int middleY = (rect.top + rect.bottom) / 2;
    struct Case {
        unsigned format;
        int expectX;  // where the ink's anchor lies: -1 left, 0 centre, 1 right
        int expectY;  // -1 top, 0 middle, 1 bottom
    } cases[] = {{0, -1, -1},
                 {DT_CENTER | DT_VCENTER, 0, 0},
                 {DT_RIGHT | DT_BOTTOM, 1, 1},
                 {DT_CENTER | DT_WORDBREAK, 0, -1}};
    for (const Case& c : cases) {
        const Drawn drawn = DrawIntoPicture("Tom & Jerry", rect, c.format);
        ASSERT_FALSE(drawn.ink.isEmpty()) << c.format;
        // One line, however the flags ask to wrap.
        EXPECT_LT(drawn.ink.height(), drawn.height + 2) << c.format;
        const int tolerance = 6;
        const int anchorX = c.expectX < 0 ? drawn.ink.left() : c.expectX > 0 ? drawn.ink.right() : drawn.ink.center().x();
        const int wantX = c.expectX < 0 ? rect.left : c.expectX > 0 ? rect.right : middleX;
        const int anchorY = c.expectY < 0 ? drawn.ink.top() : c.expectY > 0 ? drawn.ink.bottom() : drawn.ink.center().y();
        const int wantY = c.expectY < 0 ? rect.top : c.expectY > 0 ? rect.bottom : middleY;
        EXPECT_NEAR(anchorX, wantX, tolerance) << c.format;
        EXPECT_NEAR(anchorY, wantY, tolerance) << c.format;
    }
}

TEST(CADCOnAPicture, AmpersandsAreWrittenButNotMeasured) {
    const CATextRect rect{0, 0, 400, 200};
    const Drawn plain = DrawIntoPicture("AB", rect, 0);
    const Drawn withPrefix = DrawIntoPicture("A&B", rect, 0);
    // The ampersand shows: the line is wider than without it.
    EXPECT_GT(withPrefix.ink.width(), plain.ink.width() + 4);
    EXPECT_EQ(withPrefix.height, plain.height);
}

}  // namespace
