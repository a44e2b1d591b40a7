// The game's five worlds, checked against the course catalogue and against what each map's name promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "base/mathf.h"
#include "base/parallel_rows.h"
#include "content/world/catalogue_tables.h"
#include "content/world/feature_stamper.h"
#include "content/world/shape_math.h"
#include "content/world/world_cache.h"
#include "content/world/world_catalogue.h"
#include "content/world/world_hash.h"

namespace kite::content {
namespace {

// Slack in metres handed to Covers when a catalogue position is matched to a feature. Checks that
// count what lies inside an outline pass 0 instead.
constexpr float reach = 3.0f;

// The generated world, or null after reporting its problems.
const World* Generated(const std::string& name) {
    // The result must be held by reference: the pointer returned below points into it, so a local
    // copy would leave callers with a dangling pointer.
    const WorldResult& result = test::GeneratedWorld(name);
    for (const WorldProblem& problem : result.problems) {
        // The failure is not fatal, so every problem is reported. A world that came with problems
        // is still returned, and the calling test goes on but ends as failed.
        ADD_FAILURE() << name << ": " << problem.Text();
    }
    // Callers must assert that this is not null before they dereference it.
    return result.world.has_value() ? &*result.world : nullptr;
}

// Gives a position as text for failure messages, to two decimals. The casts to double match what
// %f takes, and snprintf cuts off anything beyond the buffer instead of overrunning it.
std::string Where(base::Vector3 p) {
    char text[64] = {};
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

// The ground under a catalogue position lies at most 1.5 m below it and never above it.
void ExpectGroundUnder(const World& world, base::Vector3 p, const std::string& what) {
    // For a position at height 12, ground from 10.5 to 12 passes. All three checks below are
    // non-fatal, so one bad position can report its height and its water together.
    const float ground = world.heights.HeightAt(p.x, p.z);
    EXPECT_LE(ground, p.y) << what << " at " << Where(p);
    EXPECT_GE(ground, p.y - 1.5f) << what << " at " << Where(p);
    EXPECT_NE(world.ground.ClassAt(p.x, p.z), GroundClass::Water) << what << " at " << Where(p);
}

void ExpectStandsOn(const World& world, base::Vector3 p, int symbol, const std::string& what) {
    // Map positions become two-dimensional by dropping the height, so the y of a Vector2 here and
    // in the rest of these tests is the world's z.
    const base::Vector2 at{p.x, p.z};
    const bool found = std::any_of(world.features.begin(), world.features.end(), [&](const Feature& f) {
        // The catalogue's symbol goes through FeatureSymbolOf before the comparison, because
        // features are recorded under the symbol that function returns, which need not be the
        // catalogue's own number.
        return f.symbol == FeatureSymbolOf(static_cast<Symbol>(symbol)) && f.Covers(at, reach);
    });
    EXPECT_TRUE(found) << what << " at " << Where(p) << " stands on no " << SymbolName(static_cast<Symbol>(symbol));
}

// Mean height on a circle around a point, used to tell a landform from the slope it lies on. On an
// even slope, opposite samples cancel and the mean equals the centre's height, so only a real rise
// or hollow leaves a difference.
float RingMean(const Heightfield& h, base::Vector2 centre, float radius) {
    float sum = 0.0f;
    constexpr int samples = 24;
    for (int k = 0; k < samples; ++k) {
        // With 24 samples the headings are 15 degrees apart: k = 1 gives 15, k = 23 gives 345, and
        // 360 is not sampled twice.
        const base::Vector2 d = HeadingDirection(360.0f * static_cast<float>(k) / samples);
        const base::Vector2 p = centre + d * radius;
        sum += h.HeightAt(p.x, p.y);
    }
    return sum / samples;
}

// The share of the cells inside a feature's outline whose class is one of those given; tracks through it do not count.
float ShareOf(const World& world, const Feature& f, std::initializer_list<GroundClass> classes) {
    int inside = 0;
    int matching = 0;
    // The scan walks a square, aligned with the map, that reaches the longer half extent on each
    // side. Covers then cuts it down to the outline itself.
    const float radius = std::max(f.halfLength, f.halfWidth);
    for (float z = f.position.z - radius; z <= f.position.z + radius; z += 1.0f) {
        for (float x = f.position.x - radius; x <= f.position.x + radius; x += 1.0f) {
            const GroundClass cover = world.ground.ClassAt(x, z);
            // A track cell leaves both counts alone, so a path through a clearing does not lower
            // its share. With 80 matching cells among 120 counted, the share is 0.67.
            if (!f.Covers({x, z}, 0.0f) || cover == GroundClass::Path || cover == GroundClass::Road) {
                continue;
            }
            ++inside;
            matching += std::find(classes.begin(), classes.end(), cover) != classes.end() ? 1 : 0;
        }
    }
    // With no cell counted the share is 0, which avoids dividing by zero and makes the callers'
    // "more than 0.6" checks fail instead of passing on nothing.
    return inside > 0 ? static_cast<float>(matching) / static_cast<float>(inside) : 0.0f;
}

// The parameter is a world's name. Each TEST_P on this fixture runs once for every name in the
// instantiation at the end.
class WorldsTest : public ::testing::TestWithParam<std::string> {};

const std::vector<std::string> maps = {"Study map", "Three swamps", "Three hills", "Riverside"};

TEST(CourseCatalogueTest, StudyMapControlsStandOnTheirFeatures) {
    const World* generated = Generated("Study map");
    ASSERT_NE(generated, nullptr);
    const World& world = *generated;
    struct Course {
        const char* name = "";
        const std::vector<base::Vector3>& table;
        const std::vector<int>& symbols;
    };
    const Course courses[] = {{"dist0", catalogue::dist0, catalogue::znaks1_0},
                              {"dist1", catalogue::dist1, catalogue::znaks1_1}};
    for (const Course& course : courses) {
        const size_t length = course.table.size();
        // Six entries come before the controls and one after them. A table of 14 entries needs 8
        // symbols: controls 0 to 6 use entries 6 to 12, and the eighth symbol belongs to the last
        // entry, 13. The assertion also keeps the symbol index in the loop below within its list.
        ASSERT_EQ(course.symbols.size(), length - 6) << course.name;
        for (const size_t entry : {size_t{0}, size_t{2}, size_t{4}, length - 1}) {
            ExpectGroundUnder(world, course.table[entry], std::string(course.name) + " entry " + std::to_string(entry));
        }
        // Written as an addition because length is unsigned: subtracting 7 from a shorter table
        // would wrap round to a huge bound.
        for (size_t control = 0; control + 7 < length; ++control) {
            // The label counts from one while the index counts from zero, so control 0 is entry 6
            // and is reported as KP_1.
            const base::Vector3 p = course.table[6 + control];
            const std::string what = std::string(course.name) + " KP_" + std::to_string(control + 1);
            ExpectGroundUnder(world, p, what);
            ExpectStandsOn(world, p, course.symbols[control], what);
        }
        // The closing symbol is 0 and goes with the last entry, which is checked for ground above
        // but not for a feature.
        EXPECT_EQ(course.symbols.back(), 0) << course.name;
    }
    // One boulder serves both courses: "For beginer"'s second control and "Distance 1"'s sixth.
    const auto boulderAt = [&](base::Vector3 p) -> const Feature* {
        // Returns the address of the first boulder that covers the position. The address
        // identifies the feature, so two positions can be shown to share one boulder and not
        // merely to have one each.
        for (const Feature& f : world.features) {
            if (f.symbol == Symbol::Boulder && f.Covers({p.x, p.z}, reach)) {
                return &f;
            }
        }
        return nullptr;
    };
    // Null has to be ruled out first, or two positions without a boulder would compare equal below
    // and pass. Entry 7 is control 1 counted from zero, the second, and entry 11 is control 5, the
    // sixth.
    ASSERT_NE(boulderAt(catalogue::dist0[7]), nullptr);
    EXPECT_EQ(boulderAt(catalogue::dist0[7]), boulderAt(catalogue::dist1[11]));
}

TEST(CourseCatalogueTest, DemonstrationShowsEachSymbolAtItsCard) {
    const World* generated = Generated("Demonstrate");
    ASSERT_NE(generated, nullptr);
    const World& world = *generated;
    // The loop below takes entry n to show symbol n + 1, so 21 entries stand for symbols 1 to 21
    // in order. Inserting or reordering an entry shifts the symbol expected of every later one.
    ASSERT_EQ(catalogue::demo.size(), 21u);
    std::vector<float> plain;
    // Every fifth sample each way is enough for a median, with a twenty-fifth of the cells to sort
    // through.
    for (int j = 0; j < world.heights.Depth(); j += 5) {
        for (int i = 0; i < world.heights.Width(); i += 5) {
            plain.push_back(world.heights.CellHeight(i, j));
        }
    }
    // The median is used rather than the mean because the raised and hollowed features would pull
    // a mean away from the plain, while they hardly move the middle value as long as most samples
    // are plain. nth_element puts only that middle value in place and leaves the rest unsorted.
    std::nth_element(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(plain.size() / 2), plain.end());
    const float base = plain[plain.size() / 2];
    EXPECT_NEAR(base, 3.0f, 0.3f) << "the plain's median height";
    for (size_t n = 0; n < catalogue::demo.size(); ++n) {
        const base::Vector3 p = catalogue::demo[n];
        const std::string what = "demo entry " + std::to_string(n);
        ExpectGroundUnder(world, p, what);
        ExpectStandsOn(world, p, static_cast<int>(n) + 1, what);
        // Raised viewpoints stand on raised ground, the others on the plain.
        const float ground = world.heights.HeightAt(p.x, p.z);
        // With a base of 3, a position above 5 needs ground higher than 4.5, and any other needs
        // ground between 1.8 and 4.2.
        if (p.y > 5.0f) {
            EXPECT_GT(ground, base + 1.5f) << what;
        } else {
            EXPECT_LT(std::fabs(ground - base), 1.2f) << what;
        }
    }
}

TEST(CourseCatalogueTest, EveryFeatureTypeExistsAndCoursesHaveChoices) {
    // Collected over all the maps and checked after the loop, so a feature type may be absent from
    // one map as long as another has it.
    std::set<int> seen;
    for (const catalogue::MapSymbols& map : catalogue::symbolLists) {
        const World* generated = Generated(map.map);
        ASSERT_NE(generated, nullptr);
        const World& world = *generated;
        std::map<int, std::vector<base::Vector2>> candidates;
        for (const Feature& f : world.features) {
            // A feature beyond the edge still counts as seen, but only those inside it become
            // candidates, since a course can use only what the runner can reach.
            seen.insert(static_cast<int>(f.symbol));
            if (world.InsideEdge({f.position.x, f.position.z})) {
                candidates[static_cast<int>(f.symbol)].push_back({f.position.x, f.position.z});
            }
        }
        // The map's full extent from corner to corner. Extents of 600 by 800 m give a diagonal of
        // 1000 m, so the candidates for a symbol must include two more than 333 m apart.
        const base::Vector2 far = world.heights.FarCorner() - world.heights.Origin();
        const float diagonal = far.Magnitude();
        std::set<int> used;
        for (const std::vector<int>& list : map.lists) {
            // The last entry of each list is left out as the closing entry, which needs no feature
            // of its own. Each list must hold at least one entry for end() - 1 to be valid.
            used.insert(list.begin(), list.end() - 1);
        }
        for (const int symbol : used) {
            // Indexing the map creates an empty list for a symbol without candidates. That symbol
            // then fails both checks with a count of 0 and a spread of 0, instead of being passed
            // over.
            const std::vector<base::Vector2>& found =
                candidates[static_cast<int>(FeatureSymbolOf(static_cast<Symbol>(symbol)))];
            EXPECT_GE(found.size(), 3u) << map.map << ": " << SymbolName(static_cast<Symbol>(symbol));
            // Spread over the map, not in one corner.
            float widest = 0.0f;
            // Compares every pair of candidates to find the largest distance. Pairing one with
            // itself adds only 0, so a single candidate has no spread.
            for (const base::Vector2 a : found) {
                for (const base::Vector2 b : found) {
                    widest = std::max(widest, (a - b).Magnitude());
                }
            }
            EXPECT_GT(widest, diagonal / 3.0f) << map.map << ": " << SymbolName(static_cast<Symbol>(symbol));
        }
    }
    for (int symbol = firstFeatureSymbol; symbol <= lastFeatureSymbol; ++symbol) {
        EXPECT_TRUE(seen.count(symbol) == 1) << SymbolName(static_cast<Symbol>(symbol)) << " is on no map";
    }
}

TEST(CourseCatalogueTest, StudyMapHasEveryFeatureNearAPath) {
    const World* generated = Generated("Study map");
    ASSERT_NE(generated, nullptr);
    const World& world = *generated;
    std::set<int> nearPaths;
    for (const Feature& f : world.features) {
        for (const Track& track : world.tracks) {
            // Measured from the feature's centre to the nearest point on the track, not from its
            // outline, so a large feature whose rim touches a path can still be too far.
            if (NearestOnPolyline(track.points, {f.position.x, f.position.z}).distance < 45.0f) {
                nearPaths.insert(static_cast<int>(f.symbol));
            }
        }
    }
    // One nearby example of each symbol is enough; the other features of that symbol may lie
    // anywhere.
    for (int symbol = firstFeatureSymbol; symbol <= lastFeatureSymbol; ++symbol) {
        EXPECT_EQ(nearPaths.count(symbol), 1u) << SymbolName(static_cast<Symbol>(symbol));
    }
}

TEST_P(WorldsTest, CoversItsMapsBoundsAndHeights) {
    const World* generated = Generated(GetParam());
    ASSERT_NE(generated, nullptr);
    const World& world = *generated;
    const auto bounds = std::find_if(catalogue::bounds.begin(), catalogue::bounds.end(),
                                     [&](const catalogue::MapBounds& b) { return b.map == GetParam(); });
    // A map without a row in the bounds table has nothing to be compared with, so it is reported
    // as skipped and not as passed.
    if (bounds == catalogue::bounds.end()) {
        GTEST_SKIP() << "no catalogue bounds";
    }
    const base::Vector2 lo = world.heights.Origin();
    const base::Vector2 hi = world.heights.FarCorner();
    // The heightfield must reach at least 30 m beyond the catalogue's positions on each side. If
    // the smallest x is 100, the field has to start at 70 or lower.
    EXPECT_LE(lo.x, bounds->minX - 30.0f);
    EXPECT_LE(lo.y, bounds->minZ - 30.0f);
    EXPECT_GE(hi.x, bounds->maxX + 30.0f);
    EXPECT_GE(hi.y, bounds->maxZ + 30.0f);
    // All four corners of the bounding rectangle are tried, because the edge is a closed run of
    // pieces and need not be a rectangle: two opposite corners could lie inside while another is
    // cut off.
    for (const base::Vector2 corner :
         {base::Vector2(bounds->minX, bounds->minZ), base::Vector2(bounds->maxX, bounds->maxZ),
          base::Vector2(bounds->minX, bounds->maxZ), base::Vector2(bounds->maxX, bounds->minZ)}) {
        EXPECT_TRUE(world.InsideEdge(corner)) << corner.x << ", " << corner.y;
    }
    // The starting values lie far outside plausible heights, so the first sample inside the edge
    // replaces both. If no sample were inside, they would stay and fail the comparisons below.
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int j = 0; j < world.heights.Depth(); ++j) {
        for (int i = 0; i < world.heights.Width(); ++i) {
            // Ground beyond the edge is left out, so the margin round the mapped area may be
            // higher or lower without affecting the range.
            if (world.InsideEdge(world.heights.SamplePosition(i, j))) {
                lowest = std::min(lowest, world.heights.CellHeight(i, j));
                highest = std::max(highest, world.heights.CellHeight(i, j));
            }
        }
    }
    // The ground spans the catalogue's heights: low enough for the lowest position, high enough for the highest,
    // and not far beyond either.
    EXPECT_LE(lowest, bounds->minY);
    // With a lowest catalogue height of 2, the lowest ground may lie anywhere from -2 to 2. With a
    // highest of 30, the highest ground may lie anywhere from 28.5 to 34.
    EXPECT_GE(lowest, bounds->minY - 4.0f);
    EXPECT_GE(highest, bounds->maxY - 1.5f);
    EXPECT_LE(highest, bounds->maxY + 4.0f);
}

TEST_P(WorldsTest, FeaturesAreOnTheMapAndPlausible) {
    const World* generated = Generated(GetParam());
    ASSERT_NE(generated, nullptr);
    const World& world = *generated;
    std::set<std::string> names;
    for (const Feature& f : world.features) {
        // insert reports false in second when the name is already in the set. Names have to be
        // unique because other checks find things by them, such as a pond by its feature's name.
        EXPECT_TRUE(names.insert(f.name).second) << "two features named " << f.name;
        // Streams and path junctions are exempt because their recorded position may fall outside
        // the closed edge. Every other feature must have its centre inside.
        EXPECT_TRUE(world.InsideEdge({f.position.x, f.position.z}) || f.symbol == Symbol::Stream ||
                    f.symbol == Symbol::PathJunction)
            << f.name << " lies off the map";
        // The other tests step along the axis in metres, as in c + axis * halfLength, which is
        // right only for a unit vector.
        EXPECT_NEAR(f.axis.Magnitude(), 1.0f, 1e-4f) << f.name;
        EXPECT_FLOAT_EQ(f.position.y, world.heights.HeightAt(f.position.x, f.position.z)) << f.name;
        // The full width over the longer half extent: half extents of 6 and 8 m give 16 m across,
        // which lies in the knoll's range of 10 to 25.
        const float across = 2.0f * std::max(f.halfLength, f.halfWidth);
        switch (f.symbol) {
            case Symbol::Knoll:
                EXPECT_TRUE(f.size >= 1.0f && f.size <= 3.0f) << f.name << " " << f.size << " m high";
                EXPECT_TRUE(across >= 10.0f && across <= 25.0f) << f.name << " " << across << " m across";
                break;
            case Symbol::Depression:
                EXPECT_TRUE(f.size >= 1.0f && f.size <= 2.0f) << f.name << " " << f.size << " m deep";
                break;
            case Symbol::Pit:
                EXPECT_TRUE(across >= 2.0f && across <= 3.0f) << f.name << " " << across << " m wide";
                break;
            case Symbol::Cliff:
                EXPECT_TRUE(f.size >= 2.0f && f.size <= 5.0f) << f.name << " " << f.size << " m high";
                break;
            case Symbol::Boulder:
                EXPECT_TRUE(f.size >= 1.0f && f.size <= 2.5f) << f.name << " " << f.size << " m high";
                break;
            case Symbol::Hill:
                EXPECT_GE(f.size, 2.0f) << f.name;
                EXPECT_GE(across, 50.0f) << f.name;
                break;
            // The remaining symbols have no size limits here; they still go through the name,
            // position and axis checks above.
            default:
                break;
        }
    }
}

// Each feature can be recognised on the ground: in the heightfield for landforms, in the objects for the rest.
TEST_P(WorldsTest, FeaturesAreRecognisable) {
    const World* generated = Generated(GetParam());
    ASSERT_NE(generated, nullptr);
    const World& world = *generated;
    const Heightfield& h = world.heights;
    const auto at = [&](base::Vector2 p) { return h.HeightAt(p.x, p.y); };
    for (const Feature& f : world.features) {
        const base::Vector2 c{f.position.x, f.position.z};
        // The checks below work in the feature's own frame, axis along it and right across it, so
        // they hold whichever way the feature is turned.
        const base::Vector2 right = RightOf(f.axis);
        const float radius = std::max(f.halfLength, f.halfWidth);
        switch (f.symbol) {
            case Symbol::Knoll:
                // A knoll 2 m high with a radius of 8 m must stand more than 0.9 m above the mean
                // height on a ring 10.4 m out. The ring lies outside the outline, so it measures
                // the surroundings and not the knoll's own flank.
                EXPECT_GT(at(c) - RingMean(h, c, radius * 1.3f), 0.45f * f.size) << f.name;
                break;
            case Symbol::Hill:
                // A hill is held to a fixed 2 m and not to a share of its size.
                EXPECT_GT(at(c) - RingMean(h, c, radius * 1.2f), 2.0f) << f.name;
                break;
            case Symbol::Depression:
            case Symbol::SmallDepression:
                EXPECT_GT(RingMean(h, c, radius * 1.3f) - at(c), 0.45f * f.size) << f.name;
                break;
            case Symbol::Pit:
                // The ring is relatively wider than for other hollows because a pit is so small: a
                // half length of 1.25 m puts it 3.25 m out.
                EXPECT_GT(RingMean(h, c, f.halfLength * 2.6f) - at(c), 0.6f * f.size) << f.name;
                break;
            case Symbol::Spur:
                // The crest is compared with the mean of its two sides, so a slope running across
                // the spur cancels out. A spur of size 2 must stand more than 0.6 m above that
                // mean.
                EXPECT_GT(at(c) - 0.5f * (at(c + right * f.halfWidth) + at(c - right * f.halfWidth)), 0.3f * f.size)
                    << f.name;
                // It runs down the slope: its root higher than its middle, its middle higher than its tip.
                EXPECT_GT(at(c - f.axis * f.halfLength), at(c)) << f.name;
                EXPECT_GT(at(c), at(c + f.axis * f.halfLength)) << f.name;
                break;
            case Symbol::ReEntrant:
                // The spur's check with the sign turned round: here the floor must lie below the
                // mean of its sides.
                EXPECT_GT(0.5f * (at(c + right * f.halfWidth) + at(c - right * f.halfWidth)) - at(c), 0.3f * f.size)
                    << f.name;
                // It opens downhill: no closed hollow.
                EXPECT_LT(at(c + f.axis * f.halfLength), at(c)) << f.name;
                break;
            case Symbol::Saddle: {
                // A saddle is a low point along its axis and a high point across it, so the ground
                // must rise both ways along and fall both ways across. All four are checked
                // separately because an average could hide one side that goes the wrong way.
                const float lowPoint = at(c);
                EXPECT_GT(at(c + f.axis * (0.65f * f.halfLength)) - lowPoint, 0.5f) << f.name;
                EXPECT_GT(at(c - f.axis * (0.65f * f.halfLength)) - lowPoint, 0.5f) << f.name;
                EXPECT_GT(lowPoint - at(c + right * (1.2f * f.halfWidth)), 0.5f) << f.name;
                EXPECT_GT(lowPoint - at(c - right * (1.2f * f.halfWidth)), 0.5f) << f.name;
                break;
            }
            case Symbol::Terrace: {
                // Three gradients in metres per metre, all taken in the direction of right: across
                // the middle of the shelf, beyond its right side and beyond its left. A slope
                // falling that way makes all three negative.
                const float shelf = (at(c + right * 3.0f) - at(c - right * 3.0f)) / 6.0f;
                const float below = (at(c + right * (f.halfWidth + 6.0f)) - at(c + right * f.halfWidth)) / 6.0f;
                const float above = (at(c - right * f.halfWidth) - at(c - right * (f.halfWidth + 6.0f))) / 6.0f;
                // The outer gradients are averaged before fabs, so slopes facing opposite ways
                // cancel and a ridge or trough does not pass as a terrace. If both are -0.4, the
                // shelf must be flatter than 0.2.
                EXPECT_LT(std::fabs(shelf), 0.5f * std::fabs(0.5f * (below + above))) << f.name;
                break;
            }
            case Symbol::EarthBank:
            case Symbol::Cliff:
                // The ground must drop towards right, so the order of the subtraction matters: a
                // bank facing the wrong way gives a negative value and fails. For a size of 3 m,
                // the drop over these 3 m must exceed 2.1 m.
                EXPECT_GT(at(c - right * 1.5f) - at(c + right * 1.5f), 0.7f * f.size) << f.name;
                break;
            case Symbol::Boulder: {
                const bool found = std::any_of(world.boulders.begin(), world.boulders.end(), [&](const Boulder& b) {
                    // The position has a centimetre of tolerance but the height is compared
                    // exactly, so the boulder must carry the very value stored as the feature's
                    // size.
                    return (base::Vector2(b.position.x, b.position.z) - c).Magnitude() < 0.01f && b.height == f.size;
                });
                EXPECT_TRUE(found) << f.name;
                break;
            }
            case Symbol::BoulderField: {
                const long count = std::count_if(world.boulders.begin(), world.boulders.end(), [&](const Boulder& b) {
                    // No slack here: a boulder just outside the outline does not help to reach the
                    // 8 required.
                    return f.Covers({b.position.x, b.position.z}, 0.0f);
                });
                EXPECT_GE(count, 8) << f.name;
                break;
            }
            case Symbol::Marsh:
                // Open water counts as marsh too, so pools inside the outline do not reduce the
                // share.
                EXPECT_GT(ShareOf(world, f, {GroundClass::Marsh, GroundClass::Water}), 0.6f) << f.name;
                break;
            case Symbol::Pond: {
                EXPECT_EQ(world.ground.ClassAt(c.x, c.y), GroundClass::Water) << f.name;
                const bool filled = std::any_of(world.ponds.begin(), world.ponds.end(), [&](const Pond& p) {
                    // Checks depth as well as class: the level must stand more than half a metre
                    // above the bed at the centre, so a dry hollow painted as water fails.
                    return p.name == f.name && p.level > at(c) + 0.5f;
                });
                EXPECT_TRUE(filled) << f.name << " at " << Where(f.position);
                break;
            }
            case Symbol::Stream: {
                bool near = false;
                for (const Stream& stream : world.streams) {
                    // Written as k + 1 < size so that an empty list of points gives no segments;
                    // size() - 1 would wrap round.
                    for (size_t k = 0; k + 1 < stream.points.size(); ++k) {
                        const base::Vector2 a{stream.points[k].x, stream.points[k].z};
                        const base::Vector2 b{stream.points[k + 1].x, stream.points[k + 1].z};
                        near = near || DistanceToSegment(c, a, b) < 1.0f;
                    }
                }
                EXPECT_TRUE(near) << f.name;
                break;
            }
            case Symbol::DistinctiveTree: {
                int trees = 0;
                bool tall = false;
                for (const Tree& tree : world.trees) {
                    const float d = (base::Vector2(tree.position.x, tree.position.z) - c).Magnitude();
                    // The distinctive tree counts itself, so exactly 1 within 5 m means that no
                    // other tree is near. The height is tested only for the tree standing at the
                    // feature's own position.
                    trees += d < 5.0f ? 1 : 0;
                    tall = tall || (d < 0.01f && tree.height >= 18.0f);
                }
                EXPECT_TRUE(tall) << f.name;
                EXPECT_EQ(trees, 1) << f.name << " should stand alone";
                break;
            }
            case Symbol::Clearing:
                EXPECT_GT(ShareOf(world, f, {GroundClass::OpenLand, GroundClass::RoughOpen}), 0.6f) << f.name;
                break;
            case Symbol::Thicket:
                EXPECT_GT(ShareOf(world, f, {GroundClass::Fight}), 0.6f) << f.name;
                break;
            case Symbol::Ruin: {
                const bool found = std::any_of(world.ruins.begin(), world.ruins.end(), [&](const Ruin& r) {
                    return (base::Vector2(r.centre.x, r.centre.z) - c).Magnitude() < 0.01f;
                });
                EXPECT_TRUE(found) << f.name;
                break;
            }
            case Symbol::PathJunction: {
                int arms = 0;
                for (const Track& track : world.tracks) {
                    const PolylinePoint nearest = NearestOnPolyline(track.points, c);
                    if (nearest.distance < 2.0f) {
                        const float length = PolylineLength(track.points);
                        // A track that ends at the junction adds one arm and one that passes
                        // through adds two. A side path meeting a through path gives 1 + 2 = 3,
                        // while two tracks that merely join end to end give 2 and fail.
                        arms += nearest.along < 2.0f || nearest.along > length - 2.0f ? 1 : 2;
                    }
                }
                EXPECT_GE(arms, 3) << f.name;
                break;
            }
            // The finish must not appear among the features. The switch has no default, so a
            // symbol without a case of its own would go through unchecked.
            case Symbol::Finish:
                ADD_FAILURE() << f.name << " is no feature";
                break;
        }
    }
}

// The runner cannot leave the mapped area, and sees why: a fence, or water, along every piece of the closed edge.
TEST_P(WorldsTest, MappedEdgeIsClosedAndVisible) {
    const World* generated = Generated(GetParam());
    ASSERT_NE(generated, nullptr);
    const World& world = *generated;
    ASSERT_GE(world.edge.size(), 3u);
    for (size_t k = 0; k < world.edge.size(); ++k) {
        const EdgePiece& piece = world.edge[k];
        // The modulo pairs the last piece with the first, which is what makes the edge a closed
        // loop. The end points are compared exactly, so neighbouring pieces have to share the same
        // values.
        const EdgePiece& next = world.edge[(k + 1) % world.edge.size()];
        EXPECT_EQ(piece.b, next.a) << "piece " << k << " does not meet the next";
        EXPECT_GT((piece.b - piece.a).Magnitude(), 0.0f) << "piece " << k;
        const float length = (piece.b - piece.a).Magnitude();
        // Samples every metre, staying 0.75 m away from the corners. A piece 4 m long is tested at
        // 0.75, 1.75 and 2.75, and one of 1.5 m or less is not sampled at all.
        for (float along = 0.75f; along < length - 0.75f; along += 1.0f) {
            const base::Vector2 p = piece.a + (piece.b - piece.a) * (along / length);
            if (piece.kind == EdgeKind::Water) {
                EXPECT_EQ(world.ground.ClassAt(p.x, p.y), GroundClass::Water) << "piece " << k << " at " << p.x;
                continue;
            }
            const bool fenced = std::any_of(world.fences.begin(), world.fences.end(), [&](const Fence& fence) {
                // Only fences marked as edge fences count, so an ordinary fence that happens to
                // run along the edge does not close it. The limit of a centimetre means the fence
                // must follow the edge line itself.
                return fence.isEdge && NearestOnPolyline(fence.points, p).distance < 0.01f;
            });
            // A fatal assertion: the first gap ends the test for this world, so that a long
            // stretch without a fence does not report a failure for each metre.
            ASSERT_TRUE(fenced) << "piece " << k << " at (" << p.x << ", " << p.y << ") has no fence";
        }
    }
    // Every catalogue position of the map lies inside.
    const std::optional<WorldDescription> description = DescribeWorld(GetParam());
    ASSERT_TRUE(description.has_value());
    for (const CatalogueAnchor& anchor : description->anchors) {
        EXPECT_TRUE(world.InsideEdge({anchor.position.x, anchor.position.z})) << anchor.name;
    }
}

TEST_P(WorldsTest, SpeedZonesCoverExactlyTheSlowAndFastGround) {
    const World* generated = Generated(GetParam());
    ASSERT_NE(generated, nullptr);
    const World& world = *generated;
    const GroundGrid& ground = world.ground;
    // Repaints the ground from the zones alone, starting every cell at the normal factor 1, and
    // then compares the result with what each cell's class asks for. This catches ground without a
    // zone as well as zones on the wrong ground.
    std::vector<float> painted(ground.Cells().size(), 1.0f);
    for (const SpeedZone& zone : world.speedZones) {
        // The indices are metres from the grid's origin, so a cell counts as one metre. Rounding
        // is needed because float arithmetic can give 109.9999, which a plain cast would cut to
        // 109. With the origin at -100, centre 12.5 and size 5, i0 is 110 and i1 is 115, covering
        // cells 110 to 114.
        const int i0 = static_cast<int>(std::lround(zone.centre.x - zone.size.x * 0.5f - ground.Origin().x));
        const int j0 = static_cast<int>(std::lround(zone.centre.z - zone.size.z * 0.5f - ground.Origin().y));
        const int i1 = i0 + static_cast<int>(std::lround(zone.size.x));
        const int j1 = j0 + static_cast<int>(std::lround(zone.size.z));
        // Fatal because the loop below writes through these indices; a zone reaching off the grid
        // would otherwise write outside the vector.
        ASSERT_TRUE(i0 >= 0 && j0 >= 0 && i1 <= ground.Width() && j1 <= ground.Depth());
        const float ground0 = world.heights.HeightAt(zone.centre.x, zone.centre.z);
        // The box must start below the ground and reach more than 2 m above it, so a runner
        // standing there is inside. This is tested at the zone's centre only.
        EXPECT_LT(zone.centre.y - zone.size.y * 0.5f, ground0);
        EXPECT_GT(zone.centre.y + zone.size.y * 0.5f, ground0 + 2.0f);
        for (int j = j0; j < j1; ++j) {
            for (int i = i0; i < i1; ++i) {
                float& cell =
                    painted[static_cast<size_t>(j) * static_cast<size_t>(ground.Width()) + static_cast<size_t>(i)];
                // A cell that no longer holds 1 was painted by an earlier zone. Fatal, so one
                // overlap does not produce a message for every cell it shares.
                ASSERT_EQ(cell, 1.0f) << "two zones over cell " << i << ", " << j;
                cell = zone.factor;
            }
        }
    }
    size_t mismatches = 0;
    for (size_t k = 0; k < painted.size(); ++k) {
        // Compares exactly, so a zone must carry the same float that SpeedFactor returns.
        // Mismatches are counted and reported as one number instead of cell by cell.
        mismatches += painted[k] != SpeedFactor(ground.Cells()[k]) ? 1 : 0;
    }
    EXPECT_EQ(mismatches, 0u);
}

// Every cell a track passes through is path or road, and never water unless a bridge or ford carries it over.
TEST_P(WorldsTest, TracksAreUnbrokenAndOutOfWater) {
    const World* generated = Generated(GetParam());
    ASSERT_NE(generated, nullptr);
    const World& world = *generated;
    for (const Track& track : world.tracks) {
        const float length = PolylineLength(track.points);
        int wrong = 0;
        for (float along = 0.0f; along <= length; along += 0.5f) {
            const base::Vector2 p = PointAlong(track.points, along);
            const GroundClass cover = world.ground.ClassAt(p.x, p.y);
            // Tracks may run off the heightfield, and points there are not judged.
            if (!world.heights.Contains(p.x, p.y) || cover == GroundClass::Path || cover == GroundClass::Road) {
                continue;
            }
            const bool crossing = std::any_of(world.crossings.begin(), world.crossings.end(), [&](const Crossing& c) {
                // A crossing excuses only the track it names, and only within its own width of its
                // line, so a neighbouring track through the same water still fails.
                return c.track == track.name && DistanceToSegment(p, {c.a.x, c.a.z}, {c.b.x, c.b.z}) < c.width;
            });
            // The order of the condition matters: wrong grows only for points without a crossing.
            // The first three of each track are reported, which keeps a long break from flooding
            // the output.
            if (!crossing && ++wrong <= 3) {
                ADD_FAILURE() << track.name << " at (" << p.x << ", " << p.y << ") is " << GroundClassName(cover);
            }
        }
    }
}

// How steeply the ground at p falls along the direction given, from the heights a metre either way.
float FallAlong(const Heightfield& h, base::Vector2 p, base::Vector2 direction) {
    // The two samples are 2 m apart, hence the half, and this holds only for a direction of unit
    // length. Heights of 10 and 11 give 0.5; fabs makes uphill and downhill alike.
    const base::Vector2 a = p - direction;
    const base::Vector2 b = p + direction;
    return std::fabs(h.HeightAt(b.x, b.y) - h.HeightAt(a.x, a.y)) * 0.5f;
}

// A cliff is a step in the slope: wherever its rock does not stand, around its ends and above and below it, the
// ground is a slope a runner climbs (no steeper than 45 degrees; the old raised blocks fell 43-73 degrees at their
// unmapped ends), and above the face it runs on up instead of falling
// back as the top of a raised block.
TEST_P(WorldsTest, CliffsAreStepsInTheSlope) {
    const World* generated = Generated(GetParam());
    ASSERT_NE(generated, nullptr);
    const World& world = *generated;
    const Heightfield& h = world.heights;
    const float steepest = std::tan(35.0f * base::pi / 180.0f);
    int cliffs = 0;
    for (const Feature* f : world.FeaturesOf(Symbol::Cliff)) {
        ++cliffs;
        const base::Vector2 c{f->position.x, f->position.z};
        const base::Vector2 out = RightOf(f->axis);
        float worst = 0.0f;
        base::Vector2 worstAt;
        // This local value hides the file's constant of the same name. It carries the scan 3 m
        // past the distance CliffReach gives, so the ground around the cliff's ends is included.
        const float reach = CliffReach(f->halfLength, f->size) + 3.0f;
        for (float u = -reach; u <= reach; u += 0.5f) {
            for (float v = -6.0f; v <= 6.0f; v += 0.5f) {
                const base::Vector2 p = c + f->axis * u + out * v;
                // Tests against the rock of every cliff in the world, not just this feature's, so
                // a neighbouring face within the scan is not mistaken for steep ground.
                const bool rock = std::any_of(world.cliffs.begin(), world.cliffs.end(), [&](const Cliff& r) {
                    return DistanceToSegment(p, {r.a.x, r.a.z}, {r.b.x, r.b.z}) <
                           cliffFaceHalfWidth + cliffRiseBand + 1.5f;
                });
                // Points on or close to rock count as flat, since the face itself is meant to be
                // steep.
                const float s = rock ? 0.0f : FallAlong(h, p, f->axis);
                if (s > worst) {
                    worst = s;
                    // Kept in the cliff's own frame, metres along and metres out, and not as a map
                    // position; the failure message below words it that way.
                    worstAt = {u, v};
                }
            }
        }
        EXPECT_LE(worst, steepest) << f->name << ": the ground beside its rock falls along it at "
                                   << std::atan(worst) * 180.0f / base::pi << " degrees, " << worstAt.x
                                   << " m along and " << worstAt.y << " m out";
        // Above the face: the ground 8 m back stands no lower than the top of the step, less half a metre.
        const float top = h.HeightAt(c.x - out.x * 4.0f, c.y - out.y * 4.0f);
        const float back = h.HeightAt(c.x - out.x * 8.0f, c.y - out.y * 8.0f);
        EXPECT_GE(back, top - 0.5f) << f->name << ": its top falls back " << top - back << " m as a raised block";
    }
    // Each world except the demonstration must have a cliff; otherwise the loop above could pass
    // without testing one.
    if (GetParam() != "Demonstrate") {
        EXPECT_GT(cliffs, 0);
    }
}

// Water runs along the floor of its valley: on the map, at every point of a stream at least one side rises from the
// water no steeper than a gentle bank, so it never runs in a trench between steep sides, and the water falls all the
// way.
TEST_P(WorldsTest, StreamsRunInGentleValleys) {
    const World* generated = Generated(GetParam());
    ASSERT_NE(generated, nullptr);
    const World& world = *generated;
    const Heightfield& h = world.heights;
    for (const Stream& stream : world.streams) {
        if (stream.isRiver) {
            continue;
        }
        float worst = 0.0f;
        base::Vector2 worstAt;
        for (size_t k = 0; k + 1 < stream.points.size(); ++k) {
            // Level stretches are allowed, climbing ones are not. This comes before the edge test
            // below, so it also covers the parts of the stream outside the mapped area.
            EXPECT_LE(stream.points[k + 1].y, stream.points[k].y) << stream.name << " runs uphill at point " << k;
            const base::Vector2 a{stream.points[k].x, stream.points[k].z};
            const base::Vector2 b{stream.points[k + 1].x, stream.points[k + 1].z};
            const base::Vector2 across = RightOf((b - a).Normalized());
            for (float t = 0.0f; t < 1.0f; t += 0.2f) {
                const base::Vector2 p = a + (b - a) * t;
                if (!world.InsideEdge(p)) {
                    continue;
                }
                // Each side's steepest rise over a metre from the water's edge out to 8 m.
                float gentler = 1e9f;
                for (const float side : {-1.0f, 1.0f}) {
                    // Starts at 0, so a side that only falls away from the water counts as flat.
                    // For a stream 2 m wide, d runs from 1 to 7 and the last rise is measured
                    // between 7 and 8 m.
                    float steepest = 0.0f;
                    for (float d = stream.width * 0.5f; d < 8.0f; d += 1.0f) {
                        const base::Vector2 p0 = p + across * (side * d);
                        const base::Vector2 p1 = p + across * (side * (d + 1.0f));
                        steepest = std::max(steepest, h.HeightAt(p1.x, p1.y) - h.HeightAt(p0.x, p0.y));
                    }
                    // Taking the smaller of the two sides means one steep bank is acceptable:
                    // rises of 0.9 and 0.3 give 0.3 and pass, while 0.9 and 0.6 give 0.6 and fail.
                    // The largest such value along the stream is the one judged.
                    gentler = std::min(gentler, steepest);
                }
                if (gentler > worst) {
                    worst = gentler;
                    worstAt = p;
                }
            }
        }
        std::printf("%s: %s: the gentler bank rises at most %.2f m a metre\n", GetParam().c_str(), stream.name.c_str(),
                    static_cast<double>(worst));
        EXPECT_LE(worst, 0.45f) << stream.name << " runs in a trench: both sides rise " << worst << " m in a metre at ("
                                << worstAt.x << ", " << worstAt.y << ")";
    }
}

TEST_P(WorldsTest, GoldenHash) {
    const World* generated = Generated(GetParam());
    ASSERT_NE(generated, nullptr);
    const World& world = *generated;
    const uint64_t hash = WorldHash(world);
    std::printf("%s: world hash 0x%016llX\n", GetParam().c_str(), static_cast<unsigned long long>(hash));
    // Any change to a description or to the generator changes these; update them with the printed values after
    // looking at the worlds' pictures.
    const std::map<std::string, uint64_t> expected = {
        {"Study map", 0x6C3C1DA78A2C342Aull},   {"Three swamps", 0xAE0AC14BB97540A5ull},
        {"Three hills", 0x77FA2A4778BD65FBull}, {"Riverside", 0x7A103D10BE026364ull},
        {"Demonstrate", 0xC30B5FDF8E53B0B5ull},
    };
    // at throws for a name that is not in the table, so a world added to the instantiation also
    // needs a row here.
    EXPECT_EQ(hash, expected.at(GetParam())) << GetParam() << ": actual hash 0x" << std::hex << std::uppercase << hash;
}

TEST(WorldDeterminismTest, RegeneratingGivesTheSameBytes) {
    const std::optional<WorldDescription> description = DescribeWorld("Demonstrate");
    ASSERT_TRUE(description.has_value());
    // Calls the generator directly, so this world is made afresh and can be compared with the one
    // that Generated supplies to the other tests.
    const WorldResult again = GenerateWorld(*description);
    ASSERT_TRUE(again.world.has_value());
    const World* generated = Generated("Demonstrate");
    ASSERT_NE(generated, nullptr);
    const uint64_t first = WorldHash(*generated);
    const uint64_t second = WorldHash(*again.world);
    std::printf("Demonstrate: first 0x%016llX, again 0x%016llX\n", static_cast<unsigned long long>(first),
                static_cast<unsigned long long>(second));
    EXPECT_EQ(first, second);
}

TEST(WorldDeterminismTest, AnyNumberOfThreadsGivesTheSameBytes) {
    for (const std::string name : {"Study map", "Three hills"}) {
        const World* generated = Generated(name);
        ASSERT_NE(generated, nullptr);
        const std::optional<WorldDescription> description = DescribeWorld(name);
        ASSERT_TRUE(description.has_value());
        // One thread and three are compared with the world made under the ordinary setting. Work
        // split into rows in a different way must not alter a single hashed value.
        for (const int threads : {1, 3}) {
            base::SetRowThreads(threads);
            const WorldResult again = GenerateWorld(*description);
            // Set back before the assertion, because a failed ASSERT leaves the function at once
            // and the thread count would stay in force for later tests.
            base::SetRowThreads(0);
            ASSERT_TRUE(again.world.has_value());
            EXPECT_EQ(WorldHash(*again.world), WorldHash(*generated)) << name << " on " << threads << " threads";
        }
    }
}

TEST(WorldCatalogueTest, NamesTheFiveWorlds) {
    const std::vector<std::string> names = WorldNames();
    // Vectors compare element by element, so the order of the names is checked as well as the
    // names themselves.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Study map", "Three swamps", "Three hills", "Riverside", "Demonstrate"}));
    for (const std::string& name : names) {
        const std::optional<WorldDescription> description = DescribeWorld(name);
        ASSERT_TRUE(description.has_value()) << name;
        EXPECT_EQ(description->name, name);
    }
    // Names are matched exactly: a different case or an empty name gives no description, not some
    // default world.
    EXPECT_FALSE(DescribeWorld("study map").has_value());
    EXPECT_FALSE(DescribeWorld("").has_value());
}

// A world added here gets every TEST_P above, and its name must also be one that DescribeWorld
// knows.
INSTANTIATE_TEST_SUITE_P(Catalogue, WorldsTest,
                         ::testing::Values("Study map", "Three swamps", "Three hills", "Riverside", "Demonstrate"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // GoogleTest does not accept spaces in the names of parameterised
                             // tests, so "Study map" becomes "Study_map". The result must stay
                             // unique among the worlds.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace kite::content
