/*
 * Runs the modeless dialog in which reports are listed, edited, checked and generated. The page
 * object m_page holds the report list, a working copy of the current report and the condition
 * being edited; the controls only mirror it. Most handlers therefore go the same way:
 * ReadControls() moves the controls into the working report, m_page does the work, and
 * LoadControls() or one of the Fill methods shows the result. Handlers run inside Guarded(), which
 * turns exceptions into a message. Refills block signals, so that they do not set off the handlers
 * meant for the user's own choices. At most one instance is tracked, and Close() is the common way
 * out.
 */
#include "tools/ui/CAReportsDlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <exception>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "model/CAEvent.h"
#include "model/CAEventDoc.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Document.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"
#include "tools/CAReportDoc.h"
#include "tools/CAReportGenerator.h"
#include "tools/ui/CAReportsSortDlg.h"

namespace {

constexpr int kGeneratingMessage = 806;
constexpr int kReadyMessage = 687;
constexpr int kNoReportWindow = 9450;
constexpr int kCommandFailed = 9451;
constexpr int kMessagePane = 0;

QPushButton* Button(const char* text, int id) {
    auto* button = new QPushButton(text);
    // The control's id serves as its object name, so a widget can be found by number.
    button->setObjectName(QString::number(id));
    // In a QDialog an auto-default button is pressed by Enter; with this off, Enter in the name or
    // value edit sets off no command.
    button->setAutoDefault(false);
    return button;
}

QComboBox* DropList(int id, const QStringList& items = {}) {
    auto* combo = new QComboBox;
    combo->setObjectName(QString::number(id));
    combo->addItems(items);
    return combo;
}

QLabel* Label(const char* text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// Sheet and field notices change what the Sheets and Field lists offer.
bool IsSheetNotice(int code) { return (code & 0xFF0) == 0x100; }
// The mask drops the low four bits and those above bit 11, so a whole block of sixteen codes
// matches: 0x165 gives 0x160 and is a field notice, 0x170 is not.
bool IsFieldNotice(int code) { return (code & 0xFF0) == 0x160; }

}  // namespace

// --- The one dialog ---

QPointer<CAReportsDlg>& CAReportsDlg::TheInstance() {
    // A QPointer turns null by itself when the dialog is deleted, so Show() can never find a
    // dangling instance.
    static QPointer<CAReportsDlg> instance;
    return instance;
}

QPoint& CAReportsDlg::LastPosition() {
    // A null point, (0, 0), stands for "not closed yet", and Show() then leaves the placing to the
    // system.
    static QPoint position;
    return position;
}

CAReportsDlg* CAReportsDlg::Show(const CAReportsDlgContext& context) {
    // A dialog that is already open is only brought to the front; it keeps the context it was made
    // with, and the one passed now is not used.
    if (CAReportsDlg* open = TheInstance()) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* dlg = new CAReportsDlg(context);
    TheInstance() = dlg;
    if (!LastPosition().isNull()) {
        // Where it was last closed, kept on a screen that is still there.
        QPoint at = LastPosition();
        if (QScreen* screen = QGuiApplication::screenAt(at)) {
            const QRect area = screen->availableGeometry();
            // On a screen from 0 to 1919, a dialog 640 wide last closed at x = 1800 moves to 1279.
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp requires, when the dialog is wider than the screen: it then starts at the
            // left edge.
            at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - dlg->width())));
            at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - dlg->height())));
        }
        dlg->move(at);
    }
    dlg->show();
    return dlg;
}

CAReportsDlg* CAReportsDlg::Instance() { return TheInstance(); }

void CAReportsDlg::CloseInstance() {
    if (CAReportsDlg* open = TheInstance()) open->Close();
}

CAReportsDlg::CAReportsDlg(const CAReportsDlgContext& context) : QDialog(context.parent), m_context(context) {
    setObjectName("112");
    setWindowTitle("Reports");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    BuildControls();
    FillLists();
    SelectReport(0);
    // Listening starts last, once the controls exist and are filled, because a notice makes
    // OnModelChange() read and refill them.
    AddModelChangeListener(this);
}

