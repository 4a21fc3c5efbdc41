#pragma once
#include <cstdint>
#include <optional>

#include "floorplan/CAFloorplanHost.h"
#include "platform/core/diagram/DgSymbol.h"

class CAFloorplanModel;

// The property that binds a seater component to its seater.
constexpr std::uint32_t kSeaterIdProperty = 65537;
// String of the property's name and description.
constexpr int kSeaterIdPropertyName = 469;

// The drawing of one seater on the floor plan: a symbol for the seater
// type's shape, sized to the type's lengths through the floor-plan scale,
// labelled from the seater, and bound to it by its id (-1 unbound).
class CASeaterComponent : public dg::CODSymbolComponent {
public:
    explicit CASeaterComponent(std::int32_t seaterId = -1, CAFloorplanModel* model = nullptr);
    CASeaterComponent(const CASeaterComponent& other) = default;

    static const dg::ClassInfo kClass;
    const dg::ClassInfo& GetClassInfo() const override { return kClass; }
    // A copy never shows a seater: it comes back unbound and redrawn.
    std::unique_ptr<dg::CODComponent> Clone() const override;

    std::int32_t GetSeaterId() const;
    void SetSeaterId(std::int32_t id);
    // Whether the bound seater exists in the event.
    bool HasSeater() const;
    std::optional<CAFloorSeaterType> GetSeaterType() const;

    void UpdateLabel();
    // Scales `component` to width x length (floor unit); a "Seater" group
    // is then placed at (x, y) from its parent's top-left.
    void SizeAndPlace(dg::CODComponent* component, float width, float length, float x, float y);
    void SizeToSeaterType();
    bool ApplySeaterType();
    void RestrictEditing();

    void OnPropertiesChanged(std::uint32_t propertyId) override;

    // The model the component is in, else the one it was made for.
    CAFloorplanModel* GetModel() const;
    void SetModel(CAFloorplanModel* model) { m_model = model; }

    // The symbol id drawn for a shape (200 for no or an unknown shape).
    static int SymbolIdForShape(std::int32_t shape);

private:
    CAFloorplanModel* m_model = nullptr;
};
