/*
 * Keeps a builder for each scene name and owns at most one live scene. LoadScene only records a
 * known name in pending_, and ApplyPendingLoad later passes it to LoadSceneNow. That call stops
 * the routines, frees the old scene, creates an empty one and has the builder fill it.
 */
#include "engine/scene/scene_manager.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_layout.h"

namespace kite::engine {

namespace {
const std::string noScene;
}

SceneManager::SceneManager(Engine& engine) : engine_(&engine) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        engine_->GetLog().Write("No scene named \"" + std::string(name) + "\"; load ignored");
        return;
    }
    pending_ = std::string(name);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    const auto it = builders_.find(name);
    if (it == builders_.end()) {
        engine_->GetLog().Write("No scene named \"" + std::string(name) + "\"; load ignored");
        return false;
    }
    // Cleared before the builder runs, so a LoadScene made by the builder stays pending.
    pending_.reset();
    // The old scene's routines and objects go before the new scene is built.
    engine_->Routines().StopAll();
    active_.reset();
    // Named from the map's key, since name may view the old scene's name, which the reset has
    // freed.
    active_ = std::make_unique<Scene>(*engine_, it->first);
    it->second(*active_);
    ApplyUiLayout(*active_, engine_->GetScreen(), engine_->GetScreen());
    return true;
}

const std::string& SceneManager::ActiveSceneName() const {
    return active_ != nullptr ? active_->Name() : noScene;
}

void SceneManager::ApplyPendingLoad() {
    if (pending_.has_value()) {
        const std::string name = std::move(*pending_);
        pending_.reset();
        LoadSceneNow(name);
    }
}

}  // namespace kite::engine