// Close() has normally removed the listener already; this covers a dialog deleted without it, for
// example together with its parent.
CAReportsDlg::~CAReportsDlg() { RemoveModelChangeListener(this); }

void CAReportsDlg::BuildControls() {
    m_name = DropList(1009);
    m_name->setEditable(true);
    // The name is kept as it is typed; Enter adds no entry and nothing
    // completes it.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->setCompleter(nullptr);
    m_name->setMinimumContentsLength(24);
    m_new = Button("New", 1019);
    m_delete = Button("Delete", 1020);
    m_up = Button("Up", 1007);
    m_down = Button("Dn", 1008);
    m_close = Button("Close", 2);
    m_generate = Button("&Generate", 1132);
    m_save = Button("&Save", 1133);
    m_check = Button("Chec&k", 1134);
    m_help = Button("&Help", 9);
    m_sheets = DropList(1122);
    // The position of an entry is the value stored in the report's m_view, so the order must not
    // change. The Font list below works the same way for m_fontSize.
    m_view = DropList(1000, {"Nothing", "Guests", "Groups", "Groups and Guests", "Seaters", "Seaters and Guests"});
    m_columns = Button("Columns...", 1181);
    m_font = DropList(1180, {"Largest", "Larger", "Medium", "Smaller", "Smallest"});
    m_sortPrimary = new QCheckBox("Sort Primary ...");
    m_sortPrimary->setObjectName("1142");
    m_sortSecondary = new QCheckBox("Sort Secondary...");
    m_sortSecondary->setObjectName("1143");
    m_addTotals = new QCheckBox("Add Totals");
    m_addTotals->setObjectName("1091");
    m_filterText = new QPlainTextEdit;
    m_filterText->setObjectName("1135");
    m_filterText->setReadOnly(true);
    m_filterText->setMaximumHeight(m_filterText->fontMetrics().lineSpacing() * 4);
    m_conditions = new QListWidget;
    m_conditions->setObjectName("1136");
    // The position is the condition's token, " (" being 0 and " AND" 2: SetEditedToken() receives
    // the index as it is. Reordering the entries would change the meaning of stored filters.
    m_operator = DropList(1005, {" (", " )", " AND", " OR", " =", " <>", " >=", " >", " <=", " <"});
    m_operator->setMinimumContentsLength(5);
    m_field = DropList(1003);
    m_field->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_value = DropList(1006);
    m_value->setEditable(true);
    m_value->setInsertPolicy(QComboBox::NoInsert);
    m_value->setCompleter(nullptr);
    m_insert = Button("&Insert", 1138);
    m_update = Button("&Update", 1137);
    m_conditionUp = Button("&Up", 1140);
    m_conditionDown = Button("D&n", 1141);
    m_conditionDelete = Button("&Delete", 1139);

    // Name and the list buttons; the dialog's buttons down the right.
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(Label("Name: ", m_name));
    nameRow->addWidget(m_name, 1);
    for (QPushButton* b : {m_new, m_delete, m_up, m_down}) nameRow->addWidget(b);

    auto* settings = new QGridLayout;
    settings->addWidget(Label("Sheets : ", m_sheets), 0, 0);
    settings->addWidget(m_sheets, 0, 1);
    settings->addWidget(Label("View : ", m_view), 0, 2);
    settings->addWidget(m_view, 0, 3);
    settings->addWidget(m_columns, 0, 4);
    settings->addWidget(Label("Font : ", m_font), 1, 0);
    settings->addWidget(m_font, 1, 1);
    auto* checks = new QHBoxLayout;
    for (QCheckBox* c : {m_sortPrimary, m_sortSecondary, m_addTotals}) checks->addWidget(c);
    checks->addStretch();
    settings->addLayout(checks, 1, 2, 1, 3);
    settings->setColumnStretch(1, 1);
    settings->setColumnStretch(3, 1);

    auto* editor = new QGridLayout;
    editor->addWidget(Label("Operator", m_operator), 0, 0);
    editor->addWidget(m_operator, 1, 0);
    editor->addWidget(Label("Field", m_field), 0, 1);
    editor->addWidget(m_field, 1, 1);
    editor->addWidget(Label("Value", m_value), 0, 2);
    editor->addWidget(m_value, 1, 2);
    editor->setColumnStretch(1, 2);
    editor->setColumnStretch(2, 2);
    auto* conditionButtons = new QHBoxLayout;
    for (QPushButton* b : {m_insert, m_update, m_conditionUp, m_conditionDown, m_conditionDelete})
        conditionButtons->addWidget(b);
    conditionButtons->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(nameRow);
    left->addLayout(settings);
    left->addWidget(m_filterText);
    left->addWidget(Label("Filter Conditions ", m_conditions));
    left->addWidget(m_conditions, 1);
    left->addLayout(editor);
    left->addLayout(conditionButtons);

    auto* right = new QVBoxLayout;
    for (QPushButton* b : {m_close, m_generate, m_save, m_check, m_help}) right->addWidget(b);
    right->addStretch();

    // The outer layout makes the dialog the parent of the widgets in the nested layouts, which
    // were created without one. UpdateControlStates() depends on this when it compares
    // parentWidget().
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    resize(640, 470);

    // activated() is emitted for a choice by the user, not for setCurrentIndex(), so showing a
    // report does not select it again.
    connect(m_name, qOverload<int>(&QComboBox::activated), this, [this](int i) { Guarded([=, this] { OnNameSelected(i); }); });
    connect(m_name->lineEdit(), &QLineEdit::textEdited, this, &CAReportsDlg::OnNameEdited);
    connect(m_new, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // Pending edits go into the working report before another takes its place; a value
            // that cannot be read stops the command here.
            if (!ReadControls()) return;
            m_page.NewReport();
            FillReportNames();
            SelectReport(m_page.GetCurrentReport());
        });
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            if (!m_page.DeleteReport()) return;
            FillReportNames();
            SelectReport(m_page.GetCurrentReport());
        });
    });
    // Shared by Up and Dn. Only the names and button states are refreshed, so what is being edited
    // in the other controls stays untouched.
    auto move = [this](bool up) {
        Guarded([this, up] {
            if (!(up ? m_page.MoveReportUp() : m_page.MoveReportDown())) return;
            FillReportNames();
            UpdateControlStates();
        });
    };
    // The lambda is captured by value because the local `move` is gone once BuildControls()
    // returns, long before a click.
    connect(m_up, &QPushButton::clicked, this, [=] { move(true); });
    connect(m_down, &QPushButton::clicked, this, [=] { move(false); });
    connect(m_close, &QPushButton::clicked, this, &CAReportsDlg::Close);
    connect(m_save, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            if (!ReadControls()) return;
            m_page.StoreReport(m_page.GetCurrentReport());
            // The stored name may differ from the one the list showed, so the names are filled
            // again.
            FillReportNames();
        });
    });
    connect(m_check, &QPushButton::clicked, this, [this] { Guarded([this] { OnCheck(); }); });
    connect(m_generate, &QPushButton::clicked, this, [this] { Guarded([this] { OnGenerate(); }); });
    connect(m_help, &QPushButton::clicked, this, [this] {
        if (m_context.showHelp) Guarded(m_context.showHelp);
    });
    connect(m_view, qOverload<int>(&QComboBox::activated), this, [this] { Guarded([this] { OnViewSelected(); }); });
    connect(m_columns, &QPushButton::clicked, this, [this] { Guarded([this] { OnColumns(); }); });
    connect(m_sortPrimary, &QCheckBox::clicked, this, [this] { Guarded([this] { OnSort(false); }); });
    connect(m_sortSecondary, &QCheckBox::clicked, this, [this] { Guarded([this] { OnSort(true); }); });
    // Unlike activated(), this signal also comes when code changes the row or clears the list,
    // which is why those places block the list's signals.
    connect(m_conditions, &QListWidget::currentRowChanged, this, [this] { Guarded([this] { OnConditionSelected(); }); });
    connect(m_operator, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { Guarded([=, this] { OnOperatorSelected(i); }); });
    connect(m_field, qOverload<int>(&QComboBox::activated), this, [this] { Guarded([this] { FillValueChoices(); }); });
    connect(m_insert, &QPushButton::clicked, this, [this] { OnConditionButton(&CAReportsPage::InsertCondition); });
    connect(m_update, &QPushButton::clicked, this, [this] { OnConditionButton(&CAReportsPage::UpdateCondition); });
    connect(m_conditionUp, &QPushButton::clicked, this, [this] { OnConditionButton(&CAReportsPage::MoveConditionUp); });
    connect(m_conditionDown, &QPushButton::clicked, this,
            [this] { OnConditionButton(&CAReportsPage::MoveConditionDown); });
    connect(m_conditionDelete, &QPushButton::clicked, this,
            [this] { OnConditionButton(&CAReportsPage::DeleteCondition); });
}

