// The program as it starts and closes: the main window, its title, menus,
// bars and counters, the commands without and with an event, and what is
// kept for the next start.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "app/CAAppRules.h"
#include "app/CARecentFileList.h"
#include "app/CAStatusBar.h"
#include "app/CATaskControlBar.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAEvent.h"
#include "model/CAEventFile.h"
#include "model/CAUndoManager.h"
#include "platform/core/Settings.h"
#include "tests/support/MessageBoxRecorder.h"

using namespace apptest;

namespace {

// The texts come back with their ampersands, so an expected title is spelled "&File" and not
// "File".
QStringList MenuTitles(CAMainFrame* frame) {
    QStringList titles;
    for (QAction* action : frame->menuBar()->actions()) titles << action->text();
    return titles;
}

// The ids of a menu's items, submenus included, in order.
void CollectIds(QMenu* menu, std::vector<int>& ids) {
    // Walks depth first, so the ids of a submenu stand where the submenu itself stands in its
    // parent. The item that opens a submenu adds no id of its own, and separators are skipped. An
    // object name that is not a number would come out as 0. The ids are appended and the vector is
    // not cleared, which lets a caller gather several menus into one list.
    for (QAction* action : menu->actions()) {
        if (action->menu())
            CollectIds(action->menu(), ids);
        else if (!action->isSeparator())
            ids.push_back(action->objectName().toInt());
    }
}

// Read in binary, so two results can be compared byte for byte. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

QString PaneText(CAMainFrame* frame, int pane) { return frame->GetStatusBar()->GetPaneText(pane); }

// Replaces what the file held. The stream is closed when the function returns, so the bytes are
// written out before the caller hands the path to the program. A failure to write is not reported.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

using MainFrameTest = AppTest;

TEST_F(MainFrameTest, StartingWithoutAFileMakesANewEventAndShowsTheEventsMenu) {
    // Called ahead of Start, because Start itself already opens the first list frame, and that
    // frame has to be a recording one for the tests that cast it to RecordingListFrame.
    PlugInRecordingFrames();
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    CAMainFrame* frame = Frame();
    ASSERT_TRUE(frame && frame->isVisible());
    EXPECT_EQ(StartupInProgress, 0);
    ASSERT_NE(GetCurrentDoc(), nullptr);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Event1 - Banquora"));
    EXPECT_EQ(MenuTitles(frame), (QStringList{"&File", "&Edit", "&View", "&Insert", "&Tools", "&Window", "&Help"}));
    // A new event has a sheet of each kind, an empty history, and opens
    // its groups list.
    const CAEvent& event = GetCurrentDoc()->GetEvent();
    EXPECT_EQ(event.GetSheets(CAKind::kGroup).GetSize(), 1);
    EXPECT_FALSE(GetCurrentDoc()->IsModified());
    EXPECT_FALSE(Enabled(57643));
    ASSERT_EQ(frame->GetChildFrames().size(), 1u);
    EXPECT_EQ(frame->GetTabLabel(frame->GetActiveChildFrame()), QStringLiteral("Groups1"));
    SaveScreenshot(frame, "main-window-new-event");
}

TEST_F(MainFrameTest, StartingWithAFileOpensItAndShowsItsGroups) {
    PlugInRecordingFrames();
    ASSERT_EQ(Start({QString::fromStdString(DataFile("reports/party.event"))}), CAApp::StartResult::Run);
    ASSERT_NE(GetCurrentDoc(), nullptr);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("party.event - Banquora"));
    // The list holds the full path, not the title, and this one entry is all it holds: opening at
    // the start counts as a use of the file.
    EXPECT_EQ(CARecentFileList::Read(), std::vector<std::string>{DataFile("reports/party.event")});
    ASSERT_EQ(Frame()->GetChildFrames().size(), 1u);
    EXPECT_NE(dynamic_cast<RecordingListFrame*>(Frame()->GetActiveChildFrame()), nullptr);
    // The counters show the event's figures, each pane as wide as its text.
    app->GetCommands().UpdateAll();
    const CAEvent& event = GetCurrentDoc()->GetEvent();
    std::string guests;
    // The id 3200 names both the pane and its format string. Formatting the expected text from the
    // same string ties the check to the event's guest count and not to a wording repeated here.
    FormatResString(guests, 3200, event.GetItemCount(CAKind::kGuest));
    EXPECT_EQ(PaneText(Frame(), 3200).toStdString(), guests);
    QLabel* pane = Frame()->GetStatusBar()->GetPane(3200);
    // The width must be exact, not merely large enough. A text 80 pixels wide in a label with
    // margins of 2 on either side needs a pane of 84 pixels plus kFitMargin.
    EXPECT_EQ(pane->width(), pane->fontMetrics().horizontalAdvance(pane->text()) + CAStatusBar::kFitMargin +
                                 pane->contentsMargins().left() + pane->contentsMargins().right());
    SaveScreenshot(Frame(), "main-window-party");
}

