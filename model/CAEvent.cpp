/*
 * Builds a new event with its starting values and picks the list that belongs to an item or view
 * kind. The constructor fills in defaults first and may then overwrite them with a built-in
 * template, so the template list must be filled before an index is set. The kind lookups keep
 * their choice in the const overloads, and the others forward to them. An unlisted kind falls
 * through to a default list and raises no error.
 */
#include "model/CAEvent.h"

#include <ctime>

#include "common/TextUtil.h"
#include "platform/core/InvalidArgument.h"

namespace {

// Today's local date at 19:00:00, when most events start.
bq::DateTime TodayAtSevenPm() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // A failed conversion gives the null date, so m_date can start out null.
    if (!localtime_r(&now, &local)) return bq::DateTime::NullDate();
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return bq::DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 19, 0, 0);
}

}  // namespace

CAEvent::CAEvent() : m_date(TodayAtSevenPm()) {
    // The first seater type, the one an unbound seater shows.
    m_seaterTypes.Add(CASeaterType(1, CASeaterType::kUnknownNameId, CASeaterType::kShapeNone, 0, 0,
                                   10.0f, 10.0f, CASeaterType::kUnitFeet));
    SetDefaultCardTypes(false);
    SetDefaultCardPrint();

    if (NewEventTemplateIndex != -1) {
        const std::vector<CAEvent>& templates = GetEventTemplates();
        // The sign is tested before the cast, which would turn -2 into a huge index. An empty list
        // refuses index 0 too.
        if (NewEventTemplateIndex < 0 || static_cast<std::size_t>(NewEventTemplateIndex) >= templates.size())
            throw bq::InvalidArgument("no built-in event template of that index");
        *this = templates[static_cast<std::size_t>(NewEventTemplateIndex)];
    }
}

std::string CAEvent::GetTypeName(int eventType) {
    // A kind outside the list (a damaged file) must not name some other
    // string of the table.
    if (eventType < 0 || eventType >= kEventTypeCount) return std::string();
    // Kind 11, the last one accepted, loads string 311.
    return LoadResString(kFirstTypeNameId + eventType);
}

std::string CAEvent::GetTypeName() const { return GetTypeName(m_eventType); }

int CAEvent::GetItemCount(int itemKind) const { return GetOrder(itemKind).GetSize(); }

CAIdList& CAEvent::GetColumns(int viewKind) {
    // The cast to const selects the other overload; without it this function would call itself
    // forever.
    return const_cast<CAIdList&>(static_cast<const CAEvent*>(this)->GetColumns(viewKind));
}

const CAIdList& CAEvent::GetColumns(int viewKind) const {
    switch (viewKind) {
    case CAKind::kGuest: return m_guestColumns;
    case CAKind::kGroup: return m_groupColumns;
    case CAKind::kSeater: return m_seaterColumns;
    case CAKind::kGroupGuests: return m_groupGuestColumns;
    default: return m_seaterGuestColumns;
    }
}

CAIdList& CAEvent::GetOrder(int itemKind) {
    return const_cast<CAIdList&>(static_cast<const CAEvent*>(this)->GetOrder(itemKind));
}

const CAIdList& CAEvent::GetOrder(int itemKind) const {
    switch (itemKind) {
    case CAKind::kGroup: return m_groupOrder;
    case CAKind::kSeater: return m_seaterOrder;
    // Kinds 4 and 5 land here as well, although GetSheets gives them group and seater sheets, so
    // an order and its sheets must be fetched with the same item kind.
    default: return m_guestOrder;
    }
}

CASheetArray& CAEvent::GetSheets(int viewKind) {
    return const_cast<CASheetArray&>(static_cast<const CAEvent*>(this)->GetSheets(viewKind));
}

const CASheetArray& CAEvent::GetSheets(int viewKind) const {
    switch (viewKind) {
    case CAKind::kGroup:
    case CAKind::kGroupGuests: return m_groupSheets;
    case CAKind::kSeater:
    case CAKind::kSeaterGuests: return m_seaterSheets;
    default: return m_guestSheets;
    }
}
