// The joystick-only runner, the force-driven test controller and the planet walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/mathf.h"
#include "engine/input/input_state.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "game/movement/joystick_player.h"
#include "game/movement/move.h"
#include "game/movement/player_controller.h"
#include "game/movement/runner_scene.h"
#include "game/state/globall_obj.h"

namespace kite::game {
namespace {

using testing::RunnerParts;
using testing::RunnerScene;

TEST(JoystickPlayerTest, WalksAndTurnsWithTheStickWhetherOrNotARunIsOn) {
    RunnerScene scene;
    scene.Start([](RunnerParts& parts) {
        parts.runner->AddComponent<JoystickPlayer>(JoystickPlayerDef{4.0f, parts.joystick, parts.rb, parts.compass});
    });
    // No run is on, so the movement below shows that this controller does not wait for one.
    ASSERT_FALSE(GloballObj::isRun);
    // Pointers reach the stick after the frame's physics steps, so each hold shows from the next frame on.
    scene.HoldStick(0.0f, 1.0f);
    // The first frame only brings the pointer to the stick, after its physics step; the second
    // moves the runner for one step of 0.02 s at 4 m/s, which is 0.08 m.
    scene.platform.RunFrames(2);
    EXPECT_NEAR(scene.RunnerPosition().z, 4.0f * 0.02f, 1e-5f);
    scene.platform.PointerUp(RunnerScene::stickCentre);
    // Half the stick to the left: half a degree a step.
    scene.HoldStick(-0.5f, 0.0f);
    // Again the first of the frames does not turn yet, so five frames make four steps of half a
    // degree, 2 degrees to the left in all.
    scene.platform.RunFrames(5);
    // The heading may be reported as 358 rather than -2. DeltaAngle folds it into the short way
    // round from 0, so both readings pass.
    EXPECT_NEAR(base::DeltaAngle(0.0f, scene.Heading()), -2.0f, 1e-3f);
    EXPECT_NEAR(base::DeltaAngle(0.0f, scene.CompassAngle()), -2.0f, 1e-3f);
}

// A dynamic body with no gravity, so that the pushes alone move it.
class PlayerControllerTest : public ::testing::Test {
protected:
    void Start(bool onAndroid) {
        // The platform is chosen before the scene starts, so the controller sees it from its first
        // frame.
        scene.platform.Services().SetAndroid(onAndroid);
        scene.Start([](RunnerParts& parts) {
            // RunnerScene builds a kinematic body, which forces do not move, so it has to be made
            // dynamic before the pushes can show as velocity.
            parts.rb->SetKinematic(false);
            parts.runner->AddComponent<playerController>(PlayerControllerDef{10.0f, parts.rb});
        });
    }

    RunnerScene scene;
};

TEST_F(PlayerControllerTest, OnAndroidTheTiltPushesTheBody) {
    Start(true);
    EXPECT_TRUE(scene.platform.GetEngine().Input().GyroEnabled());
    // Standing upright pushes along -z.
    scene.platform.SetAccelerometer({0.0f, -1.0f, 0.0f});
    scene.platform.RunFrames(5);
    const base::Vector3 velocity = scene.parts.rb->Velocity();
    EXPECT_LT(velocity.z, 0.0f);
    EXPECT_EQ(velocity.x, 0.0f);
}

TEST_F(PlayerControllerTest, ElsewhereTheAxesPushTheBody) {
    Start(false);
    // The same tilt that pushes the body on Android. The velocity staying at zero shows that it is
    // ignored here.
    scene.platform.SetAccelerometer({0.0f, -1.0f, 0.0f});
    scene.platform.RunFrames(3);
    EXPECT_EQ(scene.parts.rb->Velocity(), base::Vector3{});
    scene.platform.SetKey(engine::Key::RightArrow, true);
    scene.platform.RunFrames(5);
    EXPECT_GT(scene.parts.rb->Velocity().x, 0.0f);
    EXPECT_EQ(scene.parts.rb->Velocity().z, 0.0f);
}

// The planet walk on a sphere of radius 11 about the origin.
class MoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        GloballObj::ResetForTests();
        platform.GetEngine().Scenes().Register("Planet", [this](engine::Scene& scene) {
            engine::GameObject& planet = scene.CreateObject("Planet");
            walker = &scene.CreateObject("Walker");
            walker->GetTransform().SetPosition({0.0f, 11.0f, 0.0f});
            body = &walker->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{1.0f, false, false, true});
            move = &walker->AddComponent<Move>(MoveDef{&planet});
        });
        platform.Start("Planet");
        platform.RunFrame();
    }
    void TearDown() override { GloballObj::ResetForTests(); }

    // The planet stands at the origin, so the length of the walker's position is its distance from
    // the planet's centre, and 11 means on the surface.
    float Height() const { return walker->GetTransform().Position().Magnitude(); }

    platform::HeadlessPlatform platform;
    engine::GameObject* walker = nullptr;
    engine::Rigidbody* body = nullptr;
    Move* move = nullptr;
};

