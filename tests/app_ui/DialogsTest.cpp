// The windows and dialogs of the main window: help and its topics, the
// Toolbars and Customize dialogs, the About box and the message boxes.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "AppFixture.h"
#include "app/CACustomizeDlg.h"
#include "app/CAHelpTopics.h"
#include "app/CAHelpWindow.h"
#include "common/ui/QtMessageBox.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tools/CAReportDoc.h"

using namespace apptest;

namespace {

// Drives the help window, the toolbar dialogs and the message boxes mostly as a user would, by
// running command ids and then looking at the widgets. A modal dialog holds up the line that opens
// it, so WhenDialogShows is given a callback beforehand; the callback inspects the dialog and has
// to close it. What it finds goes into locals captured by reference, which are checked once the
// command has returned. Buttons are looked up by object name, which for some is a number in text
// form.
QPushButton* Button(QWidget* dialog, const char* name) { return dialog->findChild<QPushButton*>(QLatin1String(name)); }

using HelpTest = AppTest;

TEST_F(HelpTest, EveryTopicHasAPageAndTheIndexAndSearchFindThem) {
    for (const CAHelp::Topic& topic : CAHelp::GetTopics()) {
        // The leading colon makes this a Qt resource path, so a page that was not built into the
        // program fails here.
        QFile page(QStringLiteral(":/help/%1").arg(QLatin1String(topic.page)));
        EXPECT_TRUE(page.exists()) << topic.page;
    }
    for (int topic : {200, 201, 202, 203, 204, 205, 206, 220}) EXPECT_NE(CAHelp::FindTopic(topic), nullptr) << topic;
    const auto index = CAHelpWindow::Index();
    EXPECT_GT(index.size(), 20u);
    // The comparison ignores case and is strict, so entries with the same keyword may follow each
    // other.
    EXPECT_TRUE(std::is_sorted(index.begin(), index.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.keyword, b.keyword, Qt::CaseInsensitive) < 0;
    }));
    // Every word must be on the page; case does not count.
    const std::vector<int> found = CAHelpWindow::Search(QStringLiteral("SNAP grid"));
    EXPECT_EQ(found, std::vector<int>{CAHelp::kTopicFloorPlan});
    EXPECT_TRUE(CAHelpWindow::Search(QStringLiteral("auto seater undo")).size() >= 1);
    EXPECT_TRUE(CAHelpWindow::Search(QStringLiteral("xylophone")).empty());
    // A blank query has no words, and "every word is on the page" would then hold for each page.
    // It has to give an empty result instead.
    EXPECT_TRUE(CAHelpWindow::Search(QStringLiteral("  ")).empty());
}

TEST_F(HelpTest, F1ShowsTheTopicOfTheActiveViewAndTheHelpMenuOpensItsPages) {
    // Must come before Start, which already opens a view: the first F1 below is answered for the
    // groups.
    PlugInRecordingFrames();
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    Commands().Execute(57670);  // F1 in the groups view
    // This pointer is used to the end of the test, so the later help commands have to reuse the
    // one window instead of opening another.
    CAHelpWindow* help = app->GetHelpWindow();
    ASSERT_TRUE(help && help->isVisible());
    EXPECT_EQ(help->GetCurrentTopic(), CAHelp::kTopicGroupsSeatersView);
    EXPECT_TRUE(help->GetBrowser()->toPlainText().contains(QStringLiteral("Groups and seaters")));
    Commands().Execute(2030);
    Commands().Execute(57670);
    EXPECT_EQ(help->GetCurrentTopic(), CAHelp::kTopicFloorPlan);

    // With no window open, the main window's topic.
    for (bq::ChildFrame* frame : Frame()->GetChildFrames()) frame->GetSubWindow()->close();
    // Closing a sub-window may finish only in the event loop. The events are run here so that F1
    // no longer finds a view.
    QCoreApplication::processEvents();
    Commands().Execute(57670);
    EXPECT_EQ(help->GetCurrentTopic(), CAHelp::kTopicMainWindow);
    Commands().Execute(2062);
    EXPECT_EQ(help->GetCurrentTopic(), CAHelp::kTopicGettingStarted);
    Commands().Execute(2061);
    EXPECT_EQ(help->GetSidePane()->currentIndex(), 2);
    // Typed into the edit and started with Return, so the path from the keyboard to the result
    // list is covered. The list shows the title of the topic, not the name of its page.
    QTest::keyClicks(help->GetSearchEdit(), QStringLiteral("tent cards"));
    QTest::keyClick(help->GetSearchEdit(), Qt::Key_Return);
    ASSERT_EQ(help->GetResults()->count(), 1);
    EXPECT_EQ(help->GetResults()->item(0)->text(), QStringLiteral("Reports"));
    SaveScreenshot(help, "help-search");
    // The window still shows the search tab, so index 1 proves that the command changes the tab of
    // a window already open.
    Commands().Execute(57666);
    EXPECT_EQ(help->GetSidePane()->currentIndex(), 1);
}