void CAReportsDlg::FillLists() {
    const QSignalBlocker blockSheets(m_sheets);
    const QSignalBlocker blockFields(m_field);
    m_sheets->clear();
    // "All" takes position 0 and moves the sheets up by one: sheet 0 is at position 1, and "All"
    // itself is stored as -1.
    m_sheets->addItem("All");
    for (const std::string& name : CAReportsPage::GetSheetNames()) m_sheets->addItem(bq::ToQString(name));
    m_field->clear();
    // The field id travels as item data, so the exchange finds a field by id and does not depend
    // on its position.
    for (const auto& field : CAReportsPage::GetFilterFields()) m_field->addItem(bq::ToQString(field.name), field.id);
    FillReportNames();
}

void CAReportsDlg::FillReportNames() {
    const QSignalBlocker block(m_name);
    m_name->clear();
    for (const std::string& name : m_page.GetReportNames()) m_name->addItem(bq::ToQString(name));
    // Choosing the index also overwrites the edit with the listed name, so the working name has to
    // be set after it.
    m_name->setCurrentIndex(m_page.GetCurrentReport());
    // The edit shows the working report's name, unsaved edits included.
    m_name->setEditText(m_page.HasCurrentReport() ? bq::ToQString(m_page.GetWorkingReport().m_name) : QString());
}

