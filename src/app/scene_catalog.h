// Every scene the kite command can start in, registered with an engine's scene manager: the game's scenes, the UI
// test scene, and screens tapped into the states their pictures show, named after the scene with the state in
// brackets ("Study map (paused)", "Help (Symbols)", "menu (advert)").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kite::engine {
class SceneManager;
}

namespace kite::app {

class SceneCatalog final {
public:
    // The name the game's first scene is registered under: the one `kite` plays from.
    static constexpr std::string_view gameStartScene = "start";

    static void RegisterAll(engine::SceneManager& scenes);
    // The names RegisterAll registers, in order.
    static std::vector<std::string> Names();
    static bool Has(std::string_view name);
    // True for a screen posed in a state, "Name (state)": what its poses store is for the picture, never the
    // player's to keep, so it plays on preferences in memory.
    static bool IsPosed(std::string_view name);
    // The names as a list for messages: "a, b".
    static std::string List();
    // The game's first scene; the UI test scene while the game's scenes are not built in.
    static std::string StartScene();
};

}  // namespace kite::app
