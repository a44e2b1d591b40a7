// Every course's first view: from where the runner stands, past the start, nothing stands close in the way.
#include <gtest/gtest.h>

#include <string>

#include "content/world/shape_math.h"
#include "content/world/world_description.h"
#include "game/courses/course_worlds.h"
#include "game/state/catalogue.h"

namespace kite::game {
namespace {

constexpr size_t startEntry = 0;
constexpr size_t runnerEntry = 4;

base::Vector2 Flat(base::Vector3 v) {
    return {v.x, v.z};
}

TEST(StartViewTest, EveryCourseStartsWithAClearView) {
    for (const CourseRow& row : Courses()) {
        SCOPED_TRACE(std::string(row.map) + " \"" + std::string(row.distance) + "\"");
        const content::World& world = test::WorldOf(std::string(row.map)).world;
        const content::StartView view{Flat((*row.table)[runnerEntry]), Flat((*row.table)[startEntry])};
        const base::Vector2 end = content::StartViewEnd(view);
        const auto gap = [&](base::Vector3 p, float radius) {
            return content::DistanceToSegment(Flat(p), view.runner, end) - radius;
        };
        // A little inside the kept clearance, for the few centimetres a table's rounding moves the runner.
        constexpr float clear = content::startViewClearance - 0.2f;
        for (const content::Tree& tree : world.trees) {
            EXPECT_GT(gap(tree.position, tree.trunkRadius), clear)
                << "a trunk at (" << tree.position.x << ", " << tree.position.z << ")";
        }
        for (const content::Bush& bush : world.bushes) {
            EXPECT_GT(gap(bush.position, bush.radius), clear)
                << "a bush at (" << bush.position.x << ", " << bush.position.z << ")";
        }
        // Undergrowth grows on slow, walk and fight ground: none where the view runs.
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            const base::Vector2 p = view.runner + (end - view.runner) * t;
            for (const base::Vector2 side :
                 {base::Vector2(0.0f, 0.0f), base::Vector2(1.5f, 0.0f), base::Vector2(-1.5f, 0.0f),
                  base::Vector2(0.0f, 1.5f), base::Vector2(0.0f, -1.5f)}) {
                const content::GroundClass cell = world.ground.ClassAt(p.x + side.x, p.y + side.y);
                EXPECT_TRUE(cell != content::GroundClass::SlowRun && cell != content::GroundClass::Walk &&
                            cell != content::GroundClass::Fight)
                    << "undergrowth at (" << p.x + side.x << ", " << p.y + side.y << ")";
            }
        }
    }
}

}  // namespace
}  // namespace kite::game