// --- Data exchange ---

bool CAReportsDlg::ReadControls() {
    // Having no report counts as success, since New must get past this check when the list is
    // empty.
    if (!m_page.HasCurrentReport()) return true;
    CAReport& report = m_page.GetWorkingReport();
    // An index of -1 means that LoadControls() could not show the stored value; it is then left
    // alone and not overwritten.
    if (m_view->currentIndex() >= 0) report.m_view = m_view->currentIndex();
    // A sheet that is no longer listed stays as stored.
    if (m_sheets->currentIndex() >= 0) report.m_sheet = m_sheets->currentIndex() - 1;
    if (m_font->currentIndex() >= 0) report.m_fontSize = m_font->currentIndex();
    int totals = report.m_addTotals;
    bq::DDX_Check(DDXDirection::Save, m_addTotals, totals);
    report.m_addTotals = totals;
    CACondition& edited = m_page.GetEditedCondition();
    // The token goes first, because it decides whether field and value mean anything. For a token
    // that is no comparison both stay as they were in the condition.
    m_page.SetEditedToken(m_operator->currentIndex());
    if (m_page.IsEditedComparison()) {
        bq::DDX_CBItemData(DDXDirection::Save, m_field, edited.m_fieldId);
        // A false result tells the caller to stop, but the settings above are already in the
        // working report by then.
        if (!bq::DDX_Text(DDXDirection::Save, m_value->lineEdit(), edited.m_value)) return false;
    }
    return true;
}

