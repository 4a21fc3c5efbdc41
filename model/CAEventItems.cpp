// Inserting, deleting and moving guests, groups and seaters.
//
// Every operation checks all of its arguments before it changes anything, so
// an invalid argument leaves the event as it was. The order inside each
// operation (record, change, announce) matters: an undo unit takes what it
// needs from the model when it is built.

#include <string>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "model/CAModelChange.h"
#include "model/CASeaterNamer.h"
#include "model/CAUndoManager.h"
#include "model/CAUndoUnit.h"
#include "platform/core/InvalidArgument.h"

namespace
{
// Messages of the refused deletes.
constexpr int kErrUnassignedGroupHoldsGuests = 5901;
constexpr int kErrUnassignedSeaterHoldsGuests = 5902;
// Default names.
constexpr int kStrUnnamedGroup = 551;
// The seater type every new seater starts with ("Unknown").
constexpr int kUnknownSeaterType = 1;

[[noreturn]] void Invalid(const char* what)
{
    throw bq::InvalidArgument(what);
}

void CheckSheet(const CASheetArray& sheets, int index, const char* what)
{
    if (index < 0 || index >= sheets.GetSize())
        Invalid(what);
}

// 0 to `count` inclusive: a place to insert at.
void CheckInsertPos(int pos, int count, const char* what)
{
    if (pos < 0 || pos > count)
        Invalid(what);
}

// Sheet positions given as if the moved item were still in its old place,
// and the place the item then takes once it has been taken out.
int PlaceAfterRemoval(bool sameList, int oldPos, int pos)
{
    return sameList && oldPos >= 0 && oldPos < pos ? pos - 1 : pos;
}

void RemoveId(CAIdList& list, int id)
{
    const int index = list.Find(id);
    if (index >= 0)
        list.RemoveAt(index);
}

// A fresh id: one past the kind's last id, skipping ids already present (a
// counter below its ids, as a damaged file may have, must not hand one out).
template <class Map>
std::int32_t FreshId(const Map& map, std::int32_t lastId)
{
    std::int32_t id = lastId + 1;
    while (map.Contains(id))
        ++id;
    return id;
}

} // namespace

bool CAEvent::IsRecordingItems() const
{
    return IsUndoRecording() && GetCurrentEvent() == this;
}

bool CAEvent::HoldsItem(const CAIdObject& item) const
{
    switch (item.GetItemKind())
    {
    case CAKind::kGuest:
        return m_guests.Find(item.GetId()) == &item;
    case CAKind::kGroup:
        return m_groups.Find(item.GetId()) == &item;
    case CAKind::kSeater:
        return m_seaters.Find(item.GetId()) == &item;
    default:
        return false;
    }
}

// --- Inserting -----------------------------------------------------------------

