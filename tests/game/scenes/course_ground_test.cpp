// The course tables were captured on the generated ground: every course's runner stands on it as placed, neither
// buried under it (the runner would see the world's underside) nor floating over it, so the run scene places the
// runner exactly where its course says.
#include <gtest/gtest.h>

#include <string>

#include "base/log.h"
#include "content/world/world.h"
#include "game/state/catalogue.h"
#include "game/world/game_content.h"

namespace kite::game::scenes {
namespace {

// The runner's entry in a course table, after the start's and the finish's positions and rotations.
constexpr size_t runnerEntry = 4;
// A capture rounds positions; a runner this far under the ground is still pushed up by its first physics step.
constexpr float buried = 0.05f;
constexpr float floating = 1.0f;

TEST(CourseGroundTest, EveryCourseStandsOnItsGeneratedGround) {
    base::Log log;
    GameContent worlds;
    for (const CourseRow& course : Courses()) {
        SCOPED_TRACE(std::string(course.map) + " " + std::string(course.distance));
        const content::World* world = worlds.GetWorld(course.map, log);
        ASSERT_NE(world, nullptr);
        ASSERT_NE(course.table, nullptr);
        ASSERT_GT(course.table->size(), runnerEntry);
        const base::Vector3 at = (*course.table)[runnerEntry];
        const float ground = world->heights.HeightAt(at.x, at.z);
        EXPECT_GT(at.y, ground - buried) << "the runner at (" << at.x << ", " << at.y << ", " << at.z
                                         << ") is under the ground at " << ground;
        EXPECT_LT(at.y, ground + floating)
            << "the runner at (" << at.x << ", " << at.y << ", " << at.z << ") floats over the ground at " << ground;
    }
}

}  // namespace
}  // namespace kite::game::scenes
