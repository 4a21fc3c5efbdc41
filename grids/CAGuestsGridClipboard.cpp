// The binding's part in the clipboard and in drag and drop: what a copy
// holds, where pasted items and text go, and what a drop does. The windows
// (grids/ui) bring the platform's clipboard and drags to these operations.

#include <algorithm>
#include <string_view>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "grids/CAGridTransfer.h"
#include "grids/CAGuestsGridImpl.h"
#include "model/CAAccessors.h"
#include "model/CAClipboardData.h"
#include "model/CAEvent.h"
#include "model/CAKind.h"

namespace
{

CAGuestsGridImpl* g_dragSource = nullptr;

// Reports progress only when the share done changes, so that a long run
// does not ask the window to redraw for every cell.
class ProgressSteps
{
public:
    ProgressSteps(CAGridProgress* progress, long long total) : m_progress(progress), m_total(std::max(total, 1LL)) {}
    // False when the user cancelled.
    bool Done(long long done)
    {
        if (!m_progress)
            return true;
        const int percent = static_cast<int>(std::min(done, m_total) * 100 / m_total);
        if (percent == m_last)
            return !m_progress->WasCancelled();
        m_last = percent;
        return m_progress->Step(percent);
    }

private:
    CAGridProgress* m_progress;
    long long m_total;
    int m_last = -1;
};

// The pieces of a line: split at tabs (and line ends); an empty piece between
// two tabs counts, an empty one at the end does not.
std::vector<std::string_view> SplitCells(std::string_view line)
{
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    while (from <= line.size())
    {
        const std::size_t end = line.find_first_of("\r\n\t", from);
        const std::size_t stop = end == std::string_view::npos ? line.size() : end;
        if (stop == line.size() && stop == from)
            break; // nothing after the last separator
        pieces.push_back(line.substr(from, stop - from));
        if (end == std::string_view::npos)
            break;
        from = end + 1;
    }
    return pieces;
}

} // namespace

CAGuestsGridImpl* CAGuestsGridImpl::GetClipboardImpl()
{
    if ((m_kind == CAKind::kGroup || m_kind == CAKind::kSeater) && m_grid && m_grid->HasCurrentCell() &&
        bq::GridCore::IsCompanionRow(m_grid->GetCurrentCell().row))
        if (CAGuestsGridImpl* child = FindChildImpl(m_grid->GetCurrentCell().row))
            return child;
    return this;
}

// --- Copy ---

bool CAGuestsGridImpl::Copy(CAOleDataSource& source, CAGridProgress* progress)
{
    const CAEvent* event = GetCurrentEvent();
    if (!m_grid || !event)
        return false;
    const auto rows = m_grid->GetSelectedRows(true, false);
    if (!rows.empty())
    {
        bool added = false;
        for (const auto& [top, bottom] : rows)
        {
            // Whole rows of a two-level grid come in pairs from an item row.
            int row = std::max(top, GetFirstDataRow());
            if (GetRowStep() == 2 && row % 2 == 0)
                ++row;
            for (; row <= std::min(bottom, m_grid->GetRowCount()); row += GetRowStep())
                if (const CAIdObject* item = GetRowItem(row))
                    added = source.AddObject(item) || added;
        }
        if (!added)
            return false;
        source.CacheObjects();
    }
    return CopyText(source, progress);
}

bool CAGuestsGridImpl::CopyText(CAOleDataSource& source, CAGridProgress* progress)
{
    if (!m_grid)
        return false;
    bq::GridRangeList ranges = m_grid->GetSelection();
    if (ranges.empty() && m_grid->HasCurrentCell())
        ranges.push_back(bq::GridRange::Cell(m_grid->GetCurrentCell().row, m_grid->GetCurrentCell().col));
    std::string text;
    if (!WriteCellsAsText(text, ranges, progress) && progress && progress->WasCancelled())
        return false;
    source.CacheData("text/plain", std::move(text));
    return true;
}

