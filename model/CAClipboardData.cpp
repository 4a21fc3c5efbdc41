#include "model/CAClipboardData.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string_view>
#include <utility>

#include "common/CAUIState.h"
#include "model/CAEvent.h"
#include "model/CAGroup.h"
#include "model/CAGuest.h"
#include "model/CASeater.h"
#include "model/CAUndoManager.h"
#include "platform/core/Archive.h"

namespace
{
// The classes a block may hold; GetModelClipboardClass hands out these
// pointers.
constexpr const char* kItemClasses[] = {"CAGuest", "CAGroup", "CASeater"};

// A default-constructed item of one of those classes, made here rather than
// through the class registry, so that an item read is always of the class
// its name says and the grids' casts hold.
std::unique_ptr<CAIdObject> MakeItem(std::string_view itemClass)
{
    if (itemClass == "CAGuest")
        return std::make_unique<CAGuest>();
    if (itemClass == "CAGroup")
        return std::make_unique<CAGroup>();
    if (itemClass == "CASeater")
        return std::make_unique<CASeater>();
    return nullptr;
}

const char* FindItemClass(std::string_view name)
{
    for (const char* itemClass : kItemClasses)
        if (name == itemClass)
            return itemClass;
    return nullptr;
}

bool IsModelFormatName(std::string_view name)
{
    return name.starts_with(kModelFormatPrefix);
}

// The class-tagged object form of the item list: a new class as 0xFFFF, its
// schema, the length and the characters of its name; an object of a class
// already written as 0x8000 | the class's index (or 0x7FFF and the dword
// 0x80000000 | the index when that is 0x7FFF or more). Classes and objects are
// numbered by one counter from 1. A word below 0x7FFF without the top bit is
// a reference to an object already read, 0 no object.
constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kBigTag = 0x7FFF;
constexpr std::uint16_t kClassTagBit = 0x8000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint32_t kBigClassTagBit = 0x80000000u;
// Every item class is stored with schema 0.
constexpr std::uint16_t kItemSchema = 0;

[[noreturn]] void Refuse(bq::ArchiveException::Cause cause, const char* what)
{
    throw bq::ArchiveException(cause, what);
}

// Writes items with their tags, and reads back only new objects of one
// expected class: a block of items is one class (the one its format names),
// and every object in it is owned by the list once, so a reference to an
// object already read, a null object and any other class are refused.
class ItemListTags : public CAObjectTagIO<CAIdObject>
{
public:
    explicit ItemListTags(const char* expectedClass = nullptr) : m_expected(expectedClass ? expectedClass : "") {}

    void WriteObject(bq::Archive& ar, const CAIdObject* object) override
    {
        if (!object)
        {
            ar.WriteUInt16(kNullTag);
            return;
        }
        const std::string name = object->GetClassName();
        auto known = std::find_if(m_written.begin(), m_written.end(),
                                  [&](const auto& entry) { return entry.first == name; });
        if (known == m_written.end())
        {
            ar.WriteUInt16(kNewClassTag);
            ar.WriteUInt16(kItemSchema);
            ar.WriteUInt16(static_cast<std::uint16_t>(name.size()));
            ar.WriteRaw(name.data(), name.size());
            m_written.emplace_back(name, ++m_counter);
        }
        else if (known->second < kBigTag)
            ar.WriteUInt16(static_cast<std::uint16_t>(kClassTagBit | known->second));
        else
        {
            ar.WriteUInt16(kBigTag);
            ar.WriteUInt32(kBigClassTagBit | known->second);
        }
        ++m_counter;
        // A storing archive only reads the object.
        const_cast<CAIdObject*>(object)->Serialize(ar);
    }

    std::unique_ptr<CAIdObject> ReadObject(bq::Archive& ar) override
    {
        const std::uint16_t tag = ar.ReadUInt16();
        std::uint32_t classIndex = 0;
        if (tag == kNewClassTag)
            classIndex = ReadClassRecord(ar);
        else if (tag == kBigTag)
        {
            const std::uint32_t big = ar.ReadUInt32();
            if (!(big & kBigClassTagBit))
                Refuse(bq::ArchiveException::BadIndex, "an item stored twice");
            classIndex = big & ~kBigClassTagBit;
        }
        else if (tag & kClassTagBit)
            classIndex = tag & ~kClassTagBit;
        else if (tag == kNullTag)
            return nullptr; // the list refuses it
        else
            Refuse(bq::ArchiveException::BadIndex, "an item stored twice");
        if (m_classIndex == 0 || classIndex != m_classIndex)
            Refuse(bq::ArchiveException::BadIndex, "an item of a class not named before");
        ++m_counter; // the object's own number

        std::unique_ptr<CAIdObject> object = MakeItem(m_expected);
        if (!object)
            Refuse(bq::ArchiveException::BadClass, "not an item class");
        object->Serialize(ar);
        return object;
    }

private:
    // The one class record a block may hold: the format's class, schema 0.
    std::uint32_t ReadClassRecord(bq::Archive& ar)
    {
        if (m_classIndex != 0)
            Refuse(bq::ArchiveException::BadClass, "a second class in one block of items");
        const std::uint16_t schema = ar.ReadUInt16();
        const std::uint16_t length = ar.ReadUInt16();
        if (length != m_expected.size())
            Refuse(bq::ArchiveException::BadClass, "not the class the format names");
        std::string name(length, '\0');
        ar.ReadRaw(name.data(), name.size());
        if (name != m_expected)
            Refuse(bq::ArchiveException::BadClass, "not the class the format names");
        if (schema != kItemSchema)
            Refuse(bq::ArchiveException::BadSchema, "an item class of another schema");
        m_classIndex = ++m_counter;
        return m_classIndex;
    }

