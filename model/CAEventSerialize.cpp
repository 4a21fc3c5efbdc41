// The event record of the event file: items 1 to 47 in their stored order,
// the reading of every older file version with the repairs those files
// need, and the checks a loaded event must pass before the program works on
// it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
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

// The items of one kind by a dense index, so that the checks below look
// items up in flat arrays rather than in the map. Ids are usually 1 to the
// count; a file with sparse ids falls back to a hash index.
class ItemIndex {
public:
    // Indexes the keys in their order; refuses a key that is not the item's
    // own id or is out of range.
    ItemIndex(const std::vector<std::int32_t>& keys, const std::vector<std::int32_t>& ids, const char* kind)
        : m_ids(keys) {
        const std::size_t count = keys.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (ids[i] != keys[i]) Refuse(std::string(kind) + " stored under another id");
            if (!UsableItemId(keys[i])) Refuse(std::string(kind) + " id out of range");
            if (keys[i] > m_largest) m_largest = keys[i];
        }
        if (static_cast<std::size_t>(m_largest) <= 4 * count + 1024) {
            m_dense.assign(static_cast<std::size_t>(m_largest) + 1, -1);
            for (std::size_t i = 0; i < count; ++i) m_dense[static_cast<std::size_t>(m_ids[i])] = static_cast<int>(i);
        } else {
            // Sorted rather than hashed: a file cannot pick ids that all
            // land in one bucket.
            m_sparse.reserve(count);
            for (std::size_t i = 0; i < count; ++i) m_sparse.emplace_back(m_ids[i], static_cast<int>(i));
            std::sort(m_sparse.begin(), m_sparse.end());
        }
    }

    int Count() const { return static_cast<int>(m_ids.size()); }
    std::int32_t Largest() const { return m_largest; }
    // The index of an id; -1 for an id without an item.
    int Find(std::int32_t id) const {
        if (!m_dense.empty() || m_sparse.empty()) {
            if (id < 0 || static_cast<std::size_t>(id) >= m_dense.size()) return -1;
            return m_dense[static_cast<std::size_t>(id)];
        }
        const auto it = std::lower_bound(m_sparse.begin(), m_sparse.end(), std::pair<std::int32_t, int>(id, -1));
        return it == m_sparse.end() || it->first != id ? -1 : it->second;
    }

private:
    std::vector<std::int32_t> m_ids;
    std::vector<int> m_dense;
    std::vector<std::pair<std::int32_t, int>> m_sparse;
    std::int32_t m_largest = 0;
};

// Every id of the order list names an item, once, and every item is listed.
void CheckOrder(const CAIdList& order, const ItemIndex& items, const char* kind) {
    if (order.GetSize() != items.Count()) Refuse(std::string(kind) + " order does not list every item once");
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(items.Count()), 0);
    for (int id : order) {
        const int at = items.Find(id);
        if (at < 0) Refuse(std::string(kind) + " order names a missing item");
        if (seen[static_cast<std::size_t>(at)]++) Refuse(std::string(kind) + " order lists an item twice");
    }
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
// its default id; an empty one has none. The model itself can move another
// item ahead of the unassigned one (a move to position 0), so an unassigned
// item found further down its own sheet is put back in front rather than
// the file refused: the sheet's link names it, and nothing else moves.
void CheckDefaultIds(CASheetArray& sheets, CAIdList& order, const char* kind,
                     std::vector<std::string>* repairs) {
    for (int i = 0; i < sheets.GetSize(); ++i) {
        CASheet& sheet = sheets[i];
        const int end = i + 1 < sheets.GetSize() ? sheets[i + 1].m_firstIndex : order.GetSize();
        if (end > sheet.m_firstIndex) {
            if (order[sheet.m_firstIndex] == sheet.m_defaultId) continue;
            int at = sheet.m_firstIndex + 1;
            while (at < end && order[at] != sheet.m_defaultId) ++at;
            if (at == end) Refuse(std::string(kind) + " sheet without its unassigned item first");
            for (; at > sheet.m_firstIndex; --at) order[at] = order[at - 1];
            order[sheet.m_firstIndex] = sheet.m_defaultId;
            Note(repairs, std::string(kind) + " sheet: unassigned item put back first");
        } else if (sheet.m_defaultId != -1) {
            Note(repairs, std::string(kind) + " sheet: link to a missing unassigned item removed");
            sheet.m_defaultId = -1;
        }
    }
}

