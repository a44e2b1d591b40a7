/*
 * Pins down the rotation conventions and numerical limits of Quaternion in a frame where x is
 * right, y up and z forward, with angles in degrees. Expected results are mostly stated as what a
 * rotation does to a direction, or as the angle between two rotations, because q and -q are the
 * same rotation and comparing components would tell them apart. The shared helpers compare vectors
 * by component and Euler angles modulo a full turn, and check the range of angles read back. Exact
 * equality is kept for identities, fallbacks and results that are returned unchanged.
 */
#include "base/quaternion.h"

#include "base/mathf.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>

namespace kite::base {
namespace {

constexpr float vectorTolerance = 1e-5f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = vectorTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Euler angles compared as angles, so 359.9999 matches 0.
void ExpectSameAngles(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(DeltaAngle(actual.x, expected.x), 0.0f, tolerance) << "x " << actual.x << " vs " << expected.x;
    EXPECT_NEAR(DeltaAngle(actual.y, expected.y), 0.0f, tolerance) << "y " << actual.y << " vs " << expected.y;
    EXPECT_NEAR(DeltaAngle(actual.z, expected.z), 0.0f, tolerance) << "z " << actual.z << " vs " << expected.z;
}

// Each angle read back has one spelling in 0 up to but not including 360: -30 is expected as 330
// and a full turn as 0.
void ExpectInReadBackRange(Vector3 angles) {
    for (const float component : {angles.x, angles.y, angles.z}) {
        EXPECT_TRUE(std::isfinite(component));
        EXPECT_GE(component, 0.0f);
        EXPECT_LT(component, 360.0f);
    }
}

float Length(Quaternion q) {
    return std::sqrt(Quaternion::Dot(q, q));
}

struct RotateCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

TEST(QuaternionTest, EulerTurnsAboutZThenXThenY) {
    const RotateCase cases[] = {
        // Headings: positive turns clockwise seen from above, forward toward east.
        {{0.0f, 90.0f, 0.0f}, Vector3::Forward(), {1.0f, 0.0f, 0.0f}},
        {{0.0f, -90.0f, 0.0f}, Vector3::Forward(), {-1.0f, 0.0f, 0.0f}},
        {{0.0f, 270.0f, 0.0f}, Vector3::Forward(), {-1.0f, 0.0f, 0.0f}},
        {{0.0f, 180.0f, 0.0f}, Vector3::Forward(), {0.0f, 0.0f, -1.0f}},
        {{0.0f, 30.0f, 0.0f}, Vector3::Forward(), {0.5f, 0.0f, 0.8660254f}},
        {{0.0f, 90.0f, 0.0f}, Vector3::Right(), {0.0f, 0.0f, -1.0f}},
        {{0.0f, 90.0f, 0.0f}, Vector3::Up(), Vector3::Up()},
        // Roll and pitch: positive z turns right into up, positive x tips the nose down.
        {{0.0f, 0.0f, 90.0f}, Vector3::Right(), {0.0f, 1.0f, 0.0f}},
        {{90.0f, 0.0f, 0.0f}, Vector3::Forward(), {0.0f, -1.0f, 0.0f}},
        {{90.0f, 0.0f, 0.0f}, Vector3::Up(), {0.0f, 0.0f, 1.0f}},
        // The order: z before x (Rx*Rz*right is +z, Rz*Rx*right would be +y) and z before y.
        {{90.0f, 0.0f, 90.0f}, Vector3::Right(), {0.0f, 0.0f, 1.0f}},
        {{0.0f, 90.0f, 90.0f}, Vector3::Right(), {0.0f, 1.0f, 0.0f}},
        // And x before y: the pitched nose stays down whatever the heading.
        {{90.0f, 90.0f, 0.0f}, Vector3::Forward(), {0.0f, -1.0f, 0.0f}},
        {{90.0f, 90.0f, 0.0f}, Vector3::Up(), {1.0f, 0.0f, 0.0f}},
    };
    // For Euler(90, 90, 0) applied to up, z does nothing, the 90 about x takes up to forward, and
    // the 90 about y takes forward to right, hence (1, 0, 0). Turning about y first would leave up
    // in place, and x would then give forward.
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
        EXPECT_NEAR(Length(Quaternion::Euler(c.euler)), 1.0f, 1e-6f);
    }
}

TEST(QuaternionTest, EulerIsTheProductOfAxisTurns) {
    // Products apply right to left, so the z turn is written last and acts first. Euler takes its
    // arguments as x, y, z, which is not the order of the turns. Components are compared directly
    // here, so the overall sign has to match too.
    const Quaternion composed = Quaternion::AngleAxis(40.0f, Vector3::Up()) *
                                Quaternion::AngleAxis(30.0f, Vector3::Right()) *
                                Quaternion::AngleAxis(50.0f, Vector3::Forward());
    const Quaternion euler = Quaternion::Euler(30.0f, 40.0f, 50.0f);
    EXPECT_NEAR(euler.x, composed.x, 1e-6f);
    EXPECT_NEAR(euler.y, composed.y, 1e-6f);
    EXPECT_NEAR(euler.z, composed.z, 1e-6f);
    EXPECT_NEAR(euler.w, composed.w, 1e-6f);
    EXPECT_EQ(Quaternion::Euler(0.0f, 0.0f, 0.0f), Quaternion::Identity());
}

TEST(QuaternionTest, HeadingReadsBackInZeroTo360) {
    const Vector3 angles = Quaternion::Euler(0.0f, -144.9f, 0.0f).EulerAngles();
    // Checked as a plain number first: -144.9 + 360 = 215.1. The angle comparison below would also
    // accept -144.9.
    EXPECT_NEAR(angles.y, 215.1f, 1e-3f);
    ExpectSameAngles(angles, {0.0f, 215.1f, 0.0f}, 1e-3f);
    ExpectInReadBackRange(angles);
}

TEST(QuaternionTest, EulerAnglesRoundTripAwayFromThePoles) {
    const Vector3 cases[] = {
        {0.0f, 0.0f, 0.0f},      {10.0f, 20.0f, 30.0f}, {-45.0f, 100.0f, 200.0f}, {80.0f, 350.0f, 10.0f},
        {300.0f, 45.0f, 359.0f}, {45.0f, 45.0f, 45.0f}, {-80.0f, -170.0f, 90.0f}, {5.0f, 180.0f, 180.0f},
        {0.0f, 215.1f, 0.0f},    {0.0f, 359.9f, 0.0f},  {89.0f, 123.0f, 321.0f},  {-89.0f, 10.0f, 250.0f},
        {12.5f, 0.0f, 179.0f},   {0.0f, 0.0f, -30.0f},  {-30.0f, 0.0f, 0.0f},     {60.0f, 720.0f + 33.0f, -400.0f},
    };
    // In the table x stays strictly within -90..90 once wrapped, 300 being -60, so the three
    // angles are unique up to full turns. {60, 753, -400} reads back as about {60, 33, 320}.
    for (const Vector3& angles : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << angles.x << ", " << angles.y << ", " << angles.z << ")");
        const Vector3 readBack = Quaternion::Euler(angles).EulerAngles();
        ExpectInReadBackRange(readBack);
        // The tolerance leaves room for rounding in y and z, which is magnified as x nears a pole,
        // as in the rows with 89 and -89.
        ExpectSameAngles(readBack, angles, 2e-3f);
    }
}