bool CAGuestsGridImpl::WriteCellsAsText(std::string& out, const bq::GridRangeList& ranges,
                                        CAGridProgress* progress) const
{
    if (!m_grid)
        return false;
    const int lastRow = m_grid->GetRowCount();
    const int lastCol = m_grid->GetColCount();
    // Each range within the grid's cells: whole rows take every column,
    // whole columns every item row.
    std::vector<bq::GridRange> cells;
    long long total = 0;
    for (const bq::GridRange& range : ranges)
    {
        bq::GridRange c = range;
        if (range.IsRows() || range.IsTable())
        {
            c.left = GetIdCol();
            c.right = lastCol;
        }
        if (range.IsCols() || range.IsTable())
        {
            c.top = GetFirstDataRow();
            c.bottom = lastRow;
        }
        c.kind = bq::GridRange::Cells;
        c.top = std::max(c.top, GetFirstDataRow());
        if (GetRowStep() == 2 && c.top % 2 == 0)
            ++c.top;
        c.bottom = std::min(c.bottom, lastRow);
        c.left = std::max(c.left, 0);
        c.right = std::min(c.right, lastCol);
        if (c.top > c.bottom || c.left > c.right)
            continue;
        cells.push_back(c);
        total += static_cast<long long>((c.bottom - c.top) / GetRowStep() + 1) * (c.right - c.left + 1);
    }

    ProgressSteps steps(progress, total);
    long long done = 0;
    int previousRow = -1;
    int previousCol = -1;
    bool lastWasEmpty = true;
    for (const bq::GridRange& c : cells)
        for (int row = c.top; row <= c.bottom; row += GetRowStep())
        {
            for (int col = c.left; col <= c.right; ++col)
            {
                if (GetColFieldId(col) == -1 || m_grid->GetColWidth(col) <= 0)
                    continue;
                if (row == previousRow && col == previousCol)
                    continue;
                if (previousRow != -1)
                    out += row != previousRow ? "\r\n" : "\t";
                const std::string value = m_grid->GetValue(row, col);
                out += value;
                lastWasEmpty = value.empty();
                previousRow = row;
                previousCol = col;
            }
            done += c.right - c.left + 1;
            if (!steps.Done(done))
                return false;
        }
    return !lastWasEmpty;
}

// --- Paste ---

bool CAGuestsGridImpl::CanAcceptObjects(const CAClipboardOffer& offer, int& row) const
{
    if (!HasModelClipboardData(offer))
        return true;
    const char* itemClass = GetModelClipboardClass(offer);
    if (!itemClass || !m_grid)
        return false;
    const std::string_view name(itemClass);
    if (name == "CAGuest")
    {
        if (m_kind == CAKind::kGuest)
            row = std::max(row, 1);
        else if ((m_kind == CAKind::kGroup || m_kind == CAKind::kSeater) && row > m_grid->GetRowCount())
            row = m_grid->GetRowCount() - 1; // the last item takes them
        else
            row = std::max(row, 3);
        return true;
    }
    if ((name == "CAGroup" && m_kind == CAKind::kGroup) || (name == "CASeater" && m_kind == CAKind::kSeater))
    {
        row = std::max(row, 5);
        return true;
    }
    return false;
}

bool CAGuestsGridImpl::CanPaste(const CAClipboardOffer& offer) const
{
    if (!m_grid)
        return false;
    if (HasModelClipboardData(offer))
    {
        int row = m_grid->HasCurrentCell() ? m_grid->GetCurrentCell().row : GetFirstDataRow();
        return CanAcceptObjects(offer, row);
    }
    // Only the formats are looked at: the text itself may be large.
    const std::vector<std::string> formats = offer.GetFormats();
    const bool hasText = std::any_of(formats.begin(), formats.end(), [](const std::string& format) {
        return format == "text/plain" || format.rfind("text/plain;", 0) == 0;
    });
    return hasText && m_grid->HasCurrentCell() && m_grid->GetCurrentCell().row >= GetFirstMovableRow();
}

