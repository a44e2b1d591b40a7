/*
 * Checks three-component vector arithmetic, axis constants, products, lengths, angles, movement,
 * finiteness and text output. Most tests run a small table of inputs against hand-worked results,
 * comparing exactly where floats can hold the answer and within a tolerance where rounding enters.
 * The axis constants are tested against literal components and then serve as inputs to the cross
 * product and angle tables, so a wrong constant can make those fail too.
 */
#include "base/vector3.h"

#include <gtest/gtest.h>

#include <limits>

namespace kite::base {
namespace {

// Compares each component by absolute difference. The checks are non-fatal, so one call can report
// all three components, and a tolerance of 0 demands equal values.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vector3Test, ArithmeticOperatorsWorkComponentWise) {
    const Vector3 a{1.0f, 2.0f, 3.0f};
    const Vector3 b{-4.0f, 5.0f, 0.5f};
    EXPECT_EQ(a + b, Vector3(-3.0f, 7.0f, 3.5f));
    EXPECT_EQ(a - b, Vector3(5.0f, -3.0f, 2.5f));
    EXPECT_EQ(-a, Vector3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(a * 2.0f, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(2.0f * a, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(a / 2.0f, Vector3(0.5f, 1.0f, 1.5f));

    // Adding and subtracting a must land exactly on b; doubling and then dividing by 4 leaves half
    // of b.
    Vector3 c = a;
    c += b;
    c -= a;
    EXPECT_EQ(c, b);
    c *= 2.0f;
    c /= 4.0f;
    EXPECT_EQ(c, Vector3(-2.0f, 2.5f, 0.25f));
    // 3.0000002f rounds to the very next float above 3, so one step in z is enough to make vectors
    // unequal.
    EXPECT_TRUE(a != Vector3(1.0f, 2.0f, 3.0000002f));
}

TEST(Vector3Test, DirectionConstantsFollowTheWorldAxes) {
    struct Case {
        Vector3 actual;
        Vector3 expected;
    };
    const Case cases[] = {
        {Vector3::Zero(), {0.0f, 0.0f, 0.0f}},    {Vector3::One(), {1.0f, 1.0f, 1.0f}},
        {Vector3::Up(), {0.0f, 1.0f, 0.0f}},      {Vector3::Down(), {0.0f, -1.0f, 0.0f}},
        {Vector3::Forward(), {0.0f, 0.0f, 1.0f}}, {Vector3::Back(), {0.0f, 0.0f, -1.0f}},
        {Vector3::Right(), {1.0f, 0.0f, 0.0f}},   {Vector3::Left(), {-1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
    // Negating Down also negates its zeros, which still compare equal to zero.
    static_assert(Vector3::Up() == -Vector3::Down());
}

TEST(Vector3Test, CrossUsesTheRightHandFormula) {
    struct Case {
        Vector3 a;
        Vector3 b;
        Vector3 expected;
    };
    // The first three rows go round the axes in cyclic order, and the fourth swaps the operands
    // and flips the sign. The numeric row works out as (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6,
    // -3). Parallel vectors give zero.
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Up(), Vector3::Right(), Vector3::Back()},
        {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {-3.0f, 6.0f, -3.0f}},
        {{2.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected);
    }
}

TEST(Vector3Test, LengthsAndNormalisation) {
    const Vector3 v{2.0f, 3.0f, 6.0f};
    EXPECT_FLOAT_EQ(v.Magnitude(), 7.0f);
    EXPECT_FLOAT_EQ(v.SqrMagnitude(), 49.0f);
    ExpectNear(v.Normalized(), {2.0f / 7.0f, 3.0f / 7.0f, 6.0f / 7.0f}, 1e-7f);
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    // The square, 1e-60, underflows to 0 in float, yet the direction must come out as exactly Up.
    ExpectNear(Vector3(0.0f, 1e-30f, 0.0f).Normalized(), Vector3::Up(), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {3.0f, 4.0f, 7.0f}), 7.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot({1.0f, 2.0f, 3.0f}, {4.0f, -5.0f, 6.0f}), 12.0f);
    EXPECT_EQ(Vector3::Scale({1.0f, 2.0f, 3.0f}, {4.0f, -5.0f, 0.5f}), Vector3(4.0f, -10.0f, 1.5f));
}

TEST(Vector3Test, LerpClampsT) {
    const Vector3 a{0.0f, 10.0f, -2.0f};
    const Vector3 b{10.0f, 20.0f, 2.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5.0f, 15.0f, 0.0f));
    EXPECT_EQ(Vector3::Lerp(a, b, -0.5f), a);
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    // The same t without the clamp runs past b: z is -2 + 1.5 * 4 = 4.
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15.0f, 25.0f, 4.0f));
}

TEST(Vector3Test, AngleIsUnsignedDegrees) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float expected = 0.0f;
    };
    // Swapping the operands keeps 90, as the result has no sign. A zero vector has no direction
    // and gives 0.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90.0f},   {Vector3::Right(), Vector3::Forward(), 90.0f},
        {Vector3::Up(), Vector3::Down(), 180.0f},        {{1.0f, 1.0f, 0.0f}, Vector3::Right(), 45.0f},
        {{1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f}, 0.0f},  {Vector3::Zero(), Vector3::Up(), 0.0f},
        {{0.0f, 0.0f, 5.0f}, {0.0f, 3.0f, 3.0f}, 45.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-3f);
    }
}

