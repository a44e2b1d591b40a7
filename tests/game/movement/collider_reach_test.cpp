/*
 * Checks the space a collider takes up and whether that space overlaps a box. The first half
 * builds ColliderReach values by hand and runs them through Overlaps against one fixed block, with
 * results that can be worked out on paper. The second half puts real colliders on a turned and
 * scaled object in a headless scene and compares what ReachOf returns with world positions. A
 * reach is either rounded, an axis segment with a radius, or known by its bounds alone.
 */
#include "game/movement/collider_reach.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>

#include "base/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "platform/headless/headless_platform.h"

namespace kite::game {
namespace {

// A unit-high box from (0, 0, 0) to (4, 1, 2).
constexpr AxisBox block{{0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 2.0f}};

// Sets nothing but the bounds, so there is no axis or radius for the overlap test to use.
ColliderReach Bounded(AxisBox bounds) {
    ColliderReach reach;
    reach.bounds = bounds;
    return reach;
}

// A segment from a to b with a radius around it. Equal ends make a sphere, which is how the sphere
// cases below are written.
ColliderReach Capsule(base::Vector3 a, base::Vector3 b, float radius) {
    ColliderReach reach;
    reach.rounded = true;
    reach.a = a;
    reach.b = b;
    reach.radius = radius;
    // The bounds have to enclose the balls at both ends. Taking the least and greatest on each
    // axis lets the ends come in either order: (-1, 1.3, 1) and (5, 1.1, 1) with radius 0.2 give
    // (-1.2, 0.9, 0.8) to (5.2, 1.5, 1.2).
    reach.bounds = {{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::min(a.z, b.z) - radius},
                    {std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius, std::max(a.z, b.z) + radius}};
    return reach;
}

struct OverlapCase {
    std::string name;
    ColliderReach reach;
    // How far the block's corners are rounded. The distance is measured to a corner moved inwards
    // by this much, and the same amount is added to the radius. Faces stay put: at x = 4.35 the
    // gap to 3.9 is 0.45, still under 0.4 + 0.1.
    float rounding = 0.0f;
    bool overlaps = false;
};

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, MatchesTheShapesGeometry) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Overlaps(c.reach, block, c.rounding), c.overlaps);
}

