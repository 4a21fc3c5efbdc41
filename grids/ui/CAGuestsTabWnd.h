#pragma once

// The sheet tabs of a guest-list frame: one tab per sheet of the frame's
// kind, along the bottom edge, each holding the view of that sheet. The tab
// index is the sheet index, so the tabs follow every sheet notice in order.

#include <QTabBar>
#include <QTabWidget>
#include <string>

// The tab strip. A sheet inserted in the middle of the list gets its tab at
// the same place: the pending insertion index says where the next tab goes.
class CAGuestsTabBeam : public QTabBar {
    Q_OBJECT
public:
    explicit CAGuestsTabBeam(QWidget* parent = nullptr);

    // The next tab inserted goes at `index` instead of the end (-1: none).
    void SetInsertIndex(int index) { m_insertIndex = index; }
    int GetInsertIndex() const { return m_insertIndex; }
    // Where the next tab goes: the pending index, which is used up, or -1
    // for the end.
    int TakeInsertIndex();

private:
    int m_insertIndex = -1;
};

class CAGuestsTabWnd : public QTabWidget {
    Q_OBJECT
public:
    explicit CAGuestsTabWnd(QWidget* parent = nullptr);

    CAGuestsTabBeam* GetBeam() const { return m_beam; }
    // A new tab labelled with a sheet's name (Windows-1252) holding `view`,
    // at the beam's pending index or at the end; returns its index. The tab
    // that was current stays current.
    int InsertViewTab(QWidget* view, const std::string& sheetName);
    void RenameTab(int index, const std::string& sheetName);
    // Takes the tab away; its view is the caller's.
    void RemoveViewTab(int index);

    // A sheet's name as a tab shows it: an ampersand is a letter, not a
    // mnemonic.
    static QString TabLabel(const std::string& sheetName);

private:
    CAGuestsTabBeam* m_beam;
};
