/*
 * Connects a grid control to the event model, showing guests, groups or seaters, with the guests
 * of a group or seater in a nested grid below its row. The grid stores item ids and column
 * headers, while field values are read from the model when a cell is drawn and written back when
 * it is stored. Attach hooks the object to a grid and leaves drawing locked; InitGrid then loads
 * and unlocks it. After that, the change notices insert, remove or redraw rows and columns,
 * relying on the same row and column arithmetic as the loading code.
 */
#include "grids/CAGuestsGridImpl.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAModelChange.h"
#include "platform/core/Document.h"

namespace
{

// The header row is twice as tall as an item row.
constexpr int kHeaderHeightFactor = 2;
// "Illegal number value"
constexpr int kIllegalNumberMessage = 21;

// The list grid kinds show the items of a sheet; the nested kinds the guests
// of their parent.
bool IsNestedKind(int kind)
{
    return kind == CAKind::kGroupGuests || kind == CAKind::kSeaterGuests;
}

// This is a range test, so it depends on the order of the CAKind constants: the group, seater and
// two nested kinds must stay contiguous, with the plain guest kind outside. Other code depends on
// the order too, since m_kind + 2 turns a group or seater kind into its nested kind.
bool IsTwoLevelKind(int kind)
{
    return kind >= CAKind::kGroup && kind <= CAKind::kSeaterGuests;
}

// Translates a field's type into the control, alignment and value type of its column, then lays
// the merge and read-only flags over whichever type was chosen. The result holds no cell value,
// because it is shared by the cells that show the field.
std::shared_ptr<bq::GridStyle> BuildFieldStyle(const CAField& field)
{
    auto style = std::make_shared<bq::GridStyle>();
    switch (field.m_type.m_type)
    {
    case CAFieldType::kString:
        style->SetAllowEnter(false);
        break;
    case CAFieldType::kInteger:
        style->SetControl(bq::GridControl::NumericEdit)
            .SetAllowEnter(false)
            .SetValueType(bq::GridValueType::Numeric);
        break;
    case CAFieldType::kCheckBox:
        style->SetControl(bq::GridControl::CheckBox)
            .SetHAlign(bq::GridHAlign::Center)
            .SetVAlign(bq::GridVAlign::Center);
        break;
    case CAFieldType::kDropList:
        style->SetControl(bq::GridControl::DropList).SetAllowEnter(false).SetChoiceList(field.GetChoiceList());
        break;
    case CAFieldType::kDropListOrType:
        style->SetControl(bq::GridControl::DropListOrType)
            .SetAllowEnter(false)
            .SetChoiceList(field.GetChoiceList());
        break;
    default:
        // Currency, and types this program does not know: a plain edit.
        // The style is made afresh, so a column whose type changed to
        // currency keeps nothing of its former control.
        break;
    }
    if (field.m_flags & CAField::kFlagMerge)
        style->SetMergeCell(6);
    if (field.m_flags & CAField::kFlagReadOnly)
        style->SetReadOnly(true);
    return style;
}

} // namespace

CAGuestsGridImpl::~CAGuestsGridImpl()
{
    // A drag from this grid can no longer take its rows away.
    if (GetDragSource() == this)
        SetDragSource(nullptr);
    // The hooks are cleared just when they still point here, so a grid that has since been given
    // other hooks keeps them.
    if (m_grid && m_grid->GetHooks() == this)
        m_grid->SetHooks(nullptr);
}

// Drawing stays locked after this call until InitGrid releases it, so the grid does not paint
// before it is loaded. The remembered parent id is reset because it belonged to the previous grid.
void CAGuestsGridImpl::Attach(bq::GridCore* grid, int kind)
{
    m_kind = kind;
    m_grid = grid;
    m_parentId = 0;
    if (!m_grid)
        return;
    m_grid->SetHooks(this);
    m_grid->LockUpdate(true);
}

// The dynamic_cast gives null for a grid whose hooks are of another class as well as for one with
// no hooks, so callers test the result before use.
CAGuestsGridImpl* CAGuestsGridImpl::GetImpl(const bq::GridCore* grid)
{
    return grid ? dynamic_cast<CAGuestsGridImpl*>(grid->GetHooks()) : nullptr;
}

// A nested grid has no sheet of its own and asks its parent grid's object. Otherwise the callback,
// when one is set, wins over the stored index, so a change to m_sheetIndex has no effect while the
// callback is there.
int CAGuestsGridImpl::GetSheetIndex() const
{
    if (IsNestedKind(m_kind) && m_grid)
        if (const CAGuestsGridImpl* parent = GetImpl(m_grid->GetParentGrid()))
            return parent->GetSheetIndex();
    return m_sheetIndexSource ? m_sheetIndexSource() : m_sheetIndex;
}

// --- Row and column mapping ---

int CAGuestsGridImpl::GetFirstMovableRow() const
{
    // The first item of a group or seater sheet stays where it is, so movable rows start at the
    // second item: item 2 is in row 2 * 2 + 1 = 5. Nested grids have no such fixed item and start
    // at row 3.
    if (m_kind == CAKind::kGuest)
        return 1;
    return IsNestedKind(m_kind) ? 3 : 5;
}

// Takes a position counted from 1. In a guest grid that is the row itself; in a two-level grid
// each item has an item row and a companion row after two header rows, so item 1 is in row 3 and
// item 2 in row 5. Zero or less gives the header row.
int CAGuestsGridImpl::GetGridRow(int n) const
{
    if (n <= 0)
        return GetHeaderRow();
    return m_kind == CAKind::kGuest ? n : 2 * n + 1;
}