CAGuestsGridImpl::PasteOutcome CAGuestsGridImpl::PasteObjects(CAOleDataObject& data, int row, int)
{
    CAEvent* event = GetCurrentEvent();
    if (!event || !m_grid)
        return PasteOutcome::Refused;
    // The rows a drop or a paste is raised to.
    if (const auto* offer = data.GetOffer(); !offer || !HasModelClipboardData(*offer))
        return PasteOutcome::Text;
    else if (!CanAcceptObjects(*offer, row))
        return PasteOutcome::Refused;
    if (!data.LoadObjects())
        return data.WasRefused() ? PasteOutcome::Failed : PasteOutcome::Refused;

    CAPastePlace place;
    const int index = std::max(GetItemIndex(row), 0);
    const std::string_view itemClass(data.GetItemClass());
    if (itemClass == "CAGuest")
    {
        switch (m_kind)
        {
        case CAKind::kGuest:
            place.sheet = GetSheetIndex();
            place.sheetPos = std::min(index, event->GetSheetItemCount(m_kind, place.sheet));
            break;
        case CAKind::kGroup:
        case CAKind::kSeater:
        {
            // At the end of the members (seated guests) of the row's item.
            const int id = GetRowItemId(row);
            if (!event->GetItem(m_kind, id))
                return PasteOutcome::Refused;
            (m_kind == CAKind::kGroup ? place.groupId : place.seaterId) = id;
            break;
        }
        case CAKind::kGroupGuests:
            if (const CAGroup* group = GetParentGroup())
            {
                place.groupId = group->GetId();
                place.groupPos = std::min(index, group->m_members.GetSize());
                break;
            }
            return PasteOutcome::Refused;
        case CAKind::kSeaterGuests:
            if (const CASeater* seater = GetParentSeater())
            {
                place.seaterId = seater->GetId();
                place.seatPos = std::min(index, seater->m_seated.GetSize());
                break;
            }
            return PasteOutcome::Refused;
        default:
            return PasteOutcome::Refused;
        }
    }
    else
    {
        // Never before the sheet's unassigned group or seater.
        place.sheet = GetSheetIndex();
        place.sheetPos = std::clamp(index, 1, std::max(event->GetSheetItemCount(m_kind, place.sheet), 1));
    }
    PasteModelItems(*event, data, place);
    return PasteOutcome::Pasted;
}

bool CAGuestsGridImpl::PasteText(const std::string& text, int row, int col, CAGridProgress* progress)
{
    CAEvent* event = GetCurrentEvent();
    if (!m_grid || !event || !CommitEdit())
        return false;
    // At most the row after the last item, where the first new one goes.
    int startRow = std::clamp(row, GetFirstDataRow(), m_grid->GetRowCount() + 1);
    if (GetRowStep() == 2 && startRow % 2 == 0)
        --startRow; // a companion row stands for its item
    const int sheet = GetSheetIndex();
    const int lastCol = m_grid->GetColCount();
    // The columns a piece can go to, from the start column on.
    std::vector<int> cols;
    for (int c = std::max(col, 0); c <= lastCol; ++c)
        if (m_grid->GetColWidth(c) > 0 && GetColField(c))
            cols.push_back(c);

    const bool wasLocked = m_grid->LockUpdate(true);
    ProgressSteps steps(progress, static_cast<long long>(text.size()));
    bool ok = true;
    int lastRowPasted = startRow;
    int at = 0;
    std::string line;
    for (int r = startRow; ok && at >= 0 && at < static_cast<int>(text.size()); r += GetRowStep())
    {
        at = GetNextLine(text, at, &line);
        if (at < 0)
            break;
        if (r > m_grid->GetRowCount())
        {
            // A line past the last item makes one.
            const int pos = GetItemIndex(r);
            switch (m_kind)
            {
            case CAKind::kGuest:
                event->NewGuest(sheet, pos);
                break;
            case CAKind::kGroup:
                event->NewGroup(sheet, pos);
                break;
            case CAKind::kSeater:
                event->NewSeater(sheet, pos);
                break;
            case CAKind::kGroupGuests:
                event->NewGuestInGroup(sheet, GetParentId(), pos);
                break;
            case CAKind::kSeaterGuests:
                event->NewGuestInSeater(sheet, GetParentId(), pos);
                break;
            default:
                break;
            }
            // The grid gets its row through the item's notice.
            if (r > m_grid->GetRowCount())
            {
                ok = false;
                break;
            }
        }
        std::size_t next = 0;
        for (const std::string_view piece : SplitCells(line))
        {
            if (next >= cols.size())
                break; // more pieces than columns
            const int c = cols[next++];
            // Computed and read-only columns keep their values; their text
            // is what a copy of the same rows holds.
            if (!m_grid->GetStyle(r, c).IsEditable())
                continue;
            bq::GridStyle value;
            value.SetValue(std::string(piece));
            if (m_grid->StoreStyle(r, c, value) == bq::GridStoreResult::Refused)
            {
                ok = false;
                break;
            }
            if (!steps.Done(at))
            {
                ok = false;
                break;
            }
        }
        lastRowPasted = r;
        if (ok && !steps.Done(at))
            ok = false;
    }
    m_grid->LockUpdate(wasLocked);
    m_grid->RedrawRange(bq::GridRange::CellRange(startRow, std::max(col, 0),
                                                 std::min(lastRowPasted + 1, m_grid->GetRowCount()), lastCol));
    return ok;
}

