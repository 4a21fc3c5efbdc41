/*
 * Turns the floor plan's commands into changes of the model, the selection or the insertion tool,
 * and passes ids it doesn't know to the diagram controller. Command state and command execution
 * are two parallel switches over the same ids. Grid toggles write the event's settings through the
 * model, dialog commands fill a page object, let the window run it and apply the result, and
 * palette and seater commands build a component and give it to the insertion tool. The model and
 * the dialogs are looked up on each use and may be null, so handlers test for them first.
 */
#include "floorplan/CAFloorplanController.h"

#include <algorithm>

#include "common/TextUtil.h"
#include "floorplan/CAComponentProperties.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAFloorplanPages.h"
#include "floorplan/CAFloorplanSymbols.h"
#include "floorplan/CAFloorplanViewport.h"
#include "floorplan/CASeaterComponent.h"
#include "platform/core/diagram/DgCommands.h"
#include "platform/core/diagram/DgShape.h"

namespace {

// What each palette command inserts.
constexpr CAPaletteItem kPaletteItems[] = {
    {3020, 210, 0, true, false, false},     {3021, 210, 900, true, false, false},
    {3022, 211, 0, false, false, false},    {3023, 211, 900, false, false, false},
    {3024, 211, -900, false, false, false}, {3025, 211, 1800, false, false, false},
    {3026, 212, 0, true, false, false},     {3027, 212, 900, true, false, false},
    {3028, 213, 0, true, false, false},     {3029, 213, 900, true, false, false},
    {3030, 213, -900, true, false, false},  {3031, 213, 1800, true, false, false},
    {3032, 214, 0, true, true, false},      {3033, 220, 0, true, true, false},
    {3034, 221, 0, true, true, false},      {3035, 222, 0, false, false, false},
    {3036, 223, 0, false, false, false},    {3037, 224, 0, false, false, false},
    {3038, 225, 0, false, false, false},    {3039, 226, 0, false, false, false},
    {3040, 227, 0, false, false, false},    {3041, 240, 0, true, false, false},
    {3042, 241, 0, true, false, false},     {3043, 242, 0, true, true, true},
    {3044, 243, 0, true, false, false},     {3045, 244, 0, true, false, false},
    {3046, 246, 0, true, false, false},     {3047, 245, 0, true, false, false},
    {3048, 247, 0, true, false, false},
};

// Edit-right masks of the palette's flags.
constexpr std::uint32_t kScaleMask = 16, kStretchMask = 32, kContainMask = 128;

}  // namespace

CAFloorplanController::CAFloorplanController(CAFloorplanViewport& viewport) : dg::Controller(viewport) {}

// The cast needs no check at run time, because the constructor accepts nothing but a
// CAFloorplanViewport.
CAFloorplanViewport& CAFloorplanController::GetFloorplanViewport() const {
    return static_cast<CAFloorplanViewport&>(GetViewport());
}

// Null when the controller has no model or one of another class. Callers must test the result,
// since the diagram controller also works with plain models.
CAFloorplanModel* CAFloorplanController::GetFloorplanModel() const {
    return dynamic_cast<CAFloorplanModel*>(GetModel());
}

// Null when the host is missing or doesn't implement the floor-plan dialogs. The dialog commands
// are then disabled and their handlers return without doing anything.
CAFloorplanDialogs* CAFloorplanController::Dialogs() const { return dynamic_cast<CAFloorplanDialogs*>(GetHost()); }

const std::vector<int>& CAFloorplanController::CommandIds() {
    using namespace dg::cmd;
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<int> ids = {
        kSelectTool,    kFreeRotate,   kZoomTool,      kPan,          kZoom50,         kZoom75,
        kZoom100,       kZoom200,      kZoomNormal,    kZoomToFit,    kZoomSelection,  kZoomCustom,
        kPageBounds,    kNudgeDown,    kNudgeLeft,     kNudgeRight,   kNudgeUp,        kAlignTop,
        kAlignMiddle,   kAlignBottom,  kAlignLeft,     kAlignCenter,  kAlignRight,     kLayoutAcross,
        kLayoutDown,    kSameWidth,    kSameHeight,    kSameSize,     kRotateLeft,     kRotateRight,
        kFlipHorizontal, kFlipVertical, kGroup,        kUngroup,      kBringToFront,   kSendToBack,
        kBringForward,  kSendBackward, kDelete,        kSelectAll,    kGrid,           kSnapToGrid,
        kAngleSnap,     kGridProperties, kMeasurements, kSelectNext,  kSelectPrevious, kDrawLine,
        kDrawPolyline,  kDrawPolygon,  kDrawRectangle, kDrawPolycurve, kDrawClosedCurve, kDrawEllipse,
        kDrawText,      kDrawImage,    kDrawPort,     kEditVertices, kProperties,     kDefaultProperties,
        kComponents,
    };
    return ids;
}

