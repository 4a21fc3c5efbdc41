#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "model/CACardPrint.h"
#include "model/CACardType.h"
#include "tools/CACardLayout.h"
#include "tools/CACardSurface.h"

class CAEvent;

// A printer the cards go to. The user interface implements it on a real
// printer (or a PDF file); tests implement it on a recording surface.
class CACardPrinter {
public:
    virtual ~CACardPrinter() = default;

    // Letter paper, landscape or portrait as the stock is printed.
    virtual void SetPageSettings(bool landscape) = 0;
    // The user's last word before printing (the print dialog, where paper
    // and orientation may be changed); false stops without a message.
    virtual bool ConfirmPrint(bool landscape) {
        (void)landscape;
        return true;
    }
    // The orientation the printer is set to now, after the user's last word.
    virtual bool IsLandscape() const = 0;
    // Turns the page back to the stock's orientation; the device opened
    // next prints with it.
    virtual void SetLandscape(bool landscape) = 0;
    // Shows a status text while printing; an empty text restores the idle
    // prompt.
    virtual void ShowStatus(const std::string& text) { (void)text; }
    virtual void BeginWait() {}
    virtual void EndWait() {}
    // The device to draw on, or null when it cannot be opened. It stays the
    // printer's and valid until the next call or the printer's end.
    virtual CACardSurface* OpenSurface() = 0;
};

// The card numbers a print offers: from 1 for guests and 2 for groups and
// seaters (card 1 of a group or seater sheet is its unassigned group or
// seater) to the number of items of the print kind in its sheet, or in all
// sheets. Returns false, with an empty range (first > last), for a print
// kind or sheet the event does not have.
bool GetDefaultCardRange(const CAEvent& event, const CACardPrint& print, std::int32_t& first,
                         std::int32_t& last);

// The outcome of the checks made before anything is printed.
struct CACardPrintCheck {
    int errorId = 0;     // 0 when printing may go on
    std::string text;    // the message, formatted where it takes values
    int line = -1;       // for 862: the line and the item at fault
    int item = -1;
};

// The checks, in order: a print kind that is guests, groups or seaters
// (871), the range (861), some line with items (863), the stock (870: an
// index past the card types or sizes that cannot be laid out), the vertical
// pitch against one (868) or both sides (869), and every field item defined
// and available to the print kind (862).
CACardPrintCheck CheckCardPrint(const CAEvent& event, const CACardPrint& print,
                                std::int32_t firstCard, std::int32_t lastCard);

// Prints cards first to last of the print on the printer: runs the checks
// and shows the first failure (for 862, `onBadItem` first receives the line
// and item at fault, so that the caller can show them), sets the page up,
// asks the printer's last word and, when the user turned the page away from
// the stock's orientation, whether to turn it back (867), then lays out and
// draws every page with the status texts and the wait cursor. A printer that cannot be opened, or a
// job, page or font it refuses, shows 906. Returns true when the cards were
// printed. The event is never changed.
bool PrintCards(const CAEvent& event, const CACardPrint& print, std::int32_t firstCard,
                std::int32_t lastCard, CACardPrinter& printer,
                const std::function<void(int line, int item)>& onBadItem = {});

// The cards of a print taken from the event: the items of the print kind in
// the sheet (or over all sheets, stepping over each sheet's unassigned
// group or seater), and their field texts.
class CAEventCardItems : public CACardItems {
public:
    CAEventCardItems(const CAEvent& event, const CACardPrint& print);

    std::int32_t ItemIdForCard(std::int32_t& n, std::int32_t last) const override;
    std::string FieldText(std::int32_t itemId, std::int32_t fieldId) const override;

private:
    const CAEvent& m_event;
    std::int32_t m_kind;
    std::int32_t m_sheet;
};
