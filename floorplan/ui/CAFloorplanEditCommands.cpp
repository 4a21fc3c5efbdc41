/*
 * Answers Copy, Cut, Paste and Page Setup for a floor-plan window and enables their commands. Copy
 * and Cut share Offer, which writes the selection to the clipboard as one block of bytes; Paste
 * reads such a block back and turns it into an edit for the controller. m_lastBlock and m_nextStep
 * link them: they tell whether the clipboard still holds the block last handled here and how far
 * away its next paste goes. Work on the plan starts only after checking that the view is attached.
 */
#include "floorplan/ui/CAFloorplanEditCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <exception>

#include "common/CAUIState.h"
#include "floorplan/CAFloorplanClipboard.h"
#include "floorplan/CAFloorplanController.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAFloorplanPageSetup.h"
#include "floorplan/ui/CAFloorplanPageSetupDlg.h"
#include "floorplan/ui/CAFloorplanView.h"
#include "floorplan/ui/CAFloorplanWindow.h"
#include "model/CAClipboardData.h"
#include "resources/MenuResources.h"

namespace Cmd = MenuResources::Cmd;

namespace {

QString Mime() { return QString::fromStdString(CAFloorplanClipboard::MimeType()); }

// Runs a command's work; what it throws is reported, never passed on.
template <typename F>
bool Guard(F&& work) {
    try {
        return work();
    } catch (const std::exception& e) {
        GetUIState().ReportError(CAUIState::kUnknownErrorId, e.what());
        return false;
    }
}

}  // namespace

// The caller does not own the result: the window is its QObject parent and deletes it.
CAFloorplanEditCommands* CAFloorplanEditCommands::Attach(CAFloorplanWindow& window) {
    return new CAFloorplanEditCommands(window);
}

// The handlers capture this object and are registered on the window that owns it. The bool results
// of the commands are dropped here; they serve direct callers.
CAFloorplanEditCommands::CAFloorplanEditCommands(CAFloorplanWindow& window) : QObject(&window), m_window(window) {
    setObjectName(QStringLiteral("floorplanEditCommands"));
    bq::CommandTarget& target = window;
    target.OnCommand(Cmd::kEditCopy, [this] { Guard([this] { return Copy(); }); });
    target.OnCommand(Cmd::kEditCut, [this] { Guard([this] { return Cut(); }); });
    target.OnCommand(Cmd::kEditPaste, [this] { Guard([this] { return Paste(); }); });
    target.OnCommand(Cmd::kFilePageSetup, [this] {
        Guard([this] {
            PageSetup();
            return true;
        });
    });
    target.OnUpdate(Cmd::kEditCopy, [this](bq::CommandState& s) { s.Enable(CanCopy()); });
    target.OnUpdate(Cmd::kEditCut, [this](bq::CommandState& s) { s.Enable(CanCut()); });
    target.OnUpdate(Cmd::kEditPaste, [this](bq::CommandState& s) {
        s.Enable(m_window.GetFloorplanView()->IsAttached() && CanPaste());
    });
    target.OnUpdate(Cmd::kFilePageSetup,
                    [this](bq::CommandState& s) { s.Enable(m_window.GetFloorplanView()->IsAttached()); });
}

// Attachment is tested first, because the controller is asked for only on an attached view.
bool CAFloorplanEditCommands::CanCopy() const {
    CAFloorplanView* view = m_window.GetFloorplanView();
    return view->IsAttached() && !view->GetController().GetSelection().empty();
}

// One deletable component is enough, since Cut leaves the others in a mixed selection off the
// clipboard.
bool CAFloorplanEditCommands::CanCut() const {
    CAFloorplanView* view = m_window.GetFloorplanView();
    if (!view->IsAttached()) return false;
    CAFloorplanController& controller = view->GetController();
    for (const dg::CODComponent* c : controller.GetSelection())
        if (controller.CanDelete(*c)) return true;
    return false;
}

// Looks only at the format, not at the bytes, so a damaged block still enables the command and is
// refused by Paste.
bool CAFloorplanEditCommands::CanPaste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(Mime());
}

