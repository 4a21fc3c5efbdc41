#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/diagram/DgController.h"

class CAComponentPropertiesSheet;
class CAComponentsList;
class CAFloorplanController;
class CAFloorplanModel;
class CAFloorplanViewport;
struct CAGridPropertiesModel;
struct CAMeasurementsModel;

// The dialogs the floor-plan commands open; the window shows them.
// Unanswered (false), nothing changes.
class CAFloorplanDialogs : public dg::ControllerHost {
public:
    virtual bool RunGridProperties(CAGridPropertiesModel& /*page*/) { return false; }
    virtual bool RunMeasurements(CAMeasurementsModel& /*page*/) { return false; }
    // The properties of the selection; `apply` makes the pages' changes
    // (the Apply button). True for OK.
    virtual bool RunComponentProperties(CAComponentPropertiesSheet& /*sheet*/, const std::function<void()>& /*apply*/) {
        return false;
    }
    // The line, fill and font of new shapes. True for OK.
    virtual bool RunDefaultProperties(dg::DrawDefaults& /*defaults*/) { return false; }
    // The Components dialog; its buttons act through the controller.
    virtual void RunComponents(CAComponentsList& /*list*/, CAFloorplanController& /*controller*/) {}
};

// One row of the palette's insertion table: the symbol a command inserts,
// its turn and its edit rights.
struct CAPaletteItem {
    int command;
    int symbolId;
    int rotation;  // tenths of a degree, clockwise on the screen
    bool stretchable;
    bool scalable;
    bool container;
};

// The floor plan's controller: the diagram controller with the program's
// own commands (the grid toggles stored in the event, Grid Properties,
// Measurements, Select All, Tab and Shift+Tab, palette insertion), seater
// components kept off the grid, and labels fitted with the model's fonts.
class CAFloorplanController : public dg::Controller {
public:
    static constexpr int kFirstPaletteCommand = 3020;
    static constexpr int kLastPaletteCommand = 3048;

    explicit CAFloorplanController(CAFloorplanViewport& viewport);

    CAFloorplanViewport& GetFloorplanViewport() const;
    CAFloorplanModel* GetFloorplanModel() const;

    bool OnCommand(int id) override;
    dg::CommandState GetCommandState(int id) override;
    // The ids this controller and the diagram controller under it answer.
    static const std::vector<int>& CommandIds();

    void OnSelectAll();
    void OnToggleGrid();
    void OnToggleSnap();
    void OnToggleAngleSnap();
    void OnGridProperties();
    void OnMeasurements();
    void OnSelectNext();
    void OnSelectPrevious();
    // The properties sheet of the selection (nothing without one); each OK
    // or Apply that changes something is one step.
    void OnProperties();
    void OnDefaultProperties();
    void OnComponents();

    // Palette insertion (commands 3020-3048): the symbol goes to the
    // insertion tool. Other ids of 3000-3099 do nothing.
    bool OnInsertPaletteItem(int command);
    bool InsertPaletteComponent(int command);
    static const CAPaletteItem* FindPaletteItem(int command);

    // Placing a seater: selects its component when the plan has one, else
    // starts placing a new one.
    void ShowOrPlaceSeater(std::int32_t seaterId);
    bool PlaceSeater(std::int32_t seaterId);

    dg::PointF SnapToGrid(const dg::CODComponent& c, const dg::BoundsF& start, dg::PointF offset) override;

    const dg::TextMeasurer& GetTextMeasurer() const override;

protected:
    void RefitLabels(dg::CODComponent& c) override;

private:
    CAFloorplanDialogs* Dialogs() const;
    void SelectStep(int step);
};
