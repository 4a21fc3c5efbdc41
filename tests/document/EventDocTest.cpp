// The event document: new, open, save and the questions in between.

#include "DocumentFixture.h"
#include "floorplan/CAFloorplanDump.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAFloorplanSymbols.h"
#include "model/CAEventDump.h"
#include "model/CAField.h"

namespace {

using EventDocTest = DocumentTest;

// Gives the event a sheet, a named guest and a floor with two fixtures, as
// the Event Wizard and a little editing would.
void Fill(CAEventDoc& doc) {
    CAEvent& event = doc.GetEvent();
    doc.GetFloorplanModel().SetSizeAndUnit(100, 80, 0, true);
    event.m_name = "Anna & Ben";
    event.AddDefaultSheets(true, false, false, false, false);
    // A failed ASSERT in this void helper returns from the helper only: the failure is recorded,
    // but the calling test carries on with a partly filled event.
    CAGuest* guest = event.NewGuest(0, 0);
    ASSERT_NE(guest, nullptr);
    // One byte outside ASCII goes into the event, so the dump comparisons after a save and an open
    // cover such text too.
    guest->SetFieldText(kFieldGuestFirstName, "Zo\xEB");
    for (int id : {210, 213}) {
        auto symbol = CAFloorplanSymbols::Build(id);
        ASSERT_NE(symbol, nullptr);
        // The offset comes from the id: symbol 210 moves by (60, 40) and 213 by (63, 40). It has
        // to happen before the insert, which takes over the pointer.
        symbol->Translate(id - 150, 40);
        doc.GetFloorplanModel().InsertComponent(std::move(symbol));
    }
}

// Builds the text a message box is expected to show: the formatted message for the path and, if a
// reason is given, a CR LF and the reason. With an empty reason no line break is added, so the
// comparison stays exact.
std::string EventFileMessage(int id, const std::string& path, const std::string& reason = {}) {
    std::string text = FormatEventFileMessage(id, path);
    if (!reason.empty()) text += "\r\n" + reason;
    return text;
}

TEST_F(EventDocTest, NewEventIsCurrentAndCountsAsModifiedBeforeAnyEdit) {
    CAEventDoc* doc = NewEvent();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(GetCurrentDoc(), doc);
    EXPECT_EQ(GetCurrentEvent(), &doc->GetEvent());
    EXPECT_EQ(GetUndoManager(), &doc->GetUndoManager());
    EXPECT_EQ(GetFloorplanModel(), &doc->GetFloorplanModel());
    EXPECT_TRUE(IsUndoRecording());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(doc->IsAutoDelete());
    // The number starts at 1 in each test that looks at it, since the framework builds a new
    // fixture, and with it a new template, for every test.
    EXPECT_EQ(doc->GetTitle(), "Event1");
    EXPECT_EQ(doc->GetPathName(), "");

    // The next new event replaces it (after the question) and counts on.
    ScopedMessageBoxRecorder boxes({IDNO});
    // The answer No lets the unsaved first event go. Afterwards the template lists only the new
    // one, so the checks below no longer touch doc.
    CAEventDoc* next = NewEvent();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Save changes to Event1?"});
    EXPECT_EQ(next->GetTitle(), "Event2");
    EXPECT_EQ(GetCurrentDoc(), next);
    EXPECT_EQ(templ.GetDocuments(), std::vector<bq::Document*>{next});
}

// File New: recording is suspended while the Event Wizard builds the event
// and turned on again afterwards; the wizard's work is still unsaved, and
// closing the event asks.
TEST_F(EventDocTest, NewEventBuiltWithRecordingSuspendedStaysModified) {
    CAEventDoc* doc = NewEvent();
    ASSERT_NE(doc, nullptr);
    doc->GetUndoManager().Enable(false);
    doc->GetEvent().InitForEventType(CAEvent::kFirstTypeNameId);
    doc->GetEvent().AddDefaultSheets(true, false, false, false, false);
    doc->GetUndoManager().Enable(true);
    // Turning recording on again must not be taken for a return to a saved state: no file holds
    // the wizard's work yet.
    EXPECT_TRUE(doc->IsModified());
    ScopedMessageBoxRecorder boxes({IDCANCEL});
    // Cancel makes SaveModified return false, which tells the caller to leave the document open.
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Save changes to Event1?"});
}

// Compares text dumps of the event and the plan taken before the file is opened with dumps of what
// was read back, then repeats the round trip from the opened document.
TEST_F(EventDocTest, SavedEventOpensAsItWasWithItsFloorPlan) {
    std::vector<std::string> recent;
    std::vector<bool> waitCursor;
    bq::DocumentHooks hooks;
    hooks.addToRecentFiles = [&](const std::string& path) { recent.push_back(path); };
    hooks.waitCursor = [&](bool wait) { waitCursor.push_back(wait); };
    bq::SetDocumentHooks(hooks);

    CAEventDoc* doc = NewEvent();
    ASSERT_NE(doc, nullptr);
    Fill(*doc);
    const std::string path = Path("Party.EVENT");
    ASSERT_TRUE(doc->DoSave(path));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->GetFloorplanModel().IsModified());
    // The title takes the extension in lower case, while the path name keeps the spelling it was
    // given.
    EXPECT_EQ(doc->GetTitle(), "Party.event");
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ(recent, std::vector<std::string>{path});
    const std::string saved = ReadAll(path);
    // The length is passed because the sixth byte is zero: built from the literal alone, the
    // string would end after five bytes and the comparison would fail.
    EXPECT_EQ(saved.substr(0, 6), std::string("\x19\x01\x05\x03\x08\x00", 6));
    // The dumps are taken now because opening the file below replaces this document.
    const std::string eventDump = DumpEvent(doc->GetEvent());
    const std::string planDump = DumpFloorplan(doc->GetFloorplanModel());

