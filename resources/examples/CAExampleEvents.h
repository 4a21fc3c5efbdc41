#pragma once

// The example events the File New dialog offers, built by the program's own
// model operations: a wedding of about 120 guests with families, round
// tables and a floor plan with its fixtures, a conference of 400 in rows of
// chairs, and a small birthday party. The same program always writes the
// same files.

#include <string>
#include <vector>

class CAEvent;
class CAFloorplanModel;

namespace CAExampleEvents {

struct Example {
    // The file's name in the Examples folder.
    const char* fileName;
    // Fills a new event (with the defaults of a constructed one) and its
    // empty floor plan.
    void (*build)(CAEvent& event, CAFloorplanModel& floorplan);
};

const std::vector<Example>& All();

void BuildWedding(CAEvent& event, CAFloorplanModel& floorplan);
void BuildConference(CAEvent& event, CAFloorplanModel& floorplan);
void BuildBirthday(CAEvent& event, CAFloorplanModel& floorplan);

// Writes every example into `folder` (made when missing). False, with the
// reason in `error`, when a file cannot be written.
bool WriteAll(const std::string& folder, std::string* error = nullptr);

}  // namespace CAExampleEvents
