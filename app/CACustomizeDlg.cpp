/*
 * Builds the two dialogs and the pages they share, which edit the main frame directly and keep no
 * toolbar state of their own. A toolbar is known by the number in its object name, carried as item
 * data in the lists and the combo box. Each edit on the commands page reads the bar's id list from
 * the frame, changes that copy and hands it to Store, which writes it back and refills the button
 * list. In the id lists a positive number is a command, 0 a separator and a negative number a
 * menu.
 */
#include "app/CACustomizeDlg.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/CAMainFrame.h"
#include "common/TextUtil.h"
#include "common/ui/QtResString.h"
#include "platform/ui/CommandIcons.h"
#include "platform/ui/CommandManager.h"
#include "platform/ui/QtText.h"
#include "resources/MenuResources.h"

namespace {

// Ids of the string resources for the captions. kToolbarsTitle names both the Toolbars dialog and
// the first tab of the Customize dialog.
constexpr int kToolbarsTitle = 9058;
constexpr int kToolbarsLabel = 9059;
constexpr int kReset = 9060;
constexpr int kCustomizeButton = 9061;
constexpr int kClose = 9062;
constexpr int kCommandsTitle = 9063;
constexpr int kToolbarLabel = 9064;
constexpr int kCategoryLabel = 9065;
constexpr int kCommandsLabel = 9066;
constexpr int kButtonsLabel = 9067;
constexpr int kAdd = 9068;
constexpr int kRemove = 9069;
constexpr int kMoveUp = 9070;
constexpr int kMoveDown = 9071;
constexpr int kAddSeparator = 9072;
constexpr int kCustomizeTitle = 9073;
constexpr int kSeparator = 9074;
constexpr int kToolbarsHint = 9085;
constexpr int kCommandsHint = 9086;

// The text wraps, so a long hint does not force the dialog wider.
QLabel* Hint(int id, QWidget* parent) {
    auto* label = new QLabel(bq::LoadResQString(id), parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// --- Toolbars page ---

CAToolbarListPage::CAToolbarListPage(CAMainFrame& frame, QWidget* parent) : QWidget(parent), m_frame(frame) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Hint(kToolbarsHint, this));
    auto* label = new QLabel(bq::LoadResQString(kToolbarsLabel), this);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("toolbars"));
    label->setBuddy(m_list);
    row->addWidget(m_list, 1);
    auto* buttons = new QVBoxLayout;
    m_reset = new QPushButton(bq::LoadResQString(kReset), this);
    m_reset->setObjectName(QStringLiteral("reset"));
    buttons->addWidget(m_reset);
    buttons->addStretch(1);
    row->addLayout(buttons);
    layout->addLayout(row, 1);

    for (QToolBar* bar : m_frame.GetToolbars()) {
        auto* item = new QListWidgetItem(bar->windowTitle(), m_list);
        // The object name must be a decimal number: toInt gives 0 for anything else, and the bar
        // could then not be found again by its id.
        item->setData(Qt::UserRole, bar->objectName().toInt());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Keeps the boxes right when a bar is shown or hidden by other means while the page is
        // open.
        connect(bar, &QToolBar::visibilityChanged, this, &CAToolbarListPage::Refresh);
    }
    m_list->setCurrentRow(0);
    Refresh();
    // Ticking a box shows or hides the bar, which sends visibilityChanged and so runs Refresh. The
    // circle ends there, because Refresh blocks the list's signals.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (QToolBar* bar = m_frame.GetToolbar(item->data(Qt::UserRole).toInt()))
            bar->setVisible(item->checkState() == Qt::Checked);
    });
    connect(m_reset, &QPushButton::clicked, this, [this] {
        // Reset works on the highlighted row, whether or not its box is ticked.
        if (QListWidgetItem* item = m_list->currentItem()) m_frame.ResetToolbar(item->data(Qt::UserRole).toInt());
    });
}

