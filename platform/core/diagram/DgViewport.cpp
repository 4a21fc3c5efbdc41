/*
 * Maps model coordinates to display pixels and keeps a cached list of the top-level components
 * with their bounds. Zooming, scrolling and resizing pass through ScrollTo, which holds the origin
 * within a range computed from the model's size and the cached bounds. Queries reach the cache
 * through GetEntries, which rebuilds it when it is marked dirty or no longer lists the model's
 * components. Model updates mark the cache dirty or refresh single entries, invalidate the areas
 * concerned, and then go on to the controller if one has been made.
 */
#include "platform/core/diagram/DgViewport.h"

#include <algorithm>
#include <cmath>

#include "platform/core/diagram/DgController.h"
#include "platform/core/diagram/DgEdit.h"
#include "platform/core/diagram/DgHitTest.h"

namespace dg {

namespace {
// Room around the extent, in pixels, so that nothing sits on the very edge.
constexpr double kExtentMargin = 24;
// Pen widths and text may reach a little beyond the geometry.
constexpr double kDrawnSlack = 3;

// Walks the component and what it owns, adding vertices in the coordinates `parent` leads to. The
// return for an invisible component comes before the recursion, so its labels, ports and children
// add nothing either.
void AddDrawn(const CODComponent& c, const Transform& parent, BoundsF& b) {
    if (!c.Properties().GetBool(kPropVisible, true)) return;
    const Transform t = c.GetTransform().Then(parent);
    if (const auto* port = dynamic_cast<const CODCirclePort*>(&c)) {
        if (!port->vertices.empty()) {
            const PointF p = t.Apply(port->vertices[0].x, port->vertices[0].y);
            // The radius is added after the transform, so a scaled component does not scale it;
            // the cap keeps a huge stored radius from swelling the bounds without limit.
            const double r = std::min<std::uint32_t>(port->radius, 1u << 20);
            b.Add(p.x - r, p.y - r);
            b.Add(p.x + r, p.y + r);
        }
    } else if (const auto* shape = dynamic_cast<const CODPointComponent*>(&c)) {
        for (const PointI& v : shape->vertices) {
            const PointF p = t.Apply(v.x, v.y);
            b.Add(p.x, p.y);
        }
    }
    const_cast<CODComponent&>(c).ForEachOwned([&](CODComponent& child) { AddDrawn(child, t, b); });
}

// Infinite and NaN values become `lo`; std::clamp alone would let a NaN through.
double Clamp(double v, double lo, double hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }

// The bit of value 8 picks hundredths of a millimetre, else thousandths of an inch: 21590 with the
// bit and 8500 without it both give 8.5.
double ToInches(std::int32_t v, std::uint32_t flags) { return (flags & 8) ? v / 2540.0 : v / 1000.0; }
}  // namespace

void PaperInches(const PageSettings& page, double& width, double& height, double margins[4]) {
    width = ToInches(page.paperWidth, page.flags);
    height = ToInches(page.paperHeight, page.flags);
    // A printer block without a usable size (or none at all) stands for
    // Letter paper, as a new plan has.
    if (!(width > 1) || !(height > 1) || width > 200 || height > 200) {
        width = 8.5;
        height = 11;
    }
    // Opposite margins are then checked as a pair: 4 and 4 on 8.5 inch paper make 8, more than
    // 7.5, so both become 0.25 and 8 inches stay printable.
    for (int i = 0; i < 4; ++i) margins[i] = Clamp(ToInches(page.margins[i], page.flags), 0, 4);
    // Margins never eat the whole page.
    if (margins[0] + margins[2] > width - 1) margins[0] = margins[2] = 0.25;
    if (margins[1] + margins[3] > height - 1) margins[1] = margins[3] = 0.25;
}

void PrintableInches(const PageSettings& page, double& width, double& height) {
    double m[4];
    PaperInches(page, width, height, m);
    width -= m[0] + m[2];
    height -= m[1] + m[3];
}

Viewport::Viewport() = default;

Viewport::~Viewport() {
    // `model_` is a plain pointer, so the model must outlive the viewport or be let go with
    // SetModel(nullptr) first.
    if (model_) model_->RemoveObserver(this);
}

void Viewport::SetModel(CODModel* model) {
    if (model_) model_->RemoveObserver(this);
    model_ = model;
    if (model_) model_->AddObserver(this);
    dirty_ = true;
    entries_.clear();
    index_.clear();
}

Controller& Viewport::GetController() {
    // Made on first use because CreateController is virtual; a call from the constructor would not
    // reach an override.
    if (!controller_) controller_ = CreateController();
    return *controller_;
}

std::unique_ptr<Controller> Viewport::CreateController() { return std::make_unique<Controller>(*this); }

void Viewport::OnInitialUpdate() {
    zoom_ = 100;
    // The zoom is set first because the extent's margin is in pixels, and its logical size depends
    // on the scale.
    const BoundsF e = GetExtent();
    origin_ = {e.left, e.top};
    ScrollTo(origin_);
    // ScrollTo returns early when the origin is already right, so the repaint and the notice are
    // made here in any case.
    InvalidateAll();
    ViewChanged();
}

// --- Mapping ---

void Viewport::SetDisplaySize(int width, int height) {
    displayW_ = std::max(0, width);
    displayH_ = std::max(0, height);
    ScrollTo(origin_);
    ViewChanged();
}

PointF Viewport::ToDevice(PointF p) const {
    const double s = GetScale();
    return {(p.x - origin_.x) * s, (p.y - origin_.y) * s};
}

PointF Viewport::ToLogical(PointF d) const {
    const double s = GetScale();
    return {d.x / s + origin_.x, d.y / s + origin_.y};
}

BoundsF Viewport::GetVisibleArea() const {
    return BoundsOf(ToLogical({0, 0}), ToLogical({double(displayW_), double(displayH_)}));
}

void Viewport::SetZoom(double percent) { ZoomAbout(percent, {displayW_ / 2.0, displayH_ / 2.0}); }

void Viewport::ZoomAbout(double percent, PointF device) {
    // Must be taken at the old zoom. With origin 0, going from 100 to 200 about pixel 200 gives
    // anchor 200 and origin 200 - 200 / 2 = 100, which puts 200 back at pixel 200. ScrollTo may
    // still shift it to stay in range.
    const PointF anchor = ToLogical(device);
    zoom_ = Clamp(percent, kMinZoom, kMaxZoom);
    const double s = GetScale();
    origin_ = {anchor.x - device.x / s, anchor.y - device.y / s};
    ScrollTo(origin_);
    InvalidateAll();
    ViewChanged();
}

void Viewport::ZoomToArea(const BoundsF& area) {
    if (area.empty || displayW_ <= 0 || displayH_ <= 0) return;
    const double w = std::max(WidthOf(area), 1.0), h = std::max(HeightOf(area), 1.0);
    const double room = 2 * kExtentMargin;
    // A 400 x 300 area on an 848 x 648 display has 800 x 600 left after the margins and fits at
    // 200 percent. A display narrower than the margins gives a negative fit, which Clamp raises to
    // kMinZoom.
    const double fit = std::min((displayW_ - room) / w, (displayH_ - room) / h) * 100;
    zoom_ = Clamp(fit, kMinZoom, kMaxZoom);
    const double s = GetScale();
    const PointF c = CentreOf(area);
    origin_ = {c.x - displayW_ / s / 2, c.y - displayH_ / s / 2};
    ScrollTo(origin_);
    InvalidateAll();
    ViewChanged();
}

void Viewport::ZoomToFit() {
    BoundsF area;
    if (model_) {
        area.Add(0, 0);
        area.Add(model_->GetWidth(), model_->GetHeight());
    }
    for (const Entry& e : GetEntries()) area.Add(e.drawn);
    ZoomToArea(area);
}

BoundsF Viewport::GetExtent() {
    BoundsF e;
    e.Add(0, 0);
    if (model_) e.Add(model_->GetWidth(), model_->GetHeight());
    for (const Entry& entry : GetEntries()) e.Add(entry.drawn);
    return Inflated(e, ToLogicalLength(kExtentMargin));
}

BoundsF Viewport::GetScrollRange() {
    const BoundsF e = GetExtent();
    const double vw = ToLogicalLength(displayW_), vh = ToLogicalLength(displayH_);
    BoundsF r;
    r.empty = false;
    if (WidthOf(e) >= vw) {
        r.left = e.left;
        r.right = e.right - vw;
    } else {
        // Both ends equal means no scrolling: an extent 200 wide from 0 in a view 400 wide pins
        // the origin at -100, leaving 100 free on each side.
        r.left = r.right = e.left - (vw - WidthOf(e)) / 2;
    }
    if (HeightOf(e) >= vh) {
        r.top = e.top;
        r.bottom = e.bottom - vh;
    } else {
        r.top = r.bottom = e.top - (vh - HeightOf(e)) / 2;
    }
    return r;
}

void Viewport::ScrollTo(PointF origin) {
    const BoundsF r = GetScrollRange();
    const PointF next{Clamp(origin.x, r.left, r.right), Clamp(origin.y, r.top, r.bottom)};
    if (next.x == origin_.x && next.y == origin_.y) return;
    origin_ = next;
    InvalidateAll();
    ViewChanged();
}

void Viewport::ScrollByDevice(double dx, double dy) {
    ScrollTo({origin_.x + ToLogicalLength(dx), origin_.y + ToLogicalLength(dy)});
}

void Viewport::EnsureVisible(const BoundsF& area) {
    if (area.empty) return;
    const BoundsF v = GetVisibleArea();
    const BoundsF want = Inflated(area, ToLogicalLength(kExtentMargin / 2));
    PointF o = origin_;
    // Right before left, so that the left edge wins for a wide area: with 0..400 visible and
    // 300..900 wanted, o.x goes to 500 and then back to 300. Bottom and top work alike.
    if (want.right > v.right) o.x += want.right - v.right;
    if (want.left < o.x) o.x = want.left;
    if (want.bottom > v.bottom) o.y += want.bottom - v.bottom;
    if (want.top < o.y) o.y = want.top;
    ScrollTo(o);
}

// --- Grid and page bounds ---

void Viewport::SetGrid(const GridSettings& grid) {
    grid_ = grid;
    InvalidateAll();
}

void Viewport::ShowPageBounds(bool show) {
    pageBounds_ = show;
    InvalidateAll();
}

// --- Components ---

BoundsF Viewport::DrawnBounds(const CODComponent& c) {
    BoundsF b;
    AddDrawn(c, c.ParentToModel(), b);
    return Inflated(b, kDrawnSlack);
}

bool Viewport::CacheMatchesModel() const {
    // Catches components added, removed or reordered without an update notice. It compares
    // pointers in order and cannot see changed bounds, so those need Refresh or `dirty_`.
    if (!model_) return entries_.empty();
    if (entries_.size() != model_->GetComponentCount()) return false;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].component != model_->GetComponent(i)) return false;
    return true;
}