// A guest grid has just the row header in front of its fields. The other kinds also have column 1,
// which holds the expander or is given zero width in nested grids, so field 0 is in column 2.
int CAGuestsGridImpl::GetGridCol(int fieldIndex) const
{
    return m_kind == CAKind::kGuest ? fieldIndex + 1 : fieldIndex + 2;
}

int CAGuestsGridImpl::GetFieldIndex(int col) const
{
    return m_kind == CAKind::kGuest ? col - 1 : col - 2;
}

// Gives a position counted from 0, unlike the argument of GetGridRow. The integer division brings
// an item row and its companion to the same item: rows 5 and 6 both give 1.
int CAGuestsGridImpl::GetItemIndex(int row) const
{
    if (row < GetFirstDataRow())
        return -1;
    return m_kind == CAKind::kGuest ? row - 1 : (row - 3) / 2;
}

// Counts rows from the model, not from the grid. Two-level kinds have two rows per item plus two
// header rows, so 3 items give 8 rows, and a missing event, parent or sheet leaves the 2 header
// rows.
int CAGuestsGridImpl::GetRowCount() const
{
    const CAEvent* event = GetCurrentEvent();
    if (!event)
        return m_kind == CAKind::kGuest ? 0 : 2;
    if (IsNestedKind(m_kind))
    {
        const int parentId = GetParentId();
        if (parentId <= 0)
            return 2;
        if (m_kind == CAKind::kGroupGuests)
        {
            const CAGroup* group = event->m_groups.Find(parentId);
            return 2 * (group ? group->m_members.GetSize() : 0) + 2;
        }
        const CASeater* seater = event->m_seaters.Find(parentId);
        return 2 * (seater ? seater->m_seated.GetSize() : 0) + 2;
    }
    const int sheet = GetSheetIndex();
    const int items = sheet >= 0 && sheet < event->GetSheets(m_kind).GetSize()
                          ? event->GetSheetItemCount(m_kind, sheet)
                          : 0;
    return m_kind == CAKind::kGuest ? items : 2 * items + 2;
}

int CAGuestsGridImpl::GetColCount() const
{
    const CAEvent* event = GetCurrentEvent();
    const int entries = event ? event->GetColumns(m_kind).GetSize() : 0;
    // The extra 2 are the expander column and the filler column at the right. With 5 fields the
    // fields take columns 2 to 6 and the filler is column 7, which is also the count because
    // column 0 is not counted.
    return m_kind == CAKind::kGuest ? entries : entries + 2;
}

int CAGuestsGridImpl::GetSheetItemCount() const
{
    if (m_kind != CAKind::kGroup && m_kind != CAKind::kSeater)
        return 0;
    return (GetRowCount() - 2) / 2;
}

// The id is read from the grid's own stored cell, not looked up by position in the model, so a row
// still names its item after the model's lists have changed. It gives -1 for header rows, rows
// past the end and rows with no stored id.
int CAGuestsGridImpl::GetRowItemId(int row) const
{
    if (!m_grid || row < GetFirstDataRow() || row > m_grid->GetRowCount())
        return -1;
    // A companion row has no id of its own and borrows that of the item row above, so row 6
    // answers for row 5.
    if (m_kind != CAKind::kGuest && row % 2 == 0)
        --row;
    const bq::GridStyle* stored = m_grid->GetStoredStyle(row, GetIdCol());
    if (!stored || !stored->Has(bq::GridStyle::kValue))
        return -1;
    return CAIdObject::ParseLeadingInt(stored->GetValue());
}

// Gives -1 for columns that stand for no field, such as the row header, the expander and the
// filler, as their index falls outside the column list.
int CAGuestsGridImpl::GetColFieldId(int col) const
{
    const CAEvent* event = GetCurrentEvent();
    if (!event)
        return -1;
    const CAIdList& columns = event->GetColumns(m_kind);
    const int index = GetFieldIndex(col);
    if (index < 0 || index >= columns.GetSize())
        return -1;
    return columns[index];
}

CAGuest* CAGuestsGridImpl::GetRowGuest(int row) const
{
    CAEvent* event = GetCurrentEvent();
    return event ? event->m_guests.Find(GetRowItemId(row)) : nullptr;
}

CAGroup* CAGuestsGridImpl::GetRowGroup(int row) const
{
    CAEvent* event = GetCurrentEvent();
    return event ? event->m_groups.Find(GetRowItemId(row)) : nullptr;
}

CASeater* CAGuestsGridImpl::GetRowSeater(int row) const
{
    CAEvent* event = GetCurrentEvent();
    return event ? event->m_seaters.Find(GetRowItemId(row)) : nullptr;
}

CAIdObject* CAGuestsGridImpl::GetRowItem(int row) const
{
    CAEvent* event = GetCurrentEvent();
    return event ? event->GetItem(m_kind, GetRowItemId(row)) : nullptr;
}

CAField* CAGuestsGridImpl::GetColField(int col) const
{
    CAEvent* event = GetCurrentEvent();
    return event ? event->m_fields.Find(GetColFieldId(col)) : nullptr;
}

int CAGuestsGridImpl::GetFirstVisibleCol() const
{
    const CAEvent* event = GetCurrentEvent();
    if (!event)
        return -1;
    const CAIdList& columns = event->GetColumns(m_kind);
    for (int j = 0; j < columns.GetSize(); ++j)
        if (const CAField* field = event->m_fields.Find(columns[j]); field && field->IsVisibleIn(m_kind))
            return GetGridCol(j);
    return -1;
}

