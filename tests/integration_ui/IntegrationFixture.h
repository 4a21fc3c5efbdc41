#pragma once
// The program as it starts, with the parts of the program plugged in as the
// real one has them, and helpers that reach its commands the way a user
// does: through the menus, the toolbars and the Tasks bar.

#include <QAction>
#include <QEventLoop>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <deque>

#include "app/CATaskControlBar.h"
#include "tests/app_ui/AppFixture.h"
#include "tests/support/MessageBoxRecorder.h"

namespace integrationtest {

// Hands the modal windows that come up while the watcher lives to its
// handlers, the first window to the first handler and so on (polling, so
// that it also sees a dialog that a dialog opens). Each handler closes its
// window; one that comes when no handler is left is only counted.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QWidget*)> handle) {
        Then(std::move(handle));
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last) return;
            m_last = modal;
            ++m_seen;
            if (m_handlers.empty()) return;
            const std::function<void(QWidget*)> handle = std::move(m_handlers.front());
            m_handlers.pop_front();
            if (handle) handle(modal);
        });
        m_timer.start();
    }
    // How many modal windows came up.
    int Seen() const { return m_seen; }
    // The handler of the window after those handled so far.
    void Then(std::function<void(QWidget*)> handle) { m_handlers.push_back(std::move(handle)); }

private:
    std::deque<std::function<void(QWidget*)>> m_handlers;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    int m_seen = 0;
};

// The item of a command in a menu of the main window (150 or 151),
// submenus included; null when the menu has none.
inline QAction* FindMenuItem(CAMainFrame* frame, int menuId, int commandId) {
    std::function<QAction*(QMenu*)> find = [&](QMenu* menu) -> QAction* {
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                if (QAction* inner = find(action->menu())) return inner;
            } else if (action->objectName() == QString::number(commandId)) {
                return action;
            }
        }
        return nullptr;
    };
    for (QMenu* menu : frame->GetMenus(menuId))
        if (QAction* action = find(menu)) return action;
    return nullptr;
}

class IntegrationTest : public apptest::AppTest {
protected:
    void SetUp() override {
        apptest::AppTest::SetUp();
        // The real File New, as the program starts.
        plainNew = false;
    }

    QAction* MenuItem(int menuId, int commandId) { return FindMenuItem(Frame(), menuId, commandId); }
    // Chooses a menu item as a click does: refreshed as the menu opens, and
    // only when it is enabled. False when the item is missing or disabled.
    bool ChooseMenuItem(int commandId, int menuId = 151) {
        QAction* item = MenuItem(menuId, commandId);
        if (!item) return false;
        Commands().UpdateAll();
        if (!item->isEnabled()) return false;
        item->trigger();
        QCoreApplication::processEvents();
        return true;
    }
    // The toolbar button of a command on a bar of the main window.
    QToolButton* ToolbarButton(int barId, int commandId) {
        QToolBar* bar = Frame()->GetToolbar(barId);
        return bar ? qobject_cast<QToolButton*>(bar->widgetForAction(Commands().Action(commandId))) : nullptr;
    }
    bool ClickToolbarButton(int barId, int commandId) {
        Commands().UpdateAll();
        QToolButton* button = ToolbarButton(barId, commandId);
        if (!button || !button->isEnabled()) return false;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        return true;
    }
    // Runs the event loop until it has waited for events a while, as the
    // program does between the user's actions.
    static void LetTheProgramIdle() {
        QEventLoop loop;
        QTimer::singleShot(120, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Clicks item `index` (from 0) of the Tasks bar.
    void ClickTask(int index) {
        QListWidget* tasks = Frame()->GetTaskBar()->GetList();
        QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {},
                          tasks->visualItemRect(tasks->item(index)).center());
        QCoreApplication::processEvents();
    }
};

// The control of a dialog by its id (its object name).
template <class T>
T* Control(QWidget* dialog, int id) {
    return dialog->findChild<T*>(QString::number(id));
}

}  // namespace integrationtest
