#pragma once
#include <functional>
#include <string>

// Message boxes for the core. The core never opens a window: it hands the text
// and the box type to a hook that the user interface installs at start-up.
// Without a hook (command-line tools, tests that install nothing) the text goes
// to stderr and the box answers with the button that does least harm.
// common/MessageBox.h gives these names to the rest of the program.

namespace bq {

// Box types (the low four bits pick the buttons).
constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_OKCANCEL = 0x01;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x02;
constexpr unsigned MB_YESNOCANCEL = 0x03;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_RETRYCANCEL = 0x05;
constexpr unsigned MB_TYPEMASK = 0x0F;
// Icons.
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_ICONMASK = 0xF0;
// Default button (the first when none is given).
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_DEFMASK = 0xF00;

// Buttons a box returns.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows `text` (Windows-1252 bytes) in a modal box of `type` and returns the
// button pressed.
using MessageBoxHook = std::function<int(const std::string& text, unsigned type)>;

// Installs the hook; an empty hook restores the default. Returns the previous
// hook (empty when the default was in place).
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Shows a box through the installed hook, or the default.
int ShowMessageBox(const std::string& text, unsigned type = MB_OK);

// The answer of the default (no user interface): OK for a box with OK alone,
// otherwise the refusing button - No for Yes/No, Cancel where there is one,
// Abort for Abort/Retry/Ignore. A question nobody can see must never be taken
// as consent to overwrite, delete or discard.
int DefaultMessageBoxAnswer(unsigned type);

}  // namespace bq