CAGuest* CAEvent::InsertGuest(int s, int p, int gp, int tp, const CAGuest& prototype, bool paste)
{
    CAGuest guest(prototype);
    int gs = m_groups.Contains(guest.m_groupId) ? GetGroupSheetIndex(guest.m_groupId) : -1;
    int ts = m_seaters.Contains(guest.m_seaterId) ? GetSeaterSheetIndex(guest.m_seaterId) : -1;

    if (paste)
    {
        if (s != -1)
            CheckSheet(m_guestSheets, s, "guest sheet index out of range");
        // A guest pasted at a chosen place keeps its group and seater only
        // when they lie in the sheets of the same name as the target's.
        if (s != -1 && p != -1)
        {
            const std::string& target = m_guestSheets[s].m_name;
            if (gs < 0 || m_groupSheets[gs].m_name != target)
            {
                guest.m_groupId = -1;
                gs = -1;
            }
            if (ts < 0 || m_seaterSheets[ts].m_name != target)
            {
                guest.m_seaterId = -1;
                ts = -1;
            }
        }
        if (gs >= 0 && gp != -1)
        {
            if (ts < 0 || m_seaterSheets[ts].m_name != m_groupSheets[gs].m_name)
            {
                guest.m_seaterId = -1;
                ts = -1;
            }
        }
        std::string reference;
        if (s >= 0)
            reference = m_guestSheets[s].m_name;
        else if (gs >= 0)
            reference = m_groupSheets[gs].m_name;
        else if (ts >= 0)
            reference = m_seaterSheets[ts].m_name;
        if (!reference.empty())
        {
            if (s < 0)
                s = FindSheet(CAKind::kGuest, reference);
            if (gs < 0)
                gs = FindSheet(CAKind::kGroup, reference);
            if (ts < 0)
                ts = FindSheet(CAKind::kSeater, reference);
        }
        if (s < 0)
            s = 0;
        if (gs < 0)
            gs = 0;
        if (ts < 0)
            ts = 0;

        if (guest.m_id == -1 || m_guests.Contains(guest.m_id))
            guest.m_id = FreshId(m_guests, m_lastGuestId);
        if (!m_groups.Contains(guest.m_groupId))
        {
            CheckSheet(m_groupSheets, gs, "group sheet index out of range");
            guest.m_groupId = m_groupSheets[gs].m_defaultId;
        }
        if (!m_seaters.Contains(guest.m_seaterId))
        {
            CheckSheet(m_seaterSheets, ts, "seater sheet index out of range");
            guest.m_seaterId = m_seaterSheets[ts].m_defaultId;
        }
    }

    // Everything is checked before anything changes.
    CheckSheet(m_guestSheets, s, "guest sheet index out of range");
    if (guest.m_id < 0)
        Invalid("a new guest needs an id");
    if (m_guests.Contains(guest.m_id))
        Invalid("a guest with this id exists");
    CAGroup* group = m_groups.Find(guest.m_groupId);
    CASeater* seater = m_seaters.Find(guest.m_seaterId);
    if (!group)
        Invalid("the guest's group does not exist");
    if (!seater)
        Invalid("the guest's seater does not exist");
    const int count = GetGuestSheetCount(s);
    if (p == -1)
        p = count;
    if (gp == -1)
        gp = group->m_members.GetSize();
    if (tp == -1)
        tp = seater->m_seated.GetSize();
    CheckInsertPos(p, count, "guest sheet position out of range");
    CheckInsertPos(gp, group->m_members.GetSize(), "group position out of range");
    CheckInsertPos(tp, seater->m_seated.GetSize(), "seat position out of range");

    const int id = guest.m_id;
    const int orderIndex = m_guestSheets[s].m_firstIndex + p;
    m_guestOrder.InsertAt(orderIndex, id);
    OrderChanged(CAKind::kGuest);
    group->m_members.InsertAt(gp, id);
    seater->m_seated.InsertAt(tp, id);
    ShiftSheetStarts(m_guestSheets, s, 1);
    CAGuest& stored = m_guests[id];
    stored = std::move(guest);
    if (id > m_lastGuestId)
        m_lastGuestId = id;

    if (IsRecordingItems())
    {
        RecordUndoUnit(new CAInsertUndoUnit(&stored));
        NotifyModelChange(ModelChange::kGuest | ModelChange::kInserted, {.item = &stored});
    }
    return &stored;
}

namespace
{
// What InsertGroup and InsertSeater share: the id and the place in the order
// list. Returns the order index the item goes to.
template <class Item, class Map>
int PrepareInsert(CAEvent& event, int itemKind, int s, int& p, Item& item, bool paste, const Map& map,
                  std::int32_t lastId)
{
    const CASheetArray& sheets = event.GetSheets(itemKind);
    CheckSheet(sheets, s, "sheet index out of range");
    const bool used = map.Contains(item.m_id);
    if (item.m_id == -1 || (paste && used))
        item.m_id = FreshId(map, lastId);
    else if (used)
        Invalid("an item with this id exists");
    if (item.m_id < 0)
        Invalid("a new item needs an id");
    const int count = event.GetSheetItemCount(itemKind, s);
    if (p == -1)
        p = count;
    CheckInsertPos(p, count, "sheet position out of range");
    return sheets[s].m_firstIndex + p;
}
} // namespace

