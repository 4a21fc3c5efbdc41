/*
 * Edits the guests of honour in one of two layouts, which the model chooses when the page is
 * built. The fixed layout has a row of name boxes for each role and exchanges them directly with
 * the persons in the model. The list layout edits one person at a time through the model's buffer,
 * and its buttons carry that buffer into the list or change the order. Only the widgets of the
 * chosen layout are created, so Exchange has to branch the same way as the constructor.
 */
#include "app/wizard/CAFileEventGohPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/wizard/CAWizardWidgets.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

using namespace CAWizardWidgets;

namespace {

// Bases for control ids, to which a role from 1 to 3 is added. Titles get 1035 to 1037 and first
// names 1039 to 1041, so the bases, 4 apart, leave no overlap.
constexpr int kTitleId = 1034, kFirstId = 1038, kMiddleId = 1042, kLastId = 1046;
constexpr int kAgeId = 1065, kYearsId = 1100;

// A person's four name parts.
bool ExchangeName(DDXDirection d, QComboBox* title, QLineEdit* first, QLineEdit* middle, QLineEdit* last,
                  CAPersonName& name) {
    // Stops at the first part that is refused, so the parts after it are not exchanged.
    return DDX_ComboText(d, title, name.m_title) && bq::DDX_Text(d, first, name.m_first) &&
           bq::DDX_Text(d, middle, name.m_middleInitial) && bq::DDX_Text(d, last, name.m_last);
}

}  // namespace

CAFileEventGohPage::CAFileEventGohPage(CAEventSheet& sheet, QWidget* parent)
    : CAFileEventListPage(sheet, CAEventSheet::kGohPage, sheet.m_goh.GetLayout().dialogId, parent),
      m_model(sheet.m_goh) {
    if (m_model.IsListLayout())
        BuildList();
    else
        BuildFixed();
}

QString CAFileEventGohPage::GetTabCaption() const { return Text(m_model.GetLayout().caption); }

