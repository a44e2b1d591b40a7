#include "content/world/corridor.h"

#include <algorithm>
#include <cmath>

#include "base/parallel_rows.h"
#include "content/world/shape_math.h"

namespace kite::content {

namespace {

// Grid points [iBegin, iEnd) x [jBegin, jEnd).
struct Box {
    int iBegin = 0;
    int iEnd = 0;
    int jBegin = 0;
    int jEnd = 0;
};

struct Segment {
    base::Vector2 a;
    base::Vector2 ab;
    float length = 0.0f;
    // The line's length before the segment.
    float start = 0.0f;
    Box box;
};

// The segments of the line (a lone point is one of no length), each with the grid points of its box within reach.
std::vector<Segment> Segments(const std::vector<base::Vector2>& points, float reach, const GridGeometry& grid) {
    std::vector<Segment> segments;
    float start = 0.0f;
    for (size_t s = 0; s < points.size(); ++s) {
        const base::Vector2 a = points[s];
        const base::Vector2 b = s + 1 < points.size() ? points[s + 1] : a;
        const base::Vector2 ab = b - a;
        const float length = ab.Magnitude();
        if (s + 1 == points.size() && points.size() > 1) {
            break;
        }
        const float loX = std::min(a.x, b.x) - reach - grid.origin.x - grid.offset;
        const float hiX = std::max(a.x, b.x) + reach - grid.origin.x - grid.offset;
        const float loZ = std::min(a.y, b.y) - reach - grid.origin.y - grid.offset;
        const float hiZ = std::max(a.y, b.y) + reach - grid.origin.y - grid.offset;
        Box box;
        box.iBegin = std::max(0, static_cast<int>(std::ceil(loX)));
        box.iEnd = std::min(grid.width, static_cast<int>(std::floor(hiX)) + 1);
        box.jBegin = std::max(0, static_cast<int>(std::ceil(loZ)));
        box.jEnd = std::min(grid.depth, static_cast<int>(std::floor(hiZ)) + 1);
        segments.push_back({a, ab, length, start, box});
        start += length;
    }
    return segments;
}

void Collect(const Segment& segment, float reach, const GridGeometry& grid, std::vector<CorridorPoint>& found) {
    const Box& box = segment.box;
    for (int j = box.jBegin; j < box.jEnd; ++j) {
        for (int i = box.iBegin; i < box.iEnd; ++i) {
            const base::Vector2 p =
                grid.origin + base::Vector2(static_cast<float>(i) + grid.offset, static_cast<float>(j) + grid.offset);
            const SegmentPoint nearest = NearestOnSegment(p, segment.a, segment.ab, segment.length * segment.length);
            if (nearest.distance <= reach) {
                found.push_back({i, j, nearest.distance, segment.start + nearest.t * segment.length});
            }
        }
    }
}

}  // namespace

std::vector<CorridorPoint> Corridor(const std::vector<base::Vector2>& points, float reach, const GridGeometry& grid) {
    const std::vector<Segment> segments = Segments(points, reach, grid);
    // Each segment's points on their own, on several threads, then joined in the line's order: the same list on any
    // number of threads.
    std::vector<std::vector<CorridorPoint>> perSegment(segments.size());
    long long cells = 0;
    for (const Segment& segment : segments) {
        const Box& box = segment.box;
        cells += static_cast<long long>(std::max(0, box.iEnd - box.iBegin)) * std::max(0, box.jEnd - box.jBegin);
    }
    base::ForRowRuns(0, static_cast<int>(segments.size()), cells, [&](int first, int last) {
        for (int s = first; s < last; ++s) {
            Collect(segments[static_cast<size_t>(s)], reach, grid, perSegment[static_cast<size_t>(s)]);
        }
    });
    std::vector<CorridorPoint> found;
    for (const std::vector<CorridorPoint>& part : perSegment) {
        found.insert(found.end(), part.begin(), part.end());
    }
    // One entry per point, the nearest segment's; ties keep the earlier segment, so the order never depends on the
    // sort's own choices.
    std::stable_sort(found.begin(), found.end(), [](const CorridorPoint& x, const CorridorPoint& y) {
        if (x.j != y.j) {
            return x.j < y.j;
        }
        if (x.i != y.i) {
            return x.i < y.i;
        }
        return x.distance < y.distance;
    });
    auto last = std::unique(found.begin(), found.end(),
                            [](const CorridorPoint& x, const CorridorPoint& y) { return x.i == y.i && x.j == y.j; });
    found.erase(last, found.end());
    return found;
}

}  // namespace kite::content