CAGroup* CAEvent::InsertGroup(int s, int p, const CAGroup& prototype, bool paste)
{
    CAUndoGroup undoGroup;
    CAGroup group(prototype);
    const int orderIndex = PrepareInsert(*this, CAKind::kGroup, s, p, group, paste, m_groups, m_lastGroupId);
    if (!paste && !group.m_members.IsEmpty())
        Invalid("a group is inserted without members; its guests join it by moving");
    group.m_members.RemoveAll();

    const int id = group.m_id;
    m_groupOrder.InsertAt(orderIndex, id);
    OrderChanged(CAKind::kGroup);
    ShiftSheetStarts(m_groupSheets, s, 1);
    CAGroup& stored = m_groups[id];
    stored = std::move(group);
    if (id > m_lastGroupId)
        m_lastGroupId = id;

    if (IsRecordingItems())
    {
        RecordUndoUnit(new CAInsertUndoUnit(&stored));
        NotifyModelChange(ModelChange::kGroup | ModelChange::kInserted, {.item = &stored});
    }

    if (paste)
    {
        // Only guests without a real group join; the others stay where they
        // are.
        for (int memberId : prototype.m_members)
        {
            const CAGuest* guest = m_guests.Find(memberId);
            if (guest && guest->m_groupId != id && IsUnassignedGroup(guest->m_groupId))
                MoveGuest(memberId, -1, -1, id, -2, -1, -1);
        }
    }
    return &stored;
}

CASeater* CAEvent::InsertSeater(int s, int p, const CASeater& prototype, bool paste)
{
    CAUndoGroup undoGroup;
    CASeater seater(prototype);
    const int orderIndex = PrepareInsert(*this, CAKind::kSeater, s, p, seater, paste, m_seaters, m_lastSeaterId);
    if (!paste && !seater.m_seated.IsEmpty())
        Invalid("a seater is inserted empty; its guests are seated by moving");
    seater.m_seated.RemoveAll();

    const int id = seater.m_id;
    m_seaterOrder.InsertAt(orderIndex, id);
    OrderChanged(CAKind::kSeater);
    ShiftSheetStarts(m_seaterSheets, s, 1);
    CASeater& stored = m_seaters[id];
    stored = std::move(seater);
    if (id > m_lastSeaterId)
        m_lastSeaterId = id;

    if (IsRecordingItems())
    {
        RecordUndoUnit(new CAInsertUndoUnit(&stored));
        NotifyModelChange(ModelChange::kSeater | ModelChange::kInserted, {.item = &stored});
    }

    if (paste)
    {
        for (int guestId : prototype.m_seated)
        {
            const CAGuest* guest = m_guests.Find(guestId);
            if (guest && guest->m_seaterId != id && IsUnassignedSeater(guest->m_seaterId))
                MoveGuest(guestId, -1, -1, -1, -1, id, -2);
        }
    }
    return &stored;
}

// --- Deleting ------------------------------------------------------------------

void CAEvent::DeleteGuest(int id)
{
    CAGuest* guest = m_guests.Find(id);
    if (!guest)
        Invalid("no guest with this id");
    const int orderIndex = GetGuestOrderIndex(id);
    const int sheet = GetGuestSheetIndex(id);

    if (IsRecordingItems())
    {
        NotifyModelChange(ModelChange::kGuest | ModelChange::kDeleted, {.item = guest});
        RecordUndoUnit(new CADeleteUndoUnit(guest));
    }

    if (sheet >= 0)
        ShiftSheetStarts(m_guestSheets, sheet, -1);
    if (CAGroup* group = m_groups.Find(guest->m_groupId))
        RemoveId(group->m_members, id);
    if (CASeater* seater = m_seaters.Find(guest->m_seaterId))
        RemoveId(seater->m_seated, id);
    m_guests.RemoveKey(id);
    if (orderIndex >= 0)
    {
        m_guestOrder.RemoveAt(orderIndex);
        OrderChanged(CAKind::kGuest);
    }
}