// Differs from GetFirstVisibleCol in passing over read-only fields. It judges the field alone, so
// the result can still be a locked cell in the first row of a group or seater sheet.
int CAGuestsGridImpl::GetFirstEditableCol() const
{
    const CAEvent* event = GetCurrentEvent();
    if (!event)
        return -1;
    const CAIdList& columns = event->GetColumns(m_kind);
    for (int j = 0; j < columns.GetSize(); ++j)
        if (const CAField* field = event->m_fields.Find(columns[j]);
            field && field->IsVisibleIn(m_kind) && !field->IsReadOnly())
            return GetGridCol(j);
    return -1;
}

// --- Nested grids ---

int CAGuestsGridImpl::GetParentId() const
{
    // The id remembered by Reload comes first, so the answer does not depend on the parent grid
    // once the nested grid is loaded. Before that, it is found through the parent's row.
    if (m_parentId > 0)
        return m_parentId;
    const int parentRow = GetParentRow();
    if (parentRow < 0)
        return m_parentId;
    const CAGuestsGridImpl* parent = GetImpl(m_grid->GetParentGrid());
    return parent ? parent->GetRowItemId(parentRow) : m_parentId;
}

CAGroup* CAGuestsGridImpl::GetParentGroup() const
{
    CAEvent* event = GetCurrentEvent();
    return event ? event->m_groups.Find(GetParentId()) : nullptr;
}

CASeater* CAGuestsGridImpl::GetParentSeater() const
{
    CAEvent* event = GetCurrentEvent();
    return event ? event->m_seaters.Find(GetParentId()) : nullptr;
}

int CAGuestsGridImpl::GetParentRow() const
{
    // A negative result marks a grid that is not placed under a parent row; Reload then leaves a
    // nested kind empty and gives its header no height.
    if (!m_grid || !m_grid->GetParentGrid() || m_grid->GetParentLogicalRow() < 0)
        return -1;
    return bq::GridCore::ParentRowOf(m_grid->GetParentLogicalRow());
}

CAGuestsGridImpl* CAGuestsGridImpl::GetOwnerImpl()
{
    if (m_grid)
        if (CAGuestsGridImpl* parent = GetImpl(m_grid->GetParentGrid()))
            return parent;
    return this;
}

// Passes true to the grid, which makes the nested grid if there is none yet. Code that must not
// create one uses FindChildImpl, which passes false. An item row and its companion both lead to
// the same nested grid through the logical row.
bq::GridCore* CAGuestsGridImpl::GetChildGrid(int row)
{
    if (!m_grid || (m_kind != CAKind::kGroup && m_kind != CAKind::kSeater) || row < GetFirstDataRow())
        return nullptr;
    return m_grid->GetChildGrid(bq::GridCore::LogicalRowOf(row), true);
}

CAGuestsGridImpl* CAGuestsGridImpl::GetChildImpl(int row)
{
    return GetImpl(GetChildGrid(row));
}

CAGuestsGridImpl* CAGuestsGridImpl::FindChildImpl(int row) const
{
    if (!m_grid || (m_kind != CAKind::kGroup && m_kind != CAKind::kSeater) || row < GetFirstDataRow())
        return nullptr;
    return GetImpl(m_grid->GetChildGrid(bq::GridCore::LogicalRowOf(row), false));
}

// --- Cells ---

bool CAGuestsGridImpl::GetCellStyle(int row, int col, bq::GridStyle& style) const
{
    if (col < GetFirstFieldCol() || row < GetFirstDataRow())
        return false;
    // A companion row shows its nested grid (or nothing), never values.
    if (m_kind != CAKind::kGuest && row % 2 == 0)
        return false;
    const int id = GetRowItemId(row);
    if (id < 1)
        return false;
    const CAEvent* event = GetCurrentEvent();
    const CAField* field = event ? event->m_fields.Find(GetColFieldId(col)) : nullptr;
    if (!field)
        return true;
    style.Merge(GetFieldStyle(*field));
    // A row whose item has gone (its notice has not arrived yet) shows no
    // value.
    if (const CAIdObject* item = event->GetItem(m_kind, id))
        style.SetValue(item->GetFieldText(field->GetId()));
    // The first item of a group or seater sheet is locked and coloured here, whatever its field
    // styles say. StoreCell relies on this, as it reads the resulting style to refuse edits.
    if ((m_kind == CAKind::kGroup || m_kind == CAKind::kSeater) && row == GetFirstDataRow())
        style.SetReadOnly(true).SetTextColour(kUnassignedTextColour);
    return true;
}

