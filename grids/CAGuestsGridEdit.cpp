// Editing a grid's rows and cells: inserting guests, groups, seaters and
// sheets, deleting rows or clearing cells, moving rows and columns dragged
// by their headers, and undo and redo from a grid. None of it touches the
// grid's rows itself: the model makes each change, as one undo step, and the
// grid follows through its change notices.

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "grids/CAGuestsGridImpl.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAUndoManager.h"
#include "model/CAUndoUnit.h"
#include "platform/core/Document.h"

namespace
{

bool IsListOfItems(int kind)
{
    return kind == CAKind::kGroup || kind == CAKind::kSeater;
}

bool IsNestedList(int kind)
{
    return kind == CAKind::kGroupGuests || kind == CAKind::kSeaterGuests;
}

} // namespace

bool CAGuestsGridImpl::IsUnassignedItem(int id) const
{
    const CAEvent* event = GetCurrentEvent();
    if (!event)
        return false;
    if (m_kind == CAKind::kGroup)
        return event->IsUnassignedGroup(id);
    if (m_kind == CAKind::kSeater)
        return event->IsUnassignedSeater(id);
    return false;
}

int CAGuestsGridImpl::GetFieldColEnd() const
{
    const CAEvent* event = GetCurrentEvent();
    return GetGridCol(event ? event->GetColumns(m_kind).GetSize() : 0);
}

// --- Inserting ---

bool CAGuestsGridImpl::InsertGuest()
{
    CAEvent* event = GetCurrentEvent();
    if (!m_grid || !event || !CommitEdit())
        return false;
    const int sheet = GetSheetIndex();
    if (sheet < 0 || sheet >= event->GetSheets(CAKind::kGuest).GetSize())
        return false;
    const bq::GridCell current = m_grid->GetCurrentCell();
    const bool hasCurrent = m_grid->HasCurrentCell() && current.row <= m_grid->GetRowCount();
    if (m_kind == CAKind::kGuest)
    {
        const int row = hasCurrent ? std::max(current.row, 0) : 0;
        const int col = hasCurrent && current.col >= GetFirstFieldCol() ? current.col : GetFirstEditableCol();
        // Right after the current guest, or first without one.
        event->NewGuest(sheet, std::min(row, event->GetGuestSheetCount(sheet)));
        m_grid->SetCurrentCell(row + 1, std::max(col, 0), kMoveFlags);
        return true;
    }
    if (!IsListOfItems(m_kind))
        return false;
    // Without a current cell (or on the headers) the guest joins the
    // unassigned item.
    int row = hasCurrent ? current.row : GetFirstDataRow();
    if (row < GetFirstDataRow())
        row = GetFirstDataRow();
    return InsertNestedGuest(row);
}

bool CAGuestsGridImpl::InsertNestedGuest(int row)
{
    CAEvent* event = GetCurrentEvent();
    const int parentRow = bq::GridCore::IsCompanionRow(row) ? row - 1 : row;
    const int parentId = GetRowItemId(parentRow);
    const bool inGroup = m_kind == CAKind::kGroup;
    const CAGroup* group = inGroup ? event->m_groups.Find(parentId) : nullptr;
    const CASeater* seater = inGroup ? nullptr : event->m_seaters.Find(parentId);
    if (!group && !seater)
        return false;
    const int members = group ? group->m_members.GetSize() : seater->m_seated.GetSize();
    const int logicalRow = bq::GridCore::LogicalRowOf(parentRow);
    int position = 0;
    int nestedRow = 3;
    int nestedCol = -1;
    if (bq::GridCore::IsCompanionRow(row))
    {
        // In the nested grid: right after its current guest.
        int n = 1;
        if (CAGuestsGridImpl* child = FindChildImpl(row); child && child->GetGrid()->HasCurrentCell())
        {
            n = std::max(child->GetGrid()->GetCurrentCell().row, 1);
            nestedCol = child->GetGrid()->GetCurrentCell().col;
        }
        position = std::min((n - 1) / 2, members);
        nestedRow = 2 * position + 3;
    }
    if (!m_grid->IsExpanded(logicalRow))
        m_grid->SetExpanded(logicalRow, true);
    const int sheet = GetSheetIndex();
    if (inGroup)
        event->NewGuestInGroup(sheet, parentId, position);
    else
        event->NewGuestInSeater(sheet, parentId, position);

    // The current cell goes into the nested grid, where the new guest is;
    // the view stands in its companion row meanwhile.
    CAGuestsGridImpl* child = GetChildImpl(parentRow);
    if (!child)
        return true;
    m_grid->SetCurrentCell(parentRow + 1, GetIdCol(), kRefreshFlags);
    if (nestedCol < child->GetFirstFieldCol())
        nestedCol = std::max(child->GetFirstEditableCol(), 0);
    child->GetGrid()->SetCurrentCell(nestedRow, nestedCol, kRefreshFlags);
    child->GetGrid()->ClearSelection();
    return true;
}

