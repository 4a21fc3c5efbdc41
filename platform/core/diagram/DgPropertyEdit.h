#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/diagram/DgEdit.h"

namespace dg {

// The component with this id anywhere in the model (inside groups and
// symbols too); null when there is none.
CODComponent* FindComponent(CODModel& model, std::uint32_t id);

// Sets (or takes away) properties of components named by their ids, in
// order. A property the component already had is changed, and the
// component hears of it (OnPropertiesChanged); one it lacked is added
// silently. The reverse puts back what each property was just before it
// changed, in the opposite order, so that changes which themselves change
// other properties (a seater binding given up to its first owner) undo
// exactly.
class PropertyEdit : public Edit {
public:
    struct Change {
        std::uint32_t componentId = 0;
        std::uint32_t propertyId = 0;
        std::shared_ptr<const CODProperty> value;  // null: the property is taken away
    };

    void Set(std::uint32_t componentId, const CODProperty& value);
    void SetInt(std::uint32_t componentId, std::uint32_t propertyId, std::int32_t value);
    void Remove(std::uint32_t componentId, std::uint32_t propertyId);
    void Add(Change change) { changes_.push_back(std::move(change)); }
    bool IsEmpty() const { return changes_.empty(); }
    const std::vector<Change>& Changes() const { return changes_; }

    std::unique_ptr<Edit> Apply(CODModel& model) override;

private:
    std::vector<Change> changes_;
};

}  // namespace dg
