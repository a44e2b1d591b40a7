// Polyline helpers the map's line work shares: smoothing traced lines, thinning their points, measuring them.
#pragma once

#include <vector>

#include "base/vector2.h"

namespace kite::content {

// Passes of a three-point weighted average (the middle point weighs `middle`, its neighbours 1). An open line keeps
// its ends, a closed one wraps around.
void SmoothLine(std::vector<base::Vector2>& points, bool closed, int passes, float middle = 1.4f);

// Drops points closer than `spacing` to the last point kept; an open line keeps its last point. A ring this leaves
// with fewer than three points is too small to draw.
void ThinLine(std::vector<base::Vector2>& points, bool closed, float spacing);

float LineLength(const std::vector<base::Vector2>& points, bool closed);

// Length and width of the smallest box along the line's principal axes that holds every point.
struct LineExtent {
    base::Vector2 centre;
    base::Vector2 axis{0.0f, 1.0f};
    float length = 0.0f;
    float width = 0.0f;
};
LineExtent MeasureExtent(const std::vector<base::Vector2>& points);

// The point of a closed ring's inside on which its area balances.
base::Vector2 RingCentroid(const std::vector<base::Vector2>& ring);

// Even-odd rule, the ring given without repeating its first point.
bool InsideRing(const std::vector<base::Vector2>& ring, base::Vector2 p);

}  // namespace kite::content