bool CAGuestsGridImpl::InsertGroup()
{
    return m_kind == CAKind::kGroup && InsertGroupOrSeater();
}

bool CAGuestsGridImpl::InsertSeater()
{
    return m_kind == CAKind::kSeater && InsertGroupOrSeater();
}

bool CAGuestsGridImpl::InsertGroupOrSeater()
{
    CAEvent* event = GetCurrentEvent();
    if (!m_grid || !event || !CommitEdit())
        return false;
    const int sheet = GetSheetIndex();
    if (sheet < 0 || sheet >= event->GetSheets(m_kind).GetSize())
        return false;
    const int count = event->GetSheetItemCount(m_kind, sheet);
    const bq::GridCell current = m_grid->GetCurrentCell();
    const bool hasCurrent = m_grid->HasCurrentCell() && current.row <= m_grid->GetRowCount();
    const int row = hasCurrent ? current.row : GetGridRow(count);
    // Never before the unassigned item, which stays first.
    const int position = std::clamp((row - 1) / 2, std::min(1, count), count);
    if (m_kind == CAKind::kGroup)
        event->NewGroup(sheet, position);
    else
        event->NewSeater(sheet, position);
    const int col = hasCurrent && current.col >= GetFirstFieldCol() ? current.col : GetFirstEditableCol();
    m_grid->SetCurrentCell(GetGridRow(position + 1), std::max(col, 0), kMoveFlags);
    return true;
}

int CAGuestsGridImpl::InsertSheet()
{
    CAEvent* event = GetCurrentEvent();
    if (!m_grid || !event || !CommitEdit())
        return -1;
    const int kind = IsNestedList(m_kind) ? m_kind - 2 : m_kind;
    const int sheets = event->GetSheets(kind).GetSize();
    const int index = std::clamp(GetSheetIndex() + 1, 0, sheets);
    event->InsertSheet(kind, index);
    return index;
}

// --- Deleting ---

bool CAGuestsGridImpl::DeleteSelection()
{
    CAEvent* event = GetCurrentEvent();
    if (!m_grid || !event)
        return false;
    if (!CommitEdit())
        return false;
    CAUndoGroup step;
    bq::WaitCursor wait;
    if (IsListOfItems(m_kind) && m_grid->HasCurrentCell() && bq::GridCore::IsCompanionRow(m_grid->GetCurrentCell().row))
    {
        CAGuestsGridImpl* child = FindChildImpl(m_grid->GetCurrentCell().row);
        return child && child->DeleteSelection();
    }

    const auto rows = m_grid->GetSelectedRows(true, false);
    if (!rows.empty())
    {
        // The ids first: the rows go as their items do.
        const std::vector<int> ids = SelectedRowItemIds();
        // One redraw for all of them.
        const bool wasLocked = m_grid->LockUpdate(true);
        for (const int id : ids)
        {
            // The unassigned item stays; an item gone meanwhile is passed
            // over.
            if (IsUnassignedItem(id) || !event->GetItem(m_kind, id))
                continue;
            event->DeleteItem(m_kind, id);
        }
        m_grid->LockUpdate(wasLocked);
        return true;
    }

    // Cells: the selected ones, or the current cell.
    const bool wasLocked = m_grid->LockUpdate(true);
    if (!m_grid->GetSelection().empty())
        for (const bq::GridRange& range : m_grid->GetSelection())
            ClearCells(range);
    else if (m_grid->HasCurrentCell())
        ClearCells(bq::GridRange::Cell(m_grid->GetCurrentCell().row, m_grid->GetCurrentCell().col));
    m_grid->LockUpdate(wasLocked);
    return true;
}

