// The course-setting rules held against the shipped courses on the generated ground of their maps: what
// `kite check-courses` prints and what the course tests assert.
#pragma once

#include <string>
#include <vector>

#include "base/log.h"
#include "content/courses/course_rules.h"
#include "content/map/relief_map.h"
#include "content/world/world.h"
#include "game/state/catalogue.h"

namespace kite::game {

class GameContent;

// The course's start, controls, finish and description symbols as the rules read them.
content::CourseSetting SettingOf(const CourseRow& course);

// The rules measured on one course, against its map's world and relief.
content::CourseCheck CheckShippedCourse(const CourseRow& course, const content::World& world,
                                        const content::ReliefMap& relief);

struct CourseReport {
    const CourseRow* course = nullptr;
    // Empty when the course's world could not be generated.
    std::optional<content::CourseCheck> check;
    bool Passes() const { return check.has_value() && check->Passes(); }
};

// Every course of the catalogue, in course-number order; each map's world and relief are made once.
std::vector<CourseReport> CheckShippedCourses(GameContent& content, base::Log& log);

// One line for a course: its name, "ok" or "FAILS", and its worst finding with the rule's name.
std::string ReportLine(const CourseReport& report);

}  // namespace kite::game
