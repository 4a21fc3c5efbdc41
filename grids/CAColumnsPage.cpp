/*
 * Keeps two selections for one event and view kind, one in a sorted copy of the template fields
 * and one in the event's own column list, and turns them into column edits. Selecting an entry
 * loads its field into m_props, and m_shown records which list that field came from. AddNew and
 * Update read m_props back through StoreProperties, so it must be filled before they are called.
 * Add, AddNew, Remove, Up, Down and Update test their enable rule first, then edit m_event, then
 * bring the selection or the shown properties into line with the result.
 */
#include "grids/CAColumnsPage.h"

#include <algorithm>
#include <utility>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"

namespace {

constexpr int kFieldChanged = 0x160;
constexpr int kColumnLayoutChanged = 0x164;

// The casts to unsigned char put bytes from 0x80 up after the ASCII letters; where char is signed
// they would otherwise sort before them. A name that is the start of another comes first, so
// "Table" stands before "Tables".
bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(UpperCaseChar(x)) < static_cast<unsigned char>(UpperCaseChar(y));
    });
}

// Builds the templates on first need, when the list is still empty. Null when no template has the
// event type, which leaves the available list empty in FillAvailable.
const CAEvent* FindTemplate(int eventType) {
    if (GetEventTemplates().empty()) BuildEventTemplates();
    for (const CAEvent& candidate : GetEventTemplates())
        if (candidate.m_eventType == eventType) return &candidate;
    return nullptr;
}

}  // namespace

CAColumnsPage::CAColumnsPage(CAEvent& event, int viewKind)
    : m_event(event), m_viewKind(viewKind >= CAKind::kGuest && viewKind <= CAKind::kSeaterGuests ? viewKind
                                                                                                  : CAKind::kGuest) {
    FillAvailable();
}

void CAColumnsPage::SetViewKind(int viewKind) {
    // A kind out of range is ignored here and the selections stay, whereas the constructor falls
    // back to kGuest.
    if (viewKind < CAKind::kGuest || viewKind > CAKind::kSeaterGuests) return;
    m_viewKind = viewKind;
    // Both selections are indexes into the old kind's lists, so they must not outlive the change
    // of m_viewKind.
    m_availableSelection = -1;
    m_currentSelection = -1;
    m_shown = Shown::kNothing;
    FillAvailable();
}

// The fields are copied, so later edits to the event's columns do not show in this list. Names
// that are equal but for case keep the order in which GetFields gave them.
void CAColumnsPage::FillAvailable() {
    m_available.clear();
    if (const CAEvent* source = FindTemplate(m_event.m_eventType))
        for (const auto& [id, field] : source->GetFields())
            if (field.IsAvailableIn(m_viewKind)) m_available.push_back(field);
    std::stable_sort(m_available.begin(), m_available.end(),
                     [](const CAField& a, const CAField& b) { return LessNoCase(a.m_name, b.m_name); });
}

std::vector<CAColumnsPage::Entry> CAColumnsPage::GetCurrentEntries() const {
    std::vector<Entry> entries;
    for (int id : m_event.GetColumns(m_viewKind)) {
        const CAField* field = m_event.GetFields().Find(id);
        // An id without a field still gets an entry, nameless and unchecked, because an entry's
        // index must stay equal to its column's index.
        entries.push_back({field ? field->m_name : std::string(), field && field->IsVisibleIn(m_viewKind), false});
    }
    entries.push_back({LoadResString(kLastItemTextId), false, true});
    return entries;
}

// With 4 columns there are 5 entries: indexes 0 to 3 pass IsColumnEntry, and index 4 is the last
// item.
int CAColumnsPage::GetCurrentEntryCount() const { return m_event.GetColumns(m_viewKind).GetSize() + 1; }

bool CAColumnsPage::IsColumnEntry(int index) const {
    return index >= 0 && index < m_event.GetColumns(m_viewKind).GetSize();
}

const CAField* CAColumnsPage::GetSelectedField() const {
    if (!IsColumnEntry(m_currentSelection)) return nullptr;
    return m_event.GetFields().Find(m_event.GetColumns(m_viewKind)[m_currentSelection]);
}

CAField* CAColumnsPage::SelectedField() { return const_cast<CAField*>(std::as_const(*this).GetSelectedField()); }

void CAColumnsPage::SelectAvailable(int index) {
    // An index out of range clears the selection but leaves the properties and m_shown as they
    // were.
    m_availableSelection = index >= 0 && index < static_cast<int>(m_available.size()) ? index : -1;
    if (m_availableSelection < 0) return;
    LoadProperties(m_available[static_cast<std::size_t>(m_availableSelection)]);
    m_shown = Shown::kAvailable;
}