// The tick of a grid command comes from the viewport's grid, while its toggle changes the settings
// kept by the event. Ids with no case here, Select All among them, get their state from the
// diagram controller.
dg::CommandState CAFloorplanController::GetCommandState(int id) {
    using namespace dg::cmd;
    const dg::GridSettings& g = GetViewport().GetGrid();
    switch (id) {
        case kGrid: return {true, GetFloorplanModel() != nullptr, g.visible};
        case kSnapToGrid: return {true, GetFloorplanModel() != nullptr, g.snap};
        case kAngleSnap: return {true, GetFloorplanModel() != nullptr, g.angleSnap};
        case kGridProperties: return {true, GetFloorplanModel() != nullptr && Dialogs() != nullptr, false};
        case kMeasurements: return {true, GetFloorplanModel() != nullptr && Dialogs() != nullptr, false};
        case kSelectNext:
        case kSelectPrevious: return {true, GetModel() != nullptr, false};
        case kProperties: {
            const auto& sel = GetSelection();
            return {true, Dialogs() != nullptr && !sel.empty(), false};
        }
        case kDefaultProperties: return {true, Dialogs() != nullptr && GetModel() != nullptr, false};
        case kComponents: return {true, Dialogs() != nullptr && GetModel() != nullptr, false};
        default: break;
    }
    // The whole block 3000-3099 is answered here, so none of it reaches the diagram controller. An
    // id without a table row, such as 3010, is known but disabled, and rows are enabled only in
    // design mode.
    if (id >= 3000 && id <= 3099) return {true, IsDesignMode() && FindPaletteItem(id) != nullptr, false};
    return dg::Controller::GetCommandState(id);
}

bool CAFloorplanController::OnCommand(int id) {
    using namespace dg::cmd;
    switch (id) {
        case kSelectAll: OnSelectAll(); return true;
        case kGrid: OnToggleGrid(); return true;
        case kSnapToGrid: OnToggleSnap(); return true;
        case kAngleSnap: OnToggleAngleSnap(); return true;
        case kGridProperties: OnGridProperties(); return true;
        case kMeasurements: OnMeasurements(); return true;
        case kSelectNext: OnSelectNext(); return true;
        case kSelectPrevious: OnSelectPrevious(); return true;
        case kProperties: OnProperties(); return true;
        case kDefaultProperties: OnDefaultProperties(); return true;
        case kComponents: OnComponents(); return true;
        default: break;
    }
    // The result of the insertion is dropped: an id of this block counts as handled even when
    // nothing was inserted, which keeps it from being offered to the diagram controller.
    if (id >= 3000 && id <= 3099) {
        OnInsertPaletteItem(id);
        return true;
    }
    return dg::Controller::OnCommand(id);
}

void CAFloorplanController::OnSelectAll() { SelectAllComponents(); }

void CAFloorplanController::OnToggleGrid() {
    if (CAFloorplanModel* m = GetFloorplanModel()) {
        // SetGridSettings takes all six grid values at once, so the five that stay must be read
        // fresh from the event and passed back. The negation also normalises the flag: any
        // non-zero value becomes 0, and 0 becomes 1.
        const CAFloorSettings s = m->GetHost().GetFloorSettings();
        m->SetGridSettings(!s.showGrid, s.snapToGrid, s.angleSnap, s.gridX, s.gridY, s.gridColour);
    }
}

void CAFloorplanController::OnToggleSnap() {
    if (CAFloorplanModel* m = GetFloorplanModel()) {
        const CAFloorSettings s = m->GetHost().GetFloorSettings();
        m->SetGridSettings(s.showGrid, !s.snapToGrid, s.angleSnap, s.gridX, s.gridY, s.gridColour);
    }
}

void CAFloorplanController::OnToggleAngleSnap() {
    if (CAFloorplanModel* m = GetFloorplanModel()) {
        const CAFloorSettings s = m->GetHost().GetFloorSettings();
        m->SetGridSettings(s.showGrid, s.snapToGrid, !s.angleSnap, s.gridX, s.gridY, s.gridColour);
    }
}

void CAFloorplanController::OnGridProperties() {
    CAFloorplanModel* m = GetFloorplanModel();
    CAFloorplanDialogs* dialogs = Dialogs();
    if (!m || !dialogs) return;
    // The page is a separate copy of the values, filled from the viewport. Nothing reaches the
    // model unless the dialog returns true.
    CAGridPropertiesModel page = CAGridPropertiesModel::FromViewport(GetFloorplanViewport());
    if (dialogs->RunGridProperties(page)) page.Apply(*m);
}