// Builds a heading row and one row of boxes for each role, then the age and years boxes if the
// layout asks for them. m_age and m_years stay null otherwise, and Exchange tests for that.
void CAFileEventGohPage::BuildFixed() {
    const CAGohLayout& layout = m_model.GetLayout();
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(this, "Title"), 0, 1);
    grid->addWidget(Label(this, "First"), 0, 2);
    grid->addWidget(Label(this, "MI"), 0, 3);
    grid->addWidget(Label(this, "Last"), 0, 4);
    QWidget* previous = nullptr;
    for (int r = 0; r < layout.rows; ++r) {
        // m_rows holds three rows, so a layout must not ask for more.
        Row& row = m_rows[static_cast<std::size_t>(r)];
        const int role = r + 1;
        row.title = DropDownCombo(this, kTitleId + role, layout.titleItems[static_cast<std::size_t>(r)]);
        row.first = Edit(this, kFirstId + role);
        row.middle = Edit(this, kMiddleId + role);
        row.last = Edit(this, kLastId + role);
        row.middle->setMaxLength(8);
        // Wide enough for four capital Ms plus 16 pixels, although up to eight characters can be
        // typed.
        row.middle->setMaximumWidth(row.middle->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + 16);
        row.title->setMinimumContentsLength(5);
        // With the titles hidden the label is tied to the first name box instead, since a hidden
        // box cannot take the focus.
        grid->addWidget(Label(this, layout.rowLabels[static_cast<std::size_t>(r)].c_str(),
                              layout.titlesHidden ? static_cast<QWidget*>(row.first) : row.title),
                        r + 1, 0);
        grid->addWidget(row.title, r + 1, 1);
        grid->addWidget(row.first, r + 1, 2);
        grid->addWidget(row.middle, r + 1, 3);
        grid->addWidget(row.last, r + 1, 4);
        row.title->setVisible(!layout.titlesHidden);
        // A role the event lacks is not offered for editing.
        const bool held = r < m_model.GetCount();
        for (QWidget* w : {static_cast<QWidget*>(row.title), static_cast<QWidget*>(row.first),
                           static_cast<QWidget*>(row.middle), static_cast<QWidget*>(row.last)}) {
            // Exchange also stops at GetCount(), so the boxes of a missing role are neither loaded
            // nor saved.
            w->setEnabled(held);
            // Links each box to the one before it, across the rows as well. Only the very first
            // box has no predecessor.
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
    // Cell (0, 1) holds the "Title" heading added above, and it would otherwise stand over an
    // empty column.
    if (layout.titlesHidden) grid->itemAtPosition(0, 1)->widget()->hide();
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(4, 2);
    // The first free grid row below the heading and the persons: three persons fill rows 1 to 3,
    // so this is 4.
    int next = layout.rows + 1;
    if (layout.hasAge) {
        m_age = SpinBox(this, kAgeId, 0, 150);
        grid->addWidget(Label(this, "Age", m_age), next, 0);
        grid->addWidget(m_age, next, 1);
        QWidget::setTabOrder(previous, m_age);
        ++next;
    }
    if (layout.hasYears) {
        m_years = DropDownCombo(this, kYearsId, CAGohPageModel::YearsItems());
        // The validator limits typing to whole numbers from 0. The combo box owns it and deletes
        // it.
        m_years->lineEdit()->setValidator(new QIntValidator(0, INT32_MAX, m_years));
        grid->addWidget(Label(this, "# Years : ", m_years), next, 0);
        grid->addWidget(m_years, next, 1);
        QWidget::setTabOrder(previous, m_years);
        ++next;
    }
    // The empty row below the last control takes the spare height, which keeps the rows together
    // at the top.
    grid->setRowStretch(next, 1);
}

// Builds the list with its buttons above and the fields for one person below. AttachList has to
// come before the tab order and FillList, because both use the m_list it sets.
void CAFileEventGohPage::BuildList() {
    // The name fields use the same ids as the first row of the fixed layout. The two layouts are
    // never built together.
    m_fields.title = DropDownCombo(this, 1035, CAGohPageModel::ListTitleItems());
    m_fields.first = Edit(this, 1039);
    m_fields.middle = Edit(this, 1043);
    m_fields.last = Edit(this, 1047);
    m_jobTitle = Edit(this, 1088);
    m_department = Edit(this, 1071);
    m_company = Edit(this, 1078);
    m_notes = Edit(this, 1033);
    m_insert = Button(this, 1063, "&Insert");
    m_update = Button(this, 1022, "&Update");
    m_delete = Button(this, 1020, "&Delete");
    m_up = Button(this, 1007, "&Up");
    m_down = Button(this, 1008, "&Dn");
    m_fields.middle->setMaxLength(8);
    m_fields.middle->setMaximumWidth(m_fields.middle->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + 16);
    m_fields.title->setMinimumContentsLength(5);

    QHBoxLayout* top = AttachList(ReportList(this, 1056, {ResText(664), ResText(665)}, {1, 1}),
                                  {m_insert, m_update, m_delete, m_up, m_down});

    auto* grid = new QGridLayout;
    grid->addWidget(Label(this, "Title", m_fields.title), 0, 0);
    grid->addWidget(Label(this, "First", m_fields.first), 0, 1);
    grid->addWidget(Label(this, "MI", m_fields.middle), 0, 2);
    grid->addWidget(Label(this, "Last", m_fields.last), 0, 3);
    grid->addWidget(m_fields.title, 1, 0);
    grid->addWidget(m_fields.first, 1, 1);
    grid->addWidget(m_fields.middle, 1, 2);
    grid->addWidget(m_fields.last, 1, 3);
    grid->addWidget(Label(this, "Job Title", m_jobTitle), 2, 0, 1, 2);
    grid->addWidget(Label(this, "Deptartment", m_department), 2, 2, 1, 2);
    grid->addWidget(m_jobTitle, 3, 0, 1, 2);
    grid->addWidget(m_department, 3, 2, 1, 2);
    grid->addWidget(Label(this, "Company", m_company), 4, 0, 1, 2);
    grid->addWidget(Label(this, "Notes", m_notes), 4, 2, 1, 2);
    grid->addWidget(m_company, 5, 0, 1, 2);
    grid->addWidget(m_notes, 5, 2, 1, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);

    auto* page = new QVBoxLayout(this);
    page->addLayout(top, 1);
    page->addLayout(grid);

    ChainTabOrder({m_list, m_fields.title, m_fields.first, m_fields.middle, m_fields.last, m_jobTitle, m_department,
                   m_company, m_notes, m_insert, m_update, m_delete, m_up, m_down});

    // The Insert rule follows the names as they are typed.
    for (QLineEdit* edit : {m_fields.first, m_fields.last})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            m_model.m_buffer.m_name.m_first = bq::FromQStringLossy(m_fields.first->text());
            m_model.m_buffer.m_name.m_last = bq::FromQStringLossy(m_fields.last->text());
            UpdateButtons();
        });
    ConnectEditButtons(m_model, m_insert, m_update, m_delete, m_up, m_down, false);
    FillList();
}

