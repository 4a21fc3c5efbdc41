#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/diagram/DgEdit.h"
#include "platform/core/diagram/DgPropertyEdit.h"
#include "platform/core/diagram/DgSymbol.h"

class CAFloorplanModel;

// The Position and Size, Edit and Labels pages of the component properties:
// what each shows of a component, and the edit its changes make.

// Adds a label at the symbol's centre (in the label's own coordinates),
// placed at the centre, with a font of its own.
dg::CODLabelComponent* AddCentredLabel(dg::CODSymbolComponent& symbol);

// Position and Size of one component: the top-left corner and the size of
// its bounds on the floor, in the floor's unit, and the angle of its turn
// (degrees, clockwise on the screen). What may change follows its edit
// rights (a seater's size comes from its type: it can be moved and turned
// only).
struct CAPositionPage {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double angle = 0;
    bool canMove = false;
    bool canRotate = false;
    bool canScale = false;
    bool canStretch = false;
    std::uint16_t unit = 1;  // the floor's unit as a measure: feet (1) or metres (6)
    bool operator==(const CAPositionPage&) const = default;

    static CAPositionPage Of(const CAFloorplanModel& model, const dg::CODComponent& c, bool editable);
    bool CanSize() const { return canScale || canStretch; }

    // Ranges of the fields, in the floor unit and degrees.
    static constexpr double kMaxCoordinate = 1.0e6;
    static constexpr double kMinLength = 0.01;
    static constexpr double kMaxLength = 1.0e6;
    static constexpr double kMaxAngle = 360;
};

// The edit that gives `c` the page's values where they differ from those
// `shown`: turned about its centre, then sized from its top-left corner
// (both sides in proportion when it may be scaled but not stretched), then
// moved. Null when nothing changes.
std::unique_ptr<dg::Edit> BuildPositionEdit(const CAFloorplanModel& model, const dg::CODComponent& c,
                                            const CAPositionPage& now, const CAPositionPage& shown);

// The Edit page: the rights the user may give or take, in the page's order.
struct CAEditRightsPage {
    static constexpr int kCount = 7;
    // may be selected, moved, rotated, scaled, stretched, used as a
    // container, vertex-edited
    static const int kFlags[kCount];
    bool rights[kCount] = {};
    // Rights the first component can never have (a seater's scaling,
    // stretching, containment and vertex editing): shown off, not offered.
    bool fixed[kCount] = {};
    bool operator==(const CAEditRightsPage&) const = default;

    static CAEditRightsPage Of(const dg::CODComponent& c);
    static bool IsFixed(const dg::CODComponent& c, int right);
};

// Sets, on each component, the rights that differ between `now` and
// `shown` (a right a component can never have is left off). Appends to
// `edit`.
void AddEditRightsChanges(CAFloorplanModel& model, const std::vector<std::uint32_t>& ids, const CAEditRightsPage& now,
                          const CAEditRightsPage& shown, dg::PropertyEdit& edit);

// The text of a symbol's label (its last one): a new text is given to the
// label, a text for a symbol without one adds the label at its centre, an
// empty one takes the label away. Reversed by the edit that puts back what
// was there.
class CALabelTextEdit : public dg::Edit {
public:
    // `text` null: no label.
    CALabelTextEdit(std::uint32_t componentId, std::optional<std::string> text)
        : m_componentId(componentId), m_text(std::move(text)) {}
    std::unique_ptr<dg::Edit> Apply(dg::CODModel& model) override;

    // The label text a component shows on the Labels page; none for a
    // component without labels of its own to edit (seaters label
    // themselves).
    static std::optional<std::string> TextOf(const dg::CODComponent& c);
    static bool HasLabelPage(const dg::CODComponent& c);

private:
    std::uint32_t m_componentId;
    std::optional<std::string> m_text;
};
