#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/diagram/DgModel.h"

namespace dg {

class Controller;

// Pixels per inch of the logical unit: one logical unit is one pixel of a
// 96 pixels-per-inch screen at zoom 100, whatever screen shows the plan, so
// that a plan keeps its size from one machine to the next.
constexpr double kLogicalPerInch = 96.0;

enum class CursorShape { Arrow, Move, SizeHorizontal, SizeVertical, SizeDiagonal, SizeAntiDiagonal, Insert,
                         OpenHand, ClosedHand, Zoom, Rotate };

// The window a viewport shows its model in. Areas are in logical units.
class ViewportDisplay {
public:
    virtual ~ViewportDisplay() = default;
    virtual void InvalidateArea(const BoundsF& area) = 0;
    virtual void InvalidateAll() = 0;
    // The zoom, the scroll position or the scrollable extent changed: the
    // scroll bars and rulers follow.
    virtual void OnViewChanged() = 0;
    virtual void SetCursorShape(CursorShape /*shape*/) {}
};

// The grid: shown, snapped to, and whether turns snap to angle steps.
struct GridSettings {
    bool visible = true;
    bool snap = true;
    bool angleSnap = true;
    double spacingX = 6;  // logical units
    double spacingY = 6;
    std::uint32_t colour = 0;  // 0x00BBGGRR
};

// The printable area of a page, in inches, from the model's page settings.
void PrintableInches(const PageSettings& page, double& width, double& height);
// Paper size and margins (left, top, right, bottom), in inches.
void PaperInches(const PageSettings& page, double& width, double& height, double margins[4]);

// A view onto a model: the mapping from logical units to the display's
// pixels (device = (logical - origin) x zoom / 100, y downwards), zoom and
// scrolling, the grid, and the bounds of the top-level components, kept
// for painting only what is visible and repainting only what changed. It
// observes the model and owns the controller that edits it.
class Viewport : public ModelObserver {
public:
    Viewport();
    ~Viewport() override;
    Viewport(const Viewport&) = delete;
    Viewport& operator=(const Viewport&) = delete;

    // Starts observing `model` (null: none); the old one is left.
    void SetModel(CODModel* model);
    CODModel* GetModel() const { return model_; }
    void SetDisplay(ViewportDisplay* display) { display_ = display; }
    ViewportDisplay* GetDisplay() const { return display_; }
    Controller& GetController();

    // Sets the viewport up from the model (here: zoom 100 at the top-left).
    virtual void OnInitialUpdate();

    // --- Mapping ---
    static constexpr double kMinZoom = 5;
    static constexpr double kMaxZoom = 1600;
    double GetZoom() const { return zoom_; }
    double GetScale() const { return zoom_ / 100.0; }
    PointF GetOrigin() const { return origin_; }
    void SetDisplaySize(int width, int height);
    int GetDisplayWidth() const { return displayW_; }
    int GetDisplayHeight() const { return displayH_; }
    PointF ToDevice(PointF logical) const;
    PointF ToLogical(PointF device) const;
    double ToLogicalLength(double device) const { return device / GetScale(); }
    BoundsF GetVisibleArea() const;

    // Zooms keeping the centre of the display in place.
    void SetZoom(double percent);
    // Zooms keeping the logical point under `device` there.
    void ZoomAbout(double percent, PointF device);
    // The floor and every component fill the display.
    void ZoomToFit();
    void ZoomToArea(const BoundsF& area);
    // Scrolls so that `origin` is the logical point at the display's
    // top-left, kept within the scroll range.
    void ScrollTo(PointF origin);
    void ScrollByDevice(double dx, double dy);
    // Scrolls as little as needed to show the area (its top-left first when
    // it is larger than the display).
    void EnsureVisible(const BoundsF& area);
    // What the scroll bars cover: the floor (the model's size) and every
    // component, with a margin of a few pixels.
    BoundsF GetExtent();
    // The origins the scroll bars reach (left/top the least, right/bottom
    // the most); where the extent is smaller than the display it is centred.
    BoundsF GetScrollRange();

    // --- Grid, nudging, page bounds ---
    const GridSettings& GetGrid() const { return grid_; }
    void SetGrid(const GridSettings& grid);
    double GetNudgeDistance() const { return nudge_; }
    void SetNudgeDistance(double d) { nudge_ = d; }
    bool IsShowingPageBounds() const { return pageBounds_; }
    void ShowPageBounds(bool show);

    // --- Components as they are shown ---
    struct Entry {
        CODComponent* component = nullptr;
        BoundsF bounds;  // the geometry's bounds (what handles and commands use)
        BoundsF drawn;   // everything painted, labels included
    };
    // The top-level components in z-order with their bounds.
    const std::vector<Entry>& GetEntries();
    // The cached entry of a top-level component, null for any other.
    const Entry* FindEntry(const CODComponent* c);
    bool IsTopLevel(const CODComponent* c) { return FindEntry(c) != nullptr; }
    // The topmost component drawn at the point.
    CODComponent* ComponentAt(PointF logical, double tolerance);
    // Components whose bounds lie wholly within (or touch) the area.
    std::vector<CODComponent*> ComponentsIn(const BoundsF& area, bool wholly);

    // Repaints an area or everything.
    void Invalidate(const BoundsF& area);
    void InvalidateAll();

    void OnModelUpdate(CODModel& model, const UpdateHint& hint) override;

    // What is painted of a component, labels and ports included.
    static BoundsF DrawnBounds(const CODComponent& c);

protected:
    virtual std::unique_ptr<Controller> CreateController();
    void ViewChanged();

private:
    void Rebuild();
    void Refresh(CODComponent* c);
    bool CacheMatchesModel() const;

    CODModel* model_ = nullptr;
    ViewportDisplay* display_ = nullptr;
    std::unique_ptr<Controller> controller_;
    double zoom_ = 100;
    PointF origin_;
    int displayW_ = 0;
    int displayH_ = 0;
    GridSettings grid_;
    double nudge_ = 8;
    bool pageBounds_ = false;

    std::vector<Entry> entries_;
    std::unordered_map<const CODComponent*, std::size_t> index_;
    bool dirty_ = true;
};

}  // namespace dg
