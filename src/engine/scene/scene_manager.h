// Scenes by name: each name has a builder; a load requested during a frame takes effect after that frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kite::engine {

class Engine;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager final {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;

    // Asks for the scene to be loaded after the current frame; a later request in the same frame wins.
    // A name with no builder is logged and ignored.
    void LoadScene(std::string_view name);
    // Builds a scene at once, discarding the current one; for starting the game and for tests.
    bool LoadSceneNow(std::string_view name);

    // The name of the scene that is running; empty before the first load.
    const std::string& ActiveSceneName() const;
    Scene* ActiveScene() const { return active_.get(); }
    bool LoadPending() const { return pending_.has_value(); }

    // End of a frame: carries out a requested load.
    void ApplyPendingLoad();

private:
    Engine* engine_ = nullptr;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> active_;
    std::optional<std::string> pending_;
};

}  // namespace kite::engine