// Drops ids without a definition and repeats from a column list; the
// values stay in the items, so nothing is lost but the column.
void CheckColumns(CAIdList& columns, const CAFieldMap& fields, const char* kind, std::vector<std::string>* repairs) {
    std::set<int> seen;
    CAIdList kept;
    for (int id : columns)
        if (fields.Contains(id) && seen.insert(id).second) kept.Add(id);
    if (kept.GetSize() == columns.GetSize()) return;
    Note(repairs, std::string(kind) + " columns: undefined or repeated fields removed");
    columns = std::move(kept);
}

// What the checks need of the items: the keys and ids of each map in
// iteration order, each guest's group and seater, each group's members and
// each seater's guests. Gathered while the items are read, when every item
// is at hand anyway, or by one walk over the maps.
struct ItemLinks {
    std::vector<std::int32_t> guestKeys, guestIds, guestGroups, guestSeaters;
    std::vector<std::int32_t> groupKeys, groupIds;
    std::vector<const CAIdList*> members;
    std::vector<std::int32_t> seaterKeys, seaterIds;
    std::vector<const CAIdList*> seated;

    void Add(std::int32_t key, const CAGuest& g) {
        guestKeys.push_back(key);
        guestIds.push_back(g.GetId());
        guestGroups.push_back(g.m_groupId);
        guestSeaters.push_back(g.m_seaterId);
    }
    void Add(std::int32_t key, const CAGroup& g) {
        groupKeys.push_back(key);
        groupIds.push_back(g.GetId());
        members.push_back(&g.m_members);
    }
    void Add(std::int32_t key, const CASeater& s) {
        seaterKeys.push_back(key);
        seaterIds.push_back(s.GetId());
        seated.push_back(&s.m_seated);
    }
    // True when every map holds exactly what was gathered: a key that came
    // twice replaced its first entry, and then only a walk tells the truth.
    bool Matches(const CAEvent& e) const {
        return guestKeys.size() == static_cast<std::size_t>(e.m_guests.GetCount()) &&
               groupKeys.size() == static_cast<std::size_t>(e.m_groups.GetCount()) &&
               seaterKeys.size() == static_cast<std::size_t>(e.m_seaters.GetCount());
    }
    void Walk(const CAEvent& e) {
        *this = ItemLinks();
        for (const auto& [key, g] : e.m_guests) Add(key, g);
        for (const auto& [key, g] : e.m_groups) Add(key, g);
        for (const auto& [key, s] : e.m_seaters) Add(key, s);
    }
};

// Reads a map of items as the map itself does (each record into a new item,
// then copied in under its key, a repeated key replacing the earlier item in
// its place), noting the links of each as it goes. A new key's record is
// read straight into its entry; what the copy would change, the reversed
// chains of the item's own texts, is done in place.
template <class Map>
void ReadItems(bq::Archive& ar, Map& items, ItemLinks& links) {
    using Item = std::remove_reference_t<decltype(*items.Find(0))>;
    items.RemoveAll();
    const std::uint32_t count = ar.ReadCount(4 + Item::kMinRecordBytes);
    items.Reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int32_t key = ar.ReadInt32();
        Item* stored = items.Find(key);
        if (stored) {
            Item item;
            item.Serialize(ar);
            *stored = item;
        } else {
            stored = &items[key];
            try {
                stored->Serialize(ar);
            } catch (...) {
                items.RemoveKey(key);
                throw;
            }
            stored->m_values.ReverseChains();
        }
        links.Add(key, *stored);
    }
}

void CheckLoadedEvent(CAEvent& e, std::vector<std::string>* repairs, ItemLinks& links);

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
    ItemLinks links;
    if (storing) {
        m_guests.Serialize(ar);
        m_groups.Serialize(ar);
        m_seaters.Serialize(ar);
    } else {
        ReadItems(ar, m_guests, links);
        ReadItems(ar, m_groups, links);
        ReadItems(ar, m_seaters, links);
    }
    m_guestOrder.Serialize(ar);
    m_groupOrder.Serialize(ar);
    m_seaterOrder.Serialize(ar);
    m_guestSheets.Serialize(ar);
    m_groupSheets.Serialize(ar);
    m_seaterSheets.Serialize(ar);

    if (!storing) CheckLoadedEvent(*this, repairs, links);
}