void CAFloorplanController::OnMeasurements() {
    CAFloorplanModel* m = GetFloorplanModel();
    CAFloorplanDialogs* dialogs = Dialogs();
    if (!m || !dialogs) return;
    CAMeasurementsModel page = CAMeasurementsModel::FromViewport(GetFloorplanViewport());
    if (!dialogs->RunMeasurements(page)) return;
    page.Apply(*m);
    // Must follow Apply, because the viewport reads the new measurements back from the model.
    GetFloorplanViewport().RefreshFromModel();
}

void CAFloorplanController::OnSelectNext() { SelectStep(1); }

void CAFloorplanController::OnSelectPrevious() { SelectStep(-1); }

// Tries up to n positions in the given direction and skips components that can't be selected. The
// last try is the starting component itself, and when none qualifies the selection stays as it is.
void CAFloorplanController::SelectStep(int step) {
    dg::CODModel* m = GetModel();
    if (!m || m->GetComponentCount() == 0) return;
    const int n = static_cast<int>(m->GetComponentCount());
    const auto& sel = GetSelection();
    // With nothing selected, Tab starts at the first and Shift+Tab at the
    // last; past either end they go round.
    const int from = sel.empty() ? (step > 0 ? -1 : n) : m->IndexOfComponent(sel.front());
    // The double modulo keeps the index within 0 to n-1 for negative steps too. With n = 3, going
    // back from 0 gives ((0 - 1) % 3 + 3) % 3 = 2. With nothing selected, a backward step starts
    // from 3 and gives 2, and a forward step starts from -1 and gives 0.
    for (int k = 1; k <= n; ++k) {
        dg::CODComponent* c = m->GetComponent(static_cast<std::size_t>(((from + step * k) % n + n) % n));
        if (CanSelect(*c)) {
            SelectAndShowComponent(c);
            return;
        }
    }
}

// --- Properties and the Components dialog ---

void CAFloorplanController::OnProperties() {
    CAFloorplanModel* model = GetFloorplanModel();
    CAFloorplanDialogs* dialogs = Dialogs();
    // A copy of the selection, so that the sheet's list stays the same while edits are applied and
    // the controller's own selection may change.
    const std::vector<dg::CODComponent*> sel = GetSelection();
    if (!model || !dialogs || sel.empty()) return;
    CancelTool();
    CAComponentPropertiesSheet sheet(*model, sel, model->GetHost().GetEvent());
    // Shared by the Apply button and OK. A null command means there is nothing to change, so no
    // edit is made, but the sheet is rebased in either case. The lambda refers to the local sheet,
    // so the dialog must not keep it after RunComponentProperties returns.
    auto apply = [&] {
        if (std::unique_ptr<dg::Edit> edit = sheet.BuildChangeCommand()) ApplyEdit(std::move(edit));
        sheet.Rebase();
        GetViewport().InvalidateAll();
    };
    if (dialogs->RunComponentProperties(sheet, apply)) apply();
    GetViewport().InvalidateAll();
}

void CAFloorplanController::OnDefaultProperties() {
    if (CAFloorplanDialogs* dialogs = Dialogs()) {
        // The dialog works on a copy, so cancelling leaves the defaults for new shapes untouched.
        dg::DrawDefaults defaults = GetDrawDefaults();
        if (dialogs->RunDefaultProperties(defaults)) GetDrawDefaults() = defaults;
    }
}

void CAFloorplanController::OnComponents() {
    CAFloorplanModel* model = GetFloorplanModel();
    CAFloorplanDialogs* dialogs = Dialogs();
    if (!model || !dialogs) return;
    CAComponentsList list(*model);
    dialogs->RunComponents(list, *this);
}

const dg::TextMeasurer& CAFloorplanController::GetTextMeasurer() const {
    if (const CAFloorplanModel* m = GetFloorplanModel()) return m->GetTextMeasurer();
    return dg::Controller::GetTextMeasurer();
}

// --- Palette insertion ---

const CAPaletteItem* CAFloorplanController::FindPaletteItem(int command) {
    // Searched rather than computed from the id, because commands and symbols don't run in step:
    // 3020 and 3021 share symbol 210, and 3046 inserts 246 while 3047 inserts 245.
    for (const CAPaletteItem& item : kPaletteItems)
        if (item.command == command) return &item;
    return nullptr;
}

