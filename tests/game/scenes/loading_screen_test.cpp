#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/renderer.h"
#include "engine/render/world_model.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/fixtures/fake_resources.h"
#include "game/scenes/loading_screen.h"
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

using Stage = LoadingScreen::Stage;

// What each drawn frame showed: the loading screen's state, or the scene proper.
class DrawnFrames final : public engine::Renderer {
public:
    struct Frame {
        bool loading = false;
        float progress = 0.0f;
        float barWidth = 0.0f;
        Stage stage = Stage::World;
        std::string line;
    };

    void Render(const engine::Scene& scene, const engine::Screen& /*screen*/) override {
        Frame frame;
        if (const engine::GameObject* loader = scene.FindIncludingInactive("Loader")) {
            const LoadingScreen& screen = *loader->GetComponent<LoadingScreen>();
            frame.loading = true;
            frame.progress = screen.Progress();
            frame.stage = screen.CurrentStage();
            frame.barWidth = scene.Find("LoadingBarFill")->GetComponent<engine::UiRect>()->ScreenRect().width;
            frame.line = scene.Find("LoadingStage")->GetComponent<engine::Text>()->GetText();
        }
        frames.push_back(frame);
    }

    std::vector<Frame> frames;
};

// A run scene loaded on content of its own, which has generated no world yet.
class FreshLoad {
public:
    explicit FreshLoad(engine::Screen screen = {1920, 1080}) : platform_(platform::HeadlessDef{0.02f, screen, false}) {
        GloballObj::ResetForTests();
        platform_.GetEngine().SetContent(&content_);
        platform_.GetEngine().SetResources(&resources_);
        platform_.GetEngine().SetRenderer(&drawn_);
        platform_.GetEngine().Scenes().Register("Study map", BuildRunScene);
        platform_.GetEngine().Scenes().Register("Demonstrate", BuildDemonstrateScene);
    }
    ~FreshLoad() {
        platform_.GetEngine().SetRenderer(nullptr);
        GloballObj::ResetForTests();
    }
    FreshLoad(const FreshLoad&) = delete;
    FreshLoad& operator=(const FreshLoad&) = delete;

    engine::Engine& Engine() { return platform_.GetEngine(); }
    platform::HeadlessPlatform& Platform() { return platform_; }
    engine::Scene& Scene() { return *Engine().Scenes().ActiveScene(); }
    fixtures::FakeResources& Resources() { return resources_; }
    LoadingScreen* Loader() {
        engine::GameObject* loader = Scene().FindIncludingInactive("Loader");
        return loader != nullptr ? loader->GetComponent<LoadingScreen>() : nullptr;
    }

    // Starts the scene and runs frames until the scene proper has been drawn once; the loading frames drawn.
    std::vector<DrawnFrames::Frame> Load(const std::string& name) {
        drawn_.frames.clear();
        EXPECT_TRUE(platform_.Start(name));
        for (int frame = 0; frame < 20 && (drawn_.frames.empty() || drawn_.frames.back().loading); ++frame) {
            platform_.RunFrame();
        }
        std::vector<DrawnFrames::Frame> loading;
        for (const DrawnFrames::Frame& frame : drawn_.frames) {
            if (!frame.loading) {
                break;
            }
            loading.push_back(frame);
        }
        // Once the scene proper is drawn the loading screen never comes back.
        EXPECT_EQ(drawn_.frames.size(), loading.size() + 1) << "the scene proper was never drawn";
        return loading;
    }

private:
    // Before the platform, so that it outlives the scenes built on it.
    GameContent content_;
    fixtures::FakeResources resources_;
    DrawnFrames drawn_;
    platform::HeadlessPlatform platform_;
};

std::vector<Stage> Stages(const std::vector<DrawnFrames::Frame>& frames) {
    std::vector<Stage> stages;
    stages.reserve(frames.size());
    for (const DrawnFrames::Frame& frame : frames) {
        stages.push_back(frame.stage);
    }
    return stages;
}

void ExpectRisesToOne(const std::vector<DrawnFrames::Frame>& frames) {
    ASSERT_FALSE(frames.empty());
    EXPECT_FLOAT_EQ(frames.front().progress, 0.0f);
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_LE(frames[i - 1].progress, frames[i].progress) << "progress fell at frame " << i;
        EXPECT_LE(frames[i - 1].barWidth, frames[i].barWidth) << "the bar shrank at frame " << i;
    }
    EXPECT_FLOAT_EQ(frames.back().progress, 1.0f);
    EXPECT_GT(frames.back().barWidth, frames.front().barWidth);
}

