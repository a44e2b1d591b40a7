// kite check-courses [--json]: the course-setting rules and the recognisability of every control held against every
// shipped course on its generated map, one line (or one JSON object) per course with its worst rule and control and
// its worst sighted control; the status says whether all of them hold.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/command.h"
#include "game/world/course_checks.h"

namespace kite::app {

struct CheckCoursesOptions {
    bool json = false;
};

void AddCheckCoursesCommand(CLI::App& app, const CommonOptions& common, CommandAction& action);

// The reports as printed: one line per course, or one JSON object per course in a JSON array.
std::string CheckCoursesText(const std::vector<game::CourseReport>& reports, bool json);

// Checks every course and prints the reports on `out`; 0 when every course keeps every rule and a runner reads every
// control as its feature, exitCannot when one fails either or its map cannot be generated.
int RunCheckCourses(const CheckCoursesOptions& options, std::FILE* out = stdout, std::FILE* errors = stderr);

}  // namespace kite::app
