// Sheets and display order: the lookups between ids, order indexes, sheets
// and sheet positions, and the sheet operations.

#include <algorithm>
#include <string>
#include <vector>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAModelChange.h"
#include "model/CAUndoManager.h"
#include "model/CAUndoUnit.h"
#include "platform/core/InvalidArgument.h"

namespace
{
constexpr int kSheetNameFormatId = 560;    // "Sheet %i"
constexpr int kUnassignedGroupNameId = 550;
constexpr int kUnassignedSeaterNameId = 552;
constexpr int kSheetNotDeletableId = 557;

// The kind of a sheet list: 1 guests, 2 groups, 3 seaters. The units and
// notices speak of sheet lists by this kind.
int SheetKind(int viewKind)
{
    // Guests shown inside groups or seaters have no sheets of their own, so those two view kinds
    // fold onto the list of their container. A kind not named here falls to the guest list instead
    // of being refused.
    switch (viewKind)
    {
    case CAKind::kGroup:
    case CAKind::kGroupGuests:
        return CAKind::kGroup;
    case CAKind::kSeater:
    case CAKind::kSeaterGuests:
        return CAKind::kSeater;
    default:
        return CAKind::kGuest;
    }
}

void CheckSheetIndex(const CASheetArray& sheets, int index)
{
    // With no sheets at all, this refuses even index 0.
    if (index < 0 || index >= sheets.GetSize())
        throw bq::InvalidArgument("sheet index out of range");
}

// Items in sheet `index` of `sheets` cutting `order`.
int SheetCount(const CASheetArray& sheets, const CAIdList& order, int index)
{
    // The index is checked before the shortcut for an empty order, so a bad index throws even when
    // there are no items.
    CheckSheetIndex(sheets, index);
    if (order.IsEmpty())
        return 0;
    // The last sheet has no follower to mark its end, so it runs to the end of the order. Starts
    // 0, 3, 3 over 5 ids give counts 3, 0 and 2.
    if (index + 1 == sheets.GetSize())
        return order.GetSize() - sheets[index].m_firstIndex;
    return sheets[index + 1].m_firstIndex - sheets[index].m_firstIndex;
}

// The sheet that holds order index `orderIndex`; -1 for -1.
int SheetIndexAt(const CASheetArray& sheets, const CAIdList& order, int orderIndex)
{
    if (orderIndex < 0)
        return -1;
    // The first sheet whose end lies past the index holds it. An empty sheet ends where it starts
    // and is passed over: with starts 0, 3, 3 over 5 ids, index 3 is not below the ends 3 and 3
    // but is below 5, so sheet 2 is returned.
    for (int i = 0; i < sheets.GetSize(); ++i)
        if (sheets[i].m_firstIndex + SheetCount(sheets, order, i) > orderIndex)
            return i;
    return -1;
}

// The result is a real position only if the item lies in this sheet. An unlisted id arrives as -1,
// which with a sheet start of 3 becomes -4, so a test for exactly -1 is not enough; an item of
// another sheet gives a negative value or one at or past the sheet's count.
int PosInSheet(const CASheetArray& sheets, int sheetIndex, int orderIndex)
{
    CheckSheetIndex(sheets, sheetIndex);
    return orderIndex - sheets[sheetIndex].m_firstIndex;
}

// Ids spread wider than this over a list's size are indexed by sorted
// entries rather than by a table with a slot for every id in their range.
constexpr long long kDenseSlotsPerId = 4;
// The spare slots let short lists use the table even when their ids are scattered: 10 ids may span
// up to 4 * 10 + 1024 = 1064 values.
constexpr long long kDenseSpareSlots = 1024;

bool IsDefaultOfSomeSheet(const CASheetArray& sheets, int id)
{
    // A sheet without an unassigned item carries this id as its link, so searching for it would
    // match such a sheet.
    if (id == CAIdObject::kUnassignedId)
        return false;
    for (const CASheet& sheet : sheets)
        if (sheet.m_defaultId == id)
            return true;
    return false;
}
} // namespace

// --- Lookups -----------------------------------------------------------------

CASheet& CAEvent::GetSheet(int viewKind, int sheetIndex)
{
    CASheetArray& sheets = GetSheets(viewKind);
    CheckSheetIndex(sheets, sheetIndex);
    return sheets[sheetIndex];
}

const CASheet& CAEvent::GetSheet(int viewKind, int sheetIndex) const
{
    const CASheetArray& sheets = GetSheets(viewKind);
    CheckSheetIndex(sheets, sheetIndex);
    return sheets[sheetIndex];
}