TEST_F(MoveTest, WalkingKeepsTheBodyOnTheSurfaceUpright) {
    platform.SetKey(engine::Key::UpArrow, true);
    // The walk has to be long enough to curve round the sphere: with z beyond 1, a body that only
    // moved straight ahead would have left the radius of 11.
    platform.RunFrames(100);
    const base::Vector3 position = walker->GetTransform().Position();
    EXPECT_NEAR(Height(), 11.0f, 1e-3f);
    EXPECT_GT(position.z, 1.0f);
    const base::Vector3 up = walker->GetTransform().Up();
    // The outward direction at the body's place is its normalized position, so a dot product of 1
    // means that it stands upright there.
    EXPECT_NEAR(base::Vector3::Dot(up, position.Normalized()), 1.0f, 1e-4f);
    EXPECT_FALSE(move->IsJumping());
}

TEST_F(MoveTest, AJumpLeavesTheSurfaceAndThePullBringsTheBodyBack) {
    platform.TapKey(engine::Key::Space);
    float highest = Height();
    bool cameBack = false;
    // The frame limit ends the loop if the body does not come back, and the checks after it then
    // fail instead of the test hanging.
    for (int frame = 0; frame < 500 && !cameBack; ++frame) {
        platform.RunFrame();
        highest = std::max(highest, Height());
        // The centimetre of margin keeps rounding at the surface from counting as being in the
        // air.
        if (Height() > 11.01f) {
            EXPECT_TRUE(move->IsJumping()) << "frame " << frame << " height " << Height();
        }
        // Landing counts only after the body has been above 11.01. Before the jump begins it is
        // not jumping either, and the loop would end at once.
        cameBack = highest > 11.01f && !move->IsJumping();
    }
    EXPECT_GT(highest, 11.01f);
    EXPECT_TRUE(cameBack);
    EXPECT_NEAR(Height(), 11.0f, 1e-4f);
}

TEST_F(MoveTest, BelowTheSurfaceTheBodyIsPutBackAtOnce) {
    // Five units from the centre is six below the surface. The body should come out along the same
    // direction, so z goes from 5 to 11 within one frame.
    walker->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    platform.RunFrame();
    EXPECT_NEAR(Height(), 11.0f, 1e-4f);
    EXPECT_NEAR(walker->GetTransform().Position().z, 11.0f, 1e-4f);
}

TEST_F(MoveTest, TinyAxisValuesDoNothing) {
    // Small nonzero values stand for a stick that does not rest exactly at zero; they must neither
    // move nor turn the walker.
    platform.GetEngine().Input().SetAnalogAxis(engine::Axis::Horizontal, 0.01f);
    platform.GetEngine().Input().SetAnalogAxis(engine::Axis::Vertical, -0.01f);
    // Taken after the first frame, so that only a turn made during the five frames below is
    // measured.
    const base::Quaternion rotation = walker->GetTransform().Rotation();
    platform.RunFrames(5);
    EXPECT_NEAR(walker->GetTransform().Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(walker->GetTransform().Position().z, 0.0f, 1e-5f);
    EXPECT_NEAR(base::Quaternion::Angle(rotation, walker->GetTransform().Rotation()), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace kite::game
