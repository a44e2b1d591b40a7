// Every control of every course names a feature the runner can read at a glance where it stands.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/courses/course_worlds.h"
#include "game/state/catalogue.h"
#include "game/world/course_sightings.h"

namespace kite::game {
namespace {

TEST(RecognisabilityTest, EveryControlShowsItsFeature) {
    for (const CourseRow& course : Courses()) {
        const CourseSightings sightings = SeeCourse(course, test::WorldOf(std::string(course.map)).world);
        const content::ControlSighting* worst = sightings.Worst();
        ASSERT_NE(worst, nullptr) << course.map << ", " << course.distance;
        for (size_t k = 0; k < sightings.controls.size(); ++k) {
            std::printf("%s, %s, control %zu: %s\n", std::string(course.map).c_str(),
                        std::string(course.distance).c_str(), k + 1, sightings.controls[k].Text().c_str());
        }
        EXPECT_TRUE(worst->Passes()) << course.map << ", " << course.distance << ": worst control " << worst->Text();
    }
}

}  // namespace
}  // namespace kite::game
