#pragma once

// The splash window: the program's picture (drawn in code), its version
// line and the maker's notice, shown centred on the screen at once while
// start-up builds the main window, for at least kDisplayMs. It closes (and
// deletes) itself when its timer runs out.
//
// Start-up waits for that timer before it opens the file of the command
// line. A second start that only hands its file to the running program
// does that before any splash is made, so it is never held up. Tests and
// scripts that start the program can set the environment variable
// BANQUORA_NO_SPLASH_WAIT=1: the splash then still shows, but WaitForTimer
// returns at once.

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <string>

class QPainter;

class CASplashWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDisplayMs = 2500;

    explicit CASplashWnd(int displayMs = kDisplayMs);

    // Runs the events of painting and timers, but none of the user's input,
    // until the splash's timer has run out (and so the splash has gone).
    // The splash may be deleted by the time it returns.
    void WaitForTimer();
    // Whether BANQUORA_NO_SPLASH_WAIT asks start-up not to wait.
    static bool SkipWaitRequested();

    // The picture, `size` device-independent pixels at the pixel ratio.
    static QPixmap MakePicture(const QSize& size, qreal pixelRatio);
    static constexpr QSize kPictureSize{520, 320};

    // The version line and the maker's notice (Windows-1252), laid out
    // from the bottom of the picture up, so that a longer notice moves them
    // up. The painter's origin is the picture's top-left corner.
    static void PaintTexts(QPainter& painter, const QSize& picture, const std::string& version,
                           const std::string& notice);
    // The program's own: its version and its maker's notice.
    static std::string VersionLine();
    static std::string Notice();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QTimer m_timer;
    int m_frame;
};
