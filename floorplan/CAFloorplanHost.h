#pragma once
#include <cstdint>
#include <string>

class CAEvent;

// The floor settings an event keeps for its floor plan: size and unit, the
// two scale values and the grid.
struct CAFloorSettings {
    float width = 100.0f;
    float length = 80.0f;
    std::int32_t unit = 0;  // 0 feet, 1 metres; anything but 1 counts as feet
    float drawingUnit = 1.0f;
    float represents = 16.0f;
    std::int32_t showGrid = 1;
    std::int32_t snapToGrid = 1;
    std::int32_t angleSnap = 1;
    float gridX = 1.0f;
    float gridY = 1.0f;
    std::uint32_t gridColour = 0;
};

// What the floor plan needs to know of a seater type: its shape and its
// lengths in the event's floor unit.
struct CAFloorSeaterType {
    std::int32_t shape = -1;  // -1 none, 0 circle ... 5 row of chairs
    float sizeX = 10.0f;
    float sizeY = 10.0f;
    float spaceFront = 0.0f;
    float spaceLeft = 0.0f;
    float spaceBack = 0.0f;
    float spaceRight = 0.0f;
};

// The floor plan's view of the event it belongs to. The floor settings live
// in the event; the model writes every change through to it. Seaters are
// only ever named by id.
class CAFloorplanHost {
public:
    virtual ~CAFloorplanHost() = default;

    virtual CAFloorSettings GetFloorSettings() const = 0;
    virtual void SetFloorSettings(const CAFloorSettings& settings) = 0;
    // Marks the document modified.
    virtual void SetModifiedFlag() = 0;

    // Whether the event has a seater with this id (ids below 0 never exist).
    virtual bool HasSeater(std::int32_t seaterId) const = 0;
    // The seater's label for a label mode (1 id, 2 name, 3 "name (id)",
    // other modes empty).
    virtual std::string GetSeaterLabel(std::int32_t seaterId, int mode) const = 0;
    // The type a seater is drawn with: its own type, or the event's first
    // type when its type is unknown, the id is -1 or there is no such
    // seater. False when the event has no seater type at all.
    virtual bool GetSeaterType(std::int32_t seaterId, CAFloorSeaterType& type) const = 0;
    // The event itself, for the pages that list its seaters and guests;
    // null for a floor plan without one.
    virtual CAEvent* GetEvent() { return nullptr; }
};

// A floor plan without an event (tools, and a model before its document
// hands it the event): it keeps its own floor settings, has no seaters and
// draws everything as the "Unknown" type.
class CADetachedFloorplanHost : public CAFloorplanHost {
public:
    CAFloorSettings GetFloorSettings() const override { return m_settings; }
    void SetFloorSettings(const CAFloorSettings& s) override { m_settings = s; }
    void SetModifiedFlag() override {}
    bool HasSeater(std::int32_t) const override { return false; }
    std::string GetSeaterLabel(std::int32_t, int) const override { return {}; }
    bool GetSeaterType(std::int32_t, CAFloorSeaterType& type) const override {
        type = CAFloorSeaterType{};
        return true;
    }

private:
    CAFloorSettings m_settings;
};
