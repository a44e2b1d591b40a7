/*
 * Checks that a Transform keeps its rotation, its parent link and its scale consistent with world
 * space. The fixture starts a headless engine on an empty scene, and the tests create objects
 * there and set poses through one method, then read them back through others. Expected vectors
 * follow from a heading of 90 about y, which turns local z onto world x. The later steps in a test
 * build on the pose left by the earlier ones, so their order matters.
 */
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "platform/headless/headless_platform.h"

namespace kite::engine {
namespace {

using base::Quaternion;
using base::Vector3;

// Compares per axis with a tolerance, because the sine and cosine of 90 degrees do not come out as
// exact zeros and ones in float.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene has to be registered before Start can be given its name, and ActiveScene is
        // read only after Start has succeeded.
        platform.GetEngine().Scenes().Register("t", [](Scene&) {});
        ASSERT_TRUE(platform.Start("t"));
        scene = platform.GetEngine().Scenes().ActiveScene();
    }
    platform::HeadlessPlatform platform;
    Scene* scene = nullptr;
};

TEST_F(TransformTest, HeadingsAndOwnAxisTurns) {
    Transform& t = scene->CreateObject("runner").GetTransform();
    struct Case {
        Vector3 euler;
        Vector3 forward;
        Vector3 right;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -90, 0}, {-1, 0, 0}, {0, 0, 1}},
        {{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        t.SetEulerAngles(c.euler);
        ExpectNear(t.Forward(), c.forward, "forward");
        ExpectNear(t.Right(), c.right, "right");
    }
    // Turning 30 degrees about the own y axis three times is a heading of 90.
    t.SetEulerAngles({0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        t.Rotate({0, 30, 0});
    }
    EXPECT_NEAR(t.EulerAngles().y, 90.0f, 1e-3f);
    // Own axes: after a heading of 90, a turn of 90 about the own x axis points the nose straight down.
    t.Rotate({90, 0, 0});
    ExpectNear(t.Forward(), {0, -1, 0}, "pitched forward");
    ExpectNear(t.Right(), {0, 0, -1}, "pitched right keeps heading");
}

TEST_F(TransformTest, ChildFollowsParentAndWorldSettersKeepWorldPose) {
    GameObject& parent = scene->CreateObject("parent");
    GameObject& child = scene->CreateObject("child", &parent);
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    child.GetTransform().SetLocalPosition({0, 0, 2});
    // Local z lies along world x under the heading of 90, so the child is at 10 + 2 = 12.
    ExpectNear(child.GetTransform().Position(), {12, 0, 0}, "child world position");
    child.GetTransform().SetPosition({10, 5, 0});
    // The child is now 5 above its parent, along the axis of the heading, so turning the offset
    // into local space leaves it at (0, 5, 0).
    ExpectNear(child.GetTransform().LocalPosition(), {0, 5, 0}, "child local position");
    // Moving a panel left by 10000 in world x, as the run screen hides one.
    parent.GetTransform().TranslateWorld({-10000, 0, 0});
    ExpectNear(child.GetTransform().Position(), {-9990, 5, 0}, "hidden child");
    // Without a parent the local position is the world position, so the stored (0, 5, 0) has to be
    // rewritten for the child to stay put.
    child.SetParent(nullptr);
    ExpectNear(child.GetTransform().Position(), {-9990, 5, 0}, "unparented child keeps its place");
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
}

TEST_F(TransformTest, TranslateUsesOwnAxesAndPointsRoundTrip) {
    Transform& t = scene->CreateObject("o").GetTransform();
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 5});
    ExpectNear(t.Position(), {5, 0, 0}, "forward along heading 90");
    t.SetLocalScale({2, 2, 2});
    // Position, heading and scale are all set by now, so the way back has to undo each of the
    // three.
    const Vector3 world = t.TransformPoint({1, 2, 3});
    ExpectNear(t.InverseTransformPoint(world), {1, 2, 3}, "round trip");
}

}  // namespace
}  // namespace kite::engine
