#pragma once

// The help window: the program's help pages with their contents, an index
// of keywords and a search over the pages' words. One window serves the
// whole run; help requests bring it to the front at the topic asked for.

#include <QMainWindow>
#include <QString>

#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

class CAHelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CAHelpWindow(QWidget* parent = nullptr);

    // Shows the page of a topic; a topic without a page shows the page of
    // the main window.
    void ShowTopic(int topic);
    // The side pane at the contents, the index or the search; a page is
    // shown when none is yet.
    void ShowContents();
    void ShowIndex();
    void ShowSearch();
    // The topic of the page shown; 0 before any.
    int GetCurrentTopic() const { return m_currentTopic; }

    // The topics whose page holds every word of `query` (case ignored), in
    // the order of the contents.
    static std::vector<int> Search(const QString& query);
    // The index: keyword and topic, sorted by keyword.
    struct IndexEntry {
        QString keyword;
        int topic;
    };
    static std::vector<IndexEntry> Index();

    QTextBrowser* GetBrowser() const { return m_browser; }
    QTabWidget* GetSidePane() const { return m_side; }
    QTreeWidget* GetContents() const { return m_contents; }
    QListWidget* GetIndexList() const { return m_index; }
    QLineEdit* GetSearchEdit() const { return m_searchEdit; }
    QListWidget* GetResults() const { return m_results; }

private:
    void RunSearch();
    void FilterIndex(const QString& text);
    void ShowFirstPageIfNone();

    QTabWidget* m_side;
    QTreeWidget* m_contents;
    QLineEdit* m_indexFilter;
    QListWidget* m_index;
    QLineEdit* m_searchEdit;
    QListWidget* m_results;
    QTextBrowser* m_browser;
    int m_currentTopic = 0;
};
