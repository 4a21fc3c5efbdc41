/*
 * Sends a message to the installed hook and returns its answer; with no hook, the text goes to
 * stderr and the answer follows from the button type.
 */
#include "platform/core/MessageBox.h"

#include <cstdio>
#include <utility>

#include "platform/core/Cp1252.h"

namespace bq {

namespace {

MessageBoxHook& Hook() {
    // Built on first call, so it is ready even during static initialisation.
    static MessageBoxHook hook;
    return hook;
}

int ShowOnStderr(const std::string& text, unsigned type) {
    std::string utf8 = Cp1252ToUtf8(text);
    std::fprintf(stderr, "Banquora: %s\n", utf8.c_str());
    std::fflush(stderr);
    return DefaultMessageBoxAnswer(type);
}

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    // The moved-from hook has an unspecified value until the next line assigns it.
    MessageBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

int ShowMessageBox(const std::string& text, unsigned type) {
    // Call a copy: the hook may replace itself while its box is open.
    MessageBoxHook hook = Hook();
    if (hook) return hook(text, type);
    return ShowOnStderr(text, type);
}

int DefaultMessageBoxAnswer(unsigned type) {
    // The mask drops icon and other flags, so MB_YESNO with an icon still gives IDNO.
    switch (type & MB_TYPEMASK) {
        case MB_OK:
            return IDOK;
        case MB_YESNO:
            return IDNO;
        case MB_ABORTRETRYIGNORE:
            return IDABORT;
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL:
        default:
            return IDCANCEL;
    }
}

}  // namespace bq