    ScopedMessageBoxRecorder boxes;
    CAEventDoc* opened = templ.OpenDocumentFile(path, false);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(boxes.Count(), 0u);  // nothing to save, nothing wrong
    // One switch on and one off are all the hook heard while the event was created, saved and
    // opened.
    EXPECT_EQ(waitCursor, (std::vector<bool>{true, false}));
    EXPECT_EQ(GetCurrentDoc(), opened);
    EXPECT_EQ(DumpEvent(opened->GetEvent()), eventDump);
    EXPECT_EQ(DumpFloorplan(opened->GetFloorplanModel()), planDump);
    EXPECT_EQ(opened->GetFloorplanModel().GetComponentCount(), 2u);
    EXPECT_FALSE(opened->IsModified());
    EXPECT_FALSE(opened->GetUndoManager().CanUndo());
    EXPECT_TRUE(IsUndoRecording());
    EXPECT_EQ(opened->GetTitle(), "Party.event");
    // The path was reported twice, once by the save and once by the open; the hook itself does not
    // filter repeats.
    EXPECT_EQ(recent, (std::vector<std::string>{path, path}));

    // Saved again and opened again, it is still the same event.
    opened->GetFloorplanModel().SetModified(true);
    ASSERT_TRUE(opened->DoFileSave());
    CAEventDoc* again = templ.OpenDocumentFile(path, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(DumpEvent(again->GetEvent()), eventDump);
    EXPECT_EQ(DumpFloorplan(again->GetFloorplanModel()), planDump);
}

// Walks one document through three sources of the modified state: the position in the history, the
// mark for changes outside it, and the floor plan's flag. Each part ends with a save, so the next
// starts from an unmodified document.
TEST_F(EventDocTest, ModifiedFollowsTheHistoryTheFloorPlanAndChangesOutsideUndo) {
    CAEventDoc* doc = NewEvent();
    ASSERT_NE(doc, nullptr);
    Fill(*doc);
    ASSERT_TRUE(doc->DoSave(Path("party.event")));
    CAUndoManager& undo = doc->GetUndoManager();

    doc->GetEvent().RenameSheet(CAKind::kGuest, 0, "Family");
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(undo.Undo());
    EXPECT_FALSE(doc->IsModified());  // back where the file is
    ASSERT_TRUE(undo.Redo());
    EXPECT_TRUE(doc->IsModified());
    // This save moves the point that counts as unmodified to after the redo, so the sheet name
    // "Family" is now what the file holds.
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_FALSE(doc->IsModified());

    // A change the history does not hold stays unsaved whatever is undone.
    doc->GetEvent().RenameSheet(CAKind::kGuest, 0, "Friends");
    MarkCurrentDocModified();
    // The undo takes back the rename to "Friends" and so returns to the saved position. By the
    // history alone the document would be unmodified; the separate mark keeps it modified until
    // the next save.
    ASSERT_TRUE(undo.Undo());
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_FALSE(doc->IsModified());

    // The floor plan's own flag counts, and a save clears it too.
    doc->GetFloorplanModel().SetModified(true);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_FALSE(doc->GetFloorplanModel().IsModified());
    EXPECT_FALSE(doc->IsModified());
}

// Runs the same five unreadable paths twice, first with an unsaved event open and then with none,
// and finally opens an intact file to show that the refusals left the template usable.
TEST_F(EventDocTest, RefusedFileKeepsTheOpenEventOrLeavesNoneAndAGoodOneOpensAfterwards) {
    CAEventDoc* doc = NewEvent();
    ASSERT_NE(doc, nullptr);
    Fill(*doc);
    const std::string good = Path("good.event");
    ASSERT_TRUE(doc->DoSave(good));
    const std::string bytes = ReadAll(good);
    std::string newer = bytes;
    // Only the byte at index 4 differs from a good file. The round-trip test above expects 8
    // there; 9 is enough to get the newer-version message instead of the bad-format one.
    newer[4] = 9;

    WriteAll(Path("F\xC3\xAAte.event"), "Dear guests, please be seated.");
    WriteAll(Path("newer.event"), newer);
    WriteAll(Path("cut.event"), bytes.substr(0, bytes.size() / 2));
    std::filesystem::create_directory(Path("folder.event"));
    struct Case {
        std::string name;
        std::string message;
    } cases[] = {
        {"F\xC3\xAAte.event", EventFileMessage(kEventFileBadFormatMessage, Path("F\xC3\xAAte.event"))},
        {"newer.event", EventFileMessage(kEventFileNewerVersionMessage, Path("newer.event"))},
        {"cut.event", EventFileMessage(kEventFileBadFormatMessage, Path("cut.event"))},
        {"missing.event", EventFileMessage(kEventFileReadErrorMessage, Path("missing.event"),
                                           "The file or folder does not exist.")},
        {"folder.event", EventFileMessage(kEventFileReadErrorMessage, Path("folder.event"),
                                          "The path names a folder, not a file.")},
    };
    // The messages show the path in the program's own characters.
    EXPECT_NE(cases[0].message.find("F\xEAte.event"), std::string::npos);

    // With an event open, the file is refused before anything is asked,
    // and the open event stays as it was.
    CAEventDoc* previous = NewEvent();
    ASSERT_NE(previous, nullptr);
    // The open event must be modified, or the loop would prove nothing: only then would a question
    // be due if the file were accepted.
    ASSERT_TRUE(previous->IsModified());
    for (const Case& c : cases) {
        // A new recorder for each file keeps the count per file. Exactly one box, the warning,
        // means that no save question came before or after it.
        ScopedMessageBoxRecorder boxes({IDNO});
        EXPECT_EQ(templ.OpenDocumentFile(Path(c.name), false), nullptr) << c.name;
        ASSERT_EQ(boxes.Count(), 1u) << c.name;
        EXPECT_EQ(boxes.Last().text, c.message) << c.name;
        EXPECT_EQ(boxes.Last().type, MB_OK | MB_ICONWARNING) << c.name;
        EXPECT_EQ(GetCurrentDoc(), previous) << c.name;
        EXPECT_TRUE(previous->IsModified()) << c.name;
        EXPECT_TRUE(IsUndoRecording()) << c.name;
        EXPECT_EQ(templ.GetDocuments().size(), 1u) << c.name;
    }
    // Removes the open event so that the second loop starts with no current document; its checks
    // expect null pointers and no recording.
    templ.CloseDocument(previous);
    // With none open, none is left.
    for (const Case& c : cases) {
        ScopedMessageBoxRecorder boxes;
        EXPECT_EQ(templ.OpenDocumentFile(Path(c.name), false), nullptr) << c.name;
        ASSERT_EQ(boxes.Count(), 1u) << c.name;
        EXPECT_EQ(boxes.Last().text, c.message) << c.name;
        EXPECT_EQ(GetCurrentDoc(), nullptr) << c.name;
        EXPECT_EQ(GetCurrentEvent(), nullptr) << c.name;
        EXPECT_FALSE(IsUndoRecording()) << c.name;
        EXPECT_TRUE(templ.GetDocuments().empty()) << c.name;
    }

    ScopedMessageBoxRecorder boxes;
    CAEventDoc* opened = templ.OpenDocumentFile(good, false);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(GetCurrentDoc(), opened);
    EXPECT_EQ(opened->GetEvent().m_name, "Anna & Ben");
}

TEST_F(EventDocTest, OpeningAsksToSaveTheOpenEventAndCancelKeepsIt) {
    CAEventDoc* other = NewEvent();
    ASSERT_NE(other, nullptr);
    const std::string good = Path("good.event");
    // This event was the first, so the next one is titled Event2. Saving it also means that
    // replacing it asks nothing.
    ASSERT_TRUE(other->DoSave(good));

    int reportsClosed = 0;
    CAEventDocHooks appHooks;
    appHooks.closeReportsDialog = [&] { ++reportsClosed; };
    SetEventDocHooks(appHooks);

    CAEventDoc* doc = NewEvent();
    ASSERT_NE(doc, nullptr);
    // Creating the second event may already have called the hook, so the count restarts here and
    // the 1 expected below belongs to the open alone.
    reportsClosed = 0;
    {
        ScopedMessageBoxRecorder boxes({IDCANCEL});
        EXPECT_EQ(templ.OpenDocumentFile(good, false), nullptr);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, "Save changes to Event2?");
        EXPECT_EQ(boxes.Last().type, MB_YESNOCANCEL | MB_ICONQUESTION);
        EXPECT_EQ(reportsClosed, 1);  // the Reports dialog goes before the question
        EXPECT_EQ(GetCurrentDoc(), doc);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(templ.GetDocuments(), std::vector<bq::Document*>{doc});
    }
    {
        // Yes, but there is no way to ask for a file name: nothing is saved,
        // so nothing may be discarded.
        ScopedMessageBoxRecorder boxes({IDYES});
        // The hooks are still the empty set from SetUp, so askSavePath is not there to supply a
        // path.
        EXPECT_EQ(templ.OpenDocumentFile(good, false), nullptr);
        EXPECT_EQ(GetCurrentDoc(), doc);
    }
    {
        std::string suggested;
        bq::DocumentHooks hooks;
        // The path argument works both ways: it arrives holding the suggested name and leaves
        // holding the chosen one. Returning true lets the save go ahead.
        hooks.askSavePath = [&](bq::Document&, std::string& path) {
            suggested = path;
            path = Path("first.event");
            return true;
        };
        bq::SetDocumentHooks(hooks);
        ScopedMessageBoxRecorder boxes({IDYES});
        CAEventDoc* opened = templ.OpenDocumentFile(good, false);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(suggested, "Event2.event");
        EXPECT_EQ(GetCurrentDoc(), opened);
        EXPECT_EQ(boxes.Count(), 1u);
        // The open event was written to the chosen path before the other file replaced it. These
        // four bytes hold no zero, so a plain literal is enough here.
        EXPECT_EQ(ReadAll(Path("first.event")).substr(0, 4), "\x19\x01\x05\x03");
    }
}

