// The shores of uncrossable water (lakes, ponds, the river) as closed rings, from the ground grid's water cells.
#pragma once

#include <vector>

#include "content/map/contour_tracer.h"
#include "content/world/ground_grid.h"

namespace kite::content {

// Rings with the water on their right: filled with the even-odd rule they give the water, islands left out. The
// mask is softened over a cell either way before tracing, so shores run smoothly between the cells.
std::vector<Isoline> TraceWaterOutline(const GroundGrid& ground);

}  // namespace kite::content
