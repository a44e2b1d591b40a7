// The objects that stand on the finished ground for features and the description's buildings and fences: boulders,
// rock faces, ruins, distinctive trees.
#pragma once

#include <vector>

#include "content/world/feature_planner.h"
#include "content/world/heightfield.h"
#include "content/world/world.h"
#include "content/world/world_description.h"

namespace kite::content {

// Boulders of a boulder field keep clear of the catalogue positions, where a runner or a flag must stand.
void BuildFeatureObjects(const std::vector<PlannedFeature>& features, const Heightfield& heights,
                         const std::vector<CatalogueAnchor>& anchors, World& world);
void BuildManMadeObjects(const WorldDescription& description, const Heightfield& heights, World& world);

}  // namespace kite::content
