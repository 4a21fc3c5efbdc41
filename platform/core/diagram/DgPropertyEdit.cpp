/*
 * Carries out a recorded list of property changes on a model and builds the edit that undoes them.
 * Recording clones the values, so a caller may alter or drop its own objects afterwards. Apply
 * makes the changes in order, notes each former value, and ends with a single broadcast.
 */
#include "platform/core/diagram/DgPropertyEdit.h"

#include <algorithm>

namespace dg {

// The walk does not stop at a match; the test on `found` makes the first one visited win.
CODComponent* FindComponent(CODModel& model, std::uint32_t id) {
    CODComponent* found = nullptr;
    model.ForEachComponentDeep([&](CODComponent& c) {
        if (!found && c.GetId() == id) found = &c;
    });
    return found;
}

void PropertyEdit::Set(std::uint32_t componentId, const CODProperty& value) {
    changes_.push_back({componentId, value.GetId(), std::shared_ptr<const CODProperty>(value.Clone())});
}

void PropertyEdit::SetInt(std::uint32_t componentId, std::uint32_t propertyId, std::int32_t value) {
    Set(componentId, CODIntProperty(propertyId, value));
}

void PropertyEdit::Remove(std::uint32_t componentId, std::uint32_t propertyId) {
    changes_.push_back({componentId, propertyId, nullptr});
}

std::unique_ptr<Edit> PropertyEdit::Apply(CODModel& model) {
    auto reverse = std::make_unique<PropertyEdit>();
    std::vector<CODComponent*> changed;
    for (const Change& ch : changes_) {
        // Looked up afresh for each change: a change may take a component
        // out of the model and put it back.
        CODComponent* c = FindComponent(model, ch.componentId);
        if (!c) continue;
        const CODProperty* before = c->Properties().Find(ch.propertyId);
        // Cloned now because Put or Remove below may destroy the object `before` points to.
        Change back{ch.componentId, ch.propertyId, before ? std::shared_ptr<const CODProperty>(before->Clone()) : nullptr};
        const bool existed = before != nullptr;
        // A fresh clone keeps later changes in the model out of this edit's own value.
        if (ch.value) c->Properties().Put(std::shared_ptr<CODProperty>(ch.value->Clone()));
        else if (!c->Properties().Remove(ch.propertyId)) continue;
        reverse->changes_.push_back(std::move(back));
        if (existed) c->OnPropertiesChanged(ch.propertyId);
        CODComponent* top = FindComponent(model, ch.componentId);
        while (top && top->GetParent() && top->GetParent() != &model) top = top->GetParent();
        if (top && std::find(changed.begin(), changed.end(), top) == changed.end()) changed.push_back(top);
    }
    // Changes 1 to 2 and 2 to 3 record 1, 2; reversed, undoing passes 2 and ends at 1.
    std::reverse(reverse->changes_.begin(), reverse->changes_.end());
    if (reverse->IsEmpty()) return reverse;
    model.SetModified();
    UpdateHint hint;
    hint.code = kUpdateComponents;
    hint.components = std::move(changed);
    model.Broadcast(hint);
    return reverse;
}

}  // namespace dg
