// Scenario 7: a second start of the program with a file while it runs, as
// a double click in the file manager does. The real program is started as
// the second process; it hands the file over and ends, and the running
// one opens it (or says why it cannot, and keeps what it has).

#include <gtest/gtest.h>

#include <QProcess>

#include "ScenarioFixture.h"
#include "app/CAInstanceChannel.h"
#include "app/CARecentFileList.h"

using namespace scenariotest;

namespace {

class HandOverTest : public ScenarioTest {
protected:
    // Starts the program itself with the file and waits for it to end;
    // its exit code, or -1 when it did not end in time.
    static int SecondStart(const std::string& file, QString* errors = nullptr) {
        QProcess second;
        second.start(QStringLiteral(BANQUORA_PROGRAM), {QString::fromStdString(file)});
        if (!second.waitForStarted(10000)) return -1;
        // The running program answers from its event loop, so the wait
        // goes on in it.
        if (!QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000)) {
            second.kill();
            second.waitForFinished(2000);
            return -1;
        }
        if (errors) *errors = QString::fromLocal8Bit(second.readAllStandardError());
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }
};

TEST_F(HandOverTest, TheRunningProgramOpensTheFileAndTheSecondStartEnds) {
    const std::string party = Path("Summer party.event");
    ASSERT_TRUE(std::filesystem::copy_file(DataFile("reports/party.event"), party));
    // A new event at once, without the File New dialog.
    plainNew = true;
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    ASSERT_NE(GetCurrentDoc(), nullptr);
    // The new event has a change: the running program offers to save it
    // first, and the user says no.
    CAEventDoc* before = GetCurrentDoc();
    before->SetModifiedFlag(true);
    ScopedMessageBoxRecorder boxes({IDNO});

    QString errors;
    EXPECT_EQ(SecondStart(party, &errors), 0) << errors.toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Frame()->windowTitle() == QStringLiteral("Summer party.event - Banquora"); }, 5000));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "Save changes to Event1?");
    EXPECT_EQ(DumpOpenEventText(), DumpFile(party));
    LetTheProgramIdle();
    Shot("7-hand-over", "opened");
}

TEST_F(HandOverTest, AFileTheRunningProgramCannotReadIsRefusedWithItsNameAndChangesNothing) {
    const std::string party = Path("party.event");
    ASSERT_TRUE(std::filesystem::copy_file(DataFile("reports/party.event"), party));
    ASSERT_EQ(Start({QString::fromStdString(party)}), CAApp::StartResult::Run);
    CAEventDoc* doc = GetCurrentDoc();
    ASSERT_NE(doc, nullptr);
    const std::string before = DumpOpenEventText();
    const std::string damaged = Path("damaged.event");
    {
        QFile file(QString::fromStdString(damaged));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(ReadBytes(party).substr(0, 300)));
    }
    const std::string bytes = ReadBytes(damaged);

    ScopedMessageBoxRecorder boxes;
    EXPECT_EQ(SecondStart(damaged), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.Count() > 0; }, 5000));
    LetTheProgramIdle();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, FormatEventFileMessage(kEventFileBadFormatMessage, damaged));
    EXPECT_EQ(GetCurrentDoc(), doc);
    EXPECT_EQ(DumpOpenEventText(), before);
    EXPECT_EQ(ReadBytes(damaged), bytes);
    EXPECT_TRUE(Frame()->isVisible());
}

TEST_F(HandOverTest, TwoRealProgramsHandTheFileOver) {
    const std::string party = Path("Two programs.event");
    ASSERT_TRUE(std::filesystem::copy_file(DataFile("reports/party.event"), party));
    // The first program asks nothing at start-up and opens no event.
    bq::Settings::WriteInt("Options", "ShowFileNewDlgAtStartup", 0);
    bq::Settings::WriteInt("Options", "ReLoadLastEvent", 0);
    QProcess first;
    first.start(QStringLiteral(BANQUORA_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // It listens once its socket is there.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return std::filesystem::exists(CAInstanceChannel::SocketPath().toStdString()); }, 10000));

    QString errors;
    EXPECT_EQ(SecondStart(party, &errors), 0) << errors.toStdString();
    // The first one opened it: it is its most recent file now.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<std::string> recent = CARecentFileList::Read();
            return !recent.empty() && recent.front() == party;
        },
        10000));
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    if (!first.waitForFinished(5000)) first.kill();
    first.waitForFinished(2000);
}

}  // namespace
