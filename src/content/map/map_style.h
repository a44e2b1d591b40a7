// The orienteering map's look: its scale, the spot colours as a screen shows them, and the size of every symbol.
//
// Sizes are millimetres of the map, as drawn for 1:10000 (one and a half times the 1:15000 base sizes, overprint
// included). The picture shows that drawing at a virtual 1:5000: one map millimetre is 5 m of ground and 15 picture
// pixels, which on a phone of about 400 pixels per inch is close to the printed size.
#pragma once

#include "base/color.h"

namespace kite::content::map_style {

// Picture pixels per world metre and the ground one map millimetre stands for.
inline constexpr float pixelsPerMetre = 3.0f;
inline constexpr float metresPerMillimetre = 5.0f;
inline constexpr float pixelsPerMillimetre = pixelsPerMetre * metresPerMillimetre;
// The virtual scale the sizes above give: 1:5000.
inline constexpr int scaleDenominator = 5000;

// Spot colours converted the way a printed map looks, not the naive CMYK inversion (far too saturated on screen).
inline constexpr base::Color paper = base::Color::FromRgb8(255, 255, 255);
inline constexpr base::Color black = base::Color::FromRgb8(0, 0, 0);
inline constexpr base::Color brown = base::Color::FromRgb8(207, 116, 24);
inline constexpr base::Color brownHalf = base::Color::FromRgb8(230, 177, 125);
inline constexpr base::Color yellow = base::Color::FromRgb8(254, 191, 80);
inline constexpr base::Color yellowHalf = base::Color::FromRgb8(255, 221, 164);
inline constexpr base::Color blue = base::Color::FromRgb8(0, 174, 239);
inline constexpr base::Color waterBlue = base::Color::FromRgb8(0, 192, 243);
inline constexpr base::Color greenFull = base::Color::FromRgb8(45, 180, 87);
inline constexpr base::Color greenWalk = base::Color::FromRgb8(143, 205, 148);
inline constexpr base::Color greenSlow = base::Color::FromRgb8(198, 228, 198);
inline constexpr base::Color greyBuilding = base::Color::FromRgb8(119, 120, 123);
inline constexpr base::Color purple = base::Color::FromRgb8(170, 74, 156);

// Landforms (brown).
inline constexpr double contourWidth = 0.21;
inline constexpr double indexContourWidth = 0.375;
inline constexpr double formLineWidth = 0.15;
inline constexpr double formLineDash = 3.0;
inline constexpr double formLineGap = 0.3;
inline constexpr double slopeTickLength = 0.705;
inline constexpr double knollDiameter = 0.75;
inline constexpr double elongatedKnollLength = 1.2;
inline constexpr double elongatedKnollWidth = 0.6;
inline constexpr double smallDepressionWidth = 0.93;
inline constexpr double smallDepressionDepth = 0.465;
inline constexpr double smallDepressionLine = 0.27;
inline constexpr double pitWidth = 1.05;
inline constexpr double pitHeight = 1.185;
inline constexpr double pitArm = 0.3;
inline constexpr double earthBankWidth = 0.27;
inline constexpr double earthBankTagWidth = 0.21;
inline constexpr double earthBankTagLength = 0.735;
inline constexpr double earthBankTagSpacing = 0.75;
// Smallest closed contour worth drawing as a ring: a knoll's outside size, a depression's.
inline constexpr double smallestKnollLength = 1.35;
inline constexpr double smallestKnollWidth = 0.9;
inline constexpr double smallestDepressionLength = 1.65;
inline constexpr double smallestDepressionWidth = 1.05;
// A form line shorter than two dashes says nothing.
inline constexpr double shortestFormLine = 2.0 * formLineDash + formLineGap;
// Space kept between a dot knoll and the nearest contour.
inline constexpr double knollClearance = 0.15;

// Rock and boulders (black).
inline constexpr double cliffWidth = 0.525;
inline constexpr double cliffTagWidth = 0.18;
inline constexpr double cliffTagLength = 0.855;
inline constexpr double cliffTagSpacing = 0.75;
inline constexpr double boulderDiameter = 0.6;
inline constexpr double largeBoulderDiameter = 0.9;
// A boulder field's solid triangles: side, and the mean distance between them.
inline constexpr double boulderFieldTriangle = 0.9;
inline constexpr double boulderFieldSpacing = 1.5;

// Water and marsh (blue; the bank line of uncrossable water is black).
inline constexpr double bankLineWidth = 0.27;
inline constexpr double streamWidth = 0.45;
inline constexpr double smallStreamWidth = 0.27;
inline constexpr double marshLineWidth = 0.15;
inline constexpr double marshLinePitch = 0.45;

// Vegetation point features (green).
inline constexpr double largeTreeDiameter = 1.35;
inline constexpr double largeTreeRing = 0.27;
inline constexpr double largeTreeHalo = 1.65;

// Man-made features (black).
inline constexpr double roadEdgeWidth = 0.21;
inline constexpr double roadCoreWidth = 0.45;
inline constexpr double footpathWidth = 0.375;
inline constexpr double footpathDash = 3.0;
inline constexpr double footpathGap = 0.375;
inline constexpr double smallPathWidth = 0.27;
inline constexpr double smallPathDash = 1.5;
inline constexpr double smallPathGap = 0.375;
inline constexpr double bridgeWidth = 0.27;
inline constexpr double bridgeTick = 0.66;
inline constexpr double fenceWidth = 0.375;
inline constexpr double fenceTagLength = 0.75;
inline constexpr double fenceTagSpacing = 3.75;
inline constexpr double fenceTagPair = 0.45;
inline constexpr double smallestBuilding = 0.75;
inline constexpr double ruinWidth = 0.24;
inline constexpr double ruinDash = 0.75;
inline constexpr double ruinGap = 0.375;
inline constexpr double smallestRuin = 1.2;
inline constexpr double northLineWidth = 0.15;
// Magnetic north lines every 100 m of ground.
inline constexpr double northLineSpacing = 20.0;

// The map's text is DejaVu Sans: the inked height of its digits and capitals as a share of the em.
inline constexpr double inkedHeightEm = 0.729;

// Course overprint (purple).
inline constexpr double overprintWidth = 0.525;
inline constexpr double controlCircleDiameter = 7.5;
inline constexpr double startTriangleRadius = 4.665;
inline constexpr double finishInnerDiameter = 6.0;
inline constexpr double finishOuterDiameter = 9.0;
// Three quarters of the print size: the numbers of a ten-control course on so small an area would crowd the
// circles at full size, and the phone is read from close by.
inline constexpr double controlNumberHeight = 4.5;
// Course lines stop this far short of the circles they join.
inline constexpr double courseLineGap = 0.6;

}  // namespace kite::content::map_style
