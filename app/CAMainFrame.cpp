/*
 * Builds the main window around an MDI workbook and joins its menus, toolbars, task pane and
 * status bar to one command manager. Create makes the widgets on which the command handlers and
 * the layout methods rely, so it must run before them. It builds the menus first, then the bars
 * that borrow from them, and applies the saved layout last; closeEvent writes that layout back.
 * Workbook windows are either child frames, which handle commands themselves, or other widgets
 * whose command target is kept in m_otherWindows. Help mode takes over the application's events
 * until a mouse press or Escape ends it.
 */
#include "app/CAMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include "app/CAApp.h"
#include "app/CAAppRules.h"
#include "app/CACustomizeDlg.h"
#include "app/CARecentFileList.h"
#include "app/CAStatusBar.h"
#include "app/CATaskControlBar.h"
#include "common/TextUtil.h"
#include "common/ui/QtResString.h"
#include "model/CAAccessors.h"
#include "model/CAEventDoc.h"
#include "platform/core/Settings.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/CommandIcons.h"
#include "platform/ui/CommandManager.h"
#include "platform/ui/QtText.h"
#include "resources/MenuResources.h"

namespace Cmd = MenuResources::Cmd;
using MenuResources::MenuEntry;

namespace {

// Version of the bars' layout bytes; a layout saved by another version is
// not applied.
constexpr int kBarStateVersion = 1;
// A stored button list longer than this is damaged and ignored.
constexpr int kMaxButtons = 200;
// "Click the window you want help about."
constexpr int kHelpModePrompt = 9087;
// Recent-file paths longer than this are shortened in the middle.
constexpr int kMaxRecentLabel = 60;

// "Align &Top\tUp" as a button text: "Align Top".
QString PlainLabel(const char* text) {
    // Without a tab indexOf gives -1, and left(-1) returns the whole text. Of a doubled ampersand
    // the pattern removes only the second, as the first is followed by another, so "A && B" ends
    // as "A & B".
    QString label = QString::fromLatin1(text);
    label = label.left(label.indexOf(QLatin1Char('\t')));
    label.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return label.replace(QStringLiteral("&&"), QStringLiteral("&")).trimmed();
}

// Button numbers have three ranges: 0 is a separator, a negative number a menu of the document
// menu bar, a positive one a command. A command is known when a default toolbar or a category of
// the customize dialog holds it. Stored lists pass through here, so numbers that no longer exist
// drop out.
bool IsKnownButton(int id) {
    if (id == 0) return true;
    if (id < 0) return id >= -static_cast<int>(MenuResources::GetMenu(MenuResources::kDocumentMenu).size());
    for (const auto& bar : MenuResources::GetDefaultToolbars())
        if (std::find(bar.buttons.begin(), bar.buttons.end(), id) != bar.buttons.end()) return true;
    for (const auto& category : MenuResources::GetCustomizeCategories())
        if (std::find(category.commands.begin(), category.commands.end(), id) != category.commands.end()) return true;
    return false;
}

// Writes a settings value only when it differs: each write replaces the
// whole file.
void WriteIfChanged(const char* section, const QString& name, const std::string& value) {
    const std::string key = name.toStdString();
    // HasValue is asked first so that a missing value is not taken for one equal to an empty
    // string, and an empty list still gets written.
    if (bq::Settings::HasValue(section, key) && bq::Settings::ReadString(section, key) == value) return;
    bq::Settings::WriteString(section, key, value);
}

QString RecentLabel(int index, const std::string& path) {
    QString shown = QString::fromStdString(path);
    const QString home = QDir::homePath();
    // The slash is part of the comparison, so with the home folder /home/ann the path /home/anna/x
    // is left as it is.
    if (!home.isEmpty() && shown.startsWith(home + QLatin1Char('/'))) shown = QLatin1Char('~') + shown.mid(home.size());
    // The cut keeps 28 characters from the front and 29 from the end, with three dots between: 60
    // in all. The end gets its share because the file name stands there.
    if (shown.size() > kMaxRecentLabel)
        shown = shown.left(kMaxRecentLabel / 2 - 2) + QStringLiteral("...") + shown.right(kMaxRecentLabel / 2 - 1);
    // Doubled only after the shortening, which could otherwise cut a pair in two and turn the rest
    // into a shortcut mark.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The first nine entries get their digit as shortcut key; from the tenth on the number is
    // plain text, since "&10" would claim the key 1 again.
    return index < 9 ? QStringLiteral("&%1 %2").arg(index + 1).arg(shown)
                     : QStringLiteral("%1 %2").arg(index + 1).arg(shown);
}

}  // namespace

