#pragma once

// Field definitions: every column of the guest, group and seater lists is a
// field with an id, a name, a value type, a default width and a flag word.
// The values themselves live in the items, keyed by field id.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/CAIdObject.h"
#include "model/CAKind.h"

namespace bq {
class Archive;
}

// Ids of the built-in fields: the string-table id of each field's name.
// The ...First and ...Last values of a kind bound its range of ids; the
// guest's first and last names are kFieldGuestFirstName and
// kFieldGuestLastName.
enum CABuiltInFieldId : int
{
    // Groups, 350 to 364.
    kFieldGroupFirst = 350,
    kFieldGroupID = 350,
    kFieldGroupName = 351,
    kFieldGroupDepartment = 352,
    kFieldGroupCompany = 353,
    kFieldGroupGuests = 354,
    kFieldGroupContactID = 355,
    kFieldGroupAddress = 356,
    kFieldGroupPhone = 357,
    kFieldGroupEmail = 358,
    kFieldGroupFax = 359,
    kFieldGroupInvitation = 360,
    kFieldGroupRSVP = 361,
    kFieldGroupGift = 362,
    kFieldGroupGiftValue = 363,
    kFieldGroupComments = 364,
    kFieldGroupLast = 364,

    // Seaters, 400 to 408.
    kFieldSeaterFirst = 400,
    kFieldSeaterID = 400,
    kFieldSeaterName = 401,
    kFieldSeaterTypeId = 402,
    kFieldSeaterTypeName = 403,
    kFieldSeaterType = 404,
    kFieldSeaterSeats = 405,
    kFieldSeaterSeatsUsed = 406,
    kFieldSeaterSeatsAvail = 407,
    kFieldSeaterComments = 408,
    kFieldSeaterLast = 408,

    // Guests, 450 to 480.
    kFieldGuestFirst = 450,
    kFieldGuestID = 450,
    kFieldGuestTitle = 451,
    kFieldGuestFirstName = 452,
    kFieldGuestMI = 453,
    kFieldGuestLastName = 454,
    kFieldGuestJobTitle = 455,
    kFieldGuestDepartment = 456,
    kFieldGuestCompany = 457,
    kFieldGuestAddress = 458,
    kFieldGuestPhone = 459,
    kFieldGuestEmail = 460,
    kFieldGuestFax = 461,
    kFieldGuestGroupID = 462,
    kFieldGuestGroupName = 463,
    kFieldGuestInvitation = 464,
    kFieldGuestRSVP = 465,
    kFieldGuestMealID = 466,
    kFieldGuestMeal = 467,
    kFieldGuestMealSpecial = 468,
    kFieldGuestSeaterID = 469,
    kFieldGuestSeaterName = 470,
    kFieldGuestSeatNumber = 471,
    kFieldGuestSeats = 472,
    kFieldGuestSeatsUsed = 473,
    kFieldGuestSeatsAvailable = 474,
    kFieldGuestSeaterTypeID = 475,
    kFieldGuestSeaterTypeName = 476,
    kFieldGuestSeaterType = 477,
    kFieldGuestGift = 478,
    kFieldGuestGiftValue = 479,
    kFieldGuestComments = 480,
    kFieldGuestLast = 480,

    // User fields take ids from here up.
    kFirstUserFieldId = 1024,
};

// Item kinds (see CAKind).
enum CAItemKind : int
{
    kItemKindNone = 0,
    kItemKindGuest = CAKind::kGuest,
    kItemKindGroup = CAKind::kGroup,
    kItemKindSeater = CAKind::kSeater,
};

// The value type of a field.
class CAFieldType
{
public:
    enum Type : std::int32_t
    {
        kString = 0,
        kInteger = 1,
        kCheckBox = 2,
        kDropList = 3,
        kDropListOrType = 4,
        kCurrency = 5,
    };
    static constexpr int kTypeCount = 6;
    // Type, then two empty texts.
    static constexpr std::size_t kMinRecordBytes = 6;

    // A string with no parameter.
    CAFieldType() = default;
    // The parameter is the text of the string id, empty for id 0.
    CAFieldType(std::int32_t type, int paramStringId);
    CAFieldType(const CAFieldType&) = default;
    CAFieldType& operator=(const CAFieldType&) = default;
    virtual ~CAFieldType() = default;

    bool operator==(const CAFieldType&) const = default;

    // Type (int), the second text, the parameter text.
    virtual void Serialize(bq::Archive& ar);

    // Types 0, 3 and 4 take a parameter.
    static bool TypeHasParam(int type);
    // Every text is a valid parameter.
    static bool IsValidParam(const std::string& text);
    // The name the Columns dialog lists for a type; empty for an unknown one.
    static const char* GetTypeName(int type);