// --- Drag and drop ---

CAGuestsGridImpl* CAGuestsGridImpl::GetDragSource()
{
    return g_dragSource;
}

void CAGuestsGridImpl::SetDragSource(CAGuestsGridImpl* source)
{
    g_dragSource = source;
}

bool CAGuestsGridImpl::CanStartDrag(int row) const
{
    if (!m_grid || row < GetFirstMovableRow() || row > m_grid->GetRowCount())
        return false;
    for (const auto& [top, bottom] : m_grid->GetSelectedRows(true, false))
        if (row >= top && row <= bottom)
            return true;
    return false;
}

bool CAGuestsGridImpl::IsSameDragSource(const CAGuestsGridImpl* source) const
{
    if (!source)
        return false;
    if (source == this)
        return true;
    if (source->m_kind != m_kind || source->GetSheetIndex() != GetSheetIndex())
        return false;
    return m_kind == CAKind::kGuest || m_kind == CAKind::kGroup || m_kind == CAKind::kSeater ||
           source->GetParentId() == GetParentId();
}

CAGuestsGridImpl::PasteOutcome CAGuestsGridImpl::DropObjects(CAOleDataObject& data, int row, int col, bool move)
{
    CAGuestsGridImpl* source = GetDragSource();
    if (move && IsSameDragSource(source))
    {
        SetDragSource(nullptr);
        MoveSelectedRows(*source, row);
        return PasteOutcome::Pasted;
    }
    if (move && source)
    {
        // Read the copies before their originals go.
        if (!data.LoadObjects())
            return data.WasRefused() ? PasteOutcome::Failed : PasteOutcome::Refused;
        SetDragSource(nullptr);
        if (!source->DeleteSelection())
            return PasteOutcome::Failed;
    }
    SetDragSource(nullptr);
    return PasteObjects(data, row, col);
}

void CAGuestsGridImpl::MoveSelectedRows(const CAGuestsGridImpl& source, int dest)
{
    if (!m_grid || !source.m_grid)
        return;
    // The blocks by the ids of their first and last items: each move renumbers
    // the rows of the others, never the order of their items.
    std::vector<std::pair<int, int>> blocks;
    for (auto [top, bottom] : source.m_grid->GetSelectedRows(true, false))
    {
        top = std::max(top, GetFirstMovableRow());
        if (GetRowStep() == 2 && top % 2 == 0)
            ++top;
        bottom = std::min(bottom, source.m_grid->GetRowCount());
        if (GetRowStep() == 2 && bottom % 2 == 1)
            ++bottom;
        if (top <= bottom)
            blocks.emplace_back(source.GetRowItemId(top), source.GetRowItemId(bottom));
    }
    auto rowOf = [this](int id) {
        for (int row = GetFirstDataRow(); row <= m_grid->GetRowCount(); row += GetRowStep())
            if (GetRowItemId(row) == id)
                return row;
        return -1;
    };
    int at = dest;
    for (const auto& [firstId, lastId] : blocks)
    {
        const int from = rowOf(firstId);
        const int to = rowOf(lastId);
        if (from < 0 || to < from)
            continue;
        const int end = to + (GetRowStep() == 2 ? 1 : 0);
        // Dropped on itself: the block stays where it is.
        if (at < from || at > end + 1)
            MoveRows(from, end, at);
        // The next block follows this one.
        const int last = rowOf(lastId);
        if (last < 0)
            break;
        at = last + GetRowStep();
    }
}
