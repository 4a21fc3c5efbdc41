#pragma once

// The Qt face of the command layer: one proxy QAction per command id, shared
// by every toolbar and holding the command's shortcuts, and mirror actions
// for menu items (which keep the menu's own label). Triggering any of them
// runs the command along the router's route; their enabled and checked
// states are refreshed from the update handlers when the event loop goes
// idle and before a menu opens.
//
// A command's texts come from the string table entry of its id,
// "prompt\ntip": the prompt becomes the status-bar tip, the tip the tool tip
// and the proxy's text. Ids without an entry use the text given by
// SetFallbackText (the menu label without its mnemonic).

#include <QElapsedTimer>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/ui/Commands.h"

class QAction;
class QMenu;
class QWidget;

namespace bq {

class CommandManager : public QObject {
    Q_OBJECT
public:
    explicit CommandManager(CommandRouter& router, QObject* parent = nullptr);
    ~CommandManager() override;

    CommandRouter& GetRouter() { return m_router; }

    // The proxy of a command, made on first use.
    QAction* Action(int id);
    // A menu item for the command with the menu's own label; it mirrors the
    // proxy's state and icon and is owned by `parent`.
    QAction* AddMenuItem(QMenu* menu, int id, const QString& label);
    // Another action that runs the command and follows its state (a button
    // of a dialog, a menu-button of a toolbar); the caller owns it.
    void Mirror(QAction* action, int id);

    void SetFallbackText(int id, const QString& text);
    void SetShortcuts(int id, const QList<QKeySequence>& keys);
    // Icons are looked up through this (command id -> icon); null: none.
    void SetIconProvider(std::function<QIcon(int id)> provider) { m_icons = std::move(provider); }
    // Commands that have no action but whose update handlers must run on
    // every refresh (the status-bar counters).
    void AddIdleUpdate(int id) { m_idleIds.insert(id); }
    // Runs on every refresh, after the states (the window's title follows
    // the document this way).
    void AddIdleHook(std::function<void()> hook) { m_idleHooks.push_back(std::move(hook)); }

    // The status-bar prompt and the tool tip of a command.
    static QString Prompt(int id);
    static QString Tip(int id);

    // Refreshes every state now.
    void UpdateAll();
    // While `held` answers true nothing is refreshed (neither states nor
    // idle hooks): what the window shows stays as it was.
    void SetUpdateHold(std::function<bool()> held) { m_held = std::move(held); }
    // Refreshes before the menu is shown.
    void WatchMenu(QMenu* menu);
    // Runs a command now (along the route); true when a handler ran.
    bool Execute(int id);

    // All ids that have a proxy.
    std::vector<int> GetIds() const;

private:
    void OnAboutToBlock();
    void Apply(int id, const CommandState& state);

    CommandRouter& m_router;
    std::map<int, QAction*> m_proxies;
    std::map<int, std::vector<QPointer<QAction>>> m_mirrors;
    std::map<int, QString> m_fallbackTexts;
    std::set<int> m_idleIds;
    std::vector<std::function<void()>> m_idleHooks;
    std::function<QIcon(int)> m_icons;
    QElapsedTimer m_sinceUpdate;
    QTimer m_deferred;
    bool m_updating = false;
    std::function<bool()> m_held;
};

}  // namespace bq
