/*
 * Checks the plane geometry that worlds are shaped with: headings, falloff profiles, turned
 * footprints, polylines, polygons and segments. Points are Vector2 values whose y holds the
 * world's z, so north is (0, 1). The expected values are small enough to work out by hand, and
 * many cases sit on an end or border, where clamping decides the answer.
 */
#include "content/world/shape_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kite::content {
namespace {

TEST(ShapeMathTest, HeadingDirectionMatchesTheWorldsHeadings) {
    struct Case {
        float degrees = 0.0f;
        float x = 0.0f;
        float z = 0.0f;
    };
    // A heading turns north (0, 1) clockwise seen from above: 90 is east.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},
        {90.0f, 1.0f, 0.0f},
        {180.0f, 0.0f, -1.0f},
        {270.0f, -1.0f, 0.0f},
        {-90.0f, -1.0f, 0.0f},
        {30.0f, 0.5f, 0.8660254f},
        {234.0f, -0.809017f, -0.5877853f},
        {720.0f + 45.0f, 0.7071068f, 0.7071068f},
    };
    for (const Case& c : cases) {
        // Sine gives x and cosine gives z, the reverse of the usual angle from the x axis. Whole
        // turns drop out: 765 degrees equals 45.
        const base::Vector2 d = HeadingDirection(c.degrees);
        EXPECT_NEAR(d.x, c.x, 2e-6f) << c.degrees;
        EXPECT_NEAR(d.y, c.z, 2e-6f) << c.degrees;
        EXPECT_NEAR(d.Magnitude(), 1.0f, 2e-6f) << c.degrees;
    }
    // The right of north is east.
    EXPECT_EQ(RightOf({0.0f, 1.0f}), base::Vector2(1.0f, 0.0f));
}

