#pragma once
// A fixture for the program's windows: fresh settings and a private runtime
// folder per test, the application started as the program starts it, and
// child frames that record what the application hands them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CAApp.h"
#include "app/CAMainFrame.h"
#include "app/CAViewTargets.h"
#include "common/MessageBox.h"
#include "grids/CAGridNotices.h"
#include "model/CAEventDoc.h"
#include "model/CAEventDocTemplate.h"
#include "platform/ui/ChildFrame.h"
#include "platform/core/Settings.h"
#include "platform/ui/CommandManager.h"

namespace apptest {

// Where screenshots go: <build>/test-artefacts.
inline std::filesystem::path ArtefactFolder() {
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    std::filesystem::path folder = exe.parent_path().parent_path() / "test-artefacts";
    std::filesystem::create_directories(folder);
    return folder;
}

inline void SaveScreenshot(QWidget* widget, const std::string& name) {
    QCoreApplication::processEvents();
    widget->grab().save(QString::fromStdString((ArtefactFolder() / (name + ".png")).string()));
}

// Runs `during` with the next modal dialog once it is up (the caller
// closes it).
inline void WhenDialogShows(std::function<void(QWidget*)> during) {
    QTimer::singleShot(0, [during] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            during(dialog);
        else
            WhenDialogShows(during);
    });
}

// A grid view of a recording list frame: one per sheet tab.
class RecordingGrid : public bq::ViewBase, public CAGridNoticeTarget {
public:
    RecordingGrid(bq::ChildFrame& frame, int kind, std::vector<std::string>& log, std::string name)
        : bq::ViewBase(frame), m_kind(kind), m_log(log), m_name(std::move(name)) {}

    int GetKind() const override { return m_kind; }
    int GetViewKind() const override { return m_kind; }
    void OnGuestChanged(int code, CAGuest* guest, int fieldId) override { Log("guest", code, guest->GetId(), fieldId); }
    void OnGroupChanged(int code, CAGroup* group, int fieldId) override { Log("group", code, group->GetId(), fieldId); }
    void OnSeaterChanged(int code, CASeater* seater, int fieldId) override {
        Log("seater", code, seater->GetId(), fieldId);
    }
    void OnFieldChanged(int code, CAField* field, int oldIndex) override {
        Log("field", code, field->GetId(), oldIndex);
    }
    bool CommitPendingEdit() override {
        ++commits;
        return acceptEdit;
    }
    bool IsCurrentCellInNestedGrid() const override { return nestedRow; }

    void Rename(std::string name) { m_name = std::move(name); }
    int commits = 0;
    bool acceptEdit = true;
    bool nestedRow = false;

private:
    void Log(const char* what, int code, int id, int extra) {
        char text[128];
        std::snprintf(text, sizeof text, "%s %s %#x %d %d", m_name.c_str(), what, code, id, extra);
        m_log.push_back(text);
    }

    int m_kind;
    std::vector<std::string>& m_log;
    std::string m_name;
};

// A guest-list frame with a grid per sheet of its kind.
class RecordingListFrame : public bq::ChildFrame, public CAListFrameTarget {
public:
    RecordingListFrame(CAEventDoc& doc, int kind, std::vector<std::string>& log, std::string name)
        : bq::ChildFrame(doc), m_kind(kind), m_log(log), m_name(std::move(name)) {
        const int sheets = doc.GetEvent().GetSheets(kind).GetSize();
        for (int i = 0; i < sheets; ++i) m_grids.push_back(MakeGrid(i));
    }

    int GetListKind() const override { return m_kind; }
    CAGridNoticeTarget* GetGridImpl(int sheet) override {
        return sheet >= 0 && sheet < static_cast<int>(m_grids.size()) ? m_grids[static_cast<std::size_t>(sheet)]
                                                                      : nullptr;
    }
    std::vector<CAGridNoticeTarget*> GetGridImpls() override {
        return std::vector<CAGridNoticeTarget*>(m_grids.begin(), m_grids.end());
    }
    void OnSheetRenamed(int index, const std::string& name) override {
        m_log.push_back(m_name + " rename " + std::to_string(index) + " " + name);
    }
    void OnSheetInserted(int index, const std::string& name) override {
        m_log.push_back(m_name + " insert " + std::to_string(index) + " " + name);
        m_grids.insert(m_grids.begin() + index, MakeGrid(index));
        Renumber();
    }
    void OnSheetDeleted(int index) override {
        m_log.push_back(m_name + " delete " + std::to_string(index));
        delete m_grids[static_cast<std::size_t>(index)];
        m_grids.erase(m_grids.begin() + index);
        Renumber();
    }
    QString GetFrameTitle() const override {
        QString title = QString::fromStdString(m_name);
        if (GetWindowNumber() > 0) title += QStringLiteral(" : %1").arg(GetWindowNumber());
        return title;
    }
    RecordingGrid* Grid(int sheet) { return m_grids[static_cast<std::size_t>(sheet)]; }
    // A tab whose view is not made yet.
    void DropGrid(int sheet) {
        delete m_grids[static_cast<std::size_t>(sheet)];
        m_grids[static_cast<std::size_t>(sheet)] = nullptr;
    }

private:
    RecordingGrid* MakeGrid(int sheet) {
        return new RecordingGrid(*this, m_kind, m_log, m_name + "/" + std::to_string(sheet));
    }
    void Renumber() {
        for (std::size_t i = 0; i < m_grids.size(); ++i)
            if (m_grids[i]) m_grids[i]->Rename(m_name + "/" + std::to_string(i));
    }