std::vector<int> CAGuestsGridImpl::SelectedRowItemIds() const
{
    std::vector<int> ids;
    for (const auto& [top, bottom] : m_grid->GetSelectedRows(true, false))
    {
        int row = std::max(top, GetFirstDataRow());
        if (m_kind != CAKind::kGuest && row % 2 == 0)
            --row;
        for (; row <= std::min(bottom, m_grid->GetRowCount()); row += GetRowStep())
            if (const int id = GetRowItemId(row); id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
    }
    return ids;
}

bool CAGuestsGridImpl::ForEachClearableCell(const bq::GridRange& range,
                                            const std::function<bool(int, int)>& visit) const
{
    const CAEvent* event = GetCurrentEvent();
    if (!event)
        return true;
    const bq::GridRange cells = range.Concrete(m_grid->GetRowCount(), m_grid->GetColCount());
    int top = std::max(cells.top, 1);
    if (m_kind != CAKind::kGuest && top == 1)
        top = GetFirstMovableRow();
    top = std::max(top, GetFirstDataRow());
    const int left = std::max(cells.left, GetFirstFieldCol());
    for (int col = left; col <= cells.right; ++col)
    {
        // Read-only fields keep their values, and so do fields this kind
        // does not show: a value the user cannot see is not cleared.
        const CAField* field = event->m_fields.Find(GetColFieldId(col));
        if (!field || field->IsReadOnly() || !field->IsVisibleIn(m_kind))
            continue;
        for (int row = top; row <= cells.bottom; ++row)
        {
            if (m_kind != CAKind::kGuest && row % 2 == 0)
                continue;
            // Empty cells, and cells that take no input (the unassigned
            // item's name), have nothing to clear.
            if (m_grid->GetValue(row, col).empty() || m_grid->GetStyle(row, col).GetReadOnly())
                continue;
            if (!visit(row, col))
                return false;
        }
    }
    return true;
}

void CAGuestsGridImpl::ClearCells(const bq::GridRange& range)
{
    bq::GridStyle empty;
    empty.SetValue(std::string());
    ForEachClearableCell(range, [&](int row, int col) {
        m_grid->StoreStyle(row, col, empty);
        return true;
    });
}

bool CAGuestsGridImpl::CanDeleteSelection() const
{
    const CAEvent* event = GetCurrentEvent();
    if (!m_grid || !event)
        return false;
    if (IsListOfItems(m_kind) && m_grid->HasCurrentCell() && bq::GridCore::IsCompanionRow(m_grid->GetCurrentCell().row))
    {
        const CAGuestsGridImpl* child = FindChildImpl(m_grid->GetCurrentCell().row);
        return child && child->CanDeleteSelection();
    }
    if (!m_grid->GetSelectedRows(true, false).empty())
    {
        for (const int id : SelectedRowItemIds())
            if (!IsUnassignedItem(id) && event->GetItem(m_kind, id))
                return true;
        return false;
    }
    // Any cell that would be cleared will do; past a bound of cells looked
    // at, a large selection is taken to hold one, so that the menu never
    // waits on it.
    constexpr int kCellsToLookAt = 20000;
    int looked = 0;
    auto found = [&looked](int, int) { return false; };
    auto scan = [&](const bq::GridRange& range) {
        const bq::GridRange cells = range.Concrete(m_grid->GetRowCount(), m_grid->GetColCount());
        looked += (cells.bottom - cells.top + 1) * (cells.right - cells.left + 1);
        return looked > kCellsToLookAt || !ForEachClearableCell(range, found);
    };
    if (!m_grid->GetSelection().empty())
    {
        for (const bq::GridRange& range : m_grid->GetSelection())
            if (scan(range))
                return true;
        return false;
    }
    return m_grid->HasCurrentCell() &&
           scan(bq::GridRange::Cell(m_grid->GetCurrentCell().row, m_grid->GetCurrentCell().col));
}

// --- Moving rows ---

bool CAGuestsGridImpl::CanStartRowDrag(const bq::GridCore&, int row)
{
    return row >= GetFirstMovableRow();
}

bool CAGuestsGridImpl::CanDropRows(const bq::GridCore& grid, int from, int to, int dest)
{
    return from >= GetFirstDataRow() && to >= from && dest <= grid.GetRowCount() + 1;
}

int CAGuestsGridImpl::AdjustDropRow(const bq::GridCore&, int dest)
{
    return std::max(dest, GetFirstMovableRow());
}

void CAGuestsGridImpl::MoveRows(bq::GridCore&, int from, int to, int dest)
{
    MoveRows(from, to, dest);
}

void CAGuestsGridImpl::MoveRows(int from, int to, int dest)
{
    CAEvent* event = GetCurrentEvent();
    if (!m_grid || !event)
        return;
    const int step = GetRowStep();
    if (step == 2 && from % 2 == 0)
        --from;
    from = std::max(from, GetFirstDataRow());
    to = std::min(to, m_grid->GetRowCount());
    dest = std::min(dest, m_grid->GetRowCount() + 1);
    // The rows and their ids now: the grid's rows move as the notices
    // arrive.
    std::vector<int> rows;
    std::vector<int> ids;
    for (int row = from; row <= to; row += step)
    {
        rows.push_back(row);
        ids.push_back(GetRowItemId(row));
    }
    CAUndoGroup group;
    int f = std::max(dest, GetFirstMovableRow());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const int g = rows[i];
        const int id = ids[i];
        // The unassigned item stays first; a guest that left this grid's
        // group or seater meanwhile is not moved within another.
        const CAIdObject* item = id > 0 ? event->GetItem(m_kind, id) : nullptr;
        if (!item || IsUnassignedItem(id))
            continue;
        if (const auto* guest = dynamic_cast<const CAGuest*>(item);
            guest && ((m_kind == CAKind::kGroupGuests && guest->m_groupId != GetParentId()) ||
                      (m_kind == CAKind::kSeaterGuests && guest->m_seaterId != GetParentId())))
            continue;
        const int t = m_kind == CAKind::kGuest ? f - 1 : (f - 3) / 2;
        switch (m_kind)
        {
        case CAKind::kGuest:
            event->MoveGuest(id, -1, t, -1, -1, -1, -1);
            break;
        case CAKind::kGroup:
            event->MoveGroup(id, -1, t);
            break;
        case CAKind::kSeater:
            event->MoveSeater(id, -1, t);
            break;
        case CAKind::kGroupGuests:
            event->MoveGuest(id, -1, -1, -1, t, -1, -1);
            break;
        case CAKind::kSeaterGuests:
            event->MoveGuest(id, -1, -1, -1, -1, -1, t);
            break;
        default:
            return;
        }
        // The rows still to move shift as this one left its place and
        // took its new one.
        for (std::size_t j = i + 1; j < rows.size(); ++j)
        {
            if (f > rows[j] && rows[j] > g)
                rows[j] -= step;
            else if (f < rows[j] && rows[j] < g)
                rows[j] += step;
        }
        // Moved up, the next one goes below it, so that they keep their
        // order.
        if (f < g)
            f += step;
    }

    // What was picked up stays selected where it went.
    const std::unordered_set<int> moved(ids.begin(), ids.end());
    int top = -1;
    int bottom = -1;
    for (int row = GetFirstMovableRow(); row <= m_grid->GetRowCount(); row += step)
        if (moved.count(GetRowItemId(row)))
        {
            if (top < 0)
                top = row;
            bottom = row + step - 1;
        }
    if (top >= 0)
        m_grid->SelectRange(bq::GridRange::RowRange(top, bottom));
}

