/*
 * Builds the two-column window, canvas at the left and palette at the right, and sends its
 * commands to the canvas's view or controller. Accelerators, menu commands and most palette items
 * meet in RunCommand, which asks GetCommandState before it acts. Seater changes are passed on to
 * the canvas and to the palette's sink. Once DetachViews has run, the canvas object still exists
 * but is no longer attached, so the methods that would use the document test IsAttached first.
 */
#include "floorplan/ui/CAFloorplanWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPainter>
#include <QSplitter>

#include <algorithm>
#include <exception>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "floorplan/CAFloorplanController.h"
#include "floorplan/CAFloorplanStringIds.h"
#include "floorplan/CAFloorplanViewport.h"
#include "floorplan/ui/CAComponentsWnd.h"
#include "floorplan/ui/CAFloorplanEditCommands.h"
#include "floorplan/ui/CAFloorplanView.h"
#include "model/CAEventDoc.h"
#include "model/CASeater.h"
#include "platform/core/diagram/DgCommands.h"
#include "platform/ui/QtText.h"

namespace {

// The floor plan's accelerators.
struct Accelerator {
    QKeyCombination key;
    int command;
};

// Qt reports Shift+Tab as Key_Backtab, so that key stands here with and without Shift. Return and
// the keypad's Enter are separate keys and need a row each. Shift with an arrow runs the same
// command as the arrow alone.
const Accelerator kAccelerators[] = {
    {Qt::Key_Escape, dg::cmd::kSelectTool},
    {Qt::Key_Down, dg::cmd::kNudgeDown},
    {Qt::SHIFT | Qt::Key_Down, dg::cmd::kNudgeDown},
    {Qt::Key_Left, dg::cmd::kNudgeLeft},
    {Qt::SHIFT | Qt::Key_Left, dg::cmd::kNudgeLeft},
    {Qt::Key_Right, dg::cmd::kNudgeRight},
    {Qt::SHIFT | Qt::Key_Right, dg::cmd::kNudgeRight},
    {Qt::Key_Up, dg::cmd::kNudgeUp},
    {Qt::SHIFT | Qt::Key_Up, dg::cmd::kNudgeUp},
    {Qt::ALT | Qt::Key_Return, dg::cmd::kProperties},
    {Qt::ALT | Qt::Key_Enter, dg::cmd::kProperties},
    {Qt::Key_Tab, dg::cmd::kSelectNext},
    {Qt::SHIFT | Qt::Key_Backtab, dg::cmd::kSelectPrevious},
    {Qt::Key_Backtab, dg::cmd::kSelectPrevious},
    {Qt::Key_Delete, dg::cmd::kDelete},
    {Qt::Key_Clear, dg::cmd::kDelete},
};

// The window's icon: a round table with four chairs, seen from above.
QIcon FloorplanIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The shapes are laid out on a 32-unit square and scaled to each size: at 16 pixels the
        // factor is 0.5, so the table's radius of 8.5 becomes 4.25 pixels.
        p.scale(size / 32.0, size / 32.0);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
        p.setBrush(QColor(0x30, 0x40, 0x60));
        for (const QPointF c : {QPointF(16, 4.5), QPointF(16, 27.5), QPointF(4.5, 16), QPointF(27.5, 16)})
            p.drawEllipse(c, 3.5, 3.5);
        // The table is drawn after the chairs to cover their inner edges: the top chair reaches
        // down to 8, while the table begins at 7.5.
        p.setBrush(QColor(0xE0, 0xC0, 0x8C));
        p.setPen(QPen(QColor(0x80, 0x58, 0x30), 1.5));
        p.drawEllipse(QPointF(16, 16), 8.5, 8.5);
        icon.addPixmap(pm);
    }
    return icon;
}

bool IsPrintCommand(int id) {
    return id == dg::cmd::kPrint || id == dg::cmd::kPrintDirect || id == dg::cmd::kPrintPreview;
}

}  // namespace

CAFloorplanWindow::CAFloorplanWindow(CAEventDoc& doc, QWidget* parent)
    : bq::ChildFrame(doc, kEventFrameResource, parent), m_doc(doc) {
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_view = new CAFloorplanView(doc, this, m_splitter);
    m_palette = new QWidget(m_splitter);
    m_palette->setObjectName("palettePane");
    m_view->setMinimumWidth(kMinColumnWidth);
    m_palette->setMinimumWidth(kMinColumnWidth);
    // The order of these two calls fixes the indices: the canvas is 0, which stretches, and the
    // pane is 1, the index SetPalette replaces.
    m_splitter->addWidget(m_view);
    m_splitter->addWidget(m_palette);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    setFocusProxy(m_view);
    m_components = new CAComponentsWnd(
        doc, [this](int command) { RunPaletteItem(command); },
        [this](std::int32_t seaterId) { ShowOrPlaceSeater(seaterId); });
    SetPalette(m_components, m_components);
    AddAccelerators();
    AddCommandHandlers();
    CAFloorplanEditCommands::Attach(*this);
    setWindowIcon(FloorplanIcon());
    OnUpdateFrameTitle();
}