TEST_F(MainFrameTest, AFileThatCannotBeOpenedShowsItsMessageAndEndsTheStartUp) {
    const std::string damaged = Path("damaged.event");
    WriteFile(damaged, "not an event");
    // Two different failures take the same path: a file that exists but does not hold an event,
    // and a file that does not exist. Both must name the file in a single message and leave no
    // document behind.
    for (const std::string& file : {damaged, Path("missing.event")}) {
        ScopedMessageBoxRecorder boxes;
        // The program of the round before has to be gone before the next Start. On an empty
        // pointer the reset does nothing, so the first round needs no special case. The recorder
        // is made anew each round too, which is why the count is 1 both times.
        app.reset();
        EXPECT_EQ(Start({QString::fromStdString(file)}), CAApp::StartResult::Failed) << file;
        ASSERT_EQ(boxes.Count(), 1u) << file;
        EXPECT_NE(boxes.Last().text.find(file), std::string::npos) << boxes.Last().text;
        EXPECT_EQ(GetCurrentDoc(), nullptr);
    }
}

TEST_F(MainFrameTest, WithoutAnEventOnlyTheCommandsThatNeedNoneAreAvailable) {
    PlugInRecordingFrames();
    // The handler is empty because only the availability of 2031 is of interest: it is in the list
    // of enabled commands while an event is open and in the list of disabled ones after 57602 has
    // closed it.
    app->AddDocumentCommand(2031, [] {});
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    CAMainFrame* frame = Frame();
    // Registered commands that need an event are available with one; those
    // whose window no part registered stay disabled even then.
    for (int id : {57602, 2021, 2022, 2023, 2028, 2029, 2030, 2031, 2043, 2050, 2051, 2052, 2053, 2054})
        EXPECT_TRUE(Enabled(id)) << id;
    for (int id : {2044, 57607, 57634}) EXPECT_FALSE(Enabled(id)) << id;

    app->GetCommands().Execute(57602);
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Banquora"));
    EXPECT_EQ(MenuTitles(frame), (QStringList{"&File", "&View", "&Help"}));
    std::vector<int> ids;
    // Set 150 holds the menus shown without an event; with one open, the tests read set 151. All
    // menus go into one vector, so the comparison also fixes the order of the menus, not just the
    // order within each.
    for (QMenu* menu : frame->GetMenus(150)) CollectIds(menu, ids);
    EXPECT_EQ(ids, (std::vector<int>{57600, 57601, 57606, 57616, 57665, 59392, 59393, 2060, 57666, 2061, 57664}));
    for (int id : {57602, 2021, 2022, 2023, 2028, 2029, 2030, 2031, 2043, 2050, 2051, 2052, 2053, 2054, 57643, 57644,
                   57603, 57648})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {57600, 57601, 57606, 2060, 57666, 2061, 2062, 57664, 57665, 57670, 2020, 2032})
        EXPECT_TRUE(Enabled(id)) << id;
    // The counters read 0 without an event.
    app->GetCommands().UpdateAll();
    // The comparison includes the padding: six blanks before the 0 and one after the name.
    // Trimming the format string would fail here.
    EXPECT_EQ(PaneText(frame, 3201), QStringLiteral("      0 Groups "));
    SaveScreenshot(frame, "main-window-no-event");
}

