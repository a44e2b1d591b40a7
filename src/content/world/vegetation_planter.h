// Trees and undergrowth, as dense as each cell's ground class says, kept off paths, water, rocks, buildings and the
// spots where controls and runners stand.
#pragma once

#include <vector>

#include "content/world/feature_planner.h"
#include "content/world/world.h"
#include "content/world/world_description.h"

namespace kite::content {

// The radius of the opening no other tree or bush grows in around a distinctive tree, so that it stands alone in
// the runner's view.
inline constexpr float distinctiveTreeOpening = 12.0f;

// Reads the world's heights, ground and objects; appends to its trees and bushes.
void PlantVegetation(const WorldDescription& description, const std::vector<PlannedFeature>& features, World& world);

}  // namespace kite::content
