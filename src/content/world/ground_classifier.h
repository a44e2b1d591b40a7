// Paints the ground class of every cell: the forest's mosaic of denser patches, fields, clearings, thickets,
// marshes, and the water of ponds, lakes and rivers. Tracks are laid over it afterwards.
#pragma once

#include <vector>

#include "content/world/feature_planner.h"
#include "content/world/ground_grid.h"
#include "content/world/heightfield.h"
#include "content/world/world.h"
#include "content/world/world_description.h"

namespace kite::content {

// How far into its outline a marsh's class reaches, in the ragged radius.
inline constexpr float marshReach = 1.0f;

GroundGrid ClassifyGround(const WorldDescription& description, const Heightfield& heights,
                          const std::vector<PlannedFeature>& features, const std::vector<Pond>& ponds,
                          const std::vector<Stream>& streams);

}  // namespace kite::content
