#include "engine/time/fixed_stepper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "engine/time/frame_clock.h"

namespace kite::engine {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

struct SequenceCase {
    const char* name = "";
    FixedStepperDef def;
    std::vector<float> frames;
    std::vector<int> expectedSteps;
    int64_t expectedRemainder = 0;
    int64_t expectedDropped = 0;
};

const SequenceCase sequenceCases[] = {
    // 16 ms stays; 49 ms is two steps and 9 ms; 59 ms is two and 19 ms; 20 ms is one and nothing.
    {"uneven frames", {}, {0.016f, 0.033f, 0.05f, 0.001f}, {0, 2, 2, 1}, 0, 0},
    {"remainder carries", {}, {0.03f, 0.03f, 0.03f, 0.03f}, {1, 2, 1, 2}, 0, 0},
    {"half steps", {}, {0.01f, 0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1, 0}, 10000, 0},
    // 1/60 s is 16667 microseconds, so each frame leaves 3333 less behind: 16667, 13334, 10001, 6668, 3335, 2.
    {"sixty hertz", {}, std::vector<float>(6, 1.0f / 60.0f), {0, 1, 1, 1, 1, 1}, 2, 0},
    {"one step per frame", {}, std::vector<float>(5, 0.02f), {1, 1, 1, 1, 1}, 0, 0},
    // Ten steps are due; eight run, two are dropped, and the next frame starts from nothing.
    {"cap", {}, {0.2f, 0.005f}, {8, 0}, 5000, 2},
    // 8.75 steps fit under the cap: nothing is dropped and the three quarters carry.
    {"under the cap", {}, {0.175f, 0.005f}, {8, 1}, 0, 0},
    // 9.5 steps: one whole step is dropped, the half still carries.
    {"cap keeps the part step", {}, {0.19f, 0.01f}, {8, 1}, 0, 1},
    {"bad frames", {}, {-0.02f, nan, 0.02f, -infinity, 0.0f}, {0, 0, 1, 0, 0}, 0, 0},
    // An infinite frame counts as an hour: 180000 steps are due, eight run.
    {"infinite frame", {}, {infinity, 0.02f}, {8, 1}, 0, 179992},
    {"own step and cap", {.step = 1.0f / 60.0f, .maxStepsPerFrame = 2}, {0.05f, 0.05f}, {2, 2}, 16665, 1},
    {"own step 0.05", {.step = 0.05f, .maxStepsPerFrame = 8}, {0.016f, 0.033f, 0.05f, 0.001f}, {0, 0, 1, 1}, 0, 0},
};

TEST(FixedStepperTest, StepsOverUnevenFrames) {
    for (const SequenceCase& c : sequenceCases) {
        SCOPED_TRACE(c.name);
        FixedStepper stepper{c.def};
        std::vector<int> steps;
        for (float frame : c.frames) {
            steps.push_back(stepper.Advance(frame));
        }
        EXPECT_EQ(steps, c.expectedSteps);
        EXPECT_EQ(stepper.RemainderMicros(), c.expectedRemainder);
        EXPECT_EQ(stepper.DroppedSteps(), c.expectedDropped);
    }
}

TEST(FixedStepperTest, DoesNotDriftOverLongRuns) {
    struct Case {
        float frame = 0.0f;
        int frames = 0;
        int expectedTotal = 0;
        int64_t expectedRemainder = 0;
    };
    const Case cases[] = {
        {0.02f, 100000, 100000, 0},
        {0.01f, 100000, 50000, 0},
        {0.016f, 1250, 1000, 0},
        // 60 frames of 16667 microseconds are one second and 20 microseconds.
        {1.0f / 60.0f, 60, 50, 20},
        {0.033f, 1000, 1650, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.frame);
        FixedStepper stepper;
        int total = 0;
        int most = 0;
        for (int i = 0; i < c.frames; ++i) {
            const int steps = stepper.Advance(c.frame);
            total += steps;
            most = std::max(most, steps);
        }
        EXPECT_EQ(total, c.expectedTotal);
        EXPECT_EQ(stepper.RemainderMicros(), c.expectedRemainder);
        EXPECT_EQ(stepper.DroppedSteps(), 0);
        // Steady frames never bunch up: no frame runs more steps than its length can hold, rounded up.
        EXPECT_LE(most, static_cast<int>(c.frame / 0.02f) + 1);
    }
}

TEST(FixedStepperTest, FollowsTheFrameClockInMicroseconds) {
    FrameClock clock;
    FixedStepper stepper;
    const std::vector<float> frames = {0.016f, 0.5f, 0.033f, 0.011f, nan};
    std::vector<int> steps;
    for (float frame : frames) {
        clock.Advance(frame);
        steps.push_back(stepper.AdvanceMicros(clock.DeltaMicros()));
    }
    // The 0.5 s hitch reaches the stepper as the clock's 0.1 s: five steps, under the cap.
    const std::vector<int> expected = {0, 5, 2, 1, 0};
    EXPECT_EQ(steps, expected);
    const int total = std::accumulate(steps.begin(), steps.end(), 0);
    EXPECT_EQ(static_cast<int64_t>(total) * stepper.StepMicros() + stepper.RemainderMicros(), clock.TimeMicros());
}

TEST(FixedStepperTest, ReportsItsStep) {
    const FixedStepper standard;
    EXPECT_EQ(standard.Step(), 0.02f);
    EXPECT_EQ(standard.StepMicros(), 20000);
    const FixedStepper custom{FixedStepperDef{.step = 0.005f}};
    EXPECT_EQ(custom.Step(), 0.005f);
    EXPECT_EQ(custom.StepMicros(), 5000);
    EXPECT_EQ(FixedStepper{}.AdvanceMicros(-5), 0);
}

TEST(FixedStepperDeathTest, RejectsBadDefs) {
    EXPECT_DEATH(FixedStepper(FixedStepperDef{.step = 0.0f}), "assertion failed");
    EXPECT_DEATH(FixedStepper(FixedStepperDef{.step = 0.02f, .maxStepsPerFrame = 0}), "assertion failed");
}

}  // namespace
}  // namespace kite::engine
