/*
 * Covers the ground cells whose speed factor is not 1 with boxes that do not overlap. Factors are
 * looked up once per cell; a row-by-row scan then grows a rectangle from each cell still free and
 * marks its cells as covered, so later rectangles stop at them. The heights under a rectangle set
 * the bottom and top of its box.
 */
#include "content/world/speed_zone_builder.h"

#include <algorithm>

namespace kite::content {

std::vector<SpeedZone> BuildSpeedZones(const GroundGrid& ground, const Heightfield& heights) {
    const int width = ground.Width();
    const int depth = ground.Depth();
    std::vector<float> factors(static_cast<size_t>(width) * static_cast<size_t>(depth), 1.0f);
    for (size_t k = 0; k < factors.size(); ++k) {
        factors[k] = SpeedFactor(ground.Cells()[k]);
    }
    std::vector<uint8_t> covered(factors.size(), 0);
    const auto index = [width](int i, int j) {
        return static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i);
    };
    std::vector<SpeedZone> zones;
    for (int j = 0; j < depth; ++j) {
        for (int i = 0; i < width; ++i) {
            const float factor = factors[index(i, j)];
            if (factor == 1.0f || covered[index(i, j)] != 0) {
                continue;
            }
            int iEnd = i + 1;
            // Compares factors, not ground classes, so neighbouring classes with the same factor
            // share a box.
            while (iEnd < width && factors[index(iEnd, j)] == factor && covered[index(iEnd, j)] == 0) {
                ++iEnd;
            }
            int jEnd = j + 1;
            while (jEnd < depth) {
                bool whole = true;
                for (int k = i; k < iEnd && whole; ++k) {
                    whole = factors[index(k, jEnd)] == factor && covered[index(k, jEnd)] == 0;
                }
                if (!whole) {
                    break;
                }
                ++jEnd;
            }
            float lowest = 1e30f;
            float highest = -1e30f;
            // Runs to jEnd and iEnd inclusive because cells have corners on both sides: cells 2 to
            // 4 touch height samples 2 to 5. Only cell rows, q below jEnd, are marked as covered.
            for (int q = j; q <= jEnd; ++q) {
                for (int k = i; k <= iEnd; ++k) {
                    const float h = heights.CellHeight(k, q);
                    lowest = std::min(lowest, h);
                    highest = std::max(highest, h);
                }
                if (q < jEnd) {
                    std::fill(covered.begin() + static_cast<std::ptrdiff_t>(index(i, q)),
                              covered.begin() + static_cast<std::ptrdiff_t>(index(iEnd, q)), uint8_t{1});
                }
            }
            // Ground between 12 and 13 gives a box from 11.5 to 15.5.
            const float bottom = lowest - zoneBelowGround;
            const float top = highest + zoneAboveGround;
            const base::Vector2 o = ground.Origin();
            SpeedZone zone;
            // Cells are one metre wide: i = 2 and iEnd = 5 give a centre 3.5 from the origin and a
            // size of 3.
            zone.centre = {o.x + static_cast<float>(i + iEnd) * 0.5f, (bottom + top) * 0.5f,
                           o.y + static_cast<float>(j + jEnd) * 0.5f};
            zone.size = {static_cast<float>(iEnd - i), top - bottom, static_cast<float>(jEnd - j)};
            zone.factor = factor;
            zones.push_back(zone);
        }
    }
    return zones;
}

}  // namespace kite::content
