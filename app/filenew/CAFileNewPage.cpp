/*
 * Builds a page with a list of entries and a path edit, and keeps the two in step. The constructor
 * creates the widgets for the given kind, fills the list, connects the signals and selects a first
 * entry. From then on a change of the current item goes through SelectEntry, which sets the path
 * edit and emits ChoiceChanged, while typing or a picked file changes the edit alone. GetPathText
 * gives the result that OnOK copies. Which widget pointers are null depends on the kind, and the
 * methods branch on those pointers.
 */
#include "app/filenew/CAFileNewPage.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/filenew/CAFileNewIcons.h"
#include "app/wizard/CAWizardWidgets.h"
#include "common/PathUtil.h"
#include "common/TextUtil.h"
#include "platform/ui/QtText.h"

using CAWizardWidgets::ResText;
using CAWizardWidgets::Text;

namespace {

// String ids.
constexpr int kNewCaption = 620;
constexpr int kEventFilesFilter = 612;
constexpr int kNameColumn = 590, kSizeColumn = 591, kModifiedColumn = 592;

constexpr int kListId = 1027, kPathId = 1028, kOtherId = 1130, kPathLabelId = 1085;

// Holds the one file chooser shared by all pages. It is returned by reference so that
// SetOpenFileDialog can replace it. The default passes "*" plus the event extension as the
// starting name, so the dialog opens with a pattern instead of a file.
CAFileNewPage::OpenFileDialog& FileDialog() {
    static CAFileNewPage::OpenFileDialog dialog = [](QWidget* parent, const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, title, QStringLiteral("*") + ResText(CAFileNewLists::kEventExtensionId),
                                            filter);
    };
    return dialog;
}

// Paths are the file system's UTF-8; kind names are program texts.
QString EntryText(const CAFileNewEntry& entry, const std::string& text) {
    // A file's text is decoded as UTF-8, since Text() is meant for program texts and could garble
    // accented letters in a file name.
    return entry.isFile ? QString::fromUtf8(text.c_str()) : Text(text);
}

QString PathToQString(const std::string& path) { return QString::fromUtf8(path.c_str()); }

}  // namespace

// Replaces the chooser for the whole process, including pages that already exist, because OnOther
// fetches it at each click.
void CAFileNewPage::SetOpenFileDialog(OpenFileDialog dialog) { FileDialog() = std::move(dialog); }

