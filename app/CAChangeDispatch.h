#pragma once

// Passes each model-change notice to exactly the open windows that show what
// changed: the sheet tabs of the frames of the sheet's kind, the grid of the
// item's sheet in each guest-list frame, the floor-plan model, views and
// palettes for seaters, and the grids that show a field. Group and seater
// notices are followed by a guest notice for each member or seated guest,
// except after a deletion. Plain C++ over the frame interfaces of
// CAViewTargets.h, so that it is tested with recording frames.

#include <functional>
#include <vector>

#include "model/CAAccessors.h"

class CAField;
class CAFloorplanFrameTarget;
class CAGridNoticeTarget;
class CAGroup;
class CAGuest;
class CAListFrameTarget;
class CASeater;
class CASheet;

class CAChangeDispatch : public CAModelChangeListener {
public:
    // One child frame of the workbook; at most one member is set.
    struct Frame {
        CAListFrameTarget* list = nullptr;
        CAFloorplanFrameTarget* floorplan = nullptr;
    };

    // Where the dispatch finds the windows at the time of a notice.
    struct Sources {
        // The workbook's child frames, from the last to the first.
        std::function<std::vector<Frame>()> frames;
        // The grids of the current document's views, in the document's
        // order of views.
        std::function<std::vector<CAGridNoticeTarget*>()> documentGrids;
        // The current floor-plan model's seater notice; empty: the model of
        // the current document (GetFloorplanModel) is told.
        std::function<void(int code, int seaterId, int fieldId)> floorplanModel;
    };

    explicit CAChangeDispatch(Sources sources);

    void OnModelChange(int code, const CAModelChange& args) override { Dispatch(code, args); }
    // Codes of the sheet, guest, group, seater and field classes go to their
    // listener; any other code is ignored.
    void Dispatch(int code, const CAModelChange& args);

    void OnSheetChange(int code, const CASheet& sheet, int viewKind, int index);
    // `fieldId` is passed on as given; Dispatch gives it only for operation 0.
    void OnGuestChange(int code, CAGuest& guest, int fieldId);
    void OnGroupChange(int code, CAGroup& group, int fieldId);
    void OnSeaterChange(int code, CASeater& seater, int fieldId);
    void OnFieldChange(int code, CAField& field, int oldIndex);

private:
    std::vector<Frame> Frames() const;

    Sources m_sources;
};
