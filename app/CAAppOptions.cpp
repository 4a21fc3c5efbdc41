// The program's options in the settings file, read and written at each use:
// nothing keeps a copy, so whatever changed them last is what counts.

#include <filesystem>

#include "app/CAApp.h"
#include "common/PathUtil.h"
#include "common/TextUtil.h"
#include "floorplan/CAFloorplanModel.h"
#include "platform/core/Document.h"
#include "platform/core/Settings.h"

namespace {

// The section and value names are string-table entries.
constexpr int kOptionsSection = 705;
constexpr int kShowTipOfDay = 706;
constexpr int kCurrentTipOfDay = 707;
constexpr int kShowFileNewDlg = 708;
constexpr int kReloadLastEvent = 709;
constexpr int kSeatersLabel = 710;
constexpr int kSeatersBarLabel = 711;

int ReadOption(int nameId, int fallback) {
    return bq::Settings::ReadInt(LoadResString(kOptionsSection), LoadResString(nameId), fallback);
}

void WriteOption(int nameId, int value) {
    bq::Settings::WriteInt(LoadResString(kOptionsSection), LoadResString(nameId), value);
}

}  // namespace

int CAApp::GetShowTipOfDay(int* currentTip) {
    if (currentTip) *currentTip = ReadOption(kCurrentTipOfDay, -1);
    return ReadOption(kShowTipOfDay, 1);
}

void CAApp::SetTipOfDay(int show, int currentTip) {
    WriteOption(kCurrentTipOfDay, currentTip);
    WriteOption(kShowTipOfDay, show);
}

int CAApp::GetShowFileNewDlg() { return ReadOption(kShowFileNewDlg, 1); }

void CAApp::SetShowFileNewDlg(int show) { WriteOption(kShowFileNewDlg, show); }

int CAApp::GetReloadLastEvent() { return ReadOption(kReloadLastEvent, 1); }

void CAApp::SetReloadLastEvent(int reload) { WriteOption(kReloadLastEvent, reload); }

int CAApp::GetSeatersLabel() { return ReadOption(kSeatersLabel, 1); }

void CAApp::SetSeatersLabel(int label) {
    bq::WaitCursor wait;
    WriteOption(kSeatersLabel, label);
}

int CAApp::GetSeatersBarLabel() { return ReadOption(kSeatersBarLabel, 3); }

void CAApp::SetSeatersBarLabel(int label) {
    bq::WaitCursor wait;
    WriteOption(kSeatersBarLabel, label);
    if (CAFloorplanModel* model = GetFloorplanModel()) model->InvalidatePalettes();
}

std::string CAApp::GetModuleDirectory() {
    // The link the kernel keeps to the running program: right also when the
    // program was started through a link or from another folder.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string folder = error ? std::string() : PathDirectory(program.string());
    return AddBackslash(folder);
}