// Moves the whole set of person fields to or from the model's buffer. On Save it stops at the
// first refused field and returns false, leaving the later ones as they were in the buffer.
bool CAFileEventGohPage::ExchangeBuffer(DDXDirection d) {
    CAPerson& p = m_model.m_buffer;
    return ExchangeName(d, m_fields.title, m_fields.first, m_fields.middle, m_fields.last, p.m_name) &&
           bq::DDX_Text(d, m_jobTitle, p.m_jobTitle) && bq::DDX_Text(d, m_department, p.m_department) &&
           bq::DDX_Text(d, m_company, p.m_company) && bq::DDX_Text(d, m_notes, p.m_notes);
}

void CAFileEventGohPage::OnRowPicked(int row) {
    m_model.PickRow(row);
    ExchangeBuffer(DDXDirection::Load);
    // Comes after PickRow because the model's answers for the buttons can depend on the picked
    // row.
    UpdateButtons();
}

void CAFileEventGohPage::FillList() {
    std::vector<QStringList> rows;
    for (int i = 0; i < m_model.GetCount(); ++i) {
        // Row i stands for the role kFirstHonoured + i, so the first row is the first person
        // honoured. The rows must keep this order for a picked row to name the right person.
        const CAPersonName& name = m_model.GetPerson(CARole::kFirstHonoured + i)->m_name;
        rows.push_back({Text(name.m_first), Text(name.m_last)});
    }
    // Asks for no empty row at the end, and selects the model's picked row again after the
    // rebuild.
    FillRows(rows, false, m_model.GetPickedRow());
}

// The rules lie in the model and nothing here watches it, so this must be called after each change
// to the buffer, the picked row or the list.
void CAFileEventGohPage::UpdateButtons() {
    m_insert->setEnabled(m_model.CanInsert());
    m_update->setEnabled(m_model.CanUpdate());
    m_delete->setEnabled(m_model.CanDelete());
    m_up->setEnabled(m_model.CanMoveUp());
    m_down->setEnabled(m_model.CanMoveDown());
}

// Exchanges the layout that was built. In the list layout Save only fills the buffer; this
// function itself does not put the person into the list.
bool CAFileEventGohPage::Exchange(DDXDirection d) {
    if (m_model.IsListLayout()) {
        if (d == DDXDirection::Load) {
            ExchangeBuffer(d);
        } else if (!ExchangeBuffer(d)) {
            return false;
        }
        UpdateButtons();
        return true;
    }
    // The fixed rows write straight into the model's persons. If a later row is refused, the
    // earlier rows keep their new values in the model.
    for (int r = 0; r < m_model.GetCount(); ++r) {
        const Row& row = m_rows[static_cast<std::size_t>(r)];
        if (!ExchangeName(d, row.title, row.first, row.middle, row.last,
                          m_model.GetPerson(CARole::kFirstHonoured + r)->m_name))
            return false;
    }
    // The full integer range adds no limit of its own here, as the spin box already keeps the age
    // between 0 and 150.
    if (m_age && !DDX_SpinInt(d, m_age, m_model.m_age, INT32_MIN, INT32_MAX)) return false;
    if (m_years) {
        if (!bq::DDX_TextInt(d, m_years->lineEdit(), m_model.m_years, INT32_MIN, INT32_MAX)) {
            // The exchange knew only the inner line edit, so the focus is given to the combo box
            // itself.
            m_years->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}
