/*
 * Builds a map's world and the helpers derived from it on first request, then hands out the same
 * object for every later call.
 */
#include "game/courses/course_worlds.h"

#include <map>
#include <memory>

#include "base/assert.h"
#include "content/world/world_catalogue.h"
#include "content/world/world_generator.h"

namespace kite::game::test {

namespace {

std::unique_ptr<CourseWorld> Make(const std::string& map) {
    std::optional<content::WorldDescription> description = content::DescribeWorld(map);
    KITE_ASSERT(description.has_value());
    content::WorldResult generated = content::GenerateWorld(*description);
    KITE_ASSERT(generated.world.has_value());
    // The planner, handrails and relief read the world, so they are built before it is moved into
    // the result.
    content::RoutePlanner planner(*generated.world);
    content::HandrailMap handrails(*generated.world, handrailReach);
    content::ReliefMap relief = content::BuildReliefMap(*generated.world);
    return std::make_unique<CourseWorld>(CourseWorld{std::move(*description), std::move(*generated.world),
                                                     std::move(planner), std::move(handrails), std::move(relief)});
}

}  // namespace

const CourseWorld& WorldOf(const std::string& map) {
    static std::map<std::string, std::unique_ptr<CourseWorld>> cache;
    // A new map gets an empty slot, filled below. The pointer keeps each world at a fixed address,
    // so returned references stay valid as the cache grows.
    std::unique_ptr<CourseWorld>& slot = cache[map];
    if (slot == nullptr) {
        slot = Make(map);
    }
    return *slot;
}

}  // namespace kite::game::test
