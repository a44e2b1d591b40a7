// The generated world of each map with its route planner and handrails, made once per test process: generating and
// rasterising are the slow part of the course tests.
#pragma once

#include <string>

#include "content/map/relief_map.h"
#include "content/route/handrail_map.h"
#include "content/route/route_planner.h"
#include "content/world/world.h"
#include "content/world/world_description.h"

namespace kite::game::test {

// Ground within this reach of a track, stream, fence, shore or open land's edge counts as along a handrail.
inline constexpr float handrailReach = 25.0f;

struct CourseWorld {
    content::WorldDescription description;
    content::World world;
    content::RoutePlanner planner;
    content::HandrailMap handrails;
    // The map's contours and point landforms, which say how each depression is drawn.
    content::ReliefMap relief;
};

// The map's world; asserts that the map has one and that it generates.
const CourseWorld& WorldOf(const std::string& map);

}  // namespace kite::game::test