QString CAMainFrame::ButtonsValueName(int barId) { return QStringLiteral("Buttons%1").arg(barId); }

CAMainFrame::CAMainFrame(CAApp& app, bq::CommandManager& commands) : m_app(app), m_commands(commands) {
    setObjectName(QStringLiteral("150"));
    setWindowIcon(bq::ProgramIcon());
}

CAMainFrame::~CAMainFrame() {
    // Takes the event filter off the application and gives the cursor back while the status bar
    // still exists.
    LeaveHelpMode();
    // The workbook's windows go while the frame they report to is whole.
    delete m_mdi;
    // The look-ups of active window and child frames test for null, so a late call finds no window
    // instead of a deleted workbook.
    m_mdi = nullptr;
}

// The order matters: toolbars take buttons from the menus, the saved layout needs bars and docks
// that already exist, and the command handlers use the task pane and the status bar.
bool CAMainFrame::Create() {
    RestorePlacement();

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("workbook"));
    // Child frames are worksheets with a tab each along the bottom; they
    // can still be cascaded and tiled.
    m_mdi->setViewMode(QMdiArea::TabbedView);
    m_mdi->setTabPosition(QTabWidget::South);
    m_mdi->setTabsClosable(true);
    m_mdi->setTabsMovable(true);
    m_mdi->setDocumentMode(true);
    // QMdiArea offers no access to its tab bar, and the bar exists only once the tabbed view is
    // set, so it is looked up here among the children.
    if (auto* tabs = m_mdi->findChild<QTabBar*>()) tabs->setExpanding(false);
    setCentralWidget(m_mdi);

    m_statusBar = new CAStatusBar(this);
    setStatusBar(m_statusBar);
    m_statusBar->SetPaneText(CAStatusBar::kMessagePane, bq::ToQString(CAAppRules::StatusPaneText(0, std::string())));

    // The shortcuts of the main window's accelerator table live on the
    // commands' proxies; the proxies sit in the window so that they work
    // with the focus anywhere in it.
    std::map<int, QList<QKeySequence>> keys;
    // A command may have several key combinations. They are gathered first, so that SetShortcuts
    // gets the full list in one call.
    for (const auto& accel : MenuResources::GetMainAccelerators())
        keys[accel.command].append(QKeySequence(QString::fromLatin1(accel.keys)));
    BuildMenu(MenuResources::kNoDocumentMenu);
    BuildMenu(MenuResources::kDocumentMenu);
    for (const auto& [id, list] : keys) {
        m_commands.SetShortcuts(id, list);
        addAction(m_commands.Action(id));
    }

    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
    BuildToolbars();

    m_taskBar = new CATaskControlBar(this, [this](int id) {
        // A task goes to the application alone, past views and frames.
        m_commands.GetRouter().Execute(id, {&m_app});
        m_commands.UpdateAll();
    });
    addDockWidget(Qt::LeftDockWidgetArea, m_taskBar);
    // The hook is handed to the command manager and not taken back, so it holds a QPointer and
    // does nothing once the frame is gone. The states are asked of the application alone, as the
    // tasks are also executed there.
    m_commands.AddIdleHook([self = QPointer<CAMainFrame>(this)] {
        if (self)
            self->m_taskBar->UpdateStates(
                [&app = self->m_app](int id) { return bq::CommandRouter::Query(id, {&app}).IsEnabled(); });
    });

    LoadBarState();
    RegisterCommands();
    ActivateMenu(-1);
    OnUpdateFrameTitle();
    setAcceptDrops(true);
    return true;
}

