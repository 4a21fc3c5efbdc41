/*
 * Models one column of an event's item lists: its name, width, value type and a flag word that
 * records both the item kind it belongs to and the views that show it. The value type holds a
 * parameter text, which for the list types is the set of choices, one per line. Some fields ignore
 * that text and read their choices from the current event instead. A constant table supplies the
 * built-in fields, and GetBuiltInField turns one row into a full field, loading its texts from
 * string resources.
 */
#include "model/CAField.h"

#include <string>
#include <vector>

#include "common/TextUtil.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAMeal.h"
#include "model/CASeaterType.h"
#include "platform/core/Archive.h"

// --- CAFieldType ---

CAFieldType::CAFieldType(std::int32_t type, int paramStringId) : m_type(type)
{
    // Zero means the type has no parameter, so no string is loaded and m_param stays empty.
    if (paramStringId != 0)
        m_param = LoadResString(paramStringId);
}

void CAFieldType::Serialize(bq::Archive& ar)
{
    // The order of these calls is the stored layout; swapping two of them would make data already
    // written load into the wrong members.
    ar.Exchange(m_type);
    ar.Exchange(m_text2);
    ar.Exchange(m_param);
}

bool CAFieldType::TypeHasParam(int type)
{
    // These are the same three types for which SetParamText keeps the text; for the others it
    // clears m_param.
    return type == kString || type == kDropList || type == kDropListOrType;
}

bool CAFieldType::IsValidParam(const std::string&)
{
    return true;
}

const char* CAFieldType::GetTypeName(int type)
{
    // Indexed by the type value, so the names must stand in the order of the type constants. A
    // type added without a name here would leave a null pointer in its slot.
    static const char* const kNames[kTypeCount] = {
        "String", "Integer Number", "Check Box (Yes/No)", "Drop List", "Drop List or Type", "Currency",
    };
    return type >= 0 && type < kTypeCount ? kNames[type] : "";
}

namespace
{
bool IsListType(int type)
{
    return type == CAFieldType::kDropList || type == CAFieldType::kDropListOrType;
}

// The search resumes behind each match in the source text, so inserted text is never scanned
// again. The search text must not be empty, because the position would then never advance.
std::string ReplaceAll(const std::string& text, const std::string& what, const std::string& with)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;)
    {
        const std::size_t found = text.find(what, pos);
        if (found == std::string::npos)
            break;
        out.append(text, pos, found - pos);
        out += with;
        pos = found + what.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}
} // namespace

// Choices are stored one per line but shown on a single line: "A\r\nB" is returned as "A;B".
// SetParamText does the reverse.
std::string CAFieldType::GetParamText() const
{
    return IsListType(m_type) ? ReplaceAll(m_param, "\r\n", ";") : m_param;
}

// The type must be set before the text, since it decides how the text is stored. For a list type
// every semicolon separates two choices, so a choice cannot contain one itself.
void CAFieldType::SetParamText(const std::string& text)
{
    if (m_type == kString)
        m_param = text;
    else if (IsListType(m_type))
        m_param = ReplaceAll(text, ";", "\r\n");
    else
        m_param.clear();
}

std::string CAFieldType::GetListItem(int index) const
{
    if (m_type == kCheckBox)
    {
        if (index == 0)
            return "Unchecked";
        if (index == 1)
            return "Checked";
        return std::string();
    }
    if (!IsListType(m_type) || index < 0)
        return std::string();
    // A line ends at CR, LF or CR LF; a break at the very end starts no
    // further choice.
    std::string line;
    // Each call moves pos to the start of the following line, and a negative result ends the loop.
    // With "A\r\nB" and index 1, the first pass is skipped at i = 0 and the second returns "B". An
    // index past the last line falls through to the empty string.
    for (int pos = 0, i = 0; (pos = GetNextLine(m_param, pos, &line)) >= 0; ++i)
    {
        if (i != index)
            continue;
        // LF is taken off before CR, so that a CR LF pair loses both characters.
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }
    return std::string();
}

