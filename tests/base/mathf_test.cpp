/*
 * Pins down the results of the scalar float helpers, largely with tables of inputs and expected
 * values that one loop runs through, printing the inputs on failure. Results that must equal an
 * argument or a fixed constant are compared exactly, and those that come out of rounding
 * arithmetic within a tolerance. The rows concentrate on edges: equal bounds, values on a limit,
 * negative inputs, infinities and NaN. LerpCase serves two tests, which read its fields
 * differently.
 */
#include "base/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kite::base {
namespace {

struct ClampCase {
    float v = 0.0f;
    float lo = 0.0f;
    float hi = 0.0f;
    float expected = 0.0f;
};

TEST(MathfTest, ClampKeepsValuesInsideTheBounds) {
    const ClampCase cases[] = {
        {5.0f, 0.0f, 10.0f, 5.0f},    {-1.0f, 0.0f, 10.0f, 0.0f},  {11.0f, 0.0f, 10.0f, 10.0f},
        {0.0f, 0.0f, 10.0f, 0.0f},    {10.0f, 0.0f, 10.0f, 10.0f}, {3.0f, 2.0f, 2.0f, 2.0f},
        {-7.5f, -5.0f, -1.0f, -5.0f},
    };
    // The row with lo and hi both 2 shows that equal bounds are legal and force the result onto
    // them: 3 becomes 2.
    for (const ClampCase& c : cases) {
        EXPECT_EQ(Clamp(c.v, c.lo, c.hi), c.expected) << c.v << " in " << c.lo << ".." << c.hi;
    }
    EXPECT_EQ(Clamp(-3, 0, 4), 0);
    EXPECT_EQ(Clamp(9, 0, 4), 4);
    EXPECT_EQ(Clamp(2, 0, 4), 2);
    // The lowest int has to be handled by comparison alone, because subtracting hi from it,
    // INT_MIN - 1, would overflow.
    EXPECT_EQ(Clamp(std::numeric_limits<int>::min(), -1, 1), -1);
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
}

#if defined(KITE_ASSERTS)
TEST(MathfDeathTest, ClampWithCrossedBoundsIsAProgrammerError) {
    EXPECT_DEATH(Clamp(1.0f, 2.0f, 1.0f), "lo <= hi");
    EXPECT_DEATH(Repeat(1.0f, 0.0f), "length > 0");
}
#endif

struct LerpCase {
    float a = 0.0f;
    float b = 0.0f;
    float t = 0.0f;
    float expected = 0.0f;
};

TEST(MathfTest, LerpClampsTButLerpUnclampedExtrapolates) {
    const LerpCase cases[] = {
        {0.0f, 10.0f, 0.5f, 5.0f},  {0.0f, 10.0f, 0.0f, 0.0f},  {0.0f, 10.0f, 1.0f, 10.0f},
        {0.0f, 10.0f, -1.0f, 0.0f}, {0.0f, 10.0f, 2.0f, 10.0f}, {4.0f, -4.0f, 0.25f, 2.0f},
    };
    for (const LerpCase& c : cases) {
        EXPECT_FLOAT_EQ(Lerp(c.a, c.b, c.t), c.expected) << c.a << " -> " << c.b << " at " << c.t;
    }
    EXPECT_FLOAT_EQ(LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(0.0f, 10.0f, -0.5f), -5.0f);
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // A range that runs downwards works too: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    // Equal ends would divide 0 by 0, so the result is fixed at 0 instead of NaN.
    EXPECT_EQ(InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(MathfTest, MoveTowardsStepsWithoutOvershooting) {
    const LerpCase cases[] = {
        // a = current, b = target, t = max delta.
        {0.0f, 10.0f, 3.0f, 3.0f},   {0.0f, 10.0f, 20.0f, 10.0f}, {10.0f, 0.0f, 3.0f, 7.0f},   {5.0f, 5.0f, 1.0f, 5.0f},
        {0.0f, 10.0f, 10.0f, 10.0f}, {0.0f, 10.0f, -2.0f, -2.0f}, {-1.0f, -4.0f, 1.5f, -2.5f},
    };
    // A step longer than the distance lands on the target, while a negative one walks away from
    // it: from 0 towards 10 by -2 gives -2.
    for (const LerpCase& c : cases) {
        EXPECT_FLOAT_EQ(MoveTowards(c.a, c.b, c.t), c.expected) << c.a << " -> " << c.b << " by " << c.t;
    }
}

struct RepeatCase {
    float t = 0.0f;
    float length = 0.0f;
    float expected = 0.0f;
};

TEST(MathfTest, RepeatWrapsIntoHalfOpenRange) {
    const RepeatCase cases[] = {
        {370.0f, 360.0f, 10.0f},
        {-10.0f, 360.0f, 350.0f},
        {360.0f, 360.0f, 0.0f},
        {0.0f, 360.0f, 0.0f},
        {725.0f, 360.0f, 5.0f},
        {2.5f, 1.0f, 0.5f},
        {-0.25f, 1.0f, 0.75f},
        {-720.0f, 360.0f, 0.0f},
        // 360 - 1e-6 rounds to 360 in float, which must not escape the range.
        {-1e-6f, 360.0f, 0.0f},
    };
    for (const RepeatCase& c : cases) {
        const float wrapped = Repeat(c.t, c.length);
        EXPECT_NEAR(wrapped, c.expected, 1e-4f) << c.t << " mod " << c.length;
        // EXPECT_NEAR alone would accept -0.00005 where 0 is expected, so the half-open range is
        // checked without slack.
        EXPECT_GE(wrapped, 0.0f);
        EXPECT_LT(wrapped, c.length);
    }
}

struct DeltaAngleCase {
    float a = 0.0f;
    float b = 0.0f;
    float expected = 0.0f;
};

TEST(MathfTest, DeltaAngleTakesTheShortWay) {
    const DeltaAngleCase cases[] = {
        {10.0f, 30.0f, 20.0f},   {30.0f, 10.0f, -20.0f},  {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f},
        {0.0f, 180.0f, 180.0f},  {0.0f, -180.0f, 180.0f}, {720.0f, 45.0f, 45.0f},  {0.0f, 190.0f, -170.0f},
        {-90.0f, 90.0f, 180.0f}, {5.0f, 5.0f, 0.0f},      {0.0f, 181.0f, -179.0f},
    };
    for (const DeltaAngleCase& c : cases) {
        const float delta = DeltaAngle(c.a, c.b);
        EXPECT_NEAR(delta, c.expected, 1e-4f) << c.a << " to " << c.b;
        // The range is open at -180 and closed at 180, so a half turn has one spelling: 0 to -180
        // gives 180. Going from 0 to 190 wraps to 190 - 360 = -170.
        EXPECT_GT(delta, -180.0f);
        EXPECT_LE(delta, 180.0f);
    }
}

TEST(MathfTest, SignCountsZeroAsPositive) {
    EXPECT_EQ(Sign(3.0f), 1.0f);
    EXPECT_EQ(Sign(-0.5f), -1.0f);
    EXPECT_EQ(Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so a sign taken from a comparison gives 1, whereas one
    // read from the sign bit would give -1.
    EXPECT_EQ(Sign(-0.0f), 1.0f);
}

struct ApproxCase {
    float a = 0.0f;
    float b = 0.0f;
    bool expected = false;
};

TEST(MathfTest, ApproximatelyEqualScalesWithMagnitude) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ApproxCase cases[] = {
        {1.0f, 1.0f, true},   {1.0f, 1.000001f, true},    {1.0f, 1.0001f, false},    {0.0f, 1e-6f, true},
        {0.0f, 1e-4f, false}, {1000.0f, 1000.001f, true}, {1000.0f, 1000.1f, false}, {-2.0f, -2.000001f, true},
        {inf, inf, true},     {inf, -inf, false},         {nan, nan, false},         {1e30f, 1.000001e30f, true},
    };
    // A fixed tolerance could not satisfy the table: 1000 against 1000.001 differs by 0.001 and
    // passes, 0 against 0.0001 differs by less and fails. Equal infinities need a direct
    // comparison, since inf - inf is NaN.
    for (const ApproxCase& c : cases) {
        EXPECT_EQ(ApproximatelyEqual(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
    EXPECT_TRUE(ApproximatelyEqual(1.0f, 1.05f, 0.1f));
}

TEST(MathfTest, AngleConstantsConvertBothWays) {
    EXPECT_FLOAT_EQ(180.0f * deg2Rad, pi);
    EXPECT_FLOAT_EQ(pi * rad2Deg, 180.0f);
    EXPECT_FLOAT_EQ(std::sin(90.0f * deg2Rad), 1.0f);
}

}  // namespace
}  // namespace kite::base
