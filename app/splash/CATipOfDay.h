#pragma once

// The tip of the day: one tip of the tip file at a time, Next Tip for the
// following one (after the last comes the first again), and the "Show tips
// at startup" box. Start-up reads the box and the index of the tip the
// dialog ended on back when it closes.

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;

class CATipOfDay : public QDialog {
    Q_OBJECT
public:
    // Shows the tip at `firstTip` (wrapped into the file's tips). `help`
    // opens the dialog's help topic; the dialog stays open.
    CATipOfDay(const QString& tipFile, long long firstTip, bool showAtStartup, QWidget* parent = nullptr,
               std::function<void()> help = {});

    bool HasTips() const { return !m_tips.isEmpty(); }
    int GetCurrentTip() const { return m_current; }
    bool GetShowAtStartup() const;
    QString GetTipText() const;

private:
    void ShowTip();
    void OnNext();

    QStringList m_tips;
    int m_current = 0;
    std::function<void()> m_help;
    QLabel* m_text;
    QCheckBox* m_showAtStartup;
};

// The last step of start-up: when the option asks for it, the tip after
// the one shown last, in a modal dialog; afterwards the box and the tip it
// ended on are stored. A tip file without tips shows nothing and stores
// nothing. `tipShowing` hears true before the dialog shows and false when
// it has gone (the application lets a second start hand over its file
// meanwhile). Returns whether the dialog was shown.
bool ShowStartupTipOfDay(const QString& tipFile, QWidget* parent = nullptr,
                         const std::function<void(bool)>& tipShowing = {}, std::function<void()> help = {});
