#pragma once

// Message boxes on the screen: the core's message-box hook shown as a
// QMessageBox. The box types and answers are those of common/MessageBox.h.

#include <QMessageBox>

#include <functional>
#include <string>
#include <vector>

namespace bq {

// Shows `text` (Windows-1252, "\r\n" line ends) in a modal box of `type`
// over `parent` and returns the button pressed (IDOK, IDYES, ...).
int ShowQtMessageBox(const std::string& text, unsigned type, QWidget* parent);

// The box's parent: the open modal dialog, else the active window, else
// the window `fallback` gives (the main window); null when none.
QWidget* MessageBoxParent(const std::function<QWidget*()>& fallback = {});

// Installs ShowQtMessageBox as the core's hook, parented as above, unless
// a hook is installed already (a test's recorder stays in place). Returns
// whether it was installed.
bool InstallQtMessageBoxHook(std::function<QWidget*()> fallbackParent = {});

// The buttons of a box type in the order they are shown, and the answer of
// each.
std::vector<QMessageBox::StandardButton> MessageBoxButtons(unsigned type);
int MessageBoxAnswer(QMessageBox::StandardButton button);

}  // namespace bq
