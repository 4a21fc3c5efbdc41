// The Event Wizard and the Event Properties sheet driven as a user drives
// them, offscreen.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWizard>

#include "app/wizard/CAFileEventDlg.h"
#include "app/wizard/CAFileEventPage.h"
#include "common/MessageBox.h"
#include "tests/wizard_ui/WizardTestSupport.h"

using namespace wizardtest;

namespace {

class EventWizardTest : public NewEventFixture {
protected:
    CAFileEventDlg::Options WizardOptions(CAEventDoc* doc) {
        CAFileEventDlg::Options options;
        options.context = {&doc->GetEvent(), &doc->GetFloorplanModel(), true};
        options.help = [this] { ++m_helpShown; };
        return options;
    }
    int m_helpShown = 0;
};

TEST_F(EventWizardTest, ScreenshotsOfAWedding) {
    CAEventDoc* doc = NewDocument(0);
    doc->GetUndoManager().Enable(false);
    CAFileEventDlg dlg(WizardOptions(doc));
    auto* wizard = static_cast<QWizard*>(dlg.GetDialog());
    wizard->show();
    QApplication::processEvents();
    for (int page = 0; page < CAEventSheet::kWizardPageCount; ++page) {
        SaveShot(wizard, QString("wizard-wedding-%1").arg(page));
        if (page + 1 < CAEventSheet::kWizardPageCount) Click(wizard->button(QWizard::NextButton));
    }
}

}  // namespace