void CAMainFrame::ShowAsSaved() {
    if (windowState() & Qt::WindowMaximized)
        showMaximized();
    else
        show();
    // Only without a restored layout; otherwise the width the user had left would be overwritten
    // at each start.
    if (!m_stateRestored) resizeDocks({m_taskBar}, {CATaskControlBar::kDefaultWidth}, Qt::Horizontal);
}

// --- Menus ---

void CAMainFrame::BuildMenu(int menuId) {
    const auto entries = MenuResources::GetMenu(menuId);
    // The table is flat: Popup opens a level and End closes it, and the stack holds the menus now
    // open. Popups at the outermost level go to m_menus, those inside another go into that menu.
    // Items and separators outside a popup are passed over.
    std::vector<QMenu*> stack;
    std::vector<QMenu*>& tops = m_menus[menuId];
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
            case MenuEntry::Popup: {
                // An outermost menu belongs to the frame, not to the menu bar, and so survives
                // when ActivateMenu clears the bar.
                QMenu* menu = stack.empty() ? new QMenu(QString::fromLatin1(entry.text), this)
                                            : stack.back()->addMenu(QString::fromLatin1(entry.text));
                if (stack.empty()) tops.push_back(menu);
                m_commands.WatchMenu(menu);
                stack.push_back(menu);
                break;
            }
            case MenuEntry::End:
                if (!stack.empty()) stack.pop_back();
                break;
            case MenuEntry::Separator:
                if (!stack.empty()) stack.back()->addSeparator();
                break;
            case MenuEntry::Item: {
                if (stack.empty()) break;
                // The plain label is given to the command as well, for places that have no menu
                // text of their own.
                m_commands.SetFallbackText(entry.command, PlainLabel(entry.text));
                QAction* item = m_commands.AddMenuItem(stack.back(), entry.command, QString::fromLatin1(entry.text));
                if (entry.command == Cmd::kFileMruFirst) {
                    QMenu* fileMenu = stack.back();
                    // The table's one entry for recent files marks the place where
                    // RefreshRecentFiles puts the real ones each time the menu opens. It is kept
                    // for each menu, as both menu bars may have one.
                    m_recentPlaceholders[fileMenu] = item;
                    connect(fileMenu, &QMenu::aboutToShow, this, [this, fileMenu] { RefreshRecentFiles(fileMenu); });
                }
                break;
            }
        }
    }
}

const std::vector<QMenu*>& CAMainFrame::GetMenus(int menuId) const {
    // The method returns a reference, so an unknown menu needs an empty list that outlives the
    // call.
    static const std::vector<QMenu*> none;
    auto it = m_menus.find(menuId);
    return it == m_menus.end() ? none : it->second;
}

void CAMainFrame::ActivateMenu(int menuId) {
    // -1 means to choose by whether a document is current. Asking for the bar already shown
    // changes nothing, so repeated calls do not rebuild it.
    if (menuId == -1) menuId = GetCurrentDoc() ? MenuResources::kDocumentMenu : MenuResources::kNoDocumentMenu;
    if (menuId == m_activeMenu || !m_menus.count(menuId)) return;
    menuBar()->clear();
    for (QMenu* menu : m_menus[menuId]) menuBar()->addMenu(menu);
    m_activeMenu = menuId;
}

void CAMainFrame::RefreshRecentFiles(QMenu* fileMenu) {
    QAction* placeholder = m_recentPlaceholders[fileMenu];
    std::vector<QAction*>& items = m_recentItems[fileMenu];
    // Deleting an action also takes it out of the menu, so the items of the last opening disappear
    // here.
    for (QAction* item : items) delete item;
    items.clear();
    const std::vector<std::string> entries = CARecentFileList::Read();
    // With no recent file the placeholder stands, disabled.
    placeholder->setVisible(entries.empty());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int id = Cmd::kFileMruFirst + static_cast<int>(i);
        if (id > Cmd::kFileMruLast) break;
        auto* item = new QAction(RecentLabel(static_cast<int>(i), entries[i]), fileMenu);
        item->setToolTip(QString::fromStdString(entries[i]));
        // Each item goes directly before the placeholder, so the first entry stays uppermost. The
        // placeholder remains in the menu as the anchor even when it is hidden.
        fileMenu->insertAction(placeholder, item);
        // Item i stands for command kFileMruFirst + i, so the position in the list read just now
        // decides which file is opened. Entries past kFileMruLast have no command and are left
        // out.
        m_commands.Mirror(item, id);
        item->setStatusTip(bq::CommandManager::Prompt(Cmd::kFileMruFirst));
        items.push_back(item);
    }
    m_commands.UpdateAll();
}

