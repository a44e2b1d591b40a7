/*
 * Tests PlaerAccal, whose throttle and turning follow stored sliders and which steers by tilt,
 * joystick or arrow keys. Preferences are stored first, then the scene starts, and in tilt mode
 * one frame with a strong tilt wakes the steering; after that the tests feed input frame by frame
 * and read the scene back. The run flag, time budget, terrain factor and map flag are statics of
 * GloballObj, written by the tests after the start. Tests that need another frame length build
 * their own RunnerScene instead of using the fixture's.
 */
#include "game/movement/plaer_accal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/mathf.h"
#include "engine/prefs/pref_store.h"
#include "game/movement/runner_scene.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {
namespace {

using testing::RunnerParts;
using testing::RunnerScene;

constexpr float speed = 5.0f;
// Full throttle covers 5 * 0.02 = 0.1 in one frame, the distance most movement checks are scaled
// from.
constexpr float frameTime = 0.02f;
// Far enough from the flat phone of the scene's first frame to count as the waking tilt.
constexpr float wakingTilt = -0.95f;

class PlaerAccalTest : public ::testing::Test {
protected:
    // The tuning values can already be read from the controller when this returns, so preferences
    // have to be stored before the call.
    void Start() {
        scene.Start([](RunnerParts& parts) {
            parts.runner->AddComponent<PlaerAccal>(
                PlaerAccalDef{parts.compass, parts.rb, speed, parts.joystick, parts.marker, parts.map, parts.watch});
        });
    }
    // Starts in tilt mode and wakes the steering.
    void StartAwake() {
        Start();
        scene.platform.SetAccelerometer({0.0f, wakingTilt, 0.0f});
        // The waking frame neither turns nor moves the runner, so a test starts from heading 0 at
        // the origin.
        scene.platform.RunFrame();
        ASSERT_TRUE(Controller().IsBegin());
    }
    // Valid only after Start, which adds the component that is dereferenced here.
    const PlaerAccal& Controller() { return *scene.parts.runner->GetComponent<PlaerAccal>(); }
    // How far the runner goes in one frame with the phone at this reading.
    float StepAt(base::Vector3 reading) {
        scene.platform.SetAccelerometer(reading);
        const base::Vector3 before = scene.RunnerPosition();
        scene.platform.RunFrame();
        // A length has no sign, so a test that cares about direction has to read the position
        // itself.
        return (scene.RunnerPosition() - before).Magnitude();
    }
    engine::PrefStore& Prefs() { return scene.platform.Prefs(); }

