// Feeds arbitrary bytes to the clipboard reader as a paste meets them: as the
// block of each item class's format. A block that is read must write back to
// the same items, and pasting it into a small event must leave an event that
// keeps its rules and saves and opens again as it is, and a paste that one
// undo takes back exactly and redo puts in again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/CAUIState.h"
#include "common/MessageBox.h"
#include "fuzz/FuzzOffer.h"
#include "model/CAAccessors.h"
#include "model/CAClipboardData.h"
#include "model/CAEvent.h"
#include "model/CAEventDump.h"
#include "model/CAEventFile.h"
#include "model/CAGroup.h"
#include "model/CAGuest.h"
#include "model/CASeater.h"
#include "model/CAUndoManager.h"

namespace {

using fuzzsupport::BlockOffer;
using fuzzsupport::DumpWithoutCounters;

constexpr const char* kItemClasses[] = {"CAGuest", "CAGroup", "CASeater"};

// Two sheets of each kind, each group and seater sheet with its unassigned
// item and one real one; guests in both guest sheets, two of them in a real
// group and at a real seater. The ids of the real ones are kept for the
// paste places.
struct Sample {
    CAEvent event;
    int group[2] = {};
    int seater[2] = {};
};

Sample MakeSample() {
    Sample sample;
    CAEvent& event = sample.event;
    SetCurrentEvent(&event);  // silent while building
    event.InitForEventType(CAEvent::kFirstTypeNameId);
    for (const char* name : {"A", "B"}) {
        event.InsertSheet(CAKind::kGroup, -1, name);
        event.InsertSheet(CAKind::kSeater, -1, name);
    }
    for (int sheet = 0; sheet < 2; ++sheet) {
        sample.group[sheet] = event.NewGroup(sheet, -1, "G")->GetId();
        CASeater* seater = event.NewSeater(sheet, -1, "T");
        seater->m_typeId = 2;
        sample.seater[sheet] = seater->GetId();
    }
    event.InsertSheet(CAKind::kGuest, -1, "A");
    event.InsertSheet(CAKind::kGuest, -1, "B");
    for (int i = 0; i < 3; ++i) event.NewGuest(0, -1);
    event.NewGuest(1, -1);
    for (int id : {3, 4}) event.MoveGuest(id, -1, -1, sample.group[0], -2, sample.seater[0], -2);
    SetCurrentEvent(nullptr);
    return sample;
}

template <class Item>
bool SameItems(const CAObjectIdPtrArray<CAIdObject>& a, const CAObjectIdPtrArray<CAIdObject>& b) {
    for (int i = 0; i < a.GetSize(); ++i)
        if (static_cast<const Item&>(*a[i]) != static_cast<const Item&>(*b[i])) return false;
    return true;
}

// What a block that was read must give: the same items written again.
void CheckWritesBack(const CAOleDataObject& data) {
    auto source = std::make_shared<CAOleDataSource>();
    for (const CAIdObject* item : data.GetItems())
        if (!source->AddObject(item)) __builtin_trap();
    if (!source->CacheObjects()) __builtin_trap();
    CAOleDataObject again(source);
    if (!again.LoadObjects() || again.GetItems().GetSize() != data.GetItems().GetSize()) __builtin_trap();
    const std::string_view itemClass = data.GetItemClass();
    const bool same = itemClass == "CAGuest"   ? SameItems<CAGuest>(data.GetItems(), again.GetItems())
                      : itemClass == "CAGroup" ? SameItems<CAGroup>(data.GetItems(), again.GetItems())
                                               : SameItems<CASeater>(data.GetItems(), again.GetItems());
    if (!same) __builtin_trap();
}

// The places the grids paste to, one chosen by the input.
CAPastePlace ChoosePlace(const Sample& sample, std::string_view itemClass, std::size_t choice) {
    if (itemClass != "CAGuest") return {.sheet = static_cast<int>(choice % 2), .sheetPos = 1};
    switch (choice % 5) {
        case 0: return {.sheet = 0, .sheetPos = 0};                  // guests view
        case 1: return {.sheet = 1, .sheetPos = -1};
        case 2: return {.groupId = sample.group[0]};                 // a group's row
        case 3: return {.groupId = sample.group[1], .groupPos = 0};  // a group's own guests
        default: return {.seaterId = sample.seater[0], .seatPos = 1};
    }
}

void CheckPaste(const Sample& sample, const CAOleDataObject& data, std::size_t choice) {
    CAEvent event(sample.event);
    CAUndoManager manager;
    CACurrentDocParts parts;
    parts.event = &event;
    parts.undoManager = &manager;
    SetCurrentDocParts(std::move(parts));
    manager.Enable(true);

    const std::string before = DumpWithoutCounters(event);
    try {
        PasteModelItems(event, data, ChoosePlace(sample, data.GetItemClass(), choice));
    } catch (...) {
        // The places are the event's own: no block may make a paste fail.
        __builtin_trap();
    }
    const std::string after = DumpEvent(event);

    const std::vector<std::uint8_t> saved = SaveEventToBytes(event);
    CAEvent reopened;
    if (!LoadEventFromBytes(std::string_view(reinterpret_cast<const char*>(saved.data()), saved.size()),
                            "pasted.event", reopened))
        __builtin_trap();
    if (DumpEvent(reopened) != after) __builtin_trap();

    if (manager.GetUndoStepCount() != 1 || !manager.Undo()) __builtin_trap();
    if (DumpWithoutCounters(event) != before) __builtin_trap();
    if (!manager.Redo() || DumpEvent(event) != after) __builtin_trap();
    ClearCurrentDoc();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Sample sample = [] {
        // Nothing is shown; a message box would only print.
        SetMessageBoxHook([](const std::string&, unsigned type) { return DefaultMessageBoxAnswer(type); });
        return MakeSample();
    }();

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* itemClass : kItemClasses) {
        const std::string format = ClipboardFormatToMimeType(RegisterModelClipboardFormat(itemClass));
        CAOleDataObject read(std::make_shared<BlockOffer>(format, bytes));
        if (!read.LoadObjects()) {
            // Refused with its message, or nothing to paste.
            if (read.WasRefused() != (GetUIState().GetErrorId() != 0)) __builtin_trap();
            if (!read.GetItems().IsEmpty()) __builtin_trap();
            GetUIState().SetError(0);
            continue;
        }
        CheckWritesBack(read);
        CheckPaste(sample, read, size);
    }
    return 0;
}
