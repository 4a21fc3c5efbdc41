// The undo manager on its own: steps, groups, the modified state and what
// happens when a reversal fails. A tiny model of numbered cells stands in for
// the event; its one operation records its own undo unit exactly as the
// event's operations do, so reversals land on the other stack.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/CAAccessors.h"
#include "model/CAUndoManager.h"
#include "model/CAUndoUnit.h"

namespace
{

struct Cells
{
    std::vector<int> values = std::vector<int>(4, 0);
    void Set(int index, int value);
};

class SetCellUnit : public CAUndoUnit
{
public:
    SetCellUnit(Cells& cells, int index) : m_cells(cells), m_index(index), m_previous(cells.values[index]) {}
    bool Do() override
    {
        m_cells.Set(m_index, m_previous);
        return true;
    }

private:
    Cells& m_cells;
    int m_index;
    int m_previous;
};

void Cells::Set(int index, int value)
{
    if (IsUndoRecording())
        RecordUndoUnit(new SetCellUnit(*this, index));
    values[index] = value;
}

// A reversal that fails, or throws, after changing one cell.
class BrokenUnit : public CAUndoUnit
{
public:
    BrokenUnit(Cells& cells, bool doThrow) : m_cells(cells), m_throw(doThrow) {}
    bool Do() override
    {
        m_cells.values[3] = 99;
        if (m_throw)
            throw std::out_of_range("position outside its list");
        return false;
    }

private:
    Cells& m_cells;
    bool m_throw;
};

class UndoManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only the address of the event matters: no unit here looks at it.
        alignas(16) static char event[1];
        CACurrentDocParts parts;
        parts.event = reinterpret_cast<CAEvent*>(event);
        parts.undoManager = &manager;
        SetCurrentDocParts(std::move(parts));
        manager.SetModifiedListener([this](bool modified) { shown.push_back(modified); });
    }
    void TearDown() override { ClearCurrentDoc(); }

    CAUndoManager manager;
    Cells cells;
    std::vector<bool> shown; // every modified state the document was told
};

