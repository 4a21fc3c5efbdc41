#pragma once

// The Event Wizard's last page behind its widgets: which optional guest
// columns, which sheets and which persons as guests the new event starts
// with, and the finishing step that builds them.

#include <string>

class CAEvent;

class CAMiscPageModel {
public:
    // The check boxes by their ids.
    enum Box : int {
        kTitle = 1034,
        kMiddleInitial = 1042,
        kMealSelection = 1062,
        kAddress = 1051,
        kPhone = 1053,
        kEmail = 1052,
        kFax = 1054,
        kWithGroup = 1055,
        kWithGuest = 1057,
        kAddHonoured = 1101,
        kAddRsvp = 1102,
        kAddHost = 1103,
        kSingleSheet = 1090,
        kFamily = 1092,
        kFriends = 1093,
        kAssociates = 1094,
        kPair = 1095,
    };
    static constexpr int kBoxCount = 17;
    // Every box, in the order of the page.
    static const Box kBoxes[kBoxCount];

    // The defaults, adjusted for the event's kind.
    explicit CAMiscPageModel(int eventType);

    int GetFlag(Box box) const;
    void SetFlag(Box box, int value);
    int& Flag(Box box);

    // The pair box's label for the kind; empty when the box is hidden.
    const std::string& GetPairLabel() const { return m_pairLabel; }
    // Kinds without sheets of their own start with one sheet: the single
    // sheet box and the sheet boxes are hidden.
    bool AreSheetBoxesShown() const { return m_sheetBoxesShown; }
    // The four sheet boxes are usable while a single sheet is not chosen.
    bool AreSheetChoicesEnabled() const { return GetFlag(kSingleSheet) == 0; }

    // The finishing step, after every other page was applied: the sheets,
    // the guest columns, then the host, the RSVP contact and the guests of
    // honour as guests, as chosen.
    void Finish(CAEvent& event) const;

private:
    int m_flags[kBoxCount];
    std::string m_pairLabel;
    bool m_sheetBoxesShown = true;
};
