/*
 * Keeps one QAction per command id in step with the router and sends triggers back through it. A
 * triggered proxy or mirror ends in Execute, which runs the command and then refreshes; idle
 * moments, a watched menu about to open and the deferred timer lead to the same UpdateAll. That
 * call fetches the route once and queries the id of each proxy along it, and Apply copies the
 * answer to the proxy and its mirrors. Mirrors are reached only through the proxy of their id, so
 * Mirror makes that proxy first.
 */
#include "platform/ui/CommandManager.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <algorithm>

#include "common/TextUtil.h"
#include "platform/ui/QtText.h"

namespace bq {
namespace {

// Refreshing every state takes well under a millisecond, but the loop goes
// idle after every mouse move: at most this often.
constexpr int kMinUpdateIntervalMs = 50;

// Splits the table text at its first line feed: "Open a file\nOpen" gives the prompt "Open a file"
// and the tip "Open". Without a line feed the whole text is the prompt and the tip is empty, which
// callers take as the sign to use a fallback.
QString PromptPart(int id, bool tip) {
    const std::string text = LoadResString(id);
    const std::size_t lf = text.find('\n');
    if (tip) return lf == std::string::npos ? QString() : ToQString(std::string_view(text).substr(lf + 1));
    return ToQString(std::string_view(text).substr(0, lf));
}

}  // namespace

CommandManager::CommandManager(CommandRouter& router, QObject* parent) : QObject(parent), m_router(router) {
    m_deferred.setSingleShot(true);
    connect(&m_deferred, &QTimer::timeout, this, &CommandManager::UpdateAll);
    // Without a dispatcher in this thread there is no idle signal, and states then change only
    // through Execute, watched menus and direct calls of UpdateAll.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CommandManager::OnAboutToBlock);
}

CommandManager::~CommandManager() = default;

QString CommandManager::Prompt(int id) { return PromptPart(id, false); }

QString CommandManager::Tip(int id) { return PromptPart(id, true); }

QAction* CommandManager::Action(int id) {
    if (auto it = m_proxies.find(id); it != m_proxies.end()) return it->second;
    auto* action = new QAction(this);
    action->setObjectName(QString::number(id));
    QString tip = Tip(id);
    if (tip.isEmpty()) tip = m_fallbackTexts.count(id) ? m_fallbackTexts[id] : Prompt(id);
    action->setText(tip);
    action->setToolTip(tip);
    action->setStatusTip(Prompt(id));
    // Stays disabled until a refresh has asked the route for the state.
    action->setEnabled(false);
    // The provider is asked only here, so it has to be set before an id is first used; a proxy
    // made earlier keeps its empty icon.
    if (m_icons) action->setIcon(m_icons(id));
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    m_proxies.emplace(id, action);
    return action;
}

QAction* CommandManager::AddMenuItem(QMenu* menu, int id, const QString& label) {
    auto* action = new QAction(label, menu);
    menu->addAction(action);
    Mirror(action, id);
    return action;
}

void CommandManager::Mirror(QAction* action, int id) {
    QAction* proxy = Action(id);
    action->setObjectName(QString::number(id));
    action->setStatusTip(proxy->statusTip());
    // An icon the caller gave the action wins over the command's own.
    if (action->icon().isNull()) action->setIcon(proxy->icon());
    action->setEnabled(proxy->isEnabled());
    action->setCheckable(proxy->isCheckable());
    action->setChecked(proxy->isChecked());
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    // Held weakly because the caller or the menu owns the action; Apply drops the entries that
    // have died.
    m_mirrors[id].push_back(action);
}

void CommandManager::SetFallbackText(int id, const QString& text) {
    m_fallbackTexts[id] = text;
    if (auto it = m_proxies.find(id); it != m_proxies.end() && Tip(id).isEmpty()) {
        it->second->setText(text);
        it->second->setToolTip(text);
    }
}

// Only the proxy gets the keys. The same key on a mirror in the same window would be ambiguous to
// Qt, and neither action would be triggered.
void CommandManager::SetShortcuts(int id, const QList<QKeySequence>& keys) {
    QAction* action = Action(id);
    action->setShortcuts(keys);
    // The proxy lives in the main window and answers its keys even while a
    // child window has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
}

bool CommandManager::Execute(int id) {
    const QPointer<CommandManager> self(this);
    const bool ran = m_router.Execute(id);
    // What the command changed shows at once, not at the next idle time
    // (unless the command took the window and its commands with it).
    if (self) UpdateAll();
    return ran;
}

void CommandManager::WatchMenu(QMenu* menu) { connect(menu, &QMenu::aboutToShow, this, &CommandManager::UpdateAll); }

std::vector<int> CommandManager::GetIds() const {
    std::vector<int> ids;
    for (const auto& [id, action] : m_proxies) ids.push_back(id);
    return ids;
}

void CommandManager::OnAboutToBlock() {
    if (m_updating || m_deferred.isActive()) return;
    // With the last refresh 20 ms ago, the timer is set for the remaining 30 ms. Dropping the
    // request instead could leave the last change unseen, since the loop may now sleep for long.
    if (m_sinceUpdate.isValid() && m_sinceUpdate.elapsed() < kMinUpdateIntervalMs) {
        m_deferred.start(kMinUpdateIntervalMs - static_cast<int>(m_sinceUpdate.elapsed()));
        return;
    }
    UpdateAll();
}

void CommandManager::UpdateAll() {
    // An update handler or hook that runs a nested event loop would get back here through the idle
    // signal; the flag stops that recursion.
    if (m_updating || (m_held && m_held())) return;
    m_updating = true;
    m_deferred.stop();
    try {
        const std::vector<CommandTarget*> route = m_router.GetRoute();
        for (const auto& [id, action] : m_proxies) Apply(id, CommandRouter::Query(id, route));
        // The returned state is dropped: these ids are queried only for what their update handlers
        // do.
        for (int id : m_idleIds) CommandRouter::Query(id, route);
        for (const auto& hook : m_idleHooks) hook();
    } catch (...) {
        // An update handler that throws leaves the states as they were; the
        // next refresh tries again.
    }
    // Counted from the end of the work, and also after an exception, so a handler that keeps
    // throwing is not retried at every idle moment.
    m_sinceUpdate.start();
    m_updating = false;
}

// Checkable is set before checked, since a check mark means nothing on an action that is not
// checkable. Qt flips a checkable action by itself when it is triggered, so the refresh after
// Execute also puts the mark back to what the update handler says.
void CommandManager::Apply(int id, const CommandState& state) {
    auto apply = [&state](QAction* action) {
        if (action->isEnabled() != state.IsEnabled()) action->setEnabled(state.IsEnabled());
        if (action->isCheckable() != state.IsCheckable()) action->setCheckable(state.IsCheckable());
        if (state.IsCheckable() && action->isChecked() != state.IsChecked()) action->setChecked(state.IsChecked());
    };
    apply(m_proxies[id]);
    if (auto it = m_mirrors.find(id); it != m_mirrors.end()) {
        auto& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(), [](const QPointer<QAction>& a) { return a.isNull(); }),
                   list.end());
        for (const QPointer<QAction>& mirror : list) apply(mirror.data());
    }
}

}  // namespace bq
