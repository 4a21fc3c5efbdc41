// The event record of the event file: items 1 to 47 in their stored order,
// the reading of every older file version with the repairs those files
// need, and the checks a loaded event must pass before the program works on
// it.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/CAEvent.h"
#include "platform/core/Archive.h"

namespace {

[[noreturn]] void Refuse(const std::string& why) {
    throw bq::ArchiveException(bq::ArchiveException::Generic, "inconsistent event file: " + why);
}

void Note(std::vector<std::string>* repairs, const std::string& what) {
    if (repairs) repairs->push_back(what);
}

// The largest length of the floor, a seater or the grid that a loaded file
// may hold, in feet or meters: far beyond any hall, far below what drawing
// coordinates can take.
constexpr float kMaxLength = 100000.0f;

// A length that must be positive and sane; anything else becomes `fallback`.
void CheckPositive(float& value, float fallback, const char* what, std::vector<std::string>* repairs) {
    if (std::isfinite(value) && value > 0.0f && value <= kMaxLength) return;
    Note(repairs, std::string(what) + " out of range, reset");
    value = fallback;
}

// A length that may be 0 (a space around a seater, a seater without depth).
void CheckLength(float& value, float fallback, const char* what, std::vector<std::string>* repairs) {
    if (std::isfinite(value) && value >= 0.0f && value <= kMaxLength) return;
    Note(repairs, std::string(what) + " out of range, reset");
    value = fallback;
}

void CheckDate(bq::DateTime& date, const char* what, std::vector<std::string>* repairs) {
    const bool knownStatus = date.status == bq::DateTime::Valid || date.status == bq::DateTime::Invalid ||
                             date.status == bq::DateTime::Null;
    if (knownStatus && (date.status != bq::DateTime::Valid || std::isfinite(date.days))) return;
    Note(repairs, std::string(what) + " unreadable, marked invalid");
    date = bq::DateTime{bq::DateTime::Invalid, 0.0};
}

// Ids of items count from 1; the counters hand out the next one, so the
// largest id must leave room for it.
bool UsableItemId(std::int32_t id) { return id > 0 && id < std::numeric_limits<std::int32_t>::max(); }

// Every id of the order list names an item of the map, once, and every item
// of the map is listed.
template <class Map>
void CheckOrder(const CAIdList& order, const Map& items, const char* kind) {
    if (order.GetSize() != items.GetCount()) Refuse(std::string(kind) + " order does not list every item once");
    std::unordered_set<int> seen;
    seen.reserve(static_cast<std::size_t>(order.GetSize()));
    for (int id : order) {
        if (!items.Contains(id)) Refuse(std::string(kind) + " order names a missing item");
        if (!seen.insert(id).second) Refuse(std::string(kind) + " order lists an item twice");
    }
}

// Keys are the items' own ids.
template <class Map>
std::int32_t CheckKeysAndLargestId(const Map& items, const char* kind) {
    std::int32_t largest = 0;
    for (const auto& entry : items) {
        if (entry.second.GetId() != entry.first) Refuse(std::string(kind) + " stored under another id");
        if (!UsableItemId(entry.first)) Refuse(std::string(kind) + " id out of range");
        if (entry.first > largest) largest = entry.first;
    }
    return largest;
}

// The sheets cut the order list into contiguous ranges: the first starts at
// 0 and each starts where the one before it ends at the latest.
void CheckSheetRanges(const CASheetArray& sheets, const CAIdList& order, const char* kind) {
    if (sheets.IsEmpty()) {
        if (!order.IsEmpty()) Refuse(std::string(kind) + " items without a sheet");
        return;
    }
    std::int32_t previous = 0;
    for (int i = 0; i < sheets.GetSize(); ++i) {
        const std::int32_t first = sheets[i].m_firstIndex;
        if ((i == 0 && first != 0) || first < previous || first > order.GetSize())
            Refuse(std::string(kind) + " sheet ranges out of order");
        previous = first;
    }
}

// A group or seater sheet that holds items has its unassigned item first, as
// its default id; an empty one has none.
void CheckDefaultIds(CASheetArray& sheets, const CAIdList& order, const char* kind,
                     std::vector<std::string>* repairs) {
    for (int i = 0; i < sheets.GetSize(); ++i) {
        CASheet& sheet = sheets[i];
        const int end = i + 1 < sheets.GetSize() ? sheets[i + 1].m_firstIndex : order.GetSize();
        if (end > sheet.m_firstIndex) {
            if (order[sheet.m_firstIndex] != sheet.m_defaultId)
                Refuse(std::string(kind) + " sheet without its unassigned item first");
        } else if (sheet.m_defaultId != -1) {
            Note(repairs, std::string(kind) + " sheet: link to a missing unassigned item removed");
            sheet.m_defaultId = -1;
        }
    }
}

// Drops ids without a definition and repeats from a column list; the
// values stay in the items, so nothing is lost but the column.
void CheckColumns(CAIdList& columns, const CAFieldMap& fields, const char* kind, std::vector<std::string>* repairs) {
    std::unordered_set<int> seen;
    for (int i = 0; i < columns.GetSize();) {
        const int id = columns[i];
        if (!fields.Contains(id) || !seen.insert(id).second) {
            Note(repairs, std::string(kind) + " columns: undefined or repeated field removed");
            columns.RemoveAt(i);
        } else {
            ++i;
        }
    }
}

}  // namespace

