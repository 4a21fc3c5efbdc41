/*
 * Keeps a floor-plan symbol in step with the seater it is bound to. The binding is an integer
 * property; when it changes, OnPropertiesChanged tells the indexing model, then has the
 * component's model replace the component and broadcast the binding. ApplySeaterType does the
 * drawing: it gets the type from the model's host, loads the symbol for its shape, puts the
 * binding back, restricts editing, sizes the parts and writes the label. Host and scale are both
 * reached through the model, so without one ApplySeaterType and SizeAndPlace do nothing.
 */
#include "floorplan/CASeaterComponent.h"

#include <cmath>

#include "common/TextUtil.h"
#include "floorplan/CAComponentPages.h"
#include "floorplan/CAFloorplanModel.h"

namespace {
std::unique_ptr<dg::Persistent> MakeSeaterComponent() { return std::make_unique<CASeaterComponent>(); }

// Edit rights a seater component loses: scaling 16, stretching 32,
// containment 128 and vertex editing 256.
constexpr std::uint32_t kRestrictedMask = 16 | 32 | 128 | 256;
}  // namespace

const dg::ClassInfo CASeaterComponent::kClass{"CASeaterComponent", 1, dg::ObjectKind::Component,
                                              &MakeSeaterComponent};

CASeaterComponent::CASeaterComponent(std::int32_t seaterId, CAFloorplanModel* model) : m_model(model) {
    RegisterFloorplanClasses();
    SetSeaterId(seaterId);
}

std::unique_ptr<dg::CODComponent> CASeaterComponent::Clone() const {
    auto copy = std::make_unique<CASeaterComponent>(*this);
    // GetModel looks at this component's root first, so the copy gets the model the original
    // stands in, even where the stored pointer differs.
    copy->m_model = GetModel();
    copy->SetSeaterId(-1);
    return copy;
}

CAFloorplanModel* CASeaterComponent::GetModel() const {
    if (auto* m = dynamic_cast<CAFloorplanModel*>(const_cast<dg::CODComponent*>(GetRoot()))) return m;
    return m_model;
}

std::int32_t CASeaterComponent::GetSeaterId() const {
    // Stored under another class (a string, a bool) the binding means nothing.
    const auto* p = props_.FindAs<dg::CODIntProperty>(kSeaterIdProperty);
    return p ? p->Value() : -1;
}

void CASeaterComponent::SetSeaterId(std::int32_t id) {
    SetIntProperty(kSeaterIdProperty, id);
    if (auto* model = dynamic_cast<CAFloorplanModel*>(GetIndexingModel())) model->OnSeaterBindingChanged(*this);
}

bool CASeaterComponent::HasSeater() const {
    const std::int32_t id = GetSeaterId();
    const CAFloorplanModel* model = GetModel();
    return id >= 0 && model && model->GetHost().HasSeater(id);
}

std::optional<CAFloorSeaterType> CASeaterComponent::GetSeaterType() const {
    const CAFloorplanModel* model = GetModel();
    if (!model) return std::nullopt;
    CAFloorSeaterType type;
    // A seater that is unbound or gone is asked for as -1, and the host decides whether that has a
    // type.
    const std::int32_t id = HasSeater() ? GetSeaterId() : -1;
    if (!model->GetHost().GetSeaterType(id, type)) return std::nullopt;
    return type;
}

// Shape -1 gives 200, shape 0 gives 201 and shape 5 gives 206; shape 6 falls back to 200.
int CASeaterComponent::SymbolIdForShape(std::int32_t shape) {
    // Shapes outside the known range would pick a fixture's symbol, which
    // lacks the seater structure; they are drawn as "no shape".
    return (shape >= -1 && shape <= 5) ? shape + 201 : 200;
}

void CASeaterComponent::UpdateLabel() {
    CAFloorplanModel* model = GetModel();
    const int mode = model ? model->GetSeatersLabelMode() : 1;
    std::string text = "?";
    // HasSeater is true only with a model, so `model` is not null here.
    if (HasSeater()) text = model->GetHost().GetSeaterLabel(GetSeaterId(), mode);

    dg::CODLabelComponent* label = labels_.empty() ? nullptr : labels_.back().get();
    if (!label) label = AddCentredLabel(*this);
    label->text = text;
    static const dg::TextMeasurer fallback;
    label->FitToText(model ? model->GetTextMeasurer() : fallback);
    // Mode 0 hides the label, yet its text and size are still kept up to date.
    label->Properties().SetBool(dg::kPropVisible, mode != 0);
}

