/*
 * Builds the widgets of the column editor and keeps them in step with m_page, which holds the
 * selections, the property values and the rules for what is allowed. Button clicks go through Run,
 * which calls the page and then redraws the current list, the properties and the button states.
 * Selection changes go to the page first and refresh the properties after it. Setting a widget
 * from code can raise the same signals as the user does, so the fill methods block signals where
 * an echo would reach the page or run a handler halfway. m_shownRevision remembers which
 * properties are on screen, so that typed text is replaced only when the page has loaded others.
 */
#include "grids/ui/CAColumnsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/ui/CatchAndReport.h"
#include "grids/ui/GridDialogControls.h"
#include "model/CAField.h"
#include "platform/core/Document.h"
#include "platform/ui/CACountSpinBox.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

using namespace griddlg;

namespace {

// The spin box and both directions of the text exchange use this one range, so a width that can be
// chosen can also be stored.
constexpr int kMinWidth = 0;
constexpr int kMaxWidth = 100;

}  // namespace

// BuildControls has to run first, since the fill and show methods use the widgets it creates.
// m_help is set in the initializer list because BuildControls already hands it to the Help
// button's connection.
CAColumnsDlg::CAColumnsDlg(CAEvent& event, int viewKind, QWidget* parent, std::function<void(int)> help)
    : QDialog(parent), m_page(event, viewKind), m_help(std::move(help)) {
    setObjectName(QString::number(kResourceId));
    setWindowTitle("Columns");
    BuildControls();
    {
        const QSignalBlocker block(m_viewKind);
        // View kinds count from 1 and combo rows from 0: kind 4 selects row 3, "Group Guest".
        m_viewKind->setCurrentIndex(m_page.GetViewKind() - 1);
    }
    FillAvailable();
    FillCurrent();
    ShowProperties();
    UpdateControlStates();
}