void CAEvent::Serialize(bq::Archive& ar) { Serialize(ar, nullptr); }

void CAEvent::Serialize(bq::Archive& ar, std::vector<std::string>* repairs) {
    const bool storing = ar.IsStoring();
    // Storing writes every item; loading skips what the file's version lacks.
    const std::uint16_t version = storing ? 8 : ar.FileVersion();

    ar.Exchange(m_name);
    ar.Exchange(m_date);
    ar.Exchange(m_duration);
    ar.Exchange(m_estimatedGuests);
    ar.Exchange(m_location);
    ar.Exchange(m_floorWidth);
    ar.Exchange(m_floorLength);
    ar.Exchange(m_floorUnit);
    if (version >= 4) {
        ar.Exchange(m_drawingUnit);
        ar.Exchange(m_represents);
    } else {
        m_drawingUnit = 1.0f;
        m_represents = m_floorUnit == 0 ? 16.0f : 2.0f;
    }
    ar.Exchange(m_notes);
    m_persons.Serialize(ar);
    m_courses.Serialize(ar);
    m_meals.Serialize(ar);
    m_activities.Serialize(ar);
    m_customValues.Serialize(ar);
    m_seaterTypes.Serialize(ar);
    if (version >= 2)
        m_reports.Serialize(ar);
    else
        m_reports.RemoveAll();
    if (version >= 5) {
        SerializeCardTypes(ar, m_cardTypes);
        SerializeCardPrints(ar, m_cardPrints);
    } else {
        // Files of that age hold no card definitions: the event has them as
        // a new event does.
        SetDefaultCardTypes(false);
        SetDefaultCardPrint();
    }
    if (!storing && RepairCardsAfterLoad(version)) Note(repairs, "unusable custom card stock reset");
    ar.Exchange(m_showGrid);
    ar.Exchange(m_snapToGrid);
    ar.Exchange(m_angleSnap);
    ar.Exchange(m_gridSpacingX);
    ar.Exchange(m_gridSpacingY);
    ar.Exchange(m_gridColour);
    ar.Exchange(m_nextUserFieldId);
    if (!storing && m_nextUserFieldId < kFirstUserFieldId) m_nextUserFieldId = kFirstUserFieldId;
    ar.Exchange(m_lastGuestId);
    ar.Exchange(m_lastGroupId);
    ar.Exchange(m_lastSeaterId);
    ar.Exchange(m_reserved);
    if (version >= 6) {
        ar.Exchange(m_eventType);
    } else {
        // Older files keep no kind; the guests of honour tell it well
        // enough.
        if (m_persons.Contains(4))
            m_eventType = 8;
        else if (m_persons.Contains(3))
            m_eventType = 5;
        else if (m_persons.Contains(2))
            m_eventType = 0;
        else
            m_eventType = 2;
    }
    m_fields.Serialize(ar);
    // The column lists go in the order of view kinds 1, 2, 4, 3, 5.
    m_guestColumns.Serialize(ar);
    m_groupColumns.Serialize(ar);
    m_groupGuestColumns.Serialize(ar);
    m_seaterColumns.Serialize(ar);
    m_seaterGuestColumns.Serialize(ar);
    m_guests.Serialize(ar);
    m_groups.Serialize(ar);
    m_seaters.Serialize(ar);
    m_guestOrder.Serialize(ar);
    m_groupOrder.Serialize(ar);
    m_seaterOrder.Serialize(ar);
    m_guestSheets.Serialize(ar);
    m_groupSheets.Serialize(ar);
    m_seaterSheets.Serialize(ar);

    if (!storing) CheckAfterLoad(repairs);
}

