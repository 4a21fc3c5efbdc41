#include "grids/ui/CAGridClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProgressDialog>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "grids/CAGuestsGridImpl.h"
#include "grids/ui/CAGridView.h"
#include "platform/core/Document.h"
#include "platform/ui/QtText.h"
#include "platform/ui/grid/GridWidget.h"
#include "resources/MenuResources.h"

namespace Cmd = MenuResources::Cmd;

namespace {

constexpr char kTextFormat[] = "text/plain";
// "Pasting into the list..."
constexpr int kPastingLabel = 9230;
// "Copying the list..."
constexpr int kCopyingLabel = 9231;
// "The text cannot be pasted: it is longer than the program takes at once."
constexpr int kTextTooLong = 9232;
// "Nothing was pasted: %s"
constexpr int kNothingPasted = 9233;
// A progress window appears only for work that lasts longer than this.
constexpr int kProgressDelayMs = 500;
// "Cancel"
constexpr int kCancelLabel = 9234;

// The widget that shows a grid: a view's own, or that of a nested grid while
// it is on screen.
bq::GridWidget* WidgetOf(CAGuestsGridImpl& grid) {
    CAGridView* view = CAGridView::GetOwnerView(&grid);
    if (!view) return nullptr;
    if (static_cast<CAGuestsGridImpl*>(view) == &grid) return view->GetGridWidget();
    return view->GetGridWidget()->childWidget(grid.GetGrid());
}

// The editor open on the grid's current cell, when it can take the
// clipboard's text itself.
QLineEdit* OpenLineEditor(CAGuestsGridImpl& grid) {
    bq::GridWidget* widget = WidgetOf(grid);
    if (!widget || !grid.GetGrid() || !grid.GetGrid()->IsEditing()) return nullptr;
    QWidget* editor = widget->editor();
    if (!editor) return nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(editor)) return line;
    return editor->findChild<QLineEdit*>();
}

// Shows the error that stopped a paste, after the paste was taken back.
void ReportPasteError() {
    CAUIState& state = GetUIState();
    if (state.GetErrorId() == 0) return;
    std::string reason = state.GetErrorText().empty() ? LoadResString(state.GetErrorId()) : state.GetErrorText();
    std::string message;
    FormatResString(message, kNothingPasted, reason.c_str());
    state.ReportError(kNothingPasted, message.c_str(), bq::MB_OK | bq::MB_ICONWARNING);
}

bq::GridCell TargetCell(const CAGuestsGridImpl& grid) {
    const bq::GridCore* core = grid.GetGrid();
    if (core && core->HasCurrentCell()) return core->GetCurrentCell();
    return {grid.GetFirstDataRow(), grid.GetFirstVisibleCol()};
}

// The text of a clipboard or a drop as the model keeps it; false when it
// cannot be (too long: the pending error is set; a character the event
// cannot store: the user was told).
bool ReadText(const QMimeData& data, std::string& text) {
    const QString plain = data.text();
    if (static_cast<std::size_t>(plain.size()) > kMaxModelClipboardBytes) {
        GetUIState().SetError(kTextTooLong);
        return false;
    }
    return bq::FromQStringOrReport(plain, text);
}

// The formats on the clipboard, read again only when it changes: Paste's
// state is asked for whenever the program is idle, and on X11 each look at
// the clipboard is a round trip to its owner.
class ClipboardFormats : public CAClipboardOffer {
public:
    static const ClipboardFormats& Get() {
        static ClipboardFormats* formats = [] {
            auto* made = new ClipboardFormats;
            QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, [made] { made->m_stale = true; });
            return made;
        }();
        if (formats->m_stale) {
            formats->m_formats.clear();
            if (const QMimeData* data = QApplication::clipboard()->mimeData())
                for (const QString& format : data->formats()) formats->m_formats.push_back(format.toStdString());
            formats->m_stale = false;
        }
        return *formats;
    }
    std::vector<std::string> GetFormats() const override { return m_formats; }
    bool GetData(const std::string&, std::string&) const override { return false; }

private:
    std::vector<std::string> m_formats;
    bool m_stale = true;
};

}  // namespace

// --- CAMimeOffer ---

std::vector<std::string> CAMimeOffer::GetFormats() const {
    std::vector<std::string> formats;
    if (!m_data) return formats;
    for (const QString& format : m_data->formats()) formats.push_back(format.toStdString());
    return formats;
}

bool CAMimeOffer::GetData(const std::string& format, std::string& bytes) const {
    const QString name = QString::fromStdString(format);
    if (!m_data || !m_data->hasFormat(name)) return false;
    const QByteArray data = m_data->data(name);
    bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    return true;
}

// --- CAGridProgressDialog ---

int CAGridProgressDialog::s_showDelayMs = kProgressDelayMs;

CAGridProgressDialog::CAGridProgressDialog(QWidget* parent, int labelId)
    : m_parent(parent ? parent->window() : nullptr), m_labelId(labelId) {
    m_clock.start();
}

