/*
 * Turns mouse, wheel, key and command input into selection changes and edits of the diagram model
 * shown in a viewport. A press is first held as pending and becomes a drag only once the pointer
 * has travelled far enough; the drag then changes components live and records a single reverse
 * edit on release. Command operations change the model at once and go through the same Record
 * step, which takes the reverse edit together with whether the model was already modified before
 * the change. Components are held as raw pointers, so GetSelection drops those the viewport no
 * longer lists before handing the selection out.
 */
#include "platform/core/diagram/DgController.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/diagram/DgCommands.h"
#include "platform/core/diagram/DgHitTest.h"
#include "platform/core/diagram/DgPropertyEdit.h"
#include "platform/core/diagram/DgShape.h"
#include "platform/core/diagram/DgSymbol.h"

namespace dg {

namespace {
// A press becomes a drag once the pointer has gone this many pixels.
constexpr double kDragThreshold = 3;
// Pixels of the pointer's reach when picking lines.
constexpr double kPickTolerance = 3;
// Pixels scrolled by one step of the wheel.
constexpr double kWheelStep = 48;
// Zoom factor of one wheel step with Control, and of a click of the zoom tool.
constexpr double kWheelZoom = 1.25;
constexpr double kClickZoom = 2.0;

using Flag = CODEditProperties::Flag;

// An empty list sends no hint at all, so callers may pass whatever they collected without checking
// it first. DragTo relies on this when no component has moved to a new place.
void BroadcastList(CODModel& model, int code, std::vector<CODComponent*> list) {
    if (list.empty()) return;
    UpdateHint hint;
    hint.code = code;
    hint.components = std::move(list);
    model.Broadcast(hint);
}

// Adds up the bounds the viewport holds for each component. Components without an entry are passed
// over, and if none has one the result is a default BoundsF.
BoundsF UnionOf(Viewport& vp, const std::vector<CODComponent*>& list) {
    BoundsF b;
    for (CODComponent* c : list)
        if (const auto* e = vp.FindEntry(c)) b.Add(e->bounds);
    return b;
}

// A centre that keeps whole logical units whole under quarter turns and flips.
PointF TurnCentre(const BoundsF& b) {
    // The sum of the edges is rounded, not the centre itself, so the centre may fall on a half
    // unit. Edges at 1 and 6.2 add up to 7.2, which rounds to 7 and gives 3.5.
    return {std::round(b.left + b.right) / 2.0, std::round(b.top + b.bottom) / 2.0};
}

// Angles that are multiples of 90 degrees, to within a tiny tolerance, go through QuarterTurn with
// a whole count instead of the general rotation. An angle of 180 gives 2 quarters; 45 gives 0.5,
// which is not whole, so it takes the general path.
Transform Rotation(double degrees, PointF about) {
    const double quarters = degrees / 90.0;
    if (std::fabs(quarters - std::round(quarters)) < 1e-9) return QuarterTurn(static_cast<int>(std::round(quarters)), about);
    return Transform::Rotation(degrees, about.x, about.y);
}

// One shared measurer, built on the first call and kept until the program ends.
const TextMeasurer& DefaultMeasurer() {
    static const TextMeasurer m;
    return m;
}

// Calls f for the labels of c if it is a symbol, then goes down through the children, so labels of
// symbols nested in groups at any depth are reached too.
void ForEachLabel(CODComponent& c, const std::function<void(CODLabelComponent&)>& f) {
    if (auto* s = dynamic_cast<CODSymbolComponent*>(&c))
        for (std::size_t i = 0; i < s->GetLabelCount(); ++i) f(*s->GetLabel(i));
    for (std::size_t i = 0; i < c.GetChildCount(); ++i) ForEachLabel(*c.GetChild(i), f);
}
}  // namespace

Controller::Controller(Viewport& viewport) : viewport_(viewport) {}

Controller::~Controller() = default;

// The pick tolerance is fixed in pixels, so its logical length is worked out again on each call
// and follows the current zoom.
double Controller::Tolerance() const { return viewport_.ToLogicalLength(kPickTolerance); }

// --- Edit rights ---

bool Controller::ModelAllows(int flag) const {
    // Without a model nothing is allowed. ReadOnly on the model overrides every other flag,
    // whatever the flag asked for is set to.
    const CODModel* m = GetModel();
    if (!m) return false;
    const CODEditProperties e = m->GetEditProperties();
    return !e.Get(Flag::ReadOnly) && e.Get(static_cast<Flag>(flag));
}

// Selecting needs design mode, the model's consent and the component's own flag. The component's
// ReadOnly flag is not consulted here, so a read-only component can still be selected although
// Editable then refuses to move, turn or resize it.
bool Controller::CanSelect(const CODComponent& c) const {
    return designMode_ && ModelAllows(Flag::CanSelect) && c.GetEditProperties().Get(Flag::CanSelect);
}

namespace {
// The component's counterpart of ModelAllows: its own ReadOnly flag overrides the right asked for.
bool Editable(const CODComponent& c, Flag f) {
    const CODEditProperties e = c.GetEditProperties();
    return !e.Get(Flag::ReadOnly) && e.Get(f);
}
}  // namespace

// The rights to move, rotate, scale and stretch all build on CanSelect, so turning off design mode
// or selection takes them away as well. After that both the model and the component must grant the
// specific flag.
bool Controller::CanMove(const CODComponent& c) const {
    return CanSelect(c) && ModelAllows(Flag::CanMove) && Editable(c, Flag::CanMove);
}
bool Controller::CanRotate(const CODComponent& c) const {
    return CanSelect(c) && ModelAllows(Flag::CanRotate) && Editable(c, Flag::CanRotate);
}
bool Controller::CanScale(const CODComponent& c) const {
    return CanSelect(c) && ModelAllows(Flag::CanScale) && Editable(c, Flag::CanScale);
}
bool Controller::CanStretch(const CODComponent& c) const {
    return CanSelect(c) && ModelAllows(Flag::CanStretch) && Editable(c, Flag::CanStretch);
}
// There is no flag of its own for deleting: a component that can be selected and is not read-only
// may be deleted. Grouping and ungrouping ask for this right too, since both remove the originals.
bool Controller::CanDelete(const CODComponent& c) const {
    return CanSelect(c) && ModelAllows(Flag::CanSelect) && !c.GetEditProperties().Get(Flag::ReadOnly);
}

// --- Selection ---

void Controller::PruneSelection() {
    // Tests the pointers against the viewport without dereferencing them here, so entries that
    // have left the top level are dropped before a caller reads through them.
    std::erase_if(selection_, [&](CODComponent* c) { return !viewport_.IsTopLevel(c); });
}

// Returns a reference to the live list, not a copy. Its contents change with the next Select or
// removal, so code that builds a new selection from it copies it first, as ClickSelect does.
const std::vector<CODComponent*>& Controller::GetSelection() {
    PruneSelection();
    return selection_;
}

bool Controller::IsSelected(const CODComponent* c) const {
    return c && std::find(selection_.begin(), selection_.end(), c) != selection_.end();
}

// Repaints the area of each selected component, widened by the size of a handle so that the
// handles sticking out past the edges are covered. The drawn area and the bounds are joined
// because either may reach further than the other.
void Controller::InvalidateSelection() {
    const double reach = viewport_.ToLogicalLength(kHandleSize);
    for (CODComponent* c : selection_)
        if (const auto* e = viewport_.FindEntry(c)) {
            BoundsF b = e->drawn;
            b.Add(e->bounds);
            viewport_.Invalidate(Inflated(b, reach));
        }
}

// Replaces the selection with the components that are top level and selectable, dropping nulls and
// duplicates. The first occurrence of a duplicate is kept, so the order of the input survives;
// that matters because the first selected component is the anchor for aligning and sizing.
// Invalidating before and after the swap repaints both the old handles and the new ones.
void Controller::Select(const std::vector<CODComponent*>& components) {
    PruneSelection();
    InvalidateSelection();
    std::vector<CODComponent*> next;
    for (CODComponent* c : components)
        if (c && viewport_.IsTopLevel(c) && CanSelect(*c) && std::find(next.begin(), next.end(), c) == next.end())
            next.push_back(c);
    selection_ = std::move(next);
    InvalidateSelection();
}

// The bounds are read back after Select, so components that were refused do not affect what is
// scrolled into view.
void Controller::SelectAndShow(const std::vector<CODComponent*>& components) {
    Select(components);
    viewport_.EnsureVisible(GetSelectionBounds());
}

void Controller::SelectAllComponents() {
    CancelTool();
    if (!designMode_ || !GetModel() || !ModelAllows(Flag::CanSelect)) return;
    // Starting from the current selection keeps its first component in front, and so keeps the
    // anchor of AlignSelection and MakeSameSize. The entries already selected are appended a
    // second time here and dropped as duplicates by Select.
    std::vector<CODComponent*> all = GetSelection();
    for (const auto& e : viewport_.GetEntries()) all.push_back(e.component);
    Select(all);
}

BoundsF Controller::GetSelectionBounds() { return UnionOf(viewport_, GetSelection()); }

// Filters the selection by one of the Can... methods, passed as a member pointer. The order of
// selection is kept.
std::vector<CODComponent*> Controller::SelectedWhere(bool (Controller::*right)(const CODComponent&) const) {
    std::vector<CODComponent*> out;
    for (CODComponent* c : GetSelection())
        if ((this->*right)(*c)) out.push_back(c);
    return out;
}

// Stretching offers all eight handles, while scaling alone offers only the corners, because a side
// handle would change one dimension without the other. A component with neither right shows none
// and cannot be resized with the mouse.
std::vector<int> Controller::HandlesOf(const CODComponent& c) const {
    if (CanStretch(c)) return {kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft, kLeft};
    if (CanScale(c)) return {kTopLeft, kTopRight, kBottomRight, kBottomLeft};
    return {};
}

// Finds the handle under a pointer position given in device pixels. The reach is half a handle
// plus one pixel, measured after converting each handle point to the device, so it does not change
// with the zoom. The selection is searched from its end, so where handles overlap the one selected
// last wins. The owner is written only on a hit and may be null.
int Controller::HandleAt(PointF device, CODComponent** owner) {
    const double reach = kHandleSize / 2 + 1;
    const auto& sel = GetSelection();
    for (auto it = sel.rbegin(); it != sel.rend(); ++it) {
        const auto* e = viewport_.FindEntry(*it);
        if (!e) continue;
        const auto points = HandlePoints(e->bounds);
        for (int h : HandlesOf(**it)) {
            const PointF d = viewport_.ToDevice(points[h]);
            if (std::fabs(d.x - device.x) <= reach && std::fabs(d.y - device.y) <= reach) {
                if (owner) *owner = *it;
                return h;
            }
        }
    }
    return kNoHandle;
}

// Gives the rectangle between the press and the last pointer position while a band is being drawn,
// and default bounds at any other time.
BoundsF Controller::GetBand() const {
    if (drag_ != Drag::RubberBand && drag_ != Drag::ZoomBox) return {};
    return BoundsOf(pressLogical_, lastLogical_);
}

// --- Tools ---

void Controller::SetTool(Tool tool) {
    // Work under way is closed before the tool changes. A drag, even one still pending, is undone
    // by AbortDrag, which reads drag_ and dragBefore_ and so has to run while they still describe
    // it.
    if (drag_ != Drag::None) AbortDrag();
    // A component waiting to be placed survives only a switch to the Insert tool. DropPending
    // depends on this rule when it picks its way back to the Select tool.
    if (tool != Tool::Insert) pending_.reset();
    if (draft_) {
        // The draft is repainted before it is dropped, since its area cannot be worked out from it
        // afterwards.
        InvalidateDraft();
        draft_.reset();
    }
    // Both entering and leaving vertex editing change what is drawn for the target, so either
    // direction repaints it.
    if (tool_ == Tool::EditVertices || tool == Tool::EditVertices) InvalidateTarget();
    if (vertexBefore_ && vertexMoved_) {
        // A vertex drag cut short keeps what it did as a step of its own.
        Record(std::move(vertexBefore_), dragModelWasModified_);
    }
    vertex_ = -1;
    vertexMoved_ = false;
    vertexBefore_.reset();
    tool_ = tool;
    // The cursor is refreshed from the last known pointer position, because a tool may be changed
    // by key or command with no mouse movement following.
    if (auto* d = viewport_.GetDisplay()) d->SetCursorShape(CursorAt(lastDevice_, lastFlags_));
}

void Controller::CancelTool() { SetTool(Tool::Select); }

// Takes ownership of the component and holds it until the next left press places it. When it
// returns false the component is destroyed with the argument. The tool is set first, which also
// closes whatever was under way, and a component already waiting is then replaced.
bool Controller::BeginInsert(std::unique_ptr<CODComponent> component) {
    if (!component || !designMode_ || !GetModel()) return false;
    SetTool(Tool::Insert);
    pending_ = std::move(component);
    return true;
}

// Places the waiting component with its centre at the pointer and returns to the Select tool.
void Controller::DropPending(PointF p, int /*flags*/) {
    CODModel* model = GetModel();
    if (!pending_ || !model) {
        CancelTool();
        return;
    }
    const BoundsF b = pending_->GetBoundsF();
    const PointF centre = b.empty ? PointF{} : CentreOf(b);
    // The offset is rounded to whole logical units: with the centre at 12.5 and the pointer at 40,
    // the offset 27.5 becomes 28. Snapping follows and, when it is on, replaces this offset with
    // one that brings the top left corner to the grid.
    PointF offset{std::round(p.x - centre.x), std::round(p.y - centre.y)};
    offset = SnapToGrid(*pending_, b, offset);
    pending_->Translate(offset.x, offset.y);
    // The tool is set directly here because SetTool would reset pending_ before it could be handed
    // to the model.
    tool_ = Tool::Select;
    InsertAsStep(std::move(pending_));
}

// Inserts the component, records its removal as the reverse step and selects it. The id is read
// from the inserted component, and the modified state before the insertion, since Record marks the
// model as modified. Returns null if there is no model or no component.
CODComponent* Controller::InsertAsStep(std::unique_ptr<CODComponent> component) {
    CODModel* model = GetModel();
    if (!model || !component) return nullptr;
    const bool wasModified = model->IsModified();
    CODComponent* in = model->InsertComponent(std::move(component));
    BroadcastList(*model, kUpdateInserted, {in});
    Record(std::make_unique<RemoveEdit>(std::vector<std::uint32_t>{in->GetId()}), wasModified);
    Select({in});
    return in;
}

// Applies an edit and records the reverse that Apply returns. A missing reverse, or a composite or
// property reverse that is empty, means there is nothing to undo: no step is recorded and the
// result is false.
bool Controller::ApplyEdit(std::unique_ptr<Edit> edit) {
    CODModel* model = GetModel();
    if (!model || !edit) return false;
    const bool wasModified = model->IsModified();
    std::unique_ptr<Edit> reverse = edit->Apply(*model);
    if (!reverse) return false;
    if (auto* composite = dynamic_cast<CompositeEdit*>(reverse.get()); composite && composite->IsEmpty()) return false;
    if (auto* properties = dynamic_cast<PropertyEdit*>(reverse.get()); properties && properties->IsEmpty()) return false;
    Record(std::move(reverse), wasModified);
    return true;
}

// --- Mouse ---

void Controller::OnMouseDown(PointF device, int flags) {
    lastDevice_ = device;
    lastFlags_ = flags;
    const PointF p = viewport_.ToLogical(device);
    lastLogical_ = p;
    if (!(flags & kLeftButton) || drag_ != Drag::None || !GetModel()) return;
    pressDevice_ = device;
    pressLogical_ = p;
    pressHit_ = nullptr;
    pendingKind_ = Drag::None;
    switch (tool_) {
        case Tool::Insert:
            DropPending(p, flags);
            return;
        case Tool::Pan:
            drag_ = Drag::Pan;
            return;
        case Tool::Zoom:
            pendingKind_ = Drag::ZoomBox;
            drag_ = Drag::Pending;
            return;
        case Tool::Draw:
            DrawMouseDown(p, flags);
            return;
        case Tool::EditVertices:
            VertexMouseDown(device, p, flags);
            return;
        case Tool::Rotate: {
            CODComponent* hit = viewport_.ComponentAt(p, Tolerance());
            // A press on an unselected component picks it for turning. A press on empty ground
            // leaves the selection as it is, so the selected components can be turned by dragging
            // from anywhere.
            if (hit && !IsSelected(hit) && CanSelect(*hit)) Select({hit});
            if (!SelectedWhere(&Controller::CanRotate).empty()) pendingKind_ = Drag::Rotate;
            drag_ = Drag::Pending;
            return;
        }
        case Tool::Select:
            break;
    }
    CODComponent* owner = nullptr;
    // Handles are tested before components, so a handle that lies over another component can still
    // be grabbed.
    const int handle = HandleAt(device, &owner);
    if (handle != kNoHandle) {
        handle_ = handle;
        pressHit_ = owner;
        pendingKind_ = Drag::Resize;
        drag_ = Drag::Pending;
        return;
    }
    CODComponent* hit = viewport_.ComponentAt(p, Tolerance());
    if (hit && !CanSelect(*hit)) hit = nullptr;
    ClickSelect(hit, flags);
    drag_ = Drag::Pending;
}

// Settles the selection at the press and decides what a drag from here would do. Empty ground
// starts a rubber band, which adds to the selection if Shift or Control is held. A component
// toggled out of the selection leaves pendingKind_ at None, so dragging on from it moves nothing.
void Controller::ClickSelect(CODComponent* hit, int flags) {
    const bool toggle = (flags & (kShift | kControl)) != 0;
    pressHit_ = hit;
    // Noted before the selection changes below. OnMouseUp needs to know whether the component was
    // already selected to tell a narrowing click from a first click.
    pressWasSelected_ = IsSelected(hit);
    if (!hit) {
        if (!toggle) ClearSelection();
        bandAdds_ = toggle;
        pendingKind_ = Drag::RubberBand;
        return;
    }
    if (toggle) {
        std::vector<CODComponent*> next = GetSelection();
        if (pressWasSelected_) std::erase(next, hit);
        else next.push_back(hit);
        Select(next);
    } else if (!pressWasSelected_) {
        Select({hit});
    }
    pendingKind_ = IsSelected(hit) ? Drag::Move : Drag::None;
}

void Controller::OnMouseMove(PointF device, int flags) {
    const PointF before = lastDevice_;
    lastDevice_ = device;
    lastFlags_ = flags;
    const PointF p = viewport_.ToLogical(device);
    // Panning uses the device distance from the previous event, not from the press. Scrolling
    // changes which logical point lies under the pointer, so lastLogical_ is worked out again
    // after it.
    if (drag_ == Drag::Pan) {
        viewport_.ScrollByDevice(before.x - device.x, before.y - device.y);
        lastLogical_ = viewport_.ToLogical(device);
        return;
    }
    lastLogical_ = p;
    // Drawing and vertex editing follow the pointer through methods of their own and never reach
    // the pending and drag steps below.
    if (tool_ == Tool::Draw || tool_ == Tool::EditVertices) {
        if (tool_ == Tool::Draw) DrawMouseMove(p, flags);
        else VertexMouseMove(p, flags);
        if (auto* d = viewport_.GetDisplay()) d->SetCursorShape(CursorAt(device, flags));
        return;
    }
    if (drag_ == Drag::Pending) {
        // The distance is measured in a straight line: 2 pixels each way is about 2.83 and stays a
        // click, while 3 pixels along one axis starts the drag.
        if (std::hypot(device.x - pressDevice_.x, device.y - pressDevice_.y) < kDragThreshold) return;
        // StartDrag may leave drag_ at Pending when there is nothing to drag. The check that
        // follows then skips DragTo, and the release still counts as a click.
        StartDrag(p, flags);
    }
    if (drag_ != Drag::None && drag_ != Drag::Pending) DragTo(p, flags);
    if (auto* d = viewport_.GetDisplay()) d->SetCursorShape(CursorAt(device, flags));
}

void Controller::OnMouseUp(PointF device, int flags) {
    lastDevice_ = device;
    lastFlags_ = flags;
    const PointF p = viewport_.ToLogical(device);
    // Drawing and vertex editing are handled by tool, before drag_ is looked at, just as in
    // OnMouseMove.
    if (tool_ == Tool::Draw) {
        DrawMouseUp(p, flags);
        return;
    }
    if (tool_ == Tool::EditVertices) {
        VertexMouseUp(p, flags);
        return;
    }
    if (drag_ == Drag::Pending) {
        // The press never became a drag, so it is finished as a click. The selection was already
        // set on the press; only narrowing it to one component had to wait, since a drag from that
        // component should move the whole selection.
        drag_ = Drag::None;
        // A click on one of several selected components picks it alone.
        if (tool_ == Tool::Select && pendingKind_ == Drag::Move && pressWasSelected_ &&
            !(flags & (kShift | kControl)) && GetSelection().size() > 1)
            Select({pressHit_});
        if (tool_ == Tool::Zoom)
            viewport_.ZoomAbout(viewport_.GetZoom() * ((flags & kShift) ? 1 / kClickZoom : kClickZoom), device);
        return;
    }
    if (drag_ == Drag::Pan) {
        drag_ = Drag::None;
        return;
    }
    if (drag_ != Drag::None) {
        lastLogical_ = p;
        EndDrag(p, flags);
    }
}

// With Control the zoom is multiplied by 1.25 per step about the pointer, so two steps forward
// take 100 to 156.25 and two steps back return it. Otherwise the wheel scrolls, sideways if the
// wheel is horizontal or Shift is held. Steps are negated, so two positive steps scroll by -96
// pixels.
void Controller::OnWheel(PointF device, double steps, bool horizontal, int flags) {
    if (flags & kControl) {
        viewport_.ZoomAbout(viewport_.GetZoom() * std::pow(kWheelZoom, steps), device);
        return;
    }
    if (horizontal || (flags & kShift)) viewport_.ScrollByDevice(-steps * kWheelStep, 0);
    else viewport_.ScrollByDevice(0, -steps * kWheelStep);
}

// Returns whether the key was used, so a false result leaves it to the caller. Return and
// Backspace are used only while a fitting draft exists; Tab is taken without doing anything.
bool Controller::OnKeyDown(int key, int flags, int repeat) {
    switch (key) {
        case kKeyTab:
            return true;
        case kKeyShift:
        case kKeyControl:
            // The feedback under way follows the modifier at once.
            if (repeat == 1) OnMouseMove(lastDevice_, (lastFlags_ & ~(kShift | kControl)) | (flags & (kShift | kControl)) |
                                                           (key == kKeyShift ? kShift : kControl));
            return true;
        case kKeyPageUp:
            // A page is the full height of the display, in device pixels.
            viewport_.ScrollByDevice(0, -viewport_.GetDisplayHeight());
            return true;
        case kKeyPageDown:
            viewport_.ScrollByDevice(0, viewport_.GetDisplayHeight());
            return true;
        case kKeyEscape:
            // Going through CancelTool also undoes a drag under way and drops a draft or a
            // component waiting to be placed.
            CancelTool();
            return true;
        case kKeyReturn:
            if (tool_ != Tool::Draw || !draft_ || !draft_->IsStarted()) return false;
            FinishDraft(false);
            return true;
        case kKeyBackspace:
            if (tool_ != Tool::Draw || !draft_ || !IsPointByPointShape(draft_->Shape())) return false;
            // Repainted before and after the change, so both the outline with the point and the
            // one without it are covered.
            InvalidateDraft();
            // Past the first point, the shape starts afresh.
            if (!draft_->RemoveLastPoint()) {
                // The shape is copied out first, because emplace destroys the old draft before it
                // builds the new one.
                const DrawShape shape = draft_->Shape();
                draft_.emplace(shape);
            }
            InvalidateDraft();
            return true;
        default:
            return false;
    }
}

// Replays the last mouse move with the modifiers as they are after the release, the counterpart of
// the key press. A constraint held by Shift is thus lifted without the pointer having to move.
bool Controller::OnKeyUp(int key, int flags) {
    if (key != kKeyShift && key != kKeyControl) return false;
    OnMouseMove(lastDevice_, (lastFlags_ & ~(kShift | kControl)) | (flags & (kShift | kControl)));
    return true;
}

// Most tools have a fixed cursor. For the Select tool a resize keeps the cursor of the handle that
// was grabbed, even if the pointer strays from it; only when no drag is under way are handles and
// components looked up under the pointer.
CursorShape Controller::CursorAt(PointF device, int /*flags*/) {
    switch (tool_) {
        case Tool::Insert: return CursorShape::Insert;
        case Tool::Pan: return drag_ == Drag::Pan ? CursorShape::ClosedHand : CursorShape::OpenHand;
        case Tool::Zoom: return CursorShape::Zoom;
        case Tool::Rotate: return CursorShape::Rotate;
        case Tool::Draw: return CursorShape::Insert;
        case Tool::EditVertices: return VertexAt(device) >= 0 ? CursorShape::Move : CursorShape::Arrow;
        case Tool::Select: break;
    }
    int handle = drag_ == Drag::Resize ? handle_ : kNoHandle;
    if (drag_ == Drag::Move) return CursorShape::Move;
    if (drag_ == Drag::None) handle = HandleAt(device, nullptr);
    switch (handle) {
        case kTopLeft:
        case kBottomRight: return CursorShape::SizeDiagonal;
        case kTopRight:
        case kBottomLeft: return CursorShape::SizeAntiDiagonal;
        case kTop:
        case kBottom: return CursorShape::SizeVertical;
        case kLeft:
        case kRight: return CursorShape::SizeHorizontal;
        default: break;
    }
    if (drag_ == Drag::None)
        if (CODComponent* hit = viewport_.ComponentAt(viewport_.ToLogical(device), Tolerance()))
            if (CanMove(*hit)) return CursorShape::Move;
    return CursorShape::Arrow;
}

// --- Dragging ---

std::vector<CODComponent*> Controller::GetPendingDragged() {
    if (drag_ != Drag::Pending) return {};
    switch (pendingKind_) {
        case Drag::Move: return SelectedWhere(&Controller::CanMove);
        case Drag::Resize:
            if (pressHit_ && viewport_.IsTopLevel(pressHit_)) return {pressHit_};
            return {};
        case Drag::Rotate: return SelectedWhere(&Controller::CanRotate);
        default: return {};
    }
}

// Freezes the starting state of the drag: bounds, transforms, the edit that restores them and the
// modified flag. DragTo then works from these values at every move instead of building on the
// previous one, so rounding and snapping do not add up. A band has no such state and begins at
// once.
void Controller::StartDrag(PointF p, int flags) {
    CODModel* model = GetModel();
    if (!model) return;
    dragged_ = GetPendingDragged();
    switch (pendingKind_) {
        case Drag::Move:
        case Drag::Resize:
        case Drag::Rotate:
            break;
        case Drag::RubberBand:
        case Drag::ZoomBox:
            drag_ = pendingKind_;
            bandLast_ = pressLogical_;
            DragTo(p, flags);
            return;
        default:
            return;  // nothing to drag: the press stays a click
    }
    // With nothing that may be moved or turned, drag_ stays at Pending and the model is left
    // untouched.
    if (dragged_.empty()) return;
    dragStart_.clear();
    dragTransforms_.clear();
    for (CODComponent* c : dragged_) {
        // Relies on every dragged component having a viewport entry. GetPendingDragged supplies
        // only components that passed the top-level test.
        dragStart_.push_back(viewport_.FindEntry(c)->bounds);
        dragTransforms_.push_back(c->GetTransform());
    }
    // The remembered offsets start at zero, as resizeNow_ starts at the old bounds and rotateNow_
    // at 0. They stand for what is already applied, so DragTo can skip a move that changes
    // nothing.
    dragOffset_.assign(dragged_.size(), PointF{});
    dragBefore_ = GeometryEdit::Capture(dragged_);
    dragModelWasModified_ = model->IsModified();
    resizeNow_ = dragStart_.front();
    rotateCentre_ = TurnCentre(UnionOf(viewport_, dragged_));
    // Angles count from the press, not from where the drag was recognised, so the turn includes
    // the few pixels travelled before the threshold.
    rotateStart_ = AngleAround(rotateCentre_, pressLogical_);
    rotateNow_ = 0;
    drag_ = pendingKind_;
}

void Controller::DragTo(PointF p, int flags) {
    // Measured from the press for the same reason, so the component does not lag behind the
    // pointer by the threshold.
    const PointF raw{p.x - pressLogical_.x, p.y - pressLogical_.y};
    switch (drag_) {
        case Drag::Move: {
            const PointF delta = DragDelta(raw, (flags & kShift) != 0);
            std::vector<CODComponent*> moved;
            for (std::size_t i = 0; i < dragged_.size(); ++i) {
                // Each component is snapped by its own starting corner, so with the snap on,
                // several components may travel slightly different distances. One whose offset is
                // unchanged since the last move is neither transformed nor reported.
                const PointF want = SnapToGrid(*dragged_[i], dragStart_[i], delta);
                if (want.x == dragOffset_[i].x && want.y == dragOffset_[i].y) continue;
                dragOffset_[i] = want;
                dragged_[i]->SetTransform(dragTransforms_[i].Then(Transform::Translation(want.x, want.y)));
                moved.push_back(dragged_[i]);
            }
            Changed(moved);
            break;
        }
        case Drag::Resize: {
            CODComponent* c = dragged_.front();
            const BoundsF& start = dragStart_.front();
            const PointF at = HandlePoints(start)[handle_];
            // The handle's own point is passed as a box without size, so the handle is what snaps
            // to the grid and not the top left corner. Shift is not passed to DragDelta because
            // during a resize it decides keep below.
            const PointF offset = SnapToGrid(*c, BoundsOf(at, at), DragDelta(raw, false));
            // A component that may be scaled but not stretched always resizes with keep set; for
            // the others Shift turns it on.
            const bool keep = !CanStretch(*c) || (flags & kShift);
            const BoundsF next = ResizeBounds(start, handle_, offset, keep);
            if (next.left == resizeNow_.left && next.top == resizeNow_.top && next.right == resizeNow_.right &&
                next.bottom == resizeNow_.bottom)
                break;
            resizeNow_ = next;
            // The map from the starting bounds to the new ones is applied after the starting
            // transform, never after the current one. The labels are refitted next, before the
            // change is announced.
            c->SetTransform(dragTransforms_.front().Then(MapBounds(start, next)));
            RefitLabels(*c);
            Changed({c});
            break;
        }
        case Drag::Rotate: {
            double angle = AngleAround(rotateCentre_, p) - rotateStart_;
            // What is snapped is the turn since the press, not the final direction of any
            // component.
            if (viewport_.GetGrid().angleSnap) angle = SnapAngle(angle);
            if (angle != rotateNow_) ApplyRotation(angle);
            break;
        }
        case Drag::RubberBand:
        case Drag::ZoomBox: {
            // The band is repainted where it was and where it is now.
            const double reach = viewport_.ToLogicalLength(2);
            viewport_.Invalidate(Inflated(BoundsOf(pressLogical_, bandLast_), reach));
            viewport_.Invalidate(Inflated(BoundsOf(pressLogical_, p), reach));
            bandLast_ = p;
            break;
        }
        default:
            break;
    }
}

// Applies the whole turn so far to the starting transforms, so calling it again with another angle
// replaces the earlier turn instead of adding to it.
void Controller::ApplyRotation(double degrees) {
    rotateNow_ = degrees;
    const Transform r = Rotation(degrees, rotateCentre_);
    for (std::size_t i = 0; i < dragged_.size(); ++i) dragged_[i]->SetTransform(dragTransforms_[i].Then(r));
    Changed(dragged_);
}

void Controller::EndDrag(PointF p, int flags) {
    CODModel* model = GetModel();
    const Drag kind = drag_;
    switch (kind) {
        case Drag::Move:
        case Drag::Resize:
        case Drag::Rotate:
            // A drag that ends where it began matches the captured geometry and records nothing.
            // Otherwise the whole drag becomes one step, with the modified state from before its
            // first change.
            if (model && dragBefore_ && !dragBefore_->Matches(*model))
                Record(std::move(dragBefore_), dragModelWasModified_);
            break;
        case Drag::RubberBand: {
            const BoundsF band = BoundsOf(pressLogical_, p);
            std::vector<CODComponent*> next;
            if (bandAdds_) next = GetSelection();
            for (CODComponent* c : viewport_.ComponentsIn(band, true))
                if (CanSelect(*c)) next.push_back(c);
            // The drag is ended before the selection changes, so GetBand no longer reports a band.
            // Components caught by the band that were selected already are dropped as duplicates
            // by Select.
            drag_ = Drag::None;
            viewport_.InvalidateAll();
            Select(next);
            break;
        }
        case Drag::ZoomBox: {
            drag_ = Drag::None;
            const BoundsF band = BoundsOf(pressLogical_, p);
            // The band's size is judged in device pixels, and one dimension over 8 is enough: 10
            // by 2 zooms to the area, while 8 by 5 counts as a click and zooms by a factor of 2,
            // or by one half with Shift.
            if (viewport_.ToDevice({band.right, 0}).x - viewport_.ToDevice({band.left, 0}).x > 8 ||
                viewport_.ToDevice({0, band.bottom}).y - viewport_.ToDevice({0, band.top}).y > 8)
                viewport_.ZoomToArea(band);
            else
                viewport_.ZoomAbout(viewport_.GetZoom() * ((flags & kShift) ? 1 / kClickZoom : kClickZoom),
                                    viewport_.ToDevice(p));
            break;
        }
        default:
            break;
    }
    drag_ = Drag::None;
    dragged_.clear();
    dragBefore_.reset();
    viewport_.InvalidateAll();
}

// Undoes a live drag without recording a step. The modified flag is put back as well, after the
// edit has been applied, so an abandoned drag does not leave an unchanged model marked as
// modified.
void Controller::AbortDrag() {
    CODModel* model = GetModel();
    if ((drag_ == Drag::Move || drag_ == Drag::Resize || drag_ == Drag::Rotate) && model && dragBefore_) {
        // Everything goes back, labels refitted on the way too.
        dragBefore_->Apply(*model);
        model->SetModified(dragModelWasModified_);
    }
    drag_ = Drag::None;
    dragged_.clear();
    dragBefore_.reset();
    viewport_.InvalidateAll();
}

// --- Snapping and labels ---

PointF Controller::SnapToGrid(const CODComponent& /*c*/, const BoundsF& start, PointF offset) {
    // Turns an offset into one that puts the top left corner of start on a grid point. With left
    // at 13 and an offset of 10 the corner would land on 23; if the grid point chosen is 20, the
    // offset returned is 7. Without snapping, or with empty bounds, the offset comes back
    // unchanged.
    const GridSettings& g = viewport_.GetGrid();
    if (!g.snap || start.empty) return offset;
    const PointF target = SnapToGridPoint({start.left + offset.x, start.top + offset.y}, g.spacingX, g.spacingY);
    return {target.x - start.left, target.y - start.top};
}

void Controller::RefitLabels(CODComponent& c) {
    ForEachLabel(c, [&](CODLabelComponent& l) { l.FitToText(DefaultMeasurer()); });
}

// --- Edits ---

void Controller::Changed(const std::vector<CODComponent*>& components) {
    if (CODModel* m = GetModel()) BroadcastList(*m, kUpdateComponents, components);
}

// The single place where a finished change marks the model as modified and passes its reverse on.
// Callers must read the modified flag before they change anything, since it can no longer be told
// afterwards. Without a recorder the change stands but the reverse is dropped.
void Controller::Record(std::unique_ptr<Edit> reverse, bool modelWasModified) {
    CODModel* model = GetModel();
    if (!model || !reverse) return;
    model->SetModified();
    if (recorder_) recorder_->Record(std::move(reverse), modelWasModified);
}

// Shared core of the operations that move, size or turn several components as one step. mapFor
// fills in the transform for a component and returns false to leave it alone. Identity transforms
// and those the component refuses are skipped too, and if nothing changed no step is recorded and
// the result is false.
bool Controller::TransformEach(const std::vector<CODComponent*>& components,
                               const std::function<bool(CODComponent&, Transform&)>& mapFor, bool refit) {
    CODModel* model = GetModel();
    if (!model || components.empty()) return false;
    const bool wasModified = model->IsModified();
    // Captured before the loop, while all the components still have their old geometry.
    auto before = GeometryEdit::Capture(components);
    std::vector<CODComponent*> changed;
    for (CODComponent* c : components) {
        Transform m;
        // mapFor comes first in the test, so it runs exactly once for each component, in list
        // order. AlignSelection and DistributeSelection count on this to step through their
        // offsets.
        if (!mapFor(*c, m) || m.IsIdentity() || !c->ApplyModelTransform(m)) continue;
        if (refit) RefitLabels(*c);
        changed.push_back(c);
    }
    if (changed.empty()) return false;
    Changed(changed);
    Record(std::move(before), wasModified);
    return true;
}

// Takes any list of components, not just the selection. Each pointer is dereferenced only after
// IsTopLevel has accepted it, and those that may not be moved are left out.
bool Controller::MoveBy(const std::vector<CODComponent*>& components, PointF offset) {
    std::vector<CODComponent*> movers;
    for (CODComponent* c : components)
        if (c && viewport_.IsTopLevel(c) && CanMove(*c)) movers.push_back(c);
    return TransformEach(movers, [&](CODComponent&, Transform& m) {
        m = Transform::Translation(offset.x, offset.y);
        return true;
    }, false);
}

bool Controller::Nudge(int dx, int dy) {
    // The step is a whole number of logical units and at least 1: a distance of 0.3 becomes 1 and
    // 2.4 becomes 2. The arguments give only the direction.
    const double d = std::max(1.0, std::round(viewport_.GetNudgeDistance()));
    return MoveBy(SelectedWhere(&Controller::CanMove), {dx * d, dy * d});
}

// Deletes the selected components that may be deleted; the others stay, and stay selected. The
// selection is repainted before the removal, while its bounds can still be found, and pruned after
// it.
bool Controller::DeleteSelection() {
    CODModel* model = GetModel();
    if (!model) return false;
    std::vector<std::uint32_t> ids;
    for (CODComponent* c : GetSelection())
        if (CanDelete(*c)) ids.push_back(c->GetId());
    if (ids.empty()) return false;
    const bool wasModified = model->IsModified();
    InvalidateSelection();
    auto reverse = RemoveEdit(ids).Apply(*model);
    PruneSelection();
    Record(std::move(reverse), wasModified);
    return true;
}

// Aligns the other selected components to the first one, which stays put and needs no right to
// move. The rectangles are collected in step with the components, so that offset i belongs to
// component i in the callback.
bool Controller::AlignSelection(Align how) {
    const auto& sel = GetSelection();
    if (sel.size() < 2) return false;
    const BoundsF anchor = viewport_.FindEntry(sel.front())->bounds;
    std::vector<CODComponent*> others;
    std::vector<BoundsF> rects;
    for (std::size_t i = 1; i < sel.size(); ++i)
        if (CanMove(*sel[i])) {
            others.push_back(sel[i]);
            rects.push_back(viewport_.FindEntry(sel[i])->bounds);
        }
    const std::vector<PointF> offsets = AlignOffsets(rects, anchor, how);
    std::size_t i = 0;
    return TransformEach(others, [&](CODComponent&, Transform& m) {
        m = Transform::Translation(offsets[i].x, offsets[i].y);
        ++i;
        return true;
    }, false);
}

// Needs at least three movable components, since with two there is none in between to space out.
// All offsets are worked out from the starting bounds before anything moves.
bool Controller::DistributeSelection(bool across) {
    const std::vector<CODComponent*> movers = SelectedWhere(&Controller::CanMove);
    if (movers.size() < 3) return false;
    std::vector<BoundsF> rects;
    for (CODComponent* c : movers) rects.push_back(viewport_.FindEntry(c)->bounds);
    const std::vector<double> offsets = DistributeOffsets(rects, across);
    std::size_t i = 0;
    return TransformEach(movers, [&](CODComponent&, Transform& m) {
        const double d = offsets[i++];
        m = across ? Transform::Translation(d, 0) : Transform::Translation(0, d);
        return true;
    }, false);
}

// Gives the other stretchable components the width, the height or both of the first one selected.
// Their top left corner stays: with an anchor 100 wide, a component from 10 to 30 then runs from
// 10 to 110.
bool Controller::MakeSameSize(bool width, bool height) {
    const auto& sel = GetSelection();
    if (sel.size() < 2) return false;
    const BoundsF anchor = viewport_.FindEntry(sel.front())->bounds;
    std::vector<CODComponent*> others;
    for (std::size_t i = 1; i < sel.size(); ++i)
        if (CanStretch(*sel[i])) others.push_back(sel[i]);
    return TransformEach(others, [&](CODComponent& c, Transform& m) {
        const BoundsF b = viewport_.FindEntry(&c)->bounds;
        // Without a width or height there is no extent to scale from, so such a component is left
        // as it is, even if only the other dimension was asked for.
        if (WidthOf(b) <= 0 || HeightOf(b) <= 0) return false;
        BoundsF next = b;
        if (width) next.right = b.left + WidthOf(anchor);
        if (height) next.bottom = b.top + HeightOf(anchor);
        m = MapBounds(b, next);
        return true;
    }, true);
}

// Turns the components about their common centre, so the arrangement turns as a whole instead of
// each component on the spot. The commands pass -1 for left and 1 for right.
bool Controller::RotateSelection(int quarters) {
    const std::vector<CODComponent*> turners = SelectedWhere(&Controller::CanRotate);
    if (turners.empty()) return false;
    const PointF centre = TurnCentre(UnionOf(viewport_, turners));
    return TransformEach(turners, [&](CODComponent&, Transform& m) {
        m = QuarterTurn(quarters, centre);
        return true;
    }, false);
}

// Mirrors about the common centre, like RotateSelection, and is governed by the right to rotate.
bool Controller::FlipSelection(bool horizontal) {
    const std::vector<CODComponent*> turners = SelectedWhere(&Controller::CanRotate);
    if (turners.empty()) return false;
    const PointF centre = TurnCentre(UnionOf(viewport_, turners));
    return TransformEach(turners, [&](CODComponent&, Transform& m) {
        m = Flip(horizontal, centre);
        return true;
    }, false);
}

// Works out the new order without touching the model, so GetCommandState can use it to see whether
// a command would change anything. The end of the list is the front. changes is false when there
// is no model or selection.
std::vector<CODComponent*> Controller::ReorderedComponents(Order how, bool& changes) {
    changes = false;
    CODModel* model = GetModel();
    const auto& sel = GetSelection();
    if (!model || sel.empty()) return {};
    const std::unordered_set<const CODComponent*> chosen(sel.begin(), sel.end());
    std::vector<CODComponent*> order = model->GetComponents();
    const std::vector<CODComponent*> before = order;
    auto in = [&](CODComponent* c) { return chosen.count(c) != 0; };
    switch (how) {
        case Order::ToFront:
            // The partition is stable, so both groups keep their inner order: with A and C chosen,
            // A B C D becomes B D A C.
            std::stable_partition(order.begin(), order.end(), [&](CODComponent* c) { return !in(c); });
            break;
        case Order::ToBack:
            std::stable_partition(order.begin(), order.end(), in);
            break;
        case Order::Forward:
            // Walking down from the front lets neighbouring chosen components advance together.
            // With A and B chosen in A B C, B passes C first and then A does, giving C A B.
            // Components already at the front stay there.
            for (std::size_t i = order.size(); i-- > 1;)
                if (in(order[i - 1]) && !in(order[i])) std::swap(order[i - 1], order[i]);
            break;
        case Order::Backward:
            // The mirror image, walking up from the back: with B and C chosen, A B C becomes B C
            // A.
            for (std::size_t i = 1; i < order.size(); ++i)
                if (in(order[i]) && !in(order[i - 1])) std::swap(order[i - 1], order[i]);
            break;
    }
    changes = order != before;
    return order;
}

bool Controller::ChangeOrder(Order how) {
    CODModel* model = GetModel();
    bool changes = false;
    const std::vector<CODComponent*> order = ReorderedComponents(how, changes);
    if (!model || !changes) return false;
    std::vector<std::uint32_t> ids;
    for (CODComponent* c : order) ids.push_back(c->GetId());
    const bool wasModified = model->IsModified();
    auto reverse = OrderEdit(std::move(ids)).Apply(*model);
    Record(std::move(reverse), wasModified);
    return true;
}

// Replaces at least two selected components by one group holding copies of them, made by storing
// and loading each one. The originals are removed, which is why only deletable components take
// part.
bool Controller::GroupSelection() {
    CODModel* model = GetModel();
    if (!model) return false;
    std::vector<CODComponent*> members;
    for (CODComponent* c : GetSelection())
        if (CanDelete(*c)) members.push_back(c);
    if (members.size() < 2) return false;
    // Sorted by their place in the model, not by order of selection, so the members keep their
    // stacking inside the group.
    std::sort(members.begin(), members.end(), [&](CODComponent* a, CODComponent* b) {
        return model->IndexOfComponent(a) < model->IndexOfComponent(b);
    });
    const bool wasModified = model->IsModified();
    // The group stands where its topmost member stood.
    const int at = model->IndexOfComponent(members.back()) - static_cast<int>(members.size()) + 1;
    auto group = std::make_unique<CODComponent>();
    group->SetType("Group");
    std::vector<std::uint32_t> ids;
    for (CODComponent* c : members) {
        ids.push_back(c->GetId());
        group->AppendChild(RestoreEdit::Load(RestoreEdit::Store(*c)));
    }
    InvalidateSelection();
    auto putBack = RemoveEdit(ids).Apply(*model);
    CODComponent* in = model->InsertComponent(std::move(group), at);
    BroadcastList(*model, kUpdateInserted, {in});
    auto reverse = std::make_unique<CompositeEdit>();
    // Undoing has to take the group out before the members return to their old places, so the
    // parts are added in that order.
    reverse->Add(std::make_unique<RemoveEdit>(std::vector<std::uint32_t>{in->GetId()}));
    reverse->Add(std::move(putBack));
    Record(std::move(reverse), wasModified);
    Select({in});
    return true;
}

// Opens the selected groups by one level: a group inside a group comes out whole. All of them
// together make one step, and the parts end up selected.
bool Controller::UngroupSelection() {
    CODModel* model = GetModel();
    if (!model) return false;
    std::vector<CODComponent*> groups;
    for (CODComponent* c : GetSelection())
        if (KindOf(*c) == ShapeKind::Group && c->GetChildCount() > 0 && CanDelete(*c)) groups.push_back(c);
    if (groups.empty()) return false;
    // From the top down, so that the places of the groups below stay right.
    std::sort(groups.begin(), groups.end(), [&](CODComponent* a, CODComponent* b) {
        return model->IndexOfComponent(a) > model->IndexOfComponent(b);
    });
    const bool wasModified = model->IsModified();
    std::vector<std::unique_ptr<Edit>> reverses;
    std::vector<CODComponent*> parts;
    for (CODComponent* g : groups) {
        const int at = model->IndexOfComponent(g);
        const Transform outer = g->GetTransform();
        std::vector<std::unique_ptr<CODComponent>> kids;
        for (std::size_t i = 0; i < g->GetChildCount(); ++i) {
            const CODComponent* child = g->GetChild(i);
            auto copy = RestoreEdit::Load(RestoreEdit::Store(*child));
            if (!copy) continue;
            // The group's transform is applied after the child's own, so the part stays where it
            // was drawn once the group is gone. An identity result is stored as no transform.
            const Transform t = child->GetTransform().Then(outer);
            copy->SetTransform(t.IsIdentity() ? std::nullopt : std::optional<Transform>(t));
            kids.push_back(std::move(copy));
        }
        // The copies above are finished before this point, because the group and its children are
        // not to be read after the removal. The parts then take over the group's place, in their
        // old order.
        reverses.push_back(RemoveEdit({g->GetId()}).Apply(*model));
        std::vector<std::uint32_t> ids;
        std::vector<CODComponent*> added;
        for (std::size_t k = 0; k < kids.size(); ++k) {
            CODComponent* in = model->InsertComponent(std::move(kids[k]), at + static_cast<int>(k));
            ids.push_back(in->GetId());
            added.push_back(in);
        }
        BroadcastList(*model, kUpdateInserted, added);
        parts.insert(parts.end(), added.begin(), added.end());
        reverses.push_back(std::make_unique<RemoveEdit>(std::move(ids)));
    }
    auto reverse = std::make_unique<CompositeEdit>();
    // The reverses are run through backwards, so the last change is undone first: for each group
    // its parts are removed and then the group is put back.
    for (auto it = reverses.rbegin(); it != reverses.rend(); ++it) reverse->Add(std::move(*it));
    Record(std::move(reverse), wasModified);
    Select(parts);
    return true;
}

// Keeps the raw pointers from outliving their components. Removed components are only compared by
// address here, and losing any one of them ends the drag for all.
void Controller::OnModelUpdate(CODModel& /*model*/, const UpdateHint& hint) {
    if (hint.code != kUpdateRemoved) return;
    for (CODComponent* c : hint.components) {
        std::erase(selection_, c);
        if (std::find(dragged_.begin(), dragged_.end(), c) != dragged_.end()) {
            // What was being dragged is gone: the drag ends where it is.
            drag_ = Drag::None;
            dragged_.clear();
            dragBefore_.reset();
        }
    }
}

// --- Commands ---

CommandState Controller::GetCommandState(int id) {
    CommandState s;
    s.handled = true;
    s.enabled = true;
    const auto& sel = GetSelection();
    auto count = [&](bool (Controller::*right)(const CODComponent&) const) {
        return SelectedWhere(right).size();
    };
    // Counts from the second component, because the first is the anchor and is not changed by
    // aligning or sizing.
    auto othersWhere = [&](bool (Controller::*right)(const CODComponent&) const) {
        std::size_t n = 0;
        for (std::size_t i = 1; i < sel.size(); ++i) n += (this->*right)(*sel[i]) ? 1 : 0;
        return n;
    };
    const double zoom = viewport_.GetZoom();
    if (const auto shape = DrawShapeForCommand(id)) {
        s.enabled = designMode_ && GetModel() && (*shape != DrawShape::Text || (host_ && host_->CanAskText()));
        s.checked = tool_ == Tool::Draw && draft_ && draft_->Shape() == *shape;
        return s;
    }
    switch (id) {
        case cmd::kDrawImage: s.enabled = designMode_ && GetModel() && host_ && host_->CanAskImage(); break;
        case cmd::kEditVertices:
            s.checked = tool_ == Tool::EditVertices;
            s.enabled = designMode_ && GetModel() != nullptr;
            break;
        case cmd::kSelectTool: s.checked = tool_ == Tool::Select; break;
        case cmd::kFreeRotate:
            s.checked = tool_ == Tool::Rotate;
            // Stays available while the tool is on, so it can be switched off even after the
            // selection is gone.
            s.enabled = s.checked || count(&Controller::CanRotate) > 0;
            break;
        case cmd::kZoomTool: s.checked = tool_ == Tool::Zoom; break;
        case cmd::kPan: s.checked = tool_ == Tool::Pan; break;
        // Compared with a small tolerance, since a zoom reached by repeated multiplying may miss
        // the round figure slightly.
        case cmd::kZoom50: s.checked = std::fabs(zoom - 50) < 0.01; break;
        case cmd::kZoom75: s.checked = std::fabs(zoom - 75) < 0.01; break;
        case cmd::kZoom100: s.checked = std::fabs(zoom - 100) < 0.01; break;
        case cmd::kZoom200: s.checked = std::fabs(zoom - 200) < 0.01; break;
        case cmd::kZoomNormal:
        case cmd::kZoomToFit:
            break;
        case cmd::kZoomCustom: s.enabled = host_ != nullptr; break;
        case cmd::kZoomSelection: s.enabled = !sel.empty(); break;
        case cmd::kPageBounds: s.checked = viewport_.IsShowingPageBounds(); break;
        case cmd::kNudgeDown:
        case cmd::kNudgeLeft:
        case cmd::kNudgeRight:
        case cmd::kNudgeUp: s.enabled = count(&Controller::CanMove) > 0; break;
        case cmd::kAlignTop:
        case cmd::kAlignMiddle:
        case cmd::kAlignBottom:
        case cmd::kAlignLeft:
        case cmd::kAlignCenter:
        case cmd::kAlignRight: s.enabled = othersWhere(&Controller::CanMove) > 0; break;
        case cmd::kLayoutAcross:
        case cmd::kLayoutDown: s.enabled = count(&Controller::CanMove) >= 3; break;
        case cmd::kSameWidth:
        case cmd::kSameHeight:
        case cmd::kSameSize: s.enabled = othersWhere(&Controller::CanStretch) > 0; break;
        case cmd::kRotateLeft:
        case cmd::kRotateRight:
        case cmd::kFlipHorizontal:
        case cmd::kFlipVertical: s.enabled = count(&Controller::CanRotate) > 0; break;
        case cmd::kGroup: s.enabled = count(&Controller::CanDelete) >= 2; break;
        case cmd::kUngroup: {
            s.enabled = false;
            for (CODComponent* c : sel)
                if (KindOf(*c) == ShapeKind::Group && c->GetChildCount() > 0 && CanDelete(*c)) s.enabled = true;
            break;
        }
        // Offered when the selection would move in the order.
        case cmd::kBringToFront: ReorderedComponents(Order::ToFront, s.enabled); break;
        case cmd::kSendToBack: ReorderedComponents(Order::ToBack, s.enabled); break;
        case cmd::kBringForward: ReorderedComponents(Order::Forward, s.enabled); break;
        case cmd::kSendBackward: ReorderedComponents(Order::Backward, s.enabled); break;
        case cmd::kDelete: s.enabled = count(&Controller::CanDelete) > 0; break;
        case cmd::kSelectAll:
            s.enabled = designMode_ && ModelAllows(Flag::CanSelect) && !viewport_.GetEntries().empty();
            break;
        default:
            return {};
    }
    return s;
}

// The result says whether the id is known, not whether anything changed. Availability is not
// checked through GetCommandState; each operation does nothing by itself if its conditions fail.
bool Controller::OnCommand(int id) {
    if (const auto shape = DrawShapeForCommand(id)) {
        // A second click on the tool under way puts it down again.
        if (tool_ == Tool::Draw && draft_ && draft_->Shape() == *shape) CancelTool();
        else BeginDraw(*shape);
        return true;
    }
    switch (id) {
        case cmd::kDrawImage: {
            // The tool is put down before the host is asked for an image, and stays down if none
            // is returned.
            CancelTool();
            if (!host_ || !designMode_ || !GetModel()) return true;
            std::unique_ptr<CODImageComponent> image = host_->AskImage();
            if (image) BeginInsert(std::move(image));
            return true;
        }
        // The tool commands are toggles: choosing the active one goes back to Select.
        case cmd::kEditVertices: SetTool(tool_ == Tool::EditVertices ? Tool::Select : Tool::EditVertices); return true;
        case cmd::kSelectTool: CancelTool(); return true;
        case cmd::kFreeRotate: SetTool(tool_ == Tool::Rotate ? Tool::Select : Tool::Rotate); return true;
        case cmd::kZoomTool: SetTool(tool_ == Tool::Zoom ? Tool::Select : Tool::Zoom); return true;
        case cmd::kPan: SetTool(tool_ == Tool::Pan ? Tool::Select : Tool::Pan); return true;
        case cmd::kZoom50: viewport_.SetZoom(50); return true;
        case cmd::kZoom75: viewport_.SetZoom(75); return true;
        case cmd::kZoom100:
        case cmd::kZoomNormal: viewport_.SetZoom(100); return true;
        case cmd::kZoom200: viewport_.SetZoom(200); return true;
        case cmd::kZoomToFit: viewport_.ZoomToFit(); return true;
        case cmd::kZoomSelection: viewport_.ZoomToArea(GetSelectionBounds()); return true;
        case cmd::kZoomCustom: {
            // The current zoom is handed over as the starting value, and the zoom is set only if
            // the host returns true.
            double percent = viewport_.GetZoom();
            if (host_ && host_->AskZoomPercent(percent)) viewport_.SetZoom(percent);
            return true;
        }
        case cmd::kPageBounds: viewport_.ShowPageBounds(!viewport_.IsShowingPageBounds()); return true;
        case cmd::kNudgeDown: Nudge(0, 1); return true;
        case cmd::kNudgeLeft: Nudge(-1, 0); return true;
        case cmd::kNudgeRight: Nudge(1, 0); return true;
        case cmd::kNudgeUp: Nudge(0, -1); return true;
        case cmd::kAlignTop: AlignSelection(Align::Top); return true;
        case cmd::kAlignMiddle: AlignSelection(Align::Middle); return true;
        case cmd::kAlignBottom: AlignSelection(Align::Bottom); return true;
        case cmd::kAlignLeft: AlignSelection(Align::Left); return true;
        case cmd::kAlignCenter: AlignSelection(Align::Center); return true;
        case cmd::kAlignRight: AlignSelection(Align::Right); return true;
        case cmd::kLayoutAcross: DistributeSelection(true); return true;
        case cmd::kLayoutDown: DistributeSelection(false); return true;
        case cmd::kSameWidth: MakeSameSize(true, false); return true;
        case cmd::kSameHeight: MakeSameSize(false, true); return true;
        case cmd::kSameSize: MakeSameSize(true, true); return true;
        case cmd::kRotateLeft: RotateSelection(-1); return true;
        case cmd::kRotateRight: RotateSelection(1); return true;
        case cmd::kFlipHorizontal: FlipSelection(true); return true;
        case cmd::kFlipVertical: FlipSelection(false); return true;
        case cmd::kGroup: GroupSelection(); return true;
        case cmd::kUngroup: UngroupSelection(); return true;
        case cmd::kBringToFront: ChangeOrder(Order::ToFront); return true;
        case cmd::kSendToBack: ChangeOrder(Order::ToBack); return true;
        case cmd::kBringForward: ChangeOrder(Order::Forward); return true;
        case cmd::kSendBackward: ChangeOrder(Order::Backward); return true;
        case cmd::kDelete: DeleteSelection(); return true;
        case cmd::kSelectAll: SelectAllComponents(); return true;
        default: return false;
    }
}

}  // namespace dg
