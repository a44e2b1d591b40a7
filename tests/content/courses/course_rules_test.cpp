// The course-setting rules on a small world of a few features: each rule breaks where a planner would see it broken,
// and a fair course keeps them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/courses/course_rules.h"

namespace kite::content {
namespace {

using base::Vector2;

// The second coordinate of the flat point becomes z in the world, as y is the height there. Both
// half extents take the radius, so the footprint is equally long and wide.
Feature At(Symbol symbol, Vector2 p, const std::string& name, float radius = 1.0f) {
    Feature feature;
    feature.symbol = symbol;
    feature.name = name;
    feature.position = {p.x, 0.0f, p.y};
    feature.halfLength = radius;
    feature.halfWidth = radius;
    return feature;
}

// Two knolls, a boulder and a depression 100 m apart on a line running east.
World Fixture() {
    // The order matters: a later test picks the depression as features[3].
    World world;
    world.features = {
        At(Symbol::Knoll, {100.0f, 0.0f}, "knoll 1", 6.0f),
        At(Symbol::Boulder, {200.0f, 0.0f}, "boulder 1"),
        At(Symbol::Knoll, {300.0f, 0.0f}, "knoll 2", 6.0f),
        At(Symbol::Depression, {400.0f, 0.0f}, "depression 1"),
    };
    return world;
}

// Controls and symbols run in parallel, symbols[i] describing controls[i], so a change that adds a
// control must add its symbol at the same place. Each control stands exactly on its feature, and
// the finish lies 141 m from the last one, off the line.
CourseSetting FairCourse() {
    CourseSetting course;
    course.start = {0.0f, 0.0f};
    course.controls = {{100.0f, 0.0f}, {200.0f, 0.0f}, {300.0f, 0.0f}, {400.0f, 0.0f}};
    course.symbols = {Symbol::Knoll, Symbol::Boulder, Symbol::Knoll, Symbol::Depression};
    course.finish = {500.0f, -100.0f};
    return course;
}

// Keeps the order in which the check reports its findings, so comparing with a list tests that
// order as well.
std::vector<CourseRule> BrokenRules(const CourseCheck& check) {
    std::vector<CourseRule> rules;
    for (const RuleFinding* finding : check.Broken()) {
        rules.push_back(finding->rule);
    }
    return rules;
}

TEST(CourseRulesTest, AFairCourseKeepsEveryRule) {
    const World world = Fixture();
    const CourseCheck check = CheckCourse(FairCourse(), world, ReliefMap{});
    EXPECT_TRUE(check.Passes()) << check.Worst()->text;
    ASSERT_NE(check.Worst(), nullptr);
    // Worst() gives a finding even when nothing is broken, so a caller must look at its broken
    // flag and not only at the pointer.
    EXPECT_FALSE(check.Worst()->broken);
}

TEST(CourseRulesTest, EachRuleBreaksWhereTheCourseBreaksIt) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture anything and must work
        // through their two arguments.
        void (*change)(CourseSetting&, World&);
        std::vector<CourseRule> broken;
        // The number of the control in the worst finding, counted from 1: the fourth control,
        // controls[3], is 4.
        int control;
    };
    const Case cases[] = {
        {"a control 25 m from another",
         [](CourseSetting& c, World& w) {
             // The new control gets its own boulder, so its description holds. It is visited after
             // the one at 400 m, yet lies on the leg from 300 to 400 m, so that leg runs through
             // its circle.
             w.features.push_back(At(Symbol::Boulder, {325.0f, 0.0f}, "boulder 2"));
             c.controls.push_back({325.0f, 0.0f});
             c.symbols.push_back(Symbol::Boulder);
         },
         {CourseRule::ControlsApart, CourseRule::CirclesOverlap, CourseRule::LegThroughCircle},
         5},
        {"two knolls 50 m apart, their circles clear",
         [](CourseSetting& c, World& w) {
             w.features.push_back(At(Symbol::Knoll, {300.0f, 50.0f}, "knoll 4", 2.0f));
             w.features.push_back(At(Symbol::Boulder, {360.0f, 120.0f}, "boulder 2"));
             // Inserted after control 3, the pair becomes numbers 4 and 5 and the depression
             // number 6. Going by way of the boulder keeps the two knolls from being consecutive
             // controls, with legs of 134 m and 92 m around it.
             c.controls.insert(c.controls.begin() + 3, {{360.0f, 120.0f}, {300.0f, 50.0f}});
             c.symbols.insert(c.symbols.begin() + 3, {Symbol::Boulder, Symbol::Knoll});
         },
         {CourseRule::SimilarFeaturesApart},
         5},
        {"the last leg running 8 m past control 3",
         [](CourseSetting& c, World&) {
             // The leg from (400, 0) to (250, 12) has climbed a third of its 150 m when it is
             // level with control 3: 12 * 100 / 150 = 8 m.
             c.finish = {250.0f, 12.0f};
         },
         {CourseRule::LegThroughCircle},
         3},
        {"a second boulder inside the circle",
         [](CourseSetting&, World& w) {
             // 13 m from control 2 (12 across, 5 up), so "boulder" no longer tells which one is
             // meant.
             w.features.push_back(At(Symbol::Boulder, {212.0f, 5.0f}, "boulder 2"));
         },
         {CourseRule::DescribedFeature},
         2},
        {"no boulder at the control",
         [](CourseSetting& c, World&) {
             // The boulder stays where it is and the control moves 10 m off it.
             c.controls[1] = {200.0f, 10.0f};
         },
         {CourseRule::DescribedFeature},
         2},
        {"the start 35 m from the first control",
         [](CourseSetting& c, World&) {
             // 100 - 65 = 35 m, below the 42 m needed.
             c.start = {65.0f, 0.0f};
         },
         {CourseRule::StartClear},
         1},
        {"the finish 30 m from the last control",
         [](CourseSetting& c, World&) {
             c.finish = {400.0f, -30.0f};
         },
         {CourseRule::FinishClear},
         4},
        {"a depression drawn by its contour ring described as a small one",
         [](CourseSetting& c, World&) { c.symbols[3] = Symbol::SmallDepression; },
         {CourseRule::DescribedFeature},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Course and world are built afresh, so no case sees the changes of another.
        CourseSetting course = FairCourse();
        World world = Fixture();
        c.change(course, world);
        const CourseCheck check = CheckCourse(course, world, ReliefMap{});
        // The whole list is compared, so a change that also broke some other rule would fail here.
        EXPECT_EQ(BrokenRules(check), c.broken);
        ASSERT_NE(check.Worst(), nullptr);
        EXPECT_TRUE(check.Worst()->broken);
        EXPECT_EQ(check.Worst()->control, c.control) << check.Worst()->text;
    }
}

TEST(CourseRulesTest, ADepressionTheMapDrawsAsAUIsASmallDepression) {
    const World world = Fixture();
    ReliefMap relief;
    // Puts the map's small depression mark on the very spot of the fixture's depression; the world
    // itself is unchanged.
    relief.points.push_back({ReliefPointKind::SmallDepression, {400.0f, 0.0f}, {0.0f, 1.0f}});
    CourseSetting course = FairCourse();
    // The course that is fair without relief now describes the feature by the wrong symbol, and
    // swapping symbols[3] mends it.
    EXPECT_EQ(BrokenRules(CheckCourse(course, world, relief)), std::vector<CourseRule>{CourseRule::DescribedFeature});
    course.symbols[3] = Symbol::SmallDepression;
    EXPECT_TRUE(CheckCourse(course, world, relief).Passes());
    EXPECT_TRUE(DrawnAsSmallDepression(world.features[3], relief));
    // The same feature gives the opposite answer with an empty relief: the drawing decides, not
    // the feature.
    EXPECT_FALSE(DrawnAsSmallDepression(world.features[3], ReliefMap{}));
}

TEST(CourseRulesTest, TheWorstFindingIsTheFurthestBelowItsRule) {
    const World world = Fixture();
    CourseSetting course = FairCourse();
    // 35 m from the start (42 m needed) and 30 m from the finish (41 m needed): the finish is the worse.
    course.start = {65.0f, 0.0f};
    // The start falls 7 m short and the finish 11 m, so the finish must win although it comes
    // later in the course.
    course.finish = {400.0f, -30.0f};
    const CourseCheck check = CheckCourse(course, world, ReliefMap{});
    ASSERT_EQ(check.Broken().size(), 2u);
    EXPECT_EQ(check.Worst()->rule, CourseRule::FinishClear);
    EXPECT_NEAR(check.Worst()->measured, 30.0f, 1e-3f);
    // The finish needs the sum of the two reaches, the distance at which the drawn circles would
    // just touch.
    EXPECT_NEAR(check.Worst()->required, ControlCircleRadius() + FinishCircleReach(), 1e-3f);
}

}  // namespace
}  // namespace kite::content