CAFloorplanWindow::~CAFloorplanWindow() {
    // The view and the palette leave the document while the frame is still whole.
    if (m_components) m_components->Detach();
    // Deleting the canvas here also takes it out of the splitter, so Qt's own deletion of child
    // widgets does not meet it again. The palette is left to that deletion.
    delete m_view;
}

// The canvas gets what the palette leaves, but neither goes below kMinColumnWidth. A width of 800
// gives 680 and 120; 100 gives 10 and 90, so the palette shrinks first. Below 20 both stay at 10
// and their sum exceeds the width.
std::pair<int, int> CAFloorplanWindow::ColumnWidths(int width) {
    const int canvas = std::max(kMinColumnWidth, width - kPaletteWidth);
    return {canvas, std::max(kMinColumnWidth, width - canvas)};
}

// The sink is exchanged even when the palette is null or already in the pane; only the widget swap
// is skipped then. The constructor's call replaces the empty placeholder pane.
void CAFloorplanWindow::SetPalette(QWidget* palette, CAFloorplanPaletteSink* sink) {
    m_paletteSink = sink;
    m_view->GetViewport().SetPaletteSink(sink);
    if (!palette || palette == m_palette) return;
    palette->setMinimumWidth(kMinColumnWidth);
    m_splitter->replaceWidget(1, palette);
    // Cleared before the delete, because the destructor and DetachViews call through m_components.
    // The splitter gives up the replaced widget without deleting it, so that is done here.
    if (m_palette == m_components) m_components = nullptr;
    delete m_palette;
    m_palette = palette;
    const auto [canvas, pane] = ColumnWidths(m_splitter->width());
    m_splitter->setSizes({canvas, pane});
}

void CAFloorplanWindow::AddAccelerators() {
    for (const Accelerator& a : kAccelerators) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(a.key));
        // The keys work only while the focus is in this window or its children, so Delete or Tab
        // keep their usual meaning elsewhere.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        const int id = a.command;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        addAction(action);
    }
}

void CAFloorplanWindow::AddCommandHandlers() {
    for (int id : CommandIds()) {
        OnCommand(id, [this, id] { RunCommand(id); });
        OnUpdate(id, [this, id](bq::CommandState& s) {
            const dg::CommandState state = GetCommandState(id);
            s.Enable(state.handled && state.enabled);
            // Only toggles get a check state. A new command that is on or off must be added to
            // IsToggleCommand, or its check never shows.
            if (IsToggleCommand(id)) s.SetCheck(state.checked);
        });
    }
}

// Ids in the controller's palette range go straight to the insertion tool, without
// GetCommandState; the others take the checks of RunCommand. The canvas gets the focus even after
// a reported failure.
void CAFloorplanWindow::RunPaletteItem(int command) {
    if (!m_view->IsAttached()) return;
    if (command >= CAFloorplanController::kFirstPaletteCommand && command <= CAFloorplanController::kLastPaletteCommand) {
        try {
            m_view->GetController().OnInsertPaletteItem(command);
        } catch (const std::exception& e) {
            GetUIState().ReportError(CAUIState::kUnknownErrorId, e.what());
        }
    } else {
        RunCommand(command);
    }
    // The next click goes to the canvas; Esc there puts the tool down.
    m_view->setFocus(Qt::OtherFocusReason);
}

void CAFloorplanWindow::ShowOrPlaceSeater(std::int32_t seaterId) {
    if (!m_view->IsAttached()) return;
    try {
        m_view->GetController().ShowOrPlaceSeater(seaterId);
    } catch (const std::exception& e) {
        GetUIState().ReportError(CAUIState::kUnknownErrorId, e.what());
    }
}

void CAFloorplanWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The palette keeps its width; the canvas takes the rest.
    const auto [canvas, pane] = ColumnWidths(m_splitter->width());
    // This also undoes a splitter position the user has dragged, since the widths are computed
    // anew from the window's width.
    m_splitter->setSizes({canvas, pane});
}

void CAFloorplanWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_view->IsAttached()) return;
    const auto [canvas, pane] = ColumnWidths(m_splitter->width());
    m_splitter->setSizes({canvas, pane});
    // The first update runs once, here or through InitialUpdateFrame, whichever comes first; the
    // frame counts are refreshed at each show.
    if (!m_initialised) {
        m_initialised = true;
        m_view->OnInitialUpdate();
    }
    m_doc.UpdateFrameCounts();
}

void CAFloorplanWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // After a detach the document may be gone, so m_doc must not be touched then.
    if (m_view->IsAttached()) m_doc.UpdateFrameCounts();
}

// --- Commands ---

const std::vector<int>& CAFloorplanWindow::CommandIds() {
    // Built on the first call and kept, so the returned reference stays valid. The print ids are
    // appended because the controller's own list is kept apart from them.
    static const std::vector<int> ids = [] {
        std::vector<int> v = CAFloorplanController::CommandIds();
        v.insert(v.end(), {dg::cmd::kPrint, dg::cmd::kPrintDirect, dg::cmd::kPrintPreview});
        return v;
    }();
    return ids;
}

bool CAFloorplanWindow::IsToggleCommand(int id) {
    using namespace dg::cmd;
    switch (id) {
        case kSelectTool: case kFreeRotate: case kZoomTool: case kPan: case kEditVertices:
        case kDrawLine: case kDrawPolyline: case kDrawPolygon: case kDrawRectangle:
        case kDrawPolycurve: case kDrawClosedCurve: case kDrawEllipse: case kDrawText: case kDrawPort:
        case kZoom50: case kZoom75: case kZoom100: case kZoom200:
        case kPageBounds: case kGrid: case kSnapToGrid: case kAngleSnap:
            return true;
        default:
            return false;
    }
}

// The order matters: a detached canvas answers nothing, printing is decided here without the
// controller, and the controller is asked only about ids in the table.
dg::CommandState CAFloorplanWindow::GetCommandState(int id) {
    if (!m_view->IsAttached()) return {};
    if (IsPrintCommand(id)) return {true, true, false};
    const std::vector<int>& ids = CommandIds();
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) return {};
    return m_view->GetController().GetCommandState(id);
}

// The result tells whether the id belongs to the window, not whether the command succeeded: a
// disabled command and one that threw both give true. Exceptions stop here because they must not
// pass through Qt's event handling.
bool CAFloorplanWindow::RunCommand(int id) {
    const dg::CommandState state = GetCommandState(id);
    if (!state.handled) return false;
    if (!state.enabled) return true;
    try {
        switch (id) {
            case dg::cmd::kPrint: m_view->Print(); break;
            case dg::cmd::kPrintDirect: m_view->PrintDirect(); break;
            case dg::cmd::kPrintPreview: m_view->PrintPreview(); break;
            default: m_view->GetController().OnCommand(id); break;
        }
    } catch (const std::exception& e) {
        GetUIState().ReportError(CAUIState::kUnknownErrorId, e.what());
    }
    return true;
}

// --- Frame ---

bq::View* CAFloorplanWindow::GetActiveView() const { return m_view; }

int CAFloorplanWindow::GetKind() const { return CAEventDoc::kFloorplanChildFrame; }

void CAFloorplanWindow::InitialUpdateFrame(bq::Document* doc, bool makeVisible) {
    // The canvas has its first update here, not again when first shown.
    m_initialised = true;
    bq::ChildFrame::InitialUpdateFrame(doc, makeVisible);
}

void CAFloorplanWindow::DetachViews() {
    // The document may go right after: the canvas and the palette let go
    // of it now.
    if (m_components) m_components->Detach();
    m_view->Detach();
    bq::ChildFrame::DetachViews();
}

QString CAFloorplanWindow::GetFrameTitle() const {
    QString title = bq::ToQString(LoadResString(kStrFloorPlanTitle));
    // Window number 2 appends " : 2"; with zero the title stands alone.
    if (GetWindowNumber() > 0) title += QStringLiteral(" : %1").arg(GetWindowNumber());
    return title;
}

void CAFloorplanWindow::OnSeaterChangedInView(int code, CASeater* seater, int fieldId) {
    if (m_view->IsAttached()) m_view->OnSeaterChanged(code, seater, fieldId);
}

void CAFloorplanWindow::OnSeaterChangedInPalette(int code, CASeater* seater, int /*fieldId*/) {
    // The sink receives the seater's id, not the pointer, so a null seater has nothing to pass and
    // is dropped.
    if (m_paletteSink && seater) m_paletteSink->OnSeaterChanged(code, seater->GetId());
}