void CAEvent::CheckAfterLoad(std::vector<std::string>* repairs) {
    // --- The items and their links: refused when broken, since every
    // operation relies on them. ---
    const std::int32_t lastGuest = CheckKeysAndLargestId(m_guests, "guest");
    const std::int32_t lastGroup = CheckKeysAndLargestId(m_groups, "group");
    const std::int32_t lastSeater = CheckKeysAndLargestId(m_seaters, "seater");
    CheckOrder(m_guestOrder, m_guests, "guest");
    CheckOrder(m_groupOrder, m_groups, "group");
    CheckOrder(m_seaterOrder, m_seaters, "seater");
    CheckSheetRanges(m_guestSheets, m_guestOrder, "guest");
    CheckSheetRanges(m_groupSheets, m_groupOrder, "group");
    CheckSheetRanges(m_seaterSheets, m_seaterOrder, "seater");
    // A guest always belongs to a group and a seater: those of its sheet
    // at least.
    if (!m_guestSheets.IsEmpty() && (m_groupSheets.IsEmpty() || m_seaterSheets.IsEmpty()))
        Refuse("guest sheets without group or seater sheets");
    CheckDefaultIds(m_groupSheets, m_groupOrder, "group", repairs);
    CheckDefaultIds(m_seaterSheets, m_seaterOrder, "seater", repairs);

    // Every guest is listed once by its own group and its own seater, and
    // those lists name nobody else.
    for (const auto& [id, guest] : m_guests) {
        const CAGroup* group = m_groups.Find(guest.m_groupId);
        const CASeater* seater = m_seaters.Find(guest.m_seaterId);
        if (!group || !seater) Refuse("guest without its group or seater");
        (void)id;
    }
    for (const auto& [id, group] : m_groups) {
        std::unordered_set<int> seen;
        for (int member : group.m_members) {
            const CAGuest* guest = m_guests.Find(member);
            if (!guest || guest->m_groupId != id || !seen.insert(member).second)
                Refuse("group members do not match their guests");
        }
    }
    for (const auto& [id, seater] : m_seaters) {
        std::unordered_set<int> seen;
        for (int seated : seater.m_seated) {
            const CAGuest* guest = m_guests.Find(seated);
            if (!guest || guest->m_seaterId != id || !seen.insert(seated).second)
                Refuse("seated guests do not match their guests");
        }
    }
    // With each guest listed at most once by the group and seater it names,
    // equal totals mean every guest is listed.
    std::int64_t members = 0, seated = 0;
    for (const auto& entry : m_groups) members += entry.second.m_members.GetSize();
    for (const auto& entry : m_seaters) seated += entry.second.m_seated.GetSize();
    if (members != m_guests.GetCount() || seated != m_guests.GetCount())
        Refuse("guest missing from its group or seater");

    // --- Counters: raised past every id present, so that a new item never
    // takes the id of an existing one. ---
    auto raise = [repairs](std::int32_t& counter, std::int32_t largest, const char* what) {
        if (counter < 0 || counter < largest) {
            Note(repairs, std::string(what) + " raised to the largest id present");
            counter = largest;
        }
        if (counter >= std::numeric_limits<std::int32_t>::max()) Refuse(std::string(what) + " exhausted");
    };
    raise(m_lastGuestId, lastGuest, "last guest id");
    raise(m_lastGroupId, lastGroup, "last group id");
    raise(m_lastSeaterId, lastSeater, "last seater id");

    // --- Field definitions and the columns that show them. ---
    std::int32_t largestField = kFirstUserFieldId - 1;
    for (auto& [id, field] : m_fields) {
        if (field.GetId() != id) Refuse("field stored under another id");
        if (id <= 0 || id == std::numeric_limits<std::int32_t>::max()) Refuse("field id out of range");
        if (id > largestField) largestField = id;
        if (field.m_type.m_type < 0 || field.m_type.m_type > 5) {
            Note(repairs, "field of an unknown type made a text field");
            field.m_type.m_type = 0;
        }
    }
    if (m_nextUserFieldId <= largestField) {
        Note(repairs, "next user field id raised past the largest field id");
        m_nextUserFieldId = largestField + 1;
    }
    CheckColumns(m_guestColumns, m_fields, "guest", repairs);
    CheckColumns(m_groupColumns, m_fields, "group", repairs);
    CheckColumns(m_groupGuestColumns, m_fields, "group-guest", repairs);
    CheckColumns(m_seaterColumns, m_fields, "seater", repairs);
    CheckColumns(m_seaterGuestColumns, m_fields, "seater-guest", repairs);

    // --- Values that only choose among a few: an unknown one reads as the
    // plain choice. ---
    if (m_eventType < 0 || m_eventType >= kEventTypeCount) {
        Note(repairs, "unknown event kind read as Other");
        m_eventType = kEventTypeCount - 1;
    }
    if (m_floorUnit != 0 && m_floorUnit != 1) {
        Note(repairs, "unknown floor unit read as feet");
        m_floorUnit = 0;
    }

    // --- Lengths and dates that drawing and sorting compute with. ---
    CheckPositive(m_floorWidth, 100.0f, "floor width", repairs);
    CheckPositive(m_floorLength, 80.0f, "floor length", repairs);
    CheckPositive(m_drawingUnit, 1.0f, "drawing unit", repairs);
    CheckPositive(m_represents, m_floorUnit == 0 ? 16.0f : 2.0f, "scale", repairs);
    CheckPositive(m_gridSpacingX, 1.0f, "grid spacing", repairs);
    CheckPositive(m_gridSpacingY, 1.0f, "grid spacing", repairs);
    CheckDate(m_date, "event date", repairs);
    bq::DateTime duration{m_duration.status, m_duration.days};
    CheckDate(duration, "duration", repairs);
    m_duration = bq::DateTimeSpan{duration.status, duration.days};
    for (CAActivity& activity : m_activities) CheckDate(activity.m_start, "activity start", repairs);
    const CASeaterType defaults;
    for (CASeaterType& type : m_seaterTypes) {
        CheckLength(type.m_sizeX, defaults.m_sizeX, "seater width", repairs);
        CheckLength(type.m_sizeY, defaults.m_sizeY, "seater depth", repairs);
        CheckLength(type.m_spaceFront, defaults.m_spaceFront, "seater space", repairs);
        CheckLength(type.m_spaceLeft, defaults.m_spaceLeft, "seater space", repairs);
        CheckLength(type.m_spaceBack, defaults.m_spaceBack, "seater space", repairs);
        CheckLength(type.m_spaceRight, defaults.m_spaceRight, "seater space", repairs);
    }
    // The first seater type is the one every unbound seater falls back to.
    if (m_seaterTypes.IsEmpty()) {
        Note(repairs, "missing default seater type added");
        m_seaterTypes.Add(CASeaterType(1, CASeaterType::kUnknownNameId, CASeaterType::kShapeNone, 0, 0, 10.0f,
                                       10.0f, CASeaterType::kUnitFeet));
    }
}
