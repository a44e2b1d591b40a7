#include "app/scene_catalog.h"

#include <algorithm>

#include "app/ui_test_scene.h"
#include "engine/scene/scene_manager.h"
#include "game/scenes/menu_scenes.h"
#include "game/scenes/run_scenes.h"

namespace kite::app {

namespace {

struct Entry {
    std::string_view name;
    void (*build)(engine::Scene& scene) = nullptr;
};

// The game's scenes under the names the scripts load them by, then our own test scene.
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