TEST_F(HelpTest, HelpModeShowsTheHelpOfTheWindowClickedNext) {
    PlugInRecordingFrames();
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    Commands().Execute(2021);
    // The cast succeeds because the recording frames were plugged in before Start; it gives access
    // to the grid to click on.
    auto* guests = dynamic_cast<RecordingListFrame*>(Frame()->GetActiveChildFrame());
    ASSERT_NE(guests, nullptr);
    Commands().Execute(57669);
    EXPECT_TRUE(Frame()->IsInHelpMode());
    // The click lands on the grid inside the frame, so help mode has to find the view that the
    // clicked widget belongs to. One click also ends the mode.
    QTest::mouseClick(guests->Grid(0), Qt::LeftButton);
    EXPECT_FALSE(Frame()->IsInHelpMode());
    ASSERT_NE(app->GetHelpWindow(), nullptr);
    EXPECT_EQ(app->GetHelpWindow()->GetCurrentTopic(), CAHelp::kTopicGuestsView);
    // Escape leaves the mode without help.
    app->GetHelpWindow()->ShowTopic(CAHelp::kTopicReports);
    Commands().Execute(57669);
    QTest::keyClick(Frame(), Qt::Key_Escape);
    EXPECT_FALSE(Frame()->IsInHelpMode());
    // Reports was shown beforehand because it differs from the topic of the active guests view;
    // help opened by mistake would have replaced it.
    EXPECT_EQ(app->GetHelpWindow()->GetCurrentTopic(), CAHelp::kTopicReports);
}

using ToolbarDialogsTest = AppTest;

TEST_F(ToolbarDialogsTest, TheToolbarsDialogShowsAndHidesBarsAndLeadsToCustomize) {
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    bool customized = false;
    WhenDialogShows([&](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("toolbars"));
        ASSERT_EQ(list->count(), 9);
        EXPECT_EQ(list->item(3)->text(), QStringLiteral("Nudge"));
        EXPECT_EQ(list->item(3)->checkState(), Qt::Unchecked);
        list->item(1)->setCheckState(Qt::Unchecked);  // Align
        SaveScreenshot(dialog, "toolbars-dialog");
        // Set up inside the first callback, since Customize opens as a result of the click below,
        // before the command has returned.
        WhenDialogShows([&](QWidget* customize) {
            customized = customize->objectName() == QStringLiteral("2052");
            qobject_cast<QDialog*>(customize)->accept();
        });
        // Nothing else in this callback closes the Toolbars dialog, so the button has to do that
        // as well. The unchecked Align bar is hidden afterwards, so leaving this way keeps the
        // changes.
        Button(dialog, "43099")->click();
    });
    Commands().Execute(2020);
    EXPECT_TRUE(Frame()->GetToolbar(59397)->isHidden());
    EXPECT_TRUE(customized);

    // Without an event Customize is not offered.
    Commands().Execute(57602);
    WhenDialogShows([&](QWidget* dialog) {
        EXPECT_FALSE(Button(dialog, "43099")->isEnabled());
        qobject_cast<QDialog*>(dialog)->accept();
    });
    Commands().Execute(2020);
}

