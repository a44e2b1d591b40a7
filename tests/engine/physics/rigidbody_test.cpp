// Rigid bodies: forces, gravity, resting contact, rotation, kinematic moves, the timing of requests, bad input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "base/quaternion.h"
#include "engine/physics/sphere_collider.h"
#include "physics_test_scene.h"

namespace kite::engine {
namespace {

using base::Quaternion;
using base::Vector3;
using testing::PhysicsTestScene;

// Steps rigid bodies through a headless scene and compares position, velocity and log lines with
// values worked out by hand. A test builds its own PhysicsTestScene, so no state passes from one
// to the next. Ball gives a sphere that rests with its centre 0.5 m above a floor, and Weightless
// supplies a def for tests where gravity would blur the result. Requests to a body come first,
// then RunFrames lets a step apply them, then the test reads the outcome; some checks read before
// the step on purpose, to pin down what is visible early.
Rigidbody& Ball(PhysicsTestScene& test, const std::string& name, Vector3 position, const RigidbodyDef& def) {
    GameObject& ball = test.Object(name, position);
    SphereColliderDef sphere;
    sphere.radius = 0.5f;
    ball.AddComponent<SphereCollider>(sphere);
    return ball.AddComponent<Rigidbody>(def);
}

// The default of 2 kg keeps the force modes apart: at 1 kg Force would equal Acceleration and
// Impulse would equal VelocityChange.
RigidbodyDef Weightless(float mass = 2.0f) {
    RigidbodyDef def;
    def.mass = mass;
    def.useGravity = false;
    return def;
}

struct ForceCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold
    // letters, digits or underscores only.
    const char* name;
    ForceMode mode;
    // Speed after one step from 10 along x on a body of 2 kg.
    float speed;
};

class RigidbodyForceTest : public ::testing::TestWithParam<ForceCase> {};

TEST_P(RigidbodyForceTest, ChangesTheSpeedAsItsModeSays) {
    PhysicsTestScene test;
    Rigidbody& body = Ball(test, "Ball", {0.0f, 10.0f, 0.0f}, Weightless());
    body.AddForce({10.0f, 0.0f, 0.0f}, GetParam().mode);
    test.RunFrames(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().speed, 1e-5f);
    EXPECT_EQ(body.Velocity().y, 0.0f);
    // The force was for that step only.
    test.RunFrames(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().speed, 1e-5f);
}

// The modes differ in whether they divide by the mass and multiply by the step. Force: 10 / 2 *
// 0.02 = 0.1; Acceleration: 10 * 0.02 = 0.2; Impulse: 10 / 2 = 5; VelocityChange: 10 as given.
INSTANTIATE_TEST_SUITE_P(Modes, RigidbodyForceTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.1f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.2f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RigidbodyTest, AForceAddedEveryFrameForASecondGivesForceOverMassTimesTime) {
    PhysicsTestScene test;
    Rigidbody& body = Ball(test, "Ball", {0.0f, 10.0f, 0.0f}, Weightless(70.0f));
    for (int frame = 0; frame < 50; ++frame) {
        // Added again before each frame because a force lasts for one step. 70 N on 70 kg is 1
        // m/s², so a step adds 0.02 m/s and 50 steps reach 1 m/s.
        body.AddForce({0.0f, 0.0f, 70.0f});
        test.RunFrames(1);
    }
    EXPECT_NEAR(body.Velocity().z, 1.0f, 1e-4f);
    // Under semi-implicit steps of 0.02 s: 0.02 * 0.02 * (1 + 2 + ... + 50) metres.
    EXPECT_NEAR(body.Position().z, 0.51f, 1e-4f);
}

TEST(RigidbodyTest, RelativeForcesActAlongTheBodysOwnAxes) {
    PhysicsTestScene test;
    RigidbodyDef def = Weightless();
    def.freezeRotation = true;
    Rigidbody& body = Ball(test, "Ball", {0.0f, 10.0f, 0.0f}, def);
    // A yaw of 90 degrees carries the body's own +z onto world +x, so a push of 3 along local z
    // must show up in x and leave z at zero.
    body.GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    body.AddRelativeForce({0.0f, 0.0f, 3.0f}, ForceMode::VelocityChange);
    test.RunFrames(1);
    EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-5f);
    EXPECT_NEAR(body.Velocity().z, 0.0f, 1e-5f);
}

