// A new event as the program makes one: the File New dialog at start-up
// and from the File menu, the Event Wizard ending in the event's first
// window, and Event Properties from the Tasks bar, the toolbar and the menu.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWizard>

#include <set>

#include "IntegrationFixture.h"
#include "app/CARecentFileList.h"
#include "app/filenew/CAFileNewDlg.h"
#include "app/splash/CASplashWnd.h"
#include "app/wizard/CAPageTabWidget.h"
#include "model/CAEvent.h"
#include "model/CAUndoManager.h"

using namespace apptest;
using namespace integrationtest;

namespace {

// The ids follow the dialogs' own numbering: in this file 1 accepts a dialog and 2 cancels it.
QPushButton* Button(QWidget* dialog, int id) { return Control<QPushButton>(dialog, id); }

// Used as a before and after pair around a start: a splash from an earlier start may still be up,
// so the caller subtracts the first set from the second to find the one that is new.
std::set<QWidget*> SplashesOnScreen() {
    std::set<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<CASplashWnd*>(window) && window->isVisible()) shown.insert(window);
    return shown;
}

// Accepts each page as it stands, clicking Next until the wizard disables it. The check box is
// looked up on the current page, so the loop has to have ended on the last page before it is set,
// and it has to be set before Finish.
void FinishWizard(QWizard* wizard, bool guestsFirst) {
    while (wizard->button(QWizard::NextButton)->isEnabled()) wizard->button(QWizard::NextButton)->click();
    // The last page's "Guest" box: the contacts are kept with the guests,
    // whose list then opens first.
    Control<QCheckBox>(wizard->currentPage(), 1057)->setChecked(guestsFirst);
    wizard->button(QWizard::FinishButton)->click();
}

using StartUpTest = IntegrationTest;

TEST_F(StartUpTest, WithoutAFileTheOptionsDecideBetweenTheDialogAndTheLastEvent) {
    const std::string last = DataFile("reports/party.event");
    struct Case {
        const char* name;
        int showDialog;
        int reloadLast;
        bool recentEvent;
        int dialogPage;  // -1: no dialog
        bool lastReopened;
    };
    // Each row pairs the two settings and the recent list with the outcome. In "a recent event"
    // the dialog opens on page 1, is cancelled, and the last event comes up; in "first start" the
    // list lacks the file, so the dialog opens on page 0 and cancelling leaves no event.
    const Case cases[] = {
        {"first start", 1, 1, false, 0, false},
        // Cancel at start-up reopens the last event.
        {"a recent event", 1, 1, true, 1, true},
        {"no dialog", 0, 1, true, -1, true},
        {"neither", 0, 0, true, -1, false},
    };
    for (const Case& c : cases) {
        // The previous case's program goes before the settings are written, so each Start below
        // begins afresh with this row's values.
        app.reset();
        bq::Settings::WriteInt("Options", "ShowFileNewDlgAtStartup", c.showDialog);
        bq::Settings::WriteInt("Options", "ReLoadLastEvent", c.reloadLast);
        if (c.recentEvent)
            CARecentFileList::Add(last);
        else
            CARecentFileList::Remove(last);
        QString caption;
        int page = -1;
        // The watcher has to exist before Start, since the dialog runs modally inside that call.
        // When no dialog comes, page keeps its -1.
        ModalWatcher watcher([&](QWidget* modal) {
            auto* dialog = qobject_cast<CAFileNewDlg*>(modal);
            ASSERT_NE(dialog, nullptr) << c.name;
            caption = dialog->windowTitle();
            page = dialog->GetTabs()->currentIndex();
            if (page == 0) SaveScreenshot(dialog, "startup-file-new");
            Button(dialog, 2)->click();
        });
        // Taken just before Start, so that splashes still up from earlier rows are not counted for
        // this one.
        const std::set<QWidget*> splashes = SplashesOnScreen();
        ASSERT_EQ(Start(), CAApp::StartResult::Run) << c.name;
        // The splash showed as the program started (it goes by itself).
        std::set<QWidget*> now = SplashesOnScreen();
        for (QWidget* old : splashes) now.erase(old);
        EXPECT_EQ(now.size(), 1u) << c.name;
        // Exactly one modal window for the rows with a dialog page, and none for those with -1; a
        // second dialog would fail here too.
        EXPECT_EQ(watcher.Seen(), c.dialogPage >= 0 ? 1 : 0) << c.name;
        if (c.dialogPage >= 0) {
            EXPECT_EQ(caption, QStringLiteral("Open")) << c.name;
            EXPECT_EQ(page, c.dialogPage) << c.name;
        }
        // The program runs on, with the last event or with none.
        EXPECT_EQ(StartupInProgress, 0);
        ASSERT_TRUE(Frame()->isVisible()) << c.name;
        if (c.lastReopened) {
            ASSERT_NE(GetCurrentDoc(), nullptr) << c.name;
            EXPECT_EQ(GetCurrentDoc()->GetPathName(), last) << c.name;
            // 151 is the menu in place while an event is open, 150 the one without.
            EXPECT_EQ(Frame()->GetActiveMenu(), 151) << c.name;
        } else {
            EXPECT_EQ(GetCurrentDoc(), nullptr) << c.name;
            EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Banquora")) << c.name;
            EXPECT_EQ(Frame()->GetActiveMenu(), 150) << c.name;
        }
    }
}