    RunnerScene scene;
};

TEST_F(PlaerAccalTest, TiltModeWaitsForTheWakingTilt) {
    // A beginner gets a marker that follows the runner, so a marker still at its origin shows that
    // the controller is waiting.
    Prefs().SetInt("Level", 0);
    Start();
    // With the run on, only the missing waking tilt can be what holds the runner and the clock.
    GloballObj::isRun = true;
    // Held still, turned sideways, with the back key: nothing happens.
    scene.platform.SetAccelerometer({0.8f, -0.29f, 0.0f});
    scene.platform.TapKey(engine::Key::Escape);
    scene.platform.RunFrames(10);
    // The readings bracket the waking threshold: y = -0.29 is not enough and -0.31 is, while a
    // sideways tilt of 0.8 counts for nothing.
    EXPECT_FALSE(Controller().IsBegin());
    EXPECT_EQ(scene.RunnerPosition(), base::Vector3{});
    EXPECT_EQ(scene.Heading(), 0.0f);
    EXPECT_EQ(scene.Watch(), "00:00");
    EXPECT_EQ(scene.MarkerPosition(), RunnerScene::markerOrigin);
    EXPECT_EQ(scene.SceneName(), "Study map");
    EXPECT_FALSE(scene.JoystickShown());
    EXPECT_EQ(scene.platform.Services().Sleep(), engine::SleepTimeout::NeverSleep);

    // The waking frame itself does nothing else either.
    scene.platform.SetAccelerometer({0.8f, -0.31f, 0.0f});
    scene.platform.RunFrame();
    EXPECT_TRUE(Controller().IsBegin());
    EXPECT_EQ(scene.Heading(), 0.0f);
    scene.platform.RunFrame();
    EXPECT_GT(scene.Heading(), 0.0f);
    EXPECT_GT(scene.RunnerPosition().z, 0.0f);
}

// The two sliders lie in 0..1. The reading y is 0 for a flat phone and -1 for an upright one, and
// throttle is the expected share of full speed.
struct ThrottleCase {
    float angleSpeedMax = 0.2f;
    float angleStop = 0.8f;
    float y = 0.0f;
    float throttle = 0.0f;
};

class PlaerAccalThrottleTest : public PlaerAccalTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(PlaerAccalThrottleTest, ForwardTiltSetsTheThrottle) {
    const ThrottleCase c = GetParam();
    Prefs().SetFloat("angleSpeedMax", c.angleSpeedMax);
    Prefs().SetFloat("angleStop", c.angleStop);
    StartAwake();
    // Unlike PlaerAccal1, this controller moves the runner only while the run is on.
    GloballObj::isRun = true;
    const float step = StepAt({0.0f, c.y, 0.0f});
    EXPECT_NEAR(step, c.throttle * speed * frameTime, 1e-5f)
        << "max " << c.angleSpeedMax << " stop " << c.angleStop << " y " << c.y << ": throttle "
        << step / (speed * frameTime);
}

// Full speed ends at max * -70/90 and standstill begins at -(75 + 15 * stop)/90, with a straight
// line between. For 0.2 and 0.8 the limits are -14/90 and -87/90, so y = -0.5 gives 0.4667 /
// 0.8111 = 0.575 and a step of 0.0575.
INSTANTIATE_TEST_SUITE_P(Sliders, PlaerAccalThrottleTest,
                         ::testing::Values(
                             // Defaults: full speed from about 14 degrees, standstill from 87.
                             ThrottleCase{0.2f, 0.8f, 0.0f, 1.0f}, ThrottleCase{0.2f, 0.8f, -1.0f, 0.0f},
                             ThrottleCase{0.2f, 0.8f, -0.5f, (-0.5f + 87.0f / 90.0f) / (73.0f / 90.0f)},
                             ThrottleCase{0.2f, 0.8f, -1.4f / 9.0f, 1.0f},
                             ThrottleCase{0.2f, 0.8f, -87.0f / 90.0f, 0.0f},
                             // Both sliders at 0: full speed only flat, standstill from 75 degrees.
                             ThrottleCase{0.0f, 0.0f, 0.0f, 1.0f},
                             ThrottleCase{0.0f, 0.0f, -0.4f, (-0.4f + 75.0f / 90.0f) / (75.0f / 90.0f)},
                             ThrottleCase{0.0f, 0.0f, -0.9f, 0.0f},
                             // Both at 1: full speed up to 70 degrees, standstill only upright.
                             ThrottleCase{1.0f, 1.0f, -0.5f, 1.0f},
                             ThrottleCase{1.0f, 1.0f, -0.9f, (-0.9f + 1.0f) / (2.0f / 9.0f)},
                             ThrottleCase{1.0f, 1.0f, -1.0f, 0.0f},
                             // The narrowest band, 70 to 75 degrees.
                             ThrottleCase{1.0f, 0.0f, -0.8f, (-0.8f + 75.0f / 90.0f) / (75.0f / 90.0f - 7.0f / 9.0f)},
                             ThrottleCase{1.0f, 0.0f, -0.7f, 1.0f}, ThrottleCase{1.0f, 0.0f, -0.85f, 0.0f}));

struct TurnCase {
    float rotSpeed = 0.5f;
    float x = 0.0f;
    // Signed degrees in one frame.
    float turn = 0.0f;
};

class PlaerAccalTurnTest : public PlaerAccalTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PlaerAccalTurnTest, SidewaysTiltTurnsTheRunnerAndTheCompass) {
    const TurnCase c = GetParam();
    Prefs().SetFloat("rotSpeed", c.rotSpeed);
    StartAwake();
    scene.platform.SetAccelerometer({c.x, -0.5f, 0.0f});
    scene.platform.RunFrame();
    // The signed difference from 0 lets a left turn be compared as -1.5 even if the heading is
    // given as 358.5.
    const float heading = base::DeltaAngle(0.0f, scene.Heading());
    const float compass = base::DeltaAngle(0.0f, scene.CompassAngle());
    EXPECT_NEAR(heading, c.turn, 1e-3f) << "rotSpeed " << c.rotSpeed << " x " << c.x << ": turned " << heading;
    EXPECT_NEAR(compass, c.turn, 1e-3f) << "compass turned " << compass;
}