    int m_kind;
    std::vector<std::string>& m_log;
    std::string m_name;
    std::vector<RecordingGrid*> m_grids;
};

class RecordingPlanView : public bq::ViewBase {
public:
    using bq::ViewBase::ViewBase;
    int GetKind() const override { return 6; }
};

class RecordingPlanFrame : public bq::ChildFrame, public CAFloorplanFrameTarget {
public:
    RecordingPlanFrame(CAEventDoc& doc, std::vector<std::string>& log, std::string name)
        : bq::ChildFrame(doc), m_log(log), m_name(std::move(name)) {
        new RecordingPlanView(*this);
    }
    void OnSeaterChangedInView(int code, CASeater* seater, int fieldId) override { Log("view", code, seater, fieldId); }
    void OnSeaterChangedInPalette(int code, CASeater* seater, int fieldId) override {
        Log("palette", code, seater, fieldId);
    }

private:
    void Log(const char* where, int code, CASeater* seater, int fieldId) {
        char text[128];
        std::snprintf(text, sizeof text, "%s %s %#x %d %d", m_name.c_str(), where, code, seater->GetId(), fieldId);
        m_log.push_back(text);
    }
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Fresh settings, runtime folder and program state for each test.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/banquora-app-XXXXXX";
        m_root = ::mkdtemp(pattern);
        std::filesystem::create_directories(m_root + "/config");
        std::filesystem::create_directories(m_root + "/run");
        ::chmod((m_root + "/run").c_str(), 0700);
        ::setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (m_root + "/run").c_str(), 1);
        // No template of the user's own shows in File New.
        ::setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
        // The splash shows without holding start-up up, and no tip of the
        // day waits for an answer (a test that wants one asks for it).
        ::setenv("BANQUORA_NO_SPLASH_WAIT", "1", 1);
        bq::Settings::WriteInt("Options", "ShowTipOfDayAtStartup", 0);
    }
    void TearDown() override {
        app.reset();
        QCoreApplication::processEvents();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // Starts the program with these arguments after the program's name.
    // Unless `plainNew` is cleared, New (and so a start without a file)
    // makes a plain wedding at once instead of asking in the File New
    // dialog.
    CAApp::StartResult Start(const QStringList& args = {}) {
        if (!app) app = std::make_unique<CAApp>();
        if (plainNew) UsePlainNew();
        const CAApp::StartResult result = app->InitInstance(QStringList{QStringLiteral("banquora")} + args);
        QCoreApplication::processEvents();
        return result;
    }
    // Registers the recording frames for the view commands.
    void PlugInRecordingFrames() {
        if (!app) app = std::make_unique<CAApp>();
        for (int kind = 1; kind <= 3; ++kind)
            app->RegisterViewFrame(2020 + kind, [this, kind](CAEventDoc& doc) -> bq::ChildFrame* {
                const char* names[] = {"", "Guests", "Groups", "Seaters"};
                return new RecordingListFrame(doc, kind, log, names[kind] + std::to_string(++made));
            });
        app->RegisterViewFrame(2030, [this](CAEventDoc& doc) -> bq::ChildFrame* {
            return new RecordingPlanFrame(doc, log, "Plan" + std::to_string(++made));
        });
    }
    // New makes a wedding with one sheet of each kind, an empty history and
    // nothing to save yet, and shows its groups.
    void UsePlainNew() {
        app->SetFileNewHandler([this] {
            CAEventDoc* doc = nullptr;
            {
                CANewEventTemplateScope wedding(0);
                doc = app->GetEventTemplate()->OpenDocumentFile(std::string(), false);
            }
            if (!doc) return;
            doc->GetUndoManager().Enable(false);
            doc->GetEvent().AddDefaultSheets(true, false, false, false, false);
            doc->GetUndoManager().Enable(true);
            doc->SetModifiedFlag(false);
            app->OpenView(2022, false);
        });
    }
    CAMainFrame* Frame() const { return app ? app->GetMainFrame() : nullptr; }
    bq::CommandManager& Commands() { return app->GetCommands(); }
    bool Enabled(int id) { return app->GetRouter().Query(id).IsEnabled(); }
    std::string Path(const std::string& name) const { return m_root + "/" + name; }
    static std::string DataFile(const std::string& name) { return std::string(BANQUORA_TEST_DATA) + "/" + name; }

    std::unique_ptr<CAApp> app;
    bool plainNew = true;
    std::vector<std::string> log;
    int made = 0;

private:
    std::string m_root;
};

}  // namespace apptest
