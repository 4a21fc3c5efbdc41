// The File New dialog and the New command: the lists from temporary folders,
// choosing each kind of entry, the start-up rules and the Cancel paths.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWizard>

#include <fstream>

#include "app/CARecentFileList.h"
#include "app/filenew/CAFileNewCommand.h"
#include "app/filenew/CAFileNewDlg.h"
#include "app/filenew/CAFileNewLists.h"
#include "app/filenew/CAFileNewPage.h"
#include "app/options/CAOptionValues.h"
#include "app/wizard/CAPageTabWidget.h"
#include "model/CAEventFile.h"
#include "platform/core/Settings.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/wizard_ui/WizardTestSupport.h"

using namespace wizardtest;

namespace {

// Fixture for tests that run the File New dialog or the whole New command. The program folder lies
// inside the temporary folders, and the callbacks handed to the command just record the numbers
// they get, so a test can compare them afterwards.
class FileNewTest : public NewEventFixture {
protected:
    void SetUp() override {
        // The path ends in a slash because the tests append names such as "Examples/Wedding.event"
        // to it directly.
        m_program = (m_folders.Path() + "/bin/").toStdString();
        QDir().mkpath(QString::fromStdString(m_program));
    }

    // An event file of a kind, written by the core.
    std::string WriteEvent(const std::string& path, int type, const std::string& name = {}) {
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
        // The type is an index into the built-in templates. The template is copied, so changing
        // the name below leaves the shared table as it was.
        CAEvent event = GetEventTemplates()[static_cast<std::size_t>(type)];
        if (!name.empty()) event.m_name = name;
        // A failed write marks the test as failed but does not stop it; the path is still returned
        // so that calls can be used inline.
        EXPECT_TRUE(WriteEventFile(path, event));
        return path;
    }
    // Writes filler of an exact size, not a readable event. The folder must already exist, because
    // an output stream creates the file but no folders.
    static void WriteBytes(const std::string& path, std::size_t count) {
        std::ofstream(path, std::ios::binary) << std::string(count, 'x');
    }
    // Position 0 is the most recent file. Values beyond the end of a shorter list are not removed,
    // so call this once per test.
    static void SetRecent(const std::vector<std::string>& paths) {
        for (std::size_t i = 0; i < paths.size(); ++i)
            bq::Settings::WriteString(CARecentFileList::kSection, CARecentFileList::ValueName(static_cast<int>(i)), paths[i]);
    }

    // Builds what the command needs from its surroundings. The template is passed as a raw pointer
    // and the callbacks capture the fixture, so the result must not outlive either. Tests change
    // single members afterwards to get a special case.
    CAFileNewEnvironment Environment(bool startup = false) {
        CAFileNewEnvironment env;
        // The template is made on first use and kept, so documents opened by one command are still
        // owned by a live template when the next one runs.
        if (!m_template) m_template = std::make_unique<CAEventDocTemplate>();
        env.eventTemplate = m_template.get();
        env.startupInProgress = startup;
        env.programFolder = m_program;
        env.openView = [this](int command) { m_views.push_back(command); };
        env.openRecentFile = [this](int command) { m_reopened.push_back(command); };
        return env;
    }

    // The buttons are found by object name; the name "1" is OK and "2" is Cancel.
    static QPushButton* Ok(QDialog* dialog) { return dialog->findChild<QPushButton*>("1"); }
    static QPushButton* Cancel(QDialog* dialog) { return dialog->findChild<QPushButton*>("2"); }