void CAToolbarListPage::Refresh() {
    // Without the block each setCheckState below could send itemChanged, and the handler would set
    // the bars' visibility again from half-updated boxes.
    const QSignalBlocker block(m_list);
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        QToolBar* bar = m_frame.GetToolbar(item->data(Qt::UserRole).toInt());
        // isHidden tells whether the bar itself was hidden. isVisible would also be false while
        // the main window is not on screen, and would clear every box then.
        item->setCheckState(bar && !bar->isHidden() ? Qt::Checked : Qt::Unchecked);
    }
}

// --- Commands page ---

CACommandsPage::CACommandsPage(CAMainFrame& frame, bq::CommandManager& commands, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_commands(commands) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Hint(kCommandsHint, this));

    auto* choices = new QGridLayout;
    auto* toolbarLabel = new QLabel(bq::LoadResQString(kToolbarLabel), this);
    m_toolbar = new QComboBox(this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbarLabel->setBuddy(m_toolbar);
    // The bar's id travels as the entry's data; CurrentBar and SelectToolbar work by it and not by
    // position.
    for (QToolBar* bar : m_frame.GetToolbars()) m_toolbar->addItem(bar->windowTitle(), bar->objectName().toInt());
    auto* categoryLabel = new QLabel(bq::LoadResQString(kCategoryLabel), this);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("category"));
    categoryLabel->setBuddy(m_category);
    for (const auto& category : MenuResources::GetCustomizeCategories())
        m_category->addItem(bq::LoadResQString(category.nameId));
    choices->addWidget(toolbarLabel, 0, 0);
    choices->addWidget(m_toolbar, 0, 1);
    choices->addWidget(categoryLabel, 1, 0);
    choices->addWidget(m_category, 1, 1);
    choices->setColumnStretch(1, 1);
    layout->addLayout(choices);

    auto* lists = new QGridLayout;
    auto* commandsLabel = new QLabel(bq::LoadResQString(kCommandsLabel), this);
    m_commandList = new QListWidget(this);
    m_commandList->setObjectName(QStringLiteral("commands"));
    commandsLabel->setBuddy(m_commandList);
    auto* buttonsLabel = new QLabel(bq::LoadResQString(kButtonsLabel), this);
    m_buttonList = new QListWidget(this);
    m_buttonList->setObjectName(QStringLiteral("buttons"));
    buttonsLabel->setBuddy(m_buttonList);
    for (QListWidget* list : {m_commandList, m_buttonList}) list->setIconSize(QSize(22, 22));

    auto* middle = new QVBoxLayout;
    // Buttons appear from top to bottom in the order of the calls, so the calls below must stay in
    // step with the spacings between them.
    auto addButton = [this, middle](int textId, const char* name) {
        auto* button = new QPushButton(bq::LoadResQString(textId), this);
        button->setObjectName(QLatin1String(name));
        middle->addWidget(button);
        return button;
    };
    // This stretch and the one after the last button share the spare height and keep the column
    // centred between the lists.
    middle->addStretch(1);
    QPushButton* add = addButton(kAdd, "add");
    QPushButton* remove = addButton(kRemove, "remove");
    middle->addSpacing(12);
    QPushButton* up = addButton(kMoveUp, "up");
    QPushButton* down = addButton(kMoveDown, "down");
    middle->addSpacing(12);
    QPushButton* separator = addButton(kAddSeparator, "separator");
    middle->addStretch(1);

    lists->addWidget(commandsLabel, 0, 0);
    lists->addWidget(buttonsLabel, 0, 2);
    lists->addWidget(m_commandList, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(m_buttonList, 1, 2);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);
    layout->addLayout(lists, 1);

    connect(add, &QPushButton::clicked, this, &CACommandsPage::AddSelected);
    connect(remove, &QPushButton::clicked, this, &CACommandsPage::RemoveSelected);
    connect(up, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(separator, &QPushButton::clicked, this, &CACommandsPage::AddSeparator);
    connect(m_commandList, &QListWidget::itemDoubleClicked, this, &CACommandsPage::AddSelected);
    // Another bar starts with its first button selected, as a row of the former bar means nothing
    // in the new one.
    connect(m_toolbar, &QComboBox::currentIndexChanged, this, [this] { FillButtons(0); });
    connect(m_category, &QComboBox::currentIndexChanged, this, &CACommandsPage::FillCommands);
    // The combo boxes were filled before their signals were connected, so nothing has filled the
    // lists yet; both are filled once here.
    FillCommands();
    FillButtons(0);
}

