/*
 * Carries out the sheet edits of one kind and repeats them on the same-named sheets of the other
 * kinds while allViews is set. Update, Insert and Delete first collect pairs of kind and index,
 * return early if something stands in the way, and only then change the event inside a
 * CAUndoGroup. Move acts directly, because Up and Down have checked its range. Sheets of different
 * kinds are linked by name alone, so each edit looks them up again. Select finishes every edit and
 * sets m_selection to a valid index or -1.
 */
#include "grids/CASheetsPage.h"

#include <algorithm>
#include <utility>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "model/CAEvent.h"
#include "model/CAUndoManager.h"

namespace {

// A kind that is already folded maps to itself, so the constructor can pass m_kind through SetKind
// again.
int SheetKindOf(int viewKind) {
    switch (viewKind) {
    case CAKind::kGroup:
    case CAKind::kGroupGuests: return CAKind::kGroup;
    case CAKind::kSeater:
    case CAKind::kSeaterGuests: return CAKind::kSeater;
    default: return CAKind::kGuest;
    }
}

}  // namespace

CASheetsPage::CASheetsPage(CAEvent& event, int viewKind) : m_event(event), m_kind(SheetKindOf(viewKind)) {
    SetKind(m_kind);
}

void CASheetsPage::SetKind(int kind) {
    m_kind = SheetKindOf(kind);
    Select(GetSheetCount() > 0 ? 0 : -1);
}

std::vector<std::string> CASheetsPage::GetSheetNames() const {
    std::vector<std::string> names;
    for (const CASheet& sheet : m_event.GetSheets(m_kind)) names.push_back(sheet.m_name);
    return names;
}

int CASheetsPage::GetSheetCount() const { return m_event.GetSheets(m_kind).GetSize(); }

void CASheetsPage::Select(int index) {
    // An index out of range becomes -1: with three sheets, 3 selects nothing, and CanUpdate,
    // CanDelete, CanUp and CanDown all turn false.
    m_selection = index >= 0 && index < GetSheetCount() ? index : -1;
    if (m_selection >= 0) m_name = m_event.GetSheet(m_kind, m_selection).m_name;
}

bool CASheetsPage::CanUpdate() const { return m_selection >= 0; }
bool CASheetsPage::CanDelete() const { return m_selection >= 0 && GetSheetCount() > 1; }
bool CASheetsPage::CanUp() const { return m_selection > 0; }
// With three sheets, indexes 0 and 1 can go down and index 2 cannot.
bool CASheetsPage::CanDown() const { return m_selection >= 0 && m_selection < GetSheetCount() - 1; }

std::vector<int> CASheetsPage::OtherKinds() const {
    std::vector<int> kinds;
    if (allViews)
        for (int kind : {CAKind::kGuest, CAKind::kGroup, CAKind::kSeater})
            if (kind != m_kind) kinds.push_back(kind);
    return kinds;
}

void CASheetsPage::Refuse(int messageId, int kind, const std::string& sheetName) {
    // The kind words are consecutive resources that start at kind 1, so kind 2 loads 9201 + 2 - 1
    // = 9202.
    const std::string kindWord = LoadResString(kFirstKindWordId + kind - 1);
    std::string text;
    FormatResString(text, messageId, sheetName.c_str(), kindWord.c_str());
    GetUIState().ReportError(messageId, text.c_str(), MB_OK | MB_ICONWARNING);
}

bool CASheetsPage::Update() {
    std::string name = m_name;
    TrimBoth(name);
    if (name.empty() || m_selection < 0) return false;
    // Another sheet of that name: ignored. The sheet's own name in other
    // letter case is a rename.
    const int found = m_event.FindSheet(m_kind, name);
    if (found >= 0 && found != m_selection) return false;

    const std::string oldName = m_event.GetSheet(m_kind, m_selection).m_name;
    // The renames are gathered first, so a clash found in a later kind returns with no sheet
    // renamed.
    std::vector<std::pair<int, int>> renames = {{m_kind, m_selection}};
    for (int kind : OtherKinds()) {
        const int index = m_event.FindSheet(kind, oldName);
        if (index < 0) continue;
        // Two sheets of one name in a kind would break the link by name.
        if (const int taken = m_event.FindSheet(kind, name); taken >= 0 && taken != index) {
            Refuse(kNameInUseId, kind, name);
            return false;
        }
        renames.emplace_back(kind, index);
    }
    // Sheets that already bear exactly this name need no rename. When none is left, the method
    // returns before an undo group is opened.
    std::erase_if(renames, [&](const auto& r) { return m_event.GetSheet(r.first, r.second).m_name == name; });
    if (renames.empty()) return false;

    CAUndoGroup step;
    for (const auto& [kind, index] : renames) m_event.RenameSheet(kind, index, name);
    // Selecting the same index again loads the stored name into m_name in place of the untrimmed
    // text.
    Select(m_selection);
    return true;
}

