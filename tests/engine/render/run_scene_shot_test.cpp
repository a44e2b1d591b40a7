// What the runner sees at a control, through the real run scene and its course setup: on every map, standing a
// few metres short of a control, the view is a landscape, not one colour, and the flag's orange is in it; with the
// flag taken away the orange goes, so it is the flag's own.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/prefs/pref_store.h"
#include "engine/render/view_sight.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/scenes/run_scenes.h"
#include "game/scenes/scene_loading.h"
#include "game/state/catalogue.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"
#include "game/world/control_stand.h"
#include "game/world/game_content.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen_renderer.h"

namespace kite::engine::gles3 {
namespace {

constexpr int width = 320;
constexpr int height = 240;

using testing::Look;
using testing::Sight;

// The map and distance pick the course row, and the map also names the scene.
struct ControlCase {
    std::string map;
    std::string distance;
    int control = 0;
};

// GoogleTest finds this by its name and uses it to show the parameter; without it a failure would
// print the struct's raw bytes.
void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.map << ", " << c.distance << ", control " << c.control;
}

class RunSceneShotTest : public ::testing::TestWithParam<ControlCase> {
protected:
    // This state outlives a single test, so it is reset on both sides: no course comes in from an
    // earlier test and none is left for a later one.
    void SetUp() override { game::GloballObj::ResetForTests(); }
    void TearDown() override { game::GloballObj::ResetForTests(); }
};

TEST_P(RunSceneShotTest, AtAControlTheViewShowsTheLandAndTheFlag) {
    const ControlCase& c = GetParam();
    const game::CourseRow* course = game::FindCourse(c.map, c.distance);
    ASSERT_NE(course, nullptr);
    // Declared before the platform, so it is destroyed after the engine that was given its
    // address.
    game::GameContent gameContent;
    platform::HeadlessPlatform platform{platform::HeadlessDef{0.02f, Screen{width, height}, false}};
    platform.GetEngine().SetContent(&gameContent);
    // The chosen course reaches the run scene through these preferences, so they are set before
    // Start.
    platform.Prefs().Set(game::keys::map, course->map);
    platform.Prefs().Set(game::keys::dist, course->distance);
    platform.Prefs().Set(game::keys::rang, course->rank);
    platform.Prefs().Set(game::keys::distNum, course->number);
    platform.GetEngine().Scenes().Register(c.map, game::BuildRunScene);
    std::string error;
    auto offscreen = platform::OffscreenRenderer::Attach(platform.GetEngine(), platform.GetLog(), error);
    ASSERT_NE(offscreen, nullptr) << error;
    ASSERT_TRUE(platform.Start(c.map));
    // Loading takes a number of frames, and the callback runs them.
    ASSERT_TRUE(game::SceneLoading::WaitUntilLoaded(platform.GetEngine(), [&platform] { platform.RunFrame(); }));
    platform.RunFrame();
    const content::World* world = gameContent.GetWorld(c.map, platform.GetLog());
    Scene* scene = platform.GetEngine().Scenes().ActiveScene();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(game::ControlStand::StandRunner(*scene, *world, c.control, error)) << error;
    // The runner has just been moved, so new frames are needed before the picture shows the view
    // from the control.
    platform.RunFrames(2);
    const Sight withFlag = Look(offscreen->Read());

    GameObject* flag = scene->Find(game::ControlStand::ObjectName(c.control));
    ASSERT_NE(flag, nullptr);
    // Nothing but the flag changes between the two pictures, so the orange that disappears belongs
    // to it.
    flag->SetActive(false);
    platform.RunFrame();
    const Sight withoutFlag = Look(offscreen->Read());

    EXPECT_GT(withFlag.distinctColours, 60) << "the view is nearly uniform: " << withFlag.distinctColours << " colours";
    // The difference is tested, not the count, because the land may hold orange of its own: 30
    // pixels with the flag and 12 without would count as 18.
    EXPECT_GT(withFlag.orangePixels - withoutFlag.orangePixels, 8)
        << "flag orange: " << withFlag.orangePixels << " pixels with the flag, " << withoutFlag.orangePixels
        << " without";
}

INSTANTIATE_TEST_SUITE_P(Maps, RunSceneShotTest,
                         ::testing::Values(ControlCase{"Study map", "Distance 1", 1},
                                           ControlCase{"Three swamps", "Distance 2", 8},
                                           ControlCase{"Three hills", "For beginer", 1},
                                           ControlCase{"Riverside", "Distance 2", 2}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "Study
                             // map" becomes "Studymap". The name leaves out the distance and
                             // control, so a second case on the same map would clash.
                             std::string name = info.param.map;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace kite::engine::gles3
