// Outlines for world descriptions: fields, patches and mapped areas drawn as polygons.
#pragma once

#include <vector>

#include "base/vector2.h"

namespace kite::content {

// An axis-aligned rectangle, counter-clockwise from its south-west corner.
std::vector<base::Vector2> RectangleOutline(base::Vector2 lo, base::Vector2 hi);

// An ellipse with its long axis along the heading, as a polygon of the given number of corners.
std::vector<base::Vector2> EllipseOutline(base::Vector2 centre, float halfLength, float halfWidth, float headingDegrees,
                                          int corners = 24);

}  // namespace kite::content
