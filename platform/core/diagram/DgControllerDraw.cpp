// The controller's drawing tools and its vertex tool.

#include <cmath>

#include "platform/core/diagram/DgController.h"
#include "platform/core/diagram/DgHitTest.h"
#include "platform/core/diagram/DgShape.h"

namespace dg {

namespace {
using Flag = CODEditProperties::Flag;

// Pixels of the pointer's reach around a vertex.
constexpr double kVertexReach = Controller::kHandleSize / 2 + 1;
}  // namespace

// The measurer is a function-local static, built on the first call and shared by every controller
// that does not override this method, so the returned reference stays valid after the controller
// is gone.
const TextMeasurer& Controller::GetTextMeasurer() const {
    static const TextMeasurer m;
    return m;
}

// --- Drawing ---

bool Controller::BeginDraw(DrawShape shape) {
    if (!designMode_ || !GetModel()) return false;
    if (shape == DrawShape::Text && !(host_ && host_->CanAskText())) return false;
    // The switch of tool comes first and the draft is created after it, replacing any earlier one.
    // The draft starts with no point; the first press gives it one.
    SetTool(Tool::Draw);
    draft_.emplace(shape);
    return true;
}

// With snapping off the point still goes to whole logical units, halves away from zero: (12.6,
// -3.5) becomes (13, -4).
PointF Controller::SnapDrawPoint(PointF p) const {
    const GridSettings& g = viewport_.GetGrid();
    if (g.snap) return SnapToGridPoint(p, g.spacingX, g.spacingY);
    return {std::round(p.x), std::round(p.y)};
}

// Passing true counts the point that follows the pointer, so the preview shows the shape as if the
// next click came here. The draft itself is left as it is.
std::unique_ptr<CODComponent> Controller::BuildDraftPreview() const {
    return draft_ ? draft_->Build(drawDefaults_, true) : nullptr;
}

void Controller::InvalidateDraft() {
    if (!draft_ || !draft_->IsStarted()) return;
    BoundsF b;
    for (const PointF& p : draft_->Points()) b.Add(p.x, p.y);
    // A curve swings out past its points; a line's width stands out of them.
    const double reach = std::max(WidthOf(b), HeightOf(b)) / 4 + viewport_.ToLogicalLength(kHandleSize);
    // The margin grows with the shape: points spanning 200 by 80 give 50 logical units on each
    // side, plus the length of 7 pixels at the present zoom.
    viewport_.Invalidate(Inflated(b, reach));
}

void Controller::DrawMouseDown(PointF logical, int flags) {
    if (!draft_) return;
    const PointF p = SnapDrawPoint(logical);
    const DrawShape shape = draft_->Shape();
    if (shape == DrawShape::Text) {
        std::string text;
        // The tool is dropped before the question is asked, so a refused or empty text leaves the
        // plan unchanged and drawing ended. From here on only the copies p and shape are used, not
        // the draft.
        CancelTool();
        if (host_ && host_->AskText(text) && !text.empty())
            InsertAsStep(MakeText(text, p, drawDefaults_, GetTextMeasurer()));
        return;
    }
    if (shape == DrawShape::Port) {
        CancelTool();
        InsertAsStep(MakePort(p));
        return;
    }
    // Called before and after the change, so that both the old outline and the new one are
    // redrawn. Before the first point this call does nothing.
    InvalidateDraft();
    if (!draft_->IsStarted()) {
        draft_->Start(p);
    } else if (IsDraggedShape(shape)) {
        // The second click of a shape drawn click to click.
        draft_->Follow(p, (flags & kShift) != 0);
        if (draft_->CanFinish(true)) {
            FinishDraft(true);
            return;
        }
    } else {
        // Follow puts the loose point under the pointer, and AddPoint then fixes it as a point of
        // the shape.
        draft_->Follow(p, (flags & kShift) != 0);
        draft_->AddPoint();
    }
    InvalidateDraft();
}

// No button is tested here, so the shape follows the pointer both while dragging and between two
// clicks.
void Controller::DrawMouseMove(PointF logical, int flags) {
    if (!draft_ || !draft_->IsStarted()) return;
    InvalidateDraft();
    draft_->Follow(SnapDrawPoint(logical), (flags & kShift) != 0);
    InvalidateDraft();
}

void Controller::DrawMouseUp(PointF logical, int flags) {
    if (!draft_ || !draft_->IsStarted() || !IsDraggedShape(draft_->Shape())) return;
    // Dragged far enough, the shape is done; a click leaves it following
    // the pointer to the next click.
    InvalidateDraft();
    draft_->Follow(SnapDrawPoint(logical), (flags & kShift) != 0);
    if (draft_->CanFinish(true)) FinishDraft(true);
    else InvalidateDraft();
}

void Controller::FinishDraft(bool withFollowing) {
    if (!draft_) return;
    // The shape is built before CancelTool, while the draft is still there. A null result inserts
    // nothing, but the tool is left all the same.
    std::unique_ptr<CODComponent> shape = draft_->Build(drawDefaults_, withFollowing);
    CancelTool();
    if (shape) InsertAsStep(std::move(shape));
}

void Controller::OnMouseDoubleClick(PointF device, int flags) {
    lastDevice_ = device;
    lastFlags_ = flags;
    const PointF p = viewport_.ToLogical(device);
    if (tool_ == Tool::Draw && draft_ && draft_->IsStarted() && IsPointByPointShape(draft_->Shape())) {
        // The first press of the double click put the last point down.
        FinishDraft(false);
        return;
    }
    if (tool_ == Tool::EditVertices) {
        VertexDoubleClick(device, p);
        return;
    }
    OnMouseDown(device, flags);
}

// --- Vertex editing ---

bool Controller::CanEditVertices(const CODComponent& c) const {
    const CODEditProperties e = c.GetEditProperties();
    // The model and the component must both grant the right, and a read-only component is refused
    // even when its own vertex flag is set.
    return CanSelect(c) && ModelAllows(Flag::CanEditVertices) && !e.Get(Flag::ReadOnly) &&
           e.Get(Flag::CanEditVertices) && HasEditableVertices(c);
}

CODPointComponent* Controller::GetVertexTarget() {
    if (tool_ != Tool::EditVertices) return nullptr;
    const auto& sel = GetSelection();
    // Only the first selected component counts, however many are selected. The target is worked
    // out anew on each call, so callers must be ready for null.
    if (sel.empty() || !CanEditVertices(*sel.front())) return nullptr;
    return dynamic_cast<CODPointComponent*>(sel.front());
}

int Controller::VertexAt(PointF device) {
    CODPointComponent* target = GetVertexTarget();
    if (!target) return -1;
    const std::vector<PointF> pts = EditableVertices(*target);
    // The topmost (last) vertex wins where two lie together.
    for (std::size_t i = pts.size(); i-- > 0;) {
        // The comparison is made in pixels, so the reach is 4.5 pixels each way at any zoom.
        const PointF d = viewport_.ToDevice(pts[i]);
        if (std::fabs(d.x - device.x) <= kVertexReach && std::fabs(d.y - device.y) <= kVertexReach)
            return static_cast<int>(i);
    }
    return -1;
}

void Controller::InvalidateTarget() {
    for (CODComponent* c : GetSelection())
        if (const auto* e = viewport_.FindEntry(c)) viewport_.Invalidate(Inflated(e->drawn, viewport_.ToLogicalLength(kHandleSize)));
}

void Controller::VertexMouseDown(PointF device, PointF logical, int /*flags*/) {
    CODModel* model = GetModel();
    if (!model) return;
    const int v = VertexAt(device);
    if (v >= 0) {
        vertex_ = v;
        vertexMoved_ = false;
        // The geometry and the modified flag are taken before the first move. The moves then
        // change the component directly, and the release turns them all into one undo step.
        vertexBefore_ = GeometryEdit::Capture({GetVertexTarget()});
        dragModelWasModified_ = model->IsModified();
        return;
    }
    InvalidateTarget();
    CODComponent* hit = viewport_.ComponentAt(logical, Tolerance());
    // A press on empty canvas, or on something that may not be selected, clears the selection and
    // so leaves no target.
    if (hit && CanSelect(*hit)) Select({hit});
    else ClearSelection();
    InvalidateTarget();
}

void Controller::VertexMouseMove(PointF logical, int flags) {
    CODPointComponent* target = GetVertexTarget();
    if (vertex_ < 0 || !target || !(flags & kLeftButton)) return;
    InvalidateTarget();
    if (MoveVertex(*target, static_cast<std::size_t>(vertex_), SnapDrawPoint(logical))) {
        vertexMoved_ = true;
        RefitLabels(*target);
        Changed({target});
    }
    InvalidateTarget();
}

void Controller::VertexMouseUp(PointF /*logical*/, int /*flags*/) {
    // A press and release without a successful move records nothing, so a plain click on a vertex
    // adds no undo step.
    if (vertex_ >= 0 && vertexMoved_ && vertexBefore_) Record(std::move(vertexBefore_), dragModelWasModified_);
    vertex_ = -1;
    vertexMoved_ = false;
    vertexBefore_.reset();
}

void Controller::VertexDoubleClick(PointF device, PointF logical) {
    CODModel* model = GetModel();
    CODPointComponent* target = GetVertexTarget();
    // With no target yet, the second press acts as a single one and may select the component under
    // the pointer.
    if (!model || !target) {
        VertexMouseDown(device, logical, kLeftButton);
        return;
    }
    const bool wasModified = model->IsModified();
    auto before = GeometryEdit::Capture({target});
    InvalidateTarget();
    bool changed = false;
    // On a vertex it goes; on a line between two, a new one comes there.
    if (const int v = VertexAt(device); v >= 0) {
        changed = RemoveVertex(*target, static_cast<std::size_t>(v));
    } else if (const int seg = SegmentAt(*target, logical, Tolerance()); seg >= 0) {
        // The new vertex is snapped like a drawn point, so it may lie a little off the line that
        // was hit.
        changed = InsertVertex(*target, static_cast<std::size_t>(seg), SnapDrawPoint(logical));
    }
    // Any grabbed vertex is forgotten, since its index may no longer fit. A move or release that
    // follows then finds nothing to drag or record.
    vertex_ = -1;
    vertexBefore_.reset();
    if (!changed) return;
    Changed({target});
    InvalidateTarget();
    Record(std::move(before), wasModified);
}

}  // namespace dg
