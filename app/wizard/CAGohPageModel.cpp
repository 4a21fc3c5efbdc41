/*
 * Holds the guests of honour as the page edits them, apart from the event until Apply. The event
 * type selects a dialog, and the dialog a layout with a fixed number of rows or a free list.
 * Persons sit in consecutive roles from kFirstHonoured, m_count of them, and the list edits shift
 * persons between roles so that no gap appears. Insert and Update store m_buffer, which PickRow
 * fills from the chosen row.
 */
#include "app/wizard/CAGohPageModel.h"

#include <utility>

namespace {

// The first entry must stay first: LayoutForDialog returns it when no dialog id matches.
const CAGohLayout kLayouts[] = {
    {120, 0, {}, {}, false, false, false, "Guests Of Honor"},
    {121, 2, {"Bride : ", "Groom : "}, {{"Ms."}, {"Mr."}}, false, false, false, "Guests Of Honor"},
    {122, 3, {"Baby : ", "Mother : ", "Father : "}, {{"Mr.", "Ms."}, {"Mrs.", "Ms."}, {"Mr."}}, false, false, false,
     "Guests Of Honor"},
    {123, 1, {""}, {{"Mr.", "Mrs.", "Ms."}}, false, true, false, "Guest Of Honor"},
    {124, 2, {"Wife : ", "Husband : "}, {{}, {}}, true, false, true, "Guests Of Honor"},
    {125, 3, {"Name : ", "Mother : ", "Father : "}, {{"Mr.", "Ms."}, {"Mrs.", "Ms."}, {"Mr."}}, false, false, false,
     "Guests Of Honor"},
};

}  // namespace

const std::vector<std::string>& CAGohPageModel::YearsItems() {
    static const std::vector<std::string> items = {"1", "5", "10", "15", "20", "25", "30", "40", "50"};
    return items;
}

const std::vector<std::string>& CAGohPageModel::ListTitleItems() {
    // The combo is sorted.
    static const std::vector<std::string> items = {"Mr.", "Mrs.", "Ms."};
    return items;
}

// Types 3, 5 and 6 share one dialog, and an unlisted type gets the list. Type 4, for example,
// gives 124, the two rows for wife and husband.
int CAGohPageModel::DialogForType(int eventType) {
    switch (eventType) {
    case 0: return 121;
    case 1: return 122;
    case 2: return 123;
    case 4: return 124;
    case 3:
    case 5:
    case 6: return 125;
    default: return 120;
    }
}

const CAGohLayout& CAGohPageModel::LayoutForDialog(int dialogId) {
    for (const CAGohLayout& layout : kLayouts)
        if (layout.dialogId == dialogId) return layout;
    return kLayouts[0];
}

// Edits go to a copy of the event's persons. The count stops at the first missing role: with the
// first and third roles filled, m_count is 1.
CAGohPageModel::CAGohPageModel(const CAEvent& event)
    : m_layout(&LayoutForDialog(DialogForType(event.m_eventType))), m_persons(event.m_persons) {
    m_age = event.m_customValues.GetInt(CAEvent::kCustomAge, 0);
    m_years = event.m_customValues.GetInt(CAEvent::kCustomYears, 0);
    // The leading roles the page can show that the event holds; a role the
    // event lacks is not offered for editing.
    const int limit = IsListLayout() ? kMaxListed : m_layout->rows;
    while (m_count < limit && m_persons.Contains(CARole::kFirstHonoured + m_count)) ++m_count;
    m_insertAt = m_count > 0 ? 0 : m_count;
}

std::string CAGohPageModel::GetFirstName(int role) const {
    const CAPerson* person = GetPerson(role);
    return person ? person->m_name.m_first : std::string();
}

void CAGohPageModel::PickRow(int row) {
    // An index outside the persons, such as the empty row, clears the pick and moves the insertion
    // point to the end. The buffer is left as it was.
    if (row < 0 || row >= m_count) {
        m_picked = -1;
        m_insertAt = m_count;
        return;
    }
    m_picked = row;
    m_buffer = *GetPerson(CARole::kFirstHonoured + row);
}