// Puts the selection, or just its deletable part, on the clipboard. Returns false with the
// clipboard untouched when the view is detached or nothing qualifies, so that callers leave their
// paste step alone.
bool CAFloorplanEditCommands::Offer(bool deletableOnly) {
    CAFloorplanView* view = m_window.GetFloorplanView();
    if (!view->IsAttached()) return false;
    CAFloorplanController& controller = view->GetController();
    // In the order they lie on the plan, so that a paste stacks them alike.
    std::vector<dg::CODComponent*> chosen;
    for (dg::CODComponent* c : controller.GetSelection())
        if (!deletableOnly || controller.CanDelete(*c)) chosen.push_back(c);
    if (chosen.empty()) return false;
    CAFloorplanModel& model = view->GetModel();
    std::stable_sort(chosen.begin(), chosen.end(), [&](const dg::CODComponent* a, const dg::CODComponent* b) {
        return model.IndexOfComponent(a) < model.IndexOfComponent(b);
    });
    const std::vector<std::uint8_t> block =
        CAFloorplanClipboard::Write(model, std::vector<const dg::CODComponent*>(chosen.begin(), chosen.end()));
    // Kept so that Paste can recognise this block by comparing bytes.
    m_lastBlock = QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size()));
    auto* data = new QMimeData;
    data->setData(Mime(), m_lastBlock);
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

// The first paste lands one step away, 12 units, so that it does not hide the original.
bool CAFloorplanEditCommands::Copy() {
    if (!Offer(false)) return false;
    m_nextStep = 1;
    return true;
}

// The clipboard is filled before anything is deleted; if that fails, the plan stays as it was.
bool CAFloorplanEditCommands::Cut() {
    if (!Offer(true)) return false;
    // What was cut comes back where it was with the first paste.
    m_nextStep = 0;
    return m_window.GetFloorplanView()->GetController().DeleteSelection();
}

bool CAFloorplanEditCommands::Paste() {
    CAFloorplanView* view = m_window.GetFloorplanView();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!view->IsAttached() || !data || !data->hasFormat(Mime())) return false;
    const QByteArray bytes = data->data(Mime());
    // The size is checked before the block is copied and parsed, so an oversized one is turned
    // away early.
    if (static_cast<std::size_t>(bytes.size()) > kMaxModelClipboardBytes) {
        GetUIState().ReportError(kClipboardTooLargeMessage);
        return false;
    }
    CAFloorplanModel& model = view->GetModel();
    CAFloorplanClipboard::Contents contents;
    if (!CAFloorplanClipboard::Read(model, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), contents)) {
        GetUIState().ReportError(CAUIState::kShowPending);
        return false;
    }
    // Pasting the same copy again steps further away each time.
    if (bytes != m_lastBlock) {
        // Other bytes came from elsewhere or from a newer copy, so the count starts again. Pastes
        // of one copied block land 12, 24 and 36 units away; those of a cut block at 0, 12 and 24.
        m_lastBlock = bytes;
        m_nextStep = 1;
    }
    const std::size_t count = contents.components.size();
    std::unique_ptr<dg::Edit> paste = CAFloorplanClipboard::BuildPaste(model, contents, kPasteStep * m_nextStep);
    CAFloorplanController& controller = view->GetController();
    // A drawing tool still in progress is ended before the plan changes under it.
    controller.CancelTool();
    if (!paste || !controller.ApplyEdit(std::move(paste))) return false;
    // Advanced only after the edit was applied, so a failed paste does not use up a step.
    ++m_nextStep;
    // The pasted components are the topmost ones.
    std::vector<dg::CODComponent*> pasted;
    const std::size_t total = model.GetComponentCount();
    // With 3 pasted and 10 in all, indices 7 to 9 are taken. The min keeps the unsigned
    // subtraction from wrapping if the plan holds fewer components than the block.
    for (std::size_t i = total - std::min(count, total); i < total; ++i) pasted.push_back(model.GetComponent(i));
    controller.SelectAndShow(pasted);
    return true;
}

// The dialog edits a separate page model, so Cancel leaves the plan alone.
void CAFloorplanEditCommands::PageSetup() {
    CAFloorplanView* view = m_window.GetFloorplanView();
    if (!view->IsAttached()) return;
    CAFloorplanModel& model = view->GetModel();
    CAFloorplanPageSetupModel page = CAFloorplanPageSetupModel::From(model.GetPageSettings());
    CAFloorplanPageSetupDlg dialog(page, &m_window);
    if (dialog.exec() != QDialog::Accepted) return;
    const dg::PageSettings now = page.ApplyTo(model.GetPageSettings());
    // OK without a real change returns here, so that no empty step enters the history.
    if (SamePageSettings(now, model.GetPageSettings())) return;
    view->GetController().ApplyEdit(std::make_unique<CAPageSettingsEdit>(now));
}