bool CAFloorplanController::OnInsertPaletteItem(int command) {
    if (command < kFirstPaletteCommand || command > kLastPaletteCommand) return false;
    return InsertPaletteComponent(command);
}

// Builds the symbol in a fixed order: contents first, then the turn, which needs the bounds of
// those contents, then the edit rights, and last the hand-over to the insertion tool. Until then
// the unique_ptr owns the symbol, so an early return frees it.
bool CAFloorplanController::InsertPaletteComponent(int command) {
    const CAPaletteItem* item = FindPaletteItem(command);
    CAFloorplanModel* model = GetFloorplanModel();
    if (!item || !model) return false;
    auto symbol = std::make_unique<dg::CODSymbolComponent>();
    if (!symbol->CreateFromResource(model->GetSymbolSource(), item->symbolId)) return false;
    // The type name is the string resource with the same id as the symbol, so a new palette symbol
    // needs a string under its own number.
    symbol->SetType(LoadResString(item->symbolId));
    // Takes multiples of 900 of either sign: -900 / 900 is -1 quarter turn and 1800 / 900 is 2. A
    // rotation of 0 sets no transform at all.
    if (item->rotation % 900 == 0 && item->rotation != 0) {
        // Quarter and half turns are exact, about the symbol's centre.
        const dg::BoundsF b = symbol->GetBoundsF();
        symbol->SetTransform(dg::QuarterTurn(item->rotation / 900, dg::CentreOf(b)));
    } else if (item->rotation != 0) {
        const dg::BoundsF b = symbol->GetBoundsF();
        const dg::PointF c = dg::CentreOf(b);
        symbol->SetTransform(dg::Transform::Rotation(item->rotation / 10.0, c.x, c.y));
    }
    // A row marked stretchable keeps the rights the symbol came with. Command 3022 is neither
    // stretchable nor scalable, so the mask is 16 | 32 = 48 and both rights are set to 0.
    if (!item->stretchable) symbol->ApplyEditProperties(item->scalable ? kStretchMask : kScaleMask | kStretchMask, 0);
    if (item->container) symbol->ApplyEditProperties(kContainMask, kContainMask);
    return BeginInsert(std::move(symbol));
}

// --- Seaters ---

void CAFloorplanController::ShowOrPlaceSeater(std::int32_t seaterId) {
    CAFloorplanModel* model = GetFloorplanModel();
    if (!model) return;
    if (CASeaterComponent* c = model->FindSeaterComponent(seaterId)) {
        CancelTool();
        // The seater's component may sit inside groups. Climbing until the parent is the model
        // selects the outermost group, as selection here works on top-level components.
        dg::CODComponent* top = c;
        while (top->GetParent() && top->GetParent() != model) top = top->GetParent();
        SelectAndShowComponent(top);
        return;
    }
    PlaceSeater(seaterId);
}

bool CAFloorplanController::PlaceSeater(std::int32_t seaterId) {
    CAFloorplanModel* model = GetFloorplanModel();
    if (!model || !IsDesignMode()) return false;
    // The component gets its shape from the seater type before it reaches the insertion tool. When
    // that fails it is freed here and no tool starts.
    auto c = std::make_unique<CASeaterComponent>(seaterId, model);
    if (!c->ApplySeaterType()) return false;
    return BeginInsert(std::move(c));
}

// Only the component itself is tested: a group that holds seaters is not a CASeaterComponent and
// goes to the diagram controller like other components.
dg::PointF CAFloorplanController::SnapToGrid(const dg::CODComponent& c, const dg::BoundsF& start, dg::PointF offset) {
    // Seaters are placed where the user puts them: their size comes from
    // the seater type, not from the grid, and snapping them would push
    // neighbouring tables apart or together.
    if (dynamic_cast<const CASeaterComponent*>(&c)) return offset;
    return dg::Controller::SnapToGrid(c, start, offset);
}

void CAFloorplanController::RefitLabels(dg::CODComponent& c) {
    CAFloorplanModel* model = GetFloorplanModel();
    if (!model) {
        dg::Controller::RefitLabels(c);
        return;
    }
    // Held in a std::function because a lambda can't name itself to recurse. It goes down through
    // the children, so labels of symbols nested in groups are fitted too, with the model's fonts.
    std::function<void(dg::CODComponent&)> refit = [&](dg::CODComponent& part) {
        if (auto* s = dynamic_cast<dg::CODSymbolComponent*>(&part))
            for (std::size_t i = 0; i < s->GetLabelCount(); ++i) s->GetLabel(i)->FitToText(model->GetTextMeasurer());
        for (std::size_t i = 0; i < part.GetChildCount(); ++i) refit(*part.GetChild(i));
    };
    refit(c);
}
