#pragma once

// What the sort dialog does, apart from its widgets: the three keys and
// directions of one sort slot of a report, edited on copies of the report's
// two sort blocks and written back only by Apply (OK).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/CAReport.h"

class CAReportsSortPage {
public:
    struct KeyChoice {
        std::int32_t id;   // 0: no key
        std::string name;  // "-" for no key, else the qualified field name
    };

    CAReportsSortPage(CAReport& report, int slot);

    int GetSlot() const { return m_slot; }
    // The level's name: "None", "Guests", "Groups", "Seaters", "Group
    // Guests" or "Seater Guests".
    const std::string& GetWhatText() const { return m_what; }
    // "-", then the columns of the slot's view kind.
    std::vector<KeyChoice> GetKeyChoices() const;

    std::int32_t GetKey(int key) const;
    bool IsDescending(int key) const;
    void SetKey(int key, std::int32_t fieldId);
    void SetDescending(int key, bool descending);

    // A key can be chosen for a level of the report once the key before it
    // is (the first always).
    bool IsKeyEnabled(int key) const;

    // Writes both working sort blocks into the report.
    void Apply();

private:
    int Word(int key) const { return m_slot * CAReport::kSortKeysPerSlot + key; }

    CAReport& m_report;
    int m_slot;
    std::string m_what;
    std::array<std::int32_t, CAReport::kSortWords> m_keys;
    std::array<std::int32_t, CAReport::kSortWords> m_descending;
};
