#pragma once

// What the Sheets dialog does, apart from its widgets: the sheets of one
// kind, the selected one and the name typed for it, the enable rules, and
// the sheet edits. With "all views" an edit is made on the same-named sheet
// of the other two kinds as well, so that a guests, a groups and a seaters
// tab stay together. Every edit changes the event at once and is one undo
// step; an edit that cannot be made in every kind it concerns is refused
// before anything changes.

#include <string>
#include <vector>

class CAEvent;

class CASheetsPage {
public:
    // `viewKind` 1 to 5: the guests of a group or of a seater belong to the
    // group or seater sheets. Any other value counts as 1.
    CASheetsPage(CAEvent& event, int viewKind);

    // 1 guest, 2 group, 3 seater sheets.
    int GetKind() const { return m_kind; }
    // Another kind: its first sheet is selected and its name shown.
    void SetKind(int kind);

    std::vector<std::string> GetSheetNames() const;
    int GetSheetCount() const;

    int GetSelection() const { return m_selection; }
    // Shows the selected sheet's name; with none the name stays as it is.
    void Select(int index);

    // The Name box.
    std::string& Name() { return m_name; }
    const std::string& Name() const { return m_name; }
    // "Make Changes For All Sheets Views".
    bool allViews = true;

    bool CanUpdate() const;
    bool CanDelete() const;
    bool CanUp() const;
    bool CanDown() const;

    // Each returns whether it changed the event. Empty names, names in use
    // and actions without a selection are ignored; a refusal in another
    // kind shows its message.
    bool Update();  // renames the selected sheet
    bool Insert();  // at the selected sheet's place, or at the end
    bool Delete();
    bool Up();
    bool Down();

    static constexpr int kSheetNotDeletableId = 557;
    static constexpr int kFirstKindWordId = 9201;  // "guest", "group", "seater"
    static constexpr int kOnlySheetId = 9204;
    static constexpr int kNameInUseId = 9205;
    static constexpr int kFailedId = 9206;

private:
    // The two kinds other than the page's, guest before group before seater,
    // when the edit is for all views; none otherwise.
    std::vector<int> OtherKinds() const;
    // Up (-1) or down (+1) one place, here and in the other kinds.
    bool Move(int step);
    // Shows a message that names a sheet and a kind.
    static void Refuse(int messageId, int kind, const std::string& sheetName);

    CAEvent& m_event;
    int m_kind;
    int m_selection = -1;
    std::string m_name;
};
