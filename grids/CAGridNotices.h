#pragma once

// What the application's change dispatch hands to a grid bound to the model
// (a guests, groups or seaters view, or a guest grid nested in a row). Each
// notice carries its change code (see model/CAModelChange.h); the grid
// redraws, inserts or removes only the rows the notice concerns.

class CAField;
class CAGroup;
class CAGuest;
class CASeater;

class CAGridNoticeTarget
{
public:
    virtual ~CAGridNoticeTarget() = default;

    // View kind of the grid: 1 guests, 2 groups, 3 seaters, 4 the guests of
    // one group, 5 the guests of one seater.
    virtual int GetViewKind() const = 0;

    // `fieldId` is the changed field for operation 0 (changed), else 0.
    virtual void OnGuestChanged(int code, CAGuest* guest, int fieldId) = 0;
    virtual void OnGroupChanged(int code, CAGroup* group, int fieldId) = 0;
    virtual void OnSeaterChanged(int code, CASeater* seater, int fieldId) = 0;
    // `oldIndex` is the field's former column index for a move (0x163), else -1.
    virtual void OnFieldChanged(int code, CAField* field, int oldIndex) = 0;
};
