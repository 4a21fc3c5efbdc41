#pragma once

// Passes the model's change notices to grid bindings the way the
// application's dispatch does, for tests and benchmarks that run without the
// application: guest notices to the guests grid of the guest's sheet, the
// groups grid of its group's sheet and the seaters grid of its seater's
// sheet; group and seater notices to the groups and seaters grids of the
// item's sheet, followed (unless the item was deleted) by a guest notice for
// each member or seated guest; field notices to every grid whose kind the
// field belongs to, and to every grid when it is a guest field.

#include <vector>

#include "grids/CAGridNotices.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAModelChange.h"

class GridTestDispatch : public CAModelChangeListener
{
public:
    GridTestDispatch() { AddModelChangeListener(this); }
    ~GridTestDispatch() override { RemoveModelChangeListener(this); }
    GridTestDispatch(const GridTestDispatch&) = delete;
    GridTestDispatch& operator=(const GridTestDispatch&) = delete;

    // A list grid (kind 1, 2 or 3) that shows sheet `sheet`.
    void Add(CAGridNoticeTarget* grid, int sheet) { m_grids.push_back({grid, sheet}); }
    void Remove(CAGridNoticeTarget* grid)
    {
        std::erase_if(m_grids, [grid](const Entry& e) { return e.grid == grid; });
    }
    int Count() const { return m_count; }

    void OnModelChange(int code, const CAModelChange& args) override
    {
        ++m_count;
        const int op = ModelChange::OperationOf(code);
        switch (ModelChange::ClassOf(code))
        {
        case ModelChange::kGuest:
            Guest(code, static_cast<CAGuest*>(args.item), op == ModelChange::kChanged ? args.fieldId : 0);
            break;
        case ModelChange::kGroup:
        {
            auto* group = static_cast<CAGroup*>(args.item);
            const int sheet = Event().GetGroupSheetIndex(group->GetId());
            for (const Entry& e : Copy())
                if (e.grid->GetViewKind() == CAKind::kGroup && e.sheet == sheet)
                    e.grid->OnGroupChanged(code, group, op == ModelChange::kChanged ? args.fieldId : 0);
            if (op != ModelChange::kDeleted)
                for (int id : std::vector<int>(group->m_members.begin(), group->m_members.end()))
                    if (CAGuest* guest = Event().m_guests.Find(id))
                        Guest(ModelChange::kGuest, guest, 0);
            break;
        }
        case ModelChange::kSeater:
        {
            auto* seater = static_cast<CASeater*>(args.item);
            const int sheet = Event().GetSeaterSheetIndex(seater->GetId());
            for (const Entry& e : Copy())
                if (e.grid->GetViewKind() == CAKind::kSeater && e.sheet == sheet)
                    e.grid->OnSeaterChanged(code, seater, op == ModelChange::kChanged ? args.fieldId : 0);
            if (op != ModelChange::kDeleted)
                for (int id : std::vector<int>(seater->m_seated.begin(), seater->m_seated.end()))
                    if (CAGuest* guest = Event().m_guests.Find(id))
                        Guest(ModelChange::kGuest, guest, 0);
            break;
        }
        case ModelChange::kField:
            for (const Entry& e : Copy())
                if (args.field->BelongsToViewKind(e.grid->GetViewKind()) || args.field->IsGuestField())
                    e.grid->OnFieldChanged(code, args.field, op == ModelChange::kMoved ? args.oldIndex : -1);
            break;
        default:
            break;
        }
    }

private:
    struct Entry
    {
        CAGridNoticeTarget* grid;
        int sheet;
    };

    static CAEvent& Event() { return *GetCurrentEvent(); }
    std::vector<Entry> Copy() const { return m_grids; }

    void Guest(int code, CAGuest* guest, int fieldId)
    {
        const CAEvent& event = Event();
        const int guestSheet = event.GetGuestSheetIndex(guest->GetId());
        const int groupSheet = event.GetGroupSheetIndex(guest->m_groupId);
        const int seaterSheet = event.GetSeaterSheetIndex(guest->m_seaterId);
        for (const Entry& e : Copy())
        {
            const int kind = e.grid->GetViewKind();
            const int sheet = kind == CAKind::kGuest ? guestSheet : kind == CAKind::kGroup ? groupSheet : seaterSheet;
            if (sheet >= 0 && sheet == e.sheet)
                e.grid->OnGuestChanged(code, guest, fieldId);
        }
    }

    std::vector<Entry> m_grids;
    int m_count = 0;
};
