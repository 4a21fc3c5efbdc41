#pragma once

// The Guests of Honor page behind its widgets: the layout the event's kind
// shows, the page's own copy of the persons by role, the person being edited
// in the list layout, the age or number of years, and Apply.

#include <string>
#include <vector>

#include "model/CAEvent.h"

// How the page looks for an event kind.
struct CAGohLayout {
    int dialogId = 120;          // 120 the list, 121-125 fixed rows
    int rows = 0;                // fixed rows (roles 1, 2, ...); 0 for the list
    std::vector<std::string> rowLabels;                // one per row; empty text: none
    std::vector<std::vector<std::string>> titleItems;  // the title combo's items per row
    bool titlesHidden = false;
    bool hasAge = false;         // dialog 123: custom value 1
    bool hasYears = false;       // dialog 124: custom value 2
    std::string caption;         // the tab's caption in Event Properties
};

class CAGohPageModel {
public:
    // Most guests of honour the list layout holds (roles 1 to 9).
    static constexpr int kMaxListed = 9;
    // Presets of the "# Years" combo of dialog 124.
    static const std::vector<std::string>& YearsItems();
    // Items of the list layout's title combo.
    static const std::vector<std::string>& ListTitleItems();

    static int DialogForType(int eventType);
    static const CAGohLayout& LayoutForDialog(int dialogId);

    explicit CAGohPageModel(const CAEvent& event);

    const CAGohLayout& GetLayout() const { return *m_layout; }
    bool IsListLayout() const { return m_layout->rows == 0; }

    // Guests of honour the page handles: roles 1 to GetCount().
    int GetCount() const { return m_count; }
    // The page's person of a role; null when it holds none.
    CAPerson* GetPerson(int role) { return m_persons.Find(role); }
    const CAPerson* GetPerson(int role) const { return m_persons.Find(role); }
    // The first name of a role as the page holds it; empty when none.
    std::string GetFirstName(int role) const;

    std::int32_t m_age = 0;
    std::int32_t m_years = 0;

    // --- The list layout ---

    // The person the edit fields show.
    CAPerson m_buffer;
    // The row the user picked, -1 for none. Update, Delete, Up and Dn act on
    // it; with none, Insert puts the new person where the first row is (or
    // at the end after a deletion).
    int GetPickedRow() const { return m_picked; }
    // Picks a row and loads its person into the buffer.
    void PickRow(int row);

    bool CanInsert() const;
    bool CanUpdate() const { return m_picked >= 0; }
    bool CanDelete() const { return m_picked >= 0; }
    bool CanMoveUp() const { return m_picked > 0; }
    bool CanMoveDown() const { return m_picked >= 0 && m_picked < m_count - 1; }

    // Each returns the row that is picked afterwards (-1 none).
    int Insert();
    int Update();
    int Delete();
    int MoveUp();
    int MoveDown();

    // Whether the page differs from the event; with `store` also writes it:
    // the persons of roles 1 to GetCount(), the removal of the roles after
    // them up to 9 (the RSVP contact and the host are never touched), and
    // the age or the years.
    bool Apply(CAEvent& event, bool store) const;

private:
    const CAGohLayout* m_layout;
    CAPersonMap m_persons;
    int m_count = 0;
    int m_picked = -1;
    // Where Insert puts a person while no row is picked.
    int m_insertAt = 0;
};
