#pragma once
#include <functional>
#include <optional>
#include <string>
#include <memory>
#include <vector>

#include "platform/core/diagram/DgArrange.h"
#include "platform/core/diagram/DgDraw.h"
#include "platform/core/diagram/DgEdit.h"
#include "platform/core/diagram/DgHitTest.h"
#include "platform/core/diagram/DgViewport.h"

namespace dg {

// Mouse buttons and modifier keys, as the window system flags them.
enum MouseFlags : int { kLeftButton = 1, kRightButton = 2, kShift = 4, kControl = 8, kMiddleButton = 16 };

// Keys the controller handles itself (the others come as commands through
// the accelerators).
enum Key : int { kKeyOther, kKeyTab, kKeyShift, kKeyControl, kKeyPageUp, kKeyPageDown, kKeyEscape, kKeyReturn,
                 kKeyBackspace };

// Whether a command is the canvas's, and its state now.
struct CommandState {
    bool handled = false;
    bool enabled = false;
    bool checked = false;
};

// Questions the controller asks the user; the window answers them with
// dialogs. Unanswered, nothing changes.
class ControllerHost {
public:
    virtual ~ControllerHost() = default;
    // Zoom Custom: the percentage to zoom to.
    virtual bool AskZoomPercent(double& /*percent*/) { return false; }
    // The text tool: the text to put on the plan.
    virtual bool AskText(std::string& /*text*/) { return false; }
    // The image tool: a picture chosen by the user, or null (refused
    // pictures have been reported).
    virtual std::unique_ptr<CODImageComponent> AskImage() { return nullptr; }
    // Whether the host can ask for a text and an image at all.
    virtual bool CanAskText() const { return false; }
    virtual bool CanAskImage() const { return false; }
};

// Edits the model shown by a viewport: the tools (select, insert, pan, zoom,
// free rotate) driven by the mouse, the selection with its handles, and the
// editing commands. Every change it makes is one edit handed to the edit
// recorder, so that it can be undone as one step.
class Controller {
public:
    enum class Tool { Select, Insert, Pan, Zoom, Rotate, Draw, EditVertices };
    enum class Drag { None, Pending, Move, Resize, RubberBand, Pan, ZoomBox, Rotate };

    explicit Controller(Viewport& viewport);
    virtual ~Controller();
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    Viewport& GetViewport() const { return viewport_; }
    CODModel* GetModel() const { return viewport_.GetModel(); }
    void SetEditRecorder(EditRecorder* recorder) { recorder_ = recorder; }
    void SetHost(ControllerHost* host) { host_ = host; }
    ControllerHost* GetHost() const { return host_; }

    // --- Mouse and keys (points in the display's pixels) ---
    void OnMouseDown(PointF device, int flags);
    void OnMouseMove(PointF device, int flags);
    void OnMouseUp(PointF device, int flags);
    // A second press in quick succession: ends a shape drawn point by
    // point, adds or takes away a vertex; otherwise a press.
    void OnMouseDoubleClick(PointF device, int flags);
    // Wheel steps (positive away from the user): scrolls, or with Control
    // zooms about the pointer.
    void OnWheel(PointF device, double steps, bool horizontal, int flags);
    // True when the key was taken.
    virtual bool OnKeyDown(int key, int flags, int repeat);
    virtual bool OnKeyUp(int key, int flags);
    // The cursor the pointer shows at a point.
    CursorShape CursorAt(PointF device, int flags);

    // --- Commands ---
    virtual bool OnCommand(int id);
    virtual CommandState GetCommandState(int id);

    // --- Tools ---
    Tool GetTool() const { return tool_; }
    void SetTool(Tool tool);
    // Back to the select tool: a pending insertion is dropped, a drag is
    // undone.
    void CancelTool();
    // The next click on the canvas drops the component there, as one
    // undoable insertion. Refused outside design mode.
    bool BeginInsert(std::unique_ptr<CODComponent> component);
    const CODComponent* GetPendingInsert() const { return pending_.get(); }
    bool IsDesignMode() const { return designMode_; }
    void SetDesignMode(bool design) { designMode_ = design; }

    // --- Drawing and vertex editing ---
    // The drawing tool of a shape: the shape is drawn with the mouse, then
    // inserted as one step and selected.
    bool BeginDraw(DrawShape shape);
    // The shape being drawn, null when none.
    const ShapeDraft* GetDraft() const { return draft_ ? &*draft_ : nullptr; }
    // What the draft makes now (for feedback); null when nothing yet.
    std::unique_ptr<CODComponent> BuildDraftPreview() const;
    DrawDefaults& GetDrawDefaults() { return drawDefaults_; }
    // The component whose vertices the vertex tool shows, null when none.
    CODPointComponent* GetVertexTarget();
    bool CanEditVertices(const CODComponent& c) const;
    // The vertex of the target under the pointer, -1 for none.
    int VertexAt(PointF device);
    // Measures texts for the text tool and for labels.
    virtual const TextMeasurer& GetTextMeasurer() const;

    // --- Selection ---
    // The selected top-level components, first selected first.
    const std::vector<CODComponent*>& GetSelection();
    bool IsSelected(const CODComponent* c) const;
    // Exactly these (the ones that may be selected); old and new are redrawn.
    void Select(const std::vector<CODComponent*>& components);
    void ClearSelection() { Select({}); }
    // Selects exactly these and scrolls them into view.
    void SelectAndShow(const std::vector<CODComponent*>& components);
    void SelectAndShowComponent(CODComponent* c) { SelectAndShow({c}); }
    // Every top-level component that may be selected, when the model lets
    // anything be selected; the tool returns to its idle state.
    void SelectAllComponents();
    BoundsF GetSelectionBounds();