TEST_F(MainFrameTest, MenusAcceleratorsToolbarsAndTasksFollowTheirTables) {
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    CAMainFrame* frame = Frame();
    // The Edit menu and its Floor Plan submenu, in order.
    std::vector<int> edit;
    // Index 1 is the Edit menu, in the same order as the titles on the menu bar, where File is 0.
    CollectIds(frame->GetMenus(151)[1], edit);
    EXPECT_EQ(edit, (std::vector<int>{57643, 57644, 57635, 57634, 57637, 57632, 57642, 44505, 44503, 44500,
                                      44502, 44501, 44504, 44566, 44567, 44568, 44569, 44570, 44543, 44540,
                                      44541, 44542, 44532, 44547, 44548, 44529, 44530, 44536, 44550, 44533,
                                      44507, 44531, 44508, 44546, 44511, 57636, 2010,  2011,  57641}));
    QMenu* editMenu = frame->GetMenus(151)[1];
    editMenu->popup(frame->mapToGlobal(QPoint(60, 30)));
    SaveScreenshot(editMenu, "edit-menu");
    editMenu->hide();
    // One command may have several keys: Ctrl+Z and Alt+Backspace both belong to 57643. The loop
    // therefore asks whether the key is among the shortcuts of the action and not whether it is
    // the only one.
    const std::pair<const char*, int> keys[] = {
        {"Ctrl+N", 57600},    {"Ctrl+Z", 57643},  {"Alt+Backspace", 57643}, {"Shift+Del", 57635}, {"Ctrl+Ins", 57634},
        {"Shift+Ins", 57637}, {"Shift+F3", 2011}, {"Ctrl+T", 2042},         {"Shift+F1", 57669},  {"Shift+F6", 57681}};
    for (const auto& [key, id] : keys)
        EXPECT_TRUE(Commands().Action(id)->shortcuts().contains(QKeySequence(QString::fromLatin1(key)))) << key;
    // A key runs its command: Ctrl+N makes a second event.
    frame->activateWindow();
    // The key is sent to the frame and has to find its action through Qt's shortcut handling,
    // which needs the window to be active; hence the activation just before. The start made
    // Event1, so the event made by the key is Event2.
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Event2 - Banquora"));

    // Nine bars: Nudge hidden, Drawing at the right, the others at the top;
    // every button has a picture.
    ASSERT_EQ(frame->GetToolbars().size(), 9u);
    for (QToolBar* bar : frame->GetToolbars()) {
        const int id = bar->objectName().toInt();
        // One comparison checks both directions: 59400 must be hidden and each other bar must not
        // be. isHidden looks at the bar's own state, whereas isVisible would also depend on its
        // parents being shown.
        EXPECT_EQ(bar->isHidden(), id == 59400) << id;
        EXPECT_EQ(frame->toolBarArea(bar), id == 59404 ? Qt::RightToolBarArea : Qt::TopToolBarArea) << id;
        for (QAction* action : bar->actions()) {
            if (!action->isSeparator()) {
                EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(frame->GetToolbar(59392)->windowTitle(), QStringLiteral("Standard"));
    EXPECT_EQ(frame->GetToolbarButtons(59399), (std::vector<int>{44532, 44547, 44548, 44529, 44530}));

    QListWidget* tasks = frame->GetTaskBar()->GetList();
    QStringList labels;
    // The row order matters beyond the labels: ATaskGoesToTheApplicationAlone clicks row 1 for
    // View Groups and row 2 for View Guests.
    for (int i = 0; i < tasks->count(); ++i) labels << tasks->item(i)->text();
    EXPECT_EQ(labels, (QStringList{"1. Event Properties", "2. View Groups", "3. View Guests", "4. View Seaters",
                                   "5. Auto Seater", "6. View Floor Plan"}));
    EXPECT_EQ(frame->dockWidgetArea(frame->GetTaskBar()), Qt::LeftDockWidgetArea);
}

TEST_F(MainFrameTest, ATaskGoesToTheApplicationAlone) {
    PlugInRecordingFrames();
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    // The groups view answers View Groups itself; the task still goes to
    // the application, which activates the groups frame that is open.
    auto* groups = dynamic_cast<RecordingListFrame*>(Frame()->GetActiveChildFrame());
    ASSERT_NE(groups, nullptr);
    int viewRuns = 0;
    // The counter tells the two routes apart. Execute goes through the active view and raises it
    // to 1; the click on the task must leave it at 1, and must not open a second groups frame
    // either.
    groups->Grid(0)->OnCommand(2022, [&] { ++viewRuns; });
    app->GetCommands().Execute(2022);
    EXPECT_EQ(viewRuns, 1);

    QListWidget* tasks = Frame()->GetTaskBar()->GetList();
    // An item view takes its mouse events on the viewport, and visualItemRect is in viewport
    // coordinates, so the click goes there and not to the list widget itself.
    QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {}, tasks->visualItemRect(tasks->item(1)).center());
    EXPECT_EQ(viewRuns, 1);
    EXPECT_EQ(Frame()->GetChildFrames().size(), 1u);
    // View Guests from the Tasks bar opens the guests list.
    QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {}, tasks->visualItemRect(tasks->item(2)).center());
    ASSERT_EQ(Frame()->GetChildFrames().size(), 2u);
    EXPECT_EQ(Frame()->GetTabLabel(Frame()->GetActiveChildFrame()), QStringLiteral("Guests2"));
}

TEST_F(MainFrameTest, ClosingStoresThePendingEditThenAsksToSaveAndKeepsTheLayoutEitherWay) {
    PlugInRecordingFrames();
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    CAMainFrame* frame = Frame();
    CAEventDoc* doc = GetCurrentDoc();
    doc->GetEvent().NewGuest(0, -1);
    ASSERT_TRUE(doc->IsModified());
    RecordingGrid* grid = dynamic_cast<RecordingListFrame*>(frame->GetActiveChildFrame())->Grid(0);

    // A refused edit keeps everything open, and asks nothing.
    ScopedMessageBoxRecorder boxes({IDCANCEL, IDNO});
    grid->acceptEdit = false;
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(grid->commits, 1);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_TRUE(bq::Settings::HasValue("Workspace", "MainFrameWP"));

    // Cancel at the question keeps the event; the layout was written first.
    grid->acceptEdit = true;
    // The refused close above has already written the value. It is deleted so that finding it
    // again proves that the cancelled close wrote it anew.
    bq::Settings::DeleteValue("Workspace", "MainFrameWP");
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Save changes to Event1?"});
    EXPECT_TRUE(bq::Settings::HasValue("Workspace", "MainFrameWP"));
    EXPECT_EQ(GetCurrentDoc(), doc);

    EXPECT_TRUE(frame->close());
    EXPECT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(GetCurrentDoc(), nullptr);
}

TEST_F(MainFrameTest, TheNextStartRestoresThePlacementTheBarsAndTheirButtons) {
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    CAMainFrame* frame = Frame();
    frame->showNormal();
    frame->resize(900, 640);
    QCoreApplication::processEvents();
    // The size is read back instead of taking 900 by 640 for granted, since the window system or
    // the layout may settle on another one. It has to be taken before the window is maximized.
    const QSize normalSize = frame->size();
    frame->showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame->isMaximized());
    Commands().Execute(2032);  // Task Bar: hide
    EXPECT_FALSE(Commands().Action(2032)->isChecked());
    // This bar is hidden by default, so showing it is a change that the defaults could not
    // reproduce at the next start. The Tasks bar and the status bar are switched the other way for
    // the same reason.
    frame->GetToolbar(59400)->show();
    // A positive entry is a command id, and -1 stands for the first menu of the bar, which is why
    // the fourth button reads "&File" after the restart. The 0 takes a place of its own, so four
    // entries make four actions.
    frame->SetToolbarButtons(59392, {57600, 0, 2030, -1});
    Commands().Execute(59393);  // the status bar goes too
    ASSERT_TRUE(frame->close());
    // Closing writes the layout; destroying the program then makes sure that the second Start can
    // know it only from the settings. Pointers into the old program are dead from here on, so
    // frame is fetched again.
    app.reset();

    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    frame = Frame();
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->normalGeometry().size(), normalSize);
    EXPECT_TRUE(frame->GetTaskBar()->isHidden());
    EXPECT_FALSE(frame->GetToolbar(59400)->isHidden());
    EXPECT_TRUE(frame->GetStatusBar()->isHidden());
    EXPECT_EQ(frame->GetToolbarButtons(59392), (std::vector<int>{57600, 0, 2030, -1}));
    const QList<QAction*> buttons = frame->GetToolbar(59392)->actions();
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_EQ(buttons[3]->text(), QStringLiteral("&File"));
    // The update pass brings the check mark in line with the restored bar before it is read.
    app->GetCommands().UpdateAll();
    EXPECT_FALSE(Commands().Action(2032)->isChecked());
}