void CAMainFrame::OnUpdateFrameTitle() {
    CAEventDoc* doc = GetCurrentDoc();
    const std::string title = CAAppRules::MainFrameTitle(doc ? &doc->GetTitle() : nullptr);
    const QString shown = bq::ToQString(title);
    // The title is set only when it differs, which makes frequent calls cheap.
    if (windowTitle() != shown) setWindowTitle(shown);
}

// --- Toolbars ---

void CAMainFrame::BuildToolbars() {
    bool firstTop = true;
    for (const auto& def : MenuResources::GetDefaultToolbars()) {
        auto* bar = new QToolBar(bq::LoadResQString(def.titleId), this);
        // The number as object name serves twice: GetToolbar finds the bar by it, and saveState
        // and restoreState use it to tell the bars apart. Changing it would lose saved positions.
        bar->setObjectName(QString::number(def.id));
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        bar->setIconSize(QSize(22, 22));
        if (def.dockRight) {
            addToolBar(Qt::RightToolBarArea, bar);
        } else {
            // A bar at the top starts a new row unless it is the first or its definition places it
            // next to another. Bars docked at the right do not count as the first.
            if (!firstTop && def.nextTo == 0) addToolBarBreak(Qt::TopToolBarArea);
            addToolBar(Qt::TopToolBarArea, bar);
            firstTop = false;
        }
        m_toolbars.push_back(bar);
        m_buttons[def.id] = def.buttons;
        FillToolbar(bar, def.buttons);
        if (!def.visible) bar->hide();
    }
}

QString CAMainFrame::MenuButtonLabel(int menuButtonId) const {
    const auto& menus = GetMenus(MenuResources::kDocumentMenu);
    // Menus are numbered from -1 downwards: -1 is index 0, -3 is index 2. Zero and positive
    // numbers have no menu and give an empty label.
    const std::size_t index = static_cast<std::size_t>(-menuButtonId - 1);
    if (menuButtonId >= 0 || index >= menus.size()) return QString();
    return menus[index]->title().remove(QLatin1Char('&'));
}

void CAMainFrame::FillToolbar(QToolBar* bar, const std::vector<int>& buttons) {
    bar->clear();
    const auto& menus = GetMenus(MenuResources::kDocumentMenu);
    for (int id : buttons) {
        if (id == 0) {
            bar->addSeparator();
        } else if (id < 0) {
            // A menu of the menu bar as a button that drops it down.
            const std::size_t index = static_cast<std::size_t>(-id - 1);
            // Only the menus really built count here; a number beyond them is passed over and the
            // other buttons still appear.
            if (index >= menus.size()) continue;
            QAction* action = menus[index]->menuAction();
            bar->addAction(action);
            // The tool button comes into being when the action is added, so it can be set up only
            // afterwards. InstantPopup opens the menu at a press on any part of the button.
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
                button->setPopupMode(QToolButton::InstantPopup);
                button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            }
        } else {
            bar->addAction(m_commands.Action(id));
        }
    }
}

QToolBar* CAMainFrame::GetToolbar(int barId) const {
    for (QToolBar* bar : m_toolbars)
        if (bar->objectName() == QString::number(barId)) return bar;
    return nullptr;
}

std::vector<int> CAMainFrame::GetToolbarButtons(int barId) const {
    auto it = m_buttons.find(barId);
    return it == m_buttons.end() ? std::vector<int>{} : it->second;
}

