#pragma once

// The Toolbars dialog (which bars show) and the Customize dialog (which bars
// show, and which buttons each holds, chosen from the command categories).
// Both act on the main window at once; Close ends them.

#include <QDialog>
#include <QWidget>

class CAMainFrame;
class QComboBox;
class QListWidget;
class QPushButton;

namespace bq {
class CommandManager;
}

// The list of the toolbars with a box each to show or hide it, and Reset,
// which puts the chosen bar's buttons back as they were at first.
class CAToolbarListPage : public QWidget {
    Q_OBJECT
public:
    explicit CAToolbarListPage(CAMainFrame& frame, QWidget* parent = nullptr);
    QListWidget* GetList() const { return m_list; }

private:
    void Refresh();

    CAMainFrame& m_frame;
    QListWidget* m_list;
    QPushButton* m_reset;
};

// Add, remove and order the buttons of a toolbar.
class CACommandsPage : public QWidget {
    Q_OBJECT
public:
    CACommandsPage(CAMainFrame& frame, bq::CommandManager& commands, QWidget* parent = nullptr);

    // The bar being edited, the category shown.
    void SelectToolbar(int barId);
    void SelectCategory(int index);
    // The buttons list's and the commands list's widgets.
    QListWidget* GetCommandList() const { return m_commandList; }
    QListWidget* GetButtonList() const { return m_buttonList; }

    void AddSelected();
    void RemoveSelected();
    void MoveSelected(int delta);
    void AddSeparator();

private:
    int CurrentBar() const;
    void FillCommands();
    void FillButtons(int selectRow);
    void Store(const std::vector<int>& buttons, int selectRow);
    QString CommandLabel(int id) const;

    CAMainFrame& m_frame;
    bq::CommandManager& m_commands;
    QComboBox* m_toolbar;
    QComboBox* m_category;
    QListWidget* m_commandList;
    QListWidget* m_buttonList;
};

class CAToolbarsDlg : public QDialog {
    Q_OBJECT
public:
    CAToolbarsDlg(CAMainFrame& frame, bq::CommandManager& commands, QWidget* parent = nullptr);
    CAToolbarListPage* GetPage() const { return m_page; }

private:
    CAToolbarListPage* m_page;
};

class CACustomizeDlg : public QDialog {
    Q_OBJECT
public:
    CACustomizeDlg(CAMainFrame& frame, bq::CommandManager& commands, QWidget* parent = nullptr);
    CAToolbarListPage* GetToolbarsPage() const { return m_toolbars; }
    CACommandsPage* GetCommandsPage() const { return m_commands; }

private:
    CAToolbarListPage* m_toolbars;
    CACommandsPage* m_commands;
};
