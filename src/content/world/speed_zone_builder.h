// The speed-zone boxes over the ground classes that slow the runner or speed them up: rectangles of cells of one
// factor, together covering exactly those cells, so what the map shows is what the runner feels.
#pragma once

#include <vector>

#include "content/world/ground_grid.h"
#include "content/world/heightfield.h"
#include "content/world/world.h"

namespace kite::content {

// Boxes reach this far below the lowest ground they cover and this far above the highest, so a runner standing
// anywhere on it is inside.
inline constexpr float zoneBelowGround = 0.5f;
inline constexpr float zoneAboveGround = 2.5f;

// Greedy maximal rectangles, row by row from the south-west: each takes the longest run of one factor, then grows
// north while the whole run continues. No two boxes overlap.
std::vector<SpeedZone> BuildSpeedZones(const GroundGrid& ground, const Heightfield& heights);

}  // namespace kite::content