TEST_F(MainFrameTest, DamagedSavedStateGivesTheDefaults) {
    // The values are planted before Start, which reads them. Each stands for a different part of
    // the saved layout, and a bad one must not stop the start.
    bq::Settings::WriteString("Workspace", "MainFrameWP", "!!not base64");
    bq::Settings::WriteString("Workspace\\Toolbars\\ToolBarsState", "BarState", "AAAA");
    // Bad entries are dropped one by one, not the whole list: 99999 is no known command and x is
    // no number, so 57600 and 57601 remain, in their order.
    bq::Settings::WriteString("Workspace\\Toolbars\\ToolBarsState", "Buttons59392", "57600,99999,x,57601");
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    EXPECT_FALSE(Frame()->isMaximized());
    EXPECT_FALSE(Frame()->GetTaskBar()->isHidden());
    EXPECT_TRUE(Frame()->GetToolbar(59400)->isHidden());
    // Only the buttons the program knows are kept.
    EXPECT_EQ(Frame()->GetToolbarButtons(59392), (std::vector<int>{57600, 57601}));
}

TEST_F(MainFrameTest, ADroppedFileIsOpenedAndTheRecentFilesListIt) {
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    const std::string party = DataFile("reports/party.event");
    // Drag events only point to their data and do not own it, so this object has to outlive both
    // events sent below.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(party))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Frame(), &drop);
    // Runs whatever the drop has posted before the title is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("party.event - Banquora"));

    // The File menu lists it; a recent file that went missing leaves the
    // list when it cannot be opened.
    const std::string gone = Path("gone.event");
    // The newest entry goes to the front, so the missing file becomes the first item and the
    // dropped one the second.
    CARecentFileList::Add(gone);
    QMenu* file = Frame()->GetMenus(151)[0];
    // The menu is never popped up here, so the signal that brings its recent files up to date is
    // sent by hand. Without it the items could date from before the last addition.
    emit file->aboutToShow();
    QStringList items;
    // Recent files are told from the other commands by their numbered mnemonic: a text that begins
    // "&1" passes, one that begins with an ampersand and a letter does not.
    for (QAction* action : file->actions())
        if (action->isVisible() && action->text().startsWith(QLatin1Char('&')) && action->text()[1].isDigit())
            items << action->text();
    EXPECT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0].endsWith(QStringLiteral("gone.event"))) << items[0].toStdString();
    ScopedMessageBoxRecorder boxes;
    // 57616 opens the first recent file, here the missing one. The recorder takes the one message,
    // and only the dropped file is left in the list.
    Commands().Execute(57616);
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(CARecentFileList::Read(), std::vector<std::string>{party});
}

