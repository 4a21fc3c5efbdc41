#pragma once

// Copies of guests, groups and seaters on the clipboard and in drag and drop.
//
// A copy travels as one block under a format named "BQ:" and the items' class
// ("BQ:CAGuest", "BQ:CAGroup", "BQ:CASeater"): the number of items, then each
// item with its class tag and its file record, so that a paste recreates the
// items with all their field values. CAOleDataSource collects clones of items
// and writes the block; CAOleDataObject finds the format among those that a
// clipboard or a drop offers and reads the items back; PasteModelItems puts
// them into the event.
//
// The platform offers formats by name. On this system they are MIME types: a
// model format is offered as "application/x-bq-" and the class name, plain
// text as "text/plain"; the functions below translate, so that every rule
// here works on the "BQ:" names.
//
// A block on the clipboard may come from any program, so reading it trusts
// nothing: every count, length, class tag and schema is checked against the
// block, only items of the class that the format names are accepted, and a
// paste gives every item an id and places the event can keep. A refused block
// leaves a pending error (CAUIState) for the caller to show.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/CAContainers.h"
#include "model/CAIdObject.h"

class CAEvent;

// The prefix of the model formats' names, and of their MIME types.
inline constexpr char kModelFormatPrefix[] = "BQ:";
inline constexpr char kModelFormatMimePrefix[] = "application/x-bq-";
// Longest format name that is taken from the platform; the rest is cut off.
inline constexpr std::size_t kMaxClipboardFormatName = 127;
// Largest block of items that is read: a copy of 10,000 guests takes 0.6 MB
// with a few fields filled, a few MB with many. A larger block is refused
// before anything is read from it.
inline constexpr std::size_t kMaxModelClipboardBytes = std::size_t{64} << 20;

// Pending errors of a refused block.
inline constexpr int kClipboardDamagedMessage = 9690;
inline constexpr int kClipboardTooLargeMessage = 9691;

// What a clipboard or a drop offers: its formats, in the order the platform
// gives them, and the bytes of each. The user interface implements it over
// QMimeData; a CAOleDataSource is one too.
class CAClipboardOffer
{
public:
    virtual ~CAClipboardOffer() = default;
    // The formats as the platform names them (MIME types).
    virtual std::vector<std::string> GetFormats() const = 0;
    // The bytes offered under a format; false when there are none.
    virtual bool GetData(const std::string& format, std::string& bytes) const = 0;
};

// --- Formats ---

// The format of an item class: "BQ:" and the class name. The name stands in
// for the number a registered format would have; it is the same for the same
// class in every process.
std::string RegisterModelClipboardFormat(const char* className);

// "BQ:CAGuest" <-> "application/x-bq-CAGuest"; any other name is its own MIME
// type. A name taken from the platform is cut to kMaxClipboardFormatName.
std::string ClipboardFormatToMimeType(const std::string& formatName);
std::string MimeTypeToClipboardFormat(const std::string& mimeType);

// The platform's own formats, which the model rules skip (as the system's
// standard formats are skipped): MIME types and the X11 selection targets.
// The text that the grids offer beside the items is one of them.
bool IsStandardClipboardFormat(const std::string& formatName);

// Some format that is not a standard one begins with "BQ:". Enables Paste and
// lets a grid accept a drag.
bool HasModelClipboardData(const CAClipboardOffer& offer);

// The item class offered: walks the formats in order, skipping standard ones.
// The first other format that does not begin with "BQ:" ends the walk with
// none (that program's data comes first); "BQ:" followed by "CAGuest",
// "CAGroup" or "CASeater" gives that class; any other "BQ:" format is passed
// over. Null when the formats run out. The result is one of the class names
// above (compare it as text).
const char* GetModelClipboardClass(const CAClipboardOffer& offer);

// --- Writing ---

// The copies of one copy or drag, and the blocks it offers.
class CAOleDataSource : public CAClipboardOffer
{
public:
    CAOleDataSource() = default;
    CAOleDataSource(const CAOleDataSource&) = delete;
    CAOleDataSource& operator=(const CAOleDataSource&) = delete;

