#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/heightfield_collider.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/fixtures/fake_resources.h"
#include "game/movement/speed_zone_grid.h"
#include "game/scenes/run_scenes.h"
#include "game/scenes/scene_loading.h"
#include "game/scenes/screen_check.h"
#include "game/state/catalogue.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"
#include "game/world/game_content.h"
#include "platform/headless/headless_platform.h"

namespace kite::game::scenes {
namespace {

// On content of its own, or on the content given, which it shares with the screens before and after it.
class RunScreen {
public:
    explicit RunScreen(engine::Screen screen, GameContent* shared = nullptr)
        : platform_(platform::HeadlessDef{0.02f, screen, false}) {
        GloballObj::ResetForTests();
        platform_.GetEngine().SetContent(shared != nullptr ? shared : &content_);
        platform_.GetEngine().SetResources(&resources_);
        for (const char* map : {"Study map", "Three swamps", "Three hills", "Riverside"}) {
            platform_.GetEngine().Scenes().Register(map, BuildRunScene);
        }
        platform_.GetEngine().Scenes().Register("Demonstrate", BuildDemonstrateScene);
    }
    ~RunScreen() { GloballObj::ResetForTests(); }
    RunScreen(const RunScreen&) = delete;
    RunScreen& operator=(const RunScreen&) = delete;

