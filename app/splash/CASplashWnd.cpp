/*
 * Shows a start-up window that draws its own picture, centres itself and closes on a timer. The
 * constructor renders the picture once and starts the timer; paintEvent then draws the frame, the
 * stored picture and, on top, the version and notice texts. WaitForTimer can hold the caller until
 * the window has had its time. The window deletes itself on closing, so it must be created with
 * new and a pointer to it must not be used after that.
 */
#include "app/splash/CASplashWnd.h"

#include <QApplication>
#include <QEventLoop>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QStyle>
#include <QtMath>

#include <string>

#include "common/CAMultiLineText.h"
#include "common/TextUtil.h"
#include "common/ui/CADC.h"
#include "platform/ui/QtText.h"

namespace {

constexpr int kVersionLineId = 9602;  // "Banquora version %s"
constexpr int kNoticeId = 9603;       // the maker's notice
constexpr const char* kFallbackVersion = "1.0";

// The band at the bottom of the picture that the texts are written on.
constexpr int kBandHeight = 104;

// A round table seen from above with its chairs; `seated` of them taken.
void DrawRoundTable(QPainter& p, QPointF centre, qreal radius, int chairs, int seated) {
    const qreal chairRadius = radius * 0.3;
    for (int i = 0; i < chairs; ++i) {
        // Taking off a quarter turn puts chair 0 at the top. As y grows downwards, the others
        // follow clockwise, 45 degrees apart for eight chairs, so the taken seats fill clockwise
        // from the top.
        const qreal angle = 2 * M_PI * i / chairs - M_PI / 2;
        const QPointF at = centre + QPointF(qCos(angle), qSin(angle)) * (radius + chairRadius + 3);
        p.setPen(QPen(QColor(255, 255, 255, 170), 1.2));
        p.setBrush(i < seated ? QColor(232, 193, 112) : QColor(255, 255, 255, 40));
        p.drawEllipse(at, chairRadius, chairRadius);
    }
    // The bright spot lies up and to the left of the centre, which makes the flat disc look lit
    // from there.
    QRadialGradient top(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    top.setColorAt(0, QColor(255, 255, 255, 235));
    top.setColorAt(1, QColor(214, 226, 245, 215));
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
    p.setBrush(top);
    p.drawEllipse(centre, radius, radius);
}

// A long table with chairs along one side.
void DrawHeadTable(QPainter& p, const QRectF& table, int chairs) {
    const qreal chair = table.height() * 0.55;
    // Each chair is centred in an equal share of the table's length. A table 140 wide and 14 high
    // with 7 chairs has steps of 20 and chairs of 7.7, leaving 6.15 on either side.
    const qreal step = table.width() / chairs;
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.2));
    p.setBrush(QColor(232, 193, 112));
    for (int i = 0; i < chairs; ++i)
        p.drawRoundedRect(QRectF(table.left() + step * i + (step - chair) / 2, table.top() - chair - 4, chair, chair),
                          3, 3);
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRoundedRect(table, 4, 4);
}

// Starts from the application's font, so the splash keeps the desktop's typeface and only the size
// differs.
QFont SplashFont(qreal pointSize) {
    QFont font = QApplication::font();
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

}  // namespace

CASplashWnd::CASplashWnd(int displayMs)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Banquora");
    // Drawn at the screen's pixel ratio so that it stays sharp on high-resolution displays.
    m_picture = MakePicture(kPictureSize, devicePixelRatioF());
    // The window keeps a frame around the picture; it grows by the frame
    // so that the picture is never clipped, whatever the style's frame.
    m_frame = std::max(1, style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this));
    setFixedSize(kPictureSize + QSize(2 * m_frame, 2 * m_frame));
    // The window already has its final size here, which centring needs. Without a primary screen
    // its position is left to the system.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_timer.setSingleShot(true);
    // This connection must be made before any that WaitForTimer adds: Qt calls slots in the order
    // they were connected, so the window closes before the wait ends.
    connect(&m_timer, &QTimer::timeout, this, &QWidget::close);
    m_timer.start(displayMs);
    show();
}

// Any value except an empty one or "0" skips the wait; "1" and "no" both do.
bool CASplashWnd::SkipWaitRequested() {
    const QByteArray value = qgetenv("BANQUORA_NO_SPLASH_WAIT");
    return !value.isEmpty() && value != "0";
}