void CAReportsDlg::LoadControls() {
    // The two sort boxes need no blocker: they are connected to clicked(), which setChecked() does
    // not emit.
    const QSignalBlocker b1(m_view), b2(m_sheets), b3(m_font), b4(m_operator), b5(m_field), b6(m_value);
    const CAReport& report = m_page.GetWorkingReport();
    m_view->setCurrentIndex(report.m_view >= 0 && report.m_view < m_view->count() ? report.m_view : -1);
    // The inverse of the shift in ReadControls(). With "All" and three sheets listed, a stored
    // sheet 5 gives position 6, which does not exist, so nothing is selected and the 5 survives
    // the next read.
    const int sheet = report.m_sheet + 1;
    m_sheets->setCurrentIndex(sheet >= 0 && sheet < m_sheets->count() ? sheet : -1);
    m_sortPrimary->setChecked(report.IsSorted(false));
    m_sortSecondary->setChecked(report.IsSorted(true));
    m_sortSecondary->setVisible(report.HasGuestLevel());
    m_font->setCurrentIndex(report.m_fontSize >= 0 && report.m_fontSize < m_font->count() ? report.m_fontSize : -1);
    int totals = report.m_addTotals;
    bq::DDX_Check(DDXDirection::Load, m_addTotals, totals);

    CACondition& edited = m_page.GetEditedCondition();
    m_page.SetEditedToken(edited.m_token);
    m_operator->setCurrentIndex(edited.m_token >= 0 && edited.m_token < m_operator->count() ? edited.m_token : -1);
    bq::DDX_CBItemData(DDXDirection::Load, m_field, edited.m_fieldId);
    m_value->setEditText(bq::ToQString(edited.m_value));
    UpdateControlStates();
}

void CAReportsDlg::FillConditionList() {
    const QSignalBlocker block(m_conditions);
    m_conditions->clear();
    const auto& filter = m_page.GetWorkingReport().m_filter;
    for (int i = 0; i < filter.GetSize(); ++i) m_conditions->addItem(bq::ToQString(filter[i].GetText()));
    // With signals blocked this does not reach OnConditionSelected(); callers that want the
    // condition in the editor call ShowCondition() themselves.
    m_conditions->setCurrentRow(m_page.GetCurrentCondition());
}

void CAReportsDlg::ShowFilterText() {
    m_filterText->setPlainText(
        m_page.HasCurrentReport() ? bq::ToQStringMultiline(m_page.GetWorkingReport().GetFilterText()) : QString());
}

void CAReportsDlg::FillValueChoices() {
    // The field just picked is so far only in the control; reading it first gives the edited
    // condition the id that the choices are looked up by.
    if (!ReadControls()) return;
    const CACondition& edited = m_page.GetEditedCondition();
    if (!m_page.IsEditedComparison() || edited.m_fieldId == -1) return;
    const QSignalBlocker block(m_value);
    m_value->clear();
    for (const std::string& choice : CAReportsPage::GetValueChoices(edited.m_fieldId))
        m_value->addItem(bq::ToQString(choice));
    // Puts the first choice into the edit but not into the condition, whose value was read above.
    // ShowCondition() uses this to bring the old value back.
    if (m_value->count() > 0) m_value->setCurrentIndex(0);
    else m_value->setEditText(QString());
}

void CAReportsDlg::UpdateControlStates() {
    const bool on = m_page.HasCurrentReport();
    // First everything is switched on or off as a whole, then the lines below narrow it for single
    // controls, so a new special rule belongs after this loop.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(w) || w == m_close || w == m_help || w == m_new) continue;
        if (w->parentWidget() != this) continue;  // parts of a control go with it
        w->setEnabled(on);
    }
    // Set before the early return, because Help does not depend on there being a report.
    m_help->setEnabled(static_cast<bool>(m_context.showHelp));
    if (!on) {
        // Close, New and possibly Help are all that is left to use, and the focus may have been on
        // a control that was just disabled.
        m_new->setFocus();
        return;
    }
    m_up->setEnabled(m_page.CanMoveReportUp());
    m_down->setEnabled(m_page.CanMoveReportDown());
    m_columns->setEnabled(static_cast<bool>(m_context.showColumnsDialog));
    m_generate->setEnabled(m_context.reportTemplate != nullptr);
    const bool comparison = m_page.IsEditedComparison();
    m_field->setEnabled(comparison);
    m_value->setEnabled(comparison);
    m_update->setEnabled(m_page.CanUpdateCondition());
    m_conditionDelete->setEnabled(m_page.CanDeleteCondition());
    m_conditionUp->setEnabled(m_page.CanMoveConditionUp());
    m_conditionDown->setEnabled(m_page.CanMoveConditionDown());
}

// --- The report list ---