TEST(QuaternionTest, EulerAnglesAtAndBeyondThePolesGiveTheSameRotation) {
    struct Case {
        Vector3 angles;
        Vector3 expected;
    };
    const Case cases[] = {
        // Straight down or up only fixes y - z (x = 90) or y + z (x = 270); z reads as 0.
        {{90.0f, 30.0f, 40.0f}, {90.0f, 350.0f, 0.0f}},
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
        {{-90.0f, 10.0f, 20.0f}, {270.0f, 30.0f, 0.0f}},
        {{270.0f, 200.0f, 100.0f}, {270.0f, 300.0f, 0.0f}},
        // Past the pole the same rotation reads back with x folded into -90..90.
        {{100.0f, 20.0f, 30.0f}, {80.0f, 200.0f, 210.0f}},
        {{180.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 180.0f}},
    };
    // At x = 90, y = 30 and z = 40 leave only y - z = -10, read as 350. Past the pole, x = 100
    // folds to 180 - 100 = 80, and y and z each gain 180, giving 200 and 210.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.angles.x << ", " << c.angles.y << ", " << c.angles.z << ")");
        const Quaternion q = Quaternion::Euler(c.angles);
        const Vector3 readBack = q.EulerAngles();
        ExpectInReadBackRange(readBack);
        ExpectSameAngles(readBack, c.expected, 1e-3f);
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(readBack), q), 1e-3f);
    }
    // Right beside the pole the split between y and z is ill-conditioned; the rotation itself must survive.
    const Vector3 nearPoles[] = {
        {89.99f, 10.0f, 20.0f}, {90.001f, 70.0f, 5.0f}, {-89.995f, 300.0f, 45.0f}, {89.9999f, 10.0f, 20.0f}};
    // Only the rebuilt rotation is checked, because a tiny rounding error here can move a large
    // amount between y and z while their combined turn stays the same.
    for (const Vector3& angles : nearPoles) {
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 readBack = q.EulerAngles();
        ExpectInReadBackRange(readBack);
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(readBack), q), 1e-3f) << angles.x;
    }
}

