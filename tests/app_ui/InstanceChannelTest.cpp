// The hand-over of a file from a second start to the running program: what
// a request may hold, the real second start, a socket left by a crash, and
// when the running program opens what it was handed.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLocalSocket>
#include <QProcess>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "AppFixture.h"
#include "app/CAInstanceChannel.h"

using namespace apptest;

namespace {

QByteArray Raw(quint32 size, const QByteArray& payload) {
    QByteArray bytes;
    for (int i = 0; i < 4; ++i) bytes.append(static_cast<char>((size >> (8 * i)) & 0xFF));
    return bytes + payload;
}

TEST(InstanceRequestTest, OnlyOneAbsolutePathOfBoundedLengthIsAccepted) {
    const QString ok = QStringLiteral("/home/ann/Caf\u00e9 party.event");
    QString path;
    ASSERT_TRUE(CAInstanceChannel::ParseRequest(CAInstanceChannel::MakeRequest(ok), path));
    EXPECT_EQ(path, ok);
    const QByteArray longest = "/" + QByteArray(CAInstanceChannel::kMaxPathBytes - 1, 'a');
    EXPECT_TRUE(CAInstanceChannel::ParseRequest(Raw(longest.size(), longest), path));

    const QByteArray refused[] = {
        {},
        Raw(0, {}),
        Raw(8, "a.event"),                           // relative
        Raw(7, "/a.event"),                          // length short of the bytes
        Raw(9, "/a.event"),                          // announced more than sent
        Raw(12, QByteArray("/a\0b.event\0\0", 12)),  // a NUL
        Raw(5,
            "/a\xff\xfe"
            "b"),                                 // not UTF-8
        Raw(longest.size() + 1, longest + "a"),   // too long
        Raw(8, "/a.event") + "open /etc/passwd",  // anything after the path
    };
    for (const QByteArray& request : refused) {
        path = QStringLiteral("unchanged");
        EXPECT_FALSE(CAInstanceChannel::ParseRequest(request, path)) << request.toHex().toStdString();
        EXPECT_EQ(path, QStringLiteral("unchanged"));
    }
}

using InstanceChannelTest = AppTest;

// The program itself, beside the test programs in the build folder.
QString ProgramPath() {
    return QString::fromStdString(
        (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "banquora").string());
}

TEST_F(InstanceChannelTest, ASecondStartHandsItsFileToTheRunningProgramAndExits) {
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    const QString party = QString::fromStdString(DataFile("reports/party.event"));
    QProcess second;
    second.start(ProgramPath(), {party});
    ASSERT_TRUE(second.waitForStarted(10000));
    // The running program answers from its event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Frame()->windowTitle() == QStringLiteral("party.event - Banquora"); }, 5000));
}

TEST_F(InstanceChannelTest, ASocketLeftByACrashIsReplacedAndARefusedRequestIsAnswered) {
    // A socket file nobody listens on any more.
    const QString socketPath = CAInstanceChannel::SocketPath();
    ASSERT_FALSE(socketPath.isEmpty());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.toLocal8Bit().constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);

    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    // It listens now: a request that is not a path gets a refusal.
    std::atomic<char> answer = 0;
    std::thread client([&] {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (!socket.waitForConnected(5000)) return;
        socket.write(Raw(7, "a.event"));
        socket.waitForBytesWritten(5000);
        char got = 0;
        if (socket.waitForReadyRead(5000) && socket.getChar(&got)) answer = got;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer != 0; }, 10000));
    client.join();
    EXPECT_EQ(answer.load(), CAInstanceChannel::kRefused);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Event1 - Banquora"));
}

TEST_F(InstanceChannelTest, AHandedFileWaitsForADialogButNotForTheTipOfTheDay) {
    const QString party = QString::fromStdString(DataFile("reports/party.event"));
    // The start-up tip: a file arriving while it shows opens at once.
    app = std::make_unique<CAApp>();
    QString titleDuringTip;
    CAApp::StartupParts parts;
    parts.tipOfDay = [&] {
        app->SetTipShowing(true);
        QDialog tip;
        QTimer::singleShot(0, &tip, [&] {
            app->OnOpenRequest(party);
            titleDuringTip = app->GetMainFrame()->windowTitle();
            tip.accept();
        });
        tip.exec();
        app->SetTipShowing(false);
    };
    app->SetStartupParts(parts);
    ASSERT_EQ(Start(), CAApp::StartResult::Run);
    EXPECT_EQ(titleDuringTip, QStringLiteral("party.event - Banquora"));

    // Any other dialog: the file opens when it has closed.
    app->GetCommands().Execute(57602);
    QString titleDuringDialog;
    QDialog dialog(Frame());
    QTimer::singleShot(0, &dialog, [&] {
        app->OnOpenRequest(party);
        QTest::qWait(300);
        titleDuringDialog = Frame()->windowTitle();
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(titleDuringDialog, QStringLiteral("Banquora"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Frame()->windowTitle() == QStringLiteral("party.event - Banquora"); }, 3000));
}

}  // namespace
