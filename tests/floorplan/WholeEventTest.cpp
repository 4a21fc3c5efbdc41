// The floor plan of an open event document: stored with the whole event
// file, and kept bound to the seaters while the event's own operations and
// their undo move and delete them.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "floorplan/CAEventFloorplanHost.h"
#include "floorplan/CAFloorplanDump.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAFloorplanSymbols.h"
#include "floorplan/CASeaterComponent.h"
#include "model/CAAccessors.h"
#include "model/CAEventDoc.h"
#include "model/CAEventDocTemplate.h"
#include "model/CAEventDump.h"
#include "model/CAEventFile.h"
#include "model/CAModelChange.h"
#include "tests/tools/PlanGenerator.h"
#include "tests/support/MessageBoxRecorder.h"

namespace {

// Passes the seater notices to the floor plan, as the application's change
// dispatch does.
class SeaterDispatch : public CAModelChangeListener {
public:
    // Registers for the object's lifetime, so notices reach the model only while a dispatch is in
    // scope. The model must outlive it.
    explicit SeaterDispatch(CAFloorplanModel& model) : m_model(model) { AddModelChangeListener(this); }
    ~SeaterDispatch() override { RemoveModelChangeListener(this); }
    // A copy would never have been registered, yet its destructor would still try to remove it.
    SeaterDispatch(const SeaterDispatch&) = delete;
    SeaterDispatch& operator=(const SeaterDispatch&) = delete;

