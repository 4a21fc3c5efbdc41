/*
 * Translates between a component on the floorplan and the values its property pages show, and
 * turns changed values back into edits. The readers fill a page from the component, with lengths
 * divided by the plan's scale. The builders compare two states of a page and act only on what
 * differs, so that untouched fields pick up no rounding. Geometry is tried on a copy and captured
 * as an edit, rights are collected in the caller's property edit, and the label edit changes the
 * model itself and returns its own reverse.
 */
#include "floorplan/CAComponentPages.h"

#include <cmath>
#include <numbers>

#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CAMeasure.h"
#include "floorplan/CASeaterComponent.h"

using dg::CODComponent;
using dg::CODEditProperties;

namespace {

// Logical units per floor unit along an axis; 1 for a scale that cannot be
// right, so that the page still shows numbers.
double PerUnit(const CAFloorplanModel& model, int axis) {
    // The pages divide by this value, so a zero or non-finite scale must not get through.
    const double v = model.ToLogical(1.0f, axis);
    return std::isfinite(v) && v > 0 ? v : 1.0;
}

// The tolerance is 1e-9 up to a size of 1 and grows with `b` beyond it: at 500 it is 5e-7. A NaN
// on either side counts as no difference.
bool Differs(double a, double b) { return std::abs(a - b) > 1e-9 * std::max(1.0, std::abs(b)); }

// A right as the component and the plan both grant it.
bool Allows(const CAFloorplanModel& model, const CODComponent& c, CODEditProperties::Flag flag) {
    // Only the component's own ReadOnly is looked at here; the plan's is already part of the
    // `editable` the properties sheet passes to CAPositionPage::Of.
    const CODEditProperties own = c.GetEditProperties(), plan = model.GetEditProperties();
    return own.Get(flag) && plan.Get(flag) && !own.Get(CODEditProperties::ReadOnly);
}

// Goes down through the children, so that symbols inside a group get their labels fitted too.
void RefitLabels(const CAFloorplanModel& model, CODComponent& c) {
    if (auto* s = dynamic_cast<dg::CODSymbolComponent*>(&c))
        for (std::size_t i = 0; i < s->GetLabelCount(); ++i) s->GetLabel(i)->FitToText(model.GetTextMeasurer());
    for (std::size_t i = 0; i < c.GetChildCount(); ++i) RefitLabels(model, *c.GetChild(i));
}

}  // namespace

dg::CODLabelComponent* AddCentredLabel(dg::CODSymbolComponent& symbol) {
    auto fresh = std::make_unique<dg::CODLabelComponent>();
    fresh->Properties().Add(std::make_shared<dg::CODOrientationProperties>());
    fresh->Properties().Add(std::make_shared<dg::CODFontProperties>());
    dg::CODLabelComponent* label = symbol.AddLabel(std::move(fresh));
    // The bounds are in model coordinates while the label's vertices are in its own, hence the way
    // back through the inverse. If the transform has no inverse, the model point is used as it is.
    const dg::PointF c = symbol.GetBounds().Centre();
    dg::Transform inv;
    dg::PointF local = c;
    if (label->ToModel().Inverse(inv)) local = inv.Apply(c.x, c.y);
    const std::int32_t x = dg::RoundToInt32(local.x), y = dg::RoundToInt32(local.y);
    // Both corners are the same point: the label has no size until its text is fitted, which
    // CALabelTextEdit::Apply does next.
    label->SetRectVertices(x, y, x, y);
    return label;
}

// --- Position and Size ---