INSTANTIATE_TEST_SUITE_P(Sliders, PlaerAccalTurnTest,
                         ::testing::Values(TurnCase{0.5f, 0.5f, 0.5f * frameTime * 150.0f},
                                           TurnCase{0.5f, -0.5f, -0.5f * frameTime * 150.0f},
                                           TurnCase{1.0f, 1.0f, frameTime * 300.0f}, TurnCase{0.0f, 1.0f, 0.0f},
                                           TurnCase{0.5f, 0.0049f, 0.0f}, TurnCase{0.5f, -0.0049f, 0.0f},
                                           TurnCase{0.5f, 0.005f, 0.005f * frameTime * 150.0f}));

TEST_F(PlaerAccalTest, JoystickModeSteersFromTheFirstFrameAndKeepsTheJoystick) {
    Prefs().SetInt("Control", 1);
    Start();
    // No waking tilt is needed in this mode, so steering has begun before any reading is set.
    EXPECT_TRUE(Controller().IsBegin());
    EXPECT_TRUE(scene.JoystickShown());
    GloballObj::isRun = true;
    // Stick pulled back: the runner walks backwards.
    scene.HoldStick(0.0f, -1.0f);
    scene.platform.RunFrame();
    // Checked on z with its sign, because the length from StepAt would be the same for a step
    // forwards.
    EXPECT_NEAR(scene.RunnerPosition().z, -speed * frameTime, 1e-5f);
}

// The same hold of a turn on a slow machine and a fast one.
struct HeldTurnCase {
    float framesPerSecond = 60.0f;
    bool stick = false;
    // Degrees after a one-second hold: two a frame for a key and one for a full stick at 60 frames a second.
    float degrees = 0.0f;
};

// Derives from plain TestWithParam because the scene's frame length depends on the parameter and
// is known only inside the test.
class PlaerAccalHeldTurnTest : public ::testing::TestWithParam<HeldTurnCase> {};

TEST_P(PlaerAccalHeldTurnTest, AHoldTurnsTheSameAtAnyFrameRate) {
    const HeldTurnCase c = GetParam();
    RunnerScene scene(1.0f / c.framesPerSecond);
    scene.platform.Prefs().SetInt("Control", 1);
    scene.Start([](RunnerParts& parts) {
        parts.runner->AddComponent<PlaerAccal>(
            PlaerAccalDef{parts.compass, parts.rb, speed, parts.joystick, parts.marker, parts.map, parts.watch});
    });
    const float before = scene.Heading();
    if (c.stick) {
        scene.HoldStick(1.0f, 0.0f);
    } else {
        scene.platform.SetKey(engine::Key::RightArrow, true);
    }
    // One second's worth of frames, whatever the rate: 10, 47 or 60.
    scene.platform.RunFrames(static_cast<int>(std::lround(c.framesPerSecond)));
    // A fixed two degrees per frame would give only 20 at 10 frames a second instead of 120. The
    // tolerance of one degree is less than a held key turns in one frame, 2 degrees at 60 and 12
    // at 10, so a lost frame shows.
    EXPECT_NEAR(base::DeltaAngle(before, scene.Heading()), c.degrees, 1.0f) << c.framesPerSecond << " fps";
    EXPECT_NEAR(base::DeltaAngle(0.0f, scene.CompassAngle()), base::DeltaAngle(before, scene.Heading()), 1e-3f);
}

