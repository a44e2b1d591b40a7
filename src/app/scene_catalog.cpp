#include "app/scene_catalog.h"

#include <algorithm>
#include <utility>

#include "app/pictures/screen_taps.h"
#include "app/pictures/shown_advert.h"
#include "app/ui_test_scene.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/scenes/loading_screen.h"
#include "game/scenes/menu_scenes.h"
#include "game/scenes/run_scenes.h"
#include "game/state/pref_keys.h"

namespace kite::app {

namespace {

struct Entry {
    std::string_view name;
    engine::SceneBuilder build;
};

// A screen built by a game scene's builder and then tapped into the state a picture of it shows. A scene that opens
// on its loading screen is tapped once it has loaded itself again as the scene proper.
engine::SceneBuilder Posed(void (*build)(engine::Scene& scene), std::vector<ScreenTap> taps) {
    return [build, taps = std::move(taps)](engine::Scene& scene) {
        build(scene);
        if (!game::LoadingScreen::Shows(scene)) {
            scene.CreateObject("ScreenTaps").AddComponent<ScreenTaps>(ScreenTapsDef{taps});
        }
    };
}

void BuildStudyMapScene(engine::Scene& scene) {
    game::BuildRunSceneOf(scene, "Study map");
}

// The run scene as a player who steers with the on-screen joystick sees it.
void BuildStudyMapWithJoystick(engine::Scene& scene) {
    scene.GetEngine().Prefs().Set(game::keys::control, 1);
    game::BuildRunSceneOf(scene, "Study map");
}

void BuildMenuWithAdvert(engine::Scene& scene) {
    game::BuildMainMenuScene(scene);
    scene.CreateObject("ShownAdvert").AddComponent<ShownAdvert>();
}

const ScreenTap mapSide{"", {0.25f, 0.5f}};
const ScreenTap buttonSide{"", {0.75f, 0.5f}};
// The start, and the first taps after the countdown (a little over three seconds at 60 frames a second).
const ScreenTap startTap{"StartBtn"};
const ScreenTap buttonSideRunning{"", {0.75f, 0.5f}, 240};

// Scripts of the game that no scene below places, kept with their tests for the scenes that will carry them:
// - ScaleMap squashes its object to the screen's aspect. The run screen's map panel keeps the map at print size
//   instead (MapFollower), and the map-reading work decides where a scaled map belongs; on the panel it would squash
//   the map.
// - PlaerAccal1, the runner controller that works once a physics step and counts the course's time down to "Time's
//   up": the other runner controller a run scene may carry. The run scenes carry PlaerAccal, which counts the run's
//   time up.
// - JoystickPlayer, a runner steered by the on-screen joystick alone with no run rules and no clock, and
//   playerController, which pushes a body by the phone's tilt or the arrow keys: controllers for trying the ground
//   and the physics away from a course. The run scenes steer their runner with PlaerAccal, by tilt or by the
//   joystick.
// - Move, a walk over a small planet that pulls the walker back to its surface: a scene of its own with a sphere to
//   walk on, which the game has not built yet.
//
// The game's scenes under the names the scripts load them by, then our own test scene, then screens in the states
// their pictures show.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {SceneCatalog::gameStartScene, game::BuildStartScene},
        {"menu", game::BuildMainMenuScene},
        {"select", game::BuildSelectScene},
        {"settings", game::BuildSettingsScene},
        {"Help", game::BuildHelpScene},
        {"Demonstrate", game::BuildDemonstrateScene},
        {"Study map", game::BuildRunScene},
        {"Three swamps", game::BuildRunScene},
        {"Three hills", game::BuildRunScene},
        {"Riverside", game::BuildRunScene},
        {uiTestSceneName, BuildUiTestScene},
        {"Help (Controls)", Posed(game::BuildHelpScene, {{"Tab2"}})},
        {"Help (The map)", Posed(game::BuildHelpScene, {{"Tab3"}})},
        {"Help (Symbols)", Posed(game::BuildHelpScene, {{"Tab4"}})},
        {"Study map (map open)", Posed(BuildStudyMapScene, {mapSide})},
        {"Study map (buttons)", Posed(BuildStudyMapScene, {buttonSide})},
        {"Study map (joystick)", Posed(BuildStudyMapWithJoystick, {mapSide})},
        {"Study map (skies)", Posed(BuildStudyMapScene, {{"SkyButton"}})},
        {"Study map (countdown)", Posed(BuildStudyMapScene, {startTap})},
        {"Study map (paused)", Posed(BuildStudyMapScene, {startTap, buttonSideRunning, {"pause"}})},
        {"Study map (confirm)", Posed(BuildStudyMapScene, {startTap, buttonSideRunning, {"menu"}})},
        {"menu (advert)", BuildMenuWithAdvert},
    };
    return entries;
}

}  // namespace

void SceneCatalog::RegisterAll(engine::SceneManager& scenes) {
    for (const Entry& entry : Entries()) {
        scenes.Register(std::string(entry.name), entry.build);
    }
}

std::vector<std::string> SceneCatalog::Names() {
    std::vector<std::string> names;
    for (const Entry& entry : Entries()) {
        names.emplace_back(entry.name);
    }
    return names;
}

bool SceneCatalog::Has(std::string_view name) {
    const std::vector<std::string> names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool SceneCatalog::IsPosed(std::string_view name) {
    return Has(name) && name.ends_with(")") && name.find(" (") != std::string_view::npos;
}

std::string SceneCatalog::List() {
    std::string list;
    for (const std::string& name : Names()) {
        if (!list.empty()) {
            list += ", ";
        }
        list += name;
    }
    return list;
}

std::string SceneCatalog::StartScene() {
    return Has(gameStartScene) ? std::string(gameStartScene) : std::string(uiTestSceneName);
}

}  // namespace kite::app