CAPositionPage CAPositionPage::Of(const CAFloorplanModel& model, const CODComponent& c, bool editable) {
    CAPositionPage page;
    const dg::BoundsF b = c.GetBoundsF();
    const double ux = PerUnit(model, 0), uy = PerUnit(model, 1);
    // Empty bounds leave all four values at zero, and `sized` below then withholds scaling and
    // stretching. With 100 logical units to the foot, a left edge at 250 shows as 2.5.
    if (!b.empty) {
        page.x = b.left / ux;
        page.y = b.top / uy;
        page.width = (b.right - b.left) / ux;
        page.height = (b.bottom - b.top) / uy;
    }
    const dg::Transform t = c.GetTransform();
    // (1, 0) goes to (m11, m12): the turn, clockwise as y grows downwards.
    const double a = std::atan2(double(t.m12), double(t.m11)) * 180 / std::numbers::pi;
    // Rounding in the matrix would otherwise show as a tiny angle instead of 0. The result lies
    // between -180 and 180, so a turn of 270 reads back as -90.
    page.angle = std::abs(a) < 1e-9 ? 0 : a;
    page.unit = model.GetHost().GetFloorSettings().unit == 1 ? CAMeasure::Metre : CAMeasure::Foot;
    page.canMove = editable && Allows(model, c, CODEditProperties::CanMove);
    page.canRotate = editable && Allows(model, c, CODEditProperties::CanRotate);
    // A shape without area in one direction cannot be sized in it.
    const bool sized = !b.empty && b.right > b.left && b.bottom > b.top;
    page.canScale = editable && sized && Allows(model, c, CODEditProperties::CanScale);
    page.canStretch = editable && sized && Allows(model, c, CODEditProperties::CanStretch);
    return page;
}

// `now` holds the wanted values, `shown` those the page was filled with; the rights are taken from
// `shown`. The component must stand directly in the plan, not inside a group. Each later step
// measures the copy again, because the step before it may have changed the bounds.
std::unique_ptr<dg::Edit> BuildPositionEdit(const CAFloorplanModel& model, const CODComponent& c,
                                            const CAPositionPage& now, const CAPositionPage& shown) {
    if (c.GetParent() != &model) return nullptr;
    // The change is made on a copy (the stored form keeps the id), whose
    // geometry then becomes the edit.
    std::unique_ptr<CODComponent> copy = dg::RestoreEdit::Load(dg::RestoreEdit::Store(c));
    if (!copy) return nullptr;
    const double ux = PerUnit(model, 0), uy = PerUnit(model, 1);
    bool changed = false;
    // The copy is turned by the difference alone: 30 shown and 45 wanted turn it by 15 degrees.
    if (shown.canRotate && Differs(now.angle, shown.angle)) {
        const dg::PointF centre = copy->GetBounds().Centre();
        changed |= copy->Rotate(now.angle - shown.angle, centre.x, centre.y);
    }
    const bool newWidth = Differs(now.width, shown.width), newHeight = Differs(now.height, shown.height);
    if (shown.CanSize() && (newWidth || newHeight) && now.width > 0 && now.height > 0) {
        // After a turn the bounds are no longer those on the page, so the factors come from the
        // copy's present size.
        const dg::BoundsF b = copy->GetBoundsF();
        const double w = b.right - b.left, h = b.bottom - b.top;
        if (w > 0 && h > 0) {
            // With 4 by 2 shown and a width of 6 wanted, sx is 1.5 and sy is 1. Without the right
            // to stretch both become 1.5 and the height ends at 3; if both sides were changed, the
            // width decides.
            double sx = now.width * ux / w, sy = now.height * uy / h;
            if (!shown.canStretch) sx = sy = newWidth ? sx : sy;
            if (copy->Scale(sx, sy, b.left, b.top)) {
                RefitLabels(model, *copy);
                changed = true;
            }
        }
    }
    // A turn alone keeps the centre where it was; a corner typed in puts
    // the corner there.
    if (shown.canMove && (Differs(now.x, shown.x) || Differs(now.y, shown.y))) {
        // Both coordinates are applied even if only one was changed, so after a turn or a sizing
        // the corner still lands exactly on the page's x and y.
        const dg::BoundsF b = copy->GetBoundsF();
        changed |= copy->Translate(now.x * ux - b.left, now.y * uy - b.top);
    }
    if (!changed) return nullptr;
    return dg::GeometryEdit::Capture({copy.get()});
}

// --- Edit rights ---

const int CAEditRightsPage::kFlags[kCount] = {
    CODEditProperties::CanSelect,  CODEditProperties::CanMove,    CODEditProperties::CanRotate,
    CODEditProperties::CanScale,   CODEditProperties::CanStretch, CODEditProperties::CanContain,
    CODEditProperties::CanEditVertices,
};