bool CAEvent::DeleteGroup(int id)
{
    CAGroup* group = m_groups.Find(id);
    if (!group)
        Invalid("no group with this id");
    const int sheet = GetGroupSheetIndex(id);
    if (!group->m_members.IsEmpty())
    {
        // The members go to the unassigned group of the sheet: there must be
        // one, and it cannot be this group.
        if (IsUnassignedGroup(id))
        {
            GetUIState().SetError(kErrUnassignedGroupHoldsGuests);
            return false;
        }
        CheckSheet(m_groupSheets, sheet, "the group lies in no sheet");
        if (!m_groups.Contains(m_groupSheets[sheet].m_defaultId))
            Invalid("the group's sheet has no unassigned group");
    }

    CAUndoGroup undoGroup;
    const int unassigned = sheet >= 0 ? m_groupSheets[sheet].m_defaultId : -1;
    // Each move takes the guest out of this list. A list that names guests
    // who are not members (a damaged file) must not keep the loop going.
    const CAIdList members = group->m_members;
    for (int guestId : members)
        if (const CAGuest* guest = m_guests.Find(guestId); guest && guest->m_groupId == id)
            MoveGuest(guestId, -1, -1, unassigned, -2, -1, -1);
    group->m_members.RemoveAll();

    if (IsRecordingItems())
    {
        RecordUndoUnit(new CADeleteUndoUnit(group));
        NotifyModelChange(ModelChange::kGroup | ModelChange::kDeleted, {.item = group});
    }

    if (sheet >= 0)
    {
        ShiftSheetStarts(m_groupSheets, sheet, -1);
        CASheet& owner = m_groupSheets[sheet];
        if (owner.m_defaultId == id)
            owner.m_defaultId = -1;
    }
    RemoveId(m_groupOrder, id);
    OrderChanged(CAKind::kGroup);
    m_groups.RemoveKey(id);
    return true;
}

bool CAEvent::EmptySeater(int id)
{
    CASeater* seater = m_seaters.Find(id);
    if (!seater)
        Invalid("no seater with this id");
    if (seater->m_seated.IsEmpty())
        return true;
    if (IsUnassignedSeater(id))
    {
        GetUIState().SetError(kErrUnassignedSeaterHoldsGuests);
        return false;
    }
    const int sheet = GetSeaterSheetIndex(id);
    CheckSheet(m_seaterSheets, sheet, "the seater lies in no sheet");
    const int unassigned = m_seaterSheets[sheet].m_defaultId;
    if (!m_seaters.Contains(unassigned))
        Invalid("the seater's sheet has no unassigned seater");

    CAUndoGroup undoGroup;
    const CAIdList seated = seater->m_seated;
    for (int guestId : seated)
        if (const CAGuest* guest = m_guests.Find(guestId); guest && guest->m_seaterId == id)
            MoveGuest(guestId, -1, -1, -1, -1, unassigned, -2);
    seater->m_seated.RemoveAll();
    return true;
}

bool CAEvent::DeleteSeater(int id)
{
    CASeater* seater = m_seaters.Find(id);
    if (!seater)
        Invalid("no seater with this id");

    CAUndoGroup undoGroup;
    if (!EmptySeater(id))
        return false;
    const int sheet = GetSeaterSheetIndex(id);

    if (IsRecordingItems())
    {
        RecordUndoUnit(new CADeleteUndoUnit(seater));
        NotifyModelChange(ModelChange::kSeater | ModelChange::kDeleted, {.item = seater});
    }

    if (sheet >= 0)
    {
        ShiftSheetStarts(m_seaterSheets, sheet, -1);
        CASheet& owner = m_seaterSheets[sheet];
        if (owner.m_defaultId == id)
            owner.m_defaultId = -1;
    }
    RemoveId(m_seaterOrder, id);
    OrderChanged(CAKind::kSeater);
    m_seaters.RemoveKey(id);
    // The floor plan heard of the deletion while the seater was still there,
    // as it does before a move; now that it is gone for good, no component
    // may go on showing it.
    if (IsRecordingItems())
        SettleFloorplanSeaters();
    return true;
}

