/*
 * Holds an editable copy of one role's person, so edits stay off the event until a storing Apply
 * finds a difference from the person the event holds at that moment.
 */
#include "app/wizard/CAPersonPageModel.h"

const std::vector<std::string>& CAPersonPageModel::TitleItems() {
    static const std::vector<std::string> items = {"Mr", "Mrs.", "Ms."};
    return items;
}

CAPersonPageModel::CAPersonPageModel(const CAEvent& event, int role) : m_role(role) {
    if (const CAPerson* person = event.FindPerson(role)) m_person = *person;
}

bool CAPersonPageModel::Apply(CAEvent& event, bool store) const {
    const CAPerson* theirs = event.FindPerson(m_role);
    const bool differs = theirs ? *theirs != m_person : m_person != CAPerson();
    if (differs && store) event.m_persons.SetAt(m_role, m_person);
    return differs;
}
