/*
 * Edits one sort slot on copies of the report's sort blocks, so the report stays untouched until
 * Apply. The key getters and setters check the key's range, then find their word through Word.
 */
#include "tools/CAReportsSortPage.h"

#include <algorithm>

#include "common/TextUtil.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAField.h"

namespace {
constexpr int kFirstLevelNameId = 830;  // "None", then one per view kind
}

// m_what is loaded with the clamped m_slot, so m_slot must stay declared before it.
CAReportsSortPage::CAReportsSortPage(CAReport& report, int slot)
    : m_report(report),
      m_slot(std::clamp(slot, 0, CAReport::kSortSlots - 1)),
      m_what(LoadResString(kFirstLevelNameId + m_slot)),
      m_keys(report.m_sortKeys),
      m_descending(report.m_sortDescending) {}

std::vector<CAReportsSortPage::KeyChoice> CAReportsSortPage::GetKeyChoices() const {
    std::vector<KeyChoice> choices{{0, "-"}};
    // Slot 0 lists nothing and so has no columns to sort by.
    const CAEvent* event = GetCurrentEvent();
    if (!event || m_slot == 0) return choices;
    // A column id with no field in the event is left out, so go by the choice's id, not its
    // position.
    for (std::int32_t id : event->GetColumns(m_slot))
        if (const CAField* field = event->m_fields.Find(id)) choices.push_back({id, field->GetQualifiedName()});
    return choices;
}

// With three keys a slot, slot 2 key 1 is word 2 * 3 + 1 = 7.
std::int32_t CAReportsSortPage::GetKey(int key) const {
    if (key < 0 || key >= CAReport::kSortKeysPerSlot) return 0;
    return m_keys[static_cast<std::size_t>(Word(key))];
}

bool CAReportsSortPage::IsDescending(int key) const {
    if (key < 0 || key >= CAReport::kSortKeysPerSlot) return false;
    return m_descending[static_cast<std::size_t>(Word(key))] != 0;
}

void CAReportsSortPage::SetKey(int key, std::int32_t fieldId) {
    if (key < 0 || key >= CAReport::kSortKeysPerSlot) return;
    m_keys[static_cast<std::size_t>(Word(key))] = fieldId;
}

void CAReportsSortPage::SetDescending(int key, bool descending) {
    if (key < 0 || key >= CAReport::kSortKeysPerSlot) return;
    m_descending[static_cast<std::size_t>(Word(key))] = descending ? 1 : 0;
}

bool CAReportsSortPage::IsKeyEnabled(int key) const {
    if (key < 0 || key >= CAReport::kSortKeysPerSlot) return false;
    if (m_slot != m_report.GetSortLevel(false) && m_slot != m_report.GetSortLevel(true)) return false;
    return key == 0 || GetKey(key - 1) != 0;
}

// Whole blocks go back, so the other slots' words return as they were when the page was built.
void CAReportsSortPage::Apply() {
    m_report.m_sortKeys = m_keys;
    m_report.m_sortDescending = m_descending;
}
