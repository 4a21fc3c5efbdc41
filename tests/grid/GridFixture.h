#pragma once

// A small wedding open as the current event with its undo manager, and the
// list grids of its first sheet bound to it: two guests grids (two frames
// showing the same sheet), a guests grid of the second sheet, a groups grid
// and a seaters grid. Notices reach them as the application's dispatch
// passes them.
//
// Sheet A: guests g1 to g5 (g2 and g3 in group A1 and seated at table TA1,
// g4 in group A2), groups A1 and A2, table TA1 with ten seats. Sheet B: one
// guest in its unassigned group.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "grids/CAGuestsGridImpl.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAUndoManager.h"
#include "tests/grid/GridTestDispatch.h"

struct BoundGrid
{
    BoundGrid(int kind, int sheet)
    {
        impl.Attach(&grid, kind);
        impl.SetSheetIndex(sheet);
    }
    bq::GridCore grid;
    CAGuestsGridImpl impl;
};

class GridFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetCurrentEvent(&event); // silent while building
        event.InitForEventType(CAEvent::kFirstTypeNameId);
        for (const char* name : {"A", "B"})
            for (int kind : {CAKind::kGroup, CAKind::kSeater, CAKind::kGuest})
                event.InsertSheet(kind, -1, name);
        a1 = event.NewGroup(0, -1, "A1")->GetId();
        a2 = event.NewGroup(0, -1, "A2")->GetId();
        CASeater* table = event.NewSeater(0, -1, "TA1");
        table->m_typeId = 2;
        ta1 = table->GetId();
        // Each guest sheet came with one guest; four more for sheet A.
        for (int i = 0; i < 4; ++i)
            event.NewGuest(0, -1);
        g = GuestIds(0);
        event.MoveGuest(g[1], -1, -1, a1, -2, ta1, -2);
        event.MoveGuest(g[2], -1, -1, a1, -2, ta1, -2);
        event.MoveGuest(g[3], -1, -1, a2, -2, -1, -1);
        for (std::size_t i = 0; i < g.size(); ++i)
            event.m_guests.Find(g[i])->m_values.SetText(kFieldGuestFirstName, "g" + std::to_string(i + 1));

        CACurrentDocParts parts;
        parts.event = &event;
        parts.undoManager = &undo;
        SetCurrentDocParts(std::move(parts));
        undo.Enable(true);

        BeforeLoad();
        for (BoundGrid* b : {&guests, &guests2, &guestsB, &groups, &seaters})
        {
            b->impl.InitGrid();
            dispatch.Add(&b->impl, b->impl.GetSheetIndex());
        }
    }
    void TearDown() override { ClearCurrentDoc(); }
    // Runs before the grids are loaded (a view hands its font's metrics to
    // its grid then).
    virtual void BeforeLoad() {}

    std::vector<int> GuestIds(int sheet) const
    {
        std::vector<int> ids;
        for (int p = 0; p < event.GetGuestSheetCount(sheet); ++p)
            ids.push_back(event.GetSheetItemId(CAKind::kGuest, sheet, p));
        return ids;
    }
    // The ids a grid's rows show, in row order.
    static std::vector<int> RowIds(const CAGuestsGridImpl& impl)
    {
        std::vector<int> ids;
        const int last = impl.GetGrid()->GetRowCount();
        for (int row = impl.GetFirstDataRow(); row <= last; row += impl.GetRowStep())
            ids.push_back(impl.GetRowItemId(row));
        return ids;
    }
    // What the model says a grid must show.
    std::vector<int> ModelIds(const CAGuestsGridImpl& impl) const
    {
        std::vector<int> ids;
        const int kind = impl.GetViewKind();
        if (kind == CAKind::kGroupGuests)
        {
            const CAGroup* group = event.m_groups.Find(impl.GetParentId());
            return group ? std::vector<int>(group->m_members.begin(), group->m_members.end()) : ids;
        }
        if (kind == CAKind::kSeaterGuests)
        {
            const CASeater* seater = event.m_seaters.Find(impl.GetParentId());
            return seater ? std::vector<int>(seater->m_seated.begin(), seater->m_seated.end()) : ids;
        }
        const int sheet = impl.GetSheetIndex();
        for (int p = 0; p < event.GetSheetItemCount(kind, sheet); ++p)
            ids.push_back(event.GetSheetItemId(kind, sheet, p));
        return ids;
    }
    // The grid shows exactly the model's items, with the model's counts.
    void ExpectMatchesModel(const CAGuestsGridImpl& impl) const
    {
        EXPECT_EQ(RowIds(impl), ModelIds(impl)) << "kind " << impl.GetViewKind();
        EXPECT_EQ(impl.GetGrid()->GetRowCount(), impl.GetRowCount()) << "kind " << impl.GetViewKind();
        EXPECT_EQ(impl.GetGrid()->GetColCount(), impl.GetColCount()) << "kind " << impl.GetViewKind();
    }
    // Grid column of a field in a grid's kind.
    int Col(const CAGuestsGridImpl& impl, int fieldId) const
    {
        const int index = event.GetColumns(impl.GetViewKind()).Find(fieldId);
        return index < 0 ? -1 : impl.GetGridCol(index);
    }
    // Grid row of an item in a grid.
    static int Row(const CAGuestsGridImpl& impl, int id)
    {
        const std::vector<int> ids = RowIds(impl);
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id)
                return impl.GetGridRow(static_cast<int>(i) + 1);
        return -1;
    }
    std::string FirstName(int guestId) const
    {
        return event.m_guests.Find(guestId)->GetFieldText(kFieldGuestFirstName);
    }

    CAEvent event;
    CAUndoManager undo;
    int a1 = 0, a2 = 0, ta1 = 0;
    std::vector<int> g; // guests of sheet A in order

    BoundGrid guests{CAKind::kGuest, 0};
    BoundGrid guests2{CAKind::kGuest, 0};
    BoundGrid guestsB{CAKind::kGuest, 1};
    BoundGrid groups{CAKind::kGroup, 0};
    BoundGrid seaters{CAKind::kSeater, 0};
    GridTestDispatch dispatch;
};
