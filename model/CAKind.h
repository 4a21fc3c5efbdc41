#pragma once

// Item kinds and view kinds, as the commands, undo units and change dispatch
// count them.

// Item kinds are 1 guest, 2 group, 3 seater; view kinds are those and 4 the
// guests of one group, 5 the guests of one seater, 6 the floor plan.
namespace CAKind {
constexpr int kGuest = 1;
constexpr int kGroup = 2;
constexpr int kSeater = 3;
constexpr int kGroupGuests = 4;
constexpr int kSeaterGuests = 5;
constexpr int kFloorPlan = 6;

// The item kind whose rows a view kind lists: guests in 1, 4 and 5, groups
// in 2, seaters in 3; 0 for any other view kind.
constexpr int ItemKindOfView(int viewKind) {
    switch (viewKind) {
        case kGuest:
        case kGroupGuests:
        case kSeaterGuests:
            return kGuest;
        case kGroup:
            return kGroup;
        case kSeater:
            return kSeater;
        default:
            return 0;
    }
}
}  // namespace CAKind
