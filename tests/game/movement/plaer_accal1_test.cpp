/*
 * Tests PlaerAccal1 through a whole RunnerScene instead of calling it directly: a test stores
 * preferences, starts the scene, feeds accelerometer readings or keys, runs frames, then reads
 * back position, heading and watch text. Each scene test goes through StartAwake, which tilts the
 * phone and checks that steering has begun. The run flag and the time budget are statics of
 * GloballObj shared with the controller, and the tests write them only after the start. Two table
 * tests at the end call the RunClock formatters without a scene.
 */
#include "game/movement/plaer_accal1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/mathf.h"
#include "engine/prefs/pref_store.h"
#include "game/movement/run_clock.h"
#include "game/movement/runner_scene.h"
#include "game/state/globall_obj.h"

namespace kite::game {
namespace {

using testing::RunnerParts;
using testing::RunnerScene;

constexpr float speed = 5.0f;
constexpr float step = 0.02f;

class PlaerAccal1Test : public ::testing::Test {
protected:
    // A frame of 0.02 s holds one physics step, so a single RunFrame gives one step's movement to
    // check.
    explicit PlaerAccal1Test(float frameTime = 0.02f) : scene(frameTime) {}

    void Start() {
        scene.Start([](RunnerParts& parts) {
            parts.runner->AddComponent<PlaerAccal1>(
                PlaerAccal1Def{parts.compass, parts.rb, speed, parts.joystick, parts.marker, parts.watch});
        });
    }
    // The tilt of -0.95 lies past the standstill limit of -0.8, so waking leaves the runner at the
    // origin. ASSERT_TRUE needs a function that returns void.
    void StartAwake() {
        Start();
        scene.platform.SetAccelerometer({0.0f, -0.95f, 0.0f});
        scene.platform.RunFrame();
        ASSERT_TRUE(scene.parts.runner->GetComponent<PlaerAccal1>()->IsBegin());
    }
    float StepAt(base::Vector3 reading) {
        scene.platform.SetAccelerometer(reading);
        const base::Vector3 before = scene.RunnerPosition();
        scene.platform.RunFrame();
        return (scene.RunnerPosition() - before).Magnitude();
    }