// Case is ignored and the first match wins, so of two sheets with equal names the later one cannot
// be reached this way.
int CAEvent::FindSheet(int viewKind, const std::string& name) const
{
    const CASheetArray& sheets = GetSheets(viewKind);
    for (int i = 0; i < sheets.GetSize(); ++i)
        if (EqualsNoCase(sheets[i].m_name, name))
            return i;
    return -1;
}

int CAEvent::GetGuestSheetCount(int sheetIndex) const
{
    return SheetCount(m_guestSheets, m_guestOrder, sheetIndex);
}

int CAEvent::GetGroupSheetCount(int sheetIndex) const
{
    return SheetCount(m_groupSheets, m_groupOrder, sheetIndex);
}

int CAEvent::GetSeaterSheetCount(int sheetIndex) const
{
    return SheetCount(m_seaterSheets, m_seaterOrder, sheetIndex);
}

int CAEvent::GetSheetItemCount(int viewKind, int sheetIndex) const
{
    // Unlike SheetKind, an unknown kind counts as 0 items here and does not fall back to guests.
    switch (viewKind)
    {
    case CAKind::kGuest:
        return GetGuestSheetCount(sheetIndex);
    case CAKind::kGroup:
    case CAKind::kGroupGuests:
        return GetGroupSheetCount(sheetIndex);
    case CAKind::kSeater:
    case CAKind::kSeaterGuests:
        return GetSeaterSheetCount(sheetIndex);
    default:
        return 0;
    }
}

int CAEvent::GetSheetItemId(int viewKind, int sheetIndex, int position) const
{
    const int kind = SheetKind(viewKind);
    const CASheet& sheet = GetSheet(kind, sheetIndex);
    // The position is not compared with the sheet's count: one past its end reads the first id of
    // a following sheet.
    return GetOrder(kind).GetAt(sheet.m_firstIndex + position);
}

CASeater* CAEvent::GetSeaterAt(int sheetIndex, int position)
{
    return m_seaters.Find(GetSheetItemId(CAKind::kSeater, sheetIndex, position));
}

// --- The order index ------------------------------------------------------------

void CAEvent::OrderIndex::Rebuild(const CAIdList& order)
{
    // The data pointer and size serve as a cheap fingerprint of the list for Find. They miss ids
    // rewritten in place, which is why OrderChanged exists and why Find checks each hit.
    m_stale = false;
    m_data = order.GetData();
    m_size = order.GetSize();
    m_dense.clear();
    m_sparse.clear();
    m_isDense = true;
    m_base = 0;
    // An empty list leaves an empty table in dense mode, for which Lookup answers -1.
    if (m_size == 0)
        return;

    const int* ids = order.GetData();
    int low = ids[0];
    int high = ids[0];
    for (int i = 1; i < m_size; ++i)
    {
        low = std::min(low, ids[i]);
        high = std::max(high, ids[i]);
    }
    // Computed in 64 bits, since the distance between two ints can exceed the range of int.
    const long long range = static_cast<long long>(high) - low + 1;
    // Ids 1 to 50 span 50 slots against a limit of 1224 and get a table; the two ids 1 and 5000
    // span 5000 against 1032 and are sorted instead, so a few far-apart ids cannot claim a huge
    // table.
    m_isDense = range <= kDenseSlotsPerId * m_size + kDenseSpareSlots;
    if (m_isDense)
    {
        m_base = low;
        m_dense.assign(static_cast<std::size_t>(range), -1);
        // Backwards, so that the first of two equal ids wins, as in a search.
        for (int i = m_size - 1; i >= 0; --i)
            m_dense[static_cast<std::size_t>(static_cast<long long>(ids[i]) - low)] = i;
        return;
    }
    m_sparse.reserve(static_cast<std::size_t>(m_size));
    for (int i = 0; i < m_size; ++i)
        m_sparse.push_back({ids[i], i});
    // Equal ids are ordered by index, so that lower_bound lands on the earliest one and both forms
    // give the same answer.
    std::sort(m_sparse.begin(), m_sparse.end(), [](const Entry& a, const Entry& b) {
        return a.id != b.id ? a.id < b.id : a.index < b.index;
    });
}

