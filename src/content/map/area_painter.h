// The map's area colours from the world's ground classes: open land yellow, rough open pale yellow, the three
// greens, marsh hatching over white, forest white. Each pixel takes the class that a smooth (cubic B-spline) blend of
// the one-metre cells around it favours, so area edges follow the cells without showing them as steps.
#pragma once

#include <cstdint>
#include <vector>

#include "content/map/map_frame.h"
#include "content/world/ground_grid.h"

namespace kite::content {

// The ground grid with tracks and water filled in from the cover around them: a path runs through the forest or the
// field beside it, and water is drawn over the ground by itself.
std::vector<GroundClass> CoverUnderTracksAndWater(const GroundGrid& ground);

// Writes every pixel of an opaque Cairo ARGB32 image of the frame's size (stride in bytes).
void PaintAreas(const GroundGrid& ground, const MapFrame& frame, unsigned char* pixels, int stride);

}  // namespace kite::content
