// Frames of a document: which ones may close, what closing them does, and
// how they are numbered.

#include <new>

#include "DocumentFixture.h"

namespace {

using FramesTest = DocumentTest;

TEST_F(FramesTest, ClosingListFramesKeepsTheEventOpenAndFileCloseAsks) {
    CAEventDoc* doc = NewEvent();
    ASSERT_NE(doc, nullptr);
    TestFrame groups(CAEventDoc::kGuestsChildFrame);
    groups.AddView(*doc, CAKind::kGroup);
    TestFrame plan(CAEventDoc::kFloorplanChildFrame);
    plan.AddView(*doc, CAKind::kFloorPlan);
    TestFrame other;
    other.AddView(*doc, 0);

    ScopedMessageBoxRecorder boxes({IDCANCEL});
    EXPECT_TRUE(doc->CanCloseFrame(&groups));
    groups.CloseFrame();
    EXPECT_TRUE(doc->CanCloseFrame(&plan));
    plan.CloseFrame();
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(GetCurrentDoc(), doc);
    EXPECT_TRUE(doc->IsModified());

    // Any other frame asks, and Cancel keeps it.
    EXPECT_FALSE(doc->CanCloseFrame(&other));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Save changes to Event1?"});

    // A grid edit that can be neither taken nor dropped keeps even a list
    // frame open, without a question.
    TestFrame guests(CAEventDoc::kGuestsChildFrame);
    TestView* guestView = guests.AddView(*doc, CAKind::kGuest);
    guestView->refusedEdit = true;
    EXPECT_FALSE(doc->CanCloseFrame(&guests));
    guestView->refusedEdit = false;
    CAEventDocHooks appHooks;
    appHooks.commitGridEdit = [] { return false; };
    SetEventDocHooks(appHooks);
    EXPECT_FALSE(doc->CanCloseFrame(&guests));
    SetEventDocHooks({});
    EXPECT_EQ(boxes.Count(), 1u);

    // File Close leads to the application's Close command, which asks and
    // then closes the document with every frame still open.
    int closeCommands = 0;
    appHooks = {};
    appHooks.closeCommand = [&] {
        ++closeCommands;
        if (GetCurrentDoc()->SaveModified()) templ.CloseDocument(GetCurrentDoc());
    };
    SetEventDocHooks(appHooks);
    boxes.QueueAnswer(IDNO);
    EXPECT_FALSE(doc->OnCommand(1));
    EXPECT_TRUE(doc->OnCommand(CAEventDoc::kFileCloseCommand));
    EXPECT_EQ(closeCommands, 1);
    EXPECT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_TRUE(templ.GetDocuments().empty());
    EXPECT_EQ(other.closeCount, 1);
    EXPECT_EQ(guests.closeCount, 1);
    EXPECT_TRUE(other.views.empty());
}

TEST_F(FramesTest, FramesAreNumberedPerKindAndASingleFrameShowsNoNumber) {
    CAEventDoc* doc = NewEvent();
    ASSERT_NE(doc, nullptr);
    TestFrame groups1(CAEventDoc::kGuestsChildFrame), groups2(CAEventDoc::kGuestsChildFrame);
    TestFrame seaters(CAEventDoc::kGuestsChildFrame), plan(CAEventDoc::kFloorplanChildFrame);
    TestFrame hidden(CAEventDoc::kGuestsChildFrame);
    hidden.SetWindowNumber(7);
    groups1.AddView(*doc, CAKind::kGroup);
    plan.AddView(*doc, CAKind::kFloorPlan);
    groups2.AddView(*doc, CAKind::kGroup);
    hidden.AddView(*doc, CAKind::kGroup, false);
    seaters.AddView(*doc, CAKind::kSeater);
    groups1.AddView(*doc, CAKind::kGroup);  // a second view in one frame counts once

    doc->UpdateFrameCounts();
    EXPECT_EQ(groups1.GetWindowNumber(), 1);
    EXPECT_EQ(groups2.GetWindowNumber(), 2);
    EXPECT_EQ(plan.GetWindowNumber(), 0);
    EXPECT_EQ(seaters.GetWindowNumber(), 0);
    EXPECT_EQ(hidden.GetWindowNumber(), 7);  // hidden views are left out
    EXPECT_GT(groups2.titleUpdates, 0);
    EXPECT_EQ(hidden.titleUpdates, 0);

    // When a frame goes the others are numbered again.
    groups2.CloseFrame();
    EXPECT_EQ(groups1.GetWindowNumber(), 0);
}

TEST_F(FramesTest, OpeningVisiblyShowsTheTemplatesFrameAndTheNextOpenClosesIt) {
    // Without a frame factory a document is opened without a frame.
    CAEventDoc* doc = templ.OpenDocumentFile("", true);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->GetViews().empty());

    std::vector<std::unique_ptr<TestFrame>> frames;
    templ.SetFrameFactory([&](bq::Document& d, bq::Frame*) -> bq::Frame* {
        frames.push_back(std::make_unique<TestFrame>(CAEventDoc::kGuestsChildFrame));
        frames.back()->AddView(d, CAKind::kGroup);
        return frames.back().get();
    });
    ScopedMessageBoxRecorder boxes({IDNO, IDNO});
    doc = templ.OpenDocumentFile("", true);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->views[0]->initialUpdates, 1);
    EXPECT_EQ(frames[0]->views[0]->GetDocument(), doc);

    // Without make-visible no frame is made; the old document's frame closes.
    doc = templ.OpenDocumentFile("", false);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->closeCount, 1);
    EXPECT_TRUE(doc->GetViews().empty());
    EXPECT_EQ(boxes.Count(), 2u);
}

class PlainDoc : public bq::Document {
public:
    explicit PlainDoc(bool& deleted) : m_deleted(deleted) {}
    ~PlainDoc() override { m_deleted = true; }

private:
    bool& m_deleted;
};

TEST_F(FramesTest, PlainDocumentAsksOnlyAtItsLastFrameAndGoesWithIt) {
    bool deleted = false;
    bq::DocTemplate notes(1, "\nNote\nNote\nNotes (*.note)\n.note", [&] { return new PlainDoc(deleted); });
    bq::Document* doc = notes.OpenDocumentFile("", false);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Note1");
    EXPECT_TRUE(doc->IsAutoDelete());
    doc->SetModifiedFlag(true);

    TestFrame first, second;
    first.AddView(*doc, 0);
    second.AddView(*doc, 0);
    ScopedMessageBoxRecorder boxes({IDNO});
    EXPECT_TRUE(doc->CanCloseFrame(&first));
    first.CloseFrame();
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_TRUE(doc->CanCloseFrame(&second));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Save changes to Note1?"});
    second.CloseFrame();
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(notes.GetDocuments().empty());

    // A document that cannot be made: the framework's message, no document.
    bq::DocTemplate broken(2, "\nBroken", []() -> bq::Document* { throw std::bad_alloc(); });
    EXPECT_EQ(broken.OpenDocumentFile("", false), nullptr);
    EXPECT_EQ(boxes.Last().text, "Failed to open the document.");
    EXPECT_EQ(boxes.Last().type, MB_OK | MB_ICONERROR);
}

}  // namespace