int CAEvent::OrderIndex::Lookup(int id) const
{
    // The answer describes the list as it was at the last Rebuild; Find must confirm it against
    // the list itself.
    if (m_isDense)
    {
        // Widened before subtracting, so that an id far from the base gives an out-of-range slot
        // and not an overflow.
        const long long slot = static_cast<long long>(id) - m_base;
        if (slot < 0 || slot >= static_cast<long long>(m_dense.size()))
            return -1;
        return m_dense[static_cast<std::size_t>(slot)];
    }
    const auto it = std::lower_bound(m_sparse.begin(), m_sparse.end(), id,
                                     [](const Entry& entry, int key) { return entry.id < key; });
    return it != m_sparse.end() && it->id == id ? it->index : -1;
}

int CAEvent::OrderIndex::Find(const CAIdList& order, int id)
{
    if (m_stale || order.GetSize() != m_size || order.GetData() != m_data)
        Rebuild(order);
    // The index is a candidate only: it counts when the list still holds the id at that place.
    const int index = Lookup(id);
    if (index >= 0 && index < order.GetSize() && order.GetAt(index) == id)
        return index;
    // Not listed when the index was built, or the list has changed since
    // without a word: only a search can tell.
    const int found = order.Find(id);
    // A hit by search proves the index outdated, so the next call rebuilds it. A miss leaves it
    // alone: asking for an unlisted id costs a search each time, but no rebuild.
    if (found >= 0)
        m_stale = true;
    return found;
}

CAEvent::OrderIndex& CAEvent::GetOrderIndex(int itemKind) const
{
    // View kinds are not folded here: kGroupGuests would get the guest index, so callers must pass
    // the kind of the list itself, as SheetKind returns it.
    switch (itemKind)
    {
    case CAKind::kGroup:
        return m_groupOrderIndex;
    case CAKind::kSeater:
        return m_seaterOrderIndex;
    default:
        return m_guestOrderIndex;
    }
}

void CAEvent::OrderChanged(int itemKind) const
{
    // To be called after ids are reordered in place, which can leave both the size and the storage
    // of the list as they were.
    GetOrderIndex(itemKind).MarkStale();
}

// --- Lookups by id --------------------------------------------------------------

int CAEvent::GetGuestOrderIndex(int id) const
{
    return m_guestOrderIndex.Find(m_guestOrder, id);
}

int CAEvent::GetGroupOrderIndex(int id) const
{
    return m_groupOrderIndex.Find(m_groupOrder, id);
}

int CAEvent::GetSeaterOrderIndex(int id) const
{
    return m_seaterOrderIndex.Find(m_seaterOrder, id);
}

int CAEvent::GetGuestPosInSheet(int sheetIndex, int id) const
{
    return PosInSheet(m_guestSheets, sheetIndex, GetGuestOrderIndex(id));
}

int CAEvent::GetGroupPosInSheet(int sheetIndex, int id) const
{
    return PosInSheet(m_groupSheets, sheetIndex, GetGroupOrderIndex(id));
}

int CAEvent::GetSeaterPosInSheet(int sheetIndex, int id) const
{
    return PosInSheet(m_seaterSheets, sheetIndex, GetSeaterOrderIndex(id));
}

int CAEvent::GetGuestSheetIndex(int id) const
{
    return SheetIndexAt(m_guestSheets, m_guestOrder, GetGuestOrderIndex(id));
}

int CAEvent::GetGroupSheetIndex(int id) const
{
    return SheetIndexAt(m_groupSheets, m_groupOrder, GetGroupOrderIndex(id));
}

int CAEvent::GetSeaterSheetIndex(int id) const
{
    return SheetIndexAt(m_seaterSheets, m_seaterOrder, GetSeaterOrderIndex(id));
}

int CAEvent::GetGuestPosInGroup(int groupId, int guestId) const
{
    const CAGroup* group = m_groups.Find(groupId);
    // A missing group and a guest who is not a member both give -1.
    return group ? group->m_members.Find(guestId) : -1;
}

int CAEvent::GetGuestSeatIndex(int seaterId, int guestId) const
{
    const CASeater* seater = m_seaters.Find(seaterId);
    if (!seater)
        return -1;
    const CAIdList& seated = seater->m_seated;
    // One hint is shared by all seaters. It is trusted only if this seater holds the asked guest
    // at that index, so a hint left by another seater or by an older seating merely costs a
    // search.
    if (m_seatIndexHint >= 0 && m_seatIndexHint < seated.GetSize() && seated.GetAt(m_seatIndexHint) == guestId)
        return m_seatIndexHint;
    const int index = seated.Find(guestId);
    if (index >= 0)
        m_seatIndexHint = index;
    return index;
}

