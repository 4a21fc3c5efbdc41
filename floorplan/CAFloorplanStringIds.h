/*
 * Plain compile-time constants with no logic; a changed value makes its users load a different
 * text.
 */
#pragma once

// String-table ids of the floor-plan window and its dialogs.
constexpr int kStrFloorPlanTitle = 583;           // "Floor Plan"
constexpr int kStrMeasurementsCaption = 22128;    // "Measurements and Size"

// From here the ids run on by one, from 9350 to 9372.
constexpr int kStrGridCaption = 9350;
constexpr int kStrShowGrid = 9351;
constexpr int kStrSnapToGrid = 9352;
constexpr int kStrAngleSnap = 9353;
constexpr int kStrHorizontalSpacing = 9354;
constexpr int kStrVerticalSpacing = 9355;
constexpr int kStrGridColour = 9356;
// Feet and metres have two ids each, 9357 and 9358 here and 9371 and 9372 below; they are separate
// table entries and not interchangeable.
constexpr int kStrUnitFeet = 9357;
constexpr int kStrUnitMetres = 9358;
constexpr int kStrUnitInches = 9359;
constexpr int kStrUnitCentimetres = 9360;
constexpr int kStrFloorGroup = 9361;
constexpr int kStrFloorUnit = 9362;
constexpr int kStrFloorWidth = 9363;
constexpr int kStrFloorLength = 9364;
constexpr int kStrScaleGroup = 9365;
constexpr int kStrScaleDrawing = 9366;
constexpr int kStrScaleRepresents = 9367;
constexpr int kStrZoomCaption = 9368;
constexpr int kStrZoomPercent = 9369;
constexpr int kStrChooseGridColour = 9370;
constexpr int kStrUnitChoiceFeet = 9371;
constexpr int kStrUnitChoiceMetres = 9372;
