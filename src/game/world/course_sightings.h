// What the runner sees at every control of a catalogue course: the relief or size of the feature each control names,
// held against what a runner reads at a glance. The course checks and their test call it.
#pragma once

#include <cstddef>
#include <vector>

#include "content/world/recognisability.h"
#include "content/world/world.h"
#include "game/state/catalogue.h"

namespace kite::game {

struct CourseSightings {
    const CourseRow* course = nullptr;
    // One per control, in course order.
    std::vector<content::ControlSighting> controls;

    bool Passes() const;
    // How many controls a runner does not read as their feature.
    size_t Unseen() const;
    // The control with the lowest margin; null for a course without controls.
    const content::ControlSighting* Worst() const;
};

// world is the generated world of the course's map.
CourseSightings SeeCourse(const CourseRow& course, const content::World& world);

}  // namespace kite::game
