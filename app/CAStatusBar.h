#pragma once

// The main window's status bar: the message pane, which takes the room the
// others leave, and the three counters of guests, groups and seaters. Each
// pane may show its text in colours of its own; a pane set to fit its text
// is as wide as the text plus 6 pixels.
//
// Prompts of menu items and buttons show in the message pane while the
// pointer is on them; when they go, the pane's own text and default colours
// are back.

#include <QColor>
#include <QStatusBar>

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

    // The panes: 0 and the counter ids (3200-3202); null for other ids.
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

    std::map<int, QLabel*> m_panes;
    std::map<int, bool> m_fit;
};
