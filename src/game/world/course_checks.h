// The course-setting rules and what a runner sees at each control, held against the shipped courses on the generated
// ground of their maps: what `kite check-courses` prints and what the course tests assert.
#pragma once

#include <string>
#include <vector>

#include "base/log.h"
#include "content/courses/course_rules.h"
#include "content/map/relief_map.h"
#include "content/world/world.h"
#include "game/state/catalogue.h"
#include "game/world/course_sightings.h"

namespace kite::game {

class GameContent;

// The course's start, controls, finish and description symbols as the rules read them.
content::CourseSetting SettingOf(const CourseRow& course);

// The rules measured on one course, against its map's world and relief.
content::CourseCheck CheckShippedCourse(const CourseRow& course, const content::World& world,
                                        const content::ReliefMap& relief);

struct CourseReport {
    const CourseRow* course = nullptr;
    // Both empty when the course's world could not be generated.
    std::optional<content::CourseCheck> check;
    std::optional<CourseSightings> sightings;
    bool Passes() const { return check.has_value() && check->Passes() && sightings.has_value() && sightings->Passes(); }
    // The control of the sightings that a runner reads least well, counted from 1; 0 when there is none.
    int WorstSightedControl() const;
};

// The rules and the sightings of one course, against its map's world and relief.
CourseReport ReportOn(const CourseRow& course, const content::World& world, const content::ReliefMap& relief);

// Every course of the catalogue, in course-number order; each map's world and relief are made once.
std::vector<CourseReport> CheckShippedCourses(GameContent& content, base::Log& log);

// One line for a course: its name, "ok" or "FAILS", its worst finding with the rule's name and its worst sighted
// control with what was measured there.
std::string ReportLine(const CourseReport& report);

}  // namespace kite::game