// --- CAField ---

CAField::CAField(const CAField& other)
    : CAIdObject(other), m_name(other.m_name), m_description(other.m_description), m_type(other.m_type),
      m_width(other.m_width), m_flags(other.m_flags)
{
}

// The field id is also the string id of its name, so field 454 is named by string 454. A new id
// therefore needs a string resource with the same number.
CAField::CAField(std::int32_t id, int descriptionStringId, const CAFieldType& type, std::int32_t width,
                 std::uint32_t flags)
    : CAIdObject(id), m_name(LoadResString(id)), m_type(type), m_width(width), m_flags(flags)
{
    if (descriptionStringId != 0)
        m_description = LoadResString(descriptionStringId);
}

// m_columnStyle is not assigned, so the target keeps its own. The copy constructor, Serialize and
// operator== leave it out as well.
CAField& CAField::operator=(const CAField& other)
{
    if (&other != this)
    {
        m_id = other.m_id;
        m_name = other.m_name;
        m_description = other.m_description;
        m_type = other.m_type;
        m_width = other.m_width;
        m_flags = other.m_flags;
    }
    return *this;
}

CAField::~CAField()
{
    m_columnStyle.reset();
    m_id = kDestroyedId;
}

const char* CAField::GetClassName() const
{
    return "CAField";
}

void CAField::Serialize(bq::Archive& ar)
{
    // As with the type, this order is the stored layout, and the type's own three values sit
    // between the description and the width.
    ar.Exchange(m_id);
    ar.Exchange(m_name);
    ar.Exchange(m_description);
    m_type.Serialize(ar);
    ar.Exchange(m_width);
    ar.Exchange(m_flags);
}

bool CAField::operator==(const CAField& other) const
{
    return m_id == other.m_id && m_name == other.m_name && m_description == other.m_description &&
           m_type == other.m_type && m_width == other.m_width && m_flags == other.m_flags;
}

namespace
{
bool IsViewKind(int viewKind)
{
    return viewKind >= 1 && viewKind <= 5;
}

// View kinds 1 to 5 map to bits 0 to 4, so view 4 gives 1 << 3 = 0x8. Check IsViewKind first: a
// kind of 0 would shift by a negative count.
std::uint32_t ShownBit(int viewKind)
{
    return 1u << (viewKind - 1);
}
} // namespace

bool CAField::IsVisibleIn(int viewKind) const
{
    return IsViewKind(viewKind) && (m_flags & ShownBit(viewKind)) != 0;
}

void CAField::SetVisibleIn(int viewKind, bool on)
{
    if (!IsViewKind(viewKind))
        return;
    if (on)
        m_flags |= ShownBit(viewKind);
    else
        m_flags &= ~ShownBit(viewKind);
}

// A hidden column reports width 0 while m_width keeps its value, so showing it again restores the
// old width.
std::int32_t CAField::GetWidthIn(int viewKind) const
{
    return IsVisibleIn(viewKind) ? m_width : 0;
}

namespace
{
// Column, availability and shown-in-views bits of each item kind, indexed by
// item kind (0 none, 1 guest, 2 group, 3 seater).
constexpr std::uint32_t kColumnFlag[] = {0, CAField::kFlagGuestColumn, CAField::kFlagGroupColumn,
                                         CAField::kFlagSeaterColumn};
// Entry 0 is an empty mask in all three tables, so for a view without an item kind the tests below
// are false and AssignToViewKind changes nothing.
constexpr std::uint32_t kAvailableFlag[] = {0, CAField::kFlagGuestAvailable, CAField::kFlagGroupAvailable,
                                            CAField::kFlagSeaterAvailable};
// Guest columns show in the guests list and both nested lists.
constexpr std::uint32_t kShownFlags[] = {0, 0x19, 0x2, 0x4};
} // namespace

bool CAField::BelongsToViewKind(int viewKind) const
{
    return (m_flags & kColumnFlag[CAKind::ItemKindOfView(viewKind)]) != 0;
}

