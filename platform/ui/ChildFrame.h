#pragma once

// The windows of the workbook: a child frame (one worksheet tab of the main
// window) holding the views of one document.
//
// A ChildFrame is a bq::Frame: the document numbers its frames and closes
// them; a ViewBase is a bq::View of that document. Both are command targets,
// asked before the main frame (view, document, frame, main frame,
// application). The main window puts a frame into its workbook with
// CAMainFrame::AddChildFrame; the document's template then shows it with
// InitialUpdateFrame.
//
// Closing a frame asks its document (Document::CanCloseFrame); a frame that
// the document closes (CloseFrame) goes without asking.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

#include "platform/core/Document.h"
#include "platform/ui/Commands.h"

class CAIdObject;
class QMdiSubWindow;

namespace bq {

class ViewBase;

class ChildFrame : public QWidget, public Frame, public CommandTarget {
    Q_OBJECT
public:
    // Help contexts of the frames: the event's windows and the report windows.
    static constexpr int kEventFrameResource = 151;
    static constexpr int kReportFrameResource = 153;

    ChildFrame(Document& document, int resourceId = kEventFrameResource, QWidget* parent = nullptr);
    // Takes its views down first, while the frame is whole.
    ~ChildFrame() override;

    Document* GetDocument() const { return m_document; }
    // The resource of the frame, which names its help (0x20000 + id).
    int GetResourceId() const { return m_resourceId; }
    // The sub-window of the workbook that holds the frame; null before it is
    // added to one.
    QMdiSubWindow* GetSubWindow() const;
    // True from the moment the frame starts to close.
    bool IsClosing() const { return m_closing; }

    // --- Views ---

    // The view that has (or last had) the focus; the first view when none
    // had it yet; null without views.
    View* GetActiveView() const override;
    ViewBase* GetActiveViewBase() const;
    // Makes a view of this frame the active one; with `focus` it also takes
    // the keyboard focus.
    void SetActiveView(ViewBase* view, bool focus = true);
    const std::vector<ViewBase*>& GetViews() const { return m_views; }

    // --- bq::Frame ---

    // Closes without asking: the document has decided. A frame in the
    // workbook goes with its sub-window; a window of its own closes and goes
    // as its owner says (Qt::WA_DeleteOnClose).
    void CloseFrame() override;
    // The views' first update and the document's frame numbering; with
    // `makeVisible` the frame's window is shown and activated.
    void InitialUpdateFrame(Document* doc, bool makeVisible) override;
    // Sets the window title (and so the workbook tab) from GetFrameTitle.
    void OnUpdateFrameTitle() override;

    // The title: the document's title, and ":n" when the document numbered
    // the frame n.
    virtual QString GetFrameTitle() const;

    // Shows an item of the model in the frame (the view kind as
    // CAApp::GoToItem receives it, the item, the column index or -1);
    // returns the view that shows it. Frames that list items select the
    // item's row; the base selects nothing and returns the active view.
    virtual ViewBase* ShowItem(int viewKind, CAIdObject* item, int column);

signals:
    void titleChanged(bq::ChildFrame* frame);

protected:
    void closeEvent(QCloseEvent* event) override;
    // The views stop showing the document (which may close it). A frame
    // whose views are not ViewBase lets them go here too.
    virtual void DetachViews();

private:
    friend class ViewBase;
    void AddViewEntry(ViewBase* view);
    void RemoveViewEntry(ViewBase* view);

    Document* m_document;
    int m_resourceId;
    std::vector<ViewBase*> m_views;
    ViewBase* m_activeView = nullptr;
    bool m_closing = false;
};

class ViewBase : public QWidget, public View, public CommandTarget {
    Q_OBJECT
public:
    // The view joins the frame and the frame's document. Its widget parent
    // is `parent`, or the frame.
    explicit ViewBase(ChildFrame& frame, QWidget* parent = nullptr);
    ~ViewBase() override;

    ChildFrame* GetChildFrame() const { return m_frame; }
    Frame* GetParentFrame() const override;
    // Counted while its frame is open and the view is not hidden (a view in a
    // tab that is not current is).
    bool IsVisible() const override;

    // Stores the pending edit of the view's grid; false when the grid
    // refuses it (the edit stays open). Views without edits: true.
    virtual bool CommitPendingEdit() { return true; }
    // The sheet the view shows; 0 for views without sheets.
    virtual int GetSheetIndex() const { return 0; }
    // True when the current cell of a groups or seaters view lies in the
    // guest grid nested in a row.
    virtual bool IsCurrentCellInNestedGrid() const { return false; }

    // A number that names the view for the rest of the run, never reused by
    // another view; what undo units keep.
    void* GetHandle() const;
    // The view of a handle; null once that view is gone.
    static ViewBase* FromHandle(void* handle);

private:
    QPointer<ChildFrame> m_frame;
    quintptr m_serial;
};

}  // namespace bq