// Changes a bar while the program runs. Unknown numbers are dropped before the list is stored, so
// m_buttons and the visible bar agree, and SaveBarState later writes the same list. A bar that
// does not exist is ignored, without a signal.
void CAMainFrame::SetToolbarButtons(int barId, const std::vector<int>& buttons) {
    QToolBar* bar = GetToolbar(barId);
    if (!bar) return;
    std::vector<int> known;
    for (int id : buttons)
        if (IsKnownButton(id)) known.push_back(id);
    m_buttons[barId] = known;
    FillToolbar(bar, known);
    m_commands.UpdateAll();
    emit toolbarsChanged();
}

void CAMainFrame::ResetToolbar(int barId) {
    if (const auto* def = MenuResources::FindToolbar(barId)) SetToolbarButtons(barId, def->buttons);
}

// --- Saved state ---

void CAMainFrame::SaveBarState() const {
    WriteIfChanged(kBarStateSection, QString::fromLatin1(kBarStateValue),
                   saveState(kBarStateVersion).toBase64().toStdString());
    // isHidden tells whether the bar itself was switched off. isVisible would also be false
    // whenever the main window is not on the screen.
    WriteIfChanged(kBarStateSection, QString::fromLatin1(kStatusBarValue), m_statusBar->isHidden() ? "0" : "1");
    for (const auto& [id, buttons] : m_buttons) {
        std::string list;
        // The numbers are joined by commas, separators and menus included: 0 between 5 and -2 is
        // written as "5,0,-2". LoadBarState reads the same form.
        for (int button : buttons) list += (list.empty() ? "" : ",") + std::to_string(button);
        WriteIfChanged(kBarStateSection, ButtonsValueName(id), list);
    }
}

// Replaces the default buttons and positions by the saved ones. The buttons come first, so that
// restoreState arranges bars with their final content.
void CAMainFrame::LoadBarState() {
    for (QToolBar* bar : m_toolbars) {
        const int id = bar->objectName().toInt();
        const std::string name = ButtonsValueName(id).toStdString();
        // A missing value keeps the default buttons, while a stored empty list gives an empty bar:
        // the user may have removed every button.
        if (!bq::Settings::HasValue(kBarStateSection, name)) continue;
        const QString text = QString::fromStdString(bq::Settings::ReadString(kBarStateSection, name));
        const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (parts.size() > kMaxButtons) continue;
        std::vector<int> buttons;
        for (const QString& part : parts) {
            bool ok = false;
            const int button = part.trimmed().toInt(&ok);
            // Parts that are no number or name an unknown button are skipped one by one; the rest
            // of the list still counts.
            if (ok && IsKnownButton(button)) buttons.push_back(button);
        }
        m_buttons[id] = buttons;
        FillToolbar(bar, buttons);
    }
    const std::string state = bq::Settings::ReadString(kBarStateSection, kBarStateValue);
    if (!state.empty()) {
        const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(state));
        // restoreState returns false for damaged bytes or another version. m_stateRestored then
        // stays unset, and ShowAsSaved gives the task pane its default width.
        m_stateRestored = restoreState(bytes, kBarStateVersion);
    }
    if (bq::Settings::ReadInt(kBarStateSection, kStatusBarValue, 1) == 0) m_statusBar->hide();
}

void CAMainFrame::SavePlacement() const {
    WriteIfChanged(kWorkspaceSection, QString::fromLatin1(kPlacementValue), saveGeometry().toBase64().toStdString());
}

bool CAMainFrame::RestorePlacement() {
    const std::string saved = bq::Settings::ReadString(kWorkspaceSection, kPlacementValue);
    // A missing or damaged value leaves the default placement.
    if (saved.empty() || !restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(saved)))) {
        // The first start: a good size, in the middle of the screen.
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 800);
        // Nine tenths of the screen, but no more than 1100 by 760: on 1280 by 800 this gives 1100
        // by 720.
        const QSize size(std::min(1100, screen.width() * 9 / 10), std::min(760, screen.height() * 9 / 10));
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, screen));
        return false;
    }
    return true;
}

// --- Workbook ---

void CAMainFrame::AddChildFrame(bq::ChildFrame* frame) {
    QMdiSubWindow* sub = m_mdi->addSubWindow(frame);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(frame->windowIcon().isNull() ? bq::ProgramIcon() : frame->windowIcon());
    connect(frame, &bq::ChildFrame::titleChanged, this, &CAMainFrame::RefreshWorkbookTab);
}