    std::string m_program;
    // Command numbers received through openView, in the order of the calls.
    std::vector<int> m_views;
    // Command numbers received through openRecentFile. A number is 57616 plus the position in the
    // recent list.
    std::vector<int> m_reopened;
};

TEST_F(FileNewTest, RecentEntriesAndTheLastEvent) {
    const std::string dir = m_folders.Path().toStdString();
    const std::string empty = dir + "/Empty.event", big = dir + "/Big.EVENT", k1 = dir + "/K1.event";
    WriteBytes(empty, 0);
    // The sizes lie on both sides of a whole kilobyte: 1025 bytes must round up to 2KB, while 1024
    // stays at 1KB and an empty file at 0KB.
    WriteBytes(big, 1025);
    WriteBytes(k1, 1024);
    const std::string gone = dir + "/Gone.event";
    const std::vector<std::string> recent = {"", dir + "/notes.txt", gone, empty, big, k1, "C:\\party\\old.event"};

    // The empty entry and the text file are passed over but keep their positions, so the file at
    // index 2 gives 57616 + 2 = 57618.
    EXPECT_EQ(CAFileNewLists::FindLastEventMru(recent), 57618) << "the missing file still counts";
    // A template extension does not count as an event file, and 0 means that nothing was found.
    EXPECT_EQ(CAFileNewLists::FindLastEventMru({"", "t.eventtemp"}), 0);
    // The extension is compared without regard to case: index 1 matches and gives 57617.
    EXPECT_EQ(CAFileNewLists::FindLastEventMru({"", "X.EVENT", "y.event"}), 57617);

    std::string chosen;
    const std::vector<CAFileNewEntry> entries = CAFileNewLists::RecentPageEntries(recent, chosen);
    // Seven entries less the empty one and the text file leave five, still in order of use.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].path, gone);
    EXPECT_EQ(entries[0].size, "") << "a file that is gone shows no size";
    EXPECT_EQ(entries[1].size, "0KB");
    EXPECT_EQ(entries[2].size, "2KB");
    EXPECT_EQ(entries[3].size, "1KB");
    EXPECT_FALSE(entries[1].date.empty());
    EXPECT_EQ(entries[4].path, "C:\\party\\old.event");
    // Unlike the search for the last event above, this choice skips the missing file. A file of
    // zero bytes is still accepted.
    EXPECT_EQ(chosen, empty) << "the most recent event file that is there";
}

TEST_F(FileNewTest, FirstStartOffersTheKinds) {
    WriteEvent(m_folders.Path().toStdString() + "/data/Banquora/Templates/My Party.eventtemp", 2);
    WriteEvent(m_program + "Examples/Wedding.event", 0);
    WriteEvent(m_program + "Examples/Birthday.Event", 2);
    // A file with another extension, which must not appear among the examples counted below.
    WriteBytes(m_program + "Examples/readme.txt", 10);

    CAFileNewDlg dialog(m_program, true);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Open");
    // With no recent files the start-up dialog opens on the page of kinds.
    EXPECT_EQ(dialog.GetTabs()->currentIndex(), 0);
    // The pages use the same control numbers, 1027 for the list and 1028 for the path box, so the
    // lookup has to start from the page and not from the dialog.
    auto* kinds = Find<QListWidget>(dialog.GetPage(0), 1027);
    // Twelve built-in kinds take rows 0 to 11, and the one template file follows at row 12.
    ASSERT_EQ(kinds->count(), 13);
    EXPECT_EQ(kinds->item(0)->text(), "Wedding");
    EXPECT_EQ(kinds->item(11)->text(), "Other");
    EXPECT_EQ(kinds->item(12)->text(), "My Party");
    EXPECT_EQ(kinds->currentItem(), kinds->item(0));
    EXPECT_TRUE(Ok(&dialog)->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>(&dialog, 1029)->isChecked());
    SaveShot(&dialog, "filenew-new");

    dialog.GetTabs()->setCurrentIndex(1);
    EXPECT_FALSE(Ok(&dialog)->isEnabled()) << "no recent file";
    SaveShot(&dialog, "filenew-recent-empty");

    dialog.GetTabs()->setCurrentIndex(2);
    auto* examples = Find<QListWidget>(dialog.GetPage(2), 1027);
    ASSERT_EQ(examples->count(), 2);
    // The list is sorted by name and its first row is already selected, so the path box is filled
    // and OK enabled without a click.
    EXPECT_EQ(examples->item(0)->text(), "Birthday");
    EXPECT_EQ(Find<QPlainTextEdit>(dialog.GetPage(2), 1028)->toPlainText().toStdString(),
              m_program + "Examples/Birthday.Event");
    EXPECT_TRUE(Ok(&dialog)->isEnabled());
    SaveShot(&dialog, "filenew-examples");

    // Picking a template file hands over its path and its place in the list.
    dialog.GetTabs()->setCurrentIndex(0);
    kinds->setCurrentRow(12);
    Click(Ok(&dialog));
    EXPECT_TRUE(dialog.IsNewPageChosen());
    EXPECT_EQ(dialog.GetChosenTemplateIndex(), 12);
    EXPECT_EQ(dialog.GetChosenPath(), m_folders.Path().toStdString() + "/data/Banquora/Templates/My Party.eventtemp");
}

TEST_F(FileNewTest, RecentPageAtStartUp) {
    const std::string dir = m_folders.Path().toStdString();
    const std::string b = WriteEvent(dir + "/b.event", 0), a = WriteEvent(dir + "/a.event", 0);
    // The missing file is the most recent and "b" is used later than "a". Order of use and order
    // by name therefore differ, and the checks below can tell them apart.
    SetRecent({dir + "/gone.event", b, a});
    CAFileNewDlg dialog(m_program, true);
    dialog.show();
    EXPECT_EQ(dialog.GetTabs()->currentIndex(), 1);
    auto* list = Find<QTreeWidget>(dialog.GetPage(1), 1027);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "a") << "sorted by name";
    EXPECT_EQ(list->currentItem()->text(0), "b") << "the most recent file that is there";
    EXPECT_EQ(list->topLevelItem(2)->text(1), "") << "the missing one has no size";
    SaveShot(&dialog, "filenew-recent");