TEST(RigidbodyTest, FallsUnderGravityAndComesToRestOnTheGround) {
    PhysicsTestScene test;
    test.Floor();
    Rigidbody& ball = Ball(test, "Ball", {0.0f, 20.0f, 0.0f}, RigidbodyDef{});
    // One second of fall covers about 5 m, so the ball is still in free air near y = 15 and its
    // speed is gravity alone.
    test.RunFrames(50);
    EXPECT_NEAR(ball.Velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(test.Physics().Gravity().y, -9.81f, 0.0f);
    // The remaining fall ends about two seconds after the start, which leaves another two for the
    // ball to settle before the checks for rest.
    test.RunFrames(150);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball.Velocity().Magnitude(), 0.0f, 0.05f);
    EXPECT_TRUE(ball.IsGrounded());
}

TEST(RigidbodyTest, StepsAtTheFixedStepWhateverTheFrameTime) {
    // Frames of 0.03 s make one or two steps of 0.02 s: 33 frames make 49 and leave 0.01 s over for the 34th.
    platform::HeadlessDef def;
    def.frameTime = 0.03f;
    PhysicsTestScene test(def);
    // No floor, and a fall of about 5 m in the whole test, so the speed is a plain count of steps:
    // each adds 9.81 * 0.02 = 0.196 m/s, far more than the tolerance.
    Rigidbody& ball = Ball(test, "Ball", {0.0f, 100.0f, 0.0f}, RigidbodyDef{});
    test.RunFrames(33);
    EXPECT_NEAR(ball.Velocity().y, -9.81f * 49.0f * 0.02f, 1e-3f);
    // The 0.01 s left over and the new 0.03 s make 0.04 s, which is two steps: the count goes from
    // 49 to 51.
    test.RunFrames(1);
    EXPECT_NEAR(ball.Velocity().y, -9.81f * 51.0f * 0.02f, 1e-3f);
}

TEST(RigidbodyTest, ColliderOnAChildObjectIsPartOfTheBody) {
    PhysicsTestScene test;
    test.Floor();
    GameObject& cart = test.Object("Cart", {0.0f, 5.0f, 0.0f});
    RigidbodyDef def;
    // The cart stands on a single ball. Free to turn, it could topple and its height would no
    // longer follow from the offsets below.
    def.freezeRotation = true;
    Rigidbody& body = cart.AddComponent<Rigidbody>(def);
    GameObject& wheel = test.GetScene().CreateObject("Wheel", &cart);
    // The ball's lowest point is 1.0 + 0.5 = 1.5 m below the cart, which is the height where the
    // cart comes to rest.
    wheel.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    SphereColliderDef sphere;
    sphere.radius = 0.5f;
    wheel.AddComponent<SphereCollider>(sphere);
    test.RunFrames(150);
    EXPECT_NEAR(body.Position().y, 1.5f, 0.02f);
    EXPECT_NEAR(wheel.GetTransform().Position().y, 0.5f, 0.02f);

    // A leg added later, reaching 0.2 m lower, lifts the cart once it joins the body; a trigger added beside it,
    // reaching into the floor, does not.
    GameObject& leg = test.GetScene().CreateObject("Leg", &cart);
    leg.GetTransform().SetLocalPosition({0.0f, -1.2f, 0.0f});
    leg.AddComponent<SphereCollider>(sphere);
    // Centred on the cart with a radius of 3 m, this sphere would hold it at y = 3 if it were
    // solid. The 1.7 expected below is 1.2 + 0.5, from the leg alone.
    sphere.radius = 3.0f;
    sphere.isTrigger = true;
    cart.AddComponent<SphereCollider>(sphere);
    test.RunFrames(150);
    EXPECT_NEAR(body.Position().y, 1.7f, 0.02f);
    EXPECT_NEAR(leg.GetTransform().Position().y, 0.5f, 0.02f);
}

struct TipCase {
    const char* name;
    bool freezeRotation;
};

class RigidbodyTipTest : public ::testing::TestWithParam<TipCase> {};