TEST_F(MainFrameTest, UndoAndRedoReverseTheLastStep) {
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    CAGuest* guest = GetCurrentDoc()->GetEvent().NewGuest(0, -1);
    // The guest is looked up by id after each step, so the checks do not depend on undo and redo
    // keeping the same object.
    const int id = guest->GetId();
    guest->SetFieldText(451, "Ann");
    Commands().UpdateAll();
    EXPECT_TRUE(Commands().Action(57643)->isEnabled());
    EXPECT_FALSE(Commands().Action(57644)->isEnabled());
    // Creating the guest and setting its text are separate steps. Only the second is reversed: the
    // guest is still found and field 451 is empty again.
    Commands().Execute(57643);
    EXPECT_EQ(GetCurrentDoc()->GetEvent().GetGuests().Find(id)->GetFieldText(451), "");
    EXPECT_TRUE(Commands().Action(57644)->isEnabled());
    Commands().Execute(57644);
    EXPECT_EQ(GetCurrentDoc()->GetEvent().GetGuests().Find(id)->GetFieldText(451), "Ann");
}

TEST_F(MainFrameTest, ViewCommandsActivateAFrameOfTheirKindAndNewWindowAddsOne) {
    PlugInRecordingFrames();
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    CAMainFrame* frame = Frame();
    Commands().Execute(2021);
    Commands().Execute(2022);
    ASSERT_EQ(frame->GetChildFrames().size(), 2u);
    EXPECT_EQ(frame->GetTabLabel(frame->GetActiveChildFrame()), QStringLiteral("Groups1"));
    // New Window: a second groups frame; both now show their numbers.
    Commands().Execute(57648);
    ASSERT_EQ(frame->GetChildFrames().size(), 3u);
    QStringList tabs;
    for (bq::ChildFrame* child : frame->GetChildFrames()) tabs << frame->GetTabLabel(child);
    // The number joined to the name counts frames of all kinds in the order they were opened,
    // which is why the second groups frame is Groups3. The number after the colon counts the
    // frames of one kind and shows only while there are several; once Groups3 is closed the first
    // reads "Groups1" again.
    EXPECT_EQ(tabs, (QStringList{"Groups1 : 1", "Guests2", "Groups3 : 2"}));
    // The topmost of them is the one activated.
    Commands().Execute(2021);
    Commands().Execute(2022);
    EXPECT_EQ(frame->GetTabLabel(frame->GetActiveChildFrame()), QStringLiteral("Groups3 : 2"));

    // Closing a list frame leaves the event open.
    frame->GetActiveChildFrame()->GetSubWindow()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->GetChildFrames().size(), 2u);
    EXPECT_NE(GetCurrentDoc(), nullptr);
    EXPECT_EQ(frame->GetTabLabel(frame->GetChildFrames().front()), QStringLiteral("Groups1"));
}

