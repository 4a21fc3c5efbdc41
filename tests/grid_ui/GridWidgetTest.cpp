// The grid widget on real bound grids, driven by key and mouse events as a
// user drives it: what it shows, editing cells and the values a field or
// the event's code page refuses, moving and selecting with keys and mouse,
// check boxes and drop lists, scrolling, tool tips and nested grids.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <array>
#include <memory>

#include "platform/ui/QtText.h"
#include "platform/ui/grid/GridWidget.h"
#include "tests/grid/GridFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/tools/EventGenerator.h"

using bq::GridCell;
using bq::GridRange;
using bq::GridWidget;

namespace
{

QString ArtefactPath(const char* name)
{
    QDir dir(QCoreApplication::applicationDirPath() + "/../test-artefacts");
    dir.mkpath(".");
    return dir.filePath(QString::fromLatin1(name) + ".png");
}

void SaveShot(const QImage& image, const char* name)
{
    ASSERT_TRUE(image.save(ArtefactPath(name)));
}

class GridWidgetTest : public GridFixture
{
protected:
    void BeforeLoad() override
    {
        guestsView = std::make_unique<GridWidget>(&guests.grid);
        groupsView = std::make_unique<GridWidget>(&groups.grid);
        groupsView->setStretchLastColumn(true);
    }
    void Show(GridWidget& view, const char* title, QSize size = QSize(760, 300))
    {
        view.setWindowTitle(title);
        view.resize(size);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.activateWindow();
        view.setFocus();
        QApplication::processEvents();
    }
    static void Click(GridWidget& view, int row, int col, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QRect rect = view.cellRect(row, col);
        ASSERT_FALSE(rect.isEmpty()) << row << "," << col;
        QTest::mouseClick(view.viewport(), Qt::LeftButton, mods, rect.center());
    }
    // Keys go where the user's keys go: the open editor, else the grid.
    static void Key(GridWidget& view, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = view.editor() ? view.editor() : static_cast<QWidget*>(&view);
        if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->isEditable())
            target = combo->lineEdit();
        QTest::keyClick(target, key, mods);
        QApplication::processEvents();
    }
    static void Type(GridWidget& view, const QString& text)
    {
        for (const QChar c : text)
        {
            QWidget* target = view.editor() ? view.editor() : static_cast<QWidget*>(&view);
            if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->isEditable())
                target = combo->lineEdit();
            QTest::sendKeyEvent(QTest::KeyAction::Click, target, Qt::Key_unknown, c, Qt::NoModifier);
        }
        QApplication::processEvents();
    }
    int UserField(const char* name, std::int32_t type)
    {
        CAField field;
        field.SetId(event.m_nextUserFieldId++);
        field.m_name = name;
        field.m_width = 8;
        field.m_type = CAFieldType(type, 0);
        field.m_flags = 0x1119;
        event.AddColumn(CAKind::kGuest, field, 4);
        return field.GetId();
    }

    std::unique_ptr<GridWidget> guestsView;
    std::unique_ptr<GridWidget> groupsView;
};

TEST_F(GridWidgetTest, ShowsTheBoundSheetAsAGrid)
{
    event.m_guests.Find(g[0])->SetFieldText(kFieldGuestComments, "Arrives late; sits near the door with her parents");
    Show(*guestsView, "Guests");
    const QImage shot = guestsView->grab().toImage();
    SaveShot(shot, "guests-grid");
    // Every cell drawn is on screen: the frozen header and the rows shown.
    EXPECT_GT(guestsView->lastPaintedCells(), 0);
    EXPECT_LE(guestsView->lastPaintedCells(), (guests.grid.GetRowCount() + 1) * (guests.grid.GetColCount() + 1));
    // The first guest's row is where the grid says, below the header.
    const QRect first = guestsView->cellRect(1, Col(guests.impl, kFieldGuestFirstName));
    EXPECT_EQ(first.top(), guests.grid.GetRowHeight(0));
    EXPECT_EQ(guestsView->cellAt(first.center()), (GridCell{1, Col(guests.impl, kFieldGuestFirstName)}));

    // A short value has no tool tip; a cut-off one has its whole text.
    QHelpEvent shortTip(QEvent::ToolTip, first.center(), guestsView->viewport()->mapToGlobal(first.center()));
    QApplication::sendEvent(guestsView->viewport(), &shortTip);
    EXPECT_TRUE(QToolTip::text().isEmpty());
    const QRect comment = guestsView->cellRect(1, Col(guests.impl, kFieldGuestComments));
    QHelpEvent tip(QEvent::ToolTip, comment.center(), guestsView->viewport()->mapToGlobal(comment.center()));
    QApplication::sendEvent(guestsView->viewport(), &tip);
    EXPECT_EQ(QToolTip::text(), "Arrives late; sits near the door with her parents");
    QToolTip::hideText();
}

