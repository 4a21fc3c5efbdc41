#pragma once

// What the Reports dialog does, apart from its widgets: the event's list of
// report definitions (select, store, new, delete, move), the working copy of
// the selected definition, the filter edited token by token, the checks and
// the enable rules. The dialog reads its controls into the working copy
// before each step and fills them from it afterwards.
//
// Questions and condition errors go through the core's message boxes
// (CAUIState::ReportError), so the rules can be tested without windows. A
// filter that does not compile is only recorded: the dialog first shows the
// faulty token, then the message (ReportFilterError).

#include <cstdint>
#include <string>
#include <vector>

#include "model/CACondition.h"
#include "model/CAReport.h"

class CAEvent;
struct CAReportContext;
struct CAReportPage;

class CAReportsPage {
public:
    // Question and message ids.
    static constexpr int kCheckedMessage = 797;
    static constexpr int kAskSaveChanges = 798;
    static constexpr int kAskDelete = 799;
    static constexpr int kErrorNoOperator = 800;
    static constexpr int kErrorNoField = 801;
    static constexpr int kErrorInteger = 802;
    static constexpr int kErrorCurrency = 803;
    static constexpr int kErrorCheckBox = 804;
    static constexpr int kErrorChoice = 805;
    // A new report is "Untitled" followed by the first free number up to
    // this one.
    static constexpr int kLastUntitledNumber = 9999;

    struct FieldChoice {
        std::int32_t id;
        std::string name;  // qualified, e.g. "Guest.Last"
    };

    CAReportsPage();

    // --- The lists the dialog offers (from the current event) ---

    std::vector<std::string> GetReportNames() const;
    // The names of the seater sheets: the sheets of the three kinds run in
    // parallel, so an index names the same sheet whatever a report lists.
    static std::vector<std::string> GetSheetNames();
    // The columns of the guests, then the groups, then the seaters, each by
    // its qualified name.
    static std::vector<FieldChoice> GetFilterFields();
    // The choices of a field for the Value list: those of check boxes, drop
    // lists and drop lists or types up to the first empty one; none for the
    // other types and for a field that does not exist.
    static std::vector<std::string> GetValueChoices(std::int32_t fieldId);

    // --- The report list ---

    // -1 while none is selected.
    int GetCurrentReport() const { return m_current; }
    bool HasCurrentReport() const;
    CAReport& GetWorkingReport() { return m_working; }
    const CAReport& GetWorkingReport() const { return m_working; }

    // Makes report min(index, count - 1) current and copies it into the
    // working report (-1: none), then selects its first condition.
    void SelectReport(int index);
    // The working report differs from the stored one of the current index.
    bool IsWorkingReportChanged() const;
    // Writes the working report into the event's list at the index and
    // marks the event modified.
    void StoreReport(int index);
    // When the working report has unsaved changes, asks whether to save
    // them; Yes stores them. Under the wait cursor.
    void OfferToSaveReport();

    // "Untitled" and the smallest number from 1 on that no report of the
    // event has in its name (case-sensitive); plain "Untitled" when every
    // number up to 9999 is taken.
    static std::string MakeNewReportName();
    // Offers to save, then inserts a new report after the current one (first
    // when none is current) and selects it. Returns its index.
    int NewReport();
    // Asks, then deletes the current report and selects the one now in its
    // place (or the last). False when nothing was deleted.
    bool DeleteReport();
    // Move the stored current report one place; the working copy and its
    // unsaved edits stay as they are. False when there is no such place.
    bool MoveReportUp();
    bool MoveReportDown();
    bool CanMoveReportUp() const;
    bool CanMoveReportDown() const;

    // --- The filter ---

    // -1 while none is selected.
    int GetCurrentCondition() const { return m_currentCondition; }
    CACondition& GetEditedCondition() { return m_edited; }
    const CACondition& GetEditedCondition() const { return m_edited; }

    // Makes a condition of the working filter current and copies it into
    // the edited condition (-1 or out of range: none, the edited one stays).
    void SelectCondition(int index);
    // The operator chosen for the edited condition; a logical token drops
    // the field and the value.
    void SetEditedToken(std::int32_t token);
    // Whether the Field and Value controls are in use.
    bool IsEditedComparison() const;

    // 0 when the edited condition may enter the filter, else the error id.
    int CheckEditedCondition() const;
    // CheckEditedCondition, showing its message. True when valid.
    bool ValidateCondition() const;

    // Each validates first (showing the message) where it takes the edited
    // condition. False when nothing changed.
    bool InsertCondition();
    bool UpdateCondition();
    bool DeleteCondition();
    bool MoveConditionUp();
    bool MoveConditionDown();
    bool CanUpdateCondition() const { return m_currentCondition >= 0; }
    bool CanDeleteCondition() const { return m_currentCondition >= 0; }
    bool CanMoveConditionUp() const { return m_currentCondition > 0; }
    bool CanMoveConditionDown() const;

    // Compiles the working filter. On failure makes the faulty token the
    // current condition (copied into the editor) and returns false; no
    // report current: false and nothing else.
    bool CheckFilter();
    // Shows the error of the last failed CheckFilter.
    void ReportFilterError() const;

    // Builds the page of the working report over the current event. False
    // when no report is current or its filter does not compile (as
    // CheckFilter; the message is then the caller's to show).
    bool Generate(const CAReportContext& context, CAReportPage& page);

private:
    CAEvent* Event() const;
    int ReportCount() const;
    void MarkModified() const;
    void ClampCurrentCondition();

    int m_current = -1;
    CAReport m_working;
    int m_currentCondition = -1;
    CACondition m_edited;
};
