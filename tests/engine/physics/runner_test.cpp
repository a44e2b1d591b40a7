// The runner's walk: a 1.8 m capsule moved by MovePosition every physics step, over terrain and into obstacles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/cylinder_collider.h"
#include "engine/physics/mesh_collider.h"
#include "physics_test_scene.h"

namespace kite::engine {
namespace {

using base::Vector3;
using testing::PhysicsTestScene;
using testing::runnerRadius;
using testing::Walker;

// Walks the capsule runner over terrain, ramps, bumps and into obstacles, and compares where its
// feet end up with positions derived from the geometry. A Walker requests a purely horizontal move
// in each physics step, so changes of height, stops and slides come from the physics. Hills and
// Rolling serve as the shape of the ground, and Hills also as the expected height under the feet.
// Where a passing fault could be hidden by a good final position, the tests check after each frame
// and not just at the end.
float Tan(float degrees) {
    return std::tan(degrees * 3.14159265f / 180.0f);
}

// Flat, up at 25 degrees, flat, down at 35 degrees, flat; the kinks fall on samples, so the ground is exact.
float Hills(float x) {
    if (x <= 10.0f) {
        return 0.0f;
    }
    if (x <= 20.0f) {
        return (x - 10.0f) * Tan(25.0f);
    }
    if (x <= 26.0f) {
        return 10.0f * Tan(25.0f);
    }
    if (x <= 36.0f) {
        return 10.0f * Tan(25.0f) - (x - 26.0f) * Tan(35.0f);
    }
    // 4.66 m up and 7.00 m down: the last flat lies at about -2.34, below the start.
    return 10.0f * Tan(25.0f) - 10.0f * Tan(35.0f);
}

TEST(RunnerTest, FollowsHeightfieldUpAndDownWithoutSinkingOrFlying) {
    PhysicsTestScene test;
    test.Terrain(60, 11, Hills);
    // Row 5 of 0..10, the middle of the strip, keeps the capsule clear of the field's edges in z.
    Rigidbody& runner = test.Runner({2.0f, 0.0f, 5.0f});
    runner.GetGameObject().AddComponent<Walker>(Vector3{5.0f, 0.0f, 0.0f});
    // On a slope of angle a a sphere touching it has its lowest point r (1 / cos a - 1) above the ground below it.
    const float highest = runnerRadius * (1.0f / std::cos(35.0f * 3.14159265f / 180.0f) - 1.0f) + 0.03f;
    // Both extremes start on the wrong side of any gap the asserts allow, so the first frame
    // replaces them.
    float lowestGap = 1.0f;
    float highestGap = -1.0f;
    for (int frame = 0; frame < 400; ++frame) {
        test.RunFrames(1);
        const Vector3 feet = runner.Position();
        // The feet may hang above the ground on a slope, but a negative gap means the capsule has
        // sunk in; hence the tight lower bound and the wider upper one.
        const float gap = feet.y - Hills(feet.x);
        lowestGap = std::min(lowestGap, gap);
        highestGap = std::max(highestGap, gap);
        ASSERT_GE(gap, -0.02f) << "sank at frame " << test.Frame() << ", x " << feet.x;
        ASSERT_LE(gap, highest) << "flew at frame " << test.Frame() << ", x " << feet.x;
    }
    const Vector3 end = runner.Position();
    // 399 steps of 0.1 m from x = 2: the slopes do not slow the walk down.
    EXPECT_NEAR(end.x, 41.9f, 0.2f);
    EXPECT_NEAR(end.z, 5.0f, 0.01f);
    EXPECT_TRUE(runner.IsGrounded());
    std::printf("ground gap from %.4f to %.4f m\n", static_cast<double>(lowestGap), static_cast<double>(highestGap));
}

// Rolling ground with a bump on every sample, so that each cell is folded along its diagonal.
float Rolling(int column, int row) {
    const auto x = static_cast<float>(column);
    const auto z = static_cast<float>(row);
    // The first term makes hills of up to 2 m; the second changes by 1.7 and 2.3 radians per
    // sample, so neighbouring heights hardly ever lie in one plane.
    return 2.0f * std::sin(x * 0.21f) * std::cos(z * 0.17f) + 0.15f * std::sin(x * 1.7f + z * 2.3f);
}

struct GroundCase {
    const char* name;
    Vector3 start;
    // Horizontal in metres per second, handed to the Walker; the walk lasts 250 steps, so (4, 0,
    // 3) covers about 20 m in x and 15 m in z.
    Vector3 velocity;
    // A root on the way: a static solid, around which only a sweep finds the ground.
    bool root;
};

class RunnerGroundTest : public ::testing::TestWithParam<GroundCase> {};

// The ground under the runner on a heightfield is read from its triangles; a static mesh whose box covers the whole
// field, with its two triangles far away, makes every probe a sweep instead. The walks must agree.
TEST_P(RunnerGroundTest, ReadsTheSameGroundFromTheHeightfieldAsASweepFinds) {
    const GroundCase& c = GetParam();
    struct Walk {
        PhysicsTestScene test;
        Rigidbody* runner = nullptr;
    };
    // Sized once and not resized, because the runner pointers lead into the scenes these elements
    // own.
    std::vector<Walk> walks(2);
    for (size_t i = 0; i < walks.size(); ++i) {
        PhysicsTestScene& test = walks[i].test;
        HeightfieldColliderDef field;
        field.columns = 40;
        field.rows = 40;
        // Filled here and not by Terrain, whose profile varies along x alone; the folds need
        // heights that change along z too.
        for (int row = 0; row < field.rows; ++row) {
            for (int column = 0; column < field.columns; ++column) {
                field.heights.push_back(Rolling(column, row));
            }
        }
        test.Object("Terrain", {0.0f, 0.0f, 0.0f}).AddComponent<HeightfieldCollider>(std::move(field));
        if (c.root) {
            // Centred on the ground's height at (20, 20) and 40 m long in z, so the runner has to
            // cross x = 20 somewhere along it.
            test.Box("Root", {20.0f, Rolling(20, 20), 20.0f}, {1.0f, 0.5f, 40.0f});
        }
        if (i == 1) {
            MeshColliderDef far;
            // Two small triangles at opposite corners stretch the mesh's box from -90 to 130 in x
            // and z and from -60 to 60 in y. It encloses the whole field, yet there is no surface
            // near the runner to disturb the walk.
            far.vertices = {{-90.0f, -60.0f, -90.0f}, {-89.0f, -60.0f, -90.0f}, {-90.0f, -60.0f, -89.0f},
                            {130.0f, 60.0f, 130.0f},  {129.0f, 60.0f, 130.0f},  {130.0f, 60.0f, 129.0f}};
            far.indices = {0, 1, 2, 3, 4, 5};
            test.Object("Far", {0.0f, 0.0f, 0.0f}).AddComponent<MeshCollider>(std::move(far));
        }
        walks[i].runner = &test.Runner(c.start);
        walks[i].runner->GetGameObject().AddComponent<Walker>(c.velocity);
    }
    float widest = 0.0f;
    for (int frame = 0; frame < 250; ++frame) {
        for (Walk& walk : walks) {
            // Both scenes advance before anything is compared, so the two positions belong to the
            // same step.
            walk.test.RunFrames(1);
        }
        const Vector3 grid = walks[0].runner->Position();
        const Vector3 swept = walks[1].runner->Position();
        const float apart =
            std::max({std::fabs(grid.x - swept.x), std::fabs(grid.y - swept.y), std::fabs(grid.z - swept.z)});
        widest = std::max(widest, apart);
        ASSERT_LE(apart, 0.003f) << "frame " << frame << " at " << swept.x << ", " << swept.z;
        // Agreement in place is not enough: two walks a hair apart could still differ on whether
        // the runner stands or falls.
        ASSERT_EQ(walks[0].runner->IsGrounded(), walks[1].runner->IsGrounded()) << "frame " << frame;
    }
    EXPECT_TRUE(walks[0].runner->IsGrounded());
    std::printf("the walks were at most %.4f m apart\n", static_cast<double>(widest));
}

INSTANTIATE_TEST_SUITE_P(
    Walks, RunnerGroundTest,
    ::testing::Values(GroundCase{"AcrossTheFolds", {3.0f, 0.0f, 4.0f}, {4.0f, 0.0f, 3.0f}, false},
                      GroundCase{"DroppedFromThreeMetres", {8.0f, 5.0f, 30.0f}, {3.0f, 0.0f, -2.0f}, false},
                      GroundCase{"OverARoot", {14.0f, 2.0f, 12.0f}, {5.0f, 0.0f, 1.0f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct TrunkCase {
    const char* name;
    // The runner's starting z. The trunk and the capsule touch when their axes are 0.25 + 0.3 =
    // 0.55 m apart, so an offset of 0.3 still hits the trunk, but at an angle.
    float offset;
    bool passes;
};

class RunnerTrunkTest : public ::testing::TestWithParam<TrunkCase> {};

TEST_P(RunnerTrunkTest, StopsAgainstATrunkHeadOnAndSlidesPastOffCentre) {
    const TrunkCase& c = GetParam();
    PhysicsTestScene test;
    test.Floor();
    CylinderColliderDef trunk;
    trunk.radius = 0.25f;
    trunk.height = 4.0f;
    test.Object("Tree", {10.0f, 2.0f, 0.0f}).AddComponent<CylinderCollider>(trunk);
    Rigidbody& runner = test.Runner({5.0f, 0.0f, c.offset});
    runner.GetGameObject().AddComponent<Walker>(Vector3{5.0f, 0.0f, 0.0f});
    test.RunFrames(150);
    const Vector3 end = runner.Position();
    if (c.passes) {
        // Unhindered, three seconds at 5 m/s would end at x = 20; the bound leaves 5 m for what
        // the slide around the trunk costs.
        EXPECT_GT(end.x, 15.0f) << "x " << end.x << ", z " << end.z;
    } else {
        EXPECT_NEAR(end.x, 10.0f - 0.25f - runnerRadius, 0.02f);
        // Head on, the contact pushes straight back along x, so nothing should turn the runner to
        // either side.
        EXPECT_NEAR(end.z, c.offset, 0.01f);
    }
    EXPECT_NEAR(end.y, 0.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Trunks, RunnerTrunkTest,
                         ::testing::Values(TrunkCase{"HeadOn", 0.0f, false}, TrunkCase{"OffCentre", 0.3f, true},
                                           TrunkCase{"OtherSide", -0.3f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunnerTest, SlidesAlongAWallItRunsInto) {
    PhysicsTestScene test;
    test.Floor();
    test.Box("Wall", {0.0f, 1.5f, 3.0f}, {100.0f, 3.0f, 0.2f});
    Rigidbody& runner = test.Runner({0.0f, 0.0f, 0.0f});
    const float along = 5.0f / std::sqrt(2.0f);
    runner.GetGameObject().AddComponent<Walker>(Vector3{along, 0.0f, along});
    // The distance expected along x is 3 s of walking, 150 steps, one fewer than the frames run.
    // The wall is reached after about 0.74 s, so most of the walk is a slide.
    test.RunFrames(151);
    const Vector3 end = runner.Position();
    // Against the wall's face at z = 2.9, still going east at full speed along it.
    EXPECT_NEAR(end.z, 2.9f - runnerRadius, 0.02f);
    // One-sided on purpose: the runner may stop a little short of the wall but must not reach into
    // it.
    EXPECT_LE(end.z, 2.9f - runnerRadius);
    EXPECT_NEAR(end.x, along * 3.0f, 0.05f);
}

TEST(RunnerTest, DoesNotPassThroughAThinWallAtFifteenMetresASecond) {
    PhysicsTestScene test;
    test.Floor();
    test.Box("Wall", {10.0f, 1.5f, 0.0f}, {0.05f, 3.0f, 20.0f});
    Rigidbody& runner = test.Runner({0.0f, 0.0f, 0.0f});
    // 15 m/s is 0.3 m per step, six times the wall's thickness, so looking just at where a step
    // ends could miss the wall.
    runner.GetGameObject().AddComponent<Walker>(Vector3{15.0f, 0.0f, 0.0f});
    const float face = 10.0f - 0.025f - runnerRadius;
    for (int frame = 0; frame < 100; ++frame) {
        test.RunFrames(1);
        // Asserted in each frame, since a runner that dipped into the wall and was pushed back
        // would look right at the end.
        ASSERT_LE(runner.Position().x, face) << "frame " << test.Frame();
    }
    EXPECT_NEAR(runner.Position().x, face, 0.02f);
}

TEST(RunnerTest, FallsOffAThreeMetreCliffAndLands) {
    PhysicsTestScene test;
    // A plateau 3 m high ends at x = 10 in a face down to flat ground at x = 11.
    test.Terrain(40, 11, [](float x) { return x <= 10.0f ? 3.0f : 0.0f; });
    Rigidbody& runner = test.Runner({4.0f, 3.0f, 5.0f});
    runner.GetGameObject().AddComponent<Walker>(Vector3{5.0f, 0.0f, 0.0f});
    int airborne = 0;
    float fastestFall = 0.0f;
    bool landed = false;
    for (int frame = 0; frame < 150; ++frame) {
        test.RunFrames(1);
        fastestFall = std::min(fastestFall, runner.Velocity().y);
        if (!runner.IsGrounded()) {
            ++airborne;
            // Once landed is set, any frame off the ground fails, so the whole walk may contain
            // one flight and no bounce.
            ASSERT_FALSE(landed) << "left the ground again at frame " << test.Frame();
        } else if (airborne > 0) {
            landed = true;
        }
    }
    // A free fall of 3 m takes 0.78 s and ends at 7.7 m/s.
    EXPECT_GE(airborne, 32);
    EXPECT_LE(airborne, 45);
    EXPECT_LT(fastestFall, -6.5f);
    EXPECT_TRUE(landed);
    const Vector3 end = runner.Position();
    EXPECT_GT(end.x, 14.0f);
    EXPECT_NEAR(end.y, 0.0f, 0.02f);
    // Landing must clear the fall speed; a remainder would show here even with the feet at the
    // right height.
    EXPECT_NEAR(runner.Velocity().y, 0.0f, 1e-4f);
}

struct BumpCase {
    const char* name;
    float height;
    bool passes;
};

class RunnerBumpTest : public ::testing::TestWithParam<BumpCase> {};

TEST_P(RunnerBumpTest, StepsOverLowBumpsOnly) {
    const BumpCase& c = GetParam();
    PhysicsTestScene test;
    test.Floor();
    // Half the height as the centre puts the bump on the floor. Its faces are at x = 4.5 and 5.5.
    test.Box("Bump", {5.0f, c.height * 0.5f, 0.0f}, {1.0f, c.height, 10.0f});
    Rigidbody& runner = test.Runner({0.0f, 0.0f, 0.0f});
    runner.GetGameObject().AddComponent<Walker>(Vector3{5.0f, 0.0f, 0.0f});
    float highest = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        test.RunFrames(1);
        highest = std::max(highest, runner.Position().y);
    }
    const Vector3 end = runner.Position();
    if (c.passes) {
        EXPECT_GT(end.x, 8.0f);
        // The feet must rise to the bump's top and no further: less would mean cutting through it,
        // more a hop.
        EXPECT_NEAR(highest, c.height, 0.02f);
        EXPECT_NEAR(end.y, 0.0f, 0.02f);
    } else {
        EXPECT_NEAR(end.x, 4.5f - runnerRadius, 0.02f);
        // A blocked runner stays on the floor and may not creep part of the way up the face.
        EXPECT_NEAR(highest, 0.0f, 0.02f);
    }
}

// The highest step the runner takes lies between 0.25 and 0.5 m.
INSTANTIATE_TEST_SUITE_P(Bumps, RunnerBumpTest,
                         ::testing::Values(BumpCase{"Root", 0.1f, true}, BumpCase{"Kerb", 0.25f, true},
                                           BumpCase{"Wall", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};

class RunnerSlopeTest : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(RunnerSlopeTest, ClimbsWalkableSlopesOnly) {
    const SlopeCase& c = GetParam();
    PhysicsTestScene test;
    test.Floor();
    // A ramp from x = 5 rising 3 m, and a plateau behind it.
    const float run = 3.0f / Tan(c.degrees);
    MeshColliderDef ramp;
    ramp.vertices = {{5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, {5.0f + run, 3.0f, 5.0f}, {5.0f + run, 3.0f, -5.0f}};
    // Both triangles are wound the same way, so the cross products of their edges agree: up and
    // back towards the runner.
    ramp.indices = {0, 1, 2, 0, 2, 3};
    test.Object("Ramp", {0.0f, 0.0f, 0.0f}).AddComponent<MeshCollider>(std::move(ramp));
    // Its top is at y = 3 and its near face at the ramp's upper edge, so a climber walks on
    // without a step.
    test.Box("Plateau", {5.0f + run + 20.0f, 1.5f, 0.0f}, {40.0f, 3.0f, 10.0f});
    Rigidbody& runner = test.Runner({2.0f, 0.0f, 0.0f});
    runner.GetGameObject().AddComponent<Walker>(Vector3{5.0f, 0.0f, 0.0f});
    test.RunFrames(200);
    const Vector3 end = runner.Position();
    if (c.climbs) {
        EXPECT_NEAR(end.y, 3.0f, 0.02f);
        EXPECT_GT(end.x, 5.0f + run + 2.0f);
    } else {
        EXPECT_LT(end.y, 0.35f);
        // The same 0.35 m of climb turned into a distance along the ramp: at 55 degrees about 0.25
        // m, at 75 about 0.09 m.
        EXPECT_LT(end.x, 5.0f + 0.35f / Tan(c.degrees));
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, RunnerSlopeTest,
                         ::testing::Values(SlopeCase{"Gentle", 20.0f, true}, SlopeCase{"Steep", 40.0f, true},
                                           SlopeCase{"TooSteep", 55.0f, false}, SlopeCase{"Cliff", 75.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kite::engine
