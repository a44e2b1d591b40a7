/*
 * Paints a whole generated world and reads the pixels back to check that map symbols and course
 * overprint are where the world and the course tables put them. The fixture paints the base map
 * and two course maps once per test suite, and the tests share them read-only. Positions go from
 * world metres through the painter's frame to a pixel, whose colour is then classed as brown,
 * black or overprinted. Overprint is recognised by comparing a course map with the base map at the
 * same pixel, so both must have the same size and frame.
 */
#include "content/map/map_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "content/map/map_foot.h"
#include "content/map/map_style.h"
#include "content/map/overprint_painter.h"
#include "content/world/catalogue_tables.h"
#include "content/world/world_cache.h"
#include "content/world/world_generator.h"

namespace kite::content {
namespace {

namespace style = map_style;

// Reads the table by position: entry 0 is the start, entry 2 the finish, and the controls run from
// entry 6 to the last but one. A table of 9 entries thus gives two controls, entries 6 and 7. The
// height y is dropped, and world z becomes map y. The table needs at least three entries.
CourseOverprint CourseOf(const std::vector<base::Vector3>& table) {
    CourseOverprint course;
    course.start = {table[0].x, table[0].z};
    course.finish = {table[2].x, table[2].z};
    for (size_t k = 6; k + 1 < table.size(); ++k) {
        course.controls.push_back({table[k].x, table[k].z});
    }
    return course;
}

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// Drops the alpha channel. The pixel must lie inside the raster; callers near the border test
// InPicture first.
Rgb At(const Raster& raster, int x, int y) {
    const uint8_t* p = raster.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

// Bounds on the differences between channels, not just on their values, keep greys out: (200, 120,
// 60) passes with differences of 80 and 60, while an even grey has none. The upper bound on green
// rejects light yellows.
bool IsBrown(Rgb c) {
    return c.r >= 150 && c.g >= 80 && c.g <= 160 && c.r - c.g >= 50 && c.g - c.b >= 40;
}

bool IsBlack(Rgb c) {
    return std::max(c.r, std::max(c.g, c.b)) < 60;
}

// The course map's pixel is the base map's multiplied by the purple: overprinted there.
bool IsOverprint(Rgb base, Rgb course) {
    // Multiplying, unlike painting over, keeps the map readable below: a channel of 200 under an
    // ink channel of 0.5 becomes 100. The comparison allows 6 steps either way.
    const auto expect = [](int channel, float purple) {
        return static_cast<int>(std::lround(static_cast<float>(channel) * purple));
    };
    const bool multiplied = std::abs(course.r - expect(base.r, style::purple.r)) <= 6 &&
                            std::abs(course.g - expect(base.g, style::purple.g)) <= 6 &&
                            std::abs(course.b - expect(base.b, style::purple.b)) <= 6;
    // Black times any ink is still black, so an untouched black pixel would pass the product test;
    // the pixel must also differ from the base.
    const bool changed = course.r != base.r || course.g != base.g || course.b != base.b;
    return multiplied && changed;
}

// Holds the world and its painted maps in static members, since generating and painting them for
// each test would repeat the same work. ControlFeatureTest inherits the set-up and tear-down, so
// they run again for that suite and fill the same members anew.
class StudyMapTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const WorldResult& result = test::GeneratedWorld("Study map");
        ASSERT_TRUE(result.world.has_value());
        // Points into the result held by GeneratedWorld; the fixture doesn't own the world and
        // doesn't free it.
        world = &*result.world;
        painter = std::make_unique<MapPainter>(*world);
        // A raster of its own, taken before either course is painted, so that a later test can
        // tell whether painting a course changed the base map.
        base = std::make_unique<Raster>(painter->BaseMap());
        beginner = std::make_unique<Raster>(painter->CourseMap(CourseOf(catalogue::dist0)));
        first = std::make_unique<Raster>(painter->CourseMap(CourseOf(catalogue::dist1)));
    }
    static void TearDownTestSuite() {
        // The painter goes last, in reverse order of creation.
        first.reset();
        beginner.reset();
        base.reset();
        painter.reset();
    }