    std::string m_expected;
    std::uint32_t m_counter = 0;
    // Reading: the number of the class record, 0 before it.
    std::uint32_t m_classIndex = 0;
    // Writing: the classes written and their numbers.
    std::vector<std::pair<std::string, std::uint32_t>> m_written;
};

// The name of the first offered format, not a standard one, that begins with
// "BQ:"; empty when there is none.
std::string FirstModelFormat(const CAClipboardOffer& offer)
{
    for (const std::string& format : offer.GetFormats())
    {
        std::string name = MimeTypeToClipboardFormat(format);
        if (!IsStandardClipboardFormat(name) && IsModelFormatName(name))
            return name;
    }
    return std::string();
}

// The offered platform format that stands for a format name; empty when none.
std::string FindOfferedFormat(const CAClipboardOffer& offer, const std::string& formatName)
{
    for (const std::string& format : offer.GetFormats())
        if (MimeTypeToClipboardFormat(format) == formatName)
            return format;
    return std::string();
}
} // namespace

// --- Formats -------------------------------------------------------------------

std::string RegisterModelClipboardFormat(const char* className)
{
    return std::string(kModelFormatPrefix) + (className ? className : "");
}

std::string ClipboardFormatToMimeType(const std::string& formatName)
{
    if (IsModelFormatName(formatName))
        return kModelFormatMimePrefix + formatName.substr(std::strlen(kModelFormatPrefix));
    return formatName;
}

std::string MimeTypeToClipboardFormat(const std::string& mimeType)
{
    std::string name = mimeType;
    if (name.starts_with(kModelFormatMimePrefix))
        name = kModelFormatPrefix + name.substr(std::strlen(kModelFormatMimePrefix));
    if (name.size() > kMaxClipboardFormatName)
        name.resize(kMaxClipboardFormatName);
    return name;
}

bool IsStandardClipboardFormat(const std::string& formatName)
{
    // Selection targets that X11 clients offer beside the data itself.
    static constexpr const char* kTargets[] = {"TARGETS", "MULTIPLE",    "TIMESTAMP", "SAVE_TARGETS",
                                               "UTF8_STRING", "STRING", "TEXT",      "COMPOUND_TEXT"};
    if (formatName.find('/') != std::string::npos)
        return true;
    return std::any_of(std::begin(kTargets), std::end(kTargets),
                       [&](const char* target) { return formatName == target; });
}

bool HasModelClipboardData(const CAClipboardOffer& offer)
{
    return !FirstModelFormat(offer).empty();
}

const char* GetModelClipboardClass(const CAClipboardOffer& offer)
{
    for (const std::string& format : offer.GetFormats())
    {
        const std::string name = MimeTypeToClipboardFormat(format);
        if (IsStandardClipboardFormat(name))
            continue;
        if (!IsModelFormatName(name))
            return nullptr;
        if (const char* itemClass = FindItemClass(std::string_view(name).substr(std::strlen(kModelFormatPrefix))))
            return itemClass;
    }
    return nullptr;
}

// --- CAOleDataSource -------------------------------------------------------------

bool CAOleDataSource::AddObject(const CAIdObject* item)
{
    if (!item || !FindItemClass(item->GetClassName()))
        return false;
    if (!m_copies.IsEmpty() && std::strcmp(m_copies[0]->GetClassName(), item->GetClassName()) != 0)
        return false;
    std::unique_ptr<CAIdObject> copy(item->Clone());
    if (!copy)
        return false;
    m_copies.Add(std::move(copy));
    return true;
}

bool CAOleDataSource::CacheObjects()
{
    if (m_copies.IsEmpty())
        return false;
    bq::Archive ar;
    ItemListTags tags;
    m_copies.Serialize(ar, tags);
    CacheData(RegisterModelClipboardFormat(m_copies[0]->GetClassName()), ar.BufferAsString());
    return true;
}