    RunnerScene scene;
};

struct ThrottleCase {
    float y = 0.0f;
    float throttle = 0.0f;
};

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class PlaerAccal1ThrottleTest : public PlaerAccal1Test, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(PlaerAccal1ThrottleTest, FixedLimitsWhateverTheSlidersSay) {
    // In PlaerAccal these two values give a band from 70 to 75 degrees, where y = -0.55 means full
    // speed. Here it must still mean half.
    scene.platform.Prefs().SetFloat("angleSpeedMax", 1.0f);
    scene.platform.Prefs().SetFloat("angleStop", 0.0f);
    StartAwake();
    const float moved = StepAt({0.0f, GetParam().y, 0.0f});
    EXPECT_NEAR(moved, GetParam().throttle * speed * step, 1e-5f) << "y " << GetParam().y;
}

// The throttle falls in a straight line from 1 at -0.3 to 0 at -0.8 and is held beyond both ends:
// -0.55 gives (0.8 - 0.55) / 0.5 = 0.5, a step of 0.05.
INSTANTIATE_TEST_SUITE_P(Tilts, PlaerAccal1ThrottleTest,
                         ::testing::Values(ThrottleCase{0.0f, 1.0f}, ThrottleCase{-0.29f, 1.0f},
                                           ThrottleCase{-0.3f, 1.0f}, ThrottleCase{-0.55f, 0.5f},
                                           ThrottleCase{-0.8f, 0.0f}, ThrottleCase{-1.0f, 0.0f}));

TEST_F(PlaerAccal1Test, TurnsTwoHundredDegreesASecondPerUnitOfTiltWhateverTheSliders) {
    // A slider at 0 stops tilt turning in PlaerAccal, so the turn of 0.5 * 0.02 * 200 = 2 degrees
    // shows that it is not used here.
    scene.platform.Prefs().SetFloat("rotSpeed", 0.0f);
    StartAwake();
    scene.platform.SetAccelerometer({0.5f, -0.8f, 0.0f});
    scene.platform.RunFrame();
    EXPECT_NEAR(scene.Heading(), 0.5f * step * 200.0f, 1e-3f);
    EXPECT_NEAR(scene.CompassAngle(), 0.5f * step * 200.0f, 1e-3f);
}

TEST_F(PlaerAccal1Test, MovesWhetherOrNotTheRunIsOnButClocksOnlyWhileItIs) {
    StartAwake();
    EXPECT_EQ(scene.platform.Services().Sleep(), engine::SleepTimeout::NeverSleep);
    EXPECT_FALSE(GloballObj::isRun);
    GloballObj::ctrTime = 1200.0f;
    EXPECT_NEAR(StepAt({0.0f, 0.0f, 0.0f}), speed * step, 1e-5f);
    EXPECT_EQ(GloballObj::ctrTime, 1200.0f);
    EXPECT_EQ(scene.Watch(), "00:00");
}

TEST_F(PlaerAccal1Test, TheClockCountsTheBudgetDown) {
    StartAwake();
    GloballObj::isRun = true;
    GloballObj::ctrTime = 1200.0f;
    scene.platform.RunFrame();
    EXPECT_EQ(scene.Watch(), "19:59");
    EXPECT_NEAR(GloballObj::ctrTime, 1200.0f - step, 1e-4f);
    // Now 61 frames, or 1.22 s, have run: one whole second elapsed and 1198.78 s left, shown
    // rounded down.
    scene.platform.RunFrames(60);
    EXPECT_EQ(GloballObj::iTime, 1);
    EXPECT_EQ(scene.Watch(), "19:58");
}

TEST_F(PlaerAccal1Test, TimesUpWhenTheBudgetIsSpentAfterThatStepsMove) {
    StartAwake();
    GloballObj::isRun = true;
    // Less than one step of 0.02 s, so the next frame spends it.
    GloballObj::ctrTime = 0.01f;
    EXPECT_NEAR(StepAt({0.0f, 0.0f, 0.0f}), speed * step, 1e-5f);
    EXPECT_EQ(scene.Watch(), "Time's up");
    EXPECT_FALSE(GloballObj::isRun);
    // The runner can still walk; the clock stays.
    const float budget = GloballObj::ctrTime;
    EXPECT_NEAR(StepAt({0.0f, 0.0f, 0.0f}), speed * step, 1e-5f);
    EXPECT_EQ(GloballObj::ctrTime, budget);
    EXPECT_EQ(scene.Watch(), "Time's up");
}

TEST_F(PlaerAccal1Test, ABudgetThatIsNotANumberCountsAsSpent) {
    StartAwake();
    GloballObj::isRun = true;
    // Ordered comparisons with NaN are false, so a check for a budget at or below zero would not
    // catch it.
    GloballObj::ctrTime = std::nanf("");
    scene.platform.RunFrame();
    EXPECT_EQ(scene.Watch(), "Time's up");
    EXPECT_FALSE(GloballObj::isRun);
    EXPECT_TRUE(scene.platform.LogLines().Contains("Time budget is not a number"));
}

TEST_F(PlaerAccal1Test, ArrowKeysAndZDoNothing) {
    StartAwake();
    // Upright means throttle 0, so any movement or turn could come only from the keys.
    scene.platform.SetAccelerometer({0.0f, -1.0f, 0.0f});
    scene.platform.SetKey(engine::Key::LeftArrow, true);
    scene.platform.SetKey(engine::Key::UpArrow, true);
    scene.platform.RunFrames(3);
    scene.platform.TapKey(engine::Key::Z);
    EXPECT_EQ(scene.Heading(), 0.0f);
    EXPECT_EQ(scene.RunnerPosition(), base::Vector3{});
    EXPECT_FALSE(GloballObj::isVisL);
    EXPECT_EQ(scene.parts.map->GetTransform().Position().x, RunnerScene::mapX);
}

TEST_F(PlaerAccal1Test, UnknownLevelRunsAsABeginner) {
    scene.platform.Prefs().SetInt("Level", 7);
    StartAwake();
    // If this factor applied, the step would be 0.04 instead of 0.1.
    GloballObj::KSpeed = 0.4f;
    EXPECT_NEAR(StepAt({0.0f, 0.0f, 0.0f}), speed * step, 1e-5f);
    EXPECT_TRUE(scene.platform.LogLines().Contains("Level 7 is not 0, 1 or 2"));
}

// Frames of 0.01 s: every other frame has no physics step in it.
class PlaerAccal1ShortFrameTest : public PlaerAccal1Test {
protected:
    PlaerAccal1ShortFrameTest() : PlaerAccal1Test(0.01f) {}
};

TEST_F(PlaerAccal1ShortFrameTest, TheBackKeyIsNotLostInAFrameWithoutAPhysicsStep) {
    StartAwake();
    scene.platform.TapKey(engine::Key::Escape);
    // Ten of the step's twenty milliseconds are still waiting, which proves that the tap's frame
    // ran no step. Otherwise the test would not cover its case.
    ASSERT_EQ(scene.platform.GetEngine().Stepper().RemainderMicros(), 10000) << "the tap's frame ran a step";
    EXPECT_EQ(scene.SceneName(), "menu");
}

struct RemainingCase {
    float seconds = 0.0f;
    std::string text;
};

class RemainingTextTest : public ::testing::TestWithParam<RemainingCase> {};

TEST_P(RemainingTextTest, MinutesAndSecondsLeft) {
    EXPECT_EQ(RunClock::RemainingText(GetParam().seconds), GetParam().text) << GetParam().seconds << " s";
}

// Fractions are dropped, not rounded: 599.9 becomes 599 s, or 09:59. Minutes run past 99 without
// turning into hours.
INSTANTIATE_TEST_SUITE_P(Budgets, RemainingTextTest,
                         ::testing::Values(RemainingCase{1199.98f, "19:59"}, RemainingCase{65.5f, "01:05"},
                                           RemainingCase{9.0f, "00:09"}, RemainingCase{0.0f, "00:00"},
                                           RemainingCase{600.0f, "10:00"}, RemainingCase{599.9f, "09:59"},
                                           RemainingCase{6000.0f, "100:00"}));

struct ElapsedCase {
    int32_t seconds = 0;
    std::string text;
};

class ElapsedTextTest : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedTextTest, MinutesAndSecondsRun) {
    EXPECT_EQ(RunClock::ElapsedText(GetParam().seconds), GetParam().text) << GetParam().seconds << " s";
}

// 545 s is 9 * 60 + 5, so both parts are padded to two digits. A negative time shows as zero.
INSTANTIATE_TEST_SUITE_P(Times, ElapsedTextTest,
                         ::testing::Values(ElapsedCase{0, "00:00"}, ElapsedCase{59, "00:59"}, ElapsedCase{545, "09:05"},
                                           ElapsedCase{599, "09:59"}, ElapsedCase{600, "10:00"},
                                           ElapsedCase{6000, "100:00"}, ElapsedCase{-5, "00:00"}));

}  // namespace
}  // namespace kite::game
