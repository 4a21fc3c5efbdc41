#pragma once
#include <string>

#include "model/CAIdObject.h"

// One meal choice a guest can have.
class CAMeal : public CAIdObject {
public:
    // Preset names the Meals page offers (strings 520 to 523) and their
    // menus (530 to 533).
    static constexpr int kFirstPresetNameId = 520;
    static constexpr int kFirstPresetMenuId = 530;
    static constexpr int kPresetCount = 4;

    // id, three texts.
    static constexpr std::size_t kMinRecordBytes = 7;

    CAMeal() = default;
    CAMeal(const CAMeal&) = default;
    CAMeal& operator=(const CAMeal&) = default;
    ~CAMeal() override = default;

    const char* GetClassName() const override { return "CAMeal"; }
    // Id, name, menu, third text.
    void Serialize(bq::Archive& ar) override;

    // Id and the three texts, exact.
    bool operator==(const CAMeal& other) const {
        return m_id == other.m_id && m_name == other.m_name && m_menu == other.m_menu &&
               m_text3 == other.m_text3;
    }
    bool operator!=(const CAMeal& other) const { return !(*this == other); }

    // Shown in guest field 467.
    std::string m_name;
    // What the meal consists of.
    std::string m_menu;
    // No page edits it; copied, compared and stored.
    std::string m_text3;
};