TEST_F(MainFrameTest, TheWindowCommandsAreOfferedForWhatTheWorkbookHolds) {
    PlugInRecordingFrames();
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    CAMainFrame* frame = Frame();
    Commands().Execute(2021);
    Commands().UpdateAll();
    EXPECT_TRUE(Enabled(57650));
    EXPECT_TRUE(Enabled(57651));
    EXPECT_FALSE(Enabled(57649)) << "no window is minimized";

    // Cascaded, a minimized window is an icon to arrange along the bottom.
    Commands().Execute(57650);
    QMdiSubWindow* sub = frame->GetChildFrames().front()->GetSubWindow();
    sub->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Enabled(57649));
    // Moves the icon away from the bottom edge, so that the command has something to put right.
    sub->move(5, 5);
    Commands().Execute(57649);
    // QRect::bottom is top plus height minus 1. In a viewport 400 pixels high, a window flush with
    // the lower edge has its bottom at 399.
    EXPECT_EQ(sub->geometry().bottom(), frame->GetMdiArea()->viewport()->height() - 1);

    for (bq::ChildFrame* child : frame->GetChildFrames()) child->GetSubWindow()->close();
    QCoreApplication::processEvents();
    for (int id : {57650, 57651, 57649}) EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(MainFrameTest, GoToItemCommitsTheEditAndOpensAFrameOfTheKind) {
    PlugInRecordingFrames();
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    Commands().Execute(2021);
    auto* guests = dynamic_cast<RecordingListFrame*>(Frame()->GetActiveChildFrame());
    ASSERT_NE(guests, nullptr);
    // Only the guests frame is open now: showing a guest of a group opens
    // a groups frame.
    Frame()->GetChildFrames().front()->GetSubWindow()->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(Frame()->GetChildFrames().size(), 1u);
    CAGuest* guest = GetCurrentDoc()->GetEvent().NewGuest(0, -1);
    // Opening and closing frames may have committed edits already. The count starts again at 0, so
    // the 1 below belongs to GoToItem alone.
    guests->Grid(0)->commits = 0;
    bq::ViewBase* shown = app->GoToItem(CAKind::kGroupGuests, guest, 451, nullptr);
    EXPECT_EQ(guests->Grid(0)->commits, 1);
    ASSERT_NE(shown, nullptr);
    auto* groups = dynamic_cast<RecordingListFrame*>(shown->GetChildFrame());
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->GetListKind(), CAKind::kGroup);
    EXPECT_EQ(Frame()->GetActiveChildFrame(), groups);
    // With a window given, its frame is the one activated.
    EXPECT_EQ(app->GoToItem(CAKind::kGuest, guest, -1, guests->Grid(0)), guests->Grid(0));
    EXPECT_EQ(Frame()->GetActiveChildFrame(), guests);
}

TEST_F(MainFrameTest, DialogsOfTheEventGetTheirKindAndReportsStaysSingle) {
    PlugInRecordingFrames();
    std::vector<int> kinds;
    app->SetColumnsDialog([&](int kind) { kinds.push_back(kind); });
    int made = 0;
    // A QPointer turns null when its dialog is destroyed. The last check can therefore accept both
    // outcomes, a dialog that was deleted and one that was only hidden.
    QPointer<QDialog> reports;
    app->SetReportsDialog([&]() -> QWidget* {
        ++made;
        reports = new QDialog(app->GetMainFrame());
        return reports;
    });
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    auto* groups = dynamic_cast<RecordingListFrame*>(Frame()->GetActiveChildFrame());
    Commands().Execute(2028);
    groups->Grid(0)->nestedRow = true;
    Commands().Execute(2028);
    Commands().Execute(2030);
    Commands().Execute(2028);
    Frame()->GetActiveChildFrame()->GetSubWindow()->close();
    Frame()->GetActiveChildFrame()->GetSubWindow()->close();
    QCoreApplication::processEvents();
    Commands().Execute(2028);
    // The kind follows the active frame at each call of 2028: 2 for the groups list, 4 once its
    // current row is a nested one, 3 for the frame that 2030 opened, and 1 when both frames are
    // closed.
    EXPECT_EQ(kinds, (std::vector<int>{2, 4, 3, 1}));

    Commands().Execute(2051);
    Commands().Execute(2051);
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(reports && reports->isVisible());
    // Closing the event closes the dialog.
    Commands().Execute(57602);
    QCoreApplication::processEvents();
    EXPECT_TRUE(!reports || !reports->isVisible());
}