void CAReportsDlg::SelectReport(int index) {
    m_page.SelectReport(index);
    FillReportNames();
    if (!m_page.HasCurrentReport()) {
        // Clearing the list would otherwise emit currentRowChanged() and run OnConditionSelected()
        // with no report to work on.
        const QSignalBlocker block(m_conditions);
        m_conditions->clear();
        ShowFilterText();
        UpdateControlStates();
        return;
    }
    LoadControls();
    ShowFilterText();
    FillConditionList();
    ShowCondition();
}

// The current condition in the editor, with its field's choices.
void CAReportsDlg::ShowCondition() {
    if (m_page.GetCurrentCondition() >= 0) {
        // Loaded twice on purpose. The first load puts the new condition into the controls, since
        // FillValueChoices() reads them back and would otherwise store the previous contents in
        // it. That refill then shows the first choice, so the second load restores the value: for
        // "Smith" among Adams, Brown and Smith, the edit goes from Smith to Adams and back to
        // Smith.
        LoadControls();
        FillValueChoices();
        LoadControls();
    }
    UpdateControlStates();
}

void CAReportsDlg::OnNameSelected(int index) {
    // The edit already shows the chosen entry: the working report keeps
    // the name it was given.
    m_page.OfferToSaveReport();
    // Picking the entry that is already current must not reload it; refilling the names only puts
    // the working name back into the edit.
    if (index != m_page.GetCurrentReport()) SelectReport(index);
    else FillReportNames();
}

void CAReportsDlg::OnNameEdited(const QString& text) {
    if (!m_page.HasCurrentReport()) return;
    std::string name;
    if (bq::FromQStringOrReport(text, name)) {
        m_page.GetWorkingReport().m_name = name;
        return;
    }
    // Text that could not be converted is replaced by the last name that could. setEditText() does
    // not emit textEdited(), so this does not call itself.
    m_name->setEditText(bq::ToQString(m_page.GetWorkingReport().m_name));
}

void CAReportsDlg::OnViewSelected() {
    if (!ReadControls()) return;
    // Loading again lets Sort Secondary appear or vanish according to HasGuestLevel().
    LoadControls();
}

void CAReportsDlg::OnSort(bool guestLevel) {
    if (!ReadControls()) return;
    CAReport& report = m_page.GetWorkingReport();
    CAReportsSortDlg dialog(report, report.GetSortLevel(guestLevel), this);
    dialog.exec();
    // The click has already toggled the check box, whatever the dialog then did. Loading sets it
    // to what the report's sort level really holds, also after a cancel.
    LoadControls();
}

void CAReportsDlg::OnColumns() {
    if (!ReadControls() || !m_context.showColumnsDialog) return;
    m_context.showColumnsDialog(m_page.GetWorkingReport().GetSortLevel(true));
}

// --- The filter ---

void CAReportsDlg::OnOperatorSelected(int index) {
    m_page.SetEditedToken(index);
    if (!m_page.IsEditedComparison()) {
        const QSignalBlocker b1(m_field), b2(m_value);
        // Only the controls are emptied; ReadControls() skips field and value for such a token, so
        // the condition keeps its own.
        m_field->setCurrentIndex(-1);
        m_value->setEditText(QString());
    }
    UpdateControlStates();
}

void CAReportsDlg::OnConditionSelected() {
    // An unreadable value ends the handler here, before the page moves on to the newly highlighted
    // condition.
    if (!ReadControls()) return;
    m_page.SelectCondition(m_conditions->currentRow());
    ShowCondition();
}

// Common path of the five condition buttons, which differ only in the page method called. An
// action that returns false changed nothing to show, so the refresh is skipped.
void CAReportsDlg::OnConditionButton(bool (CAReportsPage::*action)()) {
    Guarded([this, action] {
        if (!ReadControls() || !(m_page.*action)()) return;
        FillConditionList();
        ShowFilterText();
        // A deletion brings the token now in its place into the editor.
        if (action == &CAReportsPage::DeleteCondition) ShowCondition();
        // Needed after the other actions too, as a move or an insertion alters which of the
        // buttons apply; only ShowCondition() does this by itself.
        UpdateControlStates();
    });
}

