// The grid points near a polyline, each with its distance to the line and how far along the line its nearest point
// lies: what carving a stream bed or painting a path needs.
#pragma once

#include <vector>

#include "base/vector2.h"

namespace kite::content {

struct CorridorPoint {
    int i = 0;
    int j = 0;
    float distance = 0.0f;
    float along = 0.0f;
};

struct GridGeometry {
    base::Vector2 origin;
    int width = 0;
    int depth = 0;
    // 0 for height samples at the grid points, 0.5 for the centres of ground cells.
    float offset = 0.0f;
};

// Every grid point within reach of the polyline, once, in row order.
std::vector<CorridorPoint> Corridor(const std::vector<base::Vector2>& points, float reach, const GridGeometry& grid);

}  // namespace kite::content
