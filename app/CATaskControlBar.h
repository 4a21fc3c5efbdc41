#pragma once

// The Tasks bar docked at the left of the main window: six shortcuts to the
// commands a user needs most, each a large picture with a numbered label.
// A click runs the command through the application alone (not the views or
// frames); each of those commands checks for an open event itself.

#include <QDockWidget>

#include <functional>

class QListWidget;
class QListWidgetItem;

class CATaskControlBar : public QDockWidget {
    Q_OBJECT
public:
    // `run` receives the command id of a clicked item.
    CATaskControlBar(QWidget* parent, std::function<void(int commandId)> run);

    QListWidget* GetList() const { return m_list; }
    // Greys the items whose command cannot run now (`canRun` answers for a
    // command id).
    void UpdateStates(const std::function<bool(int commandId)>& canRun);
    // The width the bar docks with by default.
    static constexpr int kDefaultWidth = 150;

private:
    void OnItem(QListWidgetItem* item);

    QListWidget* m_list;
    std::function<void(int)> m_run;
};
