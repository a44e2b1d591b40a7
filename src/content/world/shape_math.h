// Shape functions the world's stamps and masks share: smooth profiles, headings, footprints, distances to lines.
//
// Only + - * / and sqrt are used, so every shape is the same bit for bit on every machine.
#pragma once

#include <vector>

#include "base/vector2.h"

namespace kite::content {

// 0 up to e0, 1 from e1 on, the cubic 3t^2 - 2t^3 between; a hard step at e0 when e1 <= e0.
float SmoothStep(float e0, float e1, float x);

// A round-topped bump over a normalised radius: 1 at 0, 0 from 1 on, level at both ends.
float Bump(float q);

// Level at 1 out to `flat` (a share of the radius, below 1), then falling smoothly to 0 at 1.
float Plateau(float q, float flat);

// The ground direction (x, z) of a heading in degrees: 0 is north (+z), 90 east (+x). Polynomials stand in for the
// library's sine and cosine, whose last bits differ between C libraries.
base::Vector2 HeadingDirection(float degrees);

// The direction turned a quarter clockwise seen from above: north becomes east.
base::Vector2 RightOf(base::Vector2 direction);

// An oriented ellipse on the ground: the outline of most features.
struct Footprint {
    base::Vector2 centre;
    // Unit direction of the long axis.
    base::Vector2 axis{0.0f, 1.0f};
    float halfLength = 1.0f;
    float halfWidth = 1.0f;

    // (along the axis, across it to the right) relative to the centre.
    base::Vector2 ToLocal(base::Vector2 p) const;
    base::Vector2 ToWorld(base::Vector2 local) const;
    // 1 on the outline, 0 at the centre.
    float NormalisedRadius(base::Vector2 p) const;
    // Inside the ellipse grown by margin metres on both axes.
    bool Contains(base::Vector2 p, float margin = 0.0f) const;
    float BoundingRadius() const;
};

struct PolylinePoint {
    float distance = 0.0f;
    // Arc length from the first point to the nearest point.
    float along = 0.0f;
    base::Vector2 point;
    int segment = 0;
};

// The nearest point of an open polyline of at least one point.
PolylinePoint NearestOnPolyline(const std::vector<base::Vector2>& points, base::Vector2 p);
float PolylineLength(const std::vector<base::Vector2>& points);
// The point at an arc length, clamped to the ends; direction receives the unit direction of its segment.
base::Vector2 PointAlong(const std::vector<base::Vector2>& points, float along, base::Vector2* direction = nullptr);

// The point of the segment from a to a + ab nearest p, t the share of the way along it.
struct SegmentPoint {
    float t = 0.0f;
    base::Vector2 point;
    float distance = 0.0f;
};
// lengthSquared is ab's squared length, 0 for a segment of no length. It comes from the caller because some hold the
// length and square that, which can differ from ab's own squared length in the last bit, and the worlds depend on
// every bit.
SegmentPoint NearestOnSegment(base::Vector2 p, base::Vector2 a, base::Vector2 ab, float lengthSquared);
float DistanceToSegment(base::Vector2 p, base::Vector2 a, base::Vector2 b);
// Proper crossing or touching of segments ab and cd; at receives the crossing point.
bool SegmentsIntersect(base::Vector2 a, base::Vector2 b, base::Vector2 c, base::Vector2 d, base::Vector2* at);
// Even-odd rule over a closed polygon given without repeating its first point.
bool PointInPolygon(const std::vector<base::Vector2>& polygon, base::Vector2 p);

}  // namespace kite::content
