// Shapes the ground for each feature: a knoll is a smooth bump, a pit a small steep hollow with a low rim, a cliff a
// step in the slope, a pond a levelled basin, and so on. Objects on the ground come later, on the final heights.
#pragma once

#include "content/world/feature_planner.h"
#include "content/world/heightfield.h"
#include "content/world/world_description.h"

namespace kite::content {

void StampFeature(const PlannedFeature& feature, Heightfield& heights);
void StampLake(const LakeDef& lake, Heightfield& heights);
// Levels the ground under and around a building.
void StampBuildingPad(const BuildingDef& building, Heightfield& heights);

// How far the pond symbol's water reaches relative to its outline, and where its shore ring lies: the generator fills
// the basin to just below the ground on that ring.
inline constexpr float pondWaterReach = 1.3f;
inline constexpr float pondShoreRing = 1.15f;

// A cliff is a step cut into the slope along its axis: behind the axis the ground rises by the step over
// cliffRiseBand metres, half above the slope and half below it, and runs on up and down the slope beyond. The foot of
// its rock face stands cliffFaceHalfWidth metres out from the axis on the low side, in front of the rise, and the face
// leans back over it so that the rock hides the steep ground. Towards its ends the step lowers no faster than a
// runner walks up a slope, so the rock stands as long as the step is cliffLeastFace high (about the mapped length,
// longer for a short high cliff); the last of the step then spreads out and runs into the slope.
inline constexpr float cliffFaceHalfWidth = 1.0f;
inline constexpr float cliffRiseBand = 1.5f;
inline constexpr float cliffLeastFace = 0.8f;
// How far from its middle a cliff's step reaches along its axis.
float CliffReach(float halfLength, float height);
// The step's height at along metres from a cliff's middle (either way), and how wide a band it rises over there.
float CliffStepAt(float along, float halfLength, float height);
float CliffBandAt(float along, float halfLength, float height);

// The ragged outline shared by marshes, clearings and thickets: the normalised radius nudged by noise so that patches
// are not perfect ellipses. The same function masks the ground classes.
float RaggedRadius(const Footprint& footprint, base::Vector2 p, uint32_t seed);

}  // namespace kite::content
