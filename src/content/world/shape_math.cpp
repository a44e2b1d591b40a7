/*
 * Works out the smooth profiles, directions, footprints and line distances from which the ground
 * is shaped. The functions hold no state and build on one another: Bump and Plateau are SmoothStep
 * turned over, Footprint measures in its own turned axes, and the segment and polyline distances
 * all go through NearestOnSegment. Results must repeat to the last bit, so even reordering a sum
 * can change a world.
 */
#include "content/world/shape_math.h"

#include <algorithm>
#include <cmath>

#include "base/assert.h"

namespace kite::content {

namespace {

constexpr float piOver180 = 0.017453292519943295f;

// Taylor series of the sine on [-pi/2, pi/2], good to well below a float's last bit.
float SinNearZero(float x) {
    const float x2 = x * x;
    // Summed from the highest power inwards, with all signs reversed; the -x at the end turns them
    // back, giving x - x^3/6 + x^5/120 and so on.
    float sum = -1.0f / 6227020800.0f;
    sum = sum * x2 + 1.0f / 39916800.0f;
    sum = sum * x2 - 1.0f / 362880.0f;
    sum = sum * x2 + 1.0f / 5040.0f;
    sum = sum * x2 - 1.0f / 120.0f;
    sum = sum * x2 + 1.0f / 6.0f;
    sum = sum * x2 - 1.0f;
    return -x * sum;
}

// Sine of an angle in degrees: wrapped to [-180, 180), then folded onto [-90, 90] where the series is accurate.
float SinDegrees(float degrees) {
    // 450 becomes 90 and 270 becomes -90. The fold below uses the sine's symmetry about its peaks:
    // 150 becomes 30, and -150 becomes -30.
    float d = degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
    if (d > 90.0f) {
        d = 180.0f - d;
    } else if (d < -90.0f) {
        d = -180.0f - d;
    }
    return SinNearZero(d * piOver180);
}

}  // namespace

float SmoothStep(float e0, float e1, float x) {
    // Catches equal or reversed edges before they reach the division; x exactly at e0 already
    // counts as past the step.
    if (!(e1 > e0)) {
        return x < e0 ? 0.0f : 1.0f;
    }
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float Bump(float q) {
    return 1.0f - SmoothStep(0.0f, 1.0f, q);
}

float Plateau(float q, float flat) {
    KITE_ASSERT(flat < 1.0f);
    return 1.0f - SmoothStep(flat, 1.0f, q);
}

base::Vector2 HeadingDirection(float degrees) {
    // The cosine is taken as the sine a quarter turn on. Heading 90 asks for the sine of 180,
    // which wraps to -180 and folds to exactly 0.
    return {SinDegrees(degrees), SinDegrees(degrees + 90.0f)};
}

base::Vector2 RightOf(base::Vector2 direction) {
    return {direction.y, -direction.x};
}

base::Vector2 Footprint::ToLocal(base::Vector2 p) const {
    const base::Vector2 d = p - centre;
    // True distances only while axis has unit length; ToWorld relies on the same to undo this.
    return {base::Vector2::Dot(d, axis), base::Vector2::Dot(d, RightOf(axis))};
}

base::Vector2 Footprint::ToWorld(base::Vector2 local) const {
    return centre + axis * local.x + RightOf(axis) * local.y;
}

float Footprint::NormalisedRadius(base::Vector2 p) const {
    const base::Vector2 local = ToLocal(p);
    const float u = local.x / halfLength;
    const float v = local.y / halfWidth;
    return std::sqrt(u * u + v * v);
}

bool Footprint::Contains(base::Vector2 p, float margin) const {
    const base::Vector2 local = ToLocal(p);
    const float u = local.x / (halfLength + margin);
    const float v = local.y / (halfWidth + margin);
    // Compares squares, so no root is needed, and the outline itself counts as inside.
    return u * u + v * v <= 1.0f;
}

float Footprint::BoundingRadius() const {
    // A circle of this radius holds the ellipse at any heading, so a box built on it needs no
    // turning.
    return std::max(halfLength, halfWidth);
}

SegmentPoint NearestOnSegment(base::Vector2 p, base::Vector2 a, base::Vector2 ab, float lengthSquared) {
    SegmentPoint nearest;
    // A segment of no length keeps t at 0, so its start is the nearest point and nothing is
    // divided by zero.
    if (lengthSquared > 0.0f) {
        nearest.t = std::clamp(base::Vector2::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    }
    nearest.point = a + ab * nearest.t;
    nearest.distance = (p - nearest.point).Magnitude();
    return nearest;
}

float DistanceToSegment(base::Vector2 p, base::Vector2 a, base::Vector2 b) {
    const base::Vector2 ab = b - a;
    return NearestOnSegment(p, a, ab, ab.SqrMagnitude()).distance;
}

PolylinePoint NearestOnPolyline(const std::vector<base::Vector2>& points, base::Vector2 p) {
    KITE_ASSERT(!points.empty());
    PolylinePoint best;
    // Starting from the first point gives a one-point list its answer, as the loop then never
    // runs.
    best.point = points.front();
    best.distance = (p - points.front()).Magnitude();
    float start = 0.0f;
    for (size_t s = 0; s + 1 < points.size(); ++s) {
        const base::Vector2 a = points[s];
        const base::Vector2 ab = points[s + 1] - a;
        const float length = ab.Magnitude();
        const SegmentPoint nearest = NearestOnSegment(p, a, ab, length * length);
        if (nearest.distance < best.distance) {
            // With segments of 3 and 4, a nearest point halfway along the second lies 3 + 0.5 * 4
            // = 5 along.
            best = {nearest.distance, start + nearest.t * length, nearest.point, static_cast<int>(s)};
        }
        start += length;
    }
    return best;
}

float PolylineLength(const std::vector<base::Vector2>& points) {
    float length = 0.0f;
    for (size_t s = 0; s + 1 < points.size(); ++s) {
        length += (points[s + 1] - points[s]).Magnitude();
    }
    return length;
}

base::Vector2 PointAlong(const std::vector<base::Vector2>& points, float along, base::Vector2* direction) {
    KITE_ASSERT(!points.empty());
    float start = 0.0f;
    for (size_t s = 0; s + 1 < points.size(); ++s) {
        const base::Vector2 ab = points[s + 1] - points[s];
        const float length = ab.Magnitude();
        if (direction != nullptr) {
            *direction = ab.Normalized();
        }
        // The last segment takes whatever is left, so a length past the end clamps to the last
        // point, just as a negative one clamps to the first.
        if (along <= start + length || s + 2 == points.size()) {
            const float t = length > 0.0f ? std::clamp((along - start) / length, 0.0f, 1.0f) : 0.0f;
            return points[s] + ab * t;
        }
        start += length;
    }
    // Reached only with a single point, which has no segment to take a direction from; north
    // stands in.
    if (direction != nullptr) {
        *direction = {0.0f, 1.0f};
    }
    return points.front();
}

bool SegmentsIntersect(base::Vector2 a, base::Vector2 b, base::Vector2 c, base::Vector2 d, base::Vector2* at) {
    const base::Vector2 r = b - a;
    const base::Vector2 s = d - c;
    const float denominator = r.x * s.y - r.y * s.x;
    // Parallel segments, and those of no length, leave here before the divisions below.
    if (denominator == 0.0f) {
        return false;
    }
    const base::Vector2 ac = c - a;
    // t is the share of the way along ab and u along cd; both must lie within 0 to 1, ends
    // included.
    const float t = (ac.x * s.y - ac.y * s.x) / denominator;
    const float u = (ac.x * r.y - ac.y * r.x) / denominator;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) {
        return false;
    }
    if (at != nullptr) {
        *at = a + r * t;
    }
    return true;
}

bool PointInPolygon(const std::vector<base::Vector2>& polygon, base::Vector2 p) {
    bool inside = false;
    const size_t count = polygon.size();
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const base::Vector2 a = polygon[i];
        const base::Vector2 b = polygon[j];
        // Counts an edge only if exactly one end lies above p, so a corner level with p is not
        // counted twice and a level edge never reaches the division. An empty polygon skips the
        // loop and contains nothing.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

}  // namespace kite::content