void CASplashWnd::WaitForTimer() {
    // A timer that has already fired would give no further timeout to wait for, so the call
    // returns at once.
    if (SkipWaitRequested() || !m_timer.isActive()) return;
    QEventLoop loop;
    // The splash closes on its timer first (connected earlier), then the
    // wait ends; a deadline of the wait's own ends it should the timer's
    // event never come.
    connect(&m_timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Ends the wait as well if the window is destroyed early by some other route.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // With 1500 ms left, this deadline falls at 2500 ms. The loop is its context object, so a
    // deadline still pending when the loop is gone is dropped.
    QTimer::singleShot(m_timer.remainingTime() + 1000, &loop, &QEventLoop::quit);
    // Painting and timers go on during the wait, while clicks and keys are held back until later.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // `this` may be gone from here on.
}

QPixmap CASplashWnd::MakePicture(const QSize& size, qreal pixelRatio) {
    // The pixmap has size times ratio real pixels, but all drawing below uses the logical size. A
    // new pixmap's contents are undefined; the sky and the band together cover it.
    QPixmap picture(size * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal sky = h - kBandHeight;
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient night(0, 0, w, sky);
    night.setColorAt(0, QColor(24, 41, 71));
    night.setColorAt(1, QColor(52, 89, 138));
    p.fillRect(QRectF(0, 0, w, sky), night);

    // Floor-plan paper behind the tables, on the right half.
    const qreal plan = w * 0.5;
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    for (qreal x = plan; x < w; x += 18) p.drawLine(QPointF(x, 0), QPointF(x, sky));
    for (qreal y = 9; y < sky; y += 18) p.drawLine(QPointF(plan, y), QPointF(w, y));

    DrawHeadTable(p, QRectF(plan + 30, 34, w - plan - 60, 14), 7);
    const struct {
        qreal x, y;
        int seated;
    } tables[] = {{plan + 45, 100, 8}, {plan + 125, 100, 5}, {plan + 205, 100, 8}, {plan + 85, 170, 2},
                  {plan + 165, 170, 0}};
    // A table reaches 33.4 units from its centre, chairs included. Neighbours in a row are 80
    // apart and the two rows are offset, so no chairs overlap.
    for (const auto& t : tables) DrawRoundTable(p, QPointF(t.x, t.y), 19, 8, t.seated);

    QFont title = SplashFont(28);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    const qreal margin = 26;
    p.drawText(QRectF(margin, 40, plan - margin - 10, 70), Qt::AlignLeft | Qt::AlignBottom | Qt::TextDontClip,
               "Banquora");
    p.setFont(SplashFont(10));
    p.setPen(QColor(214, 226, 245));
    p.drawText(QRectF(margin + 2, 118, plan - margin - 4, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               "Seating plans for every occasion");

    p.fillRect(QRectF(0, sky, w, kBandHeight), QColor(246, 242, 233));
    // The thin gold strip lies over the band's top edge, so it has to be drawn after the band.
    p.fillRect(QRectF(0, sky, w, 3), QColor(212, 168, 69));
    return picture;
}

std::string CASplashWnd::VersionLine() {
    std::string version;
    const QString appVersion = QCoreApplication::applicationVersion();
    // The converted version is a temporary that lives until the call ends, so its pointer is valid
    // while the text is formatted.
    return FormatResString(version, kVersionLineId,
                           appVersion.isEmpty() ? kFallbackVersion : bq::FromQStringLossy(appVersion).c_str());
}

std::string CASplashWnd::Notice() { return LoadResString(kNoticeId); }

// Works in two passes: both texts are measured first, then placed upwards from the bottom edge, so
// a longer notice pushes the version line up.
void CASplashWnd::PaintTexts(QPainter& painter, const QSize& picture, const std::string& version,
                             const std::string& notice) {
    // The desktop's own font for the version line, a size smaller for the
    // notice: the small print of the program's dialogs.
    const QFont versionFont = SplashFont(QApplication::font().pointSizeF());
    const QFont noticeFont = SplashFont(std::max(7.0, QApplication::font().pointSizeF() - 1));
    const int right = picture.width();
    const int bottom = picture.height();

    CADC dc(painter);
    painter.setFont(versionFont);
    // DT_CALCRECT only measures. The painter's font must be set before each measurement, and the
    // notice uses the same left and right limits as when drawn, so that it wraps into the same
    // lines.
    CATextRect line{60, 0, right - 60, bottom};
    const int h = DrawMultiLineText(dc, version, line, DT_CALCRECT, kTextRaised, true);
    painter.setFont(noticeFont);
    CATextRect small{40, 0, right - 20, bottom};
    const int n = DrawMultiLineText(dc, notice, small, DT_CALCRECT | DT_WORDBREAK, kTextRaised, true);

    // With h 16, n 39 and bottom 300, top is 300 - 56 - 39 - 6 = 199. The version line then takes
    // 199 to 215, and the notice runs from 219 to 258, leaving 42 free below.
    const int top = bottom - static_cast<int>(3.5 * h) - n - 6;
    painter.setBackgroundMode(Qt::TransparentMode);
    dc.SetTextColour(0x000000);
    painter.setFont(versionFont);
    CATextRect versionLine{60, top, right - 60, top + h};
    DrawMultiLineText(dc, version, versionLine, DT_SINGLELINE | DT_CENTER, kTextRaised, true);
    painter.setFont(noticeFont);
    CATextRect noticeBlock{40, top + h + 4, right - 20, bottom};
    DrawMultiLineText(dc, notice, noticeBlock, DT_WORDBREAK, kTextRaised, true);
}

void CASplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A raised frame, then the picture inside it.
    const QRect outer = rect();
    painter.setPen(palette().color(QPalette::Light));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so it is
    // shrunk to stay inside the window. The dark lines then cover its bottom and right sides.
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());
    painter.drawPixmap(m_frame, m_frame, m_picture);
    // Moves the origin to the picture's corner, since PaintTexts counts from there and knows
    // nothing of the frame.
    painter.translate(m_frame, m_frame);
    PaintTexts(painter, kPictureSize, VersionLine(), Notice());
}
