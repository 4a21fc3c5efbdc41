/*
 * Joins the list, the edit fields and the buttons to the activities model. Exchange carries the
 * model's buffer into the fields on Load and back in the other direction; picking a row selects it
 * in the model and then loads it. Typing in the What combo reaches the buffer at once, while the
 * start is collected by Exchange or OnSetActive.
 */
#include "app/wizard/CAFileEventActivitiesPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/wizard/CAInfoPageModel.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

using namespace CAWizardWidgets;

CAFileEventActivitiesPage::CAFileEventActivitiesPage(CAEventSheet& sheet, QWidget* parent)
    : CAFileEventListPage(sheet, CAEventSheet::kActivitiesPage, 131, parent),
      m_model(sheet.m_activities),
      m_start(this, 1031, 1032),
      m_what(DropDownCombo(this, 1066, CAActivitiesPageModel::WhatItems())),
      m_notes(MultiLineEdit(this, 1033, 3)),
      m_insert(Button(this, 1063, "&Insert")),
      m_update(Button(this, 1022, "&Update")),
      m_delete(Button(this, 1020, "&Delete")) {
    QHBoxLayout* top =
        AttachList(ReportList(this, 1056, {ResText(662), ResText(663)}, {1, 2}), {m_insert, m_update, m_delete});

    auto* grid = new QGridLayout;
    grid->addWidget(Label(this, "Activity"), 0, 0, 1, 3);
    grid->addWidget(Label(this, "&Start : ", m_start.date), 1, 0);
    grid->addWidget(m_start.date, 1, 1);
    grid->addWidget(m_start.time, 1, 2);
    grid->addWidget(Label(this, "&What : ", m_what), 2, 0);
    grid->addWidget(m_what, 2, 1, 1, 2);
    grid->addWidget(Label(this, "&Notes : ", m_notes), 3, 0, Qt::AlignTop);
    grid->addWidget(m_notes, 3, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* page = new QVBoxLayout(this);
    page->addLayout(top, 1);
    page->addLayout(grid);
    ChainTabOrder({m_list, m_start.date, m_start.time, m_what, m_notes, m_insert, m_update, m_delete});

    // CanInsert looks at the buffer's m_what, so each change of the text has to land there for the
    // Insert button to follow it.
    connect(m_what, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_model.m_buffer.m_what = bq::FromQStringLossy(text);
        UpdateButtons();
    });
    ConnectEditButtons(m_model, m_insert, m_update, m_delete, nullptr, nullptr, false);
    FillList();
}

QString CAFileEventActivitiesPage::GetTabCaption() const { return Text("Activities"); }

void CAFileEventActivitiesPage::OnRowPicked(int row) {
    m_model.SelectRow(row);
    // A row outside the list leaves the buffer alone, and the fields then show what it held.
    Exchange(DDXDirection::Load);
}

void CAFileEventActivitiesPage::FillList() {
    std::vector<QStringList> rows;
    // Rows keep the model's order, so a list row number serves as the index for SelectRow.
    for (int i = 0; i < m_model.GetActivityCount(); ++i) {
        const CAActivity& a = m_model.GetActivity(i);
        rows.push_back({Text(CAActivitiesPageModel::StartForRow(a.m_start)), Text(a.m_what)});
    }
    FillRows(rows, false, m_model.GetSelected());
}

void CAFileEventActivitiesPage::UpdateButtons() {
    m_insert->setEnabled(m_model.CanInsert());
    m_update->setEnabled(m_model.CanUpdate());
    m_delete->setEnabled(m_model.CanDelete());
}

void CAFileEventActivitiesPage::OnSetActive() {
    // The pickers as the user left them, then perhaps the event's new start.
    m_model.m_buffer.m_start = CAInfoPageModel::CombineDateTime(m_start.Save(), m_model.m_buffer.m_start);
    // Only the pickers are loaded, as a full Load would put the buffer's older notes over text not
    // yet saved. The start comes from the Information page's model because the event itself
    // changes only on Apply.
    if (m_model.FollowEventStart(m_sheet.m_info.m_date)) m_start.Load(CAInfoPageModel::SplitDateTime(m_model.m_buffer.m_start));
}

bool CAFileEventActivitiesPage::Exchange(DDXDirection d) {
    CAActivity& activity = m_model.m_buffer;
    if (d == DDXDirection::Load)
        m_start.Load(CAInfoPageModel::SplitDateTime(activity.m_start));
    else
        activity.m_start = CAInfoPageModel::CombineDateTime(m_start.Save(), activity.m_start);
    // A failed combo exchange stops here, before the notes and the buttons; the start has been
    // handled by then.
    if (!DDX_ComboText(d, m_what, activity.m_what) || !bq::DDX_Text(d, m_notes, activity.m_notes)) return false;
    UpdateButtons();
    return true;
}