// `right` is an index into kFlags, from 0 to kCount - 1, not a flag value.
bool CAEditRightsPage::IsFixed(const CODComponent& c, int right) {
    if (!dynamic_cast<const CASeaterComponent*>(&c)) return false;
    const int flag = kFlags[right];
    return flag == CODEditProperties::CanScale || flag == CODEditProperties::CanStretch ||
           flag == CODEditProperties::CanContain || flag == CODEditProperties::CanEditVertices;
}

CAEditRightsPage CAEditRightsPage::Of(const CODComponent& c) {
    CAEditRightsPage page;
    const CODEditProperties e = c.GetEditProperties();
    for (int i = 0; i < kCount; ++i) {
        page.fixed[i] = IsFixed(c, i);
        page.rights[i] = !page.fixed[i] && e.Get(static_cast<CODEditProperties::Flag>(kFlags[i]));
    }
    return page;
}

// Only rights that were switched on the page are passed on, so components that differ in other
// rights keep them. Ids no longer in the model are skipped.
void AddEditRightsChanges(CAFloorplanModel& model, const std::vector<std::uint32_t>& ids, const CAEditRightsPage& now,
                          const CAEditRightsPage& shown, dg::PropertyEdit& edit) {
    for (std::uint32_t id : ids) {
        const CODComponent* c = dg::FindComponent(model, id);
        if (!c) continue;
        CODEditProperties rights = c->GetEditProperties();
        bool changed = false;
        for (int i = 0; i < CAEditRightsPage::kCount; ++i) {
            if (now.rights[i] == shown.rights[i]) continue;
            // A right granted to a mixed selection still ends up off on a seater that cannot have
            // it.
            const bool on = now.rights[i] && !CAEditRightsPage::IsFixed(*c, i);
            std::uint32_t& flag = rights.flags[CAEditRightsPage::kFlags[i]];
            // Nothing is stored for a component that already has the right as wanted; any nonzero
            // flag counts as on.
            if ((flag != 0) == on) continue;
            flag = on ? 1 : 0;
            changed = true;
        }
        if (changed) edit.Set(id, rights);
    }
}

// --- Labels ---

bool CALabelTextEdit::HasLabelPage(const CODComponent& c) {
    return dynamic_cast<const dg::CODSymbolComponent*>(&c) && !dynamic_cast<const CASeaterComponent*>(&c);
}

// Null means there is no label at all, which the reverse edit needs to tell apart from a label
// with a text.
std::optional<std::string> CALabelTextEdit::TextOf(const CODComponent& c) {
    const auto* s = dynamic_cast<const dg::CODSymbolComponent*>(&c);
    if (!s || s->GetLabelCount() == 0) return std::nullopt;
    return s->GetLabel(s->GetLabelCount() - 1)->text;
}

std::unique_ptr<dg::Edit> CALabelTextEdit::Apply(dg::CODModel& model) {
    auto* symbol = dynamic_cast<dg::CODSymbolComponent*>(dg::FindComponent(model, m_componentId));
    if (!symbol || !HasLabelPage(*symbol)) return nullptr;
    // The old text must be read before anything changes, as it is what the reverse edit puts back.
    auto reverse = std::make_unique<CALabelTextEdit>(m_componentId, TextOf(*symbol));
    const std::size_t count = symbol->GetLabelCount();
    // Everything the label covered, and will cover, is redrawn.
    dg::UpdateHint before;
    before.code = dg::kUpdateComponents;
    before.components = {symbol};
    model.Broadcast(before);
    if (!m_text || m_text->empty()) {
        // There is no label to take away, so the model is not marked as modified. A reverse is
        // still returned; null is kept for a component that is missing or has no label page.
        if (count == 0) return reverse;
        symbol->RemoveLabel(count - 1);
    } else {
        dg::CODLabelComponent* label = count ? symbol->GetLabel(count - 1) : AddCentredLabel(*symbol);
        label->text = *m_text;
        // Only a floorplan brings its own text measurer; in another kind of model the label is
        // fitted with a default one.
        const auto* plan = dynamic_cast<const CAFloorplanModel*>(&model);
        static const dg::TextMeasurer fallback;
        label->FitToText(plan ? plan->GetTextMeasurer() : fallback);
    }
    model.SetModified();
    model.Broadcast(before);
    return reverse;
}