    // The missing file is refused with a message naming it; the dialog
    // stays and another file can be chosen.
    list->setCurrentItem(list->topLevelItem(2));
    {
        ScopedMessageBoxRecorder boxes;
        Click(Ok(&dialog));
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_NE(boxes.Last().text.find("gone.event"), std::string::npos);
        EXPECT_NE(boxes.Last().text.find("does not exist"), std::string::npos);
    }
    EXPECT_TRUE(dialog.isVisible());
    // A path of one's own through "Other...".
    CAFileNewPage::SetOpenFileDialog([&](QWidget*, const QString&, const QString& filter) {
        // This stands in for the system's file dialog, so the test does not block, and returns the
        // path the user would have picked.
        EXPECT_EQ(filter, "Event Files (*.Event)");
        return QString::fromStdString(a);
    });
    Click(Find<QPushButton>(dialog.GetPage(1), 1130));
    // The replacement is shared by the pages and captures a local of this test by reference, so it
    // must be removed before the test ends.
    CAFileNewPage::SetOpenFileDialog(nullptr);
    Click(Ok(&dialog));
    EXPECT_FALSE(dialog.IsNewPageChosen());
    EXPECT_EQ(dialog.GetChosenPath(), a);

    // An empty path leaves OK disabled.
    CAFileNewDlg again(m_program, false);
    again.show();
    EXPECT_EQ(again.windowTitle(), "New");
    EXPECT_EQ(again.GetTabs()->currentIndex(), 0) << "only the start-up dialog opens on Recent";
    again.GetTabs()->setCurrentIndex(1);
    Find<QPlainTextEdit>(again.GetPage(1), 1028)->clear();
    EXPECT_FALSE(Ok(&again)->isEnabled());
}

TEST_F(FileNewTest, ShowAtStartupIsStoredOnlyByOk) {
    // Cancel has to come first. It must leave the stored value at 1, which could no longer be seen
    // once the OK pass has written 0.
    for (bool ok : {false, true}) {
        CAFileNewDlg dialog(m_program, false);
        dialog.show();
        Find<QCheckBox>(&dialog, 1029)->setChecked(false);
        Click(ok ? Ok(&dialog) : Cancel(&dialog));
        EXPECT_EQ(CAOptions::GetShowFileNewDlg(), ok ? 0 : 1);
    }
}

