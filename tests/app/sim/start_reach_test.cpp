// Every course starts cleanly: the runner, placed where the course puts it, runs straight at the start and passes it
// within a few seconds, with nothing on the ground between them to stop it.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/sim/course_bot.h"
#include "app/sim/route_follower.h"
#include "engine/input/key.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "game/state/catalogue.h"
#include "game/state/control_order.h"
#include "game/state/globall_obj.h"
#include "game/world/game_content.h"

namespace kite::app {
namespace {

// Simulated seconds of running straight ahead in which the start must be passed.
constexpr float startWithin = 5.0f;
// The runner faces the start this nearly, so that running straight ahead runs at it.
constexpr float facingTolerance = 10.0f;
// Frames of simulated time the countdown may take before the run is on.
constexpr int countdownFrames = 400;
constexpr float frameTime = 0.02f;

// The worlds, generated once for all the courses.
game::GameContent& Content() {
    static game::GameContent content;
    return content;
}

std::string NameOf(const game::CourseRow& course) {
    return std::string(course.map) + ", " + std::string(course.distance);
}

bool StartPassed(int32_t rang) {
    const game::NameList order = game::ControlOrderFor(rang);
    return order != nullptr && (order->empty() || order->front() != "Start(Clone)");
}

class StartReachTest : public testing::TestWithParam<int> {
protected:
    const game::CourseRow& Course() const { return game::Courses()[static_cast<size_t>(GetParam())]; }
};

TEST_P(StartReachTest, TheRunnerRunsStraightThroughTheStart) {
    const game::CourseRow& course = Course();
    SimOptions options;
    options.map = std::string(course.map);
    options.distance = std::string(course.distance);
    // The joystick steering moves the runner from the start signal on, with no waking tilt first.
    options.control = SimControl::Joystick;
    options.frameTime = frameTime;
    CourseBot bot(options, nullptr, &Content());
    ASSERT_TRUE(bot.Prepare(options)) << NameOf(course);
    // The player's tap on the start button, straight to the platform: the bot's own steps would steer the runner
    // along its planned route meanwhile.
    platform::HeadlessPlatform& platform = bot.Platform();
    engine::Scene& scene = *platform.GetEngine().Scenes().ActiveScene();
    const engine::GameObject* button = scene.Find("StartBtn");
    const engine::UiRect* rect = button != nullptr ? button->GetComponent<engine::UiRect>() : nullptr;
    ASSERT_NE(rect, nullptr) << NameOf(course);
    const engine::Rect r = rect->ScreenRect();
    platform.Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    ASSERT_TRUE(platform.RunUntil([] { return game::GloballObj::isRun; }, countdownFrames)) << NameOf(course);
    const int32_t rang = course.rank == 0 ? 0 : 1;
    ASSERT_FALSE(StartPassed(rang)) << NameOf(course) << ": the start was passed before the runner moved";

    engine::GameObject* runner = scene.Find("Runner");
    engine::GameObject* start = scene.Find("Start(Clone)");
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(start, nullptr);
    const base::Vector3 from = runner->GetTransform().Position();
    const base::Vector3 to = start->GetTransform().Position();
    const base::Vector3 forward = runner->GetTransform().Forward();
    const float facing = RouteFollower::HeadingTo({0.0f, 0.0f}, {forward.x, forward.z});
    const float bearing = RouteFollower::HeadingTo({from.x, from.z}, {to.x, to.z});
    ASSERT_LE(std::fabs(RouteFollower::AngleBetween(facing, bearing)), facingTolerance)
        << NameOf(course) << ": the runner faces " << facing << ", the start lies at " << bearing;

    platform.SetKey(engine::Key::UpArrow, true);
    const int frames = static_cast<int>(std::ceil(startWithin / frameTime));
    const bool passed = platform.RunUntil([rang] { return StartPassed(rang); }, frames);
    platform.SetKey(engine::Key::UpArrow, false);
    const base::Vector3 at = runner->GetTransform().Position();
    EXPECT_TRUE(passed) << NameOf(course) << ": placed at (" << from.x << ", " << from.y << ", " << from.z
                        << "), the start at (" << to.x << ", " << to.y << ", " << to.z << "); after " << startWithin
                        << " s straight at it the runner stands at (" << at.x << ", " << at.y << ", " << at.z << ")";
}

std::string CourseName(const testing::TestParamInfo<int>& info) {
    std::string name = NameOf(game::Courses()[static_cast<size_t>(info.param)]);
    for (char& c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, StartReachTest, testing::Range(0, 21), CourseName);

}  // namespace
}  // namespace kite::app
