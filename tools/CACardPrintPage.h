#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/CACardPrint.h"

class CAEvent;
class CACardPrinter;

// What the Placement Cards dialog edits, apart from its widgets: a working
// copy of the event's card print, the line and item being edited, the range
// of cards, the lists the dialog shows and their enable rules. The dialog
// reads its controls into these members, calls one of the steps below and
// shows the members again.
class CACardPrintPage {
public:
    // The entries of the fixed lists: Print (index + 1 is the print kind),
    // the stocks (whatever names the card types carry), Location (the line)
    // and Alignment (CACardAlignment).
    static const std::array<const char*, 3> kPrintKindNames;
    static const std::array<const char*, 6> kStockNames;
    static const std::array<const char*, kCardLineCount> kLocationNames;
    static const std::array<const char*, 3> kAlignmentNames;

    // Copies the event's first card print; the range is the default one, the
    // current line the print's last (0 with fewer than two lines) and the
    // edited item an empty centred text.
    explicit CACardPrintPage(CAEvent& event);

    CAEvent& GetEvent() const { return m_event; }

    // --- What the lists show ---

    // "All", then the names of the print kind's sheets.
    std::vector<std::string> GetSheetEntries() const;
    // "Text" (field id 0), then the print kind's columns by qualified name
    // with their field ids.
    std::vector<std::pair<std::string, std::int32_t>> GetFieldEntries() const;
    // The current line's items, then one empty entry to insert at the end.
    std::vector<std::string> GetItemEntries() const;
    // An item as the Items list shows it: the field's qualified name ("???"
    // for a field the event does not define) or Text "..." for a literal,
    // then ", " and the alignment.
    std::string FormatItemText(const CACardField& item) const;

    // --- Enable rules ---

    // Cards and To: only for a single sheet.
    bool IsRangeEnabled() const { return m_print.m_sheet != -1; }
    // Font: the current line exists and has an item.
    bool IsFontEnabled() const;
    // Update and Delete: the current item is an item of the line, not the
    // empty entry.
    bool IsItemSelected() const;
    // Text: only for a literal.
    bool IsTextEnabled() const { return m_edited.m_fieldId == 0; }

    // --- Steps ---

    // The first card (1 for guests, 2 for groups and seaters, whose card 1
    // is a sheet's unassigned item) to the number of items in the sheet or
    // in all sheets.
    void GetDefaultRange(std::int32_t& first, std::int32_t& last) const;
    void ResetRange() { GetDefaultRange(m_firstCard, m_lastCard); }
    // Print kind change: keeps the sheet when the kind has one at that
    // index, else all sheets, and resets the range. The dialog then refills
    // the Sheet and Field lists and runs ChangeLocation.
    void ChangePrintKind();
    // Sheet change.
    void ChangeSheet() { ResetRange(); }
    // Location change: selects the line's first item and loads it into the
    // editor, or, for a line without items, selects nothing.
    void ChangeLocation();
    // Item selection: an item of the line becomes the edited item.
    void SelectItem();
    // Inserts the edited item before the current item (at the end when none
    // is selected), lengthening the print to the current line. A field next
    // to it in the same run gets a blank between them, so that the texts do
    // not run together. The current item moves past the new one.
    void Insert();
    // The current item takes the edited item's values.
    void Update();
    // Removes the current item; when its line is left empty, trailing lines
    // without items are dropped.
    void Delete();

    // The current line; null when the print does not have it yet.
    CACardLine* GetCurrentLine();
    const CACardLine* GetCurrentLine() const;

    // Print: prints the working print, saved or not, on the printer. When an
    // item's field cannot be printed, that line and item become current and
    // the edited item, and `showBadItem` runs before the message is shown.
    bool Print(CACardPrinter& printer, const std::function<void()>& showBadItem = {});

    // Close: writes the working print into the event when it differs from
    // the event's first print (which marks the document modified). Returns
    // whether it wrote.
    bool Apply() const;

    CACardPrint m_print;
    int m_currentLine = 0;
    std::int32_t m_firstCard = 1;
    std::int32_t m_lastCard = 0;
    // Index in the Items list; -1 when nothing is selected. The index of the
    // empty entry is the line's item count.
    int m_currentItem = 0;
    CACardField m_edited{0, std::string(), kCardAlignCenter};

private:
    CAEvent& m_event;
};