TEST_F(GridWidgetTest, TypingIntoACellStoresItThroughTheModel)
{
    Show(*guestsView, "Guests");
    const int col = Col(guests.impl, kFieldGuestFirstName);
    const int row = Row(guests.impl, g[2]);
    Click(*guestsView, row, col);
    EXPECT_EQ(guests.grid.GetCurrentCell(), (GridCell{row, col}));
    Type(*guestsView, "Zoë");
    ASSERT_NE(guestsView->editor(), nullptr);
    SaveShot(guestsView->grab().toImage(), "grid-editor");
    Key(*guestsView, Qt::Key_Return);
    EXPECT_EQ(guestsView->editor(), nullptr);
    EXPECT_EQ(FirstName(g[2]), "Zo\xEB");
    EXPECT_EQ(undo.GetUndoStepCount(), 1u);
    EXPECT_EQ(guests.grid.GetCurrentCell(), (GridCell{row + 1, col}));

    // F2 edits the value in place; Escape drops the change.
    Key(*guestsView, Qt::Key_F2);
    ASSERT_NE(guestsView->editor(), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(guestsView->editor())->text(), "g4");
    Type(*guestsView, "xyz");
    Key(*guestsView, Qt::Key_Escape);
    EXPECT_EQ(guestsView->editor(), nullptr);
    EXPECT_EQ(FirstName(g[3]), "g4");
    EXPECT_EQ(undo.GetUndoStepCount(), 1u);

    // Tab stores and moves right.
    Type(*guestsView, "Bo");
    Key(*guestsView, Qt::Key_Tab);
    EXPECT_EQ(FirstName(g[3]), "Bo");
    EXPECT_EQ(guests.grid.GetCurrentCell(), (GridCell{row + 1, Col(guests.impl, kFieldGuestMI)}));
}

TEST_F(GridWidgetTest, RefusedValuesKeepTheEditorOpenWithTheMessage)
{
    ScopedMessageBoxRecorder boxes;
    const int number = UserField("Table No", CAFieldType::kInteger);
    Show(*guestsView, "Guests");
    const int row = Row(guests.impl, g[0]);
    Click(*guestsView, row, Col(guests.impl, number));
    Type(*guestsView, "12x");
    Key(*guestsView, Qt::Key_Return);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Illegal number value"});
    ASSERT_NE(guestsView->editor(), nullptr);
    EXPECT_TRUE(guestsView->editor()->isVisible());
    EXPECT_EQ(qobject_cast<QLineEdit*>(guestsView->editor())->text(), "12x");
    EXPECT_EQ(event.m_guests.Find(g[0])->GetFieldText(number), "");
    EXPECT_EQ(undo.GetUndoStepCount(), 0u);
    // Clicking elsewhere does not leave the refused value behind either.
    Click(*guestsView, row + 2, Col(guests.impl, kFieldGuestFirstName));
    EXPECT_EQ(guests.grid.GetCurrentCell().row, row);
    EXPECT_EQ(boxes.Count(), 2u);

    // The refused text is selected, so that typing replaces it; mended, it
    // is taken.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(guestsView->editor())->hasSelectedText());
    Type(*guestsView, "12");
    Key(*guestsView, Qt::Key_Return);
    EXPECT_EQ(event.m_guests.Find(g[0])->GetFieldText(number), "12");
    EXPECT_EQ(guestsView->editor(), nullptr);

    // A character the event's code page has no place for is refused, never
    // stored as "?".
    boxes.Clear();
    Click(*guestsView, row, Col(guests.impl, kFieldGuestLastName));
    Type(*guestsView, QString::fromUtf8("Ng\xC5\x8D")); // the last letter is U+014D
    Key(*guestsView, Qt::Key_Return);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("U+014D"), std::string::npos);
    ASSERT_NE(guestsView->editor(), nullptr);
    EXPECT_EQ(event.m_guests.Find(g[0])->GetFieldText(kFieldGuestLastName), "");
    Key(*guestsView, Qt::Key_Escape);
    // Typed as the first key of an edit, it opens no editor.
    Type(*guestsView, QString::fromUtf8("\xC5\x8D"));
    EXPECT_EQ(guestsView->editor(), nullptr);
    EXPECT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(undo.GetUndoStepCount(), 1u);
}