TEST_F(FileNewTest, StartUpWithoutTheDialog) {
    const std::string dir = m_folders.Path().toStdString();
    SetRecent({"", dir + "/notes.txt", dir + "/missing.event"});
    bq::Settings::WriteInt("Options", "ShowFileNewDlgAtStartup", 0);
    // With both the dialog and the reloading switched off, the start-up command has nothing to do.
    bq::Settings::WriteInt("Options", "ReLoadLastEvent", 0);
    CAFileNewCommand::OnFileNew(Environment(true));
    EXPECT_TRUE(m_reopened.empty());
    EXPECT_EQ(GetCurrentDoc(), nullptr) << "no dialog, no document";

    bq::Settings::WriteInt("Options", "ReLoadLastEvent", 1);
    CAFileNewCommand::OnFileNew(Environment(true));
    // The list the recent-file command opens from has no empty entries.
    EXPECT_EQ(m_reopened, std::vector<int>{57617}) << "the first event entry, even though it is gone";

    // Without the application's recent-file command the template opens it,
    // and says why it cannot.
    CAFileNewEnvironment env = Environment(true);
    env.openRecentFile = nullptr;
    ScopedMessageBoxRecorder boxes;
    CAFileNewCommand::OnFileNew(env);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("missing.event"), std::string::npos);
    EXPECT_EQ(GetCurrentDoc(), nullptr);
}

TEST_F(FileNewTest, CancelledDialogs) {
    const std::string last = WriteEvent(m_folders.Path().toStdString() + "/last.event", 0);
    SetRecent({last});
    // At start-up Cancel reopens the last event; later it does nothing.
    for (bool startup : {true, false}) {
        m_reopened.clear();
        // The handler is set up before the command is called, because the command does not return
        // until its modal dialog has been closed.
        WhenModal<CAFileNewDlg>([](CAFileNewDlg* d) { Click(Cancel(d)); });
        CAFileNewCommand::OnFileNew(Environment(startup));
        EXPECT_EQ(m_reopened, startup ? std::vector<int>{57616} : std::vector<int>{});
    }
    // The close box cancels too.
    WhenModal<CAFileNewDlg>([](CAFileNewDlg* d) { d->close(); });
    CAFileNewCommand::OnFileNew(Environment(false));
    EXPECT_EQ(GetCurrentDoc(), nullptr);
}

TEST_F(FileNewTest, OpeningARecentOrExampleFile) {
    // The name differs from that of the built-in template, which shows that the event came from
    // the file.
    const std::string example = WriteEvent(m_program + "Examples/Party.event", 2, "The example");
    WhenModal<CAFileNewDlg>([](CAFileNewDlg* d) {
        d->GetTabs()->setCurrentIndex(2);
        Click(Ok(d));
    });
    CAFileNewCommand::OnFileNew(Environment());
    ASSERT_NE(GetCurrentEvent(), nullptr);
    EXPECT_EQ(GetCurrentEvent()->m_name, "The example");
    EXPECT_EQ(GetCurrentDoc()->GetPathName(), example);
    // Opening an existing file must not leave a template index behind for a later new event.
    EXPECT_EQ(NewEventTemplateIndex, -1);
}

TEST_F(FileNewTest, ExamplesBesideTheProgram) {
    // The build writes them into Examples/ of the build folder, beside the
    // program.
    const std::string build = (QCoreApplication::applicationDirPath() + "/../").toStdString();
    // The command takes its folder from Environment, so the member has to agree with the folder
    // given to the dialog below.
    m_program = build;
    CAFileNewDlg dialog(build, false);
    dialog.show();
    dialog.GetTabs()->setCurrentIndex(2);
    auto* examples = Find<QListWidget>(dialog.GetPage(2), 1027);
    ASSERT_EQ(examples->count(), 3);
    EXPECT_EQ(examples->item(0)->text(), "Birthday Party");
    EXPECT_EQ(examples->item(1)->text(), "Conference");
    EXPECT_EQ(examples->item(2)->text(), "Wedding");
    SaveShot(&dialog, "filenew-examples-built");
    dialog.reject();

    WhenModal<CAFileNewDlg>([](CAFileNewDlg* d) {
        d->GetTabs()->setCurrentIndex(2);
        Find<QListWidget>(d->GetPage(2), 1027)->setCurrentRow(2);
        Click(Ok(d));
    });
    CAFileNewCommand::OnFileNew(Environment());
    ASSERT_NE(GetCurrentEvent(), nullptr);
    // The guest count shows that the contents of the Wedding example were read, and not just its
    // path.
    EXPECT_EQ(GetCurrentEvent()->GetItemCount(CAKind::kGuest), 120);
    EXPECT_FALSE(GetCurrentDoc()->IsModified());
}

