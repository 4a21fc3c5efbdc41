/*
 * Supplies the list handling shared by pages that edit rows: picking a row, refilling the list and
 * running a button's edit. After an edit the list is rebuilt from the model and the fields are
 * refreshed through the derived page's overrides.
 */
#include "app/wizard/CAFileEventListPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/wizard/CAFileEventDlg.h"
#include "common/ui/CatchAndReport.h"

QHBoxLayout* CAFileEventListPage::AttachList(QTreeWidget* list, std::initializer_list<QPushButton*> buttons) {
    m_list = list;
    connect(list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Refilling also moves the current item, and m_filling keeps that from counting as the
        // user's pick.
        if (!m_filling && item) OnRowPicked(m_list->indexOfTopLevelItem(item));
    });
    auto* row = new QHBoxLayout;
    row->addWidget(list, 1);
    auto* column = new QVBoxLayout;
    for (QPushButton* b : buttons) column->addWidget(b);
    column->addStretch(1);
    row->addLayout(column);
    return row;
}

void CAFileEventListPage::FillRows(const std::vector<QStringList>& rows, bool emptyRow, int selected) {
    m_filling = true;
    m_list->clear();
    for (const QStringList& texts : rows) new QTreeWidgetItem(m_list, texts);
    // The empty row: clicking it selects nothing.
    if (emptyRow) (new QTreeWidgetItem(m_list))->setFlags(Qt::ItemIsEnabled);
    // A negative index or one past the last row yields no item, and the selection is cleared.
    if (QTreeWidgetItem* item = selected >= 0 ? m_list->topLevelItem(selected) : nullptr) {
        m_list->setCurrentItem(item);
        m_list->scrollToItem(item);
    } else {
        m_list->setCurrentItem(nullptr);
        m_list->clearSelection();
    }
    m_filling = false;
}

void CAFileEventListPage::OnClick(QPushButton* button, std::function<void()> edit, bool readFields) {
    connect(button, &QPushButton::clicked, this, [this, edit = std::move(edit), readFields] {
        // A refused field stops the click before the edit runs.
        if (readFields && !ReadFields()) return;
        bq::CatchAndReport(CAFileEventDlg::kFailedMessage, edit);
        // Runs even when the edit failed and was reported, so the list shows what the model now
        // holds.
        FillList();
        ShowFields();
    });
}
