/*
 * Checks two-component vector arithmetic, comparison, length, angle and interpolation on inputs
 * whose results can be worked out by hand. Results that floats hold exactly are compared with
 * exact equality, while lengths and angles get a tolerance because roots and trigonometry round.
 */
#include "base/vector2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kite::base {
namespace {

TEST(Vector2Test, ArithmeticOperatorsWorkComponentWise) {
    const Vector2 a{1.0f, 2.0f};
    const Vector2 b{3.0f, -4.0f};
    EXPECT_EQ(a + b, Vector2(4.0f, -2.0f));
    EXPECT_EQ(a - b, Vector2(-2.0f, 6.0f));
    EXPECT_EQ(-a, Vector2(-1.0f, -2.0f));
    EXPECT_EQ(a * 2.0f, Vector2(2.0f, 4.0f));
    EXPECT_EQ(2.0f * a, Vector2(2.0f, 4.0f));
    EXPECT_EQ(b / 2.0f, Vector2(1.5f, -2.0f));

    // Each step starts from the previous result: a + b, back to b, tripled, then back to b. Small
    // whole numbers make the round trips exact.
    Vector2 c = a;
    c += b;
    EXPECT_EQ(c, Vector2(4.0f, -2.0f));
    c -= a;
    EXPECT_EQ(c, b);
    c *= 3.0f;
    EXPECT_EQ(c, Vector2(9.0f, -12.0f));
    c /= 3.0f;
    EXPECT_EQ(c, b);
}

TEST(Vector2Test, EqualityIsExact) {
    EXPECT_TRUE(Vector2(1.0f, 2.0f) == Vector2(1.0f, 2.0f));
    // 2.000001f is only a few float steps above 2, so a comparison with a tolerance such as 1e-5
    // would fail here. The next line does the same for x.
    EXPECT_TRUE(Vector2(1.0f, 2.0f) != Vector2(1.0f, 2.000001f));
    EXPECT_TRUE(Vector2(1.0f, 2.0f) != Vector2(1.000001f, 2.0f));
    EXPECT_EQ(Vector2(), Vector2::Zero());
    // Evaluated while compiling, so One(), the constructor and operator== must all stay constexpr.
    static_assert(Vector2::One() == Vector2(1.0f, 1.0f));
}

TEST(Vector2Test, LengthsAndNormalisation) {
    const Vector2 v{3.0f, 4.0f};
    EXPECT_FLOAT_EQ(v.Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(v.SqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(v.Normalized().x, 0.6f);
    EXPECT_FLOAT_EQ(v.Normalized().y, 0.8f);
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    // Too short for a float square, yet it still has a direction.
    EXPECT_FLOAT_EQ(Vector2(1e-30f, 0.0f).Normalized().x, 1.0f);
    // The squares, 9e60 and 1.6e61, exceed the float maximum of about 3.4e38, so summing them in
    // float would give infinity.
    EXPECT_FLOAT_EQ(Vector2(3e30f, 4e30f).Magnitude(), 5e30f);
    EXPECT_FLOAT_EQ(Vector2::Distance({1.0f, 1.0f}, {4.0f, 5.0f}), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::Dot({1.0f, 2.0f}, {3.0f, -4.0f}), -5.0f);
}

// Angles are in degrees. With x right and y up, a counterclockwise turn from the first vector to
// the second is positive.
struct AngleCase {
    Vector2 from;
    Vector2 to;
    float unsignedAngle = 0.0f;
    float signedAngle = 0.0f;
};

TEST(Vector2Test, AngleAndSignedAngle) {
    const AngleCase cases[] = {
        {{1.0f, 0.0f}, {0.0f, 1.0f}, 90.0f, 90.0f},
        {{0.0f, 1.0f}, {1.0f, 0.0f}, 90.0f, -90.0f},
        {{1.0f, 0.0f}, {1.0f, 0.0f}, 0.0f, 0.0f},
        {{1.0f, 0.0f}, {-1.0f, 0.0f}, 180.0f, 180.0f},
        {{1.0f, 0.0f}, {1.0f, 1.0f}, 45.0f, 45.0f},
        {{1.0f, 0.0f}, {1.0f, -1.0f}, 45.0f, -45.0f},
        {{1.0f, 0.0f}, {-1.0f, 1.0f}, 135.0f, 135.0f},
        {{2.0f, 0.0f}, {0.0f, -5.0f}, 90.0f, -90.0f},
        {{0.0f, -1.0f}, {-1.0f, 0.0f}, 90.0f, -90.0f},
        {{-1.0f, 0.0f}, {0.0f, -1.0f}, 90.0f, 90.0f},
        // Parallel vectors whose cosine rounds past 1 must not give NaN.
        {{1.0f, 1.0f}, {3.0f, 3.0f}, 0.0f, 0.0f},
        {{0.1f, 0.7f}, {0.2f, 1.4f}, 0.0f, 0.0f},
        {{0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f, 0.0f},
        {{1.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, 0.0f},
        {{0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, 0.0f},
    };
    for (const AngleCase& c : cases) {
        const float angle = Vector2::Angle(c.from, c.to);
        const float signedAngle = Vector2::SignedAngle(c.from, c.to);
        EXPECT_NEAR(angle, c.unsignedAngle, 1e-3f) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
        EXPECT_NEAR(signedAngle, c.signedAngle, 1e-3f)
            << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
        // Exact on purpose: the two functions must agree to the last bit, not just within the
        // table's tolerance.
        EXPECT_EQ(std::fabs(signedAngle), angle);
    }
}

TEST(Vector2Test, LerpClampsT) {
    const Vector2 a{0.0f, 10.0f};
    const Vector2 b{10.0f, 20.0f};
    EXPECT_EQ(Vector2::Lerp(a, b, 0.5f), Vector2(5.0f, 15.0f));
    // Unclamped, t = -1 would give (-10, 0) and t = 3 would give (30, 40).
    EXPECT_EQ(Vector2::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector2::Lerp(a, b, 3.0f), b);
}

}  // namespace
}  // namespace kite::base