// Frames longer than the clock's tenth of a second slow the whole game alike, so the slowest case is 10 a second.
INSTANTIATE_TEST_SUITE_P(FrameRates, PlaerAccalHeldTurnTest,
                         ::testing::Values(HeldTurnCase{10.0f, false, 120.0f}, HeldTurnCase{60.0f, false, 120.0f},
                                           HeldTurnCase{47.0f, false, 120.0f}, HeldTurnCase{10.0f, true, 60.0f},
                                           HeldTurnCase{60.0f, true, 60.0f}),
                         [](const ::testing::TestParamInfo<HeldTurnCase>& info) {
                             // Test names must be unique and made of letters, digits or
                             // underscores. The cast to int keeps out the decimal point that
                             // to_string writes for a float.
                             return std::string(info.param.stick ? "Stick" : "Key") +
                                    std::to_string(static_cast<int>(info.param.framesPerSecond)) + "fps";
                         });

TEST_F(PlaerAccalTest, ArrowKeysTurnBothWaysAndUpRunsFullSpeed) {
    StartAwake();
    GloballObj::isRun = true;
    // With no sideways tilt and the phone upright, the keys alone account for what follows.
    scene.platform.SetAccelerometer({0.0f, -1.0f, 0.0f});
    // Two degrees a frame at 60 frames a second: 2.4 in a frame of 0.02 s.
    scene.platform.SetKey(engine::Key::LeftArrow, true);
    scene.platform.RunFrames(2);
    scene.platform.SetKey(engine::Key::LeftArrow, false);
    EXPECT_NEAR(base::DeltaAngle(0.0f, scene.Heading()), -4.8f, 1e-3f);
    scene.platform.SetKey(engine::Key::RightArrow, true);
    scene.platform.RunFrames(3);
    scene.platform.SetKey(engine::Key::RightArrow, false);
    // Two frames left and three right: -4.8 + 3 * 2.4 = 2.4.
    EXPECT_NEAR(scene.Heading(), 2.4f, 1e-3f);
    // The phone upright stops the runner; the up arrow runs anyway.
    EXPECT_EQ(StepAt({0.0f, -1.0f, 0.0f}), 0.0f);
    scene.platform.SetKey(engine::Key::UpArrow, true);
    EXPECT_NEAR(StepAt({0.0f, -1.0f, 0.0f}), speed * frameTime, 1e-5f);
}

TEST_F(PlaerAccalTest, ZShowsTheMapAndZAgainPutsItBackWhereItWas) {
    StartAwake();
    scene.platform.TapKey(engine::Key::Z);
    EXPECT_TRUE(GloballObj::isVisL);
    // The map is shown by shifting it 10000 along x, and isVisL records which of the two places it
    // is in. The second press must undo exactly this shift.
    EXPECT_EQ(scene.parts.map->GetTransform().Position().x, RunnerScene::mapX + 10000.0f);
    scene.platform.TapKey(engine::Key::Z);
    EXPECT_FALSE(GloballObj::isVisL);
    EXPECT_EQ(scene.parts.map->GetTransform().Position(), (base::Vector3{RunnerScene::mapX, 500.0f, 0.0f}));
}

TEST_F(PlaerAccalTest, BeforeTheStartTheRunnerTurnsButNeitherMovesNorClocks) {
    StartAwake();
    // A flat phone asks for full speed, so only the run flag keeps the runner in place.
    scene.platform.SetAccelerometer({0.5f, 0.0f, 0.0f});
    scene.platform.RunFrames(20);
    EXPECT_GT(scene.Heading(), 0.0f);
    EXPECT_EQ(scene.RunnerPosition(), base::Vector3{});
    EXPECT_EQ(scene.Watch(), "00:00");
    EXPECT_EQ(GloballObj::iTime, 0);
}