CAFileNewPage::CAFileNewPage(Kind kind, std::vector<CAFileNewEntry> entries, std::string chosenPath, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_entries(std::move(entries)), m_chosenPath(std::move(chosenPath)) {
    // The object name is the page number as text, such as "100" for the New page, so the widget
    // can be found by it.
    setObjectName(QString::number(kind));
    auto* layout = new QVBoxLayout(this);
    const char* prompt = kind == kNewPage      ? "Select an Event Template for the New Event : "
                         : kind == kRecentPage ? "Select an Event File to Open : "
                                               : "Select an Example Event File to Open : ";
    QLabel* label = CAWizardWidgets::Label(this, prompt);
    layout->addWidget(label);

    const int image = kind == kNewPage ? CAFileNewIcons::kNewEvent : CAFileNewIcons::kEventFile;
    // Exactly one of m_report and m_icons is created here; the other stays null, and GetList and
    // the filling loop rely on that.
    if (kind == kRecentPage) {
        m_report = CAWizardWidgets::ReportList(this, kListId, {ResText(kNameColumn), ResText(kSizeColumn), ResText(kModifiedColumn)},
                                               {2, 1, 3});
        m_report->setIconSize(QSize(16, 16));
        // Header clicks are switched off, so the rows stay in the name order set after filling.
        m_report->header()->setSectionsClickable(false);
        label->setBuddy(m_report);
        layout->addWidget(m_report, 1);
    } else {
        m_icons = new QListWidget(this);
        CAWizardWidgets::SetId(m_icons, kListId);
        m_icons->setViewMode(QListView::ListMode);
        m_icons->setIconSize(QSize(16, 16));
        m_icons->setSelectionMode(QAbstractItemView::SingleSelection);
        // Only the examples are sorted by title; the New page keeps the order of the entries it
        // was given. A sorted list places each item as it is added, so a row number says nothing
        // about the entry's index.
        m_icons->setSortingEnabled(kind == kExamplesPage);
        label->setBuddy(m_icons);
        layout->addWidget(m_icons, 1);
    }

    // The New page gets a hidden edit and the others a visible one. A non-null m_hiddenPath is how
    // GetPathText and SetPathText recognise the New page.
    if (kind == kNewPage) {
        m_hiddenPath = CAWizardWidgets::Edit(this, kPathId);
        m_hiddenPath->setReadOnly(true);
        m_hiddenPath->hide();
    } else {
        auto* row = new QGridLayout;
        QLabel* pathLabel = CAWizardWidgets::Label(this, "Path :  ");
        if (kind == kExamplesPage) CAWizardWidgets::SetId(pathLabel, kPathLabelId);
        m_path = CAWizardWidgets::MultiLineEdit(this, kPathId, 2);
        // On the Examples page the path only follows the list; on the Recent page it can also be
        // typed.
        m_path->setReadOnly(kind == kExamplesPage);
        m_path->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // A path may have no spaces to break at, so it wraps inside words. Otherwise a long one
        // would run out of the narrow edit.
        m_path->setWordWrapMode(QTextOption::WrapAnywhere);
        m_path->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pathLabel->setBuddy(m_path);
        row->addWidget(pathLabel, 0, 0, Qt::AlignTop);
        row->addWidget(m_path, 0, 1);
        if (kind == kRecentPage) {
            QPushButton* other = CAWizardWidgets::Button(this, kOtherId, "&Other...");
            row->addWidget(other, 0, 2, Qt::AlignTop);
            connect(other, &QPushButton::clicked, this, &CAFileNewPage::OnOther);
        }
        row->setColumnStretch(1, 1);
        layout->addLayout(row);
        // Each change of the text, typed or set by code, reports that the OK rule may have
        // changed. The hidden edit has no such connection, so on the New page SelectEntry's own
        // signal does this.
        connect(m_path, &QPlainTextEdit::textChanged, this, &CAFileNewPage::ChoiceChanged);
    }

    // Fill the list; each item knows its entry by index.
    QListWidgetItem* selectedIcon = nullptr;
    QTreeWidgetItem* selectedRow = nullptr;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const CAFileNewEntry& entry = m_entries[i];
        const QString title = EntryText(entry, entry.isFile ? PathTitle(entry.path) : entry.path);
        // An empty chosen path matches nothing, so an entry with an empty path is not taken for
        // the earlier choice. If two entries share the path, the first one in entry order is
        // selected.
        const bool chosen = !m_chosenPath.empty() && entry.path == m_chosenPath;
        if (m_report) {
            auto* item = new QTreeWidgetItem(m_report);
            item->setIcon(0, CAFileNewIcons::Get(image));
            item->setText(0, title);
            item->setText(1, Text(entry.size));
            item->setText(2, Text(entry.date));
            item->setToolTip(0, PathToQString(entry.path));
            // The index into m_entries travels with the row, so the sort below cannot break the
            // link between them.
            item->setData(0, Qt::UserRole, static_cast<int>(i));
            // A file that is gone or cannot be read stays listed, greyed.
            if (entry.size.empty())
                for (int column = 0; column < 3; ++column)
                    item->setForeground(column, palette().color(QPalette::Disabled, QPalette::Text));
            if (chosen && !selectedRow) selectedRow = item;
        } else {
            auto* item = new QListWidgetItem(CAFileNewIcons::Get(image), title, m_icons);
            if (entry.isFile) item->setToolTip(PathToQString(entry.path));
            item->setData(Qt::UserRole, static_cast<int>(i));
            if (chosen && !selectedIcon) selectedIcon = item;
        }
    }
    if (m_report) {
        // Sorting moves the items without recreating them, so selectedRow still points to the
        // right one.
        m_report->sortItems(0, Qt::AscendingOrder);
        connect(m_report, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            // The current item is null when the list loses its selection; the path then stays as
            // it was.
            if (item) SelectEntry(item->data(0, Qt::UserRole).toInt());
        });
        connect(m_report, &QTreeWidget::itemDoubleClicked, this, &CAFileNewPage::EntryActivated);
        // Without a match the top row is taken. As the rows are sorted by now, that is the first
        // by name, not the first of the entries. An empty list leaves this null, with no index
        // chosen and an empty path.
        if (!selectedRow) selectedRow = m_report->topLevelItem(0);
        if (selectedRow) {
            m_report->setCurrentItem(selectedRow);
            m_report->scrollToItem(selectedRow);
            // setCurrentItem emits nothing when the item is already current, so the entry is also
            // selected directly. ChoiceChanged goes out here before a creator can connect to it; a
            // dialog must therefore ask CanChoose itself once the page is built.
            SelectEntry(selectedRow->data(0, Qt::UserRole).toInt());
        }
    } else {
        connect(m_icons, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
            if (item) SelectEntry(item->data(Qt::UserRole).toInt());
        });
        connect(m_icons, &QListWidget::itemDoubleClicked, this, &CAFileNewPage::EntryActivated);
        if (!selectedIcon) selectedIcon = m_icons->item(0);
        if (selectedIcon) {
            m_icons->setCurrentItem(selectedIcon);
            m_icons->scrollToItem(selectedIcon);
            SelectEntry(selectedIcon->data(Qt::UserRole).toInt());
        }
    }
}