bool CAEvent::DeleteItem(int viewKind, int id)
{
    switch (viewKind)
    {
    case CAKind::kGroup:
        return DeleteGroup(id);
    case CAKind::kSeater:
        return DeleteSeater(id);
    case CAKind::kGuest:
    case CAKind::kGroupGuests:
    case CAKind::kSeaterGuests:
        DeleteGuest(id);
        return true;
    default:
        return false;
    }
}

// --- Moving --------------------------------------------------------------------

void CAEvent::MoveGuest(int id, int s, int p, int g, int gp, int t, int tp)
{
    CAGuest* guest = m_guests.Find(id);
    if (!guest)
        Invalid("no guest with this id");
    const int oldS = GetGuestSheetIndex(id);
    const int oldP = oldS >= 0 ? GetGuestPosInSheet(oldS, id) : -1;
    const int oldG = guest->m_groupId;
    const int oldGp = GetGuestPosInGroup(oldG, id);
    const int oldT = guest->m_seaterId;
    const int oldTp = GetGuestSeatIndex(oldT, id);

    if (s == -1)
        s = oldS;
    CheckSheet(m_guestSheets, s, "guest sheet index out of range");
    if (p == -1)
        p = oldP;
    else if (p == -2)
        p = GetGuestSheetCount(s);
    if (g == -1)
        g = oldG;
    CAGroup* group = m_groups.Find(g);
    if (!group)
        Invalid("no group with this id");
    if (gp == -1)
        gp = g == oldG ? oldGp : GetGuestPosInGroup(g, id);
    else if (gp == -2)
        gp = group->m_members.GetSize();
    if (t == -1)
        t = oldT;
    CASeater* seater = m_seaters.Find(t);
    if (!seater)
        Invalid("no seater with this id");
    if (tp == -1)
        tp = t == oldT ? oldTp : GetGuestSeatIndex(t, id);
    else if (tp == -2)
        tp = seater->m_seated.GetSize();
    CheckInsertPos(p, GetGuestSheetCount(s), "guest sheet position out of range");
    CheckInsertPos(gp, group->m_members.GetSize(), "group position out of range");
    CheckInsertPos(tp, seater->m_seated.GetSize(), "seat position out of range");

    // Where the guest ends up; a move that ends where it starts (including
    // one to just after its own place) changes nothing and records nothing.
    const int newP = PlaceAfterRemoval(s == oldS, oldP, p);
    const int newGp = PlaceAfterRemoval(g == oldG, oldGp, gp);
    const int newTp = PlaceAfterRemoval(t == oldT, oldTp, tp);
    if (s == oldS && newP == oldP && g == oldG && newGp == oldGp && t == oldT && newTp == oldTp)
        return;

    const bool recording = IsRecordingItems();
    if (recording)
    {
        // The unit takes the places worked out above rather than searching
        // the lists for them again.
        RecordUndoUnit(new CAMoveUndoUnit(guest, {oldS, oldP, oldG, oldGp, oldT, oldTp}));
        NotifyModelChange(ModelChange::kGuest | ModelChange::kDeleted, {.item = guest});
    }

    // A guest that keeps its sheet position (as when it only changes seat)
    // stays where it is in the order list: taking it out and putting it back
    // at the same index would move the rest of the list twice.
    const bool orderMoves = s != oldS || newP != oldP;
    if (orderMoves)
    {
        if (oldS >= 0)
        {
            m_guestOrder.RemoveAt(m_guestSheets[oldS].m_firstIndex + oldP);
            ShiftSheetStarts(m_guestSheets, oldS, -1);
        }
        else
        {
            RemoveId(m_guestOrder, id);
        }
    }
    if (CAGroup* oldGroup = m_groups.Find(oldG); oldGroup && oldGp >= 0)
        oldGroup->m_members.RemoveAt(oldGp);
    if (CASeater* oldSeater = m_seaters.Find(oldT); oldSeater && oldTp >= 0)
        oldSeater->m_seated.RemoveAt(oldTp);

    if (orderMoves)
    {
        m_guestOrder.InsertAt(m_guestSheets[s].m_firstIndex + newP, id);
        ShiftSheetStarts(m_guestSheets, s, 1);
        OrderChanged(CAKind::kGuest);
    }
    guest->m_groupId = g;
    group->m_members.InsertAt(newGp, id);
    guest->m_seaterId = t;
    seater->m_seated.InsertAt(newTp, id);

    if (recording)
        NotifyModelChange(ModelChange::kGuest | ModelChange::kInserted, {.item = guest});
}

