/*
 * Routes message boxes through one process-wide hook, falling back to standard error and a default
 * answer when none is set. ScopedMessageBoxRecorder installs itself as the hook while it lives and
 * then puts the previous one back. It stores each box and answers from its queue in order, then
 * with DefaultMessageBoxAnswer.
 */
#include "common/MessageBox.h"

#include <cstdio>
#include <utility>

#include "platform/core/Cp1252.h"

namespace {

// Built on first use, so a box shown during static initialisation finds a valid, empty hook.
MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

int ShowOnStderr(const std::string& text, unsigned type) {
    std::string utf8 = bq::Cp1252ToUtf8(text);
    std::fprintf(stderr, "Banquora: %s\n", utf8.c_str());
    std::fflush(stderr);
    return DefaultMessageBoxAnswer(type);
}

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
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
    // The mask removes the icon and default-button bits, which would otherwise match no case.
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

ScopedMessageBoxRecorder::ScopedMessageBoxRecorder(std::vector<int> answers)
    : m_answers(std::move(answers)) {
    // The hook holds this object's address, so nested recorders must end in reverse order of
    // creation.
    m_previous = SetMessageBoxHook([this](const std::string& text, unsigned type) { return Record(text, type); });
}

ScopedMessageBoxRecorder::~ScopedMessageBoxRecorder() { SetMessageBoxHook(std::move(m_previous)); }

void ScopedMessageBoxRecorder::QueueAnswer(int button) { m_answers.push_back(button); }

void ScopedMessageBoxRecorder::QueueAnswers(const std::vector<int>& buttons) {
    m_answers.insert(m_answers.end(), buttons.begin(), buttons.end());
}

ScopedMessageBoxRecorder::Entry ScopedMessageBoxRecorder::Last() const {
    return m_entries.empty() ? Entry{} : m_entries.back();
}

std::vector<std::string> ScopedMessageBoxRecorder::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(m_entries.size());
    for (const Entry& e : m_entries) texts.push_back(e.text);
    return texts;
}

int ScopedMessageBoxRecorder::Record(const std::string& text, unsigned type) {
    m_entries.push_back({text, type});
    // Used answers stay in the vector and only the index moves, so an answer queued after the
    // others ran out serves the next box.
    if (m_nextAnswer < m_answers.size()) return m_answers[m_nextAnswer++];
    return DefaultMessageBoxAnswer(type);
}
