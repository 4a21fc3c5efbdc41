#include <gtest/gtest.h>

#include <vector>

#include "model/CAAccessors.h"

namespace
{

// Leaves no document behind, whatever a test registers.
class AccessorsTest : public ::testing::Test
{
protected:
    void TearDown() override { ClearCurrentDoc(); }
};

TEST_F(AccessorsTest, NothingOpenMeansNoneEverywhere)
{
    ClearCurrentDoc();
    EXPECT_FALSE(HasCurrentDoc());
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_EQ(GetCurrentEvent(), nullptr);
    EXPECT_EQ(GetUndoManager(), nullptr);
    EXPECT_EQ(GetFloorplanModel(), nullptr);
    EXPECT_FALSE(IsUndoRecording());
    MarkCurrentDocModified(); // no document: must be harmless
}

TEST_F(AccessorsTest, RegisteredPartsAreReturnedAndClearedTogether)
{
    // Only the addresses matter here; none of the objects is used.
    alignas(16) static char doc[1], event[1];
    int modified = 0;
    CACurrentDocParts parts;
    parts.doc = reinterpret_cast<CAEventDoc*>(doc);
    parts.event = reinterpret_cast<CAEvent*>(event);
    parts.markModified = [&] { ++modified; };
    SetCurrentDocParts(std::move(parts));

    EXPECT_TRUE(HasCurrentDoc());
    EXPECT_EQ(GetCurrentDoc(), reinterpret_cast<CAEventDoc*>(doc));
    EXPECT_EQ(GetCurrentEvent(), reinterpret_cast<CAEvent*>(event));
    EXPECT_FALSE(IsUndoRecording()) << "no undo manager, so nothing may be recorded";
    MarkCurrentDocModified();
    EXPECT_EQ(modified, 1);

    // An event set on its own replaces the whole registration.
    alignas(16) static char other[1];
    SetCurrentEvent(reinterpret_cast<CAEvent*>(other));
    EXPECT_TRUE(HasCurrentDoc());
    EXPECT_EQ(GetCurrentDoc(), nullptr);
    EXPECT_EQ(GetCurrentEvent(), reinterpret_cast<CAEvent*>(other));
    MarkCurrentDocModified();
    EXPECT_EQ(modified, 1);

    SetCurrentEvent(nullptr);
    EXPECT_FALSE(HasCurrentDoc());
}

TEST_F(AccessorsTest, NoticesReachEveryListenerInRegistrationOrder)
{
    std::vector<int> seen;
    struct Tagged : CAModelChangeListener
    {
        std::vector<int>& out;
        int tag;
        Tagged(std::vector<int>& o, int t) : out(o), tag(t) {}
        void OnModelChange(int code, const CAModelChange& args) override
        {
            out.push_back(tag);
            out.push_back(code);
            out.push_back(args.index);
        }
    } first(seen, 1), second(seen, 2);

    AddModelChangeListener(&first);
    AddModelChangeListener(&second);
    AddModelChangeListener(&first); // twice: still one call
    NotifyModelChange(0x101, {.viewKind = 2, .index = 4});
    EXPECT_EQ(seen, (std::vector<int>{1, 0x101, 4, 2, 0x101, 4}));

    RemoveModelChangeListener(&first);
    seen.clear();
    NotifyModelChange(0x164, {});
    EXPECT_EQ(seen, (std::vector<int>{2, 0x164, -1}));
    RemoveModelChangeListener(&second);
}

TEST_F(AccessorsTest, ListenerMayRemoveItselfAndOthersDuringANotice)
{
    struct Leaver : CAModelChangeListener
    {
        CAModelChangeListener* victim = nullptr;
        int calls = 0;
        void OnModelChange(int, const CAModelChange&) override
        {
            ++calls;
            RemoveModelChangeListener(this);
            if (victim != nullptr)
                RemoveModelChangeListener(victim);
        }
    } leaver;
    CAModelChangeRecorder before;
    AddModelChangeListener(&leaver);
    CAModelChangeRecorder after; // registered behind the leaver, which removes it
    leaver.victim = &after;
    NotifyModelChange(0x110, {.fieldId = 451});
    NotifyModelChange(0x111, {});
    EXPECT_EQ(leaver.calls, 1);
    EXPECT_EQ(before.Codes(), (std::vector<int>{0x110, 0x111}));
    EXPECT_EQ(before.Notices()[0].args.fieldId, 451);
    EXPECT_TRUE(after.Codes().empty());
    RemoveModelChangeListener(&leaver);
}

TEST_F(AccessorsTest, RecorderStopsListeningWhenDestroyed)
{
    CAModelChangeRecorder outer;
    {
        CAModelChangeRecorder inner;
        NotifyModelChange(0x140, {});
        EXPECT_EQ(inner.Codes(), std::vector<int>{0x140});
    }
    NotifyModelChange(0x150, {}); // must not touch the destroyed recorder
    EXPECT_EQ(outer.Codes(), (std::vector<int>{0x140, 0x150}));
}

} // namespace

#include "model/CAUndoManager.h"
#include "model/CAUndoUnit.h"

namespace
{

// Counts its own destruction, so that a test can tell who deleted it.
class CountedUnit : public CAUndoUnit
{
public:
    explicit CountedUnit(int& deleted) : m_deleted(deleted) {}
    ~CountedUnit() override { ++m_deleted; }

private:
    int& m_deleted;
};

TEST_F(AccessorsTest, RecordingFollowsTheRegisteredUndoManager)
{
    alignas(16) static char event[1];
    CAUndoManager undo;
    CACurrentDocParts parts;
    parts.event = reinterpret_cast<CAEvent*>(event);
    parts.undoManager = &undo;
    SetCurrentDocParts(std::move(parts));
    EXPECT_EQ(GetUndoManager(), &undo);
    EXPECT_TRUE(IsUndoRecording());

    int deleted = 0;
    EXPECT_TRUE(RecordUndoUnit(new CountedUnit(deleted)));
    EXPECT_TRUE(undo.CanUndo());
    EXPECT_EQ(undo.GetUndoStepCount(), 1u) << "a unit recorded on its own is one step";

    undo.Enable(false); // suspended: not recording, a unit handed over anyway is refused
    EXPECT_FALSE(IsUndoRecording());
    EXPECT_FALSE(RecordUndoUnit(new CountedUnit(deleted)));
    EXPECT_EQ(deleted, 1);

    // A change outside undo keeps the document modified even after the
    // history is undone back to its start; without one that undo leaves it
    // as it was saved.
    struct ReversibleUnit : CAUndoUnit
    {
        bool Do() override { return true; }
    };
    for (bool outside : {false, true})
    {
        SCOPED_TRACE(outside ? "changed outside undo" : "only the recorded change");
        undo.Enable(true);
        undo.SetSavePoint();
        ASSERT_TRUE(RecordUndoUnit(new ReversibleUnit));
        if (outside)
            MarkCurrentDocModified();
        ASSERT_TRUE(undo.Undo());
        EXPECT_EQ(undo.IsModified(), outside);
    }

    // Without a manager nobody takes the unit: it is deleted, not leaked.
    SetCurrentEvent(reinterpret_cast<CAEvent*>(event));
    EXPECT_FALSE(IsUndoRecording());
    const int before = deleted;
    EXPECT_FALSE(RecordUndoUnit(new CountedUnit(deleted)));
    EXPECT_EQ(deleted, before + 1);
}

} // namespace