TEST(QuaternionTest, EulerAnglesNeverGiveNanOnRoundingAtThePoles) {
    const Quaternion cases[] = {
        {0.7071068f, 0.0f, 0.0f, 0.7071068f},    {0.70710677f, 0.0f, 0.0f, 0.70710683f},
        {-0.7071068f, 0.0f, 0.0f, 0.7071068f},   {0.5f, 0.5f, -0.5f, 0.5f},
        {0.50000006f, 0.5f, -0.5f, 0.49999997f}, {2.0f, 0.0f, 0.0f, 2.0f},
        {0.0f, 0.0f, 0.0f, 1.0000001f},
    };
    // For {x, 0, 0, w} the sine of the pitch is 2 * x * w. With 0.7071068 twice this rounds to
    // just above 1, where asin yields NaN, so it can't go into asin as it is. {2, 0, 0, 2} gives 8
    // and needs dividing by its squared length, also 8.
    for (const Quaternion& q : cases) {
        SCOPED_TRACE(testing::Message() << q.x << ", " << q.y << ", " << q.z << ", " << q.w);
        const Vector3 readBack = q.EulerAngles();
        ExpectInReadBackRange(readBack);
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(readBack), q), 1e-3f);
    }
}

TEST(QuaternionTest, ComposingOnTheRightTurnsAboutTheObjectsOwnAxes) {
    // Facing east, then pitching 90 about its own right axis (which now points south) tips the nose to the
    // ground and its top toward east.
    const Quaternion heading = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // The right factor acts on the vector first: forward pitches to down, and the heading then
    // leaves down where it is.
    const Quaternion turned = heading * Quaternion::Euler(90.0f, 0.0f, 0.0f);
    ExpectNear(turned * Vector3::Forward(), Vector3::Down());
    ExpectNear(turned * Vector3::Up(), Vector3::Right());
    ExpectNear(turned * Vector3::Right(), Vector3::Back());
    EXPECT_LT(Quaternion::Angle(turned, Quaternion::Euler(90.0f, 90.0f, 0.0f)), 1e-3f);

    // On the left the pitch is about world x, which for an east-facing object is a roll: the nose stays east.
    const Quaternion worldTurn = Quaternion::Euler(90.0f, 0.0f, 0.0f) * heading;
    // The heading first takes forward to east, the axis of the world pitch, so the pitch can't
    // move it. Up is untouched by the heading and then tips to forward.
    ExpectNear(worldTurn * Vector3::Forward(), Vector3::Right());
    ExpectNear(worldTurn * Vector3::Up(), Vector3::Forward());

    // Two own-axis heading changes add up.
    const Quaternion twice = heading * Quaternion::Euler(0.0f, 45.0f, 0.0f);
    EXPECT_NEAR(twice.EulerAngles().y, 135.0f, 1e-3f);
}