bool CAGohPageModel::CanInsert() const {
    return !m_buffer.m_name.m_first.empty() && !m_buffer.m_name.m_last.empty() && m_count < kMaxListed;
}

// Puts the buffer before the picked person, or at the insertion point when none is picked. The
// loop runs from the top down so that each person is copied before being overwritten. With 3
// persons and at = 1, offset 3 takes the person of offset 2, offset 2 that of offset 1, and the
// buffer goes to offset 1.
int CAGohPageModel::Insert() {
    if (m_count >= kMaxListed) return m_picked;
    const int at = m_picked >= 0 ? m_picked : std::min(m_insertAt, m_count);
    // The persons from the insertion point on move up one role.
    for (int role = CARole::kFirstHonoured + m_count; role > CARole::kFirstHonoured + at; --role)
        m_persons.SetAt(role, *GetPerson(role - 1));
    m_persons.SetAt(CARole::kFirstHonoured + at, m_buffer);
    ++m_count;
    m_picked = at;
    return m_picked;
}

int CAGohPageModel::Update() {
    if (m_picked < 0) return m_picked;
    m_persons.SetAt(CARole::kFirstHonoured + m_picked, m_buffer);
    return m_picked;
}

int CAGohPageModel::Delete() {
    if (m_picked < 0) return m_picked;
    // Closes the gap from the bottom up: with 4 persons and offset 1 picked, offset 1 takes 2 and
    // 2 takes 3. The last role then holds a duplicate, which RemoveKey drops.
    for (int role = CARole::kFirstHonoured + m_picked; role < CARole::kFirstHonoured + m_count - 1; ++role)
        m_persons.SetAt(role, *GetPerson(role + 1));
    m_persons.RemoveKey(CARole::kFirstHonoured + m_count - 1);
    --m_count;
    // The edit fields keep the deleted person; a new one goes at the end.
    m_picked = -1;
    m_insertAt = m_count;
    return m_picked;
}

int CAGohPageModel::MoveUp() {
    if (!CanMoveUp()) return m_picked;
    const int role = CARole::kFirstHonoured + m_picked;
    // The persons trade places while the roles stay; the pick moves along with the person.
    std::swap(*GetPerson(role - 1), *GetPerson(role));
    return --m_picked;
}

int CAGohPageModel::MoveDown() {
    if (!CanMoveDown()) return m_picked;
    const int role = CARole::kFirstHonoured + m_picked;
    std::swap(*GetPerson(role), *GetPerson(role + 1));
    return ++m_picked;
}

// The guests of honour differ when the event lacks one of the page's, holds
// another person in its role, or holds roles after the page's last.
bool CAGohPageModel::Apply(CAEvent& event, bool store) const {
    // Without store the first differing person settles the answer and ends the call. With store
    // the loops go on until all is written, and the result still tells whether anything differed.
    bool differs = false;
    for (int i = 0; i < m_count; ++i) {
        const int role = CARole::kFirstHonoured + i;
        const CAPerson& mine = *GetPerson(role);
        const CAPerson* theirs = event.FindPerson(role);
        if (theirs && *theirs == mine) continue;
        differs = true;
        if (!store) return true;
        event.m_persons.SetAt(role, mine);
    }
    // Roles after the page's persons are dropped (never the RSVP contact or
    // the host).
    for (int role = CARole::kFirstHonoured + m_count; role <= CARole::kLastHonoured; ++role) {
        if (!event.m_persons.Contains(role)) continue;
        differs = true;
        if (!store) return true;
        event.m_persons.RemoveKey(role);
    }
    // A value the layout does not show is neither compared nor written. A missing key counts as 0,
    // so a shown 0 adds no key to the event.
    auto applyValue = [&](bool shown, int key, std::int32_t value) {
        if (!shown || event.m_customValues.GetInt(key, 0) == value) return;
        differs = true;
        if (store) event.m_customValues.SetInt(key, value);
    };
    applyValue(m_layout->hasAge, CAEvent::kCustomAge, m_age);
    applyValue(m_layout->hasYears, CAEvent::kCustomYears, m_years);
    return differs;
}
