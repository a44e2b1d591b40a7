/*
 * Checks the helpers that smooth, thin and measure lines, on shapes whose answers can be worked
 * out by hand. SmoothLine and ThinLine change the line in place and take a flag for closed rings;
 * the measuring functions only read it.
 */
#include "content/map/map_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kite::content {
namespace {

// Runs counter-clockwise from (radius, 0) and doesn't repeat the first point at the end, so the
// closing side is implied.
std::vector<base::Vector2> Circle(float radius, int count) {
    std::vector<base::Vector2> ring;
    for (int k = 0; k < count; ++k) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(count);
        ring.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return ring;
}

TEST(MapLinesTest, SmoothingKeepsTheEndsOfAnOpenLineAndCalmsItsMiddle) {
    std::vector<base::Vector2> zigzag;
    for (int k = 0; k <= 10; ++k) {
        zigzag.push_back({static_cast<float>(k), k % 2 == 0 ? 0.0f : 1.0f});
    }
    SmoothLine(zigzag, false, 3);
    EXPECT_EQ(zigzag.front(), base::Vector2(0.0f, 0.0f));
    EXPECT_EQ(zigzag.back(), base::Vector2(10.0f, 0.0f));
    // The points next to the ends are left out, since the fixed ends at y = 0 pull them away from
    // the middle value 0.5.
    for (size_t k = 2; k + 2 < zigzag.size(); ++k) {
        EXPECT_NEAR(zigzag[k].y, 0.5f, 0.2f);
    }
}

TEST(MapLinesTest, ThinningKeepsPointsApartAndTheLinesEnds) {
    std::vector<base::Vector2> line;
    for (int k = 0; k <= 100; ++k) {
        line.push_back({static_cast<float>(k) * 0.1f, 0.0f});
    }
    ThinLine(line, false, 0.7f);
    EXPECT_EQ(line.front(), base::Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(line.back().x, 10.0f);
    // The last gap isn't checked: the end point is kept even when it lies closer than 0.7 to the
    // one before.
    for (size_t k = 1; k + 1 < line.size(); ++k) {
        EXPECT_GE(line[k].x - line[k - 1].x, 0.7f - 1e-4f);
    }
    // Over 10 m there is room for 14 gaps of 0.7, so 15 points from 0 to 9.8, and the kept end
    // makes 16.
    EXPECT_LE(line.size(), 16u);
}

TEST(MapLinesTest, MeasuresRingsByTheirShape) {
    std::vector<base::Vector2> ellipse = Circle(1.0f, 64);
    for (base::Vector2& p : ellipse) {
        p = {p.x * 10.0f + 5.0f, p.y * 4.0f - 3.0f};
    }
    const LineExtent extent = MeasureExtent(ellipse);
    EXPECT_NEAR(extent.length, 20.0f, 0.1f);
    EXPECT_NEAR(extent.width, 8.0f, 0.1f);
    // An axis has no preferred direction, so either sign is right.
    EXPECT_NEAR(std::fabs(extent.axis.x), 1.0f, 1e-3f);
    const base::Vector2 centre = RingCentroid(ellipse);
    EXPECT_NEAR(centre.x, 5.0f, 1e-3f);
    EXPECT_NEAR(centre.y, -3.0f, 1e-3f);
    // 7 m along the long half-axis of 10 is inside; 5 m along the short half-axis of 4, in the
    // next check, is outside.
    EXPECT_TRUE(InsideRing(ellipse, {12.0f, -3.0f}));
    EXPECT_FALSE(InsideRing(ellipse, {5.0f, 2.0f}));
    // The closed flag adds the side from the last point to the first, about 0.025 long. With 256
    // sides the polygon falls about 0.00016 short of the circle; 64 sides would miss the
    // tolerance.
    EXPECT_NEAR(LineLength(Circle(1.0f, 256), true), 2.0f * std::numbers::pi_v<float>, 1e-3f);
}

}  // namespace
}  // namespace kite::content