// Steps through every page of the wizard and finishes it.
void FinishWizard(QWizard* wizard) {
    while (wizard->button(QWizard::NextButton)->isEnabled()) Click(wizard->button(QWizard::NextButton));
    Click(wizard->button(QWizard::FinishButton));
}

TEST_F(FileNewTest, NewEventThroughTheWizard) {
    struct Case {
        // The state given to check box 1057 on the wizard's last page. It decides which view is
        // opened: 2021 when ticked, 2022 when not.
        bool guestBox;
        int view;
    };
    for (const Case& c : {Case{false, 2022}, Case{true, 2021}}) {
        m_views.clear();
        WhenModal<CAFileNewDlg>([&](CAFileNewDlg* d) {
            Find<QListWidget>(d->GetPage(0), 1027)->setCurrentRow(9);  // Conference/Presentation
            Click(Ok(d));
            // The wizard's handler is set from inside the dialog's handler, after OK, because the
            // wizard appears once the dialog has closed.
            WhenModal<QWizard>([&](QWizard* w) {
                // No window shows the event while the wizard runs.
                EXPECT_FALSE(IsUndoRecording());
                EXPECT_EQ(NewEventTemplateIndex, -1);
                while (w->button(QWizard::NextButton)->isEnabled()) Click(w->button(QWizard::NextButton));
                Find<QCheckBox>(w->currentPage(), 1057)->setChecked(c.guestBox);
                Click(w->button(QWizard::FinishButton));
            });
        });
        CAFileNewCommand::OnFileNew(Environment());
        CAEventDoc* doc = GetCurrentDoc();
        ASSERT_NE(doc, nullptr);
        // The chosen row becomes the event type, here 9.
        EXPECT_EQ(doc->GetEvent().m_eventType, 9);
        EXPECT_EQ(doc->GetEvent().m_guestSheets.GetSize(), 1);
        EXPECT_EQ(m_views, std::vector<int>{c.view});
        EXPECT_TRUE(IsUndoRecording());
        // The wizard fills in the event while recording is off, so its changes cannot be undone
        // step by step.
        EXPECT_FALSE(doc->GetUndoManager().CanUndo()) << "an empty history";
        EXPECT_TRUE(doc->IsModified()) << "a new event is offered for saving";
        EXPECT_EQ(doc->GetPathName(), "");
        EXPECT_EQ(doc->GetTitle(), "Event1");
        m_template->CloseDocument(doc);
        // The document is closed through its template, so that must come before the template is
        // dropped. Environment then makes a new one, and the second pass can expect the title
        // "Event1" again.
        m_template.reset();
    }
}

TEST_F(FileNewTest, CancelledWizardLeavesNoEvent) {
    // The answers are used in order: No for the first Escape, Yes for the second.
    ScopedMessageBoxRecorder boxes({IDNO, IDYES});
    WhenModal<CAFileNewDlg>([](CAFileNewDlg* d) {
        Click(Ok(d));  // Wedding
        WhenModal<QWizard>([](QWizard* w) {
            // Moving on to page 1 first makes the check below meaningful: a wizard that restarted
            // after No would be back at page 0.
            Click(w->button(QWizard::NextButton));
            // Escape asks; No keeps the wizard where it was.
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->currentId(), 1);
            QTest::keyClick(w, Qt::Key_Escape);
        });
    });
    bool closed = false;
    CAFileNewEnvironment env = Environment();
    // The command leaves closing the document to this callback. The document is still the current
    // one when it is called, and has to be gone when the command returns.
    env.closeDocument = [&] {
        closed = true;
        EXPECT_FALSE(GetCurrentDoc()->IsModified()) << "closing asks nothing";
        m_template->CloseDocument(GetCurrentDoc());
    };
    CAFileNewCommand::OnFileNew(env);
    EXPECT_TRUE(closed);
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_TRUE(m_views.empty());
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Entries()[0].text,
              "Closing the Event Wizard will not create an event document.\r\nDo you want to close the event wizard?");
}

