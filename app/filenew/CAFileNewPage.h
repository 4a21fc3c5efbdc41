#pragma once

// One page of the File New dialog: New (100, the event kinds and template
// files), Recent (101, recently used event files) or Examples (102). Each
// list item carries its index into the page's entries, so that a sorted list
// never mixes them up.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "app/filenew/CAFileNewLists.h"

class QAbstractItemView;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class CAFileNewPage : public QWidget {
    Q_OBJECT

public:
    enum Kind : int { kNewPage = 100, kRecentPage = 101, kExamplesPage = 102 };

    // The "&Other..." button asks for a file through this (parent, title,
    // filter, starting name); an empty answer means cancelled. Tests put
    // their own in.
    using OpenFileDialog = std::function<QString(QWidget*, const QString&, const QString&)>;
    static void SetOpenFileDialog(OpenFileDialog dialog);

    CAFileNewPage(Kind kind, std::vector<CAFileNewEntry> entries, std::string chosenPath, QWidget* parent = nullptr);

    Kind GetKind() const { return m_kind; }
    QString GetCaption() const;
    const std::vector<CAFileNewEntry>& GetEntries() const { return m_entries; }

    // The path edit's text (a kind's name on the New page).
    std::string GetPathText() const;
    // On the New page the index of the selected entry, else -1.
    int GetChosenIndex() const { return m_chosenIndex; }
    // The path edit copied at OK.
    const std::string& GetChosenPath() const { return m_chosenPath; }
    void OnOK() { m_chosenPath = GetPathText(); }

    // The list widget and the path edit (for the dialog and for tests).
    QAbstractItemView* GetList() const;
    QWidget* GetPathEdit() const;

    // Whether the path edit is not empty: OK may be pressed.
    bool CanChoose() const { return !GetPathText().empty(); }

signals:
    // The page's OK rule may have changed.
    void ChoiceChanged();
    // A double click on an entry: as if OK was pressed.
    void EntryActivated();

private:
    void SelectEntry(int entryIndex);
    void SetPathText(const std::string& text);
    void OnOther();

    Kind m_kind;
    std::vector<CAFileNewEntry> m_entries;
    std::string m_chosenPath;
    int m_chosenIndex = -1;
    QListWidget* m_icons = nullptr;     // New and Examples
    QTreeWidget* m_report = nullptr;    // Recent
    QLineEdit* m_hiddenPath = nullptr;  // New
    QPlainTextEdit* m_path = nullptr;   // Recent and Examples
};