    // Appends a clone of a guest, group or seater. One block holds one class
    // of items: an item of another class than the copies already held, or of
    // a class that is not an item, is not added (false).
    bool AddObject(const CAIdObject* item);
    const CAObjectIdPtrArray<CAIdObject>& GetCopies() const { return m_copies; }

    // Writes the copies into one block and offers it under the format of
    // their class, in place of an earlier block of that format. False, and
    // nothing offered, when there are no copies.
    bool CacheObjects();

    // Offers bytes under a format name (the grids' text), replacing an
    // earlier block of that format and keeping its place in the order.
    void CacheData(const std::string& formatName, std::string bytes);

    // The formats offered, as MIME types, in the order they were first
    // cached; what the user interface hands to QMimeData.
    std::vector<std::string> GetFormats() const override;
    bool GetData(const std::string& format, std::string& bytes) const override;

private:
    CAObjectIdPtrArray<CAIdObject> m_copies;
    // Format name and bytes, in the order offered.
    std::vector<std::pair<std::string, std::string>> m_blocks;
};

// --- Reading ---

// The reading side of a paste or a drop: attached to what the clipboard or
// the drop offers, it reads the items once and owns them.
class CAOleDataObject
{
public:
    // Attached to nothing.
    CAOleDataObject() = default;
    // Attached to an offer, which it keeps alive until it is released.
    explicit CAOleDataObject(std::shared_ptr<const CAClipboardOffer> offer);
    CAOleDataObject(const CAOleDataObject&) = delete;
    CAOleDataObject& operator=(const CAOleDataObject&) = delete;

    // Attaching another offer (or none) forgets the items read before.
    void Attach(std::shared_ptr<const CAClipboardOffer> offer);
    void Release() { Attach(nullptr); }
    bool IsAttached() const { return m_offer != nullptr; }
    // What it is attached to; null when nothing.
    const CAClipboardOffer* GetOffer() const { return m_offer.get(); }

    // The name of the first format, not a standard one, that begins with
    // "BQ:"; empty when there is none.
    std::string FindModelFormat() const;

    // Reads the items of the class that GetModelClipboardClass names from the
    // block of that class's format, once: after a success it returns true at
    // once. True when at least one item was read. False with nothing read
    // when no model class is offered, its block is missing or it holds no
    // item; false and refused (WasRefused, with the pending error set) when
    // the block is too large or damaged: cut short, a count or length past
    // its end, a class other than the format's, another schema, a null or
    // repeated object. A refused block leaves no item behind.
    bool LoadObjects();
    bool WasRefused() const { return m_refused; }

    // The items read, all of the class GetItemClass names (null before a
    // successful read).
    const CAObjectIdPtrArray<CAIdObject>& GetItems() const { return m_items; }
    const char* GetItemClass() const { return m_itemClass; }

private:
    std::shared_ptr<const CAClipboardOffer> m_offer;
    CAObjectIdPtrArray<CAIdObject> m_items;
    const char* m_itemClass = nullptr;
    bool m_refused = false;
};

// --- Pasting ---

// Where a paste puts its items, as the grid works it out from its kind and
// the target row; -1 everywhere leaves the choice to the event (the end, the
// copy's own group and seater, sheets found by name).
struct CAPastePlace
{
    int sheet = -1;    // guest, group or seater sheet
    int sheetPos = -1; // position in that sheet
    // Guests only: the group and seater each copy goes to (-1 keeps the
    // copy's own), and the places in their lists.
    int groupId = -1;
    int groupPos = -1;
    int seaterId = -1;
    int seatPos = -1;
};

// Inserts the items read, in order, with the event's paste rules, as one undo
// step; every position given advances by one for the next item. A copy keeps
// its id only when this event could have given it out (1 to the kind's last
// id) and no item holds it now, as after a cut or a drag within the event;
// any other id is replaced by a new one, so that ids from another event or
// from a hostile block never push the event's counters up. Returns the ids of
// the stored items in order (none when nothing was read). A sheet or position
// the event does not have raises bq::InvalidArgument, at the first item,
// before anything changes.
std::vector<int> PasteModelItems(CAEvent& event, const CAOleDataObject& data, const CAPastePlace& place);
