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

// How far out a cliff's face stands from its axis on the low side, and how much of its length tapers at the ends;
// the stamp and the rock faces share the shape.
inline constexpr float cliffFaceHalfWidth = 0.35f;
inline constexpr float cliffEndTaper = 0.3f;

// The ragged outline shared by marshes, clearings and thickets: the normalised radius nudged by noise so that patches
// are not perfect ellipses. The same function masks the ground classes.
float RaggedRadius(const Footprint& footprint, base::Vector2 p, uint32_t seed);

}  // namespace kite::content
