/*
 * Checks a card print against the event and, if it passes, takes it through the printer's dialog
 * and the page drawing. CheckCardPrint stops at the first problem and returns its message id, with
 * 0 for none; PrintCards reports it or goes on to DrawCardPages. CAEventCardItems supplies the
 * drawing with items and texts, turning card numbers into positions in the event's display order.
 * The range limits and the single-sheet lookup both rest on SheetSpan, so they agree on what a
 * sheet holds.
 */
#include "tools/CACardPrinting.h"

#include <algorithm>

#include "common/CAUIState.h"
#include "common/MessageBox.h"
#include "common/TextUtil.h"
#include "model/CAEvent.h"

namespace {

bool IsCardKind(std::int32_t kind) {
    return kind == CAKind::kGuest || kind == CAKind::kGroup || kind == CAKind::kSeater;
}

// The part [begin, end) of the kind's display order that a sheet holds: from
// its first index to the next sheet's, bounded by the order list, so that
// damaged indexes give an empty or shorter sheet rather than a read past the
// list.
void SheetSpan(const CAEvent& event, std::int32_t kind, std::int32_t sheet, std::int32_t& begin,
               std::int32_t& end) {
    const CASheetArray& sheets = event.GetSheets(kind);
    const std::int32_t size = event.GetOrder(kind).GetSize();
    begin = end = 0;
    if (sheet < 0 || sheet >= sheets.GetSize()) return;
    // With 10 items and sheets starting at 0, 4 and 7, sheet 1 spans 4 to 7 and sheet 2 spans 7 to
    // 10. Clamping the next start to at least begin turns a start that runs backwards into an
    // empty sheet.
    begin = std::clamp(sheets[sheet].m_firstIndex, 0, size);
    end = sheet + 1 < sheets.GetSize() ? std::clamp(sheets[sheet + 1].m_firstIndex, begin, size)
                                       : size;
}

CACardPrintCheck Failure(int id, std::string text = std::string()) {
    CACardPrintCheck check;
    check.errorId = id;
    check.text = text.empty() ? LoadResString(id) : std::move(text);
    return check;
}

}  // namespace

// The outputs are set even when the result is false: last stays 0, below first, so no range can
// pass the check against them. A group sheet of three items gives 2 to 3, and one holding only its
// unassigned item gives 2 to 1, which is empty.
bool GetDefaultCardRange(const CAEvent& event, const CACardPrint& print, std::int32_t& first,
                         std::int32_t& last) {
    const std::int32_t kind = print.m_printKind;
    first = kind == CAKind::kGuest ? 1 : 2;
    last = 0;
    if (!IsCardKind(kind)) return false;
    if (print.m_sheet == -1) {
        last = event.GetItemCount(kind);
        return true;
    }
    if (print.m_sheet < 0 || print.m_sheet >= event.GetSheets(kind).GetSize()) return false;
    std::int32_t begin, end;
    SheetSpan(event, kind, print.m_sheet, begin, end);
    last = end - begin;
    return true;
}

CACardPrintCheck CheckCardPrint(const CAEvent& event, const CACardPrint& print,
                                std::int32_t firstCard, std::int32_t lastCard) {
    // Without a kind there is no range to check against.
    if (!IsCardKind(print.m_printKind)) return Failure(871);

    std::int32_t min, max;
    // The result can be ignored, since an invalid sheet leaves limits that the next test always
    // rejects.
    GetDefaultCardRange(event, print, min, max);
    if (firstCard < min || lastCard > max || firstCard > lastCard) {
        std::string text;
        return Failure(861, FormatResString(text, 861, static_cast<int>(min), static_cast<int>(max)));
    }

    const bool front = print.HasFrontLines();
    const bool back = print.HasBackLines();
    if (!front && !back) return Failure(863);

    const CACardType* type = event.FindCardType(print.m_cardType);
    if (!type || !type->IsUsable()) return Failure(870);
    if (type->m_verticalPitch < type->m_labelHeight) return Failure(868);
    // Each card then needs two labels above one another. A height of 2 with a pitch of 3 passes
    // for one side but fails for both, which need 4.
    if (front && back && type->m_verticalPitch < 2.0f * type->m_labelHeight) return Failure(869);

    // Lines past the card's limit are not drawn, so their items are not checked.
    const int lines = static_cast<int>(std::min<std::size_t>(print.m_lines.size(), kCardLineCount));
    for (int k = 0; k < lines; ++k) {
        const auto& items = print.m_lines[k].m_items;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (items[i].m_fieldId == 0) continue;
            const CAField* field = event.m_fields.Find(items[i].m_fieldId);
            // A field can exist and still not suit the kind, for instance when the print kind was
            // changed after the item was inserted.
            if (!field || !field->IsAvailableIn(print.m_printKind)) {
                CACardPrintCheck check = Failure(862);
                check.line = k;
                check.item = i;
                return check;
            }
        }
    }
    return CACardPrintCheck();
}