bool CAEvent::IsUnassignedGroup(int id) const
{
    return IsDefaultOfSomeSheet(m_groupSheets, id);
}

bool CAEvent::IsUnassignedSeater(int id) const
{
    return IsDefaultOfSomeSheet(m_seaterSheets, id);
}

CASeater* CAEvent::FindSeaterByName(const std::string& name)
{
    // The first match in the map's iteration order is returned, with case ignored.
    for (auto& [id, seater] : m_seaters)
        if (EqualsNoCase(seater.m_values.GetText(kFieldSeaterName), name))
            return &seater;
    return nullptr;
}

CAIdObject* CAEvent::GetItem(int viewKind, int id)
{
    // Casting const away is sound because this overload runs on a non-const event.
    return const_cast<CAIdObject*>(static_cast<const CAEvent&>(*this).GetItem(viewKind, id));
}

const CAIdObject* CAEvent::GetItem(int viewKind, int id) const
{
    switch (viewKind)
    {
    case CAKind::kGroup:
        return m_groups.Find(id);
    case CAKind::kSeater:
        return m_seaters.Find(id);
    // Here the two guest-in-container views stand for guests, while SheetKind maps them to groups
    // and seaters: the id names a guest, the sheet index a sheet of containers.
    case CAKind::kGuest:
    case CAKind::kGroupGuests:
    case CAKind::kSeaterGuests:
        return m_guests.Find(id);
    default:
        return nullptr;
    }
}

std::string CAEvent::GetItemFieldText(int viewKind, int id, int fieldId) const
{
    const CAIdObject* item = GetItem(viewKind, id);
    return item ? item->GetFieldText(fieldId) : std::string();
}

int CAEvent::GetSeaterSheetGuestCount(int sheetIndex) const
{
    // Counted afresh each time, so it is right straight after any seating
    // change.
    const int count = GetSeaterSheetCount(sheetIndex);
    int guests = 0;
    for (int position = 0; position < count; ++position)
        if (const CASeater* seater = m_seaters.Find(GetSheetItemId(CAKind::kSeater, sheetIndex, position)))
            guests += seater->m_seated.GetSize();
    return guests;
}

// --- Sheet operations ----------------------------------------------------------

void CAEvent::ShiftSheetStarts(CASheetArray& sheets, int index, int delta)
{
    // The sheet at `index` keeps its start; those after it move, and a negative index moves all of
    // them. Starts 0, 3, 5 with index 0 and delta -3 become 0, 0, 2. The order list must change by
    // the same amount, or the ranges no longer fit it.
    for (int i = index < 0 ? 0 : index + 1; i < sheets.GetSize(); ++i)
        sheets[i].m_firstIndex += delta;
}

CASheet& CAEvent::InsertSheetAt(int viewKind, int index, const CASheet& sheet)
{
    const int kind = SheetKind(viewKind);
    CASheetArray& sheets = GetSheets(kind);
    // An index equal to the size is allowed and appends.
    if (index < 0 || index > sheets.GetSize())
        throw bq::InvalidArgument("sheet insert position out of range");

    CASheet copy(sheet);
    copy.m_firstIndex = 0;
    // The start in the passed sheet is ignored. The new sheet is empty and begins where the one
    // before it ends, so no later start has to shift: inserting at 1 into starts 0, 4 gives 0, 4,
    // 4.
    if (index > 0)
        copy.m_firstIndex = sheets[index - 1].m_firstIndex + GetSheetItemCount(kind, index - 1);
    copy.m_count = -1;
    sheets.InsertAt(index, copy);

    if (IsRecordingItems())
    {
        // The unit gets only kind and index, so it is recorded once the sheet stands at that
        // index.
        RecordUndoUnit(new CASheetUndoUnit(kind, index, CASheetUndoUnit::kInsert));
        NotifyModelChange(ModelChange::kSheet | ModelChange::kInserted, {.sheet = &GetSheet(kind, index), .viewKind = kind, .index = index});
    }
    return GetSheet(kind, index);
}