void CAEvent::CheckAfterLoad(std::vector<std::string>* repairs) {
    ItemLinks links;
    CheckLoadedEvent(*this, repairs, links);
}

namespace {

void CheckLoadedEvent(CAEvent& e, std::vector<std::string>* repairs, ItemLinks& links) {
    if (!links.Matches(e)) links.Walk(e);

    // --- The items and their links: refused when broken, since every
    // operation relies on them. ---
    const ItemIndex guests(links.guestKeys, links.guestIds, "guest");
    const ItemIndex groups(links.groupKeys, links.groupIds, "group");
    const ItemIndex seaters(links.seaterKeys, links.seaterIds, "seater");
    const std::size_t guestCount = links.guestKeys.size();
    std::vector<std::int32_t>& groupOf = links.guestGroups;
    std::vector<std::int32_t>& seaterOf = links.guestSeaters;
    const std::vector<const CAIdList*>& membersOf = links.members;
    const std::vector<const CAIdList*>& seatedOf = links.seated;
    CheckOrder(e.m_guestOrder, guests, "guest");
    CheckOrder(e.m_groupOrder, groups, "group");
    CheckOrder(e.m_seaterOrder, seaters, "seater");
    CheckSheetRanges(e.m_guestSheets, e.m_guestOrder, "guest");
    CheckSheetRanges(e.m_groupSheets, e.m_groupOrder, "group");
    CheckSheetRanges(e.m_seaterSheets, e.m_seaterOrder, "seater");
    // A guest always belongs to a group and a seater: those of its sheet
    // at least.
    if (!e.m_guestSheets.IsEmpty() && (e.m_groupSheets.IsEmpty() || e.m_seaterSheets.IsEmpty()))
        Refuse("guest sheets without group or seater sheets");
    CheckDefaultIds(e.m_groupSheets, e.m_groupOrder, "group", repairs);
    CheckDefaultIds(e.m_seaterSheets, e.m_seaterOrder, "seater", repairs);

    // Every guest is listed once by its own group and its own seater, and
    // those lists name nobody else.
    for (std::size_t at = 0; at < guestCount; ++at) {
        groupOf[at] = groups.Find(groupOf[at]);
        seaterOf[at] = seaters.Find(seaterOf[at]);
        if (groupOf[at] < 0 || seaterOf[at] < 0) Refuse("guest without its group or seater");
    }
    auto checkLists = [&](const std::vector<const CAIdList*>& lists, const std::vector<std::int32_t>& ownerOf,
                          const char* what) {
        std::vector<std::uint8_t> listed(guestCount, 0);
        std::size_t total = 0;
        for (std::size_t owner = 0; owner < lists.size(); ++owner) {
            for (int guestId : *lists[owner]) {
                const int at = guests.Find(guestId);
                if (at < 0 || ownerOf[static_cast<std::size_t>(at)] != static_cast<std::int32_t>(owner) ||
                    listed[static_cast<std::size_t>(at)]++)
                    Refuse(std::string(what) + " do not match their guests");
                ++total;
            }
        }
        // Each guest is listed at most once, and only by its own group or
        // seater: equal totals mean every guest is listed.
        if (total != guestCount) Refuse(std::string("guest missing from the ") + what);
    };
    checkLists(membersOf, groupOf, "group members");
    checkLists(seatedOf, seaterOf, "seated guests");
    const std::int32_t lastGuest = guests.Largest();
    const std::int32_t lastGroup = groups.Largest();
    const std::int32_t lastSeater = seaters.Largest();

    // --- Counters: raised past every id present, so that a new item never
    // takes the id of an existing one. ---
    auto raise = [repairs](std::int32_t& counter, std::int32_t largest, const char* what) {
        if (counter < 0 || counter < largest) {
            Note(repairs, std::string(what) + " raised to the largest id present");
            counter = largest;
        }
        if (counter >= std::numeric_limits<std::int32_t>::max()) Refuse(std::string(what) + " exhausted");
    };
    raise(e.m_lastGuestId, lastGuest, "last guest id");
    raise(e.m_lastGroupId, lastGroup, "last group id");
    raise(e.m_lastSeaterId, lastSeater, "last seater id");

    // --- Field definitions and the columns that show them. ---
    std::int32_t largestField = CAEvent::kFirstUserFieldId - 1;
    for (auto& [id, field] : e.m_fields) {
        if (field.GetId() != id) Refuse("field stored under another id");
        if (id <= 0 || id == std::numeric_limits<std::int32_t>::max()) Refuse("field id out of range");
        if (id > largestField) largestField = id;
        if (field.m_type.m_type < 0 || field.m_type.m_type > 5) {
            Note(repairs, "field of an unknown type made a text field");
            field.m_type.m_type = 0;
        }
    }
    if (e.m_nextUserFieldId <= largestField) {
        Note(repairs, "next user field id raised past the largest field id");
        e.m_nextUserFieldId = largestField + 1;
    }
    CheckColumns(e.m_guestColumns, e.m_fields, "guest", repairs);
    CheckColumns(e.m_groupColumns, e.m_fields, "group", repairs);
    CheckColumns(e.m_groupGuestColumns, e.m_fields, "group-guest", repairs);
    CheckColumns(e.m_seaterColumns, e.m_fields, "seater", repairs);
    CheckColumns(e.m_seaterGuestColumns, e.m_fields, "seater-guest", repairs);

    // --- Values that only choose among a few: an unknown one reads as the
    // plain choice. ---
    if (e.m_eventType < 0 || e.m_eventType >= CAEvent::kEventTypeCount) {
        Note(repairs, "unknown event kind read as Other");
        e.m_eventType = CAEvent::kEventTypeCount - 1;
    }
    if (e.m_floorUnit != 0 && e.m_floorUnit != 1) {
        Note(repairs, "unknown floor unit read as feet");
        e.m_floorUnit = 0;
    }

    // --- Lengths and dates that drawing and sorting compute with. ---
    CheckPositive(e.m_floorWidth, 100.0f, "floor width", repairs);
    CheckPositive(e.m_floorLength, 80.0f, "floor length", repairs);
    CheckPositive(e.m_drawingUnit, 1.0f, "drawing unit", repairs);
    CheckPositive(e.m_represents, e.m_floorUnit == 0 ? 16.0f : 2.0f, "scale", repairs);
    CheckPositive(e.m_gridSpacingX, 1.0f, "grid spacing", repairs);
    CheckPositive(e.m_gridSpacingY, 1.0f, "grid spacing", repairs);
    CheckDate(e.m_date, "event date", repairs);
    bq::DateTime duration{e.m_duration.status, e.m_duration.days};
    CheckDate(duration, "duration", repairs);
    e.m_duration = bq::DateTimeSpan{duration.status, duration.days};
    for (CAActivity& activity : e.m_activities) CheckDate(activity.m_start, "activity start", repairs);
    const CASeaterType defaults;
    for (CASeaterType& type : e.m_seaterTypes) {
        CheckLength(type.m_sizeX, defaults.m_sizeX, "seater width", repairs);
        CheckLength(type.m_sizeY, defaults.m_sizeY, "seater depth", repairs);
        CheckLength(type.m_spaceFront, defaults.m_spaceFront, "seater space", repairs);
        CheckLength(type.m_spaceLeft, defaults.m_spaceLeft, "seater space", repairs);
        CheckLength(type.m_spaceBack, defaults.m_spaceBack, "seater space", repairs);
        CheckLength(type.m_spaceRight, defaults.m_spaceRight, "seater space", repairs);
    }
    // The first seater type is the one every unbound seater falls back to.
    if (e.m_seaterTypes.IsEmpty()) {
        Note(repairs, "missing default seater type added");
        e.m_seaterTypes.Add(CASeaterType(1, CASeaterType::kUnknownNameId, CASeaterType::kShapeNone, 0, 0, 10.0f,
                                       10.0f, CASeaterType::kUnitFeet));
    }
}

}  // namespace
