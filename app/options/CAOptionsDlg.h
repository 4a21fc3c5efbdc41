#pragma once

// The Options sheet: the start-up options ("Workspace") and the labels of
// seaters on the floor plan ("Floor Plan"). It has one Close button, which
// writes what the shown pages changed; the window's close box does the
// same, and Esc leaves every option as it is. The sheet opens on the page
// it showed last in this run.

#include <QDialog>
#include <QWidget>

#include <functional>

#include "app/options/CAOptionsPages.h"

class QCheckBox;
class QComboBox;
class QTabWidget;

class CAOptionsWorkspacePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kResourceId = 107;
    explicit CAOptionsWorkspacePage(QWidget* parent = nullptr);

    bool WasShown() const { return m_shown; }
    // Reads the options into the page (the first time it is shown).
    void Load();
    // Takes the controls into the values and writes them.
    bool Save();

private:
    CAOptionsWorkspaceValues m_values;
    bool m_shown = false;
    QCheckBox* m_showFileNew;
    QCheckBox* m_reloadLast;
    QCheckBox* m_showTip;
};

class CAOptionsFloorplanPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kResourceId = 108;
    explicit CAOptionsFloorplanPage(QWidget* parent = nullptr);

    bool WasShown() const { return m_shown; }
    void Load();
    bool Save();

private:
    void TakeControls();
    void OnChangeCurrentDocument();

    CAOptionsFloorplanValues m_values;
    bool m_shown = false;
    QComboBox* m_barLabel;
    QComboBox* m_symbolLabel;
};

class CAOptionsDlg : public QDialog {
    Q_OBJECT
public:
    // `help` opens the help topic of a context id (the page's resource id).
    explicit CAOptionsDlg(QWidget* parent = nullptr, std::function<void(int contextId)> help = {});

    void accept() override;
    void reject() override;

protected:
    // The close box saves like Close.
    void closeEvent(QCloseEvent* event) override;

private:
    void OnPageShown(int index);
    void OnHelp();

    std::function<void(int)> m_help;
    QTabWidget* m_tabs;
    CAOptionsWorkspacePage* m_workspace;
    CAOptionsFloorplanPage* m_floorplan;
};