CAGridProgressDialog::~CAGridProgressDialog() {
    delete m_dialog.data();
}

bool CAGridProgressDialog::Step(int percent) {
    if (m_cancelled) return false;
    if (!m_dialog) {
        // Until the window shows, no event is let through: nothing the user
        // does can reach the lists in the middle of the work.
        if (m_clock.elapsed() < s_showDelayMs) return true;
        m_dialog = new QProgressDialog(bq::ToQString(LoadResString(m_labelId)),
                                       bq::ToQString(LoadResString(kCancelLabel)), 0, 100, m_parent);
        m_dialog->setObjectName(QStringLiteral("gridProgress"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoReset(false);
        m_dialog->setAutoClose(false);
        m_dialog->show();
    }
    // The window is modal: the events it lets through are its own, Cancel
    // among them.
    m_dialog->setValue(percent);
    if (m_dialog->wasCanceled()) m_cancelled = true;
    return !m_cancelled;
}

// --- Commands ---

namespace CAGridClipboard {

std::unique_ptr<QMimeData> ToMimeData(const CAOleDataSource& source) {
    auto data = std::make_unique<QMimeData>();
    for (const std::string& format : source.GetFormats()) {
        std::string bytes;
        if (!source.GetData(format, bytes)) continue;
        if (format == kTextFormat)
            data->setText(bq::ToQStringMultiline(bytes));
        else
            data->setData(QString::fromStdString(format), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    return data;
}

bool Copy(CAGuestsGridImpl& view) {
    CAGuestsGridImpl& grid = *view.GetClipboardImpl();
    if (!grid.CommitEdit()) return false;
    bq::WaitCursor wait;
    CAOleDataSource source;
    CAGridProgressDialog progress(WidgetOf(grid), kCopyingLabel);
    if (!grid.Copy(source, &progress)) return false;
    QApplication::clipboard()->setMimeData(ToMimeData(source).release());
    return true;
}

void Cut(CAGuestsGridImpl& view) {
    CAGuestsGridImpl& grid = *view.GetClipboardImpl();
    if (QLineEdit* line = OpenLineEditor(grid)) {
        line->cut();
        return;
    }
    if (!Copy(view)) return;
    bq::WaitCursor wait;
    if (!RunAsOneStep([&] { return grid.DeleteSelection(); })) ReportPasteError();
}

void Paste(CAGuestsGridImpl& view) {
    CAGuestsGridImpl& grid = *view.GetClipboardImpl();
    if (QLineEdit* line = OpenLineEditor(grid)) {
        line->paste();
        return;
    }
    if (!grid.CommitEdit()) return;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data) return;
    const bq::GridCell cell = TargetCell(grid);
    PasteData(grid, *data, cell.row, cell.col, false, false);
}

bool CanPaste(CAGuestsGridImpl& view) {
    CAGuestsGridImpl& grid = *view.GetClipboardImpl();
    if (OpenLineEditor(grid)) return true;
    return grid.CanPaste(ClipboardFormats::Get());
}

bool PasteData(CAGuestsGridImpl& grid, const QMimeData& data, int row, int col, bool drop, bool move) {
    bq::WaitCursor wait;
    CAOleDataObject items(std::make_shared<CAMimeOffer>(&data));
    bool pasted = false;
    const bool ok = CAGridView::Guarded([&] {
        pasted = RunAsOneStep([&] {
            const auto outcome = drop ? grid.DropObjects(items, row, col, move) : grid.PasteObjects(items, row, col);
            if (outcome != CAGuestsGridImpl::PasteOutcome::Text) return outcome == CAGuestsGridImpl::PasteOutcome::Pasted;
            std::string text;
            if (!data.hasText() || !ReadText(data, text)) return false;
            CAGridProgressDialog progress(WidgetOf(grid), kPastingLabel);
            return grid.PasteText(text, row, col, &progress);
        });
    });
    if (ok && !pasted) ReportPasteError();
    return ok && pasted;
}

void Attach(CAGridView& view) {
    bq::CommandTarget& target = view;
    target.OnCommand(Cmd::kEditCopy, [&view] { CAGridView::Guarded([&] { Copy(view); }); });
    target.OnCommand(Cmd::kEditCut, [&view] { CAGridView::Guarded([&] { Cut(view); }); });
    target.OnCommand(Cmd::kEditPaste, [&view] { CAGridView::Guarded([&] { Paste(view); }); });
    // Copy and Cut need something to act on.
    auto hasCells = [&view](bq::CommandState& state) {
        const bq::GridCore* core = view.GetClipboardImpl()->GetGrid();
        state.Enable(core && (core->HasCurrentCell() || !core->GetSelection().empty()));
    };
    target.OnUpdate(Cmd::kEditCopy, hasCells);
    target.OnUpdate(Cmd::kEditCut, hasCells);
    target.OnUpdate(Cmd::kEditPaste, [&view](bq::CommandState& state) { state.Enable(CanPaste(view)); });
}

}  // namespace CAGridClipboard