// Decides where a written style goes: Default is returned for headers and other cells outside the
// fields, Handled when the request ends here, and Refused when the text does not suit the field.
// The order matters, because the id and read-only tests come before anything is changed.
bq::GridStoreResult CAGuestsGridImpl::StoreCell(int row, int col, const bq::GridStyle& style, int type)
{
    using bq::GridStoreResult;
    if (style.Has(bq::GridStyle::kValue))
    {
        if (col == GetIdCol())
        {
            // The first write to an id cell finds no stored value and goes on, which is how
            // SetIdCell fills a new row; later writes are dropped without an error.
            const bq::GridStyle* stored = m_grid->GetStoredStyle(row, col);
            if (stored && stored->Has(bq::GridStyle::kValue))
                return GridStoreResult::Handled; // an id is never overwritten
        }
        else if (row >= GetFirstDataRow())
        {
            // The composed style is asked, not the field's flags, because a cell can also be
            // locked by its row. A locked cell reports Handled, so the write is dropped without
            // being reported as bad input.
            const bq::GridStyle current = m_grid->GetStyle(row, col);
            if (!current.GetEnabled() || current.GetReadOnly())
                return GridStoreResult::Handled;
        }
    }
    if (col < GetFirstFieldCol() || row < GetFirstDataRow() || GetColFieldId(col) <= 0)
        return GridStoreResult::Default;
    // A style without a value is dropped for field cells, since GetCellStyle takes their looks
    // from the field each time and a stored copy would have no use.
    if (type < 0 || !style.Has(bq::GridStyle::kValue))
        return GridStoreResult::Handled;

    CAIdObject* item = GetRowItem(row);
    const CAField* field = GetColField(col);
    if (!item || !field)
        return GridStoreResult::Handled;
    if (!CheckFieldValue(*field, style.GetValue()))
        return GridStoreResult::Refused;
    // One undo step with its change notice; the grid redraws through the
    // notice.
    item->SetFieldText(field->GetId(), style.GetValue());
    return GridStoreResult::Handled;
}

// Tests the text before it reaches the model. Integer and currency fields must parse within the
// full range of their type; other types are accepted as they are. Returning false makes StoreCell
// refuse the edit, leaving the item unchanged.
bool CAGuestsGridImpl::CheckFieldValue(const CAField& field, const std::string& text)
{
    bool taken = true;
    int wasHex = 0;
    // Both may be left empty.
    if (field.m_type.m_type == CAFieldType::kInteger)
    {
        std::int32_t value = 0;
        taken = ParseInt(text, value, INT32_MIN, INT32_MAX, 0, &wasHex);
    }
    else if (field.m_type.m_type == CAFieldType::kCurrency)
    {
        double value = 0.0;
        taken = ParseDouble(text, value, -DBL_MAX, DBL_MAX, 0.0, &wasHex);
    }
    // The model reads a field's number as decimal digits: "0x10" would be
    // read back as 0.
    if (taken && wasHex)
    {
        GetUIState().SetError(kIllegalNumberMessage);
        return false;
    }
    return taken;
}

// Stores the header text and sets the width in one go, so a column that is inserted or moved needs
// no separate width step. The width is counted in average characters of this grid and may differ
// between kinds for the same field.
void CAGuestsGridImpl::SetColumnHeader(int row, int col, const CAField& field, int kind)
{
    bq::GridStyle header;
    header.SetControl(bq::GridControl::Header).SetValue(field.m_name).SetReadOnly(true);
    m_grid->StoreStyle(row, col, header);
    m_grid->SetColWidth(col, ColumnWidth(field, kind));
}

int CAGuestsGridImpl::ColumnWidth(const CAField& field, int kind) const
{
    return field.GetWidthIn(kind) * m_grid->GetAverageCharWidth();
}

void CAGuestsGridImpl::ProtectRowHeader(int row)
{
    bq::GridStyle locked;
    locked.SetReadOnly(true);
    m_grid->StoreStyle(row, 0, locked);
}

// Replaces the style held by the field, which the grids showing that field share. It must run
// again after a field's type, choices or flags change, because GetFieldStyle builds a style just
// when there is none.
void CAGuestsGridImpl::ApplyFieldStyle(const CAField& field)
{
    field.SetColumnStyle(BuildFieldStyle(field));
}

const bq::GridStyle& CAGuestsGridImpl::GetFieldStyle(const CAField& field)
{
    if (!field.GetColumnStyle())
        ApplyFieldStyle(field);
    // The cast holds because BuildFieldStyle makes the style that ApplyFieldStyle puts there. The
    // reference is meant for immediate use, since a later ApplyFieldStyle replaces the style
    // behind it.
    return *static_cast<const bq::GridStyle*>(field.GetColumnStyle().get());
}

// Writes the id that GetRowItemId later reads back, so a row without this call counts as having no
// item. It needs an open event; callers have established that before they get here.
void CAGuestsGridImpl::SetIdCell(int row, int id)
{
    const CAEvent* event = GetCurrentEvent();
    const CAIdList& columns = event->GetColumns(m_kind);
    // A copy of the ID field's column style: the id never goes into the
    // field's own style, which every grid shares.
    bq::GridStyle style;
    if (!columns.IsEmpty())
        if (const CAField* idField = event->m_fields.Find(columns[0]))
            style = GetFieldStyle(*idField);
    std::string text;
    FormatString(text, "%u", static_cast<unsigned>(id));
    style.SetValue(text);
    m_grid->StoreStyle(row, GetIdCol(), style);
}

// --- Loading ---

void CAGuestsGridImpl::SetUpLayout()
{
    if (!IsTwoLevelKind(m_kind))
        return;
    m_grid->SetTwoLevel(true, GetIdCol());
    // The program's headers are in row 1; the grid's own header row stays
    // out of sight.
    m_grid->HideRows(0, 0);
    m_grid->SetFrozenRows(3, 3);
    m_grid->SetFrozenCols(3, 2);
    bq::GridStyle filler;
    filler.SetControl(bq::GridControl::Static).SetReadOnly(true);
    m_grid->SetColStyle(m_grid->GetColCount(), &filler);
    // The band of column headers runs on over it to the right edge.
    bq::GridStyle header;
    header.SetControl(bq::GridControl::Header).SetReadOnly(true);
    m_grid->StoreStyle(GetHeaderRow(), m_grid->GetColCount(), header);
}