TEST(QuaternionTest, ProductAppliesTheRightHandSideFirst) {
    const Quaternion a = Quaternion::Euler(10.0f, 70.0f, -20.0f);
    const Quaternion b = Quaternion::Euler(-35.0f, 5.0f, 80.0f);
    const Vector3 vectors[] = {{1.0f, 0.0f, 0.0f}, {0.3f, -2.0f, 5.0f}, {-1.0f, 1.0f, 1.0f}};
    for (const Vector3& v : vectors) {
        // Composing two turns and then applying the result has to match applying b and then a.
        // Swapping the factors would fail, as turns about different axes do not commute in
        // general.
        ExpectNear((a * b) * v, a * (b * v));
        EXPECT_NEAR((a * v).Magnitude(), v.Magnitude(), 1e-5f);
    }
    const Quaternion identity = Quaternion::Identity();
    EXPECT_EQ(identity * a, a);
    EXPECT_EQ(identity * Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(QuaternionTest, AngleAxis) {
    struct Case {
        float degrees = 0.0f;
        Vector3 axis;
        Vector3 expectedForward;
    };
    const Case cases[] = {
        {90.0f, Vector3::Up(), {1.0f, 0.0f, 0.0f}},
        {90.0f, {0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {-90.0f, Vector3::Up(), {-1.0f, 0.0f, 0.0f}},
        {90.0f, Vector3::Down(), {-1.0f, 0.0f, 0.0f}},
        {180.0f, Vector3::Right(), {0.0f, 0.0f, -1.0f}},
        {90.0f, Vector3::Forward(), {0.0f, 0.0f, 1.0f}},
        // A third of a turn about the diagonal cycles the axes: z onto x.
        {120.0f, {1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " about " << c.axis.x << "," << c.axis.y << "," << c.axis.z);
        // The axis gives a direction only: (0, 5, 0) acts like up, down reverses the turn, and a
        // forward axis leaves forward in place.
        ExpectNear(Quaternion::AngleAxis(c.degrees, c.axis) * Vector3::Forward(), c.expectedForward);
    }
    const Quaternion quarter = Quaternion::AngleAxis(90.0f, Vector3::Up());
    EXPECT_NEAR(quarter.x, 0.0f, 1e-7f);
    // The components hold the half angle: sin 45 and cos 45 are both sqrt(0.5) for a turn of 90.
    EXPECT_NEAR(quarter.y, std::sqrt(0.5f), 1e-7f);
    EXPECT_NEAR(quarter.z, 0.0f, 1e-7f);
    EXPECT_NEAR(quarter.w, std::sqrt(0.5f), 1e-7f);
    // A zero axis has no direction to normalize, so it means no turn.
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::Zero()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::AngleAxis(0.0f, Vector3::Right()), Quaternion::Identity());
}

TEST(QuaternionTest, LookRotationAimsForwardAndKeepsUpAsFarAsPossible) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Vector3 expectedUp;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, Vector3::Up(), Vector3::Up()},
        {{1.0f, 0.0f, 0.0f}, Vector3::Up(), Vector3::Up()},
        {{0.0f, 0.0f, -3.0f}, Vector3::Up(), Vector3::Up()},
        {{1.0f, 1.0f, 0.0f}, Vector3::Up(), {-0.70710678f, 0.70710678f, 0.0f}},
        {{0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f}, {0.70710678f, 0.70710678f, 0.0f}},
        {{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 5.0f}, Vector3::Up()},
        {{2.0f, -1.0f, 4.0f}, {0.0f, 10.0f, 0.0f}, {0.0975900f, 0.9759001f, 0.1951800f}},
        {{0.0f, 0.0f, 1.0f}, Vector3::Down(), Vector3::Down()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::Forward(), c.forward.Normalized());
        // The expected up is the requested one with its part along forward removed. For forward
        // (1, 1, 0) and up (0, 1, 0), that leaves (0, 1, 0) - 0.5 * (1, 1, 0) = (-0.5, 0.5, 0),
        // normalized to (-0.707, 0.707, 0).
        ExpectNear(q * Vector3::Up(), c.expectedUp);
        EXPECT_NEAR(Length(q), 1.0f, 1e-6f);
    }
    ExpectSameAngles(Quaternion::LookRotation({1.0f, 0.0f, 0.0f}).EulerAngles(), {0.0f, 90.0f, 0.0f}, 1e-3f);
    // With up left out the result stays level, and the heading is atan2(x, z): atan2(-1, -1) is
    // -135, or 225.
    ExpectSameAngles(Quaternion::LookRotation({-1.0f, 0.0f, -1.0f}).EulerAngles(), {0.0f, 225.0f, 0.0f}, 1e-3f);
}

TEST(QuaternionTest, LookRotationDegenerateInputs) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero(), Vector3::Right()), Quaternion::Identity());
    // Forward along up, or no up at all, still aims forward.
    const Vector3 forwards[] = {Vector3::Up(), {0.0f, -5.0f, 0.0f}, {0.0f, 1.0f, 1e-9f}};
    // The cross product of up and forward vanishes here, or is about 1e-9 long in the last row, so
    // it can't supply a dependable right axis. The roll is left open: only the aim and the unit
    // length are checked.
    for (const Vector3& forward : forwards) {
        const Quaternion q = Quaternion::LookRotation(forward);
        ExpectNear(q * Vector3::Forward(), forward.Normalized());
        EXPECT_NEAR(Length(q), 1.0f, 1e-6f);
    }
    ExpectNear(Quaternion::LookRotation({1.0f, 0.0f, 0.0f}, Vector3::Zero()) * Vector3::Forward(), Vector3::Right());
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right()},     {{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 2.0f}},
        {{0.0f, 0.0f, 2.0f}, {0.0f, 7.0f, 0.0f}},   {Vector3::Right(), Vector3::Right()},
        {Vector3::Forward(), Vector3::Back()},      {Vector3::Up(), {0.0f, -3.0f, 0.0f}},
        {{1.0f, 1.0f, 0.0f}, {-1.0f, -1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z << " -> " << c.to.x << ","
                                        << c.to.y << "," << c.to.z);
        // Opposite directions are the hard rows: their cross product is zero and gives no axis,
        // yet the turn must still be 180. Lengths do not matter, as (0, 0, 2) onto (0, 7, 0)
        // shows.
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectNear(q * c.from.Normalized(), c.to.Normalized());
        EXPECT_NEAR(Length(q), 1.0f, 1e-6f);
        // The shortest turn is exactly the angle between them.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-3f);
    }
    // A reversed heading turns about up, keeping the top side up.
    ExpectNear(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Up(), Vector3::Up());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Up(), Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, InverseAndNormalized) {
    const Quaternion q = Quaternion::Euler(20.0f, -110.0f, 35.0f);
    const Vector3 v{1.0f, -2.0f, 0.5f};
    ExpectNear(q.Inverse() * (q * v), v);
    EXPECT_LT(Quaternion::Angle(q * q.Inverse(), Quaternion::Identity()), 1e-3f);

    // A scaled quaternion still inverts to the reverse rotation.
    const Quaternion scaled{q.x * 2.0f, q.y * 2.0f, q.z * 2.0f, q.w * 2.0f};
    // The inverse has to divide the conjugate by the squared length, here 4. With the conjugate
    // alone the product would have w = 4 instead of 1.
    const Quaternion product = scaled * scaled.Inverse();
    EXPECT_NEAR(product.w, 1.0f, 1e-6f);
    EXPECT_NEAR(Length(scaled.Normalized()), 1.0f, 1e-6f);
    EXPECT_LT(Quaternion::Angle(scaled.Normalized(), q), 1e-3f);

    const Quaternion zero{0.0f, 0.0f, 0.0f, 0.0f};
    // A length of zero can't be divided by, so both operations fall back to the identity.
    EXPECT_EQ(zero.Normalized(), Quaternion::Identity());
    EXPECT_EQ(zero.Inverse(), Quaternion::Identity());
    EXPECT_EQ((Quaternion{0.0f, 0.0f, 0.0f, 2.0f}).Normalized(), Quaternion::Identity());
}