// --- Moving columns ---

bool CAGuestsGridImpl::CanStartColumnDrag(const bq::GridCore&, int col)
{
    return static_cast<const CAGuestsGridImpl*>(this)->CanStartColumnDrag(col);
}

bool CAGuestsGridImpl::CanStartColumnDrag(int col) const
{
    return col > GetIdCol() && col < GetFieldColEnd();
}

bool CAGuestsGridImpl::CanDropColumns(const bq::GridCore&, int from, int to, int dest)
{
    return static_cast<const CAGuestsGridImpl*>(this)->CanDropColumns(from, to, dest);
}

bool CAGuestsGridImpl::CanDropColumns(int from, int to, int dest) const
{
    // Only field columns move, and only among the field columns (a
    // groups or seaters grid's filler column stays last).
    const int end = GetFieldColEnd();
    return from > GetIdCol() && dest > GetIdCol() && from <= to && to < end && dest <= end &&
           (dest < from || dest > to);
}

void CAGuestsGridImpl::MoveColumns(bq::GridCore&, int from, int to, int dest)
{
    MoveColumns(from, to, dest);
}

void CAGuestsGridImpl::MoveColumns(int from, int to, int dest)
{
    CAEvent* event = GetCurrentEvent();
    if (!m_grid || !event || !CanDropColumns(from, to, dest))
        return;
    const bool left = dest < from;
    int index = GetFieldIndex(dest);
    for (int k = 0; k <= to - from; ++k)
    {
        // Moved left, each lands after the one before it; moved right, each
        // move brings the next one into the first column.
        const CAField* field = event->m_fields.Find(GetColFieldId(left ? from + k : from));
        if (!field)
            return;
        event->MoveColumn(m_kind, *field, index);
        if (left)
            ++index;
    }
    // What was picked up stays selected where it went.
    const int count = to - from + 1;
    const int first = left ? dest : dest - count;
    m_grid->SelectRange(bq::GridRange::ColRange(first, first + count - 1));
}