void CAColumnsPage::SelectCurrent(int index) {
    // Must be set before LoadProperties runs, since that reads the Visible value through the
    // current selection.
    m_currentSelection = index >= 0 && index < GetCurrentEntryCount() ? index : -1;
    if (const CAField* field = GetSelectedField()) {
        LoadProperties(*field);
        m_shown = Shown::kCurrent;
    } else if (m_shown == Shown::kCurrent) {
        // What is on show no longer belongs to a selected column.
        m_shown = Shown::kNothing;
    }
}

void CAColumnsPage::LoadProperties(const CAField& field) {
    // The Visible box always tells about the selected column, whichever
    // list the other properties come from.
    const CAField* column = GetSelectedField();
    m_props.visible = (column ? *column : field).IsVisibleIn(m_viewKind) ? 1 : 0;
    m_props.name = field.m_name;
    m_props.description = field.m_description;
    m_props.type = field.m_type.m_type;
    m_props.param = field.m_type.GetParamText();
    m_props.width = field.m_width;
    m_props.readOnly = field.IsReadOnly() ? 1 : 0;
    m_props.system = field.IsSystem() ? 1 : 0;
    ++m_propsRevision;
}

// Visibility, read-only, system and the id are not written. AddNew sets the id itself, and
// visibility changes through SetVisible.
void CAColumnsPage::StoreProperties(CAField& field) const {
    field.m_name = m_props.name;
    field.m_description = m_props.description;
    // A field always has a type; nothing chosen yet means a string.
    field.m_type.m_type = m_props.type >= 0 && m_props.type < CAFieldType::kTypeCount ? m_props.type
                                                                                      : CAFieldType::kString;
    field.m_type.SetParamText(m_props.param);
    field.m_width = m_props.width;
}

// --- Enable rules ---

bool CAColumnsPage::CanAdd() const {
    if (m_availableSelection < 0) return false;
    const int id = m_available[static_cast<std::size_t>(m_availableSelection)].GetId();
    // Compares ids only; a different field with the same name passes here and is refused later, in
    // Add.
    return m_event.GetColumns(m_viewKind).Find(id) < 0;
}

bool CAColumnsPage::CanRemove() const {
    // The first column stays, and a system field is never taken out: the
    // field itself decides, not the System box, which may be showing a
    // template field.
    const CAField* field = GetSelectedField();
    // The null test is what excludes the last item, whose index can be 1 or more as well.
    return m_currentSelection >= 1 && field != nullptr && !field->IsSystem();
}

// Index 2 is the lowest that may move, since moving index 1 up would displace the first column.
bool CAColumnsPage::CanUp() const { return m_currentSelection >= 2 && IsColumnEntry(m_currentSelection); }

bool CAColumnsPage::CanDown() const {
    // The last column is at the entry count less 2. With 4 columns that is index 3, so only 1 and
    // 2 can go down.
    return m_currentSelection >= 1 && m_currentSelection < GetCurrentEntryCount() - 2;
}

bool CAColumnsPage::CanUpdate() const {
    // Only the selected column's own properties are written back to it;
    // those of a template field on show would overwrite it.
    const CAField* field = GetSelectedField();
    return field != nullptr && !field->IsSystem() && m_shown == Shown::kCurrent;
}

// The last item qualifies too and makes the new column go to the end. With no selection this
// refuses, though Add would still append.
bool CAColumnsPage::CanAddNew() const { return m_currentSelection >= 1; }

bool CAColumnsPage::TypeHasParam(int type) { return type >= 0 && CAFieldType::TypeHasParam(type); }

int CAColumnsPage::GetInsertPosition() const {
    const int end = m_event.GetColumns(m_viewKind).GetSize();
    if (m_currentSelection < 0) return end;
    // With 4 columns, selection 0 gives 1, 2 gives 2 and the last item gives 4. Taking the minimum
    // last matters for an empty list, where 1 is brought back to 0.
    return std::min(std::max(m_currentSelection, 1), end);
}

// --- Actions ---

bool CAColumnsPage::RefuseDuplicateName(const std::string& name, int exceptId) const {
    const int found = m_event.FindColumn(m_viewKind, name);
    // exceptId lets Update keep a column's own name. The -1 from Add and AddNew excludes nothing,
    // because negative results have already returned.
    if (found < 0 || found == exceptId) return false;
    GetUIState().ReportError(kDuplicateNameId, nullptr, MB_OK | MB_ICONWARNING);
    return true;
}

void CAColumnsPage::Announce(int code, CAField* field) const {
    // The other column edits are announced by the event itself, for the
    // open event only; these two follow the same rule.
    if (GetCurrentEvent() != &m_event) return;
    NotifyModelChange(code, {.field = field});
    MarkCurrentDocModified();
}

bool CAColumnsPage::Add() {
    if (!CanAdd()) {
        // Adding a field that is a column already is a duplicate too.
        if (m_availableSelection >= 0) GetUIState().ReportError(kDuplicateNameId, nullptr, MB_OK | MB_ICONWARNING);
        return false;
    }
    CAField field = m_available[static_cast<std::size_t>(m_availableSelection)];
    if (RefuseDuplicateName(field.m_name, -1)) return false;
    field.AssignToViewKind(m_viewKind);
    // Worked out before AddColumn, as it depends on the selection and the column count that the
    // insertion changes.
    const int position = GetInsertPosition();
    m_event.AddColumn(m_viewKind, field, position);
    SelectCurrent(position);
    return true;
}

