/*
 * Checks that FrameClock turns raw frame times into whole microseconds, limits each one to the
 * range from zero to maxFrameTime, and sums them without drift. Tests feed frames through Advance
 * and compare the last delta, the total time and the frame count. Because the total is an integer
 * sum of the rounded deltas, the comparisons are exact, even after 180000 frames.
 */
#include "engine/time/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kite::engine {
namespace {

struct ClampCase {
    const char* name = "";
    // In seconds, like raw; the expected value is in microseconds.
    float maxFrameTime = 0.1f;
    float raw = 0.0f;
    int64_t expectedMicros = 0;
};

const ClampCase clampCases[] = {
    {"fixed step", 0.1f, 0.02f, 20000},
    {"uneven", 0.1f, 0.016f, 16000},
    {"sixty hertz rounds to nearest", 0.1f, 1.0f / 60.0f, 16667},
    {"zero", 0.1f, 0.0f, 0},
    {"negative", 0.1f, -0.5f, 0},
    {"negative zero", 0.1f, -0.0f, 0},
    {"NaN", 0.1f, std::numeric_limits<float>::quiet_NaN(), 0},
    {"minus infinity", 0.1f, -std::numeric_limits<float>::infinity(), 0},
    {"exactly the limit", 0.1f, 0.1f, 100000},
    {"hitch", 0.1f, 0.25f, 100000},
    {"breakpoint", 0.1f, 30.0f, 100000},
    {"infinity", 0.1f, std::numeric_limits<float>::infinity(), 100000},
    {"below a microsecond", 0.1f, 1e-7f, 0},
    {"own limit", 0.05f, 0.07f, 50000},
    {"under own limit", 0.05f, 0.04f, 40000},
};

TEST(FrameClockTest, ClampsEachFrameTime) {
    for (const ClampCase& c : clampCases) {
        SCOPED_TRACE(c.name);
        FrameClock clock{FrameClockDef{.maxFrameTime = c.maxFrameTime}};
        // An ordinary frame goes first, so the checks below also show that a bad frame neither
        // disturbs the time already gathered nor goes uncounted.
        clock.Advance(0.02f);
        clock.Advance(c.raw);
        EXPECT_EQ(clock.DeltaMicros(), c.expectedMicros);
        // The float delta comes from the rounded microseconds, not from the raw input: a raw 1/60
        // s reads back as 0.016667.
        EXPECT_EQ(clock.DeltaTime(), static_cast<float>(static_cast<double>(c.expectedMicros) / 1e6));
        EXPECT_EQ(clock.TimeMicros(), 20000 + c.expectedMicros);
        EXPECT_EQ(clock.FrameCount(), 2);
    }
}

TEST(FrameClockTest, StartsAtZero) {
    const FrameClock clock;
    EXPECT_EQ(clock.TimeMicros(), 0);
    EXPECT_EQ(clock.Time(), 0.0);
    EXPECT_EQ(clock.DeltaTime(), 0.0f);
    EXPECT_EQ(clock.FrameCount(), 0);
}

TEST(FrameClockTest, FixedFrameTimeAddsUpExactly) {
    struct Case {
        float frame = 0.0f;
        int frames = 0;
        int64_t expectedMicros = 0;
        double expectedSeconds = 0.0;
    };
    const Case cases[] = {
        {0.02f, 50, 1000000, 1.0},         {0.02f, 180000, 3600000000, 3600.0},
        {0.016f, 1000, 16000000, 16.0},    {1.0f / 60.0f, 60, 1000020, 1.00002},
        {0.1f, 36000, 3600000000, 3600.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.frame);
        FrameClock clock;
        for (int i = 0; i < c.frames; ++i) {
            clock.Advance(c.frame);
        }
        EXPECT_EQ(clock.TimeMicros(), c.expectedMicros);
        EXPECT_EQ(clock.Time(), c.expectedSeconds);
        EXPECT_EQ(clock.FrameCount(), c.frames);
        // Equal frames round to equal deltas, so the division is exact: 1000020 / 60 = 16667.
        EXPECT_EQ(clock.DeltaMicros(), c.expectedMicros / c.frames);
    }
}

TEST(FrameClockTest, MixedFramesSumTheirClampedTimes) {
    const std::vector<float> frames = {0.016f, 0.5f, std::nanf(""), 0.033f, -1.0f, 0.001f};
    FrameClock clock;
    for (float frame : frames) {
        clock.Advance(frame);
    }
    // 16 + 100 (clamped) + 0 + 33 + 0 + 1 milliseconds.
    EXPECT_EQ(clock.TimeMicros(), 150000);
    EXPECT_EQ(clock.Time(), 0.15);
    // The delta belongs to the last frame alone, here 1 ms.
    EXPECT_EQ(clock.DeltaMicros(), 1000);
    EXPECT_EQ(clock.FrameCount(), 6);
}

TEST(FrameClockDeathTest, RejectsANonPositiveLimit) {
    EXPECT_DEATH(FrameClock(FrameClockDef{.maxFrameTime = 0.0f}), "assertion failed");
    // NaN is false in every ordered comparison, so a check that only refused limits <= 0 would let
    // it through.
    EXPECT_DEATH(FrameClock(FrameClockDef{.maxFrameTime = std::nanf("")}), "assertion failed");
}

}  // namespace
}  // namespace kite::engine