TEST_F(GridWidgetTest, KeysAndMouseMoveAndSelectAsInASpreadsheet)
{
    Show(*guestsView, "Guests");
    const int title = Col(guests.impl, kFieldGuestTitle);
    const int first = Col(guests.impl, kFieldGuestFirstName);
    const int last = Col(guests.impl, kFieldGuestComments); // the last shown column
    ASSERT_EQ(guests.grid.GetCurrentCell(), (GridCell{1, title}));
    struct Step
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        GridCell to;
    } steps[] = {
        {Qt::Key_Down, Qt::NoModifier, {2, title}},
        {Qt::Key_Right, Qt::NoModifier, {2, first}},
        {Qt::Key_End, Qt::NoModifier, {2, last}},
        {Qt::Key_Home, Qt::NoModifier, {2, title}},   // hidden columns are passed over
        {Qt::Key_End, Qt::ControlModifier, {5, last}},
        {Qt::Key_Down, Qt::NoModifier, {5, last}},    // nothing below the last row
        {Qt::Key_Home, Qt::ControlModifier, {1, title}},
        {Qt::Key_Up, Qt::NoModifier, {1, title}},     // the header is not a cell to go to
        {Qt::Key_PageDown, Qt::NoModifier, {5, title}},
        {Qt::Key_Left, Qt::NoModifier, {5, title}},
        {Qt::Key_Return, Qt::ShiftModifier, {4, title}},
    };
    for (const Step& s : steps)
    {
        Key(*guestsView, s.key, s.mods);
        EXPECT_EQ(guests.grid.GetCurrentCell(), s.to) << s.key;
    }

    // Shift with the arrows stretches a block from where it began.
    Key(*guestsView, Qt::Key_Up, Qt::ShiftModifier);
    Key(*guestsView, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(guests.grid.GetSelection().size(), 1u);
    EXPECT_EQ(guests.grid.GetSelection()[0], GridRange::CellRange(3, title, 4, first));
    Key(*guestsView, Qt::Key_Down);
    EXPECT_TRUE(guests.grid.GetSelection().empty());

    // Row headers select rows, Shift extends, the corner selects all.
    Click(*guestsView, 2, 0);
    Click(*guestsView, 4, 0, Qt::ShiftModifier);
    ASSERT_EQ(guests.grid.GetSelection().size(), 1u);
    EXPECT_EQ(guests.grid.GetSelection()[0], GridRange::RowRange(2, 4));
    EXPECT_EQ(guests.grid.GetSelectedRows(true, false), (std::vector<std::pair<int, int>>{{2, 4}}));
    Click(*guestsView, 0, first);
    EXPECT_EQ(guests.grid.GetSelection()[0], GridRange::ColRange(first, first));
    Click(*guestsView, 0, 0);
    EXPECT_TRUE(guests.grid.IsTableSelected());
    // A drag across cells selects the block.
    const QRect from = guestsView->cellRect(2, title);
    const QRect to = guestsView->cellRect(3, first);
    QTest::mousePress(guestsView->viewport(), Qt::LeftButton, Qt::NoModifier, from.center());
    QMouseEvent move(QEvent::MouseMove, to.center(), guestsView->viewport()->mapToGlobal(to.center()), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(guestsView->viewport(), &move);
    QTest::mouseRelease(guestsView->viewport(), Qt::LeftButton, Qt::NoModifier, to.center());
    EXPECT_EQ(guests.grid.GetSelection().back(), GridRange::CellRange(2, title, 3, first));
    SaveShot(guestsView->grab().toImage(), "grid-selection");
}

TEST_F(GridWidgetTest, CheckBoxesAndDropListsStoreTheirChoices)
{
    Show(*groupsView, "Groups", QSize(900, 260));
    const int rsvp = Col(groups.impl, kFieldGroupRSVP);
    const int a1Row = Row(groups.impl, a1);
    Click(*groupsView, a1Row, rsvp);
    EXPECT_EQ(event.m_groups.Find(a1)->GetFieldText(kFieldGroupRSVP), "1");
    Key(*groupsView, Qt::Key_Space);
    EXPECT_EQ(event.m_groups.Find(a1)->GetFieldText(kFieldGroupRSVP), "0");
    // The unassigned group's row takes nothing.
    Click(*groupsView, 3, rsvp);
    EXPECT_EQ(event.m_groups.Find(event.GetSheet(CAKind::kGroup, 0).m_defaultId)->GetFieldText(kFieldGroupRSVP),
              "");

    // A drop list or type: F4 opens the list, a pick is stored at once.
    const int invitation = Col(groups.impl, kFieldGroupInvitation);
    Click(*groupsView, a1Row, invitation);
    Key(*groupsView, Qt::Key_F4);
    auto* combo = qobject_cast<QComboBox*>(groupsView->editor());
    ASSERT_NE(combo, nullptr);
    ASSERT_GE(combo->count(), 2);
    EXPECT_TRUE(combo->view()->isVisible());
    QApplication::processEvents();
    // The window with the open list, as the user sees it.
    QImage shot = groupsView->grab().toImage();
    {
        QWidget* popup = combo->view()->window();
        QPainter painter(&shot);
        painter.drawPixmap(groupsView->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    }
    SaveShot(shot, "grid-droplist");
    const QString second = combo->itemText(1);
    combo->view()->setCurrentIndex(combo->model()->index(1, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(bq::ToQString(event.m_groups.Find(a1)->GetFieldText(kFieldGroupInvitation)), second);
    EXPECT_EQ(groupsView->editor(), nullptr);
    // Typing into it keeps any text.
    Type(*groupsView, "By pigeon");
    Key(*groupsView, Qt::Key_Return);
    EXPECT_EQ(event.m_groups.Find(a1)->GetFieldText(kFieldGroupInvitation), "By pigeon");
}

TEST_F(GridWidgetTest, ExpandedGroupShowsItsGuestsInANestedGrid)
{
    Show(*groupsView, "Groups", QSize(900, 300));
    const int a1Row = Row(groups.impl, a1);
    Click(*groupsView, a1Row, 1);
    QApplication::processEvents();
    ASSERT_TRUE(groups.grid.IsExpanded(bq::GridCore::LogicalRowOf(a1Row)));
    bq::GridCore* nested = groups.grid.GetChildGrid(bq::GridCore::LogicalRowOf(a1Row), false);
    ASSERT_NE(nested, nullptr);
    GridWidget* nestedView = groupsView->childWidget(nested);
    ASSERT_NE(nestedView, nullptr);
    EXPECT_TRUE(nestedView->isVisible());
    // It sits in the companion row, below the group's row.
    const QRect groupRow = groupsView->cellRect(a1Row, Col(groups.impl, kFieldGroupName));
    const QPoint nestedTop = nestedView->mapTo(groupsView->viewport(), QPoint(0, 0));
    EXPECT_EQ(nestedTop.y(), groupRow.bottom() + 2);
    EXPECT_EQ(CAGuestsGridImpl::GetImpl(nested)->GetParentId(), a1);
    SaveShot(groupsView->grab().toImage(), "groups-grid-expanded");

    // Its cells are edited like any other, and go to the model.
    const CAGuestsGridImpl& members = *CAGuestsGridImpl::GetImpl(nested);
    Click(*nestedView, 3, Col(members, kFieldGuestFirstName));
    Type(*nestedView, "Ida");
    Key(*nestedView, Qt::Key_Return);
    EXPECT_EQ(FirstName(g[1]), "Ida");

    // A guest joining the group shows in the nested grid and the row grows.
    const int before = groups.grid.GetRowHeight(a1Row + 1);
    event.NewGuestInGroup(0, a1, 2);
    QApplication::processEvents();
    EXPECT_EQ(groups.grid.GetRowHeight(a1Row + 1), before + nested->GetRowHeight(7));
    EXPECT_EQ(nestedView->height(), nested->GetTotalHeight());

    // Collapsed, the nested grid keeps its data but has no widget.
    Click(*groupsView, a1Row, 1);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(groupsView->childWidget(nested), nullptr);
    EXPECT_EQ(groups.grid.GetChildGrid(bq::GridCore::LogicalRowOf(a1Row), false), nested);
}

} // namespace

namespace
{

// A sheet far taller than the view: only what is on screen is drawn, at
// every scroll position.
TEST(LargeGridWidgetTest, DrawsOnlyWhatIsOnScreen)
{
    CAEvent event;
    GenerateEvent(event, 5000, 500, 200, 1);
    SetCurrentEvent(&event);
    {
        bq::GridCore core;
        GridWidget view(&core);
        CAGuestsGridImpl impl;
        impl.Attach(&core, CAKind::kGuest);
        impl.InitGrid();
        view.resize(700, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setFocus();
        QApplication::processEvents();
        view.viewport()->repaint();

        const int rowHeight = core.GetDefaultRowHeight();
        const int maxRows = 400 / rowHeight + 2;
        const int maxCells = (maxRows + 1) * (core.GetColCount() + 1);
        EXPECT_GT(view.lastPaintedCells(), 0);
        EXPECT_LE(view.lastPaintedCells(), maxCells);
        EXPECT_EQ(view.verticalScrollBar()->maximum(), core.GetTotalHeight() - view.viewport()->height());

        // Ctrl+End goes to the last guest and brings it into sight.
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        view.viewport()->repaint();
        EXPECT_EQ(core.GetCurrentCell().row, 5000);
        const QRect last = view.cellRect(5000, core.GetCurrentCell().col);
        ASSERT_FALSE(last.isEmpty());
        EXPECT_LE(last.bottom(), view.viewport()->height());
        EXPECT_EQ(view.cellAt(last.center()).row, 5000);
        EXPECT_LE(view.lastPaintedCells(), maxCells);
        SaveShot(view.grab().toImage(), "guests-grid-large");

        // The wheel scrolls back up by whole rows.
        const int before = view.verticalScrollBar()->value();
        QWheelEvent wheel(QPointF(50, 50), view.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
        EXPECT_EQ(view.verticalScrollBar()->value(), before - 3 * rowHeight);
        view.viewport()->repaint();
        EXPECT_LE(view.lastPaintedCells(), maxCells);
    }
    SetCurrentEvent(nullptr);
}

} // namespace

namespace
{

// Owner hooks that let rows from 2 and columns from 2 be picked up, and
// record the moves asked of them.
class MovingHooks : public bq::GridHooks
{
public:
    bool CanStartRowDrag(const bq::GridCore&, int row) override { return row >= 2; }
    bool CanStartColumnDrag(const bq::GridCore&, int col) override { return col >= 2; }
    void MoveRows(bq::GridCore&, int from, int to, int dest) override { rows.push_back({from, to, dest}); }
    void MoveColumns(bq::GridCore&, int from, int to, int dest) override { cols.push_back({from, to, dest}); }
    std::vector<std::array<int, 3>> rows, cols;
};

void Drag(GridWidget& view, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step)
    {
        const QPoint at = from + (to - from) * step / 4;
        QMouseEvent move(QEvent::MouseMove, at, view.viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, to);
}

TEST(GridMoveDragTest, SelectedRowsAndColumnsAreMovedByTheirOwner)
{
    bq::GridCore core;
    MovingHooks hooks;
    core.SetHooks(&hooks);
    GridWidget view(&core);
    core.SetColCount(6);
    core.SetRowCount(12);
    view.resize(600, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // Rows 3 and 4, dragged by their header to the upper half of row 8: they
    // go before row 8. The grid itself moves nothing.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.cellRect(3, 0).center());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, view.cellRect(4, 0).center());
    const QRect target = view.cellRect(8, 0);
    Drag(view, view.cellRect(3, 0).center(), QPoint(target.center().x(), target.top() + 3));
    ASSERT_EQ(hooks.rows.size(), 1u);
    EXPECT_EQ(hooks.rows[0], (std::array<int, 3>{3, 4, 8}));
    EXPECT_EQ(view.dropLine(), -1);
    // Dropped onto themselves, they stay.
    Drag(view, view.cellRect(3, 0).center(), view.cellRect(4, 0).center());
    EXPECT_EQ(hooks.rows.size(), 1u);

    // A press without a move is a click: the row alone is selected.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.cellRect(4, 0).center());
    EXPECT_EQ(core.GetSelection().back(), GridRange::RowRange(4, 4));

    // Row 1 may not be picked up: dragging its header selects rows.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.cellRect(1, 0).center());
    Drag(view, view.cellRect(1, 0).center(), view.cellRect(6, 0).center());
    EXPECT_EQ(hooks.rows.size(), 1u);
    EXPECT_EQ(core.GetSelection().back(), GridRange::RowRange(1, 6));

    // Column 2, dragged past the lower half of column 4, goes before 5.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.cellRect(0, 2).center());
    const QRect col4 = view.cellRect(0, 4);
    Drag(view, view.cellRect(0, 2).center(), QPoint(col4.right() - 3, col4.center().y()));
    ASSERT_EQ(hooks.cols.size(), 1u);
    EXPECT_EQ(hooks.cols[0], (std::array<int, 3>{2, 2, 5}));
}

} // namespace
