#include "content/map/relief_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/map/map_lines.h"
#include "content/map/map_style.h"
#include "content/map/map_test_world.h"

namespace kite::content {
namespace {

using test::Bump;
using test::ShapedWorld;

constexpr float metresPerMm = map_style::metresPerMillimetre;

Feature FeatureAt(Symbol symbol, base::Vector2 p, float halfLength, float halfWidth, float size, float ground) {
    Feature feature;
    feature.symbol = symbol;
    feature.position = {p.x, ground, p.y};
    feature.halfLength = halfLength;
    feature.halfWidth = halfWidth;
    feature.size = size;
    return feature;
}

int Count(const ReliefMap& relief, ReliefLineKind kind) {
    return static_cast<int>(
        std::count_if(relief.lines.begin(), relief.lines.end(), [&](const ReliefLine& l) { return l.kind == kind; }));
}

struct IntervalCase {
    std::string name;
    float hillHeight = 0.0f;
    float interval = 0.0f;
};

class ContourIntervalTest : public testing::TestWithParam<IntervalCase> {};

TEST_P(ContourIntervalTest, FollowsTheSpanOfTheRelief) {
    const IntervalCase& c = GetParam();
    const World world = ShapedWorld(161, [&](float x, float z) {
        return 10.0f + Bump(x, z, {80.0f, 80.0f}, 75.0f, c.hillHeight);
    });
    EXPECT_FLOAT_EQ(ChooseContourInterval(world), c.interval);
}

INSTANTIATE_TEST_SUITE_P(Reliefs, ContourIntervalTest,
                         testing::Values(IntervalCase{"flat", 0.0f, 2.5f}, IntervalCase{"hills", 25.0f, 2.5f},
                                         IntervalCase{"mountain", 55.0f, 5.0f}),
                         [](const testing::TestParamInfo<IntervalCase>& info) { return info.param.name; });

TEST(ReliefMapTest, AHillGetsClosedContoursEveryIntervalWithEveryFifthAnIndex) {
    // From 10 m to 21 m: contours at 12.5 (index), 15, 17.5 and 20.
    const World world = ShapedWorld(161, [](float x, float z) {
        return 10.0f + Bump(x, z, {80.0f, 80.0f}, 70.0f, 11.0f);
    });
    const ReliefMap relief = BuildReliefMap(world);
    EXPECT_FLOAT_EQ(relief.interval, 2.5f);
    std::vector<float> levels;
    for (const ReliefLine& line : relief.lines) {
        if (line.kind == ReliefLineKind::FormLine) {
            continue;
        }
        SCOPED_TRACE(line.level);
        EXPECT_TRUE(line.closed);
        EXPECT_TRUE(InsideRing(line.points, {80.0f, 80.0f}));
        // Running with the higher ground on the right: clockwise round a hill.
        float area = 0.0f;
        for (size_t k = 0; k < line.points.size(); ++k) {
            const base::Vector2 a = line.points[k];
            const base::Vector2 b = line.points[(k + 1) % line.points.size()];
            area += a.x * b.y - b.x * a.y;
        }
        EXPECT_LT(area, 0.0f);
        EXPECT_EQ(line.kind == ReliefLineKind::IndexContour, line.level == 12.5f);
        levels.push_back(line.level);
    }
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<float>{12.5f, 15.0f, 17.5f, 20.0f}));
    EXPECT_TRUE(relief.ticks.empty());
}

struct SlopeCase {
    std::string name;
    float slope = 0.0f;
    bool formLines = false;
};

class FormLineTest : public testing::TestWithParam<SlopeCase> {};

