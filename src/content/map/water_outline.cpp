/*
 * Marks the ground cells that hold water or lie in a ford, blurs that mask and traces its half-way
 * level into closed shore rings. The mask is one cell larger than the ground on each side, so
 * ground cell (i, j) sits at mask index (i + 1, j + 1). The blur must come before the trace, which
 * needs values that change gradually, and each ring is then smoothed and thinned.
 */
#include "content/map/water_outline.h"

#include <algorithm>
#include <cmath>

#include "content/map/map_lines.h"

namespace kite::content {

namespace {

// Whether a point lies in a ford's channel: between its banks and within half its width of its middle line.
bool InFord(const Crossing& ford, base::Vector2 p) {
    const base::Vector2 a{ford.a.x, ford.a.z};
    const base::Vector2 along = base::Vector2(ford.b.x, ford.b.z) - a;
    const float length = along.Magnitude();
    // A ford with both ends at one point has no direction, and dividing by its length would fail.
    if (length <= 0.0f) {
        return false;
    }
    const base::Vector2 dir = along / length;
    const base::Vector2 rel = p - a;
    const float t = base::Vector2::Dot(rel, dir);
    // With dir of unit length, t is the distance along the ford and the cross product the distance
    // from its middle line. For a ford from (0, 0) to (10, 0) of width 3, the point (4, 1) gives t
    // = 4 and an offset of 1, within 1.5, so it is inside.
    return t >= 0.0f && t <= length && std::fabs(rel.x * dir.y - rel.y * dir.x) <= ford.width * 0.5f;
}

}  // namespace

std::vector<Isoline> TraceWaterOutline(const GroundGrid& ground, const std::vector<Crossing>& crossings) {
    std::vector<const Crossing*> fords;
    for (const Crossing& crossing : crossings) {
        if (crossing.kind == CrossingKind::Ford) {
            fords.push_back(&crossing);
        }
    }
    // One dry cell of padding on every side closes every shore into a ring, also where water leaves the grid.
    const int w = ground.Width() + 2;
    const int d = ground.Depth() + 2;
    std::vector<float> mask(static_cast<size_t>(w) * static_cast<size_t>(d), 0.0f);
    bool any = false;
    for (int j = 0; j < ground.Depth(); ++j) {
        for (int i = 0; i < ground.Width(); ++i) {
            const base::Vector2 centre = ground.CellCentre(i, j);
            if (ground.CellClass(i, j) == GroundClass::Water ||
                std::any_of(fords.begin(), fords.end(), [&](const Crossing* ford) { return InFord(*ford, centre); })) {
                mask[static_cast<size_t>(j + 1) * static_cast<size_t>(w) + (i + 1)] = 1.0f;
                any = true;
            }
        }
    }
    if (!any) {
        return {};
    }
    ScalarGrid grid;
    // Samples stand for cell centres, so the padding sample (0, 0) lies half a cell outside the
    // ground's corner.
    grid.origin = ground.Origin() + base::Vector2(-0.5f, -0.5f);
    grid.width = w;
    grid.depth = d;
    grid.values.assign(mask.size(), 0.0f);
    const auto at = [&](int i, int j) {
        if (i < 0 || j < 0 || i >= w || j >= d) {
            return 0.0f;
        }
        return mask[static_cast<size_t>(j) * static_cast<size_t>(w) + i];
    };
    for (int j = 0; j < d; ++j) {
        for (int i = 0; i < w; ++i) {
            float sum = 0.0f;
            for (int b = -1; b <= 1; ++b) {
                for (int a = -1; a <= 1; ++a) {
                    // The weights are 4 in the middle, 2 beside it and 1 at the corners, 16 in
                    // total. Along a straight shore the last water cell gets 12/16 and the first
                    // dry one 4/16, so the 0.5 level falls midway between them. A lone water cell
                    // reaches just 4/16 and gives no ring.
                    const float weight = static_cast<float>((a == 0 ? 2 : 1) * (b == 0 ? 2 : 1));
                    sum += at(i + a, j + b) * weight;
                }
            }
            grid.values[static_cast<size_t>(j) * static_cast<size_t>(w) + i] = sum / 16.0f;
        }
    }
    ContourTracer tracer(grid);
    std::vector<Isoline> rings = tracer.Trace(0.5f);
    for (Isoline& ring : rings) {
        SmoothLine(ring.points, ring.closed, 2);
        ThinLine(ring.points, ring.closed, 0.5f);
    }
    return rings;
}

}  // namespace kite::content
