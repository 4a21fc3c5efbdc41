// The program's options: the application's accessors forward to the one
// reader and writer of each value (app/options/CAOptionValues.h).

#include <filesystem>

#include "app/CAApp.h"
#include "app/options/CAOptionValues.h"
#include "common/PathUtil.h"

int CAApp::GetShowTipOfDay(int* currentTip) { return CAOptions::GetShowTipOfDay(currentTip); }

void CAApp::SetTipOfDay(int show, int currentTip) { CAOptions::SetTipOfDay(show, currentTip); }

int CAApp::GetShowFileNewDlg() { return CAOptions::GetShowFileNewDlg(); }

void CAApp::SetShowFileNewDlg(int show) { CAOptions::SetShowFileNewDlg(show); }

int CAApp::GetReloadLastEvent() { return CAOptions::GetReloadLastEvent(); }

void CAApp::SetReloadLastEvent(int reload) { CAOptions::SetReloadLastEvent(reload); }

int CAApp::GetSeatersLabel() { return CAOptions::GetSeatersLabel(); }

void CAApp::SetSeatersLabel(int label) { CAOptions::SetSeatersLabel(label); }

int CAApp::GetSeatersBarLabel() { return CAOptions::GetSeatersBarLabel(); }

void CAApp::SetSeatersBarLabel(int label) { CAOptions::SetSeatersBarLabel(label); }

std::string CAApp::GetModuleDirectory() {
    // The link the kernel keeps to the running program: right also when the
    // program was started through a link or from another folder.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string folder = error ? std::string() : PathDirectory(program.string());
    return AddBackslash(folder);
}