void CAOleDataSource::CacheData(const std::string& formatName, std::string bytes)
{
    for (auto& [name, block] : m_blocks)
        if (name == formatName)
        {
            block = std::move(bytes);
            return;
        }
    m_blocks.emplace_back(formatName, std::move(bytes));
}

std::vector<std::string> CAOleDataSource::GetFormats() const
{
    std::vector<std::string> formats;
    formats.reserve(m_blocks.size());
    for (const auto& block : m_blocks)
        formats.push_back(ClipboardFormatToMimeType(block.first));
    return formats;
}

bool CAOleDataSource::GetData(const std::string& format, std::string& bytes) const
{
    const std::string name = MimeTypeToClipboardFormat(format);
    for (const auto& block : m_blocks)
        if (block.first == name)
        {
            bytes = block.second;
            return true;
        }
    return false;
}

// --- CAOleDataObject -------------------------------------------------------------

CAOleDataObject::CAOleDataObject(std::shared_ptr<const CAClipboardOffer> offer)
{
    Attach(std::move(offer));
}

void CAOleDataObject::Attach(std::shared_ptr<const CAClipboardOffer> offer)
{
    m_items.RemoveAll();
    m_itemClass = nullptr;
    m_refused = false;
    m_offer = std::move(offer);
}

std::string CAOleDataObject::FindModelFormat() const
{
    return m_offer ? FirstModelFormat(*m_offer) : std::string();
}

bool CAOleDataObject::LoadObjects()
{
    if (!m_items.IsEmpty())
        return true;
    m_refused = false;
    if (!m_offer)
        return false;
    // The block read is the one of the class the grids were told about, so
    // that what they take the items for is what was checked.
    const char* itemClass = GetModelClipboardClass(*m_offer);
    if (!itemClass)
        return false;
    const std::string format = FindOfferedFormat(*m_offer, RegisterModelClipboardFormat(itemClass));
    std::string block;
    if (format.empty() || !m_offer->GetData(format, block))
        return false;

    auto refuse = [this](int messageId) {
        m_items.RemoveAll();
        m_refused = true;
        GetUIState().SetError(messageId);
        return false;
    };
    if (block.size() > kMaxModelClipboardBytes)
        return refuse(kClipboardTooLargeMessage);
    try
    {
        // The block may run on past its last item; what follows is not read.
        bq::Archive ar(std::move(block));
        ItemListTags tags(itemClass);
        m_items.Serialize(ar, tags);
    }
    catch (const std::exception&)
    {
        return refuse(kClipboardDamagedMessage);
    }
    if (m_items.IsEmpty())
        return false;
    m_itemClass = itemClass;
    return true;
}

// --- Pasting -------------------------------------------------------------------

namespace
{
// Keeps an id that this event could have handed out and that is free now;
// clears any other, so that the insert gives a new one.
template <class Item, class Map>
void KeepOwnIdOnly(Item& copy, const Map& items, std::int32_t lastId)
{
    if (copy.m_id <= 0 || copy.m_id > lastId || items.Contains(copy.m_id))
        copy.m_id = CAIdObject::kUnassignedId;
}

void Advance(int& position)
{
    if (position != -1)
        ++position;
}
} // namespace

std::vector<int> PasteModelItems(CAEvent& event, const CAOleDataObject& data, const CAPastePlace& place)
{
    std::vector<int> pasted;
    const char* itemClass = data.GetItemClass();
    if (!itemClass || data.GetItems().IsEmpty())
        return pasted;
    const std::string_view kind(itemClass);
    CAUndoGroup undoGroup;
    CAPastePlace at = place;
    for (const CAIdObject* item : data.GetItems())
    {
        if (kind == "CAGuest")
        {
            CAGuest copy(static_cast<const CAGuest&>(*item));
            KeepOwnIdOnly(copy, event.m_guests, event.m_lastGuestId);
            if (at.groupId != -1)
                copy.m_groupId = at.groupId;
            if (at.seaterId != -1)
                copy.m_seaterId = at.seaterId;
            pasted.push_back(event.InsertGuest(at.sheet, at.sheetPos, at.groupPos, at.seatPos, copy, true)->GetId());
            Advance(at.groupPos);
            Advance(at.seatPos);
        }
        else if (kind == "CAGroup")
        {
            CAGroup copy(static_cast<const CAGroup&>(*item));
            KeepOwnIdOnly(copy, event.m_groups, event.m_lastGroupId);
            pasted.push_back(event.InsertGroup(at.sheet, at.sheetPos, copy, true)->GetId());
        }
        else
        {
            CASeater copy(static_cast<const CASeater&>(*item));
            KeepOwnIdOnly(copy, event.m_seaters, event.m_lastSeaterId);
            pasted.push_back(event.InsertSeater(at.sheet, at.sheetPos, copy, true)->GetId());
        }
        Advance(at.sheetPos);
    }
    return pasted;
}
