/*
 * Polls the scene manager and the active scene to tell whether loading goes on, and drives frames
 * through the caller's callback until it ends or the frame limit is reached.
 */
#include "game/scenes/scene_loading.h"

#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/scenes/loading_screen.h"

namespace kite::game {

bool SceneLoading::IsLoading(engine::Engine& engine) {
    engine::SceneManager& scenes = engine.Scenes();
    if (scenes.LoadPending()) {
        return true;
    }
    const engine::Scene* scene = scenes.ActiveScene();
    if (scene == nullptr) {
        return false;
    }
    return LoadingScreen::Shows(*scene);
}

bool SceneLoading::WaitUntilLoaded(engine::Engine& engine, const std::function<void()>& runFrame, int maxFrames) {
    for (int frame = 0; frame < maxFrames && IsLoading(engine); ++frame) {
        runFrame();
    }
    // Asked afresh, because the last permitted frame may have finished the load.
    return !IsLoading(engine);
}

}  // namespace kite::game