TEST_F(PlaerAccalTest, TheClockCountsTheSecondsTheRunIsOn) {
    StartAwake();
    GloballObj::isRun = true;
    // This controller counts elapsed time up and leaves the budget alone, while PlaerAccal1 takes
    // each step off it.
    GloballObj::ctrTime = 1200.0f;
    // The frame counts keep clear of whole seconds: 45 frames are 0.9 s, 55 are 1.1 s and, with
    // the pause left out, 105 are 2.1 s. Counting the pause would add two seconds.
    scene.platform.RunFrames(45);
    EXPECT_EQ(scene.Watch(), "00:00");
    scene.platform.RunFrames(10);
    EXPECT_EQ(scene.Watch(), "00:01");
    EXPECT_EQ(GloballObj::iTime, 1);
    // Pausing the run holds the clock; it goes on from where it stood.
    GloballObj::isRun = false;
    scene.platform.RunFrames(100);
    EXPECT_EQ(GloballObj::iTime, 1);
    GloballObj::isRun = true;
    scene.platform.RunFrames(50);
    EXPECT_EQ(GloballObj::iTime, 2);
    // The limit does not stop this clock.
    EXPECT_EQ(GloballObj::ctrTime, 1200.0f);
}

// A course's worth of frames at a phone's 20 frames a second: a float sum of the frame times falls most of a second
// behind by 640 s.
TEST(PlaerAccalClockTest, ALongRunKeepsEverySecond) {
    RunnerScene scene(0.05f);
    scene.Start([](RunnerParts& parts) {
        parts.runner->AddComponent<PlaerAccal>(
            PlaerAccalDef{parts.compass, parts.rb, speed, parts.joystick, parts.marker, parts.map, parts.watch});
    });
    scene.platform.SetAccelerometer({0.0f, wakingTilt, 0.0f});
    scene.platform.RunFrame();
    GloballObj::isRun = true;
    GloballObj::ctrTime = 1200.0f;
    // The frames end exactly on 640 s, or 10:40, so a clock that falls even slightly behind shows
    // 639. The waking frame does not count, as the run was still off.
    scene.platform.RunFrames(12800);
    EXPECT_EQ(GloballObj::iTime, 640);
    EXPECT_EQ(scene.Watch(), "10:40");
}

TEST_F(PlaerAccalTest, TimesUpStopsTheRunAfterOneLastMove) {
    StartAwake();
    GloballObj::isRun = true;
    // The budget is not counted down here, so the test sets it below zero to have it already
    // spent.
    GloballObj::ctrTime = -0.01f;
    EXPECT_NEAR(StepAt({0.0f, 0.0f, 0.0f}), speed * frameTime, 1e-5f);
    EXPECT_EQ(scene.Watch(), "Time's up");
    EXPECT_FALSE(GloballObj::isRun);
    // With the run flag cleared the runner stands still, whereas under PlaerAccal1 it could walk
    // on.
    EXPECT_EQ(StepAt({0.0f, 0.0f, 0.0f}), 0.0f);
    EXPECT_EQ(scene.Watch(), "Time's up");
}

// The factor is the expected share of full speed with a flat phone and a terrain factor of 0.4.
struct SpeedLawCase {
    int32_t level = 0;
    bool mapShown = false;
    float factor = 1.0f;
};

class PlaerAccalSpeedLawTest : public PlaerAccalTest, public ::testing::WithParamInterface<SpeedLawCase> {};

TEST_P(PlaerAccalSpeedLawTest, LevelTerrainAndMapReadingSetTheSpeed) {
    const SpeedLawCase c = GetParam();
    Prefs().SetInt("Level", c.level);
    StartAwake();
    GloballObj::isRun = true;
    GloballObj::KSpeed = 0.4f;
    GloballObj::isVisL = c.mapShown;
    EXPECT_NEAR(StepAt({0.0f, 0.0f, 0.0f}), c.factor * speed * frameTime, 1e-5f)
        << "level " << c.level << " map " << c.mapShown;
}

