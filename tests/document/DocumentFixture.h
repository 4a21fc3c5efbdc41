#pragma once
// Test stand-ins for the windows of the user interface (frames that own their
// views, as the real ones do) and a fixture with a temporary folder, a fresh
// set of hooks and an empty program state.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/CAAccessors.h"
#include "model/CAEventDoc.h"
#include "model/CAEventDocTemplate.h"
#include "platform/core/Document.h"
#include "tests/support/MessageBoxRecorder.h"

class TestFrame;

class TestView : public bq::View {
public:
    TestView(TestFrame* frame, int kind, bool visible) : m_frame(frame), m_kind(kind), m_visible(visible) {}

    bq::Frame* GetParentFrame() const override;
    bool IsVisible() const override { return m_visible; }
    int GetKind() const override { return m_kind; }
    void OnUpdate(bq::View*, long hint, void* hintObject) override {
        hints.push_back(hint);
        if (hint == CAEventDoc::kStoreEditHint && hintObject) storeHint = *static_cast<CAStoreEditHint*>(hintObject);
    }
    void OnInitialUpdate() override { ++initialUpdates; }
    bool HoldsRefusedEdit() const override { return refusedEdit; }

    std::vector<long> hints;
    CAStoreEditHint storeHint{0, false};
    int initialUpdates = 0;
    bool refusedEdit = false;

private:
    TestFrame* m_frame;
    int m_kind;
    bool m_visible;
};

// A frame that owns its views and destroys them when it closes.
class TestFrame : public bq::Frame {
public:
    explicit TestFrame(int kind = 0) : m_kind(kind) {}

    TestView* AddView(bq::Document& doc, int viewKind, bool visible = true) {
        views.push_back(std::make_unique<TestView>(this, viewKind, visible));
        doc.AddView(views.back().get());
        return views.back().get();
    }

    bq::View* GetActiveView() const override { return views.empty() ? nullptr : views.front().get(); }
    int GetKind() const override { return m_kind; }
    void CloseFrame() override {
        ++closeCount;
        views.clear();
    }
    void OnUpdateFrameTitle() override { ++titleUpdates; }

    std::vector<std::unique_ptr<TestView>> views;
    int closeCount = 0;
    int titleUpdates = 0;

private:
    int m_kind;
};

inline bq::Frame* TestView::GetParentFrame() const { return m_frame; }

// Files grow no bigger than `bytes` while it lives: a write past the limit
// fails (EFBIG), as a full disk would make it fail half-way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "bqdoc.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The floor plan reads its label option from the settings file.
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        bq::SetDocumentHooks({});
        SetEventDocHooks({});
        ClearCurrentDoc();
    }
    void TearDown() override {
        templ.CloseAllDocuments();
        bq::SetDocumentHooks({});
        SetEventDocHooks({});
        ClearCurrentDoc();
        unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }

    // A new event, as File New makes one before the wizard runs.
    CAEventDoc* NewEvent() { return templ.OpenDocumentFile("", false); }

    std::string dir;
    CAEventDocTemplate templ;
};
