/*
 * Keeps a working copy of one report definition from the current event's list and edits that copy,
 * so changes to its filter stay out of the event until StoreReport writes them back. Selecting a
 * report copies it into m_working, and selecting a condition copies one filter token into
 * m_edited; Insert and Update check m_edited before it goes back into the working filter. Storing,
 * inserting, deleting and moving reports change the event directly and mark the document modified.
 * Selecting another report replaces the working copy without asking, so OfferToSaveReport has to
 * come first.
 */
#include "tools/CAReportsPage.h"

#include <algorithm>
#include <limits>
#include <set>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "platform/core/Document.h"
#include "tools/CAReportGenerator.h"

namespace {

// Exchanges two reports of the event's list.
void SwapReports(CAReportArray& reports, int a, int b) {
    CAReport held = reports[a];
    reports[a] = reports[b];
    reports[b] = held;
}

// Exchanges two tokens of a filter.
void SwapConditions(CAArray<CACondition, CACondition&>& filter, int a, int b) {
    std::swap(filter[a], filter[b]);
}

}  // namespace

CAReportsPage::CAReportsPage() = default;

// Looked up afresh on each call rather than kept, so the page holds no pointer to an event that
// may since have been replaced. Null when there is no current event.
CAEvent* CAReportsPage::Event() const { return GetCurrentEvent(); }

int CAReportsPage::ReportCount() const {
    const CAEvent* event = Event();
    return event ? event->m_reports.GetSize() : 0;
}

void CAReportsPage::MarkModified() const { MarkCurrentDocModified(); }

// Checked against the live list, since m_current can outlast a change of event. True also implies
// that Event() is not null, because ReportCount is 0 without one; callers rely on this to
// dereference it.
bool CAReportsPage::HasCurrentReport() const { return m_current >= 0 && m_current < ReportCount(); }

// --- Lists ---

std::vector<std::string> CAReportsPage::GetReportNames() const {
    std::vector<std::string> names;
    if (const CAEvent* event = Event())
        for (int i = 0; i < event->m_reports.GetSize(); ++i) names.push_back(event->m_reports[i].m_name);
    return names;
}

std::vector<std::string> CAReportsPage::GetSheetNames() {
    std::vector<std::string> names;
    if (const CAEvent* event = GetCurrentEvent()) {
        const CASheetArray& sheets = event->GetSheets(CAKind::kSeater);
        for (int i = 0; i < sheets.GetSize(); ++i) names.push_back(sheets[i].m_name);
    }
    return names;
}

std::vector<CAReportsPage::FieldChoice> CAReportsPage::GetFilterFields() {
    std::vector<FieldChoice> fields;
    const CAEvent* event = GetCurrentEvent();
    if (!event) return fields;
    for (int kind : {CAKind::kGuest, CAKind::kGroup, CAKind::kSeater}) {
        for (std::int32_t id : event->GetColumns(kind)) {
            // A column whose id has no field in the event is left out.
            if (const CAField* field = event->m_fields.Find(id)) fields.push_back({id, field->GetQualifiedName()});
        }
    }
    return fields;
}

std::vector<std::string> CAReportsPage::GetValueChoices(std::int32_t fieldId) {
    std::vector<std::string> choices;
    const CAField* field = CACondition::FindEventField(fieldId);
    if (!field) return choices;
    const int type = field->m_type.m_type;
    if (type != CAFieldType::kCheckBox && type != CAFieldType::kDropList && type != CAFieldType::kDropListOrType)
        return choices;
    // The loop has no other bound: it relies on GetListItem giving an empty string past the last
    // item.
    for (int i = 0;; ++i) {
        std::string item = field->GetListItem(i);
        if (item.empty()) break;
        choices.push_back(std::move(item));
    }
    return choices;
}

// --- The report list ---

void CAReportsPage::SelectReport(int index) {
    // With 3 reports, index 5 selects 2; with an empty list the result is -1 and m_working keeps
    // its old contents.
    m_current = std::min(index, ReportCount() - 1);
    if (m_current < 0) {
        m_current = -1;
        return;
    }
    m_working = Event()->m_reports[m_current];
    m_currentCondition = -1;
    SelectCondition(m_working.m_filter.IsEmpty() ? -1 : 0);
}

bool CAReportsPage::IsWorkingReportChanged() const {
    // The test on the left must come first: it guards both the null event and the index.
    return HasCurrentReport() && m_working != Event()->m_reports[m_current];
}

void CAReportsPage::StoreReport(int index) {
    bq::WaitCursor wait;
    CAEvent* event = Event();
    if (!event || index < 0 || index >= event->m_reports.GetSize()) return;
    event->m_reports[index] = m_working;
    MarkModified();
}

