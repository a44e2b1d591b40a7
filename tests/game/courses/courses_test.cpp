// Every course of the catalogue against the rules a fair course keeps on its generated map, and the runner's speed
// against the times the courses should take to run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/mathf.h"
#include "content/world/shape_math.h"
#include "content/world/world_catalogue.h"
#include "content/world/world_generator.h"
#include "game/courses/course_worlds.h"
#include "game/state/catalogue.h"
#include "game/state/run_tuning.h"
#include "game/world/course_checks.h"

namespace kite::game {
namespace {

using base::Vector2;
using base::Vector3;
using G = GloballObj;

constexpr size_t startEntry = 0;
constexpr size_t startRotation = 1;
constexpr size_t finishEntry = 2;
constexpr size_t finishRotation = 3;
constexpr size_t runnerEntry = 4;
constexpr size_t runnerRotation = 5;
constexpr size_t firstControl = 6;

struct TableName {
    const CourseTable* table = nullptr;
    const char* name = "";
};

const TableName tableNames[] = {
    {&G::dist0, "dist0"},     {&G::dist1, "dist1"},     {&G::dist2, "dist2"},     {&G::dist3, "dist3"},
    {&G::dist2_0, "dist2_0"}, {&G::dist2_1, "dist2_1"}, {&G::dist2_2, "dist2_2"}, {&G::dist2_3, "dist2_3"},
    {&G::dist2_4, "dist2_4"}, {&G::dist3_0, "dist3_0"}, {&G::dist3_1, "dist3_1"}, {&G::dist3_2, "dist3_2"},
    {&G::dist3_3, "dist3_3"}, {&G::dist3_4, "dist3_4"}, {&G::dist3_5, "dist3_5"}, {&G::dist4_0, "dist4_0"},
    {&G::dist4_1, "dist4_1"}, {&G::dist4_2, "dist4_2"}, {&G::dist4_3, "dist4_3"}, {&G::dist4_4, "dist4_4"},
    {&G::dist4_5, "dist4_5"},
};

std::string NameOf(const CourseRow& row) {
    for (const TableName& entry : tableNames) {
        if (entry.table == row.table) {
            return entry.name;
        }
    }
    return "course" + std::to_string(row.number);
}

// The two tables the catalogue came with: their rotations and the height of their closing finish entry are their
// own, set before the runner was made to face the first leg.
bool IsGiven(const CourseRow& row) {
    return row.table == &G::dist0 || row.table == &G::dist1;
}

struct Band {
    float low = 0.0f;
    float high = 0.0f;
};

// The straight length from the start through the controls to the finish, in metres, by rank: the beginner course,
// then "Distance 1" to "Distance 5".
constexpr Band lengthBands[] = {{900.0f, 1300.0f},  {1400.0f, 1600.0f}, {1600.0f, 1850.0f},
                                {1800.0f, 2100.0f}, {2000.0f, 2350.0f}, {2200.0f, 2600.0f}};
// Seconds of near-perfect running on the highest runner level (the map put away): the fast mark, under ten minutes,
// must be earned on every numbered distance.
constexpr Band beginnerTime = {180.0f, 420.0f};
constexpr Band numberedTime = {360.0f, 570.0f};

constexpr float controlSpacing = 30.0f;
constexpr float shortestLeg = 60.0f;
// The runner stands a few metres from the start.
constexpr Band runnerToStart = {2.0f, 8.0f};
// How far the start and the runner may turn away from the first control.
constexpr float facingTolerance = 10.0f;
// A beginner's course keeps to its handrails: as a whole, and on every leg at least for a good part.
constexpr float beginnerCourseAlongHandrails = 0.75f;
constexpr float beginnerLegAlongHandrails = 0.25f;

Vector2 Flat(Vector3 v) {
    return {v.x, v.z};
}

float HeadingFromTo(Vector3 a, Vector3 b) {
    return base::Repeat(std::atan2(b.x - a.x, b.z - a.z) * base::rad2Deg, 360.0f);
}

std::vector<Vector3> ControlsOf(const CourseTable& table) {
    return std::vector<Vector3>(table.begin() + firstControl, table.end() - 1);
}

// The points the runner passes, in order: the runner's place, the start, the controls and the finish.
std::vector<Vector3> RunOf(const CourseTable& table) {
    std::vector<Vector3> run = {table[runnerEntry], table[startEntry]};
    for (const Vector3& control : ControlsOf(table)) {
        run.push_back(control);
    }
    run.push_back(table[finishEntry]);
    return run;
}

// Start, controls and finish: what the course's length is measured along.
std::vector<Vector3> CourseLineOf(const CourseTable& table) {
    std::vector<Vector3> run = RunOf(table);
    run.erase(run.begin());
    return run;
}

float StraightLength(const std::vector<Vector3>& line) {
    float length = 0.0f;
    for (size_t k = 1; k < line.size(); ++k) {
        length += Vector2::Distance(Flat(line[k - 1]), Flat(line[k]));
    }
    return length;
}

class CoursesTest : public testing::TestWithParam<int> {
protected:
    const CourseRow& Row() const { return Courses()[static_cast<size_t>(GetParam())]; }
    const CourseTable& Table() const { return *Row().table; }
    size_t ControlCount() const { return Row().rank == 0 ? 5u : 10u; }

