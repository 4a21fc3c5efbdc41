// Scenario 6: files the program cannot take, a damaged one and one written
// by a newer version, chosen with the File New dialog's Other button and
// named on the command line. Each message names the file; the open event
// stays open as it was, the file on disk is left alone, and the program
// runs on.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "ScenarioFixture.h"
#include "app/filenew/CAFileNewDlg.h"
#include "app/filenew/CAFileNewPage.h"
#include "app/wizard/CAPageTabWidget.h"
#include "tests/wizard_ui/WizardTestSupport.h"

using namespace scenariotest;
using integrationtest::Control;
using integrationtest::ModalWatcher;

namespace {

class DamagedFileTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        const std::string good = ReadBytes(DataFile("reports/party.event"));
        ASSERT_GT(good.size(), 64u);
        // Cut off in the middle of the guests, as a copy that broke off.
        damaged = Path("Cut off.event");
        WriteBytes(damaged, good.substr(0, good.size() / 2));
        // The same event with the version word of a later program.
        newer = Path("From a newer version.event");
        std::string later = good;
        later[4] = static_cast<char>(kEventFileVersion + 1);
        later[5] = 0;
        WriteBytes(newer, later);
    }
    static void WriteBytes(const std::string& path, const std::string& bytes) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    struct Refused {
        std::string path;
        int messageId;
    };
    std::vector<Refused> Files() const {
        return {{damaged, kEventFileBadFormatMessage}, {newer, kEventFileNewerVersionMessage}};
    }
    std::string damaged, newer;
};

TEST_F(DamagedFileTest, OtherOnTheRecentPageRefusesTheFileAndKeepsTheOpenEvent) {
    const std::string party = Path("party.event");
    ASSERT_TRUE(std::filesystem::copy_file(DataFile("reports/party.event"), party));
    ASSERT_EQ(Start({QString::fromStdString(party)}), CAApp::StartResult::Run);
    // An edit not saved yet: it must survive the refused files.
    ModalWatcher properties([](QWidget* modal) {
        auto* tabs = modal->findChild<QTabWidget*>();
        tabs->setCurrentIndex(1);
        wizardtest::Type(Control<QPlainTextEdit>(tabs->currentWidget(), 1033), "Not saved yet");
        wizardtest::Click(Control<QPushButton>(modal, 1));
    });
    ClickTask(0);
    CAEventDoc* doc = GetCurrentDoc();
    ASSERT_TRUE(doc && doc->IsModified());
    const std::string before = DumpEvent(doc->GetEvent());

    for (const Refused& file : Files()) {
        SCOPED_TRACE(file.path);
        const std::string bytes = ReadBytes(file.path);
        ScopedMessageBoxRecorder boxes({IDCANCEL});
        ModalWatcher watcher([&](QWidget* modal) {
            auto* dialog = qobject_cast<CAFileNewDlg*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("New"));
            dialog->GetTabs()->setCurrentIndex(1);
            // Clicked once this handler is done: the file dialog it opens
            // comes to the watcher as the next window.
            QTimer::singleShot(0, dialog, [dialog] { wizardtest::Click(Control<QPushButton>(dialog->GetPage(1), 1130)); });
        });
        watcher.Then([&](QWidget* modal) { AnswerFileDialog(modal, QString::fromStdString(file.path)); });
        // Back in File New with the chosen path: OK opens it.
        watcher.Then([&](QWidget* modal) {
            auto* dialog = qobject_cast<CAFileNewDlg*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(Control<QPlainTextEdit>(dialog->GetPage(1), 1028)->toPlainText().toStdString(), file.path);
            Shot("6-damaged", file.messageId == kEventFileBadFormatMessage ? "other-damaged" : "other-newer", dialog);
            wizardtest::Click(Control<QPushButton>(dialog, 1));
        });
        ASSERT_TRUE(ChooseMenuItem(57600));
        // One message, naming the file, and no question about saving first.
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, FormatEventFileMessage(file.messageId, file.path));
        ASSERT_EQ(GetCurrentDoc(), doc);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(DumpEvent(doc->GetEvent()), before);
        EXPECT_TRUE(Frame()->windowTitle().startsWith(QStringLiteral("party.event"))) << Frame()->windowTitle().toStdString();
        EXPECT_EQ(ReadBytes(file.path), bytes);
    }
    // Still running: the event is saved as usual.
    ASSERT_TRUE(ChooseMenuItem(57603));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(DumpFile(party).find("Not saved yet"), std::string::npos);
    Shot("6-damaged", "still-running");
}

TEST_F(DamagedFileTest, OnTheFirstStartsCommandLineTheMessageNamesTheFileAndStartUpEnds) {
    for (const Refused& file : Files()) {
        SCOPED_TRACE(file.path);
        const std::string bytes = ReadBytes(file.path);
        ScopedMessageBoxRecorder boxes;
        app.reset();
        EXPECT_EQ(Start({QString::fromStdString(file.path)}), CAApp::StartResult::Failed);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, FormatEventFileMessage(file.messageId, file.path));
        EXPECT_EQ(GetCurrentDoc(), nullptr);
        EXPECT_EQ(ReadBytes(file.path), bytes);
    }
}

}  // namespace
