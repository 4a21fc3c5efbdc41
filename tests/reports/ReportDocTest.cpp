// The report document: what it saves and reads, and how a generated page
// gets its window and title.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/MessageBoxRecorder.h"
#include "tools/CAReportDoc.h"

namespace {

// Declared ahead because StubView keeps a pointer to its frame, while StubFrame builds its
// StubView in the constructor.
class StubFrame;

class StubView : public bq::View {
public:
    explicit StubView(StubFrame* frame) : m_frame(frame) {}
    bq::Frame* GetParentFrame() const override;
    bool IsVisible() const override { return true; }
    // Copies the page only when the document sends kPageChangedHint, so a non-empty shown proves
    // that the update reached the view. The cast needs the view to be attached to a CAReportDoc.
    void OnUpdate(bq::View*, long hint, void*) override {
        if (hint == CAReportDoc::kPageChangedHint) shown = static_cast<CAReportDoc*>(GetDocument())->GetPage();
    }
    std::string shown;

private:
    StubFrame* m_frame;
};

class StubFrame : public bq::Frame {
public:
    // The frame owns the view and the document is handed only a raw pointer to it, so the view
    // must exist before AddView.
    explicit StubFrame(bq::Document& doc) : view(std::make_unique<StubView>(this)) { doc.AddView(view.get()); }
    bq::View* GetActiveView() const override { return view.get(); }
    // Destroys the view, after which GetActiveView returns null.
    void CloseFrame() override { view.reset(); }
    std::unique_ptr<StubView> view;
};

// Defined down here because turning a StubFrame pointer into a bq::Frame pointer needs the
// complete class.
bq::Frame* StubView::GetParentFrame() const { return m_frame; }

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the CR LF of the page as written. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReportDocTest, GeneratedPagesAreNumberedModifiedAndSavedAsTheyStand) {
    // Declared before the template so that it is destroyed after it: the frames and their views
    // outlive the template that points to them.
    std::vector<std::unique_ptr<StubFrame>> frames;
    CAReportDocTemplate templ([&](bq::Document& doc, bq::Frame*) {
        frames.push_back(std::make_unique<StubFrame>(doc));
        return frames.back().get();
    });
    std::string filter;
    templ.GetDocString(filter, bq::DocTemplate::kFilterName);
    EXPECT_EQ(filter, "Event Report Files (*.htm)");

    const std::string page = "<html><body>A &amp; B\r\n</body></html>";
    CAReportDoc* first = templ.ShowGeneratedPage("Guests", page);
    CAReportDoc* second = templ.ShowGeneratedPage("Guests", page);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetTitle(), "Guests1");
    EXPECT_EQ(second->GetTitle(), "Guests2");
    EXPECT_TRUE(first->IsModified());
    EXPECT_EQ(frames[0]->view->shown, page);

    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::string dir = testing::TempDir() + "reportdoc" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/guests.htm";
    EXPECT_TRUE(first->DoSave(path));
    EXPECT_EQ(ReadFile(path), page);
    EXPECT_FALSE(first->IsModified());
    EXPECT_EQ(first->GetTitle(), "guests.htm");

    // Opened again: the file as it is, unmodified.
    bq::Document* opened = templ.OpenDocumentFile(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(static_cast<CAReportDoc*>(opened)->GetPage(), page);
    EXPECT_FALSE(opened->IsModified());

    // A save that cannot be done names the file and keeps the page modified.
    ScopedMessageBoxRecorder boxes;
    // The directory "missing" is never created, so the file cannot be opened for writing.
    const std::string bad = dir + "/missing/guests.htm";
    EXPECT_FALSE(second->DoSave(bad));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find(bad), std::string::npos);
    EXPECT_TRUE(second->IsModified());
    std::filesystem::remove_all(dir);
}

TEST(ReportDocTest, WithoutAWindowNothingIsLeftOpen) {
    // Made without a frame callback, so no window can come up. The call must then return null and
    // leave no document in the template's list.
    CAReportDocTemplate templ;
    EXPECT_EQ(templ.ShowGeneratedPage("Guests", "<html></html>"), nullptr);
    EXPECT_TRUE(templ.GetDocuments().empty());
}

}  // namespace
