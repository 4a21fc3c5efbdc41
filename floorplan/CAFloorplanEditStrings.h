#pragma once

// String-table ids of the floor plan's Page Setup and of the Position and
// Size, Edit and Labels pages of the component properties.
constexpr int kStrLabelText = 9414;
constexpr int kStrLabelsPage = 9415;
// The edit rights in the order the Edit page lists them: selected, moved,
// rotated, scaled, stretched, container, vertices.
constexpr int kStrFirstEditRight = 9416;
constexpr int kStrEditPage = 9423;
constexpr int kStrPosAngle = 9424;
constexpr int kStrPosHeight = 9425;
constexpr int kStrPosWidth = 9426;
constexpr int kStrPosY = 9427;
constexpr int kStrPosX = 9428;
constexpr int kStrPositionPage = 9429;
// The papers, A5 (9430) up to Letter (9435).
constexpr int kStrPaperA5 = 9430;
constexpr int kStrPaperA4 = 9431;
constexpr int kStrPaperA3 = 9432;
constexpr int kStrPaperTabloid = 9433;
constexpr int kStrPaperLegal = 9434;
constexpr int kStrPaperLetter = 9435;
constexpr int kStrPaperCustom = 9436;
constexpr int kStrMarginBottom = 9437;
constexpr int kStrMarginRight = 9438;
constexpr int kStrMarginTop = 9439;
constexpr int kStrMarginLeft = 9440;
constexpr int kStrMarginsMillimetres = 9441;
constexpr int kStrMarginsInches = 9442;
constexpr int kStrLandscape = 9443;
constexpr int kStrPortrait = 9444;
constexpr int kStrOrientationGroup = 9445;
constexpr int kStrPaperSize = 9446;
constexpr int kStrPaperGroup = 9447;
constexpr int kStrPageSetupCaption = 9448;
constexpr int kStrPageMarginsRoom = 9449;
