/*
 * Checks which ground counts as near a linear feature that a runner can follow, and how much of a
 * route runs along such ground. Each test starts from the same flat world, adds its features, and
 * only then builds a HandrailMap with a distance in metres. Points are then queried singly and
 * whole routes by their share of length.
 */
#include "content/route/handrail_map.h"

#include <gtest/gtest.h>

namespace kite::content {
namespace {

using base::Vector2;
using base::Vector3;

World Ground() {
    World world;
    world.heights = Heightfield({0.0f, 0.0f}, 101, 101, 5.0f);
    world.ground = GroundGrid({0.0f, 0.0f}, 100, 100);
    return world;
}

TEST(HandrailMapTest, GroundNearEachKindOfHandrailIsNear) {
    // The cases hold plain function pointers, so their lambdas cannot capture anything and spell
    // out every coordinate.
    struct Case {
        const char* name;
        void (*add)(World&);
    };
    const Case cases[] = {
        {"path",
         [](World& w) {
             // Column 50 spans x = 50 to 51, so its centre is at 50.5, where the stream and fence
             // also run; the shore and the land's edge lie at x = 51.
             for (int j = 0; j < 100; ++j) {
                 w.ground.SetCellClass(50, j, GroundClass::Path);
             }
         }},
        {"stream",
         [](World& w) {
             w.streams.push_back({"brook", {{50.5f, 5.0f, 0.0f}, {50.5f, 5.0f, 100.0f}}, 1.0f});
         }},
        {"fence",
         [](World& w) {
             w.fences.push_back({{{50.5f, 0.0f}, {50.5f, 100.0f}}});
         }},
        {"shore",
         [](World& w) {
             for (int j = 0; j < 100; ++j) {
                 for (int i = 51; i < 100; ++i) {
                     w.ground.SetCellClass(i, j, GroundClass::Water);
                 }
             }
         }},
        {"open land's edge",
         [](World& w) {
             for (int j = 0; j < 100; ++j) {
                 for (int i = 0; i <= 50; ++i) {
                     w.ground.SetCellClass(i, j, GroundClass::OpenLand);
                 }
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world = Ground();
        c.add(world);
        const HandrailMap handrails(world, 10.0f);
        EXPECT_TRUE(handrails.IsNear({50.5f, 50.0f}));
        // At 41.5 the features are at most 9.5 m away and at 38.5 at least 11.5 m, so both probes
        // keep clear of the 10 m limit and cell rounding cannot decide the result.
        EXPECT_TRUE(handrails.IsNear({41.5f, 50.0f}));
        EXPECT_FALSE(handrails.IsNear({38.5f, 50.0f}));
        EXPECT_FALSE(handrails.IsNear({5.0f, 50.0f}));
    }
}

// The northward leg is 50 m long and leaves the 5 m band after about 5 m, giving 5 / 50 = 0.1; its
// tolerance of 0.021 allows roughly one metre more or less.
TEST(HandrailMapTest, ShareCountsTheLengthRunNearAHandrail) {
    World world = Ground();
    for (int i = 0; i < 100; ++i) {
        world.ground.SetCellClass(i, 20, GroundClass::Road);
    }
    const HandrailMap handrails(world, 5.0f);
    EXPECT_FLOAT_EQ(handrails.ShareNear({{10.0f, 5.0f, 20.5f}, {90.0f, 5.0f, 20.5f}}), 1.0f);
    EXPECT_FLOAT_EQ(handrails.ShareNear({{10.0f, 5.0f, 80.0f}, {90.0f, 5.0f, 80.0f}}), 0.0f);
    // North from the road: its first five metres are near it.
    EXPECT_NEAR(handrails.ShareNear({{30.0f, 5.0f, 20.5f}, {30.0f, 5.0f, 70.5f}}), 0.1f, 0.021f);
    // A single point has no length, so the share is defined as zero instead of dividing by it.
    EXPECT_FLOAT_EQ(handrails.ShareNear({{30.0f, 5.0f, 20.5f}}), 0.0f);
    // The road begins only 3 m away, inside the 5 m distance, yet a point outside the ground grid
    // is never near.
    EXPECT_FALSE(handrails.IsNear({-3.0f, 20.5f}));
}

}  // namespace
}  // namespace kite::content
