/*
 * Runs the event pages over one shared sheet, hosted in a wizard or in a tabbed dialog. The
 * constructor makes the pages in a fixed order, loads them, makes them active and hands them to
 * the host. When the user confirms, the host saves the page in front into its model, and
 * ApplySheet then applies the sheet as a whole. Positions in the page vector serve as tab numbers
 * and wizard page ids too, so the order of the pages must stay in step everywhere.
 */
#include "app/wizard/CAFileEventDlg.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWizard>

#include "app/wizard/CAFileEventActivitiesPage.h"
#include "app/wizard/CAFileEventFloorplanPage.h"
#include "app/wizard/CAFileEventGohPage.h"
#include "app/wizard/CAFileEventInfoPage.h"
#include "app/wizard/CAFileEventMealsPage.h"
#include "app/wizard/CAFileEventMiscPage.h"
#include "app/wizard/CAFileEventPersonPage.h"
#include "app/wizard/CAFileEventSeatersPage.h"
#include "app/wizard/CAPageTabWidget.h"
#include "app/wizard/CAWizardWidgets.h"
#include "common/CAUIState.h"
#include "common/ui/CatchAndReport.h"
#include "model/CAAccessors.h"
#include "model/CAEventDoc.h"
#include "platform/core/Document.h"

using CAWizardWidgets::Text;

namespace {

// Applies every page, then (in the wizard) builds what the Misc page chose.
// A failure is reported; the caller closes the sheet as cancelled.
bool ApplySheet(CAEventSheet& sheet, bool& changed) {
    return bq::CatchAndReport(CAFileEventDlg::kFailedMessage, [&] {
        // If ApplyAll throws, changed keeps the caller's value, so false does not prove that the
        // event is untouched.
        changed = sheet.ApplyAll();
        sheet.Finish();
    });
}

class EventWizard : public QWizard {
public:
    EventWizard(CAEventSheet& sheet, const std::vector<CAFileEventPage*>& pages, bool withHelp, QWidget* parent)
        : QWizard(parent), m_sheet(sheet) {
        setWizardStyle(QWizard::ClassicStyle);
        setOptions(QWizard::NoCancelButton | QWizard::HaveNextButtonOnLastPage |
                   QWizard::HaveFinishButtonOnEarlyPages | (withHelp ? QWizard::HaveHelpButton : QWizard::WizardOption{}));
        setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton,
                         QWizard::HelpButton});
        // Every page as large as the largest, so that the wizard keeps its
        // size from page to page.
        QSize largest;
        // expandedTo takes the larger width and the larger height separately: hints of 400x300 and
        // 350x380 give 400x380.
        for (CAFileEventPage* page : pages) largest = largest.expandedTo(page->sizeHint());
        for (CAFileEventPage* page : pages) {
            page->setTitle(page->GetTabCaption());
            page->setMinimumSize(largest);
            // addPage numbers the pages from 0 in the order they are added, and GetPageTitle is
            // asked with that number.
            addPage(page);
        }
        connect(this, &QWizard::currentIdChanged, this, [this](int id) {
            // QWizard reports -1 when it is left without a current page, as on a reset, and no
            // title belongs to that.
            if (id >= 0) setWindowTitle(Text(m_sheet.GetPageTitle(id)));
        });
        setWindowTitle(Text(m_sheet.GetPageTitle(0)));
    }

    // Finish and closing both end here. On Finish a refused value leaves the wizard open;
    // otherwise the sheet is applied, and a failure closes it as rejected without the question
    // asked on Escape.
    void done(int result) override {
        if (result != QDialog::Accepted) {
            // There is no Cancel button: Escape and the close box ask first.
            if (GetUIState().ReportError(CAFileEventDlg::kCloseWizardQuestion, nullptr, MB_YESNO | MB_ICONQUESTION) !=
                IDYES)
                return;
            QWizard::done(result);
            return;
        }
        bq::WaitCursor wait;
        auto* page = static_cast<CAFileEventPage*>(currentPage());
        if (page && !page->Exchange(DDXDirection::Save)) return;
        bool changed = false;
        if (!ApplySheet(m_sheet, changed)) {
            // Calls QDialog::done directly, past QWizard::done, which would reset or validate the
            // pages once more.
            QDialog::done(QDialog::Rejected);
            return;
        }
        QDialog::done(QDialog::Accepted);
    }

private:
    CAEventSheet& m_sheet;
};

