/*
 * Fills a dock with a single column of icon items, one for each task command, and runs the command
 * of the item the user picks. Each item carries its command id under Qt::UserRole. Mouse clicks
 * and the key shortcuts both end in OnItem, which reads that id back and hands it to the callback
 * given at construction. UpdateStates reads the same id to decide which items are enabled.
 */
#include "app/CATaskControlBar.h"

#include <QListWidget>
#include <QShortcut>

#include "app/CAAppRules.h"
#include "common/TextUtil.h"
#include "common/ui/QtResString.h"
#include "platform/ui/CommandIcons.h"
#include "platform/ui/CommandManager.h"
#include "platform/ui/QtText.h"
#include "resources/MenuResources.h"

CATaskControlBar::CATaskControlBar(QWidget* parent, std::function<void(int)> run)
    : QDockWidget(bq::LoadResQString(MenuResources::kTasksTitle), parent), m_run(std::move(run)) {
    setObjectName(QString::number(MenuResources::kTasksBarId));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("tasks"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(false);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setIconSize(QSize(32, 32));
    m_list->setSpacing(6);
    m_list->setWordWrap(true);
    m_list->setFrameShape(QFrame::StyledPanel);
    m_list->setFrameShadow(QFrame::Sunken);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Items are buttons: a clicked one does not stay marked (the keyboard
    // still moves between them).
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    const auto commands = MenuResources::GetTaskCommands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const int id = commands[i];
        // Passing m_list as the parent appends the item and gives the list ownership, so nothing
        // here deletes it.
        auto* item = new QListWidgetItem(bq::CommandIcon(id),
                                         bq::ToQString(CAAppRules::TaskItemLabel(static_cast<int>(i), id)), m_list);
        item->setData(Qt::UserRole, id);
        item->setToolTip(bq::CommandManager::Prompt(id));
        item->setStatusTip(bq::CommandManager::Prompt(id));
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // With kDefaultWidth at 150 each cell asks for 120 by 62 pixels. Long labels wrap inside
        // it, which matters because the horizontal scroll bar is off.
        item->setSizeHint(QSize(kDefaultWidth - 30, 62));
    }
    connect(m_list, &QListWidget::itemClicked, this, &CATaskControlBar::OnItem);
    // One click runs an item, as on a shortcut bar; from the keyboard, Enter
    // or Space does. (Activation is not used: on some desktops a single click
    // activates too, which would run the command twice.)
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Space)}) {
        // WidgetShortcut limits the key to moments when the list itself has the focus, so Enter
        // and Space keep their meaning elsewhere in the window.
        auto* shortcut = new QShortcut(key, m_list, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { OnItem(m_list->currentItem()); });
    }
    setWidget(m_list);
}

void CATaskControlBar::OnItem(QListWidgetItem* item) {
    // The item is null when a key is pressed while the list has no current item, and calling an
    // empty std::function would throw.
    if (item && m_run) m_run(item->data(Qt::UserRole).toInt());
}

void CATaskControlBar::UpdateStates(const std::function<bool(int)>& canRun) {
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        const bool enabled = canRun(item->data(Qt::UserRole).toInt());
        const Qt::ItemFlags flags = enabled ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
        // Setting flags makes the list report a change and repaint the item, so items whose state
        // is the same are left alone.
        if (item->flags() != flags) item->setFlags(flags);
    }
}