bool CAColumnsPage::AddNew() {
    if (!CanAddNew()) return false;
    CAField field;
    StoreProperties(field);
    if (RefuseDuplicateName(field.m_name, -1)) return false;
    // Raises the counter to the first user id if it is still below it. The counter is moved on
    // only after AddColumn, so a refused name uses up no id.
    const std::int32_t id = std::max(m_event.m_nextUserFieldId, CAEvent::kFirstUserFieldId);
    field.SetId(id);
    field.AssignToViewKind(m_viewKind);
    const int position = GetInsertPosition();
    m_event.AddColumn(m_viewKind, field, position);
    m_event.m_nextUserFieldId = id + 1;
    SelectCurrent(position);
    return true;
}

bool CAColumnsPage::HoldsValues(const CAField& field) const {
    const int id = field.GetId();
    // Stops at the first item with a non-empty text; a stored empty text does not count as a
    // value. A field flagged for several item kinds is looked up in each of their collections.
    auto holds = [id](const auto& items) {
        for (const auto& entry : items) {
            const std::string* text = entry.second.m_values.Find(id);
            if (text && !text->empty()) return true;
        }
        return false;
    };
    return ((field.m_flags & CAField::kFlagGuestColumn) && holds(m_event.GetGuests())) ||
           ((field.m_flags & CAField::kFlagGroupColumn) && holds(m_event.GetGroups())) ||
           ((field.m_flags & CAField::kFlagSeaterColumn) && holds(m_event.GetSeaters()));
}

bool CAColumnsPage::Remove() {
    if (!CanRemove()) return false;
    // A copy, because the selected field lives in the event and DeleteField takes it out from
    // there.
    const CAField field = *GetSelectedField();
    if (HoldsValues(field)) {
        // Column edits cannot be undone: the values would be lost for good.
        const int kind = field.GetItemKind();
        // Kinds 1, 2 and 3 give ids 9201, 9202 and 9203. The max keeps a kind of 0 from giving
        // 9200, which is the question itself.
        const std::string kindWord = LoadResString(kFirstKindWordId + std::max(kind, 1) - 1);
        std::string question;
        FormatResString(question, kRemoveValuesQuestionId, field.m_name.c_str(), kindWord.c_str());
        if (GetUIState().ReportError(kRemoveValuesQuestionId, question.c_str(),
                                     MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return false;
    }
    const int index = m_currentSelection;
    m_event.DeleteField(field, true);
    // The same index now falls on the column that followed, or on the last item when the final
    // column was removed.
    SelectCurrent(index);
    return true;
}

bool CAColumnsPage::Up() {
    if (!CanUp()) return false;
    const int index = m_currentSelection;
    m_event.MoveColumn(m_viewKind, *GetSelectedField(), index - 1);
    // Set directly and not through SelectCurrent, which would reload the properties and drop what
    // the user has typed.
    m_currentSelection = index - 1;
    return true;
}

// With columns A B C D and B selected, the target is index 3, so B lands before D: A C B D, with
// the selection at 2.
bool CAColumnsPage::Down() {
    if (!CanDown()) return false;
    const int index = m_currentSelection;
    // The move lands a column just before the one that was at the target
    // index, so one place down is two on.
    m_event.MoveColumn(m_viewKind, *GetSelectedField(), index + 2);
    m_currentSelection = index + 1;
    return true;
}

bool CAColumnsPage::Update() {
    if (!CanUpdate()) return false;
    CAField* field = SelectedField();
    if (RefuseDuplicateName(m_props.name, field->GetId())) return false;
    // The changes go into a copy first, so that properties equal to the field's own end without a
    // notification or a modified document.
    CAField updated = *field;
    StoreProperties(updated);
    if (updated == *field) return false;
    *field = updated;
    Announce(kFieldChanged, field);
    // Shows what was really stored, for example the string type where none had been chosen.
    LoadProperties(*field);
    return true;
}

bool CAColumnsPage::SetVisible(bool on) {
    // Follows the box even when no column is selected or nothing changes; the return value tells
    // whether the event was touched.
    m_props.visible = on ? 1 : 0;
    CAField* field = SelectedField();
    if (!field || field->IsVisibleIn(m_viewKind) == on) return false;
    field->SetVisibleIn(m_viewKind, on);
    Announce(kColumnLayoutChanged, field);
    return true;
}

bool CAColumnsPage::SetColumnVisible(int index, bool on) {
    if (!IsColumnEntry(index)) return false;
    // SetVisible works on the selected column, so the selection has to move first. This also loads
    // that column's properties over those on show.
    SelectCurrent(index);
    return SetVisible(on);
}
