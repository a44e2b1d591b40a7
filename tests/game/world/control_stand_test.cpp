// Where the runner stands to look at a control: straight back along the leg on open ground, and off that line when
// a trunk, a bush, water or a crest is in the way; then moved there, facing the control.
#include "game/world/control_stand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/world/feature.h"
#include "content/world/outline_shapes.h"
#include "content/world/shape_math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "platform/headless/headless_platform.h"

namespace kite::game {
namespace {

constexpr base::Vector2 target{50.0f, 50.0f};
// Coming from the south, the spot straight back lies at (50, 45).
constexpr base::Vector2 from{50.0f, 10.0f};
constexpr base::Vector2 straightBack{50.0f, 45.0f};
constexpr float distance = 5.0f;

content::World OpenGround() {
    content::World world;
    world.heights = content::Heightfield({0.0f, 0.0f}, 101, 101, 2.0f);
    world.ground = content::GroundGrid({0.0f, 0.0f}, 100, 100);
    const std::vector<base::Vector2> corners = content::RectangleOutline({1.0f, 1.0f}, {99.0f, 99.0f});
    for (size_t k = 0; k < corners.size(); ++k) {
        world.edge.push_back({corners[k], corners[(k + 1) % corners.size()]});
    }
    return world;
}

// A run scene with the runner, the start at from and control 1 at target, started; the runner, or null.
engine::GameObject* StartRunScene(platform::HeadlessPlatform& platform) {
    engine::GameObject* runner = nullptr;
    platform.GetEngine().Scenes().Register("run", [&runner](engine::Scene& scene) {
        runner = &scene.CreateObject("Runner");
        scene.CreateObject("Start(Clone)").GetTransform().SetPosition({from.x, 2.0f, from.y});
        scene.CreateObject("KP_1(Clone)").GetTransform().SetPosition({target.x, 2.0f, target.y});
    });
    return platform.Start("run") ? runner : nullptr;
}

TEST(ControlStandTest, OnOpenGroundTheSpotIsStraightBackAlongTheLeg) {
    const base::Vector2 spot = ControlStand::Spot(OpenGround(), target, from, distance);
    EXPECT_NEAR(spot.x, straightBack.x, 1e-4f);
    EXPECT_NEAR(spot.y, straightBack.y, 1e-4f);
}

TEST(ControlStandTest, TheSpotKeepsClearOfWhatStandsInTheWay) {
    struct Case {
        const char* what;
        void (*add)(content::World&);
        // The spot must keep this far from point, or keep point this far from its line of sight.
        base::Vector2 point;
        float clearance;
        bool ofSight;
    };
    const Case cases[] = {
        {"a trunk on the spot",
         [](content::World& w) {
             w.trees.push_back({{50.0f, 2.0f, 45.0f}, content::TreeKind::Pine, 20.0f, 0.3f, 2.0f});
         },
         straightBack, 0.9f, false},
        {"a boulder on the spot",
         [](content::World& w) {
             w.boulders.push_back({{50.0f, 2.0f, 45.0f}, 1.0f, 1.2f});
         },
         straightBack, 1.6f, false},
        {"a bush in the line of sight",
         [](content::World& w) {
             w.bushes.push_back({{50.0f, 2.0f, 47.0f}, 0.8f, 1.5f});
         },
         {50.0f, 47.0f},
         1.1f,
         true},
        {"a trunk in the line of sight",
         [](content::World& w) {
             w.trees.push_back({{50.0f, 2.0f, 47.5f}, content::TreeKind::Oak, 20.0f, 0.3f, 3.0f});
         },
         {50.0f, 47.5f},
         0.4f,
         true},
        {"water on the spot",
         [](content::World& w) {
             for (int i = 47; i < 53; ++i) {
                 for (int j = 42; j < 47; ++j) {
                     w.ground.SetCellClass(i, j, content::GroundClass::Water);
                 }
             }
         },
         straightBack, 1.5f, false},
    };
    for (const Case& c : cases) {
        content::World world = OpenGround();
        c.add(world);
        const base::Vector2 spot = ControlStand::Spot(world, target, from, distance);
        const float clearance =
            c.ofSight ? content::DistanceToSegment(c.point, spot, target) : (spot - c.point).Magnitude();
        EXPECT_GE(clearance, c.clearance) << c.what << ": spot (" << spot.x << ", " << spot.y << ")";
        EXPECT_NEAR((spot - target).Magnitude(), distance, distance * 0.5f) << c.what;
    }
}

TEST(ControlStandTest, ACrestBetweenIsSeenOverFromTheSide) {
    content::World world = OpenGround();
    // A bank 3 m high across the leg, 2 m short of the control, running 8 m either side of it.
    for (int i = 42; i <= 58; ++i) {
        for (int j = 47; j <= 48; ++j) {
            world.heights.SetCellHeight(i, j, 5.0f);
        }
    }
    const base::Vector2 spot = ControlStand::Spot(world, target, from, distance);
    EXPECT_GT(spot.y, 47.5f) << "spot (" << spot.x << ", " << spot.y << ") looks at the bank, not the control";
}

TEST(ControlStandTest, TheRunnerIsMovedToTheSpotFacingTheControl) {
    platform::HeadlessPlatform platform{platform::HeadlessDef{0.02f, {}, false}};
    engine::GameObject* runner = StartRunScene(platform);
    ASSERT_NE(runner, nullptr);
    const content::World world = OpenGround();
    std::string error;
    ASSERT_TRUE(ControlStand::StandRunner(*platform.GetEngine().Scenes().ActiveScene(), world, 1, error)) << error;
    const base::Vector3 at = runner->GetTransform().Position();
    EXPECT_NEAR(at.x, straightBack.x, 1e-4f);
    EXPECT_NEAR(at.z, straightBack.y, 1e-4f);
    EXPECT_GE(at.y, 2.0f);
    EXPECT_LT(at.y, 2.2f);
    // Facing north, at the control.
    const base::Vector3 forward = runner->GetTransform().Rotation() * base::Vector3{0.0f, 0.0f, 1.0f};
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f);

