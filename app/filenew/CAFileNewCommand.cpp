#include "app/filenew/CAFileNewCommand.h"

#include <QDialog>

#include <memory>

#include "app/CARecentFileList.h"
#include "app/filenew/CAFileNewDlg.h"
#include "app/filenew/CAFileNewLists.h"
#include "app/wizard/CAFileEventDlg.h"
#include "app/options/CAOptionValues.h"
#include "common/ui/CatchAndReport.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAEventDoc.h"
#include "model/CAEventDocTemplate.h"
#include "platform/core/Document.h"

namespace CAFileNewCommand {

namespace {

void CloseNewDocument(const CAFileNewEnvironment& env, CAEventDoc* doc) {
    doc->SetModifiedFlag(false);
    if (env.closeDocument && GetCurrentDoc() == doc)
        env.closeDocument();
    else
        env.eventTemplate->CloseDocument(doc);
}

// A new document from a built-in kind, or from a template file: an event
// file whose contents the new, untitled event starts with. Null when it
// could not be made or read (the reason was shown); no event is open then.
CAEventDoc* MakeNewDocument(const CAFileNewEnvironment& env, const CAFileNewDlg& dialog) {
    const int index = dialog.GetChosenTemplateIndex();
    const int kinds = static_cast<int>(GetEventTemplates().size());
    if (index >= 0 && index < kinds) {
        CANewEventTemplateScope scope(index);
        return env.eventTemplate->OpenDocumentFile(std::string(), false);
    }
    // A template file is never handed to the event's constructor, which
    // knows only the built-in kinds.
    CAEventDoc* doc = env.eventTemplate->OpenDocumentFile(std::string(), false);
    if (!doc) return nullptr;
    bool read = false;
    {
        bq::WaitCursor wait;
        read = doc->OnOpenDocument(dialog.GetChosenPath());
    }
    if (!read) {
        env.eventTemplate->CloseDocument(doc);
        return nullptr;
    }
    return doc;
}

void RunNewEvent(const CAFileNewEnvironment& env, const CAFileNewDlg& dialog) {
    CAEventDoc* doc = MakeNewDocument(env, dialog);
    if (!doc) return;
    // Nothing the wizard does is recorded or shown until it is done.
    doc->GetUndoManager().Enable(false);
    int result = QDialog::Rejected;
    bool guestsFirst = false;
    // A template that already has its sheets keeps its own columns and
    // sheets: its wizard has no Misc page, and ends on its groups as an
    // opened file does.
    const bool withMisc = doc->GetEvent().m_guestSheets.GetSize() == 0;
    const bool ran = bq::CatchAndReport(kFailedMessage, [&] {
        CAFileEventDlg::Options options;
        options.context = {&doc->GetEvent(), &doc->GetFloorplanModel(), true};
        options.context.withMiscPage = withMisc;
        options.parent = env.parent;
        options.help = env.help;
        CAFileEventDlg wizard(options);
        result = wizard.DoModal();
        guestsFirst = wizard.IsGuestChosen();
    });
    if (!ran || result != QDialog::Accepted) {
        CloseNewDocument(env, doc);
        return;
    }
    // A fresh, empty history; the new event is offered for saving until it
    // is saved.
    doc->GetUndoManager().Enable(true);
    doc->SetModifiedFlag(true);
    if (env.openView) env.openView(withMisc && guestsFirst ? kGuestsViewCommand : kGroupsViewCommand);
}

}  // namespace

int FindLastEventMru() { return CAFileNewLists::FindLastEventMru(CARecentFileList::Read()); }

void ReloadLastEvent(const CAFileNewEnvironment& env) {
    if (!CAOptions::GetReloadLastEvent()) return;
    const std::vector<std::string> recent = CARecentFileList::Read();
    const int command = CAFileNewLists::FindLastEventMru(recent);
    if (command == 0) return;
    if (env.openRecentFile) {
        env.openRecentFile(command);
        return;
    }
    if (env.eventTemplate)
        env.eventTemplate->OpenDocumentFile(recent[static_cast<std::size_t>(command - CAFileNewLists::kFirstMruCommand)],
                                            true);
}

void OnFileNew(const CAFileNewEnvironment& env) {
    bq::CatchAndReport(kFailedMessage, [&] {
        if (!env.eventTemplate) return;
        if (env.startupInProgress && CAOptions::GetShowFileNewDlg() == 0) {
            ReloadLastEvent(env);
            return;
        }
        CAFileNewDlg dialog(env.programFolder, env.startupInProgress, env.parent);
        if (dialog.exec() != QDialog::Accepted) {
            if (env.startupInProgress) ReloadLastEvent(env);
            return;
        }
        if (!dialog.IsNewPageChosen()) {
            CANewEventTemplateScope none(-1);
            env.eventTemplate->OpenDocumentFile(dialog.GetChosenPath(), true);
            return;
        }
        RunNewEvent(env, dialog);
    });
}

void OnEventProperties(QWidget* parent, std::function<void()> help) {
    bq::CatchAndReport(kFailedMessage, [&] {
        CAEvent* event = GetCurrentEvent();
        if (!event) return;
        CAFileEventDlg::Options options;
        options.context = {event, GetFloorplanModel(), false};
        options.parent = parent;
        options.help = std::move(help);
        std::unique_ptr<CAFileEventDlg> sheet;
        {
            bq::WaitCursor wait;
            sheet = std::make_unique<CAFileEventDlg>(options);
        }
        sheet->DoModal();
    });
}

}  // namespace CAFileNewCommand