// Rebuilds the grid from the model: first the ids in display order, then the counts, layout,
// headers and field styles, and last the id of each row. The counts must come before any cell is
// stored, as the rows and columns have to exist by then.
void CAGuestsGridImpl::Reload()
{
    CAEvent* event = GetCurrentEvent();
    if (!m_grid || !event)
        return;
    bq::WaitCursor wait;
    // The parent id is refreshed on each load instead of being kept, so a nested grid follows its
    // parent row if that row now holds another item.
    if (IsNestedKind(m_kind) && GetParentRow() >= 0)
        if (const CAGuestsGridImpl* parent = GetImpl(m_grid->GetParentGrid()))
            m_parentId = parent->GetRowItemId(GetParentRow());

    // The ids of the rows, in display order.
    std::vector<int> ids;
    if (IsNestedKind(m_kind))
    {
        if (GetParentRow() >= 0)
        {
            if (m_kind == CAKind::kGroupGuests)
            {
                if (const CAGroup* group = event->m_groups.Find(m_parentId))
                    ids.assign(group->m_members.begin(), group->m_members.end());
            }
            else if (const CASeater* seater = event->m_seaters.Find(m_parentId))
                ids.assign(seater->m_seated.begin(), seater->m_seated.end());
        }
    }
    else
    {
        const int sheet = GetSheetIndex();
        // A sheet index outside the list leaves the ids empty, so the grid is cleared down to its
        // headers instead of keeping old rows.
        if (sheet >= 0 && sheet < event->GetSheets(m_kind).GetSize())
        {
            const int count = event->GetSheetItemCount(m_kind, sheet);
            ids.reserve(static_cast<std::size_t>(count));
            for (int position = 0; position < count; ++position)
                ids.push_back(event->GetSheetItemId(m_kind, sheet, position));
        }
    }
    // The row count follows from the same lists, so that the grid is in step
    // with them even when they do not match a count the model keeps.
    const int rows = m_kind == CAKind::kGuest ? static_cast<int>(ids.size()) : 2 * static_cast<int>(ids.size()) + 2;
    m_grid->SetColCount(GetColCount());
    m_grid->SetRowCount(rows);
    SetUpLayout();

    const int headerRow = GetHeaderRow();
    const int rowHeight = m_grid->GetDefaultRowHeight();
    ProtectRowHeader(headerRow);
    // Room for the positions of the largest sheets.
    m_grid->SetColWidth(0, kRowHeaderChars * m_grid->GetAverageCharWidth());
    if (m_kind == CAKind::kGuest)
        m_grid->SetRowHeight(0, kHeaderHeightFactor * rowHeight);
    else if (!IsNestedKind(m_kind))
    {
        m_grid->SetColWidth(1, kExpanderWidth);
        m_grid->SetRowHeight(1, kHeaderHeightFactor * rowHeight);
    }
    else
    {
        m_grid->SetColWidth(1, 0);
        // A nested grid that has no parent row shows no header band, as there is no group or
        // seater whose guests it could list.
        m_grid->SetRowHeight(1, GetParentRow() >= 0 ? kHeaderHeightFactor * rowHeight : 0);
    }

    const CAIdList& columns = event->GetColumns(m_kind);
    for (int j = 0; j < columns.GetSize(); ++j)
    {
        const CAField* field = event->m_fields.Find(columns[j]);
        if (!field)
            continue;
        SetColumnHeader(headerRow, GetGridCol(j), *field, m_kind);
        ApplyFieldStyle(*field);
    }

    // The loop counts from 1 because GetGridRow treats 0 as the header; the matching id is
    // therefore at n - 1.
    for (std::size_t n = 1; n <= ids.size(); ++n)
    {
        const int row = GetGridRow(static_cast<int>(n));
        SetIdCell(row, ids[n - 1]);
        ProtectRowHeader(row);
    }

    // Nested grids are left without a current cell on loading, so making one does not place a
    // second current cell beside that of the parent.
    if (!IsNestedKind(m_kind) && !ids.empty())
        m_grid->SetCurrentCell(GetFirstDataRow(), GetFirstVisibleCol(), kRefreshFlags);
}

// The lock spans the whole load, so the many stores in Reload lead to one redraw at the end. It
// also releases the lock taken in Attach.
void CAGuestsGridImpl::InitGrid()
{
    if (!m_grid)
        return;
    m_grid->LockUpdate(true);
    Reload();
    m_grid->StandardStyle().SetWrapText(false).SetAllowEnter(true);
    m_grid->LockUpdate(false);
    m_grid->RedrawAll();
}

// Ends the edit in this grid and then, when the current cell is on a companion row, in the nested
// grid there. False means a value was not accepted and the edit is still open, so callers give up
// whatever they were about to do.
bool CAGuestsGridImpl::CommitEdit()
{
    if (!m_grid)
        return true;
    if (!m_grid->EndEdit(true))
        return false;
    if ((m_kind == CAKind::kGroup || m_kind == CAKind::kSeater) && m_grid->HasCurrentCell())
    {
        const int row = m_grid->GetCurrentCell().row;
        // A companion row can be current without a nested grid having been made; FindChildImpl
        // then gives null and there is no further edit to end.
        if (bq::GridCore::IsCompanionRow(row))
            if (CAGuestsGridImpl* child = FindChildImpl(row))
                return child->CommitEdit();
    }
    return true;
}