TEST_F(UndoManagerTest, GroupsMakeOneStepAndNestedGroupsDoNotEndIt)
{
    cells.Set(0, 1); // a step of its own
    {
        CAUndoGroup outer;
        cells.Set(1, 1);
        {
            CAUndoGroup inner;
            cells.Set(2, 1);
        }
        EXPECT_TRUE(manager.IsGrouping()) << "an inner guard must not close the step";
        cells.Set(3, 1);
    }
    EXPECT_FALSE(manager.IsGrouping());
    EXPECT_EQ(manager.GetUndoStepCount(), 2u);

    EXPECT_TRUE(manager.Undo());
    EXPECT_EQ(cells.values, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(manager.GetRedoStepCount(), 1u);
    EXPECT_EQ(manager.GetRedoStack().GetCount(), 3u) << "three opposite units, one step";

    EXPECT_TRUE(manager.Redo());
    EXPECT_EQ(cells.values, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(manager.GetUndoStepCount(), 2u);

    EXPECT_TRUE(manager.Undo());
    EXPECT_TRUE(manager.Undo());
    EXPECT_EQ(cells.values, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(manager.Undo()) << "nothing left to undo";
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_EQ(manager.GetRedoStepCount(), 2u);
}

TEST_F(UndoManagerTest, NewEditAfterUndoClearsRedo)
{
    cells.Set(0, 1);
    cells.Set(0, 2);
    ASSERT_TRUE(manager.Undo());
    ASSERT_TRUE(manager.CanRedo());
    cells.Set(1, 5);
    EXPECT_FALSE(manager.CanRedo());
    EXPECT_FALSE(manager.Redo());
    EXPECT_EQ(cells.values, (std::vector<int>{1, 5, 0, 0}));
}

TEST_F(UndoManagerTest, HeadQueriesFollowTheTopUnit)
{
    EXPECT_EQ(manager.GetUndoHead(), nullptr);
    cells.Set(0, 1);
    const CAUndoUnit* top = manager.GetUndoHead();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->IsStepEnd());
    EXPECT_EQ(manager.GetRedoHead(), nullptr);
    manager.Undo();
    EXPECT_EQ(manager.GetUndoHead(), nullptr);
    EXPECT_NE(manager.GetRedoHead(), nullptr);
}

// While a reversal runs the manager answers as busy and refuses to be
// re-entered; recording stays on so the opposite unit is kept.
TEST_F(UndoManagerTest, BusyWhileReversing)
{
    struct ProbeUnit : CAUndoUnit
    {
        CAUndoManager* manager;
        std::vector<bool>* seen;
        bool Do() override
        {
            *seen = {manager->CanUndo(), manager->CanRedo(), manager->GetUndoHead() != nullptr,
                     manager->GetRedoHead() != nullptr, manager->Undo(), manager->Redo(), IsUndoRecording()};
            return true;
        }
    };
    cells.Set(0, 1);
    std::vector<bool> seen;
    auto* probe = new ProbeUnit;
    probe->manager = &manager;
    probe->seen = &seen;
    ASSERT_TRUE(manager.AddUnit(probe, 1));

    EXPECT_TRUE(manager.Undo());
    EXPECT_EQ(seen, (std::vector<bool>{false, false, false, false, false, false, true}));
    EXPECT_EQ(manager.GetState(), CAUndoManager::kIdle);
    EXPECT_TRUE(manager.CanUndo()) << "the earlier step is still there";
}

// The document is modified exactly when the event differs from what was last
// saved (or from a fresh history that never was saved).
TEST_F(UndoManagerTest, ModifiedTellsWhetherTheEventDiffersFromTheFile)
{
    struct Case
    {
        const char* actions; // e edit, s save, u undo, r redo, o change outside undo
        bool modified;
    };
    const Case cases[] = {
        {"", false},
        {"e", true},
        {"eu", false},
        {"eur", true},
        {"es", false},
        {"esu", true}, // the file has the edit, the event no longer does
        {"esur", false},
        {"eesuurr", false},
        {"eseuu", true},
        {"eo", true},
        {"eou", true}, // the outside change is still there after the undo
        {"osu", false},
        {"ose", true},
        {"oseu", false},
        {"esue", true}, // a new branch: the saved place cannot be reached again
        {"esueu", true},
        {"esuer", true},
    };
    for (const Case& c : cases)
    {
        // A fresh history that matches its file, as after opening it.
        manager.Enable(true);
        manager.SetSavePoint();
        cells = Cells{};
        int next = 1;
        for (const char* a = c.actions; *a; ++a)
        {
            switch (*a)
            {
            case 'e': cells.Set(0, next++); break;
            case 's': manager.SetSavePoint(); break;
            case 'u': manager.Undo(); break;
            case 'r': manager.Redo(); break;
            case 'o': MarkCurrentDocModified(); break;
            }
        }
        EXPECT_EQ(manager.IsModified(), c.modified) << "actions \"" << c.actions << "\"";
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.modified) << "the document was told otherwise after \"" << c.actions << "\"";
    }
}

TEST_F(UndoManagerTest, FailedReversalDropsHistoryAndStaysModified)
{
    for (bool doThrow : {false, true})
    {
        SCOPED_TRACE(doThrow ? "throws" : "returns false");
        manager.Enable(true);
        cells = Cells{};
        cells.Set(0, 1);
        manager.AddUnit(new BrokenUnit(cells, doThrow), 1);
        manager.SetSavePoint(); // even a saved document is no longer what the file holds

        if (doThrow)
            EXPECT_THROW(manager.Undo(), std::out_of_range);
        else
            EXPECT_FALSE(manager.Undo());

        EXPECT_EQ(manager.GetState(), CAUndoManager::kIdle);
        EXPECT_FALSE(manager.IsGrouping());
        EXPECT_FALSE(manager.CanUndo());
        EXPECT_FALSE(manager.CanRedo());
        EXPECT_TRUE(manager.IsModified());
        EXPECT_EQ(shown.back(), true);
        EXPECT_EQ(cells.values[3], 99) << "the model is left as the reversal made it";

        // The manager is usable again.
        cells.Set(1, 7);
        EXPECT_TRUE(manager.Undo());
        EXPECT_EQ(cells.values[1], 0);
        EXPECT_TRUE(manager.Redo());
        EXPECT_EQ(cells.values[1], 7);
        EXPECT_TRUE(manager.IsModified());
    }
}

TEST_F(UndoManagerTest, ThrowInsideAGroupOfTheReversalRestoresGrouping)
{
    // A step of two units whose lower one throws after the upper one ran.
    manager.AddUnit(new BrokenUnit(cells, true), 1);
    {
        CAUndoGroup group;
        cells.Set(0, 1);
        manager.AddUnit(new BrokenUnit(cells, true), 1);
    }
    // The top unit of the step is the broken one: it throws first.
    EXPECT_THROW(manager.Undo(), std::out_of_range);
    EXPECT_FALSE(manager.IsGrouping());
    {
        CAUndoGroup group;
        cells.Set(2, 1);
    }
    cells.Set(2, 2);
    EXPECT_EQ(manager.GetUndoStepCount(), 2u) << "a later group still closes its own step";
}

TEST_F(UndoManagerTest, SuspendedRecordsNothingAndEnableStartsAfresh)
{
    cells.Set(0, 1);
    manager.Enable(false);
    EXPECT_FALSE(manager.IsEnabled());
    EXPECT_FALSE(IsUndoRecording());
    cells.Set(1, 1);
    {
        CAUndoGroup group; // harmless while suspended
        cells.Set(2, 1);
    }
    EXPECT_FALSE(manager.Undo());
    EXPECT_FALSE(manager.Redo());
    EXPECT_FALSE(manager.AddUnit(new SetCellUnit(cells, 0), 1)) << "a unit offered while suspended is refused";
    EXPECT_EQ(manager.GetUndoStack().GetCount(), 1u);

    manager.Enable(true);
    EXPECT_TRUE(manager.IsEnabled());
    EXPECT_EQ(manager.GetUndoStack().GetCount(), 0u);
    EXPECT_EQ(manager.GetRedoStack().GetCount(), 0u);
    EXPECT_TRUE(manager.IsModified()) << "the edits are gone from the history, not from the event";
    EXPECT_FALSE(manager.IsGrouping());
    EXPECT_EQ(cells.values, (std::vector<int>{1, 1, 1, 0}));
}

// File New: a new event counts as modified until it is saved, also after
// recording was suspended while the wizard built it and turned on again;
// opening a file suspends and enables likewise and ends clean.
TEST_F(UndoManagerTest, EnableKeepsWhetherTheEventDiffersFromItsFile)
{
    struct Case
    {
        const char* what;
        bool changedBefore, changedWhileSuspended, saved, modified;
    };
    for (const Case& c : {Case{"a new event: the wizard's work is unsaved", true, true, false, true},
                          Case{"a new event, whatever the wizard did", true, false, false, true},
                          Case{"changed only outside the history while suspended", false, true, false, true},
                          Case{"nothing changed", false, false, false, false},
                          Case{"a file just read", true, true, true, false}})
    {
        SCOPED_TRACE(c.what);
        manager.Enable(true);
        manager.SetSavePoint();
        if (c.changedBefore)
            MarkCurrentDocModified(); // what the new document does
        manager.Enable(false);
        if (c.changedWhileSuspended)
            MarkCurrentDocModified(); // a column the wizard switched off
        manager.Enable(true);
        if (c.saved)
            manager.SetSavePoint();
        EXPECT_EQ(manager.IsModified(), c.modified);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.modified) << "the document is told";
    }
}

TEST_F(UndoManagerTest, SetGroupBoundaryJoinsOrSplitsSteps)
{
    cells.Set(0, 1);
    manager.SetGroupBoundary(false); // the next edit joins this step
    cells.Set(1, 1);
    EXPECT_EQ(manager.GetUndoStepCount(), 1u);
    EXPECT_TRUE(manager.Undo());
    EXPECT_EQ(cells.values, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(UndoManagerTest, GroupGuardOnlyClosesOnTheManagerItOpenedOn)
{
    CAUndoManager other;
    {
        CAUndoGroup group;
        cells.Set(0, 1);
        // The document goes away and another one opens inside the guard.
        alignas(16) static char event2[1];
        CACurrentDocParts parts;
        parts.event = reinterpret_cast<CAEvent*>(event2);
        parts.undoManager = &other;
        SetCurrentDocParts(std::move(parts));
    }
    EXPECT_TRUE(manager.IsGrouping()) << "the guard's manager is no longer current; it is left alone";
    EXPECT_FALSE(other.IsGrouping());
}

} // namespace
