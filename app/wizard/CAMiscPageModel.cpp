/*
 * Chooses the wizard's starting options for an event kind and turns the final choices into sheets,
 * columns and guests. The constructor sets common defaults and then adjusts them by kind; the page
 * changes flags through Flag or SetFlag, and Finish reads them all.
 */
#include "app/wizard/CAMiscPageModel.h"

#include "common/TextUtil.h"
#include "model/CAEvent.h"

namespace {

constexpr int kHusbandWifeLabel = 575;
constexpr int kMotherFatherLabel = 576;

}  // namespace

// A box's position here is also its index in m_flags and in the constructor's defaults, so a
// change of order must be made in both lists.
const CAMiscPageModel::Box CAMiscPageModel::kBoxes[kBoxCount] = {
    kTitle,     kMiddleInitial, kMealSelection, kAddress, kPhone,   kEmail,   kFax,
    kWithGroup, kWithGuest,     kAddHonoured,   kAddRsvp, kAddHost, kSingleSheet,
    kFamily,    kFriends,       kAssociates,    kPair,
};

// Kind 0 alone keeps this label; the other kinds replace or clear it.
CAMiscPageModel::CAMiscPageModel(int eventType) : m_pairLabel("Brid && Groom (2 Sheets)") {
    const int defaults[kBoxCount] = {1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < kBoxCount; ++i) m_flags[i] = defaults[i];
    switch (eventType) {
    case 0: SetFlag(kPair, 1); break;
    case 1:
    case 3:
        SetFlag(kFamily, 1);
        SetFlag(kFriends, 1);
        m_pairLabel = LoadResString(kMotherFatherLabel);
        break;
    case 2:
        SetFlag(kMealSelection, 0);
        SetFlag(kFamily, 1);
        SetFlag(kFriends, 1);
        m_pairLabel.clear();
        break;
    case 4:
        SetFlag(kFamily, 1);
        SetFlag(kFriends, 1);
        m_pairLabel = LoadResString(kHusbandWifeLabel);
        break;
    case 5:
    case 6:
        SetFlag(kFriends, 1);
        SetFlag(kPair, 1);
        m_pairLabel = LoadResString(kMotherFatherLabel);
        break;
    default:
        // Business events keep the contact information with each guest.
        if (eventType >= 8 && eventType <= 10) {
            SetFlag(kWithGroup, 0);
            SetFlag(kWithGuest, 1);
        }
        // Applies to every kind without a case of its own, not just 8 to 10.
        SetFlag(kMealSelection, 0);
        SetFlag(kSingleSheet, 1);
        m_pairLabel.clear();
        m_sheetBoxesShown = false;
        break;
    }
}

int& CAMiscPageModel::Flag(Box box) {
    for (int i = 0; i < kBoxCount; ++i)
        if (kBoxes[i] == box) return m_flags[i];
    // A box absent from kBoxes would share the title's flag, so a new one must be added to the
    // table.
    return m_flags[0];
}

int CAMiscPageModel::GetFlag(Box box) const { return const_cast<CAMiscPageModel*>(this)->Flag(box); }

// Stores 0 or 1 whatever comes in. Flag hands out the raw value, which is why Finish tests for
// nonzero.
void CAMiscPageModel::SetFlag(Box box, int value) { Flag(box) = value ? 1 : 0; }

void CAMiscPageModel::Finish(CAEvent& event) const {
    auto on = [this](Box box) { return GetFlag(box) != 0; };
    // The four sheet choices are passed as they stand even when a single sheet is chosen; nothing
    // here clears them.
    event.AddDefaultSheets(on(kSingleSheet), on(kFamily), on(kFriends), on(kAssociates), on(kPair));
    event.ApplyWizardFields(on(kTitle), on(kMiddleInitial), on(kMealSelection), on(kAddress), on(kPhone), on(kEmail),
                            on(kFax), on(kWithGroup), on(kWithGuest));
    if (on(kAddHost)) event.AddPersonAsGuest(CARole::kHost);
    if (on(kAddRsvp)) event.AddPersonAsGuest(CARole::kRsvp);
    if (on(kAddHonoured))
        for (int role = CARole::kFirstHonoured; role <= CARole::kLastHonoured; ++role) event.AddPersonAsGuest(role);
}