void CAReportsDlg::OnCheck() {
    bq::WaitCursor wait;
    if (!ReadControls() || !m_page.HasCurrentReport()) return;
    if (m_page.CheckFilter()) {
        GetUIState().ReportError(CAReportsPage::kCheckedMessage, nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // List and editor are refreshed before the message, so the page's current condition is already
    // on show when the error appears.
    FillConditionList();
    ShowCondition();
    m_page.ReportFilterError();
}

void CAReportsDlg::OnGenerate() {
    bq::WaitCursor wait;
    if (!ReadControls() || !m_page.HasCurrentReport()) return;
    // The filter must pass before the status pane changes or a page is built; a failure is shown
    // just as in OnCheck().
    if (!m_page.CheckFilter()) {
        FillConditionList();
        ShowCondition();
        m_page.ReportFilterError();
        return;
    }
    SetStatus(bq::ToQString(LoadResString(kGeneratingMessage)), Qt::white, QColor(192, 0, 0));
    CAReportContext context;
    // Without a current document the path simply stays empty. The conversion is there because the
    // report text is handled in Windows-1252, not UTF-8.
    if (const CAEventDoc* doc = GetCurrentDoc()) context.documentPath = bq::Utf8ToCp1252(doc->GetPathName());
    context.generatedText =
        bq::FromQStringLossy(QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    CAReportPage page;
    const bool built = m_page.Generate(context, page);
    // Stays null when nothing was built or no window came up; the test at the end tells the two
    // apart and reports only the second.
    const CAReportDoc* shown = nullptr;
    if (built && m_context.reportTemplate)
        shown = m_context.reportTemplate->ShowGeneratedPage(m_page.GetWorkingReport().m_name,
                                                            CAReportGenerator::ComposeDocument(page));
    SetStatus(bq::ToQString(LoadResString(kReadyMessage)));
    if (built && !shown) GetUIState().ReportError(kNoReportWindow, nullptr, MB_OK | MB_ICONERROR);
}

// --- Closing ---

void CAReportsDlg::Close() {
    // Close() can be entered again through closeEvent() or reject(); the flag lets the steps below
    // run once.
    if (m_closing) return;
    Guarded([this] {
        // The result is ignored on purpose: a value that cannot be read does not keep the dialog
        // open. Guarded() likewise lets closing go on after a failed save.
        ReadControls();
        m_page.OfferToSaveReport();
    });
    m_closing = true;
    LastPosition() = pos();
    // Done now and not left to the destructor, because deletion on close comes later and notices
    // could arrive in between.
    RemoveModelChangeListener(this);
    // The qualified call matters: plain reject() is the override below, which would return from
    // Close() at once and hide nothing.
    QDialog::reject();  // hides; the dialog deletes itself on close
    close();
}

// Escape arrives here, so it too offers to save and remembers the position.
void CAReportsDlg::reject() { Close(); }

void CAReportsDlg::closeEvent(QCloseEvent* event) {
    // A close from the window's own button has not been through Close() yet. The event is accepted
    // either way, so closing cannot be refused.
    if (!m_closing) Close();
    event->accept();
}

// --- Helpers ---

void CAReportsDlg::Guarded(const std::function<void()>& handler) {
    // Exceptions must not travel through Qt's signal delivery, so they end here as a message; only
    // types derived from std::exception are caught.
    try {
        handler();
    } catch (const std::exception& e) {
        std::string text;
        ShowMessageBox(FormatResString(text, kCommandFailed, e.what()), MB_OK | MB_ICONERROR);
    }
}

void CAReportsDlg::SetStatus(const QString& text, const QColor& textColour, const QColor& background) {
    if (m_context.setStatusText) m_context.setStatusText(kMessagePane, text, textColour, background);
}

void CAReportsDlg::OnModelChange(int code, const CAModelChange& /*args*/) {
    if (m_closing || (!IsSheetNotice(code) && !IsFieldNotice(code))) return;
    // Keep what is chosen, refill, and show it again.
    Guarded([this] {
        // Has to come before the refill, which clears the lists and with them the choices not yet
        // read. A sheet that has gone is then shown as no selection while its stored number stays.
        ReadControls();
        FillLists();
        LoadControls();
    });
}