CASheet& CAEvent::InsertSheet(int viewKind, int index, const char* name)
{
    const int kind = SheetKind(viewKind);
    // Resolved before the name is built, since a default name uses the index: appending to two
    // sheets makes index 2 and the number 3.
    if (index == -1)
        index = GetSheets(kind).GetSize();
    std::string sheetName;
    if (name != nullptr && *name != '\0')
        sheetName = name;
    else
        FormatResString(sheetName, kSheetNameFormatId, index + 1);

    // Puts the sheet and its first item into one undo group, so that they belong together as a
    // step.
    CAUndoGroup step;
    InsertSheetAt(kind, index, CASheet(sheetName, -1, -1));
    switch (kind)
    {
    case CAKind::kGuest:
        // A guest sheet starts with one guest and has no unassigned item, so its link stays -1.
        NewGuest(index, 0);
        break;
    case CAKind::kGroup: {
        const std::string unassigned = LoadResString(kUnassignedGroupNameId);
        const int id = NewGroup(index, -1, unassigned.c_str())->GetId();
        // The id is known only after the group exists, so the link follows the creation. Loading
        // expects this group at the front of its sheet, and CanDeleteSheet refuses a filled sheet
        // where it is not.
        GetSheet(kind, index).m_defaultId = id;
        break;
    }
    default: {
        const std::string unassigned = LoadResString(kUnassignedSeaterNameId);
        const int id = NewSeater(index, -1, unassigned.c_str())->GetId();
        GetSheet(kind, index).m_defaultId = id;
        break;
    }
    }
    return GetSheet(kind, index);
}

void CAEvent::RenameSheet(int viewKind, int index, const std::string& name)
{
    const int kind = SheetKind(viewKind);
    CASheet& sheet = GetSheet(kind, index);
    const bool recording = IsRecordingItems();
    // The unit is not handed the old name, so it has to be recorded while the sheet still bears
    // it.
    if (recording)
        RecordUndoUnit(new CASheetUndoUnit(kind, index, CASheetUndoUnit::kRename));
    sheet.m_name = name;
    if (recording)
        NotifyModelChange(ModelChange::kSheet | ModelChange::kChanged, {.sheet = &sheet, .viewKind = kind, .index = index});
}

void CAEvent::MoveSheet(int viewKind, int from, int to)
{
    const int kind = SheetKind(viewKind);
    CASheetArray& sheets = GetSheets(kind);
    CAIdList& order = GetOrder(kind);
    // Both indexes are checked before anything is taken out.
    CheckSheetIndex(sheets, from);
    CheckSheetIndex(sheets, to);
    if (from == to)
        return;

    const bool recording = IsRecordingItems();
    // Sent while the sheet and its ids are still at the old place, so that listeners can look them
    // up there.
    if (recording)
        NotifyModelChange(ModelChange::kSheet | ModelChange::kDeleted, {.sheet = &sheets[from], .viewKind = kind, .index = from});

    // Take the sheet and its ids out ...
    const int count = GetSheetItemCount(kind, from);
    // The sheet and its ids are copied first, because the removals below take them out of both
    // arrays.
    CASheet kept = sheets[from];
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        ids.push_back(order.GetAt(kept.m_firstIndex + i));
    // The followers close the gap before the sheet leaves the array, while `from` still marks its
    // place. Moving sheet 0 to 2 with starts 0, 2, 5 over 6 ids: the count is 2, the starts become
    // 0, 0, 3, and after the removal 0, 3 over 4 ids.
    ShiftSheetStarts(sheets, from, -count);
    sheets.RemoveAt(from);
    order.RemoveAt(kept.m_firstIndex, count);

    // ... and put them back at the new place.
    kept.m_firstIndex = 0;
    // `to` counts in the array without the moved sheet. The ids must be gone from the order by
    // now, since the last sheet's count depends on its size. In the example above the start
    // becomes 3 + 1 = 4, and the final starts are 0, 3, 4.
    if (to > 0)
        kept.m_firstIndex = sheets[to - 1].m_firstIndex + GetSheetItemCount(kind, to - 1);
    sheets.InsertAt(to, kept);
    ShiftSheetStarts(sheets, to, count);
    for (int i = 0; i < count; ++i)
        order.InsertAt(kept.m_firstIndex + i, ids[static_cast<std::size_t>(i)]);
    // The list has its old size again and perhaps its old storage, so the index could not notice
    // the change by itself.
    OrderChanged(kind);

    // The step is recorded once the sheet has arrived, just before the views
    // hear of its new place.
    if (recording)
    {
        RecordUndoUnit(new CASheetUndoUnit(kind, to, CASheetUndoUnit::kMove, from));
        NotifyModelChange(ModelChange::kSheet | ModelChange::kInserted, {.sheet = &sheets[to], .viewKind = kind, .index = to});
    }
}