    // Every entry that is a position rather than a rotation.
    std::vector<size_t> PositionEntries() const {
        std::vector<size_t> entries = {startEntry, finishEntry, runnerEntry};
        for (size_t k = firstControl; k < Table().size(); ++k) {
            entries.push_back(k);
        }
        return entries;
    }

    void SetUp() override { ASSERT_EQ(Table().size(), ControlCount() + 7) << NameOf(Row()) << " is not laid out"; }
};

TEST_P(CoursesTest, HasOneSymbolPerControlAndTheFinish) {
    const SymbolList& symbols = *Row().symbols;
    ASSERT_EQ(symbols.size(), ControlCount() + 1);
    EXPECT_EQ(symbols.back(), 0);
}

TEST_P(CoursesTest, PositionsLieInTheMapsBoundsAndRotationsAreHeadings) {
    const std::optional<content::WorldDescription> description = content::DescribeWorld(Row().map);
    ASSERT_TRUE(description.has_value());
    const content::CatalogueBounds& b = description->bounds;
    for (const size_t k : PositionEntries()) {
        const Vector3 v = Table()[k];
        EXPECT_TRUE(v.x >= b.minX && v.x <= b.maxX && v.z >= b.minZ && v.z <= b.maxZ)
            << "entry " << k << " at (" << v.x << ", " << v.z << ")";
        EXPECT_TRUE(v.y >= b.minY && v.y <= b.maxY) << "entry " << k << " at height " << v.y;
        EXPECT_TRUE(content::PointInPolygon(description->edge, Flat(v))) << "entry " << k << " is off the map";
    }
    for (const size_t k : {startRotation, finishRotation, runnerRotation}) {
        EXPECT_EQ(Table()[k].x, 0.0f) << "entry " << k;
        EXPECT_EQ(Table()[k].z, 0.0f) << "entry " << k;
    }
}

TEST_P(CoursesTest, ControlsStandApartAndEveryLegIsLongEnough) {
    const std::vector<Vector3> controls = ControlsOf(Table());
    for (size_t a = 0; a < controls.size(); ++a) {
        for (size_t b = a + 1; b < controls.size(); ++b) {
            EXPECT_GE(Vector2::Distance(Flat(controls[a]), Flat(controls[b])), controlSpacing)
                << "controls " << a + 1 << " and " << b + 1;
        }
    }
    const std::vector<Vector3> line = CourseLineOf(Table());
    for (size_t k = 1; k < line.size(); ++k) {
        EXPECT_GE(Vector2::Distance(Flat(line[k - 1]), Flat(line[k])), shortestLeg) << "leg " << k;
    }
}

TEST_P(CoursesTest, LengthFitsItsDistance) {
    const float length = StraightLength(CourseLineOf(Table()));
    const Band band = lengthBands[Row().rank];
    EXPECT_TRUE(length >= band.low && length <= band.high)
        << NameOf(Row()) << " is " << length << " m, outside " << band.low << " .. " << band.high;
}

TEST_P(CoursesTest, RunnerStandsBesideTheStartFacingTheFirstLeg) {
    const CourseTable& table = Table();
    const float apart = Vector2::Distance(Flat(table[runnerEntry]), Flat(table[startEntry]));
    EXPECT_TRUE(apart >= runnerToStart.low && apart <= runnerToStart.high) << "runner " << apart << " m from the start";
    if (IsGiven(Row())) {
        return;
    }
    const Vector3 first = table[firstControl];
    EXPECT_LE(std::fabs(base::DeltaAngle(table[runnerRotation].y, HeadingFromTo(table[runnerEntry], first))),
              facingTolerance)
        << "runner heading " << table[runnerRotation].y;
    EXPECT_LE(std::fabs(base::DeltaAngle(table[startRotation].y, HeadingFromTo(table[startEntry], first))),
              facingTolerance)
        << "start heading " << table[startRotation].y;
}

TEST_P(CoursesTest, LastEntryRepeatsTheFinish) {
    const CourseTable& table = Table();
    EXPECT_EQ(table.back().x, table[finishEntry].x);
    EXPECT_EQ(table.back().z, table[finishEntry].z);
    if (!IsGiven(Row())) {
        EXPECT_EQ(table.back().y, table[finishEntry].y);
    }
}

// Everything that needs the generated ground, in one test: generating the map is what takes the time.
TEST_P(CoursesTest, HoldsOnItsGeneratedGround) {
    const test::CourseWorld& map = test::WorldOf(std::string(Row().map));
    {
        SCOPED_TRACE("the ground at most 1.5 m below every position, and no water");
        for (const size_t k : PositionEntries()) {
            const Vector3 v = Table()[k];
            const float ground = map.world.heights.HeightAt(v.x, v.z);
            EXPECT_LE(ground, v.y) << "entry " << k;
            EXPECT_GE(ground, v.y - 1.5f) << "entry " << k;
            EXPECT_NE(map.world.ground.ClassAt(v.x, v.z), content::GroundClass::Water) << "entry " << k;
        }
    }
    {
        SCOPED_TRACE("every control on a feature of its symbol that carries no other control");
        const std::vector<Vector3> controls = ControlsOf(Table());
        std::map<const content::Feature*, size_t> carried;
        for (size_t k = 0; k < controls.size(); ++k) {
            const auto symbol = static_cast<content::Symbol>((*Row().symbols)[k]);
            int covering = 0;
            for (const content::Feature& feature : map.world.features) {
                if (feature.symbol != content::FeatureSymbolOf(symbol) ||
                    !feature.Covers(Flat(controls[k]), content::featureReach)) {
                    continue;
                }
                ++covering;
                const auto [other, fresh] = carried.emplace(&feature, k + 1);
                EXPECT_TRUE(fresh) << feature.name << " carries controls " << other->second << " and " << k + 1;
            }
            EXPECT_GE(covering, 1) << "no " << content::SymbolName(symbol) << " at control " << k + 1 << " ("
                                   << controls[k].x << ", " << controls[k].z << ")";
        }
    }
    // The legs as the runner runs them: to the start, then start to finish.
    const std::vector<Vector3> run = RunOf(Table());
    std::vector<content::Route> routes;
    for (size_t k = 1; k < run.size(); ++k) {
        routes.push_back(map.planner.Plan(Flat(run[k - 1]), Flat(run[k]), runnerSpeed));
    }
    float seconds = 0.0f;
    for (size_t k = 0; k < routes.size(); ++k) {
        EXPECT_TRUE(routes[k].found) << (k == 0 ? std::string("runner to start") : "leg " + std::to_string(k));
        seconds += routes[k].time;
    }
    {
        SCOPED_TRACE("near-perfect running on the highest runner level");
        std::printf("%s: %.0f s at %.2f m/s\n", NameOf(Row()).c_str(), static_cast<double>(seconds),
                    static_cast<double>(runnerSpeed));
        const Band band = Row().rank == 0 ? beginnerTime : numberedTime;
        EXPECT_TRUE(seconds >= band.low && seconds <= band.high)
            << NameOf(Row()) << " takes " << seconds << " s, outside " << band.low << " .. " << band.high;
    }
    if (Row().rank == 0) {
        SCOPED_TRACE("a beginner's course keeps to paths and other handrails");
        for (const Vector3& control : ControlsOf(Table())) {
            EXPECT_TRUE(map.handrails.IsNear(Flat(control))) << "control at (" << control.x << ", " << control.z << ")";
        }
        float length = 0.0f;
        float along = 0.0f;
        // The first route is the runner's few steps to the start, not a leg.
        for (size_t k = 1; k < routes.size(); ++k) {
            const float share = map.handrails.ShareNear(routes[k].points);
            EXPECT_GE(share, beginnerLegAlongHandrails) << "leg " << k;
            length += routes[k].length;
            along += routes[k].length * share;
        }
        EXPECT_GE(along / length, beginnerCourseAlongHandrails);
    }
}

// The course-setting rules, measured by the same code as `kite check-courses`: the course's line, its worst finding
// and its least-seen control, is printed whether it passes or not, and every broken rule fails the test.
TEST_P(CoursesTest, KeepsTheCourseSettingRules) {
    const test::CourseWorld& map = test::WorldOf(std::string(Row().map));
    const CourseReport report = ReportOn(Row(), map.world, map.relief);
    std::printf("%s\n", ReportLine(report).c_str());
    for (const content::RuleFinding* finding : report.check->Broken()) {
        ADD_FAILURE() << NameOf(Row()) << " breaks \"" << content::RuleName(finding->rule) << "\" at control "
                      << finding->control << ": " << finding->text;
    }
}

std::string CourseName(const testing::TestParamInfo<int>& info) {
    return NameOf(Courses()[static_cast<size_t>(info.param)]);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CoursesTest, testing::Range(0, 21), CourseName);

TEST(CourseLengthsTest, RiseWithRankWithinEachMap) {
    for (const MapRow& map : Maps()) {
        float previous = 0.0f;
        for (const CourseRow& row : Courses()) {
            if (row.map != map.name || row.table->size() < firstControl + 2) {
                continue;
            }
            const float length = StraightLength(CourseLineOf(*row.table));
            EXPECT_GT(length, previous) << NameOf(row) << " is " << length << " m";
            previous = length;
        }
    }
}

}  // namespace
}  // namespace kite::game
