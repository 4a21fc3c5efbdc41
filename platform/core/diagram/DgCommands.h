/*
 * Gives the canvas commands compile-time integer ids, usable as case labels, with no table or
 * dispatch behind them.
 */
#pragma once

// Command ids of the canvas, as the menus, toolbars and accelerators name
// them.
namespace dg::cmd {

// The values are written out one by one, so moving or inserting a line changes no other id. The
// run has gaps (44508 is followed by 44511, 44561 by 44563), so a range test would also accept
// numbers that name no command here.
constexpr int kAlignBottom = 44500;
constexpr int kAlignCenter = 44501;
constexpr int kAlignLeft = 44502;
constexpr int kAlignMiddle = 44503;
constexpr int kAlignRight = 44504;
constexpr int kAlignTop = 44505;
constexpr int kAngleSnap = 44506;
constexpr int kSendToBack = 44507;
constexpr int kSendBackward = 44508;
constexpr int kDefaultProperties = 44511;
constexpr int kDrawClosedCurve = 44514;
constexpr int kDrawEllipse = 44516;
constexpr int kDrawImage = 44517;
constexpr int kDrawLine = 44518;
constexpr int kDrawPolycurve = 44520;
constexpr int kDrawPolygon = 44521;
constexpr int kDrawPolyline = 44522;
constexpr int kDrawPort = 44523;
constexpr int kDrawRectangle = 44524;
constexpr int kSelectTool = 44525;
constexpr int kDrawText = 44526;
constexpr int kEditVertices = 44528;
constexpr int kFlipHorizontal = 44529;
constexpr int kFlipVertical = 44530;
constexpr int kBringForward = 44531;
constexpr int kFreeRotate = 44532;
constexpr int kBringToFront = 44533;
constexpr int kGrid = 44534;
constexpr int kGridProperties = 44535;
constexpr int kGroup = 44536;
constexpr int kNudgeDown = 44540;
constexpr int kNudgeLeft = 44541;
constexpr int kNudgeRight = 44542;
constexpr int kNudgeUp = 44543;
constexpr int kPageBounds = 44544;
constexpr int kPan = 44545;
constexpr int kProperties = 44546;
constexpr int kRotateLeft = 44547;
constexpr int kRotateRight = 44548;
constexpr int kSnapToGrid = 44549;
constexpr int kUngroup = 44550;
constexpr int kComponents = 44552;
constexpr int kZoomTool = 44553;
// The numbers in these four names do not rise with the ids (100, 200, 50, 75), so a zoom level
// cannot be worked out from an id by arithmetic.
constexpr int kZoom100 = 44554;
constexpr int kZoom200 = 44555;
constexpr int kZoom50 = 44556;
constexpr int kZoom75 = 44557;
constexpr int kZoomCustom = 44558;
constexpr int kZoomToFit = 44560;
constexpr int kZoomNormal = 44561;
constexpr int kZoomSelection = 44563;
constexpr int kMeasurements = 44564;
constexpr int kLayoutAcross = 44566;
constexpr int kLayoutDown = 44567;
constexpr int kSameWidth = 44568;
constexpr int kSameHeight = 44569;
constexpr int kSameSize = 44570;
constexpr int kSelectNext = 44593;
constexpr int kSelectPrevious = 44594;

// These five lie in a block of their own, far above the 44500 run, so a check on that run alone
// misses them.
constexpr int kPrint = 57607;
constexpr int kPrintDirect = 57608;
constexpr int kPrintPreview = 57609;
constexpr int kDelete = 57632;
constexpr int kSelectAll = 57642;

}  // namespace dg::cmd