TEST_F(ToolbarDialogsTest, CustomizeAddsRemovesAndOrdersTheButtonsOfABar) {
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    CAMainFrame* frame = Frame();
    // Built directly on the frame and not run as a modal dialog, so the test can call the page's
    // methods and look at the bar after each step.
    CACustomizeDlg dialog(*frame, Commands());
    CACommandsPage* page = dialog.GetCommandsPage();
    page->SelectToolbar(59403);  // Canvas: 44534, 44549, 44544
    page->SelectCategory(5);     // Tools
    ASSERT_EQ(page->GetCommandList()->count(), 5);
    page->GetCommandList()->setCurrentRow(4);  // Options
    page->GetButtonList()->setCurrentRow(0);
    // A new entry goes behind the current button and becomes the current one. With 44534 selected,
    // 2053 lands second and the separator, stored as 0, third.
    page->AddSelected();
    page->AddSeparator();
    EXPECT_EQ(frame->GetToolbarButtons(59403), (std::vector<int>{44534, 2053, 0, 44549, 44544}));
    // Row 4 is 44544, which moves up past 44549. Removing row 0 then takes 44534 away and leaves
    // 2053, 0, 44544, 44549.
    page->GetButtonList()->setCurrentRow(4);
    page->MoveSelected(-1);
    page->GetButtonList()->setCurrentRow(0);
    page->RemoveSelected();
    EXPECT_EQ(frame->GetToolbarButtons(59403), (std::vector<int>{2053, 0, 44544, 44549}));
    // The bar follows at once, its button running the command.
    const QList<QAction*> actions = frame->GetToolbar(59403)->actions();
    ASSERT_EQ(actions.size(), 4);
    // The bar holds the very action of the command, not a copy, so its state and its trigger are
    // shared with the other places that show it.
    EXPECT_EQ(actions[0], Commands().Action(2053));
    EXPECT_TRUE(actions[1]->isSeparator());
    // The menus of the menu bar are offered as buttons too.
    page->SelectCategory(8);
    EXPECT_EQ(page->GetCommandList()->count(), 7);
    EXPECT_EQ(page->GetCommandList()->item(3)->text(), QStringLiteral("Insert"));
    dialog.show();
    SaveScreenshot(&dialog, "customize-dialog");
    // Reset puts the bar back.
    frame->ResetToolbar(59403);
    EXPECT_EQ(frame->GetToolbarButtons(59403), (std::vector<int>{44534, 44549, 44544}));
}

TEST_F(ToolbarDialogsTest, TheAboutBoxNamesTheProgramAndItsVersion) {
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    QString text;
    WhenDialogShows([&](QWidget* dialog) {
        // The cast is tested but the dialog is accepted in either case, so a box of another type
        // fails the text check below instead of blocking the run.
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) text = box->text();
        SaveScreenshot(dialog, "about-box");
        qobject_cast<QDialog*>(dialog)->accept();
    });
    Commands().Execute(57664);
    // The version macro is a string literal joined to the text when compiling. More text may
    // follow it in the box.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Banquora version " BANQUORA_VERSION))) << text.toStdString();
}

TEST(QtMessageBoxTest, TheBoxOffersTheTypesButtonsAndAnswersWithThePressedOne) {
    struct Case {
        unsigned type;
        QMessageBox::StandardButton press;  // NoButton: Escape
        int answer;
        QMessageBox::StandardButton byDefault;
    };
    // Without a default flag the first button is the default; MB_DEFBUTTON2 picks No and
    // MB_DEFBUTTON3 picks Ignore. Escape answers Cancel where there is one, No for a plain yes and
    // no box, and OK when that is the sole button.
    const Case cases[] = {
        {MB_OK, QMessageBox::NoButton, IDOK, QMessageBox::Ok},
        {MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::No, IDNO, QMessageBox::Yes},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, QMessageBox::NoButton, IDCANCEL, QMessageBox::No},
        {MB_YESNO, QMessageBox::NoButton, IDNO, QMessageBox::Yes},
        {MB_RETRYCANCEL | MB_ICONERROR, QMessageBox::Retry, IDRETRY, QMessageBox::Retry},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, QMessageBox::Ignore, IDIGNORE, QMessageBox::Ignore},
    };
    for (const Case& c : cases) {
        // Starts as NoButton, which no case expects, so a box that never appears or has no default
        // fails the check.
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        QString text;
        WhenDialogShows([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            // Text and default are read while the box is open, as it may be gone once the call
            // returns. The CR LF passed in arrives as a single line feed.
            text = box->text();
            shownDefault = box->standardButton(box->defaultButton());
            if (c.press == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.press)->click();
        });
        EXPECT_EQ(bq::ShowQtMessageBox("First line\r\nsecond", c.type, nullptr), c.answer) << c.type;
        EXPECT_EQ(shownDefault, c.byDefault) << c.type;
        EXPECT_EQ(text, QStringLiteral("First line\nsecond"));
    }
}

}  // namespace