TEST_F(EventDocTest, FailedSaveKeepsTheFileTheNameAndTheModifiedState) {
    CAEventDoc* doc = NewEvent();
    ASSERT_NE(doc, nullptr);
    Fill(*doc);
    const std::string path = Path("party.event");
    ASSERT_TRUE(doc->DoSave(path));
    const std::string saved = ReadAll(path);
    doc->GetEvent().RenameSheet(CAKind::kGuest, 0, "Family");
    ASSERT_TRUE(doc->IsModified());

    TestFrame frame(CAEventDoc::kGuestsChildFrame);
    TestView* view = frame.AddView(*doc, CAKind::kGuest);
    bool gridAccepts = false;
    CAEventDocHooks appHooks;
    // The flag is captured by reference, so setting it to true further down changes the grid's
    // answer without installing the hooks again.
    appHooks.commitGridEdit = [&] { return gridAccepts; };
    SetEventDocHooks(appHooks);

    ScopedMessageBoxRecorder boxes;
    // An invalid edit in a grid: the grid keeps it open, nothing is written.
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(view->hints, std::vector<long>{CAEventDoc::kStoreEditHint});
    // The view starts with {0, false}, so -1 and true can only have come from a hint object passed
    // along with the update.
    EXPECT_EQ(view->storeHint.argument, -1);
    EXPECT_TRUE(view->storeHint.store);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(ReadAll(path), saved);
    EXPECT_TRUE(doc->IsModified());

    gridAccepts = true;
    const std::string other = Path("other.event");
    {
        // The disk fills up while the file is written, under a new name and
        // over the old file.
        FileSizeLimit limit(64);
        // The limit applies to the whole process, including test output sent to a file, so the
        // block holds just the two saves and the results are checked after it ends.
        EXPECT_FALSE(doc->DoSave(other));
        EXPECT_FALSE(doc->DoFileSave());
    }
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Entries()[0].text,
              EventFileMessage(kEventFileWriteErrorMessage, other, "The file is too large."));
    EXPECT_EQ(boxes.Entries()[0].type, MB_OK | MB_ICONERROR);
    // The second message names the old path: the failed save under the new name did not make that
    // name the document's own.
    EXPECT_EQ(boxes.Entries()[1].text,
              EventFileMessage(kEventFileWriteErrorMessage, path, "The file is too large."));
    EXPECT_EQ(ReadAll(path), saved);
    // Neither a partial other.event nor a temporary file is left in the folder.
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"party.event"});
    EXPECT_EQ(doc->GetTitle(), "party.event");
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_TRUE(doc->IsModified());

    EXPECT_FALSE(doc->DoSave(Path("no such folder/party.event")));
    EXPECT_EQ(boxes.Last().text, EventFileMessage(kEventFileWriteErrorMessage, Path("no such folder/party.event"),
                                                  "The file or folder does not exist."));
    EXPECT_TRUE(doc->IsModified());

    // The same name that failed under the limit now works, and only this success changes the title
    // and clears the modified state.
    ASSERT_TRUE(doc->DoSave(other));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), "other.event");
}

}  // namespace
