/*
 * Lays out the fields for one contact person and exchanges them with the person held by a model.
 * The base class does all the work; the host and RSVP classes only pass their page index, dialog
 * id, model and caption to it. Since the model is held by reference, a Save changes the sheet's
 * person directly.
 */
#include "app/wizard/CAFileEventPersonPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/wizard/CAWizardWidgets.h"
#include "platform/ui/DialogExchange.h"

using namespace CAWizardWidgets;

// The widgets are made in the initialiser list, before the body uses them as label partners and
// grid entries. The grid is installed on the page, which makes the page their parent, so Qt
// deletes them with it.
CAFileEventPersonPage::CAFileEventPersonPage(CAEventSheet& sheet, int page, int dialogId, CAPersonPageModel& model,
                                             QString caption, QWidget* parent)
    : CAFileEventPage(sheet, page, dialogId, parent),
      m_model(model),
      m_caption(std::move(caption)),
      m_title(DropDownCombo(this, 1034, CAPersonPageModel::TitleItems())),
      m_first(Edit(this, 1038)),
      m_middle(Edit(this, 1042)),
      m_last(Edit(this, 1046)),
      m_jobTitle(Edit(this, 1088)),
      m_department(Edit(this, 1071)),
      m_company(Edit(this, 1078)),
      m_phone(Edit(this, 1053)),
      m_fax(Edit(this, 1054)),
      m_email(Edit(this, 1052)),
      m_address(MultiLineEdit(this, 1051, 3)),
      m_notes(MultiLineEdit(this, 1033, 3)) {
    // Up to 8 characters fit in the value, while the field is only about four wide letters across;
    // longer text scrolls.
    m_middle->setMaxLength(8);
    m_middle->setMaximumWidth(m_middle->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + 16);
    m_title->setMinimumContentsLength(5);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(this, "Title", m_title), 0, 1);
    grid->addWidget(Label(this, "First", m_first), 0, 2);
    grid->addWidget(Label(this, "MI", m_middle), 0, 3);
    grid->addWidget(Label(this, "Last", m_last), 0, 4);
    // Column 0 holds the row captions and columns 1 to 4 the fields. Name parts have their
    // captions in the row above instead.
    grid->addWidget(Label(this, "Name : ", m_title), 1, 0);
    grid->addWidget(m_title, 1, 1);
    grid->addWidget(m_first, 1, 2);
    grid->addWidget(m_middle, 1, 3);
    grid->addWidget(m_last, 1, 4);
    grid->addWidget(Label(this, "Job Title", m_jobTitle), 2, 1, 1, 2);
    grid->addWidget(Label(this, "Deptartment", m_department), 2, 3, 1, 2);
    grid->addWidget(m_jobTitle, 3, 1, 1, 2);
    grid->addWidget(m_department, 3, 3, 1, 2);
    grid->addWidget(Label(this, "Company", m_company), 4, 1, 1, 4);
    grid->addWidget(m_company, 5, 1, 1, 4);
    grid->addWidget(Label(this, "Phone : ", m_phone), 6, 0);
    grid->addWidget(m_phone, 6, 1, 1, 2);
    grid->addWidget(Label(this, "Fax : ", m_fax), 6, 3, Qt::AlignRight);
    grid->addWidget(m_fax, 6, 4);
    grid->addWidget(Label(this, "Email : ", m_email), 7, 0);
    grid->addWidget(m_email, 7, 1, 1, 4);
    grid->addWidget(Label(this, "Address : ", m_address), 8, 0, Qt::AlignTop);
    grid->addWidget(m_address, 8, 1, 1, 4);
    grid->addWidget(Label(this, "Notes : ", m_notes), 9, 0, Qt::AlignTop);
    grid->addWidget(m_notes, 9, 1, 1, 4);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(4, 2);
    // Row 10 is left empty to take spare height, which keeps the rows above together.
    grid->setRowStretch(10, 1);
    ChainTabOrder({m_title, m_first, m_middle, m_last, m_jobTitle, m_department, m_company, m_phone, m_fax, m_email,
                   m_address, m_notes});
}

// The chain stops at the first field that is refused and returns false. On Save the fields before
// it have then already reached the person: if the phone is refused, the name and company are
// stored but the fax and all after it are not read. A new field must be added here as well as to
// the layout, or its text is never kept.
bool CAFileEventPersonPage::Exchange(DDXDirection d) {
    CAPerson& p = m_model.m_person;
    return DDX_ComboText(d, m_title, p.m_name.m_title) && bq::DDX_Text(d, m_first, p.m_name.m_first) &&
           bq::DDX_Text(d, m_middle, p.m_name.m_middleInitial) && bq::DDX_Text(d, m_last, p.m_name.m_last) &&
           bq::DDX_Text(d, m_jobTitle, p.m_jobTitle) && bq::DDX_Text(d, m_department, p.m_department) &&
           bq::DDX_Text(d, m_company, p.m_company) && bq::DDX_Text(d, m_phone, p.m_phone) &&
           bq::DDX_Text(d, m_fax, p.m_fax) && bq::DDX_Text(d, m_email, p.m_email) &&
           bq::DDX_Text(d, m_address, p.m_address) && bq::DDX_Text(d, m_notes, p.m_notes);
}

// Binds the page to the sheet's host model; edits made here leave the RSVP person alone.
CAFileEventHostPage::CAFileEventHostPage(CAEventSheet& sheet, QWidget* parent)
    : CAFileEventPersonPage(sheet, CAEventSheet::kHostPage, 132, sheet.m_host, Text("Host"), parent) {}

// Same layout on the sheet's RSVP model, under its own page index and dialog id.
CAFileEventRsvpPage::CAFileEventRsvpPage(CAEventSheet& sheet, QWidget* parent)
    : CAFileEventPersonPage(sheet, CAEventSheet::kRsvpPage, 133, sheet.m_rsvp, Text("RSVP"), parent) {}
