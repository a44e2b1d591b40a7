// Waiting for a scene that may open on a loading screen. A run scene or "Demonstrate" whose world is not generated
// yet first shows the loading screen under the scene's own name for a few frames, then loads itself again and is
// built as usual. The one way for tests, tools and the bot to load such a scene and wait until it is ready:
//
//     platform.Start("Study map");
//     SceneLoading::WaitUntilLoaded(platform.GetEngine(), [&] { platform.RunFrame(); });
//
// after which the scene is exactly as a direct LoadSceneNow leaves it: built, its first frame not yet run.
#pragma once

#include <functional>

namespace kite::engine {
class Engine;
}

namespace kite::game {

class SceneLoading final {
public:
    SceneLoading() = delete;

    // True while the active scene is a loading screen or a scene load is pending.
    static bool IsLoading(engine::Engine& engine);
    // Runs frames through runFrame until the scene proper is up: no loading screen, no load pending. Returns at
    // once when the scene was built directly. False when it is still loading after maxFrames frames.
    static bool WaitUntilLoaded(engine::Engine& engine, const std::function<void()>& runFrame, int maxFrames = 100);
};

}  // namespace kite::game
