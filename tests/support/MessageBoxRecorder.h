#pragma once

// For tests: records the message boxes the core shows and answers them with
// scripted buttons.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "common/MessageBox.h"

// While alive, records every box shown and answers with the scripted buttons
// in order; once they run out, with DefaultMessageBoxAnswer. Restores the
// previous hook when destroyed.
class ScopedMessageBoxRecorder {
public:
    struct Entry {
        std::string text;
        unsigned type = 0;
    };

    explicit ScopedMessageBoxRecorder(std::vector<int> answers = {}) : m_answers(std::move(answers)) {
        m_previous = SetMessageBoxHook([this](const std::string& text, unsigned type) { return Record(text, type); });
    }
    ~ScopedMessageBoxRecorder() { SetMessageBoxHook(std::move(m_previous)); }
    ScopedMessageBoxRecorder(const ScopedMessageBoxRecorder&) = delete;
    ScopedMessageBoxRecorder& operator=(const ScopedMessageBoxRecorder&) = delete;

    // Appends buttons to the script.
    void QueueAnswer(int button) { m_answers.push_back(button); }
    void QueueAnswers(const std::vector<int>& buttons) {
        m_answers.insert(m_answers.end(), buttons.begin(), buttons.end());
    }

    const std::vector<Entry>& Entries() const { return m_entries; }
    std::size_t Count() const { return m_entries.size(); }
    // The last box shown; an empty entry when none was.
    Entry Last() const { return m_entries.empty() ? Entry{} : m_entries.back(); }
    // The texts of all boxes in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        texts.reserve(m_entries.size());
        for (const Entry& e : m_entries) texts.push_back(e.text);
        return texts;
    }
    void Clear() { m_entries.clear(); }

private:
    int Record(const std::string& text, unsigned type) {
        m_entries.push_back({text, type});
        if (m_nextAnswer < m_answers.size()) return m_answers[m_nextAnswer++];
        return DefaultMessageBoxAnswer(type);
    }

    std::vector<Entry> m_entries;
    std::vector<int> m_answers;
    std::size_t m_nextAnswer = 0;
    MessageBoxHook m_previous;
};