// Level 0 ignores both terrain and map. Levels 1 and 2 take the terrain factor and, with the map
// shown, a further 0.8: 0.4 * 0.8 = 0.32, a step of 0.032 instead of 0.1.
INSTANTIATE_TEST_SUITE_P(Levels, PlaerAccalSpeedLawTest,
                         ::testing::Values(SpeedLawCase{0, false, 1.0f}, SpeedLawCase{0, true, 1.0f},
                                           SpeedLawCase{1, false, 0.4f}, SpeedLawCase{1, true, 0.4f * 0.8f},
                                           SpeedLawCase{2, false, 0.4f}, SpeedLawCase{2, true, 0.4f * 0.8f},
                                           // An unknown level runs as a beginner.
                                           SpeedLawCase{7, true, 1.0f}, SpeedLawCase{-3, true, 1.0f}));

class PlaerAccalMarkerTest : public PlaerAccalTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PlaerAccalMarkerTest, BeginnersAndAmateursGetABlinkingMarkerElitesNone) {
    const int32_t level = GetParam();
    Prefs().SetInt("Level", level);
    // Joystick mode needs no waking frame, so the marker works from the start and the frame counts
    // below are its whole running time.
    Prefs().SetInt("Control", 1);
    // The option plays no part in this controller.
    Prefs().SetInt("PotitionInd", 1);
    Start();
    scene.parts.runner->GetTransform().SetPosition({10.0f, 3.0f, 20.0f});
    scene.platform.RunFrames(40);
    if (level == 2) {
        EXPECT_EQ(scene.MarkerPosition(), RunnerScene::markerOrigin);
        scene.platform.RunFrames(100);
        EXPECT_TRUE(scene.MarkerShown());
        return;
    }
    // The marker lies on a flat map: its x is the runner's x - 40 and its y is the runner's z +
    // 25. The runner's height of 3 plays no part.
    EXPECT_EQ(scene.MarkerPosition(), (base::Vector3{10.0f - 40.0f, 20.0f + 25.0f, 0.0f}));
    EXPECT_TRUE(scene.MarkerShown());
    // The marker is shown at 0.8 s, hidden at 1.2 s and shown again at 2.42 s, so each check lies
    // well away from a switch.
    scene.platform.RunFrames(20);
    EXPECT_FALSE(scene.MarkerShown()) << "level " << level;
    // Blinked off, it still follows the runner.
    scene.parts.runner->GetTransform().SetPosition({-5.0f, 3.0f, 7.0f});
    scene.platform.RunFrame();
    EXPECT_EQ(scene.MarkerPosition(), (base::Vector3{-45.0f, 32.0f, 0.0f}));
    scene.platform.RunFrames(60);
    EXPECT_TRUE(scene.MarkerShown());
}

INSTANTIATE_TEST_SUITE_P(Levels, PlaerAccalMarkerTest, ::testing::Values(0, 1, 2));

TEST_F(PlaerAccalTest, TheBackKeyLeavesForTheMenuWithoutAReset) {
    StartAwake();
    GloballObj::isRun = true;
    // Six entries remain after this. A reset that filled the container again would change the size
    // checked below, just as it would clear the run flag.
    GloballObj::dst1->erase(GloballObj::dst1->begin());
    scene.platform.TapKey(engine::Key::Escape);
    EXPECT_EQ(scene.SceneName(), "menu");
    EXPECT_TRUE(GloballObj::isRun);
    EXPECT_EQ(GloballObj::dst1->size(), 6u);
}

