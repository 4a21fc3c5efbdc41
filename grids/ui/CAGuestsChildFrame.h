#pragma once

// A guest-list window of the workbook: the guests, groups or seaters of the
// event, one sheet tab and one grid view per sheet of its kind. The tabs
// follow the sheets through every sheet notice, the title names the list
// (with the window's number when the event has more than one of the kind),
// and Go To Item shows an item's row in the tab of its sheet.
//
// Ctrl with the numeric keypad's plus, minus, multiply and divide keys
// expands and collapses the current item or every item of a groups or
// seaters list.

#include <string>
#include <vector>

#include "app/CAViewTargets.h"
#include "platform/ui/ChildFrame.h"

class CAEventDoc;
class CAGridView;
class CAGuestsTabWnd;

class CAGuestsChildFrame : public bq::ChildFrame, public CAListFrameTarget {
    Q_OBJECT
public:
    // The title is string 579 + the view kind: "Guests", "Groups",
    // "Seaters".
    static constexpr int kTitleBase = 579;

    // A frame of view kind 1 (guests), 2 (groups) or 3 (seaters) on the
    // event of `doc`, with a tab and a view for each of its sheets; the
    // first tab is current. The views load at the frame's initial update.
    CAGuestsChildFrame(CAEventDoc& doc, int viewKind, QWidget* parent = nullptr);
    ~CAGuestsChildFrame() override;

    int GetViewKind() const { return m_viewKind; }
    CAGuestsTabWnd* GetTabWnd() const { return m_tabs; }
    // The view of a tab; null for a tab that does not exist.
    CAGridView* GetView(int tab) const;
    // The tab that holds a view, which is the sheet it shows; -1 for a view
    // of another frame.
    int GetTabOfView(const bq::ViewBase* view) const;
    // Makes a tab current and its view the frame's active one.
    void ActivateTab(int tab);

    // Runs one of the views' commands (the frame's keys) on the active view
    // when it is available there.
    void RunViewCommand(int commandId);

    // --- bq::Frame and bq::ChildFrame ---

    int GetKind() const override;
    QString GetFrameTitle() const override;
    bq::ViewBase* ShowItem(int viewKind, CAIdObject* item, int column) override;

    // --- CAListFrameTarget ---

    int GetListKind() const override { return m_viewKind; }
    CAGridNoticeTarget* GetGridImpl(int sheetIndex) override;
    std::vector<CAGridNoticeTarget*> GetGridImpls() override;
    void OnSheetRenamed(int index, const std::string& name) override;
    void OnSheetInserted(int index, const std::string& name) override;
    void OnSheetDeleted(int index) override;

protected:
    void showEvent(QShowEvent* event) override;
    // The user closes the window: what is typed in its views is stored
    // first (it may not be the active window, whose edit the document
    // stores); a refused value keeps it open, at that tab.
    void closeEvent(QCloseEvent* event) override;

private:
    CAGridView* MakeView();
    void AddAccelerators();

    int m_viewKind;
    CAGuestsTabWnd* m_tabs;
    // A sheet moves as a deletion and an insertion: the tab that was current
    // is current again where it lands.
    std::string m_movedCurrentSheet;
    bool m_currentWasMoved = false;
};
