// Banquora: builds the application object and runs it.

#include <QApplication>

#include <cstdio>
#include <string>

#include "app/CAApp.h"
#include "common/TextUtil.h"
#include "platform/core/Cp1252.h"

namespace {

// "There is no display ..."
constexpr int kNoDisplay = 9088;

// Asked only for text: no window is needed.
bool AsksForText(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h" || arg == "--version" || arg == "-v") return true;
    }
    return false;
}

bool HasDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    // Without a display Qt would stop with a message of its own; say plainly
    // what to do instead.
    if (AsksForText(argc, argv) && !HasDisplay()) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!HasDisplay()) {
        std::fprintf(stderr, "%s\n", bq::Cp1252ToUtf8(LoadResString(kNoDisplay)).c_str());
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Banquora"));
    QApplication::setApplicationVersion(QStringLiteral(BANQUORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("banquora"));

    CAApp app;
    switch (app.InitInstance(QApplication::arguments())) {
        case CAApp::StartResult::Run:
            return QApplication::exec();
        case CAApp::StartResult::HandedOver:
        case CAApp::StartResult::Exit:
            return 0;
        case CAApp::StartResult::Failed:
            break;
    }
    return 1;
}