    void OnModelChange(int code, const CAModelChange& args) override {
        // The mask drops the low four bits, which tell the kind of change: 0x130, 0x131 and 0x132
        // all become 0x130. Notices without an item are skipped because the seater's id is taken
        // from it.
        if ((code & 0xFF0) == ModelChange::kSeater && args.item)
            m_model.OnSeaterChanged(code, args.item->GetId(), args.fieldId);
    }

private:
    CAFloorplanModel& m_model;
};

// Each test gets its own temporary directory and a new document filled with a small event and
// plan. The pointers in components are owned by the document's model and stand in the same order
// as the ids in seaters.
class WholeEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "bqplan.XXXXXX").string();
        // mkdtemp replaces the X's in the string's own buffer, so pattern holds the real directory
        // name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The seater labels follow the settings' label option: the default.
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        // The current document is global state, so it is cleared before and after each test to
        // keep one from affecting the next.
        ClearCurrentDoc();
        doc = templ.OpenDocumentFile("", false);
        ASSERT_NE(doc, nullptr);
        Fill();
    }
    void TearDown() override {
        // Documents are closed before their directory is removed. The removal takes an error code,
        // so a failure there does not throw.
        templ.CloseAllDocuments();
        ClearCurrentDoc();
        unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Two sheets of each kind; seaters TA1, TA2 (sheet A) and TB1 (sheet B)
    // of different types, a guest seated at TB1; on the floor each of the
    // three seaters, a wall, a door and an exit sign. Nothing of it is in
    // the history.
    void Fill() {
        CAEvent& event = doc->GetEvent();
        // Off while the event is filled, so the first Undo in a test takes back that test's own
        // operation and not part of this setup.
        doc->GetUndoManager().Enable(false);
        event.InitForEventType(CAEvent::kFirstTypeNameId);
        ASSERT_GE(event.GetSeaterTypes().GetSize(), 3);
        for (const char* name : {"A", "B"}) {
            event.InsertSheet(CAKind::kGroup, -1, name);
            event.InsertSheet(CAKind::kSeater, -1, name);
        }
        int type = 0;
        for (const auto& [sheet, name] : {std::pair{0, "TA1"}, {0, "TA2"}, {1, "TB1"}}) {
            CASeater* seater = event.NewSeater(sheet, -1, name);
            ASSERT_NE(seater, nullptr);
            // The index runs 1, 2, 0, giving the three seaters three different types; this is why
            // at least three are required above.
            seater->m_typeId = event.GetSeaterTypes()[++type % 3].GetId();
            seaters.push_back(seater->GetId());
        }
        event.InsertSheet(CAKind::kGuest, -1, "A");  // with a new guest
        ASSERT_EQ(event.m_guests.GetCount(), 1);
        const int guest = event.m_guestOrder[0];
        // Seats the guest at TB1, so that a later test can delete a seater that is in use and see
        // the guest return on undo.
        event.MoveGuest(guest, -1, -1, -1, -1, seaters[2], -2);
        doc->GetUndoManager().Enable(true);

        CAFloorplanModel& model = doc->GetFloorplanModel();
        model.SetSizeAndUnit(100, 80, 0, true);
        int x = 10;
        // The seaters land at x = 10, 110 and 210, and the symbols after them are moved by 310,
        // 370 and 430.
        for (int id : seaters) {
            auto c = std::make_unique<CASeaterComponent>(id, &model);
            ASSERT_TRUE(c->ApplySeaterType());
            c->MoveTo(x, 20);
            x += 100;
            // Insertion hands ownership to the model, and the raw pointer stays usable only while
            // the component remains there.
            components.push_back(static_cast<CASeaterComponent*>(model.InsertComponent(std::move(c))));
        }
        for (int id : {210, 213, 222}) {
            auto symbol = CAFloorplanSymbols::Build(id);
            ASSERT_NE(symbol, nullptr);
            symbol->Translate(x, 200);
            x += 60;
            model.InsertComponent(std::move(symbol));
        }
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
    CAEventDocTemplate templ;
    CAEventDoc* doc = nullptr;
    std::vector<int> seaters;
    std::vector<CASeaterComponent*> components;
};

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates, so a shorter cut written to the same path leaves nothing of the one before.
void WriteAll(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An event with its floor plan outside any document.
using Parts = EventWithFloorplan;

// Saves the document, closes it, and then loads every proper prefix of the file from memory. A
// selection of the prefixes is also opened as documents from disk.
TEST_F(WholeEventTest, EveryCutOfTheWholeFileIsRefusedAndOpensNoEvent) {
    const std::string path = Path("plan.event");
    ASSERT_TRUE(doc->DoSave(path));
    const std::string eventDump = DumpEvent(doc->GetEvent());
    const std::string planDump = DumpFloorplan(doc->GetFloorplanModel());
    // Makes sure the dump really contains a binding, so that comparing dumps later says something
    // about bindings.
    ASSERT_NE(planDump.find("seater=" + std::to_string(seaters[2]) + " label="), std::string::npos);
    // With this document closed, the checks below for no current document look at what a refused
    // open leaves behind.
    templ.CloseDocument(doc);
    doc = nullptr;
    const std::string bytes = ReadAll(path);

    {
        // The uncut bytes must load and match first; otherwise the refusals below could have a
        // cause other than the cut.
        Parts whole;
        ASSERT_TRUE(LoadEventFromBytes(bytes, path, whole.event, whole.Section()));
        EXPECT_EQ(DumpEvent(whole.event), eventDump);
        EXPECT_EQ(DumpFloorplan(whole.floorplan), planDump);
    }

    const std::string cutPath = Path("cut.event");
    const std::string message = FormatEventFileMessage(kEventFileBadFormatMessage, cutPath);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE("cut at " + std::to_string(n) + " of " + std::to_string(bytes.size()));
        const std::string_view cut(bytes.data(), n);
        // Made anew for each cut, so the check for an empty plan cannot be affected by an earlier
        // load.
        Parts parts;
        CAEventFileError error;
        ASSERT_FALSE(LoadEventFromBytes(cut, cutPath, parts.event, parts.Section(), &error));
        ASSERT_EQ(error.messageId, kEventFileBadFormatMessage);
        ASSERT_EQ(error.text, message);
        ASSERT_EQ(parts.floorplan.GetComponentCount(), 0u);

        // The document reads through the same code: cuts spread over every
        // part of the file, and each of the last bytes, are enough there.
        if (n % 11 != 0 && n + 64 < bytes.size()) continue;
        // Reached when n is a multiple of 11 or among the last 64 cuts. For a file of 1000 bytes
        // that is 0, 11, 22 and so on, and each n from 936 to 999.
        WriteAll(cutPath, cut);
        // Recreated for each cut, so the expected list of a single message also proves that the
        // refusal is reported once.
        ScopedMessageBoxRecorder boxes;
        ASSERT_EQ(templ.OpenDocumentFile(cutPath, false), nullptr);
        ASSERT_EQ(boxes.Texts(), std::vector<std::string>{message});
        ASSERT_EQ(GetCurrentDoc(), nullptr);
        ASSERT_EQ(GetCurrentEvent(), nullptr);
        ASSERT_EQ(GetFloorplanModel(), nullptr);
        ASSERT_TRUE(templ.GetDocuments().empty());
    }
}

TEST_F(WholeEventTest, SeaterComponentsFollowMovesDeletionsAndTheirUndo) {
    CAEvent& event = doc->GetEvent();
    CAUndoManager& undo = doc->GetUndoManager();
    CAFloorplanModel& model = doc->GetFloorplanModel();
    ASSERT_TRUE(IsUndoRecording());
    ASSERT_EQ(GetFloorplanModel(), &model);
    // Created after the setup, so it passes on only what the steps below cause. It is destroyed at
    // the end of the test, before TearDown closes the document.
    SeaterDispatch dispatch(model);
    const int a1 = seaters[0], a2 = seaters[1], b1 = seaters[2];
    const std::vector<int> all = seaters;
    std::vector<std::string> types;
    // Taken while every component is bound, as the type each must show again once its seater
    // returns.
    for (const CASeaterComponent* c : components) types.push_back(c->GetType());
    // With equal types, a component that got the wrong seater's symbol could go unnoticed.
    ASSERT_NE(types[0], types[1]);

    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<int> bound;  // the seater each component shows
    };
    // The steps share one undo history, so their order matters. The last two undos take back the
    // deletion of b1 and then the move of a2, which must still work on a seater that was itself
    // restored by undo.
    const Step steps[] = {
        {"move within its sheet", [&] { event.MoveSeater(a1, -1, -2); }, all},
        {"move to the other sheet", [&] { event.MoveSeater(a1, 1, 1); }, all},
        {"undo the move", [&] { ASSERT_TRUE(undo.Undo()); }, all},
        {"redo the move", [&] { ASSERT_TRUE(undo.Redo()); }, all},
        {"delete an empty seater", [&] { ASSERT_TRUE(event.DeleteSeater(a2)); }, {a1, -1, b1}},
        {"undo the deletion", [&] { ASSERT_TRUE(undo.Undo()); }, all},
        {"redo the deletion", [&] { ASSERT_TRUE(undo.Redo()); }, {a1, -1, b1}},
        {"undo it again", [&] { ASSERT_TRUE(undo.Undo()); }, all},
        {"move the restored seater to the other sheet", [&] { event.MoveSeater(a2, 1, -2); }, all},
        {"delete a seater with a guest", [&] { ASSERT_TRUE(event.DeleteSeater(b1)); }, {a1, a2, -1}},
        {"undo that deletion", [&] { ASSERT_TRUE(undo.Undo()); }, all},
        {"undo the move of the restored seater", [&] { ASSERT_TRUE(undo.Undo()); }, all},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Right after the operation, with nothing else told to settle: no
        // component shows a deleted seater, a moved one keeps its own.
        step.run();
        // Deleting a seater only unbinds its component: three seater components and three symbols
        // remain after each step.
        ASSERT_EQ(model.GetComponentCount(), 6u) << "components stay on the floor";
        for (std::size_t i = 0; i < components.size(); ++i) {
            const CASeaterComponent* c = components[i];
            const int id = step.bound[i];
            EXPECT_EQ(c->GetSeaterId(), id) << i;
            ASSERT_GT(c->GetLabelCount(), 0u);
            // The expected text is the bare id, which is what the default label option shows.
            EXPECT_EQ(c->GetLabel(c->GetLabelCount() - 1)->text, id == -1 ? "?" : std::to_string(id)) << i;
            EXPECT_EQ(c->GetType(), id == -1 ? "Unknow Seater Type" : types[i]) << i;
            if (id != -1) {
                // The lookup by id must lead to this very component, so the model's search and the
                // component's own binding agree.
                EXPECT_EQ(model.FindSeaterComponent(id), c) << i;
            }
        }
        for (int id : all) {
            // Covers the other direction: once the event no longer has a seater, no component may
            // be found under its id.
            if (!event.m_seaters.Find(id)) {
                EXPECT_EQ(model.FindSeaterComponent(id), nullptr) << id;
            }
        }
    }
    // The steps end with b1 restored, so it has to be back on its own sheet, the second one, and
    // not just exist again.
    EXPECT_EQ(event.GetSeaterSheetIndex(b1), 1);
    EXPECT_EQ(event.m_seaters.Find(b1)->m_seated.GetSize(), 1) << "the guest is back at its seat";

    // A save keeps the bindings.
    const std::string path = Path("after.event");
    ASSERT_TRUE(doc->DoSave(path));
    // Read into an event and plan outside any document, so the result comes from the file and not
    // from the open document.
    Parts reopened;
    ASSERT_TRUE(ReadEventFile(path, reopened.event, reopened.Section()));
    EXPECT_EQ(DumpFloorplan(reopened.floorplan), DumpFloorplan(model));
}

}  // namespace
