#pragma once

// What the Columns dialog does, apart from its widgets: the fields a view
// kind may add from its event kind's template, the view kind's columns, the
// properties shown for the field last chosen, the enable rules, and the
// column edits. Every edit changes the event at once; column edits are not
// undoable, so the one that throws values away asks first.

#include <cstdint>
#include <string>
#include <vector>

#include "model/CAField.h"

class CAEvent;

class CAColumnsPage {
public:
    // The values of the property controls.
    struct Properties {
        std::string name;
        std::string description;
        int type = -1;  // 0 to 5; -1 while no field was shown
        std::string param;
        std::int32_t width = 0;  // -1: not set
        int visible = 0;
        int readOnly = 0;
        int system = 0;
    };

    // An entry of the Current Columns list.
    struct Entry {
        std::string name;
        bool checked = false;
        bool isLastItem = false;
    };

    // Where the properties on show came from.
    enum class Shown { kNothing, kAvailable, kCurrent };

    // `viewKind` 1 to 5; any other value counts as 1.
    CAColumnsPage(CAEvent& event, int viewKind);

    int GetViewKind() const { return m_viewKind; }
    // Another view kind: both lists are read again and nothing is selected;
    // the properties keep what they show.
    void SetViewKind(int viewKind);

    // The template fields the view kind may add, sorted by name without
    // regard to case.
    const std::vector<CAField>& GetAvailable() const { return m_available; }
    // The view kind's columns in order, then "- Last Item -".
    std::vector<Entry> GetCurrentEntries() const;
    int GetCurrentEntryCount() const;

    int GetAvailableSelection() const { return m_availableSelection; }
    int GetCurrentSelection() const { return m_currentSelection; }
    // Selecting an entry shows its field's properties; "- Last Item -" and
    // -1 show nothing new.
    void SelectAvailable(int index);
    void SelectCurrent(int index);
    Shown GetShown() const { return m_shown; }

    // The property controls. The dialog writes what the user typed here
    // before Add New and Update, and shows them again after every action.
    Properties& Props() { return m_props; }
    const Properties& Props() const { return m_props; }
    // Counts the times the properties were loaded from a field, so that the
    // dialog shows them again only then (and leaves what the user typed
    // alone otherwise).
    int GetPropsRevision() const { return m_propsRevision; }

    // The field of the selected column; null for "- Last Item -" or none.
    const CAField* GetSelectedField() const;

    // Enable rules.
    bool CanAdd() const;
    bool CanRemove() const;
    bool CanUp() const;
    bool CanDown() const;
    bool CanUpdate() const;
    bool CanAddNew() const;
    // The parameter is edited for strings and drop lists.
    static bool TypeHasParam(int type);

    // Where Add and Add New put a column: the selected entry's place, 1 for
    // the first column (nothing goes before it), the end with no selection.
    int GetInsertPosition() const;

    // Each action returns whether it changed the event. A refusal shows its
    // message (901 for a duplicate name).
    bool Add();
    bool AddNew();
    // Asks first when the field holds values; No changes nothing.
    bool Remove();
    bool Up();
    bool Down();
    bool Update();
    // The Visible box: the selected column's visibility.
    bool SetVisible(bool on);
    // The check of a Current entry: selects it and sets its visibility.
    bool SetColumnVisible(int index, bool on);

    // Strings of the dialog.
    static constexpr int kLastItemTextId = 627;
    static constexpr int kDuplicateNameId = 901;
    static constexpr int kRemoveValuesQuestionId = 9200;
    static constexpr int kFirstKindWordId = 9201;  // "guest", "group", "seater"
    static constexpr int kFailedId = 9206;

private:
    void FillAvailable();
    void LoadProperties(const CAField& field);
    void StoreProperties(CAField& field) const;
    // Message 901 when another column of the view kind has the name.
    bool RefuseDuplicateName(const std::string& name, int exceptId) const;
    // Whether any item of the field's kind stores a value for it.
    bool HoldsValues(const CAField& field) const;
    void Announce(int code, CAField* field) const;
    bool IsColumnEntry(int index) const;
    CAField* SelectedField();

    CAEvent& m_event;
    int m_viewKind;
    std::vector<CAField> m_available;
    int m_availableSelection = -1;
    int m_currentSelection = -1;
    Shown m_shown = Shown::kNothing;
    Properties m_props;
    int m_propsRevision = 0;
};