bool CAField::IsAvailableIn(int viewKind) const
{
    return (m_flags & kAvailableFlag[CAKind::ItemKindOfView(viewKind)]) != 0;
}

// Bits are only added: a column bit set earlier for another kind stays, and GetItemKind then
// reports the first match in its own order.
void CAField::AssignToViewKind(int viewKind)
{
    const int kind = CAKind::ItemKindOfView(viewKind);
    m_flags |= kColumnFlag[kind] | kShownFlags[kind];
}

// Guest is tested before group and group before seater, so a field with several column bits counts
// as the earliest of them. InitForEventType sorts fields into its lists in the same order.
int CAField::GetItemKind() const
{
    if (m_flags & kFlagGuestColumn)
        return kItemKindGuest;
    if (m_flags & kFlagGroupColumn)
        return kItemKindGroup;
    if (m_flags & kFlagSeaterColumn)
        return kItemKindSeater;
    return kItemKindNone;
}

std::string CAField::GetItemKindName() const
{
    switch (GetItemKind())
    {
    case kItemKindGuest:
        return LoadResString(595);
    case kItemKindGroup:
        return LoadResString(596);
    case kItemKindSeater:
        return LoadResString(597);
    default:
        return "???";
    }
}

std::string CAField::GetQualifiedName() const
{
    return GetItemKindName() + "." + m_name;
}

namespace
{
bool TakesChoicesFromEvent(int fieldId)
{
    return fieldId == kFieldSeaterTypeId || fieldId == kFieldSeaterTypeName || fieldId == kFieldGuestMealID ||
           fieldId == kFieldGuestMeal;
}
} // namespace

// For the event-backed fields the index is a position in the event's list, not an id. The id field
// and the name field therefore describe the same entry at the same index. Without a current event
// the result is empty.
std::string CAField::GetListItem(int index) const
{
    if (!TakesChoicesFromEvent(m_id))
        return m_type.GetListItem(index);
    const CAEvent* event = GetCurrentEvent();
    if (!event || index < 0)
        return std::string();
    if (m_id == kFieldSeaterTypeId || m_id == kFieldSeaterTypeName)
    {
        const auto& types = event->m_seaterTypes;
        if (index >= types.GetSize())
            return std::string();
        const CASeaterType& type = types[index];
        return m_id == kFieldSeaterTypeId ? std::to_string(type.GetId()) : type.m_name;
    }
    const auto& meals = event->m_meals;
    if (index >= meals.GetSize())
        return std::string();
    const CAMeal& meal = meals[index];
    return m_id == kFieldGuestMealID ? std::to_string(meal.GetId()) : meal.m_name;
}

// GetListItem returns an empty string past the last entry, which is what ends the loop. Every
// choice is followed by LF, so ids 2 and 3 give "2\n3\n"; other fields return their stored text
// unchanged.
std::string CAField::GetChoiceList() const
{
    if (!TakesChoicesFromEvent(m_id))
        return m_type.m_param;
    std::string list;
    for (int i = 0;; ++i)
    {
        const std::string choice = GetListItem(i);
        if (choice.empty())
            break;
        list += choice;
        list += '\n';
    }
    return list;
}

// --- Built-in fields ---

