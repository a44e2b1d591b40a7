// What the run screen lays over a held or ended run, on the real run scene: the "Paused" sign, the finish card and
// the confirmation dialog, which takes every tap while it asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "fixtures/player_moves.h"
#include "game/fixtures/fake_resources.h"
#include "game/fixtures/menu_fake_ads.h"
#include "game/run/find_fn.h"
#include "game/runscreen/pause.h"
#include "game/scenes/run_scenes.h"
#include "game/scenes/scene_loading.h"
#include "game/scenes/screen_check.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"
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
        // Leaving only has to arrive somewhere.
        platform_.GetEngine().Scenes().Register("menu", [](engine::Scene& /*scene*/) {});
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
    engine::PrefStore& Prefs() { return platform_.GetEngine().Prefs(); }
    std::string TextOf(std::string_view name) { return Find(name).GetComponent<engine::Text>()->GetText(); }
    // The runner enters the finish with every control punched, the run clock at the given time.
    void Finish(int32_t seconds) {
        findFn* finish = Find("Finish(Clone)").GetComponent<findFn>();
        ASSERT_NE(finish, nullptr);
        ASSERT_NE(finish->dst, nullptr);
        finish->dst->assign({"Finish(Clone)"});
        GloballObj::isRun = true;
        GloballObj::iTime = seconds;
        finish->OnTriggerEnter(*Find("Runner").GetComponent<engine::Collider>());
        platform_.RunFrame();
    }
    std::string Problems() {
        std::string all;
        for (const std::string& line : ScreenProblems(Scene(), GetParam())) {
            all += line + "\n";
        }
        return all;
    }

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

TEST_P(RunOverlaysTest, TheFinishCardTellsTheTimeTheBestTimeAndTheUnlock) {
    struct Case {
        const char* name;
        int32_t level;
        int32_t levelDo;
        // 10000 is what the key holds while no time is kept.
        int32_t bestBefore;
        int32_t seconds;
        const char* best;
        const char* unlocked;
        bool fast;
        int32_t bestAfter;
    };
    const Case cases[] = {
        {"first elite finish", 2, 0, 10000, 512, "First best time!", "Unlocked: Distance 2", true, 512},
        {"elite, slower than the best", 2, 1, 500, 512, "Best 08:20", "", true, 500},
        {"elite, a new best", 2, 1, 700, 650, "New best time! 11:40 beaten", "", false, 650},
        {"amateur", 1, 0, 10000, 512, "Best times are kept at the elite level", "Unlocked: Distance 2", false, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PrefStore& prefs = Prefs();
        prefs.Set(keys::map, std::string("Study map"));
        prefs.Set(keys::dist, std::string("Distance 1"));
        prefs.Set(keys::rang, 1);
        prefs.Set(keys::distNum, 1);
        prefs.Set(keys::level, c.level);
        prefs.Set(keys::levelDo1, c.levelDo);
        prefs.SetInt(keys::DistTimeKey(1), c.bestBefore);
        Open();
        EXPECT_FALSE(Shown("FinishCardPanel"));
        Finish(c.seconds);
        ASSERT_TRUE(Shown("FinishCardPanel"));
        EXPECT_EQ(TextOf("FinishTime"), "Time " + findFn::TimeText(c.seconds));
        EXPECT_EQ(TextOf("FinishBest"), c.best);
        EXPECT_EQ(TextOf("FinishUnlocked"), c.unlocked);
        EXPECT_EQ(Shown("FinishFast"), c.fast);
        // The card only tells: the finish stored what it always does, and its clock shows the time.
        EXPECT_EQ(prefs.GetInt(keys::DistTimeKey(1), -1), c.bestAfter);
        EXPECT_EQ(prefs.Get(keys::levelDo1, -1), std::max(c.levelDo, 1));
        EXPECT_EQ(TextOf("Watch"), findFn::TimeText(c.seconds));
        EXPECT_EQ(Problems(), "");
    }
}

// The finish offers an advert; it waits until the player leaves the card, so that the card has the moment of
// finishing to itself.
TEST_P(RunOverlaysTest, TheFinishCardsButtonsRunAgainOrLeaveAndOnlyThenTheAdvertComes) {
    fixtures::FakeAdServices ads;
    ads.Install(platform_.GetEngine());
    ads.ads.loadAtOnce = true;
    for (const char* button : {"FinishAgain", "FinishMenu"}) {
        SCOPED_TRACE(button);
        const int shownBefore = ads.ads.Shows();
        // A loaded advert with its pacing due.
        GloballObj::RequestInterstitial(platform_.GetEngine());
        Prefs().SetInt("lastAd", 1);
        Open();
        Finish(300);
        ASSERT_TRUE(Shown("FinishCardPanel"));
        platform_.RunFrames(100);
        EXPECT_EQ(ads.ads.Shows(), shownBefore) << "the advert covers the finish card";
        TapNamed(button);
        platform_.RunFrame();
        EXPECT_EQ(ads.ads.Shows(), shownBefore + 1);
        EXPECT_FALSE(GloballObj::isRun);
        if (std::string(button) == "FinishMenu") {
            EXPECT_EQ(platform_.GetEngine().Scenes().ActiveSceneName(), "menu");
            continue;
        }
        // The same course again, from its start: a new scene whose card waits hidden.
        EXPECT_EQ(platform_.GetEngine().Scenes().ActiveSceneName(), "Study map");
        const engine::GameObject* card = Scene().FindIncludingInactive("FinishCardPanel");
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RunOverlaysTest,
                         testing::Values(engine::Screen{1920, 1080}, engine::Screen{1080, 1920}),
                         [](const testing::TestParamInfo<engine::Screen>& info) {
                             return info.param.width > info.param.height ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace kite::game::scenes