void CAReportsPage::OfferToSaveReport() {
    bq::WaitCursor wait;
    if (!IsWorkingReportChanged()) return;
    // With an answer other than Yes the edits stay in m_working, and are lost once the caller
    // selects another report.
    if (GetUIState().ReportError(kAskSaveChanges, nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES)
        StoreReport(m_current);
}

std::string CAReportsPage::MakeNewReportName() {
    const std::string base = LoadResString(790);
    std::set<std::string> taken;
    if (const CAEvent* event = GetCurrentEvent())
        for (int i = 0; i < event->m_reports.GetSize(); ++i) taken.insert(event->m_reports[i].m_name);
    // With numbers 1 and 3 taken, the result ends in 2.
    for (int n = 1; n <= kLastUntitledNumber; ++n) {
        std::string name = base + std::to_string(n);
        if (!taken.count(name)) return name;
    }
    return base;
}

int CAReportsPage::NewReport() {
    CAEvent* event = Event();
    if (!event) return -1;
    // Must run before m_working is overwritten and before the insertion shifts the indexes, as it
    // stores to m_current.
    OfferToSaveReport();
    m_working = CAReport();
    m_working.m_name = MakeNewReportName();
    const int index = HasCurrentReport() ? m_current + 1 : 0;
    event->m_reports.InsertAt(index, m_working);
    SelectReport(index);
    MarkModified();
    return index;
}

bool CAReportsPage::DeleteReport() {
    if (!HasCurrentReport()) return false;
    if (GetUIState().ReportError(kAskDelete, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    Event()->m_reports.RemoveAt(m_current);
    // Of 3 reports, deleting index 1 leaves 1 selected, now the former third; deleting index 2
    // selects 1; deleting a sole report selects none.
    SelectReport(std::min(m_current, ReportCount() - 1));
    MarkModified();
    return true;
}

bool CAReportsPage::CanMoveReportUp() const { return HasCurrentReport() && m_current > 0; }

bool CAReportsPage::CanMoveReportDown() const { return HasCurrentReport() && m_current < ReportCount() - 1; }

bool CAReportsPage::MoveReportUp() {
    if (!CanMoveReportUp()) return false;
    SwapReports(Event()->m_reports, m_current, m_current - 1);
    // The index follows the moved report, so a later StoreReport still writes to the same
    // definition.
    --m_current;
    MarkModified();
    return true;
}

bool CAReportsPage::MoveReportDown() {
    if (!CanMoveReportDown()) return false;
    SwapReports(Event()->m_reports, m_current, m_current + 1);
    ++m_current;
    MarkModified();
    return true;
}

// --- The filter ---

void CAReportsPage::SelectCondition(int index) {
    if (index < 0 || index >= m_working.m_filter.GetSize()) {
        m_currentCondition = -1;
        return;
    }
    m_currentCondition = index;
    m_edited = m_working.m_filter[index];
    // Run on the copy so that a logical token carries no field or value in the editor, even if the
    // stored one does. The filter entry itself is not changed.
    SetEditedToken(m_edited.m_token);
}

void CAReportsPage::SetEditedToken(std::int32_t token) {
    m_edited.m_token = token;
    if (CACondition::IsLogicalToken(token)) {
        m_edited.m_fieldId = -1;
        m_edited.m_value.clear();
    }
}

bool CAReportsPage::IsEditedComparison() const { return !m_edited.IsLogical(); }

// The order matters: a logical token is accepted before the field test, since it has no field, and
// the field is read only after HasField has passed.
int CAReportsPage::CheckEditedCondition() const {
    if (m_edited.m_token == kTokenNone) return kErrorNoOperator;
    if (m_edited.IsLogical()) return 0;
    if (!m_edited.HasField()) return kErrorNoField;
    const CAField* field = m_edited.GetField();
    switch (field->m_type.m_type) {
        case CAFieldType::kInteger: {
            std::int32_t value;
            // The parsed number is discarded; the condition keeps its text. 2147483648 is one past
            // the range and is refused.
            if (ParseInt(m_edited.m_value, value, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max()))
                return 0;
            // The condition's own message stands for the parser's.
            GetUIState().SetError(0);
            return kErrorInteger;
        }
        case CAFieldType::kCurrency: {
            double value;
            // The lower bound is the negated maximum because min() of a double is the smallest
            // positive normal value, which would shut out zero and negatives.
            if (ParseDouble(m_edited.m_value, value, -std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::max()))
                return 0;
            GetUIState().SetError(0);
            return kErrorCurrency;
        }
        case CAFieldType::kCheckBox:
        case CAFieldType::kDropList: {
            // One of the Value list's choices, in any letter case.
            std::string wanted = m_edited.m_value;
            UpperCase(wanted);
            // Each choice is taken by value because UpperCase changes its argument. An empty value
            // matches nothing here, as GetValueChoices never returns an empty choice.
            for (std::string choice : GetValueChoices(m_edited.m_fieldId))
                if (UpperCase(choice) == wanted) return 0;
            return field->m_type.m_type == CAFieldType::kCheckBox ? kErrorCheckBox : kErrorChoice;
        }
        // Other types, including drop lists that allow typing, take whatever text was entered.
        default:
            return 0;
    }
}

bool CAReportsPage::ValidateCondition() const {
    const int error = CheckEditedCondition();
    if (error == 0) return true;
    GetUIState().ReportError(error, nullptr, MB_OK);
    return false;
}

bool CAReportsPage::InsertCondition() {
    if (!HasCurrentReport() || !ValidateCondition()) return false;
    const int count = m_working.m_filter.GetSize();
    // After condition 1 of 3 the new one goes in at 2; with none selected it goes first. The min
    // covers a current index left beyond a filter that has since shrunk.
    const int index = m_currentCondition >= 0 ? std::min(m_currentCondition + 1, count) : 0;
    m_working.m_filter.InsertAt(index, m_edited);
    m_currentCondition = index;
    return true;
}

bool CAReportsPage::UpdateCondition() {
    if (!CanUpdateCondition() || !ValidateCondition()) return false;
    // CanUpdateCondition tests only for a non-negative index, so a stale one is caught here,
    // before it is used to write.
    ClampCurrentCondition();
    if (m_currentCondition < 0) return false;
    m_working.m_filter[m_currentCondition] = m_edited;
    return true;
}

bool CAReportsPage::DeleteCondition() {
    ClampCurrentCondition();
    if (!CanDeleteCondition()) return false;
    m_working.m_filter.RemoveAt(m_currentCondition);
    // Removing the last of 3 selects index 1; emptying the filter gives -1, and m_edited then
    // keeps the deleted condition.
    SelectCondition(std::min(m_currentCondition, m_working.m_filter.GetSize() - 1));
    return true;
}

bool CAReportsPage::CanMoveConditionDown() const {
    // With 3 conditions, index 1 is the last that can move down; an empty filter gives a bound of
    // -2, so nothing passes.
    return m_currentCondition >= 0 && m_currentCondition <= m_working.m_filter.GetSize() - 2;
}

bool CAReportsPage::MoveConditionUp() {
    ClampCurrentCondition();
    if (!CanMoveConditionUp()) return false;
    SwapConditions(m_working.m_filter, m_currentCondition, m_currentCondition - 1);
    --m_currentCondition;
    return true;
}

bool CAReportsPage::MoveConditionDown() {
    ClampCurrentCondition();
    if (!CanMoveConditionDown()) return false;
    SwapConditions(m_working.m_filter, m_currentCondition, m_currentCondition + 1);
    ++m_currentCondition;
    return true;
}

// GetWorkingReport hands out a modifiable report, so the filter can shrink without this class
// noticing. A stale index becomes none rather than the last condition, so no unintended token is
// changed.
void CAReportsPage::ClampCurrentCondition() {
    if (m_currentCondition >= m_working.m_filter.GetSize()) m_currentCondition = -1;
}

bool CAReportsPage::CheckFilter() {
    if (!HasCurrentReport()) return false;
    if (m_working.CompileFilter()) return true;
    // This overwrites m_edited, so edits not yet inserted or updated are lost. A position outside
    // the filter selects none.
    SelectCondition(m_working.GetErrorPosition());
    return false;
}

void CAReportsPage::ReportFilterError() const {
    // The error is read from the working report, where compiling left it, so this has to follow
    // the failed check before another report is selected.
    if (m_working.GetErrorId() <= 0) return;
    GetUIState().ReportError(m_working.GetErrorId(), m_working.GetErrorText().c_str(), MB_OK);
}

bool CAReportsPage::Generate(const CAReportContext& context, CAReportPage& page) {
    if (!HasCurrentReport()) return false;
    // A new generator for each run starts with no masks or item scopes from an earlier state of
    // the event. It works on m_working, so unsaved edits show in the page.
    CAReportGenerator generator;
    if (generator.Generate(m_working, context, page)) return true;
    SelectCondition(m_working.GetErrorPosition());
    return false;
}
