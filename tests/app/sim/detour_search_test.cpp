// The bot's detour search: round the cells it was blocked on and off steep ground, on a small flat world.
#include "app/sim/detour_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace kite::app {
namespace {

constexpr int side = 40;

content::World FlatGround() {
    content::World world;
    world.heights = content::Heightfield({0.0f, 0.0f}, side + 1, side + 1, 5.0f);
    world.ground = content::GroundGrid({0.0f, 0.0f}, side, side);
    return world;
}

// A wall of closed cells along x = 20.5 from z = 0 up to, but not including, zEnd.
void BlockWall(DetourSearch& search, int zEnd) {
    for (int z = 0; z < zEnd; ++z) {
        search.Block({20.5f, static_cast<float>(z) + 0.5f});
    }
}

// Every step goes to a neighbouring cell and none lands where the wall stands below zEnd.
void ExpectRoundTheWall(const std::vector<base::Vector3>& points, int zEnd) {
    ASSERT_GE(points.size(), 2u);
    for (size_t k = 0; k < points.size(); ++k) {
        const base::Vector3 p = points[k];
        EXPECT_FALSE(std::floor(p.x) == 20.0f && p.z < static_cast<float>(zEnd)) << p.x << ", " << p.z;
        if (k > 0) {
            EXPECT_LE(std::fabs(p.x - points[k - 1].x), 1.0f);
            EXPECT_LE(std::fabs(p.z - points[k - 1].z), 1.0f);
        }
    }
}

TEST(DetourSearchTest, GoesRoundTheCellsBlockedSinceTheLastSearch) {
    const content::World world = FlatGround();
    const content::RouteGrid grid(world);
    DetourSearch search(grid);
    const base::Vector2 from{10.5f, 10.5f};
    const base::Vector2 to{30.5f, 10.5f};
    const std::vector<base::Vector3> straight = search.Find(from, to);
    ASSERT_FALSE(straight.empty());
    EXPECT_EQ(straight.size(), 21u);
    // A first wall the straight way crosses, then a longer one: each search sees the blocks of its own time.
    for (const int zEnd : {15, 30}) {
        BlockWall(search, zEnd);
        const std::vector<base::Vector3> round = search.Find(from, to);
        ExpectRoundTheWall(round, zEnd);
        EXPECT_FALSE(search.GentleRun(from, to));
    }
    search.ClearBlocks();
    EXPECT_EQ(search.Find(from, to).size(), straight.size());
    EXPECT_TRUE(search.GentleRun(from, to));
}

TEST(DetourSearchTest, KeepsOffASteepBankButLeavesSteepGroundItStartsOn) {
    content::World world = FlatGround();
    // A bank two metres high across the way, which ends to the north.
    for (int z = 0; z < 30; ++z) {
        for (int x = 21; x <= 22; ++x) {
            world.heights.SetCellHeight(x, z, 7.0f);
        }
    }
    const content::RouteGrid grid(world);
    DetourSearch search(grid);
    const std::vector<base::Vector3> round = search.Find({10.5f, 10.5f}, {30.5f, 10.5f});
    ASSERT_FALSE(round.empty());
    bool north = false;
    for (const base::Vector3& p : round) {
        north = north || p.z > 29.0f;
    }
    EXPECT_TRUE(north) << "the way climbs the bank instead of going round it";
    // Standing on the bank's face, the steep cells round the start are let through.
    EXPECT_FALSE(search.Find({20.5f, 10.5f}, {30.5f, 10.5f}).empty());
}

}  // namespace
}  // namespace kite::app
