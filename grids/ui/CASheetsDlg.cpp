/*
 * Shows the sheets of one kind and passes each button press to the page object, which holds the
 * kind, the selection, the name and the all-views choice. FillSheets, ShowName and
 * UpdateControlStates carry the page's state to the controls; Run carries the typed name back,
 * calls the action and refreshes. A change goes to the page first and the display follows from it.
 */
#include "grids/ui/CASheetsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/ui/CatchAndReport.h"
#include "grids/ui/GridDialogControls.h"
#include "platform/core/Document.h"
#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"

using namespace griddlg;

CASheetsDlg::CASheetsDlg(CAEvent& event, int viewKind, QWidget* parent, std::function<void(int)> help)
    : QDialog(parent), m_page(event, viewKind), m_help(std::move(help)) {
    setObjectName(QString::number(kResourceId));
    setWindowTitle("Sheets");

    m_kind = new QComboBox(this);
    m_kind->setObjectName("1000");
    m_kind->addItems({"Guest", "Group", "Seater"});
    m_sheets = new QListWidget(this);
    m_sheets->setObjectName("1056");
    m_name = Edit("1009", this);
    m_insert = Button("&Insert", "1063", this);
    m_update = Button("Update", "1096", this);
    m_delete = Button("&Delete", "1020", this);
    m_up = Button("&Up", "1007", this);
    m_down = Button("D&n", "1008", this);
    m_allViews = Check("Make Changes For All Sheets Views", "1097", this);
    m_close = CloseButton(this);
    m_helpButton = Button("Help", "9", this);

    // Layout: the kind; the sheets with their buttons beside them; the name;
    // the all-views box; Close and Help.
    auto* grid = new QGridLayout(this);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(Label("Show Sheets &For : ", m_kind, this));
    kindRow->addWidget(m_kind, 1);
    grid->addLayout(kindRow, 0, 0, 1, 2);
    grid->addWidget(Label("Sheets ", m_sheets, this), 1, 0);
    grid->addWidget(m_sheets, 2, 0);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_insert, m_update, m_delete, m_up, m_down}) buttons->addWidget(button);
    buttons->addStretch();
    grid->addLayout(buttons, 2, 1);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(Label("Sheet Name : ", m_name, this));
    nameRow->addWidget(m_name, 1);
    grid->addLayout(nameRow, 3, 0, 1, 2);
    grid->addWidget(m_allViews, 4, 0, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_close);
    bottom->addWidget(m_helpButton);
    grid->addLayout(bottom, 5, 0, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);

    QWidget* order[] = {m_kind, m_sheets, m_name,     m_insert, m_update,    m_delete,
                        m_up,   m_down,   m_allViews, m_close,  m_helpButton};
    // setTabOrder places the second widget right after the first, so the pairs are linked from the
    // front; a new control needs its place in this array.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    {
        const QSignalBlocker block(m_kind);
        // Kinds count from 1 and the box's rows from 0: kind 2 selects row 1, Group, and picking
        // row 1 gives kind 2 again.
        m_kind->setCurrentIndex(m_page.GetKind() - 1);
    }
    int allViews = m_page.allViews ? 1 : 0;
    bq::DDX_Check(DDXDirection::Load, m_allViews, allViews);
    FillSheets();
    ShowName();
    UpdateControlStates();

    connect(m_kind, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        bq::CatchAndReport(CASheetsPage::kFailedId, [this, index] {
            m_page.SetKind(index + 1);
            FillSheets();
            ShowName();
            UpdateControlStates();
        });
    });
    // FillList blocks the list's signals, so a refill does not come back here as a selection
    // change; the handler serves moves made in the list itself.
    connect(m_sheets, &QListWidget::currentRowChanged, this, [this](int row) {
        bq::CatchAndReport(CASheetsPage::kFailedId, [this, row] {
            m_page.Select(row);
            ShowName();
            UpdateControlStates();
        });
    });
    // Stored at once, so Run has just the name left to read before an action.
    connect(m_allViews, &QCheckBox::toggled, this, [this](bool on) { m_page.allViews = on; });
    connect(m_insert, &QPushButton::clicked, this, [this] { Run(&CASheetsPage::Insert); });
    connect(m_update, &QPushButton::clicked, this, [this] { Run(&CASheetsPage::Update); });
    connect(m_delete, &QPushButton::clicked, this, [this] { Run(&CASheetsPage::Delete); });
    connect(m_up, &QPushButton::clicked, this, [this] { Run(&CASheetsPage::Up); });
    connect(m_down, &QPushButton::clicked, this, [this] { Run(&CASheetsPage::Down); });
    ConnectCloseAndHelp(this, m_close, m_helpButton, m_help, kResourceId, CASheetsPage::kFailedId);
}

void CASheetsDlg::FillSheets() { FillList(m_sheets, m_page.GetSheetNames(), m_page.GetSelection()); }

void CASheetsDlg::ShowName() { bq::DDX_Text(DDXDirection::Load, m_name, m_page.Name()); }

void CASheetsDlg::UpdateControlStates() {
    m_update->setEnabled(m_page.CanUpdate());
    m_delete->setEnabled(m_page.CanDelete());
    m_up->setEnabled(m_page.CanUp());
    m_down->setEnabled(m_page.CanDown());
}

void CASheetsDlg::Run(bool (CASheetsPage::*action)()) {
    bq::CatchAndReport(CASheetsPage::kFailedId, [this, action] {
        // A refused name leaves this block only; the one below still runs.
        if (!bq::DDX_Text(DDXDirection::Save, m_name, m_page.Name())) return;
        // Set after the name has been read, so a message about the name does not appear under the
        // wait cursor.
        bq::WaitCursor wait;
        // On false the name box is not reloaded, so what the user typed stays in it.
        if ((m_page.*action)()) {
            FillSheets();
            ShowName();
        }
    });
    // The list follows the event whatever happened.
    bq::CatchAndReport(CASheetsPage::kFailedId, [this] {
        // A selection past the end moves to the last sheet: selection 2 with 2 sheets left becomes
        // 1, and selection 0 with none left becomes -1, no row. This stands in a block of its own
        // so that it also runs when the action above threw.
        if (m_page.GetSelection() >= m_page.GetSheetCount()) m_page.Select(m_page.GetSheetCount() - 1);
        FillSheets();
        UpdateControlStates();
    });
}
