#include "content/world/speed_zone_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/rng.h"

namespace kite::content {
namespace {

// Paints the boxes back onto a grid of factors: exact when they cover the cells they should, each once.
std::vector<float> Paint(const std::vector<SpeedZone>& zones, const GroundGrid& ground, int& overlaps) {
    std::vector<float> painted(ground.Cells().size(), 1.0f);
    overlaps = 0;
    for (const SpeedZone& zone : zones) {
        const int i0 = static_cast<int>(std::lround(zone.centre.x - zone.size.x * 0.5f - ground.Origin().x));
        const int j0 = static_cast<int>(std::lround(zone.centre.z - zone.size.z * 0.5f - ground.Origin().y));
        const int i1 = i0 + static_cast<int>(std::lround(zone.size.x));
        const int j1 = j0 + static_cast<int>(std::lround(zone.size.z));
        for (int j = j0; j < j1; ++j) {
            for (int i = i0; i < i1; ++i) {
                float& cell =
                    painted[static_cast<size_t>(j) * static_cast<size_t>(ground.Width()) + static_cast<size_t>(i)];
                if (cell != 1.0f) {
                    ++overlaps;
                }
                cell = zone.factor;
            }
        }
    }
    return painted;
}

TEST(SpeedZoneBuilderTest, BoxesCoverExactlyTheSlowAndFastCells) {
    // A random patchwork, every class, at an origin off the grid's own corner.
    GroundGrid ground({-7.0f, 3.0f}, 37, 23);
    base::Rng rng(11);
    for (int j = 0; j < ground.Depth(); ++j) {
        for (int i = 0; i < ground.Width(); ++i) {
            // Runs of equal classes, as real ground has, with some noise between them.
            const int band = (i / 5 + j / 4) % groundClassCount;
            const int cover = rng.Chance(0.2f) ? rng.RangeInt(0, groundClassCount) : band;
            ground.SetCellClass(i, j, static_cast<GroundClass>(cover));
        }
    }
    Heightfield heights(ground.Origin(), ground.Width() + 1, ground.Depth() + 1, 2.0f);
    heights.SetCellHeight(3, 3, 9.0f);
    const std::vector<SpeedZone> zones = BuildSpeedZones(ground, heights);
    int overlaps = 0;
    const std::vector<float> painted = Paint(zones, ground, overlaps);
    EXPECT_EQ(overlaps, 0);
    for (size_t k = 0; k < painted.size(); ++k) {
        ASSERT_EQ(painted[k], SpeedFactor(ground.Cells()[k])) << "cell " << k;
    }
    // Merged into rectangles, not a box per cell.
    int zoneCells = 0;
    for (const GroundClass cover : ground.Cells()) {
        zoneCells += HasSpeedZone(cover) ? 1 : 0;
    }
    EXPECT_LT(static_cast<int>(zones.size()), zoneCells / 2);
    // Every box reaches from below its lowest ground to above its highest.
    for (const SpeedZone& zone : zones) {
        EXPECT_LE(zone.centre.y - zone.size.y * 0.5f, 2.0f - zoneBelowGround + 1e-4f);
        EXPECT_GE(zone.centre.y + zone.size.y * 0.5f, 2.0f + zoneAboveGround - 1e-4f);
    }
}

TEST(SpeedZoneBuilderTest, UniformGroundGivesOneBoxOrNone) {
    GroundGrid forest({0.0f, 0.0f}, 10, 8, GroundClass::OpenForest);
    Heightfield heights({0.0f, 0.0f}, 11, 9, 0.0f);
    EXPECT_TRUE(BuildSpeedZones(forest, heights).empty());
    GroundGrid marsh({0.0f, 0.0f}, 10, 8, GroundClass::Marsh);
    const std::vector<SpeedZone> zones = BuildSpeedZones(marsh, heights);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].size.x, 10.0f);
    EXPECT_EQ(zones[0].size.z, 8.0f);
    EXPECT_EQ(zones[0].centre.x, 5.0f);
    EXPECT_EQ(zones[0].centre.z, 4.0f);
    EXPECT_FLOAT_EQ(zones[0].factor, 0.6f);
}

}  // namespace
}  // namespace kite::content