// Menus have no command action, so their label comes from the frame. Id 0 must not be passed; both
// callers deal with separators first.
QString CACommandsPage::CommandLabel(int id) const {
    if (id < 0) return m_frame.MenuButtonLabel(id);
    return m_commands.Action(id)->text();
}

// An unknown id leaves the choice as it is. A real change of index refills the button list through
// the combo box's signal.
void CACommandsPage::SelectToolbar(int barId) {
    const int index = m_toolbar->findData(barId);
    if (index >= 0) m_toolbar->setCurrentIndex(index);
}

void CACommandsPage::SelectCategory(int index) { m_category->setCurrentIndex(index); }

// Gives 0 when no bar is chosen, because an empty variant converts to 0.
int CACommandsPage::CurrentBar() const { return m_toolbar->currentData().toInt(); }

void CACommandsPage::FillCommands() {
    m_commandList->clear();
    const auto& categories = MenuResources::GetCustomizeCategories();
    const int index = m_category->currentIndex();
    // The index is -1 when no category is chosen; the list has already been cleared and stays
    // empty.
    if (index < 0 || index >= static_cast<int>(categories.size())) return;
    const auto& category = categories[static_cast<std::size_t>(index)];
    // A copy, because menu ids may be appended and the category table must stay unchanged.
    std::vector<int> ids = category.commands;
    if (category.menus) {
        const int count = static_cast<int>(m_frame.GetMenus(MenuResources::kDocumentMenu).size());
        // Menu i gets the id -1 - i, so three menus give -1, -2 and -3. Starting at -1 keeps the
        // first menu apart from 0, the separator.
        for (int i = 0; i < count; ++i) ids.push_back(-1 - i);
    }
    for (int id : ids) {
        // Separators within a category are left out; they are added with a button of their own.
        if (id == 0) continue;
        auto* item = new QListWidgetItem(id > 0 ? bq::CommandIcon(id) : QIcon(), CommandLabel(id), m_commandList);
        item->setData(Qt::UserRole, id);
        if (id > 0) item->setToolTip(bq::CommandManager::Prompt(id));
    }
    m_commandList->setCurrentRow(0);
}

// Row n of the list must stand for entry n of the frame's id list, separators included, because
// the edit methods use the row as an index into that list.
void CACommandsPage::FillButtons(int selectRow) {
    m_buttonList->clear();
    for (int id : m_frame.GetToolbarButtons(CurrentBar())) {
        auto* item = new QListWidgetItem(m_buttonList);
        item->setData(Qt::UserRole, id);
        if (id == 0) {
            item->setText(QStringLiteral("\u2014 %1 \u2014").arg(bq::LoadResQString(kSeparator)));
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        } else {
            item->setText(CommandLabel(id));
            if (id > 0) item->setIcon(bq::CommandIcon(id));
        }
    }
    // The wanted row may be gone: after the last of five buttons is removed, row 4 becomes row 3.
    // The count is tested first because clamp needs an upper bound not below the lower one.
    if (m_buttonList->count() > 0) m_buttonList->setCurrentRow(std::clamp(selectRow, 0, m_buttonList->count() - 1));
}

// The frame is written first, since FillButtons reads the ids back from it; the list thus shows
// what the frame holds.
void CACommandsPage::Store(const std::vector<int>& buttons, int selectRow) {
    m_frame.SetToolbarButtons(CurrentBar(), buttons);
    FillButtons(selectRow);
}

void CACommandsPage::AddSelected() {
    QListWidgetItem* command = m_commandList->currentItem();
    // There is no current command when the chosen category is empty.
    if (!command) return;
    std::vector<int> buttons = m_frame.GetToolbarButtons(CurrentBar());
    // After the chosen button, or at the end.
    const int row = m_buttonList->currentRow();
    // With row 1 selected the new button goes to index 2; with nothing selected in a bar of four
    // it goes to index 4. Store then selects it, so repeated adds follow one another in order.
    const int at = row < 0 ? static_cast<int>(buttons.size()) : row + 1;
    buttons.insert(buttons.begin() + at, command->data(Qt::UserRole).toInt());
    Store(buttons, at);
}