namespace
{
struct BuiltInField
{
    int id;
    std::int32_t type;
    int paramStringId;
    std::int32_t width;
    std::uint32_t flags;
};

constexpr std::int32_t S = CAFieldType::kString;
constexpr std::int32_t I = CAFieldType::kInteger;
constexpr std::int32_t C = CAFieldType::kCheckBox;
constexpr std::int32_t D = CAFieldType::kDropList;
constexpr std::int32_t T = CAFieldType::kDropListOrType;
constexpr std::int32_t M = CAFieldType::kCurrency;

constexpr int kTitles = 500;      // "Mr.", "Ms.", "Mrs."
constexpr int kInvitations = 501; // "Mail", "In-Person", ...

// The low five bits of the flags are the view bits: 0x1119 contains 0x19, so the column shows in
// views 1, 4 and 5, while 0x2000 contains none and starts hidden. InitForEventType walks the id
// ranges 350 to 364, 400 to 408 and 450 to 480, so a row outside them would not reach new events.
constexpr BuiltInField kBuiltInFields[] = {
    {350, I, 0, 6, 0x62200},
    {351, S, 0, 15, 0x2202},
    {352, S, 0, 10, 0x2000},
    {353, S, 0, 10, 0x2000},
    {354, I, 0, 7, 0x62202},
    {355, I, 0, 7, 0x62000},
    {356, S, 0, 24, 0x2202},
    {357, S, 0, 12, 0x2202},
    {358, S, 0, 15, 0x2000},
    {359, S, 0, 12, 0x2000},
    {360, T, kInvitations, 10, 0x2202},
    {361, C, 0, 5, 0x2202},
    {362, S, 0, 10, 0x2202},
    {363, M, 0, 6, 0x2202},
    {364, S, 0, 30, 0x2202},

    {400, I, 0, 6, 0x64400},
    {401, S, 0, 15, 0x4404},
    {402, D, 0, 6, 0x44400},
    {403, D, 0, 10, 0x44404},
    {404, S, 0, 7, 0x64400},
    {405, I, 0, 5, 0x64404},
    {406, I, 0, 5, 0x64404},
    {407, I, 0, 5, 0x64404},
    {408, S, 0, 30, 0x4404},

    {450, I, 0, 4, 0x61100},
    {451, T, kTitles, 8, 0x1119},
    {452, S, 0, 10, 0x1119},
    {453, S, 0, 8, 0x1119},
    {454, S, 0, 12, 0x11119},
    {455, S, 0, 10, 0x1119},
    {456, S, 0, 10, 0x1119},
    {457, S, 0, 10, 0x1119},
    {458, S, 0, 24, 0x11000},
    {459, S, 0, 12, 0x11000},
    {460, S, 0, 15, 0x11000},
    {461, S, 0, 12, 0x11000},
    {462, I, 0, 6, 0x71100},
    {463, S, 0, 15, 0x31100},
    {464, T, kInvitations, 10, 0x1000},
    {465, C, 0, 5, 0x1000},
    {466, D, 0, 6, 0x51100},
    {467, D, 0, 8, 0x51119},
    {468, S, 0, 10, 0x11100},
    {469, I, 0, 6, 0x71100},
    {470, S, 0, 10, 0x31100},
    {471, I, 0, 6, 0x61100},
    {472, I, 0, 5, 0x71100},
    {473, I, 0, 5, 0x71100},
    {474, I, 0, 5, 0x71100},
    {475, I, 0, 6, 0x71100},
    {476, S, 0, 10, 0x71100},
    {477, S, 0, 7, 0x71100},
    {478, S, 0, 10, 0x1000},
    {479, M, 0, 6, 0x1000},
    {480, S, 0, 30, 0x1119},
};

const BuiltInField* FindBuiltIn(int fieldId)
{
    for (const BuiltInField& row : kBuiltInFields)
        if (row.id == fieldId)
            return &row;
    return nullptr;
}
} // namespace

bool IsBuiltInFieldId(int fieldId)
{
    return FindBuiltIn(fieldId) != nullptr;
}

// Passing 0 for flags selects the table's own flags, so a field with no flags at all cannot be
// requested. ApplyWizardFields passes other flags to make contact columns visible. An unknown id
// yields a default-constructed field; IsBuiltInFieldId tells the cases apart.
CAField GetBuiltInField(int fieldId, std::uint32_t flags)
{
    const BuiltInField* row = FindBuiltIn(fieldId);
    if (!row)
        return CAField();
    return CAField(row->id, 0, CAFieldType(row->type, row->paramStringId), row->width,
                   flags != 0 ? flags : row->flags);
}