// Touching is not overlapping: the sphere at x = 4.5 with radius 0.5 ends exactly on the face at
// 4, and the bounds that begin at x = 4 count as apart. Over the corner, 0.27 * sqrt(2) = 0.38 is
// within the radius of 0.4. The slanted capsule's axis comes down to about 1.13 above x = 4, less
// than 0.2 over the top, while the one that passes above is still at 1.33 there.
INSTANTIATE_TEST_SUITE_P(
    Table, OverlapTest,
    ::testing::Values(
        OverlapCase{"SphereInside", Capsule({2, 0.5f, 1}, {2, 0.5f, 1}, 0.1f), 0.0f, true},
        OverlapCase{"SphereJustInFrontOfAFace", Capsule({4.39f, 0.5f, 1}, {4.39f, 0.5f, 1}, 0.4f), 0.0f, true},
        OverlapCase{"SphereTouchingAFace", Capsule({4.5f, 0.5f, 1}, {4.5f, 0.5f, 1}, 0.5f), 0.0f, false},
        // Within reach along x and along z, but not of the corner between them: 0.3 and 0.3 make 0.42.
        OverlapCase{"UprightCapsuleBesideACorner", Capsule({4.3f, 0.5f, 2.3f}, {4.3f, 1.5f, 2.3f}, 0.4f), 0.0f, false},
        OverlapCase{"UprightCapsuleOverACorner", Capsule({4.27f, 0.5f, 2.27f}, {4.27f, 1.5f, 2.27f}, 0.4f), 0.0f, true},
        // Rounded by 0.1, the corner is 0.37 * sqrt(2) = 0.52 from the axis, beyond the radius and rounding's 0.5.
        OverlapCase{"UprightCapsuleOverACornerRoundedAway", Capsule({4.27f, 0.5f, 2.27f}, {4.27f, 1.5f, 2.27f}, 0.4f),
                    0.1f, false},
        // Rounding takes nothing off a face.
        OverlapCase{"FaceStaysWhereItIsWhenRounded", Capsule({4.35f, 0.5f, 1}, {4.35f, 0.5f, 1}, 0.4f), 0.1f, true},
        // A slanted capsule whose ends are both beyond reach, but whose middle passes over the top face.
        OverlapCase{"SlantedCapsuleCrossingOverTheTop", Capsule({-1, 1.3f, 1}, {5, 1.1f, 1}, 0.2f), 0.0f, true},
        OverlapCase{"SlantedCapsulePassingAbove", Capsule({-1, 1.5f, 1}, {5, 1.3f, 1}, 0.2f), 0.0f, false},
        // Crossing the box's long diagonal from far outside both ends.
        OverlapCase{"LongCapsuleThroughTheBox", Capsule({-3, 0.5f, -3}, {7, 0.5f, 5}, 0.1f), 0.0f, true},
        OverlapCase{"BoundsOnlyOverlapCounts", Bounded({{3.9f, 0.9f, 1.9f}, {5, 2, 3}}), 0.1f, true},
        OverlapCase{"BoundsOnlyApart", Bounded({{4.0f, 0.0f, 0.0f}, {5, 2, 3}}), 0.0f, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

// The reach of colliders on an object turned and scaled in a scene.
class ReachScene {
public:
    ReachScene() {
        // The scene is empty, but it has to be started, since Object creates its things in the
        // active scene.
        platform.GetEngine().Scenes().Register("reach", [](engine::Scene&) {});
        platform.Start("reach");
    }

    // The yaw is in degrees about the vertical axis. The scene owns the object, so the reference
    // is good only while this ReachScene lives.
    engine::GameObject& Object(base::Vector3 position, float yaw, base::Vector3 scale) {
        engine::GameObject& object = platform.GetEngine().Scenes().ActiveScene()->CreateObject("Thing");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(base::Quaternion::Euler({0.0f, yaw, 0.0f}));
        object.GetTransform().SetLocalScale(scale);
        return object;
    }

    platform::HeadlessPlatform platform;
};

// Turning by a quaternion leaves small rounding errors, so positions are compared to within
// 0.0001.
void ExpectNear(base::Vector3 actual, base::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(ColliderReachTest, ACapsuleIsItsAxisSegmentAndRadiusWithTheObjectsPoseAndScale) {
    ReachScene s;
    engine::GameObject& object = s.Object({10, 0, 20}, 90.0f, {2, 1, 2});
    const auto& capsule =
        object.AddComponent<engine::CapsuleCollider>(engine::CapsuleColliderDef{{0, 0.9f, 1}, 0.35f, 1.8f});
    const std::optional<ColliderReach> reach = ReachOf(capsule);
    // Stops the test when there is no reach, because the lines below dereference it.
    ASSERT_TRUE(reach);
    EXPECT_TRUE(reach->rounded);
    // The sideways scale of 2 widens the radius: 0.35 * 2 = 0.7.
    EXPECT_FLOAT_EQ(reach->radius, 0.7f);
    // The centre's local z of 1, scaled by 2 and turned a quarter to the east.
    ExpectNear(reach->a, {12, 0.7f, 20});
    // The height stays 1.8, as the vertical scale is 1. Half of it less the radius is 0.9 - 0.7 =
    // 0.2, so the axis ends lie 0.2 below and above the centre at 0.9.
    ExpectNear(reach->b, {12, 1.1f, 20});
    ExpectNear(reach->bounds.least, {11.3f, 0, 19.3f});
    ExpectNear(reach->bounds.greatest, {12.7f, 1.8f, 20.7f});
}

TEST(ColliderReachTest, ATurnedBoxReachesAsFarAsItsTurnedCorners) {
    ReachScene s;
    engine::GameObject& object = s.Object({0, 1, 0}, 45.0f, {1, 1, 1});
    const auto& box = object.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{{}, {2, 2, 2}, false});
    const std::optional<ColliderReach> reach = ReachOf(box);
    ASSERT_TRUE(reach);
    EXPECT_FALSE(reach->rounded);
    // Half the side is 1, and turned by 45 degrees the corners reach sqrt(2) = 1.41421 along x and
    // z. The height is unaffected: 1 - 1 = 0 up to 1 + 1 = 2.
    ExpectNear(reach->bounds.least, {-1.41421f, 0, -1.41421f});
    ExpectNear(reach->bounds.greatest, {1.41421f, 2, 1.41421f});
}

TEST(ColliderReachTest, ASphereTakesItsLargestScale) {
    ReachScene s;
    engine::GameObject& object = s.Object({1, 2, 3}, 0.0f, {1, 3, 2});
    const auto& sphere = object.AddComponent<engine::SphereCollider>(engine::SphereColliderDef{{}, 0.5f, false});
    const std::optional<ColliderReach> reach = ReachOf(sphere);
    ASSERT_TRUE(reach);
    // A sphere stays a sphere under uneven scale, so one factor has to serve for all axes: 0.5 * 3
    // = 1.5. Both axis ends then lie at the centre.
    EXPECT_FLOAT_EQ(reach->radius, 1.5f);
    ExpectNear(reach->a, {1, 2, 3});
    ExpectNear(reach->b, {1, 2, 3});
}

}  // namespace
}  // namespace kite::game