void Viewport::Rebuild() {
    entries_.clear();
    index_.clear();
    dirty_ = false;
    if (!model_) return;
    entries_.reserve(model_->GetComponentCount());
    for (std::size_t i = 0; i < model_->GetComponentCount(); ++i) {
        CODComponent* c = model_->GetComponent(i);
        entries_.push_back({c, c->GetBoundsF(), DrawnBounds(*c)});
        index_.emplace(c, i);
    }
}

const std::vector<Viewport::Entry>& Viewport::GetEntries() {
    if (dirty_ || !CacheMatchesModel()) Rebuild();
    return entries_;
}

const Viewport::Entry* Viewport::FindEntry(const CODComponent* c) {
    const auto& entries = GetEntries();
    auto it = index_.find(c);
    return it == index_.end() ? nullptr : &entries[it->second];
}

void Viewport::Refresh(CODComponent* c) {
    if (!c || !model_) return;
    // A part of a component stands for the whole top-level component.
    while (c->GetParent() && c->GetParent() != model_) c = c->GetParent();
    auto it = dirty_ ? index_.end() : index_.find(c);
    if (it == index_.end() || it->second >= entries_.size() || entries_[it->second].component != c) {
        dirty_ = true;
        InvalidateAll();
        return;
    }
    Entry& e = entries_[it->second];
    // The old area is repainted as well as the new one, or a moved component would leave its
    // former image behind.
    Invalidate(e.drawn);
    e.bounds = c->GetBoundsF();
    e.drawn = DrawnBounds(*c);
    Invalidate(e.drawn);
}

