#pragma once

// The program's main window: a workbook in which every child frame (guest
// lists, floor plans, reports) is a worksheet with a tab along the bottom;
// the menu bar, which shows the menu without an event (150) or the event's
// menu (151); nine docking toolbars; the Tasks bar docked at the left; and
// the status bar with its counters. Its placement, the bars' layout and the
// toolbars' buttons are kept in the settings file.

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

#include "platform/ui/Commands.h"

class CAApp;
class CAStatusBar;
class CATaskControlBar;
class QMenu;
class QSplitter;
class QToolBar;

namespace bq {
class ChildFrame;
class CommandManager;
}  // namespace bq

class CAMainFrame : public QMainWindow, public bq::CommandTarget {
    Q_OBJECT
public:
    // Where the window and its bars are kept.
    static constexpr const char* kWorkspaceSection = "Workspace";
    static constexpr const char* kPlacementValue = "MainFrameWP";
    static constexpr const char* kBarStateSection = "Workspace\\Toolbars\\ToolBarsState";
    static constexpr const char* kBarStateValue = "BarState";
    static constexpr const char* kStatusBarValue = "StatusBar";
    // "Buttons<bar id>": the bar's buttons, command ids separated by commas
    // (0 a separator, -1 - i the i-th menu of the menu bar).
    static QString ButtonsValueName(int barId);

    CAMainFrame(CAApp& app, bq::CommandManager& commands);
    ~CAMainFrame() override;

    // Builds the window: the saved placement, the status bar, both menus,
    // the toolbars and the Tasks bar, then the saved layout of the bars and
    // the title. The window is not shown yet.
    bool Create();
    // Shows the window as it was last closed (maximized or not).
    void ShowAsSaved();

    // --- Workbook ---

    QMdiArea* GetMdiArea() const { return m_mdi; }
    // Puts a child frame into the workbook (as a new worksheet); the frame
    // shows once its document's template has run its initial update.
    void AddChildFrame(bq::ChildFrame* frame);
    // Puts the window of another kind of document (a report, a bq::Frame
    // that is no ChildFrame) into the workbook. `commands` answers for it on
    // the command route; `resourceId` names its help. The window shows it
    // title on its tab itself.
    void AddWorkbookWindow(QWidget* window, std::unique_ptr<bq::CommandTarget> commands, int resourceId);
    // The active worksheet's window, and the same when it is a child frame;
    // null for none (or one that is closing).
    QWidget* GetActiveWorkbookWindow() const;
    bq::ChildFrame* GetActiveChildFrame() const;
    // The commands of a workbook window on the route, and its resource.
    bq::CommandTarget* GetWorkbookCommands(QWidget* window) const;
    int GetWorkbookResource(QWidget* window) const;
    // The open child frames (not those closing): in the order they were
    // made, or with `topFirst` from the top of the window order.
    std::vector<bq::ChildFrame*> GetChildFrames(bool topFirst = false) const;
    // The workbook tab of a frame shows the frame's title.
    QString GetTabLabel(bq::ChildFrame* frame) const;
    void RefreshWorkbookTab(bq::ChildFrame* frame);

    // --- Menus and title ---

    // 150 or 151; -1 picks 151 while an event is open, else 150.
    void ActivateMenu(int menuId);
    int GetActiveMenu() const { return m_activeMenu; }
    // The top menus of a menu (150 or 151), in order.
    const std::vector<QMenu*>& GetMenus(int menuId) const;
    // "Banquora" or "<event title> - Banquora".
    void OnUpdateFrameTitle();

    // --- Bars ---

    CAStatusBar* GetStatusBar() const { return m_statusBar; }
    CATaskControlBar* GetTaskBar() const { return m_taskBar; }
    QToolBar* GetToolbar(int barId) const;
    const std::vector<QToolBar*>& GetToolbars() const { return m_toolbars; }
    std::vector<int> GetToolbarButtons(int barId) const;
    void SetToolbarButtons(int barId, const std::vector<int>& buttons);
    void ResetToolbar(int barId);
    // The label and icon a toolbar button of a menu id (negative) shows.
    QString MenuButtonLabel(int menuButtonId) const;

    // Writes the bars' layout and buttons, and the window's placement.
    void SaveBarState() const;
    void SavePlacement() const;

    // Shift+F1: the next click on a window shows that window's help.
    void EnterHelpMode();
    bool IsInHelpMode() const { return m_helpMode; }

    // Opens the Toolbars dialog (2020) and the Customize dialog (2052).
    void OnViewToolbars();
    void OnCustomize();

signals:
    void toolbarsChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu(int menuId);
    void BuildToolbars();
    void FillToolbar(QToolBar* bar, const std::vector<int>& buttons);
    void RegisterCommands();
    void RefreshRecentFiles(QMenu* fileMenu);
    void LoadBarState();
    bool RestorePlacement();
    void LeaveHelpMode();
    void ArrangeIcons();
    // The panes of the active window, when it has more than one shown.
    QSplitter* ActivePanes() const;
    // Gives the keyboard to the next (1) or previous (-1) pane.
    void MoveToPane(int step);

    CAApp& m_app;
    bq::CommandManager& m_commands;
    QMdiArea* m_mdi = nullptr;
    CAStatusBar* m_statusBar = nullptr;
    CATaskControlBar* m_taskBar = nullptr;
    std::vector<QToolBar*> m_toolbars;
    std::map<int, std::vector<int>> m_buttons;
    std::map<int, std::vector<QMenu*>> m_menus;
    struct WorkbookWindow {
        std::unique_ptr<bq::CommandTarget> commands;
        int resourceId;
    };
    std::map<QWidget*, WorkbookWindow> m_otherWindows;
    // The recent-file entries shown in each File menu, and the placeholder
    // they stand in for.
    std::map<QMenu*, QAction*> m_recentPlaceholders;
    std::map<QMenu*, std::vector<QAction*>> m_recentItems;
    int m_activeMenu = 0;
    bool m_stateRestored = false;
    bool m_helpMode = false;
};
