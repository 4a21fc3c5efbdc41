/*
 * Shows three tabbed pages of events to start from and records which one the user settled on. The
 * constructor fills the pages from CAFileNewLists, and UpdateOk keeps the OK button in step with
 * the page in front. Both OK and the activation of an entry go through accept, which sets
 * m_chosenPage last, after its checks. The getters for the choice depend on that field, so they
 * mean something only once the dialog was accepted.
 */
#include "app/filenew/CAFileNewDlg.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CARecentFileList.h"
#include "app/filenew/CAFileNewLists.h"
#include "app/filenew/CAFileNewPage.h"
#include "app/options/CAOptionValues.h"
#include "app/wizard/CAPageTabWidget.h"
#include "app/wizard/CAWizardWidgets.h"
#include "common/MessageBox.h"
#include "model/CAEventFile.h"
#include "platform/core/Document.h"

using CAWizardWidgets::ResText;

CAFileNewDlg::CAFileNewDlg(const std::string& programFolder, bool startup, QWidget* parent)
    : QDialog(parent), m_tabs(new CAPageTabWidget(this)) {
    setWindowTitle(ResText(startup ? kOpenCaption : kNewCaption));
    // Read once, so that the Recent page and the choice of the first tab below work from the same
    // list.
    const std::vector<std::string> recent = CARecentFileList::Read();
    std::string chosenRecent;
    // This call also fills chosenRecent, so it stays a statement of its own: inside the page's
    // argument list the order of evaluation would not be certain.
    std::vector<CAFileNewEntry> recentEntries = CAFileNewLists::RecentPageEntries(recent, chosenRecent);
    m_pages[0] = new CAFileNewPage(CAFileNewPage::kNewPage, CAFileNewLists::NewPageEntries(programFolder), {});
    m_pages[1] = new CAFileNewPage(CAFileNewPage::kRecentPage, std::move(recentEntries), chosenRecent);
    m_pages[2] = new CAFileNewPage(CAFileNewPage::kExamplesPage, CAFileNewLists::ExamplePageEntries(programFolder), {});
    for (CAFileNewPage* page : m_pages) {
        m_tabs->addTab(page, page->GetCaption());
        connect(page, &CAFileNewPage::ChoiceChanged, this, &CAFileNewDlg::UpdateOk);
        // The handlers use m_buttons, which is created only after this loop. That works because
        // they run when a page signals, not when they are connected.
        connect(page, &CAFileNewPage::EntryActivated, this, [this] {
            if (m_buttons->button(QDialogButtonBox::Ok)->isEnabled()) accept();
        });
    }

    m_showAtStartup = CAWizardWidgets::CheckBox(this, 1029, "");
    m_showAtStartup->setText(ResText(kShowAtStartup));
    m_showAtStartup->setChecked(CAOptions::GetShowFileNewDlg() != 0);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    m_buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CAFileNewDlg::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CAFileNewDlg::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(m_showAtStartup);
    row->addStretch(1);
    row->addWidget(m_buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(row);
    resize(460, 400);

    // Index 1 is the Recent page. An entry counts here by its extension alone, even if its file is
    // gone.
    if (startup && CAFileNewLists::FindLastEventMru(recent) != 0) m_tabs->setCurrentIndex(1);
    // Connected after the tab was switched, so the explicit UpdateOk below sets the first state of
    // the button.
    connect(m_tabs, &CAPageTabWidget::PageEntered, this, &CAFileNewDlg::UpdateOk);
    UpdateOk();
    m_tabs->currentWidget()->setFocus();
    if (CAFileNewPage* page = GetPage(m_tabs->currentIndex())) page->GetList()->setFocus();
}

// Null for any index outside 0 to 2. That covers the -1 m_chosenPage holds before OK, for which
// GetChosenPath then returns an empty string.
CAFileNewPage* CAFileNewDlg::GetPage(int index) const { return index >= 0 && index < 3 ? m_pages[index] : nullptr; }

void CAFileNewDlg::UpdateOk() {
    const CAFileNewPage* page = GetPage(m_tabs->currentIndex());
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(page && page->CanChoose());
}

int CAFileNewDlg::GetChosenTemplateIndex() const { return IsNewPageChosen() ? m_pages[0]->GetChosenIndex() : -1; }

std::string CAFileNewDlg::GetChosenPath() const {
    const CAFileNewPage* page = GetPage(m_chosenPage);
    return page ? page->GetChosenPath() : std::string();
}

void CAFileNewDlg::accept() {
    CAFileNewPage* page = GetPage(m_tabs->currentIndex());
    if (!page || !page->CanChoose()) return;
    // A recent or example file that is gone or cannot be read is named and
    // refused here, and the dialog stays for another choice.
    if (page->GetKind() != CAFileNewPage::kNewPage) {
        const std::string path = page->GetPathText();
        // The file may have vanished since the page was filled; stat then fails with ENOENT, and
        // that code supplies the second line of the message.
        if (const int error = CAFileNewLists::CheckReadable(path)) {
            ShowMessageBox(FormatEventFileMessage(kUnreadableMessage, path) + "\r\n" + bq::FileErrorText(error),
                           MB_OK | MB_ICONWARNING);
            page->GetPathEdit()->setFocus();
            return;
        }
    }
    // From here on nothing refuses the choice. A refused or cancelled dialog never gets this far,
    // so it leaves the start-up option as it was.
    m_chosenPage = m_tabs->currentIndex();
    CAOptions::SetShowFileNewDlg(m_showAtStartup->isChecked() ? 1 : 0);
    for (CAFileNewPage* p : m_pages) p->OnOK();
    QDialog::accept();
}