TEST(QuaternionTest, AngleBetweenRotations) {
    struct Case {
        Quaternion a;
        Quaternion b;
        float expected = 0.0f;
    };
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    const Case cases[] = {
        {Quaternion::Identity(), Quaternion::Euler(0.0f, 90.0f, 0.0f), 90.0f},
        {Quaternion::Euler(0.0f, 10.0f, 0.0f), Quaternion::Euler(0.0f, 350.0f, 0.0f), 20.0f},
        {Quaternion::Identity(), Quaternion::AngleAxis(180.0f, Vector3::Up()), 180.0f},
        {Quaternion::Identity(), Quaternion::AngleAxis(270.0f, Vector3::Right()), 90.0f},
        // q and -q are one rotation.
        {q, {-q.x, -q.y, -q.z, -q.w}, 0.0f},
        {q, q, 0.0f},
        {q, q * Quaternion::AngleAxis(33.0f, {1.0f, -1.0f, 2.0f}), 33.0f},
        // Tiny angles stay resolved.
        {Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Up()), 0.01f},
    };
    // The angle is the shorter way round, so 270 counts as 90 and headings 10 and 350 are 20
    // apart. For 0.01 degrees the cosine of the half angle rounds to 1 in float, so an arc cosine
    // of the dot product would report 0.
    for (const Case& c : cases) {
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.expected, 1e-3f) << "expected " << c.expected;
        EXPECT_NEAR(Quaternion::Angle(c.b, c.a), c.expected, 1e-3f) << "expected " << c.expected;
    }
}