engine::LandscapeRef LandscapeShown(const engine::Scene& scene) {
    const engine::GameObject* view = scene.FindIncludingInactive("World View");
    const engine::WorldModel* model = view != nullptr ? view->GetComponent<engine::WorldModel>() : nullptr;
    return model != nullptr ? model->Shared() : nullptr;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

// The first load of a map shows its loading screen through every stage, then the scene proper; the second load
// finds the world and the map ready and builds the scene at once.
TEST(LoadingScreenTest, AFirstLoadShowsTheStagesThenTheScene) {
    FreshLoad load;
    ASSERT_TRUE(load.Platform().Start("Study map"));
    ASSERT_NE(load.Loader(), nullptr) << "the scene was built before its world was ready";
    EXPECT_EQ(load.Scene().Name(), "Study map");
    EXPECT_EQ(load.Scene().Find("LoadingTitle")->GetComponent<engine::Text>()->GetText(), "Study map");
    EXPECT_EQ(load.Scene().Find("LoadingText")->GetComponent<engine::Text>()->GetText(), "Loading");
    EXPECT_EQ(load.Scene().FindIncludingInactive("Runner"), nullptr);

    const std::vector<DrawnFrames::Frame> frames = load.Load("Study map");
    EXPECT_EQ(Stages(frames), (std::vector<Stage>{Stage::World, Stage::Scene, Stage::Done}));
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0].line, LoadingScreen::StageText(Stage::World));
    EXPECT_EQ(frames[1].line, LoadingScreen::StageText(Stage::Scene));
    ExpectRisesToOne(frames);
    // The map was asked for as soon as the world stood, before the scene proper was built.
    ASSERT_FALSE(load.Resources().requests.empty());
    EXPECT_EQ(load.Resources().requests.front(), "map");

    // The scene proper, working: its first frame has set the course out.
    EXPECT_FALSE(SceneLoading::IsLoading(load.Engine()));
    EXPECT_EQ(load.Scene().FindIncludingInactive("Loader"), nullptr);
    EXPECT_NE(load.Scene().Find("Runner"), nullptr);
    EXPECT_NE(load.Scene().Find("Start(Clone)"), nullptr);
    EXPECT_NE(load.Scene().Find("MAP"), nullptr);

    const engine::LandscapeRef landscape = LandscapeShown(load.Scene());
    ASSERT_NE(landscape, nullptr);
    EXPECT_FALSE(landscape->terrain.heights.empty());

    ASSERT_TRUE(load.Platform().Start("Study map"));
    EXPECT_FALSE(SceneLoading::IsLoading(load.Engine())) << "the second load waited for the world again";
    EXPECT_NE(load.Scene().FindIncludingInactive("Runner"), nullptr);
    EXPECT_EQ(LandscapeShown(load.Scene()), landscape) << "the second load built the landscape again";
}

// Only a world not generated yet is waited for: another course on a ready world is built at once, its own map on
// the map panel, and the demonstration, which has no map, waits for its world alone.
TEST(LoadingScreenTest, OnlyAMissingWorldIsWaitedFor) {
    FreshLoad load;
    const std::vector<DrawnFrames::Frame> demo = load.Load("Demonstrate");
    EXPECT_EQ(Stages(demo), (std::vector<Stage>{Stage::World, Stage::Scene, Stage::Done}));
    ExpectRisesToOne(demo);
    EXPECT_NE(load.Scene().FindIncludingInactive("Viewer"), nullptr);

    EXPECT_EQ(load.Load("Study map").size(), 3u);
    EXPECT_EQ(load.Load("Study map").size(), 0u) << "the second load waited for the world again";
    load.Engine().Prefs().Set(keys::map, "Study map");
    load.Engine().Prefs().Set(keys::dist, "Distance 2");
    EXPECT_EQ(load.Load("Study map").size(), 0u) << "the new course waited for its map";
    const CourseRow* course = FindCourse("Study map", "Distance 2");
    ASSERT_NE(course, nullptr);
    const engine::GameObject* map = load.Scene().FindIncludingInactive("MAP");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(fixtures::PictureName(map->GetComponent<engine::Image>()->GetPicture()), course->mapImage);
}

TEST(LoadingScreenTest, TheLoadingScreenFitsBothWaysRound) {
    for (const engine::Screen screen : {engine::Screen{1920, 1080}, engine::Screen{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        FreshLoad load(screen);
        ASSERT_TRUE(load.Platform().Start("Demonstrate"));
        load.Platform().RunFrame();
        ASSERT_NE(load.Loader(), nullptr);
        EXPECT_EQ(Joined(ScreenProblems(load.Scene(), screen)), "");
    }
}

TEST(LoadingScreenTest, WaitingGivesUpAfterTheFrameCap) {
    FreshLoad load;
    ASSERT_TRUE(load.Platform().Start("Demonstrate"));
    EXPECT_FALSE(SceneLoading::WaitUntilLoaded(
        load.Engine(), [&load] { load.Platform().RunFrame(); }, 1));
    EXPECT_TRUE(SceneLoading::WaitUntilLoaded(load.Engine(), [&load] { load.Platform().RunFrame(); }));
}

}  // namespace
}  // namespace kite::game::scenes
