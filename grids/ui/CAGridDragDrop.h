#pragma once

// Dragging rows out of a list (or a nested guest grid) and dropping item
// copies or text onto one. A press on a cell of selected whole rows that
// the pointer then drags starts a drag of copies of their items with their
// text; a drop inside the same list moves the rows, with Ctrl held it
// copies them; a drop onto another list takes the items from where they
// came from and pastes them there (guests dropped on a group's row join
// it); other programs get the text. A line shows where the rows will land.
// Data a grid does not take is refused whole, so a refused drop changes
// nothing on either side.

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>

class CAGuestsGridImpl;
class QDropEvent;
class QMimeData;
class QWidget;

namespace bq {
class GridWidget;
}

class CAGridDragDrop : public QObject {
    Q_OBJECT
public:
    // Gives a grid's widget its drag and drop (it keeps the object).
    static void Attach(bq::GridWidget& widget);

    // Runs a drag of `data` from `source` with copy and move allowed and
    // returns what the drop made of it. The default runs QDrag; tests hand
    // the drop to a grid themselves.
    using DragRunner = std::function<Qt::DropAction(QWidget* source, std::unique_ptr<QMimeData> data)>;
    static void SetDragRunner(DragRunner runner);

    // The row a drop at a viewport point of the widget lands on: for item
    // copies the row 8 pixels lower, past the last row the row after it.
    static int GetDropRow(const bq::GridWidget& widget, const QPoint& pos, bool items);

    // Starts a drag of the selected rows from a row (what a press and drag
    // does); false when none may start there.
    bool StartDrag(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CAGridDragDrop(bq::GridWidget& widget);
    CAGuestsGridImpl* Impl() const;
    // Drag over: true when the grid takes the data there.
    bool DragOver(QDropEvent& event);
    void Drop(QDropEvent& event);
    void ShowDragLine(int row);
    void EndDragLine();

    bq::GridWidget& m_widget;
    bool m_lineShown = false;
    // A press that may become a drag, and whether its events are being
    // handed back to the grid after it did not.
    bool m_pressPending = false;
    bool m_replaying = false;
    QPoint m_pressPos;
    int m_pressRow = -1;
    std::unique_ptr<QEvent> m_press;
};
