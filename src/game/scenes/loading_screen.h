// The loading screen of a scene whose world is not ready: the map's name, "Loading", a progress bar and the stage
// under way. It prepares the world in stages, one per frame so that the screen is drawn between them: the world is
// generated (and the course map set painting in the background, which the run does not wait for), and then the
// scene is loaded again under its own name, which now finds the world ready and builds the scene proper (the
// ground, the obstacles, the speed zones and the drawing data).
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/behaviour.h"

namespace kite::engine {
class Engine;
class GameObject;
class Scene;
class Text;
}  // namespace kite::engine

namespace kite::game {

// What a scene needs before it can be built at once.
struct LoadingNeeds {
    // The generated world's name.
    std::string world;
    // The course map picture the scene shows; empty when it shows none. It is asked for once the world is ready,
    // so that it paints while the scene is built.
    std::string mapPicture;
};

class LoadingScreen final : public engine::Behaviour {
public:
    enum class Stage { World, Scene, Done };

    // True when the world is not generated yet.
    static bool Needed(engine::Engine& engine, const LoadingNeeds& needs);
    // True when the scene is a loading screen rather than the scene proper.
    static bool Shows(const engine::Scene& scene);
    // Builds the loading screen into the scene, with the title over its bar.
    static void Build(engine::Scene& scene, const std::string& title, LoadingNeeds needs);

    LoadingScreen(LoadingNeeds needs, engine::Text& stageLine, engine::GameObject& barFill);

    // From 0 to 1, rising as the stages end; 1 once the scene proper is asked for.
    float Progress() const { return progress_; }
    Stage CurrentStage() const { return stage_; }
    // The line the screen shows for a stage.
    static std::string_view StageText(Stage stage);

    void OnCreate() override;
    void OnFrame() override;

private:
    void Show(Stage stage, float progress);

    LoadingNeeds needs_;
    engine::Text* stageLine_ = nullptr;
    engine::GameObject* barFill_ = nullptr;
    float barWidth_ = 0.0f;
    float progress_ = 0.0f;
    Stage stage_ = Stage::World;
    // The first frame only shows the screen: the work starts once it has been drawn.
    bool drawn_ = false;
};

}  // namespace kite::game