void CASeaterComponent::SizeAndPlace(dg::CODComponent* component, float width, float length, float x, float y) {
    CAFloorplanModel* model = GetModel();
    if (!component || !model) return;
    const dg::RectI r = component->GetBounds();
    const float w = model->ToLogical(width, 0), h = model->ToLogical(length, 1);
    // Degenerate symbols or lengths would give infinite factors: the
    // component then keeps its size.
    if (r.Width() > 0 && r.Height() > 0 && std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0)
        component->Scale(w / static_cast<float>(r.Width()), h / static_cast<float>(r.Height()), 0, 0);
    // Scaling is done for whatever component was passed; only one named "Seater" is moved as well.
    if (component->GetName() != "Seater") return;
    const dg::CODComponent* parent = component->GetParent();
    const dg::RectI pr = parent ? parent->GetBounds() : dg::RectI{};
    // Adding 0.45 before truncating rounds a positive offset up from a fraction of about .55: 10.6
    // becomes 11, 10.5 stays 10. The sum is held in 64 bits, as a corner plus an offset may not
    // fit in 32.
    const std::int64_t px = std::int64_t(pr.left) + dg::TruncToInt32(model->ToLogical(x, 0) + 0.45f);
    const std::int64_t py = std::int64_t(pr.top) + dg::TruncToInt32(model->ToLogical(y, 1) + 0.45f);
    component->MoveTo(dg::RoundToInt32(double(px)), dg::RoundToInt32(double(py)));
}

void CASeaterComponent::SizeToSeaterType() {
    const auto type = GetSeaterType();
    if (!type) return;
    // The outer size includes the space on both sides: a type 60 wide with 18 left and 18 right
    // takes 96, and its inner group starts 18 in. The outer scaling comes first because the group
    // is placed from its parent's bounds.
    SizeAndPlace(this, type->sizeX + type->spaceLeft + type->spaceRight,
                 type->sizeY + type->spaceFront + type->spaceBack, 0, 0);
    if (GetChildCount() >= 2)
        SizeAndPlace(GetChild(1), type->sizeX, type->sizeY, type->spaceLeft, type->spaceFront);
}

void CASeaterComponent::RestrictEditing() { ApplyEditProperties(kRestrictedMask, 0); }

bool CASeaterComponent::ApplySeaterType() {
    CAFloorplanModel* model = GetModel();
    if (!model) return false;
    // Read the id and the type before the symbol is loaded: the property is removed further down,
    // and SetSeaterId needs the old value to restore it.
    const std::int32_t id = GetSeaterId();
    const auto type = GetSeaterType();
    if (!type) return false;
    const int symbolId = SymbolIdForShape(type->shape);
    if (!CreateFromResource(model->GetSymbolSource(), symbolId)) return false;
    // A symbol must not bring a binding of its own: setting it below would
    // then count as a change and reload the symbol again without end.
    props_.Remove(kSeaterIdProperty);
    SetSeaterId(id);
    RestrictEditing();
    // The symbol's id is also the id of the string that names its type.
    SetType(LoadResString(symbolId));
    // The factors come from whole-number bounds, so every pass works from the bounds the last one
    // left and can take up rounding that remains.
    for (int pass = 0; pass < 3; ++pass) SizeToSeaterType();
    // The label is fitted to its text after the scaling, so the passes above do not change that
    // fit.
    UpdateLabel();
    return true;
}

void CASeaterComponent::OnPropertiesChanged(std::uint32_t propertyId) {
    if (propertyId != kSeaterIdProperty) return;
    if (auto* model = dynamic_cast<CAFloorplanModel*>(GetIndexingModel())) model->OnSeaterBindingChanged(*this);
    if (CAFloorplanModel* model = GetModel()) {
        model->ReplaceSeaterComponent(this);
        model->BroadcastSeaterBinding(this);
    }
}
