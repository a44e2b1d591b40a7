// The camera's running motion: still at rest, a few centimetres of bob with the step cadence at a run, growing
// with speed, and back to the eye's place once the runner stops.
#include "game/movement/run_motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/movement/footsteps.h"
#include "platform/headless/headless_platform.h"

namespace kite::game {
namespace {

// Used both as the platform's frame length and to advance the runner, so the speed the components
// measure is the speed passed to Run.
constexpr float frameTime = 1.0f / 60.0f;
constexpr base::Vector3 eye{0.0f, 1.7f, 0.0f};

class RunMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform_.GetEngine().Scenes().Register("run", [this](engine::Scene& scene) {
            runner_ = &scene.CreateObject("Runner");
            steps_ = &runner_->AddComponent<Footsteps>(FootstepsDef{});
            // The camera is a child of the runner, so its local position is the eye's place plus
            // the motion's offset, however far the runner has gone.
            camera_ = &scene.CreateObject("Main Camera", runner_);
            camera_->GetTransform().SetLocalPosition(eye);
            motion_ = &camera_->AddComponent<RunMotion>();
        });
        ASSERT_TRUE(platform_.Start("run"));
        platform_.RunFrame();
    }

    // Moves the runner north at speed for the time, frame by frame, keeping the extremes of the camera's offset.
    void Run(float speed, float seconds) {
        // The extremes start afresh on each call, so a test can settle with one Run and measure
        // with the next.
        bobHigh_ = swayHigh_ = 0.0f;
        dips_ = 0;
        float before = 0.0f;
        float last = 0.0f;
        // Rounded rather than cut off, so that a quotient just under a whole number does not lose
        // a frame: 2 s gives 120 frames and 0.02 s gives 1.
        const int frames = static_cast<int>(std::lround(seconds / frameTime));
        for (int k = 0; k < frames; ++k) {
            // The position carries over from one Run to the next, so the second starts without a
            // jump that would disturb the measured speed.
            at_.z += speed * frameTime;
            runner_->GetTransform().SetPosition(at_);
            platform_.RunFrame();
            const base::Vector3 offset = motion_->Offset();
            bobHigh_ = std::max(bobHigh_, std::abs(offset.y));
            swayHigh_ = std::max(swayHigh_, std::abs(offset.x));
            // A dip is a frame lower than both the one before and the one after it. From k = 2 on,
            // all three heights come from this run; earlier, the comparison would use the zeros
            // that before and last start with.
            if (k >= 2 && last < before && last < offset.y) {
                ++dips_;
            }
            before = last;
            last = offset.y;
        }
    }

    platform::HeadlessPlatform platform_{platform::HeadlessDef{frameTime, {}, false}};
    engine::GameObject* runner_ = nullptr;
    engine::GameObject* camera_ = nullptr;
    RunMotion* motion_ = nullptr;
    Footsteps* steps_ = nullptr;
    base::Vector3 at_{10.0f, 3.0f, 20.0f};
    float bobHigh_ = 0.0f;
    float swayHigh_ = 0.0f;
    int dips_ = 0;
};

TEST_F(RunMotionTest, StandingStillTheEyeStaysAtItsHeight) {
    Run(0.0f, 2.0f);
    EXPECT_EQ(bobHigh_, 0.0f);
    EXPECT_EQ(swayHigh_, 0.0f);
    EXPECT_EQ(camera_->GetTransform().LocalPosition().y, eye.y);
}