TEST_P(FormLineTest, AppearOnlyWhereTheContoursLieFarApart) {
    const SlopeCase& c = GetParam();
    const World world = ShapedWorld(201, [&](float x, float) { return 3.0f + x * c.slope; });
    const ReliefMap relief = BuildReliefMap(world);
    EXPECT_GT(Count(relief, ReliefLineKind::Contour) + Count(relief, ReliefLineKind::IndexContour), 0);
    EXPECT_EQ(Count(relief, ReliefLineKind::FormLine) > 0, c.formLines);
    for (const ReliefLine& line : relief.lines) {
        if (line.kind == ReliefLineKind::FormLine) {
            EXPECT_GE(LineLength(line.points, line.closed),
                      static_cast<float>(map_style::shortestFormLine) * metresPerMm - 0.5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, FormLineTest,
                         testing::Values(SlopeCase{"gentle", 0.05f, true}, SlopeCase{"steep", 0.15f, false}),
                         [](const testing::TestParamInfo<SlopeCase>& info) { return info.param.name; });

TEST(ReliefMapTest, KnollsAndPitsTooSmallForContoursBecomeTheirSymbolsClearOfEveryLine) {
    const base::Vector2 knoll{60.0f, 70.0f};
    const base::Vector2 elongated{120.0f, 60.0f};
    const base::Vector2 pit{90.0f, 120.0f};
    World world = ShapedWorld(181, [&](float x, float z) {
        // A gentle slope carries contours and form lines close by the small features.
        return 10.3f + 0.04f * z + Bump(x, z, knoll, 6.0f, 0.9f) - Bump(x, z, pit, 1.5f, 1.2f);
    });
    world.features.push_back(FeatureAt(Symbol::Knoll, knoll, 6.0f, 5.5f, 0.9f, 11.0f));
    Feature ridge = FeatureAt(Symbol::Knoll, elongated, 9.0f, 4.0f, 0.8f, 11.0f);
    ridge.axis = {1.0f, 0.0f};
    world.features.push_back(ridge);
    world.features.push_back(FeatureAt(Symbol::Pit, pit, 1.5f, 1.5f, 1.2f, 14.0f));
    const ReliefMap relief = BuildReliefMap(world);
    ASSERT_EQ(relief.points.size(), 3u);
    EXPECT_EQ(relief.points[0].kind, ReliefPointKind::Knoll);
    EXPECT_EQ(relief.points[0].at, knoll);
    EXPECT_EQ(relief.points[1].kind, ReliefPointKind::ElongatedKnoll);
    EXPECT_EQ(relief.points[1].axis, ridge.axis);
    EXPECT_EQ(relief.points[2].kind, ReliefPointKind::Pit);
    EXPECT_EQ(relief.points[2].at, pit);
    const float clearance =
        static_cast<float>(map_style::knollDiameter * 0.5 + map_style::knollClearance) * metresPerMm;
    for (const ReliefLine& line : relief.lines) {
        for (const base::Vector2 p : line.points) {
            EXPECT_GE((p - knoll).Magnitude(), clearance) << "line at " << line.level;
        }
    }
}

TEST(ReliefMapTest, ADepressionsContourCarriesASlopeTickPointingIntoIt) {
    const base::Vector2 centre{90.0f, 90.0f};
    World world = ShapedWorld(181, [&](float x, float z) { return 11.0f - Bump(x, z, centre, 30.0f, 3.0f); });
    world.features.push_back(FeatureAt(Symbol::Depression, centre, 25.0f, 25.0f, 3.0f, 8.0f));
    const ReliefMap relief = BuildReliefMap(world);
    ASSERT_FALSE(relief.ticks.empty());
    for (const SlopeTick& tick : relief.ticks) {
        const base::Vector2 down = tick.at + tick.downhill * 2.0f;
        EXPECT_LT(world.heights.HeightAt(down.x, down.y), world.heights.HeightAt(tick.at.x, tick.at.y));
    }
    // Its own contour shows it: no small-depression symbol as well.
    EXPECT_TRUE(std::none_of(relief.points.begin(), relief.points.end(),
                             [](const ReliefPoint& p) { return p.kind == ReliefPointKind::SmallDepression; }));
}

TEST(ReliefMapTest, ASmallDepressionBelowTheContoursGetsItsSymbol) {
    const base::Vector2 centre{90.0f, 90.0f};
    World world = ShapedWorld(181, [&](float x, float z) { return 11.0f - Bump(x, z, centre, 5.0f, 1.0f); });
    world.features.push_back(FeatureAt(Symbol::Depression, centre, 5.0f, 4.0f, 1.0f, 10.0f));
    const ReliefMap relief = BuildReliefMap(world);
    ASSERT_EQ(relief.points.size(), 1u);
    EXPECT_EQ(relief.points[0].kind, ReliefPointKind::SmallDepression);
    EXPECT_EQ(relief.points[0].at, centre);
}

TEST(ReliefMapTest, NoLineLiesUnderWater) {
    // A lake in a basin: the basin's lower contours lie under the water.
    const base::Vector2 centre{90.0f, 90.0f};
    World world = ShapedWorld(181, [&](float x, float z) { return 12.0f - Bump(x, z, centre, 60.0f, 8.0f); });
    test::SetGround(world, GroundClass::Water,
                    [&](base::Vector2 p) { return world.heights.HeightAt(p.x, p.y) < 9.0f; });
    const ReliefMap relief = BuildReliefMap(world);
    ASSERT_FALSE(relief.lines.empty());
    for (const ReliefLine& line : relief.lines) {
        EXPECT_TRUE(std::any_of(line.points.begin(), line.points.end(),
                                [&](base::Vector2 p) { return world.ground.ClassAt(p.x, p.y) != GroundClass::Water; }))
            << "line at " << line.level;
    }
    // A basin holding water needs no slope ticks.
    EXPECT_TRUE(relief.ticks.empty());
}

}  // namespace
}  // namespace kite::content
