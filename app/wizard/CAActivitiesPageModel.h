#pragma once

// The Activities page behind its widgets: the page's own copy of the
// event's timeline in start order, the activity being edited, the list
// edits, and Apply.

#include <string>
#include <vector>

#include "model/CAEvent.h"

class CAActivitiesPageModel {
public:
    // Presets of the What combo.
    static const std::vector<std::string>& WhatItems();
    // A start as a list row shows it: "Sat, 07:00 PM"; empty when not valid.
    static std::string StartForRow(const bq::DateTime& start);

    explicit CAActivitiesPageModel(const CAEvent& event);

    int GetActivityCount() const { return m_activities.GetSize(); }
    const CAActivity& GetActivity(int index) const { return m_activities[index]; }

    // The activity the edit fields show; it starts at the event's start.
    CAActivity m_buffer;
    int GetSelected() const { return m_selected; }
    // While nothing is selected and the edit fields still hold the start
    // they began with, a new activity starts when the event does as the
    // Information page now holds it. Returns whether the start changed.
    bool FollowEventStart(const bq::DateTime& eventStart);
    // Selects the activity of the row and loads it; any other row selects
    // nothing.
    void SelectRow(int row);

    bool CanInsert() const { return !m_buffer.m_what.empty(); }
    bool CanUpdate() const { return m_selected >= 0; }
    bool CanDelete() const { return m_selected >= 0; }

    // Each returns the row selected afterwards. Insert and Update put the
    // activity in start order, after those that start at the same moment.
    int Insert();
    int Update();
    int Delete();

    // Whether the timeline differs from the event's (in any start, what or
    // notes); with `store` it replaces the event's.
    bool Apply(CAEvent& event, bool store) const;

private:
    CAActivityArray m_activities;
    int m_selected = -1;
    bq::DateTime m_followedStart;
};