    // The resize handles a selected component shows: none, the four
    // corners (scaling only) or all eight.
    std::vector<int> HandlesOf(const CODComponent& c) const;
    // The handle under the pointer and its component, kNoHandle for none.
    int HandleAt(PointF device, CODComponent** owner);
    // Side of a handle square, in pixels.
    static constexpr double kHandleSize = 7;

    // --- Drag feedback ---
    Drag GetDrag() const { return drag_; }
    // Components moved or turned by the drag under way (drawn on top).
    const std::vector<CODComponent*>& GetDragged() const { return dragged_; }
    // What a press not yet become a drag would move once the pointer goes.
    std::vector<CODComponent*> GetPendingDragged();
    // The rubber band or zoom box, in logical units (empty when none).
    BoundsF GetBand() const;

    // --- Edit rights ---
    bool ModelAllows(int flag) const;
    bool CanSelect(const CODComponent& c) const;
    bool CanMove(const CODComponent& c) const;
    bool CanRotate(const CODComponent& c) const;
    bool CanScale(const CODComponent& c) const;
    bool CanStretch(const CODComponent& c) const;
    bool CanDelete(const CODComponent& c) const;

    // Where a component being placed or moved by `offset` from its bounds
    // `start` ends: the offset that puts its top-left on the grid while
    // snapping is on, `offset` otherwise.
    virtual PointF SnapToGrid(const CODComponent& c, const BoundsF& start, PointF offset);

    // --- Edits; each is one step, false when nothing changed ---
    bool MoveBy(const std::vector<CODComponent*>& components, PointF offset);
    bool Nudge(int dx, int dy);
    bool DeleteSelection();
    bool AlignSelection(Align how);
    bool DistributeSelection(bool across);
    bool MakeSameSize(bool width, bool height);
    bool RotateSelection(int quarters);
    bool FlipSelection(bool horizontal);
    enum class Order { ToFront, ToBack, Forward, Backward };
    bool ChangeOrder(Order how);
    // The model's components in the order the change would give them;
    // `changes` tells whether that differs from the order now.
    std::vector<CODComponent*> ReorderedComponents(Order how, bool& changes);
    bool GroupSelection();
    bool UngroupSelection();
    // Makes a change given as an edit (the property sheets' changes) as one
    // step; false when it changed nothing.
    bool ApplyEdit(std::unique_ptr<Edit> edit);
    // Puts a new component on the plan as one step and selects it.
    CODComponent* InsertAsStep(std::unique_ptr<CODComponent> component);

    // Called by the viewport for every update of the model.
    virtual void OnModelUpdate(CODModel& model, const UpdateHint& hint);

protected:
    // Keeps the text of labels the same size after their symbol was scaled.
    virtual void RefitLabels(CODComponent& c);
    // Hands a change to the recorder and marks the model modified.
    void Record(std::unique_ptr<Edit> reverse, bool modelWasModified);
    // Applies a map (in model coordinates) to each component; one step.
    bool TransformEach(const std::vector<CODComponent*>& components,
                       const std::function<bool(CODComponent&, Transform&)>& mapFor, bool refit);
    std::vector<CODComponent*> SelectedWhere(bool (Controller::*right)(const CODComponent&) const);
    void Changed(const std::vector<CODComponent*>& components);
    void InvalidateSelection();
    double Tolerance() const;

private:
    void PruneSelection();
    void StartDrag(PointF logical, int flags);
    void DragTo(PointF logical, int flags);
    void EndDrag(PointF logical, int flags);
    void AbortDrag();
    void DropPending(PointF logical, int flags);
    void ClickSelect(CODComponent* hit, int flags);
    void ApplyRotation(double degrees);
    void DrawMouseDown(PointF logical, int flags);
    void DrawMouseMove(PointF logical, int flags);
    void DrawMouseUp(PointF logical, int flags);
    void FinishDraft(bool withFollowing);
    void InvalidateDraft();
    PointF SnapDrawPoint(PointF logical) const;
    void VertexMouseDown(PointF device, PointF logical, int flags);
    void VertexMouseMove(PointF logical, int flags);
    void VertexMouseUp(PointF logical, int flags);
    void VertexDoubleClick(PointF device, PointF logical);
    void InvalidateTarget();

    Viewport& viewport_;
    EditRecorder* recorder_ = nullptr;
    ControllerHost* host_ = nullptr;
    Tool tool_ = Tool::Select;
    bool designMode_ = true;
    std::vector<CODComponent*> selection_;
    std::unique_ptr<CODComponent> pending_;

    // The drag under way.
    Drag drag_ = Drag::None;
    Drag pendingKind_ = Drag::None;
    PointF pressDevice_;
    PointF pressLogical_;
    PointF lastLogical_;
    PointF lastDevice_;
    int lastFlags_ = 0;
    CODComponent* pressHit_ = nullptr;
    bool pressWasSelected_ = false;
    int handle_ = kNoHandle;
    std::vector<CODComponent*> dragged_;
    std::vector<BoundsF> dragStart_;
    std::vector<PointF> dragOffset_;
    std::vector<Transform> dragTransforms_;
    std::unique_ptr<GeometryEdit> dragBefore_;
    bool dragModelWasModified_ = false;
    BoundsF resizeNow_;
    PointF rotateCentre_;
    double rotateStart_ = 0;
    double rotateNow_ = 0;
    bool bandAdds_ = false;
    PointF bandLast_;

    // Drawing and vertex editing.
    std::optional<ShapeDraft> draft_;
    DrawDefaults drawDefaults_;
    int vertex_ = -1;
    bool vertexMoved_ = false;
    std::unique_ptr<GeometryEdit> vertexBefore_;
};

}  // namespace dg