namespace
{
// MoveGroup and MoveSeater: the same steps on their own lists.
template <class Item>
void MoveSheetItem(CAEvent& event, int kind, int changeClass, int id, int s, int p, Item* item)
{
    if (!item)
        Invalid("no item with this id");
    CASheetArray& sheets = event.GetSheets(kind);
    CAIdList& order = event.GetOrder(kind);
    const int oldS = kind == CAKind::kGroup ? event.GetGroupSheetIndex(id) : event.GetSeaterSheetIndex(id);
    if (oldS < 0)
        Invalid("the item lies in no sheet");
    const int oldP = kind == CAKind::kGroup ? event.GetGroupPosInSheet(oldS, id) : event.GetSeaterPosInSheet(oldS, id);
    if (s == -1)
        s = oldS;
    CheckSheet(sheets, s, "sheet index out of range");
    const int count = event.GetSheetItemCount(kind, s);
    if (p == -1)
        p = oldP;
    else if (p == -2)
        p = count;
    CheckInsertPos(p, count, "sheet position out of range");
    const int newP = PlaceAfterRemoval(s == oldS, oldP, p);
    if (s == oldS && newP == oldP)
        return;

    const bool recording = event.IsRecordingItems();
    if (recording)
    {
        NotifyModelChange(changeClass | ModelChange::kDeleted, {.item = item});
        RecordUndoUnit(new CAMoveUndoUnit(item));
    }
    order.RemoveAt(sheets[oldS].m_firstIndex + oldP);
    CAEvent::ShiftSheetStarts(sheets, oldS, -1);
    order.InsertAt(sheets[s].m_firstIndex + newP, id);
    CAEvent::ShiftSheetStarts(sheets, s, 1);
    event.OrderChanged(kind);
    if (recording)
        NotifyModelChange(changeClass | ModelChange::kInserted, {.item = item});
}
} // namespace

void CAEvent::MoveGroup(int id, int s, int p)
{
    MoveSheetItem(*this, CAKind::kGroup, ModelChange::kGroup, id, s, p, m_groups.Find(id));
}

void CAEvent::MoveSeater(int id, int s, int p)
{
    MoveSheetItem(*this, CAKind::kSeater, ModelChange::kSeater, id, s, p, m_seaters.Find(id));
}

// --- New items -----------------------------------------------------------------

CAGuest* CAEvent::CreateGuest(int s, int p, int g, int gp, int t, int tp)
{
    CAGuest prototype;
    prototype.m_id = FreshId(m_guests, m_lastGuestId);
    prototype.m_groupId = g;
    prototype.m_seaterId = t;
    prototype.m_mealId = -1;
    return InsertGuest(s, p, gp, tp, prototype, false);
}

