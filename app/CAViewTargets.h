#pragma once

// The open windows as the application's change dispatch sees them. The main
// frame lists its child frames; a guest-list frame (guests, groups or
// seaters, one tab per sheet) and a floor-plan frame each implement one of
// these. Plain C++, so that the dispatch can be tested with recording
// frames.
//
// A frame is found among the workbook's windows by dynamic_cast of the
// child frame (bq::ChildFrame) to these classes; a view of the document that
// shows a grid bound to the model is found by dynamic_cast of the view
// (bq::View) to CAGridViewTarget, or to CAGridNoticeTarget when the view is
// its own grid.

#include <string>
#include <vector>

class CAGridNoticeTarget;
class CASeater;

class CAListFrameTarget
{
public:
    virtual ~CAListFrameTarget() = default;

    // 1 guests, 2 groups, 3 seaters.
    virtual int GetListKind() const = 0;
    // The grid of the tab of sheet `sheetIndex`; null when that tab has no
    // view yet or there is no such tab.
    virtual CAGridNoticeTarget* GetGridImpl(int sheetIndex) = 0;
    // Every grid of the frame that exists (one per tab at most).
    virtual std::vector<CAGridNoticeTarget*> GetGridImpls() = 0;

    // Sheet notices of the frame's kind (names are Windows-1252 bytes).
    virtual void OnSheetRenamed(int index, const std::string& name) = 0;
    // A new tab at `index` with a new view of the frame's kind.
    virtual void OnSheetInserted(int index, const std::string& name) = 0;
    virtual void OnSheetDeleted(int index) = 0;
};

class CAFloorplanFrameTarget
{
public:
    virtual ~CAFloorplanFrameTarget() = default;

    // A seater notice for the frame's canvas, then for its palette.
    virtual void OnSeaterChangedInView(int code, CASeater* seater, int fieldId) = 0;
    virtual void OnSeaterChangedInPalette(int code, CASeater* seater, int fieldId) = 0;
};

// A view of the document that shows a grid bound to the model (a guests,
// groups or seaters view): the field notices reach it through its grid.
class CAGridViewTarget
{
public:
    virtual ~CAGridViewTarget() = default;

    // The view's grid; null while it has none.
    virtual CAGridNoticeTarget* GetGridImpl() = 0;
};