bool CAEvent::CanDeleteSheet(int viewKind, int index) const
{
    const int kind = SheetKind(viewKind);
    const CASheetArray& sheets = GetSheets(kind);
    CheckSheetIndex(sheets, index);
    const int count = GetSheetItemCount(kind, index);
    // Guests are deleted along with their sheet and an empty sheet has nothing to hand over, so
    // neither case needs a neighbour.
    if (kind == CAKind::kGuest || count == 0)
        return true;

    // The guests of the sheet's groups (seaters) gather in its unassigned
    // item at position 0 and move on to the neighbour's unassigned item;
    // both must be there, or the delete would stop half-way.
    const int neighbour = index > 0 ? index - 1 : index + 1;
    // The neighbour is the sheet before, or the one after for sheet 0. A lone sheet with items has
    // neither and must stay.
    if (neighbour >= sheets.GetSize())
        return false;
    const CASheet& sheet = sheets[index];
    const CASheet& other = sheets[neighbour];
    if (sheet.m_defaultId == CAIdObject::kUnassignedId || GetSheetItemId(kind, index, 0) != sheet.m_defaultId)
        return false;
    if (GetSheetItemCount(kind, neighbour) == 0 || GetSheetItemId(kind, neighbour, 0) != other.m_defaultId)
        return false;
    // The link alone is not enough: the item it names must exist to receive the guests.
    return GetItem(kind, other.m_defaultId) != nullptr;
}

bool CAEvent::DeleteSheet(int viewKind, int index)
{
    const int kind = SheetKind(viewKind);
    if (!CanDeleteSheet(kind, index))
    {
        GetUIState().SetError(kSheetNotDeletableId);
        return false;
    }

    CAUndoGroup step;
    const int count = GetSheetItemCount(kind, index);
    // Kept now, because deleting the unassigned item below clears the link.
    const int defaultId = GetSheet(kind, index).m_defaultId;
    if (kind == CAKind::kGuest)
    {
        // Backwards, so that a deletion does not shift the positions still to be visited.
        for (int position = count - 1; position >= 0; --position)
            DeleteGuest(GetSheetItemId(kind, index, position));
    }
    else if (count > 0)
    {
        const int neighbour = index > 0 ? index - 1 : index + 1;
        const int target = GetSheet(kind, neighbour).m_defaultId;
        if (kind == CAKind::kGroup)
        {
            // Stops before position 0: the unassigned group must outlive the others to take in
            // their guests, and goes last, once its own members have moved to the neighbour.
            for (int position = count - 1; position >= 1; --position)
                DeleteGroup(GetSheetItemId(kind, index, position));
            // A copy: every move takes a member out of the list.
            const std::vector<int> members(m_groups.Find(defaultId)->m_members.begin(),
                                           m_groups.Find(defaultId)->m_members.end());
            for (int guestId : members)
                MoveGuest(guestId, -1, -1, target, -2, -1, -1);
            DeleteGroup(defaultId);
        }
        else
        {
            for (int position = count - 1; position >= 1; --position)
                DeleteSeater(GetSheetItemId(kind, index, position));
            // Copied for the same reason as the group members: moving a guest changes the list
            // being walked.
            const std::vector<int> seated(m_seaters.Find(defaultId)->m_seated.begin(),
                                          m_seaters.Find(defaultId)->m_seated.end());
            for (int guestId : seated)
                MoveGuest(guestId, -1, -1, -1, -1, target, -2);
            DeleteSeater(defaultId);
        }
    }
    // Ranges follow from the starts alone, so removing a sheet that still had ids would silently
    // pass them to the sheet before it, or leave the first start above 0.
    if (GetSheetItemCount(kind, index) != 0)
        throw bq::InvalidArgument("sheet still holds items after its items were deleted");

    // Deleting the unassigned item cleared the sheet's link to it. The copy
    // that undo keeps must carry it, so that the re-inserted sheet and its
    // re-inserted unassigned item find each other again.
    CASheet& sheet = GetSheet(kind, index);
    sheet.m_defaultId = defaultId;
    if (IsRecordingItems())
    {
        // Recorded and announced before the removal, while the index still leads to this sheet
        // with its restored link.
        RecordUndoUnit(new CASheetUndoUnit(kind, index, CASheetUndoUnit::kDelete));
        NotifyModelChange(ModelChange::kSheet | ModelChange::kDeleted, {.sheet = &sheet, .viewKind = kind, .index = index});
    }
    CASheetArray& sheets = GetSheets(kind);
    // The sheet is empty by now, so the starts of the later sheets need no shift.
    sheets.RemoveAt(index);
    return true;
}
