#pragma once

// The main window's status bar: the message pane, which takes the room the
// others leave, and the three counters of guests, groups and seaters. Each
// pane may show its text in colours of its own; a pane set to fit its text
// is as wide as the text plus 6 pixels.
//
// At the right end, CAP and NUM show while Caps Lock and Num Lock are on;
// their panes keep their width when blank, so nothing moves.
//
// Prompts of menu items and buttons show in the message pane while the
// pointer is on them; when they go, the pane's own text and default colours
// are back.

#include <QColor>
#include <QStatusBar>

#include <functional>
#include <map>

class QLabel;

class CAStatusBar : public QStatusBar {
    Q_OBJECT
public:
    // The message pane's id.
    static constexpr int kMessagePane = 0;
    // The message pane never gets narrower than this.
    static constexpr int kMinMessageWidth = 100;
    // Room beside a fitted pane's text.
    static constexpr int kFitMargin = 6;

    explicit CAStatusBar(QWidget* parent = nullptr);

    // The lock keys that are on: bit 0 Caps Lock, bit 1 Num Lock.
    enum LockKeys : unsigned { kCapsLock = 1, kNumLock = 2 };
    using LockReader = std::function<unsigned()>;
    // Reads the lock keys from the X server; 0 where there is none.
    static unsigned ReadLockKeys();
    // The indicators' source (ReadLockKeys unless set); an empty reader
    // puts ReadLockKeys back.
    static void SetLockReader(LockReader reader);
    // Shows CAP and NUM as the lock keys are now.
    void UpdateIndicators();

    // The panes: 0, the counter ids (3200-3202) and the indicators (59137,
    // 59138); null for other ids.
    QLabel* GetPane(int paneId) const;
    QString GetPaneText(int paneId) const;
    // Sets the text; a null colour leaves that colour at the default.
    void SetPaneText(int paneId, const QString& text, const QColor* textColour = nullptr,
                     const QColor* backColour = nullptr);
    // From now on the pane is as wide as its text plus 6 pixels.
    void SetPaneFitText(int paneId);
    bool IsPaneFitText(int paneId) const;

private:
    void FitPane(int paneId);
    void ResetColours(QLabel* pane);

    static LockReader& Reader();

    std::map<int, QLabel*> m_panes;
    std::map<int, bool> m_fit;
};