    static bool InPicture(base::Vector2 pixel) {
        // The upper bounds are exclusive: in a picture 100 pixels wide, x = 99.9 is in and 100 is
        // out.
        return pixel.x >= 0.0f && pixel.y >= 0.0f && pixel.x < static_cast<float>(base->width) &&
               pixel.y < static_cast<float>(base->height);
    }

    // The share of points on a circle of `radiusMm` around a world point that are overprinted in `course`. Black
    // stays black under purple, so black points of the map are left out of the count.
    static double OverprintedAround(const Raster& course, base::Vector2 centre, double radiusMm) {
        // With 32 points and none of them black, a share of 0.95 allows one miss: 31 of 32 is
        // 0.97, 30 of 32 is 0.94.
        constexpr int count = 32;
        const MapFrame& frame = painter->Frame();
        const base::Vector2 c = frame.ToPixel(centre);
        int seen = 0;
        int hits = 0;
        for (int k = 0; k < count; ++k) {
            const double angle = 2.0 * std::numbers::pi * k / count;
            const double r = frame.Mm(radiusMm);
            // Rounds down to the pixel that contains the point. Nothing is clipped here, so the
            // circle must lie wholly inside the picture.
            const int x = static_cast<int>(std::floor(static_cast<double>(c.x) + r * std::cos(angle)));
            const int y = static_cast<int>(std::floor(static_cast<double>(c.y) + r * std::sin(angle)));
            if (IsBlack(At(*base, x, y))) {
                continue;
            }
            ++seen;
            hits += IsOverprint(At(*base, x, y), At(course, x, y)) ? 1 : 0;
        }
        // When every point is black there is nothing to judge, and the share is 0 instead of a
        // division by zero.
        return seen == 0 ? 0.0 : static_cast<double>(hits) / seen;
    }

    // Black isn't skipped here as in OverprintedAround: a pure black map pixel gives false even
    // under a course line.
    static bool OverprintedAt(const Raster& course, base::Vector2 world) {
        const base::Vector2 p = painter->Frame().ToPixel(world);
        const int x = static_cast<int>(std::floor(p.x));
        const int y = static_cast<int>(std::floor(p.y));
        return IsOverprint(At(*base, x, y), At(course, x, y));
    }

    // Pixels of the map in a disc around a world point that pass the test.
    template <typename Test>
    static int CountAround(const Raster& raster, base::Vector2 centre, float radiusMetres, Test test) {
        const MapFrame& frame = painter->Frame();
        const base::Vector2 c = frame.ToPixel(centre);
        // Rounded up so that the disc covers the full radius: 1 m at three pixels a metre gives a
        // reach of 3 and a disc of 29 pixels.
        const int reach = static_cast<int>(std::ceil(radiusMetres * frame.pixelsPerMetre));
        int found = 0;
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                // The range is tested on the float position, because a cast to int turns -0.5 into
                // 0 and would let a point outside the picture in.
                const base::Vector2 p{c.x + static_cast<float>(dx), c.y + static_cast<float>(dy)};
                if (dx * dx + dy * dy > reach * reach || !InPicture(p)) {
                    continue;
                }
                if (test(At(raster, static_cast<int>(p.x), static_cast<int>(p.y)))) {
                    ++found;
                }
            }
        }
        return found;
    }

    static inline const World* world = nullptr;
    static inline std::unique_ptr<MapPainter> painter;
    static inline std::unique_ptr<Raster> base;
    static inline std::unique_ptr<Raster> beginner;
    static inline std::unique_ptr<Raster> first;
};

TEST_F(StudyMapTest, ThePictureCoversTheMappedAreaAtThePaintersFrame) {
    const MapFrame frame = FrameOfWorld("Study map");
    EXPECT_EQ(painter->Frame().origin, frame.origin);
    EXPECT_EQ(painter->Frame().width, frame.width);
    EXPECT_EQ(painter->Frame().height, frame.height);
    EXPECT_FLOAT_EQ(frame.pixelsPerMetre, style::pixelsPerMetre);
    EXPECT_EQ(base->width, frame.width);
    EXPECT_EQ(base->height, frame.height);
    // Each corner of the mapped area must lie in the picture, or map content at the edge would be
    // cut off.
    for (const base::Vector2 corner : world->EdgePolygon()) {
        EXPECT_TRUE(frame.Contains(corner)) << corner.x << ", " << corner.y;
    }
    EXPECT_FLOAT_EQ(painter->ContourInterval(), 2.5f);
}

