// The run screen in the states a newcomer meets, on the real run scene, in portrait, tall portrait and landscape,
// steering by tilt and with the joystick: waiting for the tilt or the start with the map open, then paused with the
// map open. In each, every element shown fits the screen and none covers another.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "fixtures/player_moves.h"
#include "game/fixtures/fake_resources.h"
#include "game/runscreen/run_prompts.h"
#include "game/scenes/run_scenes.h"
#include "game/scenes/scene_loading.h"
#include "game/scenes/screen_check.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"
#include "game/world/game_content.h"
#include "platform/headless/headless_platform.h"

namespace kite::game::scenes {
namespace {

constexpr float frameTime = 0.02f;

struct StatesCase {
    engine::Screen screen;
    int32_t control = 0;
};

// Once the countdown is over the start button has left the screen upward, as the run's start sends it; that is no
// element cut by the screen's edge.
std::string Problems(const engine::Scene& scene, const engine::Screen& screen) {
    std::string all;
    for (const std::string& line : ScreenProblems(scene, screen)) {
        const bool startGone = line.find("runs off the screen") != std::string::npos &&
                               (line.rfind("\"StartBtn\"", 0) == 0 || line.rfind("\"StartCount\"", 0) == 0);
        if (!startGone) {
            all += line + "\n";
        }
    }
    return all;
}

class RunScreenStatesTest : public ::testing::TestWithParam<StatesCase> {};

TEST_P(RunScreenStatesTest, PromptsAndThePausedSignKeepClearOfTheOpenMapAndTheButtons) {
    const StatesCase c = GetParam();
    GloballObj::ResetForTests();
    GameContent content;
    fixtures::FakeResources resources;
    platform::HeadlessPlatform platform(platform::HeadlessDef{frameTime, c.screen, false});
    platform.GetEngine().SetContent(&content);
    platform.GetEngine().SetResources(&resources);
    platform.GetEngine().Scenes().Register("Study map", BuildRunScene);
    platform.Prefs().Set(keys::control, c.control);
    ASSERT_TRUE(platform.Start("Study map"));
    ASSERT_TRUE(SceneLoading::WaitUntilLoaded(platform.GetEngine(), [&platform] { platform.RunFrame(); }));
    platform.RunFrame();
    engine::Scene& scene = *platform.GetEngine().Scenes().ActiveScene();
    const auto width = static_cast<float>(c.screen.width);
    const auto height = static_cast<float>(c.screen.height);
    const auto& prompts = *scene.Find(RunPrompts::objectName)->GetComponent<RunPrompts>();

    // The map open, the countdown over: tilt steering waits for its tilt, the joystick for the start.
    platform.Click({width * 0.25f, height * 0.5f});
    platform.RunFrame();
    ASSERT_TRUE(GloballObj::isVisL);
    ASSERT_TRUE(kite::fixtures::TapNamed(platform, "StartBtn"));
    platform.RunFrames(static_cast<int>(std::lround(3.2f / frameTime)));
    EXPECT_EQ(prompts.Shown(), c.control == 0 ? RunPrompts::tiltToRun : RunPrompts::runThroughStart);
    EXPECT_EQ(Problems(scene, c.screen), "") << prompts.Shown();
    // A desktop's word on its keys makes the prompt longer; it still fits.
    platform.GetEngine().Input().SetTiltHint("W tilts the phone; it stays as you leave it");
    platform.RunFrame();
    EXPECT_EQ(Problems(scene, c.screen), "") << prompts.Shown();

    // Paused with the map open: the sign and the run buttons, no prompt.
    platform.Click({width * 0.9f, height * 0.5f});
    platform.RunFrame();
    ASSERT_TRUE(kite::fixtures::TapNamed(platform, "pause"));
    platform.RunFrame();
    ASSERT_TRUE(scene.FindIncludingInactive("PausedSign")->ActiveSelf());
    EXPECT_EQ(prompts.Shown(), "");
    EXPECT_EQ(Problems(scene, c.screen), "");
    GloballObj::ResetForTests();
}

INSTANTIATE_TEST_SUITE_P(Screens, RunScreenStatesTest,
                         ::testing::Values(StatesCase{{1080, 1920}, 0}, StatesCase{{1080, 1920}, 1},
                                           StatesCase{{1080, 2400}, 0}, StatesCase{{1080, 2400}, 1},
                                           StatesCase{{1920, 1080}, 0}, StatesCase{{1920, 1080}, 1}),
                         [](const ::testing::TestParamInfo<StatesCase>& info) {
                             return std::to_string(info.param.screen.width) + "x" +
                                    std::to_string(info.param.screen.height) +
                                    (info.param.control == 0 ? "Tilt" : "Joystick");
                         });

}  // namespace
}  // namespace kite::game::scenes