    EXPECT_FALSE(ControlStand::StandRunner(*platform.GetEngine().Scenes().ActiveScene(), world, 2, error));
    EXPECT_NE(error.find("KP_2(Clone)"), std::string::npos) << error;
}

TEST(ControlStandTest, AControlOnALandformIsSeenFromWhereTheLandformReads) {
    struct Case {
        const char* what;
        content::Symbol symbol;
        // Downhill for a re-entrant, along the ridge for a saddle.
        base::Vector2 axis;
        // Which way from the flag the runner must stand, and how far back at the least and the most.
        base::Vector2 side;
        float nearest;
        float furthest;
    };
    // The leg comes from the south.
    const Case cases[] = {
        {"a depression, from beyond its rim, along the leg",
         content::Symbol::Depression,
         {0.0f, 1.0f},
         {0.0f, -1.0f},
         9.0f,
         16.5f},
        {"a re-entrant, from down its floor", content::Symbol::ReEntrant, {1.0f, 0.0f}, {1.0f, 0.0f}, 6.5f, 12.5f},
        {"a saddle, across its ridge", content::Symbol::Saddle, {0.0f, 1.0f}, {-1.0f, 0.0f}, 6.5f, 12.5f},
    };
    for (const Case& c : cases) {
        platform::HeadlessPlatform platform{platform::HeadlessDef{0.02f, {}, false}};
        engine::GameObject* runner = StartRunScene(platform);
        ASSERT_NE(runner, nullptr);
        content::World world = OpenGround();
        content::Feature feature;
        feature.symbol = c.symbol;
        feature.position = {target.x, 2.0f, target.y};
        feature.axis = c.axis;
        feature.halfLength = 7.0f;
        feature.halfWidth = 6.0f;
        world.features.push_back(feature);
        std::string error;
        ASSERT_TRUE(ControlStand::StandRunner(*platform.GetEngine().Scenes().ActiveScene(), world, 1, error)) << error;
        const base::Vector3 at = runner->GetTransform().Position();
        const base::Vector2 away{at.x - target.x, at.z - target.y};
        const float back = away.Magnitude();
        EXPECT_GT(base::Vector2::Dot(away, c.side), back * 0.9f) << c.what << ": stands at " << at.x << ", " << at.z;
        EXPECT_GT(back, c.nearest) << c.what;
        EXPECT_LT(back, c.furthest) << c.what;
    }
}

}  // namespace
}  // namespace kite::game
