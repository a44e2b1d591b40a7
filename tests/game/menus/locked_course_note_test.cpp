// The note a tap on a locked course shows, on the real course selection: at the foot of the screen, clear of every
// button and caption, in portrait, tall portrait and landscape.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "fixtures/player_moves.h"
#include "game/fixtures/fake_resources.h"
#include "game/menus/sel_dist.h"
#include "game/scenes/menu_scenes.h"
#include "game/scenes/screen_check.h"
#include "game/state/globall_obj.h"
#include "game/world/game_content.h"
#include "platform/headless/headless_platform.h"

namespace kite::game {
namespace {

class LockedCourseNoteTest : public ::testing::TestWithParam<engine::Screen> {};

TEST_P(LockedCourseNoteTest, TheNoteStandsClearOfTheCourseButtons) {
    GloballObj::ResetForTests();
    GameContent content;
    fixtures::FakeResources resources;
    platform::HeadlessPlatform platform(platform::HeadlessDef{0.02f, GetParam(), false});
    platform.GetEngine().SetContent(&content);
    platform.GetEngine().SetResources(&resources);
    platform.GetEngine().Scenes().Register("select", BuildSelectScene);
    ASSERT_TRUE(platform.Start("select"));
    platform.RunFrame();
    // A fresh install: Riverside's fifth distance is locked.
    ASSERT_TRUE(kite::fixtures::TapNamed(platform, "Dist4_5"));
    platform.RunFrame();
    engine::Scene& scene = *platform.GetEngine().Scenes().ActiveScene();
    EXPECT_EQ(SelDist::NoteShown(scene), "Finish Distance 4 to open Distance 5");
    for (const std::string& problem : scenes::ScreenProblems(scene, GetParam())) {
        ADD_FAILURE() << problem;
    }
    GloballObj::ResetForTests();
}

INSTANTIATE_TEST_SUITE_P(Screens, LockedCourseNoteTest,
                         ::testing::Values(engine::Screen{1080, 1920}, engine::Screen{1080, 2400},
                                           engine::Screen{1920, 1080}),
                         [](const ::testing::TestParamInfo<engine::Screen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace kite::game