// --- Undo and redo ---

bool CAGuestsGridImpl::Undo(const std::function<bool()>& reverse)
{
    return Reverse(true, reverse);
}

bool CAGuestsGridImpl::Redo(const std::function<bool()>& reverse)
{
    return Reverse(false, reverse);
}

bool CAGuestsGridImpl::Reverse(bool undo, const std::function<bool()>& reverse)
{
    if (!m_grid)
        return false;
    CAUndoManager* manager = GetCurrentDoc() ? GetUndoManager() : nullptr;
    const CAUndoUnit* unit = manager ? (undo ? manager->GetUndoHead() : manager->GetRedoHead()) : nullptr;
    const CAItemClass itemClass = unit ? unit->GetItemClass() : CAItemClass::None;
    if (!CommitEdit())
        return false;
    m_grid->ClearSelection();
    for (const auto& [logicalRow, child] : m_grid->GetChildGrids())
        child->ClearSelection();
    // The grid may go with the reversal (undoing a sheet's insertion takes
    // its tab): nothing of it is touched then.
    if (!reverse() || (itemClass != CAItemClass::Group && itemClass != CAItemClass::Seater) || !IsListOfItems(m_kind))
        return true;
    // The nested grids of the changed items were made again: a current cell
    // in one goes to its item's row.
    const bq::GridCell current = m_grid->GetCurrentCell();
    if (m_grid->HasCurrentCell() && bq::GridCore::IsCompanionRow(current.row) && current.row <= m_grid->GetRowCount() + 1)
        m_grid->SetCurrentCell(current.row - 1, GetFirstEditableCol(), kRefreshFlags);
    return true;
}