CODComponent* Viewport::ComponentAt(PointF p, double tolerance) {
    const auto& entries = GetEntries();
    // Later entries lie on top, so the walk runs backwards; the simple bounds test comes before
    // the finer HitTest.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (Contains(it->drawn, p, tolerance) && HitTest(*it->component, p, tolerance)) return it->component;
    return nullptr;
}

std::vector<CODComponent*> Viewport::ComponentsIn(const BoundsF& area, bool wholly) {
    std::vector<CODComponent*> out;
    for (const Entry& e : GetEntries())
        if (wholly ? Contains(area, e.bounds) : Intersects(area, e.bounds)) out.push_back(e.component);
    return out;
}

void Viewport::Invalidate(const BoundsF& area) {
    if (display_ && !area.empty) display_->InvalidateArea(area);
}

void Viewport::InvalidateAll() {
    if (display_) display_->InvalidateAll();
}

void Viewport::ViewChanged() {
    if (display_) display_->OnViewChanged();
}

void Viewport::OnModelUpdate(CODModel& model, const UpdateHint& hint) {
    switch (hint.code) {
        case kUpdateComponents:
            if (hint.components.empty()) {
                dirty_ = true;
                InvalidateAll();
            }
            for (CODComponent* c : hint.components) Refresh(c);
            ViewChanged();
            break;
        case kUpdateComponent:
            Refresh(hint.component);
            ViewChanged();
            break;
        case kUpdateSize:
            InvalidateAll();
            ViewChanged();
            break;
        case kUpdateInserted:
            dirty_ = true;
            for (CODComponent* c : hint.components) Invalidate(DrawnBounds(*c));
            ViewChanged();
            break;
        case kUpdateRemoved:
            for (CODComponent* c : hint.components)
                if (const Entry* e = FindEntry(c)) Invalidate(e->drawn);
            dirty_ = true;
            ViewChanged();
            break;
        default:
            break;
    }
    // Comes after the switch, so the controller finds the cache already refreshed or marked dirty.
    if (controller_) controller_->OnModelUpdate(model, hint);
}

}  // namespace dg
