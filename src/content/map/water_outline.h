// The shores of uncrossable water (lakes, ponds, the river) as closed rings, from the ground grid's water cells.
#pragma once

#include <vector>

#include "content/map/contour_tracer.h"
#include "content/world/ground_grid.h"
#include "content/world/world.h"

namespace kite::content {

// Rings with the water on their right: filled with the even-odd rule they give the water, islands left out. The
// mask is softened over a cell either way before tracing, so shores run smoothly between the cells. The water runs
// on through each ford, from bank to bank across the track's width: a ford is a place to wade the river, not land
// across it, and the track is drawn over the water.
std::vector<Isoline> TraceWaterOutline(const GroundGrid& ground, const std::vector<Crossing>& crossings = {});

}  // namespace kite::content