TEST_F(MainFrameTest, ACommandThatFailsIsReportedAndTheProgramCarriesOn) {
    // The program is made here and not left to Start, because the command has to be registered on
    // it beforehand.
    app = std::make_unique<CAApp>();
    app->AddDocumentCommand(2031, [] { throw std::runtime_error("the page is damaged"); });
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    ScopedMessageBoxRecorder boxes;
    // Execute returns true although the handler threw: the command was found and run, and the
    // exception ends in the message box instead of reaching the caller.
    EXPECT_TRUE(Commands().Execute(2031));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The command could not be completed:\r\nthe page is damaged"});
    EXPECT_TRUE(Enabled(2031));
}

TEST_F(MainFrameTest, PrintSetupGivesTheFloorPlanThePrintersPaper) {
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    app->GetPrinter().setPageSize(QPageSize(QPageSize::A4));
    app->GetPrinter().setPageOrientation(QPageLayout::Landscape);
    CAEventDoc* doc = GetCurrentDoc();
    ASSERT_FALSE(doc->IsModified());
    // Has to be arranged before the command runs, since the modal dialog holds Execute until
    // someone accepts it.
    WhenDialogShows([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->accept(); });
    Commands().Execute(57606);
    // A4 across, in thousandths of an inch; the plan is saved with it.
    const dg::PageSettings& page = doc->GetFloorplanModel().GetPageSettings();
    // A4 is 210 by 297 mm. Landscape puts the long side across: 297 / 25.4 = 11.693 inches, or
    // 11693, and 210 / 25.4 = 8.268 inches, or 8268. The tolerance of 2 allows for rounding on the
    // way from the printer's units.
    EXPECT_NEAR(page.paperWidth, 11693, 2);
    EXPECT_NEAR(page.paperHeight, 8268, 2);
    for (int i = 0; i < 4; ++i) EXPECT_GE(page.margins[i], page.minMargins[i]);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(MainFrameTest, StatusTextsShowAtOnceAndTheMessagePaneFallsBackToTheIdlePrompt) {
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    const QColor red(Qt::red);
    app->SetStatusText(0, "Loading\r\nguests", &red);
    QLabel* pane = Frame()->GetStatusBar()->GetPane(0);
    // The line break becomes a single blank, as a pane has one line. No events are processed in
    // between, so the text must be there when SetStatusText returns.
    EXPECT_EQ(pane->text(), QStringLiteral("Loading guests"));
    EXPECT_EQ(pane->palette().color(QPalette::WindowText), red);
    // A prompt of the framework puts the colours back.
    Frame()->GetStatusBar()->showMessage(QStringLiteral("Create a new event"));
    EXPECT_NE(pane->palette().color(QPalette::WindowText), red);
    app->SetStatusText(0, "");
    EXPECT_EQ(pane->text(), QStringLiteral("For Help, press F1"));
    app->SetStatusText(3200, "");
    EXPECT_EQ(PaneText(Frame(), 3200), QString());
}

TEST_F(MainFrameTest, CapAndNumShowWhileTheirLockKeysAreOn) {
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    unsigned keys = 0;
    // The reader holds a reference to a local variable and is set for the whole class, so it has
    // to be taken out again before this test returns. The loop uses only EXPECT, which does not
    // leave the function early, so the call at the end is reached.
    CAStatusBar::SetLockReader([&keys] { return keys; });
    CAStatusBar* bar = Frame()->GetStatusBar();
    const struct {
        unsigned keys;
        const char* caps;
        const char* num;
    } cases[] = {{0, "", ""}, {CAStatusBar::kCapsLock, "CAP", ""}, {CAStatusBar::kNumLock, "", "NUM"},
                 {CAStatusBar::kCapsLock | CAStatusBar::kNumLock, "CAP", "NUM"}};
    const int width = bar->GetPane(59137)->width();
    for (const auto& c : cases) {
        keys = c.keys;
        bar->UpdateIndicators();
        EXPECT_EQ(bar->GetPaneText(59137), QString::fromLatin1(c.caps)) << c.keys;
        EXPECT_EQ(bar->GetPaneText(59138), QString::fromLatin1(c.num)) << c.keys;
        // A light going on or off moves nothing.
        EXPECT_EQ(bar->GetPane(59137)->width(), width) << c.keys;
    }
    CAStatusBar::SetLockReader({});
}

// Send hands the event file to the desktop's mail command: the saved file
// when nothing changed, a copy of the open event otherwise, never a change
// of the event's own file or name.
TEST_F(MainFrameTest, SendGivesTheMailProgramTheEventFile) {
    const std::string bin = Path("bin");
    std::filesystem::create_directories(bin);
    const std::string argsFile = Path("mail-args");
    {
        std::ofstream script(bin + "/xdg-email");
        // Written aside, then moved: the test never reads half a list.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << argsFile << ".part'\n"
               << "mv '" << argsFile << ".part' '" << argsFile << "'\n";
    }
    std::filesystem::permissions(bin + "/xdg-email", std::filesystem::perms::owner_all);
    // The old value is kept for two uses: it follows the new folder, so the script still finds mv,
    // and it is put back at the end.
    const std::string oldPath = ::getenv("PATH") ? ::getenv("PATH") : "";
    ::setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    auto readArgs = [&] {
        std::vector<std::string> args;
        // The mail command runs as a separate process, so its list is waited for, up to 200 times
        // 50 ms, or 10 seconds. If none comes, the result is empty and the size check fails. The
        // list is removed after reading, or the next call would take the old one for new.
        for (int i = 0; i < 200 && !std::filesystem::exists(argsFile); ++i) QTest::qWait(50);
        std::ifstream in(argsFile);
        for (std::string line; std::getline(in, line);) args.push_back(line);
        std::filesystem::remove(argsFile);
        return args;
    };

    const std::string saved = Path("party.event");
    std::filesystem::copy_file(DataFile("reports/party.event"), saved);
    ASSERT_EQ(Start({QString::fromStdString(saved)}), CAApp::StartResult::Run);
    CAEventDoc* doc = GetCurrentDoc();
    ASSERT_NE(doc, nullptr);
    Commands().UpdateAll();
    EXPECT_TRUE(Enabled(57612));
    ASSERT_TRUE(Commands().Execute(57612));
    std::vector<std::string> args = readArgs();
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(args[2], "party.event");
    EXPECT_EQ(args[4], saved);

    // Changed: a copy of what is open goes; the document keeps its file,
    // its name and its change.
    doc->GetEvent().NewGuest(0, 0);
    ASSERT_TRUE(doc->IsModified());
    const std::string before = ReadWhole(saved);
    ASSERT_TRUE(Commands().Execute(57612));
    args = readArgs();
    ASSERT_EQ(args.size(), 5u);
    // The copy keeps the file name, which the recipient sees, and so must lie in another folder.
    // The test deletes that folder itself at the end.
    EXPECT_NE(args[4], saved);
    EXPECT_EQ(std::filesystem::path(args[4]).filename(), "party.event");
    CAEvent copy;
    ASSERT_TRUE(ReadEventFile(args[4], copy));
    EXPECT_EQ(copy.GetItemCount(CAKind::kGuest), doc->GetEvent().GetItemCount(CAKind::kGuest));
    EXPECT_EQ(ReadWhole(saved), before);
    EXPECT_EQ(doc->GetPathName(), saved);
    EXPECT_EQ(doc->GetTitle(), "party.event");
    EXPECT_TRUE(doc->IsModified());
    std::filesystem::remove_all(std::filesystem::path(args[4]).parent_path());

    // Without a mail command there is nothing to send with.
    ::setenv("PATH", oldPath.c_str(), 1);
    // A machine may have a real mail command on its path, and then the command rightly stays
    // enabled. The check is made only where none is found.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty()) {
        Commands().UpdateAll();
        EXPECT_FALSE(Enabled(57612));
    }
}

}  // namespace