void CAMainFrame::AddWorkbookWindow(QWidget* window, std::unique_ptr<bq::CommandTarget> commands, int resourceId) {
    // The entry owns the command target, so pointers from GetWorkbookCommands are valid only as
    // long as the window lives.
    m_otherWindows[window] = {std::move(commands), resourceId};
    // When destroyed is raised the window is no longer a whole widget; its address serves only as
    // the key to remove.
    connect(window, &QObject::destroyed, this, [this, window] { m_otherWindows.erase(window); });
    QMdiSubWindow* sub = m_mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(window->windowTitle());
    sub->setWindowIcon(window->windowIcon().isNull() ? bq::ProgramIcon() : window->windowIcon());
    // Such a window is shown as it is made.
    sub->show();
    m_mdi->setActiveSubWindow(sub);
}

QWidget* CAMainFrame::GetActiveWorkbookWindow() const {
    QMdiSubWindow* sub = m_mdi ? m_mdi->activeSubWindow() : nullptr;
    QWidget* window = sub ? sub->widget() : nullptr;
    // A frame that is already closing counts as no window, so commands do not reach it on its way
    // out.
    if (auto* frame = qobject_cast<bq::ChildFrame*>(window); frame && frame->IsClosing()) return nullptr;
    return window;
}

bq::ChildFrame* CAMainFrame::GetActiveChildFrame() const {
    return qobject_cast<bq::ChildFrame*>(GetActiveWorkbookWindow());
}

bq::CommandTarget* CAMainFrame::GetWorkbookCommands(QWidget* window) const {
    if (auto* frame = qobject_cast<bq::ChildFrame*>(window)) return frame;
    auto it = m_otherWindows.find(window);
    return it == m_otherWindows.end() ? nullptr : it->second.commands.get();
}

// A null window, or one the workbook does not know, counts as an event frame.
int CAMainFrame::GetWorkbookResource(QWidget* window) const {
    if (auto* frame = qobject_cast<bq::ChildFrame*>(window)) return frame->GetResourceId();
    auto it = m_otherWindows.find(window);
    return it == m_otherWindows.end() ? bq::ChildFrame::kEventFrameResource : it->second.resourceId;
}

std::vector<bq::ChildFrame*> CAMainFrame::GetChildFrames(bool topFirst) const {
    std::vector<bq::ChildFrame*> frames;
    if (!m_mdi) return frames;
    QList<QMdiSubWindow*> subs = m_mdi->subWindowList(topFirst ? QMdiArea::StackingOrder : QMdiArea::CreationOrder);
    // Qt lists the stacking order from the bottom up, so it is turned round to put the topmost
    // window first.
    if (topFirst) std::reverse(subs.begin(), subs.end());
    for (QMdiSubWindow* sub : subs)
        if (auto* frame = qobject_cast<bq::ChildFrame*>(sub->widget()); frame && !frame->IsClosing())
            frames.push_back(frame);
    return frames;
}

QString CAMainFrame::GetTabLabel(bq::ChildFrame* frame) const { return frame ? frame->windowTitle() : QString(); }

void CAMainFrame::RefreshWorkbookTab(bq::ChildFrame* frame) {
    if (QMdiSubWindow* sub = frame ? frame->GetSubWindow() : nullptr) sub->setWindowTitle(GetTabLabel(frame));
}

void CAMainFrame::ArrangeIcons() {
    // Minimized windows in a row along the bottom of the workbook.
    int x = 0;
    // Places the windows from left to right in the order they were made; x adds up the widths, so
    // three of 160 stand at 0, 160 and 320.
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) continue;
        const QSize size = sub->size();
        sub->move(x, m_mdi->viewport()->height() - size.height());
        x += size.width();
    }
}

// --- Commands of the frame ---

