// Feeds arbitrary bytes to a list's paste as the clipboard or a drop brings
// them: as text of another program or as a block of item copies, at a row
// and column the input chooses, in a guests, groups or seaters list or a
// group's or seater's guests. A paste either leaves an event that keeps its
// rules, saves and opens again as it is, shows in the grid row for row, and
// is one undo step; or it fails and leaves the event as it was, with no step
// more to undo.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/CAUIState.h"
#include "common/MessageBox.h"
#include "fuzz/FuzzOffer.h"
#include "grids/CAGridTransfer.h"
#include "grids/CAGuestsGridImpl.h"
#include "model/CAAccessors.h"
#include "model/CAClipboardData.h"
#include "model/CAEventDump.h"
#include "model/CAEventFile.h"
#include "model/CAUndoManager.h"
#include "tests/grid/GridTestDispatch.h"
#include "tests/tools/EventGenerator.h"

namespace {

using fuzzsupport::BlockOffer;
using fuzzsupport::DumpWithoutCounters;

constexpr const char* kItemClasses[] = {"CAGuest", "CAGroup", "CASeater"};

// The grid shows the items the model lists, in its order.
bool ShowsTheModel(const CAGuestsGridImpl& impl) {
    const CAEvent& event = *GetCurrentEvent();
    std::vector<int> model;
    if (const CAGroup* group = impl.GetViewKind() == CAKind::kGroupGuests ? impl.GetParentGroup() : nullptr)
        model.assign(group->m_members.begin(), group->m_members.end());
    else if (const CASeater* seater = impl.GetViewKind() == CAKind::kSeaterGuests ? impl.GetParentSeater() : nullptr)
        model.assign(seater->m_seated.begin(), seater->m_seated.end());
    else
        for (int p = 0; p < event.GetSheetItemCount(impl.GetViewKind(), 0); ++p)
            model.push_back(event.GetSheetItemId(impl.GetViewKind(), 0, p));
    std::vector<int> shown;
    for (int row = impl.GetFirstDataRow(); row <= impl.GetGrid()->GetRowCount(); row += impl.GetRowStep())
        shown.push_back(impl.GetRowItemId(row));
    return shown == model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        // Nothing is shown; a message box would only print.
        SetMessageBoxHook([](const std::string&, unsigned type) { return DefaultMessageBoxAnswer(type); });
        return true;
    }();
    (void)quiet;
    if (size < 3) return 0;
    // The first bytes choose the list, the paste and where it goes.
    const int kind = 1 + data[0] % 5;
    const bool items = data[0] & 0x80;
    const char* itemClass = kItemClasses[data[1] % 3];
    const int row = data[1] / 3 % 16;
    const int col = data[2] % 24;
    const std::string bytes(reinterpret_cast<const char*>(data) + 3, size - 3);

    CAEvent event;
    GenerateEvent(event, 12, 3, 2, 1);
    CAUndoManager manager;
    CACurrentDocParts parts;
    parts.event = &event;
    parts.undoManager = &manager;
    SetCurrentDocParts(std::move(parts));
    manager.Enable(true);
    {
        // A nested list is that of the first real group or seater.
        bq::GridCore listGrid;
        CAGuestsGridImpl list;
        list.Attach(&listGrid, kind > 3 ? kind - 2 : kind);
        list.InitGrid();
        GridTestDispatch dispatch;
        dispatch.Add(&list, 0);
        CAGuestsGridImpl* impl = kind > 3 ? list.GetChildImpl(5) : &list;
        if (!impl) __builtin_trap();

        const std::string before = DumpWithoutCounters(event);
        const std::size_t steps = manager.GetUndoStepCount();
        bool done = false;
        try {
            CAOleDataObject copies(std::make_shared<BlockOffer>(
                ClipboardFormatToMimeType(RegisterModelClipboardFormat(itemClass)), bytes));
            done = RunAsOneStep([&] {
                return items ? impl->PasteObjects(copies, row, col) == CAGuestsGridImpl::PasteOutcome::Pasted
                             : impl->PasteText(bytes, row, col);
            });
        } catch (...) {
            // Whatever the data, a paste at a row of the grid never throws.
            __builtin_trap();
        }
        GetUIState().SetError(0);
        if (!ShowsTheModel(list) || !ShowsTheModel(*impl)) __builtin_trap();
        if (!done) {
            if (DumpWithoutCounters(event) != before || manager.GetUndoStepCount() != steps) __builtin_trap();
        } else if (manager.GetUndoStepCount() == steps + 1) {
            const std::string after = DumpEvent(event);
            const std::vector<std::uint8_t> saved = SaveEventToBytes(event);
            CAEvent reopened;
            if (!LoadEventFromBytes(std::string_view(reinterpret_cast<const char*>(saved.data()), saved.size()),
                                    "pasted.event", reopened) ||
                DumpEvent(reopened) != after)
                __builtin_trap();
            if (!manager.Undo() || DumpWithoutCounters(event) != before || !ShowsTheModel(list)) __builtin_trap();
            if (!manager.Redo() || DumpEvent(event) != after || !ShowsTheModel(list)) __builtin_trap();
        } else if (manager.GetUndoStepCount() != steps) {
            __builtin_trap();  // more than one step
        }
        dispatch.Remove(&list);
    }
    ClearCurrentDoc();
    return 0;
}