// Used after rows are removed. With 3 groups in 8 rows and row 7 current, removing the last leaves
// 6 rows and the cell moves up one item to row 5. When no item is left, row 3 would become row 1,
// a header, so the current cell is dropped.
void CAGuestsGridImpl::KeepCurrentCellInRange()
{
    if (!m_grid || !m_grid->HasCurrentCell())
        return;
    const bq::GridCell cell = m_grid->GetCurrentCell();
    if (cell.row <= m_grid->GetRowCount())
        return;
    const int row = cell.row - GetRowStep();
    if (row < GetFirstDataRow() || row > m_grid->GetRowCount())
        m_grid->ResetCurrentCell();
    else
        m_grid->SetCurrentCell(row, cell.col, kMoveFlags);
}

// --- What the user does with the whole grid ---

int CAGuestsGridImpl::GetActiveKind() const
{
    // When the current cell is on a companion row the user is working in the nested grid, so its
    // kind is reported in place of this grid's.
    if ((m_kind == CAKind::kGroup || m_kind == CAKind::kSeater) && m_grid && m_grid->HasCurrentCell() &&
        bq::GridCore::IsCompanionRow(m_grid->GetCurrentCell().row))
        return m_kind + 2;
    return m_kind;
}

void CAGuestsGridImpl::SelectAllCells()
{
    // An open edit must be accepted and the current cell moved to the header corner before the
    // selection is made; if either fails, the selection is left as it was.
    if (!m_grid || !CommitEdit() || !m_grid->SetCurrentCell(GetHeaderRow(), 0, 0))
        return;
    m_grid->SelectAll();
}

bool CAGuestsGridImpl::IsHeaderCorner(int row, int col) const
{
    return IsTwoLevelKind(m_kind) && row == GetHeaderRow() && col == 0;
}

void CAGuestsGridImpl::ClickHeaderCorner()
{
    if (!m_grid || !CommitEdit() || !m_grid->SetCurrentCell(GetHeaderRow(), 0, 0))
        return;
    if (m_grid->IsTableSelected())
        m_grid->ClearSelection();
    else
        m_grid->SelectAll();
}

// False means the request could not be carried out, because of the kind of grid or an edit that
// would not end. A row outside the items returns true with nothing changed.
bool CAGuestsGridImpl::ExpandRow(int row, bool expand)
{
    if (!m_grid || (m_kind != CAKind::kGroup && m_kind != CAKind::kSeater) || !CommitEdit())
        return false;
    if (row < GetFirstDataRow() || row > m_grid->GetRowCount())
        return true;
    m_grid->SetExpanded(bq::GridCore::LogicalRowOf(row), expand);
    return true;
}

bool CAGuestsGridImpl::ExpandAll(bool expand)
{
    if (!m_grid || (m_kind != CAKind::kGroup && m_kind != CAKind::kSeater) || !CommitEdit())
        return false;
    bq::WaitCursor wait;
    // One layout and one redraw for the whole sheet, not one per item.
    const bool wasLocked = m_grid->LockUpdate(true);
    const int count = m_grid->GetLogicalRowCount();
    for (int logicalRow = 1; logicalRow <= count; ++logicalRow)
        m_grid->SetExpanded(logicalRow, expand);
    m_grid->LockUpdate(wasLocked);
    return true;
}

// --- Grid hooks ---

void CAGuestsGridImpl::QueryCellStyle(const bq::GridCore&, int row, int col, bq::GridStyle& style)
{
    if (row < GetFirstDataRow())
        return;
    const bool itemRow = m_kind == CAKind::kGuest || row % 2 == 1;
    if (col == 0)
    {
        if (itemRow)
            style.SetValue(std::to_string(GetItemIndex(row) + 1));
        return;
    }
    if (col == 1 && (m_kind == CAKind::kGroup || m_kind == CAKind::kSeater))
    {
        if (itemRow)
            style.SetControl(bq::GridControl::PlusMinus)
                .SetReadOnly(true)
                .SetValue(m_grid->IsExpanded(bq::GridCore::LogicalRowOf(row)) ? "1" : "0");
        return;
    }
    GetCellStyle(row, col, style);
}

bq::GridStoreResult CAGuestsGridImpl::StoreCellStyle(bq::GridCore&, int row, int col, const bq::GridStyle& style,
                                                     int type)
{
    return StoreCell(row, col, style, type);
}

// Makes the nested grid without loading it. The metrics are copied first because loading works out
// row heights and column widths from them.
std::unique_ptr<bq::GridCore> CAGuestsGridImpl::CreateChildGrid(bq::GridCore&, int logicalRow)
{
    if ((m_kind != CAKind::kGroup && m_kind != CAKind::kSeater) || logicalRow < 1)
        return nullptr;
    auto child = std::make_unique<CANestedGuestGrid>(m_kind + 2);
    // The nested grid draws in the same metrics as its parent.
    child->SetDefaultRowHeight(m_grid->GetDefaultRowHeight());
    child->SetAverageCharWidth(m_grid->GetAverageCharWidth());
    child->SetDefaultColWidth(m_grid->GetDefaultColWidth());
    return child;
}

// Loading waits until this hook because Reload finds the group or seater through the parent grid,
// which a grid just constructed does not have yet.
void CAGuestsGridImpl::OnChildGridCreated(bq::GridCore&, int, bq::GridCore& child)
{
    if (CAGuestsGridImpl* impl = GetImpl(&child))
        impl->InitGrid();
}