// Creates the widgets, lays them out and connects them, in that order. The connections come last
// so that filling the combo boxes, which changes their current index, cannot call a handler while
// later widgets do not exist yet.
void CAColumnsDlg::BuildControls() {
    m_viewKind = new QComboBox(this);
    m_viewKind->setObjectName("1000");
    m_viewKind->addItems({"Guest", "Group", "Seater", "Group Guest", "Seater Guest"});
    m_available = new QListWidget(this);
    m_available->setObjectName("1001");
    m_add = Button("&Add", "1003", this);
    m_remove = Button("&Remove", "1005", this);
    m_up = Button("&Up", "1007", this);
    m_down = Button("&Down", "1008", this);
    m_visible = Check("Visible", "1017", this);
    m_system = Check("System", "1125", this);
    // Display only: ShowProperties sets this box from the page and ReadProperties does not read it
    // back.
    m_system->setEnabled(false);
    m_current = new QListWidget(this);
    m_current->setObjectName("1002");

    auto* properties = new QGroupBox("Column Properties", this);
    m_name = Edit("1009", properties);
    m_type = new QComboBox(properties);
    m_type->setObjectName("1010");
    // Items are added in type order, so the row of an item is its type number. ReadProperties and
    // ShowProperties convert between the two without a table.
    for (int type = 0; type < CAFieldType::kTypeCount; ++type) m_type->addItem(CAFieldType::GetTypeName(type));
    m_readOnly = Check("Read Only", "1015", properties);
    m_readOnly->setEnabled(false);
    m_param = Edit("1011", properties);
    m_param->setToolTip("The choices of a drop list, separated by \";\"");
    m_width = new CACountSpinBox(kMinWidth, kMaxWidth, properties);
    m_width->setObjectName("1014");
    m_width->Edit()->setObjectName("1013");
    m_description = Edit("1012", properties);
    m_update = Button("Update", "1021", properties);
    m_addNew = Button("Add New", "1019", properties);

    m_close = CloseButton(this);
    m_helpButton = Button("Help", "9", this);

    // Layout: the kind, the two lists with the buttons between them, the
    // properties of the chosen field, then Close and Help.
    auto* top = new QHBoxLayout;
    top->addWidget(Label("Show Columns &for : ", m_viewKind, this));
    top->addWidget(m_viewKind, 1);

    auto* middle = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(m_add), static_cast<QWidget*>(m_remove), static_cast<QWidget*>(m_up),
                       static_cast<QWidget*>(m_down)})
        middle->addWidget(w);
    middle->addStretch();
    middle->addWidget(m_visible);
    middle->addWidget(m_system);

    auto* lists = new QGridLayout;
    lists->addWidget(Label("Available Columns : ", m_available, this), 0, 0);
    lists->addWidget(Label("Current Columns : ", m_current, this), 0, 2);
    lists->addWidget(m_available, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(m_current, 1, 2);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);

    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(m_width);
    widthRow->addWidget(new QLabel("(characters)", properties));
    widthRow->addStretch();
    auto* propertyButtons = new QHBoxLayout;
    propertyButtons->addStretch();
    propertyButtons->addWidget(m_update);
    propertyButtons->addWidget(m_addNew);

    auto* form = new QGridLayout(properties);
    form->addWidget(Label("&Name : ", m_name, properties), 0, 0);
    form->addWidget(m_name, 0, 1);
    form->addWidget(Label("&Type : ", m_type, properties), 0, 2);
    form->addWidget(m_type, 0, 3);
    form->addWidget(Label("&Param. : ", m_param, properties), 1, 0);
    form->addWidget(m_param, 1, 1);
    form->addWidget(m_readOnly, 1, 3);
    form->addWidget(Label("&Width : ", m_width, properties), 2, 0);
    form->addLayout(widthRow, 2, 1);
    form->addWidget(Label("De&sc. : ", m_description, properties), 3, 0);
    // The description spans columns 1 to 3, the full width beside its label.
    form->addWidget(m_description, 3, 1, 1, 3);
    form->addLayout(propertyButtons, 4, 0, 1, 4);
    form->setColumnStretch(1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_close);
    bottom->addWidget(m_helpButton);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(lists, 1);
    main->addWidget(properties);
    main->addLayout(bottom);

    // Tab order of the dialog's table (the greyed boxes are passed over).
    QWidget* order[] = {m_viewKind, m_available, m_add,  m_remove, m_up,          m_down,   m_visible,
                        m_system,   m_current,   m_name, m_type,   m_readOnly,    m_param,  m_width,
                        m_description, m_update, m_addNew, m_close, m_helpButton};
    // Each call links one neighbouring pair, so the array order is the whole tab chain.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // The activated signal comes from a user's choice only, not from setCurrentIndex, so the
    // handler does not run when the constructor presets the kind.
    connect(m_viewKind, qOverload<int>(&QComboBox::activated), this, &CAColumnsDlg::OnViewKindChosen);
    connect(m_available, &QListWidget::currentRowChanged, this, &CAColumnsDlg::OnAvailableSelected);
    // The first press of a double click has already made the row current, so OnAvailableSelected
    // has told the page which field Add is to take.
    connect(m_available, &QListWidget::itemDoubleClicked, this, [this] { Run([this] { return m_page.Add(); }); });
    connect(m_current, &QListWidget::currentRowChanged, this, &CAColumnsDlg::OnCurrentSelected);
    // A click on the entry that is selected already brings its properties
    // back when the other list's are on show.
    connect(m_available, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // currentRowChanged stays silent when the current row is clicked again, so this covers
        // that case. The test avoids a second refresh when the row change has already brought the
        // properties up.
        if (m_page.GetShown() != CAColumnsPage::Shown::kAvailable) OnAvailableSelected(m_available->row(item));
    });
    connect(m_current, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_page.GetShown() != CAColumnsPage::Shown::kCurrent) OnCurrentSelected(m_current->row(item));
    });
    // Qt raises itemChanged for changes made by code as well, which is why FillCurrent and
    // OnCurrentItemChanged block the list while they set checks.
    connect(m_current, &QListWidget::itemChanged, this, &CAColumnsDlg::OnCurrentItemChanged);
    connect(m_add, &QPushButton::clicked, this, [this] { Run([this] { return m_page.Add(); }); });
    connect(m_remove, &QPushButton::clicked, this, [this] { Run([this] { return m_page.Remove(); }); });
    connect(m_up, &QPushButton::clicked, this, [this] { Run([this] { return m_page.Up(); }); });
    connect(m_down, &QPushButton::clicked, this, [this] { Run([this] { return m_page.Down(); }); });
    // The clicked signal is not raised by setChecked, so loading the Visible box from the page
    // does not change the event.
    connect(m_visible, &QCheckBox::clicked, this, [this](bool on) { Run([this, on] { return m_page.SetVisible(on); }); });
    connect(m_update, &QPushButton::clicked, this, [this] {
        // When ReadProperties refuses a control, Update is not called and Run gets false, so the
        // controls keep what was typed. Add New works the same way.
        Run([this] { return ReadProperties() && m_page.Update(); });
    });
    connect(m_addNew, &QPushButton::clicked, this, [this] {
        Run([this] { return ReadProperties() && m_page.AddNew(); });
    });
    // The parameter box follows the type as it is chosen.
    connect(m_type, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { UpdateControlStates(); });
    ConnectCloseAndHelp(this, m_close, m_helpButton, m_help, kResourceId, CAColumnsPage::kFailedId);
}

