/*
 * Traces height lines through small grids sampled from formulas, so that the right answer is known
 * in closed form: a cone must give a circle, a ramp a straight line, two joined cones two rings or
 * one. GridOf turns a formula into a ScalarGrid, a ContourTracer is built on it, and Trace is
 * asked for one level at a time. The direction of a line matters as much as its place: the higher
 * ground lies on its right, which the sign of SignedArea2 shows for rings and the order of the end
 * points for open lines.
 */
#include "content/map/contour_tracer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/map/map_lines.h"

namespace kite::content {
namespace {

// Samples the field one metre apart, row by row from the south, so sample (i, j) lands at index j
// * width + i. A width of 41 gives x from -20 to 20; an even width of 10 would give -5 to 4, one
// sample short on the high side.
ScalarGrid GridOf(int width, int depth, const std::function<float(float, float)>& field) {
    ScalarGrid grid;
    // Centred on the origin to the whole cell.
    const int halfWidth = width / 2;
    const int halfDepth = depth / 2;
    grid.origin = {-static_cast<float>(halfWidth), -static_cast<float>(halfDepth)};
    grid.width = width;
    grid.depth = depth;
    for (int j = 0; j < depth; ++j) {
        for (int i = 0; i < width; ++i) {
            grid.values.push_back(field(grid.origin.x + static_cast<float>(i), grid.origin.y + static_cast<float>(j)));
        }
    }
    return grid;
}

// Falls one metre for each metre from the middle, so the line at a level is a circle of radius 20
// - level: 12.5 gives 7.5.
float Cone(float x, float z) {
    return 20.0f - std::sqrt(x * x + z * z);
}

struct RingCase {
    std::string name;
    float sign = 1.0f;
    float level = 0.0f;
    float radius = 0.0f;
    // Which way round the ring runs with the higher ground on its right.
    bool clockwise = true;
};

class ContourRingTest : public testing::TestWithParam<RingCase> {};

TEST_P(ContourRingTest, AConeGivesOneRingAtTheLevelsRadius) {
    const RingCase& c = GetParam();
    // A sign of -1 turns the hill into a basin of height r - 20, so the level -12.5 again lies at
    // radius 7.5 but with the high ground outside.
    const ScalarGrid grid = GridOf(41, 41, [&](float x, float z) { return c.sign * Cone(x, z); });
    ContourTracer tracer(grid);
    const std::vector<Isoline> lines = tracer.Trace(c.level);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].closed);
    // The tolerance leaves room for straight interpolation between samples a metre apart on a
    // curved surface.
    for (const base::Vector2 p : lines[0].points) {
        EXPECT_NEAR(p.Magnitude(), c.radius, 0.2f) << "at (" << p.x << ", " << p.y << ")";
    }
    EXPECT_EQ(SignedArea2(lines[0].points) < 0.0f, c.clockwise) << "area " << SignedArea2(lines[0].points);
}

INSTANTIATE_TEST_SUITE_P(Cones, ContourRingTest,
                         testing::Values(RingCase{"hill", 1.0f, 12.5f, 7.5f, true},
                                         RingCase{"hillFoot", 1.0f, 5.0f, 15.0f, true},
                                         RingCase{"basin", -1.0f, -12.5f, 7.5f, false}),
                         [](const testing::TestParamInfo<RingCase>& info) { return info.param.name; });

TEST(ContourTracerTest, ARampGivesAnOpenLineWithTheHighSideOnItsRight) {
    // Rising to the east: a line of constant x, running north so that east lies on its right.
    const ScalarGrid grid = GridOf(11, 9, [](float x, float) { return x; });
    ContourTracer tracer(grid);
    const std::vector<Isoline> lines = tracer.Trace(1.3f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0].closed);
    for (const base::Vector2 p : lines[0].points) {
        EXPECT_NEAR(p.x, 1.3f, 1e-4f);
    }
    // The grid has 9 rows, z from -4 to 4, so the line must reach both borders, the southern one
    // first.
    EXPECT_FLOAT_EQ(lines[0].points.front().y, -4.0f);
    EXPECT_FLOAT_EQ(lines[0].points.back().y, 4.0f);
}

TEST(ContourTracerTest, ALevelThroughSamplesPassesBesideThem) {
    // Whole-metre heights and a whole-metre level: every sample at the level counts as just above it.
    const ScalarGrid grid = GridOf(11, 11, [](float x, float) { return std::round(x); });
    ContourTracer tracer(grid);
    const std::vector<Isoline> lines = tracer.Trace(2.0f);
    ASSERT_EQ(lines.size(), 1u);
    for (const base::Vector2 p : lines[0].points) {
        // With samples at 2 counted as above the level, the crossing falls between the samples at
        // 1 and 2, and never on either.
        EXPECT_GT(p.x, 1.0f);
        EXPECT_LT(p.x, 2.0f);
    }
}

// The peaks are 10 m high at x = 8 and x = -8, and the saddle between them at x = 0 is 10 - 8 = 2
// m high. Level 5 is above the saddle and gives two rings of radius 5; level 0.5 is below it, and
// its circles of radius 9.5 merge into one outline that still fits inside the grid.
TEST(ContourTracerTest, TwoHillsJoinedByASaddleGiveSeparateRingsAboveItAndOneBelow) {
    const auto twin = [](float x, float z) {
        const float a = 10.0f - std::sqrt((x - 8.0f) * (x - 8.0f) + z * z);
        const float b = 10.0f - std::sqrt((x + 8.0f) * (x + 8.0f) + z * z);
        return std::max(a, b);
    };
    const ScalarGrid grid = GridOf(41, 31, twin);
    ContourTracer tracer(grid);
    const std::vector<Isoline> above = tracer.Trace(5.0f);
    ASSERT_EQ(above.size(), 2u);
    for (const Isoline& ring : above) {
        EXPECT_TRUE(ring.closed);
        EXPECT_LT(SignedArea2(ring.points), 0.0f);
    }
    // The tracer keeps no state between levels.
    const std::vector<Isoline> below = tracer.Trace(0.5f);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_TRUE(below[0].closed);
    EXPECT_TRUE(InsideRing(below[0].points, {8.0f, 0.0f}));
    EXPECT_TRUE(InsideRing(below[0].points, {-8.0f, 0.0f}));
}

TEST(ContourTracerTest, ALevelAboveEverythingGivesNothing) {
    const ScalarGrid grid = GridOf(9, 9, Cone);
    ContourTracer tracer(grid);
    EXPECT_TRUE(tracer.Trace(25.0f).empty());
    // This level lies under the whole grid: the lowest samples are the corners, 20 - sqrt(32),
    // about 14.3 m.
    EXPECT_TRUE(tracer.Trace(-5.0f).empty());
}

}  // namespace
}  // namespace kite::content