bool CASheetsPage::Insert() {
    std::string name = m_name;
    TrimBoth(name);
    if (name.empty()) return false;
    // The new sheet takes the selected sheet's index; without a selection the index equals the
    // count, one past the last sheet.
    const int position = m_selection >= 0 ? m_selection : GetSheetCount();
    if (m_event.FindSheet(m_kind, name) >= 0) return false;

    // Another kind that already has the name keeps its sheet as it is. The rest get the position
    // cut to their own count: position 4 in a kind of two sheets becomes 2, its end.
    std::vector<std::pair<int, int>> inserts = {{m_kind, position}};
    for (int kind : OtherKinds())
        if (m_event.FindSheet(kind, name) < 0)
            inserts.emplace_back(kind, std::min(position, m_event.GetSheets(kind).GetSize()));
    // A new guest sheet comes with a new guest, who joins the unassigned
    // group and seater of the group and seater sheets of the same index:
    // those of the new sheets, once they are there.
    std::stable_partition(inserts.begin(), inserts.end(), [](const auto& i) { return i.first != CAKind::kGuest; });

    // On a guest page the pairs now run group, seater, guest.
    CAUndoGroup step;
    for (const auto& [kind, index] : inserts) m_event.InsertSheet(kind, index, name.c_str());
    Select(position);
    return true;
}

bool CASheetsPage::Delete() {
    if (!CanDelete()) return false;
    const std::string name = m_event.GetSheet(m_kind, m_selection).m_name;
    // Every sheet to go is checked before the first one goes.
    if (!m_event.CanDeleteSheet(m_kind, m_selection)) {
        GetUIState().ReportError(kSheetNotDeletableId, nullptr, MB_OK | MB_ICONWARNING);
        return false;
    }
    std::vector<std::pair<int, int>> deletes = {{m_kind, m_selection}};
    for (int kind : OtherKinds()) {
        const int index = m_event.FindSheet(kind, name);
        if (index < 0) continue;
        // A same-named sheet that is the only one of its kind blocks the delete in all kinds, the
        // page's own included.
        if (m_event.GetSheets(kind).GetSize() < 2) {
            Refuse(kOnlySheetId, kind, m_event.GetSheet(kind, index).m_name);
            return false;
        }
        if (!m_event.CanDeleteSheet(kind, index)) {
            GetUIState().ReportError(kSheetNotDeletableId, nullptr, MB_OK | MB_ICONWARNING);
            return false;
        }
        deletes.emplace_back(kind, index);
    }

    const int selection = m_selection;
    {
        CAUndoGroup step;
        for (const auto& [kind, index] : deletes)
            if (!m_event.DeleteSheet(kind, index)) {
                GetUIState().ReportError(CAUIState::kShowPending, nullptr, MB_OK | MB_ICONWARNING);
                break;
            }
    }
    // The index stays, so the following sheet becomes selected. After the last of three goes,
    // min(2, 1) picks index 1.
    Select(std::min(selection, GetSheetCount() - 1));
    return true;
}

bool CASheetsPage::Up() { return CanUp() && Move(-1); }

bool CASheetsPage::Down() { return CanDown() && Move(+1); }

// Relies on CanUp or CanDown having been checked, so that from + step is a valid index of the
// page's kind.
bool CASheetsPage::Move(int step) {
    const int from = m_selection;
    // Read before the move, since afterwards another sheet stands at this index.
    const std::string name = m_event.GetSheet(m_kind, from).m_name;
    CAUndoGroup undoStep;
    m_event.MoveSheet(m_kind, from, from + step);
    // The same-named sheets move along where they can: not past either end
    // of their kind.
    for (int kind : OtherKinds()) {
        const int index = m_event.FindSheet(kind, name);
        if (index >= 0 && index + step >= 0 && index + step < m_event.GetSheets(kind).GetSize())
            m_event.MoveSheet(kind, index, index + step);
    }
    Select(from + step);
    return true;
}
