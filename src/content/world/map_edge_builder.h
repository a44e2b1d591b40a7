// The mapped area's edge: where it runs over uncrossable water the water closes it, everywhere else a fence stands
// along it, so the runner meets something they can see and read on the map, never an invisible wall alone.
#pragma once

#include <vector>

#include "base/vector2.h"
#include "content/world/world.h"

namespace kite::content {

// Fills world.edge from the outline (at least three corners, not repeating the first) and adds the edge fences.
void BuildMapEdge(const std::vector<base::Vector2>& outline, World& world);

}  // namespace kite::content