// Keeps one selection among a parent grid and its nested grids: selecting in one clears the others
// before the new range takes effect. The range is also changed in place so that it covers whole
// items.
void CAGuestsGridImpl::OnSelectRange(bq::GridCore& grid, bq::GridRange& range)
{
    if (!IsTwoLevelKind(m_kind))
        return;
    if (IsNestedKind(m_kind))
    {
        if (bq::GridCore* parent = grid.GetParentGrid())
        {
            parent->ClearSelection();
            for (const auto& [logicalRow, sibling] : parent->GetChildGrids())
                if (sibling != &grid)
                    sibling->ClearSelection();
        }
    }
    else
    {
        for (const auto& [logicalRow, child] : grid.GetChildGrids())
            child->ClearSelection();
    }
    if (range.IsRows())
    {
        // An item row and its companion go together.
        if (range.top > 0 && range.top % 2 == 0)
            --range.top;
        if (range.bottom % 2 == 1)
            ++range.bottom;
    }
}

// Looks left from the hit column through columns of zero width and picks the nearest whose field
// is visible in this kind, so a column narrowed to nothing can still be reached. Hidden fields are
// passed over, and the first column with some width ends the search with -1.
int CAGuestsGridImpl::AdjustColumnHit(const bq::GridCore& grid, int col)
{
    const CAEvent* event = GetCurrentEvent();
    if (!event)
        return -1;
    for (int c = col - 1; c >= GetIdCol() && grid.GetColWidth(c) == 0; --c)
    {
        const CAField* field = event->m_fields.Find(GetColFieldId(c));
        if (!field)
            return -1;
        if (field->IsVisibleIn(m_kind))
            return c;
    }
    return -1;
}

// --- Change notices ---

int CAGuestsGridImpl::PosInSheet(const CAIdObject& item) const
{
    const CAEvent* event = GetCurrentEvent();
    const int sheet = GetSheetIndex();
    if (!event || sheet < 0 || sheet >= event->GetSheets(m_kind).GetSize())
        return -1;
    int pos = -1;
    if (m_kind == CAKind::kGuest)
        pos = event->GetGuestPosInSheet(sheet, item.GetId());
    else if (m_kind == CAKind::kGroup)
        pos = event->GetGroupPosInSheet(sheet, item.GetId());
    else if (m_kind == CAKind::kSeater)
        pos = event->GetSeaterPosInSheet(sheet, item.GetId());
    // An item of another sheet gives a position outside this one.
    return pos >= 0 && pos < event->GetSheetItemCount(m_kind, sheet) ? pos : -1;
}

// One item row of this grid: redraw, insert or remove it. `listKind` is the
// column list the changed field is looked up in.
void CAGuestsGridImpl::ApplyItemNotice(int op, int row, int id, int fieldId, int listKind)
{
    const CAEvent* event = GetCurrentEvent();
    switch (op)
    {
    case ModelChange::kChanged:
        if (row > m_grid->GetRowCount())
            return;
        // Field id 0 stands for the whole item and redraws its row. A particular field redraws one
        // cell, or nothing if it is not among the columns.
        if (fieldId == 0)
            m_grid->RedrawRows(row, row);
        else if (const int index = event->GetColumns(listKind).Find(fieldId); index >= 0)
            m_grid->RedrawRange(bq::GridRange::Cell(row, GetGridCol(index)));
        break;
    case ModelChange::kInserted:
        // A new item may stand directly after the last row: with 2 groups in 6 rows, a third goes
        // in at row 7. Anything further would leave a gap and is ignored.
        if (row > m_grid->GetRowCount() + 1)
            return;
        // In a two-level grid the companion row is inserted together with the item row, which
        // keeps item rows odd as the row arithmetic expects. The id follows before the redraw,
        // because cells without one show no values.
        m_grid->InsertRows(row, GetRowStep());
        SetIdCell(row, id);
        m_grid->RedrawRows(row, row);
        ProtectRowHeader(row);
        break;
    case ModelChange::kDeleted:
        if (row > m_grid->GetRowCount())
            return;
        if (m_kind == CAKind::kGuest)
            m_grid->RemoveRows(row, row);
        else
            m_grid->RemoveLogicalRows(bq::GridCore::LogicalRowOf(row), bq::GridCore::LogicalRowOf(row));
        KeepCurrentCellInRange();
        break;
    default:
        break;
    }
}

void CAGuestsGridImpl::ApplyNestedGuestNotice(int op, int parentPos, int guestPos, const CAGuest& guest,
                                              int fieldId)
{
    if (parentPos < 0 || guestPos < 0)
        return;
    // Only a nested grid that exists follows the notice. One made later is
    // loaded from the model as it is then, so making it here would show an
    // inserted guest twice.
    CAGuestsGridImpl* child = FindChildImpl(2 * parentPos + 3);
    if (!child)
        return;
    child->ApplyItemNotice(op, 2 * guestPos + 3, guest.GetId(), fieldId, child->m_kind);
}

// A guest grid applies the notice to its own row, while a group or seater grid passes it to the
// nested grid under the item the guest belongs to. For a removal the guest must therefore still
// carry the id of the group or seater it is leaving.
void CAGuestsGridImpl::OnGuestChanged(int code, CAGuest* guest, int fieldId)
{
    const CAEvent* event = GetCurrentEvent();
    if (!m_grid || !guest || !event)
        return;
    const int op = ModelChange::OperationOf(code);
    switch (m_kind)
    {
    case CAKind::kGuest:
    {
        const int pos = PosInSheet(*guest);
        // A guest inserted at the end of the sheet stands one past the rows
        // the grid has until the row is inserted.
        if (pos >= 0)
            ApplyItemNotice(op, pos + 1, guest->GetId(), fieldId, CAKind::kGuest);
        break;
    }
    case CAKind::kGroup:
        if (const CAGroup* group = event->m_groups.Find(guest->m_groupId))
            ApplyNestedGuestNotice(op, PosInSheet(*group), event->GetGuestPosInGroup(group->GetId(), guest->GetId()),
                                   *guest, fieldId);
        break;
    case CAKind::kSeater:
        if (const CASeater* seater = event->m_seaters.Find(guest->m_seaterId))
            ApplyNestedGuestNotice(op, PosInSheet(*seater),
                                   event->GetGuestSeatIndex(seater->GetId(), guest->GetId()), *guest, fieldId);
        break;
    default:
        // Nested grids are reached through their parent grid.
        break;
    }
}

