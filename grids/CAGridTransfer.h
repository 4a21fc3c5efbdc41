#pragma once

// What the grids' clipboard and drag and drop share beyond one grid: the
// progress of a long copy or paste, which the user may cancel, and the one
// undo step a paste or a drop makes, which is taken back whole when the
// paste fails or is cancelled.

#include <functional>

class CAGridProgress
{
public:
    virtual ~CAGridProgress() = default;
    // The work is `percent` done; false when the user cancelled it.
    virtual bool Step(int percent) = 0;
    // Whether Step answered false.
    virtual bool WasCancelled() const = 0;
};

// Runs `work` as one undo step. When it answers false or throws, every change
// it made is taken back and forgotten (no redo brings it again), so that the
// event is exactly as it was; a pending error is kept for the caller to show,
// and an exception is passed on after the rollback. Inside a step that is
// already open the work only joins it, and the one who opened it decides.
bool RunAsOneStep(const std::function<bool()>& work);