bool PrintCards(const CAEvent& event, const CACardPrint& print, std::int32_t firstCard,
                std::int32_t lastCard, CACardPrinter& printer,
                const std::function<void(int line, int item)>& onBadItem) {
    const CACardPrintCheck check = CheckCardPrint(event, print, firstCard, lastCard);
    if (check.errorId != 0) {
        // Runs before the message, so the caller can already show the item that the message is
        // about.
        if (check.errorId == 862 && onBadItem) onBadItem(check.line, check.item);
        GetUIState().ReportError(check.errorId, check.text.c_str(), MB_OK);
        return false;
    }
    // The check has already found this type, so the pointer is not null.
    const CACardType& type = *event.FindCardType(print.m_cardType);
    const bool landscape = type.m_landscape != 0;
    printer.SetPageSettings(landscape);
    if (!printer.ConfirmPrint(landscape)) return false;
    // Cards printed across a stock meant the other way round miss their
    // labels; the user may still insist.
    if (printer.IsLandscape() != landscape &&
        GetUIState().ReportError(867, nullptr, MB_YESNO) == IDYES)
        printer.SetLandscape(landscape);

    printer.BeginWait();
    printer.ShowStatus(LoadResString(865));
    // Stays in place when no surface can be opened, so that case reports the same error as a
    // refused job.
    int error = 906;
    if (CACardSurface* surface = printer.OpenSurface()) {
        const CAEventCardItems items(event, print);
        error = DrawCardPages(print, type, firstCard, lastCard, items, *surface,
                              [&printer](const std::string& text) { printer.ShowStatus(text); });
    }
    // Reached on success and failure alike, so the status line is cleared and the wait ended
    // before an error message appears.
    printer.ShowStatus(std::string());
    printer.EndWait();
    if (error != 0) {
        GetUIState().ReportError(error, nullptr, MB_OK);
        return false;
    }
    return true;
}

// --- CAEventCardItems ---

CAEventCardItems::CAEventCardItems(const CAEvent& event, const CACardPrint& print)
    : m_event(event), m_kind(print.m_printKind), m_sheet(print.m_sheet) {}

std::int32_t CAEventCardItems::ItemIdForCard(std::int32_t& n, std::int32_t last) const {
    const CAIdList& order = m_event.GetOrder(m_kind);
    // Within one sheet, cards count from the sheet's own start: with begin at 4, card 2 is
    // order[5]. Nothing is stepped over here, as the lowest card allowed for groups and seaters is
    // already 2.
    if (m_sheet >= 0) {
        std::int32_t begin, end;
        SheetSpan(m_event, m_kind, m_sheet, begin, end);
        if (n < 1 || n > end - begin) return -1;
        return order[begin + n - 1];
    }
    const CASheetArray& sheets = m_event.GetSheets(m_kind);
    auto headsASheet = [&](std::int32_t pos) {
        if (m_kind == CAKind::kGuest) return false;
        for (int s = 0; s < sheets.GetSize(); ++s)
            if (sheets[s].m_firstIndex == pos) return true;
        return false;
    };
    // A loop, because heads can be adjacent when a sheet holds nothing else. With sheets starting
    // at 0, 3 and 4, card 4 moves on to 5 and then to 6. Testing against last before each step
    // keeps n from passing it.
    while (n >= 1 && n <= order.GetSize() && headsASheet(n - 1)) {
        if (n >= last) return -1;
        ++n;
    }
    // Stepping over a head at the end of the list can leave n one past it.
    if (n < 1 || n > order.GetSize()) return -1;
    return order[n - 1];
}

// An id without an item gives empty text, and DrawSide draws nothing for a run that is empty as a
// whole.
std::string CAEventCardItems::FieldText(std::int32_t itemId, std::int32_t fieldId) const {
    const CAIdObject* item = nullptr;
    switch (m_kind) {
        case CAKind::kGuest: item = m_event.m_guests.Find(itemId); break;
        case CAKind::kGroup: item = m_event.m_groups.Find(itemId); break;
        case CAKind::kSeater: item = m_event.m_seaters.Find(itemId); break;
        default: break;
    }
    return item ? item->GetFieldText(fieldId) : std::string();
}