QString CAFileNewPage::GetCaption() const {
    return m_kind == kNewPage ? ResText(kNewCaption) : m_kind == kRecentPage ? Text("Recent") : Text("Examples");
}

QAbstractItemView* CAFileNewPage::GetList() const {
    return m_report ? static_cast<QAbstractItemView*>(m_report) : static_cast<QAbstractItemView*>(m_icons);
}

QWidget* CAFileNewPage::GetPathEdit() const {
    return m_path ? static_cast<QWidget*>(m_path) : static_cast<QWidget*>(m_hiddenPath);
}

std::string CAFileNewPage::GetPathText() const {
    // The New page answers from the entry itself and not from the hidden edit, whose text has been
    // converted for display. With no entries or index -1 the result is empty, which makes
    // CanChoose false.
    if (m_hiddenPath) return m_entries.empty() || m_chosenIndex < 0 ? std::string() : m_entries[static_cast<std::size_t>(m_chosenIndex)].path;
    // The edit wraps long paths; a line end typed into it is not part of
    // the path.
    QString text = m_path->toPlainText();
    // For example, "/data/par" and "ty" on two typed lines give "/data/party".
    text.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return text.toUtf8().toStdString();
}

// On the New page m_chosenIndex must already be a valid index, because it picks the entry that
// decides how the text is decoded.
void CAFileNewPage::SetPathText(const std::string& text) {
    if (m_hiddenPath)
        m_hiddenPath->setText(EntryText(m_entries[static_cast<std::size_t>(m_chosenIndex)], text));
    else
        m_path->setPlainText(PathToQString(text));
}

void CAFileNewPage::SelectEntry(int entryIndex) {
    const bool valid = entryIndex >= 0 && entryIndex < static_cast<int>(m_entries.size());
    // The index is set before SetPathText, which uses it. Outside the New page it stays -1 even
    // for a valid entry.
    m_chosenIndex = m_kind == kNewPage && valid ? entryIndex : -1;
    // An invalid index clears a visible edit. On the New page the call is skipped instead, since
    // SetPathText would look up entry -1.
    if (valid || m_path) SetPathText(valid ? m_entries[static_cast<std::size_t>(entryIndex)].path : std::string());
    emit ChoiceChanged();
}

void CAFileNewPage::OnOther() {
    const QString path = FileDialog()(this, QString(), ResText(kEventFilesFilter));
    if (path.isEmpty()) return;
    // Only the edit changes and the list keeps its current row, so GetPathText may name a file
    // that is not in the list. The edit's textChanged signal passes the news on. m_path is set
    // here because only the Recent page has this button.
    m_path->setPlainText(path);
}
