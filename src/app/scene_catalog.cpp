#include "app/scene_catalog.h"

#include <algorithm>

#include "app/ui_test_scene.h"
#include "engine/scene/scene_manager.h"

namespace kite::app {

void SceneCatalog::RegisterAll(engine::SceneManager& scenes) {
    scenes.Register(std::string(uiTestSceneName), BuildUiTestScene);
}

std::vector<std::string> SceneCatalog::Names() {
    return {std::string(uiTestSceneName)};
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