using NewEventTest = IntegrationTest;

TEST_F(NewEventTest, NewFromTheFileMenuRunsTheWizardAndOpensTheViewItChose) {
    // With both options off the program starts with neither dialog nor event, as in the "neither"
    // row above, so the dialog met later can only come from the menu command.
    bq::Settings::WriteInt("Options", "ShowFileNewDlgAtStartup", 0);
    bq::Settings::WriteInt("Options", "ReLoadLastEvent", 0);
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    ASSERT_EQ(GetCurrentDoc(), nullptr);

    QString caption;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<CAFileNewDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        Button(dialog, 1)->click();  // the first kind, "Wedding"
    });
    // Queued for the modal window after the File New dialog. Both handlers have to be set before
    // the command is chosen, because the dialog and the wizard run within it.
    watcher.Then([&](QWidget* modal) {
        auto* wizard = qobject_cast<QWizard*>(modal);
        ASSERT_NE(wizard, nullptr) << modal->metaObject()->className() << " " << modal->windowTitle().toStdString();
        // Nothing shows the event until the wizard is done.
        LetTheProgramIdle();
        EXPECT_TRUE(Frame()->GetChildFrames().empty());
        EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Banquora"));
        EXPECT_EQ(Frame()->GetActiveMenu(), 150);
        // Item 0 is the Event Properties task, which has no event to work on yet.
        EXPECT_FALSE(Frame()->GetTaskBar()->GetList()->item(0)->flags() & Qt::ItemIsEnabled);
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Wedding Event Wizard - Guests of Honor"));
        // Keeping the contacts with the guests is what makes the guest list, kind 1, the window
        // expected below.
        FinishWizard(wizard, true);
    });
    ASSERT_TRUE(ChooseMenuItem(57600, 150));
    EXPECT_EQ(caption, QStringLiteral("New"));
    CAEventDoc* doc = GetCurrentDoc();
    ASSERT_NE(doc, nullptr);
    // Type 0 corresponds to the first kind, which the dialog was accepted with.
    EXPECT_EQ(doc->GetEvent().m_eventType, 0);
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_TRUE(IsUndoRecording());
    EXPECT_FALSE(Enabled(57643)) << "an empty history";
    // The guests' window, with a tab for each of the new event's sheets.
    ASSERT_EQ(Frame()->GetChildFrames().size(), 1u);
    auto* guests = dynamic_cast<CAListFrameTarget*>(Frame()->GetActiveChildFrame());
    ASSERT_NE(guests, nullptr);
    EXPECT_EQ(guests->GetListKind(), 1);
    EXPECT_EQ(guests->GetGridImpls().size(), static_cast<std::size_t>(doc->GetEvent().m_guestSheets.GetSize()));
    SaveScreenshot(Frame(), "main-window-after-wizard");
    EXPECT_EQ(Frame()->GetActiveMenu(), 151);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Event1 - Banquora"));

    // New again, with Ctrl+N. The new event is offered for saving first;
    // a cancelled wizard then leaves no event and asks nothing more.
    ScopedMessageBoxRecorder boxes({IDNO, IDYES});
    ModalWatcher again([](QWidget* modal) {
        auto* dialog = qobject_cast<CAFileNewDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        Button(dialog, 1)->click();
    });
    // Escape makes the wizard ask for confirmation, and the recorder's second answer, Yes, lets it
    // close.
    again.Then([](QWidget* modal) {
        ASSERT_NE(qobject_cast<QWizard*>(modal), nullptr);
        QTest::keyClick(modal, Qt::Key_Escape);  // asks 905: Yes
    });
    QTest::keySequence(Frame(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCoreApplication::processEvents();
    EXPECT_EQ(again.Seen(), 2);
    // One box offers to save Event1 and gets No, the other confirms leaving the wizard and gets
    // Yes. The answers are used in that order, so the text of entry 0 also shows that saving is
    // asked first.
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_NE(boxes.Entries()[0].text.find("Event1"), std::string::npos) << boxes.Entries()[0].text;
    // Event1 was given up before the wizard ran, so cancelling does not bring it back.
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_TRUE(Frame()->GetChildFrames().empty());
    EXPECT_EQ(Frame()->GetActiveMenu(), 150);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Banquora"));
}

TEST_F(NewEventTest, EventPropertiesOpensFromTheTasksBarTheToolbarAndTheMenu) {
    ASSERT_EQ(Start({QString::fromStdString(DataFile("reports/party.event"))}), CAApp::StartResult::Run);
    CAEventDoc* doc = GetCurrentDoc();
    ASSERT_NE(doc, nullptr);
    int shown = 0;
    // Shared by the two watchers below, so shown adds up across both ways of opening the dialog.
    auto cancel = [&](QWidget* modal) {
        ++shown;
        EXPECT_TRUE(modal->windowTitle().endsWith(QStringLiteral(" Event Properties"))) << modal->windowTitle().toStdString();
        EXPECT_EQ(modal->findChild<QTabWidget*>()->count(), 8);
        Button(modal, 2)->click();
    };
    {
        // The inner scope ends this watcher before the next one is set up for the menu.
        ModalWatcher watcher(cancel);
        ClickTask(0);
    }
    {
        ModalWatcher watcher(cancel);
        ASSERT_TRUE(ChooseMenuItem(2031));
    }
    EXPECT_EQ(shown, 2);
    // Checked before the edit, so that the modified flag seen at the end can be put down to
    // accepting the dialog.
    EXPECT_FALSE(doc->IsModified());

    ModalWatcher watcher([](QWidget* modal) {
        auto* tabs = modal->findChild<QTabWidget*>();
        // The notes field is looked up in the current tab's page, so the tab has to be switched
        // first.
        tabs->setCurrentIndex(1);
        auto* notes = Control<QPlainTextEdit>(tabs->currentWidget(), 1033);
        // Typing then replaces whatever notes the event came with; otherwise the exact comparison
        // below would depend on the file.
        notes->selectAll();
        QTest::keyClicks(notes, QStringLiteral("Tables by the window"));
        SaveScreenshot(modal, "event-properties-from-toolbar");
        Button(modal, 1)->click();
    });
    ASSERT_TRUE(ClickToolbarButton(59392, 2031));
    EXPECT_EQ(watcher.Seen(), 1);
    EXPECT_EQ(doc->GetEvent().m_notes, "Tables by the window");
    EXPECT_TRUE(doc->IsModified());

    // Without an event the command is not there, and the task does nothing.
    doc->SetModifiedFlag(false);
    // The flag was cleared so that closing has no changes to ask about. The event is gone after
    // this, and doc must not be used again.
    ASSERT_TRUE(ChooseMenuItem(57602));
    // Closes a dialog should one appear after all, so a failure shows up in the count instead of
    // blocking the test.
    ModalWatcher none([](QWidget* modal) { modal->close(); });
    ClickTask(0);
    EXPECT_EQ(none.Seen(), 0);
    EXPECT_FALSE(Enabled(2031));
}

}  // namespace
