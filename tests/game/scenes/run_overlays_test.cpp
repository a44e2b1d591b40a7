// What the run screen lays over a held run, on the real run scene: the "Paused" sign and the confirmation dialog,
// which takes every tap while it asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "fixtures/player_moves.h"
#include "game/fixtures/fake_resources.h"
#include "game/runscreen/pause.h"
#include "game/scenes/run_scenes.h"
#include "game/scenes/scene_loading.h"
#include "game/scenes/screen_check.h"
#include "game/state/globall_obj.h"
#include "game/world/game_content.h"
#include "platform/headless/headless_platform.h"

namespace kite::game::scenes {
namespace {

class RunOverlaysTest : public testing::TestWithParam<engine::Screen> {
protected:
    RunOverlaysTest() : platform_(platform::HeadlessDef{0.02f, GetParam(), false}) {
        GloballObj::ResetForTests();
        platform_.GetEngine().SetContent(&content_);
        platform_.GetEngine().SetResources(&resources_);
        platform_.GetEngine().Scenes().Register("Study map", BuildRunScene);
    }
    ~RunOverlaysTest() override { GloballObj::ResetForTests(); }

    void Open() {
        ASSERT_TRUE(platform_.Start("Study map"));
        ASSERT_TRUE(SceneLoading::WaitUntilLoaded(platform_.GetEngine(), [this] { platform_.RunFrame(); }));
        platform_.RunFrame();
        // The run buttons brought on screen as a tap on the right half does, and the run on.
        ASSERT_TRUE(Tap({0.9f, 0.5f}));
        ASSERT_GT(Find("pause").GetTransform().Position().x, -5000.0f);
        GloballObj::isRun = true;
    }
    engine::Scene& Scene() { return *platform_.GetEngine().Scenes().ActiveScene(); }
    engine::GameObject& Find(std::string_view name) { return *Scene().FindIncludingInactive(name); }
    bool Shown(std::string_view name) { return Find(name).ActiveInHierarchy(); }
    bool IsPaused() { return Find("pause").GetComponent<Pause>()->IsPaused(); }
    bool MapOpen() { return Find("MapPanel").GetTransform().Position().x > -5000.0f; }
    void TapNamed(std::string_view name) {
        ASSERT_TRUE(kite::fixtures::TapNamed(platform_, name)) << name;
        platform_.RunFrame();
    }
    // A tap at a share of the screen's width and height from the bottom left.
    bool Tap(base::Vector2 share) {
        const engine::Screen screen = GetParam();
        platform_.Click({share.x * static_cast<float>(screen.width), share.y * static_cast<float>(screen.height)});
        platform_.RunFrame();
        return true;
    }
    std::string Problems() {
        std::string all;
        for (const std::string& line : ScreenProblems(Scene(), GetParam())) {
            all += line + "\n";
        }
        return all;
    }

private:
    GameContent content_;
    fixtures::FakeResources resources_;
    platform::HeadlessPlatform platform_;
};

TEST_P(RunOverlaysTest, ThePausedSignShowsExactlyWhileTheRunIsPaused) {
    Open();
    EXPECT_FALSE(Shown("PausedSign"));
    TapNamed("pause");
    ASSERT_TRUE(IsPaused());
    EXPECT_TRUE(Shown("PausedSign"));
    EXPECT_EQ(Find("Paused").GetComponent<engine::Text>()->GetText(), "Paused");
    EXPECT_EQ(Problems(), "");
    TapNamed("pause");
    EXPECT_FALSE(IsPaused());
    EXPECT_FALSE(Shown("PausedSign"));
}

TEST_P(RunOverlaysTest, WhileTheDialogAsksNothingUnderItTakesATap) {
    Open();
    TapNamed("menu");
    ASSERT_TRUE(Shown("Dialog"));
    // The run buttons, the map's half of the screen and the stick's corner (the dialog hides the stick): every tap
    // lands on the dialog's shade.
    TapNamed("pause");
    TapNamed("reload");
    TapNamed("menu");
    Tap({0.1f, 0.5f});
    Tap({0.08f, 0.08f});
    EXPECT_FALSE(IsPaused());
    EXPECT_FALSE(MapOpen());
    EXPECT_TRUE(Shown("Dialog"));
    EXPECT_EQ(Scene().Name(), "Study map");
    EXPECT_FALSE(GloballObj::isRun);

    // Once answered, the screen takes taps again.
    TapNamed("No");
    EXPECT_FALSE(Shown("Dialog"));
    EXPECT_TRUE(GloballObj::isRun);
    TapNamed("pause");
    EXPECT_TRUE(IsPaused());
}

INSTANTIATE_TEST_SUITE_P(Screens, RunOverlaysTest,
                         testing::Values(engine::Screen{1920, 1080}, engine::Screen{1080, 1920}),
                         [](const testing::TestParamInfo<engine::Screen>& info) {
                             return info.param.width > info.param.height ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace kite::game::scenes