TEST(ShapeMathTest, ProfilesAreLevelAtTheirEnds) {
    EXPECT_EQ(Bump(0.0f), 1.0f);
    EXPECT_EQ(Bump(1.0f), 0.0f);
    EXPECT_EQ(Bump(3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Bump(0.5f), 0.5f);
    EXPECT_EQ(SmoothStep(2.0f, 4.0f, 1.0f), 0.0f);
    EXPECT_EQ(SmoothStep(2.0f, 4.0f, 5.0f), 1.0f);
    // With both edges equal the ramp has no width to divide by; a value at that edge counts as
    // past it.
    EXPECT_EQ(SmoothStep(2.0f, 2.0f, 2.0f), 1.0f);
    // The second argument is the radius up to which the plateau stays at its full height: 0.3 lies
    // inside 0.5.
    EXPECT_EQ(Plateau(0.3f, 0.5f), 1.0f);
    EXPECT_EQ(Plateau(1.0f, 0.5f), 0.0f);
    // Level at the ends: a small step away changes the value far less than the step.
    EXPECT_LT(1.0f - Bump(0.01f), 0.001f);
    EXPECT_LT(Bump(0.99f), 0.001f);
}

TEST(ShapeMathTest, FootprintTurnsWithItsAxis) {
    Footprint f;
    f.centre = {10.0f, 20.0f};
    f.axis = HeadingDirection(90.0f);
    f.halfLength = 8.0f;
    f.halfWidth = 2.0f;
    // Long east-west, narrow north-south.
    EXPECT_TRUE(f.Contains({17.5f, 20.0f}));
    EXPECT_FALSE(f.Contains({10.0f, 23.0f}));
    // The second argument widens the footprint: 3 m north is outside the half width of 2, but
    // inside 2 + 1.5.
    EXPECT_TRUE(f.Contains({10.0f, 23.0f}, 1.5f));
    EXPECT_NEAR(f.NormalisedRadius({18.0f, 20.0f}), 1.0f, 1e-5f);
    // Local x runs along the axis and local y to its right. The axis points east, so its right is
    // south, and the world offset (2, -1) becomes (2, 1).
    const base::Vector2 local = f.ToLocal({12.0f, 19.0f});
    EXPECT_NEAR(local.x, 2.0f, 1e-5f);
    EXPECT_NEAR(local.y, 1.0f, 1e-5f);
    const base::Vector2 back = f.ToWorld(local);
    EXPECT_NEAR(back.x, 12.0f, 1e-5f);
    EXPECT_NEAR(back.y, 19.0f, 1e-5f);
}

TEST(ShapeMathTest, PolylinesAndPolygons) {
    const std::vector<base::Vector2> line = {{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}};
    EXPECT_FLOAT_EQ(PolylineLength(line), 20.0f);
    // The nearest point is (10, 4) on the second segment, whose index is 1: 10 m of the first
    // segment plus 4 m gives 14 along.
    const PolylinePoint nearest = NearestOnPolyline(line, {12.0f, 4.0f});
    EXPECT_FLOAT_EQ(nearest.distance, 2.0f);
    EXPECT_FLOAT_EQ(nearest.along, 14.0f);
    EXPECT_EQ(nearest.segment, 1);
    base::Vector2 direction;
    const base::Vector2 at = PointAlong(line, 15.0f, &direction);
    EXPECT_EQ(at, base::Vector2(10.0f, 5.0f));
    EXPECT_EQ(direction, base::Vector2(0.0f, 1.0f));
    // Distances beyond the line's length of 20 stop at its last point.
    EXPECT_EQ(PointAlong(line, 99.0f), base::Vector2(10.0f, 10.0f));

    base::Vector2 crossing;
    EXPECT_TRUE(SegmentsIntersect({0.0f, 0.0f}, {4.0f, 4.0f}, {0.0f, 4.0f}, {4.0f, 0.0f}, &crossing));
    EXPECT_EQ(crossing, base::Vector2(2.0f, 2.0f));
    // These two are parallel, so they have no single crossing; the output pointer may be null.
    EXPECT_FALSE(SegmentsIntersect({0.0f, 0.0f}, {1.0f, 1.0f}, {3.0f, 0.0f}, {4.0f, 1.0f}, nullptr));

    // The polygon is not closed by repeating its first corner; the edge from the last corner back
    // to the first is implied.
    const std::vector<base::Vector2> square = {{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}};
    EXPECT_TRUE(PointInPolygon(square, {5.0f, 5.0f}));
    EXPECT_FALSE(PointInPolygon(square, {15.0f, 5.0f}));
    EXPECT_FALSE(PointInPolygon(square, {5.0f, -0.5f}));
}

TEST(ShapeMathTest, NearestOnSegmentStopsAtItsEnds) {
    const base::Vector2 a{2.0f, 1.0f};
    const base::Vector2 b{6.0f, 1.0f};
    struct Case {
        const char* what;
        base::Vector2 p;
        float t;
        base::Vector2 point;
        float distance;
    };
    const Case cases[] = {
        {"beside the middle", {3.0f, 4.0f}, 0.25f, {3.0f, 1.0f}, 3.0f},
        {"before the start", {-1.0f, 5.0f}, 0.0f, a, 5.0f},
        {"past the end", {9.0f, -3.0f}, 1.0f, b, 5.0f},
        {"on the segment", {5.0f, 1.0f}, 0.75f, {5.0f, 1.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        // The caller passes the segment's direction and squared length. For (3, 4) the offset from
        // a is (1, 3), its dot product with (4, 0) is 4, and 4 / 16 gives t = 0.25. Values of t
        // outside 0 to 1 are clamped to the ends.
        const SegmentPoint nearest = NearestOnSegment(c.p, a, b - a, (b - a).SqrMagnitude());
        EXPECT_FLOAT_EQ(nearest.t, c.t) << c.what;
        EXPECT_EQ(nearest.point, c.point) << c.what;
        EXPECT_FLOAT_EQ(nearest.distance, c.distance) << c.what;
        EXPECT_FLOAT_EQ(DistanceToSegment(c.p, a, b), c.distance) << c.what;
    }
    // A segment of no length is its one point.
    const SegmentPoint point = NearestOnSegment({5.0f, 5.0f}, a, {0.0f, 0.0f}, 0.0f);
    // A squared length of 0 cannot be divided by, so t is 0 and the distance is measured to the
    // start: offset (3, 4), length 5.
    EXPECT_EQ(point.t, 0.0f);
    EXPECT_EQ(point.point, a);
    EXPECT_FLOAT_EQ(point.distance, 5.0f);
}

}  // namespace
}  // namespace kite::content
