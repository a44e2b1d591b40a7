#include "content/world/corridor.h"

#include <algorithm>
#include <cmath>

#include "content/world/shape_math.h"

namespace kite::content {

std::vector<CorridorPoint> Corridor(const std::vector<base::Vector2>& points, float reach, const GridGeometry& grid) {
    std::vector<CorridorPoint> found;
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
        const int iBegin = std::max(0, static_cast<int>(std::ceil(loX)));
        const int iEnd = std::min(grid.width, static_cast<int>(std::floor(hiX)) + 1);
        const int jBegin = std::max(0, static_cast<int>(std::ceil(loZ)));
        const int jEnd = std::min(grid.depth, static_cast<int>(std::floor(hiZ)) + 1);
        for (int j = jBegin; j < jEnd; ++j) {
            for (int i = iBegin; i < iEnd; ++i) {
                const base::Vector2 p = grid.origin + base::Vector2(static_cast<float>(i) + grid.offset,
                                                                    static_cast<float>(j) + grid.offset);
                const SegmentPoint nearest = NearestOnSegment(p, a, ab, length * length);
                if (nearest.distance <= reach) {
                    found.push_back({i, j, nearest.distance, start + nearest.t * length});
                }
            }
        }
        start += length;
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