TEST_F(PlaerAccalTest, TuningThatIsNotANumberTakesTheDefaults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Prefs().SetFloat("angleSpeedMax", nan);
    Prefs().SetFloat("rotSpeed", nan);
    Prefs().SetFloat("angleStop", nan);
    Start();
    // The defaults come out as 0.2 * -70/90 = -0.156 for full speed, -(75 + 0.8 * 15)/90 = -0.967
    // for standstill and 0.5 * 300 = 150 degrees a second.
    EXPECT_FLOAT_EQ(Controller().AngleMax(), 0.2f * -7.0f / 9.0f);
    EXPECT_FLOAT_EQ(Controller().AnglStop(), -87.0f / 90.0f);
    EXPECT_FLOAT_EQ(Controller().SpeedR(), 150.0f);
    EXPECT_TRUE(scene.platform.LogLines().Contains("angleSpeedMax is not a number; using 0.2"));
    EXPECT_TRUE(scene.platform.LogLines().Contains("rotSpeed is not a number; using 0.5"));
    EXPECT_TRUE(scene.platform.LogLines().Contains("angleStop is not a number; using 0.8"));
}

struct OutOfRangeCase {
    float angleSpeedMax = 0.0f;
    float angleStop = 0.0f;
};

class PlaerAccalOutOfRangeTest : public PlaerAccalTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(PlaerAccalOutOfRangeTest, TuningOutsideTheSlidersKeepsTheThrottleWithinZeroToOne) {
    Prefs().SetFloat("angleSpeedMax", GetParam().angleSpeedMax);
    Prefs().SetFloat("angleStop", GetParam().angleStop);
    // Used as stored, this would turn the runner at 40 * 300 = 12000 degrees a second.
    Prefs().SetFloat("rotSpeed", 40.0f);
    StartAwake();
    // The throttle divides by the gap between these limits, so they must stay apart and in order.
    // The stored pair 5 and -3, used directly, would give -3.89 and -0.33, the wrong way round.
    EXPECT_GT(Controller().AngleMax(), Controller().AnglStop());
    EXPECT_LE(Controller().SpeedR(), 300.0f);
    EXPECT_TRUE(scene.platform.LogLines().Contains("is outside 0..1"));
    GloballObj::isRun = true;
    // The sweep goes past flat and past upright, so both ends where the throttle is held are
    // covered.
    for (float y = -1.5f; y <= 0.5f; y += 0.05f) {
        const float step = StepAt({0.0f, y, 0.0f});
        EXPECT_TRUE(std::isfinite(step)) << "y " << y;
        EXPECT_LE(step, speed * frameTime + 1e-5f) << "y " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, PlaerAccalOutOfRangeTest,
                         ::testing::Values(OutOfRangeCase{5.0f, -3.0f}, OutOfRangeCase{-2.0f, 7.0f},
                                           OutOfRangeCase{std::numeric_limits<float>::infinity(), -1e30f},
                                           // Values that, used as stored, would make the throttle's divisor 0.
                                           OutOfRangeCase{15.0f / 14.0f, 1.0f}));

TEST_F(PlaerAccalTest, AnUnknownSteeringModeSteersByTilt) {
    Prefs().SetInt("Control", 3);
    Start();
    // Joystick mode would have begun at once, so a controller that still waits is steering by
    // tilt.
    EXPECT_FALSE(Controller().IsBegin());
    EXPECT_FALSE(scene.JoystickShown());
    EXPECT_TRUE(scene.platform.LogLines().Contains("Control 3 is not 0 or 1; steering by tilt"));
}

TEST_F(PlaerAccalTest, AnAccelerometerThatIsNotANumberNeitherTurnsNorRunsNorWakes) {
    Start();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    scene.platform.SetAccelerometer({nan, nan, 0.0f});
    scene.platform.RunFrames(3);
    EXPECT_FALSE(Controller().IsBegin());
    scene.platform.SetAccelerometer({0.0f, wakingTilt, 0.0f});
    scene.platform.RunFrame();
    GloballObj::isRun = true;
    // Flat in y would mean full speed, so a NaN in x alone is enough to stop the move as well as
    // the turn.
    EXPECT_EQ(StepAt({nan, 0.0f, 0.0f}), 0.0f);
    EXPECT_EQ(scene.Heading(), 0.0f);
    // A NaN added to a position stays in every later sum, so one bad reading would lose the runner
    // for good.
    EXPECT_TRUE(scene.RunnerPosition().IsFinite());
}

}  // namespace
}  // namespace kite::game
