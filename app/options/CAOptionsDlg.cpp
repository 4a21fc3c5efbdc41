/*
 * Builds the two option pages and the sheet around them. OnPageShown loads a page the first time
 * its tab is shown, and the controls then hold the user's changes until the sheet closes. Close
 * and the close box go through accept, which saves the loaded pages; reject saves nothing. The
 * button for the current document is the exception, as it writes at once. The pages convert
 * between controls and plain value structs, which do the reading and writing.
 */
#include "app/options/CAOptionsDlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "common/ui/CatchAndReport.h"
#include "platform/core/Settings.h"
#include "platform/ui/QtText.h"

namespace {

constexpr int kCaptionId = 715;         // "Options"
constexpr int kCloseId = 716;           // "Close"
constexpr int kNotSavedId = 9600;       // the settings file could not be written
constexpr int kUnexpectedErrorId = 9601;

QString Res(int id) { return bq::ToQString(LoadResString(id)); }

// Names the settings file in the warning. The path goes from UTF-8 through QString into the
// program's own text encoding, where characters it lacks may be lost; use the result for display
// only.
void ReportNotSaved() {
    std::string text;
    FormatResString(text, kNotSavedId,
                    bq::FromQStringLossy(QString::fromStdString(bq::Settings::FilePath())).c_str());
    GetUIState().ReportError(kNotSavedId, text.c_str(), MB_OK | MB_ICONWARNING);
}

QComboBox* LabelList(const char* id, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(id);
    // The order is part of the stored format: an item's index is the SeaterLabel value that is
    // saved, so "Name" at index 2 is kLabelName. Reordering the items would change the meaning of
    // saved options.
    combo->addItems({"None", "ID", "Name", "Name (ID)"});
    return combo;
}

}  // namespace

// --- Workspace ---

CAOptionsWorkspacePage::CAOptionsWorkspacePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::number(kResourceId));
    m_showFileNew = new QCheckBox("&Show File New Dialog at Startup", this);
    m_showFileNew->setObjectName("1086");
    m_reloadLast = new QCheckBox("&Reload Last Event File at Startup", this);
    m_reloadLast->setObjectName("1087");
    m_showTip = new QCheckBox("Show Tip of the Day at Startup", this);
    m_showTip->setObjectName("1182");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_showFileNew);
    layout->addWidget(m_reloadLast);
    layout->addWidget(m_showTip);
    layout->addStretch();
}

// Any stored value other than 0 shows as checked, so a stored 5 is written back as 1 by Save.
// m_shown is set last: if reading throws, the page still counts as not shown and accept will not
// save it.
void CAOptionsWorkspacePage::Load() {
    m_values.Load();
    m_showFileNew->setChecked(m_values.showFileNewDlg != 0);
    m_reloadLast->setChecked(m_values.reloadLastEvent != 0);
    m_showTip->setChecked(m_values.showTipOfDay != 0);
    m_shown = true;
}

bool CAOptionsWorkspacePage::Save() {
    m_values.showFileNewDlg = m_showFileNew->isChecked() ? 1 : 0;
    m_values.reloadLastEvent = m_reloadLast->isChecked() ? 1 : 0;
    m_values.showTipOfDay = m_showTip->isChecked() ? 1 : 0;
    return m_values.Save();
}

// --- Floor Plan ---

CAOptionsFloorplanPage::CAOptionsFloorplanPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::number(kResourceId));
    m_barLabel = LabelList("1127", this);
    m_symbolLabel = LabelList("1126", this);
    auto* change = new QPushButton("Change Current &Document", this);
    change->setObjectName("1022");
    // Buttons in a dialog become the default when focused; switching that off keeps Enter on
    // Close.
    change->setAutoDefault(false);
    connect(change, &QPushButton::clicked, this, &CAOptionsFloorplanPage::OnChangeCurrentDocument);

    auto* form = new QFormLayout;
    auto* barLabel = new QLabel("Seaters &Bar Label : ", this);
    barLabel->setBuddy(m_barLabel);
    auto* symbolLabel = new QLabel("Seater &Component Label : ", this);
    symbolLabel->setBuddy(m_symbolLabel);
    form->addRow(barLabel, m_barLabel);
    form->addRow(symbolLabel, m_symbolLabel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(change);
    layout->addLayout(buttonRow);
    layout->addStretch();
}

void CAOptionsFloorplanPage::Load() {
    m_values.Load();
    // A stored value that names no label shows no selection and stays as
    // it is unless one is chosen.
    m_barLabel->setCurrentIndex(m_values.barLabel >= 0 && m_values.barLabel < m_barLabel->count() ? m_values.barLabel
                                                                                                   : -1);
    m_symbolLabel->setCurrentIndex(
        m_values.symbolLabel >= 0 && m_values.symbolLabel < m_symbolLabel->count() ? m_values.symbolLabel : -1);
    m_shown = true;
}