namespace
{
// The default item of sheet `index` of a kind, or of sheet 0 when there is
// no such sheet.
int DefaultIdOf(const CASheetArray& sheets, int index)
{
    if (index >= 0 && index < sheets.GetSize())
        return sheets[index].m_defaultId;
    CheckSheet(sheets, 0, "no sheet to take the new guest");
    return sheets[0].m_defaultId;
}

int SizeOr0(const CAIdList* list)
{
    return list ? list->GetSize() : 0;
}
} // namespace

CAGuest* CAEvent::NewGuest(int s, int p)
{
    const int g = DefaultIdOf(m_groupSheets, s);
    const int t = DefaultIdOf(m_seaterSheets, s);
    const CAGroup* group = m_groups.Find(g);
    const CASeater* seater = m_seaters.Find(t);
    return CreateGuest(s, p, g, SizeOr0(group ? &group->m_members : nullptr), t,
                       SizeOr0(seater ? &seater->m_seated : nullptr));
}

namespace
{
// The sheet position just after the neighbour of a new entry at `pos` in a
// member or seated list: after entry pos - 1, or after entry 0 when pos is 0;
// the end of the sheet when the list is empty or the neighbour is listed in
// another guest sheet (it gives no place in this one).
int PlaceNextToNeighbour(const CAEvent& event, int s, const CAIdList& list, int pos)
{
    if (pos < 0 || pos > list.GetSize())
        Invalid("position out of range");
    const int count = event.GetGuestSheetCount(s);
    if (list.IsEmpty())
        return count;
    const int neighbour = list[pos >= 1 ? pos - 1 : 0];
    if (event.GetGuestSheetIndex(neighbour) != s)
        return count;
    return event.GetGuestPosInSheet(s, neighbour) + 1;
}
} // namespace

CAGuest* CAEvent::NewGuestInGroup(int i, int g, int gp)
{
    const int s = i >= 0 && i < m_guestSheets.GetSize() ? i : 0;
    CheckSheet(m_guestSheets, s, "no sheet to take the new guest");
    const CAGroup* group = m_groups.Find(g);
    if (!group)
        Invalid("no group with this id");
    const int t = DefaultIdOf(m_seaterSheets, i);
    const CASeater* seater = m_seaters.Find(t);
    const int p = PlaceNextToNeighbour(*this, s, group->m_members, gp);
    return CreateGuest(s, p, g, gp, t, SizeOr0(seater ? &seater->m_seated : nullptr));
}

CAGuest* CAEvent::NewGuestInSeater(int i, int t, int tp)
{
    const int s = i >= 0 && i < m_guestSheets.GetSize() ? i : 0;
    CheckSheet(m_guestSheets, s, "no sheet to take the new guest");
    const CASeater* seater = m_seaters.Find(t);
    if (!seater)
        Invalid("no seater with this id");
    const int g = DefaultIdOf(m_groupSheets, i);
    const CAGroup* group = m_groups.Find(g);
    const int p = PlaceNextToNeighbour(*this, s, seater->m_seated, tp);
    return CreateGuest(s, p, g, SizeOr0(group ? &group->m_members : nullptr), t, tp);
}

CAGroup* CAEvent::NewGroup(int s, int p, const char* name)
{
    CAGroup prototype;
    prototype.m_id = FreshId(m_groups, m_lastGroupId);
    prototype.m_values.SetAt(kFieldGroupName, name ? std::string(name) : LoadResString(kStrUnnamedGroup));
    return InsertGroup(s, p, prototype, false);
}

CASeater* CAEvent::NewSeater(int s, int p, const char* name)
{
    CASeater prototype;
    prototype.m_id = FreshId(m_seaters, m_lastSeaterId);
    prototype.m_typeId = kUnknownSeaterType;

    const std::string base = name ? std::string(name) : LoadResString(CASeaterNamer::kDefaultNameId);
    prototype.m_values.SetAt(kFieldSeaterName, CASeaterNamer(*this, base).Next());
    return InsertSeater(s, p, prototype, false);
}
