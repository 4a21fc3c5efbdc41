/*
 * Keeps the editing state behind a card print dialog and changes it step by step. All edits go to
 * the working copy m_print; m_currentLine and m_currentItem point into it, and m_edited is a
 * separate item that SelectItem loads and that Insert or Update writes back. The current line may
 * lie beyond the end of the print, so the methods reach it through GetCurrentLine and accept null.
 * The event changes only when Apply hands the copy over, while Print works from the copy directly.
 */
#include "tools/CACardPrintPage.h"

#include <algorithm>
#include <utility>

#include "common/TextUtil.h"
#include "model/CAEvent.h"
#include "tools/CACardPrinting.h"

namespace {

// The kind comes from a stored print and may be none of these, so it is tested before the event is
// asked for that kind's sheets or columns.
bool IsCardKind(std::int32_t kind) {
    return kind == CAKind::kGuest || kind == CAKind::kGroup || kind == CAKind::kSeater;
}

bool IsFieldItem(const CACardField& item) { return item.m_fieldId > 0; }

}  // namespace

const std::array<const char*, 3> CACardPrintPage::kPrintKindNames = {"Guests", "Groups", "Seaters"};

const std::array<const char*, 6> CACardPrintPage::kStockNames = {
    "Avery 5305", "Avery 5309", "Avery 8309", "Custom1", "Custom2", "Custom3",
};

const std::array<const char*, kCardLineCount> CACardPrintPage::kLocationNames = {
    "Front Side, First Line", "Front Side, Second Line", "Front Side, Third (Center) Line",
    "Front Side, Fourth Line", "Front Side, Last Line", "Back Side, First Line",
    "Back Side, Second Line", "Back Side, Third (Center) Line", "Back Side, Fourth Line",
    "Back Side, Last Line",
};

// FormatItemText indexes this list with an item's alignment, so the order must match the alignment
// values.
const std::array<const char*, 3> CACardPrintPage::kAlignmentNames = {"Center", "Right", "Left"};

// m_print is declared before m_event and is therefore initialised first, which is why it reads the
// parameter and not the member.
CACardPrintPage::CACardPrintPage(CAEvent& event)
    : m_print(event.m_cardPrints.empty() ? GetDefaultCardPrint() : event.m_cardPrints.front()),
      m_event(event) {
    const int lines = static_cast<int>(m_print.m_lines.size());
    // Three lines select index 2, and twelve select index 9, the last that a card can have.
    m_currentLine = lines < 2 ? 0 : std::min(lines, kCardLineCount) - 1;
    ResetRange();
}

std::vector<std::string> CACardPrintPage::GetSheetEntries() const {
    std::vector<std::string> entries{LoadResString(571)};
    if (!IsCardKind(m_print.m_printKind)) return entries;
    const CASheetArray& sheets = m_event.GetSheets(m_print.m_printKind);
    for (int i = 0; i < sheets.GetSize(); ++i) entries.push_back(sheets[i].m_name);
    return entries;
}

std::vector<std::pair<std::string, std::int32_t>> CACardPrintPage::GetFieldEntries() const {
    std::vector<std::pair<std::string, std::int32_t>> entries{{LoadResString(512), 0}};
    if (!IsCardKind(m_print.m_printKind)) return entries;
    const CAIdList& columns = m_event.GetColumns(m_print.m_printKind);
    // A column whose field is not defined is left out, so a position in this list is not a column
    // index; the id in each pair identifies the field.
    for (int i = 0; i < columns.GetSize(); ++i)
        if (const CAField* field = m_event.m_fields.Find(columns[i]))
            entries.emplace_back(field->GetQualifiedName(), columns[i]);
    return entries;
}

std::vector<std::string> CACardPrintPage::GetItemEntries() const {
    std::vector<std::string> entries;
    if (const CACardLine* line = GetCurrentLine())
        for (const CACardField& item : line->m_items) entries.push_back(FormatItemText(item));
    entries.emplace_back();
    return entries;
}

std::string CACardPrintPage::FormatItemText(const CACardField& item) const {
    std::string text;
    if (item.m_fieldId == 0) {
        text = LoadResString(512) + " \"" + item.m_text + "\"";
    } else if (const CAField* field = m_event.m_fields.Find(item.m_fieldId)) {
        text = field->GetQualifiedName();
    } else {
        text = "???";
    }
    text += ", ";
    const bool known = item.m_alignment >= 0 && item.m_alignment < static_cast<int>(kAlignmentNames.size());
    text += known ? kAlignmentNames[static_cast<std::size_t>(item.m_alignment)] : "???";
    return text;
}

bool CACardPrintPage::IsFontEnabled() const {
    const CACardLine* line = GetCurrentLine();
    return line && line->HasItems();
}