    void Open(const std::string& name) {
        ASSERT_TRUE(platform_.Start(name));
        ASSERT_TRUE(SceneLoading::WaitUntilLoaded(platform_.GetEngine(), [this] { platform_.RunFrame(); }));
        platform_.RunFrame();
    }
    engine::Scene& Scene() { return *platform_.GetEngine().Scenes().ActiveScene(); }
    engine::GameObject* Find(std::string_view name) { return Scene().FindIncludingInactive(name); }
    platform::HeadlessPlatform& Platform() { return platform_; }

private:
    // Before the platform, so that it outlives the scenes built on it.
    GameContent content_;
    fixtures::FakeResources resources_;
    platform::HeadlessPlatform platform_;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

const std::vector<std::string>& Maps() {
    static const std::vector<std::string> maps = {"Study map", "Three swamps", "Three hills", "Riverside"};
    return maps;
}

void ExpectFits(RunScreen& run, const engine::Screen& screen) {
    EXPECT_EQ(Joined(ScreenProblems(run.Scene(), screen)), "");
    // The run buttons the finish shows, shown here as the finish would: they too must fit.
    for (const char* button : {"reload", "pause", "menu"}) {
        engine::Transform& t = run.Find(button)->GetTransform();
        t.SetPosition(t.Position() + base::Vector3{10000.0f, 0.0f, 0.0f});
    }
    EXPECT_EQ(Joined(ScreenProblems(run.Scene(), screen)), "") << "with the run buttons shown";
}

TEST(RunScreensTest, TheRunScreenFitsAPortraitScreenWithoutOverlaps) {
    RunScreen run({1080, 1920});
    run.Open("Study map");
    ExpectFits(run, {1080, 1920});
}

// Building a run scene is slow in a debug build, so one pass over the maps checks both the layout and the wiring.
TEST(RunScreensTest, EveryRunSceneFitsAndCarriesTheNamedObjectsAndItsWorld) {
    RunScreen run({1920, 1080});
    for (const std::string& map : Maps()) {
        SCOPED_TRACE(map);
        // The map's own first course, as choosing it on the course selection stores it.
        run.Platform().GetEngine().Prefs().Set(keys::map, map);
        run.Platform().GetEngine().Prefs().Set(keys::dist, DefaultDistance(map));
        run.Open(map);
        for (const char* name : {"MAP", "hand", "znak", "KP", "Watch", "Joystick", "compass", "reload", "pause", "menu",
                                 "StartBtn", "StartCount", "Dialog", "Runner", "Main Camera", "MapPanel", "SkySelector",
                                 "Start(Clone)", "Finish(Clone)"}) {
            EXPECT_NE(run.Find(name), nullptr) << name;
        }
        ASSERT_NE(run.Find("Ground"), nullptr);
        EXPECT_NE(run.Find("Ground")->GetComponent<engine::HeightfieldCollider>(), nullptr);
        // The world's speed zones sit in one grid behind one trigger box that covers them all.
        engine::GameObject* zones = run.Find("Speed zones");
        ASSERT_NE(zones, nullptr);
        const auto* grid = zones->GetComponent<SpeedZoneGrid>();
        ASSERT_NE(grid, nullptr);
        EXPECT_GT(grid->ZoneCount(), 0u);
        const auto* trigger = zones->GetComponent<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->IsTrigger());
        const base::Vector3 reach = trigger->Size() * 0.5f;
        const base::Vector3 least = trigger->Center() - reach;
        const base::Vector3 greatest = trigger->Center() + reach;
        EXPECT_LT(least.x, grid->Bounds().least.x);
        EXPECT_LT(least.z, grid->Bounds().least.z);
        EXPECT_GT(greatest.x, grid->Bounds().greatest.x);
        EXPECT_GT(greatest.z, grid->Bounds().greatest.z);
        // The confirmation dialog waits hidden; the map panel starts hidden by moving.
        EXPECT_FALSE(run.Find("Dialog")->ActiveSelf());
        EXPECT_LT(run.Find("MapPanel")->GetTransform().Position().x, -5000.0f);
        // The runner settles on the ground, not under it.
        run.Platform().RunFrames(50);
        const base::Vector3 at = run.Find("Runner")->GetTransform().Position();
        const content::World* world =
            GameContent::Of(run.Platform().GetEngine()).GetWorld(map, run.Platform().GetEngine().GetLog());
        ASSERT_NE(world, nullptr);
        EXPECT_GT(at.y, world->heights.HeightAt(at.x, at.z) - 0.5f) << "the runner fell through the ground";
        ExpectFits(run, {1920, 1080});
    }
}

TEST(RunScreensTest, TheMapPanelOpensOnTheLeftWithTheMapInsideIt) {
    RunScreen run({1920, 1080});
    run.Open("Study map");
    run.Platform().Click({200.0f, 540.0f});
    run.Platform().RunFrame();
    ASSERT_TRUE(GloballObj::isVisL);
    const engine::Rect panel = run.Find("MapPanel")->GetComponent<engine::UiRect>()->ScreenRect();
    EXPECT_GE(panel.x, 0.0f);
    EXPECT_LE(panel.x + panel.width, 1920.0f);
    // The map is bigger than the panel, to be dragged, and opens on the runner's part of it.
    const base::Vector3 runner = run.Find("Runner")->GetTransform().Position();
    const base::Vector3 onMap = run.Find("MAP")->GetTransform().TransformPoint({runner.x, runner.z, 0.0f});
    EXPECT_TRUE(panel.Contains({onMap.x, onMap.y})) << onMap.x << ", " << onMap.y;
}

// The open map shows only inside its panel, and nothing else on the screen meets the panel, whether the player
// steers by tilting (no joystick) or with the joystick.
TEST(RunScreensTest, TheOpenMapPanelFitsBothWaysRound) {
    GameContent gameContent;
    for (const int32_t control : {0, 1}) {
        for (const engine::Screen screen : {engine::Screen{1920, 1080}, engine::Screen{1080, 1920}}) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + ", control " +
                         std::to_string(control));
            RunScreen run(screen, &gameContent);
            run.Platform().GetEngine().Prefs().Set(keys::control, control);
            run.Open("Study map");
            run.Platform().Click({static_cast<float>(screen.width) * 0.25f, static_cast<float>(screen.height) * 0.5f});
            ASSERT_TRUE(GloballObj::isVisL);
            EXPECT_EQ(Joined(ScreenProblems(run.Scene(), screen)), "");
        }
    }
}

TEST(RunScreensTest, TheDemonstrationHasRunnerStickAndCompass) {
    GameContent gameContent;
    for (const engine::Screen screen : {engine::Screen{1920, 1080}, engine::Screen{1080, 1920}}) {
        RunScreen demo(screen, &gameContent);
        demo.Open("Demonstrate");
        for (const char* name : {"Runner", "Main Camera", "Joystick", "compass", "Viewer", "Ground"}) {
            EXPECT_NE(demo.Find(name), nullptr) << name;
        }
        EXPECT_EQ(Joined(ScreenProblems(demo.Scene(), screen)), "");
    }
}

}  // namespace
}  // namespace kite::game::scenes
