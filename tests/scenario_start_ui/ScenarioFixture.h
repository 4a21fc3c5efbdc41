#pragma once
// The whole program as a user meets it, from its first start: the real
// main window and its dialogs, driven with keys and clicks, screenshots of
// the main steps, and the saved event read back as text.

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include <filesystem>
#include <string>

#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanDump.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAEvent.h"
#include "model/CAEventDump.h"
#include "model/CAEventFile.h"
#include "platform/core/Settings.h"
#include "tests/integration_ui/IntegrationFixture.h"

namespace scenariotest {

// <build>/artifacts/scenarios: the test programs live in <build>/tests.
inline std::filesystem::path ShotFolder() {
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    std::filesystem::path folder = exe.parent_path().parent_path() / "artifacts" / "scenarios";
    std::filesystem::create_directories(folder);
    return folder;
}

// The main window with the dialog drawn over it where it stands, as the
// user sees the two.
inline QPixmap WindowWithDialog(QWidget* window, QWidget* dialog) {
    QCoreApplication::processEvents();
    QPixmap shot = window->grab();
    if (!dialog) return shot;
    QPainter painter(&shot);
    const QPoint at = dialog->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0));
    painter.drawPixmap(at, dialog->grab());
    return shot;
}

// Everything the file keeps, the floor plan included, as text; empty when
// it cannot be read.
inline std::string DumpFile(const std::string& path) {
    CAEvent event;
    CAEventFloorplanHost host(event);
    CAFloorplanModel floorplan(&host);
    if (!ReadEventFile(path, event, [&](bq::Archive& ar) { floorplan.Serialize(ar); })) return {};
    return DumpEvent(event) + "floor plan\n" + DumpFloorplan(floorplan);
}

// The open event and its floor plan as the file would keep them.
inline std::string DumpOpenEventText() {
    return DumpEvent(*GetCurrentEvent()) + "floor plan\n" + DumpFloorplan(*GetFloorplanModel());
}

inline std::string ReadBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

class ScenarioTest : public integrationtest::IntegrationTest {
protected:
    void SetUp() override {
        integrationtest::IntegrationTest::SetUp();
        // A window nobody answers would stop the test for good: after a
        // while it is photographed, reported and closed.
        m_watchdog.setInterval(1000);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal != m_lastModal) {
                m_lastModal = modal;
                m_modalSeconds = 0;
                return;
            }
            if (++m_modalSeconds < 15) return;
            const std::string name = std::string("stuck-") + modal->metaObject()->className() + ".png";
            modal->grab().save(QString::fromStdString((ShotFolder() / name).string()));
            ADD_FAILURE() << "nobody answered " << modal->metaObject()->className() << " \""
                          << modal->windowTitle().toStdString() << "\"";
            modal->close();
        });
        m_watchdog.start();
    }
    // <scenario>-<step>.png of the main window, with the dialog over it
    // when one is given.
    void Shot(const std::string& scenario, const std::string& step, QWidget* dialog = nullptr) {
        const std::string name = scenario + "-" + step + ".png";
        WindowWithDialog(Frame(), dialog).save(QString::fromStdString((ShotFolder() / name).string()));
    }
    // The program ends as the user ends it (File > Exit), and starts again
    // over the same settings folder, as a new run of the program does.
    CAApp::StartResult Restart(const QStringList& args = {}) {
        if (app && Frame()) {
            ChooseMenuItem(57665, Frame()->GetActiveMenu());
            LetTheProgramIdle();
        }
        app.reset();
        QCoreApplication::processEvents();
        return Start(args);
    }
    // Types the name into a file dialog and confirms it, as the user does.
    static void AnswerFileDialog(QWidget* modal, const QString& path) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Set whole: typed key by key, the name's completion runs through
        // the folders on the way.
        name->setText(path);
        // Confirmed as the Save or Open button does (a click on it offscreen
        // may land on the name's completion list instead).
        static_cast<QDialog*>(dialog)->accept();
    }
    // The settings as a first start finds them: none at all.
    void ForgetSettings() {
        std::error_code ec;
        std::filesystem::remove_all(std::string(std::getenv("XDG_CONFIG_HOME")), ec);
        std::filesystem::create_directories(std::string(std::getenv("XDG_CONFIG_HOME")));
    }

private:
    QTimer m_watchdog;
    QPointer<QWidget> m_lastModal;
    int m_modalSeconds = 0;
};

}  // namespace scenariotest