TEST_F(FileNewTest, AModifiedEventIsOfferedForSavingFirst) {
    CAEventDoc* open = NewDocument(0);
    open->SetModifiedFlag(true);
    // Cancel in the question about saving must stop the command before the open document is
    // touched.
    ScopedMessageBoxRecorder boxes({IDCANCEL});
    WhenModal<CAFileNewDlg>([](CAFileNewDlg* d) { Click(Ok(d)); });
    CAFileNewCommand::OnFileNew(Environment());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("Save changes"), std::string::npos);
    EXPECT_EQ(GetCurrentDoc(), open) << "the open event stays and no wizard runs";
    EXPECT_TRUE(m_views.empty());
}

TEST_F(FileNewTest, TemplateFileStartsTheWizardOnItsContents) {
    const std::string templates = m_folders.Path().toStdString() + "/data/Banquora/Templates/";
    WriteEvent(templates + "Garden Party.eventtemp", 2, "A garden party");
    // A template that already has its sheets keeps them: no Misc page.
    {
        CAEvent withSheets = GetEventTemplates()[0];
        // Gives the template one guest sheet of its own, which the wizard must keep instead of
        // adding the defaults.
        withSheets.AddDefaultSheets(false, true, false, false, false);
        ASSERT_TRUE(WriteEventFile(templates + "Reunion.eventtemp", withSheets));
    }
    // The template files follow the twelve built-in kinds in order of name, so "Garden Party" is
    // row 12 and "Reunion" row 13.
    for (int row : {12, 13}) {
        m_views.clear();
        int pages = 0;
        WhenModal<CAFileNewDlg>([&](CAFileNewDlg* d) {
            Find<QListWidget>(d->GetPage(0), 1027)->setCurrentRow(row);
            Click(Ok(d));
            WhenModal<QWizard>([&](QWizard* w) {
                // The pages are counted while the wizard is still open, since it is not available
                // after the command returns.
                pages = static_cast<int>(w->pageIds().size());
                FinishWizard(w);
            });
        });
        CAFileNewCommand::OnFileNew(Environment());
        CAEventDoc* doc = GetCurrentDoc();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetPathName(), "") << "a new, untitled event";
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(NewEventTemplateIndex, -1);
        if (row == 12) {
            EXPECT_EQ(doc->GetEvent().m_name, "A garden party");
            EXPECT_EQ(pages, 9);
            EXPECT_EQ(doc->GetEvent().m_guestSheets.GetSize(), 2) << "Family and Friends for a birthday";
        } else {
            // One page fewer than the nine above, because the template brings its own sheets.
            EXPECT_EQ(pages, 8);
            EXPECT_EQ(doc->GetEvent().m_guestSheets.GetSize(), 1);
            EXPECT_EQ(m_views, std::vector<int>{2022});
        }
        // The new event is modified, so leaving it open would make the next command ask about
        // saving.
        m_template->CloseDocument(doc);
    }

    // A damaged template is refused with its message and leaves no event.
    WriteBytes(templates + "Broken.eventtemp", 40);
    ScopedMessageBoxRecorder boxes;
    WhenModal<CAFileNewDlg>([&](CAFileNewDlg* d) {
        Find<QListWidget>(d->GetPage(0), 1027)->setCurrentRow(12);  // "Broken" sorts first
        Click(Ok(d));
    });
    CAFileNewCommand::OnFileNew(Environment());
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("Broken.eventtemp"), std::string::npos);
}

}  // namespace