void CAMainFrame::RegisterCommands() {
    OnCommand(Cmd::kViewToolbars, [this] { OnViewToolbars(); });
    OnCommand(Cmd::kCustomize, [this] { OnCustomize(); });
    OnCommand(Cmd::kViewTaskBar, [this] { m_taskBar->setVisible(m_taskBar->isHidden()); });
    OnUpdate(Cmd::kViewTaskBar, [this](bq::CommandState& s) { s.SetCheck(!m_taskBar->isHidden()); });
    OnCommand(Cmd::kViewToolbar, [this] {
        // The command's number is also the number of the bar it switches. The bar is asked for by
        // isHidden, as are the check marks, so the toggle and its mark agree.
        if (QToolBar* bar = GetToolbar(Cmd::kViewToolbar)) bar->setVisible(bar->isHidden());
    });
    OnUpdate(Cmd::kViewToolbar, [this](bq::CommandState& s) {
        QToolBar* bar = GetToolbar(Cmd::kViewToolbar);
        s.SetCheck(bar && !bar->isHidden());
    });
    OnCommand(Cmd::kViewStatusBar, [this] { m_statusBar->setVisible(m_statusBar->isHidden()); });
    OnUpdate(Cmd::kViewStatusBar, [this](bq::CommandState& s) { s.SetCheck(!m_statusBar->isHidden()); });

    // Every window of the workbook is cascaded or tiled, a report window
    // as well as the event's.
    auto needWindow = [this](bq::CommandState& s) { s.Enable(!m_mdi->subWindowList().isEmpty()); };
    OnCommand(Cmd::kWindowCascade, [this] { m_mdi->cascadeSubWindows(); });
    OnUpdate(Cmd::kWindowCascade, needWindow);
    OnCommand(Cmd::kWindowTile, [this] { m_mdi->tileSubWindows(); });
    OnUpdate(Cmd::kWindowTile, needWindow);
    OnCommand(Cmd::kWindowArrange, [this] { ArrangeIcons(); });
    // Only minimized windows have icons to arrange.
    OnUpdate(Cmd::kWindowArrange, [this](bq::CommandState& s) {
        const QList<QMdiSubWindow*> subs = m_mdi->subWindowList();
        s.Enable(std::any_of(subs.begin(), subs.end(), [](QMdiSubWindow* sub) { return sub->isMinimized(); }));
    });
    OnCommand(Cmd::kContextHelp, [this] { EnterHelpMode(); });
    // F6 and Shift+F6 take the keyboard from pane to pane of the active
    // window (the floor plan's canvas and its palette).
    OnCommand(Cmd::kNextPane, [this] { MoveToPane(1); });
    OnCommand(Cmd::kPrevPane, [this] { MoveToPane(-1); });
    auto needPanes = [this](bq::CommandState& s) { s.Enable(ActivePanes() != nullptr); };
    OnUpdate(Cmd::kNextPane, needPanes);
    OnUpdate(Cmd::kPrevPane, needPanes);
}

QSplitter* CAMainFrame::ActivePanes() const {
    QWidget* window = GetActiveWorkbookWindow();
    auto* splitter = window ? window->findChild<QSplitter*>() : nullptr;
    if (!splitter) return nullptr;
    int shown = 0;
    // isVisibleTo asks about the pane itself, whatever the state of the windows around it. Each
    // visible pane adds one, and with fewer than two there is nowhere to move to.
    for (int i = 0; i < splitter->count(); ++i) shown += splitter->widget(i)->isVisibleTo(splitter);
    return shown > 1 ? splitter : nullptr;
}

