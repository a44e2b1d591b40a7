// The check-courses command: a course fails on a broken course-setting rule and on a control a runner does not read
// as its feature, each named with its control in the line and in the JSON, and the shipped courses all pass.
#include "app/check_courses_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/captured_stream.h"
#include "content/courses/course_rules.h"
#include "content/world/recognisability.h"
#include "game/state/catalogue.h"
#include "game/world/course_checks.h"
#include "game/world/course_sightings.h"

namespace kite::app {
namespace {

content::RuleFinding Finding(float measured, bool broken) {
    content::RuleFinding finding;
    finding.rule = content::CourseRule::ControlsApart;
    finding.control = 3;
    finding.measured = measured;
    finding.required = 30.0f;
    finding.broken = broken;
    finding.text = "controls 2 and 3 stand " + std::to_string(static_cast<int>(measured)) + " m";
    return finding;
}

content::ControlSighting Sighting(const char* feature, float relief) {
    content::ControlSighting sighting;
    sighting.position = {100.0f, 200.0f};
    sighting.symbol = content::Symbol::Spur;
    sighting.feature = feature;
    sighting.measures.push_back({"side relief", relief, content::leastSideRelief, false});
    return sighting;
}

// A made-up report on the first course: its rules with one finding, its sightings with three controls, the second
// read least well.
game::CourseReport Report(bool ruleBroken, float secondRelief) {
    game::CourseReport report;
    report.course = &game::Courses()[0];
    report.check.emplace();
    report.check->findings.push_back(Finding(ruleBroken ? 24.0f : 45.0f, ruleBroken));
    report.sightings.emplace();
    report.sightings->course = report.course;
    report.sightings->controls = {Sighting("spur 1", 3.0f), Sighting("spur 2", secondRelief), Sighting("spur 3", 2.8f)};
    return report;
}

struct Case {
    const char* what;
    game::CourseReport report;
    bool passes;
    // Pieces the line and the JSON object must hold.
    std::vector<std::string> line;
    std::vector<std::string> json;
};

TEST(CheckCoursesCommandTest, ACourseFailsOnABrokenRuleOrAControlNotSeenAndSaysWhere) {
    game::CourseReport unchecked;
    unchecked.course = &game::Courses()[0];
    const Case cases[] = {
        {"every rule kept, every control seen",
         Report(false, 2.5f),
         true,
         {": ok, tightest controls apart at control 3", "; least seen at control 2: spur 2 at"},
         {"\"passes\":true", "\"worstSighting\":{\"control\":2,\"symbol\":\"spur\",\"feature\":\"spur 2\"",
          "\"unseen\":[]"}},
        {"a rule broken",
         Report(true, 2.5f),
         false,
         {": FAILS (1 broken), worst controls apart at control 3: controls 2 and 3 stand 24 m",
          "; least seen at control 2"},
         {"\"passes\":false", "\"broken\":[{\"rule\":\"controls apart\",\"control\":3", "\"unseen\":[]"}},
        {"a control a runner does not read",
         Report(false, 1.4f),
         false,
         {": FAILS (1 not recognisable), tightest controls apart at control 3",
          "; worst seen at control 2: spur 2 at (100.00, 200.00): side relief 1.40, needs at least 2.00"},
         {"\"passes\":false", "\"broken\":[]",
          "\"unseen\":[{\"control\":2,\"symbol\":\"spur\",\"feature\":\"spur 2\",\"passes\":false,\"measure\":"
          "\"side relief\",\"value\":1.4"}},
        {"no ground", unchecked, false, {": FAILS: its ground cannot be generated"}, {"\"error\":"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.report.Passes(), c.passes);
        const std::string line = CheckCoursesText({c.report}, false);
        EXPECT_EQ(line.rfind("\"Study map\" \"For beginer\": ", 0), 0u) << line;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        for (const std::string& piece : c.line) {
            EXPECT_NE(line.find(piece), std::string::npos) << line << "\nwants: " << piece;
        }
        const std::string json = CheckCoursesText({c.report}, true);
        for (const std::string& piece : c.json) {
            EXPECT_NE(json.find(piece), std::string::npos) << json << "\nwants: " << piece;
        }
    }
}

// What `kite check-courses` prints and returns for the shipped courses: a line each, every one kept.
TEST(CheckCoursesCommandTest, EveryShippedCoursePasses) {
    CapturedStream out;
    CapturedStream errors;
    const int status = RunCheckCourses({}, out.File(), errors.File());
    const std::string text = out.Text();
    EXPECT_EQ(status, 0) << text;
    size_t lines = 0;
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        const std::string line = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(line.find(": ok, "), std::string::npos) << line;
        ++lines;
    }
    EXPECT_EQ(lines, game::Courses().size());
}

}  // namespace
}  // namespace kite::app
