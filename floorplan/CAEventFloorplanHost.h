#pragma once
#include "floorplan/CAFloorplanHost.h"

class CAEvent;

// The floor plan of an event: the floor settings are the event's own
// members, seaters and seater types are looked up in it by id.
class CAEventFloorplanHost : public CAFloorplanHost {
public:
    explicit CAEventFloorplanHost(CAEvent& event) : m_event(event) {}

    CAFloorSettings GetFloorSettings() const override;
    void SetFloorSettings(const CAFloorSettings& settings) override;
    // Marks the current document modified (nothing while none is open).
    void SetModifiedFlag() override;
    bool HasSeater(std::int32_t seaterId) const override;
    std::string GetSeaterLabel(std::int32_t seaterId, int mode) const override;
    bool GetSeaterType(std::int32_t seaterId, CAFloorSeaterType& type) const override;
    CAEvent* GetEvent() override { return &m_event; }

private:
    CAEvent& m_event;
};