namespace {

using PluggedPartsTest = AppTest;

TEST_F(PluggedPartsTest, TheDialogsOfTheEventOpenFromTheirCommands) {
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    // Each opens over the main window and closes again; the event is left
    // as it was.
    for (int id : {2053, 2050, 2043, 2054}) {
        QString shown;
        WhenDialogShows([&](QWidget* dialog) {
            // Any class name will do: an empty string afterwards means that the command opened no
            // dialog.
            shown = dialog->metaObject()->className();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        EXPECT_TRUE(Commands().Execute(id)) << id;
        EXPECT_FALSE(shown.isEmpty()) << id;
    }
    EXPECT_FALSE(GetCurrentDoc()->IsModified());
    // Reports is modeless, and there is one.
    Commands().Execute(2051);
    QWidget* reports = app->GetReportsDialog();
    ASSERT_TRUE(reports && reports->isVisible());
    // A second run must bring back the same dialog, which the comparison of the pointers shows.
    Commands().Execute(2051);
    EXPECT_EQ(app->GetReportsDialog(), reports);
    Commands().Execute(57602);
    // The dialog goes with its event, possibly not before the event loop runs. After that the
    // application must return null and not the old pointer.
    QCoreApplication::processEvents();
    EXPECT_EQ(app->GetReportsDialog(), nullptr);
}

TEST_F(PluggedPartsTest, AReportIsAWorksheetWithCommandsAndHelpOfItsOwn) {
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    // A static_cast does not check the type, so 153 has to stay the id of the report template; the
    // null check covers just a missing one.
    auto* reports = static_cast<CAReportDocTemplate*>(app->GetDocTemplate(153));
    ASSERT_NE(reports, nullptr);
    CAReportDoc* report = reports->ShowGeneratedPage("Guests", "<html><body><p>Ann</p></body></html>");
    ASSERT_NE(report, nullptr);
    QWidget* window = Frame()->GetActiveWorkbookWindow();
    ASSERT_NE(window, nullptr);
    // The report's window is in the workbook but is not a child frame. Code that asks for the
    // active child frame gets null here although a window is active.
    EXPECT_EQ(Frame()->GetActiveChildFrame(), nullptr);
    EXPECT_EQ(window->windowTitle().left(6), QStringLiteral("Guests"));
    // Save As is the report's, not the event's: its dialog offers web pages.
    QString filter;
    WhenDialogShows([&](QWidget* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) filter = files->nameFilters().join(';');
        // Rejecting saves nothing, so the report is still unsaved when the main window is closed
        // below.
        qobject_cast<QDialog*>(dialog)->reject();
    });
    Commands().Execute(57604);
    EXPECT_TRUE(filter.contains(QStringLiteral("htm"))) << filter.toStdString();
    Commands().Execute(57670);
    EXPECT_EQ(app->GetHelpWindow()->GetCurrentTopic(), CAHelp::kTopicReports);
    // Quitting asks about the unsaved report too; No lets it go.
    ScopedMessageBoxRecorder boxes({IDNO});
    EXPECT_TRUE(Frame()->close());
    // Exactly one box: the event, unchanged in this test, does not ask, and the text names the
    // report.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("Guests"), std::string::npos) << boxes.Last().text;
}

}  // namespace