TEST_F(StudyMapTest, TheFootBelowTheMapCarriesAScaleBarOfAHundredMetres) {
    // The lowest y is the southernmost corner. Pixel y grows downwards, so the foot is the rows
    // after that corner's row.
    float south = 1e30f;
    for (const base::Vector2 corner : world->EdgePolygon()) {
        south = std::min(south, corner.y);
    }
    // Starts four pixels further down, since a run of black belonging to the map itself would be
    // measured as if it were the bar.
    const int below = static_cast<int>(std::ceil(painter->Frame().ToPixel({0.0f, south}).y)) + 4;
    ASSERT_LT(below, base->height);
    // The longest black run along any row of the foot.
    int longest = 0;
    for (int y = below; y < base->height; ++y) {
        int run = 0;
        for (int x = 0; x < base->width; ++x) {
            // A pixel that isn't black sets the run back to zero, so only unbroken black counts
            // and the gaps between letters keep text runs short.
            run = IsBlack(At(*base, x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    const float bar = scaleBarMetres * painter->Frame().pixelsPerMetre;
    // The end ticks' width reaches a little past either end.
    EXPECT_GE(static_cast<float>(longest), bar);
    // At three pixels a metre and five metres to the map millimetre, a bar of 100 m is 300 pixels
    // long and the ticks may add 9.
    EXPECT_LE(static_cast<float>(longest), bar + static_cast<float>(painter->Frame().Mm(0.6)));
}

// Needs no world, so it stands outside the fixture. A whole number loses its decimals: 5.0 is
// written as 5.
TEST(MapFootTest, TheNoteGivesTheContourIntervalInMetres) {
    EXPECT_EQ(ContourIntervalNote(2.5f), "Contour interval 2.5 m");
    EXPECT_EQ(ContourIntervalNote(5.0f), "Contour interval 5 m");
}

TEST_F(StudyMapTest, ControlCirclesAreCentredOnTheControls) {
    const CourseOverprint course = CourseOf(catalogue::dist0);
    for (size_t k = 0; k < course.controls.size(); ++k) {
        SCOPED_TRACE("control " + std::to_string(k + 1));
        // The ring all round at its radius, and nothing purple well inside it or just outside it.
        EXPECT_GE(OverprintedAround(*beginner, course.controls[k], ControlCircleRadiusMm()), 0.95);
        // Exactly zero: a single purple point among those sampled at 0.6 of the radius fails the
        // test, and the next line checks the middle.
        EXPECT_EQ(OverprintedAround(*beginner, course.controls[k], ControlCircleRadiusMm() * 0.6), 0.0);
        EXPECT_FALSE(OverprintedAt(*beginner, course.controls[k]));
    }
}

TEST_F(StudyMapTest, TheStartTrianglePointsToTheFirstControl) {
    const CourseOverprint course = CourseOf(catalogue::dist0);
    const base::Vector2 toFirst = (course.controls.front() - course.start).Normalized();
    // The radius is given in map millimetres, while the course is in world metres. It runs from
    // the triangle's middle to a corner.
    const float corner = static_cast<float>(style::startTriangleRadius) * style::metresPerMillimetre;
    // Its corner toward the first control, and the middle of the side opposite it, halfway back.
    EXPECT_TRUE(OverprintedAt(*beginner, course.start + toFirst * corner));
    // In an equilateral triangle the middle of a side is half as far from the centre as a corner
    // is.
    EXPECT_TRUE(OverprintedAt(*beginner, course.start - toFirst * (corner * 0.5f)));
    // A triangle pointing the wrong way would have its tip here. The start point itself must be
    // clear as well, since the triangle is only an outline.
    EXPECT_FALSE(OverprintedAt(*beginner, course.start - toFirst * corner));
    EXPECT_FALSE(OverprintedAt(*beginner, course.start));
}

TEST_F(StudyMapTest, TheFinishIsTwoRingsAroundTheFinish) {
    const CourseOverprint course = CourseOf(catalogue::dist0);
    EXPECT_GE(OverprintedAround(*beginner, course.finish, FinishInnerRadiusMm()), 0.95);
    EXPECT_GE(OverprintedAround(*beginner, course.finish, FinishOuterRadiusMm()), 0.95);
    // Midway between the radii the map must show through, which one thick ring would not allow.
    EXPECT_EQ(OverprintedAround(*beginner, course.finish, (FinishInnerRadiusMm() + FinishOuterRadiusMm()) * 0.5), 0.0);
    EXPECT_EQ(OverprintedAround(*beginner, course.finish, FinishInnerRadiusMm() * 0.6), 0.0);
}

TEST_F(StudyMapTest, CourseLinesStopShortOfTheCircles) {
    const CourseOverprint course = CourseOf(catalogue::dist0);
    // Just outside each ring along the leg from it to the next control: the gap.
    for (size_t k = 0; k + 1 < course.controls.size(); ++k) {
        // Legs run from control to control here; those from the start and to the finish are not
        // looked at.
        const base::Vector2 dir = (course.controls[k + 1] - course.controls[k]).Normalized();
        // The middle of the gap, measured from the control. Half the line width is added because
        // the ring's stroke is centred on its radius: with a radius of 3, a width of 0.4 and a gap
        // of 0.6 it would be 3 + 0.2 + 0.3 = 3.5 mm.
        const float gap =
            static_cast<float>(ControlCircleRadiusMm() + style::overprintWidth * 0.5 + style::courseLineGap * 0.5) *
            style::metresPerMillimetre;
        EXPECT_FALSE(OverprintedAt(*beginner, course.controls[k] + dir * gap)) << "after control " << k + 1;
        // Halfway along the leg the line is there.
        EXPECT_TRUE(OverprintedAt(*beginner, (course.controls[k] + course.controls[k + 1]) * 0.5f)) << "leg " << k + 1;
    }
}

TEST_F(StudyMapTest, EachCourseGetsItsOwnOverprintOnTheSameMap) {
    EXPECT_NE(beginner->rgba, first->rgba);
    // Asked for again after both courses were painted, the base map must be the same byte for
    // byte, so no overprint leaks from one course into the next.
    EXPECT_EQ(painter->BaseMap().rgba, base->rgba);
    const CourseOverprint course = CourseOf(catalogue::dist1);
    EXPECT_GE(OverprintedAround(*first, course.controls.back(), ControlCircleRadiusMm()), 0.95);
    // The last control of the other course has no ring on the beginner map. The check relies on no
    // beginner overprint crossing that circle.
    EXPECT_EQ(OverprintedAround(*beginner, course.controls.back(), ControlCircleRadiusMm()), 0.0);
}

TEST_F(StudyMapTest, ContoursCrossTheSlopesOfTheHills) {
    const std::vector<const Feature*> hills = world->FeaturesOf(Symbol::Hill);
    ASSERT_FALSE(hills.empty());
    for (const Feature* hill : hills) {
        SCOPED_TRACE(hill->name);
        // From the top out past the foot, east: the line crosses at least one contour.
        const MapFrame& frame = painter->Frame();
        const base::Vector2 top{hill->position.x, hill->position.z};
        int crossings = 0;
        bool inside = false;
        // Steps of 0.25 m are 0.75 of a pixel at three pixels a metre, so the walk skips no pixel.
        // It goes 30 percent past the half length to take in the foot of the hill.
        for (float d = 0.0f; d < hill->halfLength * 1.3f; d += 0.25f) {
            const base::Vector2 p = frame.ToPixel(top + base::Vector2(d, 0.0f));
            const bool brown = IsBrown(At(*base, static_cast<int>(p.x), static_cast<int>(p.y)));
            // Counts only the step into brown, so a line several samples wide counts once: no,
            // yes, yes, no, yes makes two crossings.
            if (brown && !inside) {
                ++crossings;
            }
            inside = brown;
        }
        EXPECT_GE(crossings, 1);
    }
}

TEST_F(StudyMapTest, NoContourCrossesTheLake) {
    const Pond* lake = nullptr;
    for (const Pond& pond : world->ponds) {
        if (pond.isLake) {
            // If several ponds were marked as lakes, the last one would be used.
            lake = &pond;
        }
    }
    ASSERT_NE(lake, nullptr);
    int water = 0;
    int brown = 0;
    const MapFrame& frame = painter->Frame();
    // The axis turned a quarter clockwise: an axis of (0, 1), north, gives (1, 0), east.
    const base::Vector2 right{lake->axis.y, -lake->axis.x};
    for (float u = -0.8f; u <= 0.8f; u += 0.02f) {
        for (float v = -0.8f; v <= 0.8f; v += 0.02f) {
            // Keeps to the inner 0.8 of the lake's ellipse, 0.64 being 0.8 squared, away from
            // whatever is drawn along the shore.
            if (u * u + v * v > 0.64f) {
                continue;
            }
            const base::Vector2 w = lake->centre + lake->axis * (u * lake->halfLength) + right * (v * lake->halfWidth);
            // The ground grid decides what is water, so parts of the ellipse that the world left
            // dry don't count.
            if (world->ground.ClassAt(w.x, w.y) != GroundClass::Water) {
                continue;
            }
            ++water;
            const base::Vector2 p = frame.ToPixel(w);
            brown += IsBrown(At(*base, static_cast<int>(p.x), static_cast<int>(p.y))) ? 1 : 0;
        }
    }
    // Guards the check below it, which would also pass with no samples at all. The grid has about
    // 5000 points in the ellipse, so roughly a fifth must be water.
    EXPECT_GT(water, 1000);
    EXPECT_EQ(brown, 0);
}

// One control and the symbol expected under it. The table is held by address, which also selects
// the course map to look at.
struct FeatureCase {
    std::string name;
    const std::vector<base::Vector3>* table = nullptr;
    // 1 for the first control.
    size_t control = 0;
    // Chooses the colour to count: black for point symbols and paths, brown when false.
    Symbol symbol = Symbol::Boulder;
    bool black = true;
    // Around the feature's centre, metres; brown landforms are looked for over their whole outline.
    float reach = 1.0f;
};

// Adds the parameter through WithParamInterface, because StudyMapTest is already a testing::Test
// and TestWithParam would bring in a second one.
class ControlFeatureTest : public StudyMapTest, public testing::WithParamInterface<FeatureCase> {};

TEST_P(ControlFeatureTest, TheFeatureUnderTheControlIsDrawnInItsSymbol) {
    const FeatureCase& c = GetParam();
    // Control 1 is entry 6 of the table, the same place from which CourseOf starts reading.
    const base::Vector3 control = (*c.table)[5 + c.control];
    const Feature* feature = nullptr;
    for (const Feature* candidate : world->FeaturesOf(c.symbol)) {
        // The feature needn't be centred on the control, only reach it within featureReach and
        // half a metre; of several that do, the last is taken.
        if (candidate->Covers({control.x, control.z}, featureReach + 0.5f)) {
            feature = candidate;
        }
    }
    ASSERT_NE(feature, nullptr);
    const Raster& course = c.table == &catalogue::dist0 ? *beginner : *first;
    const base::Vector2 centre{feature->position.x, feature->position.z};
    // A landform's lines run around its outline and not through its centre, so the brown search
    // widens to the half length plus 2 m: 10 m for a half length of 8, even where the case asks
    // for 6.
    const int found = c.black ? CountAround(course, centre, c.reach, IsBlack)
                              : CountAround(course, centre, std::max(c.reach, feature->halfLength + 2.0f), IsBrown);
    // At least four pixels, so that a stray one doesn't pass for a symbol.
    EXPECT_GT(found, 3) << feature->name;
}

// The cases hold for the present course tables: if a control is moved or renumbered, its row here
// must follow.
INSTANTIATE_TEST_SUITE_P(
    StudyMap, ControlFeatureTest,
    testing::Values(FeatureCase{"beginnerJunction", &catalogue::dist0, 1, Symbol::PathJunction, true, 1.0f},
                    FeatureCase{"beginnerBoulder", &catalogue::dist0, 2, Symbol::Boulder, true, 1.0f},
                    FeatureCase{"beginnerDepression", &catalogue::dist0, 4, Symbol::Depression, false, 6.0f},
                    FeatureCase{"firstKnoll", &catalogue::dist1, 2, Symbol::Knoll, false, 6.0f},
                    FeatureCase{"firstBoulder", &catalogue::dist1, 8, Symbol::Boulder, true, 1.0f}),
    [](const testing::TestParamInfo<FeatureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kite::content