// The tabbed host for the open event. Pages save into their models first, which lets HasChanges
// answer for pages that are no longer in front.
class EventProperties : public QDialog {
public:
    EventProperties(CAEventSheet& sheet, const std::vector<CAFileEventPage*>& pages, const CAFileEventDlg::Options& options)
        : QDialog(options.parent), m_sheet(sheet), m_pages(pages), m_markModified(options.markModified) {
        setWindowTitle(Text(sheet.GetSheetTitle()));
        m_tabs = new CAPageTabWidget(this);
        for (CAFileEventPage* page : pages) m_tabs->addTab(page, page->GetTabCaption());
        auto buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
        if (options.help) buttons |= QDialogButtonBox::Help;
        auto* box = new QDialogButtonBox(buttons, this);
        box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
        box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
        if (options.help) box->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("9"));
        connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
        if (options.help) connect(box, &QDialogButtonBox::helpRequested, this, options.help);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_tabs);
        layout->addWidget(box);

        const int last = CAEventSheet::LastEventPageIndex;
        // The remembered index may come from a sheet with more pages: 8 is out of range when there
        // are only eight tabs, and the first tab opens instead.
        m_tabs->setCurrentIndex(last >= 0 && last < m_tabs->count() ? last : 0);
        // The check and the PageEntered handler are installed after the first tab is chosen, so
        // that choice neither saves a page nor calls OnSetActive again.
        m_tabs->SetLeaveCheck([this](int index) { return m_pages[static_cast<std::size_t>(index)]->Exchange(DDXDirection::Save); });
        connect(m_tabs, &CAPageTabWidget::PageEntered, this,
                [this](int index) { m_pages[static_cast<std::size_t>(index)]->OnSetActive(); });
    }

    // Needs at least one tab, since an index of -1 would become a huge position in m_pages.
    CAFileEventPage* CurrentPage() const { return m_pages[static_cast<std::size_t>(m_tabs->currentIndex())]; }

    void accept() override {
        bq::WaitCursor wait;
        if (!CurrentPage()->Exchange(DDXDirection::Save)) return;
        CAEventSheet::LastEventPageIndex = m_tabs->currentIndex();
        bool changed = false;
        const bool applied = ApplySheet(m_sheet, changed);
        // A failed apply may have changed part of the event before it stopped, so the document is
        // marked then as well.
        if (changed || !applied) MarkModified();
        QDialog::done(applied ? QDialog::Accepted : QDialog::Rejected);
    }

    // Cancel and Escape close without applying anything.
    void reject() override {
        CAEventSheet::LastEventPageIndex = m_tabs->currentIndex();
        QDialog::reject();
    }

protected:
    // The close box asks before it throws changes away.
    void closeEvent(QCloseEvent* event) override {
        // Saves first so that the models hold what was just typed when HasChanges is asked. A
        // refused value keeps the dialog open.
        if (!CurrentPage()->Exchange(DDXDirection::Save)) {
            event->ignore();
            return;
        }
        if (m_sheet.HasChanges() &&
            GetUIState().ReportError(CAFileEventDlg::kCancelChangesQuestion, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            event->ignore();
            return;
        }
        // QDialog::closeEvent goes on to reject(), which remembers the current tab.
        QDialog::closeEvent(event);
    }

private:
    // The caller's callback takes the place of the current document's flag. With neither a
    // callback nor a document nothing is marked.
    void MarkModified() {
        if (m_markModified)
            m_markModified();
        else if (CAEventDoc* doc = GetCurrentDoc())
            doc->SetModifiedFlag(true);
    }

    CAEventSheet& m_sheet;
    std::vector<CAFileEventPage*> m_pages;
    std::function<void()> m_markModified;
    CAPageTabWidget* m_tabs = nullptr;
};

}  // namespace

CAFileEventDlg::CAFileEventDlg(const Options& options) : m_sheet(std::make_unique<CAEventSheet>(options.context)) {
    CAEventSheet& sheet = *m_sheet;
    m_pages.push_back(new CAFileEventGohPage(sheet));
    m_pages.push_back(new CAFileEventInfoPage(sheet));
    m_pages.push_back(new CAFileEventFloorplanPage(sheet));
    m_pages.push_back(new CAFileEventMealsPage(sheet));
    m_pages.push_back(new CAFileEventActivitiesPage(sheet));
    m_pages.push_back(new CAFileEventHostPage(sheet));
    m_pages.push_back(new CAFileEventRsvpPage(sheet));
    m_pages.push_back(new CAFileEventSeatersPage(sheet));
    // The Misc page exists only when the sheet has its model. It comes last, so the positions of
    // the other pages are the same with and without it.
    if (sheet.m_misc) m_pages.push_back(new CAFileEventMiscPage(sheet));
    // Every page shows its values from the start, and is made active once
    // from the last to the first.
    for (CAFileEventPage* page : m_pages) page->Exchange(DDXDirection::Load);
    // Must follow the loads: the Information page's OnSetActive copies its name box into the
    // model, and a box not yet loaded would replace the name with an empty one.
    for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it) (*it)->OnSetActive();
    if (sheet.IsWizard())
        m_dialog = new EventWizard(sheet, m_pages, static_cast<bool>(options.help), options.parent);
    else
        m_dialog = new EventProperties(sheet, m_pages, options);
    if (sheet.IsWizard() && options.help) QObject::connect(static_cast<QWizard*>(m_dialog), &QWizard::helpRequested, m_dialog, options.help);
}

// The dialog and its pages go first, because they hold references into m_sheet, which is destroyed
// only after this body.
CAFileEventDlg::~CAFileEventDlg() { delete m_dialog; }

int CAFileEventDlg::DoModal() { return m_dialog->exec(); }

// False when the sheet has no Misc page. The answer can still be read after DoModal, since the
// sheet lives as long as this object.
bool CAFileEventDlg::IsGuestChosen() const {
    return m_sheet->m_misc && m_sheet->m_misc->GetFlag(CAMiscPageModel::kWithGuest) != 0;
}
