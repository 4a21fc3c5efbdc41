#pragma once

// The Host and RSVP pages behind their widgets: a copy of the event's person
// of one role (20 the host, 10 the RSVP contact), and Apply.

#include <string>
#include <vector>

#include "model/CAEvent.h"

class CAPersonPageModel {
public:
    // Items of the title combo (sorted).
    static const std::vector<std::string>& TitleItems();

    CAPersonPageModel(const CAEvent& event, int role);

    int GetRole() const { return m_role; }

    // The event's person, or an empty one when it has none.
    CAPerson m_person;

    // Whether the page differs from the event's person; with `store` the
    // event's person of the role becomes the page's (made when missing). An
    // event without the role and a page left empty do not differ.
    bool Apply(CAEvent& event, bool store) const;

private:
    int m_role;
};
