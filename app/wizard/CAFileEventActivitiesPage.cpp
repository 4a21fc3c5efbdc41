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
    : CAFileEventPage(sheet, CAEventSheet::kActivitiesPage, 131, parent),
      m_model(sheet.m_activities),
      m_list(ReportList(this, 1056, {ResText(662), ResText(663)}, {1, 2})),
      m_start(this, 1031, 1032),
      m_what(DropDownCombo(this, 1066, CAActivitiesPageModel::WhatItems())),
      m_notes(MultiLineEdit(this, 1033, 3)),
      m_insert(Button(this, 1063, "&Insert")),
      m_update(Button(this, 1022, "&Update")),
      m_delete(Button(this, 1020, "&Delete")) {
    auto* top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_insert, m_update, m_delete}) buttons->addWidget(b);
    buttons->addStretch(1);
    top->addLayout(buttons);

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

    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_filling || !item) return;
        m_model.SelectRow(m_list->indexOfTopLevelItem(item));
        Exchange(DDXDirection::Load);
    });
    connect(m_what, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_model.m_buffer.m_what = bq::FromQStringLossy(text);
        UpdateButtons();
    });
    connect(m_insert, &QPushButton::clicked, this, [this] { RunEdit(&CAActivitiesPageModel::Insert, true); });
    connect(m_update, &QPushButton::clicked, this, [this] { RunEdit(&CAActivitiesPageModel::Update, true); });
    connect(m_delete, &QPushButton::clicked, this, [this] { RunEdit(&CAActivitiesPageModel::Delete, false); });
    FillList();
}

QString CAFileEventActivitiesPage::GetTabCaption() const { return Text("Activities"); }

void CAFileEventActivitiesPage::FillList() {
    m_filling = true;
    m_list->clear();
    for (int i = 0; i < m_model.GetActivityCount(); ++i) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, Text(CAActivitiesPageModel::StartForRow(m_model.GetActivity(i).m_start)));
        item->setText(1, Text(m_model.GetActivity(i).m_what));
    }
    if (m_model.GetSelected() >= 0) {
        m_list->setCurrentItem(m_list->topLevelItem(m_model.GetSelected()));
        m_list->scrollToItem(m_list->currentItem());
    } else {
        m_list->setCurrentItem(nullptr);
        m_list->clearSelection();
    }
    m_filling = false;
}

void CAFileEventActivitiesPage::UpdateButtons() {
    m_insert->setEnabled(m_model.CanInsert());
    m_update->setEnabled(m_model.CanUpdate());
    m_delete->setEnabled(m_model.CanDelete());
}

void CAFileEventActivitiesPage::RunEdit(int (CAActivitiesPageModel::*edit)(), bool readFields) {
    if (readFields && !Exchange(DDXDirection::Save)) return;
    (m_model.*edit)();
    FillList();
    Exchange(DDXDirection::Load);
}

void CAFileEventActivitiesPage::OnSetActive() {
    // The pickers as the user left them, then perhaps the event's new start.
    m_model.m_buffer.m_start = CAInfoPageModel::CombineDateTime(m_start.Save(), m_model.m_buffer.m_start);
    if (m_model.FollowEventStart(m_sheet.m_info.m_date)) m_start.Load(CAInfoPageModel::SplitDateTime(m_model.m_buffer.m_start));
}

bool CAFileEventActivitiesPage::Exchange(DDXDirection d) {
    CAActivity& activity = m_model.m_buffer;
    if (d == DDXDirection::Load)
        m_start.Load(CAInfoPageModel::SplitDateTime(activity.m_start));
    else
        activity.m_start = CAInfoPageModel::CombineDateTime(m_start.Save(), activity.m_start);
    if (!DDX_ComboText(d, m_what, activity.m_what) || !bq::DDX_Text(d, m_notes, activity.m_notes)) return false;
    UpdateButtons();
    return true;
}
