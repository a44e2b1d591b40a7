#include "content/route/route_planner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/world/shape_math.h"

namespace kite::content {
namespace {

using base::Vector2;
using base::Vector3;

constexpr float speed = 4.0f;

// Flat open forest, width by depth metres, its south-west corner at the origin.
World OpenGround(int width = 80, int depth = 60, float height = 10.0f) {
    World world;
    world.name = "test ground";
    world.heights = Heightfield({0.0f, 0.0f}, width + 1, depth + 1, height);
    world.ground = GroundGrid({0.0f, 0.0f}, width, depth);
    return world;
}

void Paint(World& world, Vector2 lo, Vector2 hi, GroundClass ground) {
    for (int j = 0; j < world.ground.Depth(); ++j) {
        for (int i = 0; i < world.ground.Width(); ++i) {
            const Vector2 c = world.ground.CellCentre(i, j);
            if (c.x >= lo.x && c.x <= hi.x && c.y >= lo.y && c.y <= hi.y) {
                world.ground.SetCellClass(i, j, ground);
            }
        }
    }
}

// The least distance from any point of the route's line to p.
float Clearance(const Route& route, Vector2 p) {
    float best = 1e9f;
    for (size_t k = 1; k < route.points.size(); ++k) {
        const Vector2 a{route.points[k - 1].x, route.points[k - 1].z};
        const Vector2 b{route.points[k].x, route.points[k].z};
        best = std::min(best, DistanceToSegment(p, a, b));
    }
    return best;
}

// The largest distance north of the straight line z = 30 that the route reaches.
float FarthestNorth(const Route& route) {
    float north = 0.0f;
    for (const Vector3& p : route.points) {
        north = std::max(north, p.z - 30.0f);
    }
    return north;
}

TEST(RoutePlannerTest, OpenGroundGivesTheStraightLineAtFullSpeed) {
    const World world = OpenGround();
    const RoutePlanner planner(world);
    struct Case {
        Vector2 from;
        Vector2 to;
    };
    const Case cases[] = {{{5.2f, 30.0f}, {75.7f, 30.0f}},
                          {{5.0f, 5.0f}, {70.0f, 52.0f}},
                          {{40.0f, 55.0f}, {41.0f, 3.0f}},
                          {{10.0f, 10.0f}, {10.4f, 10.3f}}};
    for (const Case& c : cases) {
        const Route route = planner.Plan(c.from, c.to, speed);
        const float straight = Vector2::Distance(c.from, c.to);
        ASSERT_TRUE(route.found);
        EXPECT_EQ(Vector2(route.points.front().x, route.points.front().z), c.from);
        EXPECT_EQ(Vector2(route.points.back().x, route.points.back().z), c.to);
        EXPECT_NEAR(route.length, straight, 0.01f * straight + 0.75f);
        EXPECT_NEAR(route.time, route.length / speed, 0.001f * route.time + 1e-4f);
        EXPECT_FLOAT_EQ(route.points.front().y, 10.0f);
        EXPECT_FLOAT_EQ(route.climb, 0.0f);
    }
}

TEST(RoutePlannerTest, SpeedZonesSetTheTimeAndSteerTheRoute) {
    // A band of slow ground ten metres wide across the straight line, open north of z = 42: going round costs about
    // four and a half metres more than going straight.
    struct Case {
        GroundClass band;
        // Whether the route should go round by the gap rather than through.
        bool roundAbout;
    };
    const Case cases[] = {{GroundClass::OpenLand, false},
                          {GroundClass::SlowRun, false},
                          {GroundClass::Walk, true},
                          {GroundClass::Marsh, true},
                          {GroundClass::Fight, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GroundClassName(c.band)));
        World world = OpenGround();
        Paint(world, {35.0f, 0.0f}, {45.0f, 42.0f}, c.band);
        const RoutePlanner planner(world);
        const Route route = planner.Plan({5.0f, 30.0f}, {75.0f, 30.0f}, speed);
        ASSERT_TRUE(route.found);
        EXPECT_EQ(FarthestNorth(route) > 11.0f, c.roundAbout) << FarthestNorth(route);
        // Through the band: 60 m of forest and 10 m at the band's factor.
        const float through = (60.0f + 10.0f / SpeedFactor(c.band)) / speed;
        if (c.roundAbout) {
            EXPECT_LT(route.time, through);
        } else {
            EXPECT_NEAR(route.time, through, 0.02f * through);
        }
        EXPECT_NEAR(planner.TimeAlong(route.points, speed), route.time, 1e-3f * route.time);
    }
}

// A runner the ground does not slow (a beginner) is planned without the speed zones: straight through the fight
// band the zoned route goes round, at full speed, while water still closes the ground as before.
TEST(RoutePlannerTest, WithoutSpeedZonesEveryGroundRunsAtFullSpeed) {
    World world = OpenGround();
    Paint(world, {35.0f, 0.0f}, {45.0f, 42.0f}, GroundClass::Fight);
    Paint(world, {55.0f, -1.0f}, {58.0f, 40.0f}, GroundClass::Water);
    RoutePlannerDef def;
    def.grid.speedZones = false;
    const RoutePlanner unzoned(world, def);
    const RoutePlanner zoned(world);
    const Route straight = unzoned.Plan({5.0f, 30.0f}, {50.0f, 30.0f}, speed);
    ASSERT_TRUE(straight.found);
    EXPECT_LT(FarthestNorth(straight), 1.0f);
    EXPECT_NEAR(straight.time, 45.0f / speed, 0.02f * straight.time);
    EXPECT_GT(FarthestNorth(zoned.Plan({5.0f, 30.0f}, {50.0f, 30.0f}, speed)), 11.0f);
    // The water is gone round all the same.
    const Route round = unzoned.Plan({50.0f, 30.0f}, {75.0f, 30.0f}, speed);
    ASSERT_TRUE(round.found);
    EXPECT_GT(FarthestNorth(round), 9.0f);
}

TEST(RoutePlannerTest, PathsAreTakenWhenTheyPay) {
    // A path parallel to the straight line, twelve metres to the north, joined by nothing.
    World world = OpenGround(200, 60);
    Paint(world, {0.0f, 41.5f}, {200.0f, 42.5f}, GroundClass::Path);
    const RoutePlanner planner(world);
    const Route longRun = planner.Plan({5.0f, 30.0f}, {195.0f, 30.0f}, speed);
    ASSERT_TRUE(longRun.found);
    EXPECT_GT(FarthestNorth(longRun), 11.0f);
    EXPECT_LT(longRun.time, 190.0f / speed);
    const Route shortRun = planner.Plan({5.0f, 30.0f}, {45.0f, 30.0f}, speed);
    ASSERT_TRUE(shortRun.found);
    EXPECT_LT(FarthestNorth(shortRun), 1.0f);
}

TEST(RoutePlannerTest, ObjectsInTheWayAreGoneRoundWithRoomForTheBody) {
    struct Case {
        const char* name;
        void (*add)(World&);
        // The object's reach from (40, 30) across the route's way.
        float reach;
    };
    const Case cases[] = {
        {"boulder",
         [](World& w) {
             w.boulders.push_back({{40.0f, 10.0f, 30.0f}, 2.0f, 2.0f});
         },
         2.0f},
        {"trunk",
         [](World& w) {
             w.trees.push_back({{40.0f, 10.0f, 30.0f}, TreeKind::Oak, 20.0f, 1.2f, 4.0f});
         },
         1.2f},
        {"building",
         [](World& w) {
             w.buildings.push_back({{40.0f, 10.0f, 30.0f}, {0.0f, 1.0f}, 8.0f, 4.0f, 5.0f});
         },
         4.0f},
        {"ruin",
         [](World& w) {
             w.ruins.push_back({{40.0f, 10.0f, 30.0f}, {0.0f, 1.0f}, 5.0f, 3.0f, 1.0f});
         },
         3.0f},
    };
    const RouteGridDef grid;
    // Cells are a metre across: the line between two open cells' middles may pass within half a diagonal of a
    // closed one.
    constexpr float halfDiagonal = 0.71f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world = OpenGround();
        c.add(world);
        const RoutePlanner planner(world);
        const Route route = planner.Plan({5.0f, 30.0f}, {75.0f, 30.0f}, speed);
        ASSERT_TRUE(route.found);
        EXPECT_GE(Clearance(route, {40.0f, 30.0f}), c.reach + grid.runnerRadius - halfDiagonal);
        EXPECT_GT(route.length, 70.0f);
    }
}

