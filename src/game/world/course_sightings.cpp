/*
 * Pairs each control position of a course table with its symbol, has the feature measured in the
 * world, and judges the course by the results. SeeCourse fills the list, and the other methods
 * only read it.
 */
#include "game/world/course_sightings.h"

#include <algorithm>

namespace kite::game {

namespace {

// Entries 0 to 5 of a course table are the start, finish and runner with their rotations; the controls follow, and
// the last entry repeats the finish.
constexpr size_t firstControl = 6;

}  // namespace

// True for a course without controls.
bool CourseSightings::Passes() const {
    return std::all_of(controls.begin(), controls.end(),
                       [](const content::ControlSighting& control) { return control.Passes(); });
}

size_t CourseSightings::Unseen() const {
    return static_cast<size_t>(std::count_if(
        controls.begin(), controls.end(), [](const content::ControlSighting& control) { return !control.Passes(); }));
}

// Of equal margins the first control wins. The pointer leads into controls and is good only while
// that vector is unchanged.
const content::ControlSighting* CourseSightings::Worst() const {
    const auto worst = std::min_element(
        controls.begin(), controls.end(),
        [](const content::ControlSighting& a, const content::ControlSighting& b) { return a.Margin() < b.Margin(); });
    return worst == controls.end() ? nullptr : &*worst;
}

CourseSightings SeeCourse(const CourseRow& course, const content::World& world) {
    CourseSightings sightings;
    sightings.course = &course;
    const CourseTable& table = *course.table;
    const SymbolList& symbols = *course.symbols;
    // Ends at whichever runs out first: 10 table entries give the controls at 6 to 8, but with 2
    // symbols only 6 and 7 are seen.
    for (size_t k = firstControl; k + 1 < table.size() && k - firstControl < symbols.size(); ++k) {
        const base::Vector3 p = table[k];
        const auto symbol = static_cast<content::Symbol>(symbols[k - firstControl]);
        sightings.controls.push_back(content::SeeControl(world, {p.x, p.z}, symbol));
    }
    return sightings;
}

}  // namespace kite::game