TEST_F(RunMotionTest, TheBobGrowsWithSpeedAndStaysWithinAFewCentimetres) {
    struct Case {
        float speed;
        float lowest;
        float highest;
    };
    // Settled for two seconds at each speed, then measured over two more.
    for (const Case& c : {Case{1.2f, 0.004f, 0.012f}, Case{3.0f, 0.012f, 0.025f}, Case{5.0f, 0.025f, 0.04f},
                          Case{9.0f, 0.035f, 0.04f}}) {
        // This run only lets the motion settle at the new speed, since the next call throws its
        // extremes away.
        Run(c.speed, 2.0f);
        Run(c.speed, 2.0f);
        EXPECT_GE(bobHigh_, c.lowest) << "bob " << bobHigh_ << " m at " << c.speed << " m/s";
        // The small slack is for rounding when the bob reaches its upper limit. The limit is 4 cm
        // at both 5 and 9 m/s, so the growth has to level off.
        EXPECT_LE(bobHigh_, c.highest + 1e-4f) << "bob " << bobHigh_ << " m at " << c.speed << " m/s";
        EXPECT_GT(swayHigh_, 0.0f) << "no sway at " << c.speed << " m/s";
        EXPECT_LT(swayHigh_, bobHigh_) << "sway " << swayHigh_ << " m at " << c.speed << " m/s";
    }
}

TEST_F(RunMotionTest, TheEyeDipsOncePerStep) {
    // At 5 m/s the cadence is 1 + 0.9 * sqrt(5), about 3 steps a second.
    Run(5.0f, 1.0f);
    // The cadence works out at about 3.01 steps a second, so 4 s hold about 12. One more or less
    // is allowed because the window may open or close in the middle of a step.
    Run(5.0f, 4.0f);
    EXPECT_NEAR(dips_, 12, 1) << dips_ << " dips in 4 s";
}

TEST_F(RunMotionTest, StoppingEasesTheEyeBackToRest) {
    Run(5.0f, 3.0f);
    ASSERT_GT(bobHigh_, 0.02f);
    // Six frames after the stop. The extremes were reset, so a bob above zero can only come from
    // motion still fading out.
    Run(0.0f, 0.1f);
    EXPECT_GT(bobHigh_, 0.0f) << "the motion stopped dead instead of easing out";
    Run(0.0f, 2.0f);
    const base::Vector3 local = camera_->GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, eye.x, 1e-3f);
    EXPECT_NEAR(local.y, eye.y, 1e-3f);
    EXPECT_NEAR(local.z, eye.z, 1e-6f);
    // The runner itself goes exactly where it was put.
    EXPECT_EQ(runner_->GetTransform().Position().z, at_.z);
}

TEST(RunMotionAloneTest, WithoutFootstepsTheCameraHoldsStill) {
    platform::HeadlessPlatform platform{platform::HeadlessDef{frameTime, {}, false}};
    engine::GameObject* runner = nullptr;
    engine::GameObject* camera = nullptr;
    platform.GetEngine().Scenes().Register("run", [&](engine::Scene& scene) {
        runner = &scene.CreateObject("Runner");
        camera = &scene.CreateObject("Main Camera", runner);
        camera->GetTransform().SetLocalPosition(eye);
        camera->AddComponent<RunMotion>();
    });
    ASSERT_TRUE(platform.Start("run"));
    for (int k = 0; k < 60; ++k) {
        // A tenth of a metre per frame is 6 m/s, a speed at which the camera would clearly bob if
        // it had footsteps to follow.
        runner->GetTransform().SetPosition({0.0f, 0.0f, 0.1f * static_cast<float>(k)});
        platform.RunFrame();
    }
    EXPECT_EQ(camera->GetTransform().LocalPosition().y, eye.y);
    const std::vector<std::string>& lines = platform.LogLines().Lines();
    // One line over 60 frames shows that the missing footsteps are reported once and not in each
    // frame.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("has no footsteps") != std::string::npos; }),
              1);
}

TEST_F(RunMotionTest, BeingPutSomewhereElseIsNoStride) {
    at_.z += 500.0f;
    // 0.02 s rounds to a single frame, so the whole 500 m falls into it. Counted as a stride, that
    // would be 30000 m/s.
    Run(0.0f, 0.02f);
    EXPECT_EQ(steps_->Speed(), 0.0f);
    EXPECT_EQ(bobHigh_, 0.0f);
}

}  // namespace
}  // namespace kite::game