TEST(Vector3Test, MoveTowardsAndProjectOnPlane) {
    ExpectNear(Vector3::MoveTowards({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 3.0f), {3.0f, 0.0f, 0.0f}, 1e-6f);
    // The target is 3 away and the step is 5, so the result must stop on the target instead of
    // overshooting.
    EXPECT_EQ(Vector3::MoveTowards({0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 2.0f}, 5.0f), Vector3(1.0f, 2.0f, 2.0f));
    // No distance and no step: dividing by the distance here would give NaN.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::One(), Vector3::One(), 0.0f), Vector3::One());
    // The normal has length 5, so its squared length must be divided out: the dot product is 10,
    // and 10 * 5 / 25 = 2 is taken from y. A zero normal, tested next, leaves the vector as it
    // was.
    EXPECT_EQ(Vector3::ProjectOnPlane({1.0f, 2.0f, 3.0f}, {0.0f, 5.0f, 0.0f}), Vector3(1.0f, 0.0f, 3.0f));
    EXPECT_EQ(Vector3::ProjectOnPlane({1.0f, 2.0f, 3.0f}, Vector3::Zero()), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Vector3Test, IsFiniteRejectsInfinityAndNanInAnyComponent) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3 v;
        bool expected = false;
    };
    // The last row is finite although its squares would overflow float, so a test based on the
    // squared length in float would wrongly reject it.
    const Case cases[] = {
        {{1.0f, 2.0f, 3.0f}, true}, {{inf, 0.0f, 0.0f}, false}, {{0.0f, -inf, 0.0f}, false},
        {{0.0f, 0.0f, nan}, false}, {{nan, 0.0f, 0.0f}, false}, {{3e38f, -3e38f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.IsFinite(), c.expected) << c.v.x << "," << c.v.y << "," << c.v.z;
    }
}

TEST(Vector3Test, ToStringWritesTheGameNumberFormat) {
    // Whole numbers carry no decimal point, and large ones switch to an upper-case E with a signed
    // two-digit exponent.
    EXPECT_EQ(Vector3(1.5f, -2.0f, 0.0f).ToString(), "(1.5, -2, 0)");
    EXPECT_EQ(Vector3(std::numeric_limits<float>::quiet_NaN(), 0.25f, 1e7f).ToString(), "(NaN, 0.25, 1E+07)");
}

}  // namespace
}  // namespace kite::base