// Groups of another sheet have no position here and are ignored, so the notice can be given to the
// grid of any sheet.
void CAGuestsGridImpl::OnGroupChanged(int code, CAGroup* group, int fieldId)
{
    if (!m_grid || !group || m_kind != CAKind::kGroup)
        return;
    const int pos = PosInSheet(*group);
    if (pos >= 0)
        ApplyItemNotice(ModelChange::OperationOf(code), 2 * pos + 3, group->GetId(), fieldId, CAKind::kGroup);
}

void CAGuestsGridImpl::OnSeaterChanged(int code, CASeater* seater, int fieldId)
{
    if (!m_grid || !seater || m_kind != CAKind::kSeater)
        return;
    const int pos = PosInSheet(*seater);
    if (pos >= 0)
        ApplyItemNotice(ModelChange::OperationOf(code), 2 * pos + 3, seater->GetId(), fieldId, CAKind::kSeater);
}

// Applies a change of the column list or of one field. The column is found through the model's
// list, so on insertion the field must already be in it, and on deletion it must not have been
// taken out yet.
void CAGuestsGridImpl::OnFieldChanged(int code, CAField* field, int oldIndex)
{
    const CAEvent* event = GetCurrentEvent();
    if (!m_grid || !field || !event)
        return;
    const int op = ModelChange::OperationOf(code);
    // A field that is not of this kind changes no column here, but is passed on to the existing
    // nested grids if it is one of theirs.
    if (!field->BelongsToViewKind(m_kind))
    {
        // A guest field of a groups or seaters grid is its nested grids'.
        // Those that do not exist yet take the columns when they are made.
        const int nestedKind = m_kind + 2;
        if ((m_kind == CAKind::kGroup || m_kind == CAKind::kSeater) && field->BelongsToViewKind(nestedKind))
        {
            const auto children = m_grid->GetChildGrids();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                if (CAGuestsGridImpl* child = GetImpl(it->second))
                    child->OnFieldChanged(code, field, oldIndex);
        }
        return;
    }

    const CAIdList& columns = event->GetColumns(m_kind);
    const int index = columns.Find(field->GetId());
    if (index < 0)
        return;
    const int col = GetGridCol(index);
    const int headerRow = GetHeaderRow();
    switch (op)
    {
    case ModelChange::kChanged:
        if (!field->IsVisibleIn(m_kind) || col > m_grid->GetColCount())
            return;
        SetColumnHeader(headerRow, col, *field, m_kind);
        ApplyFieldStyle(*field);
        if (m_grid->GetRowCount() >= GetFirstDataRow())
            m_grid->SetStyleRange(
                bq::GridRange::CellRange(GetFirstDataRow(), col, m_grid->GetRowCount(), col),
                GetFieldStyle(*field));
        if (m_grid->HasCurrentCell())
            m_grid->SetCurrentCell(m_grid->GetCurrentCell().row, m_grid->GetCurrentCell().col, kRefreshFlags);
        m_grid->RedrawRange(bq::GridRange::ColRange(col, col));
        break;
    case ModelChange::kInserted:
        m_grid->InsertCols(col, 1);
        SetColumnHeader(headerRow, col, *field, m_kind);
        ApplyFieldStyle(*field);
        break;
    case ModelChange::kDeleted:
        m_grid->RemoveCols(col, col);
        m_grid->RedrawAll();
        break;
    case ModelChange::kMoved:
    {
        if (oldIndex == index || oldIndex < 0)
            return;
        const int oldCol = GetGridCol(oldIndex);
        // A grid that already shows the field at its new place (it was
        // moved here first) changes nothing.
        if (oldCol > m_grid->GetColCount() || m_grid->GetValue(headerRow, oldCol) != field->m_name)
            return;
        // Removing first makes the new index right as it stands, since it counts places in the
        // finished list. Moving A from index 0 to 2 in A B C D takes out column 2 and inserts at
        // column 4 of a two-level grid, giving B C A D.
        m_grid->RemoveCols(oldCol, oldCol);
        m_grid->InsertCols(col, 1);
        SetColumnHeader(headerRow, col, *field, m_kind);
        ApplyFieldStyle(*field);
        // The columns between the two places have shifted by one, so the whole span is redrawn and
        // not just the moved column.
        m_grid->RedrawRange(bq::GridRange::ColRange(std::min(oldCol, col), std::max(oldCol, col)));
        if (m_grid->HasCurrentCell())
            m_grid->SetCurrentCell(m_grid->GetCurrentCell().row, m_grid->GetCurrentCell().col, kRefreshFlags);
        break;
    }
    case ModelChange::kColumnLayout:
        // A layout change touches the width alone; header text, field style and cell contents stay
        // as they are.
        if (col <= m_grid->GetColCount())
            m_grid->SetColWidth(col, ColumnWidth(*field, m_kind));
        break;
    default:
        break;
    }
}