void CAMainFrame::MoveToPane(int step) {
    QSplitter* splitter = ActivePanes();
    if (!splitter) return;
    const int count = splitter->count();
    QWidget* focus = QApplication::focusWidget();
    int current = -1;
    for (int i = 0; i < count && current < 0; ++i) {
        QWidget* pane = splitter->widget(i);
        if (focus && (pane == focus || pane->isAncestorOf(focus))) current = i;
    }
    // With the focus outside the panes the start is chosen so that the first step lands on pane 0
    // going forward and on the last pane going back.
    if (current < 0) current = step > 0 ? count - 1 : 0;
    for (int n = 1; n <= count; ++n) {
        // The remainder of a negative number is negative in C++, hence the added count: from pane
        // 0 of 2 with step -1, (-1 + 2) % 2 gives pane 1. The last round returns to the starting
        // pane, so the loop ends even when no other can take the keyboard.
        QWidget* pane = splitter->widget(((current + step * n) % count + count) % count);
        if (!pane->isVisibleTo(splitter)) continue;
        // The pane itself, or the first of its widgets that takes the
        // keyboard.
        QWidget* target = (pane->focusPolicy() & Qt::TabFocus) ? pane : nullptr;
        for (QWidget* child : pane->findChildren<QWidget*>()) {
            if (target) break;
            if (child->isVisibleTo(pane) && (child->focusPolicy() & Qt::TabFocus)) target = child;
        }
        if (!target) continue;
        target->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void CAMainFrame::OnViewToolbars() {
    CAToolbarsDlg dialog(*this, m_commands);
    const int result = dialog.exec();
    // The toolbars dialog reports its customize button through its result. The command runs only
    // after that dialog has ended, so the two are not open on top of each other.
    if (result == Cmd::kToolbarsCustomizeButton) m_commands.Execute(Cmd::kCustomize);
}

void CAMainFrame::OnCustomize() {
    CACustomizeDlg dialog(*this, m_commands);
    dialog.exec();
}

// --- Help mode ---

void CAMainFrame::EnterHelpMode() {
    // Override cursors are stacked. Entering twice would push two while LeaveHelpMode takes back
    // one, and the help cursor would stay.
    if (m_helpMode) return;
    m_helpMode = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    // The filter sits on the application, so it sees events for all its windows, dialogs included.
    qApp->installEventFilter(this);
    m_statusBar->showMessage(bq::LoadResQString(kHelpModePrompt));
}

void CAMainFrame::LeaveHelpMode() {
    // Callers need not know whether help mode is on: the destructor, closeEvent and the event
    // filter call this freely, and without the mode it does nothing.
    if (!m_helpMode) return;
    m_helpMode = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    if (m_statusBar) m_statusBar->clearMessage();
}

bool CAMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (!m_helpMode) return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        LeaveHelpMode();
        // The key is used up here, so Escape ends help mode without also cancelling something
        // else.
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // The workbook window the click fell in; none for the rest of the
        // main window.
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* window = nullptr;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(widget)) window = sub->widget();
        for (QWidget* w = widget; w && !window; w = w->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(w->parentWidget())) window = w;
        // Help mode ends before the help is asked for; otherwise the filter would still be in
        // place and swallow the next click. Returning true keeps the press from working the
        // control under it.
        LeaveHelpMode();
        m_app.ShowHelpOf(window);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Closing and dropped files ---

void CAMainFrame::closeEvent(QCloseEvent* event) {
    // The layout is kept also when the user then cancels at the save prompt.
    SaveBarState();
    // Both saves write only values that differ, so a close that the user cancels costs little.
    SavePlacement();
    if (!m_app.CloseEventForExit()) {
        event->ignore();
        return;
    }
    // Only reached when the exit goes ahead. The cursor and filter belong to the whole application
    // and are given back before it hears that the frame has closed.
    LeaveHelpMode();
    event->accept();
    m_app.OnMainFrameClosed();
}

void CAMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    // One local file among the dragged items is enough to accept. Other drags go to the base
    // class.
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
    QMainWindow::dragEnterEvent(event);
}

void CAMainFrame::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls()) return;
    for (const QUrl& url : data->urls()) {
        // Addresses that are not local files are passed over, so the first local one counts even
        // when it is not first in the list.
        if (!url.isLocalFile()) continue;
        event->acceptProposedAction();
        // One event is open at a time: the first file dropped is opened.
        const std::string path = QDir::cleanPath(url.toLocalFile()).toStdString();
        // The opening is queued and runs after the drop has been answered, so the program the file
        // was dragged from does not wait for loading or prompts. The path is copied into the call
        // because the event's data does not outlast this method.
        QMetaObject::invokeMethod(
            this, [this, path] { m_app.OpenDocumentFile(path); }, Qt::QueuedConnection);
        return;
    }
}
