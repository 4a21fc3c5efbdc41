/*
 * Edits run between a copy of the timeline and one buffer: SelectRow copies a row into the buffer,
 * Insert and Update put the buffer into the copy, and Delete takes a row out. The event is
 * untouched until Apply is called with store set.
 */
#include "app/wizard/CAActivitiesPageModel.h"

#include "common/DateFormat.h"

namespace {

// Same start (the status, and the moment when it is valid), what and notes.
// A start that is not valid equals one of the same status: a timeline read
// from a file is not a change merely for holding one.
bool SameActivity(const CAActivity& a, const CAActivity& b) {
    const bool sameStart = a.m_start.status == b.m_start.status &&
                           (!a.m_start.IsValid() || a.m_start.days == b.m_start.days);
    return sameStart && a.m_what == b.m_what && a.m_notes == b.m_notes;
}

}  // namespace

const std::vector<std::string>& CAActivitiesPageModel::WhatItems() {
    static const std::vector<std::string> items = {
        "Setup Complete", "Guests Arrive",      "Reception",  "Cocktails", "Finger Food Served",
        "GOH arrives",    "Ceremony",           "Appetizer Served", "Main Course Served",
        "Desert Served",  "Speech",             "Dancing",    "Event End"};
    return items;
}

std::string CAActivitiesPageModel::StartForRow(const bq::DateTime& start) {
    return FormatDateTime(start, "%a, %I:%M %p");
}

CAActivitiesPageModel::CAActivitiesPageModel(const CAEvent& event) {
    m_activities.Copy(event.m_activities);
    // Set before SelectRow, which overwrites the buffer with row 0 when there is one; with an
    // empty timeline the buffer keeps the event's start.
    m_buffer.m_start = m_followedStart = event.m_date;
    SelectRow(0);
}

bool CAActivitiesPageModel::FollowEventStart(const bq::DateTime& eventStart) {
    // With the event moved from 18:00 to 19:00, a buffer still at 18:00 follows, while one set to
    // 18:30 is left alone.
    if (m_selected >= 0 || m_buffer.m_start != m_followedStart || eventStart == m_followedStart) return false;
    m_buffer.m_start = m_followedStart = eventStart;
    return true;
}

void CAActivitiesPageModel::SelectRow(int row) {
    if (row < 0 || row >= GetActivityCount()) {
        // The buffer keeps its values, so they can still be inserted.
        m_selected = -1;
        return;
    }
    m_selected = row;
    m_buffer = m_activities[row];
}

int CAActivitiesPageModel::Insert() {
    m_selected = m_activities.InsertSorted(m_buffer);
    return m_selected;
}

int CAActivitiesPageModel::Update() {
    if (m_selected < 0) return m_selected;
    // Taken out first, as a new start can move the activity to another row and the old entry would
    // otherwise remain beside the new one.
    m_activities.RemoveAt(m_selected);
    m_selected = m_activities.InsertSorted(m_buffer);
    return m_selected;
}

int CAActivitiesPageModel::Delete() {
    if (m_selected < 0) return m_selected;
    m_activities.RemoveAt(m_selected);
    m_selected = -1;
    return m_selected;
}

bool CAActivitiesPageModel::Apply(CAEvent& event, bool store) const {
    // Sizes come first, so that the loop below can index both timelines alike.
    bool differs = m_activities.GetSize() != event.m_activities.GetSize();
    for (int i = 0; !differs && i < m_activities.GetSize(); ++i)
        differs = !SameActivity(m_activities[i], event.m_activities[i]);
    if (differs && store) event.m_activities.Copy(m_activities);
    return differs;
}