TEST(QuaternionTest, SlerpFollowsTheShorterArcAtConstantSpeed) {
    struct Case {
        float fromHeading = 0.0f;
        float toHeading = 0.0f;
        float t = 0.0f;
        float expectedHeading = 0.0f;
    };
    const Case cases[] = {
        {0.0f, 90.0f, 0.5f, 45.0f},     {0.0f, 90.0f, 0.25f, 22.5f},    {0.0f, 90.0f, 0.0f, 0.0f},
        {0.0f, 90.0f, 1.0f, 90.0f},     {0.0f, 90.0f, -1.0f, 0.0f},     {0.0f, 90.0f, 2.0f, 90.0f},
        {10.0f, 350.0f, 0.5f, 0.0f},    {350.0f, 10.0f, 0.25f, 355.0f}, {0.0f, 170.0f, 0.5f, 85.0f},
        {30.0f, 30.0001f, 0.5f, 30.0f},
    };
    // t is clamped to 0..1, and 10 to 350 at half way is 0, not 180. The quarter row tests the
    // constant speed: 22.5, where a normalized linear blend would give about 21.6. For the nearly
    // equal pair the usual slerp formula would divide by a sine close to zero.
    for (const Case& c : cases) {
        const Quaternion result = Quaternion::Slerp(Quaternion::Euler(0.0f, c.fromHeading, 0.0f),
                                                    Quaternion::Euler(0.0f, c.toHeading, 0.0f), c.t);
        SCOPED_TRACE(testing::Message() << c.fromHeading << " -> " << c.toHeading << " at " << c.t);
        EXPECT_NEAR(Length(result), 1.0f, 1e-6f);
        ExpectSameAngles(result.EulerAngles(), {0.0f, c.expectedHeading, 0.0f}, 1e-3f);
    }
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    EXPECT_NEAR(Quaternion::RotateTowards(from, to, 30.0f).EulerAngles().y, 30.0f, 1e-3f);
    // A step longer than the remaining angle returns the target itself, not an approximation, so
    // arrival can be tested with ==.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 120.0f), to);
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
    // Unlike MoveTowards, a negative step does not turn away from the target.
    EXPECT_LT(Quaternion::Angle(Quaternion::RotateTowards(from, to, -10.0f), from), 1e-3f);
}

TEST(QuaternionTest, IdentityIsAConstant) {
    // Evaluated at compile time, so Identity and the equality operator must stay constexpr. A
    // default-constructed quaternion is the identity, not four zeros.
    static_assert(Quaternion::Identity() == Quaternion{});
    static_assert(Quaternion::Identity().w == 1.0f);
    EXPECT_NE(Quaternion::Identity(), Quaternion::Euler(0.0f, 1.0f, 0.0f));
}

TEST(QuaternionTest, IsFiniteRejectsInfinityAndNanInAnyComponent) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(Quaternion::Euler(10.0f, 20.0f, 30.0f).IsFinite());
    EXPECT_FALSE((Quaternion{nan, 0.0f, 0.0f, 1.0f}).IsFinite());
    EXPECT_FALSE((Quaternion{0.0f, 0.0f, 0.0f, std::numeric_limits<float>::infinity()}).IsFinite());
}

}  // namespace
}  // namespace kite::base