void CACommandsPage::AddSeparator() {
    std::vector<int> buttons = m_frame.GetToolbarButtons(CurrentBar());
    const int row = m_buttonList->currentRow();
    const int at = row < 0 ? static_cast<int>(buttons.size()) : row + 1;
    // A separator is stored as id 0 and takes a row like any button, so it can be moved and
    // removed in the same way.
    buttons.insert(buttons.begin() + at, 0);
    Store(buttons, at);
}

void CACommandsPage::RemoveSelected() {
    const int row = m_buttonList->currentRow();
    std::vector<int> buttons = m_frame.GetToolbarButtons(CurrentBar());
    if (row < 0 || row >= static_cast<int>(buttons.size())) return;
    buttons.erase(buttons.begin() + row);
    // Keeping the row selects the button that moved up into the gap, so repeated clicks remove one
    // button after another.
    Store(buttons, row);
}

void CACommandsPage::MoveSelected(int delta) {
    const int row = m_buttonList->currentRow();
    std::vector<int> buttons = m_frame.GetToolbarButtons(CurrentBar());
    const int to = row + delta;
    // Moving row 0 up gives -1 and moving the last row down gives the size, and both are ignored.
    // The row needs its own test: with nothing selected it is -1, and a move down would make the
    // target a valid 0.
    if (row < 0 || to < 0 || to >= static_cast<int>(buttons.size())) return;
    std::swap(buttons[static_cast<std::size_t>(row)], buttons[static_cast<std::size_t>(to)]);
    Store(buttons, to);
}

// --- The dialogs ---

CAToolbarsDlg::CAToolbarsDlg(CAMainFrame& frame, bq::CommandManager& commands, QWidget* parent)
    : QDialog(parent ? parent : &frame) {
    setObjectName(QStringLiteral("2020"));
    setWindowTitle(bq::LoadResQString(kToolbarsTitle));
    auto* layout = new QVBoxLayout(this);
    m_page = new CAToolbarListPage(frame, this);
    layout->addWidget(m_page, 1);
    auto* box = new QDialogButtonBox(this);
    QPushButton* customize = box->addButton(bq::LoadResQString(kCustomizeButton), QDialogButtonBox::ActionRole);
    customize->setObjectName(QString::number(MenuResources::Cmd::kToolbarsCustomizeButton));
    // Customize goes only where the command may run.
    customize->setEnabled(commands.GetRouter().Query(MenuResources::Cmd::kCustomize).IsEnabled());
    QPushButton* close = box->addButton(bq::LoadResQString(kClose), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    // Closes the dialog with the button's id as its result instead of Accepted, so the caller can
    // tell this way out from Close. The Customize dialog is not opened here.
    connect(customize, &QPushButton::clicked, this, [this] { done(MenuResources::Cmd::kToolbarsCustomizeButton); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(box);
    resize(380, 320);
}

CACustomizeDlg::CACustomizeDlg(CAMainFrame& frame, bq::CommandManager& commands, QWidget* parent)
    : QDialog(parent ? parent : &frame) {
    setObjectName(QStringLiteral("2052"));
    setWindowTitle(bq::LoadResQString(kCustomizeTitle));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    m_toolbars = new CAToolbarListPage(frame, tabs);
    m_commands = new CACommandsPage(frame, commands, tabs);
    tabs->addTab(m_toolbars, bq::LoadResQString(kToolbarsTitle));
    tabs->addTab(m_commands, bq::LoadResQString(kCommandsTitle));
    // Opens on the commands page, the second tab.
    tabs->setCurrentIndex(1);
    layout->addWidget(tabs, 1);
    auto* box = new QDialogButtonBox(this);
    QPushButton* close = box->addButton(bq::LoadResQString(kClose), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(box);
    resize(620, 480);
}
