#pragma once

// The program as it starts (the application object, its main window, fresh
// settings in a temporary folder) on the generated event of 10,000 guests,
// 2,500 groups and 1,000 seaters, written once to a file, for the
// benchmarks of its windows offscreen.

#include <sys/stat.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CAApp.h"
#include "app/CAMainFrame.h"
#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanModel.h"
#include "model/CAEventFile.h"
#include "platform/core/Settings.h"
#include "tests/tools/EventGenerator.h"

namespace programbench {

constexpr int kGuests = 10000;
constexpr int kGroups = 2500;
constexpr int kSeaters = 1000;

// A private folder for the settings and the event files.
inline const std::string& Folder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/banquora-bench-XXXXXX";
        const std::string root = ::mkdtemp(pattern);
        std::filesystem::create_directories(root + "/config");
        std::filesystem::create_directories(root + "/run");
        ::chmod((root + "/run").c_str(), 0700);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root + "/run").c_str(), 1);
        ::setenv("BANQUORA_NO_SPLASH_WAIT", "1", 1);
        bq::Settings::WriteInt("Options", "ShowTipOfDayAtStartup", 0);
        return root;
    }();
    return folder;
}

// The generated event in `sheets` sheets, written once.
inline std::string EventFile(int sheets) {
    const std::string path = Folder() + "/generated-" + std::to_string(sheets) + ".event";
    if (std::filesystem::exists(path)) return path;
    CAEvent event;
    GenerateEvent(event, kGuests, kGroups, kSeaters, sheets);
    CAEventFloorplanHost host(event);
    CAFloorplanModel floorplan(&host);
    WriteEventFile(path, event, [&](bq::Archive& ar) { floorplan.Serialize(ar); });
    return path;
}

// The program, started once on a file; it must go before the application
// object of Qt does (Shutdown).
inline std::unique_ptr<CAApp>& ProgramSlot() {
    static std::unique_ptr<CAApp> program;
    return program;
}
inline CAApp& Program(const std::string& firstFile) {
    std::unique_ptr<CAApp>& program = ProgramSlot();
    if (!program) {
        program = std::make_unique<CAApp>();
        program->InitInstance({QStringLiteral("banquora"), QString::fromStdString(firstFile)});
        program->GetMainFrame()->resize(1280, 800);
        QApplication::processEvents();
    }
    return *program;
}
inline void Shutdown() {
    ProgramSlot().reset();
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
}

}  // namespace programbench
