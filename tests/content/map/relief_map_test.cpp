/*
 * Checks how ground heights and listed features become the map's relief drawing: contours, form
 * lines, point symbols and slope ticks. Most tests shape a small world from a height formula, add
 * features where needed, run BuildReliefMap once the world is complete, and inspect the lines,
 * points and ticks it returns. Expected levels follow from the formulas by hand, so changing a
 * height, radius or offset can move the very contour a test relies on. The last suite runs the
 * same builder over generated maps, where only general properties can be asserted.
 */
#include "content/map/relief_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/map/map_lines.h"
#include "content/map/map_style.h"
#include "content/map/map_test_world.h"
#include "content/world/shape_math.h"
#include "content/world/world_cache.h"

namespace kite::content {
namespace {

using test::Bump;
using test::ShapedWorld;

constexpr float metresPerMm = map_style::metresPerMillimetre;

// The position is given on the ground plane, so p.y becomes the world's z and the ground height
// goes into y. The axis keeps its default; callers that need a direction set it afterwards.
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

// On the 0.2 slope a 2.5 m interval would set contours 2.5 / 0.2 = 12.5 m apart, while 5 m spreads
// them to 25 m. On the 0.06 slope 2.5 m already leaves about 42 m between them.
struct IntervalCase {
    std::string name;
    std::function<float(float, float)> height;
    float interval = 0.0f;
};

class ContourIntervalTest : public testing::TestWithParam<IntervalCase> {};

TEST_P(ContourIntervalTest, FollowsTheSlopeOfMostOfTheGround) {
    const IntervalCase& c = GetParam();
    const World world = ShapedWorld(161, c.height);
    EXPECT_FLOAT_EQ(ChooseContourInterval(world), c.interval);
}

// A tall peak in a corner of flat ground spans much relief on little land; a uniform slope spans less on all of it.
INSTANTIATE_TEST_SUITE_P(
    Reliefs, ContourIntervalTest,
    testing::Values(IntervalCase{"flat", [](float, float) { return 10.0f; }, 2.5f},
                    IntervalCase{"gentleSlope", [](float x, float) { return 10.0f + 0.06f * x; }, 2.5f},
                    IntervalCase{"peakOnFlatGround",
                                 [](float x, float z) {
                                     return 10.0f + Bump(x, z, {20.0f, 20.0f}, 25.0f, 60.0f);
                                 },
                                 2.5f},
                    IntervalCase{"steepSlope", [](float x, float) { return 10.0f + 0.2f * x; }, 5.0f}),
    [](const testing::TestParamInfo<IntervalCase>& info) { return info.param.name; });

TEST(ReliefMapTest, AHillGetsClosedContoursEveryIntervalWithEveryFifthAnIndex) {
    // From 10 m to 21 m: contours at 12.5 (index), 15, 17.5 and 20.
    const World world = ShapedWorld(161, [](float x, float z) {
        return 10.0f + Bump(x, z, {80.0f, 80.0f}, 45.0f, 11.0f);
    });
    const ReliefMap relief = BuildReliefMap(world);
    EXPECT_FLOAT_EQ(relief.interval, 2.5f);
    std::vector<float> levels;
    for (const ReliefLine& line : relief.lines) {
        // Form lines lie between the contour levels, so they would upset the list of levels
        // compared at the end.
        if (line.kind == ReliefLineKind::FormLine) {
            continue;
        }
        SCOPED_TRACE(line.level);
        EXPECT_TRUE(line.closed);
        EXPECT_TRUE(InsideRing(line.points, {80.0f, 80.0f}));
        // Running with the higher ground on the right: clockwise round a hill.
        float area = 0.0f;
        // Sums the cross products of neighbouring points, which gives twice the signed area; the
        // modulo adds the edge from the last point back to the first. The clockwise triangle
        // (0,0), (0,1), (1,0) gives 0 - 1 + 0 = -1, hence the negative sign expected below.
        for (size_t k = 0; k < line.points.size(); ++k) {
            const base::Vector2 a = line.points[k];
            const base::Vector2 b = line.points[(k + 1) % line.points.size()];
            area += a.x * b.y - b.x * a.y;
        }
        EXPECT_LT(area, 0.0f);
        // Index contours fall on multiples of 5 x 2.5 = 12.5 m, and the next one, 25 m, is above
        // the summit. Both sides are exact in binary floating point, so comparing with == is sound
        // here.
        EXPECT_EQ(line.kind == ReliefLineKind::IndexContour, line.level == 12.5f);
        levels.push_back(line.level);
    }
    std::sort(levels.begin(), levels.end());
    // Comparing the whole sorted list also catches a level that is missing or traced twice.
    EXPECT_EQ(levels, (std::vector<float>{12.5f, 15.0f, 17.5f, 20.0f}));
    EXPECT_TRUE(relief.ticks.empty());
}

// A spur running down a gentle slope toward the west: a ridge 1.5 m high, 60 m long and 20 m wide.
const base::Vector2 spurCentre{100.0f, 100.0f};
// The squared falloff reaches zero with zero slope at the rim of the ellipse, so the spur joins
// the even slope without a crease. Without the spur, levels 5 and 7.5 m would lie at x = 60 and
// about x = 143, on either side of its span from x = 70 to 130.
float SpurOnGentleSlope(float x, float z) {
    const float u = (x - spurCentre.x) / 30.0f;
    const float v = (z - spurCentre.y) / 10.0f;
    const float d = u * u + v * v;
    return 3.2f + 0.03f * x + (d < 1.0f ? 1.5f * (1.0f - d) * (1.0f - d) : 0.0f);
}

TEST(ReliefMapTest, AnEvenSlopeGetsNoFormLines) {
    for (const float slope : {0.02f, 0.05f, 0.15f}) {
        SCOPED_TRACE(slope);
        const World world = ShapedWorld(201, [&](float x, float) { return 3.2f + x * slope; });
        const ReliefMap relief = BuildReliefMap(world);
        // Proves that the map did get lines, so the absence of form lines means something. Even
        // the gentlest slope crosses a level: 3.2 + 0.02 x 90 = 5 m at x = 90.
        EXPECT_GT(Count(relief, ReliefLineKind::Contour) + Count(relief, ReliefLineKind::IndexContour), 0);
        EXPECT_EQ(Count(relief, ReliefLineKind::FormLine), 0);
    }
}

TEST(ReliefMapTest, FormLinesShowASpurTheContoursMissAndStopNearIt) {
    World world = ShapedWorld(201, SpurOnGentleSlope);
    Feature spur = FeatureAt(Symbol::Spur, spurCentre, 30.0f, 10.0f, 1.5f, 7.5f);
    // The half length must lie along x to match SpurOnGentleSlope, which stretches 30 m that way
    // and 10 m along z.
    spur.axis = {1.0f, 0.0f};
    world.features.push_back(spur);
    const ReliefMap relief = BuildReliefMap(world);
    float length = 0.0f;
    for (const ReliefLine& line : relief.lines) {
        if (line.kind != ReliefLineKind::FormLine) {
            continue;
        }
        length += LineLength(line.points, line.closed);
        // The style gives the shortest form line in millimetres on paper, so it is scaled to
        // metres on the ground; half a metre is allowed for the tracing.
        EXPECT_GE(LineLength(line.points, line.closed),
                  static_cast<float>(map_style::shortestFormLine) * metresPerMm - 0.5f);
        for (const base::Vector2 p : line.points) {
            EXPECT_TRUE(spur.Covers(p, 35.0f)) << p.x << ", " << p.y;
        }
    }
    EXPECT_GT(length, 40.0f);
    // Without the spur the same slope gets none.
    const World even = ShapedWorld(201, [](float x, float) { return 3.2f + 0.03f * x; });
    EXPECT_EQ(Count(BuildReliefMap(even), ReliefLineKind::FormLine), 0);
}

// The two rejected cases each differ from the knoll in one property: the hummock is as high but
// only 8 m in radius, and the low swell is as wide but rises only to 10.3 + 1.25 = 11.55 m, 0.3 m
// above the form line's level.
struct RingCase {
    std::string name;
    float radius = 0.0f;
    float height = 0.0f;
    bool ring = false;
};

class FormLineRingTest : public testing::TestWithParam<RingCase> {};

// On ground at 10.3 m the form line lies at 11.25 m and the first contour at 12.5 m, above every bump here.
TEST_P(FormLineRingTest, IsKeptOnlyForAKnollOfSomeSizeAndHeight) {
    const RingCase& c = GetParam();
    const World world = ShapedWorld(121, [&](float x, float z) {
        return 10.3f + Bump(x, z, {60.0f, 60.0f}, c.radius, c.height);
    });
    const ReliefMap relief = BuildReliefMap(world);
    // The highest top is 10.3 + 1.8 = 12.1 m, below the 12.5 m contour, so whatever is drawn here
    // has to be a form line.
    EXPECT_EQ(Count(relief, ReliefLineKind::Contour) + Count(relief, ReliefLineKind::IndexContour), 0);
    EXPECT_EQ(Count(relief, ReliefLineKind::FormLine), c.ring ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Bumps, FormLineRingTest,
                         testing::Values(RingCase{"knoll", 18.0f, 1.8f, true}, RingCase{"hummock", 8.0f, 1.8f, false},
                                         RingCase{"lowSwell", 18.0f, 1.25f, false}),
                         [](const testing::TestParamInfo<RingCase>& info) { return info.param.name; });

// The nearest any line's stroke centre comes to a point.
float NearestLine(const std::vector<ReliefLine>& lines, base::Vector2 p) {
    // With no lines at all this large value is returned, so a "no nearer than" check passes and a
    // "nearer than" check fails.
    float nearest = 1e30f;
    for (const ReliefLine& line : lines) {
        const size_t n = line.points.size();
        // A closed line has n segments, the last one joining its end to its start; an open line
        // has n - 1. Adding 1 on the left instead of subtracting it from the unsigned n keeps an
        // empty open line from wrapping round to a huge count.
        for (size_t k = 0; k + (line.closed ? 0 : 1) < n; ++k) {
            nearest = std::min(nearest, DistanceToSegment(p, line.points[k], line.points[(k + 1) % n]));
        }
    }
    return nearest;
}

TEST(ReliefMapTest, KnollsAndPitsTooSmallForContoursBecomeTheirSymbolsWithTheLinesCutClearOfThem) {
    // The places are chosen against the plain slope's contours at z = 27.5, 58.75, 90 and 121.25:
    // the symbols at z = 88, 60 and 120 lie within about 2 m of one, before the bumps bend it.
    const base::Vector2 knoll{60.0f, 88.0f};
    const base::Vector2 elongated{120.0f, 60.0f};
    const base::Vector2 pit{90.0f, 120.0f};
    // A slope carries contours close by the small features: at 2.5 m, every 31.25 m from z = 27.5.
    const auto ground = [&](float x, float z) {
        return 10.3f + 0.08f * z + Bump(x, z, knoll, 6.0f, 0.9f) - Bump(x, z, pit, 1.5f, 1.2f);
    };
    World world = ShapedWorld(181, ground);
    world.features.push_back(FeatureAt(Symbol::Knoll, knoll, 6.0f, 5.5f, 0.9f, 17.0f));
    // Half axes of 9 m and 4 m make this one elongated, while 6 m and 5.5 m leave the first a
    // plain knoll. The height formula has no bump here, so the symbol can come only from the
    // listed feature.
    Feature ridge = FeatureAt(Symbol::Knoll, elongated, 9.0f, 4.0f, 0.8f, 16.0f);
    ridge.axis = {1.0f, 0.0f};
    world.features.push_back(ridge);
    world.features.push_back(FeatureAt(Symbol::Pit, pit, 1.5f, 1.5f, 1.2f, 22.0f));
    const ReliefMap relief = BuildReliefMap(world);
    // Fatal, because the checks below index three points, in the order in which the features were
    // added.
    ASSERT_EQ(relief.points.size(), 3u);
    EXPECT_EQ(relief.points[0].kind, ReliefPointKind::Knoll);
    EXPECT_EQ(relief.points[0].at, knoll);
    EXPECT_EQ(relief.points[1].kind, ReliefPointKind::ElongatedKnoll);
    EXPECT_EQ(relief.points[1].axis, ridge.axis);
    EXPECT_EQ(relief.points[2].kind, ReliefPointKind::Pit);
    EXPECT_EQ(relief.points[2].at, pit);
    // The same ground without the features: the lines as traced.
    const ReliefMap traced = BuildReliefMap(ShapedWorld(181, ground));
    for (const ReliefPoint& point : relief.points) {
        SCOPED_TRACE(static_cast<int>(point.kind));
        // Without a traced line inside the clearance, the next check would pass even if nothing
        // were ever cut.
        EXPECT_LT(NearestLine(traced.lines, point.at), PointSymbolClearance(point.kind)) << "no line to cut";
        EXPECT_GE(NearestLine(relief.lines, point.at), PointSymbolClearance(point.kind) - 1e-3f);
    }
    // Cut, not bent: every point left lies on a traced line.
    for (const ReliefLine& line : relief.lines) {
        for (const base::Vector2 p : line.points) {
            EXPECT_LT(NearestLine(traced.lines, p), 1e-3f) << "line at " << line.level;
        }
    }
}

TEST(ReliefMapTest, ADepressionsContourCarriesASlopeTickPointingIntoIt) {
    const base::Vector2 centre{90.0f, 90.0f};
    // The hollow falls from 11 m to 11 - 3 = 8 m, so the 10 m contour rings it and has a downhill
    // side facing inward.
    World world = ShapedWorld(181, [&](float x, float z) { return 11.0f - Bump(x, z, centre, 30.0f, 3.0f); });
    world.features.push_back(FeatureAt(Symbol::Depression, centre, 25.0f, 25.0f, 3.0f, 8.0f));
    const ReliefMap relief = BuildReliefMap(world);
    ASSERT_FALSE(relief.ticks.empty());
    for (const SlopeTick& tick : relief.ticks) {
        // Two metres along the tick's direction must be lower ground; a tick drawn outward would
        // land higher up the hollow's side or on the flat.
        const base::Vector2 down = tick.at + tick.downhill * 2.0f;
        EXPECT_LT(world.heights.HeightAt(down.x, down.y), world.heights.HeightAt(tick.at.x, tick.at.y));
    }
    // Its own contour shows it: no small-depression symbol as well.
    EXPECT_TRUE(std::none_of(relief.points.begin(), relief.points.end(),
                             [](const ReliefPoint& p) { return p.kind == ReliefPointKind::SmallDepression; }));
}

TEST(ReliefMapTest, ASmallDepressionBelowTheContoursGetsItsSymbol) {
    const base::Vector2 centre{90.0f, 90.0f};
    // The floor is at 11 - 1 = 10 m: it touches the 10 m level but does not drop below it, so no
    // contour rings the hollow and the symbol has to show it.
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
    // The floor is at 12 - 8 = 4 m, so the 5 and 7.5 m levels lie inside the water set below 9 m,
    // while the 10 m level stays on dry ground.
    World world = ShapedWorld(181, [&](float x, float z) { return 12.0f - Bump(x, z, centre, 60.0f, 8.0f); });
    test::SetGround(world, GroundClass::Water,
                    [&](base::Vector2 p) { return world.heights.HeightAt(p.x, p.y) < 9.0f; });
    const ReliefMap relief = BuildReliefMap(world);
    ASSERT_FALSE(relief.lines.empty());
    for (const ReliefLine& line : relief.lines) {
        // One point on dry ground is enough, so a line that merely touches the water passes and
        // one with all its points in the water fails.
        EXPECT_TRUE(std::any_of(line.points.begin(), line.points.end(),
                                [&](base::Vector2 p) { return world.ground.ClassAt(p.x, p.y) != GroundClass::Water; }))
            << "line at " << line.level;
    }
    // A basin holding water needs no slope ticks.
    EXPECT_TRUE(relief.ticks.empty());
}

// The game's own maps, drawn from their generated ground.
class ReliefOfWorldTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const WorldResult& result = test::GeneratedWorld(GetParam());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to judge
        // an empty relief.
        ASSERT_TRUE(result.world.has_value());
        relief = BuildReliefMap(*result.world);
    }
    ReliefMap relief;
};

TEST_P(ReliefOfWorldTest, FormLinesAreTheExceptionNotTheRule) {
    float contours = 0.0f;
    float formLines = 0.0f;
    for (const ReliefLine& line : relief.lines) {
        (line.kind == ReliefLineKind::FormLine ? formLines : contours) += LineLength(line.points, line.closed);
    }
    // Guards the division below, and a map without contours would be wrong in itself.
    ASSERT_GT(contours, 0.0f);
    EXPECT_LT(formLines / contours, 0.45f) << formLines << " m of form line to " << contours << " m of contour";
}

TEST_P(ReliefOfWorldTest, NoFormLineRingIsATinyHummock) {
    // Half as large again as the smallest contour ring.
    const float least = 1.5f * static_cast<float>(map_style::smallestKnollWidth) * map_style::metresPerMillimetre;
    for (const ReliefLine& line : relief.lines) {
        if (line.kind == ReliefLineKind::FormLine && line.closed) {
            const LineExtent extent = MeasureExtent(line.points);
            EXPECT_GE(extent.width, least) << "ring at " << extent.centre.x << ", " << extent.centre.y;
        }
    }
}

TEST_P(ReliefOfWorldTest, NoLinePassesThroughTheRoomOfAPointSymbol) {
    // A map without symbols would let the loop pass without checking anything.
    ASSERT_FALSE(relief.points.empty());
    for (const ReliefPoint& point : relief.points) {
        const float clearance = PointSymbolClearance(point.kind);
        EXPECT_GE(NearestLine(relief.lines, point.at), clearance - 1e-3f)
            << "symbol " << static_cast<int>(point.kind) << " at " << point.at.x << ", " << point.at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ReliefOfWorldTest,
                         testing::Values("Study map", "Three swamps", "Three hills", "Riverside"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Test names may not contain spaces, so "Study map" becomes
                             // "Study_map".
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace kite::content