    // The parameter as it is edited: the choices of a drop list separated by
    // ";" in place of CR LF; other types as stored.
    std::string GetParamText() const;
    // Stores a parameter given as edited: a string keeps it as it is, a drop
    // list turns each ";" into CR LF, every other type stores nothing.
    void SetParamText(const std::string& text);
    // The choice at a 0-based index: "Unchecked" / "Checked" for a check
    // box, a line of the parameter for a drop list; empty past the end and
    // for the other types.
    std::string GetListItem(int index) const;

    std::int32_t m_type = kString;
    std::string m_text2; // empty in every type we make; kept and stored
    std::string m_param;
};

// One field definition.
class CAField : public CAIdObject
{
public:
    // Flag bits. Bits 0x1 to 0x10 show the column in view kinds 1 to 5.
    static constexpr std::uint32_t kFlagShownMask = 0x1F;
    static constexpr std::uint32_t kFlagGuestColumn = 0x100;
    static constexpr std::uint32_t kFlagGroupColumn = 0x200;
    static constexpr std::uint32_t kFlagSeaterColumn = 0x400;
    static constexpr std::uint32_t kFlagGuestAvailable = 0x1000;
    static constexpr std::uint32_t kFlagGroupAvailable = 0x2000;
    static constexpr std::uint32_t kFlagSeaterAvailable = 0x4000;
    static constexpr std::uint32_t kFlagMerge = 0x10000;
    static constexpr std::uint32_t kFlagReadOnly = 0x20000;
    static constexpr std::uint32_t kFlagSystem = 0x40000;
    // Id, two texts, the type record, width and flags.
    static constexpr std::size_t kMinRecordBytes = 4 + 1 + 1 + CAFieldType::kMinRecordBytes + 4 + 4;

    // Id -1, empty texts, a string type, width -1, no flags.
    CAField() = default;
    // As assignment; the copy starts with no column style.
    CAField(const CAField& other);
    // The name is the text of the id, the description the text of the
    // description id (none for 0).
    CAField(std::int32_t id, int descriptionStringId, const CAFieldType& type, std::int32_t width,
            std::uint32_t flags);
    // Copies id, texts, type, width and flags; never the column style.
    CAField& operator=(const CAField& other);
    ~CAField() override;

    const char* GetClassName() const override;
    // Id, name, description, the type record, width, flags.
    void Serialize(bq::Archive& ar) override;

    // Compares the stored definition (not the column style).
    bool operator==(const CAField& other) const;
    bool operator!=(const CAField& other) const { return !(*this == other); }

    // --- View kinds: 1 guests, 2 groups, 3 seaters, 4 guests of a group,
    // 5 guests of a seater. Any other kind is shown nowhere and changes
    // nothing. ---

    bool IsVisibleIn(int viewKind) const;
    void SetVisibleIn(int viewKind, bool on);
    // The width when shown in the kind, else 0.
    std::int32_t GetWidthIn(int viewKind) const;
    // The column bit of the kind's item kind.
    bool BelongsToViewKind(int viewKind) const;
    bool IsAvailableIn(int viewKind) const;
    // Makes the field a shown column of the kind's lists (0x119 for the
    // guest kinds, 0x202 groups, 0x404 seaters).
    void AssignToViewKind(int viewKind);

    bool IsGuestField() const { return (m_flags & kFlagGuestColumn) != 0; }
    bool IsReadOnly() const { return (m_flags & kFlagReadOnly) != 0; }
    bool IsSystem() const { return (m_flags & kFlagSystem) != 0; }
    // 1 guest, 2 group, 3 seater by the column bits; 0 for none.
    int GetItemKind() const;
    // "Guest", "Group", "Seater" by the column bits, else "???".
    std::string GetItemKindName() const;
    // The item-kind name, a point and the field name ("Guest.Last").
    std::string GetQualifiedName() const;

    // The choice at an index: the seater types (402 ids, 403 names) and the
    // meals (466 ids, 467 names) of the current event, the type's choices for
    // every other field. Empty past the end.
    std::string GetListItem(int index) const;
    // The choices for a drop-list cell: for 402, 403, 466 and 467 every
    // choice up to the first empty one, each followed by LF; for the others
    // the type's parameter as stored.
    std::string GetChoiceList() const;

    // The grid binding's cached cell style of the column; never copied or
    // stored. Opaque to the model.
    const std::shared_ptr<void>& GetColumnStyle() const { return m_columnStyle; }
    void SetColumnStyle(std::shared_ptr<void> style) const { m_columnStyle = std::move(style); }

    std::string m_name;
    std::string m_description;
    CAFieldType m_type;
    std::int32_t m_width = -1; // -1 when not set
    std::uint32_t m_flags = 0;

private:
    mutable std::shared_ptr<void> m_columnStyle;
};

// True for the ids of the built-in table (350-364, 400-408, 450-480).
bool IsBuiltInFieldId(int fieldId);

// The built-in definition of a field id; flags other than 0 replace the
// table's. An id outside the table gives a default field (id -1).
CAField GetBuiltInField(int fieldId, std::uint32_t flags = 0);