TEST(RoutePlannerTest, WallsOfEveryKindAreCrossedOnlyWhereTheyOpen) {
    // A north-south barrier at x = 40 with one gap near the north end.
    struct Case {
        const char* name;
        void (*add)(World&);
    };
    const Case cases[] = {
        {"fence",
         [](World& w) {
             w.fences.push_back({{{40.0f, -1.0f}, {40.0f, 50.0f}}});
         }},
        {"rock face",
         [](World& w) {
             w.cliffs.push_back({{40.0f, 10.0f, -1.0f}, {40.0f, 10.0f, 50.0f}, 3.0f, {1.0f, 0.0f}});
         }},
        {"water",
         [](World& w) {
             Paint(w, {38.0f, -1.0f}, {42.0f, 50.0f}, GroundClass::Water);
         }},
        {"steep bank",
         [](World& w) {
             for (int j = 0; j <= 50; ++j) {
                 w.heights.SetCellHeight(40, j, 13.0f);
                 w.heights.SetCellHeight(41, j, 13.0f);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world = OpenGround();
        c.add(world);
        const RoutePlanner planner(world);
        const Route route = planner.Plan({20.0f, 20.0f}, {60.0f, 20.0f}, speed);
        ASSERT_TRUE(route.found);
        EXPECT_GT(FarthestNorth(route), 19.0f) << "went through the " << c.name;
    }
}

TEST(RoutePlannerTest, WaterWithoutACrossingCutsTheGroundInTwoAndABridgeJoinsIt) {
    World world = OpenGround();
    Paint(world, {36.0f, -1.0f}, {44.0f, 61.0f}, GroundClass::Water);
    {
        const RoutePlanner planner(world);
        EXPECT_FALSE(planner.Plan({20.0f, 20.0f}, {60.0f, 20.0f}, speed).found);
    }
    Paint(world, {34.0f, 9.0f}, {46.0f, 11.0f}, GroundClass::Path);
    Paint(world, {36.0f, 9.0f}, {44.0f, 11.0f}, GroundClass::Water);
    world.crossings.push_back({CrossingKind::Bridge, "bridge", {34.0f, 10.3f, 10.0f}, {46.0f, 10.3f, 10.0f}, 3.0f});
    const RoutePlanner planner(world);
    const Route route = planner.Plan({20.0f, 20.0f}, {60.0f, 20.0f}, speed);
    ASSERT_TRUE(route.found);
    EXPECT_LE(Clearance(route, {40.0f, 10.0f}), 1.6f);
}

TEST(RoutePlannerTest, ClimbingCostsOnlyWhenTheRunnerIsSlowedByIt) {
    // A smooth hill six metres high on the straight line.
    World world = OpenGround();
    for (int j = 0; j < world.heights.Depth(); ++j) {
        for (int i = 0; i < world.heights.Width(); ++i) {
            const float d = Vector2::Distance({static_cast<float>(i), static_cast<float>(j)}, {40.0f, 30.0f});
            world.heights.AddCellHeight(i, j, 6.0f * Bump(d / 14.0f));
        }
    }
    const RoutePlanner level(world);
    const Route over = level.Plan({5.0f, 30.0f}, {75.0f, 30.0f}, speed);
    ASSERT_TRUE(over.found);
    EXPECT_NEAR(over.climb, 6.0f, 0.5f);
    EXPECT_NEAR(over.time, over.length / speed, 1e-3f * over.time);

    RoutePlannerDef onFoot;
    onFoot.climbCost = 8.0f;
    const RoutePlanner walker(world, onFoot);
    const Route round = walker.Plan({5.0f, 30.0f}, {75.0f, 30.0f}, speed);
    ASSERT_TRUE(round.found);
    EXPECT_LT(round.climb, over.climb - 2.0f);
    EXPECT_GT(round.length, over.length);
    EXPECT_LT(round.time, (over.length + 8.0f * over.climb) / speed);
}

TEST(RoutePlannerTest, EndsBesideAnObjectAreReachedAndEnclosedOnesAreNot) {
    World world = OpenGround();
    world.boulders.push_back({{60.0f, 10.0f, 30.0f}, 1.0f, 1.5f});
    // A fenced pen with no gate.
    world.fences.push_back({{{10.0f, 10.0f}, {20.0f, 10.0f}, {20.0f, 20.0f}, {10.0f, 20.0f}, {10.0f, 10.0f}}});
    const RoutePlanner planner(world);
    // A flag at the boulder's foot, in a cell the boulder and the runner's body close.
    const Route beside = planner.Plan({30.0f, 30.0f}, {60.9f, 30.9f}, speed);
    ASSERT_TRUE(beside.found);
    EXPECT_EQ(Vector2(beside.points.back().x, beside.points.back().z), Vector2(60.9f, 30.9f));
    EXPECT_FALSE(planner.Plan({30.0f, 30.0f}, {15.0f, 15.0f}, speed).found);
    EXPECT_FALSE(planner.Plan({15.0f, 15.0f}, {30.0f, 30.0f}, speed).found);
    EXPECT_FALSE(planner.Plan({30.0f, 30.0f}, {500.0f, 30.0f}, speed).found);
    EXPECT_FALSE(planner.Plan({30.0f, 30.0f}, {50.0f, 30.0f}, 0.0f).found);
    EXPECT_FALSE(planner.Plan({30.0f, 30.0f}, {50.0f, 30.0f}, NAN).found);
}

TEST(RoutePlannerTest, TheSameQuestionGetsTheSameRoute) {
    World world = OpenGround();
    Paint(world, {20.0f, 10.0f}, {30.0f, 50.0f}, GroundClass::Walk);
    world.trees.push_back({{50.0f, 10.0f, 28.0f}, TreeKind::Pine, 18.0f, 0.4f, 3.0f});
    const RoutePlanner planner(world);
    const Route first = planner.Plan({5.0f, 25.0f}, {75.0f, 35.0f}, speed);
    const Route second = planner.Plan({5.0f, 25.0f}, {75.0f, 35.0f}, speed);
    ASSERT_TRUE(first.found);
    EXPECT_EQ(first.points, second.points);
    EXPECT_EQ(first.time, second.time);
}

TEST(RoutePlannerTest, TimeAlongALineAddsEachStretchAtItsOwnSpeed) {
    World world = OpenGround();
    Paint(world, {40.0f, 0.0f}, {80.0f, 60.0f}, GroundClass::Road);
    const RoutePlanner planner(world);
    const std::vector<Vector3> line = {{20.0f, 10.0f, 30.0f}, {60.0f, 10.0f, 30.0f}};
    EXPECT_NEAR(planner.TimeAlong(line, speed), (20.0f + 20.0f / 1.2f) / speed, 1e-3f);
}

}  // namespace
}  // namespace kite::content
