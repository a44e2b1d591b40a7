/*
 * Builds polygons as corner lists that leave out the closing repeat of the first corner, the form
 * BuildMapEdge takes.
 */
#include "content/world/outline_shapes.h"

#include "content/world/shape_math.h"

namespace kite::content {

std::vector<base::Vector2> RectangleOutline(base::Vector2 lo, base::Vector2 hi) {
    return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
}

std::vector<base::Vector2> EllipseOutline(base::Vector2 centre, float halfLength, float halfWidth, float headingDegrees,
                                          int corners) {
    Footprint footprint;
    footprint.centre = centre;
    footprint.axis = HeadingDirection(headingDegrees);
    std::vector<base::Vector2> outline;
    for (int k = 0; k < corners; ++k) {
        const base::Vector2 d = HeadingDirection(360.0f * static_cast<float>(k) / static_cast<float>(corners));
        // The circle's direction is scaled separately along and across the axis, then turned and
        // moved by the footprint. Corners are evenly spaced on the circle before scaling, so they
        // crowd towards the ends of a long ellipse.
        outline.push_back(footprint.ToWorld({d.y * halfLength, d.x * halfWidth}));
    }
    return outline;
}

}  // namespace kite::content