bool CACardPrintPage::IsItemSelected() const {
    const CACardLine* line = GetCurrentLine();
    return line && m_currentItem >= 0 && m_currentItem < static_cast<int>(line->m_items.size());
}

void CACardPrintPage::GetDefaultRange(std::int32_t& first, std::int32_t& last) const {
    GetDefaultCardRange(m_event, m_print, first, last);
}

void CACardPrintPage::ChangePrintKind() {
    // The first entry stands for all sheets and is not counted. With three sheets, index 2 is kept
    // and index 3 becomes -1. The range is reset afterwards because it depends on the sheet.
    const int sheets = static_cast<int>(GetSheetEntries().size()) - 1;
    if (m_print.m_sheet < -1 || m_print.m_sheet >= sheets) m_print.m_sheet = -1;
    ResetRange();
}

void CACardPrintPage::ChangeLocation() {
    const CACardLine* line = GetCurrentLine();
    if (line && line->HasItems()) {
        m_currentItem = 0;
        SelectItem();
    } else {
        // m_edited keeps its values here, so an item loaded from one line can be inserted into an
        // empty one.
        m_currentItem = -1;
    }
}

void CACardPrintPage::SelectItem() {
    if (IsItemSelected()) m_edited = GetCurrentLine()->m_items[static_cast<std::size_t>(m_currentItem)];
}

// With fields A and C in one run, C current and field B edited, the list goes from A C to A B C,
// then A blank B C, then A blank B blank C. The current item ends at index 4, which is C again.
void CACardPrintPage::Insert() {
    if (m_currentLine < 0 || m_currentLine >= kCardLineCount) return;
    // Lines added on the way to the current one stay empty, which keeps every line's index equal
    // to its location.
    if (m_currentLine >= static_cast<int>(m_print.m_lines.size())) {
        m_print.m_lines.resize(static_cast<std::size_t>(m_currentLine) + 1);
        m_currentItem = 0;
    }
    std::vector<CACardField>& items = m_print.m_lines[static_cast<std::size_t>(m_currentLine)].m_items;
    int at = m_currentItem;
    if (at < 0 || at > static_cast<int>(items.size())) at = static_cast<int>(items.size());

    const std::int32_t align = m_edited.m_alignment;
    const CACardField blank(0, " ", align);
    items.insert(items.begin() + at, m_edited);
    if (at > 0 && IsFieldItem(items[at - 1]) && items[at - 1].m_alignment == align) {
        items.insert(items.begin() + at, blank);
        ++at;
    }
    if (at + 1 < static_cast<int>(items.size()) && IsFieldItem(items[at + 1]) &&
        items[at + 1].m_alignment == align) {
        items.insert(items.begin() + at + 1, blank);
        // Steps over the blank just added, so that the current item becomes the one behind it.
        ++at;
    }
    m_currentItem = at + 1;
}

void CACardPrintPage::Update() {
    if (IsItemSelected()) GetCurrentLine()->m_items[static_cast<std::size_t>(m_currentItem)] = m_edited;
}

void CACardPrintPage::Delete() {
    if (!IsItemSelected()) return;
    CACardLine& line = *GetCurrentLine();
    line.m_items.erase(line.m_items.begin() + m_currentItem);
    // Only trailing lines go, because removing one in the middle would shift later lines to other
    // locations. With item counts 2, 0, 1, deleting the last item leaves one line; m_currentLine
    // stays at 2, and Insert lengthens the print again.
    if (line.HasItems()) return;
    while (!m_print.m_lines.empty() && !m_print.m_lines.back().HasItems()) m_print.m_lines.pop_back();
}

CACardLine* CACardPrintPage::GetCurrentLine() {
    // as_const selects the const overload; without it this function would call itself. Casting
    // const away is allowed because this object is not const here.
    return const_cast<CACardLine*>(std::as_const(*this).GetCurrentLine());
}

const CACardLine* CACardPrintPage::GetCurrentLine() const {
    if (m_currentLine < 0 || m_currentLine >= static_cast<int>(m_print.m_lines.size())) return nullptr;
    return &m_print.m_lines[static_cast<std::size_t>(m_currentLine)];
}

bool CACardPrintPage::Print(CACardPrinter& printer, const std::function<void()>& showBadItem) {
    return PrintCards(m_event, m_print, m_firstCard, m_lastCard, printer, [&](int line, int item) {
        m_currentLine = line;
        ChangeLocation();
        // Must follow ChangeLocation, which sets the current item to the line's first.
        m_currentItem = item;
        SelectItem();
        if (showBadItem) showBadItem();
    });
}

bool CACardPrintPage::Apply() const { return m_event.SetCardPrint(m_print); }
