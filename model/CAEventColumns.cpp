// Columns of the views: the per-view lists of field ids and the operations
// the Columns dialog and the grids use on them.
//
// Column edits are not recorded for undo. Announcing them and marking the
// document modified is what keeps the views in step and makes closing offer
// to save them.

#include <string>

#include "common/TextUtil.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAModelChange.h"
#include "platform/core/InvalidArgument.h"

namespace
{
// The flag bits that place a field in views and item kinds (0 to 11); the
// availability bits and everything above stay when a field is taken out.
constexpr std::uint32_t kPlacementBits = 0xFFF;

bool IsGuestViewKind(int viewKind)
{
    return viewKind != CAKind::kGroup && viewKind != CAKind::kSeater;
}
} // namespace

int CAEvent::GetColumnsWidth(int viewKind) const
{
    if (viewKind < CAKind::kGuest || viewKind > CAKind::kSeaterGuests)
        return 0;
    int width = 0;
    for (int id : GetColumns(viewKind))
        if (const CAField* field = m_fields.Find(id))
            width += field->GetWidthIn(viewKind);
    return width;
}

int CAEvent::FindColumn(int viewKind, const std::string& text) const
{
    for (int id : GetColumns(viewKind))
        if (const CAField* field = m_fields.Find(id); field != nullptr && EqualsNoCase(field->m_name, text))
            return id;
    return -1;
}

void CAEvent::AddColumn(int viewKind, const CAField& field, int position)
{
    CAIdList& columns = GetColumns(viewKind);
    if (position == -1)
        position = columns.GetSize();
    if (position < 0 || position > columns.GetSize())
        throw bq::InvalidArgument("column position out of range");

    const int id = field.GetId();
    if (CAField* stored = m_fields.Find(id))
        stored->m_flags = field.m_flags;
    else
        m_fields.SetAt(id, field);
    columns.InsertAt(position, id);

    // A guest column added to one guest view is offered in all three. The
    // lists hold a field at most once, so one that is there already stays
    // where it is.
    if (IsGuestViewKind(viewKind))
        for (int other : {CAKind::kGuest, CAKind::kGroupGuests, CAKind::kSeaterGuests})
        {
            CAIdList& list = GetColumns(other);
            if (&list != &columns && list.Find(id) < 0)
                list.Add(id);
        }

    if (GetCurrentEvent() == this)
    {
        NotifyModelChange(ModelChange::kField | ModelChange::kInserted, {.field = m_fields.Find(id)});
        MarkCurrentDocModified();
    }
}

void CAEvent::MoveColumn(int viewKind, const CAField& field, int to)
{
    CAIdList& columns = GetColumns(viewKind);
    const int id = field.GetId();
    const int from = columns.Find(id);
    if (from < 0)
        throw bq::InvalidArgument("field is not a column of the view");
    if (to < 0 || to > columns.GetSize())
        throw bq::InvalidArgument("column index out of range");

    // Lands just before the column that was at `to`.
    const int target = from < to ? to - 1 : to;
    columns.RemoveAt(from);
    columns.InsertAt(target, id);

    if (GetCurrentEvent() == this)
    {
        CAField* stored = m_fields.Find(id);
        NotifyModelChange(ModelChange::kField | ModelChange::kMoved, {.oldIndex = from, .field = stored ? stored : const_cast<CAField*>(&field)});
        if (target != from)
            MarkCurrentDocModified();
    }
}

void CAEvent::DeleteField(const CAField& field, bool removeDefinition)
{
    // `field` may be the stored definition itself, which goes below.
    const int id = field.GetId();
    const std::uint32_t flags = field.m_flags;
    const bool current = GetCurrentEvent() == this;

    // Announced before anything changes, so that the views can still read
    // the field and its values.
    if (current)
    {
        CAField* stored = m_fields.Find(id);
        NotifyModelChange(ModelChange::kField | ModelChange::kDeleted, {.field = stored ? stored : const_cast<CAField*>(&field)});
    }

    if (flags & CAField::kFlagGuestColumn)
        for (int itemId : m_guestOrder)
            if (CAGuest* guest = m_guests.Find(itemId))
                guest->m_values.RemoveKey(id);
    if (flags & CAField::kFlagGroupColumn)
        for (int itemId : m_groupOrder)
            if (CAGroup* group = m_groups.Find(itemId))
                group->m_values.RemoveKey(id);
    if (flags & CAField::kFlagSeaterColumn)
        for (int itemId : m_seaterOrder)
            if (CASeater* seater = m_seaters.Find(itemId))
                seater->m_values.RemoveKey(id);

    for (CAIdList* list : {&m_guestColumns, &m_groupColumns, &m_groupGuestColumns, &m_seaterColumns,
                           &m_seaterGuestColumns})
        if (const int index = list->Find(id); index >= 0)
            list->RemoveAt(index);

    if (removeDefinition)
        m_fields.RemoveKey(id);
    else if (CAField* stored = m_fields.Find(id))
        stored->m_flags &= ~kPlacementBits;

    if (current)
        MarkCurrentDocModified();
}