TEST_P(RigidbodyTipTest, ABoxDroppedOnItsEdgeFallsFlatUnlessFrozen) {
    PhysicsTestScene test;
    test.Floor();
    GameObject& box = test.Box("Crate", {0.0f, 2.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    // At 45 degrees the box could balance on its edge; at 30 its weight pulls it back towards the
    // face that was its bottom. Its lowest edge starts about 0.68 m below the centre, so it first
    // drops some 1.3 m.
    const Quaternion tilted = Quaternion::Euler(0.0f, 0.0f, 30.0f);
    box.GetTransform().SetRotation(tilted);
    RigidbodyDef def;
    def.freezeRotation = GetParam().freezeRotation;
    Rigidbody& body = box.AddComponent<Rigidbody>(def);
    test.RunFrames(250);
    if (GetParam().freezeRotation) {
        EXPECT_EQ(body.Rotation(), tilted);
    } else {
        // It settles on a face: its up axis ends along a world axis.
        const Vector3 up = body.Rotation() * Vector3::Up();
        // The absolute value accepts the box upside down as well, but lying on its side would give
        // 0 and fail. 0.999 allows a tilt of about 2.5 degrees.
        EXPECT_GT(std::fabs(Vector3::Dot(up, Vector3::Up())), 0.999f) << up.x << " " << up.y << " " << up.z;
        EXPECT_NEAR(body.Position().y, 0.5f, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Rotation, RigidbodyTipTest, ::testing::Values(TipCase{"Free", false}, TipCase{"Frozen", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RigidbodyTest, AKinematicBodyGoesExactlyWhereItIsMovedAndPushesDynamicOnesAside) {
    PhysicsTestScene test;
    test.Floor();
    test.Box("Wall", {5.0f, 1.0f, 0.0f}, {0.2f, 2.0f, 4.0f});
    GameObject& paddle = test.Box("Paddle", {0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 1.0f});
    RigidbodyDef def;
    def.isKinematic = true;
    Rigidbody& body = paddle.AddComponent<Rigidbody>(def);
    // Starts beyond the wall, its near face at x = 6.5, so the paddle must already have gone
    // through the wall to touch it.
    GameObject& crate = test.Box("Crate", {7.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    Rigidbody& pushed = crate.AddComponent<Rigidbody>(RigidbodyDef{});
    for (int frame = 1; frame <= 100; ++frame) {
        body.MovePosition({0.1f * static_cast<float>(frame), 0.5f, 0.0f});
        test.RunFrames(1);
        // The target is computed by the same expression as in the request, so no tolerance is
        // needed for rounding.
        ASSERT_EQ(body.Position(), Vector3(0.1f * static_cast<float>(frame), 0.5f, 0.0f));
    }
    // Straight through the wall at x = 5, carrying the crate on ahead of its face at 10.25.
    EXPECT_GT(pushed.Position().x, 10.7f);
    // It ignores forces.
    body.AddForce({1000.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    test.RunFrames(1);
    EXPECT_EQ(body.Position().x, 10.0f);
}

TEST(RigidbodyTest, MovesRequestedBeforeAStepAccumulateAndALaterTeleportWins) {
    PhysicsTestScene test;
    Rigidbody& body = Ball(test, "Ball", {0.0f, 10.0f, 0.0f}, Weightless());
    test.RunFrames(1);

    body.MovePosition(body.Position() + Vector3{1.0f, 0.0f, 0.0f});
    body.MovePosition(body.Position() + Vector3{1.0f, 0.0f, 0.0f});
    // The body reports the requested place at once while the transform keeps the old one until the
    // step. That is why the second move builds on the first: reading the transform instead would
    // have lost one metre.
    EXPECT_EQ(body.Position(), Vector3(2.0f, 10.0f, 0.0f));
    EXPECT_EQ(body.GetTransform().Position(), Vector3(0.0f, 10.0f, 0.0f));
    test.RunFrames(1);
    EXPECT_EQ(body.Position(), Vector3(2.0f, 10.0f, 0.0f));

    // A teleport after a move replaces the move.
    body.MovePosition({5.0f, 10.0f, 0.0f});
    body.GetTransform().SetPosition({-4.0f, 10.0f, 0.0f});
    EXPECT_EQ(body.Position(), Vector3(-4.0f, 10.0f, 0.0f));
    test.RunFrames(1);
    EXPECT_EQ(body.Position(), Vector3(-4.0f, 10.0f, 0.0f));

    // A move after a teleport starts from the teleport.
    body.GetTransform().SetPosition({7.0f, 10.0f, 0.0f});
    body.MovePosition(body.Position() + Vector3{0.0f, 0.0f, 1.0f});
    test.RunFrames(1);
    EXPECT_EQ(body.Position(), Vector3(7.0f, 10.0f, 1.0f));

    // Turning the transform after a move, as a steering script may, keeps the move.
    body.MovePosition(body.Position() + Vector3{0.0f, 0.0f, 1.0f});
    // Rotate writes to the same transform as the teleports above, so the body has to tell a turn
    // from a change of place. Treating any write as a teleport would drop the pending move to z =
    // 2.
    body.GetTransform().Rotate({0.0f, 30.0f, 0.0f});
    EXPECT_EQ(body.Position(), Vector3(7.0f, 10.0f, 2.0f));
    test.RunFrames(1);
    EXPECT_EQ(body.Position(), Vector3(7.0f, 10.0f, 2.0f));

    body.MoveRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    EXPECT_EQ(body.Rotation(), Quaternion::Euler(0.0f, 45.0f, 0.0f));
    test.RunFrames(1);
    // Compared as an angle, since the rotation may pick up rounding on its way through the step.
    // The target is absolute, so the 30 degrees turned before do not add to it.
    EXPECT_LT(Quaternion::Angle(body.GetTransform().Rotation(), Quaternion::Euler(0.0f, 45.0f, 0.0f)), 1e-3f);
}

TEST(RigidbodyTest, AnInactiveBodyWaitsAndChangesOfKindTakeEffectAtTheNextStep) {
    PhysicsTestScene test;
    RigidbodyDef def;
    def.isKinematic = true;
    Rigidbody& body = Ball(test, "Ball", {0.0f, 10.0f, 0.0f}, def);
    test.RunFrames(10);
    EXPECT_EQ(body.Position().y, 10.0f);

    body.SetKinematic(false);
    test.RunFrames(10);
    const float fallen = body.Position().y;
    EXPECT_LT(fallen, 10.0f);

    body.GetGameObject().SetActive(false);
    test.RunFrames(10);
    EXPECT_EQ(body.Position().y, fallen);
    body.GetGameObject().SetActive(true);
    body.SetUseGravity(false);
    // Clears any speed left from the fall; with gravity off, a remaining velocity would carry the
    // body on and the check below would fail.
    body.SetVelocity(Vector3::Zero());
    test.RunFrames(10);
    // Near 9.8 a float's spacing is just under 1e-6, so this allows little more than one rounding
    // step.
    EXPECT_NEAR(body.Position().y, fallen, 1e-6f);
}

// A ball falling freely beside the body under test: a world that bad input poisoned would stop it.
struct BadInputCase {
    const char* name;
    // Runs once on a runner that has already been through one step, so the input reaches a live
    // body and not one still being set up.
    std::function<void(Rigidbody& body)> act;
    const char* logged;
};

class RigidbodyBadInputTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(RigidbodyBadInputTest, IsRejectedWithALogLineAndTheWorldGoesOn) {
    PhysicsTestScene test;
    test.Floor();
    Rigidbody& runner = test.Runner({0.0f, 0.0f, 0.0f});
    Rigidbody& witness = Ball(test, "Witness", {10.0f, 50.0f, 0.0f}, RigidbodyDef{});
    test.RunFrames(1);
    GetParam().act(runner);
    // With the step before the act this makes 50 steps, one second, so the witness must fall at
    // exactly 9.81 m/s. A step lost to the bad input would leave it 0.196 m/s short.
    test.RunFrames(49);
    EXPECT_TRUE(test.LogLines().Contains(GetParam().logged)) << ::testing::PrintToString(test.LogLines().Lines());
    EXPECT_TRUE(runner.Position().IsFinite());
    // Checked apart from the body's own position, because a bad value can enter through the
    // transform as well as through the body.
    EXPECT_TRUE(runner.GetTransform().Position().IsFinite());
    EXPECT_LE(std::fabs(runner.Position().x), physicsWorldLimit);
    EXPECT_NEAR(witness.Velocity().y, -9.81f, 1e-3f);
    // The runner still walks (back towards the origin, in case it was stopped at the world's edge).
    const Vector3 before = runner.Position();
    for (int frame = 0; frame < 10; ++frame) {
        runner.MovePosition(runner.Position() + Vector3{-0.1f, 0.0f, 0.0f});
        test.RunFrames(1);
    }
    EXPECT_NEAR(runner.Position().x - before.x, -1.0f, 0.02f);
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

const BadInputCase badInputCases[] = {
    {"MoveToNaN",
     [](Rigidbody& b) {
         b.MovePosition({nan, 0.0f, 0.0f});
     },
     "MovePosition to (NaN, 0, 0) ignored"},
    {"MoveToInfinity",
     [](Rigidbody& b) {
         b.MovePosition({0.0f, infinity, 0.0f});
     },
     "not a finite position"},
    {"MoveFarAway",
     [](Rigidbody& b) {
         b.MovePosition({1e9f, 0.0f, 0.0f});
     },
     "beyond the world's limit"},
    {"RotateToNaN",
     [](Rigidbody& b) {
         // One NaN among the four components is enough to make the whole rotation unusable.
         b.MoveRotation({nan, 0.0f, 0.0f, 1.0f});
     },
     "not a finite rotation"},
    {"ForceOfNaN",
     [](Rigidbody& b) {
         b.AddForce({nan, 0.0f, 0.0f});
     },
     "not a finite force"},
    {"RelativeForceOfInfinity",
     [](Rigidbody& b) {
         b.AddRelativeForce({0.0f, 0.0f, infinity});
     },
     "not a finite force"},
    {"HugeImpulse",
     [](Rigidbody& b) {
         // Finite, unlike the two forces above, so the expected line is about the outcome, a body
         // that left the world, and not about the argument.
         b.AddForce({0.0f, 1e30f, 0.0f}, ForceMode::Impulse);
     },
     "left the world"},
    {"VelocityOfInfinity",
     [](Rigidbody& b) {
         b.SetVelocity({infinity, 0.0f, 0.0f});
     },
     "not a finite velocity"},
    {"TeleportToNaN",
     [](Rigidbody& b) {
         b.GetTransform().SetPosition({nan, nan, nan});
     },
     "not a finite place"},
    {"TeleportFarAway",
     [](Rigidbody& b) {
         b.GetTransform().SetPosition({0.0f, 0.0f, -1e8f});
     },
     "beyond the world's limit"},
    {"NegativeMass", [](Rigidbody& b) { b.SetMass(-1.0f); }, "SetMass(-1) ignored"},
};

INSTANTIATE_TEST_SUITE_P(Table, RigidbodyBadInputTest, ::testing::ValuesIn(badInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fields are judged one by one: the mass and step height are replaced by 70 and 0.3, while a
// slope limit of 120 is brought down to 89, the end of its range. The getters are read without
// running a frame, so the replacement must happen as the body is added.
TEST(RigidbodyTest, AnUnusableDefIsReplacedAndLoggedWhenTheBodyIsAdded) {
    PhysicsTestScene test;
    RigidbodyDef def;
    def.mass = -5.0f;
    def.stepHeight = nan;
    def.slopeLimit = 120.0f;
    Rigidbody& body = Ball(test, "Odd", {0.0f, 0.0f, 0.0f}, def);
    EXPECT_EQ(body.Mass(), 70.0f);
    EXPECT_EQ(body.StepHeight(), 0.3f);
    EXPECT_EQ(body.SlopeLimit(), 89.0f);
    // Contains compares whole elements, so the three complaints must share one log line, in this
    // order and wording.
    EXPECT_THAT(test.LogLines().Lines(),
                ::testing::Contains("Physics: Rigidbody on \"Odd\": mass -5 is not a positive number; using 70; step "
                                    "height NaN is not a size; using 0.3; slope limit 120 is outside 0..89; using 89"));
}

}  // namespace
}  // namespace kite::engine