// Copies only real selections. A stored 7 shows as index -1, so m_values keeps the 7, and Save
// then finds it equal to the stored value and writes nothing.
void CAOptionsFloorplanPage::TakeControls() {
    if (m_barLabel->currentIndex() >= 0) m_values.barLabel = m_barLabel->currentIndex();
    if (m_symbolLabel->currentIndex() >= 0) m_values.symbolLabel = m_symbolLabel->currentIndex();
}

bool CAOptionsFloorplanPage::Save() {
    TakeControls();
    return m_values.Save();
}

// Takes both labels from the controls but applies only the symbol label; the palette label waits
// in m_values for Save. Leaving the sheet with Esc afterwards does not undo what was applied here.
void CAOptionsFloorplanPage::OnChangeCurrentDocument() {
    bq::CatchAndReport(kUnexpectedErrorId, [this] {
        TakeControls();
        if (!m_values.ApplyToCurrentDocument()) ReportNotSaved();
    });
}

// --- The sheet ---

CAOptionsDlg::CAOptionsDlg(QWidget* parent, std::function<void(int)> help)
    : QDialog(parent), m_help(std::move(help)) {
    setWindowTitle(Res(kCaptionId));
    m_tabs = new QTabWidget(this);
    m_workspace = new CAOptionsWorkspacePage(m_tabs);
    m_floorplan = new CAOptionsFloorplanPage(m_tabs);
    m_tabs->addTab(m_workspace, "Workspace");
    m_tabs->addTab(m_floorplan, "Floor Plan");

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(Res(kCloseId), QDialogButtonBox::AcceptRole);
    close->setObjectName("1");
    close->setDefault(true);
    QPushButton* helpButton = buttons->addButton(QDialogButtonBox::Help);
    helpButton->setObjectName("9");
    connect(buttons, &QDialogButtonBox::accepted, this, &CAOptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &CAOptionsDlg::OnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    const int last = CAOptionsLastPage();
    // An index outside the tabs falls back to the first page: with two tabs, 0 and 1 are kept and
    // 2 or -1 become 0.
    m_tabs->setCurrentIndex(last >= 0 && last < m_tabs->count() ? last : 0);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CAOptionsDlg::OnPageShown);
    // The signal was connected after the page was set, so the opening page is loaded by this
    // direct call. Without it the page would show unfilled controls and not be saved.
    OnPageShown(m_tabs->currentIndex());
}

// A page is loaded once only, so switching back and forth between tabs keeps unsaved changes. The
// indexes 0 and 1 follow the order of the addTab calls.
void CAOptionsDlg::OnPageShown(int index) {
    bq::CatchAndReport(kUnexpectedErrorId, [&] {
        if (index == 0 && !m_workspace->WasShown()) m_workspace->Load();
        if (index == 1 && !m_floorplan->WasShown()) m_floorplan->Load();
    });
}

void CAOptionsDlg::OnHelp() {
    // Without a help function the button does nothing. The page's resource id, 107 or 108, serves
    // as the help context.
    if (m_help)
        m_help(m_tabs->currentIndex() == 0 ? CAOptionsWorkspacePage::kResourceId
                                           : CAOptionsFloorplanPage::kResourceId);
}

// The sheet closes even when saving fails; the user is told first, in one message for both pages.
void CAOptionsDlg::accept() {
    CAOptionsLastPage() = m_tabs->currentIndex();
    bq::CatchAndReport(kUnexpectedErrorId, [this] {
        bool written = true;
        // Save stands left of && so that a failed write on one page does not keep the other from
        // being saved. Pages that were not loaded are skipped, because their controls do not hold
        // the stored options.
        if (m_workspace->WasShown()) written = m_workspace->Save() && written;
        if (m_floorplan->WasShown()) written = m_floorplan->Save() && written;
        if (!written) ReportNotSaved();
    });
    QDialog::accept();
}

// Esc still remembers the page for the next opening, though no options are saved.
void CAOptionsDlg::reject() {
    CAOptionsLastPage() = m_tabs->currentIndex();
    QDialog::reject();
}

void CAOptionsDlg::closeEvent(QCloseEvent* event) {
    // The base class would treat the close box as a reject, so it is not called here. The
    // visibility test keeps a close event that arrives after the sheet is hidden from saving a
    // second time.
    if (isVisible()) accept();
    event->accept();
}