void CAColumnsDlg::FillAvailable() {
    std::vector<std::string> names;
    for (const CAField& field : m_page.GetAvailable()) names.push_back(field.m_name);
    FillList(m_available, names, m_page.GetAvailableSelection());
}

void CAColumnsDlg::FillCurrent() {
    // Clearing and refilling would raise currentRowChanged with passing rows such as -1, and
    // OnCurrentSelected would pass them to the page and lose the selection restored at the end.
    const QSignalBlocker block(m_current);
    m_current->clear();
    for (const CAColumnsPage::Entry& entry : m_page.GetCurrentEntries()) {
        auto* item = new QListWidgetItem(bq::ToQString(entry.name), m_current);
        // Qt draws a check box only for an item that has a check state. The last entry gets none,
        // so it cannot be switched on or off.
        if (!entry.isLastItem) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_current->setCurrentRow(m_page.GetCurrentSelection());
}

// Values go straight into the page's properties, one control after another. A refusal stops at
// that control; the ones before it are already in the page, but the event is untouched until
// Update or AddNew runs.
bool CAColumnsDlg::ReadProperties() {
    CAColumnsPage::Properties& props = m_page.Props();
    if (!bq::DDX_Text(DDXDirection::Save, m_name, props.name)) return false;
    if (!bq::DDX_Text(DDXDirection::Save, m_param, props.param)) return false;
    // Only widths from 0 to 100 are accepted: 100 is stored, 101 makes the method return false.
    if (!bq::DDX_TextInt(DDXDirection::Save, m_width->Edit(), props.width, kMinWidth, kMaxWidth))
        return false;
    if (!bq::DDX_Text(DDXDirection::Save, m_description, props.description)) return false;
    props.type = m_type->currentIndex();
    bq::DDX_Check(DDXDirection::Save, m_visible, props.visible);
    return true;
}

// The type box is blocked, so its change does not run UpdateControlStates while the other controls
// still show old values. Callers therefore call UpdateControlStates themselves afterwards.
void CAColumnsDlg::ShowProperties() {
    CAColumnsPage::Properties& props = m_page.Props();
    const QSignalBlocker block(m_type);
    bq::DDX_Text(DDXDirection::Load, m_name, props.name);
    // A type outside the list leaves the box empty instead of showing a wrong type; with a count
    // of n, types 0 to n - 1 are shown and n gives -1.
    m_type->setCurrentIndex(props.type >= 0 && props.type < m_type->count() ? props.type : -1);
    bq::DDX_Text(DDXDirection::Load, m_param, props.param);
    bq::DDX_TextInt(DDXDirection::Load, m_width->Edit(), props.width, kMinWidth, kMaxWidth);
    bq::DDX_Text(DDXDirection::Load, m_description, props.description);
    bq::DDX_Check(DDXDirection::Load, m_visible, props.visible);
    bq::DDX_Check(DDXDirection::Load, m_readOnly, props.readOnly);
    bq::DDX_Check(DDXDirection::Load, m_system, props.system);
    // Recorded last, when the controls hold this revision. The field starts at -1.
    m_shownRevision = m_page.GetPropsRevision();
}

void CAColumnsDlg::RefreshProperties() {
    // If the page is still at revision 4 and 4 was shown, a half-typed name stays; once the page
    // reaches 5, all controls are loaded again.
    if (m_page.GetPropsRevision() != m_shownRevision)
        ShowProperties();
    else
        bq::DDX_Check(DDXDirection::Load, m_visible, m_page.Props().visible);
}

void CAColumnsDlg::UpdateControlStates() {
    m_add->setEnabled(m_page.CanAdd());
    m_remove->setEnabled(m_page.CanRemove());
    m_up->setEnabled(m_page.CanUp());
    m_down->setEnabled(m_page.CanDown());
    m_update->setEnabled(m_page.CanUpdate());
    m_addNew->setEnabled(m_page.CanAddNew());
    // Follows the type on screen, not the page's stored one, so the parameter box opens as soon as
    // a type that has a parameter is picked, before Update.
    m_param->setEnabled(CAColumnsPage::TypeHasParam(m_type->currentIndex()));
}

void CAColumnsDlg::Run(const std::function<bool()>& action) {
    // Starts as true so that an action that throws still counts as a change: the assignment is
    // then skipped and the refresh below runs. Only an action that returns false leaves the dialog
    // as it was.
    bool changed = true;
    bq::CatchAndReport(CAColumnsPage::kFailedId, [&] {
        bq::WaitCursor wait;
        changed = action();
    });
    if (!changed) return;
    // After the action, or its failure, the list shows the event as it is.
    bq::CatchAndReport(CAColumnsPage::kFailedId, [this] {
        FillCurrent();
        RefreshProperties();
        UpdateControlStates();
    });
}

void CAColumnsDlg::OnViewKindChosen(int index) {
    bq::CatchAndReport(CAColumnsPage::kFailedId, [this, index] {
        // Back from combo row to view kind: row 0 is kind 1. The lists are filled after this call
        // because they read the page's new kind.
        m_page.SetViewKind(index + 1);
        FillAvailable();
        FillCurrent();
        UpdateControlStates();
    });
}

void CAColumnsDlg::OnAvailableSelected(int row) {
    bq::CatchAndReport(CAColumnsPage::kFailedId, [this, row] {
        m_page.SelectAvailable(row);
        RefreshProperties();
        UpdateControlStates();
    });
}

// Qt passes -1 here when the list has no current row. The page is told first, since the properties
// and the button states are read from it.
void CAColumnsDlg::OnCurrentSelected(int row) {
    bq::CatchAndReport(CAColumnsPage::kFailedId, [this, row] {
        m_page.SelectCurrent(row);
        RefreshProperties();
        UpdateControlStates();
    });
}

void CAColumnsDlg::OnCurrentItemChanged(QListWidgetItem* item) {
    if (!item || !(item->flags() & Qt::ItemIsUserCheckable)) return;
    // Row and check are read before the page is called, as the user's wish; the loop below may set
    // the check again from the event.
    const int row = m_current->row(item);
    const bool on = item->checkState() == Qt::Checked;
    bq::CatchAndReport(CAColumnsPage::kFailedId, [this, row, on] {
        m_page.SetColumnVisible(row, on);
        // The list is inside its own notice: its items stay, only their
        // checks and the selection follow the event.
        const QSignalBlocker block(m_current);
        const std::vector<CAColumnsPage::Entry> entries = m_page.GetCurrentEntries();
        // Bounded by both lengths, so a list of five rows and four entries updates rows 0 to 3
        // only.
        for (int i = 0; i < m_current->count() && i < static_cast<int>(entries.size()); ++i)
            if (!entries[static_cast<std::size_t>(i)].isLastItem)
                m_current->item(i)->setCheckState(entries[static_cast<std::size_t>(i)].checked ? Qt::Checked
                                                                                               : Qt::Unchecked);
        m_current->setCurrentRow(m_page.GetCurrentSelection());
        RefreshProperties();
        UpdateControlStates();
    });
}
